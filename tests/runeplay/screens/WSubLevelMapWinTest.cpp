/*
 * Checks the eight-tile sub-level pad: which tile is selected and marked from the player's
 * profile, which tiles are playable and starred after setup, and that only playable tiles respond
 * to a click or a letter key. The helpers turn each tile's state into one character, so a whole
 * row compares as a string such as "ABC.....".
 */
#include "runeplay/screens/WSubLevelMapWin.h"

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/screens/WAdventureMapWin.h"
#include "runeplay/windows/WButtonTileWin.h"
#include "tests/runeplay/screens/MapChoiceTestSupport.h"

namespace
{

class WSubLevelMapWinTest : public MapChoiceTest
{
  protected:
    // Letters shown, as "ABC.....".
    std::string playable() const
    {
        std::string out;
        // Tile i shows as the letter 'A' + i when playable, so tile 2 is 'C'; otherwise it shows
        // '.'.
        for (int32_t i = 0; i < SUBLEVEL_TILES; ++i)
            out += pad->getTile(i)->isLetterShown() ? static_cast<char>('A' + i) : '.';
        return out;
    }
    std::string stars() const
    {
        std::string out;
        for (int32_t i = 0; i < SUBLEVEL_TILES; ++i)
            out += pad->getTile(i)->getStar()->isShown() ? '*' : '.';
        return out;
    }
    std::string markers() const
    {
        std::string out;
        for (int32_t i = 0; i < SUBLEVEL_TILES; ++i)
            out += pad->getTile(i)->getMarker()->isShown() ? 'M' : '.';
        return out;
    }

    WSubLevelMapWin* pad = nullptr;
};

TEST_F(WSubLevelMapWinTest, WithoutAProfileItStartsOnTheFirstSubLevelOfTheFirstWorld)
{
    pad = attach(std::make_unique<WSubLevelMapWin>());
    EXPECT_EQ(pad->getSelected(), 0);
    EXPECT_EQ(pad->getTheme(), 0);
    EXPECT_EQ(markers(), "M.......");
    EXPECT_EQ(pad->getWidth(), pad->getBackground()->getWidth());
    // Tiles side by side, 6 pixels apart.
    EXPECT_EQ(pad->getTile(1)->getX() - pad->getTile(0)->getX(), pad->getTile(0)->getWidth() + 6);
}

TEST_F(WSubLevelMapWinTest, SetUpShowsPlayableTilesStarsAndTheMarker)
{
    // Eleven maps played, the first nine complete; the player stands on map 10.
    makePlayer(11, 0, 10, 0, 9);
    // Map 10 lies in the second group of eight maps, at index 10 - 8 = 2, which is tile C.
    pad = attach(std::make_unique<WSubLevelMapWin>());
    EXPECT_EQ(pad->getSelected(), 2) << "the profile's map 10 is sub-level C";
    pad->setup(-1, 0);
    EXPECT_EQ(playable(), "ABCDEFGH");
    EXPECT_EQ(stars(), "********");
    // For world 1 (maps 8 to 15), only maps 8, 9 and 10 have been played, so only A, B and C are
    // playable, and tile 5 is inactive.
    pad->setup(2, 1);
    EXPECT_EQ(playable(), "ABC.....");
    EXPECT_EQ(stars(), "*.......") << "maps 8 of world 1 complete, 9 and 10 not";
    EXPECT_TRUE(pad->getTile(5)->isInactive());

    pad->markCurrent(10, 1);
    EXPECT_EQ(markers(), "..M.....");
    // A map of another world: no marker, but the index moves.
    pad->markCurrent(5, 1);
    EXPECT_EQ(pad->getSelected(), 5);
    EXPECT_EQ(markers(), "........");
}

TEST_F(WSubLevelMapWinTest, OnlyPlayableTilesCanBeChosenByClickOrKey)
{
    makePlayer(11, 0, 10);
    makeMapChoice();
    mapChoice->open(0);
    settle();
    pad = mapChoice->getSubLevelPad();
    ASSERT_EQ(mapChoice->currentChoice(), 1);
    ASSERT_EQ(playable(), "ABC.....");

    clickOn(pad->getTile(1));
    // Tile B of world 1 is map 8 + 1 = 9.
    EXPECT_EQ(player()->getCurrentMap(0), 9);
    EXPECT_EQ(markers(), ".M......");

    // The tile of map 13, beyond the newest: nothing.
    clickOn(pad->getTile(5));
    EXPECT_EQ(player()->getCurrentMap(0), 9);
    EXPECT_EQ(pad->getSelected(), 1);
    EXPECT_EQ(markers(), ".M......");
    EXPECT_FALSE(pad->getTile(5)->isSelected());
    // Letter F names tile 5, the same unplayable map 13, so the key is ignored just as the click
    // was.
    pressEngineKey('F');
    EXPECT_EQ(player()->getCurrentMap(0), 9);
}

} // namespace
