/*
 * Tests sprites composed from small animations: KZBarSprite joins a left cap, repeated middle
 * pieces and a right cap taken by a name prefix, KZLevelSprite repeats one image across its width,
 * and KZScreenRectSprite keeps a copy of screen pixels. SetUp writes solid-colour images 4 pixels
 * high under res/ui. The row helper clears the back buffer to black, draws the sprite tree and
 * reads one line of colours, so expected colours are compared without their low alpha byte.
 */
#include "kzlib/KZBarSprite.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZLevelSprite.h"
#include "kzlib/KZScreenRectSprite.h"
#include "kzlib/jt_dirtytiles.h"
#include "kzlib/jt_screen.h"
#include "tests/support/SpriteFixtures.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestScreen.h"

namespace
{

// Colours are 0xRRGGBB to match drawn values shifted right by 8; BLACK keeps its alpha byte for
// unshifted comparisons.
constexpr uint32_t LEFT = 0xFF0000;
constexpr uint32_t MID_START = 0x00FF00;
constexpr uint32_t MID = 0x008000;
constexpr uint32_t RIGHT = 0x0000FF;
constexpr uint32_t BLACK = 0x000000FF;

class KZBarSpriteTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(KZDirtyTiles::create(20, 15));
        // Caps 8 wide, a middle piece 10 wide whose first column differs.
        WriteAnim(files.dir(), "res/ui/barL", 8, 4, "", [](int32_t, int32_t) { return SolidPixel(LEFT); });
        WriteAnim(files.dir(), "res/ui/barMid", 10, 4, "",
                  [](int32_t x, int32_t) { return SolidPixel(x == 0 ? MID_START : MID); });
        WriteAnim(files.dir(), "res/ui/barR", 8, 4, "", [](int32_t, int32_t) { return SolidPixel(RIGHT); });
        // The "gap" prefix has caps but no middle piece.
        WriteAnim(files.dir(), "res/ui/gapL", 8, 4, "", [](int32_t, int32_t) { return SolidPixel(LEFT); });
        WriteAnim(files.dir(), "res/ui/gapR", 8, 4, "", [](int32_t, int32_t) { return SolidPixel(RIGHT); });
        WriteAnim(files.dir(), "res/ui/fill", 30, 4, "",
                  [](int32_t x, int32_t) { return SolidPixel(x == 0 ? MID_START : MID); });
        // Half transparent: drawing it twice over itself would show.
        WriteAnim(files.dir(), "res/ui/glass", 30, 4, "", [](int32_t, int32_t) { return 0xFF000080u; });
        WriteAnim(files.dir(), "res/ui/blue", 30, 4, "", [](int32_t, int32_t) { return SolidPixel(RIGHT); });
    }
    void TearDown() override { KZAnimDataMgr::destroyInstance(); }

    // The row of colours a sprite shows at y 1 over a black screen.
    static std::vector<uint32_t> row(KZSprite& sprite, int width)
    {
        // Filling with 0 at alpha 255 makes the whole screen black before each draw.
        KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
        const KZRect whole{0, 0, 640, 480};
        sprite.drawTree(KZScreen::getBackBuffer(), &whole);
        std::vector<uint32_t> colours;
        for (int x = 0; x < width; ++x)
            colours.push_back(TestScreen::drawn(sprite.getX() + x, sprite.getY() + 1) >> 8);
        return colours;
    }

    TestFS files;
    TestScreen screen;
};

