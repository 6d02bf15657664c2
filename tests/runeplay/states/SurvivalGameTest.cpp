// Survival games: a level's start, its check point and its end.
#include <gtest/gtest.h>

#include "kzlib/KZRandom.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/states/SGSGameOver.h"
#include "runeplay/states/SGSSubmitIslandWarp.h"
#include "runeplay/states/SGSSubmitPreOffland.h"
#include "runeplay/states/SGSSurvivalBegin.h"
#include "tests/runeplay/states/SurvivalFixture.h"

namespace
{

class SurvivalGameTest : public statetest::SurvivalTest
{
  protected:
    void SetUp() override
    {
        SurvivalTest::SetUp();
        buildSurvival({"at", "cat"});
    }
    // A survival game through its first level start.
    SGameState& begin()
    {
        SGameState& g = startSurvival();
        EXPECT_EQ(stateName(), "SGSSurvivalBegin");
        EXPECT_GT(untilNormal(), 0) << statePath();
        return g;
    }
};

TEST_F(SurvivalGameTest, TheFirstLevelShowsItsNumberLoadsItsSegmentAndGoesOnToNormalPlay)
{
    SGameState& g = play(GAME_MODE_SURVIVAL, "survival");
    g.start();
    EXPECT_EQ(g.objectiveSprite->levelText->getText(), "1");
    ASSERT_EQ(g.mapState->islands.size(), 1u);
    // Nothing happens for two seconds, then the segment comes.
    for (int32_t i = 0; i < 100; ++i)
        frame();
    EXPECT_EQ(g.mapState->islands.size(), 1u);
    ASSERT_GT(untilNormal(), 0) << statePath();
    // The cursor went to the start marker, as at an adventure's opening.
    EXPECT_EQ(screenFake->cursorX, 3);
    EXPECT_EQ(screenFake->cursorY, 4);
    ASSERT_EQ(g.mapState->islands.size(), 2u);
    EXPECT_EQ(g.mapState->islands[1]->checkPoint, 2);
    EXPECT_EQ(g.mapState->getCellIslandId(5, 1), 1);
    EXPECT_FALSE(player()->isTipPending(6)) << "the first level raises no tip";
}

TEST_F(SurvivalGameTest, TheLevelsItemsAreScatteredBeforeItsSegmentWhateverMapIsChosen)
{
    files.dir().write("res/const/itemMgr.kzc", "totalLevel=1;\n0.total=6;\n1.5.0PopItem=100;\n");
    items = std::make_unique<SItemMgr>();
    state.itemMgr = items.get();
    choice.choice = 3;
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        KZRandom::seed(seed);
        SGameState& g = play(GAME_MODE_SURVIVAL, "survival");
        g.start();
        int32_t coins = 0;
        for (int32_t x = 0; x < g.mapState->mapIndexWidth; ++x)
            for (int32_t y = 0; y < g.mapState->mapIndexHeight; ++y)
                if (GetItemKindAt(*g.mapState, x, y) == 5) {
                    ++coins;
                    EXPECT_LT(x, g.getCheckPointLength()) << x << "," << y;
                }
        EXPECT_EQ(coins, 6);
    }
}

TEST_F(SurvivalGameTest, ACheckPointRunsTheKeywordAndTheNextLevelBegins)
{
    player()->setAdvUnlockId(U_ITEM_HAMMER, 1);
    solveKeywords = true;
    SGameState& g = begin();
    submitWord("CAT", 2, 1);
    visited.clear();
    int32_t framesInStep7 = 0;
    ASSERT_GT(runUntil([&]() {
                  if (auto* warp = find<SGSSubmitIslandWarp>(); warp && warp->getStep() == 7)
                      ++framesInStep7;
                  return stateName() == "SGSSurvivalBegin";
              }),
              0)
        << statePath();
    ASSERT_EQ(screenFake->keywordOpenings.size(), 1u);
    EXPECT_EQ(screenFake->keywordOpenings[0], (statetest::FakePlayScreen::Opening{5, 0}));
    EXPECT_EQ(screenFake->keywords, (std::vector<std::string>{"PELLO"}));
    // The pause after the bonus items lasts its whole 2.5 seconds.
    EXPECT_NEAR(framesInStep7, 150, 2);
    // The gauge grew, then two of every unlocked item came.
    EXPECT_FALSE(g.gaugeSprite->isAtMaximum());
    EXPECT_EQ(button(U_ITEM_HAMMER)->getCount(), 2);
    EXPECT_EQ(button(U_ITEM_CLEAR)->getCount(), 0);
    // The board moved the check point's island to the left edge and the
    // next level began.
    EXPECT_EQ(g.mapState->getCellIslandId(0, 1), 1);
    EXPECT_EQ(g.objectiveSprite->getLevel(), 1);
    ASSERT_GT(untilNormal(), 0) << statePath();
    EXPECT_EQ(g.objectiveSprite->levelText->getText(), "2");
    EXPECT_TRUE(player()->isTipPending(6)) << "the second level queues its tip";
    EXPECT_EQ(player()->getMapRecord(0, GAME_MODE_SURVIVAL), nullptr) << "no record yet: none to write the level to";
}

