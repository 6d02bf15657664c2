/*
 * Runs SGameState on the fixture's map and checks what it asks of the FakeStates and hooks. The
 * tests cover a word that turns water into walkable ground, holding and dropping tiles, refused
 * submissions and the tip they queue, finding maps, magic-tile counts and the order of tips. They
 * also cover survival scrolling with its check points. Most tests make the game with makeGame,
 * call start to enter normal play, drive it with update, submit or scrollTo, and then read events,
 * the move table or the profile. The last test calls GameDeactivate and reads the pixel drawn at
 * the middle of the screen.
 */
#include "runeplay/core/SGameState.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kzlib/KZRandom.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/core/gamemain.h"
#include "runeplay/world/SMoveTable.h"
#include "tests/runeplay/core/GameFixture.h"

namespace
{

using gametest::GameTest;

// Asks findApproachCell for a cell from which to reach each gate; both must be found. It then
// fills the move table from the end gate and reads the length at the begin gate, where 0 means no
// route.
int32_t PathLength(SMapState& map)
{
    int32_t bx = map.getBeginEntity()->indexX, by = map.getBeginEntity()->indexY;
    int32_t ex = map.getEndEntity()->indexX, ey = map.getEndEntity()->indexY;
    EXPECT_TRUE(map.findApproachCell(bx, by));
    EXPECT_TRUE(map.findApproachCell(ex, ey));
    map.moveTable->findPaths(ex, ey);
    return map.moveTable->getPathLength(bx, by);
}

// An adventure on the fixture's map: letters drawn with a fixed seed, the
// first four of them laid over the four water cells between the islands as
// one word, evaluated by normal play and submitted.
TEST_F(GameTest, AWordBridgingTheGapBecomesGroundToTheFarIsland)
{
    // A fixed seed, so every run draws the same letters.
    KZRandom::seed(20240611);
    SGameState& g = makeGame(GAME_MODE_ADVENTURE);
    g.start();
    ASSERT_EQ(g.stateMachine.getCurrentStateName(), "SGSNormal");
    g.wordBar->refill(true);
    ASSERT_EQ(g.wordBar->getSlotCount(), 5);

    // The dictionary knows the word the first four letters spell.
    std::string word;
    std::vector<int32_t> slots;
    // Keeps the first four letters from A to Z in slot order, with their slot numbers; any other
    // slot content is skipped.
    for (int32_t slot = 0; slot < 5 && word.size() < 4; ++slot) {
        const char letter = g.wordBar->getLetterAt(slot);
        if (letter >= 'A' && letter <= 'Z') {
            word.push_back(letter);
            slots.push_back(slot);
        }
    }
    ASSERT_EQ(word.size(), 4u);
    // The dictionary is replaced by this single word in lower case.
    writeDictionary({KZDict::toLower(word)});
    EXPECT_EQ(PathLength(*g.mapState), 0) << "no way across the water yet";

    for (size_t i = 0; i < slots.size(); ++i) {
        // Columns 4 to 7 on row 1 are the water. Each tile is picked up from its slot and then
        // dropped onto the table.
        const int32_t x = 4 + static_cast<int32_t>(i);
        // pickTile returns null when it takes the tile, so null means the game now holds it.
        ASSERT_EQ(g.pickTile(g.wordBar->takeTile(slots[i]), -1, -1), nullptr);
        ASSERT_TRUE(g.canPlace(x, 1));
        ASSERT_EQ(g.wordTable->placeTile(g.dropTile(), x, 1), nullptr);
        EXPECT_FALSE(g.canPlace(x, 1));
    }
    EXPECT_FALSE(g.canPlace(3, 1)) << "ground";
    // One update lets normal play evaluate the board.
    g.update(0.01f);
    ASSERT_TRUE(g.wordTable->canSubmit());
    EXPECT_EQ(g.wordTable->getReachedIslands(), (std::vector<int32_t>{1}));

    // submit asks for the submit state, whose enter hook keeps the word and clears the tiles that
    // were placed.
    g.submit();
    EXPECT_EQ(g.stateMachine.getCurrentStateName(), "SGSSubmitPre");
    EXPECT_EQ(submitted, (std::vector<std::string>{word}));
    for (int32_t x = 4; x < 8; ++x) {
        SCOPED_TRACE(x);
        ASSERT_NE(g.wordTable->getSubmittedCell(x, 1), nullptr);
        EXPECT_EQ(g.wordTable->getSubmittedCell(x, 1)->letter, word[static_cast<size_t>(x - 4)]);
        EXPECT_EQ(g.mapState->moveTable->getCode(x, 1), MOVE_WALKABLE);
    }
    EXPECT_EQ(g.wordTable->getPlacedCount(), 0);
    EXPECT_EQ(g.wordTable->getLongestWord(), word);
    // From beside the begin gate up to the bridge, over it and down to the
    // end gate.
    EXPECT_EQ(PathLength(*g.mapState), 12);
    // The rack fills up again to its five tiles.
    g.wordBar->refill(false);
    for (int32_t slot = 0; slot < 5; ++slot)
        EXPECT_TRUE(g.wordBar->hasTileAt(slot)) << slot;
}

TEST_F(GameTest, AHeldTileFollowsTheMouseOrTheGivenPointAndASecondIsRefused)
{
    SGameState& g = makeGame(GAME_MODE_ADVENTURE);
    // The mouse is at (200, 150); with -1, -1 the held tile is drawn 13 left of and 16 above that
    // point.
    KZWindowSystem::getInstance()->setMousePosition(200, 150);
    auto tile = std::make_unique<SWordCell>();
    tile->letter = 'Q';
    tile->type = WORDCELL_WORDBAR;
    ASSERT_EQ(g.pickTile(std::move(tile), -1, -1), nullptr);
    EXPECT_TRUE(g.isHoldingTile());
    EXPECT_EQ(g.getWordCellPicked()->letter, 'Q');
    EXPECT_TRUE(g.getHeldTileSprite()->isShown());
    EXPECT_EQ(g.getHeldTileSprite()->getX(), 200 - 13);
    EXPECT_EQ(g.getHeldTileSprite()->getY(), 150 - 16);

    auto second = std::make_unique<SWordCell>();
    second->letter = 'Z';
    // A second pick hands back the tile it refuses, keeps the held one and shows one alert.
    auto refused = g.pickTile(std::move(second), 10, 10);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->letter, 'Z');
    EXPECT_EQ(g.getWordCellPicked()->letter, 'Q');
    ASSERT_EQ(platform.alerts().shown().size(), 1u);
    EXPECT_NE(platform.alerts().shown()[0].text.find("Picking up a tile when aready holding something!"),
              std::string::npos);

