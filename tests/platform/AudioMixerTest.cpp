/*
 * Tests the audio soft limiter and the mixer that uses it. AudioSoftLimit must pass sums up to
 * AUDIO_LIMIT_THRESHOLD unchanged and bend larger ones rising, symmetric and without jumps,
 * staying below AUDIO_LIMIT_CEILING. The mixer tests render voices through TestAudioDevice and
 * check the peaks of each channel of the resulting StereoSignal.
 */
#include "platform/backend/AudioMixer.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>

#include "platform/backend/TestAudioDevice.h"
#include "tests/support/SoundFixtures.h"

namespace
{

TEST(AudioSoftLimit, PassesQuietSumsAndBendsLoudOnesBelowTheCeiling)
{
    const std::array<int32_t, 7> unchanged{0, 1, -1, 10000, -16000, AUDIO_LIMIT_THRESHOLD, -AUDIO_LIMIT_THRESHOLD};
    for (const int32_t sum : unchanged) {
        SCOPED_TRACE(sum);
        EXPECT_EQ(AudioSoftLimit(sum), sum);
    }
    // Rising, symmetric, without jumps, and below the ceiling up to the
    // largest sums.
    int previous = AudioSoftLimit(0);
    // The sums run from 1 to 64 × 32768 = 2,097,152. Each step may rise by 0 or 1 only, and each
    // negative sum must mirror its positive one.
    for (int32_t sum = 1; sum <= 64 * 32768; ++sum) {
        const int limited = AudioSoftLimit(sum);
        ASSERT_GE(limited, previous) << sum;
        ASSERT_LE(limited - previous, 1) << sum;
        ASSERT_EQ(AudioSoftLimit(-sum), -limited) << sum;
        previous = limited;
    }
    // After the loop, previous holds the limited value of 2,097,152, which must lie within 400 of
    // the ceiling.
    EXPECT_GT(previous, AUDIO_LIMIT_CEILING - 400) << "loud sums come close to the ceiling";
    // INT_MIN has no positive counterpart in int32_t, so it is checked alongside INT_MIN + 1, the
    // mirror of INT_MAX.
    for (const int32_t sum : {INT_MAX, INT_MIN, INT_MIN + 1}) {
        SCOPED_TRACE(sum);
        EXPECT_LT(std::abs(AudioSoftLimit(sum)), AUDIO_LIMIT_CEILING);
    }
    // Two full-scale sounds at once stay well apart from full scale.
    EXPECT_LT(AudioSoftLimit(2 * 32767), 30000);
    // For 65534, twice full scale, the result must stay under 30000 yet above the result for one
    // sound, so the curve still rises there.
    EXPECT_GT(AudioSoftLimit(2 * 32767), AudioSoftLimit(32767));
}

TEST(AudioMixer, ManyFullScaleVoicesNeverReachFullScale)
{
    TestAudioDevice device;
    // A square wave at full scale on 24 voices: every sum is as loud as it gets.
    auto square = std::make_shared<AudioClip>();
    // Each value is pushed twice, one per channel, giving 100 frames at +32767 followed by 100
    // frames at -32768.
    for (int i = 0; i < 200; ++i) {
        const int16_t v = i < 100 ? 32767 : -32768;
        square->samples.push_back(v);
        square->samples.push_back(v);
    }
    // 24 looping voices sum to ±786,408, far past any threshold, so the peak must land just under
    // the ceiling.
    for (int n = 0; n < 24; ++n)
        ASSERT_TRUE(device.start(device.openVoice(), square, true));
    const StereoSignal out{device.render(1000)};
    EXPECT_GT(out.peak(0, 0, out.frames()), AUDIO_LIMIT_CEILING - 100);
    EXPECT_LT(out.peak(0, 0, out.frames()), AUDIO_LIMIT_CEILING);
    EXPECT_LT(out.peak(1, 0, out.frames()), AUDIO_LIMIT_CEILING);
}

TEST(AudioMixer, AVoiceAtLevelZeroIsExactSilence)
{
    TestAudioDevice device;
    auto loud = std::make_shared<AudioClip>();
    loud->samples = MakeTone(44100, 2, 4410, 441, 32767);
    const int muted = device.openVoice();
    device.setLevels(muted, 0, 0);
    ASSERT_TRUE(device.start(muted, loud, true));
    const int leftOnly = device.openVoice();
    // With levels (full, 0), the right channel must stay at exactly 0 while the left one sounds.
    device.setLevels(leftOnly, AUDIO_LEVEL_FULL, 0);
    ASSERT_TRUE(device.start(leftOnly, loud, true));
    const StereoSignal out{device.render(8820)};
    EXPECT_EQ(out.peak(1, 0, out.frames()), 0);
    EXPECT_GT(out.peak(0, 0, out.frames()), 0);
    // Once the left-only voice halts, only the muted voice remains, and the render must hold no
    // sound at all.
    device.halt(leftOnly);
    const StereoSignal silent{device.render(8820)};
    EXPECT_EQ(silent.firstSound(), silent.endSound());
    EXPECT_EQ(device.playingVoices(), 1) << "the muted voice plays on, unheard";
}

} // namespace
