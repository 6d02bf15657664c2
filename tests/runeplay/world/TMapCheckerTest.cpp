/*
 * Runs TMapChecker over maps built from source in a temporary directory and checks which maps it
 * accepts and what each problem says. Playable maps must pass with no problems; faulty ones must
 * fail with a message that holds a fragment and names the map's path. The tests cover gap width,
 * walking back from a goal, unreadable files, survival maps with their check-point segments from
 * checkPoint.kzc, and the maps listed in mapMgr.kzc. Before a check whose problems are read on
 * their own, the tests call clearProblems.
 */
#include "runeplay/world/TMapChecker.h"

#include <gtest/gtest.h>

#include <regex>

#include "tests/runeplay/world/WorldFixture.h"

namespace
{

class TMapCheckerTest : public worldtest::WorldTest
{
  protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Pages 0 to 5 each get their own image name.
        std::string index = "idCount=6;\n";
        for (int p = 0; p < 6; ++p)
            index += std::to_string(p) + ".image=groundPage" + std::to_string(p) + ";\n";
        files.dir().write("res/types/groundTypeIndex.kzd", index);
    }

    // The exit map with a part of its text replaced.
    std::string exitMapWith(const std::string& pattern, const std::string& replacement)
    {
        // The pattern is a regular expression, so dots in it must be escaped. A pattern that
        // matches nothing fails here instead of quietly testing the unchanged map.
        const std::string changed = std::regex_replace(worldtest::ExitMapSource(), std::regex(pattern), replacement);
        EXPECT_NE(changed, worldtest::ExitMapSource()) << pattern;
        return changed;
    }

    // True when some problem holds the fragment.
    static bool mentions(const std::vector<std::string>& problems, const std::string& fragment)
    {
        for (const std::string& p : problems) {
            if (p.find(fragment) != std::string::npos)
                return true;
        }
        return false;
    }
};

