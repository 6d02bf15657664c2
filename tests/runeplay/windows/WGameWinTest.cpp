#include "runeplay/windows/WGameWin.h"

#include <algorithm>
#include <array>

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZSurface.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/core/SMagicTileState.h"
#include "runeplay/core/SMapChoice.h"
#include "runeplay/core/SWordBar.h"
#include "runeplay/screens/WBookHistoryWin.h"
#include "runeplay/screens/WReBriefingWin.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/sprites/PPlayerSprite.h"
#include "runeplay/sprites/PTileSprite.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WConfirmWin.h"
#include "runeplay/windows/WHangManWin.h"
#include "runeplay/windows/WMagicTilePad.h"
#include "runeplay/windows/WMapWin.h"
#include "runeplay/windows/WMessageBoxWin.h"
#include "runeplay/windows/WSliderBar.h"
#include "runeplay/windows/WSubMenuWin.h"
#include "runeplay/windows/WWordBarWin.h"
#include "runeplay/world/SBgState.h"
#include "runeplay/world/SPlayerAIState.h"
#include "runeplay/world/TMapMessage.h"
#include "tests/runeplay/windows/PlayScreenFixture.h"
#include "tests/support/ReportCapture.h"

namespace
{

using namespace playtest;

constexpr int32_t KEY_F2 = 130;
constexpr int32_t KEY_F3 = 131;
constexpr int32_t KEY_F5 = 133;

// Button centres of the fixture's layout.
constexpr int32_t HAMMER_X = 152, CLEAR_X = 202, MAGIC_X = 252, HINT_X = 302, ITEM_Y = 24;
constexpr int32_t SUBMIT_X = 522, SUBMIT_Y = 63;
constexpr int32_t SHUFFLE_X = 414, SHUFFLE_Y = 264;
constexpr int32_t BOOK_X = 64, BOOK_Y = 400;
constexpr int32_t MENU_X = 40, MENU_Y = 457;

void SetItems(WGameWin& screen, int32_t magic, int32_t clear, int32_t hammer, int32_t hint)
{
    screen.getGame()->magicTileState->setCount(magic);
    screen.clearButton->setCount(clear);
    screen.hammerButton->setCount(hammer);
    screen.hintButton->setCount(hint);
}

class WGameWinTest : public PlayScreenTest
{
};

// The play screen of an adventure: the controls where the constants put
// them, the game's sprites on the screen, the game started in normal play,
// and everything it registered while it exists.
TEST_F(WGameWinTest, OpensWithItsControlsAndTheGameInNormalPlay)
{
    const size_t rootBefore = rootChildren();
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "BATSE");
    EXPECT_EQ(currentState(), "SGSNormal");
    EXPECT_EQ(windows.gameWin, &screen);
    EXPECT_EQ(windows.playScreen, &screen);
    EXPECT_EQ(state.gameState, screen.getGame());
    ASSERT_NE(state.bgState, nullptr);
    EXPECT_EQ(state.bgState->active, 1);

    struct Placed {
        const char* name;
        KZWindow* window;
        int32_t x, y, width, height;
    };
    const std::array<Placed, 7> layout{{
        {"shuffle", screen.getShuffleButton(), 400, 250, 28, 28},
        {"hammer", screen.hammerButton, 130, 4, 44, 40},
        {"clear", screen.clearButton, 180, 4, 44, 40},
        {"magic tile", screen.magicTileButton, 230, 4, 44, 40},
        {"submit", screen.submitButton(), 508, 49, 28, 28},
        {"hint hat", screen.hintButton, 280, 4, 44, 40},
        {"book", screen.getDictionaryButton(), 14, 360, 100, 80},
    }};
    for (const Placed& p : layout) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.window->getX(), p.x);
        EXPECT_EQ(p.window->getY(), p.y);
        EXPECT_EQ(p.window->getWidth(), p.width);
        EXPECT_EQ(p.window->getHeight(), p.height);
    }
    EXPECT_EQ(screen.getMenuButton()->getX(), 20);
    EXPECT_EQ(screen.getMenuButton()->getY(), 447);
    EXPECT_EQ(screen.getMenuButton()->getWidth(), 40);
    EXPECT_EQ(screen.mapWin->getX(), MAP_X);
    EXPECT_EQ(screen.mapWin->getWidth(), 12 * CELL_W);

    // The player has unlocked nothing: every item is locked and empty.
    for (WButtonWin* item : {screen.hammerButton, screen.clearButton, screen.magicTileButton, screen.hintButton}) {
        EXPECT_EQ(item->getToolTip(), "Item Locked. Play the Adventure Mode to unlock this item");
        ASSERT_NE(item->getOverlay(), nullptr);
        EXPECT_TRUE(item->getOverlay()->isShown());
        EXPECT_EQ(item->getCount(), 0);
        EXPECT_EQ(item->getState(), WButtonWin::BUTTON_LOOK_UNUSABLE);
    }
    // Over every window: held tile, hint hat, hammer, definitions, cursor.
    EXPECT_EQ(rootChildren(), rootBefore + 5);
    EXPECT_EQ(screen.definitionLayer->getParent(), ws().getRootSprite());
    EXPECT_EQ(play().getHeldTileSprite()->getParent(), ws().getRootSprite());
    // The hero walks on the map.
    EXPECT_EQ(play().playerAIState->sprite->getParent(), play().mapSprite);
    EXPECT_TRUE(static_cast<bool>(TMapMessage::hooks.showText));
    EXPECT_EQ(TMapMessage::hooks.mapState(), play().mapState.get());
    // The book and the result screen find the play window as their parent.
    EXPECT_EQ(screen.bookHistoryWin->getParent(), &screen);
    EXPECT_EQ(screen.reBriefingWin->getParent(), &screen);
    EXPECT_EQ(screen.reBriefingWin->getMode(), GAME_MODE_ADVENTURE);
}

