// The opening of a map, normal play, the overlay, the game tips and a lost
// adventure.
#include <gtest/gtest.h>

#include <set>

#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/sprites/PDefaultPadSprite.h"
#include "runeplay/sprites/PFadeBlackSprite.h"
#include "runeplay/states/SGSBegin.h"
#include "runeplay/states/SGSExtraState.h"
#include "runeplay/states/SGSGameOver.h"
#include "runeplay/states/SGSGameTipState.h"
#include "runeplay/states/SGSNormal.h"
#include "tests/runeplay/states/StateFixture.h"

namespace
{

using statetest::StateTest;

class PlayStatesTest : public StateTest
{
  protected:
    void SetUp() override
    {
        StateTest::SetUp();
        std::string source = statetest::TourMapSource();
        const std::string island = "island A goal=b";
        // std::string::replace throws std::out_of_range if find returns npos, so the tour source
        // must contain this island line. The line gains talk=welcome, which names the one-message
        // text written below.
        source.replace(source.find(island), island.size(), island + " talk=welcome");
        buildMap("tour", source);
        files.dir().write("res/maps/text/welcome.kzcv",
                          "messageCount=1;\nmessage.0.text=Hello!;\nmessage.0.talker=player;\n");
    }
    SGameState& normalPlay()
    {
        SGameState& g = play(GAME_MODE_ADVENTURE, "tour");
        // Enters normal play directly rather than running the opening.
        g.stateMachine.changeState(std::make_unique<SGSNormal>(-1));
        return g;
    }
    // Null when the current child state is not an S, which lets callers test for a state and use
    // it at once.
    template <class S> S* current() { return dynamic_cast<S*>(game->stateMachine.getChild()); }
};

TEST_F(PlayStatesTest, TheOpeningWelcomesTheHeroOnlyOnTheFirstPlayOfAMap)
{
    // choice.current decides whether this counts as the first play of the map; the second pass
    // replays it.
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first play" : "replay");
        choice.current = first;
        SGameState& g = play(GAME_MODE_ADVENTURE, "tour");
        g.start();
        std::set<int32_t> steps;
        int32_t arrival = -1;
        int32_t ready = -1;
        int32_t go = -1;
        int32_t frames = 0;
        bool stood = false;
        // Frames are counted inside the condition, so arrival, ready and go hold the frame numbers
        // on which the begin state first reached steps 1, 7 and 8.
        ASSERT_GT(runUntil([&]() {
                      ++frames;
                      if (auto* begin = current<SGSBegin>()) {
                          steps.insert(begin->getStep());
                          if (arrival < 0 && begin->getStep() >= 1)
                              arrival = frames;
                          if (ready < 0 && begin->getStep() >= 7)
                              ready = frames;
                          if (go < 0 && begin->getStep() >= 8)
                              go = frames;
                      }
                      // Latched: a single frame with the hero standing makes it true for the rest
                      // of the run.
                      stood = stood || g.playerAIState->getState() == PLAYERSTATE_STAND;
                      return stateName() == "SGSNormal";
                  }),
                  0);
        // Step 3 and the hero standing are reached only on a first play.
        EXPECT_EQ(steps.count(3), first ? 1u : 0u);
        EXPECT_EQ(stood, first);
        // Two seconds before the hero comes, two between "Ready" and "Go",
        // and play the frame after.
        EXPECT_NEAR(arrival, 121, 1);
        EXPECT_NEAR(go - ready, 121, 1);
        // Normal play begins on the frame right after the one that reached step 8.
        EXPECT_EQ(frames, go + 1);
    }
}