TEST_F(TMapCheckerTest, AMapWhoseIslandsAWordJoinsIsPlayable)
{
    TMapChecker checker;
    // Without setLongestWord the checker allows words of five letters.
    EXPECT_EQ(checker.getLongestWord(), 5);
    EXPECT_TRUE(checker.checkMap(buildMap("exit", worldtest::ExitMapSource()), 0));
    // The streamed message is only built when the expectation fails, so problems()[0] is read only
    // when problems is not empty.
    EXPECT_TRUE(checker.problems().empty()) << checker.problems()[0];
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(TMapCheckerTest, MapsThatCannotBePlayedAreNamedWithTheirFault)
{
    const struct {
        const char* name;
        std::string source;
        const char* says;
    } cases[] = {
        {"no start marker", exitMapWith("entity s decor start\n", "entity s decor 4\n"), "0 start markers"},
        {"start marker on land", exitMapWith("\\.\\.\\.\\.\\.s\\.\\.\\.\\.\\.\\.\n", ".s..........\n"),
         "where no tile may go"},
        {"begin gate that is no island's goal", exitMapWith("island A goal=b", "island A"),
         "every island stays locked"},
        {"exit map without end gate", exitMapWith("entity e end 1", "entity e treasure 1"), "0 end gates"},
        {"island too far for a word",
         "world ice\nobjective exit\ngrid\n..............\nAAAA......BBBB\nAAAA......BBBB\nAAAA......BBBB\n"
         "..............\n..............\nend\nmarks\n..............\n.....s........\n..............\n"
         "...b.........e\n..............\n..............\nend\n"
         "island A goal=b\nisland B goal=e\nentity s decor start\nentity b begin 1\nentity e end 1\n",
         "no word of at most 5 letters"},
        {"keyword map without orbs", exitMapWith("objective exit", "objective keyword"), "without orbs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMapChecker checker;
        EXPECT_FALSE(checker.checkMap(buildMap("case", c.source), 0));
        EXPECT_TRUE(mentions(checker.problems(), c.says)) << (checker.problems().empty() ? "" : checker.problems()[0]);
        // Problems name the checked file's path followed by a colon.
        EXPECT_TRUE(mentions(checker.problems(), "/res/maps/case.kzm: "));
    }
}

TEST_F(TMapCheckerTest, AOneCellGapIsNoWordUnlessAWordCanCrossIt)
{
    // Row 1 has the only gap, one cell between land without island: no
    // two-letter word can fill or cross it.
    const char* shut = "world earth\nobjective exit\ngrid\n"
                       "AAAA*BBBBBBB\nAAAA.BBBBBBB\nAAAA*BBBBBBB\nAAAA*BBBBBBB\n************\n************\nend\n"
                       "marks\n............\n.s..........\n............\n...b.......e\n............\n"
                       "............\nend\n"
                       "island A goal=b\nisland B goal=e\nentity s decor start\nentity b begin 1\nentity e end 1\n";
    // Column 4 holds '*' in every land row except row 1, and '*' fills rows 4 and 5. The only
    // water between A and B is therefore the single cell at 4,1.
    TMapChecker checker;
    EXPECT_FALSE(checker.checkMap(buildMap("shut", shut), 0));
    EXPECT_TRUE(mentions(checker.problems(), "island 1 (end gate) that no word of at most 5 letters joins"));
    EXPECT_TRUE(mentions(checker.problems(), "start marker at 1,1")) << "the marker is on land";

    // Water above and below the gap: a word can run across it.
    std::string open = shut;
    const std::string gap = "AAAA*BBBBBBB\nAAAA.BBBBBBB\nAAAA*";
    // Making column 4 water in rows 0 to 2 gives a three-cell run there, so a word can pass
    // through the gap.
    open.replace(open.find(gap), gap.size(), "AAAA.BBBBBBB\nAAAA.BBBBBBB\nAAAA.");
    checker.clearProblems();
    checker.checkMap(buildMap("open", open), 0);
    EXPECT_FALSE(mentions(checker.problems(), "joins")) << checker.problems()[0];
}

TEST_F(TMapCheckerTest, AGoalTheHeroCannotWalkBackFromIsNamed)
{
    // A rock keeps words out of row 3 and two posts wall in the end gate's
    // approach cell: the word of row 1 joins the island, but no walk leads
    // from the gate back to the begin gate's island.
    std::string source = exitMapWith("entity e end 1\n", "entity e end 1\nentity r waterdecor 1 at=5,3\n"
                                                         "entity p decor post at=8,2\nentity q decor post at=9,2\n");
    TMapChecker checker;
    EXPECT_FALSE(checker.checkMap(buildMap("walled", source), 0));
    // There is exactly one problem: the word still joins the islands, and only the walk back from
    // the end gate's approach cell 8,3 fails.
    ASSERT_EQ(checker.problems().size(), 1u);
    EXPECT_TRUE(mentions(checker.problems(), "no walk from 8,3 on island 1")) << checker.problems()[0];
}

TEST_F(TMapCheckerTest, ABrokenFileReportsItsLoadErrors)
{
    files.dir().write("res/maps/broken.kzm", "mapIndexWidth=3;\n");
    TMapChecker checker;
    EXPECT_FALSE(checker.checkMap("/res/maps/broken.kzm", 0));
    EXPECT_TRUE(mentions(checker.problems(), "lacks the key \"mapIndexHeight\""));
    // A path with no file behind it fails with a read problem rather than a missing key.
    EXPECT_FALSE(checker.checkMap("/res/maps/none.kzm", 0));
    EXPECT_TRUE(mentions(checker.problems(), "could not be read"));
}

// A survival map (28 columns: a level of 25 columns puts a 4-column segment
// at columns 24 to 27) and its world's segment.
std::string Survival(size_t width)
{
    // Each row is padded with dots to width columns; a start string longer than width is not
    // handled.
    auto row = [width](const std::string& start) { return start + std::string(width - start.size(), '.') + "\n"; };
    // Island A fills columns 0 to 2 of rows 1 to 3, the begin gate is at 2,3, and the start marker
    // is at 3,4.
    return "world earth\nobjective exit\ngrid\n" + row("") + row("AAA") + row("AAA") + row("AAA") + row("") + row("") +
           "end\nmarks\n" + row("") + row("") + row("") + row("..b") + row("...s") + row("") +
           "end\nisland A goal=b\nentity b begin 1\nentity s decor start\n";
}
// Four columns by six rows, with land in columns 1 and 2 of rows 1 and 2 and a post at 2,1 on it.
const char* const SEGMENT = "segment\nworld earth\ngrid\n....\n.LL.\n.LL.\n....\n....\n....\nend\n"
                            "entity p decor post at=2,1\n";

TEST_F(TMapCheckerTest, SurvivalMapsAreCheckedWithEachSegmentOfTheirWorld)
{
    buildMap("seg0", SEGMENT);
    // checkPoint.kzc lists one segment, seg0, for world 0.
    files.dir().write("res/const/checkPoint.kzc", "0.total=1;\n0.0.name=seg0;\n");
    TMapChecker checker;
    EXPECT_TRUE(checker.checkMap(buildMap("survival", Survival(28)), 1));
    EXPECT_TRUE(checker.problems().empty()) << checker.problems()[0];
    EXPECT_TRUE(checker.checkSegment("/res/maps/seg0.kzm"));

    // At 25 columns the segment, which needs columns 24 to 27, does not fit, because the map must
    // be 28 wide.
    EXPECT_FALSE(checker.checkMap(buildMap("narrow", Survival(25)), 1));
    EXPECT_TRUE(mentions(checker.problems(), "is 25 columns wide; segment 0 of world 0 needs 28"));

    checker.clearProblems();
    // With no word allowed at all, the survival map can no longer reach its segment.
    checker.setLongestWord(0);
    EXPECT_FALSE(checker.checkMap("/res/maps/survival.kzm", 1));
    EXPECT_TRUE(mentions(checker.problems(), "cannot join check-point segment 0"));

    files.dir().write("res/const/checkPoint.kzc", "");
    checker.clearProblems();
    EXPECT_FALSE(checker.checkMap("/res/maps/survival.kzm", 1));
    EXPECT_TRUE(mentions(checker.problems(), "no check-point segments"));
}

TEST_F(TMapCheckerTest, SegmentsNeedLandAndEntitiesInsideThem)
{
    TMapChecker checker;
    // Three by two cells of water only, with no land.
    buildMap("dry", "segment\nworld earth\ngrid\n...\n...\nend\nentity p decor post at=1,1\n");
    EXPECT_FALSE(checker.checkSegment("/res/maps/dry.kzm"));
    EXPECT_TRUE(mentions(checker.problems(), "has no land"));
    // Written by hand: groundSize 1 with no cell keys, and an entity at 3,0, outside the 1 x 6
    // cells that this ground size gives.
    files.dir().write("res/maps/odd.kzm", "groundSize=1;\nentityCount=1;\nentity.0.entityType=0;\n"
                                          "entity.0.typeId=4;\nentity.0.indexX=3;\nentity.0.indexY=0;\n");
    EXPECT_FALSE(checker.checkSegment("/res/maps/odd.kzm"));
    EXPECT_TRUE(mentions(checker.problems(), "lacks the ground of cell 0,0"));
    EXPECT_TRUE(mentions(checker.problems(), "outside its 1 x 6 cells"));
}

TEST_F(TMapCheckerTest, EveryListedMapAndSegmentIsChecked)
{
    buildMap("exit", worldtest::ExitMapSource());
    buildMap("survival", Survival(28));
    buildMap("seg0", SEGMENT);
    files.dir().write("res/const/checkPoint.kzc", "0.total=1;\n0.0.name=seg0;\n");
    files.dir().write("res/const/mapMgr.kzc", "0Map=exit;\n0.surMap=survival;\n");
    TMapChecker checker;
    EXPECT_TRUE(checker.checkListedMaps().empty());

    // The second listed map, lost, was never built. Two problems come back, and the first starts
    // with /res/maps/lost.kzm.
    files.dir().write("res/const/mapMgr.kzc", "0Map=exit;\n1Map=lost;\n0.surMap=survival;\n");
    const std::vector<std::string> problems = checker.checkListedMaps();
    ASSERT_EQ(problems.size(), 2u) << problems[0];
    EXPECT_EQ(problems[0].rfind("/res/maps/lost.kzm: ", 0), 0u);
}

} // namespace
