/*
 * Checks how the world looks draw tiles and hammer marks onto a surface, and that building the
 * look set takes one use of each shared animation and font, released when the set is destroyed.
 */
#include "runeplay/world/SWorldTypeData.h"

#include <gtest/gtest.h>

#include "kzlib/KZFontMgr.h"
#include "tests/runeplay/world/WorldFixture.h"
#include "tests/support/SpriteFixtures.h"
#include "tests/support/TestScreen.h"

namespace
{

class SWorldTypeDataTest : public worldtest::WorldTest
{
  protected:
    TestScreen screen;
};

TEST_F(SWorldTypeDataTest, ASubmittedTileOnAnIceMapTakesTheIceLook)
{
    // Two 30 x 30 frames: frame 0 grey, frame 1 yellow; the font's 'a' is a
    // red 8 x 8 glyph 8 pixels wide.
    WriteAnim(files.dir(), "res/tiles/emptyTile02", 60, 30, "frameCount=2;\n",
              [](int32_t x, int32_t) { return SolidPixel(x < 30 ? 0x808080 : 0xFFFF00); });
    WriteFont(files.dir(), "txtOcean");
    SWorldTypeData worlds;
    KZSurface target;
    ASSERT_TRUE(KZSurface::create(&target, 60, 40));
    // Drawn at (10, 5) with frame 1 of the ice tile, so the yellow half should cover the tile.
    worlds.drawTile(&target, 10, 5, 'a', 1, WORLD_ICE);
    // The point (12, 30) lies below the text, so yellow here shows frame 1 was drawn and not the
    // grey frame 0.
    EXPECT_EQ(SurfacePixel(target, 12, 30) >> 8, 0xFFFF00u);
    // The text starts at x - 8 / 2 + 13 = 19, y + 2 = 7; the glyph lies one
    // pixel (its A width) further right.
    EXPECT_EQ(SurfacePixel(target, 19, 7) >> 8, 0xFFFF00u);
    // From 20 to 27 across and 7 to 14 down is the red glyph; 28 across and 6 down fall just
    // outside it.
    EXPECT_EQ(SurfacePixel(target, 20, 7) >> 8, 0xFF0000u);
    EXPECT_EQ(SurfacePixel(target, 27, 14) >> 8, 0xFF0000u);
    EXPECT_EQ(SurfacePixel(target, 28, 7) >> 8, 0xFFFF00u);
    EXPECT_EQ(SurfacePixel(target, 20, 6) >> 8, 0xFFFF00u);
}

TEST_F(SWorldTypeDataTest, AWorldOutOfRangeDrawsNothing)
{
    WriteAnim(files.dir(), "res/tiles/emptyTile00", 30, 30, "", [](int32_t, int32_t) { return SolidPixel(0xFFFFFF); });
    WriteAnim(files.dir(), "res/tiles/tileFlowerHammer", 30, 30, "",
              [](int32_t, int32_t) { return SolidPixel(0xFFFFFF); });
    SWorldTypeData worlds;
    KZSurface target;
    ASSERT_TRUE(KZSurface::create(&target, 30, 30));
    // Worlds below, just above and far above the range; each call must leave the surface
    // untouched.
    for (int32_t world : {-1, 6, 1000}) {
        worlds.drawTile(&target, 0, 0, 'a', 0, world);
        worlds.drawHammerMark(&target, 0, 0, 0, world);
    }
    EXPECT_EQ(SurfacePixel(target, 5, 5), 0u);
    // Earth draws from the same hammer file, so the blank result above comes from the world check
    // and not from the file.
    worlds.drawHammerMark(&target, 0, 0, 0, WORLD_EARTH);
    EXPECT_EQ(SurfacePixel(target, 5, 5) >> 8, 0xFFFFFFu);
}

TEST_F(SWorldTypeDataTest, HoldsOneUseOfEachOfTheEighteenLooks)
{
    {
        SWorldTypeData worlds;
        // While the set lives, it holds exactly one use of each shared resource.
        EXPECT_EQ(KZAnimDataMgr::getInstance()->getUseCount("emptyTile05"), 1);
        EXPECT_EQ(KZAnimDataMgr::getInstance()->getUseCount("tileSkyHammer"), 1);
        EXPECT_EQ(KZFontMgr::getInstance()->getUseCount("txtCrystal"), 1);
    }
    // Once the set is destroyed its uses are released and both resources are unloaded.
    EXPECT_FALSE(KZAnimDataMgr::getInstance()->isLoaded("emptyTile05"));
    EXPECT_FALSE(KZFontMgr::getInstance()->isLoaded("txtCrystal"));
}

} // namespace
