#include "platform/FilePreferencesStore.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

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

namespace
{

std::string fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

using State = PreferencesStore::Entry::State;

} // namespace

// Every file carries its check; any change to the bytes written, in the
// check line or in the value, reads as damaged and never as a value.
TEST(FilePreferencesStore, EveryChangeToAWrittenFileReadsAsDamaged)
{
    TempDir dir;
    FilePreferencesStore store(dir.path());
    const std::string value = "Total=2;\n0Name=Ada;\n1Name=Bo;\nSelectName=Bo;\n";
    ASSERT_TRUE(store.write("/save/profileMgr.kzs:", value));
    const fs::path path = store.pathForKey("/save/profileMgr.kzs:");
    const std::string written = fileBytes(path);
    ASSERT_EQ(written, FilePreferencesStore::encodeFile(value));
    ASSERT_EQ(written.substr(written.size() - value.size()), value);
    EXPECT_EQ(store.inspect("/save/profileMgr.kzs:").state, State::Whole);

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", written.substr(0, written.size() - 9)},
        {"cut inside the check line", written.substr(0, 12)},
        {"grown", written + "2Name=Cy;\n"},
        {"a byte flipped in the list",
         [&] {
             std::string b = written;
             b[b.find("Ada")] = 'E';
             return b;
         }()},
        {"garbled in the middle",
         [&] {
             std::string b = written;
             for (size_t i = b.size() / 2; i < b.size() / 2 + 10; ++i)
                 b[i] = static_cast<char>(0xA5);
             return b;
         }()},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, c.bytes);
        PreferencesStore::Entry entry = store.inspect("/save/profileMgr.kzs:");
        EXPECT_EQ(entry.state, State::Damaged);
        EXPECT_NE(entry.problem.find(path.string()), std::string::npos) << entry.problem;
        EXPECT_FALSE(store.read("/save/profileMgr.kzs:").has_value());
    }
    // What a damaged value still holds is given for salvage.
    writeBytes(path, written.substr(0, written.size() - 9));
    EXPECT_EQ(store.inspect("/save/profileMgr.kzs:").text, value.substr(0, value.size() - 9));

    // Each byte of the check line changed in turn, to a newline among
    // others: never whole, never taken for a file without a check.
    const size_t lineLength = written.find('\n') + 1;
    for (const char other : {'\n', '\0', ' ', 'x'}) {
        for (size_t i = 0; i < lineLength; ++i) {
            std::string bytes = written;
            bytes[i] = bytes[i] == other ? static_cast<char>(bytes[i] ^ 0x21) : other;
            EXPECT_EQ(FilePreferencesStore::decodeFile(bytes, "f").state, State::Damaged)
                << "byte " << i << " made " << static_cast<int>(other);
        }
    }
}

TEST(FilePreferencesStore, FilesWithoutTheCheckStillRead)
{
    TempDir dir;
    FilePreferencesStore store(dir.path());
    fs::create_directories(dir.path());
    const std::string old = "playerName=Ada;\ncurrAdvMapID=3;\n";
    writeBytes(store.pathForKey("/save/ada.kzsf:"), old);
    PreferencesStore::Entry entry = store.inspect("/save/ada.kzsf:");
    EXPECT_EQ(entry.state, State::Unchecked);
    EXPECT_EQ(entry.text, old);
    EXPECT_EQ(store.read("/save/ada.kzsf:"), old);
    // The next write gives it its check.
    ASSERT_TRUE(store.write("/save/ada.kzsf:", old));
    EXPECT_EQ(store.inspect("/save/ada.kzsf:").state, State::Whole);
}

