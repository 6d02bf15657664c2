// Runs the map builder program as the data build does, on a data folder of
// the test's own.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/runeplay/world/ShippedDataFixture.h"
#include "tests/runeplay/world/WorldFixture.h"
#include "tests/support/TempDir.h"

#ifdef KZ_MAKEMAPS

namespace
{

// The status stays -1 when the pipe cannot be opened or the program did not exit normally; the
// output holds stdout and stderr mixed in the order printed.
struct ToolRun {
    int status = -1;
    std::string output;
};

ToolRun RunMakeMaps(const std::string& arguments)
{
    ToolRun run;
    // The program path is quoted so that it may contain spaces, and 2>&1 sends error messages into
    // the captured output.
    const std::string command = std::string("\"") + KZ_MAKEMAPS + "\" " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 512> buffer{};
    // fgets keeps each newline, so appending the chunks rebuilds the output exactly, even for
    // lines longer than the buffer.
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        run.output += buffer.data();
    const int status = pclose(pipe);
    // pclose returns a wait status, not an exit code; a run ended by a signal is reported as -1.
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
    // Takes the first fenced block after the heading; the + 4 skips the opening "```" and its
    // newline.
    const size_t heading = text.find("## A first map");
    const size_t start = text.find("```\n", heading) + 4;
    return text.substr(start, text.find("```", start) - start);
}

class MakeMapsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The cap of 18 x 16 cells makes the example map 18 x 16, so its last cell is (17, 15).
        data.write("res/const/constants.kzc", "capWidth=18;\ncapHeight=16;\nblockWidth=26;\nblockHeight=22;\n"
                                              "tileHeight=26;\ndrawOffset=4;\nwordBarCount=10;\n"
                                              "surCheckPointLength=12;\n");
        worldtest::WriteTypeTables(data);
        std::string index = "idCount=6;\n";
        // Six ground pages, written as "0.image=groundPage0;" through "5.image=groundPage5;".
        for (int p = 0; p < 6; ++p)
            index += std::to_string(p) + ".image=groundPage" + std::to_string(p) + ";\n";
        data.write("res/types/groundTypeIndex.kzd", index);
        sources.write("earth01.map", ReadmeExample());
    }

    std::string dataArg() const { return "--data \"" + data.folder() + "\""; }
    // Paths are joined by plain concatenation, so folder() must end in a separator, as the
    // maps.list and README.md paths also assume.
    std::string source(const std::string& name) const { return "\"" + sources.folder() + name + "\""; }

    // data receives the built maps, sources holds the .map texts, and build holds the list and
    // README outside the data folder.
    TempDir data;
    TempDir sources;
    TempDir build;
};

TEST_F(MakeMapsTest, BuildsEverySourceTheSameWayAndForgetsRemovedOnes)
{
    std::string seg = "segment\nworld earth\ngrid\n";
    // A 4 x 16 grid of dots, with L marks in columns 1 and 2 of rows 3 and 4; the post at (2, 3)
    // stands on one of them.
    for (int y = 0; y < 16; ++y)
        seg += y == 3 || y == 4 ? ".LL.\n" : "....\n";
    sources.write("segA.map", seg + "end\nentity p decor post at=2,3\n");
    const std::string list = "--list \"" + build.folder() + "maps.list\" ";
    const ToolRun first = RunMakeMaps(dataArg() + " " + list + source("earth01.map") + " " + source("segA.map"));
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_TRUE(data.exists("res/maps/earth01.kzm"));
    ASSERT_TRUE(data.exists("res/maps/segA.kzm"));
    const std::string bytes = data.read("res/maps/earth01.kzm");
    // The bottom-right cell of the 18 x 16 map must be written, with no entity on it.
    EXPECT_NE(bytes.find("mapCell.17.15.handleForEntityId=-1;"), std::string::npos);

    // The same list is passed to both runs, and only earth01 is given the second time, so segA's
    // output must go while earth01 is rebuilt byte for byte.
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
    // Exit status 1 reports the broken source, but the run goes on and still builds earth01.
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

    // The example's longest gap is six letters, so a limit of 5 fails the check.
    const ToolRun tight = RunMakeMaps(dataArg() + " --check " + source("earth01.map") + " --longest 5");
    EXPECT_EQ(tight.status, 1);
    EXPECT_NE(tight.output.find("no word of at most 5 letters"), std::string::npos) << tight.output;
    EXPECT_FALSE(data.exists("res/maps/earth01.kzm")) << "a check writes no map";
}

