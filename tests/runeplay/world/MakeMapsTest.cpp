// Runs the map builder program as the data build does, on a data folder of
// the test's own.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/runeplay/world/ShippedDataFixture.h"
#include "tests/runeplay/world/WorldFixture.h"
#include "tests/support/TempDir.h"

#ifdef KZ_MAKEMAPS

namespace
{

struct ToolRun {
    int status = -1;
    std::string output;
};

ToolRun RunMakeMaps(const std::string& arguments)
{
    ToolRun run;
    const std::string command = std::string("\"") + KZ_MAKEMAPS + "\" " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        run.output += buffer.data();
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The example map of tools/gamedata/maps/README.md.
std::string ReadmeExample()
{
    const char* root = std::getenv("KZ_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/tools/gamedata/maps/README.md");
    std::ostringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    const size_t heading = text.find("## A first map");
    const size_t start = text.find("```\n", heading) + 4;
    return text.substr(start, text.find("```", start) - start);
}

class MakeMapsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        data.write("res/const/constants.kzc", "capWidth=18;\ncapHeight=16;\nblockWidth=26;\nblockHeight=22;\n"
                                              "tileHeight=26;\ndrawOffset=4;\nwordBarCount=10;\n"
                                              "surCheckPointLength=12;\n");
        worldtest::WriteTypeTables(data);
        std::string index = "idCount=6;\n";
        for (int p = 0; p < 6; ++p)
            index += std::to_string(p) + ".image=groundPage" + std::to_string(p) + ";\n";
        data.write("res/types/groundTypeIndex.kzd", index);
        sources.write("earth01.map", ReadmeExample());
    }

    std::string dataArg() const { return "--data \"" + data.folder() + "\""; }
    std::string source(const std::string& name) const { return "\"" + sources.folder() + name + "\""; }

    TempDir data;
    TempDir sources;
    TempDir build;
};

TEST_F(MakeMapsTest, BuildsEverySourceTheSameWayAndForgetsRemovedOnes)
{
    std::string seg = "segment\nworld earth\ngrid\n";
    for (int y = 0; y < 16; ++y)
        seg += y == 3 || y == 4 ? ".LL.\n" : "....\n";
    sources.write("segA.map", seg + "end\nentity p decor post at=2,3\n");
    const std::string list = "--list \"" + build.folder() + "maps.list\" ";
    const ToolRun first = RunMakeMaps(dataArg() + " " + list + source("earth01.map") + " " + source("segA.map"));
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_TRUE(data.exists("res/maps/earth01.kzm"));
    ASSERT_TRUE(data.exists("res/maps/segA.kzm"));
    const std::string bytes = data.read("res/maps/earth01.kzm");
    EXPECT_NE(bytes.find("mapCell.17.15.handleForEntityId=-1;"), std::string::npos);

    const ToolRun again = RunMakeMaps(dataArg() + " " + list + source("earth01.map"));
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(data.read("res/maps/earth01.kzm"), bytes);
    EXPECT_FALSE(data.exists("res/maps/segA.kzm")) << "its source is gone";
    EXPECT_FALSE(data.exists("error.log")) << "the log stays out of the data folder";
}

TEST_F(MakeMapsTest, RefusesABrokenSourceNamingFileLineAndColumn)
{
    sources.write("broken.map", "world earth\nobjective exit\ngrid\nAA..\nA%..\nend\nisland A\n");
    const ToolRun run = RunMakeMaps(dataArg() + " " + source("broken.map") + " " + source("earth01.map"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("broken.map:5:2: unknown mark '%'"), std::string::npos) << run.output;
    EXPECT_FALSE(data.exists("res/maps/broken.kzm"));
    EXPECT_TRUE(data.exists("res/maps/earth01.kzm")) << "the sound sources are still built";
}

TEST_F(MakeMapsTest, ChecksOneSourceForPlay)
{
    const ToolRun good = RunMakeMaps(dataArg() + " --check " + source("earth01.map"));
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_NE(good.output.find("playable"), std::string::npos);

    const ToolRun tight = RunMakeMaps(dataArg() + " --check " + source("earth01.map") + " --longest 5");
    EXPECT_EQ(tight.status, 1);
    EXPECT_NE(tight.output.find("no word of at most 5 letters"), std::string::npos) << tight.output;
    EXPECT_FALSE(data.exists("res/maps/earth01.kzm")) << "a check writes no map";
}

} // namespace

#endif
