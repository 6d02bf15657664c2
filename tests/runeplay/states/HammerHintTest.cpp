// The hammer and the hint hat on the board.
#include <gtest/gtest.h>

#include "runeplay/states/HintSearch.h"
#include "runeplay/states/SGSNormal.h"
#include "runeplay/states/SGSUseHammer.h"
#include "runeplay/states/SGSUseHintHat.h"
#include "tests/runeplay/states/StateFixture.h"
#include "tests/support/ReportCapture.h"

namespace
{

using statetest::StateTest;

// Covers the hammer and the hint hat on a board map. playOn builds the map, from ScoringMap unless
// a source is given, and switches straight into SGSNormal. submitNow submits a word and waits for
// normal play. setRack and rackLetters write the word bar, with a space as a blank tile, and read
// back its letters, skipping empty slots. The hammer state is entered with a cell and returns to
// normal play within changeState. It removes the submitted cell and marks it hammered, and a cell
// with no submitted cell is left alone. The hint tests go through the hat state or call FindHint
// directly with a start cell. They check the chosen word and direction and the ways a search
// fails: a walled-in cell, an empty cell or a rack of blanks.
class HammerHintTest : public StateTest
{
  protected:
    // Normal play on the board map; source changes the map.
    SGameState& playOn(int32_t mode = GAME_MODE_ADVENTURE, const std::string& source = "")
    {
        buildMap("board", source.empty() ? statetest::ScoringMap({}) : source);
        SGameState& g = play(mode, "board");
        g.stateMachine.changeState(std::make_unique<SGSNormal>(-1));
        return g;
    }
    void submitNow(const std::string& word, int32_t x, int32_t y, bool down = false)
    {
        submitWord(word, x, y, down);
        ASSERT_GT(untilNormal(), 0) << statePath();
    }
    void setRack(const std::string& letters)
    {
        game->wordBar->clear();
        for (char letter : letters) {
            auto tile = gametest::RackTile(letter);
            if (letter == ' ')
                tile->type = WORDCELL_BLANK;
            // The rack must accept every tile; a non-null return fails the test.
            ASSERT_EQ(game->wordBar->addTile(std::move(tile)), nullptr);
        }
    }
    std::string rackLetters()
    {
        std::string letters;
        for (int32_t slot = 0; slot < game->wordBar->getSlotCount(); ++slot)
            if (const char letter = game->wordBar->getLetterAt(slot))
                letters.push_back(letter);
        return letters;
    }
};

TEST_F(HammerHintTest, TheHammerBreaksOneSubmittedCell)
{
    writeWords({"cat"}, {});
    SGameState& g = playOn();
    // CAT sits on cells 4, 5 and 6 of row 1, so cell 5 holds the A.
    submitNow("CAT", 4, 1);
    ReportCapture reports;
    g.stateMachine.changeState(std::make_unique<SGSUseHammer>(5, 1, 0));
    EXPECT_EQ(stateName(), "SGSNormal");
    EXPECT_TRUE(reports.contains("[gameUseHammer]"));
    EXPECT_EQ(g.wordTable->getSubmittedCell(5, 1), nullptr);
    EXPECT_NE(g.wordTable->getSubmittedCell(4, 1), nullptr);
    EXPECT_NE(g.wordTable->getSubmittedCell(6, 1), nullptr);
    EXPECT_TRUE(g.mapState->moveTable->isHammered(5, 1));
    EXPECT_FALSE(g.mapState->moveTable->isHammered(4, 1));
    // A hammered cell is free again for a new tile.
    EXPECT_TRUE(g.canPlace(5, 1)) << "a new tile may go where the cell was";

    // A cell without a submitted cell is left alone, without a sound.
    reports.clear();
    g.stateMachine.changeState(std::make_unique<SGSUseHammer>(8, 1, 0));
    EXPECT_FALSE(reports.contains("[gameUseHammer]"));
    EXPECT_FALSE(g.mapState->moveTable->isHammered(8, 1));
    // With no submitted cell at 8, 1 the hammer cannot be used there.
    EXPECT_FALSE(CanUseHammerAt(8, 1));
    frame();
    EXPECT_EQ(stateName(), "SGSNormal");
}

TEST_F(HammerHintTest, TheHintHatLaysAWordFromTheRackThatMayBeSubmitted)
{
    // The search follows the dictionary from prefix to prefix.
    writeWords({"at", "to", "top", "tops"}, {}, true);
    SGameState& g = playOn();
    // Laid downwards, so the A is at 4, 1 and the T at 4, 2.
    submitNow("AT", 4, 1, true);
    // From the T at 4, 2 the hat lays O, P and S to its right, making TOPS and leaving X and Z on
    // the rack.
    setRack("XOZPS");
    g.showHintIcon();
    g.stateMachine.changeState(std::make_unique<SGSUseHintHat>(4, 2, 1));
    EXPECT_FALSE(g.isHintIconVisible());
    EXPECT_EQ(stateName(), "SGSNormal");
    const std::string expected = "OPS";
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_NE(g.wordTable->getTileAt(5 + i, 2), nullptr) << i;
        EXPECT_EQ(g.wordTable->getTileAt(5 + i, 2)->letter, expected[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(rackLetters(), "XZ");
    frame();
    EXPECT_TRUE(g.wordTable->canSubmit());
    // After use the hint icon is back on frame 0.
    EXPECT_EQ(g.getHintIcon()->getFrame(), 0);
}

TEST_F(HammerHintTest, WithoutAHintTheHatIsGivenBack)
{
    writeWords({"cat", "at", "to"}, {}, true);
    SGameState& g = playOn();
    submitNow("CAT", 4, 1);
    // Cells on both sides and one below: no way for a word.
    ASSERT_EQ(g.wordTable->placeTile(gametest::RackTile('O'), 5, 2), nullptr);
    setRack("TOTOT");
    button(U_ITEM_HINT)->setCount(0);
    g.stateMachine.changeState(std::make_unique<SGSUseHintHat>(5, 1, 0));
    // The hat count goes from 0 back to 1.
    EXPECT_EQ(button(U_ITEM_HINT)->getCount(), 1);
    EXPECT_EQ(g.wordTable->getPlacedCount(), 1);
    // Not on a submitted cell, and a rack of blanks: no hint either.
    std::string word;
    int32_t direction = -1;
    EXPECT_FALSE(FindHint(8, 1, 0, word, direction));
    setRack("     ");
    EXPECT_FALSE(FindHint(4, 1, 0, word, direction));
    // A failed search leaves direction untouched.
    EXPECT_EQ(direction, -1);
}

TEST_F(HammerHintTest, AHintNeverFillsTheLastFreeCellOfItsRun)
{
    // The search follows the dictionary from prefix to prefix.
    writeWords({"at", "to", "top", "tops"}, {}, true);
    SGameState& g = playOn();
    submitNow("AT", 4, 1, true);
    // Three free cells to the right of the T, then a tile.
    ASSERT_EQ(g.wordTable->placeTile(gametest::RackTile('Z'), 8, 2), nullptr);
    setRack("OPS");
    std::string word;
    int32_t direction = -1;
    ASSERT_TRUE(FindHint(4, 2, 0, word, direction));
    EXPECT_EQ(word, "top");
    EXPECT_EQ(direction, HINT_RIGHT);
}

TEST_F(HammerHintTest, AWalledInCellBelowAHammeredOneGrowsDownwards)
{
    writeWords({"at", "cat"}, {}, true);
    // A rock on the water right of column 4, row 2.
    const std::string source = "world earth\nobjective exit\ngrid\n"
                               "................\nAAAA............\nAAAA............\nAAAA............\n"
                               "..............BB\n..............BB\nend\nmarks\n"
                               "................\n................\n......r.........\n"
                               "...b............\n................\n...............e\nend\n"
                               "island A goal=b\nisland B goal=e\n"
                               "entity b begin 1\nentity e end 1\nentity r waterdecor 1\n";
    SGameState& g = playOn(GAME_MODE_ADVENTURE, source);
    ASSERT_TRUE(g.mapState->isOnOfflandDecor(5, 2));
    submitNow("CAT", 4, 1, true);
    // Removing the C and the T leaves the A at 4, 2 with the rock at 5, 2 on its right, so the
    // hint grows down into 4, 3 and makes AT.
    ASSERT_TRUE(g.wordTable->removeSubmittedCell(4, 1));
    ASSERT_TRUE(g.wordTable->removeSubmittedCell(4, 3));
    setRack("TXQ");
    std::string word;
    int32_t direction = -1;
    ASSERT_TRUE(FindHint(4, 2, 0, word, direction));
    EXPECT_EQ(word, "at");
    EXPECT_EQ(direction, HINT_DOWN);
}

TEST_F(HammerHintTest, InSurvivalAHintStaysOnTheVisibleColumns)
{
    writeWords({"charm", "ma", "at", "ats", "atsq", "atsqx"}, {}, true);
    const struct {
        int32_t mode;
        const char* word;
    } cases[] = {{GAME_MODE_ADVENTURE, "atsqx"}, {GAME_MODE_SURVIVAL, "atsq"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        SGameState& g = playOn(c.mode);
        // Laid and submitted straight on the board: a survival submission
        // would scroll the board first.
        lay("CHARM", 4, 1);
        lay("A", 8, 2);
        g.wordTable->evaluate();
        ASSERT_TRUE(g.wordTable->canSubmit());
        // The two words are CHARM and MA.
        EXPECT_EQ(g.wordTable->submit().size(), 2u);
        g.wordTable->clearSubmittedTiles();
        setRack("TSXZQ");
        std::string word;
        int32_t direction = -1;
        ASSERT_TRUE(FindHint(8, 2, 0, word, direction));
        // From the A at 8, 2, ATSQX would end on column 12; survival stops at ATSQ on column 11,
        // while adventure takes all five letters.
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(direction, HINT_RIGHT);
    }
}

} // namespace
