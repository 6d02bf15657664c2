/*
 * Checks SMoveTable, a grid of walk codes. Cells are marked walkable, then findPaths spreads move
 * directions outward from one target cell. The tests then read each cell's code, its path length
 * and whether it lies on a path. Two helpers turn rows of text into a table and codes back into
 * rows of digits, so a grid and its expected codes can be written as text. The tests also cover
 * hammer marks kept beside the walk codes, scrolling whole cells left, and calls with coordinates
 * outside the table.
 */
#include "runeplay/world/SMoveTable.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A table from rows of text: '#' blocked, '.' walkable.
std::unique_ptr<SMoveTable> TableOf(const std::vector<std::string>& rows)
{
    // The width comes from the first row alone, so the rows must be non-empty and of equal length.
    const int32_t h = static_cast<int32_t>(rows.size());
    const int32_t w = static_cast<int32_t>(rows[0].size());
    auto table = std::make_unique<SMoveTable>(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '.')
                table->markWalkable(x, y);
    return table;
}

// The codes as rows of digits.
std::vector<std::string> Codes(const SMoveTable& table)
{
    std::vector<std::string> rows;
    for (int32_t y = 0; y < table.getHeight(); ++y) {
        std::string row;
        for (int32_t x = 0; x < table.getWidth(); ++x)
            row += static_cast<char>('0' + table.getCode(x, y));
        rows.push_back(row);
    }
    return rows;
}

TEST(SMoveTableTest, SpreadsDirectionsInTheSweepOrder)
{
    // Right and down spread within a sweep; which neighbour a cell points to
    // follows the visiting order (right neighbour first, then left, below,
    // above).
    auto table = TableOf({"...", "...", "..."});
    table->findPaths(1, 1);
    EXPECT_EQ(Codes(*table), (std::vector<std::string>{"444", "675", "635"}));
    // Length counts steps, not cells: each corner is one step sideways and one step vertically
    // from (1,1).
    EXPECT_EQ(table->getPathLength(0, 0), 2);
    EXPECT_EQ(table->getPathLength(2, 2), 2);
    // The target's own cell is not on a path, while a reachable cell is.
    EXPECT_FALSE(table->isOnPath(1, 1));
    EXPECT_TRUE(table->isOnPath(0, 0));
}

// A corridor winding left and up: every leftward or upward step costs the
// sweep a further pass, far more than width + height of them.
const std::vector<std::string> SPIRAL = {
    ".........", //
    "########.", //
    ".......#.", //
    ".#####.#.", //
    ".#...#.#.", //
    ".#.###.#.", //
    ".#.....#.", //
    ".#######.", //
    ".........", //
};

// One search case: a grid, the target cell handed to findPaths, the cell that is asked about, and
// the length and on-path answer expected there.
struct PathCase {
    const char* name;
    std::vector<std::string> rows;
    int32_t targetX, targetY;
    int32_t fromX, fromY;
    int32_t length;
    bool onPath;
};

TEST(SMoveTableTest, PathSearchOnATableOfGrids)
{
    const std::array<PathCase, 6> cases{{
        // The target sits in the spiral's centre, 46 steps from its outer
        // end; the sweep needs 27 passes, and 9 + 9 leave the end unreached.
        {"spiral corridor", SPIRAL, 2, 4, 0, 0, 46, true},
        {"target cut off by a wall", {"..#..", "..#..", "..#.."}, 4, 1, 0, 1, 0, false},
        {"target at the walker's own cell", {"....."}, 2, 0, 2, 0, 0, false},
        {"blocked target", {"..#.."}, 2, 0, 0, 0, 0, false},
        {"no target", {"....."}, -1, -1, 0, 0, 0, false},
        {"straight walk left", {"......"}, 0, 0, 5, 0, 5, true},
    }};
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = TableOf(c.rows);
        table->findPaths(c.targetX, c.targetY);
        // Every failing case expects length 0 and false, the same answers the target's own cell
        // gives, so length 0 alone does not tell "unreachable" from "arrived".
        EXPECT_EQ(table->getPathLength(c.fromX, c.fromY), c.length);
        EXPECT_EQ(table->isOnPath(c.fromX, c.fromY), c.onPath);
        // targetX >= 0 is checked first, so the "no target" case never indexes rows with -1; the
        // target code is checked only for a walkable target on the table.
        if (c.targetX >= 0 && c.rows[static_cast<size_t>(c.targetY)][static_cast<size_t>(c.targetX)] == '.') {
            EXPECT_EQ(table->getCode(c.targetX, c.targetY), MOVE_TARGET);
            EXPECT_EQ(table->getPathLength(c.targetX, c.targetY), 0);
        }
    }
}

