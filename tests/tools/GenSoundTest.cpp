#include <cmath>
#include <gtest/gtest.h>

#include "tests/tools/GenTestSupport.h"
#include "tools/gen/GenSound.h"
#include "tools/gen/GenSynth.h"
#include "tools/gen/GenVorbis.h"

using GenTest::Entry;

namespace
{

struct Decoded {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;
    size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
    float peak() const
    {
        float p = 0;
        for (float s : samples)
            p = std::max(p, std::fabs(s));
        return p;
    }
};

GenSound::Output Render(const std::string& line)
{
    GenSound::Output out;
    std::string error;
    EXPECT_TRUE(GenSound::render(Entry(line), out, error)) << error;
    return out;
}

Decoded Decode(const GenSound::Output& out)
{
    Decoded d;
    EXPECT_TRUE(GenVorbis::decode(out.data, d.channels, d.rate, d.samples));
    return d;
}

} // namespace

TEST(GenSoundTest, EffectIsAnOggBesideItsDefinition)
{
    GenSound::Output out = Render("res/sfx/ding type=effect voice=bell notes=\"C5:0:0.2 G5:0.1:0.2:0.5\"");
    EXPECT_EQ(out.dataExtension, ".ogg");
    auto ksn = GenTest::Properties(out.definition);
    EXPECT_EQ(ksn["groupId"], "0");
    EXPECT_EQ(ksn["looping"], "0");
    EXPECT_EQ(ksn["streaming"], "0");
    EXPECT_EQ(ksn["panControl"], "0");
    EXPECT_EQ(ksn["frequencyControl"], "0");
    Decoded d = Decode(out);
    EXPECT_EQ(d.channels, 2);
    EXPECT_EQ(d.rate, 44100);
    EXPECT_EQ(d.frames(), static_cast<size_t>(std::lround(out.seconds * 44100)));
    // The last note rings out: 0.3 s plus the bell's tail.
    EXPECT_GT(out.seconds, 1.5);
    EXPECT_NEAR(d.peak(), 0.8f, 0.15f);
}

TEST(GenSoundTest, MusicIsAnExactLoopWhereMusicIsLookedFor)
{
    GenSound::Output out = Render("res/music/theme type=music tempo=120 key=C mode=minor chords=\"i iv\" "
                                  "melody=\"1 - 3 - 5 - . . | 4 - 6 - 1' - . .\" arp=pluck drums=1");
    EXPECT_EQ(out.dataExtension, ".mov");
    auto ksn = GenTest::Properties(out.definition);
    EXPECT_EQ(ksn["groupId"], "1");
    EXPECT_EQ(ksn["looping"], "1");
    Decoded d = Decode(out);
    // Two bars of four beats at 120 a minute.
    EXPECT_EQ(d.frames(), 4u * 44100u);
    EXPECT_NEAR(d.peak(), 0.7f, 0.15f);
}

TEST(GenSoundTest, ControlsAndGroupsAreKept)
{
    auto ksn = GenTest::Properties(
        Render("v/voice type=effect group=2 pan=1 frequency=1 streaming=1 looping=1 voice=sine notes=A4:0:0.1")
            .definition);
    EXPECT_EQ(ksn["groupId"], "2");
    EXPECT_EQ(ksn["panControl"], "1");
    EXPECT_EQ(ksn["frequencyControl"], "1");
    EXPECT_EQ(ksn["streaming"], "1");
    EXPECT_EQ(ksn["looping"], "1");
}

TEST(GenSoundTest, SameEntrySameBytes)
{
    const char* line = "s type=effect voice=noise notes=3000:0:0.2";
    EXPECT_EQ(Render(line).data, Render(line).data);
}

TEST(GenSoundTest, LoopsWrapAroundTheirEnd)
{
    GenMix loop(100, true);
    loop.add(103, 1.0f, -1.0f);
    loop.add(-1, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(loop.samples()[3 * 2], 1.0f);
    EXPECT_FLOAT_EQ(loop.samples()[3 * 2 + 1], -1.0f);
    EXPECT_FLOAT_EQ(loop.samples()[99 * 2], 0.5f);
    GenMix once(100, false);
    once.add(103, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(once.peak(), 0.0f);
}

TEST(GenSoundTest, PitchNames)
{
    const std::array<std::pair<const char*, float>, 5> cases = {
        {{"A4", 440.0f}, {"A5", 880.0f}, {"C4", 261.626f}, {"C#4", 277.183f}, {"Bb3", 233.082f}}};
    for (const auto& [name, hz] : cases) {
        float got = 0;
        ASSERT_TRUE(GenSynth::parsePitch(name, got)) << name;
        EXPECT_NEAR(got, hz, 0.01f) << name;
    }
    float ignored;
    EXPECT_FALSE(GenSynth::parsePitch("H2", ignored));
    EXPECT_FALSE(GenSynth::parsePitch("A", ignored));
}

TEST(GenSoundTest, BadEntriesAreRefused)
{
    const std::array<std::pair<const char*, const char*>, 7> cases = {{
        {"s type=jingle", "type"},
        {"s type=effect voice=kazoo notes=A4:0:1", "voice"},
        {"s type=effect voice=sine notes=A4:0", "note"},
        {"s type=effect voice=sine", "notes"},
        {"m type=music tempo=120 key=C chords=\"I V\" melody=\"1 - - -\"", "melody"},
        {"m type=music tempo=120 key=H chords=I melody=\"1 - - - - - - -\"", "key"},
        {"m type=music tempo=120 key=C chords=\"I X\" melody=\"1\"", "chords"},
    }};
    for (const auto& [line, reason] : cases) {
        SCOPED_TRACE(line);
        GenSound::Output out;
        std::string error;
        EXPECT_FALSE(GenSound::render(Entry(line), out, error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}
