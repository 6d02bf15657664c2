/*
 * Tests the error log that the engine and its file-system classes report into. The fixture points
 * the log at a fresh temporary folder before each test and resets it afterwards. Each reported
 * line reads "[error@<base file name>:<line>] <message>". The tests check that the first report
 * empties an old error.log, that a run without errors leaves it alone, that logging stops after
 * 500 messages and that long messages stay whole. They also check the fallback to fatalerror.log
 * and then to the error output when no log file can be written.
 */
#include "kzpak/PackLog.h"

#include <gtest/gtest.h>

#include <string>

#include "kzlib/KZFS.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

class PackLogTest : public ::testing::Test
{
  protected:
    // The destructor resets the log, so that each test starts with an error count of zero, as
    // ARunWithoutErrorsLeavesTheOldLog expects.
    PackLogTest() { InstallErrorLog(dir().folder()); }
    ~PackLogTest() override { ResetErrorLog(); }

    TempDir& dir() { return files.dir(); }

    TestPlatform platform;
    TestFS files;
};

TEST_F(PackLogTest, FirstErrorEmptiesAnOldLogAndWritesOnePrefixedLine)
{
    // Stale text in error.log shows that the first report empties the file instead of appending to
    // it.
    dir().write("error.log", "from an earlier run\n");
    // Reports of the engine's file-system classes land here too.
    EXPECT_EQ(files.fs().open("/missing.txt", false), nullptr);
    std::string log = dir().read("error.log");
    // rfind(..., 0) == 0 is a starts-with check: the line number inside KZFS.cpp is not pinned
    // here, so only the prefix and the text after "] " are compared.
    EXPECT_EQ(log.rfind("[error@KZFS.cpp:", 0), 0u) << log;
    EXPECT_EQ(log.substr(log.find("] ")), "] File not found for opening: /missing.txt\n");

    // The path is given with backslashes, yet the prefix keeps only the base name "KZFS.cpp", and
    // the line is appended after the first report.
    ReportError(53, ".\\src\\KZFS.cpp", "File not found for opening: %s", "/x");
    EXPECT_EQ(dir().read("error.log"), log + "[error@KZFS.cpp:53] File not found for opening: /x\n");
    EXPECT_STREQ(GetLastErrorText(), "File not found for opening: /x");
    EXPECT_EQ(GetErrorCount(), 2);
}

TEST_F(PackLogTest, ARunWithoutErrorsLeavesTheOldLog)
{
    dir().write("error.log", "old\n");
    // Creating and closing a file without any failure must leave the log unwritten.
    KZFSFile* file = files.fs().create("/fine.txt", true);
    files.fs().close(file);
    EXPECT_EQ(dir().read("error.log"), "old\n");
    EXPECT_EQ(GetErrorCount(), 0);
}

TEST_F(PackLogTest, FiveHundredMessagesThenSilence)
{
    // There are 501 reports in all. The count stops at PACKLOG_MAX_MESSAGES, the last text stays
    // at message 500, and the log ends with a blank line and "Too Many Errors". Message 501 never
    // appears.
    for (int i = 1; i <= 501; ++i)
        ReportError(i, "/src/PackArchive.cpp", "message %d", i);
    std::string log = dir().read("error.log");
    EXPECT_EQ(GetErrorCount(), PACKLOG_MAX_MESSAGES);
    EXPECT_STREQ(GetLastErrorText(), "message 500");
    const std::string tail = "[error@PackArchive.cpp:500] message 500\n\nToo Many Errors\n";
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
    EXPECT_EQ(log.find("message 501"), std::string::npos);
}

TEST_F(PackLogTest, LongMessagesAreKeptWhole)
{
    // The 3000-character message must come back whole from GetLastErrorText.
    ReportError(1, "a.cpp", "%s", std::string(3000, 'm').c_str());
    EXPECT_EQ(std::string(GetLastErrorText()), std::string(3000, 'm'));

    // A long path reported by the file system reaches the log whole.
    const std::string path = "/" + std::string(2000, 'p') + "/x.txt";
    EXPECT_EQ(files.fs().open(path, false), nullptr);
    EXPECT_EQ(std::string(GetLastErrorText()), "File not found for opening: " + path);
    const std::string log = dir().read("error.log");
    // The last path.size() + 1 bytes of the log must be the whole 2000-plus-character path and its
    // newline.
    EXPECT_EQ(log.substr(log.size() - path.size() - 1), path + "\n");
}

TEST_F(PackLogTest, ALogThatCannotBeWrittenFallsBackToTheFatalLog)
{
    // A folder named error.log keeps the log file from being opened, which forces the fatal-log
    // fallback.
    dir().makeFolder("error.log");
    ReportError(7, "/src/PackArchive.cpp", "Could not write to archive: %s", "/packed.kpk");
    std::string fatal = dir().read("fatalerror.log");
    EXPECT_NE(fatal.find("Fatal Error: Could not create error log!\n"), std::string::npos);
    EXPECT_NE(fatal.find("Fatal Error: Both logging and filesystem failed.\nError Was:\n"
                         "[error@PackArchive.cpp:7] Could not write to archive: /packed.kpk\n"),
              std::string::npos)
        << fatal;
    // The log's own troubles do not take the place of the message.
    EXPECT_STREQ(GetLastErrorText(), "Could not write to archive: /packed.kpk");
    // The message reached only fatalerror.log: it is counted neither as written to the error log
    // nor as shown.
    EXPECT_FALSE(ErrorLogWritten());
    EXPECT_FALSE(LastErrorShown());
}

TEST_F(PackLogTest, WhenNoLogCanBeWrittenTheMessageGoesToTheErrorOutput)
{
    dir().makeFolder("error.log");
    // With both log names taken by folders, the only place left is the error output, which is
    // captured here.
    dir().makeFolder("fatalerror.log");
    testing::internal::CaptureStderr();
    ReportError(7, "/src/PackArchive.cpp", "Could not write the archive %s: %s", "/t/packed.kpk",
                "Read-only file system");
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("kzpak: Could not write the archive /t/packed.kpk: Read-only file system\n"),
              std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("appending"), std::string::npos) << shown;
    EXPECT_STREQ(GetLastErrorText(), "Could not write the archive /t/packed.kpk: Read-only file system");
    EXPECT_TRUE(LastErrorShown());
}

} // namespace