TEST_F(PlayStatesTest, PlayTimeAndStaminaRunOnlyInNormalPlay)
{
    SGameState& g = normalPlay();
    // 60 frames add one second of used time, so play runs at 60 frames a second.
    for (int32_t i = 0; i < 60; ++i)
        frame();
    EXPECT_NEAR(g.usedTime, 1.0f, 0.01f);
    const int32_t stamina = g.gaugeSprite->getCurrent();
    // The gauge has drained below its full 120000 in that second.
    EXPECT_LT(stamina, 120000);

    // The menu: darkened gradually, play stands still underneath.
    g.stateMachine.changeState(std::make_unique<SGSExtraState>(SGSExtraState::KIND_MENU, 0));
    // The menu shows as the state is entered, before any frame, and the bar is hidden at the same
    // time.
    EXPECT_TRUE(screenFake->menu->isVisibleInTree());
    EXPECT_FALSE(screenFake->bar->isShown());
    EXPECT_FALSE(g.isNormalPlay());
    auto* overlay = current<SGSExtraState>();
    ASSERT_NE(overlay->getFade(), nullptr);
    frame();
    // One frame in, the darkening has not yet reached its full alpha of 160; after 120 more frames
    // it has.
    EXPECT_LT(overlay->getFade()->getOverlay()->getAlpha(), 160);
    for (int32_t i = 0; i < 120; ++i)
        frame();
    EXPECT_EQ(overlay->getFade()->getOverlay()->getAlpha(), 160);
    // Time and stamina hold exactly their values from before the menu opened.
    EXPECT_NEAR(g.usedTime, 1.0f, 0.01f);
    EXPECT_EQ(g.gaugeSprite->getCurrent(), stamina);

    screenFake->menu->hide();
    // One frame after the menu is hidden, normal play is back with its bar.
    frame();
    EXPECT_TRUE(g.isNormalPlay());
    EXPECT_TRUE(screenFake->bar->isShown());
    for (int32_t i = 0; i < 60; ++i)
        frame();
    // Another 60 frames add the second second, and stamina drains again.
    EXPECT_NEAR(g.usedTime, 2.0f, 0.02f);
    EXPECT_LT(g.gaugeSprite->getCurrent(), stamina);
}

TEST_F(PlayStatesTest, LosingTheFocusShowsTheMenuDarkAtOnceAndTheBookHasItsOwnOverlay)
{
    SGameState& g = normalPlay();
    frame();
    ASSERT_TRUE(g.pauseForDeactivation());
    auto* pause = current<SGSExtraState>();
    ASSERT_NE(pause, nullptr);
    frame();
    // Unlike the menu opened in play, which needs frames to darken, the pause after losing the
    // focus is at 160 after one frame.
    EXPECT_EQ(pause->getFade()->getOverlay()->getAlpha(), 160);
    screenFake->menu->hide();
    frame();
    ASSERT_TRUE(g.isNormalPlay());

    g.stateMachine.changeState(std::make_unique<SGSExtraState>(SGSExtraState::KIND_BOOK, 0));
    // The book overlay shows the book alone, not the menu.
    EXPECT_TRUE(screenFake->book->isVisibleInTree());
    EXPECT_FALSE(screenFake->menu->isVisibleInTree());
    frame();
    EXPECT_FALSE(g.isNormalPlay());
    screenFake->book->hide();
    frame();
    EXPECT_TRUE(g.isNormalPlay());
}

TEST_F(PlayStatesTest, TheMapCursorStepsBackWhileTheMenuOrTheBookIsOpen)
{
    // The cursor lies over every window: it must not stand on the dialog.
    for (const int32_t kind : {SGSExtraState::KIND_MENU, SGSExtraState::KIND_BOOK}) {
        SCOPED_TRACE(kind);
        SGameState& g = normalPlay();
        frame();
        // Each case starts from a shown cursor, so its hiding and showing again are both due to
        // the overlay.
        ASSERT_TRUE(screenFake->cursorShown);
        g.stateMachine.changeState(std::make_unique<SGSExtraState>(kind, 0));
        frame();
        EXPECT_FALSE(screenFake->cursorShown);
        (kind == SGSExtraState::KIND_MENU ? screenFake->menu : screenFake->book)->hide();
        frame();
        ASSERT_TRUE(g.isNormalPlay());
        EXPECT_TRUE(screenFake->cursorShown);
    }
}

