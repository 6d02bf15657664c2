// Two copies of the real program on one save folder: the second must say
// so and leave, writing nothing; once the first is killed, the next copy
// starts as usual.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/FilePreferencesStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace
{

namespace fs = std::filesystem;

// Each file of the folder with its bytes and time of change.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat info {
        };
        ::stat(entry.path().c_str(), &info);
        files[fs::relative(entry.path(), folder).string()] =
            std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + " " +
            (entry.is_regular_file() ? ReadText(entry.path()) : std::string("<folder>"));
    }
    return files;
}

// Whether some process holds the lock on the file (asked without taking it).
bool LockHeld(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock lock {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool held = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

class SecondCopyRunTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        data = temp.path() / "data";
        if (!CopyBuiltGameData(data))
            GTEST_SKIP() << "the game's pictures are not built (the data target)";
        prefs = temp.path() / "prefs";
    }

    pid_t start(const std::vector<std::string>& arguments, const std::string& script, const fs::path& output)
    {
        std::vector<std::string> args{RUNEPLAY_EXE, "--data", data.string()};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                     "RUNEPLAY_PREFS_DIR=" + prefs.string()};
        if (!script.empty()) {
            const fs::path path = output.string() + ".script";
            std::ofstream(path) << script;
            env.push_back("RUNEPLAY_INPUT_SCRIPT=" + path.string());
        }
        return SpawnChild(args, env, {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "RUNEPLAY_"}, output);
    }

    // Whether the copy's script got past "until mainmenu" (its next line
    // started); false when the copy ended first or after two minutes.
    static bool reachedTheMenu(pid_t copy, const fs::path& output)
    {
        for (int tries = 0; tries < 12000; ++tries) {
            if (ReadText(output).find("Input script line 2") != std::string::npos)
                return true;
            if (waitpid(copy, nullptr, WNOHANG) == copy)
                return false;
            usleep(10'000);
        }
        return false;
    }

    TempDir temp;
    fs::path data;
    fs::path prefs;
};

TEST_F(SecondCopyRunTest, TheSecondCopyLeavesWithoutWritingAndAKilledFirstBlocksNothing)
{
    const std::string toMenu = "until mainmenu 120\n";
    // A first game leaves the save folder as every later start finds it.
    const fs::path firstOut = temp.path() / "first.txt";
    ASSERT_EQ(FinishChild(start({"--frames", "1000000"}, toMenu + "quit\n", firstOut), 120), 0) << ReadText(firstOut);

    // One copy waits at the main menu; its script says when it got there.
    const fs::path waitingOut = temp.path() / "waiting.txt";
    const pid_t waiting = start({"--frames", "9000000"}, toMenu + "wait 600\n", waitingOut);
    ASSERT_GT(waiting, 0);
    ASSERT_TRUE(reachedTheMenu(waiting, waitingOut)) << ReadText(waitingOut);
    const fs::path lock = prefs / FilePreferencesStore::LOCK_FILE_NAME;
    ASSERT_TRUE(LockHeld(lock));

    // A write cut short by an earlier crash: only a copy that holds the
    // folder may clear it away.
    const fs::path stale = prefs / "%2Fsave%2FhighScore%2Ekzs%3A.pref.tmp.Ab12Cd";
    std::ofstream(stale, std::ios::binary) << "half a save";
    const std::map<std::string, std::string> before = Snapshot(prefs);
    const fs::path secondOut = temp.path() / "second.txt";
    const int second = FinishChild(start({"--frames", "50"}, "", secondOut), 120);
    const std::string said = ReadText(secondOut);
    EXPECT_EQ(second, 3) << said;
    EXPECT_NE(said.find("The game is already running with the save folder"), std::string::npos) << said;
    EXPECT_NE(said.find(prefs.string()), std::string::npos) << said;
    EXPECT_EQ(Snapshot(prefs), before) << "the second copy changed the save folder";

    kill(waiting, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(waiting, &status, 0), waiting);
    EXPECT_FALSE(LockHeld(lock)) << "the kernel drops a killed copy's lock";

    const fs::path nextOut = temp.path() / "next.txt";
    ASSERT_EQ(FinishChild(start({"--frames", "1000000"}, toMenu + "quit\n", nextOut), 120), 0) << ReadText(nextOut);
    EXPECT_EQ(ReadText(nextOut).find("already running"), std::string::npos);
    EXPECT_FALSE(fs::exists(stale));
}

// A folder in place of the lock file, and two copies started at the same
// moment: it is kept aside once, the lock is taken on a fresh file, and
// exactly one copy plays while the other leaves.
TEST_F(SecondCopyRunTest, TwoCopiesStartedTogetherOnALockFileThatIsAFolderLeaveOnePlaying)
{
    const fs::path lock = prefs / FilePreferencesStore::LOCK_FILE_NAME;
    fs::create_directories(lock / "inside");
    const fs::path outputs[2] = {temp.path() / "a.txt", temp.path() / "b.txt"};
    pid_t copies[2];
    for (int i = 0; i < 2; ++i)
        copies[i] = start({"--frames", "9000000"}, "until mainmenu 120\nwait 600\n", outputs[i]);
    ASSERT_GT(copies[0], 0);
    ASSERT_GT(copies[1], 0);
    // The first to end must be the one that found the folder held.
    int ended = -1;
    int status = 0;
    for (int tries = 0; tries < 12000 && ended < 0; ++tries) {
        for (int i = 0; i < 2 && ended < 0; ++i)
            if (waitpid(copies[i], &status, WNOHANG) == copies[i])
                ended = i;
        if (ended < 0)
            usleep(10'000);
    }
    ASSERT_GE(ended, 0) << "neither copy left\n" << ReadText(outputs[0]) << ReadText(outputs[1]);
    const int playing = 1 - ended;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << ReadText(outputs[ended]);
    EXPECT_TRUE(reachedTheMenu(copies[playing], outputs[playing])) << ReadText(outputs[playing]);
    EXPECT_TRUE(LockHeld(lock));
    EXPECT_TRUE(fs::is_regular_file(lock));
    int keptAside = 0;
    for (const auto& entry : fs::directory_iterator(prefs))
        keptAside += entry.path().filename().string().rfind("running.lock.unreadable-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(keptAside, 1);
    kill(copies[playing], SIGKILL);
    waitpid(copies[playing], nullptr, 0);
}

} // namespace
