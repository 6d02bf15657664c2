/*
 * Whole-mix effects over GenMix: a freeverb-style reverb fed from a send mix, a ping-pong echo,
 * and loudness tools. For loop mixes, reverb() and echo() first run once through the loop without
 * writing, so their delay lines hold the loop's end when the writing pass starts. For one-shots,
 * they grow the mix to fit the ringing tail. level() measures with rms(), sets a gain capped
 * against the peak and then rounds the peaks with softLimit(). trimSilence() cuts a one-shot
 * shortly after its last audible frame.
 */
#include "tools/gen/GenSynthFx.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/gen/GenSynthDsp.h"

namespace
{

// A Schroeder-Moorer reverb in the tuning of the well-known public-domain
// "freeverb": eight damped combs in parallel, four all-passes in series, per
// channel.
class Reverb
{
  public:
    explicit Reverb(float room)
    {
        // Delay lengths in samples at 44.1 kHz. The right channel's lines are 23 samples longer,
        // so the two sides differ and give the stereo spread.
        static const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int passes[] = {556, 441, 341, 225};
        const int spread = 23;
        for (size_t c = 0; c < 2; ++c) {
            for (size_t k = 0; k < 8; ++k)
                m_comb[c][k].buffer.assign(static_cast<size_t>(combs[k] + (c ? spread : 0)), 0.0f);
            for (size_t k = 0; k < 4; ++k)
                m_pass[c][k].buffer.assign(static_cast<size_t>(passes[k] + (c ? spread : 0)), 0.0f);
        }
        // Room 0..1 maps the comb feedback to 0.7..0.98; the damping stays fixed at 0.25.
        m_feedback = 0.7f + 0.28f * std::clamp(room, 0.0f, 1.0f);
        m_damp = 0.25f;
    }

    // Seconds until the tail has died away (60 dB).
    float tail() const { return 1617.0f / GenSynth::RATE * 3.0f / -std::log10(m_feedback) + 0.1f; }

    void run(float left, float right, float& outLeft, float& outRight)
    {
        // Both channels get the same mono input, scaled down heavily because eight combs are
        // summed. The stereo comes only from the different line lengths.
        const float input = (left + right) * 0.015f;
        outLeft = channel(0, input);
        outRight = channel(1, input);
    }

  private:
    struct Comb {
        std::vector<float> buffer;
        size_t at = 0;
        float store = 0;
    };
    struct Pass {
        std::vector<float> buffer;
        size_t at = 0;
    };

    float channel(size_t c, float input)
    {
        float out = 0;
        for (Comb& comb : m_comb[c]) {
            float y = comb.buffer[comb.at];
            // Each comb low-passes its oldest sample into store with the damping, writes the input
            // plus the damped value times feedback, and adds the undamped sample to the output.
            comb.store = y * (1.0f - m_damp) + comb.store * m_damp;
            comb.buffer[comb.at] = input + comb.store * m_feedback;
            comb.at = (comb.at + 1) % comb.buffer.size();
            out += y;
        }
        for (Pass& pass : m_pass[c]) {
            float y = pass.buffer[pass.at];
            // All-passes with gain 0.5, in series: each one smears the sum without changing its
            // overall spectrum.
            pass.buffer[pass.at] = out + y * 0.5f;
            pass.at = (pass.at + 1) % pass.buffer.size();
            out = y - out;
        }
        return out;
    }

    std::array<std::array<Comb, 8>, 2> m_comb;
    std::array<std::array<Pass, 4>, 2> m_pass;
    float m_feedback;
    float m_damp;
};

} // namespace

