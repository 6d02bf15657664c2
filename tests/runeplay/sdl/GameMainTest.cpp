/*
 * Runs the game's init, frame and close functions end to end against a window without a display, a
 * temporary resource folder and a test clock. The checks cover loading pace, frame capping,
 * volumes, pauses, settings storage and start-up failures. start() runs GameInit, and frame(ms)
 * advances the clock by the frame's work time before it calls GameMain, so sleep totals and game
 * time come out exact. TearDown closes only a run that was started, and tests that close by hand
 * clear started so the game is not closed twice.
 */
#include "runeplay/core/gamemain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZResourceLoader.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "platform/FilePreferencesStore.h"
#include "platform/PlatformServices.h"
#include "platform/backend/NullGLWindow.h"
#include "platform/backend/TestAudioDevice.h"
#include "platform/backend/winmain.h"
#include "runeplay/progress/TSaveAlerts.h"
#include "runeplay/screens/WLoadingScreen.h"
#include "tests/support/MonoFont.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

namespace fs = std::filesystem;

// Number of pictures SetUp writes; the loader's total is expected to equal it.
constexpr int RESOURCES = 3;

// The start-up on a window without a display, over a small resource folder,
// with the test clock: every frame's timing is the test's to choose.
class GameMainTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Global state is reset first so nothing from an earlier test carries over.
        TSaveAlerts::newGame();
        KZLog::reset();
        KZInput::reset();
        WLoadingScreen::resetSequence();
        WriteMonoFont(files.dir(), "arial", 6, 12);
        WriteMonoFont(files.dir(), "txtMessageBox", 6, 12);
        for (int i = 0; i < RESOURCES; ++i)
            WriteAnim(files.dir(), "res/common/screens/pic" + std::to_string(i), 4, 4, "",
                      [](int32_t, int32_t) { return SolidPixel(0x123456); });
        files.dir().write("pubLogo.kzs", "display=0;\n");
        // The frame function is under test, not the main menu that the
        // logos lead to.
        WLoadingScreen::setMainMenuFactory([] { return std::unique_ptr<KZWindow>(); });
        // A 1024 x 768 desktop, which the window centres on when no position is stored.
        window.setScreenMode(ScreenMode{1024, 768, 4096, 60});
    }
    void TearDown() override
    {
        // Only a run begun by start(), or marked as begun, is closed here.
        if (started)
            GameClose();
        KZInput::reset();
        WLoadingScreen::resetSequence();
        WLoadingScreen::setMainMenuFactory(nullptr);
    }

    bool start()
    {
        // Set before GameInit, so even a failed init is closed in TearDown.
        started = true;
        return GameInit(&window) == 1;
    }

    // One frame that took ms milliseconds of work before the frame function.
    int frame(uint32_t ms)
    {
        // The clock moves before GameMain, so the frame sees ms of work already done, and that
        // decides how long it rests.
        platform.clock().advance(ms);
        return GameMain();
    }

    void loadEverything()
    {
        // Allows at most 100 frames of 25 ms for loading to finish.
        for (int i = 0; i < 100 && !g_resourceLoader->isDone(); ++i)
            ASSERT_EQ(frame(25), 1);
        ASSERT_TRUE(g_resourceLoader->isDone());
    }

    TestPlatform platform;
    TestFS files;
    NullGLWindow window;
    bool started = false;
};