// A check point leaves the stored record alone: a game that then ends below
// it must not leave its level beside an older game's score.
TEST_F(SurvivalGameTest, ACheckPointNeverPutsThisGamesLevelIntoAnOlderRecord)
{
    solveKeywords = true;
    for (int32_t tip = 0; tip < PROFILE_TIPS; ++tip)
        player()->setItemTipRead(tip, 1);
    SMapProgress older;
    older.mapId = 0;
    older.totalScore = 100000;
    older.longestWord = "OLDER";
    older.usedTime = 12.5f;
    older.surLevel = 2;
    player()->addMapRecord(older, GAME_MODE_SURVIVAL);
    player()->setCurrentMapId(0, GAME_MODE_SURVIVAL);

    SGameState& g = begin();
    // This game has come further than the older one when it reaches the
    // check point, and ends with a lower score.
    g.objectiveSprite->setLevel(4);
    submitWord("CAT", 2, 1);
    ASSERT_GT(runUntil([this]() { return stateName() == "SGSSurvivalBegin"; }), 0) << statePath();
    ASSERT_GT(untilNormal(), 0) << statePath();
    ASSERT_GT(runUntil([this]() { return stateName() == "SGSGameOver"; }, 20000), 0);
    ASSERT_GT(runUntil([this]() { return !screenFake->results.empty() || screenFake->returnsToMap > 0; }, 2000), 0);

    const SMapProgress* stored = player()->getMapRecord(0, GAME_MODE_SURVIVAL);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->totalScore, 100000);
    EXPECT_EQ(stored->longestWord, "OLDER");
    EXPECT_EQ(stored->usedTime, 12.5f);
    EXPECT_EQ(stored->surLevel, 2) << "the older game's own level";
}

struct RecordCase {
    const char* name;
    int32_t stored;
    const char* word;
    int32_t expectedStored;
    bool result;
    // The stored record's level before, and after the game (which ends on
    // level 0).
    int32_t storedLevel = 0;
    int32_t expectedLevel = 0;
};

TEST_F(SurvivalGameTest, AtGameOverTheBetterRecordIsKept)
{
    const std::vector<RecordCase> cases = {
        {"a first game creates the record", -1, "AT", 2, true},
        {"a lower score keeps the stored one", 100, "AT", 100, true, 4, 4},
        {"a higher score replaces it, level and all", 1, "AT", 2, true, 4, 0},
        {"no points: back to the map choice", 7, nullptr, 7, false, 3, 3},
    };
    int32_t players = 0;
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        screenFake->results.clear();
        screenFake->returnsToMap = 0;
        // A new player for each game.
        ASSERT_TRUE(profiles->registerProfile("Player" + std::to_string(players++)));
        for (int32_t tip = 0; tip < PROFILE_TIPS; ++tip)
            player()->setItemTipRead(tip, 1);
        if (c.stored >= 0) {
            SMapProgress record;
            record.mapId = 0;
            record.totalScore = c.stored;
            record.longestWord = "OLD";
            record.surLevel = c.storedLevel;
            player()->addMapRecord(record, GAME_MODE_SURVIVAL);
        }
        SGameState& g = begin();
        if (c.word) {
            submitWord(c.word, 0, 4);
            ASSERT_GT(untilNormal(), 0);
        }
        // The gauge runs out.
        ASSERT_GT(runUntil([this]() { return stateName() == "SGSGameOver"; }, 20000), 0);
        EXPECT_EQ(g.gaugeSprite->getPercent(), 0);
        ASSERT_GT(runUntil([this]() { return !screenFake->results.empty() || screenFake->returnsToMap > 0; }, 2000), 0);
        ASSERT_EQ(player()->getMapRecordCount(GAME_MODE_SURVIVAL), 1);
        const SMapProgress* stored = player()->getMapRecord(0, GAME_MODE_SURVIVAL);
        EXPECT_EQ(stored->totalScore, c.expectedStored);
        EXPECT_EQ(stored->longestWord, c.expectedStored == 2 ? "AT" : (c.stored >= 0 ? "OLD" : ""));
        EXPECT_EQ(stored->surLevel, c.expectedLevel);
        if (c.result) {
            ASSERT_EQ(screenFake->results.size(), 1u);
            EXPECT_EQ(screenFake->results[0].totalScore, 2) << "the result shows this game";
            EXPECT_EQ(screenFake->resultModes[0], GAME_MODE_SURVIVAL);
        } else {
            EXPECT_TRUE(screenFake->results.empty());
            EXPECT_EQ(screenFake->returnsToMap, 1);
        }
        endGame();
    }
}

} // namespace
