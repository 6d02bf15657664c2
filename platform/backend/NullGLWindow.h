#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend/GLWindow.h"

// A window without a display: placement and full-screen state are only
// recorded, the "context" draws nothing, and the back end keeps its frames in
// memory and hands each finished one to showFrame, where tests read it.
// Failures of the window system can be scripted.
class NullGLWindow : public GLWindow
{
  public:
    NullGLWindow();

    void show() override { m_shown = true; }
    void hide() override { m_shown = false; }
    bool isShown() const override { return m_shown; }
    void setContentSize(int32_t width, int32_t height) override;
    void centre() override;
    void setContentPosition(int32_t left, int32_t top) override;
    RECT getContentBounds() override { return m_bounds; }
    bool getMousePosition(int32_t& x, int32_t& y) override
    {
        x = m_mouseX;
        y = m_mouseY;
        return true;
    }

    bool getScreenMode(ScreenMode& mode) override;
    bool setFullScreen(bool on) override;
    bool isFullScreen() const override { return m_fullScreen; }

    bool canUseGL(bool fullScreen) override;
    bool attachGL(const GLWindowSetup& setup) override;
    void detachGL() override { m_context = false; }
    bool hasContext() const override { return m_context; }
    bool drawsWithGL() const override { return false; }
    void* getProcAddress(const char*) override { return nullptr; }
    std::string rendererName() override { return "null"; }
    void getDrawableSize(int32_t& width, int32_t& height) override;
    void swapBuffers() override {}
    void showFrame(const uint32_t* pixels, int32_t width, int32_t height) override;

    // Scripting.
    void setScreenMode(const ScreenMode& mode) { m_screen = mode; }
    void setFullScreenRefused(bool refused) { m_refuseFullScreen = refused; }
    void setGLMissing(bool missing) { m_glMissing = missing; }
    void setContextRefused(bool refused) { m_refuseContext = refused; }
    void setMousePosition(int32_t x, int32_t y)
    {
        m_mouseX = x;
        m_mouseY = y;
    }

    // What happened.
    const std::vector<uint32_t>& frame() const { return m_frame; }
    int32_t frameWidth() const { return m_frameWidth; }
    int32_t frameHeight() const { return m_frameHeight; }
    // The shown frame's pixel word at (x, y); 0 outside.
    uint32_t framePixel(int32_t x, int32_t y) const;
    int frameCount() const { return m_frames; }
    const GLWindowSetup& lastSetup() const { return m_setup; }

  private:
    bool m_shown = false;
    bool m_fullScreen = false;
    bool m_context = false;
    bool m_refuseFullScreen = false;
    bool m_glMissing = false;
    bool m_refuseContext = false;
    RECT m_bounds{0, 0, 640, 480};
    RECT m_windowedBounds{0, 0, 640, 480};
    ScreenMode m_screen;
    GLWindowSetup m_setup;
    std::vector<uint32_t> m_frame;
    int32_t m_frameWidth = 0;
    int32_t m_frameHeight = 0;
    int m_frames = 0;
    int32_t m_mouseX = 0;
    int32_t m_mouseY = 0;
};
