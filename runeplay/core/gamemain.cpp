/*
 * Runs the game's life cycle for the shell. GameInit loads the settings, sets up the display,
 * dirty tiles, sound, managers and window system, then starts a resource loader behind a loading
 * screen. GameMain runs once a frame: it either advances the loader or, once loading is done,
 * feeds input, messages and updates through the window system, then draws the dirty rectangles.
 * GameClose saves the settings and tears everything down. The functions share state through the
 * globals of gamemain.h and file-local counters, so GameInit must come before GameMain and
 * GameClose comes last.
 */
#include "runeplay/core/gamemain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFS.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZResourceLoader.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_dirtytiles.h"
#include "kzlib/jt_screen.h"
#include "kzlib/jt_sound.h"
#include "platform/Win32Services.h"
#include "platform/backend/GLWindow.h"
#include "platform/backend/winmain.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/progress/TSaveAlerts.h"
#include "runeplay/progress/TSaveFile.h"
#include "runeplay/screens/WLoadingScreen.h"
#include "runeplay/sprites/PTooltipSprite.h"
#include "runeplay/world/SEmitterDataMgr.h"

// Cleared by GameDeactivate and set by GameInit and GameActivate; while it is 0 and loading is
// done, GameMain skips updating and drawing.
int g_gameActive = 0;
// Set once, on the first frame after loading ends, so input is flushed and enabled just that once.
int g_firstFrameAfterLoad = 0;
// Set by GameRequestQuit and read at the end of the next GameMain, which then calls WMQuit.
int g_quitRequested = 0;
KZTimer g_frameTimer;
// Timer reading at the end of the last frame; the next frame's dt is measured from it.
float g_lastFrameTime = 0;
float g_volumeRefreshTime = 0;
KZTextSprite* g_fpsText = nullptr;
KZResourceLoader* g_resourceLoader = nullptr;
KZWindow* g_loadingWindow = nullptr;
// Non-owning views of g_ownedOptions and g_ownedLoader; null before GameInit and after GameClose.
KZPropertySet* g_options = nullptr;

