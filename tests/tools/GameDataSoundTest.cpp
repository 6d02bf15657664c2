// Checks the shipped sounds by their samples: decoded from data/, every
// sound is clean (no clipping, no click at its end), at its kind's loudness,
// of a sensible length, and every loop joins without a seam. One of the few
// tests that read data/.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

#include "platform/backend/TestAudioDevice.h"
#include "tests/tools/GenTestSupport.h"
#include "tests/tools/SoundMeasure.h"
#include "tools/gen/GenFile.h"
#include "tools/gen/GenVorbis.h"

namespace fs = std::filesystem;
using namespace SoundMeasure;

namespace
{

struct Sound {
    std::string name;
    bool music = false;
    bool voice = false;
    bool looping = false;
    std::vector<float> samples;
    float seconds() const { return static_cast<float>(Frames(samples)) / 44100.0f; }
};

// Every sound of data/ by name, decoded.
const std::map<std::string, Sound>& Shipped()
{
    static const std::map<std::string, Sound> sounds = [] {
        std::map<std::string, Sound> out;
        const fs::path data = GenTest::SourceDir() / "data";
        if (!fs::exists(data))
            return out;
        for (const auto& item : fs::recursive_directory_iterator(data)) {
            if (item.path().extension() != ".ksn")
                continue;
            Sound s;
            s.name = item.path().stem().string();
            s.music = item.path().string().find("music/") != std::string::npos;
            s.voice = item.path().string().find("voices/") != std::string::npos;
            std::string text;
            EXPECT_TRUE(GenFile::readText(item.path(), text)) << item.path();
            s.looping = GenTest::Properties(text)["looping"] == "1";
            fs::path file = item.path();
            file.replace_extension(s.music ? ".mov" : ".ogg");
            std::vector<uint8_t> bytes;
            int channels = 0, rate = 0;
            EXPECT_TRUE(GenFile::readBytes(file, bytes)) << file;
            EXPECT_TRUE(GenVorbis::decode(bytes, channels, rate, s.samples)) << file;
            EXPECT_EQ(channels, 2) << file;
            EXPECT_EQ(rate, 44100) << file;
            out[s.name] = std::move(s);
        }
        return out;
    }();
    return sounds;
}

class GameDataSoundTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(GenTest::SourceDir() / "data/res/music"))
            << "data/ is not built: run the build (its data target) first";
        ASSERT_FALSE(Shipped().empty());
    }
};

} // namespace

TEST_F(GameDataSoundTest, NothingClipsAndEveryKindHasItsLoudness)
{
    for (const auto& [name, s] : Shipped()) {
        SCOPED_TRACE(name);
        EXPECT_LT(Peak(s.samples), 0.98f);
        if (s.music) {
            // Music over its whole length.
            const float loudness = LoudnessDb(s.samples);
            EXPECT_GE(loudness, -23.0f);
            EXPECT_LE(loudness, -17.0f);
        } else {
            // Effects by their loudest moment, louder than the music beneath.
            const float loudness = LoudnessDb(s.samples, 0.3f);
            EXPECT_GE(loudness, -24.0f);
            EXPECT_LE(loudness, -12.0f);
        }
    }
}

TEST_F(GameDataSoundTest, LoopsJoinAndOneShotsEndInSilence)
{
    int loops = 0;
    for (const auto& [name, s] : Shipped()) {
        SCOPED_TRACE(name);
        if (s.looping) {
            ++loops;
            EXPECT_LT(JoinRatio(s.samples), 2.0f);
        } else {
            EXPECT_LT(EndLevel(s.samples, 0.002f), 0.02f);
        }
    }
    EXPECT_GT(loops, 0);
}

TEST_F(GameDataSoundTest, LengthsFitTheirUse)
{
    for (const auto& [name, s] : Shipped()) {
        SCOPED_TRACE(name);
        if (s.music && s.looping) {
            // Long enough not to tire, short enough to load quickly.
            EXPECT_GE(s.seconds(), 20.0f);
            EXPECT_LE(s.seconds(), 60.0f);
        } else if (s.music) {
            // The game-over screen waits for its tune.
            EXPECT_LE(s.seconds(), 10.0f);
        } else {
            EXPECT_LE(s.seconds(), 4.0f);
        }
    }
    // A freed pet calls again 3 s after its call started, unless it still plays.
    for (const char* pet : {"frog", "cat", "rat", "horse", "spider", "owl", "bat", "griffin", "dragon"}) {
        SCOPED_TRACE(pet);
        ASSERT_EQ(Shipped().count(pet), 1u);
        EXPECT_LT(Shipped().at(pet).seconds(), 2.5f);
    }
}