TEST_F(WGameWinTest, ItemCountsAreWrittenOnTheirButtons)
{
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "BATSE");
    SetItems(screen, 4, 3, 2, 1);
    KZSurface* back = KZScreen::getBackBuffer();
    KZSurface::fillRect(back, 0xFFFF, nullptr, 255);
    ws().draw(back, nullptr);
    // The fixture's counters are black glyphs at each button's NumX, NumY.
    for (int32_t x : {156, 206, 256, 306}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(TestScreen::drawn(x + 2, 32 + 4) >> 8, 0u);
    }
}

// Closing the play screen takes every sprite it put over the windows with
// it, in both modes, and lets go of everything it registered.
TEST_F(WGameWinTest, ClosingLeavesNothingOnTheScreenAndNothingRegistered)
{
    for (int32_t mode : {GAME_MODE_ADVENTURE, GAME_MODE_SURVIVAL}) {
        SCOPED_TRACE(mode);
        const size_t rootBefore = rootChildren();
        WGameWin& screen = openScreen(mode, "BATSE");
        if (mode == GAME_MODE_SURVIVAL) {
            // The survival hero stands at the left edge, over the windows.
            EXPECT_EQ(play().playerAIState->sprite->getParent(), ws().getRootSprite());
            EXPECT_EQ(play().playerAIState->sprite->getX(), -2);
            EXPECT_EQ(rootChildren(), rootBefore + 6);
            EXPECT_TRUE(screen.mapWin->getTabButton()->isShown());
            EXPECT_FALSE(screen.mapWin->slider->isShown());
        } else {
            EXPECT_FALSE(screen.mapWin->getTabButton()->isShown());
            EXPECT_TRUE(screen.mapWin->slider->isShown());
        }
        screen.definitionLayer->addChild(std::make_unique<KZSprite>(), 0);
        screen.close();
        frame(0.01f);
        EXPECT_FALSE(ws().hasWindows());
        EXPECT_EQ(rootChildren(), rootBefore);
        EXPECT_EQ(state.gameState, nullptr);
        EXPECT_EQ(state.bgState, nullptr);
        EXPECT_EQ(windows.gameWin, nullptr);
        EXPECT_EQ(windows.playScreen, nullptr);
        EXPECT_FALSE(static_cast<bool>(TMapMessage::hooks.showText));
        // A frame of the screen that follows runs without the game.
        frame(0.01f);
    }
}

