// The real program started on a save folder it cannot use: it must say so
// once, naming the folder, and play on without saving; it must never hang.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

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

    // Runs the game on the save folder to the main menu, where the saves are
    // all read, and quits there. Its exit code (-1 when it had to be
    // killed), and what it said in out.
    int playToTheMenu(const fs::path& prefs, std::string& out)
    {
        const fs::path output = temp.path() / "out.txt";
        const fs::path script = temp.path() / "script.txt";
        std::ofstream(script) << "until mainmenu 120\nquit\n";
        const pid_t pid =
            SpawnChild({RUNEPLAY_EXE, "--data", data.string(), "--frames", "1000000"},
                       {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "RUNEPLAY_PREFS_DIR=" + prefs.string(),
                        "RUNEPLAY_INPUT_SCRIPT=" + script.string()},
                       {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "RUNEPLAY_"}, output);
        const int code = FinishChild(pid, 120);
        out = ReadText(output);
        return code;
    }

    // The game reached the menu, said once that nothing is saved, naming the
    // folder, and ended by itself.
    void expectPlayedOnWithoutSaving(const fs::path& prefs)
    {
        std::string said;
        EXPECT_EQ(playToTheMenu(prefs, said), 0) << said;
        EXPECT_NE(said.find("Input script line 2"), std::string::npos) << "the main menu came\n" << said;
        EXPECT_EQ(Count(said, "cannot be saved"), 1u) << said;
        EXPECT_NE(said.find(prefs.string()), std::string::npos) << said;
        EXPECT_EQ(said.find("Could not save"), std::string::npos) << said;
    }

    TempDir temp;
    fs::path data;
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
    if (geteuid() == 0)
        GTEST_SKIP() << "run as root: every folder can be entered and made";
    const fs::path locked = temp.path() / "locked";
    fs::create_directories(locked);
    std::ofstream(locked / "notes.txt") << "mine";
    const fs::path readOnly = temp.path() / "readonly";
    fs::create_directories(readOnly);
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    ASSERT_EQ(chmod(readOnly.c_str(), 0555), 0);
    {
        SCOPED_TRACE("a folder that cannot be entered");
        expectPlayedOnWithoutSaving(locked);
    }
    {
        SCOPED_TRACE("a folder that cannot be made");
        expectPlayedOnWithoutSaving(readOnly / "prefs");
        EXPECT_FALSE(fs::exists(readOnly / "prefs"));
    }
    chmod(locked.c_str(), 0755);
    chmod(readOnly.c_str(), 0755);
    EXPECT_EQ(ReadText(locked / "notes.txt"), "mine");
}

} // namespace