namespace
{

// A decoded sound as the sound output holds it, and the frame of its peak.
struct PlayedSound {
    std::shared_ptr<AudioClip> clip = std::make_shared<AudioClip>();
    size_t peakFrame = 0;
    int peak = 0;
};

PlayedSound ToClip(const Sound& s)
{
    PlayedSound played;
    for (const float f : s.samples) {
        const auto v = static_cast<int16_t>(std::clamp(std::lround(f * 32767.0f), -32768L, 32767L));
        if (std::abs(v) > played.peak) {
            played.peak = std::abs(v);
            played.peakFrame = played.clip->samples.size() / 2;
        }
        played.clip->samples.push_back(v);
    }
    return played;
}

} // namespace

TEST_F(GameDataSoundTest, TheLoudestSoundsAtOnceStayBelowFullScaleInTheMix)
{
    // The busiest moment: the loudest music, the four loudest effects and the
    // loudest voice line at full volume, every peak on the same frame.
    std::vector<const Sound*> music, effects, voices;
    for (const auto& [name, s] : Shipped())
        (s.music ? music : s.voice ? voices : effects).push_back(&s);
    auto louder = [](const Sound* a, const Sound* b) { return Peak(a->samples) > Peak(b->samples); };
    std::sort(music.begin(), music.end(), louder);
    std::sort(effects.begin(), effects.end(), louder);
    std::sort(voices.begin(), voices.end(), louder);
    ASSERT_FALSE(music.empty());
    ASSERT_GE(effects.size(), 4u);
    ASSERT_FALSE(voices.empty());
    std::vector<PlayedSound> busy;
    for (const Sound* s : {music[0], effects[0], effects[1], effects[2], effects[3], voices[0]})
        busy.push_back(ToClip(*s));

    size_t meet = 0;
    for (const PlayedSound& p : busy)
        meet = std::max(meet, p.peakFrame);
    // Each sound starts so that its peak falls on the meeting frame.
    std::vector<std::pair<size_t, const PlayedSound*>> starts;
    for (const PlayedSound& p : busy)
        starts.emplace_back(meet - p.peakFrame, &p);
    std::sort(starts.begin(), starts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    TestAudioDevice device;
    std::vector<int16_t> mixed;
    size_t now = 0;
    for (const auto& [start, sound] : starts) {
        const std::vector<int16_t> part = device.render(start - now);
        mixed.insert(mixed.end(), part.begin(), part.end());
        now = start;
        const int voice = device.openVoice();
        ASSERT_TRUE(device.start(voice, sound->clip, false));
    }
    const std::vector<int16_t> rest = device.render(44100);
    mixed.insert(mixed.end(), rest.begin(), rest.end());

    // The plain sum of the same samples, for comparison.
    std::vector<int32_t> sum(mixed.size(), 0);
    for (const auto& [start, sound] : starts)
        for (size_t i = 0; i < sound->clip->samples.size() && start * 2 + i < sum.size(); ++i)
            sum[start * 2 + i] += sound->clip->samples[i];
    int peak = 0, sumPeak = 0;
    for (size_t i = 0; i < mixed.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(mixed[i])));
        sumPeak = std::max(sumPeak, std::abs(sum[i]));
    }
    const int atMeet = std::max(std::abs(mixed[meet * 2]), std::abs(mixed[meet * 2 + 1]));
    std::printf("Busy moment: plain sum peaks at %d (%+.1f dBFS); mixed peak %d (%+.1f dBFS)\n", sumPeak,
                20.0 * std::log10(sumPeak / 32767.0), peak, 20.0 * std::log10(peak / 32767.0));
    // Summed plainly this moment would clip; mixed it does not.
    EXPECT_GT(sumPeak, 32767);
    EXPECT_LT(peak, 32767);
    EXPECT_GT(atMeet, AUDIO_LIMIT_THRESHOLD) << "the moment is loud, not muted";
}
