/*
 * Exercises macDirectSound against a TestAudioDevice that is mixed on demand: the fixture installs
 * a factory handing out that one device, fills buffers through Lock and Unlock, then calls render
 * to pull stereo frames and checks the samples. Volume from -10000 to 0 and pan from -10000 to
 * 10000 become side levels out of 256. Buffers of 22050 Hz or mono are converted so they play at
 * the device's 44100 Hz on both sides. The last test installs a factory returning no device to
 * check that buffers are still handed out but have no voice.
 */
#include "platform/backend/macDirectSound.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/backend/TestAudioDevice.h"
#include "tests/support/SoundFixtures.h"

namespace
{

// 16-bit PCM: each frame is channels × 2 bytes, so stereo at 44100 Hz gives blockAlign 4 and
// 176400 bytes per second.
WaveFormat Pcm16(int channels, int rate)
{
    WaveFormat format;
    format.formatTag = WAVE_FORMAT_PCM;
    format.channels = static_cast<uint16_t>(channels);
    format.samplesPerSec = static_cast<uint32_t>(rate);
    format.blockAlign = static_cast<uint16_t>(channels * 2);
    format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
    format.bitsPerSample = 16;
    return format;
}

class SoundBackendTest : public ::testing::Test
{
  protected:
    // The factory is installed before macDirectSound is built and returns the fixture's own device
    // on every call, so render drives the device the buffers play into.
    void SetUp() override
    {
        device = std::make_shared<TestAudioDevice>();
        AudioDevice::setFactory([d = device] { return d; });
        sound = std::make_unique<macDirectSound>();
    }
    // The sound object is destroyed while the factory is still set, then the factory is cleared so
    // later tests do not get this device.
    void TearDown() override
    {
        sound.reset();
        AudioDevice::setFactory(nullptr);
    }

    // A buffer filled through Lock/Unlock, as the engine fills its sounds.
    std::unique_ptr<macDirectSoundBuffer> makeBuffer(const std::vector<int16_t>& samples, int channels, int rate)
    {
        const WaveFormat format = Pcm16(channels, rate);
        SoundBufferDesc desc;
        desc.flags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN;
        // Two bytes per 16-bit sample: 64 stereo frames are 128 samples, 256 bytes.
        desc.bufferBytes = static_cast<uint32_t>(samples.size() * 2);
        desc.format = &format;
        std::unique_ptr<macDirectSoundBuffer> buffer;
        EXPECT_EQ(sound->CreateSoundBuffer(&desc, buffer, nullptr), DS_OK);
        void* p1 = nullptr;
        void* p2 = nullptr;
        uint32_t n1 = 0, n2 = 0;
        // Locking the whole buffer from offset 0 must come back as one part, so the samples go in
        // with a single memcpy and are handed back through Unlock.
        EXPECT_EQ(buffer->Lock(0, desc.bufferBytes, &p1, &n1, &p2, &n2, 0), DS_OK);
        EXPECT_EQ(n1, desc.bufferBytes);
        std::memcpy(p1, samples.data(), n1);
        EXPECT_EQ(buffer->Unlock(p1, n1, p2, n2), DS_OK);
        return buffer;
    }

    // Samples come out interleaved left, right, so frame n is samples[2n] and samples[2n + 1].
    StereoSignal render(size_t frames) { return StereoSignal{device->render(frames)}; }

    std::shared_ptr<TestAudioDevice> device;
    std::unique_ptr<macDirectSound> sound;
};

TEST_F(SoundBackendTest, VolumeAndPanGiveTheSideLevels)
{
    struct Case {
        int32_t volume, pan;
        int left, right;
    };
    // Centred: both sides at the volume level; panned: the pan shares the
    // volume level between the sides instead of replacing it.
    const std::array<Case, 7> cases{{
        {0, 0, 256, 256},
        {-10000, 0, 0, 0},
        {-5000, 0, 128, 128},
        {0, 10000, 0, 256},
        {0, -10000, 256, 0},
        {-5000, 10000, 0, 128},
        {-20000, 0, 0, 0},
    }};
    // Each output sample is 10000 × level / 256: volume -5000 gives level 128, so 5000; pan 10000
    // silences the left and keeps the right at the volume's level, so -5000 with pan 10000 gives
    // right 128, not 256; volumes below -10000 stay at 0.
    auto buffer = makeBuffer(MakeLevel(2, 64, 10000), 2, 44100);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        buffer->SetPan(c.pan);
        buffer->SetVolume(c.volume);
        ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
        const StereoSignal out = render(8);
        EXPECT_EQ(out.samples[0], 10000 * c.left / 256);
        EXPECT_EQ(out.samples[1], 10000 * c.right / 256);
        buffer->Stop();
    }
    int32_t pan = 1;
    // GetPan returns the value set, both at the centre and at the full left.
    buffer->SetPan(0);
    buffer->GetPan(&pan);
    EXPECT_EQ(pan, 0);
    buffer->SetPan(-10000);
    buffer->GetPan(&pan);
    EXPECT_EQ(pan, -10000);
}

