#include "tools/gen/GenSound.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <sstream>

#include "tools/gen/GenFile.h"
#include "tools/gen/GenSynth.h"
#include "tools/gen/GenVorbis.h"

namespace
{

const std::vector<std::string> kKeys = {"type",    "group", "looping", "streaming", "pan", "frequency", "level",
                                        "quality", "voice", "notes",   "tempo",     "key", "mode",      "chords",
                                        "melody",  "lead",  "bass",    "pad",       "arp", "drums"};

uint32_t Hash(const std::string& text)
{
    uint32_t h = 2166136261u;
    for (char c : text)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

bool Flag(const GenManifestEntry& e, const char* key, int fallback, int& out, std::string& error)
{
    out = fallback;
    if (e.has(key) && (!GenManifest::parseInt(e.get(key), out) || out < 0 || out > 1)) {
        error = std::string(key) + " must be 0 or 1";
        return false;
    }
    return true;
}

bool Voice(const GenManifestEntry& e, const char* key, const std::string& fallback, std::string& out,
           std::string& error)
{
    out = e.get(key, fallback);
    if (!out.empty() && !GenSynth::isVoice(out)) {
        error = std::string(key) + " names no voice: '" + out + "'";
        return false;
    }
    return true;
}

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

bool RenderEffect(const GenManifestEntry& e, GenMix& mix, std::string& error)
{
    std::string voice;
    if (!Voice(e, "voice", "", voice, error))
        return false;
    if (voice.empty()) {
        error = "an effect needs a voice";
        return false;
    }
    std::vector<std::string> notes = Words(e.get("notes"));
    if (notes.empty()) {
        error = "an effect needs notes";
        return false;
    }
    uint32_t seed = Hash(e.path);
    for (const std::string& text : notes) {
        std::vector<std::string> parts = GenManifest::split(text, ':');
        float hz = 0, start = 0, duration = 0, gain = 1;
        if ((parts.size() != 3 && parts.size() != 4) || !GenSynth::parsePitch(parts[0], hz) ||
            !GenManifest::parseFloat(parts[1], start) || !GenManifest::parseFloat(parts[2], duration) ||
            (parts.size() == 4 && !GenManifest::parseFloat(parts[3], gain)) || start < 0 || start > 30 ||
            duration <= 0 || duration > 30) {
            error = "a note is PITCH:START:DURATION[:GAIN], not '" + text + "'";
            return false;
        }
        GenSynth::note(mix, voice, hz, start, duration, gain, 0.0f, seed++);
    }
    return true;
}

struct Scale {
    int tonic = 0; // midi note of the tonic in octave 4
    std::vector<int> steps;
    // Midi note of a scale degree (1-based, may run past 7) with octave shift.
    int degree(int d, int octave) const
    {
        int index = d - 1;
        int oct = octave + (index >= 0 ? index / 7 : (index - 6) / 7);
        int step = ((index % 7) + 7) % 7;
        return tonic + 12 * oct + steps[static_cast<size_t>(step)];
    }
};

bool ParseKey(const std::string& key, const std::string& mode, Scale& scale, std::string& error)
{
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};
    if (key.empty() || key.size() > 2 || key[0] < 'A' || key[0] > 'G' ||
        (key.size() == 2 && key[1] != '#' && key[1] != 'b')) {
        error = "key is a note name such as C, F# or Bb";
        return false;
    }
    int semitone = semis[key[0] - 'A'] + (key.size() == 2 ? (key[1] == '#' ? 1 : -1) : 0);
    scale.tonic = 60 + semitone;
    if (mode == "major")
        scale.steps = {0, 2, 4, 5, 7, 9, 11};
    else if (mode == "minor")
        scale.steps = {0, 2, 3, 5, 7, 8, 10};
    else {
        error = "mode is major or minor";
        return false;
    }
    return true;
}

bool ParseNumeral(std::string text, int& degree)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    static const char* const numerals[] = {"I", "II", "III", "IV", "V", "VI", "VII"};
    for (int i = 0; i < 7; ++i) {
        if (text == numerals[i]) {
            degree = i + 1;
            return true;
        }
    }
    return false;
}

struct MelodyNote {
    int midi = -1; // -1: rest
    int eighths = 1;
    int at = 0;
};

