/*
 * Tests SMagicTileState, a count of usable magic tiles. takeTile hands out a fresh SWordCell and
 * lowers the count; returnTile takes a magic tile back and raises it. Each change of the count
 * goes to an optional display callback. The callback returns what the display holds, and the tests
 * show that only addCount uses that value as the new count. A returned tile of another type raises
 * an alert and comes back to the caller.
 */
#include "runeplay/core/SMagicTileState.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "kzlib/KZLog.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

class SMagicTileStateTest : public ::testing::Test
{
  protected:
    SMagicTileStateTest() { KZLog::reset(); }

    // A play screen whose magic-tile button holds at most 5.
    void attachButton()
    {
        // The callback records every count it is given and returns it clamped to 0 to 5, like a
        // button that holds at most 5.
        tiles.setCountDisplay([this](int32_t count) {
            shown.push_back(count);
            return std::clamp(count, 0, 5);
        });
    }

    TestPlatform platform;
    TestFS files;
    SMagicTileState tiles;
    std::vector<int32_t> shown;
};

TEST_F(SMagicTileStateTest, TakesFreshMagicTilesWhileAnyAreLeft)
{
    EXPECT_EQ(tiles.getUsableMagicTiles(), 0);
    // With a count of 0 no tile is handed out.
    EXPECT_EQ(tiles.takeTile(), nullptr);
    tiles.setCount(2);
    auto tile = tiles.takeTile();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->letter, ' ');
    EXPECT_EQ(tile->indexX, -1);
    EXPECT_EQ(tile->indexY, -1);
    EXPECT_EQ(tile->type, WORDCELL_MAGICTILE);
    EXPECT_EQ(tile->variant, 0);
    EXPECT_EQ(tile->submitted, 0);
    EXPECT_EQ(tiles.getUsableMagicTiles(), 1);
    // The letter set on the tile does not stop its return; the tile is still counted back.
    tile->letter = 'Q';
    EXPECT_EQ(tiles.returnTile(std::move(tile)), nullptr);
    EXPECT_EQ(tiles.getUsableMagicTiles(), 2);
    EXPECT_TRUE(platform.alerts().shown().empty());
}

TEST_F(SMagicTileStateTest, TheButtonShowsEveryChangeAndCapsOnlyAdditions)
{
    attachButton();
    tiles.setCount(9); // shown, not read back
    EXPECT_EQ(tiles.getUsableMagicTiles(), 9);
    auto tile = tiles.takeTile();
    EXPECT_EQ(tiles.returnTile(std::move(tile)), nullptr); // shown, not read back
    EXPECT_EQ(tiles.getUsableMagicTiles(), 9);
    tiles.setCount(3);
    tiles.addCount(4); // the button holds 5 at most
    EXPECT_EQ(tiles.getUsableMagicTiles(), 5);
    // Set 9, take to 8, return to 9, set 3, then add 4 for 3 + 4 = 7. The display clamps 7 to 5,
    // and only that addition reads the 5 back.
    EXPECT_EQ(shown, (std::vector<int32_t>{9, 8, 9, 3, 7}));
}

TEST_F(SMagicTileStateTest, ReturningAnotherTileAssertsAndHandsItBackUncounted)
{
    auto tile = std::make_unique<SWordCell>();
    tile->type = WORDCELL_WORDBAR;
    tile->letter = 'K';
    SWordCell* raw = tile.get();
    auto refused = tiles.returnTile(std::move(tile));
    ASSERT_EQ(platform.alerts().shown().size(), 1u);
    EXPECT_NE(platform.alerts().shown()[0].text.find("Wordcell not magictile!"), std::string::npos);
    EXPECT_NE(platform.alerts().shown()[0].text.find("tile->type==WORDCELL_MAGICTILE"), std::string::npos);
    // The refused tile comes back as the same object, unchanged, and the count stays 0.
    ASSERT_EQ(refused.get(), raw);
    EXPECT_EQ(refused->letter, 'K');
    EXPECT_EQ(tiles.getUsableMagicTiles(), 0);
}

} // namespace
