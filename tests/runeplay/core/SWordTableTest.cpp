/*
 * Tests the word board that cuts laid tiles into words, checks them against the dictionary, links
 * them to islands and turns them into walkable submitted cells. Most tests load a map through the
 * WordTableTest fixture, lay tiles with lay(), and then call evaluate() before reading found
 * words, canSubmit() or reached islands. They also use submitWords() to turn tiles into submitted
 * cells on the move table. Later tests check taking tiles back, the hammer and undo, scrolling the
 * whole board left, and drawing a placed tile green. Results depend on call order: anything read
 * before evaluate() does not reflect the tiles just laid.
 */
#include "runeplay/core/SWordTable.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZSurface.h"
#include "runeplay/core/SMagicTileState.h"
#include "runeplay/core/SWordBar.h"
#include "runeplay/world/SMoveTable.h"
#include "tests/runeplay/core/WordTableFixture.h"
#include "tests/support/SpriteFixtures.h"

namespace
{

using wordtabletest::Lay;
using wordtabletest::Tile;
using wordtabletest::WordTableTest;

// Island index that getReachedIslands reports when a word on the exit map spans the water to the
// far island.
constexpr int32_t ISLAND_B = 1;

// Expected text of one found word, with valid and connected compared as the integers 0 or 1 that
// SFoundWord holds.
struct Found {
    std::string letters;
    int32_t valid;
    int32_t connected;
};

// One board scenario: words submitted first, then tiles laid and evaluated, the found words in the
// order getFoundWords returns them, whether submitting is allowed, and which islands are reached.
struct BoardCase {
    const char* name;
    std::vector<Lay> submittedBefore;
    std::vector<Lay> placed;
    std::vector<Found> found;
    bool canSubmit;
    std::vector<int32_t> reached;
};

TEST_F(WordTableTest, EvaluationCutsWordsConnectsThemAndChecksThem)
{
    // In a Lay, a lower-case letter is a blank that took that letter and '_' is a blank with none;
    // found text shows these in upper case and as a space. A lone tile is read both across and
    // down, so it yields two one-letter words, neither valid.
    const std::vector<BoardCase> cases = {
        {"a word bridging the gap reaches the far island", {}, {{"BATS", 4, 1}}, {{"BATS", 1, 1}}, true, {ISLAND_B}},
        {"crossing words share their tile", {}, {{"BAT", 4, 1}, {"T", 5, 2}}, {{"BAT", 1, 1}, {"AT", 1, 1}}, true, {}},
        {"a word on open water is not connected", {}, {{"AT", 5, 5}}, {{"AT", 1, 0}}, false, {}},
        {"a lone tile is two one-letter words", {}, {{"A", 4, 1}}, {{"A", 0, 1}, {"A", 0, 1}}, false, {}},
        {"a blank that took a letter spells it", {}, {{"BaT", 4, 1}}, {{"BAT", 1, 1}}, true, {}},
        {"a blank without a letter spells nothing", {}, {{"B_T", 4, 1}}, {{"B T", 0, 1}}, false, {}},
        {"a misspelt word", {}, {{"TBA", 4, 1}}, {{"TBA", 0, 1}}, false, {}},
        {"beside a locked island only", {}, {{"AT", 6, 2}}, {{"AT", 1, 0}}, false, {}},
        {"a word joined through the island another word reaches",
         {},
         {{"BATS", 4, 1}, {"AT", 8, 4}},
         {{"BATS", 1, 1}, {"AT", 1, 1}},
         true,
         {ISLAND_B}},
        {"two words in two rows must both pass",
         {},
         {{"BATS", 4, 1}, {"TBA", 4, 5}},
         {{"BATS", 1, 1}, {"TBA", 0, 0}},
         false,
         {ISLAND_B}},
        {"two good words in two rows",
         {},
         {{"BATS", 4, 1}, {"AT", 0, 4}},
         {{"BATS", 1, 1}, {"AT", 1, 1}},
         true,
         {ISLAND_B}},
        {"a tile extends a row of submitted cells",
         std::vector<Lay>{{"BAT", 4, 1}},
         {{"S", 7, 1}},
         {{"BATS", 1, 1}},
         true,
         {ISLAND_B}},
        {"a word crossing a submitted cell is connected",
         std::vector<Lay>{{"AT", 0, 4}},
         {{"O", 1, 5}},
         {{"TO", 1, 1}},
         true,
         {}},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloading per case drops tiles and submitted cells left by the previous case.
        loadBoard(worldtest::ExitMapSource());
        if (!c.submittedBefore.empty())
            submitWords(c.submittedBefore);
        for (const Lay& word : c.placed)
            lay(word);
        // canSubmit, getFoundWords and getReachedIslands all read the result of this evaluation.
        table->evaluate();
        const std::vector<SFoundWord*>& found = table->getFoundWords();
        // ASSERT rather than EXPECT, so the loop below never indexes past the found words when the
        // counts differ.
        ASSERT_EQ(found.size(), c.found.size()) << testing::PrintToString(foundTexts());
        for (size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(c.found[i].letters);
            EXPECT_EQ(foundTexts()[i], c.found[i].letters);
            EXPECT_EQ(found[i]->valid, c.found[i].valid);
            EXPECT_EQ(found[i]->connected, c.found[i].connected);
        }
        EXPECT_EQ(table->canSubmit(), c.canSubmit);
        EXPECT_EQ(table->getReachedIslands(), c.reached);
    }
}

TEST_F(WordTableTest, PlacingNeedsAFreeCellOnTheBoardAndTakingBackGivesTheTile)
{
    std::vector<int32_t> cursor;
    int32_t scrolled = 0;
    // Each successful placement moves the cursor to the tile's column and scrolls once, so placing
    // at 5 and 6 records {5, 6} and two scrolls; refused placements come after this check.
    hooks.setCursorX = [&](int32_t x) { cursor.push_back(x); };
    hooks.scrollToCursor = [&]() { ++scrolled; };
    loadBoard(worldtest::ExitMapSource());
    // placeTile returns nullptr when it takes the tile and something non-null when it refuses.
    EXPECT_EQ(table->placeTile(Tile('C'), 5, 1), nullptr);
    EXPECT_EQ(table->placeTile(Tile('*'), 6, 1), nullptr);
    EXPECT_EQ(cursor, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(scrolled, 2);
    EXPECT_FALSE(table->isCellFree(5, 1));
    EXPECT_NE(table->placeTile(Tile('A'), 5, 1), nullptr) << "a taken cell refuses";
    EXPECT_NE(table->placeTile(Tile('A'), 12, 1), nullptr) << "a cell off the board refuses";
    EXPECT_EQ(table->getPlacedCount(), 2);
    // C and the magic '*' tile are placed, but only the C counts as a rack tile.
    EXPECT_EQ(table->countRackTiles(), 1);
    EXPECT_EQ(table->getLastTile()->type, WORDCELL_MAGICTILE);

    // The removed cell keeps its letter and column, and a second removal at the now empty cell
    // gives nullptr.
    std::unique_ptr<SWordCell> back = table->removeTileAt(5, 1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->letter, 'C');
    EXPECT_EQ(back->indexX, 5);
    EXPECT_EQ(table->removeTileAt(5, 1), nullptr);
    EXPECT_TRUE(table->isCellFree(5, 1));

    // The Clear item throws the rack tiles away; magic tiles stay.
    EXPECT_EQ(table->placeTile(Tile('B'), 4, 1), nullptr);
    // The board holds B at 4,1 and the magic tile at 6,1, so one placed tile is left.
    table->clearLetterTiles();
    EXPECT_EQ(table->getPlacedCount(), 1);
    EXPECT_NE(table->getTileAt(6, 1), nullptr);
}

TEST_F(WordTableTest, RunsOfMoreThanSixtyThreeLettersAreNeverValidWords)
{
    // The dictionary holds only the 63-letter run of 'a', which the upper-case tiles match.
    WriteDictFixture(files.dir(), wordtabletest::Words({std::string(63, 'a')}), {});
    dict = std::make_unique<KZDict>();
    state.dict = dict.get();

    for (int32_t length : {63, 64, 150}) {
        SCOPED_TRACE(length);
        // A board built without a map, and wide enough that every one of the up to 150 placements
        // in row 0 must succeed.
        SWordTable board(160, 2);
        for (int32_t x = 0; x < length; ++x)
            ASSERT_EQ(board.placeTile(Tile('A'), x, 0), nullptr);
        board.evaluate();
        ASSERT_EQ(board.getFoundWords().size(), 1u);
        EXPECT_EQ(board.getFoundWords()[0]->tiles.size(), static_cast<size_t>(length));
        // Runs of 64 and 150 tiles are still found as one word holding every tile, but never as
        // valid.
        EXPECT_EQ(board.getFoundWords()[0]->valid, length == 63 ? 1 : 0);
    }
}

TEST_F(WordTableTest, SubmittingTurnsEachTileOnceAndKeepsTheWordHistory)
{
    std::vector<std::string> shown;
    // The hook fires only when the longest word changes, giving BAT and later CATS.
    hooks.setLongestWord = [&](const std::string& word) { shown.push_back(word); };
    loadBoard(worldtest::ExitMapSource());
    lay({"BAT", 4, 1});
    lay({"T", 5, 2});
    table->evaluate();
    ASSERT_TRUE(table->canSubmit());
    const std::vector<SFoundWord*> words = table->submit();
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0]->text, "BAT");
    EXPECT_EQ(words[1]->text, "AT");
    EXPECT_FALSE(table->canSubmit());
    EXPECT_EQ(table->getPlacedCount(), 0);
    using Cells = SWordTable::CellList;
    // There is one cell list per submitted word, holding only cells that were laid tiles; AT lists
    // just {5, 2} because its A at 5,1 belongs to BAT.
    ASSERT_EQ(table->getLastSubmittedCells().size(), 2u);
    EXPECT_EQ(table->getLastSubmittedCells()[0], (Cells{{4, 1}, {5, 1}, {6, 1}}));
    EXPECT_EQ(table->getLastSubmittedCells()[1], (Cells{{5, 2}}));
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{4, 1}, {5, 1}, {6, 1}, {5, 2}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        const SWordCell* cell = table->getSubmittedCell(x, y);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->type, WORDCELL_SUBMITTED);
        EXPECT_TRUE(cell->variant == 0 || cell->variant == 1);
        // Submitted cells become walkable on the move table and stay occupied for placement.
        EXPECT_EQ(map->moveTable->getCode(x, y), MOVE_WALKABLE);
        EXPECT_FALSE(table->isCellFree(x, y));
    }
    EXPECT_EQ(table->getSubmittedCell(5, 1)->letter, 'A');
    table->clearSubmittedTiles();

    // Words come once into the history; only a longer word replaces the
    // longest one.
    submitWords({{"AT", 0, 0}});
    submitWords({{"CAT", 0, 4}});
    submitWords({{"S", 3, 4}});
    EXPECT_EQ(table->getWordHistory(), (std::vector<std::string>{"BAT", "AT", "CAT", "CATS"}));
    EXPECT_EQ(table->getLongestWord(), "CATS");
    EXPECT_EQ(shown, (std::vector<std::string>{"BAT", "CATS"}));
}

