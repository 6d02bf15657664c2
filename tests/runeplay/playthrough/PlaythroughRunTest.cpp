// Plays the real program headless from a new player to the end, by scripted
// input on the shipped data: the first two adventure maps, every item, a
// keyword, a survival game to its end and the other screens; then checks
// what it saved, what it logged and how much memory it took.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "kzlib/KZPropertySet.h"
#include "platform/FilePreferencesStore.h"
#include "platform/PlatformServices.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/core/gamemain.h"
#include "runeplay/progress/SHighScore.h"
#include "runeplay/progress/SMapHighScore.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

extern char** environ;

namespace
{

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

// The goal for the whole run's own memory.
constexpr long PEAK_MEMORY_GOAL_KB = 150 * 1024;
// A run that has not ended by then is stopped (the script's own waits end
// far sooner).
constexpr int RUN_LIMIT_SECONDS = 900;

// The value of a "Name: value kB" line of /proc/<pid>/status; -1 for none.
long StatusKb(pid_t pid, const std::string& name)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name + ":", 0) == 0)
            return std::atol(line.c_str() + name.size() + 1);
    return -1;
}

struct RunResult {
    // The exit code; -1 after a crash or the time limit.
    int exitCode = -1;
    double seconds = 0;
    // The largest resident set, shared library pages included.
    long maxRssKb = 0;
    // The largest anonymous memory (heap, stacks, buffers) seen, sampled.
    long peakAnonKb = 0;
};

// The whole play, as a player would go: every command waits for the screen
// it needs. Words are found with the dictionary from the rack dealt.
std::string PlayScript()
{
    return R"(# A new player names themself.
until mainmenu 120
until namedialog 10
type Pello
key ENTER
wait 1.0
# The options and the credits.
press options
until options 10
press credits
until credits 10
wait 1.0
key ESCAPE
wait 1.0
key ESCAPE
until mainmenu 10
# The high scores of the title screen, and their next table.
press scores
until scores 10
key RIGHT
wait 0.5
key ESCAPE
until mainmenu 10
# Adventure: the story and the how-to-play pages open by themselves.
press adventure
until story 10
key RIGHT
wait 0.5
key ESCAPE
until help 10
key RIGHT
wait 0.5
key ESCAPE
until mapchoice 20
# World 1, map 1.
key ENTER
until playscreen 30
through normal 60
shot @SHOTS@/map1.png
playto result 120
wait 1.0
shot @SHOTS@/result1.png
key ENTER
until mapchoice 30
# Map 2: a magic tile, the shuffle, the dictionary and its pet pages, the
# in-game menu.
key ENTER
until playscreen 30
through normal 60
give 2 magic
play magic
item shuffle
through normal
key F5
until book 10
key SPACE
until pets 10
key ESCAPE
through normal 10
key ESCAPE
until menu 10
key ESCAPE
through normal 10
playto result 120
wait 1.0
key ENTER
# The map's table, and the longest words when a word of the map made them.
until highscores 30
keywhile ESCAPE highscores 10
until mapchoice 30
key ESCAPE
until mainmenu 20
# Survival, open after map 2: two check points with their keywords, the
# clear, the hammer and the hint hat, and the stamina run out.
press survival
until help 10
key ESCAPE
until mapchoice 30
key ENTER
until playscreen 30
through normal 60
playto keyword 120
keyword solve
give 2 clear
item clear
play
give 2 hammer
item hammer
give 2 hint
play hint
shot @SHOTS@/survival.png
playto keyword 120
keyword miss
keyword solve
through gameover 240
through result 60
wait 1.0
shot @SHOTS@/gameover.png
key ENTER
# The survival table with the new place, then the longest words when a
# word of the game made them.
until highscores 30
wait 1.0
keywhile ESCAPE highscores 10
until mapchoice 30
key ESCAPE
until mainmenu 20
quit
)";
}

class PlaythroughRunTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        data = temp.path() / "data";
        if (!CopyBuiltGameData(data))
            GTEST_SKIP() << "the game's pictures are not built (the data target)";
        xdg = temp.path() / "xdg";
        shots = temp.path() / "shots";
        fs::create_directories(shots);
    }

    RunResult run(const std::string& script, const fs::path& output)
    {
        std::string text = script;
        for (size_t at = text.find("@SHOTS@"); at != std::string::npos; at = text.find("@SHOTS@"))
            text.replace(at, 7, shots.string());
        const fs::path scriptPath = temp.path() / "input.txt";
        std::ofstream(scriptPath, std::ios::binary) << text;

        // A fresh data folder for the saves, a fixed seed for the racks.
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid =
            SpawnChild({RUNEPLAY_EXE, "--data", data.string(), "--frames", "10000000"},
                       {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + xdg.string(),
                        "RUNEPLAY_INPUT_SCRIPT=" + scriptPath.string(), "RUNEPLAY_SEED=27",
                        "RUNEPLAY_FAILURE_SHOT=" + (temp.path() / "failure.png").string()},
                       {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "RUNEPLAY_", "XDG_DATA_HOME="}, output);
        RunResult result;
        if (pid < 0)
            return result;
        int status = 0;
        struct rusage usage {
        };
        for (;;) {
            const pid_t done = wait4(pid, &status, WNOHANG, &usage);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (done == pid) {
                result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                result.seconds = seconds;
                result.maxRssKb = usage.ru_maxrss;
                return result;
            }
            if (done < 0)
                return result;
            if (seconds > RUN_LIMIT_SECONDS) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return result;
            }
            result.peakAnonKb = std::max(result.peakAnonKb, StatusKb(pid, "RssAnon"));
            usleep(50'000);
        }
    }

    TempDir temp;
    fs::path data;
    fs::path xdg;
    fs::path shots;
};

