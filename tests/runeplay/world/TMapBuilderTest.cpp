/*
 * Builds map text with TMapBuilder and checks the result in three ways. Malformed sources must
 * fail with a first error that starts with the file name, line and column. A valid source must
 * build to identical output each time and load as a property set with the expected keys. A segment
 * source must write ground and entities but no islands. The static groundSlot is checked against a
 * table of neighbour shapes.
 */
#include "runeplay/world/TMapBuilder.h"

#include <gtest/gtest.h>

#include "kzlib/KZPropertySet.h"
#include "tests/runeplay/world/WorldFixture.h"

namespace
{

using worldtest::WorldTest;

// Lines 1 to 7 of every case: world, objective, a 6 x 3 grid with islands A
// and B.
std::string Head()
{
    return "world earth\n"    // 1
           "objective exit\n" // 2
           "grid\n"           // 3
           "AA..BB\n"         // 4
           "AA..BB\n"         // 5
           "......\n"         // 6
           "end\n";           // 7
}

// One refused source: where is the 1-based line and column the first error must name, and says is
// a fragment that error must contain.
struct BuildCase {
    const char* name;
    std::string source;
    const char* where; // "line:column"
    const char* says;
};

TEST_F(WorldTest, TheBuilderRefusesInconsistentSourcesNamingLineAndColumn)
{
    const std::string islands = "island A\nisland B\n";
    const std::array<BuildCase, 16> cases{{
        {"unknown grid mark", "world earth\nobjective exit\ngrid\nAA..BB\nAA.QBB\nend\n" + islands, "5:4",
         "unknown mark 'Q'"},
        {"unknown entity mark", Head() + islands + "marks\n......\n.....z\n......\nend\n", "12:6", "unknown mark 'z'"},
        {"footprint off the grid", Head() + islands + "entity g begin 1 at=0,1\n", "10:18", "reaches off the grid"},
        {"item on land", Head() + islands + "entity i item coin at=1,0\n", "10:20", "floats on water"},
        {"chest on water", Head() + islands + "entity c treasure 1 at=3,1\n", "10:21", "stands on island ground"},
        {"entities overlapping", Head() + islands + "entity t decor 2 at=1,1\nentity u decor 4 at=0,0\n", "11:18",
         "overlaps entity 't'"},
        {"duplicate entity ids", Head() + islands + "entity u decor 4 id=3 at=0,0\nentity v decor 4 id=3 at=5,2\n",
         "11:18", "duplicate entity id 3"},
        {"island id out of range", Head() + "island A id=2\nisland B\n", "8:10", "island id 2 is out of range"},
        {"duplicate island ids", Head() + "island A id=1\nisland B id=1\n", "9:10", "island id 1 is given twice"},
        {"goal that does not exist", Head() + "island A goal=z\nisland B\n", "8:10", "goal entity 'z' does not exist"},
        {"goal on another island", Head() + "island A goal=c\nisland B\nentity c treasure 1 at=5,1\n", "8:10",
         "not on island 'A'"},
        {"rows of unequal length", "world earth\nobjective exit\ngrid\nAA..BB\nAA.BB\nend\n" + islands, "5:6",
         "this row has 5 cells"},
        {"unknown keyword", Head() + islands + "colour blue\n", "10:1", "unknown keyword \"colour\""},
        {"type missing from its table", Head() + islands + "entity c treasure 4 at=5,1\n", "10:19", "has no type 4"},
        {"unknown kind", Head() + islands + "entity c dragon 1 at=5,1\n", "10:10", "unknown entity kind"},
        {"no world", "objective exit\ngrid\nAA\nend\nisland A\n", "1:1", "names no world"},
    }};
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        TMapBuilder builder;
        EXPECT_FALSE(builder.build(c.source, "m.map"));
        ASSERT_FALSE(builder.errors().empty());
        const std::string& first = builder.errors()[0];
        // rfind with position 0 can only match at the start, so this is a starts-with check: for
        // the first case the error must begin "m.map:5:4: ", the Q in row "AA.QBB".
        EXPECT_EQ(first.rfind(std::string("m.map:") + c.where + ": ", 0), 0u) << first;
        EXPECT_NE(first.find(c.says), std::string::npos) << first;
        // A refused source leaves no output at all, not a partial map.
        EXPECT_TRUE(builder.output().empty());
    }
}

