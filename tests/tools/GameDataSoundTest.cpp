// Checks the shipped sounds by their samples: decoded from data/, every
// sound is clean (no clipping, no click at its end), at its kind's loudness,
// of a sensible length, and every loop joins without a seam. One of the few
// tests that read data/.
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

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