namespace GenFx
{

void reverb(const GenMix& send, GenMix& mix, float wet, float room)
{
    if (wet <= 0 || send.frames() == 0)
        return;
    Reverb r(room);
    const std::vector<float>& in = send.samples();
    // A factor of 3 on top of wet, against the small input scale in run().
    const float gain = wet * 3.0f;
    if (send.wraps()) {
        // The first pass only fills the reverb with the loop's sound.
        const size_t n = send.frames();
        for (int pass = 0; pass < 2; ++pass) {
            // Frame f is written only on the second pass, with the state the whole loop left
            // behind, so the reverb of the loop's end sounds at its start.
            for (size_t f = 0; f < n; ++f) {
                float l = 0, rr = 0;
                r.run(in[f * 2], in[f * 2 + 1], l, rr);
                if (pass == 1)
                    mix.add(static_cast<long>(f), l * gain, rr * gain);
            }
        }
        return;
    }
    // A one-shot runs past the end of the send by the reverb's tail, feeding silence. With room
    // 0.5 the feedback is 0.84 and the tail about 1.55 s.
    const size_t n = send.frames() + static_cast<size_t>(r.tail() * GenSynth::RATE);
    mix.reserve(n);
    for (size_t f = 0; f < n; ++f) {
        float l = 0, rr = 0;
        bool inside = f < send.frames();
        r.run(inside ? in[f * 2] : 0.0f, inside ? in[f * 2 + 1] : 0.0f, l, rr);
        mix.add(static_cast<long>(f), l * gain, rr * gain);
    }
}

void echo(GenMix& mix, float delay, float feedback, float wet)
{
    // At least one sample of delay: 0.25 s gives a line of 11025 frames.
    const size_t length = static_cast<size_t>(std::max(0.001f, delay) * GenSynth::RATE);
    feedback = std::clamp(feedback, 0.0f, 0.9f);
    if (wet <= 0 || mix.frames() == 0)
        return;
    if (!mix.wraps()) {
        // Room for the echoes to die away (to 60 dB).
        const float repeats = feedback > 0 ? 3.0f / -std::log10(feedback) : 1.0f;
        mix.reserve(mix.frames() + static_cast<size_t>(repeats * static_cast<float>(length)) + length);
    }
    // A copy made after growing: out is written in place, and the delay lines must be fed from the
    // unprocessed samples.
    const std::vector<float> dry = mix.samples();
    std::vector<float>& out = mix.samples();
    std::array<std::vector<float>, 2> line = {std::vector<float>(length, 0.0f), std::vector<float>(length, 0.0f)};
    size_t at = 0;
    const size_t n = mix.frames();
    // A loop makes a priming pass (pass 0) that only fills the lines; a one-shot starts directly
    // at pass 1.
    for (int pass = mix.wraps() ? 0 : 1; pass < 2; ++pass) {
        for (size_t f = 0; f < n; ++f) {
            float dl = line[0][at], dr = line[1][at];
            // Ping-pong: each side feeds the other.
            line[0][at] = dry[f * 2] + feedback * dr;
            // Only 30 % of the right input enters its line, so the first echo leans left and the
            // later repeats alternate sides through the cross-feed.
            line[1][at] = dry[f * 2 + 1] * 0.3f + feedback * dl;
            at = (at + 1) % length;
            if (pass == 1) {
                out[f * 2] = dry[f * 2] + wet * dl;
                out[f * 2 + 1] = dry[f * 2 + 1] + wet * dr;
            }
        }
    }
}

float rms(const GenMix& mix, float window)
{
    const std::vector<float>& s = mix.samples();
    const size_t n = mix.frames();
    if (n == 0)
        return 0;
    // A window of 0 or less means the whole mix; a window longer than the mix is cut to it.
    size_t w = window > 0 ? static_cast<size_t>(window * GenSynth::RATE) : n;
    w = std::clamp<size_t>(w, 1, n);
    // A running sum of squares of the mono sum over the last w frames; best keeps the largest full
    // window. A 0.3 s window is 13230 frames.
    double sum = 0, best = 0;
    for (size_t f = 0; f < n; ++f) {
        double m = 0.5 * (s[f * 2] + s[f * 2 + 1]);
        sum += m * m;
        if (f >= w) {
            double old = 0.5 * (s[(f - w) * 2] + s[(f - w) * 2 + 1]);
            sum -= old * old;
        }
        if (f + 1 >= w)
            best = std::max(best, sum);
    }
    // The RMS over w frames: a full-scale sine in both channels gives about 0.707.
    return static_cast<float>(std::sqrt(std::max(0.0, best) / static_cast<double>(w)));
}

void softLimit(GenMix& mix, float ceiling)
{
    // With a ceiling of 0.89 the knee is 0.623 and the room 0.267, so a sample of 1.0 becomes
    // about 0.86.
    const float knee = 0.7f * ceiling;
    const float room = ceiling - knee;
    for (float& s : mix.samples()) {
        float a = std::fabs(s);
        if (a > knee)
            s = std::copysign(knee + room * std::tanh((a - knee) / room), s);
    }
}

void level(GenMix& mix, float loudnessDb, float window, float ceiling)
{
    const float now = rms(mix, window);
    const float peak = mix.peak();
    // A silent mix is left untouched, which also avoids dividing by zero.
    if (now <= 0 || peak <= 0)
        return;
    // The gain that brings the RMS to the target: -16 dB is 0.158, so an RMS of 0.05 needs a gain
    // of about 3.17.
    float gain = GenDsp::Decibels(loudnessDb) / now;
    // Capped so that the peak reaches at most 1.26 times the ceiling (2 dB over); softLimit then
    // bends it back under.
    gain = std::min(gain, GenDsp::Decibels(2.0f) * ceiling / peak);
    mix.scale(gain);
    softLimit(mix, ceiling);
}

void trimSilence(GenMix& mix)
{
    if (mix.wraps())
        return;
    const std::vector<float>& s = mix.samples();
    // last is the final frame where either side exceeds 0.001; in a silent mix it stays 0.
    size_t last = 0;
    for (size_t f = 0; f < mix.frames(); ++f)
        if (std::fabs(s[f * 2]) > 1e-3f || std::fabs(s[f * 2 + 1]) > 1e-3f)
            last = f;
    // 441 frames (10 ms) are kept after that frame and faded linearly, reaching zero at the final
    // frame.
    const size_t fade = GenSynth::RATE / 100;
    mix.truncate(std::min(mix.frames(), last + fade));
    std::vector<float>& out = mix.samples();
    const size_t n = mix.frames();
    for (size_t k = 0; k < std::min(fade, n); ++k) {
        const float g = static_cast<float>(k) / static_cast<float>(fade);
        out[(n - 1 - k) * 2] *= g;
        out[(n - 1 - k) * 2 + 1] *= g;
    }
}

} // namespace GenFx