    auto held = g.dropTile();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->letter, 'Q');
    EXPECT_FALSE(g.getHeldTileSprite()->isShown());
    // Dropping with nothing held gives null and a second alert.
    EXPECT_EQ(g.dropTile(), nullptr);
    EXPECT_EQ(platform.alerts().shown().size(), 2u);

    // When a point is given, the sprite is placed from it instead of from the mouse.
    ASSERT_EQ(g.pickTile(std::move(held), 60, 70), nullptr);
    EXPECT_EQ(g.getHeldTileSprite()->getX(), 60 - 13);
    EXPECT_EQ(g.getHeldTileSprite()->getY(), 70 - 16);
}

TEST_F(GameTest, ThreeRefusedSubmissionsQueueTheTipUntilItIsRead)
{
    SGameState& g = makeGame(GAME_MODE_ADVENTURE);
    // Before start there is no game-play state, so submit does nothing.
    g.submit();
    EXPECT_EQ(g.getRefusedSubmits(), 0) << "no game-play state: nothing happens";
    g.start();
    // With an empty board every submit is refused. The count goes 1, 2, back to 0 on the third,
    // which leaves tip 43 pending, and then 1 again.
    const std::vector<int32_t> counts = {1, 2, 0, 1};
    for (int32_t expected : counts) {
        g.submit();
        EXPECT_EQ(g.getRefusedSubmits(), expected);
    }
    EXPECT_TRUE(player()->isTipPending(43));
    // Once tip 43 is read, a refused submit leaves the count at 1.
    player()->setItemTipRead(43, 1);
    g.submit();
    EXPECT_EQ(g.getRefusedSubmits(), 1) << "no longer counted once read";

    // "at" is in the fixture's dictionary. Placed on row 4 and evaluated by one update, it is
    // accepted and the count drops to 0.
    ASSERT_EQ(g.wordTable->placeTile(gametest::RackTile('A'), 0, 4), nullptr);
    ASSERT_EQ(g.wordTable->placeTile(gametest::RackTile('T'), 1, 4), nullptr);
    g.update(0.01f);
    g.submit();
    EXPECT_EQ(g.stateMachine.getCurrentStateName(), "SGSSubmitPre");
    EXPECT_EQ(g.getRefusedSubmits(), 0);
}

