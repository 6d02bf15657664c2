/*
 * Plays macDirectSound buffers through the real SdlAudioDevice on SDL's disk driver and reads the
 * written file back with ReadDiskAudio to check levels, looping and mixing. SetUp points the
 * driver at a fresh temp file before any sound object exists, and TearDown puts the dummy driver
 * back. Each test makes buffers, plays them, waits until they stop, then waits for extra mixed
 * frames. The file is read only after the sound objects leave their scope.
 */
#include "platform/backend/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/backend/macDirectSound.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TempDir.h"

namespace
{

using namespace std::chrono_literals;

// Runs the real device on SDL's disk driver, which writes the mixed output
// to a file at the pace of a sound card.
class DiskAudioTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_output = m_dir.folder() + "out.raw";
        // Set before macDirectSound opens the device, because SDL reads these variables when it
        // opens audio.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_output.c_str(), 1);
        unsetenv("SDL_DISKAUDIODELAY");
        AudioDevice::setFactory(nullptr);
    }
    // Later tests return to the dummy driver, so they write no file.
    void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // Builds a 16-bit stereo 44100 Hz buffer (4 bytes per frame) and fills it with samples.
    // bufferBytes is samples × 2 because each int16 takes 2 bytes.
    std::unique_ptr<macDirectSoundBuffer> makeBuffer(macDirectSound& sound, const std::vector<int16_t>& samples)
    {
        WaveFormat format;
        format.formatTag = WAVE_FORMAT_PCM;
        format.channels = 2;
        format.samplesPerSec = 44100;
        format.blockAlign = 4;
        format.avgBytesPerSec = 44100 * 4;
        format.bitsPerSample = 16;
        SoundBufferDesc desc;
        desc.flags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN;
        desc.bufferBytes = static_cast<uint32_t>(samples.size() * 2);
        desc.format = &format;
        std::unique_ptr<macDirectSoundBuffer> buffer;
        EXPECT_EQ(sound.CreateSoundBuffer(&desc, buffer, nullptr), DS_OK);
        void* p1 = nullptr;
        void* p2 = nullptr;
        uint32_t n1 = 0, n2 = 0;
        buffer->Lock(0, desc.bufferBytes, &p1, &n1, &p2, &n2, 0);
        // Copies only the first locked region; a lock from offset 0 over the whole buffer is
        // expected to fit there.
        std::memcpy(p1, samples.data(), n1);
        buffer->Unlock(p1, n1, p2, n2);
        return buffer;
    }

    // Generous bounds: on a loaded machine the audio thread runs late.
    static bool waitUntilStopped(macDirectSoundBuffer& buffer)
    {
        // 2000 polls of 5 ms give up after about 10 s; status 0 means neither playing nor looping.
        for (int i = 0; i < 2000; ++i) {
            uint32_t status = 0;
            buffer.GetStatus(&status);
            if (status == 0) {
                return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    size_t framesWritten() const
    {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(m_output, ec);
        // 4 bytes per stereo 16-bit frame; a file not yet created counts as 0 frames.
        return ec ? 0 : static_cast<size_t>(bytes / 4);
    }

    // Waits until the driver has written at least frames stereo frames.
    bool waitForOutput(size_t frames) const
    {
        for (int i = 0; i < 1000 && framesWritten() < frames; ++i)
            std::this_thread::sleep_for(10ms);
        return framesWritten() >= frames;
    }

    TempDir m_dir;
    std::string m_output;
};

// Volume is in hundredths of a decibel: -5000 halves a side (128/256), so 16000 becomes 8000. Pan
// ±10000 silences the opposite side.
TEST_F(DiskAudioTest, VolumeAndPanReachTheOutput)
{
    struct Case {
        int32_t volume, pan;
        int left, right; // side levels of 256
    };
    const std::array<Case, 5> cases{{
        {0, 0, 256, 256},
        {-5000, 0, 128, 128},
        {-2500, 0, 192, 192},
        {0, 10000, 0, 256},
        {-5000, -10000, 128, 0},
    }};
    constexpr int LEVEL = 16000;
    {
        macDirectSound sound;
        ASSERT_TRUE(sound.hasOutput()) << AudioDevice::lastOpenError();
        auto buffer = makeBuffer(sound, MakeLevel(2, 2205, LEVEL));
        for (const Case& c : cases) {
            buffer->SetVolume(c.volume);
            buffer->SetPan(c.pan);
            ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
            ASSERT_TRUE(waitUntilStopped(*buffer));
            // Silence between the cases is counted in mixed frames, not in
            // wall time: a busy machine may hold the audio thread back.
            ASSERT_TRUE(waitForOutput(framesWritten() + 4096));
        }
    }
    const StereoSignal out = ReadDiskAudio(m_output);
    // Each play should form its own run above 1000, kept apart by the 4096 silent frames: five
    // runs of 2205 frames.
    const auto runs = out.runs(1000);
    ASSERT_EQ(runs.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].second - runs[i].first, 2205u);
        // The middle frame avoids any ramp at a run's edges.
        const size_t middle = (runs[i].first + runs[i].second) / 2;
        EXPECT_EQ(out.samples[middle * 2], LEVEL * cases[i].left / 256);
        EXPECT_EQ(out.samples[middle * 2 + 1], LEVEL * cases[i].right / 256);
    }
}