// An invalid placement makes submit raise an alert and return no words, leaving all three tiles
// placed and nothing in the history.
TEST_F(WordTableTest, SubmittingWhatMayNotBeSubmittedAssertsAndChangesNothing)
{
    loadBoard(worldtest::ExitMapSource());
    lay({"TBA", 4, 1});
    table->evaluate();
    EXPECT_TRUE(table->submit().empty());
    ASSERT_EQ(platform.alerts().shown().size(), 1u);
    EXPECT_NE(platform.alerts().shown()[0].text.find("Submitting when can't submit!!!"), std::string::npos);
    EXPECT_EQ(table->getPlacedCount(), 3);
    EXPECT_EQ(table->getSubmittedCell(4, 1), nullptr);
    EXPECT_TRUE(table->getWordHistory().empty());
}

TEST_F(WordTableTest, TheHammerBreaksOneCellAndTheUndoTakesBackTheRestOnce)
{
    loadBoard(worldtest::ExitMapSource());
    submitWords({{"BAT", 4, 1}, {"T", 5, 2}});
    const size_t children = sprite->getChildCount();

    // Breaking 6,1 marks it hammered on the move table; repeating it, or breaking off the board,
    // returns false.
    EXPECT_TRUE(table->removeSubmittedCell(6, 1));
    EXPECT_EQ(table->getSubmittedCell(6, 1), nullptr);
    EXPECT_TRUE(map->moveTable->isHammered(6, 1));
    EXPECT_FALSE(table->removeSubmittedCell(6, 1));
    EXPECT_FALSE(table->removeSubmittedCell(-1, 1));

    // Undo takes the three remaining cells of the last submission off the walkable map and frees
    // them for placement.
    ASSERT_TRUE(table->undoSubmit());
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{4, 1}, {5, 1}, {5, 2}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(table->getSubmittedCell(x, y), nullptr);
        EXPECT_NE(map->moveTable->getCode(x, y), MOVE_WALKABLE);
        EXPECT_TRUE(table->isCellFree(x, y));
    }
    // A puff over each cell of the words, the hammered one included.
    EXPECT_EQ(sprite->getChildCount(), children + 4);
    EXPECT_TRUE(table->getLastSubmittedCells().empty());
    // Once taken back, a later word on the same cells is not undone again.
    submitWords({{"BAT", 4, 1}});
    table->clearSubmittedTiles();
    EXPECT_TRUE(table->undoSubmit());
    // A second undo of the same submission returns false.
    EXPECT_FALSE(table->undoSubmit());
    // The letters are not given back: the history keeps the words.
    EXPECT_EQ(table->getWordHistory(), (std::vector<std::string>{"BAT", "AT"}));
}