namespace
{

constexpr const char* OPTIONS_PATH = "/save/options.kzs";
constexpr int32_t SCREEN_WIDTH = 640;
constexpr int32_t SCREEN_HEIGHT = 480;
constexpr int32_t SCREEN_BITS = 16;
constexpr float FPS_PERIOD = 5.0f;
constexpr float VOLUME_REFRESH_SECONDS = 5.0f;
constexpr int VOLUME_MAX = 1000;

// GameMain's own counters, for the frames-per-second text.
struct FrameStats {
    // Frames and seconds since the last fps update; both go back to 0 every FPS_PERIOD seconds.
    int frames = 0;
    float accumulated = 0;
    float fps = 0;
};
FrameStats g_stats;

// -1 keeps the saved "fullScreen" setting; 0 or 1 replaces it in GameInit after the settings are
// read.
int g_fullScreenOverride = -1;
// Sum of the capped frame times, so a stall adds at most GAME_MAX_FRAME_SECONDS.
double g_gameSeconds = 0;
// Damaged settings that could not be kept aside: never saved over.
bool g_settingsGuarded = false;

// The owner of g_options and g_resourceLoader, which stay plain pointers for
// the screens that read them.
std::unique_ptr<KZPropertySet> g_ownedOptions;
// Reset in GameClose only after the matching plain pointer is set to null.
std::unique_ptr<KZResourceLoader> g_ownedLoader;

// The settings the game writes, all of them numbers.
bool isSettingsKey(const std::string& name)
{
    // The set is built once, on the first call; any other key in the settings file is rejected by
    // SETTINGS_FILE.
    static const std::set<std::string> keys{"windowPos.x", "windowPos.y", "fullScreen",
                                            "sfxVolume",   "musicVolume", "encryptSaves"};
    return keys.count(name) > 0;
}

// Describes the settings file to TSaveFile: which keys it may hold, and that none of them holds
// text.
const TSaveFile::Kind SETTINGS_FILE{isSettingsKey, TSaveFile::holdsNoText};

bool loadingDone()
{
    // No loader, as before GameInit or after GameClose, counts as loading done.
    return !g_resourceLoader || g_resourceLoader->isDone();
}

// A setting of 0 is off and stays off: any offset would make it faintly heard.
int groupVolume(const char* key, int offset)
{
    // The stored value is already kept to 0..1000 by GameOptionVolume. Example: a stored 500 with
    // offset 3 gives 503; a stored 999 with offset 5 is clamped to 1000.
    const int stored = GameOptionVolume(*g_options, key);
    return stored == 0 ? 0 : std::clamp(stored + offset, 0, VOLUME_MAX);
}

void setGroupVolumes(int sfxOffset, int musicOffset)
{
    KZSoundMgr* sound = KZSoundMgr::getInstance();
    // Group 0 takes the sound-effect volume and group 1 the music volume.
    sound->setGroupVolume(0, groupVolume("sfxVolume", sfxOffset));
    sound->setGroupVolume(1, groupVolume("musicVolume", musicOffset));
}

bool setUpDisplay(GLWindow* window)
{
    // A failed full-screen switch is reported, then falls through to the windowed mode; only a
    // failed windowed mode makes GameInit fail.
    if (g_options->getBoolDefault("fullScreen", false)) {
        if (KZScreen::enterFullScreen(window, SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_BITS))
            return true;
        MessageBox(nullptr, "Could not set display mode!\nFullscreen disabled.", "Game Init Error", MB_ICONSTOP);
    }
    if (KZScreen::enterWindowed(window, SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_BITS))
        return true;
    KZLog::error("Could not set the 640 x 480 windowed display mode", __LINE__, __FILE__);
    return false;
}

void setUpWindowSystem(GLWindow* window)
{
    KZWindowSystem* ws = KZWindowSystem::getInstance();
    int32_t mouseX = 0, mouseY = 0;
    // Seeds the window system with the current pointer position when the window can report it,
    // instead of starting at 0,0.
    if (window && window->getMousePosition(mouseX, mouseY))
        ws->setMousePosition(mouseX, mouseY);

    ws->setDefaultFontName("arial");
    KZSprite* root = ws->getRootSprite();
    root->setSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    root->setFillColor(packRGB565(255, 255, 255));
    // The root sprite takes ownership of the tooltip; the window system only gets a pointer to it.
    KZTooltipSprite* tooltip = root->addChild(std::make_unique<PTooltipSprite>(250, -1), 15);
    ws->setTooltipSprite(tooltip);
    ws->enableTooltips();
    ws->setTooltipOffset(-5, 25);
    ws->setTooltipDelay(1.5f);

    auto fps = std::make_unique<KZTextSprite>("arial");
    fps->setText("fps: -");
    // The root sprite owns the fps text; g_fpsText is a non-owning pointer that GameClose clears.
    g_fpsText = root->addChild(std::move(fps), 10);
}

void redraw()
{
    KZWindowSystem* ws = KZWindowSystem::getInstance();
    KZRect rect;
    // Draws the window system once for each dirty rectangle collected this frame, and keeps the
    // sound system updated between rectangles.
    KZDirtyTiles::beginCollect();
    while (KZDirtyTiles::nextRect(rect)) {
        KZSoundSystem::update();
        ws->draw(KZScreen::getBackBuffer(), &rect);
    }
}

// The time, as a rule. A scripted test run ($RUNEPLAY_INPUT_SCRIPT) may fix
// the seed with $RUNEPLAY_SEED so that it is dealt the same racks each time.
int32_t StartSeed()
{
    const char* script = std::getenv("RUNEPLAY_INPUT_SCRIPT");
    const char* text = std::getenv("RUNEPLAY_SEED");
    // Both variables must be set and non-empty, or -1 is passed to KZRandom::seed.
    if (!script || !*script || !text || !*text)
        return -1;
    char* end = nullptr;
    const long seed = std::strtol(text, &end, 10);
    // The whole text must be a decimal number from 0 to 0x7FFFFFFF. "42" gives 42, while "42x" or
    // "-1" give -1.
    return *end == '\0' && seed >= 0 && seed <= 0x7FFFFFFF ? static_cast<int32_t>(seed) : -1;
}

// A failure is logged once a game and joins the game's one alert that its
// progress could not be saved.
bool SaveSettings(const KZPropertySet& options)
{
    // On failure the reason is taken from LastPreferencesFailure. The warning is written only on
    // the first failure for this path, but cannotSave is told every time.
    if (options.save(OPTIONS_PATH, ""))
        return true;
    const std::string why = LastPreferencesFailure();
    if (TSaveAlerts::firstFailureOf(OPTIONS_PATH))
        KZLog::warning(__LINE__, __FILE__, "Could not save the options %s: %s", OPTIONS_PATH,
                       TSaveAlerts::reason(why).c_str());
    TSaveAlerts::cannotSave(why);
    return false;
}

} // namespace

