// The game program: reads the command line, creates the virtual file system
// and hands the game's entry points to the shell.

#include <dirent.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kzlib/KZFS.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZSingleton.h"
#include "kzlib/jt_screen.h"
#include "platform/FilePreferencesStore.h"
#include "platform/PlatformServices.h"
#include "platform/ResourceFolder.h"
#include "platform/backend/PngEncode.h"
#include "platform/backend/SDLAlertService.h"
#include "platform/backend/macDirectDraw.h"
#include "platform/backend/winmain.h"
#include "runeplay/core/gamemain.h"
#include "runeplay/progress/TSaveFolder.h"
#include "runeplay/screens/TInputScript.h"

namespace
{

// Prints the help to the given stream, stdout for --help and stderr after an unknown option. It
// includes the default folder for the settings and saves.
void printUsage(FILE* out)
{
    std::fprintf(out,
                 "Usage: runeplay [options]\n"
                 "\n"
                 "  --data <folder>      the game's resource folder (default: data/ beside the program\n"
                 "                       or up to three folders above it; also $RUNEPLAY_DATA)\n"
                 "  --fullscreen         play full screen; the choice is kept in the settings\n"
                 "  --windowed           play in a 640 x 480 window; the choice is kept in the settings\n"
                 "  --frames <n>         run n frames one after the other, then quit (headless runs;\n"
                 "                       also $RUNEPLAY_FRAMES)\n"
                 "  --screenshot <file>  with --frames: write the screen after the last frame as a PNG\n"
                 "                       file (also $RUNEPLAY_SCREENSHOT)\n"
                 "  --help               this text\n"
                 "\n"
                 "Without --fullscreen or --windowed the game starts as it was last left (the\n"
                 "\"fullScreen\" setting of the options).\n"
                 "\n"
                 "Settings, player profiles and high scores are saved in\n"
                 "  %s\n"
                 "($RUNEPLAY_PREFS_DIR chooses another folder). Errors are logged to error.log in\n"
                 "the resource folder. A packed archive packed.kpk in the resource folder (made\n"
                 "by kzpak) is read before the loose files.\n",
                 FilePreferencesStore::defaultFolder().string().c_str());
}

bool parseCount(const std::string& text, int32_t& out)
{
    // Accepts only a whole decimal number from 1 to 10,000,000. "0", "12x" and "" are rejected,
    // and out is left unchanged.
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 1 || value > 10'000'000)
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

// 0 to run, 1 after --help, 2 for a bad command line.
int parseArguments(int argc, char** argv, ShellOptions& options)
{
    // The environment variables are read first, so --frames and --screenshot on the command line
    // replace their values.
    if (const char* frames = std::getenv("RUNEPLAY_FRAMES"); frames && *frames && !parseCount(frames, options.frames)) {
        std::fprintf(stderr, "RUNEPLAY_FRAMES must be a positive number of frames\n");
        return 2;
    }
    if (const char* shot = std::getenv("RUNEPLAY_SCREENSHOT"); shot && *shot)
        options.screenshotPath = shot;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but comes last gets no match here and is reported as
        // unknown.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            printUsage(stdout);
            return 1;
        }
        if (arg == "--fullscreen") {
            GameOverrideFullScreen(1);
        } else if (arg == "--windowed") {
            GameOverrideFullScreen(0);
        } else if (arg == "--frames" && hasValue) {
            if (!parseCount(argv[++i], options.frames)) {
                std::fprintf(stderr, "--frames needs a positive number of frames\n");
                return 2;
            }
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshotPath = argv[++i];
        } else if (arg == "--data" || arg.rfind("--data=", 0) == 0) {
            if ((arg == "--data" && !hasValue) || arg == "--data=") {
                std::fprintf(stderr, "--data needs a folder: --data <folder>\n");
                return 2;
            }
            if (arg == "--data")
                ++i; // the folder
        } else {
            std::fprintf(stderr, "Unknown option: %s\n\n", argv[i]);
            printUsage(stderr);
            return 2;
        }
    }
    if (const std::string folder = ResourceFolder::argumentFolder(argc, argv); !folder.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            std::fprintf(stderr, "--data names no folder: %s\n", folder.c_str());
            return 2;
        }
        ResourceFolder::set(folder);
    }
    // A run limited to a number of frames shows no interactive alerts.
    options.interactiveAlerts = options.frames == 0;
    return 0;
}

