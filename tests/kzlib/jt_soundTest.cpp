/*
 * Tests KZSoundSystem against a TestAudioDevice that mixes only when render is called, so the test
 * decides both the output and its timing. Each fixture installs the device through AudioDevice's
 * factory before init and removes it after shutdown. Sounds are written as Ogg or WAV files in the
 * test file system, loaded into SDBUFFER records and played. The mixed stereo output is then
 * measured for length, peak and pitch, and failures are read back from error.log.
 */
#include "kzlib/jt_sound.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "kzlib/KZLog.h"
#include "platform/backend/TestAudioDevice.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

// This is the peak amplitude of every generated tone; output peaks are compared to it, scaled by
// the volume and pan levels.
constexpr int TONE_PEAK = 16000;

class SoundSystemTest : public ::testing::Test
{
  protected:
    SoundSystemTest()
    {
        KZLog::reset();
        device = std::make_shared<TestAudioDevice>();
        // The factory hands out the one device the fixture keeps, so the test can render and count
        // voices on it.
        AudioDevice::setFactory([d = device] { return d; });
        EXPECT_EQ(KZSoundSystem::init(nullptr, 2, 44100, 16), 1);
    }
    ~SoundSystemTest() override
    {
        KZSoundSystem::shutdown();
        AudioDevice::setFactory(nullptr);
        KZLog::reset();
    }

    void writeOgg(const std::string& file, int channels, int rate, double seconds)
    {
        // The tone is 441 Hz, with frames = rate × seconds, so 0.2 s at 22050 Hz is 4410 frames.
        const auto frames = static_cast<size_t>(rate * seconds);
        files.dir().write(file, EncodeOgg(MakeTone(rate, channels, frames, 441, TONE_PEAK), channels, rate));
    }

    // Mixes in steps of 10 ms with the per-frame update between them.
    StereoSignal run(size_t frames, size_t step = 441)
    {
        StereoSignal out;
        // Frames are rendered in whole steps, so the output can run up to one step past the
        // request; update runs after each step, as once per game frame.
        for (size_t done = 0; done < frames; done += step) {
            const std::vector<int16_t> part = device->render(step);
            out.samples.insert(out.samples.end(), part.begin(), part.end());
            KZSoundSystem::update();
        }
        return out;
    }

    // An absent log counts as no errors.
    std::string errors() const { return files.dir().exists("error.log") ? files.dir().read("error.log") : ""; }

    TestPlatform platform;
    mutable TestFS files;
    std::shared_ptr<TestAudioDevice> device;
};

TEST(SoundUnits, VolumeAndPanInHundredthsOfADecibel)
{
    // The table falls 2500 hundredths of a decibel for each tenfold drop below 1000: 100 gives
    // -2500, 10 gives -5000 and 500 gives -752. 0 and anything below are silence at -10000, and
    // anything above 1000 stays at 0.
    const std::array<std::pair<int, int32_t>, 9> volumes{{
        {1000, 0},
        {500, -752},
        {100, -2500},
        {10, -5000},
        {0, -10000},
        {1200, 0},
        // Far outside the range: kept to it, never overflowing volume x 10000.
        {1000000, 0},
        {std::numeric_limits<int>::max(), 0},
        {-5, -10000},
    }};
    for (const auto& [volume, expected] : volumes) {
        SCOPED_TRACE(volume);
        EXPECT_EQ(KZSoundSystem::volumeToBackEnd(volume), expected);
    }
    // Pan follows the same magnitudes, keeping its sign: 500 gives 752, and the extremes clamp to
    // ±10000.
    const std::array<std::pair<int, int32_t>, 7> pans{{
        {0, 0},
        {1000, 10000},
        {-1000, -10000},
        {500, 752},
        {-500, -752},
        {std::numeric_limits<int>::max(), 10000},
        {std::numeric_limits<int>::min(), -10000},
    }};
    for (const auto& [pan, expected] : pans) {
        SCOPED_TRACE(pan);
        EXPECT_EQ(KZSoundSystem::panToBackEnd(pan), expected);
    }
}

