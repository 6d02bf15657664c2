/*
 * Exercises KZDirtyTiles on a 20 by 15 grid of 32-pixel tiles over a 640 by 480 screen. markRect
 * sets a tile in two grids. One is a collect grid, which beginCollect and nextRect walk as
 * horizontal runs, clearing as they go. The other is a page grid, which present clears as it
 * copies those tiles from the back buffer to the window. A transition begun through KZScreen makes
 * present show a cross-fade from a snapshot, even outside the marked tiles.
 */
#include "kzlib/jt_dirtytiles.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

#include "kzlib/jt_screen.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestScreen.h"

namespace
{

class DirtyTilesTest : public testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(KZDirtyTiles::create(20, 15)); }

    // Columns form the outer loop, so tiles come out ordered by column and then by row, the order
    // each expected list uses; every tile in the collect grid must also be in the page grid.
    std::vector<std::pair<int32_t, int32_t>> markedTiles()
    {
        std::vector<std::pair<int32_t, int32_t>> tiles;
        for (int32_t c = 0; c < 20; ++c)
            for (int32_t r = 0; r < 15; ++r)
                if (KZDirtyTiles::isMarked(c, r)) {
                    EXPECT_TRUE(KZDirtyTiles::isPageMarked(c, r));
                    tiles.emplace_back(c, r);
                }
        return tiles;
    }

    // Drains one full walk; since walking clears what it visits, a second call returns nothing
    // until new marks arrive.
    std::vector<KZRect> collect()
    {
        std::vector<KZRect> rects;
        KZDirtyTiles::beginCollect();
        KZRect r;
        while (KZDirtyTiles::nextRect(r))
            rects.push_back(r);
        return rects;
    }

    static void paint(uint16_t colour) { KZSurface::fillRect(KZScreen::getBackBuffer(), colour, nullptr, 255); }

    TestPlatform platform;
    TestFS files;
    TestScreen screen;
};