// The resource folder exists and can be listed; otherwise says which folder
// was tried, how it was found and what is wrong with it.
bool CheckResourceFolder()
{
    // The error message depends on where the folder came from: the environment, an earlier choice,
    // or the search around the program.
    const std::string folder = ResourceFolder::get();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        switch (ResourceFolder::origin()) {
        case ResourceFolder::Origin::Environment:
            std::fprintf(stderr, "RUNEPLAY_DATA names no folder: %s\n", folder.c_str());
            break;
        case ResourceFolder::Origin::Chosen:
            std::fprintf(stderr, "The game's data folder is gone: %s\n", folder.c_str());
            break;
        default:
            std::fprintf(stderr,
                         "No game data folder was found: looked for data/ beside the program (%s) and up to three\n"
                         "folders above it, and in the current folder (%s).\n"
                         "Name the folder with --data <folder> or $RUNEPLAY_DATA; a build makes it with\n"
                         "  cmake --build build --target data\n",
                         ResourceFolder::executableFolder().c_str(), folder.c_str());
            break;
        }
        return false;
    }
    // Opening the folder as a listing checks that it can be read, not just that it exists.
    DIR* listing = opendir(folder.c_str());
    if (!listing) {
        std::fprintf(stderr, "The game's data folder %s cannot be read: %s\n", folder.c_str(), std::strerror(errno));
        return false;
    }
    closedir(listing);
    return true;
}

// The picture on screen as a PNG file, for scripted runs.
bool WriteScreen(const std::string& path)
{
    macDirectDraw* display = macDirectDraw::current();
    std::vector<uint32_t> pixels;
    int32_t width = 0, height = 0;
    std::vector<uint8_t> png;
    if (!display || !display->ReadScreen(pixels, width, height))
        return false;
    // Sets the lowest byte of each pixel to 0xFF before encoding.
    for (uint32_t& pixel : pixels)
        pixel |= 0xFFu;
    if (!EncodePng(pixels.data(), width, height, png))
        return false;
    // The file is replaced; the result reflects the stream state after the write.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv)
{
    ShellOptions options;
    // Returns 0 after --help and 2 after a bad command line, without starting anything.
    if (const int parsed = parseArguments(argc, argv, options))
        return parsed == 1 ? 0 : parsed;

    // Before any other work: everything reads through it. A packed resource
    // tree in the resource folder is read before the loose files.
    if (!CheckResourceFolder())
        return 1;
    KZFS* fs = KZSingleton<KZFS>::getInstance();
    // A failed mount is only logged; the loose files are still read.
    if (fs->exists(KZFS_DEFAULTARCHIVE) && !fs->mountArchive())
        KZLog::error("Could not mount the packed resources", __LINE__, __FILE__);
    // Checked after mounting, so files inside the packed archive count as present.
    if (std::string problem; !GameCheckDataFolder(problem)) {
        std::fprintf(stderr,
                     "%s is not the game's data folder: %s.\n"
                     "Name the game's data folder with --data <folder> or $RUNEPLAY_DATA; a build makes it with\n"
                     "  cmake --build build --target data\n",
                     ResourceFolder::get().c_str(), problem.c_str());
        return 1;
    }
    // Before anything reads or writes a save. One copy of the game at a time
    // plays on a save folder: two would mix their saves.
    const bool windowAlerts = options.interactiveAlerts && SDLAlertService::desktopAvailable();
    if (windowAlerts)
        PlatformServices::setAlerts(std::make_unique<SDLAlertService>(true));
    // Exit code 3 means another copy of the game holds the save folder.
    if (TSaveFolder::open(FilePreferencesStore::defaultFolder(), windowAlerts) == TSaveFolder::RESULT_IN_USE)
        return 3;

    ShellGame game;
    game.getWindowTitle = GameGetWindowTitle;
    game.init = GameInit;
    game.frame = GameMain;
    game.close = GameClose;
    game.activate = GameActivate;
    game.deactivate = GameDeactivate;
    game.canQuit = GameCanQuit;
    game.handleMessage = KZInput::handleMessage;
    // Passes no rectangle to blitToScreen on a redraw request.
    game.redraw = [] { KZScreen::blitToScreen(nullptr); };
    game.lastErrorText = [] { return KZLog::getLastErrorText(); };
    game.debug = [](const char* text) { KZLog::debug(__LINE__, __FILE__, "%s", text); };

    // Test hook: scripted input for headless runs ($RUNEPLAY_INPUT_SCRIPT).
    std::unique_ptr<TInputScript> script = TInputScript::fromEnvironment();
    if (script) {
        script->setScreenWriter(WriteScreen);
        // The script is captured by reference; it stays alive until main returns, after ShellMain
        // has finished. beforeFrame runs ahead of every frame.
        game.frame = [&script] {
            script->beforeFrame();
            return GameMain();
        };
    }
    const int result = ShellMain(game, options);
    // A failed input script turns the exit code into 1, whatever the shell returned.
    return script && script->hasFailed() ? 1 : result;
}