// The item buttons' first counts: the map's allotment in an adventure; in
// survival the survival allotment plus what the freed pets give; nothing
// for an item not yet found, pets or not. The magic tiles come with three
// of their own in survival.
TEST_F(WGameWinTest, ItemButtonsStartWithTheAllotmentAndThePetBonus)
{
    files.dir().write("res/const/advItem.kzc", "3.0item=5;\n3.1item=6;\n3.2item=7;\n3.3item=8;\n"
                                               "0.0item=1;\n0.1item=2;\n0.2item=3;\n0.3item=4;\n");
    // The flower world's pets: 10 hammers, 20 clears, 30 magic tiles, 40 hats.
    files.dir().write("res/const/unlockPet.kzc",
                      "0.0.petUnlock=10;\n0.1.petUnlock=20;\n0.2.petUnlock=30;\n0.3.petUnlock=40;\n");
    player()->setCurrentMapId(3, GAME_MODE_ADVENTURE);
    player()->setPetUnlock(0, 1);
    profiles->refreshPetUnlocks();
    for (int32_t item : {U_ITEM_MAGIC_TILE, U_ITEM_HAMMER, U_ITEM_HINT})
        player()->setAdvUnlockId(item, 1);

    const struct {
        int32_t mode;
        int32_t magic, clear, hammer, hint;
    } cases[] = {
        {GAME_MODE_ADVENTURE, 5, 0, 7, 8},
        {GAME_MODE_SURVIVAL, 30 + 3, 0, 3 + 10, 4 + 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        WGameWin& screen = openScreen(c.mode, "BATSE");
        EXPECT_EQ(screen.magicTileButton->getCount(), c.magic);
        EXPECT_EQ(screen.clearButton->getCount(), c.clear) << "locked";
        EXPECT_EQ(screen.hammerButton->getCount(), c.hammer);
        EXPECT_EQ(screen.hintButton->getCount(), c.hint);
        screen.close();
        frame(0.01f);
    }
}

// Exit Map confirmed and Enter on the map choice in one frame: the old play
// screen goes after the new one was built, and takes nothing of the new
// game's with it.
TEST_F(WGameWinTest, AnOldScreenGoingAfterItsSuccessorWasBuiltLeavesTheSuccessorRegistered)
{
    WGameWin& old = openScreen(GAME_MODE_ADVENTURE, "BATSE");
    old.close();
    WGameWin& fresh = openScreen(GAME_MODE_ADVENTURE, "CAT");
    ASSERT_NE(&fresh, &old);
    frame(0.01f);
    EXPECT_EQ(windows.gameWin, &fresh);
    EXPECT_EQ(windows.playScreen, &fresh);
    EXPECT_EQ(state.gameState, fresh.getGame());
    ASSERT_NE(state.bgState, nullptr);
    ASSERT_TRUE(static_cast<bool>(TMapMessage::hooks.showText));
    ASSERT_TRUE(static_cast<bool>(TMapMessage::hooks.mapState));
    EXPECT_EQ(TMapMessage::hooks.mapState(), play().mapState.get());
    // The rack pad reaches the new game: a tile lifted off the rack.
    EXPECT_EQ(rack(), "CAT..");
    press(SlotX(0), SLOT_Y);
    EXPECT_EQ(rack(), ".AT..");
    EXPECT_TRUE(play().isHoldingTile());

    fresh.close();
    frame(0.01f);
    EXPECT_EQ(windows.gameWin, nullptr);
    EXPECT_FALSE(static_cast<bool>(TMapMessage::hooks.showText));
}

// Restart Map in the in-game menu, confirmed: the play screen closes and the
// map choice, hidden all along, is asked to start the map again.
TEST_F(WGameWinTest, RestartMapInTheInGameMenuAsksTheMapChoiceForANewStart)
{
    struct Choice : SMapChoice {
        int32_t starts = 0;
        int32_t shown = 0;
        int32_t currentChoice() const override { return 0; }
        bool isChosenMapCurrent() const override { return true; }
        void showAtCurrentMap(int32_t) override { ++shown; }
        void open(int32_t) override { ++shown; }
        void requestStart() override { ++starts; }
        int32_t addResult(const SMapProgress&) override { return -1; }
        void requestWalkToNextMap() override {}
    };
    // Outlives the test, whatever stops it.
    static Choice choice;
    choice.starts = choice.shown = 0;
    windows.mapChoice = &choice;
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "BATSE");
    screen.subMenuWin->doModal();
    pump();
    tapKey(KZKEY_DOWN);
    tapKey(KZKEY_DOWN);
    tapKey(KZKEY_ENTER);
    ASSERT_TRUE(screen.subMenuWin->getQuestion()->isVisibleInTree());
    EXPECT_EQ(choice.starts, 0) << "not before the answer";
    // Left selects OK, Enter answers with it.
    tapKey(KZKEY_LEFT);
    tapKey(KZKEY_ENTER);
    EXPECT_EQ(choice.starts, 1);
    EXPECT_EQ(choice.shown, 0);
    EXPECT_TRUE(screen.isClosed());
    frame(0.01f);
    EXPECT_FALSE(ws().hasWindows());
    windows.mapChoice = nullptr;
}