// A 30-column map: island A with the begin gate on the left, island C far
// out on columns 20 to 23, which the test frees.
const char* const WIDE_SOURCE = "world ice\nobjective exit\ngrid\n"
                                "..............................\n"
                                "AAAA................CCCC......\n"
                                "AAAA................CCCC......\n"
                                "AAAA................CCCC......\n"
                                "..............................\n"
                                "..............................\n"
                                "end\nmarks\n"
                                "..............................\n"
                                "..............................\n"
                                "..............................\n"
                                "...b...................c......\n"
                                "..............................\n"
                                "..............................\n"
                                "end\n"
                                "island A goal=b\nisland C goal=c\n"
                                "entity b begin 1\nentity c treasure 1\n";

TEST_F(WordTableTest, ScrollingMovesTheWholeBoardAndSendsTilesBack)
{
    loadBoard(WIDE_SOURCE, 1);
    // Island index 1 is unlocked because, in the exit-map cases, a word beside only a locked
    // island is not connected.
    map->islands[1]->locked = 0;
    submitWords({{"CAT", 24, 1}, {"AT", 4, 1}});
    SWordBar rack;
    SMagicTileState magic;
    // The rack and magic state are linked so that tiles sent back land somewhere the test can
    // count.
    table->setLinks({map.get(), &rack, &magic, &hooks, 1});
    lay({"B", 5, 2});
    lay({"*", 2, 4});
    lay({"T", 9, 5});

    // Only the magic tile at column 2 is left of 3, so it returns to the magic state; B at 5 and T
    // at 9 stay.
    table->returnTilesLeftOf(3);
    EXPECT_EQ(table->getPlacedCount(), 2);
    EXPECT_EQ(magic.getUsableMagicTiles(), 1);

    // Cells beyond the view move too, and the last submission follows.
    EXPECT_EQ(table->scrollLeft(6), 20);
    EXPECT_EQ(table->getSubmittedCell(4, 1), nullptr);
    EXPECT_EQ(table->getSubmittedCell(0, 1), nullptr);
    ASSERT_NE(table->getSubmittedCell(18, 1), nullptr);
    EXPECT_EQ(table->getSubmittedCell(18, 1)->letter, 'C');
    EXPECT_EQ(table->getSubmittedCell(18, 1)->indexX, 18);
    EXPECT_EQ(table->getSubmittedCell(20, 1)->letter, 'T');
    EXPECT_EQ(table->getSubmittedCell(24, 1), nullptr);
    ASSERT_EQ(table->getLastSubmittedCells().size(), 2u);
    EXPECT_TRUE(table->getLastSubmittedCells()[0].empty());
    EXPECT_EQ(table->getLastSubmittedCells()[1], (SWordTable::CellList{{18, 1}, {19, 1}, {20, 1}}));
    EXPECT_NE(table->getTileAt(3, 5), nullptr);
    EXPECT_EQ(table->getTileAt(9, 5), nullptr);
    // The B went back to the rack.
    EXPECT_EQ(rack.getLetterAt(0), 'B');
    EXPECT_EQ(table->getPlacedCount(), 1);
    // Scrolling by the map's 30 columns returns -1 and removes the CAT cells too.
    EXPECT_EQ(table->scrollLeft(30), -1);
    EXPECT_EQ(table->getSubmittedCell(18, 1), nullptr);
}