TEST_F(GameMainTest, LoadsOneResourcePerFrameWithoutRestingThenCapsAtAHundredFrames)
{
    ASSERT_TRUE(start());
    EXPECT_TRUE(platform.alerts().shown().empty());
    EXPECT_EQ(g_resourceLoader->getTotalCount(), RESOURCES);
    const RECT bounds = window.getContentBounds();
    EXPECT_EQ(bounds.left, 192) << "no stored position: centred on 1024 x 768";
    // The top follows the same centring: (768 - 480) / 2 = 144 for a 480-high window, as the left
    // is (1024 - 640) / 2 = 192.
    EXPECT_EQ(bounds.top, 144);
    EXPECT_EQ(bounds.right - bounds.left, 640);

    // Input is not taken while loading.
    KZInput::handleMessage(nullptr, WM_KEYDOWN, 0x00, 0);
    EXPECT_EQ(KZInput::queuedCount(), 0u);

    // One resource per frame; each manager takes one more frame to be
    // moved on from.
    int frames = 0;
    // Capped at 20 frames, so a loader that never finishes cannot loop forever.
    while (!g_resourceLoader->isDone() && frames < 20) {
        const int32_t before = g_resourceLoader->getLoadedCount();
        ASSERT_EQ(frame(3), 1);
        EXPECT_LE(g_resourceLoader->getLoadedCount() - before, 1);
        ++frames;
    }
    EXPECT_EQ(g_resourceLoader->getLoadedCount(), RESOURCES);
    // Three resources take seven frames: three that load and four more.
    EXPECT_EQ(frames, RESOURCES + 4);
    EXPECT_EQ(platform.clock().totalSlept(), 0u) << "loading frames are not capped";

    // The first loaded frame turns input on, then frames are capped: 3 ms of
    // work rests 7 ms, a slow frame rests nothing.
    ASSERT_EQ(frame(3), 1);
    EXPECT_EQ(g_firstFrameAfterLoad, 1);
    EXPECT_EQ(platform.clock().totalSlept(), 7u);
    KZInput::handleMessage(nullptr, WM_KEYDOWN, 0x00, 0);
    EXPECT_EQ(KZInput::queuedCount(), 1u);
    ASSERT_EQ(frame(3), 1);
    EXPECT_EQ(KZInput::queuedCount(), 0u) << "moved into the window system";
    // The rests add up: 7 + 7 = 14 ms. The 25 ms frame adds nothing because it already ran past
    // the cap.
    EXPECT_EQ(platform.clock().totalSlept(), 14u);
    ASSERT_EQ(frame(25), 1);
    EXPECT_EQ(platform.clock().totalSlept(), 14u);
}

TEST_F(GameMainTest, VolumesFollowTheSettingsKeptInRangeJitteredForFiveSeconds)
{
    // The saved options set both group volumes at start, before any loading.
    files.dir().write("save/options.kzs", "sfxVolume=500;\nmusicVolume=4000;\n");
    ASSERT_TRUE(start());
    KZSoundMgr* sound = KZSoundMgr::getInstance();
    EXPECT_EQ(sound->getGroupVolume(0), 500);
    EXPECT_EQ(sound->getGroupVolume(1), 1000) << "4000 is kept to 1000";
    loadEverything();

    std::set<int> seen;
    // In the first seconds after loading, effects sit 1 to 5 above their setting of 500, while
    // music at its top of 1000 stays put.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(frame(100), 1);
        const int sfx = sound->getGroupVolume(0);
        EXPECT_GE(sfx, 501);
        EXPECT_LE(sfx, 505);
        EXPECT_EQ(sound->getGroupVolume(1), 1000);
        seen.insert(sfx);
    }
    EXPECT_GT(seen.size(), 1u) << "a new offset each frame";

    // 20 + 40 frames of 100 ms make six seconds, past the five jittered ones, so the level stops
    // changing.
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(frame(100), 1);
    const int settled = sound->getGroupVolume(0);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(frame(100), 1);
    EXPECT_EQ(sound->getGroupVolume(0), settled) << "left alone after five seconds";

    // Deactivating and then activating starts the jittered period again.
    GameDeactivate();
    GameActivate();
    seen.clear();
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(frame(100), 1);
        seen.insert(sound->getGroupVolume(0));
    }
    EXPECT_GT(seen.size(), 1u) << "re-applied after an activation";
}

