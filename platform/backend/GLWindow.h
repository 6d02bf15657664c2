#pragma once
#include <cstdint>
#include <string>

#include "platform/Rect.h"

// What the context set-up asks of the window's GL context.
struct GLWindowSetup {
    // Refuse software renderers. Off by default: a machine without a GPU
    // (and CI) runs on Mesa's software renderer.
    bool acceleratedRequired = false;
    bool doubleBuffered = true;
    int majorVersion = 2;
    int minorVersion = 1;
    // The window may be moved between screens.
    bool movable = true;
};

// The main screen as the window system reports it.
struct ScreenMode {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
    // Hz; 0 when the screen does not say.
    int32_t refreshRate = 0;
};

// The game window and the GL context on it, as the display back end uses
// them. SDLGLWindow is the real one; NullGLWindow keeps every frame in memory
// for tests and runs without a display.
class GLWindow
{
  public:
    virtual ~GLWindow() = default;

    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isShown() const = 0;
    // Size of the content area in window coordinates.
    virtual void setContentSize(int32_t width, int32_t height) = 0;
    // Centres the window on the main screen.
    virtual void centre() = 0;
    virtual void setContentPosition(int32_t left, int32_t top) = 0;
    // The content area in screen coordinates.
    virtual RECT getContentBounds() = 0;
    // The mouse position in window pixels from the content's top-left
    // corner; false when the window system does not say.
    virtual bool getMousePosition(int32_t& x, int32_t& y)
    {
        x = y = 0;
        return false;
    }

    virtual bool getScreenMode(ScreenMode& mode) = 0;
    // Desktop full screen: the window covers the screen and the picture is
    // scaled into it. False when the window system refused.
    virtual bool setFullScreen(bool on) = 0;
    virtual bool isFullScreen() const = 0;

    // False when no GL context can be made here at all.
    virtual bool canUseGL(bool fullScreen) = 0;
    // Creates the context and makes it current; false after reporting why.
    virtual bool attachGL(const GLWindowSetup& setup) = 0;
    virtual void detachGL() = 0;
    virtual bool hasContext() const = 0;
    // True when frames are drawn with GL; false when the back end is to keep
    // them in memory and hand them to showFrame.
    virtual bool drawsWithGL() const = 0;
    virtual void* getProcAddress(const char* name) = 0;
    virtual std::string rendererName() = 0;
    // Size of the GL drawing buffer in pixels (may differ from the content
    // size on high-density screens).
    virtual void getDrawableSize(int32_t& width, int32_t& height) = 0;
    virtual void swapBuffers() = 0;
    // A finished frame of width x height pixel words, top row first (memory
    // frames only).
    virtual void showFrame(const uint32_t* pixels, int32_t width, int32_t height) = 0;
};
