/*
 * Tests for SGameMapMgr, which reads res/const/mapMgr.kzc and turns a map number into a
 * /res/maps/<name>.kzm path. The key is nMap for adventure maps and n.surMap for survival maps; a
 * missing key gives an empty path and an error line.
 */
#include "runeplay/world/SGameMapMgr.h"

#include <gtest/gtest.h>

#include "tests/runeplay/world/WorldFixture.h"

namespace
{

using worldtest::WorldTest;

TEST_F(WorldTest, MapNumbersTurnIntoMapPathsPerMode)
{
    files.dir().write("res/const/mapMgr.kzc", "0Map=earth01;\n3Map=earth04;\n0.surMap=survivalEarth;\n");
    SGameMapMgr maps;
    EXPECT_EQ(maps.getAdventureMapPath(3), "/res/maps/earth04.kzm");
    EXPECT_EQ(maps.getAdventureMapPath(0), "/res/maps/earth01.kzm");
    EXPECT_EQ(maps.getSurvivalMapPath(0), "/res/maps/survivalEarth.kzm");
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(WorldTest, AMapMissingFromTheListsGivesNoPathAndAnErrorLine)
{
    files.dir().write("res/const/mapMgr.kzc", "0Map=earth01;\n");
    SGameMapMgr maps;
    EXPECT_EQ(maps.getAdventureMapPath(1), "");
    EXPECT_EQ(maps.getSurvivalMapPath(0), "");
    ASSERT_EQ(errorLines().size(), 2u);
    // The error line names the missing key.
    EXPECT_NE(errorLines()[0].find("1Map"), std::string::npos);
}

} // namespace