// A folder where a value's file belongs is reported, never thrown, and is
// moved aside whole: no write could replace it.
TEST(FilePreferencesStore, AFolderInPlaceOfAValueIsDamagedAndMovesAside)
{
    TempDir dir;
    FilePreferencesStore store(dir.path());
    fs::create_directories(store.pathForKey("/save/profileMgr.kzs:") / "inside");
    PreferencesStore::Entry entry = store.inspect("/save/profileMgr.kzs:");
    EXPECT_EQ(entry.state, State::Damaged);
    EXPECT_NE(entry.problem.find("is not a file"), std::string::npos) << entry.problem;
    EXPECT_FALSE(store.read("/save/profileMgr.kzs:").has_value());

    ASSERT_TRUE(store.keepCopy("/save/profileMgr.kzs:", "/save/profileMgr.kzs.aside:"));
    EXPECT_TRUE(fs::is_directory(store.pathForKey("/save/profileMgr.kzs.aside:") / "inside"));
    EXPECT_EQ(store.inspect("/save/profileMgr.kzs:").state, State::Missing);
    // Never over something kept already.
    ASSERT_TRUE(store.write("a", "1"));
    ASSERT_TRUE(store.write("b", "2"));
    EXPECT_FALSE(store.keepCopy("a", "b"));
    EXPECT_EQ(store.read("a"), "1");
    EXPECT_EQ(store.read("b"), "2");
    EXPECT_NE(store.lastFailure().find(store.pathForKey("b").string()), std::string::npos);
    EXPECT_FALSE(store.keepCopy("none", "c"));
}

TEST(FilePreferencesStore, KeysListsEveryStoredKeyAndNothingElse)
{
    TempDir dir;
    FilePreferencesStore store(dir.path());
    const std::string longKey = std::string(150, '/') + "end:";
    const std::set<std::string> expected{"/save/ada.kzsf:", "/save/profileMgr.kzs:", longKey, "plain"};
    for (const std::string& key : expected)
        ASSERT_TRUE(store.write(key, "v"));
    ASSERT_EQ(store.claimFolder(), FilePreferencesStore::Claim::Taken);
    writeBytes(store.pathForKey("plain").string() + ".tmp.Ab12Cd", "half");
    writeBytes(dir.path() / "notes.txt", "not a value");
    std::vector<std::string> keys = store.keys();
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected);
    EXPECT_EQ(keys.size(), expected.size());
}

// One program at a time holds the folder; the lock goes with its holder, and
// only then are the temporary files of cut-short writes cleared away.
TEST(FilePreferencesStore, OneClaimAtATimeAndStaleTemporariesGo)
{
    TempDir dir;
    const fs::path folder = dir.path() / "prefs";
    auto first = std::make_unique<FilePreferencesStore>(folder);
    ASSERT_EQ(first->claimFolder(), FilePreferencesStore::Claim::Taken);
    ASSERT_TRUE(first->write("kept", "value"));
    const fs::path stale = first->pathForKey("kept").string() + ".tmp.Xy9876";
    writeBytes(stale, "half a write");
    {
        FilePreferencesStore second(folder);
        EXPECT_EQ(second.claimFolder(), FilePreferencesStore::Claim::InUse);
    }
    EXPECT_TRUE(fs::exists(stale));
    first.reset();

    FilePreferencesStore next(folder);
    ASSERT_EQ(next.claimFolder(), FilePreferencesStore::Claim::Taken);
    EXPECT_EQ(next.removeStaleTemporaries(), 1);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(next.read("kept"), "value");

    // A folder that cannot be made is said so, and nothing is locked.
    dir.write("file", "x");
    FilePreferencesStore nowhere(dir.path() / "file" / "prefs");
    EXPECT_EQ(nowhere.claimFolder(), FilePreferencesStore::Claim::Unusable);
    EXPECT_NE(nowhere.lastFailure(), "");
}