double GameSeconds()
{
    return g_gameSeconds;
}

uint32_t GameFrameCapSleep(float dt)
{
    // Written as !(dt < ...) so that a NaN dt, like any dt of 0.01 s or more, returns 0 and no
    // sleep.
    if (!(dt < GAME_FRAME_SECONDS))
        return 0;
    // The tick count gives whole milliseconds: a frame of 3 ms rests 7, not
    // the 6.99... that float arithmetic makes of it.
    return static_cast<uint32_t>((GAME_FRAME_SECONDS - dt) * 1000.0f + 0.001f);
}

int GameOptionVolume(const KZPropertySet& options, const char* key)
{
    return std::clamp(options.getIntDefault(key, VOLUME_MAX), 0, VOLUME_MAX);
}

void GamePlaceWindow(int32_t& x, int32_t& y, int32_t maxX, int32_t maxY)
{
    // A coordinate below 0 or past two thirds of the display is centred. Example: maxX 1920 gives
    // a limit of 1280, so x = 1500 becomes 960 - 320 = 640.
    if (x < 0 || x > (2 * maxX) / 3)
        x = maxX / 2 - SCREEN_WIDTH / 2;
    if (y < 0 || y > (2 * maxY) / 3)
        y = maxY / 2 - SCREEN_HEIGHT / 2;
}

void GameOverrideFullScreen(int fullScreen)
{
    g_fullScreenOverride = fullScreen;
}

void GameLoadSettings(KZPropertySet& options)
{
    // Cleared first so a damaged file from an earlier load does not keep guarding settings read
    // now.
    g_settingsGuarded = false;
    TSaveFile::Contents saved = TSaveFile::read(OPTIONS_PATH);
    // A file without its check is parsed into a scratch set only so acceptOnlyWhole can judge
    // whether it reads whole as settings. The scratch set is then dropped.
    if (saved.unchecked) {
        KZPropertySet read;
        TSaveFile::acceptOnlyWhole(saved, OPTIONS_PATH, TSaveFile::parse(saved.text, "", SETTINGS_FILE, read));
    }
    // Undamaged or missing settings are loaded straight from the file.
    if (saved.state != TSaveFile::STATE_DAMAGED) {
        options.load(OPTIONS_PATH, "");
        return;
    }
    const TSaveFile::Aside aside = TSaveFile::setAside(OPTIONS_PATH);
    // An empty path means the damaged file could not be moved aside. It then stays at OPTIONS_PATH
    // and GameSaveSettings refuses to write over it.
    g_settingsGuarded = aside.path.empty();
    KZLog::warning(__LINE__, __FILE__, "The settings are damaged (%s); kept as %s; the first-run settings are used",
                   saved.problem.c_str(), g_settingsGuarded ? OPTIONS_PATH : aside.path.c_str());
    // The damaged text stays where a load looks first until a save replaces
    // it: the first-run settings are read from the game data itself.
    options.clear();
    std::string firstRun;
    // If the game data has no first-run settings, the options stay empty and every getter falls
    // back to its default.
    if (TSaveFile::readGameData(OPTIONS_PATH, firstRun))
        TSaveFile::parse(firstRun, "", SETTINGS_FILE, options);
    if (g_settingsGuarded) {
        TSaveAlerts::game().once("settings", "The settings were damaged, and they could not be set aside (" +
                                                 aside.why +
                                                 ").\nThe first-run settings are used, and no setting is saved "
                                                 "in this game.");
        return;
    }
    // The damaged file has been moved aside, so the first-run settings are written at once in its
    // place.
    SaveSettings(options);
    TSaveAlerts::game().once(
        "settings", "The settings were damaged.\nThey have been kept safe, and the first-run settings are used.");
}

