/*
 * Turns a GenScore into rendered audio. The key and mode give a tonic and a scale, the chord
 * string becomes the chords of each bar, and each track's note tokens are read step by step
 * against them and sent to GenSynth as timed notes. An Arranger holds references to the score, key
 * and chords for the whole render, so these must outlive it. Each track's timing and gain wobble
 * and its note seeds come from the render seed and the track index. render checks tempo and beats,
 * plays every track into a dry mix and a reverb send, and then reverbs the send into the dry mix;
 * bars runs only the key and chord parsing.
 */
#include "tools/gen/GenMusic.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "tools/gen/GenSynthDsp.h"
#include "tools/gen/GenSynthFx.h"

namespace
{

// Bar lines only help the reader: they count as blanks.
std::vector<std::string> Tokens(std::string text)
{
    // Bar marks become blanks before splitting, so "1 2|3" and "1 2 | 3" give the same three
    // tokens, and runs of whitespace give no empty tokens.
    std::replace(text.begin(), text.end(), '|', ' ');
    std::istringstream in(text);
    std::vector<std::string> out;
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// tonic is a MIDI note and steps holds the seven semitone offsets of the mode's scale. ParseKey
// fills steps and degree indexes it, so a Key must go through ParseKey before use.
struct Key {
    int tonic = 60; // midi
    std::vector<int> steps;
    // Semitones above the tonic of a scale degree (1-based, any octave).
    int degree(int d) const
    {
        int index = d - 1;
        // Floor division handles degrees below 1. For d=0, index is -1, octave is (-7)/7 = -1 and
        // step is 6, so in major the result is -12+11 = -1. For d=8, octave is 1 and step is 0,
        // giving 12.
        int octave = index >= 0 ? index / 7 : (index - 6) / 7;
        int step = ((index % 7) + 7) % 7;
        return 12 * octave + steps[static_cast<size_t>(step)];
    }
};

bool ParseKey(const GenScore& s, Key& key, std::string& error)
{
    // Semitones above C of the letters A to G, indexed by k[0]-'A'.
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};
    const std::string& k = s.key;
    if (k.empty() || k.size() > 2 || k[0] < 'A' || k[0] > 'G' || (k.size() == 2 && k[1] != '#' && k[1] != 'b')) {
        error = "key is a note name such as C, F# or Bb";
        return false;
    }
    // A trailing # or b moves the letter by one semitone.
    int semitone = semis[k[0] - 'A'] + (k.size() == 2 ? (k[1] == '#' ? 1 : -1) : 0);
    // Anything from 9 up drops an octave, so the tonic lands in 57..68. Bb gives 10, then -2, so
    // the tonic is 58. Cb gives -1, so the tonic is 59. B# gives 12, then 0, so the tonic is 60.
    if (semitone >= 9)
        semitone -= 12;
    key.tonic = 60 + semitone;
    struct Mode {
        const char* name;
        std::vector<int> steps;
    };
    static const Mode modes[] = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},      {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},     {"lydian", {0, 2, 4, 6, 7, 9, 11}},
        {"mixolydian", {0, 2, 4, 5, 7, 9, 10}}, {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
        {"harmonic", {0, 2, 3, 5, 7, 8, 11}},
    };
    // Mode names match exactly and case-sensitively. An unknown mode leaves key.steps untouched.
    for (const Mode& m : modes) {
        if (s.mode == m.name) {
            key.steps = m.steps;
            return true;
        }
    }
    error = "mode is major, minor, dorian, lydian, mixolydian, phrygian or harmonic";
    return false;
}

struct Chord {
    int root = 0;           // semitones above the tonic
    std::vector<int> tones; // semitones above the root: root, third, fifth[, seventh]
};

