#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/gen/GenManifest.h"

// Sounds: one manifest entry becomes a sound definition ("ksn") and its
// Ogg Vorbis data, 44100 Hz stereo. The data lies beside the definition with
// the extension the engine looks for: ".mov" when the path holds "music/",
// else ".ogg" (the engine plays the ".mov" name as music and decodes it by
// its content).
//
// Common fields: type=effect|music (required), group=N (default 0 for
// effects, 1 for music), looping=0|1 (default 0, 1 for music), streaming=0|1,
// pan=0|1, frequency=0|1 (the controls the buffer accepts), loudness=dB (the
// level the sound is brought to, as RMS of its loudest 0.3 s for effects,
// of the whole for music; default -16 and -20), level=peak (the ceiling its
// peaks are kept under, 0..1, default 0.89), quality=-0.1..1 (Vorbis),
// and for effects reverb=WET room=SIZE (0..1) and echo="DELAY:FEEDBACK:WET"
// (seconds, 0..0.9, level).
//
// Effects: notes="NOTE ..." where a note is
// [VOICE@]PITCH[>PITCH]:START:DURATION[:GAIN[:PAN]] (seconds; > glides; the
// voice defaults to voice=NAME; see GenSynth for voices and pitches), a
// spoken line (speech="text" speechVoice=en-us speechPitch=50
// speechRange=50 speechSpeed=150 speechAt=SECONDS speechGain=1), or both. A
// looping effect with length=SECONDS is a seamless loop of that length; one
// without is its notes once, and ends once it has rung out.
//
// Music: score=NAME plays a piece of the score book (GenScores.cpp). Or one
// loop of as many bars of 4/4 as there are chords: tempo=bpm, key=C..B (with
// # or b), mode=major|minor, chords="I V vi IV ..." (one triad per bar),
// melody="..." (one token per eighth note: a scale degree 1-7, with ' per
// octave up or , per octave down; - holds; . rests; | is ignored), lead=
// bass= pad= arp= (voices; arp is optional), drums=0|1.
namespace GenSound
{
struct Output {
    std::string definition;
    std::string dataExtension; // ".ogg" or ".mov"
    std::vector<uint8_t> data;
    double seconds = 0;
    // Interleaved stereo samples as encoded.
    std::vector<float> samples;
};

bool render(const GenManifestEntry& entry, Output& out, std::string& error);
bool build(const GenManifestEntry& entry, const std::filesystem::path& dataDir,
           std::vector<std::filesystem::path>& written, std::string& error);
} // namespace GenSound
