/*
 * Tests the logger, which appends each line to error.log in the test folder with a
 * "[level@file:line] " prefix and cuts long texts at 1023 characters. The fixture resets the
 * logger before and after each test, so error counts, the last error text and the report listener
 * start fresh. It also reads the log back through the test folder. Error lines count toward a cap
 * of 500. Report and info write nothing to the log but can feed a listener. Assertion dialogs map
 * Abort, Retry and Ignore onto ending the program, asking again, or silencing one call site.
 */
#include "kzlib/KZLog.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/ResourceFolder.h"
#include "tests/support/ArchiveImage.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

class KZLogTest : public ::testing::Test
{
  protected:
    // KZLog is used through static functions, so its state outlives each test; resetting on both
    // ends keeps one test's errors from showing in the next.
    KZLogTest() { KZLog::reset(); }
    ~KZLogTest() override { KZLog::reset(); }

    // Reads the whole file back, so tests compare exactly what was appended, line feeds included.
    std::string log() const { return files.dir().read("error.log"); }

    TestPlatform platform;
    // Mutable so the const log() can reach the folder through it.
    mutable TestFS files;
};

// Counts overlapping occurrences too, because the search resumes one character past each hit: for
// "aaa" and "aa" it returns 2.
size_t countOf(const std::string& text, const std::string& fragment)
{
    size_t count = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++count;
    return count;
}

} // namespace

TEST_F(KZLogTest, CreatesTheLogOnFirstUseAndAppendsAfterwards)
{
    ASSERT_FALSE(files.dir().exists("error.log"));
    // The source path is cut to its last component and the format arguments are expanded before
    // the line is written.
    KZLog::debug(12, "/src/kzlib/KZScreen.cpp", "Begin of %s()", "GameInit");
    EXPECT_EQ(log(), "[debug@KZScreen.cpp:12] Begin of GameInit()\n");

    // A second call appends to the same file rather than recreating it.
    KZLog::warning(7, "/src/KZSound.cpp", "volume %d", 5);
    EXPECT_EQ(log(), "[debug@KZScreen.cpp:12] Begin of GameInit()\n[warning@KZSound.cpp:7] volume 5\n");
}

TEST_F(KZLogTest, NeverTruncatesWhatEarlierRunsLeft)
{
    // Text left by an earlier run must survive the first write of this run.
    files.dir().write("error.log", "old line\n");
    KZLog::debug(1, "a.cpp", "new");
    EXPECT_EQ(log(), "old line\n[debug@a.cpp:1] new\n");
}

