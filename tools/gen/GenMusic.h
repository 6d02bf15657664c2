#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tools/gen/GenSynth.h"

// Music of the generated sounds: a score of bars over a chord progression,
// played by tracks of GenSynth voices.
//
// Pitches are written against the key: a melody by scale degrees (1-7, with
// # or b before for a raised or lowered note and ' or , after for each
// octave up or down), the other tracks by tones of the bar's chord (1 root,
// 3 third, 5 fifth, 7 seventh, 8 octave, 9 ninth, with ' and , marks). One
// token per step of the track's grid (steps per bar); "-" holds the note
// before, "." rests, "|" is ignored. A suffix ! accents a note, ? plays it
// softly. Chord and drum tracks play "x" (X accented, o softly). A track
// whose notes are fewer than the piece's steps repeats them; the count must
// divide the steps.
struct GenTrack {
    // melody | bass | chord | arp | drum
    std::string kind{};
    std::string voice{};
    float gain = 0.5f;
    float pan = 0.0f;
    // Octaves up or down from the kind's register.
    int octave = 0;
    int grid = 8;
    std::string notes{};
    // The bars the track plays in: one mark per bar, x plays, . rests
    // (blanks and | ignored); empty: every bar.
    std::string bars{};
    // Fraction of its steps that a note sounds; 0: the kind's own.
    float legato = 0.0f;
    // Reverb send; below 0: the kind's own.
    float reverb = -1.0f;
    // Drum tone or filter (0: the voice's own).
    float hz = 0.0f;
    // Chords: seconds between the start of one chord tone and the next.
    float strum = 0.0f;
};

struct GenScore {
    int tempo = 100;
    int beats = 4;
    // C..B with # or b; the tonic lies between A3 and G#4.
    std::string key = "C";
    // major, minor, dorian, mixolydian, lydian, phrygian, harmonic
    std::string mode = "major";
    // How late the off-beat eighths come, as a fraction of an eighth.
    float swing = 0.0f;
    // One chord per bar: a numeral of the mode's scale (I-VII, upper case
    // major, lower case minor, b or # before to move its root) with an
    // optional o (diminished) or + (augmented) and 7, maj7, sus2, sus4 or
    // add9. Chords joined by commas share their bar equally.
    std::string chords{};
    float reverb = 0.25f;
    float room = 0.6f;
    // A loop is exactly its bars long and wraps; a one-shot rings out.
    bool loop = true;
    std::vector<GenTrack> tracks{};
};

namespace GenMusic
{
// The game's pieces by name (GenScores.cpp); null for an unknown name.
const GenScore* find(const std::string& name);
std::vector<std::string> names();

bool render(const GenScore& score, uint32_t seed, std::unique_ptr<GenMix>& out, std::string& error);
// The number of bars of a score's chords; false with the reason when its
// key or chords do not read.
bool bars(const GenScore& score, size_t& count, std::string& error);
} // namespace GenMusic
