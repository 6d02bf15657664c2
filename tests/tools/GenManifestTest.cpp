/*
 * Tests the manifest reader and the build runner. GenManifest::parse splits text into entries made
 * of a data path and key=value fields, and its parse helpers read sizes, pairs, integers and
 * floats. GenRun::main runs a build in a temporary folder, with GenArt::build making each entry.
 * The run tests show that files of dropped entries are deleted, unchanged outputs keep their
 * timestamps and a bad manifest makes main return 1.
 */
#include <array>
#include <filesystem>
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "tools/gen/GenArt.h"
#include "tools/gen/GenManifest.h"
#include "tools/gen/GenRun.h"

TEST(GenManifestTest, LinesFieldsQuotesAndComments)
{
    // Covers a comment line, a blank line, a CRLF ending, leading spaces, escaped quotes, an empty
    // value and a '#' inside quotes that does not start a comment.
    const std::string text = "# a comment line\n"
                             "\n"
                             "res/a/first size=8x8 caption=\"two words\" # trailing comment\r\n"
                             "  res/b/second  quote=\"say \\\"hi\\\"\" empty=\"\" hash=\"#1\"\n";
    std::vector<GenManifestEntry> entries;
    std::string error;
    ASSERT_TRUE(GenManifest::parse(text, entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "res/a/first");
    EXPECT_EQ(entries[0].name(), "first");
    EXPECT_EQ(entries[0].line, 3);
    EXPECT_EQ(entries[0].get("size"), "8x8");
    EXPECT_EQ(entries[0].get("caption"), "two words");
    // The trailing comment adds no field: only size and caption.
    EXPECT_EQ(entries[0].fields.size(), 2u);
    EXPECT_EQ(entries[1].get("quote"), "say \"hi\"");
    EXPECT_TRUE(entries[1].has("empty"));
    EXPECT_EQ(entries[1].get("hash"), "#1");
    EXPECT_EQ(entries[1].get("missing", "fallback"), "fallback");
}

TEST(GenManifestTest, MalformedLinesNameTheirLine)
{
    // Each message must open the error; rfind(message, 0) == 0 is a prefix test.
    const std::array<std::pair<const char*, const char*>, 6> cases = {{
        {"ok a=1\nbad caption=\"open\n", "line 2: unterminated quote"},
        {"a x=1 x=2\n", "line 1: key 'x' given twice"},
        {"a novalue\n", "line 1: expected key=value"},
        {"key=value\n", "line 1: expected a data path"},
        {"/abs/path a=1\n", "line 1: expected a data path"},
        {"res/../up a=1\n", "line 1: expected a data path"},
    }};
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        std::vector<GenManifestEntry> entries;
        std::string error;
        EXPECT_FALSE(GenManifest::parse(text, entries, error));
        EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    }
}

TEST(GenManifestTest, ValueForms)
{
    int a = 0, b = 0;
    EXPECT_TRUE(GenManifest::parseSize("64x32", a, b));
    EXPECT_EQ(a, 64);
    EXPECT_EQ(b, 32);
    EXPECT_TRUE(GenManifest::parsePair("3,-2", a, b));
    // Only b is checked here: the pair keeps its sign.
    EXPECT_EQ(b, -2);
    EXPECT_FALSE(GenManifest::parseSize("64", a, b));
    EXPECT_FALSE(GenManifest::parseInt("12abc", a));
    // A value beyond int range is refused rather than wrapped.
    EXPECT_FALSE(GenManifest::parseInt("99999999999", a));
    float f = 0;
    EXPECT_TRUE(GenManifest::parseFloat("0.25", f));
    EXPECT_FALSE(GenManifest::parseFloat("0.25s", f));
}

namespace
{

// Writes the manifest into dir and runs makeart on it, with GenArt::build making each entry. argv
// points into the strings in args, so args must outlive the call.
int RunMakeart(const TempDir& dir, const std::string& manifest)
{
    dir.write("art.manifest", manifest);
    std::string manifestPath = dir.folder() + "art.manifest";
    std::string dataPath = dir.folder() + "data";
    std::string listPath = dir.folder() + "art.list";
    std::vector<std::string> args = {"makeart", "--manifest", manifestPath, "--out", dataPath, "--list", listPath};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return GenRun::main(static_cast<int>(argv.size()), argv.data(),
                        [](const GenManifestEntry& entry, const std::filesystem::path& fontsDir,
                           const std::filesystem::path& dataDir, std::vector<std::filesystem::path>& written,
                           std::string& error) { return GenArt::build(entry, fontsDir, dataDir, written, error); });
}

} // namespace

TEST(GenRunTest, BuildsRecordsAndRemovesWhatIsNoLongerMade)
{
    TempDir dir;
    ASSERT_EQ(RunMakeart(dir, "pics/one size=4x4 look=level\npics/two size=4x4 look=frame\n"), 0);
    EXPECT_TRUE(dir.exists("data/pics/one.kad"));
    EXPECT_TRUE(dir.exists("data/pics/one.png"));
    EXPECT_TRUE(dir.exists("data/pics/two.png"));
    // Kept to show later that an unchanged output is not rewritten.
    auto stamp = std::filesystem::last_write_time(dir.path() / "data/pics/one.png");

    // The second run leaves out two, so both its files must go.
    ASSERT_EQ(RunMakeart(dir, "pics/one size=4x4 look=level\n"), 0);
    EXPECT_FALSE(dir.exists("data/pics/two.png"));
    EXPECT_FALSE(dir.exists("data/pics/two.kad"));
    // Unchanged output is not written again.
    EXPECT_EQ(std::filesystem::last_write_time(dir.path() / "data/pics/one.png"), stamp);
}

TEST(GenRunTest, FailuresStopTheRun)
{
    TempDir dir;
    // Three manifests that must each fail: two entries both named one, an unknown look and an
    // unterminated quote.
    EXPECT_EQ(RunMakeart(dir, "pics/one size=4x4 look=level\nother/one size=4x4 look=level\n"), 1);
    EXPECT_EQ(RunMakeart(dir, "pics/one size=4x4 look=wobbly\n"), 1);
    EXPECT_EQ(RunMakeart(dir, "pics/one size=4x4 look=level caption=\"open\n"), 1);
}