TEST_F(SoundBackendTest, PlayingTwiceIsRefusedAndLoopingKeepsPlaying)
{
    auto once = makeBuffer(MakeLevel(2, 100, 1000), 2, 44100);
    auto loop = makeBuffer(MakeLevel(2, 100, 2000), 2, 44100);
    // Each buffer holds 100 stereo frames, at levels 1000 and 2000.
    ASSERT_EQ(once->Play(0, 0, 0), DS_OK);
    ASSERT_EQ(loop->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // A second Play on a buffer still playing is refused with DSERR_CHANNELBUSY and the buffer
    // keeps playing.
    EXPECT_EQ(once->Play(0, 0, 0), DSERR_CHANNELBUSY);
    uint32_t status = 0;
    once->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING);
    loop->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);

    // Both play together and their samples add: frame 99 is 1000 + 2000 = 3000; from frame 100
    // only the loop sounds, and the one-shot buffer reports status 0 without a Stop.
    const StereoSignal out = render(250);
    EXPECT_EQ(out.samples[99 * 2], 3000);
    EXPECT_EQ(out.samples[100 * 2], 2000);
    EXPECT_EQ(out.samples[249 * 2], 2000);
    once->GetStatus(&status);
    EXPECT_EQ(status, 0u);
    loop->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    uint32_t position = 0;
    // After 250 frames the loop sits at 250 mod 100 = 50 frames, 50 × 4 bytes = 200.
    loop->GetCurrentPosition(&position, nullptr);
    EXPECT_EQ(position, 50u * 4);

    EXPECT_EQ(loop->Stop(), DS_OK);
    loop->GetStatus(&status);
    EXPECT_EQ(status, 0u);
    // After Stop the device renders silence.
    EXPECT_EQ(render(10).peak(0, 0, 10), 0);
}

TEST_F(SoundBackendTest, SetCurrentPositionZeroRestartsAPlayingBuffer)
{
    std::vector<int16_t> ramp(200);
    for (size_t i = 0; i < ramp.size(); ++i) {
        // Frame k holds k + 1 on both sides, since samples 2k and 2k + 1 share i / 2, so the frame
        // played after a rewind shows the position.
        ramp[i] = static_cast<int16_t>(i / 2 + 1);
    }
    auto buffer = makeBuffer(ramp, 2, 44100);
    buffer->Play(0, 0, 0);
    render(60);
    // Rewinding while playing keeps the buffer playing from frame 0, so the next frame is 1.
    buffer->SetCurrentPosition(0);
    EXPECT_EQ(render(1).samples[0], 1);
    buffer->Stop();
    // Rewinding a stopped buffer does not start it.
    buffer->SetCurrentPosition(0);
    uint32_t status = 1;
    buffer->GetStatus(&status);
    EXPECT_EQ(status, 0u);
}

