// The whole road of a frame on a real window and GL context, headless on
// SDL's offscreen driver: surfaces drawn into the back buffer, dirty tiles
// presented, and the window's own pixels read back.

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

#include "kzlib/KZSurface.h"
#include "kzlib/jt_dirtytiles.h"
#include "kzlib/jt_screen.h"
#include "platform/backend/PngEncode.h"
#include "platform/backend/SDLGLWindow.h"
#include "platform/backend/macDirectDraw.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

// Compares the three upper bytes, which are the colour channels of the 0xRRGGBBAA values used
// here, each within the tolerance, and ignores the lowest byte.
bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 8; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

class ScreenWindowTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        window = SDLGLWindow::create("Pello and the Rune Stones", 640, 480);
        ASSERT_TRUE(window);
        // Turns on capture so that capturedFrame() can read back what each present puts on the
        // window.
        window->setFrameCapture(true);
        ASSERT_TRUE(KZScreen::init(0, 0));
        ASSERT_TRUE(KZScreen::enterWindowed(window.get(), 640, 480, 16));
        ASSERT_TRUE(KZScreen::getDisplay()->DrawsWithGL());
        // 20 x 15 tiles over 640 x 480 makes each tile 32 x 32 pixels.
        ASSERT_TRUE(KZDirtyTiles::create(20, 15));
    }
    void TearDown() override
    {
        // Torn down in reverse order of SetUp: the tiles, then the screen, then the window they
        // draw into.
        KZDirtyTiles::destroy();
        KZScreen::shutdown();
        window.reset();
    }

    uint32_t shown(int32_t x, int32_t y) const
    {
        // The capture is row-major with one 32-bit pixel each, so (x, y) sits at y * width + x.
        return window->capturedFrame()[static_cast<size_t>(y) * window->capturedWidth() + x];
    }

    void frame()
    {
        // Drains every dirty rect before presenting; the rects themselves are not used.
        KZDirtyTiles::beginCollect();
        KZRect r;
        while (KZDirtyTiles::nextRect(r)) {
        }
        ASSERT_TRUE(KZDirtyTiles::present());
        ASSERT_TRUE(KZDirtyTiles::endFrame());
    }

    TestPlatform platform;
    TestFS files;
    std::unique_ptr<SDLGLWindow> window;
};

TEST_F(ScreenWindowTest, AKnownFrameReachesTheWindow)
{
    EXPECT_TRUE(window->isShown());
    ASSERT_EQ(window->capturedWidth(), 640);
    EXPECT_EQ(shown(320, 240), 0x000000FFu); // starts black

    // A 64 x 32 picture, left half opaque colours, right half half-transparent white.
    std::vector<uint32_t> pixels(64 * 32);
    // Left half: red x*8, green y*8, blue 0x40, opaque. Example: pixel (31, 31) is (248, 248,
    // 0x40).
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 64; ++x)
            pixels[y * 64 + x] =
                x < 32 ? ((static_cast<uint32_t>(x * 8) << 24) | (static_cast<uint32_t>(y * 8) << 16) | 0x40FF)
                       : 0xFFFFFF80u;
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(pixels.data(), 64, 32, png));
    files.dir().write("res/sprite.png", std::string(png.begin(), png.end()));
    KZSurface sprite;
    ASSERT_TRUE(KZSurface::loadImage(&sprite, "/res/sprite.png"));

    KZSurface* back = KZScreen::getBackBuffer();
    // 0x001F is full blue in 16-bit 565, and it shows as 248 because its five bits widen to eight
    // with the low bits zero.
    KZSurface::fillRect(back, 0x001F, nullptr, 255); // blue (0, 0, 248)
    KZSurface::blit(back, &sprite, 100, 200, nullptr, nullptr, KZBLIT_ALPHA, 255);
    KZDirtyTiles::markAll();
    frame();

    EXPECT_EQ(shown(0, 0), 0x0000F8FFu);
    EXPECT_EQ(shown(639, 479), 0x0000F8FFu);
    // (100, 200) is sprite pixel (0, 0): red and green 0, blue 0x40.
    EXPECT_EQ(shown(100, 200), 0x000040FFu);
    // (131, 231) is sprite pixel (31, 31), the last opaque one, and 31 * 8 = 248 survives the
    // 16-bit buffer exactly.
    EXPECT_EQ(shown(131, 231), 0xF8F840FFu);
    // White at alpha 128 over blue: (128, 128, 252) give or take rounding.
    EXPECT_TRUE(Near(shown(140, 210), 0x8080FCFFu, 1)) << std::hex << shown(140, 210);
    // x = 164 is sprite column 64, one past its right edge, so the background shows.
    EXPECT_EQ(shown(164, 210), 0x0000F8FFu);
}

TEST_F(ScreenWindowTest, OnlyTheDirtyTilesChangeOnTheWindow)
{
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0xF800, nullptr, 255);
    KZDirtyTiles::markAll();
    frame();
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0x07E0, nullptr, 255);
    // Two runs stacked in rows 3 and 4, and one in row 0.
    KZDirtyTiles::markRect(KZRect{200, 100, 230, 140});
    KZDirtyTiles::markRect(KZRect{600, 0, 640, 10});
    frame();
    int wrong = 0;
    for (int32_t y = 0; y < 480; ++y)
        for (int32_t x = 0; x < 640; ++x) {
            const bool inTile = (x >= 192 && x < 256 && y >= 96 && y < 160) || (x >= 576 && y < 32);
            // Green 0x07E0 shows as 252 (six bits widened) and red 0xF800 as 248.
            wrong += shown(x, y) != (inTile ? 0x00FC00FFu : 0xF80000FFu);
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ScreenWindowTest, CrossFadeBlendsOnTheWindow)
{
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0x0000, nullptr, 255);
    KZDirtyTiles::markAll();
    frame();
    KZScreen::beginTransition(1.0f);
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0xFFFF, nullptr, 255);
    platform.clock().advance(500);
    frame();
    // White 0xFFFF shows as (248, 252, 248), so halfway through the transition from black it is
    // (124, 126, 124).
    EXPECT_TRUE(Near(shown(320, 240), 0x7C7E7CFFu, 1)) << std::hex << shown(320, 240);
    // This takes the clock just past the transition's end, so the new picture shows in full and
    // the transition is no longer active.
    platform.clock().advance(501);
    frame();
    EXPECT_EQ(shown(320, 240), 0xF8FCF8FFu);
    EXPECT_FALSE(KZScreen::getTransition().active);
}

TEST_F(ScreenWindowTest, FullScreenAndBackKeepThePicture)
{
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0x07E0, nullptr, 255);
    // Shows the back buffer before toggling, so the checks after each switch test that the picture
    // survived it.
    ASSERT_TRUE(KZScreen::blitToScreen(nullptr));
    if (!KZScreen::toggleFullScreen())
        GTEST_SKIP() << "no full screen on this video driver";
    EXPECT_TRUE(KZScreen::isFullScreen());
    // In full screen the capture has the new size, so the pixel is taken at its centre.
    EXPECT_EQ(shown(window->capturedWidth() / 2, window->capturedHeight() / 2), 0x00FC00FFu);
    ASSERT_TRUE(KZScreen::toggleFullScreen());
    EXPECT_FALSE(KZScreen::isFullScreen());
    EXPECT_EQ(window->capturedWidth(), 640);
    EXPECT_EQ(shown(639, 0), 0x00FC00FFu);
}

} // namespace
