/*
 * Tests the sound generator. Entries are rendered by GenSound::render, and the resulting Ogg data
 * is decoded with GenVorbis::decode and measured with the SoundMeasure helpers for length,
 * loudness, peaks, loop seams and pitch. Scores built directly as GenScore go through
 * GenMusic::render into a GenMix, and each GenSynth voice is rendered one note at a time. Output
 * definitions are parsed into key maps to check group, looping, streaming and control flags. Other
 * tests show that repeated renders give the same bytes and that bad entries or scores fail with an
 * error naming the problem.
 */
#include <array>
#include <cmath>
#include <gtest/gtest.h>

#include "tests/tools/GenTestSupport.h"
#include "tests/tools/SoundMeasure.h"
#include "tools/gen/GenMusic.h"
#include "tools/gen/GenSound.h"
#include "tools/gen/GenSynth.h"
#include "tools/gen/GenVorbis.h"

using GenTest::Entry;
using namespace SoundMeasure;

namespace
{

// Decoded audio with interleaved channels; frames() returns 0 when channels is 0, as after a
// failed decode, instead of dividing by zero.
struct Decoded {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;
    size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
};

GenSound::Output Render(const std::string& line)
{
    GenSound::Output out;
    std::string error;
    // Failure is a non-fatal expectation, so out is returned even when the render failed.
    EXPECT_TRUE(GenSound::render(Entry(line), out, error)) << error;
    return out;
}

Decoded Decode(const GenSound::Output& out)
{
    Decoded d;
    EXPECT_TRUE(GenVorbis::decode(out.data, d.channels, d.rate, d.samples));
    return d;
}

std::vector<float> RenderScore(const GenScore& score)
{
    std::unique_ptr<GenMix> mix;
    std::string error;
    EXPECT_TRUE(GenMusic::render(score, 1, mix, error)) << error;
    // An empty vector stands in for a failed render, so measurements see no samples rather than a
    // null mix.
    return mix ? mix->samples() : std::vector<float>{};
}

} // namespace

TEST(GenSoundTest, EffectIsAnOggBesideItsDefinition)
{
    // Each note is pitch:start:duration with an optional fourth field; G5 starts at 0.1 and lasts
    // 0.2, ending at 0.3 s.
    GenSound::Output out = Render("res/sfx/ding type=effect voice=bell notes=\"C5:0:0.2 G5:0.1:0.2:0.5\"");
    EXPECT_EQ(out.dataExtension, ".ogg");
    auto ksn = GenTest::Properties(out.definition);
    // Effects are in group 0 and music in group 1, as checked further down.
    EXPECT_EQ(ksn["groupId"], "0");
    EXPECT_EQ(ksn["looping"], "0");
    EXPECT_EQ(ksn["streaming"], "0");
    EXPECT_EQ(ksn["panControl"], "0");
    EXPECT_EQ(ksn["frequencyControl"], "0");
    Decoded d = Decode(out);
    EXPECT_EQ(d.channels, 2);
    EXPECT_EQ(d.rate, 44100);
    // The decoded length matches the reported seconds, rounded to whole frames at 44100 a second.
    EXPECT_EQ(d.frames(), static_cast<size_t>(std::lround(out.seconds * 44100)));
    // The last note rings out: 0.3 s and the bell's tail, cut once it has
    // fallen to -60 dB.
    EXPECT_GT(out.seconds, 1.0);
    EXPECT_LT(out.seconds, 2.0);
    // At the effects' loudness, and faded to silence at its end.
    EXPECT_NEAR(LoudnessDb(d.samples, 0.3f), -16.0f, 1.0f);
    EXPECT_LT(EndLevel(d.samples, 0.002f), 0.01f);
}