bool ParseMelody(const std::string& text, const Scale& scale, std::vector<MelodyNote>& notes, int& eighths,
                 std::string& error)
{
    eighths = 0;
    for (const std::string& token : Words(text)) {
        if (token == "|")
            continue;
        if (token == "-") {
            if (notes.empty()) {
                error = "the melody starts with a hold";
                return false;
            }
            ++notes.back().eighths;
        } else if (token == ".") {
            notes.push_back({-1, 1, eighths});
        } else {
            if (token[0] < '1' || token[0] > '7') {
                error = "melody tokens are degrees 1-7 with ' or , marks, -, . or |, not '" + token + "'";
                return false;
            }
            int octave = 0;
            for (size_t i = 1; i < token.size(); ++i) {
                if (token[i] == '\'')
                    ++octave;
                else if (token[i] == ',')
                    --octave;
                else {
                    error = "melody tokens are degrees 1-7 with ' or , marks, -, . or |, not '" + token + "'";
                    return false;
                }
            }
            notes.push_back({scale.degree(token[0] - '0', octave), 1, eighths});
        }
        ++eighths;
    }
    return true;
}

bool RenderMusic(const GenManifestEntry& e, std::unique_ptr<GenMix>& mixOut, std::string& error)
{
    int tempo = 0;
    if (!GenManifest::parseInt(e.get("tempo"), tempo) || tempo < 40 || tempo > 240) {
        error = "tempo must be 40 to 240 beats a minute";
        return false;
    }
    Scale scale;
    if (!ParseKey(e.get("key"), e.get("mode", "major"), scale, error))
        return false;
    std::vector<int> chords;
    for (const std::string& numeral : Words(e.get("chords"))) {
        int degree = 0;
        if (!ParseNumeral(numeral, degree)) {
            error = "chords are numerals I to VII, not '" + numeral + "'";
            return false;
        }
        chords.push_back(degree);
    }
    if (chords.empty() || chords.size() > 64) {
        error = "music needs 1 to 64 chords, one per bar";
        return false;
    }
    std::vector<MelodyNote> melody;
    int eighths = 0;
    if (!ParseMelody(e.get("melody"), scale, melody, eighths, error))
        return false;
    if (eighths != static_cast<int>(chords.size()) * 8) {
        error = "the melody has " + std::to_string(eighths) + " eighths for " + std::to_string(chords.size()) +
                " bars (8 each)";
        return false;
    }
    std::string lead, bass, pad, arp;
    int drums = 0;
    if (!Voice(e, "lead", "bell", lead, error) || !Voice(e, "bass", "pluck", bass, error) ||
        !Voice(e, "pad", "soft", pad, error) || !Voice(e, "arp", "", arp, error) || !Flag(e, "drums", 0, drums, error))
        return false;

    const float beat = 60.0f / tempo;
    const float bar = 4 * beat;
    const size_t frames = static_cast<size_t>(std::lround(chords.size() * bar * GenSynth::RATE));
    mixOut = std::make_unique<GenMix>(frames, true);
    GenMix& mix = *mixOut;
    uint32_t seed = Hash(e.path);
    for (size_t b = 0; b < chords.size(); ++b) {
        float t0 = b * bar;
        int root = chords[b];
        int tones[3] = {scale.degree(root, 0), scale.degree(root + 2, 0), scale.degree(root + 4, 0)};
        if (!bass.empty()) {
            GenSynth::note(mix, bass, GenSynth::midiToHz(tones[0] - 24), t0, beat * 1.8f, 0.55f, 0.0f, seed++);
            GenSynth::note(mix, bass, GenSynth::midiToHz(tones[2] - 24), t0 + 2 * beat, beat * 1.8f, 0.45f, 0.0f,
                           seed++);
        }
        if (!pad.empty()) {
            for (int k = 0; k < 3; ++k)
                GenSynth::note(mix, pad, GenSynth::midiToHz(tones[k] - 12), t0, bar - 0.05f, 0.12f, -0.3f + 0.3f * k,
                               seed++);
        }
        if (!arp.empty()) {
            static const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
            for (int i = 0; i < 8; ++i) {
                int midi = pattern[i] == 3 ? tones[0] + 12 : tones[pattern[i]];
                GenSynth::note(mix, arp, GenSynth::midiToHz(midi), t0 + i * beat / 2, beat * 0.45f, 0.12f,
                               (i % 2 == 0) ? -0.4f : 0.4f, seed++);
            }
        }
        if (drums) {
            for (int i = 0; i < 8; ++i) {
                if (i % 2 == 1)
                    GenSynth::note(mix, "noise", 7000.0f, t0 + i * beat / 2, 0.05f, 0.10f, 0.2f, seed++);
                if (i == 0 || i == 4)
                    GenSynth::note(mix, "sine", 55.0f, t0 + i * beat / 2, 0.12f, 0.35f, 0.0f, seed++);
            }
        }
    }
    for (const MelodyNote& n : melody) {
        if (n.midi < 0)
            continue;
        GenSynth::note(mix, lead, GenSynth::midiToHz(n.midi), n.at * beat / 2, n.eighths * beat / 2 * 0.95f, 0.35f,
                       0.1f, seed++);
    }
    return true;
}

} // namespace

