// Whole adventure maps played by the real game-play states.
#include <gtest/gtest.h>

#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/sprites/PTargetCountSprite.h"
#include "runeplay/states/SGSBegin.h"
#include "tests/runeplay/states/StateFixture.h"

namespace
{

using statetest::StateTest;
using Cell = std::pair<int32_t, int32_t>;

class AdventureTest : public StateTest
{
  protected:
    void SetUp() override
    {
        StateTest::SetUp();
        buildMap("tour", statetest::TourMapSource());
        files.dir().write("res/maps/text/chestTalk.kzcv",
                          "messageCount=2;\nmessage.0.text=A chest!;\nmessage.0.talker=player;\n"
                          "message.1.text=Let us open it.;\nmessage.1.talker=player;\n");
    }
};

TEST_F(AdventureTest, TheOpeningBringsTheHeroInAndStartsNormalPlay)
{
    SGameState& g = play(GAME_MODE_ADVENTURE, "tour");
    g.start();
    ASSERT_EQ(stateName(), "SGSBegin");
    EXPECT_GT(untilNormal(), 0);
    EXPECT_EQ(g.playerAIState->getState(), PLAYERSTATE_IDLE);
    EXPECT_EQ(screenFake->cursorX, 4);
    EXPECT_EQ(screenFake->cursorY, 0);
    EXPECT_TRUE(screenFake->cursorShown);
    EXPECT_TRUE(screenFake->bar->isShown());
    EXPECT_TRUE(screenFake->sliderWin->isEnabled());
}

TEST_F(AdventureTest, AWholeMapToTheExitPastAChestAndAPet)
{
    SGameState& g = play(GAME_MODE_ADVENTURE, "tour");
    g.start();
    ASSERT_GT(untilNormal(), 0);
    const int32_t pets = g.objectiveSprite->targetCount->getCount();
    EXPECT_EQ(pets, 1);

    submitWord("AT", 4, 1);
    visited.clear();
    ASSERT_GT(untilNormal(), 0) << statePath();
    using Names = std::vector<std::string>;
    EXPECT_EQ(visited, (Names{"SGSSubmitPre", "SGSSubmitPreTotal", "SGSSubmitIslandWarp", "SGSSubmitIslandTreasure",
                              "SGSSubmitIslandWarp", "SGSNormal"}));
    EXPECT_EQ(Cell(g.playerAIState->getCellX(), g.playerAIState->getCellY()), Cell(6, 3)) << "beside the chest";
    EXPECT_EQ(button(U_ITEM_HAMMER)->getCount(), 2) << "the chest's two hammers";
    EXPECT_EQ(g.mapState->islands[1]->locked, 0);

    submitWord("TO", 9, 1);
    visited.clear();
    ASSERT_GT(untilNormal(), 0) << statePath();
    EXPECT_EQ(visited, (Names{"SGSSubmitPre", "SGSSubmitPreTotal", "SGSSubmitIslandWarp", "SGSSubmitIslandPet",
                              "SGSSubmitIslandWarp", "SGSNormal"}));
    EXPECT_EQ(Cell(g.playerAIState->getCellX(), g.playerAIState->getCellY()), Cell(11, 3)) << "beside the pet";
    EXPECT_EQ(g.objectiveSprite->targetCount->getCount(), 0) << "the pet is free";
    EXPECT_EQ(player()->getPetTypeUnlock(0), 1);

    submitWord("AT", 14, 1);
    visited.clear();
    ASSERT_GT(runUntil([this]() { return !screenFake->results.empty(); }), 0) << statePath();
    EXPECT_EQ(visited, (Names{"SGSSubmitPre", "SGSSubmitPreTotal", "SGSSubmitIslandWarp", "SGSExit"}));
    const SMapProgress& result = screenFake->results[0];
    // Three words of two points, and two hammers left over at five each.
    EXPECT_EQ(result.totalScore, 16);
    EXPECT_EQ(result.mapId, 0);
    EXPECT_EQ(result.longestWord, "AT");
    EXPECT_EQ(result.complete, 1);
    ASSERT_EQ(player()->getMapRecordCount(GAME_MODE_ADVENTURE), 1);
    EXPECT_EQ(player()->getMapRecord(0, GAME_MODE_ADVENTURE)->totalScore, 16);
    EXPECT_EQ(player()->isMapComplete(0), 1);
    // Saved: the player's files hold the record and the freed pet.
    SProfileMgr saved;
    ASSERT_TRUE(saved.loadProfile("Pia"));
    ASSERT_NE(saved.getCurrentProfile()->getMapRecord(0, GAME_MODE_ADVENTURE), nullptr);
    EXPECT_EQ(saved.getCurrentProfile()->getMapRecord(0, GAME_MODE_ADVENTURE)->totalScore, 16);
    EXPECT_EQ(saved.getCurrentProfile()->getPetTypeUnlock(0), 1);
    // Completing the first map opens the first survival map.
    EXPECT_EQ(player()->getMapRecordCount(GAME_MODE_SURVIVAL), 1);
}

} // namespace