bool GameSaveSettings()
{
    if (!g_options)
        return false;
    // The damaged file is still in place: nothing is written, and the warning is logged only on
    // the first attempt.
    if (g_settingsGuarded) {
        if (TSaveAlerts::firstFailureOf(OPTIONS_PATH))
            KZLog::warning(__LINE__, __FILE__, "%s is not saved: its damaged file is kept in place", OPTIONS_PATH);
        return false;
    }
    return SaveSettings(*g_options);
}

bool GameCheckDataFolder(std::string& problem)
{
    KZFS* fs = KZSingleton<KZFS>::getInstance();
    // The settings texts are written by hand; the pictures, fonts and sounds
    // below res/common/ are made by the build's data step.
    std::string missing;
    // Collects every missing path without its leading slash. With both missing, problem reads "it
    // has no version.kzs and no res/common/".
    for (const char* path : {"/version.kzs", "/res/common/"}) {
        if (fs->exists(path))
            continue;
        if (!missing.empty())
            missing += " and no ";
        missing += path + 1;
    }
    if (missing.empty())
        return true;
    problem = "it has no " + missing;
    // The hint about the build's data step is added only when the hand-written version file is
    // there but the generated tree is not.
    if (!fs->exists("/res/common/") && fs->exists("/version.kzs"))
        problem += " (the pictures, fonts and sounds, which the build's data step makes)";
    return false;
}

std::string GameGetWindowTitle()
{
    return "Pello and the Rune Stones";
}

