/*
 * Turns one sound entry of the manifest into an encoded audio file and a short definition text.
 * render checks the entry's keys and ranges first. For music it then renders either a named
 * GenMusic score or a score built from the one-line melody fields; for an effect it renders note
 * strings and optional speech, with a send that feeds reverb. Both paths then get the optional
 * echo, a silence check, loudness levelling and trimming before Ogg Vorbis encoding. Each seed
 * comes from a hash of the entry path. build calls render, writes the two files and reports their
 * paths for GenRun's list.
 */
#include "tools/gen/GenSound.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "tools/gen/GenFile.h"
#include "tools/gen/GenMusic.h"
#include "tools/gen/GenSpeech.h"
#include "tools/gen/GenSynth.h"
#include "tools/gen/GenSynthFx.h"
#include "tools/gen/GenVorbis.h"

namespace
{

// Every key an entry may carry. render rejects any other key before reading values, so a misspelt
// key such as 'lopping' fails instead of being ignored.
const std::vector<std::string> kKeys = {
    "type",       "group",   "looping",     "streaming",   "pan",         "frequency",   "level",
    "loudness",   "quality", "reverb",      "room",        "echo",        "length",      "voice",
    "notes",      "speech",  "speechVoice", "speechPitch", "speechRange", "speechSpeed", "speechAt",
    "speechGain", "score",   "tempo",       "key",         "mode",        "chords",      "melody",
    "lead",       "bass",    "pad",         "arp",         "drums"};

// Folds each byte in with an xor and a multiply that wraps at 32 bits. The unsigned char cast
// stops bytes above 127 from sign-extending, so a given path maps to the same seed whatever the
// signedness of char.
uint32_t Hash(const std::string& text)
{
    uint32_t h = 2166136261u;
    for (char c : text)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Writes the fallback first, so an absent key yields it. A present key must parse as 0 or 1;
// looping=2, for example, fails.
bool Flag(const GenManifestEntry& e, const char* key, int fallback, int& out, std::string& error)
{
    out = fallback;
    if (e.has(key) && (!GenManifest::parseInt(e.get(key), out) || out < 0 || out > 1)) {
        error = std::string(key) + " must be 0 or 1";
        return false;
    }
    return true;
}

// Unlike Flag, this leaves out untouched when the key is absent, so callers set their defaults
// first. The error prints the bounds, e.g. 'level must be 0.01 to 1'.
bool Number(const GenManifestEntry& e, const char* key, float low, float high, float& out, std::string& error)
{
    if (e.has(key) && (!GenManifest::parseFloat(e.get(key), out) || out < low || out > high)) {
        std::ostringstream text;
        text << key << " must be " << low << " to " << high;
        error = text.str();
        return false;
    }
    return true;
}

bool Integer(const GenManifestEntry& e, const char* key, int low, int high, int& out, std::string& error)
{
    if (e.has(key) && (!GenManifest::parseInt(e.get(key), out) || out < low || out > high)) {
        error = std::string(key) + " must be " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    return true;
}

// An empty result passes without a voice check. SimpleScore uses that to leave the arp out, and
// RenderEffect uses it when each note names its own VOICE@.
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

// [VOICE@]PITCH[>PITCH]:START:DURATION[:GAIN[:PAN]]
bool ParseNote(const std::string& text, const std::string& fallbackVoice, GenNote& note, std::string& error)
{
    // An optional VOICE@ prefix replaces the entry's voice, then the colon-separated fields are
    // checked together. For example, 'PITCH:0.5:0.25' gives three parts: start 0.5 and duration
    // 0.25, with gain 1 and pan 0. Six parts, or a start above 30, give the format error.
    const std::string form = "a note is [VOICE@]PITCH[>PITCH]:START:DURATION[:GAIN[:PAN]], not '" + text + "'";
    std::string rest = text;
    note.voice = fallbackVoice;
    size_t at = rest.find('@');
    if (at != std::string::npos) {
        note.voice = rest.substr(0, at);
        rest = rest.substr(at + 1);
        if (!GenSynth::isVoice(note.voice)) {
            error = "the note '" + text + "' names no voice";
            return false;
        }
    }
    if (note.voice.empty()) {
        error = "the note '" + text + "' has no voice (voice=NAME or VOICE@)";
        return false;
    }
    std::vector<std::string> parts = GenManifest::split(rest, ':');
    if (parts.size() < 3 || parts.size() > 5) {
        error = form;
        return false;
    }
    std::vector<std::string> pitch = GenManifest::split(parts[0], '>');
    // These fields are reset before parsing, so gain and pan come out as 1 and 0 when omitted.
    // hzEnd stays 0 unless a second pitch follows '>', and in that case both pitches must be above
    // zero.
    note.hzEnd = 0;
    note.gain = 1;
    note.pan = 0;
    if (pitch.empty() || pitch.size() > 2 || !GenSynth::parsePitch(pitch[0], note.hz) ||
        (pitch.size() == 2 && (!GenSynth::parsePitch(pitch[1], note.hzEnd) || note.hzEnd <= 0 || note.hz <= 0)) ||
        !GenManifest::parseFloat(parts[1], note.start) || !GenManifest::parseFloat(parts[2], note.duration) ||
        (parts.size() > 3 && !GenManifest::parseFloat(parts[3], note.gain)) ||
        (parts.size() > 4 && !GenManifest::parseFloat(parts[4], note.pan)) || note.start < 0 || note.start > 30 ||
        note.duration <= 0 || note.duration > 30 || note.gain < 0 || note.gain > 4 || note.pan < -1 || note.pan > 1) {
        error = form;
        return false;
    }
    return true;
}

bool RenderEffect(const GenManifestEntry& e, float loopLength, std::unique_ptr<GenMix>& mix, GenMix& send,
                  float sendGain, std::string& error)
{
    std::string voice;
    if (!Voice(e, "voice", "", voice, error))
        return false;
    const std::vector<std::string> notes = Words(e.get("notes"));
    if (notes.empty() && !e.has("speech")) {
        error = "an effect needs notes or speech";
        return false;
    }
    // A looping effect gets a buffer of length times RATE frames, so length 2 gives 2 × RATE. A
    // one-shot keeps length 0, so it starts with no frames and the loop flag off.
    const size_t frames = static_cast<size_t>(std::lround(loopLength * GenSynth::RATE));
    mix = std::make_unique<GenMix>(frames, loopLength > 0);
    send = GenMix(frames, loopLength > 0);
    // Each note takes the next seed after the path hash, so consecutive notes get distinct seeds
    // and a rebuild repeats them.
    uint32_t seed = Hash(e.path);
    for (const std::string& text : notes) {
        GenNote note;
        if (!ParseNote(text, voice, note, error))
            return false;
        note.seed = seed++;
        GenSynth::note(*mix, note, &send, sendGain);
    }
    if (e.has("speech")) {
        GenSpeech::Line line;
        line.text = e.get("speech");
        line.voice = e.get("speechVoice", "en-us");
        float at = 0, gain = 1;
        if (!Integer(e, "speechPitch", 0, 100, line.pitch, error) ||
            !Integer(e, "speechRange", 0, 100, line.range, error) ||
            !Integer(e, "speechSpeed", 80, 450, line.speed, error) || !Number(e, "speechAt", 0, 30, at, error) ||
            !Number(e, "speechGain", 0, 4, gain, error))
            return false;
        std::vector<float> words;
        if (!GenSpeech::say(line, Hash(e.path), words, error))
            return false;
        // The speech starts at speechAt times RATE frames. Both buffers are reserved up to the
        // speech's last frame before the samples are added.
        const long first = std::lround(at * GenSynth::RATE);
        mix->reserve(static_cast<size_t>(first) + words.size());
        send.reserve(static_cast<size_t>(first) + words.size());
        // Putting the mono speech equally into both channels at gain × √0.5 each keeps the summed
        // power at gain squared, so the speech sits in the centre at the requested level.
        const float side = gain * std::sqrt(0.5f);
        for (size_t i = 0; i < words.size(); ++i) {
            mix->add(first + static_cast<long>(i), words[i] * side, words[i] * side);
            send.add(first + static_cast<long>(i), words[i] * side * sendGain, words[i] * side * sendGain);
        }
    }
    return true;
}

// The old one-line form of a piece: a melody over one chord a bar.
bool SimpleScore(const GenManifestEntry& e, GenScore& score, std::string& error)
{
    if (!GenManifest::parseInt(e.get("tempo"), score.tempo)) {
        error = "tempo must be 40 to 240 beats a minute";
        return false;
    }
    score.key = e.get("key");
    score.mode = e.get("mode", "major");
    score.chords = e.get("chords");
    size_t bars = 0;
    if (!GenMusic::bars(score, bars, error))
        return false;
    // Bar marks become spaces only for counting: with four bars the melody needs 32 words. The
    // track keeps the original text, '|' marks included.
    std::string melody = e.get("melody");
    std::replace(melody.begin(), melody.end(), '|', ' ');
    const size_t eighths = Words(melody).size();
    if (eighths != bars * 8) {
        error = "the melody has " + std::to_string(eighths) + " eighths for " + std::to_string(bars) + " bars (8 each)";
        return false;
    }
    std::string lead, bass, pad, arp;
    int drums = 0;
    // The defaults give a bell lead, a pluck bass and a soft pad. The arpeggio and the two drum
    // tracks are added only when the entry asks for them.
    if (!Voice(e, "lead", "bell", lead, error) || !Voice(e, "bass", "pluck", bass, error) ||
        !Voice(e, "pad", "soft", pad, error) || !Voice(e, "arp", "", arp, error) || !Flag(e, "drums", 0, drums, error))
        return false;
    score.tracks.push_back({.kind = "melody", .voice = lead, .gain = 0.35f, .pan = 0.1f, .notes = e.get("melody")});
    if (!bass.empty())
        score.tracks.push_back({.kind = "bass", .voice = bass, .gain = 0.5f, .notes = "1 - - - 5 - - -"});
    if (!pad.empty())
        score.tracks.push_back({.kind = "chord", .voice = pad, .gain = 0.2f, .grid = 1, .notes = "x"});
    if (!arp.empty())
        score.tracks.push_back({.kind = "arp", .voice = arp, .gain = 0.12f, .pan = -0.3f, .notes = "1 3 5 8 5 3 5 8"});
    if (drums) {
        score.tracks.push_back({.kind = "drum", .voice = "kick", .gain = 0.4f, .notes = "x . . . x . . ."});
        score.tracks.push_back({.kind = "drum", .voice = "hat", .gain = 0.08f, .notes = ". x . x . x . x"});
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
    const bool music = type == "music";
    // The defaults differ by type. Music takes group 1, looping on, loudness -20 and quality 0.3;
    // an effect takes group 0, looping off, loudness -16 and quality 0.4.
    int group = music ? 1 : 0;
    int looping = 0, streaming = 0, pan = 0, frequency = 0;
    float ceiling = 0.89f, loudness = music ? -20.0f : -16.0f, quality = music ? 0.3f : 0.4f;
    float reverb = 0.0f, room = 0.5f, length = 0;
    if (!Integer(e, "group", 0, 15, group, error) || !Flag(e, "looping", music ? 1 : 0, looping, error) ||
        !Flag(e, "streaming", 0, streaming, error) || !Flag(e, "pan", 0, pan, error) ||
        !Flag(e, "frequency", 0, frequency, error) || !Number(e, "level", 0.01f, 1.0f, ceiling, error) ||
        !Number(e, "loudness", -60.0f, 0.0f, loudness, error) || !Number(e, "quality", -0.1f, 1.0f, quality, error) ||
        !Number(e, "reverb", 0.0f, 1.0f, reverb, error) || !Number(e, "room", 0.0f, 1.0f, room, error) ||
        !Number(e, "length", 0.05f, 120.0f, length, error))
        return false;
    // Music takes its reverb and room from its score, so these keys, and echo as well, are refused
    // for it. length is accepted only for a looping effect, where it sizes the buffer.
    if (music && (e.has("reverb") || e.has("room") || e.has("echo"))) {
        error = "the room of music is its score's";
        return false;
    }
    if (e.has("length") && (music || !looping)) {
        error = "length is for looping effects";
        return false;
    }
    float echoDelay = 0, echoFeedback = 0, echoWet = 0;
    if (e.has("echo")) {
        std::vector<std::string> parts = GenManifest::split(e.get("echo"), ':');
        if (parts.size() != 3 || !GenManifest::parseFloat(parts[0], echoDelay) ||
            !GenManifest::parseFloat(parts[1], echoFeedback) || !GenManifest::parseFloat(parts[2], echoWet) ||
            echoDelay < 0.01f || echoDelay > 2 || echoFeedback < 0 || echoFeedback > 0.9f || echoWet < 0 ||
            echoWet > 1) {
            error = "echo is DELAY:FEEDBACK:WET (0.01..2 s, 0..0.9, 0..1)";
            return false;
        }
    }

    std::unique_ptr<GenMix> mix;
    if (music) {
        // simple lives only in this block, and score may point at it, so score is used only before
        // the block ends.
        GenScore simple;
        const GenScore* score = nullptr;
        if (e.has("score")) {
            score = GenMusic::find(e.get("score"));
            if (!score) {
                error = "no score '" + e.get("score") + "'";
                return false;
            }
        } else {
            if (!SimpleScore(e, simple, error))
                return false;
            score = &simple;
        }
        if (!GenMusic::render(*score, Hash(e.path), mix, error))
            return false;
        // This check runs after rendering, so an entry naming gameover with looping=1 fails only
        // once the piece has been made.
        if (!score->loop && looping) {
            error = "the score '" + e.get("score") + "' rings out once: give looping=0";
            return false;
        }
    } else {
        GenMix send(0, false);
        if (!RenderEffect(e, length, mix, send, 1.0f, error))
            return false;
        // send holds every note and speech sample at send gain 1. It is passed with the main mix
        // to GenFx::reverb, along with the entry's reverb and room.
        GenFx::reverb(send, *mix, reverb, room);
    }
    if (echoWet > 0)
        GenFx::echo(*mix, echoDelay, echoFeedback, echoWet);
    // The check runs before levelling, so an all-zero mix is rejected rather than scaled.
    if (mix->peak() <= 0) {
        error = "the sound is silent";
        return false;
    }
    GenFx::level(*mix, loudness, music ? 0.0f : 0.3f, ceiling);
    GenFx::trimSilence(*mix);

    // The path hash is passed as the encoder's seed, as it is for the synth notes and the speech.
    out.data = GenVorbis::encode(mix->samples(), 2, GenSynth::RATE, quality, Hash(e.path));
    if (out.data.empty()) {
        error = "the Ogg Vorbis encoder failed";
        return false;
    }
    out.seconds = static_cast<double>(mix->frames()) / GenSynth::RATE;
    out.samples = mix->samples();
    std::string definitionPath = "/" + e.path + ".ksn";
    // The extension depends only on whether the path contains 'music/': 'music/title' gives '.mov'
    // and 'sfx/click' gives '.ogg'. The bytes are Ogg Vorbis in both cases.
    out.dataExtension = definitionPath.find("music/") != std::string::npos ? ".mov" : ".ogg";

    std::string& d = out.definition;
    // The definition is plain key=value; lines holding the group and the four flags as integers,
    // e.g. 'looping=1;'.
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
    // Both paths are added to written only after both writes succeed; if the definition write
    // fails, the data file is already written but is not added.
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
