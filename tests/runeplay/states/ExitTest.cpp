// The end of a won map: praise, left-over items, the hero's way out, the
// player's records and unlocks, and the result screen.
#include <gtest/gtest.h>

#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/sprites/PEmitterSprite.h"
#include "runeplay/sprites/PTargetCountSprite.h"
#include "runeplay/states/PetIndex.h"
#include "runeplay/states/SGSExit.h"
#include "runeplay/world/SEmitterDataMgr.h"
#include "tests/runeplay/states/StateFixture.h"
#include "tests/support/ReportCapture.h"

namespace
{

using statetest::StateTest;

class ExitTest : public StateTest
{
  protected:
    void SetUp() override
    {
        StateTest::SetUp();
        buildMap("tour", statetest::TourMapSource());
    }
    void TearDown() override
    {
        holder.reset();
        StateTest::TearDown();
    }

    // A game on the tour map with the hero beside the end gate, its score
    // and its pets left as given, won on the player's map `map`.
    SGameState& wonGame(int32_t map, int32_t score, int32_t petsLeft = 0)
    {
        holder.reset();
        SGameState& g = play(GAME_MODE_ADVENTURE, "tour");
        // Cell 16, 3 on the tour map is beside the end gate.
        g.playerAIState->placeAt(16, 3);
        g.playerAIState->setIdle();
        // A score of 0 adds nothing, which keeps the zero-point case at 0.
        if (score)
            g.scoreSprite->addScore(score, 0);
        // A non-zero count leaves pets caged, and the map is then not complete (see
        // AMapCompletesOnlyWithEveryPetFree).
        g.objectiveSprite->targetCount->setCount(petsLeft);
        player()->setCurrentMapId(map, GAME_MODE_ADVENTURE);
        // Cleared so that runExit waits for this exit's own result.
        screenFake->results.clear();
        return g;
    }
    // The exit, run until the result screen opens; false when it did not.
    bool runExit()
    {
        holder = std::make_unique<SGSSubmitIsland>();
        holder->changeState(std::make_unique<SGSExit>());
        // The pointer is kept so that a failing test can print the step the exit reached.
        exit = dynamic_cast<SGSExit*>(holder->getChild());
        // Stops at the first result, or after 5000 frames, and then returns false.
        for (int32_t i = 0; i < 5000 && screenFake->results.empty(); ++i) {
            playerActs();
            frame();
            // What the submission does around the exit: the hero goes on.
            game->playerAIState->update(statetest::DT, 0);
            holder->update(statetest::DT);
        }
        return !screenFake->results.empty();
    }
    void addRecord(int32_t mapId, int32_t score, int32_t complete)
    {
        SMapProgress record;
        record.mapId = mapId;
        record.totalScore = score;
        record.longestWord = "OLD";
        record.complete = complete;
        player()->addMapRecord(record, GAME_MODE_ADVENTURE);
    }

