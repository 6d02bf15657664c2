// The game's music. Each piece is a loop of whole bars (the game-over tune
// rings out once); the manifest names them with score=NAME. Melodies are
// scale degrees, accompaniments tones of each bar's chord (GenMusic.h).
#include <map>

#include "tools/gen/GenMusic.h"

namespace
{

// Every bar, or only the second half of sixteen.
const char* const SECOND_HALF = "........xxxxxxxx";

// The title piece runs at 100 beats a minute in D major and sets its own reverb and room. Its
// chords, in four groups of four, pair one chord with each bar of the sixteen-bar melody.
GenScore Title()
{
    // The '|' marks split the chords into four sections of four, which gives the sixteen bars that
    // the sixteen-character bar masks below index.
    GenScore s{.tempo = 100, .key = "D", .mode = "major", .chords = "I V vi IV | I V IV V | vi IV I V | vi IV ii V"};
    s.reverb = 0.3f;
    s.room = 0.7f;
    // The flute plays this melody string all through. The quieter celesta, panned the other way at
    // the same octave, doubles it only in bars 9 to 16 through SECOND_HALF.
    const char* melody = "3 - 5 - 1' - 7 - | 2' - 7 - 5 - . . | 6 - 1' - 3' - 2' 1' | 1' - 6 - 4 - . . |"
                         "3 - 5 - 1' - 3' - | 2' - 1' 7 5 - . . | 4 - 6 - 1' - 6 - | 5 - 7 - 2' - . . |"
                         "6 - - 5 6 - 1' - | 2' - 1' - 6 - 4 - | 5 - 3 - 5 - 1' - | 7 - - - 5 - . . |"
                         "6 - 1' - 3' - - 2' | 1' - 6 - 4 - 6 - | 6 - 4 - 2 - 6 - | 5 - - - 7 - 2' -";
    // Patterns on the default grid have eight tokens. The shaker's sixteen tokens match its
    // grid=16, and the strings' single token matches grid=1. The tom's mask has x only in position
    // 16, so its fill sounds in the last bar of each loop.
    s.tracks = {
        {.kind = "melody", .voice = "flute", .gain = 0.3f, .pan = 0.1f, .octave = 1, .notes = melody},
        {.kind = "melody",
         .voice = "celesta",
         .gain = 0.12f,
         .pan = -0.25f,
         .octave = 1,
         .notes = melody,
         .bars = SECOND_HALF},
        {.kind = "arp", .voice = "harp", .gain = 0.2f, .pan = -0.35f, .octave = -1, .notes = "1 5 8 3' 5' 3' 8 5"},
        {.kind = "chord", .voice = "strings", .gain = 0.2f, .pan = 0.2f, .grid = 1, .notes = "x"},
        {.kind = "bass", .voice = "bass", .gain = 0.36f, .notes = "1 - - - 5 - - 1"},
        {.kind = "drum", .voice = "kick", .gain = 0.4f, .notes = "x . . x x . . ."},
        {.kind = "drum",
         .voice = "shaker",
         .gain = 0.14f,
         .pan = 0.3f,
         .grid = 16,
         .notes = "o . x . o . x . o . x . o . x ."},
        {.kind = "drum", .voice = "snare", .gain = 0.3f, .notes = ". . x . . . x .", .bars = SECOND_HALF},
        {.kind = "drum",
         .voice = "tom",
         .gain = 0.22f,
         .pan = -0.2f,
         .notes = ". . . . x x x X",
         .bars = "...............x",
         .hz = 140},
    };
    return s;
}

// Flower is the only score that sets neither reverb nor room, and its pluck chord is the only
// track in the book that sets strum. Its melody is written inline rather than shared by two
// tracks.
GenScore Flower()
{
    GenScore s{.tempo = 108,
               .key = "G",
               .mode = "major",
               .swing = 0.12f,
               .chords = "I IV V I | vi IV ii V | I IV V vi | IV V I V"};
    s.tracks = {
        {.kind = "melody",
         .voice = "flute",
         .gain = 0.32f,
         .pan = 0.1f,
         .notes = "5 . 5 6 5 - 3 - | 1' . 1' 7 6 - 4 - | 5 - 2' - 7 - 5 - | 1' - - - . . 5 6 |"
                  "6 - 1' - 3' - 2' 1' | 1' - 6 - 4 - 6 - | 6 . 6 5 4 - 2 - | 5 - - - 7, - 2 - |"
                  "3 . 3 4 5 - 1' - | 6 - 5 4 6 - 1' - | 7 - 6 5 2' - 7 - | 6 - - - 3 - 5 - |"
                  "4 - 6 - 1' - 6 - | 7 - 2' - 5' - 4' - | 3' - 2' 1' 5 - 3 - | 2 - - - 7, - 5, -"},
        {.kind = "chord",
         .voice = "pluck",
         .gain = 0.45f,
         .pan = -0.3f,
         .notes = "x . . x . . x .",
         .legato = 0.5f,
         .strum = 0.012f},
        {.kind = "bass", .voice = "bass", .gain = 0.38f, .notes = "1 . 5, . 1 . 5, .", .legato = 0.8f},
        {.kind = "arp",
         .voice = "marimba",
         .gain = 0.2f,
         .pan = 0.35f,
         .notes = "8 . 5 . 3 . 5 .",
         .bars = SECOND_HALF},
        {.kind = "drum", .voice = "kick", .gain = 0.38f, .notes = "x . . . x . . ."},
        {.kind = "drum", .voice = "snare", .gain = 0.26f, .notes = ". . x . . . x ."},
        {.kind = "drum",
         .voice = "shaker",
         .gain = 0.09f,
         .pan = 0.25f,
         .grid = 16,
         .notes = "x . o . x . o . x . o . x . o ."},
    };
    return s;
}

// Swamp is in D dorian and has the heaviest swing in the book, 0.3. The croak's mask marks bars 8
// and 16, the last bar of each half. The kalimba arpeggio joins only in the second half, and the
// reed melody is held with legato 0.7.
GenScore Swamp()
{
    GenScore s{.tempo = 96,
               .key = "D",
               .mode = "dorian",
               .swing = 0.3f,
               .chords = "i IV i IV | III VII IV IV | i IV i IV | III VII v v"};
    s.reverb = 0.22f;
    s.tracks = {
        {.kind = "melody",
         .voice = "reed",
         .gain = 0.3f,
         .pan = 0.1f,
         .notes = "1 . 3 . 5 . 3 4 | 6 - 5 . 4 . 2 . | 1 . 3 . 5 . 1' . | 7 - 6 - 4 . . . |"
                  "3 - 5 . 7 - 5 . | 7 . 2' . 4' - 2' . | 1' - 6 - 4 . 5 6 | 4 - - - . . . . |"
                  "1 . 3 . 5 . 3 4 | 6 - 5 . 4 . 6 . | 1' . 7 . 5 . 3 . | 4 - - 2 1 - . . |"
                  "3 . 5 . 7 - 5 3 | 4 - 2' - 7 . . . | 5 . 7 . 2' . 1' 7 | 5 - - - 6 . 7 .",
         .legato = 0.7f},
        {.kind = "bass", .voice = "bass", .gain = 0.4f, .notes = "1 . 5 . 8 . 5 .", .legato = 0.6f},
        {.kind = "chord", .voice = "marimba", .gain = 0.24f, .pan = -0.3f, .notes = ". . x . . . x ."},
        {.kind = "arp",
         .voice = "kalimba",
         .gain = 0.14f,
         .pan = 0.4f,
         .notes = "8 . 5 . 3' . 5 .",
         .bars = SECOND_HALF},
        {.kind = "chord", .voice = "pad", .gain = 0.1f, .grid = 1, .notes = "x"},
        {.kind = "drum", .voice = "tom", .gain = 0.3f, .notes = "x . . . . . x .", .hz = 80},
        {.kind = "drum", .voice = "wood", .gain = 0.14f, .pan = 0.3f, .notes = ". x . x . x . x", .hz = 700},
        {.kind = "drum", .voice = "shaker", .gain = 0.07f, .pan = -0.2f, .notes = "x o x o x o x o"},
        {.kind = "drum",
         .voice = "croak",
         .gain = 0.25f,
         .pan = 0.5f,
         .notes = ". . . . x . x .",
         .bars = ".......x.......x",
         .hz = 120},
    };
    return s;
}

// Ocean has twelve bars, not sixteen: three groups of four chords, twelve melody bars, and
// twelve-character masks that bring the bell and shaker in from bar 5 to the end. At 80 beats a
// minute it is the slowest piece. It is the only score whose chord symbols carry 7 or maj7
// suffixes, and its melody legato of 1.0 is the largest given.
GenScore Ocean()
{
    GenScore s{.tempo = 80,
               .key = "A",
               .mode = "minor",
               .chords = "VImaj7 IIImaj7 VII i | VImaj7 IIImaj7 iv7 v | VImaj7 VII i v"};
    s.reverb = 0.4f;
    s.room = 0.85f;
    s.tracks = {
        {.kind = "melody",
         .voice = "celesta",
         .gain = 0.4f,
         .pan = 0.15f,
         .octave = 1,
         .notes = "5 - - - 3 - 1 - | 2 - - - 7, - - - | 4 - - 2 7, - - - | 1 - - - - - . . |"
                  "3' - - - 1' - 5 - | 7 - - - 5 - 3 - | 4 - 6 - 1' - 3' - | 2' - - - 7 - 5 - |"
                  "3' - 2' - 1' - 5 - | 4' - - - 2' - 7 - | 1' - - - 5 - 3 - | 2 - - - 5, - 7, -",
         .legato = 1.0f},
        {.kind = "chord", .voice = "pad", .gain = 0.2f, .grid = 1, .notes = "x"},
        {.kind = "arp", .voice = "harp", .gain = 0.18f, .pan = -0.3f, .octave = -1, .notes = "1 5 8 5 3' 5 8 5"},
        {.kind = "bass", .voice = "bass", .gain = 0.32f, .grid = 1, .notes = "1", .legato = 0.95f},
        {.kind = "arp",
         .voice = "bell",
         .gain = 0.12f,
         .pan = -0.5f,
         .octave = 1,
         .grid = 4,
         .notes = ". . . 8",
         .bars = "....xxxxxxxx"},
        {.kind = "drum",
         .voice = "shaker",
         .gain = 0.05f,
         .pan = 0.3f,
         .notes = "x . o . x . o .",
         .bars = "....xxxxxxxx"},
    };
    return s;
}

// Crystal is in E minor at 100. As in Title, the melody string is shared: the electric piano plays
// it throughout, and a celesta with octave=1 joins only in bars 9 to 16. Two tom tracks with
// different patterns and pans share the percussion with a sixteen-step shaker.
GenScore Crystal()
{
    GenScore s{.tempo = 100, .key = "E", .mode = "minor", .chords = "i VI iv V | i VI III V | iv i VI III | iv V i V"};
    s.reverb = 0.35f;
    s.room = 0.75f;
    const char* melody = "5 - 3 - 1 - 3 5 | 6 - 5 - 3 - . . | 4 - 6 - 1' - 6 4 | #7, - 2 - 5 - - - |"
                         "1' - 7 - 5 - 3 - | 3 - 5 - 6 - 1' - | 7 - 5 - 3 - 5 - | 2 - 5 - #7 - - - |"
                         "1' - - 6 4 - 6 - | 5 - 3 - 1 - . . | 6 - 1' - 3' - 1' - | 2' - 1' 7 5 - - - |"
                         "4 - 6 - 1' - 3' - | 2' - 1' - #7 - 5 - | 1' - - - 5 - 3 - | 2 - - - #7, - . .";
    s.tracks = {
        {.kind = "melody", .voice = "epiano", .gain = 0.45f, .pan = 0.1f, .notes = melody},
        {.kind = "melody",
         .voice = "celesta",
         .gain = 0.12f,
         .pan = -0.3f,
         .octave = 1,
         .notes = melody,
         .bars = SECOND_HALF},
        {.kind = "arp",
         .voice = "celesta",
         .gain = 0.12f,
         .pan = -0.4f,
         .grid = 16,
         .notes = "1 5 8 5 3' 5 8 5 1 5 8 5 3' 5 8 5"},
        {.kind = "chord", .voice = "choir", .gain = 0.14f, .grid = 1, .notes = "x"},
        {.kind = "bass", .voice = "bass", .gain = 0.36f, .notes = "1 - - - - - 5, -"},
        {.kind = "drum", .voice = "tom", .gain = 0.15f, .pan = -0.2f, .notes = "x . . x . . x .", .hz = 180},
        {.kind = "drum", .voice = "tom", .gain = 0.22f, .pan = 0.1f, .notes = "x . . . . . . .", .hz = 90},
        {.kind = "drum",
         .voice = "shaker",
         .gain = 0.07f,
         .pan = 0.3f,
         .grid = 16,
         .notes = "x . o . x . o . x . o . x . o ."},
    };
    return s;
}

// Sky is in F major at 116. The hat enters at bar 5 through its mask, and the epiano chords play
// only in bars 9 to 16, so layers are added as the loop goes on. The harp arpeggio is the same
// pattern, voice and octave as Title's.
GenScore Sky()
{
    GenScore s{.tempo = 116, .key = "F", .mode = "major", .chords = "I II IV I | vi II IV V | I II iii vi | IV V I V"};
    s.reverb = 0.35f;
    s.room = 0.8f;
    s.tracks = {
        {.kind = "melody",
         .voice = "flute",
         .gain = 0.32f,
         .pan = 0.05f,
         .notes = "1' - - - 7 - 5 - | 6 - - - #4 - 2 - | 4 - 6 - 1' - 2' - | 3' - - - - - . . |"
                  "3' - 2' - 1' - 6 - | #4' - - - 2' - 6 - | 1' - 6 - 4 - 6 - | 7 - - - 5 - 2 - |"
                  "1' - 3' - 5' - - - | 6' - - - #4' - 2' - | 5' - 3' - 7 - 3' - | 2' - 1' - 6 - - - |"
                  "4 - 6 - 1' - 4' - | 3' - 2' - 7 - 5 - | 1' - - - 5 - 3 - | 2 - - - 7, - 5, -"},
        {.kind = "arp", .voice = "harp", .gain = 0.2f, .pan = -0.35f, .octave = -1, .notes = "1 5 8 3' 5' 3' 8 5"},
        {.kind = "chord", .voice = "strings", .gain = 0.16f, .pan = 0.2f, .grid = 1, .notes = "x"},
        {.kind = "chord",
         .voice = "epiano",
         .gain = 0.2f,
         .pan = 0.35f,
         .notes = ". . x . . . x .",
         .bars = SECOND_HALF,
         .legato = 0.6f},
        {.kind = "bass", .voice = "bass", .gain = 0.4f, .notes = "1 - - - 5 - - -"},
        {.kind = "drum", .voice = "kick", .gain = 0.3f, .notes = "x . . . . . x ."},
        {.kind = "drum",
         .voice = "hat",
         .gain = 0.1f,
         .pan = 0.25f,
         .notes = "o x o x o x o x",
         .bars = "....xxxxxxxxxxxx"},
    };
    return s;
}

// Fire is in C minor at 132 and has the most drum tracks, five. The crash has a single token on
// grid=1 and a mask marking bars 1 and 9, so it sounds once at the start of each half.
GenScore Fire()
{
    GenScore s{.tempo = 132, .key = "C", .mode = "minor", .chords = "i i VI VII | i i iv V | VI VII i i | iv VI V V"};
    s.reverb = 0.22f;
    s.tracks = {
        {.kind = "melody",
         .voice = "brass",
         .gain = 0.34f,
         .pan = 0.1f,
         .notes = "1 . 1 1 3 - 5 - | 5 . 5 5 6 - 5 - | 6 - 1' - 3' - 1' - | 7 - 2' - 4' - 2' - |"
                  "1' - - - 5 - 3 - | 4 - 3 - 2 - 1 - | 4 - 6 - 1' - 6 - | 5 - #7 - 2' - - - |"
                  "3' - 1' - 6 - 1' - | 4' - 2' - 7 - 2' - | 3' - - - 1' - 5 - | 3' 2' 1' 7 1' - . . |"
                  "1' - 6 - 4 - 1' - | 3' - 1' - 6 - 3 - | 2' - - - #7 - 5 - | 2 - #7, - 5, - #7, -"},
        {.kind = "arp", .voice = "strings", .gain = 0.24f, .pan = -0.3f, .notes = "1 1 5 1 3 1 5 1", .legato = 0.45f},
        {.kind = "bass", .voice = "synthbass", .gain = 0.35f, .notes = "1 1 1 1 1 1 1 1", .legato = 0.55f},
        {.kind = "chord", .voice = "choir", .gain = 0.1f, .grid = 1, .notes = "x"},
        {.kind = "drum", .voice = "taiko", .gain = 0.4f, .notes = "x . . x . . x ."},
        {.kind = "drum", .voice = "kick", .gain = 0.32f, .notes = "x . . . x . . ."},
        {.kind = "drum", .voice = "snare", .gain = 0.32f, .notes = ". . x . . . x ."},
        {.kind = "drum",
         .voice = "hat",
         .gain = 0.05f,
         .pan = 0.3f,
         .grid = 16,
         .notes = "x o o o x o o o x o o o x o o o"},
        {.kind = "drum",
         .voice = "crash",
         .gain = 0.2f,
         .pan = -0.2f,
         .grid = 1,
         .notes = "x",
         .bars = "x.......x......."},
    };
    return s;
}

// Critical is the fastest piece, at 150. Two tracks play its melody over the whole loop: a legato
// lead an octave up and a pizz at the written octave. Unlike the SECOND_HALF doublings, both
// always sound. The snare joins from bar 5 on, and the wood plays four hits on grid=4.
GenScore Critical()
{
    GenScore s{.tempo = 150, .key = "A", .mode = "minor", .chords = "i i VI V | i i iv V | i i VI VII | iv iv V V"};
    s.reverb = 0.18f;
    s.room = 0.5f;
    const char* melody = "1' . 7 . 1' . 5 . | 6 . 5 . 3 . 2 . | 1' . 7 . 1' . 6 . | #7 . 6 . #7 . 5 . |"
                         "3' . 2' . 1' . 5 . | 6 . 5 . 3 . 5 . | 4 . 6 . 1' . 6 . | #7 . 2' . #7 . 5 . |"
                         "1' . 7 . 1' . 5 . | 6 . 5 . 3 . 2 . | 1' . 7 . 1' . 6 . | 7 . 6 . 7 . 2' . |"
                         "4 . 6 . 1' . 6 . | 1' . 6 . 4 . 6 . | #7 . 2' . #7 . 5 . | #7 - - - 5 - #7 -";
    s.tracks = {
        {.kind = "melody", .voice = "lead", .gain = 0.4f, .pan = 0.1f, .octave = 1, .notes = melody, .legato = 0.8f},
        {.kind = "melody", .voice = "pizz", .gain = 0.5f, .pan = -0.25f, .notes = melody},
        {.kind = "bass", .voice = "synthbass", .gain = 0.28f, .notes = "1 1 1 1 1 1 1 1", .legato = 0.5f},
        {.kind = "chord", .voice = "strings", .gain = 0.15f, .grid = 1, .notes = "x"},
        {.kind = "drum", .voice = "wood", .gain = 0.1f, .pan = 0.3f, .grid = 4, .notes = "x x x x", .hz = 1400},
        {.kind = "drum", .voice = "kick", .gain = 0.36f, .notes = "x . . . x . . ."},
        {.kind = "drum", .voice = "snare", .gain = 0.3f, .notes = ". . x . . . x .", .bars = "....xxxxxxxxxxxx"},
        {.kind = "drum",
         .voice = "hat",
         .gain = 0.05f,
         .pan = -0.3f,
         .grid = 16,
         .notes = "x o x o x o x o x o x o x o x o"},
    };
    return s;
}

// Rebrief, in C major at 96, is built like Title. Its melody is doubled in bars 9 to 16, here by
// strings at the written octave against an octave-up electric piano. A celesta arpeggio is also
// limited to SECOND_HALF, while kick, snare and shaker play throughout.
GenScore Rebrief()
{
    GenScore s{.tempo = 96, .key = "C", .mode = "major", .chords = "I iii IV V | I vi ii V | IV V iii vi | ii V I V"};
    s.reverb = 0.3f;
    const char* melody = "5 - 3 - 1' - 5 - | 7 - 5 - 3 - . . | 6 - 1' - 4' - 3' 2' | 2' - - - 7 - 5 - |"
                         "3' - 1' - 5 - 1' - | 6 - 1' - 3' - 1' - | 2' - 1' - 6 - 4 - | 5 - - - . . 5 6 |"
                         "1' - 6 - 4 - 6 - | 7 - 5 - 2' - 7 - | 5 - 7 - 3' - 2' - | 1' - - - 6 - 3 - |"
                         "4 - 6 - 2' - 1' - | 7 - 2' - 5' - 4' - | 3' - - - 1' - 5 - | 2' - - - 7 - 5 -";
    s.tracks = {
        {.kind = "melody", .voice = "epiano", .gain = 0.42f, .pan = 0.1f, .octave = 1, .notes = melody},
        {.kind = "melody", .voice = "strings", .gain = 0.12f, .pan = -0.2f, .notes = melody, .bars = SECOND_HALF},
        {.kind = "chord", .voice = "strings", .gain = 0.16f, .pan = 0.2f, .grid = 1, .notes = "x"},
        {.kind = "arp", .voice = "harp", .gain = 0.18f, .pan = -0.35f, .octave = -1, .notes = "1 5 8 5 3' 5 8 5"},
        {.kind = "bass", .voice = "bass", .gain = 0.34f, .notes = "1 - - 5 8 - 5 -"},
        {.kind = "arp",
         .voice = "celesta",
         .gain = 0.08f,
         .pan = 0.4f,
         .octave = 1,
         .notes = ". 8 . 5 . 8 . 5",
         .bars = SECOND_HALF},
        {.kind = "drum", .voice = "kick", .gain = 0.32f, .notes = "x . . . x . . ."},
        {.kind = "drum", .voice = "snare", .gain = 0.26f, .notes = ". . x . . . x ."},
        {.kind = "drum",
         .voice = "shaker",
         .gain = 0.07f,
         .pan = 0.3f,
         .grid = 16,
         .notes = "x . o . x . o . x . o . x . o ."},
    };
    return s;
}

// GameOver is the only score with loop set to false. Its two melody bars are played note for note
// by strings and celesta, and the choir, bass and timpani use grid=2 patterns of four tokens.
GenScore GameOver()
{
    GenScore s{.tempo = 92, .key = "A", .mode = "minor", .chords = "iv,V i"};
    s.reverb = 0.35f;
    s.room = 0.7f;
    // GenSound's render checks this flag after rendering and rejects any entry that names this
    // score with looping=1.
    s.loop = false;
    s.tracks = {
        {.kind = "melody",
         .voice = "strings",
         .gain = 0.3f,
         .octave = 1,
         .notes = "6 - 4 - 2 - #7, - | 1 - - - - - - -"},
        {.kind = "melody",
         .voice = "celesta",
         .gain = 0.15f,
         .pan = 0.3f,
         .octave = 1,
         .notes = "6 - 4 - 2 - #7, - | 1 - - - - - - -"},
        {.kind = "chord", .voice = "choir", .gain = 0.15f, .grid = 2, .notes = "x x x -"},
        {.kind = "bass", .voice = "bass", .gain = 0.35f, .grid = 2, .notes = "1 1 1 -"},
        {.kind = "drum", .voice = "timpani", .gain = 0.4f, .grid = 2, .notes = "x . . .", .hz = 55},
    };
    return s;
}

// Builds every score once, on the first call, into a function-local static map. C++ runs that
// initialisation only once even when several threads call it. Every later call returns the same
// map, so pointers into it stay valid for the rest of the program. A manifest's score= value must
// match these keys exactly, case included.
const std::map<std::string, GenScore>& Book()
{
    static const std::map<std::string, GenScore> book = {
        {"title", Title()},     {"flower", Flower()},     {"swamp", Swamp()}, {"ocean", Ocean()},
        {"crystal", Crystal()}, {"sky", Sky()},           {"fire", Fire()},   {"critical", Critical()},
        {"rebrief", Rebrief()}, {"gameover", GameOver()},
    };
    return book;
}

} // namespace

namespace GenMusic
{

// Both Book() calls return the same map, so comparing its iterator with end() is valid. An unknown
// name yields nullptr, which GenSound's render turns into a 'no score' error.
const GenScore* find(const std::string& name)
{
    auto it = Book().find(name);
    return it == Book().end() ? nullptr : &it->second;
}

// Returns the names in the map's key order, which is alphabetical: critical, crystal, fire,
// flower, and so on.
std::vector<std::string> names()
{
    std::vector<std::string> out;
    for (const auto& [name, score] : Book())
        out.push_back(name);
    return out;
}

} // namespace GenMusic
