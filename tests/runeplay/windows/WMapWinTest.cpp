#include "runeplay/windows/WMapWin.h"

#include <array>

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/core/SMagicTileState.h"
#include "runeplay/core/SWordBar.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/sprites/PPadClickSprite.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WMagicTilePad.h"
#include "runeplay/windows/WRackPadWin.h"
#include "runeplay/windows/WSliderBar.h"
#include "tests/runeplay/windows/PlayScreenFixture.h"

namespace
{

using namespace playtest;

class WMapWinTest : public PlayScreenTest
{
  protected:
    WMapWin& map() { return *screen_->mapWin; }
    int32_t scrollColumn() { return play().mapSprite->getScrollColumn(); }
};

// A tile lifted off the board and let go where it may not go returns to its
// cell, unless that cell was filled meanwhile: then it goes to the rack, and
// the cell keeps the tile now on it.
TEST_F(WMapWinTest, ALiftedTileGoesBackToItsCellOrToTheRack)
{
    openScreen(GAME_MODE_ADVENTURE, "BATSE");
    screen_->setCursor(4, 2, 1);
    tapKey('B');
    click(CellX(4), CellY(2));
    ASSERT_TRUE(play().isHoldingTile()) << "a short click lifts the tile";
    EXPECT_EQ(map().getLiftCellX(), 4);
    EXPECT_EQ(placed(4, 2), '.');
    click(CellX(1), CellY(2));
    EXPECT_FALSE(play().isHoldingTile());
    EXPECT_EQ(placed(4, 2), 'B') << "back on its free cell";

    click(CellX(4), CellY(2));
    ASSERT_TRUE(play().isHoldingTile());
    // The cursor is on the lifted tile's cell: a letter fills it.
    tapKey('A');
    ASSERT_EQ(placed(4, 2), 'A');
    click(CellX(1), CellY(2));
    EXPECT_FALSE(play().isHoldingTile());
    EXPECT_EQ(placed(4, 2), 'A');
    EXPECT_EQ(rack(), "B.TSE") << "the lifted tile went to the rack";
    EXPECT_EQ(play().wordTable->getPlacedCount(), 1);
}

// Two clicks on the map with nothing in hand, within the double-click time,
// submit; one click or slower clicks do not.
TEST_F(WMapWinTest, ADoubleClickOnTheMapSubmits)
{
    openScreen(GAME_MODE_ADVENTURE, "BATSE");
    layWord("BATS", 4, 2);
    click(CellX(5), CellY(0));
    frame(0.6f);
    click(CellX(5), CellY(0));
    EXPECT_TRUE(events.empty()) << "too slow for a double click";
    click(CellX(5), CellY(0));
    EXPECT_EQ(events, std::vector<std::string>{"submit"});
    EXPECT_EQ(submitted, std::vector<std::string>{"BATS"});
}

// A right click opens the rack pad on a free cell and the tool pad on a
// submitted tile, and sends a placed tile back; the pads act through the
// keys of the play window and the map window.
TEST_F(WMapWinTest, RightClicksOpenTheRackPadAndItsChoicesAct)
{
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "BATSE");
    submitBridge();
    setRack("BATSE");
    screen.clearButton->setCount(2);
    screen.hammerButton->setCount(1);
    WRackPadWin* pad = map().getRackPad();

    rightClick(CellX(5), CellY(0));
    ASSERT_TRUE(pad->isShown());
    EXPECT_TRUE(pad->isFreeCellPad());
    EXPECT_TRUE(pad->getClearButton()->isShown());
    EXPECT_FALSE(pad->getHammerButton()->isShown());
    EXPECT_EQ(pad->getClearButton()->getCount(), 2);
    EXPECT_EQ(map().getCursorX(), 5);
    // Its clear button (in the letter grid's empty last cell) uses a Clear
    // and leaves the pad open.
    click(pad->getClearButton()->getX() + 10, pad->getClearButton()->getY() + 14);
    EXPECT_TRUE(pad->isShown());
    EXPECT_EQ(screen.clearButton->getCount(), 1);
    EXPECT_EQ(pad->getClearButton()->getCount(), 1);
    // A letter of the pad goes on the cell.
    setRack("BATSE");
    const int32_t letterT = 'T' - 'A';
    click(pad->getX() + PPadClickSprite::PAD_GRID_X + (letterT % 9) * 22 + 11,
          pad->getY() + PPadClickSprite::PAD_GRID_Y + (letterT / 9) * 26 + 13);
    EXPECT_FALSE(pad->isShown());
    EXPECT_EQ(placed(5, 0), 'T');

