#include "runeplay/sprites/PCaretSprite.h"

#include <gtest/gtest.h>

#include "kzlib/jt_dirtytiles.h"
#include "tests/support/TestScreen.h"

namespace
{

class PCaretSpriteTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(KZDirtyTiles::create(20, 15)); }

    TestScreen screen;
};

// Visibility after each frame of 1/8 second, from restartBlink on.
TEST_F(PCaretSpriteTest, BlinksEverySevenTenthsAndStopBlinkHidesOnTheNextFrame)
{
    PCaretSprite caret(16, 2);
    EXPECT_FALSE(caret.isShown());
    EXPECT_EQ(caret.getWidth(), 2);
    EXPECT_EQ(caret.getHeight(), 16);
    // Not blinking: even a caret shown by hand is hidden by its update.
    caret.show();
    caret.update(0.1f);
    EXPECT_FALSE(caret.isShown());

    caret.restartBlink();
    EXPECT_TRUE(caret.isShown());
    std::string seen;
    for (int i = 0; i < 24; ++i) {
        caret.update(0.125f);
        seen += caret.isShown() ? '#' : '.';
    }
    // Each phase lasts until the timer passes 0.7 s: the sixth frame (0.75 s)
    // toggles, and the timer starts again from 0.
    EXPECT_EQ(seen, "#####......######......#");

    caret.restartBlink();
    caret.update(0.1f);
    EXPECT_TRUE(caret.isShown());
    caret.stopBlink();
    caret.update(0.01f);
    EXPECT_FALSE(caret.isShown());
    caret.startBlink();
    caret.update(0.1f);
    EXPECT_FALSE(caret.isShown()) << "startBlink keeps the phase it finds";
}

TEST_F(PCaretSpriteTest, DrawsAnOpaqueBlackBarWhateverTheSpriteAlpha)
{
    KZSurface* back = KZScreen::getBackBuffer();
    KZSurface::fillRect(back, static_cast<uint16_t>(packRGB565(255, 255, 255)), nullptr, 255);
    PCaretSprite caret(10, 2);
    caret.setPosition(30, 40);
    caret.setAlpha(40);
    caret.restartBlink();
    caret.drawTree(back, nullptr);
    EXPECT_EQ(TestScreen::drawn(30, 40) >> 8, 0u);
    EXPECT_EQ(TestScreen::drawn(31, 49) >> 8, 0u);
    EXPECT_EQ(TestScreen::drawn(32, 40) >> 8, 0xF8FCF8u) << "right of the bar";
    EXPECT_EQ(TestScreen::drawn(30, 50) >> 8, 0xF8FCF8u) << "below the bar";
}

} // namespace