TEST_F(KZBarSpriteTest, BarComposesCapsAndMiddlePieces)
{
    KZBarSprite bar("bar");
    // The "bar" prefix picks barL, barMid and barR: 8 + 10 + 8 = 26 wide by default.
    EXPECT_EQ(bar.getWidth(), 26);
    EXPECT_EQ(bar.getHeight(), 4);
    bar.setPosition(10, 10);
    bar.show();

    struct Case {
        int width;
        std::vector<int> middleStarts;
        int rightCap;
    };
    // At width 50 the right cap starts at 50 − 8 = 42, so middle pieces start at 8, 18, 28, 38 and
    // the last is cut to 4 columns; at 16 only the caps fit.
    const std::array<Case, 3> cases = {{{50, {8, 18, 28, 38}, 42}, {46, {8, 18, 28}, 38}, {16, {}, 8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        bar.setWidth(c.width);
        std::vector<uint32_t> expected(static_cast<size_t>(c.width), MID);
        for (int x = 0; x < 8; ++x)
            expected[static_cast<size_t>(x)] = LEFT;
        for (int start : c.middleStarts)
            expected[static_cast<size_t>(start)] = MID_START;
        for (int x = c.rightCap; x < c.width; ++x)
            expected[static_cast<size_t>(x)] = RIGHT;
        EXPECT_EQ(row(bar, c.width), expected);
    }
}

TEST_F(KZBarSpriteTest, BarWithoutAMiddlePieceDrawsItsCaps)
{
    KZBarSprite bar("gap");
    EXPECT_EQ(bar.getWidth(), 16);
    bar.show();
    bar.setWidth(30);
    std::vector<uint32_t> colours = row(bar, 30);
    EXPECT_EQ(colours[0], LEFT);
    // No middle piece, so the span between the caps stays black.
    EXPECT_EQ(colours[10], 0u);
    EXPECT_EQ(colours[29], RIGHT);
}

TEST_F(KZBarSpriteTest, BarFadesClampTheirLastStep)
{
    KZBarSprite bar("bar");
    // Alpha falls from 255 over 0.5 s: 127 after 0.25 s and 0 after 0.5 s; fading ends on the
    // following update.
    bar.fadeOut(255, 0.5f);
    EXPECT_EQ(bar.getAlpha(), 255);
    const std::array<int, 2> quarter = {127, 0};
    for (int alpha : quarter) {
        bar.update(0.25f);
        EXPECT_EQ(bar.getAlpha(), alpha);
    }
    EXPECT_TRUE(bar.isFading());
    bar.update(0.25f);
    EXPECT_FALSE(bar.isFading());

    bar.fadeOut(255, 0.5f);
    // 0.6 s overshoots the 0.5 s fade, and alpha clamps at 0 instead of going negative.
    bar.update(0.3f);
    bar.update(0.3f);
    EXPECT_EQ(bar.getAlpha(), 0);

    bar.fadeIn(55, 0.5f);
    EXPECT_EQ(bar.getAlpha(), 55);
    bar.update(0.3f);
    // From 55, alpha rises 200 / 0.5 = 400 per second; with 0.2 s left it is 255 − 80 = 175.
    EXPECT_EQ(bar.getAlpha(), 255 - static_cast<int>(400.0f * (0.5f - 0.3f)));
    bar.update(0.3f);
    EXPECT_EQ(bar.getAlpha(), 255);
    bar.update(0.3f);
    EXPECT_FALSE(bar.isFading());
}

TEST_F(KZBarSpriteTest, LevelRepeatsItsImageAndLeavesTheRemainderEmpty)
{
    // A width of 100 holds three 30-column copies, up to x 90; columns 90 to 99 stay empty.
    KZLevelSprite level("fill", 100, 0);
    EXPECT_EQ(level.getWidth(), 100);
    EXPECT_EQ(level.getHeight(), 4);
    level.show();
    std::vector<uint32_t> colours = row(level, 100);
    for (int x = 0; x < 100; ++x) {
        SCOPED_TRACE(x);
        uint32_t expected = x >= 90 ? 0 : (x % 30 == 0 ? MID_START : MID);
        EXPECT_EQ(colours[static_cast<size_t>(x)], expected);
    }

    // A fixed cache keeps its size and shows the sprite's part of it.
    KZLevelSprite fixed("fill", 100, 1);
    fixed.show();
    // At width 40 only one whole 30-column copy fits, so columns 30 and beyond stay empty.
    fixed.setWidth(40);
    colours = row(fixed, 100);
    EXPECT_EQ(colours[0], MID_START);
    EXPECT_EQ(colours[29], MID);
    EXPECT_EQ(colours[30], 0u);
    EXPECT_EQ(colours[45], 0u);
}

TEST_F(KZBarSpriteTest, LevelImageChangeReplacesThePicture)
{
    // The half-transparent image over black gives the reference colour; blending it twice would
    // change it.
    KZLevelSprite level("glass", 60, 1);
    level.show();
    const uint32_t once = row(level, 1)[0];
    // Resizing and swapping images redraws the picture; it does not draw glass over itself, so the
    // colour matches the first draw.
    level.setWidth(61);
    level.setWidth(60);
    level.setImage("blue");
    level.setImage("glass");
    EXPECT_EQ(row(level, 1)[0], once);
    level.setImage("blue");
    EXPECT_EQ(row(level, 1)[0], RIGHT);
    // The replaced image is released, so only blue stays loaded, with one use.
    EXPECT_EQ(KZAnimDataMgr::getInstance()->getUseCount("blue"), 1);
    EXPECT_FALSE(KZAnimDataMgr::getInstance()->isLoaded("glass"));

    // An image without frames has no width to repeat: the level turns empty.
    level.setImage("missing");
    EXPECT_EQ(row(level, 1)[0], 0u);
    level.setWidth(50);
    EXPECT_EQ(row(level, 1)[0], 0u);
}

TEST_F(KZBarSpriteTest, ScreenRectKeepsTheCopiedPixels)
{
    KZSurface* back = KZScreen::getBackBuffer();
    const KZRect red{100, 100, 120, 110};
    // A red block from (100, 100) to (120, 110), with exclusive right and bottom edges.
    KZSurface::fillRect(back, packRGB565(255, 0, 0), &red, 255);
    // The sprite copies the screen at construction; its position starts at 0 until it is set.
    KZScreenRectSprite copy(KZRect{95, 100, 115, 105});
    EXPECT_EQ(copy.getWidth(), 20);
    EXPECT_EQ(copy.getHeight(), 5);
    EXPECT_EQ(copy.getX(), 0);
    copy.setPosition(95, 100);
    copy.show();

    // Painting the screen blue after the copy shows that the sprite draws what it kept.
    KZSurface::fillRect(back, packRGB565(0, 0, 255), nullptr, 255);
    const KZRect whole{0, 0, 640, 480};
    copy.drawTree(back, &whole);
    // (96, 101) lay left of the red block, so the copy holds black; 565 red reads back as 0xF8.
    EXPECT_EQ(TestScreen::drawn(96, 101), BLACK);
    EXPECT_EQ(TestScreen::drawn(105, 104), 0xF80000FFu);
    // Row 105 is past the copy's exclusive bottom, so the blue screen shows.
    EXPECT_EQ(TestScreen::drawn(105, 105), 0x0000F8FFu);
}

} // namespace