bool ParseChord(const std::string& token, const Key& key, Chord& chord)
{
    size_t i = 0;
    int shift = 0;
    // A leading b or # counts as a shift only when more follows and the second character is not B
    // or b. Otherwise the numeral is read from the first character.
    if (i < token.size() && (token[i] == 'b' || token[i] == '#') && token.size() > 1 &&
        std::toupper(static_cast<unsigned char>(token[1])) != 'B') {
        shift = token[i] == '#' ? 1 : -1;
        ++i;
    }
    size_t start = i;
    while (i < token.size() && (std::toupper(static_cast<unsigned char>(token[i])) == 'I' ||
                                std::toupper(static_cast<unsigned char>(token[i])) == 'V'))
        ++i;
    std::string numeral = token.substr(start, i - start);
    if (numeral.empty())
        return false;
    const bool major = std::isupper(static_cast<unsigned char>(numeral[0])) != 0;
    for (char& c : numeral)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const char* const numerals[] = {"I", "II", "III", "IV", "V", "VI", "VII"};
    int degree = 0;
    // Only the seven exact numerals match. A run such as IIII or VV leaves degree at 0, and the
    // token fails.
    for (int d = 0; d < 7; ++d)
        if (numeral == numerals[d])
            degree = d + 1;
    if (degree == 0)
        return false;
    // The root comes from the key's scale, so "bVII" in C major has root 11-1 = 10.
    chord.root = key.degree(degree) + shift;
    int third = major ? 4 : 3, fifth = 7;
    // o forces a diminished triad (3, 6) and + an augmented one (4, 8), whatever the numeral's
    // case.
    if (i < token.size() && token[i] == 'o') {
        third = 3;
        fifth = 6;
        ++i;
    } else if (i < token.size() && token[i] == '+') {
        third = 4;
        fifth = 8;
        ++i;
    }
    std::string suffix = token.substr(i);
    chord.tones = {0, third, fifth};
    // A 7 on a diminished triad adds 9, and otherwise adds 10, so "ii7" gives {0,3,7,10}. sus2 and
    // sus4 replace the third. Any other leftover text rejects the chord.
    if (suffix == "7")
        chord.tones.push_back(fifth == 6 ? 9 : 10);
    else if (suffix == "maj7")
        chord.tones.push_back(11);
    else if (suffix == "sus2")
        chord.tones[1] = 2;
    else if (suffix == "sus4")
        chord.tones[1] = 5;
    else if (suffix == "add9")
        chord.tones.push_back(14);
    else if (!suffix.empty())
        return false;
    return true;
}

// The chords of each bar.
bool ParseChords(const GenScore& s, const Key& key, std::vector<std::vector<Chord>>& bars, std::string& error)
{
    // Each blank-separated token is one bar. Commas inside a token split that bar among several
    // chords, so "I,V" gives a bar of two chords.
    for (const std::string& token : Tokens(s.chords)) {
        std::vector<Chord> bar;
        std::string part;
        std::istringstream in(token);
        while (std::getline(in, part, ',')) {
            Chord c;
            if (!ParseChord(part, key, c)) {
                error = "chords are numerals I to VII with an optional o, +, 7, maj7, sus2, sus4 or add9, not '" +
                        part + "'";
                return false;
            }
            bar.push_back(c);
        }
        if (bar.empty()) {
            error = "an empty chord in '" + token + "'";
            return false;
        }
        bars.push_back(bar);
    }
    // The piece holds 1 to 64 bars, so an empty chord string fails here.
    if (bars.empty() || bars.size() > 64) {
        error = "music needs 1 to 64 chords, one per bar";
        return false;
    }
    return true;
}

// Moves a pitch by octaves into [low, low + 11].
int Fold(int midi, int low)
{
    // Fold(40, 54) adds 12 twice, reaching 64, which lies in [54, 65]. Each pass moves toward the
    // window, so the loops end.
    while (midi < low)
        midi += 12;
    while (midi >= low + 12)
        midi -= 12;
    return midi;
}

// A played token: its pitch choice and its strength.
struct Token {
    // REST and HOLD sound nothing themselves. A HOLD lengthens the NOTE before it through the held
    // count in play.
    enum Type { REST, HOLD, NOTE } type = REST;
    int value = 0; // melody: semitones above the tonic; chord tone: semitones above the root
    float accent = 1.0f;
};

bool ParseAccent(std::string& text, float& accent)
{
    // A trailing ! gives 1.3 times the gain and ? gives 0.5. The result is false when only the
    // mark was present, so a bare "!" is not a note.
    accent = 1.0f;
    if (!text.empty() && (text.back() == '!' || text.back() == '?')) {
        accent = text.back() == '!' ? 1.3f : 0.5f;
        text.pop_back();
    }
    return !text.empty();
}

// Each ' adds an octave and each , subtracts one, so "5'," nets 0. Any other trailing character
// clears ok, which fails the token.
int Octaves(const std::string& text, size_t from, bool& ok)
{
    int octave = 0;
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == '\'')
            ++octave;
        else if (text[i] == ',')
            --octave;
        else
            ok = false;
    }
    return octave;
}

