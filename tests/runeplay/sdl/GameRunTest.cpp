// Starts the real program on the shipped data, headless, and checks what it
// showed, what it logged and what it saved.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/FilePreferencesStore.h"
#include "platform/backend/ImageImporter.h"
#include "tests/runeplay/sdl/XServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

// Runs the built game as a child process on a temporary copy of the shipped data, with its own
// preferences folder, then checks its screenshots, console output, error.log and saved options.
// GameRunTest::SetUp copies the data. spawn builds the command line and environment from a Launch
// and hands them to SpawnChild, and run waits for the exit code through FinishChild within the
// launch's timeout. Picture and ReadPicture decode screenshots and reference images into
// 0xAARRGGBB pixels, which Near compares with a small tolerance. GameWindowTest adds an X server
// so the game opens a real window, which tests then close or destroy from outside.
extern char** environ;

namespace
{

namespace fs = std::filesystem;

// Decoded image whose pixels vector holds width * height entries, one per pixel, row by row.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    // 0xAARRGGBB, top row first.
    std::vector<uint32_t> pixels;

    // The index is computed in size_t so large pictures do not overflow int. Nothing checks
    // bounds, so callers must keep x and y inside width and height.
    uint32_t rgb(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
    uint32_t alpha(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x] >> 24; }
};

// Reads the whole file and lets ImageImporter pick a decoder from its bytes, returning false when
// none matches. Otherwise it sizes pixels to width * height zeros and returns whatever draw
// reports, so out may hold a size but no image when drawing fails.
bool ReadPicture(const fs::path& path, Picture& out)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto importer = ImageImporter::find(bytes.data(), bytes.size());
    if (!importer)
        return false;
    out.width = importer->width();
    out.height = importer->height();
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
    return importer->draw(DrawingPort{out.pixels.data(), out.width, out.height, out.width * 4});
}

// Each colour component within 2 (blending may round).
bool Near(uint32_t a, uint32_t b)
{
    // Only the low three bytes are compared, so alpha is ignored. For example, 0x102030 against
    // 0x112233 fails on blue, where 0x30 and 0x33 differ by 3.
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > 2)
            return false;
    }
    return true;
}

// How a run is started: the environment on top of the test's own, and
// whether the game's data folder is named on the command line.
struct Launch {
    // Offscreen video by default keeps runs headless. Clearing this list leaves the variable
    // unset, because spawn also drops the inherited one.
    std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen"};
    // Variables of the test's environment to leave out.
    std::vector<std::string> unset;
    // When false, --data is left out, so the game must find its folder some other way, such as
    // RUNEPLAY_DATA.
    bool withData = true;
    // Scripted input for the run (the test hook RUNEPLAY_INPUT_SCRIPT).
    std::string script;
    // A run that has not ended by then is killed and counts as -1.
    int timeoutSeconds = 120;
};

class GameRunTest : public ::testing::Test
{
  protected:
    // Each test gets a fresh copy of the data and is skipped when the built pictures are missing.
    // The prefs path is only named here, not created.
    void SetUp() override
    {
        data = temp.path() / "data";
        if (!CopyBuiltGameData(data))
            GTEST_SKIP() << "the game's pictures are not built (the data target)";
        prefs = temp.path() / "prefs";
    }