TEST_F(GameMainTest, VolumesSetToZeroAreSilentAlsoWhileJittered)
{
    auto device = std::make_shared<TestAudioDevice>();
    // Output goes to a test device, so the mixed samples can be rendered and inspected.
    AudioDevice::setFactory([device] { return device; });
    files.dir().write("save/options.kzs", "sfxVolume=0;\nmusicVolume=0;\n");
    // A tune and an effect at a constant level the mixer passes unchanged.
    files.dir().write("res/music/tune.ksn", "groupId=1;\nlooping=1;\n");
    files.dir().write("res/music/tune.mov", EncodeWav(MakeLevel(2, 4410, 12000), 2, 44100));
    files.dir().write("res/common/sfx/ping.ksn", "groupId=0;\nlooping=1;\n");
    files.dir().write("res/common/sfx/ping.ogg", EncodeOgg(MakeTone(44100, 2, 44100, 441, 12000), 2, 44100));
    ASSERT_TRUE(start());
    loadEverything();
    KZSoundMgr* sound = KZSoundMgr::getInstance();
    KZSound* tune = sound->getByName("tune");
    KZSound* ping = sound->getByName("ping");
    ASSERT_TRUE(tune && ping);
    ASSERT_TRUE(tune->play());
    ASSERT_TRUE(ping->play());
    // Through the five jittered seconds and after: no offset lifts a muted
    // group, and the output is exact digital silence.
    for (int i = 0; i < 70; ++i) {
        // 70 frames of 100 ms make seven seconds: the jittered five and two more. Each frame
        // renders 4410 samples, 0.1 s at 44100 Hz.
        ASSERT_EQ(frame(100), 1);
        SCOPED_TRACE(i);
        EXPECT_EQ(sound->getGroupVolume(0), 0);
        EXPECT_EQ(sound->getGroupVolume(1), 0);
        const StereoSignal out{device->render(4410)};
        // Equal first-sound and end-sound positions mean no audible sample in the block.
        ASSERT_EQ(out.firstSound(), out.endSound()) << "heard at frame " << out.firstSound();
    }
    // Both sounds keep playing while muted.
    EXPECT_TRUE(tune->isPlaying());
    EXPECT_TRUE(ping->isPlaying());

    // The same sounds are heard once the settings are up again.
    g_options->setInt("musicVolume", 1000);
    g_options->setInt("sfxVolume", 1000);
    // GameActivate applies the raised settings on the next frame.
    GameActivate();
    ASSERT_EQ(frame(100), 1);
    // The peak is expected above 12000, the level at which each source was written.
    EXPECT_GT(StereoSignal{device->render(4410)}.peak(0, 0, 4410), 12000);
    // The sounds are released and the game closed here, before the audio factory is cleared.
    // started is cleared so TearDown does not close again.
    sound->release("tune");
    sound->release("ping");
    GameClose();
    started = false;
    AudioDevice::setFactory(nullptr);
}

TEST_F(GameMainTest, FramesPerSecondTextIsRefreshedEveryFiveSeconds)
{
    ASSERT_TRUE(start());
    ASSERT_NE(g_fpsText, nullptr);
    EXPECT_EQ(g_fpsText->getText(), "fps: -");
    loadEverything();
    for (int i = 0; i < 40 && g_fpsText->getText() == "fps: -"; ++i)
        ASSERT_EQ(frame(200), 1);
    // 40 frames of 200 ms, eight seconds, leave time for the five-second refresh. The text must
    // then keep its "fps: " prefix but hold a count instead of the dash.
    EXPECT_EQ(g_fpsText->getText().rfind("fps: ", 0), 0u);
    EXPECT_NE(g_fpsText->getText(), "fps: -");
}

TEST_F(GameMainTest, InactiveGameDoesNoFrameWorkOnceLoaded)
{
    ASSERT_TRUE(start());
    loadEverything();
    // On to the logos, where the sequence waits without a main menu.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(frame(10), 1);
    ASSERT_EQ(WLoadingScreen::getStep(), 3);
    const float timer = WLoadingScreen::getTimer();
    const double seconds = GameSeconds();
    GameDeactivate();
    // Half a second of frames while the game is inactive.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(frame(100), 1);
    EXPECT_FLOAT_EQ(WLoadingScreen::getTimer(), timer) << "the window tree was not updated";
    EXPECT_EQ(GameSeconds(), seconds) << "the game's clock stands still with it";
    GameActivate();
    ASSERT_EQ(frame(10), 1);
    EXPECT_GT(WLoadingScreen::getTimer(), timer);
    // After a 10 ms frame, the timer has moved by less than 0.1 s, so the inactive half second was
    // not counted.
    EXPECT_LT(WLoadingScreen::getTimer() - timer, 0.1f) << "no large step after the pause";
}