TEST_F(SoundBackendTest, LockWrapsAtTheEndOfTheBuffer)
{
    auto buffer = makeBuffer(MakeLevel(2, 100, 0), 2, 44100);
    // 100 stereo frames are 400 bytes. Locks past the end wrap to the start: 360 + 100 gives 40
    // bytes at 360 and 60 from the base; an offset of 400 leaves the first part empty and all 100
    // bytes at the base; a count larger than the buffer is cut to its 400 bytes, 200 + 200.
    const uint32_t bytes = 400;
    struct Case {
        uint32_t offset, count;
        uint32_t firstOffset, firstBytes;
        bool hasSecond;
        uint32_t secondBytes;
    };
    const std::array<Case, 4> cases{{
        {0, 100, 0, 100, false, 0},
        {bytes - 40, 100, bytes - 40, 40, true, 60},
        {bytes, 100, bytes - 1, 0, true, 100},
        {200, 100000, 200, 200, true, 200}, // never past the buffer
    }};
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    // A first lock from offset 0 gives the base address the cases are measured from.
    buffer->Lock(0, 0, &p1, &n1, &p2, &n2, 0);
    auto* base = static_cast<uint8_t*>(p1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " count " << c.count);
        ASSERT_EQ(buffer->Lock(c.offset, c.count, &p1, &n1, &p2, &n2, 0), DS_OK);
        EXPECT_EQ(static_cast<uint8_t*>(p1), base + c.firstOffset);
        EXPECT_EQ(n1, c.firstBytes);
        EXPECT_EQ(p2, c.hasSecond ? static_cast<void*>(base) : nullptr);
        EXPECT_EQ(n2, c.secondBytes);
        buffer->Unlock(p1, n1, p2, n2);
    }
}