TEST_F(DiskAudioTest, LoopingPlaysUntilStoppedAndReportsItsPosition)
{
    {
        macDirectSound sound;
        ASSERT_TRUE(sound.hasOutput()) << AudioDevice::lastOpenError();
        auto buffer = makeBuffer(sound, MakeLevel(2, 441, 3000));
        const size_t before = framesWritten();
        ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
        // Twenty rounds of the loop (and a file buffer's worth), however
        // slowly the audio thread runs.
        ASSERT_TRUE(waitForOutput(before + 441u * 20 + 4096u));
        uint32_t status = 0;
        buffer->GetStatus(&status);
        EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
        uint32_t position = 0;
        EXPECT_EQ(buffer->GetCurrentPosition(&position, nullptr), DS_OK);
        // The position is a byte offset within the 441-frame buffer and must fall on a 4-byte
        // frame boundary.
        EXPECT_LT(position, 441u * 4);
        EXPECT_EQ(position % 4, 0u);
        EXPECT_EQ(buffer->Stop(), DS_OK);
        buffer->GetStatus(&status);
        EXPECT_EQ(status, 0u);
        // Gives the audio thread time after Stop before the device is destroyed.
        std::this_thread::sleep_for(50ms);
    }
    const StereoSignal out = ReadDiskAudio(m_output);
    const size_t length = out.endSound() - out.firstSound();
    // Far longer than the 441 frames of the buffer: it kept looping.
    EXPECT_GT(length, 441u * 10);
    // Looping must not change the level: the left side's peak is still the buffer's 3000.
    EXPECT_EQ(out.peak(0, out.firstSound(), out.endSound()), 3000);
}

TEST_F(DiskAudioTest, LoudSoundsTogetherStayBelowFullScaleAndAMutedOneIsSilent)
{
    {
        macDirectSound sound;
        ASSERT_TRUE(sound.hasOutput()) << AudioDevice::lastOpenError();
        // A full-scale buffer at DSBVOLUME_MIN must leave no run above 1000 in the output.
        auto muted = makeBuffer(sound, MakeLevel(2, 2205, 32767));
        muted->SetVolume(DSBVOLUME_MIN);
        ASSERT_EQ(muted->Play(0, 0, 0), DS_OK);
        ASSERT_TRUE(waitUntilStopped(*muted));
        ASSERT_TRUE(waitForOutput(framesWritten() + 4096));
        std::vector<std::unique_ptr<macDirectSoundBuffer>> loud;
        // Four full-scale buffers together would sum to four times 32767; the output must still
        // peak between the limiter's threshold and ceiling.
        for (int i = 0; i < 4; ++i) {
            loud.push_back(makeBuffer(sound, MakeLevel(2, 2205, 32767)));
            ASSERT_EQ(loud.back()->Play(0, 0, 0), DS_OK);
        }
        for (auto& buffer : loud)
            ASSERT_TRUE(waitUntilStopped(*buffer));
        ASSERT_TRUE(waitForOutput(framesWritten() + 4096));
    }
    const StereoSignal out = ReadDiskAudio(m_output);
    // Only the four loud ones are heard; together they stay below full scale.
    const auto runs = out.runs(1000);
    ASSERT_EQ(runs.size(), 1u);
    // At least rather than exactly 2205 frames, since the four plays start at slightly different
    // moments.
    EXPECT_GE(runs[0].second - runs[0].first, 2205u);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        EXPECT_LT(out.peak(side, 0, out.frames()), AUDIO_LIMIT_CEILING);
        EXPECT_GT(out.peak(side, 0, out.frames()), AUDIO_LIMIT_THRESHOLD);
    }
}

// An unknown driver makes open return null with a reason, and macDirectSound then reports no
// output. A second open while the first device is held also returns null.
TEST(SdlAudioDeviceOpen, FailsWithAReasonWhenNoDriverWorks)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_EQ(SdlAudioDevice::open(error), nullptr);
    EXPECT_FALSE(error.empty());
    macDirectSound sound;
    EXPECT_FALSE(sound.hasOutput());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::shared_ptr<AudioDevice> device = SdlAudioDevice::open(error);
    ASSERT_NE(device, nullptr) << error;
    // One device at a time.
    EXPECT_EQ(SdlAudioDevice::open(error), nullptr);
}

} // namespace