namespace GenSound
{

bool render(const GenManifestEntry& e, Output& out, std::string& error)
{
    std::string unknown;
    if (!e.onlyKeys(kKeys, unknown)) {
        error = "unknown field '" + unknown + "'";
        return false;
    }
    std::string type = e.get("type");
    if (type != "effect" && type != "music") {
        error = "type must be effect or music";
        return false;
    }
    bool music = type == "music";
    int group = music ? 1 : 0;
    if (e.has("group") && (!GenManifest::parseInt(e.get("group"), group) || group < 0 || group > 15)) {
        error = "group must be 0 to 15";
        return false;
    }
    int looping = 0, streaming = 0, pan = 0, frequency = 0;
    if (!Flag(e, "looping", music ? 1 : 0, looping, error) || !Flag(e, "streaming", 0, streaming, error) ||
        !Flag(e, "pan", 0, pan, error) || !Flag(e, "frequency", 0, frequency, error))
        return false;
    float level = music ? 0.7f : 0.8f;
    if (e.has("level") && (!GenManifest::parseFloat(e.get("level"), level) || level <= 0 || level > 1)) {
        error = "level must be above 0 and at most 1";
        return false;
    }
    float quality = music ? 0.3f : 0.4f;
    if (e.has("quality") &&
        (!GenManifest::parseFloat(e.get("quality"), quality) || quality < -0.1f || quality > 1.0f)) {
        error = "quality must be -0.1 to 1";
        return false;
    }

    std::unique_ptr<GenMix> mix;
    if (music) {
        if (!RenderMusic(e, mix, error))
            return false;
    } else {
        mix = std::make_unique<GenMix>(0, false);
        if (!RenderEffect(e, *mix, error))
            return false;
        mix->reserve(mix->frames() + GenSynth::RATE / 50); // a short silence at the end
    }
    if (mix->peak() <= 0) {
        error = "the sound is silent";
        return false;
    }
    mix->normalize(level);
    out.data = GenVorbis::encode(mix->samples(), 2, GenSynth::RATE, quality, Hash(e.path));
    if (out.data.empty()) {
        error = "the Ogg Vorbis encoder failed";
        return false;
    }
    out.seconds = static_cast<double>(mix->frames()) / GenSynth::RATE;
    std::string definitionPath = "/" + e.path + ".ksn";
    out.dataExtension = definitionPath.find("music/") != std::string::npos ? ".mov" : ".ogg";

    std::string& d = out.definition;
    d = "; Made by tools/makesounds from tools/gamedata/sounds.manifest: change the manifest, not this file.\n";
    d += "groupId=" + std::to_string(group) + ";\n";
    d += "looping=" + std::to_string(looping) + ";\n";
    d += "streaming=" + std::to_string(streaming) + ";\n";
    d += "panControl=" + std::to_string(pan) + ";\n";
    d += "frequencyControl=" + std::to_string(frequency) + ";\n";
    return true;
}

bool build(const GenManifestEntry& entry, const std::filesystem::path& dataDir,
           std::vector<std::filesystem::path>& written, std::string& error)
{
    Output out;
    if (!render(entry, out, error))
        return false;
    std::filesystem::path base = dataDir / entry.path;
    if (!GenFile::writeIfChanged(base.string() + out.dataExtension, out.data) ||
        !GenFile::writeIfChanged(base.string() + ".ksn", out.definition)) {
        error = "cannot write the files of " + base.string();
        return false;
    }
    written.push_back(base.string() + out.dataExtension);
    written.push_back(base.string() + ".ksn");
    return true;
}

} // namespace GenSound