int GameInit(GLWindow* window)
{
    KZLog::debug(__LINE__, __FILE__, "Begin of GameInit()");
    g_gameActive = 1;
    g_firstFrameAfterLoad = 0;
    g_quitRequested = 0;
    g_volumeRefreshTime = 0;
    // Every counter is reset so that a second GameInit in the same process starts clean.
    g_stats = FrameStats{};

    {
        KZPropertySet version("/version.kzs", "");
        KZLog::debug(__LINE__, __FILE__, "Version %s", version.getString("version").c_str());
    }
    // The seed is logged as returned by KZRandom::seed, so a scripted run can be repeated with it.
    KZLog::debug(__LINE__, __FILE__, "Random Seed %d", KZRandom::seed(StartSeed()));

    KZInput::init();
    KZTimer::init();
    KZTimer::start(g_frameTimer);
    // The first frame's dt is measured from here, not from timer zero.
    g_lastFrameTime = KZTimer::elapsed(g_frameTimer);

    g_ownedOptions = std::make_unique<KZPropertySet>();
    g_options = g_ownedOptions.get();
    // The settings are read before the display is set up, because the window position and the
    // full-screen choice come from them.
    GameLoadSettings(*g_options);
    if (g_fullScreenOverride >= 0)
        g_options->setBool("fullScreen", g_fullScreenOverride != 0);
    int32_t x = g_options->getInt("windowPos.x");
    int32_t y = g_options->getInt("windowPos.y");

    ScreenMode display;
    if (!window || !window->getScreenMode(display))
        display = ScreenMode{SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0};
    KZLog::debug(__LINE__, __FILE__, "maxX,maxY %d %d", display.width, display.height);
    GamePlaceWindow(x, y, display.width, display.height);
    KZScreen::init(x, y);
    if (!setUpDisplay(window))
        return 0;

    // A 20 x 15 grid matches 640 x 480 in 32-pixel steps. Marking every tile makes the first frame
    // draw the whole screen.
    if (!KZDirtyTiles::create(20, 15)) {
        KZLog::error("Could not create the dirty-tile grid", __LINE__, __FILE__);
        return 0;
    }
    KZDirtyTiles::markAll();

    // Without a sound device the game runs silent.
    KZSoundSystem::init(window, 2, 44100, 16);
    setGroupVolumes(0, 0);

    // The managers are created here, before the loader registers them.
    KZAnimDataMgr::getInstance();
    KZFontMgr::getInstance();
    SEmitterDataMgr::getInstance();

    setUpWindowSystem(window);

    g_ownedLoader = std::make_unique<KZResourceLoader>();
    g_resourceLoader = g_ownedLoader.get();
    // Only these folders are loaded; anything else below res/common/ is not read by this loader.
    for (const char* folder : {"/res/common/screens/", "/res/common/sfx/", "/res/common/voices/",
                               "/res/common/game/fx/", "/res/common/game/player/", "/res/common/game/keyword/"})
        g_resourceLoader->addFolder(folder);
    g_resourceLoader->addManager(KZAnimDataMgr::getInstance());
    g_resourceLoader->addManager(KZSoundMgr::getInstance());
    g_resourceLoader->addManager(KZFontMgr::getInstance());
    g_resourceLoader->addManager(SEmitterDataMgr::getInstance());

    auto loading = std::make_unique<WLoadingScreen>(g_resourceLoader);
    g_loadingWindow = loading.get();
    // The window system takes ownership of the loading screen; g_loadingWindow keeps only a
    // pointer.
    KZWindowSystem::getInstance()->addChild(std::move(loading));
    g_resourceLoader->beginLoading();

    KZLog::debug(__LINE__, __FILE__, "End of GameInit()");
    return 1;
}

int GameMain()
{
    // Frame time since the end of the previous frame, before any cap.
    float dt = KZTimer::elapsed(g_frameTimer) - g_lastFrameTime;
    ++g_stats.frames;

    const bool loaded = loadingDone();
    if (loaded) {
        // Runs on the first loaded frame only: input queued while loading is dropped, and input is
        // turned on.
        if (!g_firstFrameAfterLoad) {
            g_firstFrameAfterLoad = 1;
            KZInput::flush();
            KZInput::enable();
        }
        // The 100-per-second cap applies only once loading is done, so loading runs without
        // sleeping. After a sleep, dt is measured again so the rest counts in this frame.
        if (const uint32_t rest = GameFrameCapSleep(dt)) {
            Sleep(rest);
            dt = KZTimer::elapsed(g_frameTimer) - g_lastFrameTime;
        }
    }
    g_lastFrameTime = KZTimer::elapsed(g_frameTimer);

    // The fps counter sums the uncapped time, so it shows real frames per second. Example: 480
    // frames over 5.02 s gives about 95.6.
    g_stats.accumulated += dt;
    // Example: a 3-second stall reaches the game as 0.25 s.
    dt = std::min(dt, GAME_MAX_FRAME_SECONDS);
    if (g_stats.accumulated > FPS_PERIOD) {
        g_stats.fps = static_cast<float>(g_stats.frames) / g_stats.accumulated;
        g_stats.frames = 0;
        g_stats.accumulated = 0;
        if (loaded && g_fpsText)
            g_fpsText->setTextf("fps: %f", static_cast<double>(g_stats.fps));
    }

    // Loading goes on while the game is inactive; after that, an inactive game is neither updated
    // nor drawn.
    if (!g_gameActive && loaded)
        return 1;

    g_gameSeconds += dt;
    KZWindowSystem* ws = KZWindowSystem::getInstance();
    if (!loaded) {
        // One loading step per frame, so the loading screen is updated and drawn between steps.
        g_resourceLoader->loadNext();
        if (g_loadingWindow)
            g_loadingWindow->onUpdate(dt);
    } else {
        KZSoundSystem::update();
        KZSoundMgr::getInstance()->update(dt);

        g_volumeRefreshTime += dt;
        if (g_volumeRefreshTime < VOLUME_REFRESH_SECONDS)
            setGroupVolumes(KZRandom::next(5) + 1, KZRandom::next(5) + 1);

        KZInputEvent event;
        // All queued input is handed to the window system before processMessages, so it is handled
        // in this frame.
        while (KZInput::popEvent(event))
            ws->postInputMessage(event);

        KZSoundSystem::update();
        ws->processMessages();
        KZSoundSystem::update();
        ws->update(dt);
    }

    redraw();
    KZSoundSystem::update();
    // A failed present or endFrame is logged and returns 0, which the header names as a failed
    // frame.
    if (!KZDirtyTiles::present()) {
        KZLog::errorNoDescription(__LINE__, __FILE__);
        return 0;
    }
    if (!KZDirtyTiles::endFrame()) {
        KZLog::errorNoDescription(__LINE__, __FILE__);
        return 0;
    }

    // Closing the last window ends the game just as a requested quit does.
    if (!ws->hasWindows() || g_quitRequested)
        WMQuit();
    return 1;
}