TEST_F(SoundBackendTest, HeaderRatesAndFrequency)
{
    struct Case {
        int rate;
        uint32_t header;
        int32_t result;
    };
    const std::array<Case, 4> cases{{
        {22050, 0x56220000, DS_OK},
        {11127, 0x2B7745D1, DS_OK},
        {44100, 0xAC440000, DS_OK},
        {12345, 0, DS_OK},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        auto buffer = makeBuffer(MakeLevel(2, 16, 0), 2, c.rate);
        // 7 is set first so an untouched output would show.
        uint32_t frequency = 7;
        // A rate of 12345 gives 0 from SoundHeaderRate, yet its buffer is still made and
        // GetFrequency still reports 12345.
        EXPECT_EQ(SoundHeaderRate(static_cast<uint32_t>(c.rate)), c.header);
        // The frequency is counted in samples per second, for any rate.
        EXPECT_EQ(buffer->GetFrequency(&frequency), c.result);
        EXPECT_EQ(frequency, static_cast<uint32_t>(c.rate));
        // SetFrequency(8000) is accepted whatever the buffer's rate.
        EXPECT_EQ(buffer->SetFrequency(8000), DS_OK);
    }
}

TEST_F(SoundBackendTest, DuplicatesShareDataAndOutliveTheirSource)
{
    // Volume -5000 and full right pan give left 0 and right 4000 × 128 / 256 = 2000; the copy
    // takes those levels along with the data.
    auto source = makeBuffer(MakeLevel(2, 1000, 4000), 2, 44100);
    source->SetVolume(-5000);
    source->SetPan(10000);
    std::unique_ptr<macDirectSoundBuffer> copy;
    ASSERT_EQ(sound->DuplicateSoundBuffer(source.get(), copy), DS_OK);
    EXPECT_TRUE(copy->sharesData());
    EXPECT_EQ(copy->volumeLevel(), source->volumeLevel());
    EXPECT_EQ(copy->panLevel(), source->panLevel());

    ASSERT_EQ(copy->Play(0, 0, 0), DS_OK);
    // The source is released and destroyed while the copy plays, and the copy still sounds at its
    // last frame, 999.
    source->Release();
    source.reset();
    const StereoSignal out = render(1000);
    EXPECT_EQ(out.samples[0], 0);
    EXPECT_EQ(out.samples[1], 4000 * 128 / 256);
    EXPECT_EQ(out.samples[999 * 2 + 1], 4000 * 128 / 256);
    copy->Release();
    // After both are released no voice stays open on the device.
    EXPECT_EQ(device->openVoices(), 0);
}

TEST_F(SoundBackendTest, OtherRatesAndMonoAreConvertedToTheDeviceFormat)
{
    // 0.1 s of mono at 22050 Hz plays 0.1 s at 44100 Hz on both sides.
    auto buffer = makeBuffer(MakeLevel(1, 2205, 8000), 1, 22050);
    buffer->Play(0, 0, 0);
    const StereoSignal out = render(8820);
    EXPECT_NEAR(static_cast<double>(out.endSound()), 4410, 8);
    EXPECT_NEAR(out.samples[2000 * 2], 8000, 40);
    EXPECT_EQ(out.samples[2000 * 2], out.samples[2000 * 2 + 1]);
    // Play on a buffer that has finished starts it again from the beginning: 2205 device frames
    // are 1102.5 source frames of 2 bytes, so the position is about 2205 bytes.
    buffer->Play(0, 0, 0);
    render(2205);
    uint32_t position = 0;
    buffer->GetCurrentPosition(&position, nullptr);
    EXPECT_NEAR(position, 2205.0 / 2 * 2, 4); // bytes of the mono 22050 Hz data
}

TEST_F(SoundBackendTest, UnlockRewritesOnlyTheLockedPart)
{
    // 2000 mono frames of level 1000 are 4000 bytes; the lock covers the second half, bytes 2000
    // to 3999, where 1000 samples of 3000 are written.
    auto buffer = makeBuffer(MakeLevel(1, 2000, 1000), 1, 22050);
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    buffer->Lock(2000, 2000, &p1, &n1, &p2, &n2, 0);
    ASSERT_EQ(n1, 2000u);
    std::vector<int16_t> loud(1000, 3000);
    std::memcpy(p1, loud.data(), n1);
    buffer->Unlock(p1, n1, p2, n2);
    buffer->Play(0, 0, 0);
    // At 22050 Hz each source frame spans two device frames: device frame 500 comes from source
    // frame 250 in the untouched half, device frame 3500 from source frame 1750 in the rewritten
    // half.
    const StereoSignal out = render(4000);
    EXPECT_NEAR(out.samples[500 * 2], 1000, 10);
    EXPECT_NEAR(out.samples[3500 * 2], 3000, 20);
}

TEST_F(SoundBackendTest, BadFormatsAreRefused)
{
    WaveFormat format = Pcm16(2, 44100);
    format.bitsPerSample = 24;
    SoundBufferDesc desc;
    desc.bufferBytes = 100;
    desc.format = &format;
    std::unique_ptr<macDirectSoundBuffer> buffer;
    // On a refusal the out pointer still receives an object; only the result tells of the failure.
    EXPECT_EQ(sound->CreateSoundBuffer(&desc, buffer, nullptr), DSERR_UNSUPPORTED);
    ASSERT_NE(buffer, nullptr);
    desc.format = nullptr;
    EXPECT_EQ(sound->CreateSoundBuffer(&desc, buffer, nullptr), DSERR_UNSUPPORTED);
    format = Pcm16(2, 44100);
    desc.format = &format;
    // A size this large is refused with DSERR_OUTOFVOICES rather than as unsupported.
    desc.bufferBytes = 0xFFFFFFF0u;
    EXPECT_EQ(sound->CreateSoundBuffer(&desc, buffer, nullptr), DSERR_OUTOFVOICES);
}

TEST(SoundBackendWithoutDevice, BuffersHaveNoVoice)
{
    // The factory returns an empty pointer, so this macDirectSound has no device and hasOutput is
    // false.
    AudioDevice::setFactory([] { return std::shared_ptr<AudioDevice>(); });
    macDirectSound sound;
    EXPECT_FALSE(sound.hasOutput());
    const WaveFormat format = Pcm16(2, 44100);
    SoundBufferDesc desc;
    desc.flags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLVOLUME;
    std::unique_ptr<macDirectSoundBuffer> primary;
    // Primary and plain buffers are both handed out though creation reports DSERR_OUTOFVOICES;
    // Play and Stop then fail with DSERR_NOCHANNEL, while GetStatus succeeds with status 0 and
    // Release succeeds.
    EXPECT_EQ(sound.CreateSoundBuffer(&desc, primary, nullptr), DSERR_OUTOFVOICES);
    ASSERT_NE(primary, nullptr);
    desc.bufferBytes = 64;
    desc.format = &format;
    std::unique_ptr<macDirectSoundBuffer> buffer;
    EXPECT_EQ(sound.CreateSoundBuffer(&desc, buffer, nullptr), DSERR_OUTOFVOICES);
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_NOCHANNEL);
    EXPECT_EQ(buffer->Stop(), DSERR_NOCHANNEL);
    uint32_t status = 9;
    EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(buffer->Release(), DS_OK);
    // There is no fixture here, so the factory is cleared by hand.
    AudioDevice::setFactory(nullptr);
}

} // namespace