bool ParseToken(const std::string& kind, std::string text, const Key& key, const Chord* chord, Token& out)
{
    if (text == "-") {
        out.type = Token::HOLD;
        return true;
    }
    if (text == ".") {
        out.type = Token::REST;
        return true;
    }
    out.type = Token::NOTE;
    // Drum and chord tokens carry no pitch: x gives 1.0, X gives 1.3 and o gives 0.45. Chord
    // pitches come from the bar's chord in play.
    if (kind == "drum" || kind == "chord") {
        if (text == "x" || text == "X" || text == "o") {
            out.accent = text == "X" ? 1.3f : text == "o" ? 0.45f : 1.0f;
            return true;
        }
        return false;
    }
    if (!ParseAccent(text, out.accent))
        return false;
    bool ok = true;
    if (kind == "melody") {
        size_t i = 0;
        int shift = 0;
        // text is non-empty here because ParseAccent returned true. "#4'" in C major gives 5+1+12
        // = 18 semitones above the tonic.
        if (text[0] == '#' || text[0] == 'b') {
            shift = text[0] == '#' ? 1 : -1;
            ++i;
        }
        if (i >= text.size() || text[i] < '1' || text[i] > '7')
            return false;
        out.value = key.degree(text[i] - '0') + shift + 12 * Octaves(text, i + 1, ok);
        return ok;
    }
    // A chord tone.
    int interval = 0;
    // Chord-tone digits read the current chord's tones, so sus chords and diminished fifths carry
    // through. When no chord is given, 4 and 7 are used instead.
    switch (text[0]) {
    case '1':
        interval = 0;
        break;
    case '3':
        interval = chord ? chord->tones[1] : 4;
        break;
    case '5':
        interval = chord ? chord->tones[2] : 7;
        break;
    case '7':
        // The seventh is used only when the chord has a fourth tone below 12. The 14 of add9 does
        // not qualify, so a 7 on a triad or an add9 chord plays the octave.
        interval = chord && chord->tones.size() > 3 && chord->tones[3] < 12 ? chord->tones[3] : 12;
        break;
    case '8':
        interval = 12;
        break;
    case '9':
        interval = 14;
        break;
    default:
        return false;
    }
    out.value = interval + 12 * Octaves(text, 1, ok);
    return ok;
}

// These are per-kind fallbacks. center is the register that bass, arp and chord pitches fold into,
// and legato and reverb apply when the track leaves its own unset. The centers of melody and drum
// are never read.
struct KindDefaults {
    const char* kind;
    int center; // midi the register centres on
    float legato;
    float reverb;
};

const KindDefaults* Defaults(const std::string& kind)
{
    static const KindDefaults kinds[] = {
        {"melody", 0, 0.92f, 0.3f}, {"bass", 40, 0.85f, 0.05f}, {"chord", 60, 1.0f, 0.4f},
        {"arp", 60, 0.9f, 0.35f},   {"drum", 0, 1.0f, 0.1f},
    };
    for (const KindDefaults& k : kinds)
        if (kind == k.kind)
            return &k;
    // An unknown kind gives null, and play reports that as an error.
    return nullptr;
}

class Arranger
{
  public:
    // The Arranger keeps references, not copies, of the score, key and chords.
    Arranger(const GenScore& s, const Key& key, const std::vector<std::vector<Chord>>& chords, uint32_t seed)
        : m_score(s), m_key(key), m_chords(chords), m_seed(seed)
    {
        // This is seconds per bar: 4 beats at 120 bpm gives 4*60/120 = 2 s. tempo must be
        // non-zero, and render checks 40..240 first.
        m_bar = static_cast<float>(s.beats) * 60.0f / static_cast<float>(s.tempo);
    }