TEST_F(MakeMapsTest, WritesTheTableOfTheListedMapsBetweenTheReadmeMarkers)
{
    // mapMgr.kzc chooses the rows of the table: "0Map=earth01" becomes row 0.
    data.write("res/const/mapMgr.kzc", "0Map=earth01;\n");
    const std::string before = "# Maps\n\nText before.\n\n";
    build.write("README.md", before);
    const std::string table = "--table \"" + build.folder() + "README.md\" ";
    const ToolRun first = RunMakeMaps(dataArg() + " " + table + source("earth01.map"));
    ASSERT_EQ(first.status, 0) << first.output;
    // The tool prints its own progress and errors, not the engine's log.
    EXPECT_EQ(first.output.find("[debug@"), std::string::npos) << first.output;
    const std::string written = build.read("README.md");
    // The README's first bytes must still equal the text written before the run.
    EXPECT_EQ(written.compare(0, before.size(), before), 0) << "the text before stays";
    // Two islands six cells apart: the longest gap is six letters.
    EXPECT_NE(written.find("| 0 | earth01 | earth | 18 x 16 | 2 | exit | 0 | 0 | 0 | 0 | 6 |"), std::string::npos)
        << written;

    // A second run replaces the table and keeps the text around it.
    build.write("README.md", written + "Text after.\n");
    // A listed map with no matching source still gets a row, marked "no source".
    data.write("res/const/mapMgr.kzc", "0Map=earth01;\n1Map=gone;\n");
    const ToolRun again = RunMakeMaps(dataArg() + " " + table + source("earth01.map"));
    ASSERT_EQ(again.status, 0) << again.output;
    const std::string rewritten = build.read("README.md");
    EXPECT_NE(rewritten.find("| 1 | gone | no source |"), std::string::npos) << rewritten;
    EXPECT_NE(rewritten.find("Text after.\n"), std::string::npos);
    // The first and last "earth01 |" having the same position means the table occurs at most once.
    EXPECT_EQ(rewritten.find("earth01 |"), rewritten.rfind("earth01 |")) << "one table, not two";
}

// The table in tools/gamedata/maps/README.md is what the builder makes of
// the shipped sources and lists.
TEST_F(MakeMapsTest, TheShippedMapTableIsUpToDate)
{
    const char* root = std::getenv("KZ_SOURCE_DIR");
    const std::filesystem::path source = root ? root : ".";
    std::error_code error;
    // The shipped constants and type tables overwrite those written in SetUp, so the table is
    // built from shipped data.
    for (const char* folder : {"res/const", "res/types"}) {
        std::filesystem::copy(
            source / "data" / folder, data.path() / folder,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
        ASSERT_FALSE(error) << error.message();
    }
    std::ifstream in(source / "tools/gamedata/maps/README.md");
    std::ostringstream committed;
    committed << in.rdbuf();
    build.write("README.md", committed.str());
    std::string sources;
    // Every .map file in the folder is passed, in whatever order the directory gives.
    for (const auto& file : std::filesystem::directory_iterator(source / "tools/gamedata/maps")) {
        if (file.path().extension() == ".map")
            sources += " \"" + file.path().string() + "\"";
    }
    const ToolRun run = RunMakeMaps(dataArg() + " --table \"" + build.folder() + "README.md\"" + sources);
    ASSERT_EQ(run.status, 0) << run.output;
    // The tool rewrites the table in a copy of the committed README; any difference means the
    // committed table is stale.
    EXPECT_EQ(build.read("README.md"), committed.str())
        << "run the data build and commit tools/gamedata/maps/README.md";
}

} // namespace

#endif