TEST(GenSoundTest, MusicIsAnExactLoopWhereMusicIsLookedFor)
{
    GenSound::Output out = Render("res/music/theme type=music tempo=120 key=C mode=minor chords=\"i iv\" "
                                  "melody=\"1 - 3 - 5 - . . | 4 - 6 - 1' - . .\" arp=pluck drums=1");
    // Music is written with a .mov extension, effects with .ogg.
    EXPECT_EQ(out.dataExtension, ".mov");
    auto ksn = GenTest::Properties(out.definition);
    EXPECT_EQ(ksn["groupId"], "1");
    EXPECT_EQ(ksn["looping"], "1");
    Decoded d = Decode(out);
    // Two bars of four beats at 120 a minute, at the music's loudness.
    EXPECT_EQ(d.frames(), 4u * 44100u);
    EXPECT_NEAR(LoudnessDb(d.samples), -20.0f, 1.0f);
}

TEST(GenSoundTest, ControlsAndGroupsAreKept)
{
    // Group, pan, frequency, streaming and looping given in the entry must reach the definition
    // unchanged.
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
    const std::array<const char*, 4> lines = {
        "s type=effect voice=noise notes=3000:0:0.2",
        "s type=effect reverb=0.3 echo=0.1:0.4:0.3 notes=\"sparkle@2000:0:0.3 crack@2500:0:0.2\"",
        "v type=effect speech=\"Well done!\" speechVoice=en-us+m3",
        "m/music/m type=music tempo=140 key=E mode=minor chords=\"i VI\" melody=\"1 3 5 3 1' - 7 - | 6 - 5 - 3 - - -\" "
        "arp=harp drums=1",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        // Each line is rendered twice and the bytes compared, covering noise, reverb, echo, speech
        // and music.
        EXPECT_EQ(Render(line).data, Render(line).data);
    }
}

