/*
 * Checks the map view: a 12 x 6 window of 26 x 22 cells at screen (140, 88), whose pictures reach
 * above each cell's top. A pixel scroll is kept as a first column plus an offset into it; centerOn
 * starts a smooth scroll that update() advances until it stops on a column with offset 0, calling
 * the map's syncHero hook along the way. screenToCell and cellToScreen convert between the two
 * spaces, and drawCell draws one cell, passing cells taken by board tiles to the map's
 * drawBoardCell hook. The map, sprite and shared state come from MapTest; SetUp adds ground
 * pictures and ground type data.
 */
#include "runeplay/sprites/PMapSprite.h"

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/jt_dirtytiles.h"
#include "runeplay/sprites/PBgFxLayer.h"
#include "runeplay/sprites/PBgSprite.h"
#include "runeplay/world/SGroundTypeData.h"
#include "runeplay/world/SWorldTypeData.h"
#include "tests/runeplay/world/MapFixture.h"
#include "tests/support/SpriteFixtures.h"

namespace
{

constexpr uint32_t BACKDROP = 0x0000F8; // blue as the 16-bit screen keeps it
// Land cells draw from ground page 0, which is all this green.
constexpr uint32_t LAND = 0x00FF00;

// A 20-column map: island A in columns 0 to 2 and a one-column island C in
// column 10, with a decoration (an opaque 10 x 10 picture) in column 10.
const char* const WIDE_SOURCE = "world earth\nobjective exit\ngrid\n"
                                "....................\nAAA.......C.........\nAAA.......C.........\n"
                                "....................\n....................\n....................\nend\n"
                                "marks\n....................\n..........d.........\n....................\n"
                                "....................\n....................\n....................\nend\n"
                                "island A\nisland C\nentity d decor 4\n";

class PMapSpriteTest : public worldtest::MapTest
{
  protected:
    void SetUp() override
    {
        MapTest::SetUp();
        // Every tile of ground page 0 is green; the decoration is red.
        WriteAnim(files.dir(), "res/ground/groundPage0", 78, 234, "",
                  [](int32_t, int32_t) { return SolidPixel(0x00FF00); });
        WriteAnim(files.dir(), "res/anim/decor4", 10, 10, "", [](int32_t, int32_t) { return SolidPixel(0xFF0000); });
        // All three ground type ids use page 0, so every land cell is green whatever its type.
        files.dir().write("res/types/groundTypeIndex.kzd",
                          "idCount=3;\n0.image=groundPage0;\n1.image=groundPage0;\n2.image=groundPage0;\n");
        ground = std::make_unique<SGroundTypeData>();
        // The shared state points at this ground data for the length of a test.
        state.groundTypeData = ground.get();
    }
    void TearDown() override
    {
        // Map and sprite go first, and the state's pointer is cleared before the ground data it
        // points at is freed.
        map.reset();
        sprite.reset();
        state.groundTypeData = nullptr;
        ground.reset();
        MapTest::TearDown();
    }

    // The screen after the map is drawn over a blue backdrop.
    void drawScreen()
    {
        // Undrawn pixels therefore read BACKDROP.
        KZSurface::fillRect(KZScreen::getBackBuffer(), 0x001F, nullptr, 255);
        sprite->drawTree(KZScreen::getBackBuffer(), nullptr);
    }
    static uint32_t at(int32_t x, int32_t y) { return TestScreen::drawn(x, y) >> 8; }
    // Whether anything is marked for redraw; clears the marks.
    static bool anythingMarked()
    {
        // Collecting reads every pending rectangle out, so each call sees only marks made since
        // the last one.
        KZDirtyTiles::beginCollect();
        KZRect r;
        bool any = false;
        while (KZDirtyTiles::nextRect(r))
            any = true;
        return any;
    }

