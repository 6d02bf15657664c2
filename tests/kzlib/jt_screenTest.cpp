/*
 * Tests KZScreen's mode switching and presentation against a NullGLWindow, which records frames,
 * bounds and full-screen state. init takes the starting window position. enterWindowed or
 * enterFullScreen then builds the back buffer for a window, and blitToScreen or flip push its
 * pixels to the window. The fixture resets the log and gives the window a desktop mode before
 * init, and shuts the screen down after each test.
 */
#include "kzlib/jt_screen.h"

#include <array>
#include <gtest/gtest.h>

#include "kzlib/KZLog.h"
#include "platform/backend/NullGLWindow.h"
#include "platform/backend/macDirectDraw.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

class ScreenTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        KZLog::reset();
        window.setScreenMode(ScreenMode{1280, 1024, 5120, 60});
        // The position 100, 50 passed here is where the first windowed switch places the content,
        // as the bounds below show.
        ASSERT_TRUE(KZScreen::init(100, 50));
    }
    void TearDown() override { KZScreen::shutdown(); }

    void paintBackBuffer(uint16_t colour) { KZSurface::fillRect(KZScreen::getBackBuffer(), colour, nullptr, 255); }

    TestPlatform platform;
    TestFS files;
    NullGLWindow window;
};

TEST_F(ScreenTest, WindowedModeAtTheRememberedPlace)
{
    EXPECT_EQ(KZScreen::getWidth(), 0); // nothing before the first switch
    ASSERT_TRUE(KZScreen::enterWindowed(&window, 640, 480, 16));
    EXPECT_EQ(KZScreen::getWidth(), 640);
    EXPECT_EQ(KZScreen::getHeight(), 480);
    EXPECT_EQ(KZScreen::getExtraBufferCount(), 0);
    EXPECT_EQ(KZScreen::flip(), 1);
    EXPECT_FALSE(KZScreen::isFullScreen());
    EXPECT_TRUE(window.isShown());
    // The content rectangle is 640 by 480 pixels, placed at the init position.
    EXPECT_EQ(window.getContentBounds(), (RECT{100, 50, 740, 530}));
    // The window shows the back buffer, black at first.
    EXPECT_EQ(window.frameWidth(), 640);
    EXPECT_EQ(window.framePixel(639, 479), 0x000000FFu);

    window.setContentPosition(30, 40); // the player moved it
    int32_t left = 0, top = 0;
    // The position is read back from where the window now is, not from the start position.
    KZScreen::getWindowPosition(left, top);
    EXPECT_EQ(left, 30);
    EXPECT_EQ(top, 40);
    // A 16-bit request still ends in the 32-bit pixel format.
    EXPECT_EQ(KZScreen::getPixelFormat().mode, RGBMODE_32);
}

TEST_F(ScreenTest, ToggleGoesToFullScreenAndBackWithTheSameSurfaces)
{
    ASSERT_TRUE(KZScreen::enterWindowed(&window, 640, 480, 16));
    // The back buffer surface is kept so the test can show that toggling reuses it rather than
    // making a new one.
    macDirectDrawSurface* back = KZScreen::getBackBuffer()->surface.get();
    window.setContentPosition(200, 100);
    ASSERT_TRUE(KZScreen::toggleFullScreen());
    EXPECT_TRUE(KZScreen::isFullScreen());
    EXPECT_TRUE(window.isFullScreen());
    EXPECT_TRUE(window.isShown());
    int32_t left = 0, top = 0;
    KZScreen::getWindowPosition(left, top); // full screen keeps the windowed place
    EXPECT_EQ(left, 200);
    ASSERT_TRUE(KZScreen::toggleFullScreen());
    EXPECT_FALSE(KZScreen::isFullScreen());
    EXPECT_FALSE(window.isFullScreen());
    // Back in its window, the content returns to where it was before going full screen, at the
    // same size.
    EXPECT_EQ(window.getContentBounds(), (RECT{200, 100, 840, 580}));
    EXPECT_EQ(KZScreen::getBackBuffer()->surface.get(), back);
    EXPECT_EQ(KZScreen::getWidth(), 640);
}

TEST_F(ScreenTest, RefusedFullScreenReportsTheModeReached)
{
    // The window refuses full-screen switches, so entering full screen and toggling both fail.
    window.setFullScreenRefused(true);
    EXPECT_FALSE(KZScreen::enterFullScreen(&window, 640, 480, 16));
    EXPECT_FALSE(KZScreen::isFullScreen());
    EXPECT_FALSE(window.isShown()); // the caller decides what comes next
    // The failure leaves last error text that includes "Undefined Error".
    EXPECT_NE(KZLog::getLastErrorText().find("Undefined Error"), std::string::npos);

    ASSERT_TRUE(KZScreen::enterWindowed(&window, 640, 480, 16));
    // A refused toggle keeps the windowed state and width.
    EXPECT_FALSE(KZScreen::toggleFullScreen());
    EXPECT_FALSE(KZScreen::isFullScreen());
    EXPECT_TRUE(window.isShown()); // back in its window, not hidden
    EXPECT_EQ(KZScreen::getWidth(), 640);
}

TEST_F(ScreenTest, FailedSurfaceCreationFailsTheSwitch)
{
    // With the context refused, no surface is made: the back buffer stays empty and blits fail
    // until a later switch succeeds.
    window.setContextRefused(true);
    EXPECT_FALSE(KZScreen::enterWindowed(&window, 640, 480, 16));
    EXPECT_TRUE(KZScreen::getBackBuffer()->isEmpty());
    EXPECT_FALSE(KZScreen::blitToScreen(nullptr));
    window.setContextRefused(false);
    EXPECT_TRUE(KZScreen::enterWindowed(&window, 640, 480, 16));
    // A null window is refused even after a good switch.
    EXPECT_FALSE(KZScreen::enterWindowed(nullptr, 640, 480, 16));
}