    // Stands in for the island state that hosts the exit, below the
    // submission.
    std::unique_ptr<SGSSubmitIsland> holder;
    SGSExit* exit = nullptr;
};

TEST_F(ExitTest, AWinWithoutPointsIsStillFiledUnderItsMap)
{
    wonGame(0, 0);
    ASSERT_TRUE(runExit()) << exit->getStep();
    EXPECT_EQ(screenFake->results[0].mapId, 0);
    EXPECT_EQ(screenFake->results[0].totalScore, 0);
    ASSERT_EQ(player()->getMapRecordCount(GAME_MODE_ADVENTURE), 1);
    EXPECT_EQ(player()->getMapRecord(0, GAME_MODE_ADVENTURE)->mapId, 0);
    EXPECT_EQ(player()->isMapComplete(0), 1);
}

TEST_F(ExitTest, AStoredRecordIsReplacedOnlyByAHigherScore)
{
    const struct {
        const char* name;
        int32_t stored;
        int32_t score;
        int32_t kept;
        const char* word;
    } cases[] = {{"lower", 100, 50, 100, "OLD"}, {"equal", 50, 50, 50, "OLD"}, {"higher", 100, 150, 150, "NEW"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wonGame(1, c.score);
        // The two records are added only on the first pass; later passes overwrite record 1 in
        // place on the next line.
        if (player()->getMapRecordCount(GAME_MODE_ADVENTURE) == 0) {
            addRecord(0, 10, 1);
            addRecord(1, c.stored, 0);
        }
        *player()->getMapRecord(1, GAME_MODE_ADVENTURE) = SMapProgress{c.stored, 1, "OLD", 9.0f, 0, 0};
        // The word the fake screen reports as longest, which is stored only when the record is
        // replaced.
        screenFake->longest = "NEW";
        ASSERT_TRUE(runExit());
        const SMapProgress* stored = player()->getMapRecord(1, GAME_MODE_ADVENTURE);
        EXPECT_EQ(stored->totalScore, c.kept);
        EXPECT_EQ(stored->longestWord, c.word);
        // Replacing changes the record in place, so there are still two records.
        EXPECT_EQ(player()->getMapRecordCount(GAME_MODE_ADVENTURE), 2);
        EXPECT_EQ(screenFake->results[0].totalScore, c.score) << "the result shows this play";
    }
}

TEST_F(ExitTest, LeftOverItemsBecomeFivePointsEach)
{
    {
        // 30 points, plus 3 hammers and 1 clear at five points each, make 30 + 20 = 50.
        SGameState& g = wonGame(0, 30);
        button(U_ITEM_HAMMER)->setCount(3);
        button(U_ITEM_CLEAR)->setCount(1);
        ReportCapture reports;
        ASSERT_TRUE(runExit());
        EXPECT_EQ(g.scoreSprite->getRealScore(), 50);
        EXPECT_EQ(screenFake->results[0].totalScore, 50);
        for (int32_t item = 0; item < U_ITEM_COUNT; ++item)
            EXPECT_EQ(button(item)->getCount(), 0) << item;
        // The get-item sound is missing from the test resources, so its report shows that the exit
        // played it for the left-over items; with no items left, the second run has no such
        // report.
        EXPECT_TRUE(reports.contains("Resource not found: [gameGetItem]"));
    }
    SGameState& g = wonGame(0, 30);
    ReportCapture reports;
    ASSERT_TRUE(runExit());
    EXPECT_EQ(g.scoreSprite->getRealScore(), 30);
    EXPECT_FALSE(reports.contains("[gameGetItem]"));
}

TEST_F(ExitTest, AMapWithAnObjectiveOfAnotherKindEndsLikeAnExitMap)
{
    SGameState& g = wonGame(0, 10);
    // An objective type other than the tour map's exit objective, which must still reach the
    // result screen.
    g.mapState->mapObjectiveType = 5;
    EXPECT_TRUE(runExit()) << "stuck at step " << exit->getStep();
}

TEST_F(ExitTest, TheStoneBurstIsMadeFromACopyOfItsDescription)
{
    files.dir().write("fx/stoneExplode.kfx", "particleCount=4;\nrepeatDelay=2.0;\n");
    // The manager is destroyed so that it reads the file just written.
    SEmitterDataMgr::destroyInstance();
    wonGame(0, 10);
    holder = std::make_unique<SGSSubmitIsland>();
    holder->changeState(std::make_unique<SGSExit>());
    exit = dynamic_cast<SGSExit*>(holder->getChild());
    ASSERT_NE(exit->getEmitter(), nullptr);
    // The exit's emitter copy has -1 and 0.5, while the shared description below keeps the 4 and
    // 2.0 from the file.
    EXPECT_EQ(exit->getEmitter()->getDescription().particleCount, -1);
    EXPECT_FLOAT_EQ(exit->getEmitter()->getDescription().repeatDelay, 0.5f);
    // The emitter does not emit yet right after the exit state is entered.
    EXPECT_FALSE(exit->getEmitter()->isEmitting());
    SEmitterDataMgr* descriptions = SEmitterDataMgr::getInstance();
    const SEmitterData* shared = descriptions->getByName("stoneExplode");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->particleCount, 4);
    EXPECT_FLOAT_EQ(shared->repeatDelay, 2.0f);
    // Pairs the getByName above.
    descriptions->release("stoneExplode");
}

TEST_F(ExitTest, AMapCompletesOnlyWithEveryPetFree)
{
    wonGame(0, 10, 1);
    ASSERT_TRUE(runExit());
    EXPECT_EQ(player()->isMapComplete(0), 0);
    EXPECT_EQ(screenFake->results[0].complete, 0);
}

TEST_F(ExitTest, AnExitMapLeavesTheBeginGatesPetInItsPot)
{
    // The tour map's begin gate holds a pet; only its keyword map frees it.
    ASSERT_NE(GetPetIndex(ENTITY_BEGIN, 1), -1);
    wonGame(0, 10);
    ASSERT_TRUE(runExit());
    EXPECT_EQ(player()->getPetTypeUnlock(GetPetIndex(ENTITY_BEGIN, 1)), 0);
}

TEST_F(ExitTest, SurvivalMapsOpenWithTheAdventure)
{
    const struct {
        int32_t map;
        int32_t survivalRecords;
        int32_t after;
        int32_t current;
    } cases[] = {{0, 0, 1, 0}, {5, 1, 1, 0}, {6, 1, 2, 1}, {6, 2, 2, 0}, {45, 5, 6, 5}, {46, 6, 6, 0}};
    int32_t players = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        // A new profile for each case, so records from the case before do not carry over.
        ASSERT_TRUE(profiles->registerProfile("Player" + std::to_string(players++)));
        wonGame(c.map, 10);
        for (int32_t i = 0; i < c.survivalRecords; ++i)
            player()->addMapRecord(SMapProgress{0, i, "", 0.0f, 0, 0}, GAME_MODE_SURVIVAL);
        // The current survival map is reset to 0, so any change made by the exit shows up.
        player()->setCurrentMapId(0, GAME_MODE_SURVIVAL);
        ASSERT_TRUE(runExit());
        EXPECT_EQ(player()->getMapRecordCount(GAME_MODE_SURVIVAL), c.after);
        EXPECT_EQ(player()->getCurrentMap(GAME_MODE_SURVIVAL), c.current);
    }
}