// Start-up clears away only what the store's own writes leave when cut
// short: "<value file>.tmp.<6 letters or digits>" in the folder and in the
// folders of long keys. Nobody else's files go, wherever they lie, and
// nothing goes while another program may be writing.
TEST(FilePreferencesStore, OnlyItsOwnUnfinishedWritesGoAndOnlyUnderTheClaim)
{
    TempDir dir;
    const fs::path folder = dir.path() / "prefs";
    FilePreferencesStore store(folder);
    const std::string longKey = std::string(150, '/') + "end:";
    ASSERT_TRUE(store.write("/save/ada.kzsf:", "v"));
    ASSERT_TRUE(store.write(longKey, "v"));
    const std::array<fs::path, 2> own{store.pathForKey("/save/ada.kzsf:").string() + ".tmp.Ab12Cd",
                                      store.pathForKey(longKey).string() + ".tmp.zZ09aQ"};
    ASSERT_NE(own[1].parent_path(), folder) << "the long key lies in a folder of its own";
    const std::array<fs::path, 7> others{folder / "notes.tmp.txt",
                                         folder / "mystuff" / "report.tmp.2024",
                                         folder / "mystuff" / "%2Fsave%2Fada%2Ekzsf%3A.pref.tmp.Ab12Cd",
                                         folder / "x.pref.tmp.Ab12C",
                                         folder / "x.pref.tmp.Ab12Cd.part",
                                         folder / "x y.pref.tmp.Ab12Cd",
                                         folder / "x.pref.tmp.Ab-2Cd"};
    for (const fs::path& path : own)
        writeBytes(path, "half a write");
    for (const fs::path& path : others) {
        fs::create_directories(path.parent_path());
        writeBytes(path, "someone's file");
    }

    // Not claimed: another copy may be writing these very files.
    EXPECT_EQ(store.removeStaleTemporaries(), 0);
    for (const fs::path& path : own)
        EXPECT_TRUE(fs::exists(path)) << path;

    ASSERT_EQ(store.claimFolder(), FilePreferencesStore::Claim::Taken);
    EXPECT_EQ(store.removeStaleTemporaries(), 2);
    for (const fs::path& path : own)
        EXPECT_FALSE(fs::exists(path)) << path;
    for (const fs::path& path : others) {
        EXPECT_TRUE(fs::exists(path)) << path;
        EXPECT_EQ(fileBytes(path), "someone's file") << path;
    }
    EXPECT_EQ(store.read("/save/ada.kzsf:"), "v");
    EXPECT_EQ(store.read(longKey), "v");
}

// The problem of a file cut short says how much it really holds.
TEST(FilePreferencesStore, AFileCutShortNamesTheBytesItHolds)
{
    const std::string written = FilePreferencesStore::encodeFile("Total=2;\n0Name=Ada;\n");
    const struct {
        size_t cut;
        const char* said;
    } cases[] = {
        {1, "f holds 19 bytes where 20 were written"},
        {9, "f holds 11 bytes where 20 were written"},
        {19, "f holds 1 byte where 20 were written"},
        {20, "f holds 0 bytes where 20 were written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cut);
        const PreferencesStore::Entry entry =
            FilePreferencesStore::decodeFile(written.substr(0, written.size() - c.cut), "f");
        EXPECT_EQ(entry.state, State::Damaged);
        EXPECT_EQ(entry.problem, c.said);
    }
    EXPECT_EQ(FilePreferencesStore::decodeFile(FilePreferencesStore::encodeFile("x") + "y", "f").problem,
              "f holds 2 bytes where 1 was written");
}

// A lock file that is no file is moved aside like a damaged save, and the
// claim is taken on a fresh one, which keeps a second program out.
TEST(FilePreferencesStore, ALockFileThatIsNoFileIsKeptAsideAndAFreshOneClaimed)
{
    TempDir dir;
    const fs::path folder = dir.path() / "prefs";
    fs::create_directories(folder / FilePreferencesStore::LOCK_FILE_NAME / "inside");
    FilePreferencesStore first(folder);
    ASSERT_EQ(first.claimFolder(), FilePreferencesStore::Claim::Taken) << first.lastFailure();
    EXPECT_TRUE(fs::is_regular_file(first.lockPath()));
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(std::string(FilePreferencesStore::LOCK_FILE_NAME) + ".unreadable-",
                                                   0) == 0)
            kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(fs::is_directory(kept[0] / "inside"));

    FilePreferencesStore second(folder);
    EXPECT_EQ(second.claimFolder(), FilePreferencesStore::Claim::InUse);
}

