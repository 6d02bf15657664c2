/*
 * Tests the letter pad's hit test, how each letter looks after a refresh, and which images it
 * keeps loaded. Letters A to Z fill a grid of 22 by 26 cells, 9 columns wide, starting at (14, 8)
 * from the pad's corner and filled row by row, so a letter's index is column + 9 × row. Each
 * refresh takes the magic-tile count and the rack and picks one tile image set; the pad keeps only
 * that set loaded.
 */
#include "runeplay/sprites/PPadClickSprite.h"

#include <string>

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "tests/runeplay/windows/ControlTestSupport.h"

namespace
{

using PPadClickSpriteTest = ControlTest;

// Hit tests take screen coordinates, so the pad's position is added to every case offset.
constexpr int32_t PAD_X = 100;
constexpr int32_t PAD_Y = 200;

TEST_F(PPadClickSpriteTest, HitTestFindsTheLetterCellUnderAScreenPoint)
{
    PPadClickSprite pad;
    pad.setPosition(PAD_X, PAD_Y);
    EXPECT_EQ(pad.getWidth(), 226);
    EXPECT_EQ(pad.getHeight(), 94);
    const struct {
        int32_t x;
        int32_t y;
        int32_t letter;
    } cases[] = {
        {14, 8, 0},                              // A, top-left corner of its cell
        {14 + 21, 8 + 25, 0},                    // A, bottom-right pixel
        {14 + 22, 8, 1},                         // B
        {14, 8 + 26, 9},                         // J, second row
        {14 + 7 * 22 + 21, 8 + 2 * 26 + 25, 25}, // Z
        {14 + 8 * 22, 8 + 2 * 26, -1},           // the 27th cell holds no letter
        {13, 8, -1},                             // left of the grid
        {14, 7, -1},                             // above it
        {14 + 198, 8, -1},                       // right of it
        {14, 8 + 78, -1},                        // below it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(pad.hitTest(PAD_X + c.x, PAD_Y + c.y), c.letter);
    }
}

// The look of each letter A to Z after a refresh: '.' unavailable, 'm'
// through a magic tile, 'r' from the rack.
TEST_F(PPadClickSpriteTest, RefreshShowsWhichLettersThePlayerCanPlace)
{
    const struct {
        const char* name;
        int32_t magicTiles;
        std::string rack;
        std::string looks;
    } cases[] = {
        {"rack letters only", 0, "CATZ", "r.r................r.....r"},
        {"a letter held twice", 0, "AAB", "rr........................"},
        {"magic tiles make every other letter", 2, "CAT", "rmrmmmmmmmmmmmmmmmmrmmmmmm"},
        {"a blank tile makes every letter", 0, "C A", "rrrrrrrrrrrrrrrrrrrrrrrrrr"},
        {"nothing to place", 0, "", ".........................."},
        {"other characters are no letters", 0, "a?", ".........................."},
    };
    KZSurface* back = KZScreen::getBackBuffer();
    PPadClickSprite pad;
    pad.setPosition(PAD_X, PAD_Y);
    pad.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pad.refresh(c.magicTiles, c.rack);
        // Every case, including those with magic tiles, reports the plain mini-tile set.
        EXPECT_EQ(pad.getTilesName(), "rightClickMiniTile");
        KZSurface::fillRect(back, 0, nullptr, 255);
        pad.drawTree(back, nullptr);
        std::string seen;
        for (int32_t letter = 0; letter < 26; ++letter) {
            // Samples each cell's centre, 11 and 13 into its 22 by 26 cell, and maps the colour to
            // a look character; '?' marks a colour no case expects.
            const uint32_t colour =
                TestScreen::drawn(PAD_X + 14 + (letter % 9) * 22 + 11, PAD_Y + 8 + (letter / 9) * 26 + 13) >> 8;
            seen += colour == COLOUR_GREEN ? 'r' : colour == COLOUR_MAGENTA ? 'm' : colour == COLOUR_MAROON ? '.' : '?';
        }
        EXPECT_EQ(seen, c.looks);
        // The pad's own picture around the letters stays.
        EXPECT_EQ(TestScreen::drawn(PAD_X + 2, PAD_Y + 2) >> 8, COLOUR_GREY);
    }
}

TEST_F(PPadClickSpriteTest, HoldsOnlyTheImageSetInUse)
{
    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    {
        PPadClickSprite pad;
        // Constructing the pad takes one use of its background.
        EXPECT_EQ(images->getUseCount("newPadRightClick"), 1);
        pad.refresh(1, "AB");
        pad.refresh(0, "AB");
        // After the refreshes the background and the other two tile sets are no longer loaded;
        // only the set in use is held, once.
        EXPECT_FALSE(images->isLoaded("newPadRightClick"));
        EXPECT_FALSE(images->isLoaded("rightClickMiniTileDisable"));
        EXPECT_FALSE(images->isLoaded("rightClickMiniMagicTile"));
        EXPECT_EQ(images->getUseCount("rightClickMiniTile"), 1);
    }
    // Leaving the scope destroys the pad, which releases its last set.
    EXPECT_FALSE(images->isLoaded("rightClickMiniTile"));
}

} // namespace