TEST(SMoveTableTest, EveryCellOfTheSpiralLeadsToTheCentre)
{
    auto table = TableOf(SPIRAL);
    table->findPaths(2, 4);
    for (int32_t y = 0; y < 9; ++y) {
        for (int32_t x = 0; x < 9; ++x) {
            // The target is left out because isOnPath is false on its own cell.
            if (SPIRAL[static_cast<size_t>(y)][static_cast<size_t>(x)] == '.' && !(x == 2 && y == 4)) {
                SCOPED_TRACE(testing::Message() << x << "," << y);
                EXPECT_TRUE(table->isOnPath(x, y));
            }
        }
    }
}

TEST(SMoveTableTest, ANewSearchForgetsTheOldOneAndKeepsBlockedCells)
{
    auto table = TableOf({"..#.."});
    table->findPaths(0, 0);
    // After the search toward (0,0), the cell to its right points left.
    EXPECT_EQ(table->getCode(1, 0), MOVE_LEFT);
    table->findPaths(4, 0);
    // The whole row is compared, so any direction that cells 0 and 1 kept from the first search
    // would show, now that the wall cuts them off; the blocked cell 2 keeps its code across both
    // searches.
    EXPECT_EQ(Codes(*table), (std::vector<std::string>{"11067"}));
}

TEST(SMoveTableTest, HammerMarksStayOutOfTheWalkCodes)
{
    SMoveTable table(3, 1);
    table.markWalkable(1, 0);
    table.markHammered(1, 0);
    table.markHammered(2, 0);
    // The hammer mark sits beside the walk code: the walkable cell stays walkable, and the blocked
    // cell (2,0) stays blocked after being hammered.
    EXPECT_EQ(table.isHammered(1, 0), 1);
    EXPECT_EQ(table.getCode(1, 0), MOVE_WALKABLE);
    EXPECT_EQ(table.getCode(2, 0), MOVE_BLOCKED);
    // A hammered cell's look lies in the range 0..2.
    EXPECT_GE(table.getCell(1, 0).look, 0);
    EXPECT_LE(table.getCell(1, 0).look, 2);
    // Coordinates off either edge read as not hammered instead of failing.
    EXPECT_EQ(table.isHammered(-1, 0), 0);
    EXPECT_EQ(table.isHammered(0, -3), 0);
    // Making the cell unwalkable keeps its hammer mark.
    table.markUnwalkable(1, 0);
    EXPECT_EQ(table.getCode(1, 0), MOVE_BLOCKED);
    EXPECT_EQ(table.isHammered(1, 0), 1);
}

TEST(SMoveTableTest, ScrollingLeftShiftsWholeCellsAndBlocksTheEnd)
{
    SMoveTable table(5, 2);
    table.markWalkable(2, 0);
    table.markHammered(3, 1);
    table.markWalkable(4, 1);
    const int32_t look = table.getCell(3, 1).look;
    // Shifting by 2 moves the cell at x to x - 2: (2,0) goes to (0,0), the hammered (3,1) and its
    // look go to (1,1), and (4,1) goes to (2,1).
    table.scrollLeft(2);
    EXPECT_EQ(table.getCode(0, 0), MOVE_WALKABLE);
    EXPECT_EQ(table.isHammered(1, 1), 1);
    EXPECT_EQ(table.getCell(1, 1).look, look);
    EXPECT_EQ(table.getCode(2, 1), MOVE_WALKABLE);
    // The two columns freed at the right end come back blocked and unhammered, with look -1.
    for (int32_t x = 3; x < 5; ++x) {
        for (int32_t y = 0; y < 2; ++y) {
            EXPECT_EQ(table.getCode(x, y), MOVE_BLOCKED);
            EXPECT_EQ(table.isHammered(x, y), 0);
            EXPECT_EQ(table.getCell(x, y).look, -1);
        }
    }
}

TEST(SMoveTableTest, CellsOutsideTheTableAreIgnored)
{
    SMoveTable table(2, 2);
    // Writes and a search aimed outside the 2 x 2 table change nothing, and reads outside it give
    // MOVE_BLOCKED and length 0.
    table.markWalkable(5, 5);
    table.markHammered(-1, 0);
    table.findPaths(9, 9);
    EXPECT_EQ(table.getCode(5, 5), MOVE_BLOCKED);
    EXPECT_EQ(table.getPathLength(7, -2), 0);
}

} // namespace
