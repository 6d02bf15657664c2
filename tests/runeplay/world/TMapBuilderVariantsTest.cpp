// The variants of a built map the shipped-map checks use: Sbookies as rocks,
// and key stone islands opened into water.
#include "runeplay/world/TMapBuilder.h"

#include <gtest/gtest.h>

#include "runeplay/world/SMapState.h"
#include "runeplay/world/TMapChecker.h"
#include "tests/runeplay/world/WorldFixture.h"

namespace
{

// Each map built here is of world ice, whose ground ids fall on page 2, so the ground index names
// pages 0 to 2, all with one image name.
class TMapBuilderVariantsTest : public worldtest::WorldTest
{
  protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        files.dir().write("res/types/groundTypeIndex.kzd", "idCount=3;\n0.image=g;\n1.image=g;\n2.image=g;\n");
    }

    // The built text of a source, also written as "/res/maps/NAME.kzm".
    std::string built(const std::string& name, const std::string& source)
    {
        TMapBuilder builder;
        // The first error, if any, is shown on failure; errors() is only indexed when it is not
        // empty.
        EXPECT_TRUE(builder.build(source, name + ".map")) << (builder.errors().empty() ? "" : builder.errors()[0]);
        // Also written to disk, so a test can load the map file by its name.
        files.dir().write("res/maps/" + name + ".kzm", builder.output());
        return builder.output();
    }
    // Overwrites the named map file with the text, then checks it as an adventure map (mode 0)
    // with words of at most the given number of letters.
    bool playable(const std::string& name, const std::string& text, int32_t letters)
    {
        files.dir().write("res/maps/" + name + ".kzm", text);
        TMapChecker checker;
        checker.setLongestWord(letters);
        return checker.checkMap("/res/maps/" + name + ".kzm", 0);
    }
};

// The exit map with Sbookies in the given rows of the gap between A and B.
std::string SbookyMap(const std::string& rows)
{
    std::string marks;
    // Marks rows 0 to 5. Each row named in rows gets a Sbooky at column 5, inside the four-cell
    // gap of columns 4 to 7 between A and B.
    for (char row = '0'; row < '6'; ++row) {
        std::string line = "............";
        if (rows.find(row) != std::string::npos)
            line[5] = '!';
        // Row 3 holds the begin gate b at column 3 on A, the start marker s at column 6 in the
        // gap, and the end gate e at column 11 on B.
        if (row == '3')
            line[3] = 'b', line[6] = 's', line[11] = 'e';
        marks += line + "\n";
    }
    return "world ice\nobjective exit\ngrid\n"
           "............\nAAAA....BBBB\nAAAA....BBBB\nAAAA....BBBB\n............\n............\n"
           "end\nmarks\n" +
           marks +
           "end\nisland A goal=b\nisland B goal=e\n"
           "entity s decor start\nentity b begin 1\nentity e end 1\nentity ! item sbooky\n";
}

TEST_F(TMapBuilderVariantsTest, SbookiesBecomeRocksThatNoWordMayCross)
{
    const std::string twoRows = built("twoRows", SbookyMap("23"));
    const std::string careful = TMapBuilder::withoutSbookies(twoRows);
    ASSERT_NE(careful, twoRows);
    EXPECT_EQ(careful.find("entityType=1;"), std::string::npos) << "no item is left";
    // Sbookies in rows 2 and 3 leave row 1 open for a careful word of five letters.
    EXPECT_TRUE(playable("careful", careful, 5)) << "the first row is free";

    // With the first row taken as well, only a word over a Sbooky is left.
    const std::string allRows = built("allRows", SbookyMap("123"));
    // Sbookies in all three land rows: the plain map is still playable because words may cover
    // them, the careful one is not.
    EXPECT_TRUE(playable("allRows", allRows, 5)) << "the plain check lays words over Sbookies";
    EXPECT_FALSE(playable("allRowsCareful", TMapBuilder::withoutSbookies(allRows), 5));

    const std::string plain = built("plain", worldtest::ExitMapSource());
    EXPECT_EQ(TMapBuilder::withoutSbookies(plain), plain) << "a map without Sbookies stays as it is";
}

TEST_F(TMapBuilderVariantsTest, AnOpenedKeyStoneLeavesWaterWhereItsIslandStood)
{
    // A key stone island K between A and B: one water cell on either side.
    const std::string source = "world ice\nobjective exit\ngrid\n"
                               ".............\n"
                               "AAAA.KKK.BBBB\n"
                               "AAAA.KKK.BBBB\n"
                               "AAAA.KKK.BBBB\n"
                               ".............\n"
                               ".............\n"
                               "end\nmarks\n"
                               "....s........\n"
                               ".............\n"
                               ".......k.....\n"
                               "...b........e\n"
                               ".............\n"
                               ".............\n"
                               "end\n"
                               "island A goal=b\nisland K goal=k\nisland B goal=e\n"
                               "entity s decor start\nentity b begin 1\nentity e end 1\nentity k free 1\n";
    const std::string text = built("key", source);
    EXPECT_TRUE(playable("key", text, 5));
    const std::string opened = TMapBuilder::withKeyStonesOpened(text);
    ASSERT_NE(opened, text);

    files.dir().write("res/maps/opened.kzm", opened);
    SMapState map;
    ASSERT_TRUE(map.loadMap("/res/maps/opened.kzm"));
    // Island K lies in columns 5 to 7 of rows 1 to 3, and every cell of it must turn to water and
    // lose its island id.
    for (int32_t x = 5; x <= 7; ++x) {
        for (int32_t y = 1; y <= 3; ++y) {
            EXPECT_EQ(map.mapCells[x][y].groundTypeId, -1) << x << "," << y;
            EXPECT_EQ(map.mapCells[x][y].islandId, -1) << x << "," << y;
        }
    }
    // The islands are declared A, K, B, and island 1 is the opened K.
    EXPECT_EQ(map.findIsland(1)->actionEntityId, -1) << "the opened island has no goal left";
    // The stone k sits at 7,2 in the marks, so that cell's handle points at its entity.
    const SMapEntity* stone = map.getEntity(map.mapCells[7][2].handleForEntityId);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->entityType, ENTITY_OFFLAND_ITEM) << "the stone's place is an empty item on the water";
    EXPECT_EQ(stone->typeId, OL_ITEM_NONE);
    EXPECT_EQ(map.mapCells[2][2].groundTypeId / 10000, 2) << "other islands stay";

    // The way now crosses where the island stood: five cells of water.
    EXPECT_TRUE(playable("opened5", opened, 5));
    EXPECT_FALSE(playable("opened4", opened, 4));
    const std::string plain = built("plain", worldtest::ExitMapSource());
    // Built from a source without key stones, the text comes back unchanged.
    EXPECT_EQ(TMapBuilder::withKeyStonesOpened(plain), plain) << "a map without key stones stays as it is";
}

} // namespace