using Tiles = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(DirtyTilesTest, MarkingCoversEveryTouchedTile)
{
    EXPECT_EQ(KZDirtyTiles::getTileWidth(), 32);
    EXPECT_EQ(KZDirtyTiles::getTileHeight(), 32);
    struct Case {
        const char* name;
        KZRect rect;
        Tiles tiles;
    };
    // Right and bottom edges are exclusive, but a left or top edge on a tile border also marks the
    // tile before it: 32..64 covers columns 0 and 1. Off-screen parts are clipped away, and an
    // empty rectangle marks nothing.
    const std::array<Case, 7> cases{{
        {"inside one tile", {40, 40, 50, 50}, {{1, 1}}},
        {"edges on borders mark the tiles before", {32, 32, 64, 64}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"entirely off screen", {700, 10, 800, 20}, {}},
        {"empty", {100, 100, 100, 140}, {}},
        {"clipped at the top left", {-10, -10, 5, 5}, {{0, 0}}},
        {"clipped at the bottom right", {630, 470, 700, 500}, {{19, 14}}},
        {"above the screen", {10, -50, 20, 0}, {}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KZDirtyTiles::markRect(c.rect);
        EXPECT_EQ(markedTiles(), c.tiles);
        collect();
        EXPECT_TRUE(markedTiles().empty());   // collecting clears the collect grid...
        // Each case must end with both grids empty so that it does not spoil the next.
        ASSERT_TRUE(KZDirtyTiles::present()); // ...and presenting the page grid
        for (int32_t col = 0; col < 20; ++col)
            for (int32_t row = 0; row < 15; ++row)
                ASSERT_FALSE(KZDirtyTiles::isPageMarked(col, row));
    }
}

TEST_F(DirtyTilesTest, CollectGivesHorizontalRunsRowByRow)
{
    // Tiles 2, 3 and 5 of row 0 give two runs, 2 and 3 joined as x 64 to 128 and 5 alone; y 70
    // lies in row 2 (64 to 96), marked across the full width.
    for (int32_t c : {2, 3, 5})
        KZDirtyTiles::markRect(c * 32 + 1, 1, c * 32 + 2, 2);
    KZDirtyTiles::markRect(0, 70, 640, 71);
    const std::vector<KZRect> expected{{64, 0, 128, 32}, {160, 0, 192, 32}, {0, 64, 640, 96}};
    EXPECT_EQ(collect(), expected);
    EXPECT_TRUE(collect().empty());

    // With every tile marked, each row becomes one 640-pixel run, 15 in all.
    KZDirtyTiles::markAll();
    const std::vector<KZRect> rows = collect();
    ASSERT_EQ(rows.size(), 15u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], (KZRect{0, static_cast<int32_t>(i) * 32, 640, static_cast<int32_t>(i) * 32 + 32}));
}

TEST_F(DirtyTilesTest, NextRectGoesOnFromItsCursor)
{
    KZDirtyTiles::markRect(1, 1, 2, 2);
    KZDirtyTiles::beginCollect();
    KZRect r;
    ASSERT_TRUE(KZDirtyTiles::nextRect(r));
    // A tile marked behind the cursor waits for the next walk.
    KZDirtyTiles::markRect(1, 1, 2, 2);
    // Tile (3,3), at 96..128 both ways, lies ahead of the cursor and is returned in this same
    // walk.
    KZDirtyTiles::markRect(100, 100, 101, 101);
    ASSERT_TRUE(KZDirtyTiles::nextRect(r));
    EXPECT_EQ(r, (KZRect{96, 96, 128, 128}));
    EXPECT_FALSE(KZDirtyTiles::nextRect(r));
    // The re-marked tile (0,0) comes back on the next walk.
    EXPECT_EQ(collect(), (std::vector<KZRect>{{0, 0, 32, 32}}));
}

TEST_F(DirtyTilesTest, BadGridsAreRefusedAndMarkNothing)
{
    // With a zero column count there is no grid: marking and collecting do nothing, and present
    // still reports success.
    EXPECT_FALSE(KZDirtyTiles::create(0, 15));
    KZDirtyTiles::markAll();
    KZRect r;
    KZDirtyTiles::beginCollect();
    EXPECT_FALSE(KZDirtyTiles::nextRect(r));
    EXPECT_TRUE(KZDirtyTiles::present());
    EXPECT_FALSE(KZDirtyTiles::create(641, 1)); // tiles under a pixel wide
    // After destroy, marking a rectangle leaves no tile marked.
    KZDirtyTiles::destroy();
    KZDirtyTiles::markRect(0, 0, 10, 10);
    EXPECT_FALSE(KZDirtyTiles::isMarked(0, 0));
}

TEST_F(DirtyTilesTest, PresentCopiesOnlyTheMarkedTilesOnce)
{
    // 0x001F, full blue in 5-6-5 form, shows as 0xF8 in the blue byte of the window's RGBA pixel.
    paint(0x001F);
    KZDirtyTiles::markAll();
    collect();
    KZDirtyTiles::present();
    EXPECT_EQ(screen.shown(639, 479), 0x0000F8FFu);
    const int frames = screen.window().frameCount();

    paint(0xF800); // drawn everywhere, but only two tiles are marked
    KZDirtyTiles::markRect(40, 40, 50, 50);
    // This covers columns 18 and 19 of row 0, x 576 to 640, the second area checked below.
    KZDirtyTiles::markRect(600, 0, 640, 10);
    collect();
    ASSERT_TRUE(KZDirtyTiles::present());
    EXPECT_EQ(screen.window().frameCount(), frames + 1); // both runs in one frame
    // Sampling every eighth pixel shows that only the two marked areas turned red.
    for (int32_t y = 0; y < 480; y += 8)
        for (int32_t x = 0; x < 640; x += 8) {
            const bool inTile = (x >= 32 && x < 64 && y >= 32 && y < 64) || (x >= 576 && y < 32);
            ASSERT_EQ(screen.shown(x, y), inTile ? 0xF80000FFu : 0x0000F8FFu) << x << "," << y;
        }
    EXPECT_EQ(KZDirtyTiles::getPageIndex(), 0);
    // endFrame reports success, and with a single page the index stays 0.
    EXPECT_TRUE(KZDirtyTiles::endFrame());
    EXPECT_EQ(KZDirtyTiles::getPageIndex(), 0); // one page
}

TEST_F(DirtyTilesTest, TransitionCrossFadesFromTheSnapshot)
{
    // The black frame is presented in full first, so the snapshot that beginTransition takes is
    // black.
    paint(0x0000);
    KZDirtyTiles::markAll();
    KZDirtyTiles::present();
    KZScreen::beginTransition(0.5f);
    paint(0xFFFF);
    KZDirtyTiles::markRect(0, 0, 32, 32);
    struct Step {
        uint32_t advanceMs;
        uint32_t shown;
        bool activeAfter;
    };
    // The step times add up: at 250 of 500 ms the fade is halfway, and one millisecond past the
    // duration ends the transition while the new frame stays shown. The checked pixel lies outside
    // the marked tile.
    const std::array<Step, 4> steps{{
        {0, 0x000000FFu, true},
        {250, 0x7C7E7CFFu, true}, // opacity 127 of (248, 252, 248)
        {250, 0xF8FCF8FFu, true},
        {1, 0xF8FCF8FFu, false},
    }};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.advanceMs);
        platform.clock().advance(step.advanceMs);
        ASSERT_TRUE(KZDirtyTiles::present());
        EXPECT_EQ(screen.shown(320, 240), step.shown);
        EXPECT_EQ(KZScreen::getTransition().active, step.activeAfter);
    }
    // The marks made during the fade are still to be copied.
    EXPECT_TRUE(KZDirtyTiles::isPageMarked(0, 0));
    KZDirtyTiles::present();
    // This present copies the tile and clears its page mark.
    EXPECT_FALSE(KZDirtyTiles::isPageMarked(0, 0));
}

TEST_F(DirtyTilesTest, TransitionOfNoLengthEndsAtOnce)
{
    paint(0x0000);
    KZScreen::beginTransition(0.0f);
    paint(0xFFFF);
    KZDirtyTiles::markRect(0, 0, 32, 32);
    // With zero length, the first present finishes the transition and shows the back buffer
    // directly.
    ASSERT_TRUE(KZDirtyTiles::present());
    EXPECT_FALSE(KZScreen::getTransition().active);
    EXPECT_EQ(screen.shown(0, 0), 0xF8FCF8FFu);
}

TEST(DirtyTilesRectTest, IntersectAndOverlap)
{
    struct Case {
        KZRect a, b;
        bool overlap;
        KZRect intersection;
    };
    // intersectRect writes the intersection into its first argument only when they overlap and
    // otherwise leaves it alone; rectangles that only touch, or one with no width, do not overlap.
    const std::array<Case, 5> cases{{
        {{0, 0, 10, 10}, {5, 5, 20, 20}, true, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {0, 0, 10, 10}}, // touching
        {{0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
        {{0, 0, 10, 10}, {-5, 12, 5, 20}, false, {0, 0, 10, 10}},
        {{0, 0, 0, 10}, {0, 0, 10, 10}, false, {0, 0, 0, 10}}, // empty
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(KZDirtyTiles::rectsOverlap(c.a, c.b), c.overlap);
        KZRect a = c.a;
        EXPECT_EQ(KZDirtyTiles::intersectRect(a, c.b), c.overlap);
        EXPECT_EQ(a, c.intersection);
    }
}

} // namespace
