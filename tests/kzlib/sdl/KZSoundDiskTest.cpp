// The sound layers on the real audio device, heard through SDL's disk driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "kzlib/KZLog.h"
#include "kzlib/KZSoundMgr.h"
#include "platform/backend/AudioDevice.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

using namespace std::chrono_literals;

// Amplitude of every generated tone; the output peaks below are measured against it, so a level of
// 256 out of 256 means a peak of 16000.
constexpr int PEAK = 16000;

// Expected level out of 256 for a volume. The formula equals 256 * (backEnd + 10000) / 10000 with
// integer division, so a back-end value of 0 gives 256 and -10000 gives 0.
int LevelOf(int volume)
{
    return ((KZSoundSystem::volumeToBackEnd(volume) * 256) + 2560000) / 10000;
}

class SoundDiskTest : public ::testing::Test
{
  protected:
    SoundDiskTest()
    {
        KZLog::reset();
        output = files.dir().folder() + "out.raw";
        // Points SDL at its disk driver and has it write the mixed output to out.raw in the test
        // folder, where finish() reads it back.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        unsetenv("SDL_DISKAUDIODELAY");
        AudioDevice::setFactory(nullptr);
        // mono is the only sound given panControl, and the test sets a pan only on it; hum is the
        // one made to loop.
        files.dir().write("sfx/mono.ksn", "panControl=1;\n");
        // Both test tones last 0.2 s: 4410 frames at 22050 Hz mono and 8820 at 44100 Hz stereo. So
        // on the 44100 Hz device each fills 8820 frames, while hum lasts 0.1 s and only its
        // looping makes it longer.
        files.dir().write("sfx/mono.ogg", EncodeOgg(MakeTone(22050, 1, 4410, 441, PEAK), 1, 22050));
        files.dir().write("sfx/stereo.ksn", "");
        files.dir().write("sfx/stereo.ogg", EncodeOgg(MakeTone(44100, 2, 8820, 441, PEAK), 2, 44100));
        files.dir().write("sfx/hum.ksn", "looping=1;\n");
        files.dir().write("sfx/hum.ogg", EncodeOgg(MakeTone(44100, 2, 4410, 441, PEAK), 2, 44100));
    }
    ~SoundDiskTest() override
    {
        finish();
        // Environment variables outlive the fixture, so the driver is switched to dummy for later
        // tests in the same process.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        KZLog::reset();
    }

    bool start()
    {
        // The sound system must be running before the manager is created; init reports success as
        // 1.
        if (KZSoundSystem::init(nullptr, 2, 44100, 16) != 1) {
            return false;
        }
        // Drops any manager left from an earlier test so that getInstance builds a new one on the
        // freshly started system.
        KZSingleton<KZSoundMgr>::destroyInstance();
        mgr = KZSoundMgr::getInstance();
        return true;
    }

    // Ends the output and reads what the device wrote.
    StereoSignal finish()
    {
        // The manager goes before the sound system it plays through, and the file is read only
        // after shutdown has closed the device.
        KZSingleton<KZSoundMgr>::destroyInstance();
        KZSoundSystem::shutdown();
        return ReadDiskAudio(output);
    }

    // Frames the device has written so far.
    size_t mixedFrames() const
    {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(output, error);
        // Each frame is 4 bytes, two 16-bit channels, matching init(nullptr, 2, 44100, 16); a
        // missing file counts as 0 frames.
        return error ? 0 : static_cast<size_t>(bytes / 4);
    }

    // The game's loop until that much more sound has been mixed. Each update
    // passes the sound time gone by, so fades follow the output even when a
    // busy machine holds the audio thread back.
    void run(double seconds)
    {
        size_t last = mixedFrames();
        // Example: run(0.01) waits for 441 more frames. The 20-second deadline ends the wait if
        // the device stalls.
        const size_t target = last + static_cast<size_t>(seconds * 44100);
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
            const size_t now = mixedFrames();
            KZSoundSystem::update();
            // Passes the frames mixed since the previous pass, turned into seconds, rather than
            // wall time.
            mgr->update(static_cast<float>(now - last) / 44100.0f);
            last = now;
            // The check comes after the update so that the last slice of sound time is passed on
            // too.
            if (now >= target) {
                break;
            }
        }
    }

    void playAlone(KZSound* sound)
    {
        ASSERT_TRUE(sound->play());
        // Waits up to 400 slices of 0.01 s, 4 s of sound, for the sound to end.
        for (int i = 0; i < 400 && sound->isPlaying(); ++i) {
            run(0.01);
        }
        // The trailing 0.08 s (3528 frames) of silence keeps this case's output apart from the
        // next case's.
        run(0.08);
    }

    TestPlatform platform;
    TestFS files;
    std::string output;
    KZSoundMgr* mgr = nullptr;
};

