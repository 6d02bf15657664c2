#include "runeplay/windows/WMagicTilePad.h"

#include <array>

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "runeplay/core/SWordBar.h"
#include "runeplay/windows/WMapWin.h"
#include "tests/runeplay/windows/PlayScreenFixture.h"
#include "tests/support/SpriteFixtures.h"

namespace
{

using namespace playtest;

constexpr int32_t GRID_X = 14, GRID_Y = 8, LETTER_W = 22, LETTER_H = 26;

class WMagicTilePadTest : public PlayScreenTest
{
  protected:
    WMagicTilePad& pad() { return *screen_->mapWin->getMagicTilePad(); }
    // Centre of a letter cell of the open pad (0 for A; 26 the empty one).
    int32_t letterX(int32_t n) { return pad().getX() + GRID_X + (n % 9) * LETTER_W + LETTER_W / 2; }
    int32_t letterY(int32_t n) { return pad().getY() + GRID_Y + (n / 9) * LETTER_H + LETTER_H / 2; }
    // Drops the rack's blank on a cell, which opens the pad there.
    void dropBlank(int32_t x, int32_t y)
    {
        drag(SlotX(0), SLOT_Y, CellX(x), CellY(y));
        ASSERT_EQ(placed(x, y), ' ');
        ASSERT_TRUE(pad().isShown());
    }
};

// Over the cell, 5 pixels clear; below it in the top row; flush with the
// map's edges near them.
TEST_F(WMagicTilePadTest, OpensOverItsCellWithinTheMap)
{
    openScreen(GAME_MODE_ADVENTURE, "_BATS");
    struct Case {
        int32_t x, y, padX, padY;
    };
    // The pad is 226 x 94; the map 312 pixels wide from (140, 88).
    const std::array<Case, 4> cases{{{5, 5, 170, 99}, {5, 0, 170, 105}, {0, 5, 140, 99}, {11, 5, 226, 99}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        SWordCell tile;
        pad().open(c.x, c.y, &tile);
        EXPECT_TRUE(pad().isShown());
        EXPECT_TRUE(pad().isOpen());
        EXPECT_EQ(pad().getX(), c.padX);
        EXPECT_EQ(pad().getY(), c.padY);
        EXPECT_EQ(pad().getPopup()->getX(), c.padX) << "the picture moves with it";
        pad().close();
        EXPECT_FALSE(pad().isShown());
        EXPECT_EQ(pad().getTargetTile(), nullptr);
    }
}

// A blank dropped on the board opens the pad; the letters can be pointed at
// once its pop-up has played; a click on a letter names the tile, a click on
// the empty last cell does nothing.
TEST_F(WMagicTilePadTest, ClickingALetterNamesTheTile)
{
    WriteAnim(files.dir(), "res/anim/magicTileUIPopup", 226 * 3, 94, "frameCount=3;\nframeDelay=100;\n",
              [](int32_t, int32_t) { return SolidPixel(0x400080); });
    openScreen(GAME_MODE_ADVENTURE, "_BATS");
    dropBlank(5, 5);
    const int32_t letterK = 'K' - 'A';
    moveTo(letterX(letterK), letterY(letterK));
    frame(0.01f);
    EXPECT_EQ(pad().getSelected(), letterK);
    EXPECT_FALSE(pad().getHighlight()->isShown()) << "the pop-up is still opening";
    for (int i = 0; i < 5; ++i)
        frame(0.11f);
    ASSERT_TRUE(pad().getPopup()->isFinished());
    EXPECT_TRUE(pad().getHighlight()->isShown());
    EXPECT_EQ(pad().getHighlight()->getX(), pad().getX() + GRID_X + (letterK % 9) * LETTER_W);
    EXPECT_EQ(pad().getHighlight()->getY(), pad().getY() + GRID_Y + (letterK / 9) * LETTER_H);

    click(letterX(26), letterY(26));
    EXPECT_TRUE(pad().isShown());
    EXPECT_EQ(placed(5, 5), ' ');
    click(letterX(letterK), letterY(letterK));
    EXPECT_FALSE(pad().isShown());
    EXPECT_EQ(placed(5, 5), 'K');
}

// Keys: a letter names the tile; any other key leaves it unnamed (the map
// closes the pad on every key of normal play).
TEST_F(WMagicTilePadTest, KeysNameTheTileOnlyWithALetter)
{
    openScreen(GAME_MODE_ADVENTURE, "_BATS");
    dropBlank(5, 5);
    tapKey(KZKEY_SPACE);
    EXPECT_FALSE(pad().isShown());
    EXPECT_EQ(placed(5, 5), ' ');
}

// The pad names only the tile it was opened for while that tile still lies
// on its cell: a tile that left the board is never written.
TEST_F(WMagicTilePadTest, ATileThatLeftTheBoardIsNotNamed)
{
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "_BATS");
    dropBlank(5, 5);
    screen.returnTableTile(5, 5);
    ASSERT_EQ(placed(5, 5), '.');
    ASSERT_TRUE(pad().isShown());
    click(letterX(0), letterY(0));
    EXPECT_FALSE(pad().isShown());
    EXPECT_EQ(rack(), "_BATS");
    EXPECT_EQ(play().wordBar->getTileAt(0)->letter, ' ');
}

} // namespace
