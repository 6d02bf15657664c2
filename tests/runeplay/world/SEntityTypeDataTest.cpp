/*
 * Tests for SEntityTypeData::loadTable and for type lookups. loadTable reads an idCount key and
 * n.field keys into a new SEntityType array and returns how many entries it made. Lookups use the
 * fixture's loaded tables, with per-kind counts and getType. The cases check that fields and
 * defaults are read and that a bad count gives an empty table with an error line. They also check
 * that impossible footprints and picture offsets are clamped with one error line each, and that
 * lookups outside a table give null.
 */
#include "runeplay/world/SEntityTypeData.h"

#include <gtest/gtest.h>

#include "tests/runeplay/world/WorldFixture.h"
#include "tests/support/TestFS.h"

namespace
{

using worldtest::WorldTest;

TEST_F(WorldTest, TypeTablesReadEveryFieldInIdOrder)
{
    // worldtest::TypeLines writes the keys of one id; id 2 is written by hand to cover image
    // names, a negative offset and entityName.
    files.dir().write("res/types/t.kzd", "idCount=3;\n" + worldtest::TypeLines(0, "a", 1, 1, 1) +
                                             worldtest::TypeLines(1, "b", 2, 3, 0) +
                                             "2.imageResource=c;\n2.imageResource2=c2;\n2.imageResource3=c3;\n"
                                             "2.imageResource4=c4;\n2.baseWidth=4;\n2.baseHeight=5;\n"
                                             "2.basePosX=-7;\n2.basePosY=30;\n2.entityName=Owl;\n");
    std::unique_ptr<SEntityType[]> table;
    ASSERT_EQ(SEntityTypeData::loadTable("/res/types/t.kzd", table), 3);
    // Each entry's id is its index in the table.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table[static_cast<size_t>(i)].id, i);
    const SEntityType& c = table[2];
    EXPECT_EQ(c.imageResource, "c");
    EXPECT_EQ(c.imageResource2, "c2");
    EXPECT_EQ(c.imageResource3, "c3");
    EXPECT_EQ(c.imageResource4, "c4");
    EXPECT_EQ(c.baseWidth, 4);
    EXPECT_EQ(c.baseHeight, 5);
    EXPECT_EQ(c.basePosX, -7);
    EXPECT_EQ(c.basePosY, 30);
    EXPECT_EQ(c.entityName, "Owl");
    // Missing: no name, and tiles may not go on it.
    EXPECT_EQ(c.canPutTileAndWalk, 0);
    // With no entityName key the name is empty.
    EXPECT_EQ(table[0].entityName, "");
    EXPECT_EQ(table[0].canPutTileAndWalk, 1);
    // From TypeLines' fourth argument, 3.
    EXPECT_EQ(table[1].baseHeight, 3);
}

TEST_F(WorldTest, AMissingOrImpossibleTypeCountGivesAnEmptyTable)
{
    // Empty text, a negative count, a count too large to accept and a non-number: each must give
    // zero entries and an error line.
    const std::array<const char*, 4> texts{{"", "idCount=-2;\n", "idCount=99999999;\n", "idCount=lots;\n"}};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Empties the log before each text so errorLines shows only that text's output.
        KZLog::reset();
        files.dir().write("res/types/bad.kzd", text);
        std::unique_ptr<SEntityType[]> table;
        EXPECT_EQ(SEntityTypeData::loadTable("/res/types/bad.kzd", table), 0);
        EXPECT_FALSE(errorLines().empty());
    }
}

TEST_F(WorldTest, AnImpossibleFootprintCountsAsOneCell)
{
    files.dir().write("res/types/wide.kzd", "idCount=2;\n" + worldtest::TypeLines(0, "a", 2000000000, 3, 1) +
                                                worldtest::TypeLines(1, "b", 2, -2147483647 - 1, 1));
    std::unique_ptr<SEntityType[]> table;
    ASSERT_EQ(SEntityTypeData::loadTable("/res/types/wide.kzd", table), 2);
    // A width of 2000000000 becomes 1 and the height of 3 is kept.
    EXPECT_EQ(table[0].baseWidth, 1);
    EXPECT_EQ(table[0].baseHeight, 3);
    // A negative side would make the footprint loops run for ever.
    EXPECT_EQ(table[1].baseWidth, 2);
    // An INT_MIN height becomes 1; the two clamps give exactly two error lines.
    EXPECT_EQ(table[1].baseHeight, 1);
    EXPECT_EQ(errorLines().size(), 2u);
}

TEST_F(WorldTest, APictureFarFromItsCellSitsOnIt)
{
    files.dir().write("res/types/far.kzd", "idCount=1;\n0.imageResource=a;\n0.baseWidth=1;\n0.baseHeight=1;\n"
                                           "0.basePosX=2147483647;\n0.basePosY=-1024;\n");
    std::unique_ptr<SEntityType[]> table;
    ASSERT_EQ(SEntityTypeData::loadTable("/res/types/far.kzd", table), 1);
    // An x offset of INT_MAX becomes 0 while -1024 stays, with one error line.
    EXPECT_EQ(table[0].basePosX, 0);
    EXPECT_EQ(table[0].basePosY, -1024);
    EXPECT_EQ(errorLines().size(), 1u);
}

TEST_F(WorldTest, TypeLookupsStayInsideTheTables)
{
    // counts holds the number of entries per entity kind in the fixture's tables.
    EXPECT_EQ(types->counts[ENTITY_DECOR], 14);
    EXPECT_EQ(types->counts[ENTITY_OFFLAND_DECOR], 2);
    ASSERT_NE(types->getType(ENTITY_PET, 1), nullptr);
    EXPECT_EQ(types->getType(ENTITY_PET, 1)->entityName, "Frog");
    // Index 2 is past the pet table's end, and kinds 9 and -1 are past the kinds; all three give
    // null instead of reading outside.
    EXPECT_EQ(types->getType(ENTITY_PET, 2), nullptr);
    EXPECT_EQ(types->getType(ENTITY_PET, -1), nullptr);
    EXPECT_EQ(types->getType(9, 0), nullptr);
    EXPECT_EQ(types->getType(-1, 0), nullptr);
}

} // namespace
