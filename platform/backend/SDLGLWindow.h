#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/GLWindow.h"

struct SDL_Window;

// The game window on SDL2 with an OpenGL 2.1 compatibility context. It starts
// SDL's video subsystem for as long as it lives, so the shell and headless
// tests (SDL_VIDEODRIVER=offscreen) create it the same way.
class SDLGLWindow : public GLWindow
{
  public:
    // A hidden window whose content is width x height; null after printing
    // why on the error output.
    static std::unique_ptr<SDLGLWindow> create(const std::string& title, int32_t width, int32_t height);
    ~SDLGLWindow() override;
    SDLGLWindow(const SDLGLWindow&) = delete;
    SDLGLWindow& operator=(const SDLGLWindow&) = delete;

    void show() override;
    void hide() override;
    bool isShown() const override;
    void setContentSize(int32_t width, int32_t height) override;
    void centre() override;
    void setContentPosition(int32_t left, int32_t top) override;
    RECT getContentBounds() override;
    bool getMousePosition(int32_t& x, int32_t& y) override;

    bool getScreenMode(ScreenMode& mode) override;
    bool setFullScreen(bool on) override;
    bool isFullScreen() const override;

    bool canUseGL(bool fullScreen) override;
    bool attachGL(const GLWindowSetup& setup) override;
    void detachGL() override;
    bool hasContext() const override { return m_context != nullptr; }
    bool drawsWithGL() const override { return true; }
    void* getProcAddress(const char* name) override;
    std::string rendererName() override;
    void getDrawableSize(int32_t& width, int32_t& height) override;
    void swapBuffers() override;
    void showFrame(const uint32_t*, int32_t, int32_t) override {}

    SDL_Window* sdlWindow() const { return m_window; }
    // True when SDL drew its window nowhere a player can see: no display could
    // be opened and SDL fell back to its offscreen or dummy driver.
    static bool onHeadlessDriver();
    // True when $SDL_VIDEODRIVER names the video driver (a headless run asks
    // for "offscreen" so).
    static bool driverChosen();
    // True once the window was found destroyed from outside (an X window
    // closed by another program). Such a window is left alone from then on:
    // hiding or resizing it would wait for ever for its answer.
    bool isLost() const;
    uint32_t windowId() const;
    // Maps a mouse position of the window onto a picture of the given size
    // (the scaled full-screen picture, or the window's own 1:1 picture).
    void mapToPicture(int32_t& x, int32_t& y, int32_t pictureWidth, int32_t pictureHeight) const;

    // Keeps a copy of each frame as it was drawn, read just before the swap
    // (top row first, pixel words as the surfaces use them).
    void setFrameCapture(bool on) { m_capture = on; }
    const std::vector<uint32_t>& capturedFrame() const { return m_captured; }
    int32_t capturedWidth() const { return m_capturedWidth; }
    int32_t capturedHeight() const { return m_capturedHeight; }

  private:
    explicit SDLGLWindow(SDL_Window* window);

    SDL_Window* m_window;
    void* m_context = nullptr;
    bool m_capture = false;
    std::vector<uint32_t> m_captured;
    int32_t m_capturedWidth = 0;
    int32_t m_capturedHeight = 0;
};