TEST_F(KZLogTest, PrefixTakesNameAndExtensionOfTheSourcePath)
{
    struct Case {
        const char* source;
        const char* line;
    };
    // Both slash and backslash count as separators, and a name without a directory or without an
    // extension is kept whole.
    const std::array<Case, 4> cases{{
        {"/Users/dev/kzlib/KZFS.cpp", "[error@KZFS.cpp:53] boom\n"},
        {"KZFS.cpp", "[error@KZFS.cpp:53] boom\n"},
        {"/src/Makefile", "[error@Makefile:53] boom\n"},
        {".\\src\\KZFS.cpp", "[error@KZFS.cpp:53] boom\n"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // error takes the text first and the line and source after, unlike debug and warning, and
        // does no formatting.
        KZLog::error("boom", 53, c.source);
        EXPECT_EQ(KZLog::getLastErrorText(), c.line);
    }
}

TEST_F(KZLogTest, ErrorLinesAreCountedAndKeptAsLastErrorText)
{
    // No error has been logged since the reset, so the last error text is empty.
    EXPECT_EQ(KZLog::getLastErrorText(), "");
    // getErrorDescription yields "Undefined Error" here, and errorNoDescription writes "No
    // description", as the expected log shows.
    KZLog::error(KZLog::getErrorDescription(), 3, "/x/jt_screen.cpp");
    KZLog::errorNoDescription(4, "/x/jt_sound.cpp");
    EXPECT_EQ(log(), "[error@jt_screen.cpp:3] Undefined Error\n[error@jt_sound.cpp:4] No description\n");
    EXPECT_EQ(KZLog::getLastErrorText(), "[error@jt_sound.cpp:4] No description\n");
}

// Exactly 500 error lines are written, and the 500th is followed by an empty line and the notice.
// After that, error lines are left out of the file while other levels and the last error text go
// on.
TEST_F(KZLogTest, StopsWritingErrorsAfterFiveHundredButKeepsTheLastErrorCurrent)
{
    for (int i = 1; i <= 500; ++i)
        KZLog::error(("e" + std::to_string(i)).c_str(), i, "a.cpp");
    std::string full = log();
    EXPECT_EQ(countOf(full, "[error@"), 500u);
    EXPECT_TRUE(full.ends_with("[error@a.cpp:500] e500\n\nToo Many Errors\n"));

    // The 501st error does not reach the file but still becomes the last error text.
    KZLog::error("e501", 501, "a.cpp");
    KZLog::debug(1, "a.cpp", "still logged");
    EXPECT_EQ(log(), full + "[debug@a.cpp:1] still logged\n");
    EXPECT_EQ(KZLog::getLastErrorText(), "[error@a.cpp:501] e501\n");
}

TEST_F(KZLogTest, WriteAppendsExactlyWhatItFormats)
{
    KZLog::write("%s-%d", "raw", 1);
    KZLog::write("x");
    EXPECT_EQ(log(), "raw-1x");
}

TEST_F(KZLogTest, LongTextsAreCut)
{
    // The formatted text is cut to 1023 characters before the prefix and line feed are added.
    KZLog::debug(1, "a.cpp", "%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(log(), "[debug@a.cpp:1] " + std::string(1023, 'x') + "\n");
    // For errors, the kept last error text, prefix and line feed included, is 1023 characters
    // long.
    KZLog::error(std::string(5000, 'y').c_str(), 2, "a.cpp");
    EXPECT_EQ(KZLog::getLastErrorText().size(), 1023u);
}

TEST_F(KZLogTest, ReportAndInfoWriteNothing)
{
    KZLog::debug(1, "a.cpp", "first");
    std::string before = log();
    // Neither level writes to the log or shows an alert when no listener is set.
    KZLog::report(2, "a.cpp", "File not found for opening: %s", "/x");
    KZLog::info(3, "a.cpp", "pixel format %d", 565);
    EXPECT_EQ(log(), before);
    EXPECT_EQ(platform.alerts().shown().size(), 0u);
}

TEST_F(KZLogTest, ReportListenerGetsTheTextAndNestingStopsAtTwo)
{
    std::vector<std::string> seen;
    // The listener gets the formatted text and reports again from inside itself. Only one nested
    // report reaches it, so the recursion ends at depth two.
    KZLog::setReportListener([&](int line, const char* source, const std::string& text) {
        seen.push_back(text + "@" + source + ":" + std::to_string(line));
        KZLog::report(line + 1, source, "nested");
    });
    KZLog::report(10, "a.cpp", "missing %s", "x");
    // Clearing the listener keeps it from touching the local vector after this test returns.
    KZLog::setReportListener(nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "missing x@a.cpp:10");
    EXPECT_EQ(seen[1], "nested@a.cpp:11");
}

TEST_F(KZLogTest, LoggingWithoutAResourceFolderKeepsTheLastError)
{
    // Pointing the resource folder at a directory that does not exist and destroying the
    // file-system singleton leaves the next log write with no folder to use.
    ResourceFolder::set((files.dir().path() / "missing").string());
    KZSingleton<KZFS>::destroyInstance();
    // Written before the stderr capture starts, so only the error line is checked there.
    KZLog::debug(1, "a.cpp", "lost");
    testing::internal::CaptureStderr();
    KZLog::error("kept", 2, "a.cpp");
    // Lines the log cannot take go to the error output, not nowhere.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[error@a.cpp:2] kept\n");
    EXPECT_EQ(KZLog::getLastErrorText(), "[error@a.cpp:2] kept\n");
    // No folder or log file is created in its place.
    EXPECT_FALSE(files.dir().exists("missing/error.log"));
}

TEST_F(KZLogTest, AnArchiveHoldingALogDoesNotKeepTheLogFromTheFolder)
{
    // The archive holds /error.log at its root; once mounted, the file system sees that file while
    // the test folder has none.
    ArchiveImage image;
    image.addFolder("/");
    image.addFile("/error.log", "packed by mistake\n");
    files.dir().write("packed.kpk", image.bytes());
    ASSERT_TRUE(files.fs().mountArchive());
    ASSERT_TRUE(files.fs().exists("/error.log"));
    ASSERT_FALSE(files.dir().exists("error.log"));

    // Both lines land in a new error.log in the folder, and the packed text never appears in it.
    KZLog::debug(3, "a.cpp", "first");
    KZLog::error("second", 4, "a.cpp");
    EXPECT_EQ(log(), "[debug@a.cpp:3] first\n[error@a.cpp:4] second\n");
}

TEST_F(KZLogTest, AssertionDialogShowsTheTextAndMapsTheAnswers)
{
    struct Case {
        uint32_t answer;
        bool endProgram;
        int32_t flagAfter;
    };
    // Abort ends the program and keeps asking, Retry keeps asking, and Ignore clears the flag so
    // that site is not asked again.
    const std::array<Case, 3> cases{{{IDABORT, true, 1}, {IDRETRY, false, 1}, {IDIGNORE, false, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        platform.alerts().clear();
        platform.alerts().answer(c.answer);
        // The flag starts at 1, meaning the site still shows its dialog.
        int32_t flag = 1;
        EXPECT_EQ(KZLog::assertFailed("x > 0", "x must be positive", "/src/a.cpp", 9, &flag), c.endProgram);
        EXPECT_EQ(flag, c.flagAfter);
        ASSERT_EQ(platform.alerts().shown().size(), 1u);
        const auto& shown = platform.alerts().shown()[0];
        // Lines are joined with CR LF, and the failed expression is wrapped in "( " and " )".
        EXPECT_EQ(shown.text, "Error: x must be positive\r\nFailed: ( x > 0 )\r\nFile '/src/a.cpp', Line "
                              "9\r\nAbort=Break, Retry=Skip, Ignore=Skip All");
        EXPECT_EQ(shown.caption, "Assertion Failed");
        EXPECT_EQ(shown.flags, MB_ABORTRETRYIGNORE);
    }
}

namespace
{

// Two functions give two distinct assertion sites, each with its own ignore flag.
bool firstSite(bool ok)
{
    // KZ_ASSERT yields the condition's value, so a passing check returns true and shows nothing.
    return KZ_ASSERT(ok, "first");
}
bool secondSite(bool ok)
{
    return KZ_ASSERT(ok, "second");
}

} // namespace

TEST_F(KZLogTest, IgnoreSilencesOnlyItsSiteAndRetryAsksAgain)
{
    EXPECT_TRUE(firstSite(true));
    EXPECT_EQ(platform.alerts().shown().size(), 0u);

    // Retry shows the dialog but keeps the site active, so the next failure asks again.
    platform.alerts().answer(IDRETRY);
    EXPECT_FALSE(firstSite(false));
    platform.alerts().answer(IDIGNORE);
    EXPECT_FALSE(firstSite(false));
    EXPECT_FALSE(firstSite(false)); // silenced: no dialog
    EXPECT_EQ(platform.alerts().shown().size(), 2u);

    // The other site was never ignored, so it still shows a dialog with its own message.
    EXPECT_FALSE(secondSite(false));
    ASSERT_EQ(platform.alerts().shown().size(), 3u);
    EXPECT_NE(platform.alerts().shown()[2].text.find("Error: second"), std::string::npos);
}

TEST(KZLogDeathTest, AbortEndsTheProgram)
{
    // The platform is made inside the death statement so the child process has an alert that
    // answers Abort; the empty pattern accepts any output.
    EXPECT_DEATH(
        {
            TestPlatform platform;
            platform.alerts().answer(IDABORT);
            KZ_ASSERT(1 + 1 == 3, "arithmetic");
        },
        "");
}
