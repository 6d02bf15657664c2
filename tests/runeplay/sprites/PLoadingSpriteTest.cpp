/*
 * Checks the loading screen: a 640 x 480 sprite that tiles the pad loading picture over the whole
 * screen and draws two foreground pictures at fixed places, blending the second's transparent half
 * over the tiles. Each test writes its pictures into its own TestFS, and TearDown destroys the
 * picture manager so pictures loaded in one test are not reused in the next. With no pictures at
 * all, nothing opaque is drawn and the backdrop shows through.
 */
#include "runeplay/sprites/PLoadingSprite.h"

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/jt_dirtytiles.h"
#include "tests/support/SpriteFixtures.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestScreen.h"

namespace
{

class PLoadingSpriteTest : public ::testing::Test
{
  protected:
    // The dirty-tile grid is created before any sprite; if that fails the test stops here.
    void SetUp() override { ASSERT_TRUE(KZDirtyTiles::create(20, 15)); }
    void TearDown() override { KZAnimDataMgr::destroyInstance(); }

    TestFS files;
    TestScreen screen;
};

TEST_F(PLoadingSpriteTest, TilesTheBackgroundAndPlacesBothForegroundImages)
{
    // A 100 x 70 tile, red on the left half and green on the right: 640 / 100 + 1 columns
    // and 480 / 70 + 1 rows cover the screen up to its last pixel.
    WriteAnim(files.dir(), "res/pics/defaultPadLoading", 100, 70, "",
              [](int32_t x, int32_t) { return SolidPixel(x < 50 ? 0xFF0000 : 0x00FF00); });
    WriteAnim(files.dir(), "res/pics/guiPellanLoading01", 40, 20, "",
              [](int32_t, int32_t) { return SolidPixel(0x0000FF); });
    // Half transparent on its right side: blended over the tile.
    WriteAnim(files.dir(), "res/pics/guiPellanLoading02", 10, 10, "",
              [](int32_t x, int32_t) { return x < 5 ? SolidPixel(0xFFFFFF) : 0xFFFFFF00u; });

    PLoadingSprite sprite;
    sprite.show();
    EXPECT_EQ(sprite.getWidth(), 640);
    EXPECT_EQ(sprite.getHeight(), 480);
    sprite.drawTree(KZScreen::getBackBuffer(), nullptr);

    // Worked: (100, 70) starts the second tile both ways, so red; 639 % 100 = 39 is on the red
    // half. Picture 01 covers x 200 to 239, y 210 to 229, so (199, 210) is tile green and (240,
    // 230) tile red. Picture 02 covers x 315 to 324, y 330 to 339 with only x 315 to 319 opaque,
    // so (320, 330) shows the tile: 320 % 100 = 20, red.
    const struct {
        int32_t x, y;
        uint32_t rgb;
    } pixels[] = {
        {0, 0, 0xFF0000},     {49, 0, 0xFF0000},    {50, 0, 0x00FF00},    {100, 70, 0xFF0000},
        {639, 479, 0xFF0000}, {199, 210, 0x00FF00}, {200, 210, 0x0000FF}, {239, 229, 0x0000FF},
        {240, 230, 0xFF0000}, {315, 330, 0xFFFFFF}, {319, 339, 0xFFFFFF}, {320, 330, 0xFF0000},
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(TestScreen::drawn(p.x, p.y) >> 8, p.rgb);
    }
}

TEST_F(PLoadingSpriteTest, MissingImagesLeaveATransparentPicture)
{
    PLoadingSprite sprite;
    sprite.show();
    // 0x001F is pure blue in the 16-bit back buffer and reads back as 0x0000F8.
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0x001F, nullptr, 255);
    sprite.drawTree(KZScreen::getBackBuffer(), nullptr);
    // The centre keeps the backdrop, so nothing opaque was drawn there.
    EXPECT_EQ(TestScreen::drawn(320, 240) >> 8, 0x0000F8u);
}

} // namespace