TEST_F(ScreenTest, BlitToScreenWithARectangleChangesOnlyThatArea)
{
    ASSERT_TRUE(KZScreen::enterWindowed(&window, 640, 480, 16));
    paintBackBuffer(0xF800);
    ASSERT_TRUE(KZScreen::blitToScreen(nullptr));
    EXPECT_EQ(window.framePixel(320, 240), 0xF80000FFu);
    paintBackBuffer(0x07E0);
    // Rectangles exclude their right and bottom edges: x 10 to 29 and y 20 to 24 change, while
    // column 9, column 30 and row 25 keep the earlier red.
    const KZRect part{10, 20, 30, 25};
    ASSERT_TRUE(KZScreen::blitToScreen(&part));
    // 0x07E0, full green in 5-6-5 form, shows as 0xFC in the green byte.
    EXPECT_EQ(window.framePixel(10, 20), 0x00FC00FFu);
    EXPECT_EQ(window.framePixel(29, 24), 0x00FC00FFu);
    EXPECT_EQ(window.framePixel(30, 24), 0xF80000FFu);
    EXPECT_EQ(window.framePixel(29, 25), 0xF80000FFu);
    EXPECT_EQ(window.framePixel(9, 20), 0xF80000FFu);

    // Any surface can be shown, at the same place.
    KZSurface picture;
    ASSERT_TRUE(KZSurface::create(&picture, 640, 480));
    KZSurface::fillRect(&picture, 0x001F, nullptr, 255);
    ASSERT_TRUE(KZScreen::blitSurfaceToScreen(&picture, nullptr));
    EXPECT_EQ(window.framePixel(0, 0), 0x0000F8FFu);
    // A null surface is refused.
    EXPECT_FALSE(KZScreen::blitSurfaceToScreen(nullptr, nullptr));
}

TEST_F(ScreenTest, PixelFormatsByTheirMasks)
{
    struct Case {
        uint32_t bits, red, green, blue;
        int32_t mode;
        KZScreen::ChannelFormat green_;
    };
    // Each channel's shift is the lowest set bit of its mask, bits is the mask's width, and loss
    // is how many of eight bits it lacks: green 0x7E0 starts at bit 5 with six bits, losing two.
    const std::array<Case, 5> cases{{
        {16, 0xF800, 0x7E0, 0x1F, RGBMODE_565, {2, 5, 6, 0x7E0}},
        {16, 0x7C00, 0x3E0, 0x1F, RGBMODE_555, {3, 5, 5, 0x3E0}},
        {16, 0xF00, 0xF0, 0xF, RGBMODE_16, {4, 4, 4, 0xF0}},
        {24, 0xFF0000, 0xFF00, 0xFF, RGBMODE_24, {0, 8, 8, 0xFF00}},
        {32, 0xFF000000, 0xFF0000, 0xFF00, RGBMODE_32, {0, 16, 8, 0xFF0000}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PixelFormat format{};
        format.size = sizeof format;
        format.bitCount = c.bits;
        format.redMask = c.red;
        format.greenMask = c.green;
        format.blueMask = c.blue;
        ASSERT_TRUE(KZScreen::applyPixelFormat(format));
        const KZScreen::ScreenPixelFormat& pf = KZScreen::getPixelFormat();
        EXPECT_EQ(pf.mode, c.mode);
        EXPECT_EQ(pf.bytesPerPixel, static_cast<int32_t>(c.bits / 8));
        EXPECT_EQ(pf.green.loss, c.green_.loss);
        EXPECT_EQ(pf.green.shift, c.green_.shift);
        EXPECT_EQ(pf.green.bits, c.green_.bits);
        EXPECT_EQ(pf.green.mask, c.green_.mask);
    }
    PixelFormat eight{};
    eight.bitCount = 8;
    // An 8-bit format is accepted but keeps the previous mode, while its zero masks leave the red
    // channel with 0 bits.
    ASSERT_TRUE(KZScreen::applyPixelFormat(eight));
    EXPECT_EQ(KZScreen::getPixelFormat().mode, RGBMODE_32); // left as it was
    EXPECT_EQ(KZScreen::getPixelFormat().red.bits, 0);
}

TEST_F(ScreenTest, TransitionSurfacesAreMadeOnceAndTheTimerRestarts)
{
    ASSERT_TRUE(KZScreen::enterWindowed(&window, 640, 480, 16));
    // beginTransition copies the back buffer into the snapshot surface, so the snapshot's first
    // pixel is the expanded white.
    paintBackBuffer(0xFFFF);
    KZScreen::beginTransition(0.2f);
    KZScreen::Transition& t = KZScreen::getTransition();
    ASSERT_TRUE(t.active);
    ASSERT_TRUE(t.created);
    EXPECT_EQ(t.snapshot.width, 640);
    macDirectDrawSurface* snapshot = t.snapshot.surface.get();
    ASSERT_TRUE(KZSurface::lock(&t.snapshot));
    EXPECT_EQ(t.snapshot.pixels[0], 0xF8FCF8FFu);
    KZSurface::unlock(&t.snapshot);

    platform.clock().advance(150);
    // A second call reuses the snapshot surface, takes the new duration and restarts the timer,
    // though 150 ms have passed.
    KZScreen::beginTransition(0.5f);
    EXPECT_EQ(t.snapshot.surface.get(), snapshot);
    EXPECT_FLOAT_EQ(t.duration, 0.5f);
    EXPECT_FLOAT_EQ(KZTimer::elapsed(t.timer), 0.0f);

    KZScreen::beginTransition(0.0f); // ends at once
    EXPECT_FALSE(t.active);
}

} // namespace