void GameClose()
{
    KZLog::debug(__LINE__, __FILE__, "Begin of GameClose()");
    if (g_options) {
        int32_t left = 0, top = 0;
        // The window position is stored just before saving, so the next start opens the window
        // where it was left.
        KZScreen::getWindowPosition(left, top);
        g_options->setInt("windowPos.x", left);
        g_options->setInt("windowPos.y", top);
        // The log names the failure too; this is the line a player sees.
        if (!GameSaveSettings() && !g_settingsGuarded) {
            const std::string why = LastPreferencesFailure();
            std::fprintf(stderr, "Could not save the settings (%s)%s%s\n", OPTIONS_PATH, why.empty() ? "" : ": ",
                         why.c_str());
        }
    }
    // Each plain pointer is cleared before its owner is reset, so no later code sees a freed
    // object through it.
    g_options = nullptr;
    g_ownedOptions.reset();

    // Loaded resources are released before the managers that hold them are destroyed.
    if (g_resourceLoader)
        g_resourceLoader->unloadAll();
    g_resourceLoader = nullptr;
    g_ownedLoader.reset();

    // These two belong to the window system, which is destroyed next.
    g_loadingWindow = nullptr;
    g_fpsText = nullptr;
    KZWindowSystem::destroyInstance();
    KZFontMgr::destroyInstance();
    KZAnimDataMgr::destroyInstance();
    KZSoundMgr::destroyInstance();
    SEmitterDataMgr::destroyInstance();

    // The sound system is shut down after the sound manager, and the screen last.
    KZSoundSystem::shutdown();
    KZDirtyTiles::destroy();
    KZScreen::shutdown();
}

int GameActivate()
{
    g_volumeRefreshTime = 0;
    g_gameActive = 1;
    return 1;
}

int GameDeactivate()
{
    g_gameActive = 0;
    // Leaving in normal play pauses the game under the menu; the screen is
    // drawn whole at once, as no frame follows until the game is active.
    if (g_state && g_state->gameState && g_state->gameState->pauseForDeactivation()) {
        const KZRect screen{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
        if (KZSurface* back = KZScreen::getBackBuffer()) {
            KZWindowSystem::getInstance()->draw(back, &screen);
            KZScreen::blitToScreen(&screen);
        }
    }
    return 1;
}

void GameRequestQuit()
{
    g_quitRequested = 1;
}

int GameCanQuit()
{
    // Quitting is never refused.
    return 1;
}