TEST_F(SoundSystemTest, OggFilesPlayAtTheirLengthInEveryChannelLayout)
{
    struct Case {
        int channels, rate;
    };
    // A mono file read as stereo would play an octave high at half length.
    const std::array<Case, 3> cases{{{1, 22050}, {2, 44100}, {1, 44100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels at " << c.rate);
        // Every case rewrites the same path, and loadSound reads it afresh.
        writeOgg("sfx/tone.ogg", c.channels, c.rate, 0.2);
        SDBUFFER record;
        ASSERT_EQ(KZSoundSystem::loadSound(record, "/sfx/tone.ogg", true, false, false), 1);
        ASSERT_EQ(KZSoundSystem::play(record, false), 1);
        // 0.4 s of output is twice the tone's length, so the end of the sound falls inside the
        // run.
        const StereoSignal out = run(44100 * 2 / 5);
        // 0.2 s at the 44100 Hz output is 8820 frames, whatever the file's own rate.
        EXPECT_NEAR(static_cast<double>(out.endSound() - out.firstSound()), 8820, 30);
        // Mono files reach both output channels at full level.
        EXPECT_NEAR(out.peak(0, 0, out.frames()), TONE_PEAK, TONE_PEAK * 0.03);
        EXPECT_NEAR(out.peak(1, 0, out.frames()), TONE_PEAK, TONE_PEAK * 0.03);
        // 441 Hz: one period every 100 output frames, so the pitch is kept.
        size_t rising = 0;
        for (size_t f = 1000; f < 5000; ++f) {
            // Samples are interleaved, so index f × 2 is the left sample of frame f; at one upward
            // zero crossing per 100 frames, 4000 frames give 40.
            rising += out.samples[(f - 1) * 2] < 0 && out.samples[f * 2] >= 0;
        }
        EXPECT_NEAR(static_cast<double>(rising), 40, 1);
        int frequency = 0;
        // getFrequency reports the file's own rate, not the output rate.
        ASSERT_EQ(KZSoundSystem::getFrequency(frequency, &record), 1);
        EXPECT_EQ(frequency, c.rate);
        KZSoundSystem::release(record);
    }
    EXPECT_EQ(errors(), "");
}

TEST_F(SoundSystemTest, VolumeReachesTheOutputOfMusicFiles)
{
    // Music files are read by content; a WAV file keeps its samples exact.
    files.dir().write("music/level.mov", EncodeWav(MakeLevel(2, 441, 10000), 2, 44100));
    SDBUFFER record;
    // WAV data in a .mov file is loaded as a movie record.
    ASSERT_EQ(KZSoundSystem::loadSound(record, "/music/level.mov", true, false, false), 1);
    EXPECT_EQ(record.type, SDBUFFER_MOVIE);
    // Levels are out of 256: volume 1000 is full and 0 is silent.
    const std::array<std::pair<int, int>, 5> volumes{{{1000, 256}, {500, 236}, {100, 192}, {10, 128}, {0, 0}}};
    for (const auto& [volume, level] : volumes) {
        SCOPED_TRACE(volume);
        ASSERT_EQ(KZSoundSystem::setVolume(volume, &record), 1);
        ASSERT_EQ(KZSoundSystem::play(record, false), 1);
        const StereoSignal out = run(441);
        // Indices 200 and 201 are the left and right samples of frame 100; each is the constant
        // 10000 scaled by level / 256.
        EXPECT_EQ(out.samples[200], 10000 * level / 256);
        EXPECT_EQ(out.samples[201], 10000 * level / 256);
    }
    // Movie records reject pan and frequency changes by returning 0.
    EXPECT_EQ(KZSoundSystem::setPan(500, &record), 0);
    EXPECT_EQ(KZSoundSystem::setFrequency(22050, &record), 0);
}

TEST_F(SoundSystemTest, PanSharesTheVolumeBetweenTheSides)
{
    writeOgg("sfx/tone.ogg", 1, 44100, 0.1);
    SDBUFFER record;
    ASSERT_EQ(KZSoundSystem::loadSound(record, "/sfx/tone.ogg", true, true, false), 1);
    struct Case {
        int volume, pan;
        int left, right; // levels of 256
    };
    // At pan 500 the sides share 256 as 119 + 137; the last case applies volume 10's level of 128
    // on top, with the sides swapped for pan -500.
    const std::array<Case, 5> cases{{
        {1000, 0, 256, 256},
        {1000, 1000, 0, 256},
        {1000, -1000, 256, 0},
        {1000, 500, 119, 137},
        {10, -500, 128 * 137 / 256, 128 * 119 / 256},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        KZSoundSystem::setPan(c.pan, &record);
        KZSoundSystem::setVolume(c.volume, &record);
        ASSERT_EQ(KZSoundSystem::play(record, false), 1);
        const StereoSignal out = run(4410);
        EXPECT_NEAR(out.peak(0, 0, out.frames()), TONE_PEAK * c.left / 256, TONE_PEAK * 0.02);
        EXPECT_NEAR(out.peak(1, 0, out.frames()), TONE_PEAK * c.right / 256, TONE_PEAK * 0.02);
        int pan = 0;
        KZSoundSystem::getPan(pan, &record);
        // getPan reads back the back-end value divided by ten, so pan 500 must come within 8 of
        // 75.
        EXPECT_NEAR(pan, KZSoundSystem::panToBackEnd(c.pan) / 10, 8);
    }
}

TEST_F(SoundSystemTest, OverlappingPlaysKeepAtMostSixteenCopies)
{
    writeOgg("sfx/click.ogg", 1, 22050, 0.1);
    SDBUFFER record;
    ASSERT_EQ(KZSoundSystem::loadSound(record, "/sfx/click.ogg", true, false, false), 1);
    for (int i = 0; i < 20; ++i) {
        // The device ends up playing the sound's own voice plus SOUND_MAX_COPIES copies; plays
        // beyond that limit still return 1.
        EXPECT_EQ(KZSoundSystem::play(record, false), 1);
    }
    EXPECT_EQ(KZSoundSystem::copyCount(), SOUND_MAX_COPIES);
    EXPECT_EQ(device->playingVoices(), 1 + SOUND_MAX_COPIES);
    // 0.2 s of output outlasts the 0.1 s sound, so after the updates no copy is left.
    run(4410 * 2);
    EXPECT_EQ(KZSoundSystem::copyCount(), 0);
    EXPECT_EQ(device->openVoices(), 2); // the primary buffer and the sound
    EXPECT_EQ(errors(), "");
}

TEST_F(SoundSystemTest, LoopingPlaysUntilStoppedAndPlayingItAgainIsFine)
{
    writeOgg("sfx/hum.ogg", 2, 44100, 0.05);
    SDBUFFER record;
    ASSERT_EQ(KZSoundSystem::loadSound(record, "/sfx/hum.ogg", true, false, false), 1);
    EXPECT_EQ(KZSoundSystem::play(record, true), 1);
    // Playing a sound that is already looping again still succeeds.
    EXPECT_EQ(KZSoundSystem::play(record, true), 1);
    const StereoSignal out = run(44100 / 2);
    EXPECT_EQ(out.firstSound(), 0u);
    // The last 10 ms are still loud after ten lengths of the 50 ms sound, so it repeats.
    EXPECT_GT(out.peak(0, out.frames() - 441, out.frames()), TONE_PEAK * 9 / 10);
    EXPECT_TRUE(KZSoundSystem::isPlaying(record));
    EXPECT_EQ(KZSoundSystem::stop(record), 1);
    EXPECT_FALSE(KZSoundSystem::isPlaying(record));
    // After stop, the next 441 frames are silent.
    EXPECT_EQ(run(441).peak(0, 0, 441), 0);
    EXPECT_EQ(KZSoundSystem::copyCount(), 0);
    EXPECT_EQ(errors(), "");
}

TEST_F(SoundSystemTest, BadFilesLeaveOneLineNamingThemAndPlayNothing)
{
    // A valid 0.5 s file supplies the cut-short cases.
    writeOgg("sfx/good.ogg", 2, 44100, 0.5);
    const std::string good = files.dir().read("sfx/good.ogg");
    struct Case {
        const char* file;
        std::string bytes;
        const char* why;
    };
    // Each case uses its own path and reads only what the log gained, so each file must add
    // exactly its line. The part before ']' is skipped, and the rest must give the reason and the
    // path as passed.
    const std::array<Case, 7> cases{{
        {"sfx/text.ogg", "this is not a sound", "damaged or cut short"},
        {"sfx/empty.ogg", "", "damaged or cut short"},
        {"music/empty.mov", "", "damaged or cut short"},
        {"sfx/cut.ogg", good.substr(0, good.size() / 2), "damaged or cut short"},
        {"sfx/header.ogg", good.substr(0, 100), "damaged or cut short"},
        {"music/cut.mov", EncodeWav(MakeLevel(2, 100, 5), 2, 44100).substr(0, 30), "damaged or cut short"},
        {"music/text.mov", "neither Ogg nor WAV", "damaged or cut short"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        files.dir().write(c.file, c.bytes);
        const std::string before = files.dir().exists("error.log") ? files.dir().read("error.log") : "";
        SDBUFFER record;
        const std::string path = std::string("/") + c.file;
        EXPECT_EQ(KZSoundSystem::loadSound(record, path, true, false, false), 0);
        EXPECT_EQ(record.buffer, nullptr);
        EXPECT_EQ(KZSoundSystem::play(record, false), 0);
        const std::string added = files.dir().read("error.log").substr(before.size());
        EXPECT_EQ(added.substr(added.find(']')),
                  std::string("] Sound file could not be loaded (") + c.why + "): " + path + "\n");
    }
    // None of the failed loads left a voice playing.
    EXPECT_EQ(device->playingVoices(), 0);

    // A missing file is named too, once.
    const std::string before = files.dir().read("error.log");
    SDBUFFER missing;
    EXPECT_EQ(KZSoundSystem::loadSound(missing, "/sfx/none.ogg", true, false, false), 0);
    const std::string added = files.dir().read("error.log").substr(before.size());
    // A missing file gives the reason "missing" instead of "damaged or cut short".
    EXPECT_EQ(added.substr(added.find(']')), "] Sound file could not be loaded (missing): /sfx/none.ogg\n");
}

TEST_F(SoundSystemTest, AHoleInTheDataIsSkipped)
{
    const size_t frames = 44100 * 2;
    std::vector<int16_t> noise(frames * 2);
    uint32_t seed = 1;
    for (int16_t& s : noise) {
        // A linear congruential step gives repeatable noise: seed >> 16 is 0 to 65535, so samples
        // span -4096 to 12287.
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<int16_t>(static_cast<int32_t>(seed >> 16) / 4 - 4096);
    }
    std::string bytes = EncodeOgg(noise, 2, 44100);
    // Damage a page in the middle: its checksum fails and the decoder finds a hole.
    const size_t page = bytes.find("OggS", bytes.size() / 2);
    ASSERT_NE(page, std::string::npos);
    bytes[page + 40] = static_cast<char>(bytes[page + 40] ^ 0x55);
    files.dir().write("sfx/hole.ogg", bytes);
    SDBUFFER record;
    ASSERT_EQ(KZSoundSystem::loadSound(record, "/sfx/hole.ogg", true, false, false), 1);
    // More than half survives: decoding went on after the hole.
    EXPECT_GT(record.size, frames * 4 * 3 / 4);
    EXPECT_LT(record.size, frames * 4);
}

TEST_F(SoundSystemTest, StreamsPlayTheWholeFileAndLoopWithoutGaps)
{
    writeOgg("music/theme.ogg", 2, 44100, 0.5);
    SDBUFFER record;
    ASSERT_EQ(KZSoundSystem::loadStream(record, "/music/theme.ogg", 8192, true, false, false), 1);
    ASSERT_EQ(KZSoundSystem::play(record, false), 1);
    EXPECT_EQ(KZSoundSystem::streamCount(), 1);
    StereoSignal out = run(44100);
    // The 0.5 s file plays as 22050 frames; when it ends, playback stops and the stream leaves the
    // count.
    EXPECT_NEAR(static_cast<double>(out.endSound() - out.firstSound()), 22050, 100);
    EXPECT_FALSE(KZSoundSystem::isPlaying(record));
    EXPECT_EQ(KZSoundSystem::streamCount(), 0);

    ASSERT_EQ(KZSoundSystem::play(record, true), 1);
    out = run(44100 * 3 / 2);
    // Every 10 ms window of the looping run must stay loud, so a gap at a loop or buffer boundary
    // would fail.
    for (size_t f = 0; f + 441 <= out.frames(); f += 441) {
        ASSERT_GT(out.peak(0, f, f + 441), TONE_PEAK * 8 / 10) << "gap at frame " << f;
    }
    EXPECT_TRUE(KZSoundSystem::isPlaying(record));
    // Releasing a playing stream removes it from the count; the run that follows checks that no
    // error comes of it.
    KZSoundSystem::release(record);
    EXPECT_EQ(KZSoundSystem::streamCount(), 0);
    run(441);
    EXPECT_EQ(errors(), "");
}

TEST_F(SoundSystemTest, ShutdownDoesNotWaitForEverOnCopies)
{
    writeOgg("sfx/click.ogg", 1, 22050, 0.1);
    SDBUFFER record;
    ASSERT_EQ(KZSoundSystem::loadSound(record, "/sfx/click.ogg", true, false, false), 1);
    KZSoundSystem::play(record, false);
    KZSoundSystem::play(record, false);
    // The second play, made while the first is still running, adds one copy.
    ASSERT_EQ(KZSoundSystem::copyCount(), 1);
    // The test device never moves on by itself: the copy never ends.
    KZSoundSystem::shutdown();
    EXPECT_EQ(KZSoundSystem::copyCount(), 0);
    // Shutdown gives up after sleeping at least SOUND_SHUTDOWN_WAIT_MS on the test clock and drops
    // the copies.
    EXPECT_GE(platform.clock().totalSlept(), SOUND_SHUTDOWN_WAIT_MS);
    EXPECT_FALSE(KZSoundSystem::isReady());
    KZSoundSystem::release(record);
    // Releasing after shutdown leaves no voice open on the device.
    EXPECT_EQ(device->openVoices(), 0);
}

TEST(SoundSystemWithoutDevice, RunsSilentWithOneLogLine)
{
    TestPlatform platform;
    TestFS files;
    KZLog::reset();
    // The factory yields an empty pointer, so init finds no device and returns 0.
    AudioDevice::setFactory([] { return std::shared_ptr<AudioDevice>(); });
    EXPECT_EQ(KZSoundSystem::init(nullptr, 2, 44100, 16), 0);
    EXPECT_FALSE(KZSoundSystem::isReady());
    SDBUFFER record;
    EXPECT_EQ(KZSoundSystem::loadSound(record, "/sfx/x.ogg", true, false, false), 0);
    // Without a device, loading and playing fail, and neither adds to the log.
    EXPECT_EQ(KZSoundSystem::play(record, false), 0);
    // Asked again (a second start-up), it does not say it again.
    KZSoundSystem::shutdown();
    EXPECT_EQ(KZSoundSystem::init(nullptr, 2, 44100, 16), 0);
    const std::string log = files.dir().read("error.log");
    // Across both init calls and the failed load, the log holds just one line.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
    EXPECT_EQ(log.substr(log.find(']')),
              "] No audio device was found (no audio device): the game runs without sound\n");
    // The message goes to error.log but not into the last error text.
    EXPECT_EQ(KZLog::getLastErrorText(), "");
    KZSoundSystem::shutdown();
    AudioDevice::setFactory(nullptr);
    KZLog::reset();
}

} // namespace