// The root sprite is drawn over every window: what the play screen keeps
// there (the survival hero, the words' definitions) steps back while a
// dialog stands over the screen, and comes back after it.
TEST_F(WGameWinTest, DialogsOverThePlayScreenHideItsSpritesOfTheRoot)
{
    WGameWin& screen = openScreen(GAME_MODE_SURVIVAL, "BATSE");
    KZSprite* hero = play().playerAIState->sprite;
    ASSERT_EQ(hero->getParent(), ws().getRootSprite());
    ASSERT_TRUE(hero->isShown());
    ASSERT_TRUE(screen.definitionLayer->isShown());
    for (KZWindow* dialog : std::array<KZWindow*, 3>{screen.hangManWin, screen.subMenuWin, screen.bookHistoryWin}) {
        SCOPED_TRACE(dialog == screen.hangManWin ? "keyword" : dialog == screen.subMenuWin ? "menu" : "book");
        dialog->show();
        frame(0.01f);
        EXPECT_FALSE(hero->isShown());
        EXPECT_FALSE(screen.definitionLayer->isShown());
        dialog->hide();
        frame(0.01f);
        EXPECT_TRUE(hero->isShown());
        EXPECT_TRUE(screen.definitionLayer->isShown());
    }
    // What was hidden before stays hidden.
    hero->hide();
    screen.hangManWin->show();
    frame(0.01f);
    screen.hangManWin->hide();
    frame(0.01f);
    EXPECT_FALSE(hero->isShown());
    EXPECT_TRUE(screen.definitionLayer->isShown());
}

// The cursor lies in the root sprite too: a tip or balloon over its cell
// would have it drawn on the text. It turns transparent while a balloon
// covers it, stays as it is beside one, and comes back with the cell free.
TEST_F(WGameWinTest, ABalloonOverTheCursorCellHidesTheCursor)
{
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "BATSE");
    screen.mapWin->setCursor(2, 2, 1);
    screen.mapWin->showCursor();
    KZSprite* cursor = screen.mapWin->getCursorSprite();
    ASSERT_EQ(cursor->getParent(), ws().getRootSprite());
    WMessageBoxWin* box = screen.messageBoxWin;

    struct Case {
        const char* name;
        int32_t x, y;
        bool covers;
    };
    const std::array<Case, 2> cases{{
        {"over the cursor", cursor->getX() - 20, cursor->getY() - 10, true},
        {"beside it", cursor->getX() + cursor->getWidth() + 4, cursor->getY(), false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->showText(c.x, c.y, "Your word is ready!\nPress Enter.", 0.1f, 0.1f, MSGBOX_MODE_WAIT, 10, 3, 0);
        frame(0.01f);
        ASSERT_TRUE(box->isVisibleInTree());
        ASSERT_GT(box->getWidth(), 0);
        EXPECT_EQ(cursor->getAlpha(), c.covers ? 0 : 255);
        EXPECT_TRUE(cursor->isShown());
        box->hide();
        frame(0.01f);
        EXPECT_EQ(cursor->getAlpha(), 255);
    }
}

// A control placed by a name the constants lack lands at -1 in every
// respect, and the report names each missing key.
TEST_F(WGameWinTest, PlacingByAMissingNameReadsMinusOne)
{
    ReportCapture reports;
    KZWindow window(5, 5, 5, 5);
    WGameWin::placeWindow(&window, "nowhereButton");
    EXPECT_EQ(window.getX(), -1);
    EXPECT_EQ(window.getY(), -1);
    EXPECT_EQ(window.getWidth(), -1);
    EXPECT_EQ(window.getHeight(), -1);
    for (const char* key : {"PosX", "PosY", "PosWidth", "PosHeight"})
        EXPECT_TRUE(reports.contains(std::string("Trying to get undefined property nowhereButton") + key)) << key;
}

TEST_F(WGameWinTest, LongestWordIsCentredOnItsSpot)
{
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "BATSE");
    // The fixture font is 6 pixels a letter; the half width is truncated.
    const std::array<std::pair<const char*, int32_t>, 3> cases{{{"GARMENT", 63 - 21}, {"GO", 57}, {"", 63}}};
    for (const auto& [word, x] : cases) {
        SCOPED_TRACE(word);
        screen.setLongestWord(word);
        EXPECT_EQ(screen.getLongestWord(), word);
        EXPECT_EQ(screen.getLongestWordText()->getX(), x);
        EXPECT_EQ(screen.getLongestWordText()->getY(), 341);
    }
    // The board reports a longer word through the game's hook.
    play().getHooks().setLongestWord("BATS");
    EXPECT_EQ(screen.getLongestWord(), "BATS");

    // Wider than the box's 100 pixels: its beginning and "..." are shown,
    // the records get it whole.
    screen.setLongestWord("COUNTERREVOLUTIONARY");
    EXPECT_EQ(screen.getLongestWord(), "COUNTERREVOLUTIONARY");
    EXPECT_EQ(screen.getLongestWordText()->getText(), "COUNTERREVOLU...");
    EXPECT_EQ(screen.getLongestWordText()->getX(), 63 - 48);
}

