// The real program started on a save folder it cannot use: it must say so
// once, naming the folder, and play on without saving; it must never hang.
// Folders the player may not enter or write in are tried as a user without
// privileges, so that they mean the same when the tests run as root.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

namespace
{

namespace fs = std::filesystem;

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class SaveFolderRunTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        data = temp.path() / "data";
        if (!CopyBuiltGameData(data))
            GTEST_SKIP() << "the game's pictures are not built (the data target)";
    }

    // Runs the game on the save folder through the script (to the main
    // menu, where the saves are all read, and quits there by default), as
    // a user without privileges when asked. Its exit code (-1 when it had to
    // be killed), and what it said in out.
    int play(const fs::path& prefs, std::string& out, bool unprivileged = false,
             const std::string& lines = "until mainmenu 120\nquit\n")
    {
        const fs::path output = temp.path() / "out.txt";
        const fs::path script = temp.path() / "script.txt";
        std::ofstream(script) << lines;
        std::vector<std::string> args{RUNEPLAY_EXE, "--data", data.string(), "--frames", "1000000"};
        if (unprivileged) {
            // The test hands its folders over itself; the program once.
            if (program.empty()) {
                program = CopyProgramFor(RUNEPLAY_EXE, temp.path());
                GiveToUnprivileged(program);
            }
            args[0] = program.string();
            args = AsUnprivileged(args);
        }
        const pid_t pid =
            SpawnChild(args,
                       {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "RUNEPLAY_PREFS_DIR=" + prefs.string(),
                        "RUNEPLAY_INPUT_SCRIPT=" + script.string()},
                       {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "RUNEPLAY_"}, output);
        const int code = FinishChild(pid, 120);
        out = ReadText(output);
        return code;
    }

    // The game reached the menu, said once that nothing is saved, naming the
    // folder, and ended by itself.
    void expectPlayedOnWithoutSaving(const fs::path& prefs, bool unprivileged = false)
    {
        std::string said;
        EXPECT_EQ(play(prefs, said, unprivileged), 0) << said;
        EXPECT_NE(said.find("Input script line 2"), std::string::npos) << "the main menu came\n" << said;
        EXPECT_EQ(Count(said, "cannot be saved"), 1u) << said;
        EXPECT_NE(said.find(prefs.string()), std::string::npos) << said;
        EXPECT_EQ(said.find("Could not save"), std::string::npos) << said;
    }

    TempDir temp;
    fs::path data;
    // The copy of the program a user without privileges can run.
    fs::path program;
};

TEST_F(SaveFolderRunTest, APlainFileAsTheSaveFolderIsSaidOnceAndTheGamePlaysOnWithoutSaving)
{
    const fs::path prefs = temp.path() / "prefs";
    std::ofstream(prefs) << "not a folder";
    expectPlayedOnWithoutSaving(prefs);
    EXPECT_EQ(ReadText(prefs), "not a folder");
}

TEST_F(SaveFolderRunTest, ASaveFolderThatCannotBeEnteredOrMadeIsSaidOnceAndTheGamePlaysOn)
{
    const fs::path locked = temp.path() / "locked";
    fs::create_directories(locked);
    std::ofstream(locked / "notes.txt") << "mine";
    const fs::path readOnly = temp.path() / "readonly";
    fs::create_directories(readOnly);
    GiveToUnprivileged(temp.path());
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    ASSERT_EQ(chmod(readOnly.c_str(), 0555), 0);
    {
        SCOPED_TRACE("a folder that cannot be entered");
        expectPlayedOnWithoutSaving(locked, true);
    }
    {
        SCOPED_TRACE("a folder that cannot be made");
        expectPlayedOnWithoutSaving(readOnly / "prefs", true);
        EXPECT_FALSE(fs::exists(readOnly / "prefs"));
    }
    chmod(locked.c_str(), 0755);
    chmod(readOnly.c_str(), 0755);
    EXPECT_EQ(ReadText(locked / "notes.txt"), "mine");
}

// An empty save folder that can be read but not written: the start says
// once that nothing is saved, and a new player is made and plays on to the
// map choice, for this game only.
TEST_F(SaveFolderRunTest, ANewPlayerOnAFolderThatCannotBeWrittenReachesTheMapChoice)
{
    const fs::path prefs = temp.path() / "prefs";
    fs::create_directories(prefs);
    GiveToUnprivileged(temp.path());
    ASSERT_EQ(chmod(prefs.c_str(), 0555), 0);
    const std::string script = "until mainmenu 120\n"
                               "until namedialog 10\n"
                               "type Pello\n"
                               "key ENTER\n"
                               "wait 1.5\n"
                               "key ENTER        # Adventure\n"
                               "until story 10\n"
                               "key ESCAPE\n"
                               "until help 10\n"
                               "key ESCAPE\n"
                               "until mapchoice 20\n"
                               "quit\n";
    std::string said;
    EXPECT_EQ(play(prefs, said, true, script), 0) << said;
    EXPECT_NE(said.find("Input script line 12"), std::string::npos) << "the map choice came\n" << said;
    EXPECT_EQ(said.find("did not come"), std::string::npos) << said;
    EXPECT_EQ(Count(said, "cannot be saved"), 1u) << said;
    EXPECT_NE(said.find("nothing can be written in the save folder " + prefs.string()), std::string::npos) << said;
    EXPECT_EQ(said.find("Could not save"), std::string::npos) << said;
    chmod(prefs.c_str(), 0755);
    EXPECT_TRUE(fs::is_empty(prefs)) << "nothing was written there";
}

} // namespace
