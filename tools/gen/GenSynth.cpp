/*
 * Implements GenMix, a stereo float buffer that either grows to hold what is added to it or folds
 * it round, and the GenSynth front end over the voice table. Voices are looked up by exact name in
 * GenVoiceTable(). renderVoice() sizes a mono buffer to duration plus the voice's tail and lets
 * the voice's function fill it. note() then adds that buffer into a mix at the note's start frame
 * with an equal-power pan, and optionally into a send mix for the reverb. parsePitch() turns note
 * names or plain numbers into Hz.
 */
#include "tools/gen/GenSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "tools/gen/GenManifest.h"
#include "tools/gen/GenSynthVoices.h"

// Samples are interleaved left and right: two floats per frame, all starting at zero.
GenMix::GenMix(size_t frames, bool wrap) : m_frames(frames), m_wrap(wrap), m_samples(frames * 2, 0.0f) {}

// A wrapping mix folds any frame, negative ones included, into its range: with 1000 frames, frame
// 1005 lands at 5 and frame -3 at 997. A one-shot mix drops frames outside it, so callers reserve
// first.
void GenMix::add(long frame, float left, float right)
{
    if (m_frames == 0)
        return;
    if (m_wrap) {
        long n = static_cast<long>(m_frames);
        frame = ((frame % n) + n) % n;
    } else if (frame < 0 || static_cast<size_t>(frame) >= m_frames) {
        return;
    }
    m_samples[static_cast<size_t>(frame) * 2] += left;
    m_samples[static_cast<size_t>(frame) * 2 + 1] += right;
}

// A wrapping mix keeps its length, because its end joins its start; the new frames of a one-shot
// are silent.
void GenMix::reserve(size_t frames)
{
    if (!m_wrap && frames > m_frames) {
        m_frames = frames;
        m_samples.resize(frames * 2, 0.0f);
    }
}

void GenMix::truncate(size_t frames)
{
    if (!m_wrap && frames < m_frames) {
        m_frames = frames;
        m_samples.resize(frames * 2);
    }
}

float GenMix::peak() const
{
    float best = 0;
    for (float s : m_samples)
        best = std::max(best, std::fabs(s));
    return best;
}

void GenMix::scale(float gain)
{
    for (float& s : m_samples)
        s *= gain;
}

namespace
{

// Linear search by exact name; gives nullptr when no voice matches.
const GenVoiceDef* Find(const std::string& voice)
{
    for (const GenVoiceDef& def : GenVoiceTable())
        if (voice == def.name)
            return &def;
    return nullptr;
}

} // namespace

namespace GenSynth
{

const std::vector<VoiceInfo>& voices()
{
    // Built once, on the first call, in the order of the voice table.
    static const std::vector<VoiceInfo> list = [] {
        std::vector<VoiceInfo> out;
        for (const GenVoiceDef& def : GenVoiceTable())
            out.push_back({def.name, def.about});
        return out;
    }();
    return list;
}

bool isVoice(const std::string& voice)
{
    return Find(voice) != nullptr;
}

float midiToHz(int note)
{
    // MIDI note 69 is 440 Hz, and each semitone is a twelfth of an octave: note 60 gives about
    // 261.6 Hz.
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

bool parsePitch(const std::string& text, float& hz)
{
    if (text.empty())
        return false;
    // A leading digit means a plain frequency in Hz, accepted from 0 up to below 20000.
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        return GenManifest::parseFloat(text, hz) && hz >= 0 && hz < 20000;
    }
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G')
        return false;
    int semitone = steps[letter - 'A'];
    size_t i = 1;
    // Only '#' and lowercase 'b' act as accidentals; an octave number of 0 to 8 must follow.
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        semitone += text[i] == '#' ? 1 : -1;
        ++i;
    }
    int octave = 0;
    if (!GenManifest::parseInt(text.substr(i), octave) || octave < 0 || octave > 8)
        return false;
    // C of octave n is MIDI 12 * (n + 1): "C#5" gives 73, about 554 Hz.
    hz = midiToHz(12 * (octave + 1) + semitone);
    return true;
}

float tail(const std::string& voice)
{
    const GenVoiceDef* def = Find(voice);
    return def ? def->tail : 0.0f;
}

std::vector<float> renderVoice(const GenNote& n)
{
    std::vector<float> out;
    const GenVoiceDef* def = Find(n.voice);
    // An unknown voice or a negative duration gives an empty buffer, which note() skips.
    if (!def || n.duration < 0)
        return out;
    GenVoiceArgs args{};
    // A pitch of 0 takes the voice's own, without a glide.
    args.hz = n.hz > 0 ? n.hz : def->defaultHz;
    args.hzEnd = n.hz > 0 ? n.hzEnd : 0.0f;
    args.duration = n.duration;
    args.seed = n.seed;
    args.rate = static_cast<float>(RATE);
    args.tail = def->tail;
    // One sample more than duration plus tail at RATE: a 1 s note with a 0.5 s tail gets 66151
    // samples.
    out.assign(static_cast<size_t>((n.duration + def->tail) * RATE) + 1, 0.0f);
    def->render(args, out);
    return out;
}

void note(GenMix& mix, const GenNote& n, GenMix* send, float sendGain)
{
    std::vector<float> mono = renderVoice(n);
    if (mono.empty())
        return;
    // The start is rounded to the nearest frame; a negative start counts as 0 when reserving.
    const long first = std::lround(n.start * RATE);
    // Makes a one-shot mix long enough for the whole note; a loop mix keeps its length and wraps
    // the note round instead.
    mix.reserve(static_cast<size_t>(std::max(0L, first)) + mono.size());
    if (send)
        send->reserve(static_cast<size_t>(std::max(0L, first)) + mono.size());
    const float pan = std::clamp(n.pan, -1.0f, 1.0f);
    // Equal-power pan: at pan 0 each side gets gain * 0.707, and at pan 1 the right side gets the
    // full gain and the left none.
    const float left = n.gain * std::sqrt(0.5f * (1.0f - pan));
    const float right = n.gain * std::sqrt(0.5f * (1.0f + pan));
    for (size_t i = 0; i < mono.size(); ++i) {
        const long frame = first + static_cast<long>(i);
        mix.add(frame, mono[i] * left, mono[i] * right);
        if (send && sendGain > 0)
            send->add(frame, mono[i] * left * sendGain, mono[i] * right * sendGain);
    }
}

} // namespace GenSynth