// Tiles by mouse: a drag from the rack onto a cell places it, a click picks
// a tile up and the next click puts it down, a drag from the board to the
// rack takes it back, and a tile let go over land goes back to the rack.
TEST_F(WGameWinTest, RackTilesGoOnTheBoardAndBackByMouse)
{
    openScreen(GAME_MODE_ADVENTURE, "BATSE");
    drag(SlotX(0), SLOT_Y, CellX(4), CellY(2));
    EXPECT_EQ(placed(4, 2), 'B');
    EXPECT_EQ(rack(), ".ATSE");
    EXPECT_EQ(screen_->mapWin->getCursorX(), 4);

    click(SlotX(1), SLOT_Y);
    ASSERT_TRUE(play().isHoldingTile());
    EXPECT_EQ(play().getWordCellPicked()->letter, 'A');
    EXPECT_TRUE(play().getHeldTileSprite()->isVisible());
    moveTo(CellX(5), CellY(2));
    EXPECT_EQ(play().getHeldTileSprite()->getX(), CellX(5) - 13) << "the grab point follows the mouse";
    click(CellX(5), CellY(2));
    EXPECT_FALSE(play().isHoldingTile());
    EXPECT_FALSE(play().getHeldTileSprite()->isVisible());
    EXPECT_EQ(placed(5, 2), 'A');

    drag(CellX(5), CellY(2), SlotX(1), SLOT_Y);
    EXPECT_EQ(placed(5, 2), '.');
    EXPECT_EQ(rack(), ".ATSE");

    drag(SlotX(2), SLOT_Y, CellX(1), CellY(2));
    EXPECT_EQ(placed(1, 2), '.') << "land takes no tile";
    EXPECT_EQ(rack(), "TA.SE") << "back into the first empty slot";
    EXPECT_FALSE(play().isHoldingTile());
}

// Letters place at the map cursor: the rack's tile of the letter, else a
// blank given the letter, else a magic tile; on a placed tile they swap it.
TEST_F(WGameWinTest, LetterKeysPlaceAndSwapTilesAtTheCursor)
{
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "E_BAT");
    screen.getGame()->magicTileState->setCount(1);
    screen.setCursor(4, 2, 1);
    tapKey('E');
    EXPECT_EQ(placed(4, 2), 'E');
    EXPECT_EQ(rack(), "._BAT");
    tapKey('E');
    EXPECT_EQ(placed(4, 2), 'E') << "the same letter changes nothing";

    // No Q anywhere: the blank becomes the Q and the E goes back.
    tapKey('Q');
    EXPECT_EQ(placed(4, 2), 'Q');
    EXPECT_EQ(play().wordTable->getTileAt(4, 2)->type, WORDCELL_BLANK);
    EXPECT_EQ(rack(), "E.BAT");
    // A placed blank takes the new letter in place.
    tapKey('Z');
    EXPECT_EQ(placed(4, 2), 'Z');
    EXPECT_EQ(rack(), "E.BAT");

    // A rack tile on the cell, no X and no blank in the rack: the magic tile.
    screen.setCursor(5, 2, 1);
    tapKey('B');
    EXPECT_EQ(rack(), "E..AT");
    tapKey('X');
    EXPECT_EQ(placed(5, 2), 'X');
    EXPECT_EQ(play().wordTable->getTileAt(5, 2)->type, WORDCELL_MAGICTILE);
    EXPECT_EQ(play().magicTileState->getUsableMagicTiles(), 0);
    EXPECT_EQ(rack(), "EB.AT");
    // A placed magic tile turns into the letter; no magic tile is used.
    tapKey('Q');
    EXPECT_EQ(placed(5, 2), 'Q');
    EXPECT_EQ(play().wordTable->getTileAt(5, 2)->type, WORDCELL_MAGICTILE);

    // Nothing to give: no change. Land takes nothing.
    screen.setCursor(6, 2, 1);
    tapKey('K');
    EXPECT_EQ(placed(6, 2), '.');
    screen.setCursor(1, 2, 1);
    tapKey('A');
    EXPECT_EQ(placed(1, 2), '.');
    EXPECT_EQ(rack(), "EB.AT");

    // Backspace takes back the last tile and the cursor goes to the one before.
    tapKey(KZKEY_BACKSPACE);
    EXPECT_EQ(placed(5, 2), '.');
    EXPECT_EQ(play().magicTileState->getUsableMagicTiles(), 1) << "the magic tile went back";
    EXPECT_EQ(screen.mapWin->getCursorX(), 4);
    tapKey(KZKEY_DELETE);
    EXPECT_EQ(placed(4, 2), '.');
    EXPECT_EQ(rack(), "EB_AT");
    tapKey(KZKEY_BACKSPACE);
    EXPECT_EQ(rack(), "EB_AT") << "nothing left to take back";
}

