/*
 * Checks the Win32-named services: SplitPath, tick counts with differences that survive the wrap,
 * Sleep, MessageBox, profile strings and ZeroMemory. Most tests install a TestPlatform while it
 * lives. It supplies a settable clock that records time slept and message boxes that can be
 * scripted and are recorded. It also has a preference store that can be told to fail writes. One
 * test reads the real clock instead.
 */
#include "platform/Win32Services.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/TestPlatform.h"

TEST(SplitPath, SplitsDriveFolderNameAndExtension)
{
    struct Case {
        const char* path;
        const char* drive;
        const char* folder;
        const char* name;
        const char* ext;
    };
    // As the cases show, '/', '\\' and ':' all separate parts, and the drive is the part up to and
    // including the first separator, only when that part is not empty. The extension starts at the
    // last dot of the final part, so a/b.c/d has none and /.hidden is all extension.
    const std::array<Case, 9> cases{{
        {"/save/profiles/options.kzs", "", "/save/profiles/", "options", ".kzs"},
        {"name", "", "", "name", ""},
        {"a/b.c/d", "a/", "b.c/", "d", ""},
        {"/kzlib/KZFS.cpp", "", "/kzlib/", "KZFS", ".cpp"},
        {"x.tar.gz", "", "", "x.tar", ".gz"},
        {"C:\\src\\file.h", "C:\\", "src\\", "file", ".h"},
        {"Disk:Folder:file.c", "Disk:", "Folder:", "file", ".c"},
        {"/folder/", "", "/folder/", "", ""},
        {"/.hidden", "", "/", "", ".hidden"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string drive, folder, name, ext;
        SplitPath(c.path, &drive, &folder, &name, &ext);
        EXPECT_EQ(drive, c.drive);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(ext, c.ext);
    }
}

TEST(SplitPath, SkipsMissingOutputs)
{
    std::string name, ext;
    // Null outputs are skipped while the others are still filled.
    SplitPath("/a/b/file.log", nullptr, nullptr, &name, &ext);
    EXPECT_EQ(name, "file");
    EXPECT_EQ(ext, ".log");
}

TEST(TickCount, DifferenceIsRightAcrossTheWrap)
{
    // 5 - 0xFFFFFFFB wraps to 10, and the result is signed, so 40 - 100 is -60.
    EXPECT_EQ(TickDifference(5u, 0xFFFFFFFBu), 10);
    EXPECT_EQ(TickDifference(100u, 40u), 60);
    EXPECT_EQ(TickDifference(40u, 100u), -60);
}

TEST(TickCount, SleepWaitsOnTheInstalledClock)
{
    TestPlatform platform;
    platform.clock().set(0xFFFFFFF0u);
    EXPECT_EQ(timeGetTime(), 0xFFFFFFF0u);
    EXPECT_EQ(Sleep(0), 0xFFFFFFF0u);
    // Sleep returns the clock after waiting: 0xFFFFFFF0 + 50 wraps to 0x22, and Sleep(0) adds
    // nothing to the total slept.
    EXPECT_EQ(Sleep(50), 0x22u); // wraps past zero
    EXPECT_EQ(platform.clock().totalSlept(), 50u);
    EXPECT_EQ(GetTickCount(), timeGetTime());
}

TEST(TickCount, RealClockAdvancesAndSleepWaitsAtLeastTheTime)
{
    // No TestPlatform here, so the real clock is read; TickDifference keeps the checks right even
    // if the count wraps meanwhile.
    uint32_t before = GetTickCount();
    uint32_t after = Sleep(20);
    EXPECT_GE(TickDifference(after, before), 20);
    EXPECT_GE(TickDifference(GetTickCount(), after), 0);
}

TEST(MessageBox, ReturnsTheScriptedButtonAndPassesCaptionAndFlags)
{
    TestPlatform platform;
    // The scripted answer is returned in place of a user's choice, and each box shown is recorded
    // with its caption and flags.
    platform.alerts().answer(IDIGNORE);
    EXPECT_EQ(MessageBox(nullptr, "text", "Assertion Failed", MB_ABORTRETRYIGNORE), IDIGNORE);
    ASSERT_EQ(platform.alerts().shown().size(), 1u);
    EXPECT_EQ(platform.alerts().shown()[0].caption, "Assertion Failed");
    EXPECT_EQ(platform.alerts().shown()[0].flags, MB_ABORTRETRYIGNORE);
}

TEST(MessageBox, DefaultAnswersNeverBlock)
{
    TestPlatform platform;
    // Without a scripted answer each box returns a fixed button: OK for OK and OK/Cancel, Yes for
    // Yes/No, Retry for Abort/Retry/Ignore.
    const std::array<std::pair<uint32_t, uint32_t>, 5> cases{{
        {MB_OK | MB_ICONEXCLAMATION, IDOK},
        {MB_OK | MB_ICONSTOP, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_YESNO, IDYES},
        {MB_ABORTRETRYIGNORE, IDRETRY},
    }};
    for (auto [flags, expected] : cases) {
        SCOPED_TRACE(flags);
        EXPECT_EQ(MessageBox(nullptr, "t", "c", flags), expected);
    }
}

TEST(MessageBox, LongTextIsCutAtACharacterBoundary)
{
    TestPlatform platform;
    // The character's first byte lands at index MESSAGEBOX_MAX_TEXT - 1 and its second at
    // MESSAGEBOX_MAX_TEXT; the shown text stops before the character rather than keep half of it.
    std::string text(MESSAGEBOX_MAX_TEXT - 1, 'a');
    text += "\xC3\xA9"; // a two-byte character straddling the limit
    text += std::string(5000, 'b');
    MessageBox(nullptr, text, "Error", MB_OK);
    const std::string& shown = platform.alerts().shown().at(0).text;
    EXPECT_EQ(shown, std::string(MESSAGEBOX_MAX_TEXT - 1, 'a'));
}

TEST(Preferences, WriteThenReadKeepsEveryByte)
{
    TestPlatform platform;
    std::string bytes;
    // All 256 byte values, zero included, must survive the round trip.
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    EXPECT_EQ(WritePrivateProfileString("/save/options.kzs", "", bytes, nullptr), 1);
    // The store keys each value by file name and key joined with a colon; with an empty key that
    // leaves a trailing colon.
    EXPECT_EQ(platform.preferences().values().count("/save/options.kzs:"), 1u);
    std::string back;
    ASSERT_TRUE(ReadPrivateProfileString("/save/options.kzs", "", back));
    EXPECT_EQ(back, bytes);
    EXPECT_FALSE(ReadPrivateProfileString("/save/missing.kzs", "", back));
}

TEST(Preferences, FailedWriteReportsFailureAndKeepsTheOldValue)
{
    TestPlatform platform;
    ASSERT_EQ(WritePrivateProfileString("/k", "", "old", nullptr), 1);
    platform.preferences().failWrites(true);
    EXPECT_EQ(WritePrivateProfileString("/k", "", "new", nullptr), 0);
    std::string back;
    // The value from before the failed write is still the one read back.
    ASSERT_TRUE(ReadPrivateProfileString("/k", "", back));
    EXPECT_EQ(back, "old");
}

TEST(ZeroMemory, ClearsTheBlock)
{
    std::array<unsigned char, 8> block;
    block.fill(0xAB);
    ZeroMemory(block.data(), 6);
    EXPECT_EQ(block[5], 0);
    EXPECT_EQ(block[6], 0xAB);
    ZeroMemory(nullptr, 4); // tolerated
}
