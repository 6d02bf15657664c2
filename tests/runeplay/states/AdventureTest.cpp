// Whole adventure maps played by the real game-play states.
#include <gtest/gtest.h>

#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/sprites/PPotOfPetSprite.h"
#include "runeplay/sprites/PTargetCountSprite.h"
#include "runeplay/states/SGSBegin.h"
#include "runeplay/states/SGSSubmitIslandPet.h"
#include "tests/runeplay/states/StateFixture.h"

namespace
{

using statetest::StateTest;
using Cell = std::pair<int32_t, int32_t>;

// Plays the tour map from start to finish through the real game-play states, driven by the
// StateTest helpers. play starts a game, and submitWord lays and submits a word at a cell.
// untilNormal and runUntil step frames until a condition holds and return a positive count on
// success, and visited collects the names of the states entered. SetUp builds the tour map and
// writes a two-message chestTalk conversation beside it. The tests check several things: the
// opening reaches idle normal play, and each submission passes through the expected chain of
// states. They also check the hero's cell, item and pet counts, the result and the saved profile
// after the exit, and how a freed pet and its jar look frame by frame.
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
    // start enters SGSBegin at once, and reaching normal play must then take at least one frame.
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
    // The tour map holds one pet to free, and this count must fall to 0 by the end.
    const int32_t pets = g.objectiveSprite->targetCount->getCount();
    EXPECT_EQ(pets, 1);

    submitWord("AT", 4, 1);
    // Cleared after the word is submitted, so the list starts with the states that this submission
    // enters.
    visited.clear();
    ASSERT_GT(untilNormal(), 0) << statePath();
    using Names = std::vector<std::string>;
    // The warp runs both before and after the island's own action, which for the chest island is
    // the treasure state.
    EXPECT_EQ(visited, (Names{"SGSSubmitPre", "SGSSubmitPreTotal", "SGSSubmitIslandWarp", "SGSSubmitIslandTreasure",
                              "SGSSubmitIslandWarp", "SGSNormal"}));
    EXPECT_EQ(Cell(g.playerAIState->getCellX(), g.playerAIState->getCellY()), Cell(6, 3)) << "beside the chest";
    EXPECT_EQ(button(U_ITEM_HAMMER)->getCount(), 2) << "the chest's two hammers";
    // Island 1 opens after the first word.
    EXPECT_EQ(g.mapState->islands[1]->locked, 0);

    submitWord("TO", 9, 1);
    visited.clear();
    ASSERT_GT(untilNormal(), 0) << statePath();
    // The same warp chain as before, with the pet state as the island's action.
    EXPECT_EQ(visited, (Names{"SGSSubmitPre", "SGSSubmitPreTotal", "SGSSubmitIslandWarp", "SGSSubmitIslandPet",
                              "SGSSubmitIslandWarp", "SGSNormal"}));
    EXPECT_EQ(Cell(g.playerAIState->getCellX(), g.playerAIState->getCellY()), Cell(11, 3)) << "beside the pet";
    EXPECT_EQ(g.objectiveSprite->targetCount->getCount(), 0) << "the pet is free";
    EXPECT_EQ(player()->getPetTypeUnlock(0), 1);

    submitWord("AT", 14, 1);
    visited.clear();
    // The third word reaches the end gate, so play never returns to SGSNormal; the run waits for a
    // result screen instead.
    ASSERT_GT(runUntil([this]() { return !screenFake->results.empty(); }), 0) << statePath();
    // After SGSExit no second warp is entered.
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

// A freed pet leaves with its jar's release at once, as the keyword map's
// pet does: its own picture does not stand in the open jar while its
// balloons are read; the jar stays, open, with the release's effects.
TEST_F(AdventureTest, AFreedPetLeavesWithItsJarAtOnce)
{
    SGameState& g = play(GAME_MODE_ADVENTURE, "tour");
    g.start();
    ASSERT_GT(untilNormal(), 0);
    submitWord("AT", 4, 1);
    ASSERT_GT(untilNormal(), 0) << statePath();
    const int32_t petId = g.mapState->islands[2]->actionEntityId;
    const SMapEntity* pet = g.mapState->getEntity(petId);
    ASSERT_NE(pet, nullptr);
    ASSERT_EQ(pet->entityType, ENTITY_PET);
    ASSERT_NE(pet->sprite, nullptr);
    PPotOfPetSprite* pot = pet->potSprite;
    ASSERT_NE(pot, nullptr);
    // Counted before the freeing, so any later children beyond this number count as release
    // effects.
    const size_t jarParts = pot->getChildCount();

    // The player reads each balloon for a second.
    autoPlayer = false;
    submitWord("TO", 9, 1);
    int32_t released = 0, petShown = 0, balloonFrames = 0;
    size_t jarEffects = 0;
    ASSERT_GT(runUntil([&]() {
                  const SGSSubmitIslandPet* freeing = find<SGSSubmitIslandPet>();
                  const SMapEntity* still = g.mapState->getEntity(petId);
                  // Only frames from step 2 of the freeing state on are counted, and only while
                  // the pet entity still exists.
                  if (freeing && freeing->getStep() >= 2 && still) {
                      ++released;
                      // The bool adds 1 for each counted frame in which the pet's own sprite is
                      // shown.
                      petShown += still->sprite && still->sprite->isShown();
                      jarEffects = std::max(jarEffects, pot->getChildCount() - jarParts);
                  }
                  if (screenFake->box->isVisibleInTree() && ++balloonFrames % 60 == 0)
                      screenFake->closeBalloon();
                  return stateName() == "SGSNormal";
              }),
              0)
        << statePath();
    // At least 120 counted frames, enough for two balloons closed at 60 frames each.
    EXPECT_GE(released, 120) << "the thanks and the pet's page were read";
    EXPECT_EQ(petShown, 0) << "frames of the freed pet standing in its open jar";
    EXPECT_GT(jarEffects, 0u) << "the jar bursts open";
    // By the time normal play returns, the entity is removed from the map.
    EXPECT_EQ(g.mapState->getEntity(petId), nullptr) << "the pet is gone";
    EXPECT_EQ(g.objectiveSprite->targetCount->getCount(), 0) << "and counted free";
}

} // namespace
