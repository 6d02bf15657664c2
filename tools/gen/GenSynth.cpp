#include "tools/gen/GenSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "tools/gen/GenManifest.h"

GenMix::GenMix(size_t frames, bool wrap) : m_frames(frames), m_wrap(wrap), m_samples(frames * 2, 0.0f) {}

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

void GenMix::reserve(size_t frames)
{
    if (!m_wrap && frames > m_frames) {
        m_frames = frames;
        m_samples.resize(frames * 2, 0.0f);
    }
}

float GenMix::peak() const
{
    float best = 0;
    for (float s : m_samples)
        best = std::max(best, std::fabs(s));
    return best;
}

void GenMix::normalize(float target)
{
    float p = peak();
    if (p <= 0)
        return;
    float k = target / p;
    for (float& s : m_samples)
        s *= k;
}

namespace
{

const float kPi = std::numbers::pi_v<float>;

// A small deterministic noise source (xorshift32), -1..1.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Attack, hold until the duration, then a release; 0 outside.
float Envelope(float t, float duration, float attack, float release)
{
    if (t < 0)
        return 0;
    float level = attack > 0 ? std::min(t / attack, 1.0f) : 1.0f;
    if (t > duration)
        level *= std::max(0.0f, 1.0f - (t - duration) / release);
    return level;
}

void Put(GenMix& mix, float start, size_t i, float value, float pan)
{
    float left = value * std::sqrt(0.5f * (1.0f - pan));
    float right = value * std::sqrt(0.5f * (1.0f + pan));
    long frame = std::lround(start * GenSynth::RATE) + static_cast<long>(i);
    mix.add(frame, left, right);
}

} // namespace

namespace GenSynth
{

bool isVoice(const std::string& voice)
{
    static const char* const voices[] = {"sine", "soft", "square", "bell", "pluck", "noise", "click"};
    return std::find(std::begin(voices), std::end(voices), voice) != std::end(voices);
}

float midiToHz(int note)
{
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

bool parsePitch(const std::string& text, float& hz)
{
    if (text.empty())
        return false;
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        return GenManifest::parseFloat(text, hz) && hz > 0 && hz < 20000;
    }
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G')
        return false;
    int semitone = steps[letter - 'A'];
    size_t i = 1;
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        semitone += text[i] == '#' ? 1 : -1;
        ++i;
    }
    int octave = 0;
    if (!GenManifest::parseInt(text.substr(i), octave) || octave < 0 || octave > 8)
        return false;
    hz = midiToHz(12 * (octave + 1) + semitone);
    return true;
}

float tail(const std::string& voice)
{
    if (voice == "bell")
        return 1.6f;
    if (voice == "pluck")
        return 0.5f;
    if (voice == "soft")
        return 0.35f;
    if (voice == "noise" || voice == "click")
        return 0.02f;
    return 0.08f;
}

void note(GenMix& mix, const std::string& voice, float hz, float start, float duration, float gain, float pan,
          uint32_t seed)
{
    const float rate = static_cast<float>(RATE);
    const float length = duration + tail(voice);
    const size_t count = static_cast<size_t>(std::max(0.0f, length) * rate);
    mix.reserve(static_cast<size_t>(std::lround(start * rate)) + count + 1);
    Noise noise(seed);
    if (voice == "pluck") {
        // A string: a noise-filled delay line, averaged as it goes round.
        size_t period = std::max<size_t>(2, static_cast<size_t>(rate / hz));
        std::vector<float> line(period);
        for (float& s : line)
            s = noise.next();
        for (size_t i = 0; i < count; ++i) {
            size_t k = i % period;
            float out = line[k];
            line[k] = 0.996f * 0.5f * (line[k] + line[(k + 1) % period]);
            float t = i / rate;
            Put(mix, start, i, gain * out * Envelope(t, duration, 0.002f, tail(voice)), pan);
        }
        return;
    }
    float lowpass = 0;
    float cutoff = std::clamp(2.0f * kPi * hz / rate, 0.001f, 1.0f);
    for (size_t i = 0; i < count; ++i) {
        float t = i / rate;
        float phase = 2.0f * kPi * hz * t;
        float v = 0;
        if (voice == "sine") {
            v = std::sin(phase) * Envelope(t, duration, 0.005f, tail(voice));
        } else if (voice == "soft") {
            v = (std::sin(phase) + 0.5f * std::sin(phase * 1.003f) + 0.25f * std::sin(2.0f * phase)) / 1.75f *
                Envelope(t, duration, 0.08f, tail(voice));
        } else if (voice == "square") {
            for (int k = 1; k * hz < 8000.0f; k += 2)
                v += std::sin(k * phase) / k;
            v *= 0.6f * Envelope(t, duration, 0.01f, tail(voice));
        } else if (voice == "bell") {
            static const float ratio[] = {1.0f, 2.0f, 2.76f, 5.4f, 8.93f};
            static const float amp[] = {1.0f, 0.55f, 0.4f, 0.22f, 0.12f};
            for (int k = 0; k < 5; ++k)
                v += amp[k] * std::sin(phase * ratio[k]) * std::exp(-t * (1.6f + 1.4f * ratio[k]) / (0.6f + duration));
            v *= 0.45f * std::min(t / 0.002f, 1.0f) * std::max(0.0f, 1.0f - t / length);
        } else if (voice == "noise") {
            lowpass += cutoff * (noise.next() - lowpass);
            v = lowpass * std::exp(-5.0f * t / std::max(duration, 0.001f)) * Envelope(t, duration, 0.001f, tail(voice));
        } else if (voice == "click") {
            float burst = t < 0.004f ? noise.next() * (1.0f - t / 0.004f) : 0.0f;
            v = 0.6f * burst + 0.8f * std::sin(phase) * std::exp(-t / 0.012f);
            v *= Envelope(t, duration, 0.0005f, tail(voice));
        }
        Put(mix, start, i, gain * v, pan);
    }
}

} // namespace GenSynth