    std::unique_ptr<SGroundTypeData> ground;
};

TEST_F(PMapSpriteTest, CellsAndEntitiesSitWhereTheScrollPutsThem)
{
    ASSERT_TRUE(map->loadMap(buildMap("wide", WIDE_SOURCE)));
    EXPECT_EQ(sprite->getMapWidth(), 20);
    drawScreen();
    // Cell (x, y) is at 140 + 26 x, 88 + 22 y; its picture reaches 4 pixels
    // above that.
    EXPECT_EQ(at(140 + 5, 88 + 22 + 5), LAND);
    EXPECT_EQ(at(140 + 2 * 26 + 20, 88 + 2 * 22 + 10), LAND);
    // Column 3 of row 1 is water and shows the backdrop.
    EXPECT_EQ(at(140 + 3 * 26 + 5, 88 + 22 + 5), BACKDROP);
    EXPECT_EQ(at(140 + 5, 88 + 22 - 3), LAND) << "the 4-pixel band above the cell";
    KZAnimSprite* decoration = map->getEntities().begin()->second->sprite;
    // The decoration's mark is at column 10, row 1.
    EXPECT_EQ(decoration->getX(), 140 + 10 * 26);
    EXPECT_EQ(decoration->getY(), 88 + 22);

    // 57 pixels = 2 columns of 26 plus 5.
    sprite->scrollBy(2 * 26 + 5);
    EXPECT_EQ(sprite->getScrollColumn(), 2);
    EXPECT_EQ(sprite->getScrollOffset(), 5);
    drawScreen();
    // Column 2 now starts 5 pixels left of the view; columns 0 and 1 are
    // outside it and not drawn.
    EXPECT_EQ(at(140, 88 + 22 + 5), LAND);
    EXPECT_EQ(at(140 + 20, 88 + 22 + 5), LAND);
    // Column 2 now spans x 135 to 160; x 161 is water in column 3.
    EXPECT_EQ(at(140 + 21, 88 + 22 + 5), BACKDROP);
    // x 139 lies in column 2 but left of the view, so it is clipped.
    EXPECT_EQ(at(139, 88 + 22 + 5), BACKDROP);
    EXPECT_EQ(at(140 + 8 * 26 - 5 + 3, 88 + 2 * 22 + 5), LAND) << "island C in column 10";
    // Column 10 is 8 columns past column 2: 140 + 208 - 5 = 343.
    EXPECT_EQ(decoration->getX(), 140 + 8 * 26 - 5);
    EXPECT_EQ(at(140 + 8 * 26 - 5 + 2, 88 + 22 + 2), 0xFF0000u);

    int32_t sx = 0, sy = 0;
    sprite->cellToScreen(2, 0, &sx, &sy);
    // cellToScreen gives the cell's top-left, here 5 pixels left of the view, with row 0 at y 88.
    EXPECT_EQ(sx, 140 - 5);
    EXPECT_EQ(sy, 88);
}

TEST_F(PMapSpriteTest, ScrollingStopsAtBothEndsAndANullScrollMarksNothing)
{
    ASSERT_TRUE(map->loadMap(buildMap("wide", WIDE_SOURCE)));
    anythingMarked();
    sprite->scrollBy(0);
    // A zero scroll changes nothing and marks no tile.
    EXPECT_FALSE(anythingMarked());
    sprite->scrollBy(10000);
    // With 20 columns and a 12-column view the scroll stops at column 8, offset 0.
    EXPECT_EQ(sprite->getScrollColumn(), 8);
    EXPECT_EQ(sprite->getScrollOffset(), 0);
    EXPECT_TRUE(anythingMarked());
    sprite->scrollBy(-10000);
    EXPECT_EQ(sprite->getScrollColumn(), 0);
    EXPECT_EQ(sprite->getScrollOffset(), 0);
}

TEST_F(PMapSpriteTest, ASmoothScrollLandsExactlyOnItsColumn)
{
    ASSERT_TRUE(map->loadMap(buildMap("wide", WIDE_SOURCE)));
    int32_t syncs = 0;
    map->hooks.syncHero = [&syncs] { ++syncs; };
    // Targets follow column - 7 kept within 0 to 8: 19 gives 12, cut to 8; 0 stays 0; 13 gives 6;
    // 9 gives 2. Steps range from single 10-second updates to many 0.001-second ones.
    const struct {
        int32_t column, target;
        float dt;
    } cases[] = {{19, 8, 10.0f}, {0, 0, 0.01f}, {13, 6, 0.013f}, {7, 0, 0.03f}, {9, 2, 0.001f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        sprite->centerOn(c.column);
        EXPECT_TRUE(sprite->isScrolling());
        EXPECT_EQ(sprite->getTargetColumn(), c.target);
        // At most 5000 updates; the loop stops once scrolling ends.
        for (int frame = 0; frame < 5000 && sprite->isScrolling(); ++frame)
            sprite->update(c.dt);
        EXPECT_FALSE(sprite->isScrolling());
        EXPECT_EQ(sprite->getScrollColumn(), c.target);
        EXPECT_EQ(sprite->getScrollOffset(), 0);
    }
    EXPECT_GT(syncs, 0) << "the hero follows the map";
}

TEST_F(PMapSpriteTest, ASmoothScrollTurnsBackInsteadOfRunningAway)
{
    ASSERT_TRUE(map->loadMap(buildMap("wide", WIDE_SOURCE)));
    // Scrolling right sets the direction; the view then ends up past the
    // next target and off its column.
    sprite->centerOn(19);
    // One 10-second step ends the scroll at column 8.
    sprite->update(10.0f);
    // 208 - 208 + 78 + 10 = 88 pixels: column 3, offset 10.
    sprite->scrollBy(-(8 * 26) + 3 * 26 + 10);
    sprite->centerOn(10);
    // 10 - 7 gives target 3, which the view has already passed by 10 pixels while the last
    // direction was right.
    EXPECT_EQ(sprite->getTargetColumn(), 3);
    for (int frame = 0; frame < 100 && sprite->isScrolling(); ++frame) {
        sprite->update(0.01f);
        // The view has to move left to column 3; it must never run on rightwards past column 4.
        EXPECT_LE(sprite->getScrollColumn(), 4);
    }
    EXPECT_FALSE(sprite->isScrolling());
    EXPECT_EQ(sprite->getScrollColumn(), 3);
    EXPECT_EQ(sprite->getScrollOffset(), 0);

    // A map no wider than the view does not scroll.
    ASSERT_TRUE(map->loadMap(buildMap("exit", worldtest::ExitMapSource())));
    sprite->scrollBy(-10000);
    sprite->centerOn(11);
    EXPECT_FALSE(sprite->isScrolling());
}

TEST_F(PMapSpriteTest, PointsTurnIntoCellsOnlyInsideTheSprite)
{
    ASSERT_TRUE(map->loadMap(buildMap("wide", WIDE_SOURCE)));
    // 33 pixels: column 1, offset 7.
    sprite->scrollBy(26 + 7);
    int32_t cx = -9, cy = -9;
    // Left of the view, at its right edge 140 + 312, above the band at y 84, and at y 220, the
    // bottom of six 22-pixel rows: none is a cell, and the outputs stay untouched.
    for (const auto& [x, y] : {std::pair{139, 100}, {140 + 12 * 26, 100}, {200, 84}, {200, 84 + 136}}) {
        EXPECT_FALSE(sprite->screenToCell(x, y, &cx, &cy));
        EXPECT_EQ(cx, -9);
        EXPECT_EQ(cy, -9);
    }
    // x 140 is 7 pixels into column 1; y 85 is in the band above row 0.
    ASSERT_TRUE(sprite->screenToCell(140, 85, &cx, &cy));
    EXPECT_EQ(cx, 1);
    EXPECT_EQ(cy, 0) << "the band above the first row belongs to it";
    // 19 + 7 = 26 pixels is the first pixel of column 2; y 88 + 44 begins row 2.
    ASSERT_TRUE(sprite->screenToCell(140 + 19, 88 + 2 * 22, &cx, &cy));
    EXPECT_EQ(cx, 2);
    EXPECT_EQ(cy, 2);
}

TEST_F(PMapSpriteTest, WaterShowsWhatLiesBehindAndHammerMarksShowOnIt)
{
    WriteAnim(files.dir(), "res/anim/tileFlowerHammer", 78, 26, "frameCount=3;\n",
              [](int32_t, int32_t) { return SolidPixel(0xFFFFFF); });
    // Rebuilt after the hammer picture is written so the manager lists it.
    KZAnimDataMgr::getInstance()->buildIndex();
    SWorldTypeData worlds;
    state.worldTypeData = &worlds;
    ASSERT_TRUE(map->loadMap(buildMap("wide", WIDE_SOURCE)));
    // (5, 4) is water; a hammered water cell draws the white hammer picture.
    map->moveTable->markHammered(5, 4);
    sprite->drawCell(5, 4);
    drawScreen();
    EXPECT_EQ(at(140 + 5 * 26 + 3, 88 + 4 * 22 + 3), 0xFFFFFFu);
    // The unmarked water cell beside it shows the backdrop.
    EXPECT_EQ(at(140 + 6 * 26 + 3, 88 + 4 * 22 + 3), BACKDROP);
    // A tile on the board: ground (none here) and the tile are drawn instead.
    map->hooks.isBoardCellFree = [](int32_t x, int32_t y) { return !(x == 5 && y == 4); };
    int32_t tiles = 0;
    // The hook counts a call only with pixel x 5 × 26, pixel y 0 and cell (5, 4).
    map->hooks.drawBoardCell = [&tiles](KZSurface*, int32_t px, int32_t py, int32_t x, int32_t y) {
        tiles += px == 5 * 26 && py == 0 && x == 5 && y == 4;
    };
    sprite->drawCell(5, 4);
    EXPECT_EQ(tiles, 1);
    drawScreen();
    // The hook draws nothing, so the cell's pixels stay backdrop and the hammer mark is gone.
    EXPECT_EQ(at(140 + 5 * 26 + 3, 88 + 4 * 22 + 3), BACKDROP);
    state.worldTypeData = nullptr;

    // Without a map there is nothing to draw, nor outside the rows.
    PMapSprite lonely(12, 6, 0);
    lonely.drawCell(1, 1);
    sprite->drawCell(-1, 0);
    sprite->drawCell(0, 6);
}

TEST_F(PMapSpriteTest, ItHoldsTheBackgroundAndThreeEffectLayersInTheirPlaces)
{
    ASSERT_NE(sprite->getBackground(), nullptr);
    // The background sits below every effect layer, at z -2.
    EXPECT_EQ(sprite->getBackground()->getZ(), -2);
    const int32_t z[3] = {-1, 0, 100};
    for (int32_t type = 0; type < 3; ++type) {
        SCOPED_TRACE(type);
        PBgFxLayer* layer = sprite->getEffectLayer(type);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getZ(), z[type]);
        EXPECT_TRUE(layer->isEnabled());
        // Every layer is clipped to the view: 140 + 312 by 88 + 132.
        EXPECT_EQ(layer->getClipRect(), (KZRect{140, 88, 140 + 12 * 26, 88 + 6 * 22}));
    }
    EXPECT_EQ(sprite->getEffectLayer(0)->getWidth(), 12 * 26);
    // Layer 2 has width 0; only types 0 to 2 exist.
    EXPECT_EQ(sprite->getEffectLayer(2)->getWidth(), 0);
    EXPECT_EQ(sprite->getEffectLayer(3), nullptr);
}

} // namespace