TEST_F(GameTest, TheMapIsFoundByItsNameOrByThePathOfTheMapLists)
{
    // The bare name and the map-list path must both load a map with a begin entity.
    EXPECT_NE(makeGame(GAME_MODE_ADVENTURE, "game").mapState->getBeginEntity(), nullptr);
    EXPECT_NE(makeGame(GAME_MODE_ADVENTURE, "/res/maps/game.kzm").mapState->getBeginEntity(), nullptr);
}

TEST_F(GameTest, AGameRunsWithoutAProfile)
{
    // Without a profile manager, the magic tiles, tips, refused-submit count and survival level
    // must still work without raising an alert.
    state.profileMgr = nullptr;
    SGameState& g = makeGame(GAME_MODE_SURVIVAL);
    EXPECT_EQ(g.magicTileState->getUsableMagicTiles(), 0);
    g.start();
    EXPECT_FALSE(g.checkGameTips());
    g.submit();
    EXPECT_EQ(g.getRefusedSubmits(), 0);
    g.scrollTo(1, true);
    g.update(0.01f);
    EXPECT_EQ(g.getSurvivalLevel(), 1);
    EXPECT_TRUE(platform.alerts().shown().empty());
}

TEST_F(GameTest, MagicTilesComeFromTheMapsItemsOrThePetsInSurvival)
{
    // With the magic tile unlocked, the adventure takes its count of 2 from res/const/advItem.kzc.
    files.dir().write("res/const/advItem.kzc", "0.0item=2;\n");
    player()->setAdvUnlockId(U_ITEM_MAGIC_TILE, 1);
    EXPECT_EQ(makeGame(GAME_MODE_ADVENTURE).magicTileState->getUsableMagicTiles(), 2);

    player()->setAdvUnlockId(U_ITEM_MAGIC_TILE, 0);
    // In survival, a pet bonus of 2 gives 5 usable tiles and marks the magic tile unlocked in the
    // profile.
    player()->getPetUnlockInfo()->itemBonus[PET_BONUS_MAGIC_TILE] = 2;
    EXPECT_EQ(makeGame(GAME_MODE_SURVIVAL).magicTileState->getUsableMagicTiles(), 5);
    EXPECT_EQ(player()->getAdvUnlockId(U_ITEM_MAGIC_TILE), 1);
}

// One case: the tips read and pending beforehand, the hammer count the hook returns, the tip
// switch, and the tip expected, or -1 for none.
struct TipCase {
    const char* name;
    int32_t mode;
    std::set<int32_t> read;
    std::set<int32_t> pending;
    int32_t hammers;
    bool tipsOn;
    int32_t tip;
};

TEST_F(GameTest, GameTipsAreCheckedInTheirOrder)
{
    const std::vector<TipCase> cases = {
        {"an item button's tip comes first", 0, {}, {}, 1, true, 26},
        {"item tips even with tips switched off", 0, {}, {}, 1, false, 26},
        {"tips switched off", 0, {26}, {}, 1, false, -1},
        {"the hammer's second tip", 0, {26, 15, 16, 40}, {}, 1, true, 0},
        {"the first tip of a game", 0, {}, {}, 0, true, 15},
        {"the objective of an exit map", 0, {15}, {}, 0, true, 16},
        {"nothing on the map to explain", 0, {15, 16}, {}, 0, true, 40},
        {"a pending tip", 0, {15, 16, 40}, {22}, 0, true, 22},
        {"pending tips in their order", 0, {15, 16, 40}, {22, 41}, 0, true, 41},
        {"pending and read", 0, {15, 16, 40, 22}, {22}, 0, true, -1},
        {"the survival tip", 1, {15, 40}, {6}, 0, true, 6},
        {"the survival tip only in survival", 0, {15, 16, 40}, {6}, 0, true, -1},
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with every tip unread and none pending, so no case depends on the one
        // before.
        for (int32_t tip = 0; tip < PROFILE_TIPS; ++tip) {
            player()->setItemTipRead(tip, 0);
            player()->setTipPending(tip, 0);
        }
        for (int32_t tip : c.read)
            player()->setItemTipRead(tip, 1);
        for (int32_t tip : c.pending)
            player()->setTipPending(tip, 1);
        player()->setReadItemTip(c.tipsOn ? 1 : 0);
        // c is an element of cases, which lives for the whole test, so the reference stays valid.
        hooks.itemCount = [&c](int32_t item) { return item == U_ITEM_HAMMER ? c.hammers : 0; };
        SGameState& g = makeGame(c.mode);
        g.start();
        events.clear();
        // checkGameTips tells whether a tip state was entered; when none is, the game stays in
        // normal play.
        EXPECT_EQ(g.checkGameTips(), c.tip != -1);
        if (c.tip == -1) {
            EXPECT_TRUE(events.empty());
            EXPECT_EQ(g.stateMachine.getCurrentStateName(), "SGSNormal");
        } else {
            EXPECT_EQ(events, (std::vector<std::string>{"tip " + std::to_string(c.tip)}));
            EXPECT_EQ(g.stateMachine.getCurrentStateName(), "SGSGameTipState");
        }
    }
}

