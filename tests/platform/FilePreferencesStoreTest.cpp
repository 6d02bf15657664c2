#include "platform/FilePreferencesStore.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>

#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace
{

// Every file below the folder, relative to it.
std::set<std::string> filesBelow(const fs::path& folder)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

} // namespace

TEST(FilePreferencesStore, RoundTripsArbitraryBytesAndReplaces)
{
    TempDir dir;
    FilePreferencesStore store(dir.path() / "prefs");
    std::string bytes("a\nb\0c\r\n\xFF", 8);
    ASSERT_TRUE(store.write("/save/options.kzs:", bytes));
    EXPECT_EQ(store.read("/save/options.kzs:"), bytes);
    ASSERT_TRUE(store.write("/save/options.kzs:", "second"));
    EXPECT_EQ(store.read("/save/options.kzs:"), "second");
    EXPECT_FALSE(store.read("/save/other.kzs:").has_value());
    // Only the value file is left: temporary files are renamed away.
    EXPECT_EQ(filesBelow(dir.path() / "prefs").size(), 1u);
    EXPECT_TRUE(store.remove("/save/options.kzs:"));
    EXPECT_FALSE(store.read("/save/options.kzs:").has_value());
}

TEST(FilePreferencesStore, NoKeyReachesOutsideItsFolder)
{
    TempDir dir;
    fs::path folder = dir.path() / "prefs";
    FilePreferencesStore store(folder);
    const std::array<std::string, 7> keys{"../escape", "/../../etc/passwd:",        "..", ".",
                                          "a/../../b", std::string("nul\0byte", 8), "~/x"};
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        fs::path path = store.pathForKey(key);
        std::string rel = fs::relative(path, folder).string();
        EXPECT_EQ(rel.find(".."), std::string::npos);
        EXPECT_TRUE(store.write(key, "v"));
        EXPECT_EQ(store.read(key), "v");
    }
    // Everything written stays inside the folder; nothing appeared beside it.
    EXPECT_EQ(filesBelow(folder).size(), keys.size());
    EXPECT_EQ(filesBelow(dir.path()).size(), keys.size());
}

TEST(FilePreferencesStore, LongKeysNeverShareAFile)
{
    TempDir dir;
    FilePreferencesStore store(dir.path());
    std::string base(1000, 'p');
    std::string a = base + "/a:";
    std::string b = base + "/b:";
    ASSERT_TRUE(store.write(a, "A"));
    ASSERT_TRUE(store.write(b, "B"));
    EXPECT_EQ(store.read(a), "A");
    EXPECT_EQ(store.read(b), "B");
    for (const auto& part : store.pathForKey(a))
        EXPECT_LE(part.string().size(), 255u);
}

TEST(FilePreferencesStore, FailedWriteReportsFailureAndKeepsTheOldValue)
{
    TempDir dir;
    FilePreferencesStore store(dir.path());
    ASSERT_TRUE(store.write("key", "old"));
    // A folder where the value file must go makes the rename fail.
    fs::path target = store.pathForKey("key");
    fs::path moved = target.string() + ".keep";
    fs::rename(target, moved);
    fs::create_directories(target / "blocker");
    EXPECT_FALSE(store.write("key", "new"));
    EXPECT_NE(store.lastFailure().find(target.string()), std::string::npos) << store.lastFailure();
    fs::remove_all(target);
    fs::rename(moved, target);
    EXPECT_EQ(store.read("key"), "old");
    EXPECT_EQ(filesBelow(dir.path()).size(), 1u); // no temporary file left behind
}

TEST(FilePreferencesStore, AFileInPlaceOfTheFolderNamesTheFolderInTheFailure)
{
    TempDir dir;
    const fs::path folder = dir.path() / "prefs";
    dir.write("prefs", "not a folder");
    FilePreferencesStore store(folder);
    EXPECT_FALSE(store.write("/save/options.kzs:", "x=1;\n"));
    const std::string why = store.lastFailure();
    EXPECT_NE(why.find(folder.string()), std::string::npos) << why;
    EXPECT_NE(why.find("Not a directory"), std::string::npos) << why;
    // A later success clears it.
    FilePreferencesStore fine(dir.path() / "ok");
    EXPECT_TRUE(fine.write("k", "v"));
    EXPECT_EQ(fine.lastFailure(), "");
}

TEST(FilePreferencesStore, DefaultFolderFollowsTheEnvironment)
{
    const char* saved = std::getenv("RUNEPLAY_PREFS_DIR");
    std::string restore = saved ? saved : "";
    setenv("RUNEPLAY_PREFS_DIR", "/tmp/somewhere", 1);
    EXPECT_EQ(FilePreferencesStore::defaultFolder(), fs::path("/tmp/somewhere"));
    unsetenv("RUNEPLAY_PREFS_DIR");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string restoreXdg = xdg ? xdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(FilePreferencesStore::defaultFolder(), fs::path("/tmp/xdg/runeplay/preferences"));
    if (xdg)
        setenv("XDG_DATA_HOME", restoreXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (saved)
        setenv("RUNEPLAY_PREFS_DIR", restore.c_str(), 1);
}