    rightClick(CellX(5), CellY(0));
    EXPECT_EQ(placed(5, 0), '.') << "a right click sends a placed tile back";
    EXPECT_EQ(rack(), "BATSE");
    EXPECT_FALSE(pad->isShown());

    rightClick(CellX(6), CellY(2));
    ASSERT_TRUE(pad->isShown());
    EXPECT_FALSE(pad->isFreeCellPad());
    EXPECT_TRUE(pad->getHammerButton()->isShown());
    EXPECT_FALSE(pad->getClearButton()->isShown());
    EXPECT_EQ(pad->getHintButton()->getCount(), 0) << "no hint word from there";
    click(pad->getHammerButton()->getX() + 5, pad->getHammerButton()->getY() + 5);
    EXPECT_FALSE(pad->isShown());
    EXPECT_EQ(events, std::vector<std::string>{"hammer 6 2 1"});
    EXPECT_EQ(screen.hammerButton->getCount(), 0);

    // Any key closes the pad; a right click on land opens nothing.
    backToNormal();
    rightClick(CellX(5), CellY(0));
    ASSERT_TRUE(pad->isShown());
    tapKey(KZKEY_UP);
    EXPECT_FALSE(pad->isShown());
    rightClick(CellX(1), CellY(2));
    EXPECT_FALSE(pad->isShown());

    // Where a hint word starts, the hint hat shows the play window's count;
    // it uses the hint hat on the cell.
    hintCells = {{7, 2}};
    screen.hintButton->setCount(3);
    rightClick(CellX(7), CellY(2));
    ASSERT_TRUE(pad->isShown());
    EXPECT_EQ(pad->getHintButton()->getCount(), 3);
    click(pad->getHintButton()->getX() + 5, pad->getHintButton()->getY() + 5);
    EXPECT_EQ(events, std::vector<std::string>{"hint 7 2 1"});
    EXPECT_EQ(screen.hintButton->getCount(), 2);
}

// The rack pad opens centred over its cell, flush with the map's edges near
// them, above the cell, or below it near the top.
TEST_F(WMapWinTest, RackPadKeepsWithinTheMap)
{
    openScreen(GAME_MODE_ADVENTURE, "BATSE");
    WRackPadWin* pad = map().getRackPad();
    struct Case {
        int32_t x, y, padX, padY;
    };
    // The free-cell pad is 226 x 94; the map is 312 pixels wide from x 140.
    const std::array<Case, 4> cases{{{5, 0, 170, 121}, {0, 5, 140, 104}, {11, 0, 226, 121}, {5, 4, 170, 209}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        rightClick(CellX(c.x), CellY(c.y));
        ASSERT_TRUE(pad->isShown());
        EXPECT_EQ(pad->getX(), c.padX);
        EXPECT_EQ(pad->getY(), c.padY);
        EXPECT_EQ(pad->getClearButton()->getX(), c.padX + 190) << "its buttons move with it";
        tapKey(KZKEY_UP);
    }
}

// The cursor keys move the cursor; in adventure mode the view scrolls to
// keep four columns ahead of it, up to the map's end, and the slider's knob
// follows.
TEST_F(WMapWinTest, CursorKeysScrollTheViewAhead)
{
    buildMap("wide", WideMapSource(30));
    openScreen(GAME_MODE_ADVENTURE, "BATSE", "wide");
    screen_->setCursor(0, 2, 1);
    const int32_t knobStart = map().slider->getX();
    for (int i = 0; i < 7; ++i)
        tapKey(KZKEY_RIGHT);
    EXPECT_EQ(map().getCursorX(), 7);
    EXPECT_EQ(scrollColumn(), 0);
    tapKey(KZKEY_RIGHT);
    EXPECT_EQ(map().getCursorX(), 8);
    EXPECT_EQ(scrollColumn(), 1);
    EXPECT_GT(map().slider->getX(), knobStart);
    for (int i = 0; i < 30; ++i)
        tapKey(KZKEY_RIGHT);
    EXPECT_EQ(map().getCursorX(), 29) << "the last column is reachable";
    EXPECT_EQ(scrollColumn(), 18) << "the view stops at the map's end";
    EXPECT_EQ(map().slider->getX(), SLIDER_X + map().slider->getTravel());
    EXPECT_EQ(map().getCursorScreenX(), MAP_X + 11 * CELL_W);

    tapKey(KZKEY_UP);
    EXPECT_EQ(map().getCursorY(), 1);
    for (int i = 0; i < 10; ++i)
        tapKey(KZKEY_DOWN);
    EXPECT_EQ(map().getCursorY(), 5) << "within the visible rows";
    for (int i = 0; i < 40; ++i)
        tapKey(KZKEY_LEFT);
    EXPECT_EQ(map().getCursorX(), 0);
    EXPECT_EQ(scrollColumn(), 0);
    EXPECT_EQ(map().slider->getX(), SLIDER_X);
}

// The cursor's look: frame 0 where a tile can go, 1 on land or a tile; the
// item animation while an item is in hand.
TEST_F(WMapWinTest, CursorShowsWhetherATileCanGoThere)
{
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "BATSE");
    screen.hammerButton->setCount(1);
    KZAnimSprite* cursor = map().getCursorSprite();
    const std::array<std::pair<int32_t, int32_t>, 3> cells{{{5, 0}, {1, 2}, {4, 2}}};
    screen.setCursor(4, 2, 1);
    tapKey('B');
    const std::array<int32_t, 3> frames{0, 1, 1};
    for (size_t i = 0; i < cells.size(); ++i) {
        screen.setCursor(cells[i].first, cells[i].second, 1);
        tapKey(KZKEY_TAB);
        EXPECT_EQ(cursor->getFrame(), frames[i]) << i;
        EXPECT_EQ(cursor->getY(), MAP_Y + cells[i].second * CELL_H - 4);
    }
    click(152, 24);
    EXPECT_TRUE(map().isCursorAnimated());
    EXPECT_EQ(cursor->getFrame(), 2);
    tapKey(KZKEY_TAB);
    EXPECT_TRUE(map().isCursorAnimated()) << "left alone while an item is in hand";
}