TEST_F(GameMainTest, AStallOfMinutesIsOneSlowFrameNotAJump)
{
    ASSERT_TRUE(start());
    loadEverything();
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(frame(10), 1);
    ASSERT_EQ(WLoadingScreen::getStep(), 3);
    const float timer = WLoadingScreen::getTimer();
    const double seconds = GameSeconds();
    ASSERT_EQ(frame(300'000), 1); // five minutes suspended
    EXPECT_GT(WLoadingScreen::getTimer(), timer);
    // The step is capped at GAME_MAX_FRAME_SECONDS, with slack for float rounding.
    EXPECT_LE(WLoadingScreen::getTimer() - timer, GAME_MAX_FRAME_SECONDS + 1e-4f);
    // The game's clock, which scripted runs wait by, moves as the game did.
    EXPECT_NEAR(GameSeconds() - seconds, WLoadingScreen::getTimer() - timer, 1e-4);
}

TEST_F(GameMainTest, SettingsThatCannotBeSavedAreNamedNotLostInSilence)
{
    ASSERT_TRUE(start());
    loadEverything();
    // Every write to the preferences store fails, so the save at GameClose cannot succeed.
    platform.preferences().failWrites(true);
    // Stderr is captured around the close to read the message it prints.
    testing::internal::CaptureStderr();
    GameClose();
    // Cleared so TearDown does not close a second time.
    started = false;
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("Could not save the settings (/save/options.kzs)"), std::string::npos) << shown;
    const std::string log = files.dir().read("error.log");
    EXPECT_NE(log.find("] Could not save the options /save/options.kzs: "), std::string::npos) << log;
}

TEST_F(GameMainTest, DamagedSettingsAreNamedInTheLogAndTheFirstRunOnesUsed)
{
    // The options file in the resource folder holds windowPos.x 100, while the stored entry holds
    // 300 but is marked damaged. The window at 100 shows that the resource file's values were
    // used.
    files.dir().write("save/options.kzs", "windowPos.x=100;\nwindowPos.y=50;\n");
    platform.preferences().write("/save/options.kzs:", "windowPos.x=300;\nwindowPos.y=50;\n");
    platform.preferences().markDamaged("/save/options.kzs:");
    ASSERT_TRUE(start());
    EXPECT_EQ(window.getContentBounds().left, 100);
    const std::string log = files.dir().read("error.log");
    EXPECT_NE(log.find("The settings are damaged (the value of /save/options.kzs: is damaged)"), std::string::npos)
        << log;
}

// Settings on disk that are damaged, or no settings at all, are kept aside as
// they are, the first-run settings are used and saved afresh, and the player
// is told once; an old file that reads whole as settings is taken as it is.
TEST_F(GameMainTest, DamagedSettingsAreKeptAsideReplacedByTheFirstRunOnesAndToldOnce)
{
    // The store key of the settings; pathForKey turns it into the file that each case overwrites.
    const std::string key = "/save/options.kzs:";
    files.dir().write("save/options.kzs", "; first run\nfullScreen=0;\nsfxVolume=1000;\nmusicVolume=1000;\n");
    const std::string mine = "sfxVolume=300;\nmusicVolume=200;\nwindowPos.x=10;\nwindowPos.y=20;\n";
    // 8 << 20 bytes, 8 MiB, filled from a linear congruential step seeded with 12345, taking the
    // top byte of each state. The noise is therefore the same on every run.
    std::string noise(8 << 20, '\0');
    uint32_t state = 12345;
    for (char& c : noise) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    // An encoded settings file with its first 50 bytes zeroed.
    std::string wiped = FilePreferencesStore::encodeFile(mine);
    std::fill_n(wiped.begin(), 50, '\0');
    std::string garbled = mine;
    // Bytes 20 to 29 of the plain text are scrambled by c * 7 + 13.
    for (size_t i = 20; i < 30; ++i)
        garbled[i] = static_cast<char>(garbled[i] * 7 + 13);
    // The cut case drops the last 4 characters of mine, so it ends in "windowPos.y=", partway
    // through a line.
    const struct {
        const char* name;
        // Empty for a folder in place of the file.
        std::string bytes;
        bool damaged;
    } cases[] = {
        {"a folder in place of the settings", "", true},
        {"8 MB of noise", noise, true},
        {"zeros over the check line", wiped, true},
        {"an old settings file garbled", garbled, true},
        {"an old settings file cut inside a line", mine.substr(0, mine.size() - 4), true},
        {"an old settings file whole", mine, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        // Each case gets its own folder and store, installed as the platform's preferences. A
        // reference is kept so the store can still be inspected after ownership moves.
        auto owned = std::make_unique<FilePreferencesStore>(folder.path());
        FilePreferencesStore& store = *owned;
        PlatformServices::setPreferences(std::move(owned));
        const fs::path file = store.pathForKey(key);
        if (c.bytes.empty())
            fs::create_directories(file / "inside");
        else
            std::ofstream(file, std::ios::binary) << c.bytes;
        // Alerts, save alerts and the log are cleared so each case counts only its own.
        platform.alerts().clear();
        TSaveAlerts::newGame();
        KZLog::reset();

        ASSERT_TRUE(start());
        std::string aside;
        // A kept-aside entry is found by its key, which starts with the options key followed by
        // ".unreadable-".
        for (const std::string& stored : store.keys())
            if (stored.rfind("/save/options.kzs.unreadable-", 0) == 0)
                aside = stored;
        const std::string log = files.dir().exists("error.log") ? files.dir().read("error.log") : "";
        if (c.damaged) {
            ASSERT_EQ(platform.alerts().shown().size(), 1u);
            EXPECT_NE(platform.alerts().shown()[0].text.find("settings"), std::string::npos)
                << platform.alerts().shown()[0].text;
            EXPECT_NE(log.find("The settings are damaged"), std::string::npos) << log;
            ASSERT_FALSE(aside.empty());
            const fs::path kept = store.pathForKey(aside);
            if (c.bytes.empty()) {
                EXPECT_TRUE(fs::is_directory(kept / "inside"));
            } else {
                std::ifstream in(kept, std::ios::binary);
                // The damaged content survives byte for byte under its new key.
                EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == c.bytes) << "kept as it was";
            }
            EXPECT_EQ(g_options->getInt("sfxVolume"), 1000) << "the first-run settings";
        } else {
            EXPECT_TRUE(platform.alerts().shown().empty());
            EXPECT_TRUE(aside.empty());
            EXPECT_EQ(g_options->getInt("sfxVolume"), 300);
        }
        GameClose();
        started = false;
        // After the close the settings entry is whole again, whether it was rewritten from the
        // first-run values or kept from the old file.
        EXPECT_EQ(store.inspect(key).state, PreferencesStore::Entry::State::Whole);
        // The log is removed so the next case cannot find this case's message in it.
        if (files.dir().exists("error.log"))
            fs::remove(files.dir().path() / "error.log");
    }
}

// Damaged settings that cannot be kept aside are never written over: not by
// the options screen's OK, not at the close.
TEST_F(GameMainTest, DamagedSettingsThatCannotBeKeptAsideAreNeverSavedOver)
{
    const std::string key = "/save/options.kzs:";
    files.dir().write("save/options.kzs", "fullScreen=0;\nsfxVolume=1000;\n");
    TempDir folder;
    auto owned = std::make_unique<FilePreferencesStore>(folder.path());
    FilePreferencesStore& store = *owned;
    PlatformServices::setPreferences(std::move(owned));
    // The store is set to refuse as listed, which leaves the damaged entry unable to be kept
    // aside.
    store.refuseForTesting({true, true, true, false});
    const fs::path file = store.pathForKey(key);
    std::string damaged = FilePreferencesStore::encodeFile("sfxVolume=300;\nmusicVolume=200;\n");
    // An encoded file with its first 20 bytes zeroed, so it reads as damaged.
    std::fill_n(damaged.begin(), 20, '\0');
    std::ofstream(file, std::ios::binary) << damaged;
    // Rereads the file on each call, so its bytes can be compared with the damaged ones after each
    // save attempt.
    const auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    ASSERT_TRUE(start());
    ASSERT_EQ(platform.alerts().shown().size(), 1u);
    EXPECT_NE(platform.alerts().shown()[0].text.find("no setting is saved"), std::string::npos)
        << platform.alerts().shown()[0].text;
    EXPECT_EQ(g_options->getInt("sfxVolume"), 1000) << "the first-run settings";
    // A changed setting, so a save has something new to write.
    g_options->setInt("sfxVolume", 500);
    // The save reports failure instead of writing over the damaged entry.
    EXPECT_FALSE(GameSaveSettings());
    EXPECT_TRUE(bytes() == damaged) << "the options screen's save";
    GameClose();
    started = false;
    EXPECT_TRUE(bytes() == damaged) << "the save at the close";
}

TEST_F(GameMainTest, QuitRequestEndsTheRunAndTheSettingsAreSaved)
{
    files.dir().write("save/options.kzs", "windowPos.x=100;\nwindowPos.y=50;\nsfxVolume=700;\n");
    ASSERT_TRUE(start());
    EXPECT_EQ(window.getContentBounds().left, 100);
    loadEverything();
    EXPECT_EQ(GameCanQuit(), 1);
    // The quit request takes effect on the next frame.
    GameRequestQuit();
    ASSERT_EQ(frame(10), 1);
    EXPECT_TRUE(ShellIsQuitting());

    // Moving the window after start shows that the close saves the current position, not the one
    // read at start.
    window.setContentPosition(120, 60);
    GameClose();
    started = false;
    KZPropertySet saved("/save/options.kzs", "");
    EXPECT_EQ(saved.getInt("windowPos.x"), 120);
    EXPECT_EQ(saved.getInt("windowPos.y"), 60);
    EXPECT_EQ(saved.getInt("sfxVolume"), 700);
    // The close also leaves no live window system.
    EXPECT_EQ(KZWindowSystem::getLiveInstance(), nullptr);
}

TEST_F(GameMainTest, RefusedFullScreenIsAnnouncedAndTheGameStartsWindowed)
{
    files.dir().write("save/options.kzs", "fullScreen=1;\n");
    // The window refuses full screen, so the start must fall back to windowed.
    window.setFullScreenRefused(true);
    ASSERT_TRUE(start());
    ASSERT_EQ(platform.alerts().shown().size(), 1u);
    const auto& alert = platform.alerts().shown()[0];
    EXPECT_EQ(alert.text, "Could not set display mode!\nFullscreen disabled.");
    EXPECT_EQ(alert.caption, "Game Init Error");
    EXPECT_EQ(alert.flags, 0x10u);
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_TRUE(window.isShown());
    EXPECT_TRUE(g_options->getBool("fullScreen")) << "the next start tries again";
}

TEST_F(GameMainTest, DisplayThatCannotBeSetFailsTheStartUpWithItsReason)
{
    // Marked as started so TearDown closes after the failed init too.
    started = true;
    // With no window at all, init returns 0 and the last error names the mode it tried.
    EXPECT_EQ(GameInit(nullptr), 0);
    EXPECT_NE(KZLog::getLastErrorText().find("Could not set the 640 x 480 windowed display mode"), std::string::npos)
        << KZLog::getLastErrorText();
}

} // namespace
