// The submission: settling the scroll, the definition shown, the tile
// explosions, the shared effect descriptions, and the Sbooky who eats a word.
#include <gtest/gtest.h>

#include "runeplay/states/GiveItem.h"
#include "runeplay/states/SGSNormal.h"
#include "runeplay/states/SGSSubmitPre.h"
#include "runeplay/states/SGSSubmitPreOffland.h"
#include "runeplay/world/SEmitterDataMgr.h"
#include "tests/runeplay/core/DictFixture.h"
#include "tests/runeplay/states/StateFixture.h"
#include "tests/support/ReportCapture.h"

namespace
{

using statetest::Item;
using statetest::ScoringMap;
using statetest::StateTest;

// Tests of the word submission states, driven through the StateTest fixture: a test writes a
// dictionary, builds a small "board" map with item kinds set on cells, and plays it in adventure
// mode from normal play. Most tests then submit a word at a cell and step frames until play is
// back in SGSNormal. Checks read the word table, the move table, the score sprite, the item kinds
// on the map and the fake screen's effects.
constexpr int32_t COIN = 5;
constexpr int32_t SBOOKY = 11;

class SubmissionTest : public StateTest
{
  protected:
    // Builds the map from the items and forces SGSNormal at once, so a word can be submitted on
    // the first frame without waiting for the level's opening.
    SGameState& playOn(const std::vector<Item>& items)
    {
        buildMap("board", ScoringMap(items));
        SGameState& g = play(GAME_MODE_ADVENTURE, "board");
        g.stateMachine.changeState(std::make_unique<SGSNormal>(-1));
        return g;
    }
    // The state only borrows the dictionary; the fixture's dict owns it, so the new KZDict must
    // replace the old one before play begins for its definitions to be read.
    void writeDefinedDictionary(const std::vector<DictFixtureEntry>& entries)
    {
        WriteDictFixture(files.dir(), entries, {});
        dict = std::make_unique<KZDict>();
        state.dict = dict.get();
    }
};

TEST_F(SubmissionTest, TheSbookyTakesBackExactlyTheLastSubmission)
{
    writeDictionary({"cat", "to"});
    // CAT at (4,1) fills cells 4 to 6 of row 1 and touches no item, while TO at (4,3) covers both
    // the coin and the Sbooky.
    SGameState& g = playOn({{4, 3, COIN}, {5, 3, SBOOKY}});
    submitWord("CAT", 4, 1);
    ASSERT_GT(untilNormal(), 0);
    const int32_t score = g.scoreSprite->getRealScore();
    ASSERT_EQ(score, 5);

    submitWord("TO", 4, 3);
    // Cleared here so that only the states of the second submission are compared.
    visited.clear();
    ASSERT_GT(untilNormal(), 0) << statePath();
    EXPECT_EQ(visited, (std::vector<std::string>{"SGSSubmitPre", "SGSSbookyUndo", "SGSNormal"}));
    // The eaten word is gone from the board and the walk table, and scored
    // nothing; the word before it stays.
    for (int32_t x : {4, 5}) {
        EXPECT_EQ(g.wordTable->getSubmittedCell(x, 3), nullptr) << x;
        EXPECT_EQ(g.mapState->moveTable->getCode(x, 3), MOVE_BLOCKED) << x;
    }
    for (int32_t x : {4, 5, 6}) {
        ASSERT_NE(g.wordTable->getSubmittedCell(x, 1), nullptr) << x;
        EXPECT_NE(g.mapState->moveTable->getCode(x, 1), MOVE_BLOCKED) << x;
    }
    // The score is still 5: TO added nothing, and CAT's points were not taken back.
    EXPECT_EQ(g.scoreSprite->getRealScore(), score);
    // The Sbooky is used up; the coin under the other tile is not.
    EXPECT_EQ(GetItemKindAt(*g.mapState, 5, 3), 0);
    EXPECT_EQ(GetItemKindAt(*g.mapState, 4, 3), COIN);
    EXPECT_EQ(g.wordTable->getPlacedCount(), 0);
    // Taken back once only: a second undo has nothing left to take.
    EXPECT_FALSE(g.wordTable->undoSubmit());
}

TEST_F(SubmissionTest, TwoSbookiesUnderOneWordBothGo)
{
    writeDictionary({"tot"});
    // TOT from (4,1) covers cells 4, 5 and 6, so both Sbookies lie under the one word.
    SGameState& g = playOn({{4, 1, SBOOKY}, {6, 1, SBOOKY}});
    submitWord("TOT", 4, 1);
    ASSERT_GT(untilNormal(), 0);
    EXPECT_EQ(GetItemKindAt(*g.mapState, 4, 1), 0);
    EXPECT_EQ(GetItemKindAt(*g.mapState, 6, 1), 0);
    EXPECT_EQ(g.scoreSprite->getRealScore(), 0);
}

TEST_F(SubmissionTest, TheFirstWordOfThreeLettersOrMoreWithADefinitionIsExplained)
{
    writeDefinedDictionary({{"at", {{{"A place."}, {}, {}, {}}}},
                            {"cat", {{{"A small pet.", "A second meaning."}, {{"To hiss."}}, {}, {}}}},
                            {"soon", {{{}, {}, {}, {{"Before long."}}}}}});
    auto word = [](const char* text) {
        SFoundWord w;
        w.text = text;
        return w;
    };
    SFoundWord at = word("AT"), cat = word("CAT"), soon = word("SOON"), none = word("XYZ");
    // AT is skipped for having two letters, so CAT gives the answer: only its first meaning from
    // the first group, shown as (n.), while the second meaning and the second group are left out.
    EXPECT_EQ(SGSSubmitPre::findDefinitionText({&at, &cat}), "CAT\n(n.) A small pet.");
    // XYZ has no entry and SOON comes before CAT, so SOON wins; its one meaning sits in the fourth
    // group, shown as (adv.).
    EXPECT_EQ(SGSSubmitPre::findDefinitionText({&none, &soon, &cat}), "SOON\n(adv.) Before long.");
    EXPECT_EQ(SGSSubmitPre::findDefinitionText({&at, &none}), "");
}

TEST_F(SubmissionTest, TheDefinitionStaysOverThePlayScreenUntilTheNextSubmission)
{
    writeDefinedDictionary({{"at", {{{"A place."}, {}, {}, {}}}}, {"cat", {{{"A small pet."}, {}, {}, {}}}}});
    playOn({});
    submitWord("CAT", 4, 1);
    ASSERT_GT(untilNormal(), 0);
    // The one child is the definition note for CAT.
    EXPECT_EQ(screenFake->effects->getChildCount(), 1u);
    // A word of two letters is not explained, and the old note goes.
    submitWord("AT", 4, 3);
    ASSERT_GT(untilNormal(), 0);
    EXPECT_EQ(screenFake->effects->getChildCount(), 0u);
}

TEST_F(SubmissionTest, TheMapSnapsToAWholeColumnBeforeTheWordsAreSubmitted)
{
    writeDictionary({"cat"});
    const struct {
        int32_t offset;
        int32_t column;
    } cases[] = {{0, 0}, {12, 0}, {13, 1}, {25, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        SGameState& g = playOn({});
        g.mapSprite->scrollBy(c.offset);
        // A column is 26 offset units: an offset up to 12 snaps back to column 0, and 13 or more
        // (half a column) snaps forward to column 1.
        ASSERT_EQ(g.mapSprite->getScrollOffset(), c.offset % 26);
        submitWord("CAT", 4, 1);
        // One frame of the submission is enough for the snap.
        frame();
        EXPECT_EQ(g.mapSprite->getScrollOffset(), 0);
        EXPECT_EQ(g.mapSprite->getScrollColumn(), c.column);
        EXPECT_GT(untilNormal(), 0);
    }
}

TEST_F(SubmissionTest, EveryTileExplodesInItsWorldsLookAndAnUnknownWorldExplodesNothing)
{
    writeDictionary({"cat"});
    {
        playOn({});
        ReportCapture reports;
        submitWord("CAT", 4, 1);
        ASSERT_GT(untilNormal(), 0);
        // The board has no world set, so the earth look is asked for; the missing resource report
        // proves the lookup was made.
        EXPECT_TRUE(reports.contains("Resource not found: [earthExplode]"));
    }
    SGameState& g = playOn({});
    // World 9 has no explode effect, so the empty name must not be looked up at all.
    g.mapState->mapWorldType = 9;
    ReportCapture reports;
    submitWord("CAT", 4, 1);
    ASSERT_GT(untilNormal(), 0);
    EXPECT_FALSE(reports.contains("Resource not found: []"));
    EXPECT_EQ(GetExplodeEffectName(9), "");
    EXPECT_EQ(GetExplodeEffectName(-1), "");
    EXPECT_EQ(GetExplodeEffectName(3), "cystExplode");
    EXPECT_EQ(g.scoreSprite->getRealScore(), 5) << "scored all the same";
}

TEST_F(SubmissionTest, TheFirstPointsOfAPlayerWhoNeverReadTheirTipWaitBeforeThePraise)
{
    writeDictionary({"cat", "to"});
    player()->setItemTipRead(20, 0);
    playOn({});
    submitWord("CAT", 4, 1);
    // Counts frames until the submission reaches SGSSubmitIsland.
    const int32_t first = runUntil([this]() { return inState("SGSSubmitIsland"); });
    // At 60 frames a second, 150 frames are the 2.5 second wait for an unread tip.
    EXPECT_GT(first, 150) << "2.5 seconds";
    ASSERT_GT(untilNormal(), 0);
    EXPECT_EQ(player()->isItemTipRead(20), 1) << "normal play showed the tip";
    submitWord("TO", 4, 3);
    const int32_t second = runUntil([this]() { return inState("SGSSubmitIsland"); });
    EXPECT_GT(second, 0);
    // With the tip read, the second word reaches SGSSubmitIsland within a few frames.
    EXPECT_LT(second, 10);
}

TEST_F(SubmissionTest, GivingItemsLeavesTheSharedSparkDescriptionAsItWas)
{
    files.dir().write("fx/getItem.kfx", "emitterPosX=1;\nemitterPosY=2;\nemitterWidth=3;\nemitterHeight=4;\n"
                                        "particleCount=6;\n");
    // Drops the loaded descriptions so the file written above is read anew.
    SEmitterDataMgr::destroyInstance();
    playOn({});
    GiveItem(U_ITEM_HAMMER, 2);
    GiveItem(U_ITEM_MAGIC_TILE, 1);
    EXPECT_EQ(button(U_ITEM_HAMMER)->getCount(), 2);
    EXPECT_EQ(player()->getAdvUnlockId(U_ITEM_HAMMER), 1);
    EXPECT_EQ(player()->getAdvUnlockId(U_ITEM_CLEAR), 0);
    // The single child is the spark shown on the hammer's button.
    ASSERT_EQ(button(U_ITEM_HAMMER)->getFrontLayer()->getChildCount(), 1u);
    SEmitterDataMgr* descriptions = SEmitterDataMgr::getInstance();
    const SEmitterData* shared = descriptions->getByName("getItem");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->emitterPosX, 1);
    EXPECT_EQ(shared->emitterPosY, 2);
    EXPECT_EQ(shared->emitterWidth, 3);
    EXPECT_EQ(shared->emitterHeight, 4);
    // Balances the getByName above, so the test leaves the description's use count as it found it.
    descriptions->release("getItem");
    // Nothing for another kind or no count.
    GiveItem(U_ITEM_COUNT, 1);
    GiveItem(U_ITEM_CLEAR, 0);
    EXPECT_EQ(button(U_ITEM_CLEAR)->getCount(), 0);
    EXPECT_EQ(player()->getAdvUnlockId(U_ITEM_CLEAR), 0);
}

} // namespace