TEST_F(PlaythroughRunTest, ANewPlayerPlaysAdventureAndSurvivalThroughEveryScreen)
{
    const fs::path out = temp.path() / "out.txt";
    const RunResult result = run(PlayScript(), out);
    const std::string output = ReadText(out);
    if (result.exitCode != 0 && fs::exists(temp.path() / "failure.png")) {
        const fs::path kept = fs::temp_directory_path() / "runeplay-playthrough-failure.png";
        fs::copy_file(temp.path() / "failure.png", kept, fs::copy_options::overwrite_existing);
        ADD_FAILURE() << "the screen when the script failed is kept as " << kept;
    }
    ASSERT_EQ(result.exitCode, 0) << output << "\nThe game's log:\n" << ReadText(data / "error.log");
    EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
    const std::string log = ReadText(data / "error.log");
    EXPECT_EQ(log.find("[error@"), std::string::npos) << log;
    for (const char* shot : {"map1.png", "result1.png", "survival.png", "gameover.png"})
        EXPECT_GT(fs::file_size(shots / shot), 1000u) << shot;

    std::printf("Playthrough: %.1f s; peak memory %ld kB resident (shared libraries included), %ld kB "
                "anonymous; goal %ld kB\n",
                result.seconds, result.maxRssKb, result.peakAnonKb, PEAK_MEMORY_GOAL_KB);
    RecordProperty("seconds", static_cast<int>(result.seconds));
    RecordProperty("maxRssKb", static_cast<int>(result.maxRssKb));
    RecordProperty("peakAnonKb", static_cast<int>(result.peakAnonKb));
    // The game's own memory; the software renderer's code pages (shared,
    // read from its libraries) come on top. Sanitizers double it.
    if (!SANITIZED) {
        EXPECT_GT(result.peakAnonKb, 0);
        EXPECT_LT(result.peakAnonKb, PEAK_MEMORY_GOAL_KB);
    }

    // What was saved, read back by the game's own readers.
    TestPlatform platform;
    TestFS files;
    PlatformServices::setPreferences(std::make_unique<FilePreferencesStore>(xdg / "runeplay" / "preferences"));
    KZPropertySet options;
    options.setInt("encryptSaves", 1);
    g_options = &options;
    {
        SProfileMgr profiles;
        ASSERT_EQ(profiles.loadProfileList(), 1);
        const SPlayerProfile* profile = profiles.getCurrentProfile();
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->getName(), "Pello");
        // Maps 1 and 2 done; the map choice walks on to map 3 when it
        // opens again.
        EXPECT_EQ(profile->getCurrentMap(0), 1);
        ASSERT_GE(profile->getMapRecordCount(0), 2);
        for (int32_t map = 0; map < 2; ++map) {
            const SMapProgress* record = profile->getMapRecord(map, 0);
            ASSERT_NE(record, nullptr);
            SCOPED_TRACE(map);
            EXPECT_EQ(record->mapId, map);
            EXPECT_EQ(record->complete, 1);
            EXPECT_GT(record->totalScore, 0);
            EXPECT_GE(record->longestWord.size(), 2u);
            EXPECT_TRUE(std::all_of(record->longestWord.begin(), record->longestWord.end(), [](char c) {
                return c >= 'A' && c <= 'Z';
            })) << record->longestWord;
        }
        ASSERT_GE(profile->getMapRecordCount(1), 1);
        const SMapProgress* survival = profile->getMapRecord(0, 1);
        ASSERT_NE(survival, nullptr);
        EXPECT_GT(survival->totalScore, 0);
        EXPECT_GE(survival->surLevel, 2);
        EXPECT_GE(survival->longestWord.size(), 2u);
        // Every item came to the player's item bar.
        for (int32_t kind : {U_ITEM_MAGIC_TILE, U_ITEM_CLEAR, U_ITEM_HAMMER, U_ITEM_HINT}) {
            SCOPED_TRACE(kind);
            EXPECT_EQ(profile->getAdvUnlockId(kind), 1);
        }
        EXPECT_EQ(profile->getFirstHelp(0), 1);
        EXPECT_EQ(profile->getFirstHelp(1), 1);

        // The high scores: the survival game and its longest word, each
        // entered exactly when it ranks among the table's five (the words
        // dealt decide the score and the longest word).
        SHighScore scores;
        bool survivalEntered = false;
        bool longWordEntered = false;
        int32_t lowestOther = INT32_MAX;
        size_t shortestOther = SIZE_MAX;
        for (int32_t slot = 0; slot < 5; ++slot) {
            const SHighScoreEntry entry = scores.getEntry(slot, HIGHSCORE_TABLE_SURVIVAL);
            if (entry.profileName == "Pello") {
                survivalEntered = true;
                EXPECT_EQ(entry.score, survival->totalScore);
                EXPECT_EQ(entry.surLevel, survival->surLevel);
            } else {
                lowestOther = std::min(lowestOther, entry.score);
            }
            const SHighScoreEntry word = scores.getLongWordEntry(slot);
            if (word.profileName == "Pello")
                longWordEntered = true;
            else
                shortestOther = std::min(shortestOther, word.longestWord.size());
        }
        if (!survivalEntered) {
            EXPECT_GE(lowestOther, survival->totalScore) << "a survival game that ranks is entered";
        }
        size_t longest = survival->longestWord.size();
        for (int32_t map = 0; map < 2; ++map)
            longest = std::max(longest, profile->getMapRecord(map, 0)->longestWord.size());
        if (!longWordEntered) {
            EXPECT_GE(shortestOther, longest) << "a longest word that ranks is entered";
        }

        // The map records: both maps and the survival theme.
        SMapHighScore mapScores;
        for (int32_t map = 0; map < 2; ++map) {
            SCOPED_TRACE(map);
            const SHighScoreEntry* entry = mapScores.getEntry(map, 0);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->profileName, "Pello");
            EXPECT_EQ(entry->score, profile->getMapRecord(map, 0)->totalScore);
        }
        const SHighScoreEntry* theme = mapScores.getEntry(0, 1);
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->profileName, "Pello");
        EXPECT_EQ(theme->score, survival->totalScore);
    }
    g_options = nullptr;
}

} // namespace
