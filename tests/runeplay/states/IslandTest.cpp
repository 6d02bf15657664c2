// The islands a word reaches: the warp state and the island actions.
#include <gtest/gtest.h>

#include <set>

#include "kzlib/KZRandom.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/sprites/PTargetCountSprite.h"
#include "runeplay/states/IslandActionSupport.h"
#include "runeplay/states/PetIndex.h"
#include "runeplay/states/SGSNormal.h"
#include "runeplay/states/SGSSubmitIslandWarp.h"
#include "runeplay/states/SGSSubmitPreOffland.h"
#include "runeplay/world/SEntityTypeData.h"
#include "tests/runeplay/states/StateFixture.h"

namespace
{

using statetest::StateTest;

// A keyword map: the begin island A (gate b with its pot), the orb chest
// island O (orb chest o) two cells of water to the right, and island Q with
// more orbs that no word reaches here.
std::string KeywordMapSource(int32_t chestOrbs, int32_t otherOrbs)
{
    // Each marks row lines up with the grid row of the same index, so b stands at (3,3) on A, o at
    // (8,3) on O, q at (19,4) on Q and s at (4,0) in the water. A two-letter word laid at columns
    // 4 and 5 of row 1 fills the water between A and O. Q lies further right, so no word laid from
    // A in these tests reaches it.
    return "world earth\nobjective keyword\ngrid\n"
           "....................\n"
           "AAAA..OOO...........\n"
           "AAAA..OOO...........\n"
           "AAAA..OOO.......QQQQ\n"
           "................QQQQ\n"
           "....................\n"
           "end\nmarks\n"
           "....s...............\n"
           "....................\n"
           "....................\n"
           "...b....o...........\n"
           "...................q\n"
           "....................\n"
           "end\n"
           "island A goal=b\n"
           "island O goal=o orbs=" +
           std::to_string(chestOrbs) +
           "\n"
           "island Q goal=q orbs=" +
           std::to_string(otherOrbs) +
           "\n"
           "entity s decor start\nentity b begin 1\nentity o orbchest 1\nentity q orbchest 1\n";
}

class IslandTest : public StateTest
{
  protected:
    SGameState& playFrom(int32_t mode, const std::string& map)
    {
        // Moves straight into SGSNormal(-1) instead of starting the map, so every test begins in
        // normal play. A check-points level is entered with a level number instead, as
        // SGSNormal(3) in PlayStatesTest.
        SGameState& g = play(mode, map);
        g.stateMachine.changeState(std::make_unique<SGSNormal>(-1));
        return g;
    }
    // On the keyword map this starts at the orbs of every island added together.
    PTargetCountSprite* counter() { return game->objectiveSprite->targetCount; }
};

TEST_F(IslandTest, AnIslandGivesItemsFromItsLeastToItsGreatestCount)
{
    // A fixed seed makes the 200 draws repeat from run to run. 200 draws are enough to see every
    // count in a range of three.
    KZRandom::seed(4711);
    SMapIsland island;
    // Kind 0 may give 1 to 3. Kind 1 has equal bounds and may only give 2. Kind 2 gives nothing.
    // Kind 3 has its bounds reversed (3 then 1), and must still give 1 to 3.
    island.minItemCount = {1, 2, 0, 3};
    island.maxItemCount = {3, 2, 0, 1};
    std::array<std::set<int32_t>, 4> seen;
    for (int32_t i = 0; i < 200; ++i) {
        PMessageItemCounts found;
        DrawIslandItems(island, found);
        // For each kind, collects every count the draws produced. The expectations below then
        // compare whole sets, so a missing or stray count fails.
        for (size_t k = 0; k < 4; ++k)
            seen[k].insert(found.usable[k]);
    }
    EXPECT_EQ(seen[0], (std::set<int32_t>{1, 2, 3}));
    EXPECT_EQ(seen[1], (std::set<int32_t>{2}));
    EXPECT_EQ(seen[2], (std::set<int32_t>{0}));
    EXPECT_EQ(seen[3], (std::set<int32_t>{1, 2, 3})) << "counts given the wrong way round still hold";
}

TEST_F(IslandTest, PetNumbersFollowTheirTables)
{
    // Each row is an entity kind, a type and the pet index expected. Pet types 0 and 16 fall
    // outside the table, and an end gate has no pet, so those three rows expect -1.
    const std::array<std::array<int32_t, 3>, 9> cases{{{ENTITY_PET, 1, 0},
                                                       {ENTITY_PET, 5, 6},
                                                       {ENTITY_PET, 9, 18},
                                                       {ENTITY_PET, 15, 16},
                                                       {ENTITY_PET, 16, -1},
                                                       {ENTITY_PET, 0, -1},
                                                       {ENTITY_BEGIN, 1, 5},
                                                       {ENTITY_BEGIN, 6, 20},
                                                       {ENTITY_END, 1, -1}}};
    for (const auto& [kind, type, pet] : cases)
        EXPECT_EQ(GetPetIndex(kind, type), pet) << kind << " " << type;
}

TEST_F(IslandTest, AFreedPetThanksTheHeroByName)
{
    buildMap("tour", statetest::TourMapSource());
    SGameState& g = playFrom(GAME_MODE_ADVENTURE, "tour");
    // Island 2 of the tour map is the one holding the pet.
    const SMapIsland* pets = g.mapState->findIsland(2);
    ASSERT_NE(pets, nullptr);
    EXPECT_EQ(TMapMessage::getIslandPetName(*pets), "Frog");
    EXPECT_EQ(TMapMessage::getPetThanks(*pets), "Thank you!");
}

struct OrbCase {
    const char* name;
    int32_t chestOrbs;
    int32_t otherOrbs;
    // Decides whether the keyword puzzle counts as solved by this submission.
    bool solve;
    // Forces the counter below the chest's orbs, as a map whose counts do
    // not add up would.
    int32_t counterOverride;
    // The state name the case waits for; it may be the current state or one nested inside it.
    const char* end;
    // The counter value expected once the chest has spent its orbs.
    int32_t remaining;
    // Compared with the one keyword opening the fake screen records for the submission.
    statetest::FakePlayScreen::Opening opening;
};

TEST_F(IslandTest, AnOrbChestSpendsItsOrbsOnTheKeyword)
{
    writeWords({"at"}, {"PELLO"});
    // Worked counts, with 3 orbs in the chest. Solved, 3+2 leaves 2 and the map exits. Unsolved
    // with 2 orbs elsewhere, 2 remain and play goes on. Unsolved with none elsewhere, 0 remain and
    // the game is over. With the counter forced to 1, it ends at 0 rather than below.
    const std::vector<OrbCase> cases = {
        {"solved: the map ends at the begin gate", 3, 2, true, -1, "SGSExit", 2, {3, 0}},
        {"orbs left", 3, 2, false, -1, "SGSNormal", 2, {3, 0}},
        {"the last orbs spent in vain", 3, 0, false, -1, "SGSGameOver", 0, {3, 1}},
        {"more orbs than the counter", 3, 0, false, 1, "SGSGameOver", 0, {3, 0}},
    };
    for (const OrbCase& c : cases) {
        SCOPED_TRACE(c.name);
        buildMap("orbs", KeywordMapSource(c.chestOrbs, c.otherOrbs));
        SGameState& g = playFrom(GAME_MODE_ADVENTURE, "orbs");
        // For example 3+2 = 5 in the first two cases, before any override.
        ASSERT_EQ(counter()->getCount(), c.chestOrbs + c.otherOrbs);
        if (c.counterOverride >= 0)
            counter()->setCount(c.counterOverride);
        puzzle.setShownWord("P@LLO");
        puzzle.setMissingLetters("E");
        solveKeywords = c.solve;
        // Cleared so the single opening expected below comes from this submission alone.
        screenFake->keywordOpenings.clear();
        submitWord("AT", 4, 1);
        // Cleared after the submission so the search for SGSSubmitIslandOrb sees only states
        // entered since.
        visited.clear();
        // The check against stateName() and inState() accepts the end state whether it is the
        // child itself or nested. The assertion expects a positive result within 3000 frames.
        ASSERT_GT(runUntil([this, &c]() { return stateName() == c.end || inState(c.end); }, 3000), 0) << statePath();
        EXPECT_NE(std::find(visited.begin(), visited.end(), "SGSSubmitIslandOrb"), visited.end());
        ASSERT_EQ(screenFake->keywordOpenings.size(), 1u);
        EXPECT_EQ(screenFake->keywordOpenings[0], c.opening);
        EXPECT_EQ(counter()->getCount(), c.remaining);
        if (std::string(c.end) == "SGSExit") {
            // The hero went home through the begin gate and the map ends.
            EXPECT_GT(runUntil([this]() { return !screenFake->results.empty(); }, 5000), 0) << statePath();
            // Type 1 of a begin gate maps to pet index 5 in the table checked above; that pet is
            // unlocked and map 0 is complete.
            EXPECT_EQ(player()->getPetTypeUnlock(GetPetIndex(ENTITY_BEGIN, 1)), 1);
            EXPECT_EQ(player()->isMapComplete(0), 1);
        }
        (void)g;
        // Cleared so the next case's wait for results cannot pass on this case's results.
        screenFake->results.clear();
    }
}

TEST_F(IslandTest, AFreeIslandSinksAndLeavesAnItemWhereItsMarkerStood)
{
    writeWords({"cat"}, {});
    // F covers columns 7 to 9 of rows 1 to 3, with its marker f at (9,3). CAT laid down column 4
    // reaches across the water to F.
    buildMap("free", "world earth\nobjective exit\ngrid\n"
                     "................\nAAAA...FFF......\nAAAA...FFF......\nAAAA...FFF......\n"
                     "..............BB\n..............BB\nend\nmarks\n"
                     "................\n................\n................\n"
                     "...b.....f......\n................\n...............e\nend\n"
                     "island A goal=b\nisland F goal=f\nisland B goal=e\n"
                     "entity b begin 1\nentity f free 1\nentity e end 1\n");
    SGameState& g = playFrom(GAME_MODE_ADVENTURE, "free");
    submitWord("CAT", 4, 1);
    visited.clear();
    ASSERT_GT(untilNormal(3000), 0) << statePath();
    EXPECT_NE(std::find(visited.begin(), visited.end(), "SGSSubmitIslandFree"), visited.end());
    // All nine former island cells must now be plain water with no island id.
    for (int32_t x = 7; x <= 9; ++x)
        for (int32_t y = 1; y <= 3; ++y) {
            EXPECT_EQ(g.mapState->getCellIslandId(x, y), -1) << x << "," << y;
            EXPECT_TRUE(g.mapState->isEmptyCell(x, y)) << x << "," << y;
        }
    // Whatever the drawn item is, it lies on the cell where the marker f stood, and its kind is
    // between 6 and 10 inclusive.
    const int32_t dropped = GetItemKindAt(*g.mapState, 9, 3);
    EXPECT_GE(dropped, 6);
    EXPECT_LE(dropped, 10);
    // The map cursor is moved onto the dropped item.
    EXPECT_EQ(screenFake->cursorX, 9);
    EXPECT_EQ(screenFake->cursorY, 3);
}

TEST_F(IslandTest, EveryIslandReachedRefillsTheGaugeAndGetsItsTurn)
{
    writeWords({"cat"}, {});
    // C covers columns 5 to 7 and D columns 9 to 11. Column 4 is the water between A and C, and
    // column 8 the water between C and D.
    buildMap("two", "world earth\nobjective exit\ngrid\n"
                    "................\nAAAA.CCC.DDD....\nAAAA.CCC.DDD....\nAAAA.CCC.DDD....\n"
                    "..............BB\n..............BB\nend\nmarks\n"
                    "................\n................\n................\n"
                    "...b...c...d....\n................\n...............e\nend\n"
                    "island A goal=b\nisland C goal=c\nisland D goal=d\nisland B goal=e\n"
                    "entity b begin 1\nentity c treasure 1\nentity d treasure 1\nentity e end 1\n");
    SGameState& g = playFrom(GAME_MODE_ADVENTURE, "two");
    // 3000 frames drain the gauge below 60% so that a full gauge afterwards must come from the
    // refills.
    for (int32_t i = 0; i < 3000; ++i)
        frame();
    ASSERT_LT(g.gaugeSprite->getPercent(), 60);
    // Two column words in one submission, the second reaching on from the
    // island the first reaches.
    lay("CAT", 4, 1, true);
    lay("CAT", 8, 1, true);
    frame();
    ASSERT_TRUE(g.wordTable->canSubmit());
    // Island ids in the order reached: 1 by the first CAT, 2 by the second.
    EXPECT_EQ(g.wordTable->getReachedIslands(), (std::vector<int32_t>{1, 2}));
    g.submit();
    visited.clear();
    ASSERT_GT(untilNormal(5000), 0) << statePath();
    // One treasure action per island reached.
    EXPECT_EQ(std::count(visited.begin(), visited.end(), "SGSSubmitIslandTreasure"), 2);
    // Ten points add ten seconds of 120: only the refills fill it up.
    EXPECT_EQ(g.gaugeSprite->getPercent(), 100);
}

// Broken goals in map data: an island whose goal is gone, and goals of a
// kind that has no action. Each is skipped and play goes on.
TEST_F(IslandTest, AnIslandWithoutAUsableGoalIsSkipped)
{
    writeWords({"at"}, {});
    buildMap("tour", statetest::TourMapSource());
    // Each case either drops the chest island's goal or changes the kind of its goal entity. Only
    // the begin gate kind also raises a platform alert.
    const struct {
        const char* name;
        int32_t kind;
        bool assertion;
    } cases[] = {{"no goal", -1, false},
                 {"a decoration water item", ENTITY_OFFLAND_DECOR, false},
                 {"an unknown kind", 12, false},
                 {"a begin gate", ENTITY_BEGIN, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SGameState& g = playFrom(GAME_MODE_ADVENTURE, "tour");
        // Island 1 of the tour map is the chest island, whose treasure action would otherwise run.
        SMapIsland* chestIsland = g.mapState->findIsland(1);
        ASSERT_NE(chestIsland, nullptr);
        if (c.kind == -1)
            chestIsland->actionEntityId = -1;
        else
            g.mapState->getEntity(chestIsland->actionEntityId)->entityType = c.kind;
        // Counted before the submission so each case compares only the alerts it raised itself.
        const size_t alerts = platform.alerts().shown().size();
        submitWord("AT", 4, 1);
        visited.clear();
        ASSERT_GT(untilNormal(3000), 0) << statePath();
        EXPECT_EQ(std::count(visited.begin(), visited.end(), "SGSSubmitIslandTreasure"), 0);
        // A skipped island is left unlocked.
        EXPECT_EQ(chestIsland->locked, 0);
        EXPECT_EQ(platform.alerts().shown().size(), alerts + (c.assertion ? 1 : 0));
    }
}

} // namespace