TEST_F(GameTest, AdventureScrollingOnlyStoresTheColumn)
{
    SGameState& g = makeGame(GAME_MODE_ADVENTURE);
    // In an adventure, scrollTo only stores the column count and queues nothing.
    g.scrollTo(3, false);
    EXPECT_EQ(g.getScrollColumns(), 3);
    EXPECT_FALSE(g.isScrollPending());
}

TEST_F(GameTest, TheAutoScrollKeepsTheFurthestGroundInsideTheTab)
{
    SGameState& g = makeGame(GAME_MODE_SURVIVAL);
    // Only the begin island is free: its last column 3 gives the limit 2.
    EXPECT_EQ(g.updateScrollTarget(), 2);
    EXPECT_FALSE(g.autoScroll());
    g.mapState->islands[1]->locked = 0;
    // Bound 12 - 5 - 1 = 6; the far island's limit is 10.
    EXPECT_EQ(g.updateScrollTarget(), 10);
    // Once the far island is free, autoScroll queues a scroll of 4 columns and returns true.
    EXPECT_TRUE(g.autoScroll());
    EXPECT_EQ(g.getScrollColumns(), 4);
    EXPECT_TRUE(g.isScrollPending());
}

TEST_F(GameTest, AnUnforcedScrollNeedsGroundOrASubmittedCellInView)
{
    SGameState& g = makeGame(GAME_MODE_SURVIVAL);
    // With the begin island locked, an unforced scroll is dropped and a forced one is queued.
    g.mapState->islands[0]->locked = 1;
    g.scrollTo(2, false);
    EXPECT_FALSE(g.isScrollPending());
    EXPECT_EQ(g.getScrollColumns(), 0);
    g.scrollTo(2, true);
    EXPECT_TRUE(g.isScrollPending());
}

// One frame of a survival game with a scroll queued: the game-play state
// first, then the shift of board, map and cursor, then the level and the
// tips.
TEST_F(GameTest, ASurvivalFrameRunsTheStateThenTheScrollThenTheTips)
{
    // The hook reports cursor column 7 and logs each column set, so a one-column shift shows as
    // "cursor 6".
    hooks.getCursorX = []() { return 7; };
    hooks.setCursorX = [this](int32_t x) { events.push_back("cursor " + std::to_string(x)); };
    SGameState& g = makeGame(GAME_MODE_SURVIVAL);
    g.start();
    g.scrollTo(1, true);
    g.update(0.01f);
    EXPECT_EQ(events, (std::vector<std::string>{"normal", "cursor 6", "tip 15"}));
    EXPECT_FALSE(g.isScrollPending());
    EXPECT_EQ(g.getScrollColumns(), 0);
    // 12 columns in view at the start plus one reach the check point of 4.
    EXPECT_EQ(g.getSurvivalLevel(), 1);
    EXPECT_EQ(g.getScrolledSinceCheckPoint(), 9);
    EXPECT_EQ(g.getCheckPointLength(), 5);
    // Reaching the check point leaves tip 14 pending.
    EXPECT_TRUE(player()->isTipPending(14));
    // The begin island moved one column to the left.
    EXPECT_EQ(g.mapState->getCellIslandId(3, 1), -1);
    EXPECT_EQ(g.mapState->getCellIslandId(2, 1), 0);
}

TEST_F(GameTest, AfterGameOverTheRestOfTheFrameDoesNotRun)
{
    hooks.getCursorX = []() { return 7; };
    hooks.setCursorX = [this](int32_t x) { events.push_back("cursor " + std::to_string(x)); };
    SGameState& g = makeGame(GAME_MODE_SURVIVAL);
    g.start();
    // Locking the begin island makes the scrolled frame ask for game over; after that, no level is
    // gained and tip 14 is not queued.
    g.mapState->islands[0]->locked = 1;
    g.scrollTo(1, true);
    g.update(0.01f);
    EXPECT_EQ(events, (std::vector<std::string>{"normal", "cursor 6", "gameOver"}));
    EXPECT_EQ(g.stateMachine.getCurrentStateName(), "SGSGameOver");
    EXPECT_EQ(g.getSurvivalLevel(), 0);
    EXPECT_FALSE(player()->isTipPending(14));
}