TEST_F(ExitTest, TheWorldsPetIsFreedWhenAllItsEightMapsAreComplete)
{
    // Maps 0 to 6 complete; winning map 7 completes all eight.
    for (int32_t map = 0; map < 7; ++map)
        addRecord(map, 10, 1);
    wonGame(7, 10);
    ASSERT_TRUE(runExit());
    EXPECT_EQ(player()->getPetUnlock(0), 1);
    // The result screen's selected flag is set for the first freeing only.
    EXPECT_TRUE(screenFake->result->isSelected());

    // Only the first time.
    screenFake->result->setSelected(false);
    wonGame(7, 10);
    ASSERT_TRUE(runExit());
    EXPECT_FALSE(screenFake->result->isSelected());
}

TEST_F(ExitTest, AMilestoneMapShowsItsTipOnce)
{
    // Pairs of map and tip, with -1 for a map that has no tip.
    const std::array<std::pair<int32_t, int32_t>, 7> tips{
        {{1, 42}, {7, 30}, {15, 31}, {23, 32}, {31, 33}, {39, 34}, {2, -1}}};
    for (const auto& [map, tip] : tips)
        EXPECT_EQ(SGSExit::milestoneTip(map), tip) << map;
    // Tip 42 is marked unread first, so winning map 1 has to be what marks it read.
    player()->setItemTipRead(42, 0);
    addRecord(0, 10, 1);
    wonGame(1, 10);
    ASSERT_TRUE(runExit());
    EXPECT_EQ(player()->isItemTipRead(42), 1);
}

} // namespace
