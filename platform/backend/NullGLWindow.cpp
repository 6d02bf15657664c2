/*
 * Records window state in memory so tests can run the display back end without a screen. Bounds
 * move as one rectangle, full screen swaps in the screen's rectangle and later restores the saved
 * one, and each frame handed to showFrame is copied and counted. Scripted flags make canUseGL,
 * attachGL and setFullScreen fail.
 */
#include "platform/backend/NullGLWindow.h"

NullGLWindow::NullGLWindow()
{
    // Default screen of 1024 x 768 four-byte pixel words at 60 Hz, until setScreenMode replaces
    // it.
    m_screen.width = 1024;
    m_screen.height = 768;
    m_screen.pitch = 1024 * 4;
    m_screen.refreshRate = 60;
}

void NullGLWindow::setContentSize(int32_t width, int32_t height)
{
    m_bounds.right = m_bounds.left + width;
    m_bounds.bottom = m_bounds.top + height;
}

void NullGLWindow::centre()
{
    const int32_t w = m_bounds.right - m_bounds.left;
    const int32_t h = m_bounds.bottom - m_bounds.top;
    // Integer halves: a 640 x 480 content area on a 1024 x 768 screen goes to (192, 144).
    setContentPosition((m_screen.width - w) / 2, (m_screen.height - h) / 2);
}

void NullGLWindow::setContentPosition(int32_t left, int32_t top)
{
    const int32_t w = m_bounds.right - m_bounds.left;
    const int32_t h = m_bounds.bottom - m_bounds.top;
    m_bounds = RECT{left, top, left + w, top + h};
}

bool NullGLWindow::getScreenMode(ScreenMode& mode)
{
    mode = m_screen;
    return true;
}

bool NullGLWindow::setFullScreen(bool on)
{
    // A repeated request succeeds without touching the saved windowed rectangle.
    if (on == m_fullScreen)
        return true;
    if (on && m_refuseFullScreen)
        return false;
    if (on) {
        m_windowedBounds = m_bounds;
        m_bounds = RECT{0, 0, m_screen.width, m_screen.height};
    } else {
        m_bounds = m_windowedBounds;
    }
    m_fullScreen = on;
    return true;
}

bool NullGLWindow::canUseGL(bool /*fullScreen*/)
{
    return !m_glMissing;
}

bool NullGLWindow::attachGL(const GLWindowSetup& setup)
{
    // Recorded before the refusal checks, so lastSetup also shows failed attempts.
    m_setup = setup;
    if (m_glMissing || m_refuseContext)
        return false;
    m_context = true;
    return true;
}

void NullGLWindow::getDrawableSize(int32_t& width, int32_t& height)
{
    width = m_bounds.right - m_bounds.left;
    height = m_bounds.bottom - m_bounds.top;
}

void NullGLWindow::showFrame(const uint32_t* pixels, int32_t width, int32_t height)
{
    // Copies width x height words, so pixels must hold at least that many.
    m_frame.assign(pixels, pixels + static_cast<size_t>(width) * height);
    m_frameWidth = width;
    m_frameHeight = height;
    ++m_frames;
}

uint32_t NullGLWindow::framePixel(int32_t x, int32_t y) const
{
    // Also 0 before any frame has been shown, when the frame's size is 0.
    if (x < 0 || y < 0 || x >= m_frameWidth || y >= m_frameHeight)
        return 0;
    return m_frame[static_cast<size_t>(y) * m_frameWidth + x];
}