// Enter submits a placement that can be submitted, unless a tile is in
// hand; with nothing to submit it only plays its sound. The submit button
// counts refusals; the third (tip unread) queues the tip.
TEST_F(WGameWinTest, EnterAndTheSubmitButtonSubmit)
{
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "BATSE");
    tapKey(KZKEY_ENTER);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(play().getRefusedSubmits(), 0) << "Enter counts no refusal";

    for (int32_t expected : {1, 2, 0}) {
        click(SUBMIT_X, SUBMIT_Y);
        EXPECT_EQ(screen.submitButton()->getValue(), expected);
    }
    EXPECT_TRUE(player()->isTipPending(43));

    layWord("BATS", 4, 2);
    ASSERT_TRUE(play().wordTable->canSubmit());
    click(SlotX(4), SLOT_Y);
    ASSERT_TRUE(play().isHoldingTile());
    tapKey(KZKEY_ENTER);
    EXPECT_TRUE(events.empty()) << "a tile in hand";
    frame(0.3f);
    click(SlotX(4), SLOT_Y);
    ASSERT_FALSE(play().isHoldingTile());

    keyDown(KZKEY_ENTER);
    EXPECT_EQ(events, std::vector<std::string>{"submit"});
    EXPECT_EQ(submitted, std::vector<std::string>{"BATS"});
    EXPECT_EQ(screen.submitButton()->getState(), WButtonWin::BUTTON_LOOK_PRESSED);
    keyUp(KZKEY_ENTER);
    EXPECT_EQ(screen.submitButton()->getState(), WButtonWin::BUTTON_LOOK_READY);
}

TEST_F(WGameWinTest, ShuffleButtonAndSpaceShuffleTheRack)
{
    KZRandom::seed(77);
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "BATSE");
    auto sorted = [](std::string s) {
        std::sort(s.begin(), s.end());
        return s;
    };
    std::string before = rack();
    click(SHUFFLE_X, SHUFFLE_Y);
    EXPECT_NE(rack(), before);
    EXPECT_EQ(sorted(rack()), sorted(before));

    moveTo(10, 300);
    before = rack();
    keyDown(KZKEY_SPACE);
    EXPECT_NE(rack(), before);
    EXPECT_EQ(sorted(rack()), sorted(before));
    EXPECT_EQ(screen.getShuffleButton()->getState(), WButtonWin::BUTTON_LOOK_OVER);
    keyUp(KZKEY_SPACE);
    EXPECT_EQ(screen.getShuffleButton()->getState(), WButtonWin::BUTTON_LOOK_READY);
}

// The Clear item by its button and by F2: the rack's tiles on the board go,
// the magic tiles stay, a new rack is drawn; without a Clear nothing
// happens.
TEST_F(WGameWinTest, ClearItemRefillsTheRack)
{
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "BATSE");
    SetItems(screen, 1, 2, 0, 0);
    layWord("BA", 4, 2);
    screen.setCursor(6, 2, 1);
    tapKey('Q');
    ASSERT_EQ(placed(6, 2), 'Q');

    click(CLEAR_X, ITEM_Y);
    EXPECT_EQ(screen.clearButton->getCount(), 1);
    EXPECT_EQ(placed(4, 2), '.');
    EXPECT_EQ(placed(5, 2), '.');
    EXPECT_EQ(placed(6, 2), 'Q') << "a magic tile stays";
    EXPECT_EQ(rack().find('.'), std::string::npos) << rack();

    // A rack tile in hand goes into the new rack first.
    click(SlotX(0), SLOT_Y);
    ASSERT_TRUE(play().isHoldingTile());
    tapKey(KEY_F2);
    EXPECT_EQ(screen.clearButton->getCount(), 0);
    EXPECT_FALSE(play().isHoldingTile());
    EXPECT_EQ(rack().find('.'), std::string::npos) << rack();

    const std::string before = rack();
    tapKey(KEY_F2);
    click(CLEAR_X, ITEM_Y);
    EXPECT_EQ(rack(), before);
}

