#pragma once
// A screen in windowed mode on a null window, for engine tests that draw: the
// back buffer and the screen are kept in memory (no display, no SDL), and
// every frame shown can be read back. Header only: it needs the engine
// library, which not every test program links.
//
//     TestScreen screen;                       // 640 x 480
//     KZSurface::fillRect(KZScreen::getBackBuffer(), 0xF800, nullptr, 255);
//     KZScreen::blitToScreen(nullptr);
//     EXPECT_EQ(screen.shown(0, 0), 0xF80000FFu);

#include <gtest/gtest.h>

#include "kzlib/KZSurface.h"
#include "kzlib/jt_dirtytiles.h"
#include "kzlib/jt_screen.h"
#include "platform/backend/NullGLWindow.h"

// The pixel word at (x, y) of a surface in memory.
inline uint32_t SurfacePixel(KZSurface& surface, int32_t x, int32_t y)
{
    EXPECT_TRUE(KZSurface::lock(&surface));
    const uint32_t word = surface.pixels[y * (surface.pitch / 4) + x];
    KZSurface::unlock(&surface);
    return word;
}

class TestScreen
{
  public:
    explicit TestScreen(int32_t width = 640, int32_t height = 480)
    {
        KZScreen::init(0, 0);
        m_ready = KZScreen::enterWindowed(&m_window, width, height, 16);
        EXPECT_TRUE(m_ready);
    }
    ~TestScreen()
    {
        KZDirtyTiles::destroy();
        KZScreen::shutdown();
    }
    TestScreen(const TestScreen&) = delete;
    TestScreen& operator=(const TestScreen&) = delete;

    bool ready() const { return m_ready; }
    NullGLWindow& window() { return m_window; }

    // The pixel word the player sees at (x, y) in the last frame shown.
    uint32_t shown(int32_t x, int32_t y) const { return m_window.framePixel(x, y); }

    // The back buffer's pixel word at (x, y), read back through a blit.
    static uint32_t drawn(int32_t x, int32_t y)
    {
        KZSurface one;
        if (!KZSurface::create(&one, 1, 1))
            return 0;
        const KZRect part{x, y, x + 1, y + 1};
        KZSurface::blit(&one, KZScreen::getBackBuffer(), 0, 0, &part, nullptr, KZBLIT_COPY, 255);
        KZSurface::lock(&one);
        const uint32_t word = one.pixels[0];
        KZSurface::unlock(&one);
        return word;
    }

  private:
    NullGLWindow m_window;
    bool m_ready = false;
};