TEST(GenSoundTest, LoopsWrapAroundTheirEnd)
{
    // A looping mix of 100 stereo frames: add(frame, left, right) at frame 103 wraps to frame 3
    // and at -1 to frame 99; sample indices are frame times 2.
    GenMix loop(100, true);
    loop.add(103, 1.0f, -1.0f);
    loop.add(-1, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(loop.samples()[3 * 2], 1.0f);
    EXPECT_FLOAT_EQ(loop.samples()[3 * 2 + 1], -1.0f);
    EXPECT_FLOAT_EQ(loop.samples()[99 * 2], 0.5f);
    // Without looping, frame 103 lies past the end and is dropped, so the peak stays 0.
    GenMix once(100, false);
    once.add(103, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(once.peak(), 0.0f);
}

TEST(GenSoundTest, LoopsJoinWithoutASeam)
{
    // A held chord, a bell ringing over the end and a room: all of it must
    // carry on across the join, the reverb of the end included.
    GenScore score{.tempo = 120, .key = "D", .mode = "major", .chords = "I IV"};
    score.reverb = 0.6f;
    score.room = 0.9f;
    score.tracks = {
        {.kind = "chord", .voice = "pad", .gain = 0.4f, .grid = 1, .notes = "x"},
        {.kind = "melody", .voice = "bell", .gain = 0.5f, .notes = "1 - - - - - - - | . . . . . . . 5"},
    };
    std::vector<float> loop = RenderScore(score);
    // Two bars at 120 a minute, 4 s, so nothing was added past the loop.
    ASSERT_EQ(Frames(loop), 4u * 44100u);
    EXPECT_LT(JoinRatio(loop), 1.5f);
    // The same music cut out of a longer render does not join: the check sees it.
    const size_t keep = Frames(loop) * 3 / 5 * 2;
    std::vector<float> cut(loop.begin(), loop.begin() + static_cast<long>(keep));
    EXPECT_GT(JoinRatio(cut), 3.0f);

    // A looping effect is its length exactly and joins as well.
    GenSound::Output hum = Render("hum type=effect looping=1 length=1.5 reverb=0.4 notes=\"shimmer@220:0:1.5 "
                                  "whoosh@300>900:0.5:1.2:0.5 sparkle@2000:0:1.5:0.3\"");
    // 1.5 s is exactly 66150 frames: the looping effect's length is not rounded up or given a
    // tail.
    ASSERT_EQ(Frames(hum.samples), static_cast<size_t>(1.5 * 44100));
    EXPECT_LT(JoinRatio(hum.samples), 1.5f);
}

TEST(GenSoundTest, EveryVoiceSoundsAndEnds)
{
    // Notes high and low, held and gliding: every voice gives finite samples
    // of a usable level and falls silent by the end of its buffer.
    const std::array<std::pair<float, float>, 4> pitches = {{{0, 0}, {110, 0}, {1760, 0}, {300, 900}}};
    for (const GenSynth::VoiceInfo& voice : GenSynth::voices()) {
        for (const auto& [hz, hzEnd] : pitches) {
            SCOPED_TRACE(std::string(voice.name) + " at " + std::to_string(hz) + ">" + std::to_string(hzEnd));
            GenNote note;
            note.voice = voice.name;
            note.hz = hz;
            note.hzEnd = hzEnd;
            note.duration = 0.4f;
            std::vector<float> mono = GenSynth::renderVoice(note);
            // Each voice's buffer is the note's duration plus that voice's tail, in frames and
            // truncated, plus one sample.
            ASSERT_EQ(mono.size(), static_cast<size_t>((0.4f + GenSynth::tail(voice.name)) * 44100) + 1);
            float peak = 0;
            bool finite = true;
            for (float s : mono) {
                finite = finite && std::isfinite(s);
                peak = std::max(peak, std::fabs(s));
            }
            ASSERT_TRUE(finite);
            EXPECT_GT(peak, 0.05f);
            EXPECT_LT(peak, 2.5f);
            // The last sample must be under 2% of the peak, so the voice has faded by the end of
            // its buffer.
            EXPECT_LT(std::fabs(mono.back()), 0.02f * peak);
        }
    }
}

TEST(GenSoundTest, LevelsMeetTheirTargetUnderTheCeiling)
{
    struct Case {
        const char* line;
        float loudness;
    };
    // A soft tone is brought up to its loudness; a sharp crack is held back
    // by its peaks; music is measured over its whole length.
    const std::array<Case, 4> cases = {{
        {"a type=effect notes=\"sine@A4:0:0.5:0.01\"", -16.0f},
        {"b type=effect loudness=-22 notes=\"soft@C3:0:1:3 soft@G3:0:1:3 soft@E4:0:1:3\"", -22.0f},
        {"c type=effect loudness=-6 notes=\"crack@3000:0:0.2 thud@60:0:0.1\"", 0.0f},
        {"m/music/m type=music tempo=132 key=C mode=minor chords=\"i VI\" lead=brass bass=synthbass drums=1 "
         "melody=\"1 . 1 1 3 - 5 - | 6 - 1' - 3' - 1' -\"",
         -20.0f},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        GenSound::Output out = Render(c.line);
        Decoded d = Decode(out);
        const bool music = out.dataExtension == ".mov";
        // Before encoding no sample may exceed 0.89.
        EXPECT_LE(Peak(out.samples), 0.89f);
        // The encoder may overshoot a little; it never reaches full scale.
        EXPECT_LT(Peak(d.samples), 0.97f);
        // A loudness of 0 marks the peak-limited crack: its -6 target is not checked; it only has
        // to come close to the ceiling.
        if (c.loudness < 0)
            EXPECT_NEAR(LoudnessDb(d.samples, music ? 0.0f : 0.3f), c.loudness, 1.0f);
        else
            EXPECT_GT(Peak(d.samples), 0.8f);
    }
}

TEST(GenSoundTest, ScoresLandOnTheirPitches)
{
    // One bar of a sine at 60 beats a minute: the note sounds from 0 to
    // about 3.7 s; its pitch is read between 0.5 and 3 s.
    struct Case {
        const char* key;
        const char* mode;
        const char* chord;
        const char* kind;
        const char* note;
        float hz;
    };
    // Notes are scale degrees; a trailing ' or , shifts an octave, '#' raises a semitone, and bass
    // and arp notes count from the chord rather than the key, as in Bb2 over bVII in C.
    const std::array<Case, 6> cases = {{
        {"C", "major", "I", "melody", "#4", 369.99f},  // F#4
        {"A", "minor", "i", "melody", "3", 261.63f},   // C4: the tonic A lies in octave 3
        {"Bb", "major", "I", "melody", "5,", 174.61f}, // F3
        {"C", "major", "bVII", "bass", "1", 116.54f},  // Bb2
        {"A", "minor", "V", "arp", "3", 415.30f},      // G#4: an upper-case V is major
        {"D", "dorian", "IV7", "arp", "7", 349.23f},   // F4 over G3
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.mode + " " + c.chord + " " + c.kind + " " + c.note);
        GenScore score{.tempo = 60, .key = c.key, .mode = c.mode, .chords = c.chord};
        score.reverb = 0;
        score.tracks = {{.kind = c.kind, .voice = "sine", .gain = 0.5f, .grid = 1, .notes = c.note}};
        // The tolerance is 0.3% of the target, about 1.1 Hz at 369.99 Hz.
        EXPECT_NEAR(Frequency(RenderScore(score), 0.5f, 3.0f), c.hz, c.hz * 0.003f);
    }
}

TEST(GenSoundTest, BadEntriesAreRefused)
{
    // Each line is paired with a word its error must contain, from unknown types, voices, keys and
    // chords to badly formed notes, echo and length.
    const std::array<std::pair<const char*, const char*>, 16> cases = {{
        {"s type=jingle", "type"},
        {"s type=effect voice=kazoo notes=A4:0:1", "voice"},
        {"s type=effect voice=sine notes=A4:0", "note"},
        {"s type=effect voice=sine", "notes"},
        {"s type=effect notes=A4:0:1", "voice"},
        {"s type=effect notes=kazoo@A4:0:1", "voice"},
        {"s type=effect voice=sine notes=A4>:0:1", "note"},
        {"s type=effect voice=sine notes=A4:0:1:1:3", "note"},
        {"s type=effect voice=sine length=2 notes=A4:0:1", "length"},
        {"s type=effect voice=sine echo=0.1:0.95:0.5 notes=A4:0:1", "echo"},
        {"s type=effect speech=\"Hello\" speechVoice=no-such-voice", "voice"},
        {"m type=music tempo=120 key=C chords=\"I V\" melody=\"1 - - -\"", "melody"},
        {"m type=music tempo=120 key=H chords=I melody=\"1 - - - - - - -\"", "key"},
        {"m type=music tempo=120 key=C chords=\"I X\" melody=\"1\"", "chords"},
        {"m type=music score=nocturne", "score"},
        {"m type=music score=gameover", "looping"},
    }};
    for (const auto& [line, reason] : cases) {
        SCOPED_TRACE(line);
        GenSound::Output out;
        std::string error;
        EXPECT_FALSE(GenSound::render(Entry(line), out, error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(GenSoundTest, BadScoresAreRefused)
{
    struct Case {
        GenTrack track;
        const char* chords;
        const char* reason;
    };
    // A score is refused for an unknown kind or voice, three notes that cannot divide the bar, a
    // degree of 8, a three-step bars pattern over two chords and an unknown chord form.
    const std::array<Case, 6> cases = {{
        {{.kind = "solo", .voice = "sine", .notes = "x"}, "I", "kind"},
        {{.kind = "melody", .voice = "kazoo", .notes = "1"}, "I", "voice"},
        {{.kind = "melody", .voice = "sine", .notes = "1 2 3"}, "I", "divide"},
        {{.kind = "melody", .voice = "sine", .notes = "8 - - - - - - -"}, "I", "read"},
        {{.kind = "drum", .voice = "kick", .notes = "x . . .", .bars = "x.x"}, "I I", "bars"},
        {{.kind = "bass", .voice = "bass", .notes = "1"}, "I IVsus9", "chords"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Only chords and the one track are set; everything else keeps its default.
        GenScore score{.chords = c.chords};
        score.tracks = {c.track};
        std::unique_ptr<GenMix> mix;
        std::string error;
        EXPECT_FALSE(GenMusic::render(score, 1, mix, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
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
    // An unknown letter and a pitch without its octave are both refused.
    EXPECT_FALSE(GenSynth::parsePitch("H2", ignored));
    EXPECT_FALSE(GenSynth::parsePitch("A", ignored));
}