TEST_F(GameTest, AQueuedScrollWaitsForNormalPlay)
{
    SGameState& g = makeGame(GAME_MODE_SURVIVAL);
    g.start();
    g.scrollTo(1, true);
    // While the submit state runs, the queued scroll stays queued and the map is unchanged. Back
    // in normal play, the next update applies the scroll.
    g.stateMachine.changeState(std::make_unique<gametest::FakeState<gametest::SUBMIT>>());
    g.update(0.01f);
    EXPECT_TRUE(g.isScrollPending());
    EXPECT_EQ(g.mapState->getCellIslandId(3, 1), 0);
    g.stateMachine.changeState(normal());
    g.update(0.01f);
    EXPECT_FALSE(g.isScrollPending());
    EXPECT_EQ(g.mapState->getCellIslandId(3, 1), -1);
}

// A map 100 columns wide whose bottom rows are all begin island, so every
// scroll keeps ground in view.
const char* const LONG_SOURCE =
    "world earth\nobjective exit\ngrid\n"
    "....................................................................................................\n"
    "....................................................................................................\n"
    "....................................................................................................\n"
    "....................................................................................................\n"
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n"
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n"
    "end\nmarks\n"
    "\n\n\n\n\n...b\nend\n"
    "island A goal=b\nentity b begin 1\n";

class LongCheckPointTest : public GameTest
{
  protected:
    // Sets the starting length to 23; the constructor runs before SetUp writes the constants file.
    LongCheckPointTest() { extraConstants = "surCheckPointLength=23;\n"; }
};

TEST_F(LongCheckPointTest, TheCheckPointLengthStopsGrowingAtTwentyFive)
{
    buildMap("long", LONG_SOURCE);
    SGameState& g = makeGame(GAME_MODE_SURVIVAL, "long");
    g.start();
    ASSERT_EQ(g.getCheckPointLength(), 23);
    std::vector<int32_t> lengths;
    // Three scrolls of 30 columns, each run to its end before the update that counts it. Each one
    // reaches a check point: the length grows by one up to 25 and then stays there.
    for (int i = 0; i < 3; ++i) {
        g.scrollTo(30, true);
        gametest::FinishScroll(g);
        g.update(0.01f);
        lengths.push_back(g.getCheckPointLength());
        // Back to normal play after the tip the scroll raised.
        g.stateMachine.changeState(normal());
    }
    EXPECT_EQ(lengths, (std::vector<int32_t>{24, 25, 25}));
    EXPECT_EQ(g.getSurvivalLevel(), 3);
}

TEST_F(GameTest, LeavingTheApplicationInNormalPlayPausesAndDrawsTheScreen)
{
    // Fills a 640 by 480 root with red, so the test can tell whether the screen was drawn.
    ASSERT_TRUE(screen.ready());
    KZSprite* root = KZWindowSystem::getInstance()->getRootSprite();
    root->setSize(640, 480);
    root->setFillEnabled(1);
    root->setFillColor(packRGB565(255, 0, 0));
    root->show();
    SGameState& g = makeGame(GAME_MODE_ADVENTURE);
    g.start();
    // During a submission, GameDeactivate returns 1 and clears g_gameActive, but it asks for no
    // extra state and the red root is not drawn.
    g.stateMachine.changeState(std::make_unique<gametest::FakeState<gametest::SUBMIT>>());
    events.clear();
    EXPECT_EQ(GameDeactivate(), 1);
    EXPECT_EQ(g_gameActive, 0);
    EXPECT_TRUE(events.empty()) << "no pause during a submission";
    EXPECT_NE(screen.shown(320, 240) >> 8, 0xF80000u);
    GameActivate();

    g.stateMachine.changeState(normal());
    // In normal play it asks for the extra state with kind 0 and pause 1, and the red root shows
    // at the centre.
    EXPECT_EQ(GameDeactivate(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"extra 0 1"}));
    EXPECT_EQ(g.stateMachine.getCurrentStateName(), "SGSExtraState");
    EXPECT_EQ(screen.shown(320, 240) >> 8, 0xF80000u) << "red in 16 bits";
    GameActivate();
}

} // namespace