TEST_F(SoundDiskTest, TonesPlayAtTheirLengthLevelAndPan)
{
    ASSERT_TRUE(start()) << AudioDevice::lastOpenError();
    struct Case {
        const char* sound;
        int volume, pan;
        size_t frames;
        int left, right; // levels of 256
    };
    const std::array<Case, 7> cases{{
        {"stereo", 1000, 0, 8820, 256, 256},
        {"mono", 1000, 0, 8820, 256, 256},
        {"mono", 500, 0, 8820, LevelOf(500), LevelOf(500)},
        {"mono", 100, 0, 8820, LevelOf(100), LevelOf(100)},
        {"mono", 10, 0, 8820, LevelOf(10), LevelOf(10)},
        {"mono", 1000, 1000, 8820, 0, 256},
        {"mono", 1000, -500, 8820, 137, 119},
    }};
    for (const Case& c : cases) {
        KZSound* sound = mgr->getByName(c.sound);
        sound->setVolume(c.volume);
        // Pan is set only on the mono sound, the one whose .ksn enables pan control.
        if (std::string(c.sound) == "mono") {
            sound->setPan(c.pan);
        }
        playAlone(sound);
        mgr->release(c.sound);
    }
    const StereoSignal out = finish();
    const auto runs = out.runs(2000);
    // Exactly one run of sound per case, in play order.
    ASSERT_EQ(runs.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        EXPECT_NEAR(static_cast<double>(runs[i].second - runs[i].first), c.frames, 40);
        // Example: a left level of 137 expects a peak of 16000 * 137 / 256 = 8562 with integer
        // division, give or take 480 (3 %).
        EXPECT_NEAR(out.peak(0, runs[i].first, runs[i].second), PEAK * c.left / 256, PEAK * 0.03);
        EXPECT_NEAR(out.peak(1, runs[i].first, runs[i].second), PEAK * c.right / 256, PEAK * 0.03);
    }
    EXPECT_EQ(KZLog::getLastErrorText(), "");
}

TEST_F(SoundDiskTest, TwentyOverlappingPlaysKeepSixteenCopies)
{
    ASSERT_TRUE(start()) << AudioDevice::lastOpenError();
    KZSound* sound = mgr->getByName("stereo");
    sound->setVolume(10);
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(sound->play());
    }
    // Twenty plays are requested, but the number of live copies is capped at SOUND_MAX_COPIES.
    EXPECT_EQ(KZSoundSystem::copyCount(), SOUND_MAX_COPIES);
    run(0.4);
    // 0.4 s is twice the tone's 0.2 s, so every copy has finished.
    EXPECT_EQ(KZSoundSystem::copyCount(), 0);
    mgr->release("stereo");
    const StereoSignal out = finish();
    const auto runs = out.runs(2000);
    ASSERT_EQ(runs.size(), 1u);
    // All copies start within moments of each other, so they merge into one run about as long as a
    // single tone.
    EXPECT_NEAR(static_cast<double>(runs[0].second - runs[0].first), 8820, 900);
    EXPECT_EQ(KZLog::getLastErrorText(), "");
}

TEST_F(SoundDiskTest, LoopingFadesInAndOutThenStops)
{
    ASSERT_TRUE(start()) << AudioDevice::lastOpenError();
    KZSound* hum = mgr->getByName("hum");
    hum->fadeIn(0.3f);
    ASSERT_TRUE(hum->play());
    // A second play while the sound is already playing still reports success.
    EXPECT_TRUE(hum->play());
    // 0.4 s outlasts the 0.3 s fade-in.
    run(0.4);
    EXPECT_FALSE(hum->isFading());
    hum->fadeOut(0.3f);
    // 0.45 s outlasts the 0.3 s fade-out, after which the looping sound must have stopped.
    run(0.45);
    EXPECT_FALSE(hum->isPlaying());
    mgr->release("hum");
    const StereoSignal out = finish();
    const auto runs = out.runs(2000);
    ASSERT_EQ(runs.size(), 1u);
    const size_t begin = runs[0].first;
    const size_t end = runs[0].second;
    // About 0.7 s: far longer than the 0.1 s file, so it looped until the
    // fade-out stopped it.
    EXPECT_NEAR(static_cast<double>(end - begin), 44100 * 0.7, 44100 * 0.1);
    // The volume scale is logarithmic: 10 ms into a fade-in the amplitude is
    // already two thirds of full, so the ends are only checked to be softer.
    EXPECT_NEAR(out.peak(0, begin, end), PEAK, PEAK * 0.03);
    // 441 frames is the first 10 ms of the run; the next check takes its last 10 ms.
    EXPECT_LT(out.peak(0, begin, begin + 441), PEAK * 9 / 10);
    EXPECT_LT(out.peak(0, end - 441, end), PEAK * 9 / 10);
    // 2205 frames is 50 ms. The reference window, frames 17640 to 19845, lies 0.4 to 0.45 s into
    // the run.
    EXPECT_LT(out.peak(0, begin, begin + 2205), out.peak(0, begin + 17640, begin + 19845));
    EXPECT_LT(out.peak(0, end - 2205, end), out.peak(0, begin + 17640, begin + 19845));
    EXPECT_EQ(KZLog::getLastErrorText(), "");
}

} // namespace