// A magic tile from its button: a short click keeps it in hand, a click on
// the map places it and opens the letter pad, whose key gives the letter;
// held long and let go over the button it goes back. F3 drops one at the
// cursor.
TEST_F(WGameWinTest, MagicTilesFromTheButtonTakeTheirLetterOnTheBoard)
{
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "BATSE");
    SetItems(screen, 3, 0, 0, 0);
    click(MAGIC_X, ITEM_Y);
    ASSERT_TRUE(play().isHoldingTile());
    EXPECT_EQ(play().getWordCellPicked()->type, WORDCELL_MAGICTILE);
    EXPECT_EQ(screen.magicTileButton->getCount(), 2) << "the button shows the game's magic tiles";

    click(CellX(4), CellY(2));
    EXPECT_FALSE(play().isHoldingTile());
    ASSERT_EQ(placed(4, 2), ' ');
    WMagicTilePad* pad = screen.mapWin->getMagicTilePad();
    EXPECT_TRUE(pad->isShown());
    tapKey('Q');
    EXPECT_EQ(placed(4, 2), 'Q');
    EXPECT_FALSE(pad->isShown());
    EXPECT_EQ(rack(), "BATSE") << "the pad's key places nothing else";

    moveTo(MAGIC_X, ITEM_Y);
    press(MAGIC_X, ITEM_Y);
    EXPECT_EQ(screen.magicTileButton->getCount(), 1);
    frame(0.3f);
    release(MAGIC_X, ITEM_Y);
    EXPECT_FALSE(play().isHoldingTile());
    EXPECT_EQ(screen.magicTileButton->getCount(), 2);

    screen.setCursor(5, 2, 1);
    tapKey(KEY_F3);
    ASSERT_EQ(placed(5, 2), ' ');
    EXPECT_TRUE(pad->isShown());
    EXPECT_EQ(screen.magicTileButton->getCount(), 1);
    screen.setCursor(6, 2, 1);
    tapKey(KEY_F3);
    EXPECT_EQ(placed(6, 2), ' ');
    EXPECT_EQ(screen.magicTileButton->getCount(), 0);
    EXPECT_FALSE(screen.magicTileButton->isUsable());
    tapKey(KEY_F3);
    click(MAGIC_X, ITEM_Y);
    EXPECT_FALSE(play().isHoldingTile()) << "no magic tile left";
}

// The hammer from its button breaks a submitted tile and is charged the
// frame after; F1 strikes at the cursor; a right click puts it away.
TEST_F(WGameWinTest, HammerBreaksSubmittedTiles)
{
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "BATSE");
    submitBridge();
    SetItems(screen, 0, 0, 3, 0);

    click(HAMMER_X, ITEM_Y);
    ASSERT_TRUE(play().isHammerMode());
    EXPECT_TRUE(screen.mapWin->isCursorAnimated());
    rightClick(CellX(5), CellY(0));
    EXPECT_FALSE(play().isHammerMode());
    EXPECT_FALSE(screen.mapWin->isCursorAnimated());
    EXPECT_EQ(screen.hammerButton->getCount(), 3);

    click(HAMMER_X, ITEM_Y);
    moveTo(CellX(5), CellY(2));
    EXPECT_EQ(screen.mapWin->getCursorX(), 5) << "the cursor follows the hammer";
    EXPECT_EQ(play().getHammerIcon()->getFrame(), 1) << "a tile to break";
    click(CellX(5), CellY(0));
    EXPECT_TRUE(events.empty()) << "water: nothing to break";
    EXPECT_TRUE(play().isHammerMode());

    click(CellX(5), CellY(2));
    EXPECT_EQ(events, std::vector<std::string>{"hammer 5 2 1"});
    EXPECT_EQ(play().wordTable->getSubmittedCell(5, 2), nullptr);
    EXPECT_EQ(screen.hammerButton->getCount(), 3) << "charged on the next frame";
    frame(0.01f);
    EXPECT_EQ(screen.hammerButton->getCount(), 2);
    EXPECT_FALSE(play().isHammerMode());
    EXPECT_EQ(currentState(), "SGSNormal");
    for (int i = 0; i < 100 && screen.mapWin->isStrikePending(); ++i)
        frame(0.05f);
    EXPECT_FALSE(screen.mapWin->isStrikePending());
    EXPECT_FALSE(play().getHammerIcon()->isShown());
    EXPECT_FALSE(screen.mapWin->isCursorAnimated());

    events.clear();
    screen.setCursor(6, 2, 1);
    tapKey(KZKEY_F1);
    EXPECT_EQ(events, std::vector<std::string>{"hammer 6 2 1"});
    EXPECT_EQ(screen.hammerButton->getCount(), 1);
    backToNormal();
    screen.setCursor(6, 0, 1);
    tapKey(KZKEY_F1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(screen.hammerButton->getCount(), 1);
}