// Survival: the tab button advances the board once a word stands on it;
// Tab in adventure mode scrolls nothing.
TEST_F(WMapWinTest, TheTabAdvancesTheSurvivalBoard)
{
    openScreen(GAME_MODE_SURVIVAL, "BATSE");
    submitBridge();
    EXPECT_FALSE(play().isScrollPending());
    WButtonWin* tab = map().getTabButton();
    ASSERT_TRUE(tab->isShown());
    click(tab->getX() + 3, tab->getY() + 3);
    EXPECT_TRUE(play().isScrollPending());
}

// The hammer strikes the cell it was checked on, wherever the cursor was
// left; moving the mouse while the strike plays does not stop it, so it
// ends and the hammer can be taken again.
TEST_F(WMapWinTest, AHammerStrikeLandsOnItsCellAndRunsToItsEnd)
{
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "BATSE");
    submitBridge();
    screen.hammerButton->setCount(2);
    click(152, 24);
    ASSERT_TRUE(play().isHammerMode());
    screen.setCursor(4, 2, 1);
    press(CellX(6), CellY(2));
    release(CellX(6), CellY(2));
    EXPECT_EQ(events, std::vector<std::string>{"hammer 6 2 1"});
    // As the hammer's state does at once.
    backToNormal();
    moveTo(CellX(5), CellY(2));
    moveTo(CellX(4), CellY(2));
    for (int i = 0; i < 100 && map().isStrikePending(); ++i) {
        frame(0.05f);
        moveTo(CellX(4 + i % 2), CellY(2));
    }
    EXPECT_FALSE(map().isStrikePending());
    EXPECT_EQ(screen.hammerButton->getCount(), 1);
    events.clear();
    click(152, 24);
    EXPECT_TRUE(play().isHammerMode()) << "the hammer can be taken again";
    click(CellX(5), CellY(2));
    EXPECT_EQ(events, std::vector<std::string>{"hammer 5 2 1"});
}

TEST_F(WMapWinTest, TabDoesNotScrollAnAdventure)
{
    openScreen(GAME_MODE_ADVENTURE, "BATSE");
    submitBridge();
    tapKey(KZKEY_TAB);
    EXPECT_FALSE(play().isScrollPending());
    EXPECT_FALSE(map().getTabButton()->isShown());
}

} // namespace