TEST_F(PlayStatesTest, NormalPlayRaisesItsTips)
{
    const struct {
        const char* name;
        int32_t tip;
        bool tipsOn;
        bool pending;
        bool canSubmit;
        int32_t drainFrames;
        bool raised;
    } cases[] = {
        {"a refused submission's tip, tips switched off", 43, false, true, false, 0, true},
        {"a word may be submitted", 4, true, false, true, 0, true},
        {"a word may be submitted, tips switched off", 4, false, false, true, 0, false},
        {"the stamina runs low", 21, true, false, false, 6000, true},
    };
    writeWords({"at"}, {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player()->setItemTipRead(c.tip, 0);
        player()->setTipPending(c.tip, c.pending ? 1 : 0);
        player()->setReadItemTip(c.tipsOn ? 1 : 0);
        SGameState& g = normalPlay();
        autoPlayer = false;
        // Stops early if the drain takes play out of SGSNormal before the frames are done.
        for (int32_t i = 0; i < c.drainFrames && stateName() == "SGSNormal"; ++i)
            frame();
        if (c.canSubmit)
            lay("AT", 4, 1);
        frame();
        EXPECT_EQ(stateName(), c.raised ? "SGSGameTipState" : "SGSNormal");
        if (c.raised) {
            frame();
            EXPECT_TRUE(screenFake->box->isVisibleInTree());
            // Raising the tip marks it read.
            EXPECT_EQ(player()->isItemTipRead(c.tip), 1);
            screenFake->closeBalloon();
            frame();
            EXPECT_EQ(stateName(), "SGSNormal");
        }
        // Marks the tip read and no longer waiting, so a later case cannot raise it again.
        player()->setItemTipRead(c.tip, 1);
        player()->setTipPending(c.tip, 0);
        (void)g;
        autoPlayer = true;
    }
}

TEST_F(PlayStatesTest, ATipIsCentredOnTheMapBelowTheWordEffectsOrPointsAtTheCursor)
{
    normalPlay();
    player()->setItemTipRead(5, 0);
    game->stateMachine.changeState(std::make_unique<SGSGameTipState>(5));
    frame();
    WMessageBoxWin* box = screenFake->box;
    ASSERT_TRUE(box->isVisibleInTree());
    // The box's centre stands at x 296, i.e. 140 + 156.
    EXPECT_EQ(box->getX(), 140 + 156 - box->getWidth() / 2);
    // The map is 132 high from 88: "Go!" and the praise words rise from
    // above its middle (154), which the tip leaves free as far as the map
    // lets it.
    EXPECT_GT(box->getY(), 88 + 66);
    EXPECT_LE(box->getY() + box->getHeight(), 88 + 132) << "inside the map";
    screenFake->closeBalloon();
    frame();
    EXPECT_EQ(stateName(), "SGSNormal");

    // A tip read before shows nothing and play goes on.
    game->stateMachine.changeState(std::make_unique<SGSGameTipState>(5));
    frame();
    EXPECT_FALSE(box->isVisibleInTree());
    frame();
    EXPECT_EQ(stateName(), "SGSNormal");

    // A tip shown at the cursor is placed beside cell (6,2) and not centred like the others.
    player()->setItemTipRead(SGSGameTipState::TIP_AT_CURSOR, 0);
    screenFake->cursorX = 6;
    screenFake->cursorY = 2;
    game->stateMachine.changeState(std::make_unique<SGSGameTipState>(SGSGameTipState::TIP_AT_CURSOR));
    frame();
    EXPECT_TRUE(box->isVisibleInTree());
    EXPECT_NE(box->getX(), 140 + 156 - box->getWidth() / 2) << "beside the cursor, not centred";
}

TEST_F(PlayStatesTest, ALostAdventureGivesBackTheHeldTileAndReturnsToTheMapChoice)
{
    SGameState& g = normalPlay();
    // The assertion expects a null return here. isHoldingTile, checked after game over, shows a
    // tile was held.
    ASSERT_EQ(g.pickTile(gametest::RackTile('Q'), -1, -1), nullptr);
    // The bar is emptied so that the returned Q must land in its first slot.
    g.wordBar->clear();
    screenFake->cursorShown = true;
    g.stateMachine.changeState(std::make_unique<SGSGameOver>());
    EXPECT_FALSE(g.isHoldingTile());
    EXPECT_EQ(g.wordBar->getLetterAt(0), 'Q') << "the tile went back to the rack";
    EXPECT_FALSE(screenFake->cursorShown);
    auto* over = current<SGSGameOver>();
    ASSERT_NE(over, nullptr);
    int32_t darkest = 0;
    // Records the darkest alpha the fade reaches until the play screen closes; a failure prints
    // the game-over step.
    ASSERT_GT(runUntil([&]() {
                  if (over->getFade())
                      darkest = std::max(darkest, over->getFade()->getOverlay()->getAlpha());
                  return screenFake->play->isClosed();
              }),
              0)
        << over->getStep();
    // 190, darker than the 160 of the menu overlay.
    EXPECT_EQ(darkest, 190);
    EXPECT_EQ(g.playerAIState->getState(), PLAYERSTATE_DEAD);
    // The map choice is shown once, for adventure mode.
    EXPECT_EQ(choice.shownAt, (std::vector<int32_t>{GAME_MODE_ADVENTURE}));
}

TEST_F(PlayStatesTest, AnEmptyGaugeEndsNormalPlay)
{
    SGameState& g = normalPlay();
    // Nothing is played, so the gauge drains to empty and ends play within 10000 frames.
    ASSERT_GT(runUntil([this]() { return stateName() == "SGSGameOver"; }, 10000), 0);
    EXPECT_TRUE(g.gaugeSprite->isEmpty());
}

TEST_F(PlayStatesTest, ACheckPointsLevelBeginsWhateverTipComesFirst)
{
    enum class Tip { NONE, ON_ENTRY, BEFORE_THE_LEVEL };
    const struct {
        const char* name;
        Tip tip;
    } cases[] = {
        {"no tip waits", Tip::NONE},
        {"a tip waits as normal play begins", Tip::ON_ENTRY},
        // As the check point's scroll raises one, in the frame the level is
        // announced.
        {"a tip replaces the announcing state", Tip::BEFORE_THE_LEVEL},
    };
    // Tips are switched on for all cases, so tip 15, once unread, is raised.
    player()->setReadItemTip(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SGameState& g = normalPlay();
        // An unread tip that normal play raises whenever it begins.
        player()->setItemTipRead(15, c.tip == Tip::ON_ENTRY ? 0 : 1);
        // A check-points level held as 3: normal play is entered with the bar hidden and announces
        // the level on a later frame.
        g.stateMachine.changeState(std::make_unique<SGSNormal>(3));
        EXPECT_EQ(stateName(), "SGSNormal");
        EXPECT_FALSE(screenFake->bar->isShown());
        autoPlayer = false;
        if (c.tip == Tip::BEFORE_THE_LEVEL) {
            // Marked unread only now, so checkGameTips raises it while the level is still held.
            player()->setItemTipRead(15, 0);
            ASSERT_TRUE(g.checkGameTips());
            frame();
            ASSERT_EQ(stateName(), "SGSGameTipState");
            screenFake->closeBalloon();
            // Marked read again before the frame, so the return to normal play goes on to announce
            // the level.
            player()->setItemTipRead(15, 1);
            frame();
            EXPECT_EQ(stateName(), "SGSNormal");
        }
        frame();
        EXPECT_EQ(stateName(), "SGSSurvivalBegin");
        // A tip still waiting comes once the level has begun.
        ASSERT_GT(runUntil([this]() { return stateName() != "SGSSurvivalBegin"; }, 2000), 0);
        EXPECT_EQ(stateName(), c.tip == Tip::ON_ENTRY ? "SGSGameTipState" : "SGSNormal");
        autoPlayer = true;
        player()->setItemTipRead(15, 1);
        // The held level was taken when it was announced, so none remains.
        EXPECT_EQ(g.takeHeldSurvivalLevel(), -1) << "the level begins once";
    }
}

TEST_F(PlayStatesTest, TheScoresBonusShowsItsEffectAndGivesItemsThroughTheGame)
{
    SGameState& g = normalPlay();
    // The clear item is unlocked so the bonus can give it.
    player()->setAdvUnlockId(U_ITEM_CLEAR, 1);
    KZSprite* overMap = screenFake->map->getFrontLayer();
    ASSERT_EQ(overMap->getChildCount(), 0u);
    // 500 points at once; the bonus shows one effect on the map's front layer and gives two clears
    // but no hammer.
    g.scoreSprite->addScore(500, 1);
    size_t effects = 0;
    ASSERT_GT(runUntil(
                  [&]() {
                      // The largest number of children seen in the front layer, counted while
                      // waiting for the clears to arrive.
                      effects = std::max(effects, overMap->getChildCount());
                      return button(U_ITEM_CLEAR)->getCount() > 0;
                  },
                  2000),
              0);
    EXPECT_EQ(effects, 1u) << "the bonus effect rose over the map";
    EXPECT_EQ(button(U_ITEM_CLEAR)->getCount(), 2);
    EXPECT_EQ(button(U_ITEM_HAMMER)->getCount(), 0);
}

} // namespace