    bool play(const GenTrack& track, size_t index, GenMix& mix, GenMix& send, std::string& error)
    {
        const KindDefaults* kind = Defaults(track.kind);
        if (!kind) {
            error = "track " + std::to_string(index) + ": kind is melody, bass, chord, arp or drum";
            return false;
        }
        if (!GenSynth::isVoice(track.voice)) {
            error = "track " + std::to_string(index) + ": no voice '" + track.voice + "'";
            return false;
        }
        if (track.grid < 1 || track.grid > 48) {
            error = "track " + std::to_string(index) + ": grid is 1 to 48 steps a bar";
            return false;
        }
        const std::vector<std::string> tokens = Tokens(track.notes);
        const size_t bars = m_chords.size();
        const size_t steps = bars * static_cast<size_t>(track.grid);
        // The note list repeats to fill bars*grid steps, so its length must divide that count. For
        // example, 2 bars on grid 8 accept 1, 2, 4, 8 or 16 tokens.
        if (tokens.empty() || steps % tokens.size() != 0) {
            error = "track " + std::to_string(index) + ": " + std::to_string(tokens.size()) +
                    " notes do not divide its " + std::to_string(steps) + " steps";
            return false;
        }
        // Only x and . are kept from bars, so blanks and | may separate the marks. A non-empty
        // mask needs exactly one mark per bar.
        std::string mask;
        for (char c : track.bars)
            if (c == 'x' || c == '.')
                mask += c;
        if (!mask.empty() && mask.size() != bars) {
            error = "track " + std::to_string(index) + ": its bars give " + std::to_string(mask.size()) +
                    " marks for " + std::to_string(bars) + " bars";
            return false;
        }
        const float step = m_bar / static_cast<float>(track.grid);
        // A legato of 0 or below, or a reverb below 0, falls back to the kind's value.
        const float legato = track.legato > 0 ? track.legato : kind->legato;
        const float sendGain = track.reverb >= 0 ? track.reverb : kind->reverb;
        // Each track's noise stream and note seed base depend only on the render seed and its own
        // index, so adding a later track leaves earlier tracks unchanged.
        GenDsp::Noise human(m_seed ^ (static_cast<uint32_t>(index + 1) * 0x9e3779b9u));
        uint32_t seed = m_seed + static_cast<uint32_t>(index) * 7919u;

        for (size_t s = 0; s < steps; ++s) {
            const size_t bar = s / static_cast<size_t>(track.grid);
            const float inBar =
                static_cast<float>(s % static_cast<size_t>(track.grid)) / static_cast<float>(track.grid);
            // Several chords in one bar share its steps equally. Two chords on grid 8 give steps
            // 0-3 to the first and 4-7 to the second, and min keeps the index in range.
            const std::vector<Chord>& barChords = m_chords[bar];
            const Chord& chord = barChords[std::min(barChords.size() - 1,
                                                    static_cast<size_t>(inBar * static_cast<float>(barChords.size())))];
            Token token;
            // Tokens are re-read at every step against that step's chord, so a repeated chord-tone
            // pattern follows the progression.
            if (!ParseToken(track.kind, tokens[s % tokens.size()], m_key, &chord, token)) {
                error = "track " + std::to_string(index) + ": cannot read '" + tokens[s % tokens.size()] + "'";
                return false;
            }
            // Only NOTE tokens start a sound. Muted bars still advance time.
            if (token.type != Token::NOTE || (!mask.empty() && mask[bar] == '.'))
                continue;
            // This counts the "-" tokens that follow, wrapping around the note list, and caps the
            // count at steps.
            size_t held = 1;
            while (held < steps && tokens[(s + held) % tokens.size()] == "-")
                ++held;

            // The start time in seconds is the bar offset plus the step's place in the bar, plus
            // swing and a jitter of 0.002 s (drums) or 0.004 s times a noise value.
            float start = static_cast<float>(bar) * m_bar + inBar * m_bar + swing(track.grid, s, step);
            float jitter = track.kind == "drum" ? 0.002f : 0.004f;
            start += jitter * human.next();
            // A one-shot note cannot start before 0, but a looped note may keep a negative start.
            if (!m_score.loop)
                start = std::max(0.0f, start);
            const float gain = track.gain * token.accent * (1.0f + 0.06f * human.next());
            // Duration covers the note and its holds: held 3 on a 0.25 s step with legato 0.9
            // gives 0.675 s.
            const float duration = static_cast<float>(held) * step * legato;

            std::vector<int> pitches;
            const int tonic = m_key.tonic;
            const int root = tonic + chord.root;
            // A melody pitch counts up from the tonic. Bass and arp fold the chord root into a
            // window below their center and then add the interval; at octave 0 the bass window is
            // [35, 46]. Chord tracks fold every tone into [54, 65] and sort them.
            if (track.kind == "melody") {
                pitches.push_back(tonic + 12 * track.octave + token.value);
            } else if (track.kind == "bass") {
                pitches.push_back(Fold(root, kind->center + 12 * track.octave - 5) + token.value);
            } else if (track.kind == "arp") {
                pitches.push_back(Fold(root, kind->center + 12 * track.octave - 6) + token.value);
            } else if (track.kind == "chord") {
                for (int tone : chord.tones)
                    pitches.push_back(Fold(root + tone, kind->center + 12 * track.octave - 6));
                std::sort(pitches.begin(), pitches.end());
            }

            GenNote n;
            n.voice = track.voice;
            n.duration = duration;
            n.start = start;
            // Drums have no pitch, so the track's hz is passed on unchanged.
            if (pitches.empty()) {
                n.hz = track.hz;
                n.gain = gain;
                n.pan = track.pan;
                n.seed = seed++;
                GenSynth::note(mix, n, &send, sendGain);
                continue;
            }
            for (size_t k = 0; k < pitches.size(); ++k) {
                n.hz = GenSynth::midiToHz(pitches[k]);
                // Chord tones start strum seconds apart.
                n.start = start + track.strum * static_cast<float>(k);
                // The tones share the gain by 1/sqrt(n), so four tones play at half the gain each.
                n.gain = gain / std::sqrt(static_cast<float>(pitches.size()));
                // Tones fan out 0.2 apart around the track's pan, so three tones at pan 0 sit at
                // -0.2, 0 and 0.2, clamped to [-1, 1].
                n.pan =
                    std::clamp(track.pan + 0.2f * (static_cast<float>(k) - 0.5f * (pitches.size() - 1)), -1.0f, 1.0f);
                // Each sounded note takes the next seed, so no two notes of a track share one.
                n.seed = seed++;
                GenSynth::note(mix, n, &send, sendGain);
            }
        }
        return true;
    }