// A damaged value is kept aside as it is while it stays in place, so that
// the write of its repair replaces it in one step: by a second link, or by
// a copy checked before it counts where the file system takes no links.
// Never over another value; a folder in place of a value is moved, with or
// without the flag that keeps a rename from replacing.
TEST(FilePreferencesStore, ValuesAreKeptAsideAsTheyAreWhileTheyStay)
{
    const struct {
        const char* way;
        FilePreferencesStore::Refusals refused;
    } cases[] = {
        {"a link", {}},
        {"a link, without the rename flag", {true, false, false, false}},
        {"a checked copy", {true, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        TempDir dir;
        FilePreferencesStore store(dir.path());
        store.refuseForTesting(c.refused);
        ASSERT_TRUE(store.write("a", "Total=1;\n0Name=Ada;\n"));
        const std::string damaged = fileBytes(store.pathForKey("a")).substr(0, 30) + std::string("\0\xff", 2);
        writeBytes(store.pathForKey("a"), damaged);
        ASSERT_TRUE(store.keepCopy("a", "a.aside")) << store.lastFailure();
        EXPECT_EQ(fileBytes(store.pathForKey("a.aside")), damaged);
        EXPECT_EQ(fileBytes(store.pathForKey("a")), damaged);
        EXPECT_TRUE(store.sameContents("a", "a.aside"));
        // The repair replaces the save, and the copy kept stays as it was.
        ASSERT_TRUE(store.write("a", "Total=0;\n"));
        EXPECT_EQ(fileBytes(store.pathForKey("a.aside")), damaged);
        EXPECT_FALSE(store.sameContents("a", "a.aside"));

        ASSERT_TRUE(store.write("b", "1"));
        ASSERT_TRUE(store.write("c", "2"));
        EXPECT_FALSE(store.keepCopy("b", "c"));
        EXPECT_NE(store.lastFailure().find(store.pathForKey("c").string()), std::string::npos) << store.lastFailure();
        EXPECT_EQ(store.read("b"), "1");
        EXPECT_EQ(store.read("c"), "2");
        EXPECT_FALSE(store.sameContents("b", "c"));

        fs::create_directories(store.pathForKey("d") / "inside");
        ASSERT_TRUE(store.keepCopy("d", "d.aside")) << store.lastFailure();
        EXPECT_TRUE(fs::is_directory(store.pathForKey("d.aside") / "inside"));
        EXPECT_FALSE(fs::exists(store.pathForKey("d")));
        fs::create_directories(store.pathForKey("e") / "inside");
        EXPECT_FALSE(store.keepCopy("e", "c"));
        EXPECT_EQ(store.read("c"), "2");
        EXPECT_TRUE(fs::is_directory(store.pathForKey("e") / "inside"));
        // No copy left half made.
        const std::set<std::string> values{"a", "a.aside", "b", "c"};
        std::set<std::string> expected;
        for (const std::string& key : values)
            expected.insert(fs::relative(store.pathForKey(key), dir.path()).string());
        EXPECT_EQ(filesBelow(dir.path()), expected);
    }
}

// When no way of keeping it aside is left, the value stays where it was,
// as it was, and the failure says why.
TEST(FilePreferencesStore, AValueThatCannotBeKeptAsideStaysAsItWasAndSaysWhy)
{
    TempDir dir;
    FilePreferencesStore store(dir.path());
    store.refuseForTesting({true, true, true, false});
    writeBytes(store.pathForKey("a"), "damaged");
    EXPECT_FALSE(store.keepCopy("a", "a.aside"));
    EXPECT_NE(store.lastFailure().find("Operation not permitted"), std::string::npos) << store.lastFailure();
    EXPECT_EQ(fileBytes(store.pathForKey("a")), "damaged");
    EXPECT_FALSE(fs::exists(store.pathForKey("a.aside")));
}

// Whether saves can be written is judged by making a file in the folder:
// a folder that takes no new file is read-only, whatever its lock file
// allows (a restore or a copy can leave that one writable).
TEST(FilePreferencesStore, AFolderThatTakesNoNewFileIsReadOnlyWhateverItsLockFileAllows)
{
    const struct {
        const char* name;
        bool lockFile;
    } cases[] = {
        {"its lock file writable", true},
        {"no lock file", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path folder = dir.path() / "prefs";
        ASSERT_TRUE(FilePreferencesStore(folder).write("kept", "value"));
        if (c.lockFile)
            writeBytes(folder / FilePreferencesStore::LOCK_FILE_NAME, "");
        GiveToUnprivileged(dir.path());
        if (c.lockFile) {
            ASSERT_EQ(chmod((folder / FilePreferencesStore::LOCK_FILE_NAME).c_str(), 0666), 0);
        }
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        const std::set<std::string> before = filesBelow(folder);
        EXPECT_EQ(RunUnprivileged(
                      [&] {
                          FilePreferencesStore store(folder);
                          EXPECT_EQ(store.claimFolder(), FilePreferencesStore::Claim::ReadOnly);
                          EXPECT_NE(store.lastFailure().find("nothing can be written in the save folder " +
                                                             folder.string() + " (Permission denied)"),
                                    std::string::npos)
                              << store.lastFailure();
                          EXPECT_EQ(store.read("kept"), "value");
                      },
                      60),
                  0);
        chmod(folder.c_str(), 0755);
        EXPECT_EQ(filesBelow(folder), before);
    }
}

namespace
{

// One byte from the pipe; 0 at its end or after `seconds`.
char ReadByte(int fd, int seconds)
{
    pollfd ready{fd, POLLIN, 0};
    char byte = 0;
    if (poll(&ready, 1, seconds * 1000) != 1 || read(fd, &byte, 1) != 1)
        return 0;
    return byte;
}

} // namespace

// Two copies that both found a folder in place of the lock file: the one
// that moves it second must find the first one's fresh lock file there and
// leave it be. Each copy stops between its look and the move until told.
TEST(FilePreferencesStore, TwoCopiesThatFoundALockFileThatIsNoFileLeaveOneHolder)
{
    TempDir dir;
    const fs::path folder = dir.path() / "prefs";
    fs::create_directories(folder / FilePreferencesStore::LOCK_FILE_NAME / "inside");
    struct Copy {
        pid_t pid = -1;
        int said = -1;
        int told = -1;
    };
    Copy copies[2];
    for (Copy& copy : copies) {
        int up[2], down[2];
        ASSERT_EQ(pipe(up), 0);
        ASSERT_EQ(pipe(down), 0);
        copy.pid = fork();
        ASSERT_GE(copy.pid, 0);
        if (copy.pid == 0) {
            close(up[0]);
            close(down[1]);
            FilePreferencesStore store(folder);
            store.onStepForTesting([&](FilePreferencesStore::Step step) {
                if (step != FilePreferencesStore::Step::LockChecked)
                    return;
                const char looked = 'l';
                if (write(up[1], &looked, 1) != 1 || ReadByte(down[0], 60) != 'g')
                    _exit(2);
            });
            const FilePreferencesStore::Claim claim = store.claimFolder();
            const char result = claim == FilePreferencesStore::Claim::Taken   ? 'T'
                                : claim == FilePreferencesStore::Claim::InUse ? 'U'
                                                                              : '?';
            if (write(up[1], &result, 1) != 1)
                _exit(2);
            // Holds the claim until the test ends.
            ReadByte(down[0], 60);
            _exit(0);
        }
        close(up[1]);
        close(down[0]);
        copy.said = up[0];
        copy.told = down[1];
    }
    EXPECT_EQ(ReadByte(copies[0].said, 60), 'l');
    EXPECT_EQ(ReadByte(copies[1].said, 60), 'l') << "both looked before either moved";
    std::string results;
    for (Copy& copy : copies) {
        const char go = 'g';
        EXPECT_EQ(write(copy.told, &go, 1), 1);
        results += ReadByte(copy.said, 60);
    }
    EXPECT_EQ(results, "TU") << "the first holds the folder, the second finds it held";
    EXPECT_TRUE(fs::is_regular_file(folder / FilePreferencesStore::LOCK_FILE_NAME));
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        kept += entry.path().filename().string().rfind("running.lock.unreadable-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(kept, 1) << "only the folder was moved aside";
    for (Copy& copy : copies) {
        close(copy.told);
        close(copy.said);
        kill(copy.pid, SIGKILL);
        waitpid(copy.pid, nullptr, 0);
    }
}