TEST_F(WorldTest, TheBuilderWritesEveryKeyTheSameWayEachTime)
{
    TMapBuilder first, second;
    ASSERT_TRUE(first.build(worldtest::ExitMapSource(), "exit.map"));
    ASSERT_TRUE(second.build(worldtest::ExitMapSource(), "exit.map"));
    // Two separate builders of one source must give byte-equal text, so the keys come out in the
    // same order and form on every build.
    EXPECT_EQ(first.output(), second.output());
    EXPECT_FALSE(first.isSegment());

    files.dir().write("m.kzm", first.output());
    // The output is read back from the written file with KZPropertySet; the listed keys cover map,
    // cell, entity and island entries.
    KZPropertySet set("/m.kzm", "");
    for (const char* key : {"mapIndexWidth", "mapIndexHeight", "islandCount", "mapObjectiveType", "mapWorldType",
                            "bgName", "groundSize", "entityCount", "entityNextEntityId", "mapCell.11.5.groundTypeId",
                            "mapCell.11.5.islandId", "mapCell.11.5.baseForEntityId", "mapCell.0.0.handleForEntityId",
                            "entity.2.indexY", "island.1.converFile2", "island.0.maxItemCount.3"})
        EXPECT_TRUE(set.hasProperty(key)) << key;
    EXPECT_EQ(set.getInt("mapWorldType"), 2);
    EXPECT_EQ(set.getInt("entityCount"), 3);
    // With three entities the next free id is 3, one past the last one used.
    EXPECT_EQ(set.getInt("entityNextEntityId"), 3);
    EXPECT_EQ(set.getString("bgName"), "");
}

TEST_F(WorldTest, ASegmentWritesOnlyGroundAndEntities)
{
    TMapBuilder builder;
    ASSERT_TRUE(builder.build("segment\nworld fire\ngrid\n.LL\n.LL\nend\nentity p decor post at=2,0\n", "s.map"));
    EXPECT_TRUE(builder.isSegment());
    files.dir().write("s.kzm", builder.output());
    KZPropertySet set("/s.kzm", "");
    // 3 is the width of the three-column grid.
    EXPECT_EQ(set.getInt("groundSize"), 3);
    EXPECT_EQ(set.getInt("entityCount"), 1);
    // Cell 1,0 is an L, so its ground lies on the page of world fire, 5; cell 0,0 is a dot and
    // gets -1. Cell keys give the column first, then the row.
    EXPECT_EQ(set.getInt("mapCell.1.0.groundTypeId") / 10000, 5);
    EXPECT_EQ(set.getInt("mapCell.0.0.groundTypeId"), -1);
    EXPECT_EQ(set.getInt("entity.0.typeId"), 5);
    // A segment has no islands, so neither the count nor any cell's island id is written.
    EXPECT_FALSE(set.hasProperty("islandCount"));
    EXPECT_FALSE(set.hasProperty("mapCell.1.0.islandId"));
}

TEST(TMapBuilderSlotTest, LandTakesTheSlotOfItsShape)
{
    const struct {
        bool up, right, down, left;
        int32_t slot;
    } shapes[] = {
        {false, false, false, false, 18}, {false, true, true, false, 0},   {false, true, true, true, 1},
        {true, false, true, true, 5},     {true, true, false, true, 7},    {false, true, false, true, 13},
        {true, false, true, false, 16},   {true, false, false, false, 17}, {false, true, false, false, 12},
        {false, false, true, false, 15},
    };
    // With the fifth to eighth arguments true and the last 9, the four side flags alone choose the
    // slot: no land on any side gives 18, and land right and down gives 0.
    for (const auto& s : shapes)
        EXPECT_EQ(TMapBuilder::groundSlot(s.up, s.right, s.down, s.left, true, true, true, true, 9), s.slot);
    // With all four sides land, the remaining flags and the last argument decide: the fifth false
    // gives 19, the eighth false gives 22, all true gives 4, and all true with 3 as the last
    // argument gives 23.
    EXPECT_EQ(TMapBuilder::groundSlot(true, true, true, true, false, true, true, true, 9), 19);
    EXPECT_EQ(TMapBuilder::groundSlot(true, true, true, true, true, true, true, false, 9), 22);
    EXPECT_EQ(TMapBuilder::groundSlot(true, true, true, true, true, true, true, true, 9), 4);
    EXPECT_EQ(TMapBuilder::groundSlot(true, true, true, true, true, true, true, true, 3), 23);
}

} // namespace