    float length() const { return m_bar * static_cast<float>(m_chords.size()); }

  private:
    // Off-beat eighths come late by the swing.
    float swing(int grid, size_t s, float step) const
    {
        // Swing applies only to grids divisible by 8. Only the first step of each odd eighth
        // moves: grid 16 with swing 0.5 delays steps 2, 6, 10 and so on by 0.5*2 steps.
        if (m_score.swing <= 0 || grid % 8 != 0)
            return 0;
        const size_t perEighth = static_cast<size_t>(grid / 8);
        if (s % perEighth != 0 || (s / perEighth) % 2 == 0)
            return 0;
        return m_score.swing * step * static_cast<float>(perEighth);
    }

    const GenScore& m_score;
    const Key& m_key;
    const std::vector<std::vector<Chord>>& m_chords;
    uint32_t m_seed;
    float m_bar;
};

} // namespace

namespace GenMusic
{

// Only key, mode and chords are checked. Tempo, beats and tracks are not, so true here does not
// mean render will succeed.
bool bars(const GenScore& score, size_t& count, std::string& error)
{
    Key key;
    std::vector<std::vector<Chord>> chords;
    if (!ParseKey(score, key, error) || !ParseChords(score, key, chords, error))
        return false;
    count = chords.size();
    return true;
}

bool render(const GenScore& score, uint32_t seed, std::unique_ptr<GenMix>& out, std::string& error)
{
    if (score.tempo < 40 || score.tempo > 240) {
        error = "tempo must be 40 to 240 beats a minute";
        return false;
    }
    if (score.beats < 2 || score.beats > 12) {
        error = "a bar has 2 to 12 beats";
        return false;
    }
    Key key;
    std::vector<std::vector<Chord>> chords;
    if (!ParseKey(score, key, error) || !ParseChords(score, key, chords, error))
        return false;
    if (score.tracks.empty()) {
        error = "music needs a track";
        return false;
    }
    Arranger arranger(score, key, chords, seed);
    // The frame count is the piece's length in seconds times GenSynth::RATE, rounded to the
    // nearest frame.
    const size_t frames = static_cast<size_t>(std::lround(arranger.length() * GenSynth::RATE));
    // A loop gets mixes of exactly the piece's frames. A one-shot starts at 0 frames and reserves
    // the piece's length.
    out = std::make_unique<GenMix>(score.loop ? frames : 0, score.loop);
    GenMix send(score.loop ? frames : 0, score.loop);
    if (!score.loop)
        out->reserve(frames);
    // Tracks play in order. The first failing track stops the render, leaving out partly filled.
    for (size_t i = 0; i < score.tracks.size(); ++i)
        if (!arranger.play(score.tracks[i], i, *out, send, error))
            return false;
    // The send is reserved to the dry mix's final frame count before the reverb reads it into out.
    if (!score.loop)
        send.reserve(out->frames());
    GenFx::reverb(send, *out, score.reverb, score.room);
    return true;
}

} // namespace GenMusic