// The hint hat from its button: used only where a hint word starts, and
// charged then; F4 uses it at the cursor; let go elsewhere it is put away.
TEST_F(WGameWinTest, HintHatIsUsedWhereAHintWordStarts)
{
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "BATSE");
    submitBridge();
    SetItems(screen, 0, 0, 0, 2);
    hintCells = {{4, 2}};

    click(HINT_X, ITEM_Y);
    ASSERT_TRUE(play().isHintIconVisible());
    moveTo(CellX(5), CellY(2));
    EXPECT_EQ(play().getHintIcon()->getFrame(), 0);
    moveTo(CellX(4), CellY(2));
    EXPECT_EQ(play().getHintIcon()->getX(), CellX(4)) << "the hat follows the mouse";
    EXPECT_EQ(play().getHintIcon()->getFrame(), 1);
    click(CellX(5), CellY(2));
    EXPECT_TRUE(play().isHintIconVisible()) << "no word from there: still in hand";
    EXPECT_EQ(screen.hintButton->getCount(), 2);
    click(CellX(4), CellY(2));
    EXPECT_EQ(events, std::vector<std::string>{"hint 4 2 1"});
    EXPECT_EQ(screen.hintButton->getCount(), 1);
    EXPECT_FALSE(play().isHintIconVisible());
    backToNormal();

    click(HINT_X, ITEM_Y);
    click(SHUFFLE_X, SHUFFLE_Y);
    EXPECT_FALSE(play().isHintIconVisible()) << "let go away from the map";
    EXPECT_EQ(screen.hintButton->getCount(), 1);

    screen.setCursor(4, 2, 1);
    tapKey(132);
    EXPECT_EQ(events, std::vector<std::string>{"hint 4 2 1"});
    EXPECT_EQ(screen.hintButton->getCount(), 0);
}

// Escape and F5 put away what is in hand and open the menu or the book; the
// book's and menu's buttons do the same; an Escape that closes the book is
// the book's alone.
TEST_F(WGameWinTest, MenuAndBookKeysPutAwayWhatIsHeld)
{
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "BATSE");
    click(SlotX(2), SLOT_Y);
    ASSERT_TRUE(play().isHoldingTile());
    tapKey(KZKEY_ESCAPE);
    EXPECT_FALSE(play().isHoldingTile());
    EXPECT_EQ(rack(), "BATSE");
    EXPECT_EQ(events, std::vector<std::string>{"extra 0 0"});
    backToNormal();

    tapKey(KEY_F5);
    EXPECT_EQ(events, std::vector<std::string>{"extra 1 0"});
    backToNormal();
    click(BOOK_X, BOOK_Y);
    EXPECT_EQ(events, std::vector<std::string>{"extra 1 0"});
    backToNormal();
    click(MENU_X, MENU_Y);
    EXPECT_EQ(events, std::vector<std::string>{"extra 0 0"});
    backToNormal();

    screen.openDictionaryBook();
    // The book comes to the front as the next message passes.
    moveTo(10, 10);
    ASSERT_TRUE(screen.bookHistoryWin->isVisibleInTree());
    tapKey(KZKEY_ESCAPE);
    EXPECT_FALSE(screen.bookHistoryWin->isVisibleInTree());
    EXPECT_TRUE(events.empty()) << "the book's Escape opened the menu";
}

// Outside normal play the screen's buttons and keys do nothing.
TEST_F(WGameWinTest, OutsideNormalPlayNothingActs)
{
    WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "BATSE");
    SetItems(screen, 2, 2, 2, 2);
    screen.setCursor(4, 2, 1);
    gateClosed();
    for (const auto& [x, y] : std::array<std::pair<int32_t, int32_t>, 8>{{{SUBMIT_X, SUBMIT_Y},
                                                                          {SHUFFLE_X, SHUFFLE_Y},
                                                                          {CLEAR_X, ITEM_Y},
                                                                          {MAGIC_X, ITEM_Y},
                                                                          {HAMMER_X, ITEM_Y},
                                                                          {HINT_X, ITEM_Y},
                                                                          {BOOK_X, BOOK_Y},
                                                                          {MENU_X, MENU_Y}}})
        click(x, y);
    for (int32_t key :
         {int32_t('B'), int32_t(KZKEY_ENTER), int32_t(KZKEY_SPACE), KEY_F2, KEY_F3, KEY_F5, int32_t(KZKEY_ESCAPE)})
        tapKey(key);
    drag(SlotX(0), SLOT_Y, CellX(4), CellY(2));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(rack(), "BATSE");
    EXPECT_EQ(placed(4, 2), '.');
    EXPECT_FALSE(play().isHoldingTile());
    EXPECT_FALSE(play().isHammerMode());
    EXPECT_FALSE(play().isHintIconVisible());
    EXPECT_EQ(screen.clearButton->getCount(), 2);
    EXPECT_EQ(screen.magicTileButton->getCount(), 2);
}

} // namespace