    // Starts the game with the arguments; its process id, or -1.
    pid_t spawn(const std::vector<std::string>& arguments, const fs::path& output, const Launch& launch)
    {
        // The caller's arguments go after --data, so a trailing "--data" from a test leaves that
        // second option without a folder.
        std::vector<std::string> args{RUNEPLAY_EXE};
        if (launch.withData) {
            args.push_back("--data");
            args.push_back(data.string());
        }
        args.insert(args.end(), arguments.begin(), arguments.end());
        // Dummy audio and the private preferences folder are set on every run. launch.env is
        // appended after them.
        std::vector<std::string> env{"SDL_AUDIODRIVER=dummy", "RUNEPLAY_PREFS_DIR=" + prefs.string()};
        env.insert(env.end(), launch.env.begin(), launch.env.end());
        if (!launch.script.empty()) {
            // The script always goes to the same input.txt, which is overwritten on each run that
            // has a script.
            const fs::path scriptPath = temp.path() / "input.txt";
            std::ofstream(scriptPath) << launch.script;
            env.push_back("RUNEPLAY_INPUT_SCRIPT=" + scriptPath.string());
        }
        // Inherited video and audio drivers and every RUNEPLAY_ variable are dropped, so the
        // host's environment cannot steer the run. Appending "=" to each unset name limits it to
        // that exact variable.
        std::vector<std::string> dropped{"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "RUNEPLAY_"};
        for (const std::string& name : launch.unset)
            dropped.push_back(name + "=");
        return SpawnChild(args, env, dropped, output);
    }

    // Runs the game with the arguments; its exit code, or -1.
    int run(const std::vector<std::string>& arguments, const fs::path& output, const Launch& launch = Launch{})
    {
        // The wait uses the launch's timeout, so a hung game counts as -1 rather than stalling the
        // test.
        return FinishChild(spawn(arguments, output, launch), launch.timeoutSeconds);
    }

    // What the loader preloads: the definitions in the start-up's folders,
    // plus one step for each of its four managers.
    int loadingFrames() const
    {
        // Starts at 4 for the managers. Each .kad, .ksn, .kfn or .kfx file found below the listed
        // folders adds one frame; for example, ten screens and five sounds give 19. Missing
        // folders are skipped.
        int count = 4;
        for (const char* folder : {"res/common/screens", "res/common/sfx", "res/common/voices", "res/common/game/fx",
                                   "res/common/game/player", "res/common/game/keyword"}) {
            if (!fs::is_directory(data / folder))
                continue;
            for (const auto& entry : fs::recursive_directory_iterator(data / folder)) {
                const std::string ext = entry.path().extension().string();
                count += ext == ".kad" || ext == ".ksn" || ext == ".kfn" || ext == ".kfx";
            }
        }
        return count;
    }

    // No error lines in the log, and the start-up and shut-down ran.
    void expectCleanLog()
    {
        // The game writes error.log into the data folder it was given.
        const std::string log = ReadText(data / "error.log");
        EXPECT_EQ(log.find("[error@"), std::string::npos) << log;
        EXPECT_NE(log.find("End of GameInit()"), std::string::npos) << log;
        EXPECT_NE(log.find("Begin of GameClose()"), std::string::npos) << log;
    }

    TempDir temp;
    fs::path data;
    fs::path prefs;
};

TEST_F(GameRunTest, ShowsTheLoadingScreenWhileLoading)
{
    const fs::path shot = temp.path() / "loading.png";
    // Three frames end the run while the loading screen is still up.
    ASSERT_EQ(run({"--frames", "3", "--screenshot", shot.string()}, temp.path() / "out.txt"), 0)
        << ReadText(temp.path() / "out.txt");
    Picture screen, tile;
    ASSERT_TRUE(ReadPicture(shot, screen));
    ASSERT_EQ(screen.width, 640);
    ASSERT_EQ(screen.height, 480);
    ASSERT_TRUE(ReadPicture(data / "res/common/screens/loading/defaultPadLoading.png", tile));

    // The tile repeats over the screen where nothing else lies on it.
    for (const auto& [x, y] : std::array<std::pair<int32_t, int32_t>, 4>{{{0, 0}, {5, 470}, {630, 5}, {600, 400}}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        if (tile.alpha(x % tile.width, y % tile.height) == 255) {
            EXPECT_TRUE(Near(screen.rgb(x, y), tile.rgb(x % tile.width, y % tile.height)))
                << std::hex << screen.rgb(x, y) << " " << tile.rgb(x % tile.width, y % tile.height);
        }
    }
    // The gauge's frame (270 x its pieces' height at (193, 280)) lies over the tile.
    Picture cap;
    ASSERT_TRUE(ReadPicture(data / "res/common/gui/guiStaminaGaugeL.png", cap));
    // Counts opaque pixels of the gauge's left piece that do not match the screen at the offset
    // (193, 280).
    int differing = 0;
    for (int32_t y = 0; y < cap.height; ++y)
        for (int32_t x = 0; x < cap.width; ++x)
            if (cap.alpha(x, y) == 255)
                differing += !Near(screen.rgb(193 + x, 280 + y), cap.rgb(x, y));
    EXPECT_EQ(differing, 0);
    expectCleanLog();
}

TEST_F(GameRunTest, ShowsTheMakersLogoAfterLoadingAndSavesTheSettingsOnClose)
{
    const fs::path shot = temp.path() / "logo.png";
    // Loading, then the splash (1.25 s) and the logos' cross-fade (1 s); the
    // picture is taken before the main menu comes in over them.
    const int frames = loadingFrames() + 3000;
    Launch launch;
    launch.script = "until logos 60\nshot " + shot.string() + "\nquit\n";
    ASSERT_EQ(run({"--frames", std::to_string(frames)}, temp.path() / "out.txt", launch), 0)
        << ReadText(temp.path() / "out.txt");
    Picture screen, logo;
    ASSERT_TRUE(ReadPicture(shot, screen));
    ASSERT_TRUE(ReadPicture(data / "res/common/screens/logos/KZLogo.png", logo));
    // The logo is centred on the 640x480 screen; a logo 200 wide starts at x = 220.
    const int32_t left = 320 - logo.width / 2;
    const int32_t top = 240 - logo.height / 2;
    int opaque = 0, differing = 0;
    // Every third pixel in each direction is sampled. Requiring over 100 opaque samples stops a
    // mostly transparent logo from passing with nothing compared.
    for (int32_t y = 0; y < logo.height; y += 3)
        for (int32_t x = 0; x < logo.width; x += 3)
            if (logo.alpha(x, y) == 255) {
                ++opaque;
                differing += !Near(screen.rgb(left + x, top + y), logo.rgb(x, y));
            }
    EXPECT_GT(opaque, 100);
    EXPECT_EQ(differing, 0);
    // White around the logos, as a 16-bit colour.
    EXPECT_EQ(screen.rgb(2, 2), 0xF8FCF8u) << std::hex << screen.rgb(2, 2);
    expectCleanLog();

    // The options are read after the game has exited, which shows they were written while it
    // closed.
    FilePreferencesStore store(prefs);
    const auto saved = store.read("/save/options.kzs:");
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(saved->find("windowPos.x"), std::string::npos) << *saved;
    EXPECT_NE(saved->find("sfxVolume"), std::string::npos) << *saved;
}

TEST_F(GameRunTest, PlaysFromAPackedArchiveAsFromTheLooseFiles)
{
    const fs::path loose = temp.path() / "loose.png";
    // The first run uses the loose files and keeps its screenshot for comparison.
    ASSERT_EQ(run({"--frames", "3", "--screenshot", loose.string()}, temp.path() / "out.txt"), 0);

    // Pack the resource folder, then keep nothing but the archive.
    fs::copy_file(KZPAK_BINARY, data / "kzpak");
    const std::string pack = "cd '" + data.string() + "' && ./kzpak >/dev/null 2>&1";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename() != "packed.kpk")
            fs::remove_all(entry.path());

    const fs::path packed = temp.path() / "packed.png";
    ASSERT_EQ(run({"--frames", "3", "--screenshot", packed.string()}, temp.path() / "out.txt"), 0)
        << ReadText(temp.path() / "out.txt");
    Picture a, b;
    ASSERT_TRUE(ReadPicture(loose, a));
    ASSERT_TRUE(ReadPicture(packed, b));
    // Exact equality is required here, not Near's tolerance.
    EXPECT_EQ(a.pixels, b.pixels);
    expectCleanLog();
}

TEST_F(GameRunTest, HelpSaysHowToChooseFullScreenAndWhereSavesGo)
{
    const fs::path out = temp.path() / "help.txt";
    ASSERT_EQ(run({"--help"}, out), 0);
    const std::string help = ReadText(out);
    EXPECT_NE(help.find("--fullscreen"), std::string::npos) << help;
    // The preferences path comes from RUNEPLAY_PREFS_DIR as set by spawn, so the help text must
    // report the folder actually in use.
    EXPECT_NE(help.find(prefs.string()), std::string::npos) << help;
    // The same output file is reused; only the exit status matters here.
    EXPECT_NE(run({"--no-such-option"}, out), 0);
}

TEST_F(GameRunTest, MistakesInTheCommandLineOrTheDataFolderAreNamedAndExitNonZero)
{
    const fs::path empty = temp.path() / "empty";
    fs::create_directories(empty);
    const fs::path nowhere = temp.path() / "nowhere";
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        Launch launch;
        int exitCode;
        std::string said;
    };
    // With --data left out and inherited RUNEPLAY_ variables dropped, this value is the run's only
    // data folder.
    Launch fromEnvironment;
    fromEnvironment.withData = false;
    fromEnvironment.env.push_back("RUNEPLAY_DATA=" + nowhere.string());
    Launch emptyFromEnvironment = fromEnvironment;
    // back() is the RUNEPLAY_DATA entry copied from fromEnvironment.
    emptyFromEnvironment.env.back() = "RUNEPLAY_DATA=" + empty.string();
    // Command-line mistakes with --data exit with 2, while a wrong or empty folder exits with 1.
    const std::vector<Case> cases = {
        {"--data without a folder", {"--frames", "1", "--data"}, Launch{}, 2, "--data needs a folder"},
        {"--data naming nothing",
         {"--frames", "1", "--data", nowhere.string()},
         Launch{},
         2,
         "--data names no folder: " + nowhere.string()},
        {"--data naming an empty folder",
         {"--frames", "1", "--data", empty.string()},
         Launch{},
         1,
         empty.string() + "/ is not the game's data folder: it has no version.kzs and no res/common/"},
        {"RUNEPLAY_DATA naming nothing",
         {"--frames", "1"},
         fromEnvironment,
         1,
         "RUNEPLAY_DATA names no folder: " + nowhere.string()},
        {"RUNEPLAY_DATA naming an empty folder",
         {"--frames", "1"},
         emptyFromEnvironment,
         1,
         "is not the game's data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path out = temp.path() / "out.txt";
        EXPECT_EQ(run(c.arguments, out, c.launch), c.exitCode);
        const std::string said = ReadText(out);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // Each mistake must get its own message, not the generic unknown-option one.
        EXPECT_EQ(said.find("Unknown option"), std::string::npos) << said;
    }
    // A folder the game rejects must not receive a log file.
    EXPECT_FALSE(fs::exists(empty / "error.log"));
}

TEST_F(GameRunTest, WithoutADisplayItSaysHowToRunHeadlessAndExitsNonZero)
{
    Launch noDisplay;
    // Clearing env removes the offscreen driver, and spawn drops the inherited one, so no video
    // driver is named.
    noDisplay.env.clear();
    noDisplay.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    noDisplay.timeoutSeconds = 30;
    const fs::path out = temp.path() / "out.txt";
    EXPECT_EQ(run({}, out, noDisplay), 1);
    const std::string said = ReadText(out);
    EXPECT_NE(said.find("No display could be opened (DISPLAY is not set)"), std::string::npos) << said;
    EXPECT_NE(said.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << said;
    // Asked for a headless run, it runs.
    EXPECT_EQ(run({"--frames", "2"}, out, noDisplay), 0) << ReadText(out);
}

TEST_F(GameRunTest, ASaveFolderThatIsAFileIsNamedOnceOnTheErrorOutputAndInTheLog)
{
    // A file where the preferences folder should be.
    std::ofstream(prefs) << "not a folder";
    const fs::path out = temp.path() / "out.txt";
    ASSERT_EQ(run({"--frames", "3"}, out), 0) << ReadText(out);
    const std::string said = ReadText(out);
    const std::string why = "the save folder " + prefs.string() + " is not a folder";
    const size_t at = said.find("Your progress cannot be saved: " + why);
    EXPECT_NE(at, std::string::npos) << said;
    // "cannot be saved" starts 14 characters into the matched sentence, so searching from at + 30
    // skips it and finds only a second report.
    EXPECT_EQ(said.find("cannot be saved", at + 30), std::string::npos) << "said once\n" << said;
    // The settings went with this run's other saves: nothing more to say.
    EXPECT_EQ(said.find("Could not save"), std::string::npos) << said;
    const std::string log = ReadText(data / "error.log");
    EXPECT_NE(log.find("] The saves are kept for this run only: " + why), std::string::npos) << log;
    // The file standing in the folder's place must be left unchanged.
    EXPECT_EQ(ReadText(prefs), "not a folder");
}

class GameWindowTest : public GameRunTest
{
  protected:
    void SetUp() override
    {
        GameRunTest::SetUp();
        // GTEST_SKIP in the base SetUp only returns from that function, so the skip has to be
        // checked again here.
        if (IsSkipped())
            return;
        if (!x.ok())
            GTEST_SKIP() << "no Xvfb to show a real window on";
        // Replaces the offscreen driver with X11 on the test's own server.
        onX.env = {"SDL_VIDEODRIVER=x11", "DISPLAY=" + x.name()};
        onX.timeoutSeconds = 60;
    }

    // Starts the game on the X server and waits for its window.
    Window start(const std::vector<std::string>& arguments)
    {
        pid = spawn(arguments, temp.path() / "out.txt", onX);
        // The window is looked up by process id and title; 0 means the spawn failed or no window
        // was found.
        return pid > 0 ? x.findWindow(pid, "Pello and the Rune Stones") : 0;
    }

    std::string savedOptions()
    {
        FilePreferencesStore store(prefs);
        // An empty string stands for options that were never saved.
        return store.read("/save/options.kzs:").value_or("");
    }

    XServer x;
    Launch onX;
    pid_t pid = -1;
};

TEST_F(GameWindowTest, ClosingTheWindowInFullScreenSavesTheSettingsAndExitsZero)
{
    const Window window = start({"--fullscreen"});
    ASSERT_NE(window, 0u) << ReadText(temp.path() / "out.txt");
    x.activate(window);
    // The close request arrives while the game is still loading.
    usleep(1'500'000); // into the loading frames
    x.askToClose(window);
    EXPECT_EQ(FinishChild(pid, 60), 0) << ReadText(temp.path() / "out.txt");
    EXPECT_NE(savedOptions().find("fullScreen=1;"), std::string::npos) << savedOptions();
    EXPECT_EQ(ReadText(temp.path() / "out.txt").find("X Error"), std::string::npos);
}

TEST_F(GameWindowTest, AWindowDestroyedFromOutsideIsClosedLikeAnyOther)
{
    for (const bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "windowed");
        // Removing the preferences on each pass keeps the windowed pass's options from satisfying
        // the full-screen check.
        fs::remove_all(prefs);
        const Window window = start({fullScreen ? "--fullscreen" : "--windowed"});
        ASSERT_NE(window, 0u) << ReadText(temp.path() / "out.txt");
        usleep(1'500'000);
        x.destroy(window);
        const std::string said = ReadText(temp.path() / "out.txt");
        EXPECT_EQ(FinishChild(pid, 60), 0) << ReadText(temp.path() / "out.txt");
        // The saved options must include the window position even when the window was destroyed
        // rather than closed.
        EXPECT_NE(savedOptions().find("windowPos.x="), std::string::npos);
        EXPECT_EQ(ReadText(temp.path() / "out.txt").find("X Error"), std::string::npos);
    }
}

} // namespace