TEST_F(WordTableTest, TheLastSubmittedColumnLooksInViewAndSkipsColumnZero)
{
    loadBoard(WIDE_SOURCE, 1);
    // The result is -1 with no submission, and also when the only submitted cells lie beyond the
    // view.
    EXPECT_EQ(table->getLastSubmittedColumn(), -1);
    map->islands[1]->locked = 0;
    submitWords({{"CAT", 24, 1}});
    EXPECT_EQ(table->getLastSubmittedColumn(), -1) << "beyond the view";
    submitWords({{"AT", 4, 1}});
    // The result is AT's right-hand column, 5; after scrolling 5, that T sits at column 0, which
    // is not reported even though the cell is still there.
    EXPECT_EQ(table->getLastSubmittedColumn(), 5);
    table->scrollLeft(5);
    EXPECT_EQ(table->getLastSubmittedColumn(), -1) << "column 0 never counts";
    EXPECT_NE(table->getSubmittedCell(0, 1), nullptr);
}

TEST_F(WordTableTest, PlacedTilesTurnGreenWhileThePlacementMayBeSubmitted)
{
    // A red plain look and a green look, so the sampled pixel shows which one drawCell chose for
    // cell 5,1.
    WriteAnim(files.dir(), "res/anim/plainTile", 26, 22, "", [](int32_t, int32_t) { return SolidPixel(0xFF0000); });
    WriteAnim(files.dir(), "res/anim/greenTile", 26, 22, "", [](int32_t, int32_t) { return SolidPixel(0x00FF00); });
    KZAnimData plain("/res/anim/plainTile.kad");
    KZAnimData green("/res/anim/greenTile.kad");
    STileLook look;
    look.wordBarTileEmpty = &plain;
    look.greenTileEmpty = &green;
    state.tileLook = &look;
    loadBoard(worldtest::ExitMapSource());

    KZSurface target;
    ASSERT_TRUE(KZSurface::create(&target, 26, 22));
    auto drawn = [&]() {
        KZSurface::clear(&target, 0, nullptr);
        table->drawCell(&target, 0, 0, 5, 1);
        // Shifting drops the low byte of the sampled 32-bit pixel, so what is compared is the
        // 24-bit colour the animation was written with.
        return SurfacePixel(target, 10, 10) >> 8;
    };
    lay({"BA", 4, 1});
    table->evaluate();
    // BA alone cannot be submitted, so the plain look is drawn; adding T makes BAT submittable and
    // the tile turns green.
    EXPECT_EQ(drawn(), 0xFF0000u);
    lay({"T", 6, 1});
    table->evaluate();
    EXPECT_EQ(drawn(), 0x00FF00u);
    KZSurface::destroy(&target);
    // look lives on this test's stack, so the global pointer is cleared before it goes away.
    state.tileLook = nullptr;
}

TEST(SWordTableStaticTest, AdjacentCellsShareAnEdge)
{
    // Only cells one step apart along a row or a column are adjacent; a diagonal step, the same
    // cell, or two cells apart are not.
    const struct {
        int32_t x1, y1, x2, y2;
        bool adjacent;
    } cases[] = {{3, 3, 4, 3, true},  {3, 3, 2, 3, true},  {3, 3, 3, 4, true}, {3, 3, 3, 2, true},
                 {3, 3, 4, 4, false}, {3, 3, 3, 3, false}, {3, 3, 5, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        EXPECT_EQ(SWordTable::isAdjacent(c.x1, c.y1, c.x2, c.y2), c.adjacent);
    }
}

} // namespace
