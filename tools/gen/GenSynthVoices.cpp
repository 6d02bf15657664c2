/*
 * Sample generators for the named voices, plus the table that gives each voice's name,
 * description, function, release tail and default pitch. Each voice fills a buffer that
 * renderVoice() has already sized to duration plus tail at a.rate, and most compute sample i from
 * t = i / rate. Held voices shape their level with GenDsp::Adsr released at a.duration. Struck
 * voices and drums fall off by fixed exponentials and end with EndFade. Noise comes from
 * GenDsp::Noise seeded with the note's seed, so the same arguments always give the same samples.
 * Families share one body (String, Ensemble, Struck, Cymbal, Drum, CallVoice), and small wrappers
 * only pass in its parameters.
 */
#include "tools/gen/GenSynthVoices.h"

#include <array>
#include <cmath>

#include "tools/gen/GenSynthDsp.h"

using namespace GenDsp;

namespace
{

// The pitch of a note sample by sample: constant, or an exponential glide
// from hz to hzEnd over the note's duration.
struct Glide {
    // Kept in double so that many thousands of multiplications by mul stay accurate.
    double f;
    double mul = 1.0;
    size_t left = 0;
    explicit Glide(const GenVoiceArgs& a) : f(a.hz)
    {
        if (a.hzEnd > 0 && a.duration > 0) {
            // mul is the per-sample ratio that brings f to hzEnd after left steps: 440 to 880 Hz
            // over 1 s at 44100 gives mul = 2^(1/44100). After that, f holds at hzEnd.
            left = std::max<size_t>(1, static_cast<size_t>(a.duration * a.rate));
            mul = std::pow(static_cast<double>(a.hzEnd) / a.hz, 1.0 / static_cast<double>(left));
        }
    }
    float next()
    {
        float v = static_cast<float>(f);
        if (left) {
            f *= mul;
            --left;
        }
        return v;
    }
};

// A delayed vibrato: depth (a fraction of the pitch) fades in after delay.
float Vibrato(float t, float rate, float depth, float delay)
{
    if (t < delay)
        return 1.0f;
    // The depth ramps in over 0.3 s after the delay; a depth of 0.006 at 5 Hz then moves the pitch
    // by ±0.6 %.
    float ramp = std::min(1.0f, (t - delay) / 0.3f);
    return 1.0f + depth * ramp * std::sin(TWO_PI * rate * t);
}

// The fade of the last samples of a struck voice, so that it ends at 0.
float EndFade(size_t i, size_t count, float rate)
{
    // The last 0.02 s (882 samples at 44100) ramp linearly down towards 0; every earlier sample
    // passes with gain 1.
    size_t fade = static_cast<size_t>(0.02f * rate);
    return i + fade >= count ? static_cast<float>(count - i) / static_cast<float>(fade) : 1.0f;
}

void Sine(const GenVoiceArgs& a, std::vector<float>& out)
{
    Glide g(a);
    Phase ph;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        ph.step(g.next(), a.rate);
        // Decay 1 with sustain 1 makes this a 5 ms attack, full level while held, then a release
        // over the tail.
        out[i] = std::sin(TWO_PI * ph.p) * Adsr(t, a.duration, 0.005f, 1, 1, a.tail);
    }
}

void Soft(const GenVoiceArgs& a, std::vector<float>& out)
{
    Glide g(a);
    Phase p1, p2, p3;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float f = g.next();
        p1.step(f, a.rate);
        p2.step(f * 1.003f, a.rate);
        p3.step(f * 2.0f, a.rate);
        // The fundamental, a copy 0.3 % sharp that beats against it, and the octave. Dividing by
        // 1.75 (1 + 0.5 + 0.25) keeps the sum within ±1.
        float v = std::sin(TWO_PI * p1.p) + 0.5f * std::sin(TWO_PI * p2.p) + 0.25f * std::sin(TWO_PI * p3.p);
        out[i] = v / 1.75f * Adsr(t, a.duration, 0.08f, 1, 1, a.tail);
    }
}

void SquareVoice(const GenVoiceArgs& a, std::vector<float>& out)
{
    Glide g(a);
    Phase ph;
    Svf lp;
    // The cutoff is set once, at six times the starting pitch with at most 5 kHz, so a glide does
    // not move it.
    lp.set(std::min(a.hz * 6.0f, 5000.0f), 0.7f, a.rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float dt = ph.step(g.next(), a.rate);
        lp.run(Square(ph.p, dt));
        out[i] = 0.7f * lp.low * Adsr(t, a.duration, 0.01f, 1, 1, a.tail);
    }
}

void Bell(const GenVoiceArgs& a, std::vector<float>& out)
{
    static const float ratio[] = {1.0f, 2.0f, 2.76f, 5.4f, 8.93f};
    static const float amp[] = {1.0f, 0.55f, 0.4f, 0.22f, 0.12f};
    const float length = a.duration + a.tail;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float phase = TWO_PI * a.hz * t;
        float v = 0;
        for (int k = 0; k < 5; ++k) {
            // Inharmonic partials, each decaying faster the higher its ratio, and all decaying
            // more slowly for longer notes. Partials at or above 0.45 of the rate are left out.
            if (a.hz * ratio[k] < a.rate * 0.45f)
                v +=
                    amp[k] * std::sin(phase * ratio[k]) * std::exp(-t * (1.6f + 1.4f * ratio[k]) / (0.6f + a.duration));
        }
        // A 2 ms attack, then a linear fade that reaches zero at duration plus tail, the end of
        // the buffer.
        out[i] = 0.45f * v * std::min(t / 0.002f, 1.0f) * std::max(0.0f, 1.0f - t / length);
    }
}

// A string: a delay line filled with noise, averaged as it goes round
// (Karplus-Strong), read with a fractional delay so that it stays in tune.
void String(const GenVoiceArgs& a, std::vector<float>& out, float loss, float brightness, float attack)
{
    Noise noise(a.seed);
    // The delay in samples for the pitch: 440 Hz at 44100 is 100.23, so whole is 100 and frac is
    // 0.23.
    const float period = a.rate / a.hz;
    // Four spare slots, so the read points (whole and whole + 1 behind the write point) always
    // stay inside the ring.
    const size_t size = static_cast<size_t>(period) + 4;
    std::vector<float> line(size, 0.0f);
    OnePole tone;
    // The burst is low-passed at 1 to 13 times the pitch, depending on brightness, so duller
    // strings start with fewer high partials.
    tone.set(a.hz * (1.0f + 12.0f * brightness), a.rate);
    for (size_t i = 0; i < size; ++i)
        line[i] = tone.run(noise.next());
    // Remove the offset of the filtered burst so the string does not thump.
    float mean = 0;
    for (float s : line)
        mean += s;
    mean /= static_cast<float>(size);
    for (float& s : line)
        s -= mean;
    const float frac = period - std::floor(period);
    const size_t whole = static_cast<size_t>(period);
    size_t write = 0;
    float last = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        size_t r0 = (write + size - whole) % size;
        size_t r1 = (r0 + size - 1) % size;
        // Interpolating linearly between the samples whole and whole + 1 behind the write point
        // gives the fractional delay.
        float delayed = line[r0] * (1.0f - frac) + line[r1] * frac;
        // Averaging with the previous sample is the Karplus-Strong low pass. A loss below 1 makes
        // each round quieter, so a lower loss gives a shorter ring.
        float filtered = loss * 0.5f * (delayed + last);
        last = delayed;
        line[write] = filtered;
        write = (write + 1) % size;
        // The Adsr only adds an attack and a release; the string decays on its own.
        out[i] = delayed * Adsr(t, a.duration, attack, 1, 1, a.tail);
    }
}

void Pluck(const GenVoiceArgs& a, std::vector<float>& out)
{
    String(a, out, 0.996f, 1.0f, 0.002f);
}

void Harp(const GenVoiceArgs& a, std::vector<float>& out)
{
    String(a, out, 0.9985f, 0.35f, 0.003f);
    for (float& s : out)
        s *= 1.6f;
}

void Pizz(const GenVoiceArgs& a, std::vector<float>& out)
{
    String(a, out, 0.985f, 0.25f, 0.004f);
    for (float& s : out)
        s *= 1.8f;
}

void Flute(const GenVoiceArgs& a, std::vector<float>& out)
{
    Glide g(a);
    Phase ph;
    Noise noise(a.seed);
    Svf breath;
    breath.set(a.hz * 2.0f, 1.5f, a.rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        // 0.6 % vibrato at 5 Hz, fading in after 0.2 s.
        ph.step(g.next() * Vibrato(t, 5.0f, 0.006f, 0.2f), a.rate);
        float p = TWO_PI * ph.p;
        float tone = std::sin(p) + 0.22f * std::sin(2 * p) + 0.06f * std::sin(3 * p);
        breath.run(noise.next());
        // Breath noise, band-passed at the octave, is strong at the onset (falling by e every 25
        // ms) and settles to 0.12.
        float air = breath.band * (0.12f + 0.6f * std::exp(-t * 40.0f));
        out[i] = 0.8f * (tone + air) * Adsr(t, a.duration, 0.05f, 0.2f, 0.85f, a.tail);
    }
}

void Reed(const GenVoiceArgs& a, std::vector<float>& out)
{
    Glide g(a);
    Phase ph;
    Svf lp;
    lp.set(std::min(a.hz * 4.0f, 6000.0f), 1.0f, a.rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float dt = ph.step(g.next() * Vibrato(t, 5.5f, 0.004f, 0.25f), a.rate);
        // Mostly square (odd harmonics) with some saw, low-passed at four times the pitch, at most
        // 6 kHz.
        lp.run(0.6f * Square(ph.p, dt) + 0.2f * Saw(ph.p, dt));
        out[i] = 1.1f * lp.low * Adsr(t, a.duration, 0.03f, 0.3f, 0.8f, a.tail);
    }
}

void Brass(const GenVoiceArgs& a, std::vector<float>& out)
{
    Glide g(a);
    Phase ph;
    Svf lp;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float env = Adsr(t, a.duration, 0.035f, 0.3f, 0.8f, a.tail);
        // The cutoff follows its own faster envelope, recomputed every 16 samples. It opens to 6.2
        // times the pitch on the attack and settles at 1.2 + 5 * 0.45 = 3.45 times.
        if (i % 16 == 0) {
            float bright = Adsr(t, a.duration, 0.04f, 0.25f, 0.45f, a.tail);
            lp.set(a.hz * (1.2f + 5.0f * bright), 0.9f, a.rate);
        }
        // Starts 2 % flat and rises to pitch, with a time constant of about 33 ms.
        float scoop = 1.0f - 0.02f * std::exp(-t * 30.0f);
        float dt = ph.step(g.next() * scoop * Vibrato(t, 5.0f, 0.004f, 0.3f), a.rate);
        lp.run(Saw(ph.p, dt));
        out[i] = 1.2f * lp.low * env;
    }
}

// Detuned saws through a low pass: strings and synth pads.
void Ensemble(const GenVoiceArgs& a, std::vector<float>& out, const float* detune, int voices, float cutoff,
              float attack, float gain)
{
    Glide g(a);
    Noise noise(a.seed);
    // ph holds four phases, so voices is at most 4 and detune must hold that many ratios. The
    // start phases come from the seed, so the saws never start in step.
    std::array<Phase, 4> ph;
    for (int k = 0; k < voices; ++k)
        ph[static_cast<size_t>(k)].p = noise.unit();
    Svf lp;
    // The cutoff stays fixed for the whole note.
    lp.set(cutoff, 0.6f, a.rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float f = g.next() * Vibrato(t, 5.5f, 0.0035f, 0.15f);
        float v = 0;
        for (int k = 0; k < voices; ++k) {
            Phase& p = ph[static_cast<size_t>(k)];
            float dt = p.step(f * detune[k], a.rate);
            v += Saw(p.p, dt);
        }
        lp.run(v);
        out[i] = gain * lp.low * Adsr(t, a.duration, attack, 0.5f, 0.9f, a.tail);
    }
}

void Strings(const GenVoiceArgs& a, std::vector<float>& out)
{
    static const float detune[] = {0.997f, 1.0f, 1.0035f};
    // The cutoff rises with pitch: 440 Hz gives 2700 Hz, capped at 4500.
    Ensemble(a, out, detune, 3, std::min(a.hz * 5.0f + 500.0f, 4500.0f), 0.15f, 0.45f);
}

void Pad(const GenVoiceArgs& a, std::vector<float>& out)
{
    static const float detune[] = {0.994f, 0.998f, 1.002f, 1.006f};
    // The cutoff is 1100 Hz plus the pitch: 220 Hz gives 1320 Hz.
    Ensemble(a, out, detune, 4, 1100.0f + a.hz, 0.4f, 0.38f);
}

struct Vowel {
    // The first three formant frequencies of a vowel, in Hz.
    float f1, f2, f3;
};
const Vowel VOWEL_I{300, 2300, 3000};
const Vowel VOWEL_E{480, 1850, 2550};
const Vowel VOWEL_A{780, 1250, 2500};
const Vowel VOWEL_O{500, 880, 2450};
const Vowel VOWEL_U{330, 850, 2300};

Vowel Blend(const Vowel& x, const Vowel& y, float u)
{
    // A linear mix: u = 0 gives x, and u = 1 gives y.
    return {x.f1 + (y.f1 - x.f1) * u, x.f2 + (y.f2 - x.f2) * u, x.f3 + (y.f3 - x.f3) * u};
}

// Three formant band passes over a source: the shared body of the sung and
// animal voices.
struct Formants {
    std::array<Svf, 3> band;
    float scale;
    explicit Formants(float s) : scale(s) {}
    void set(const Vowel& v, float rate)
    {
        // Q is the formant frequency over 90, 110 and 150, so the unscaled bands are about that
        // many Hz wide. scale shifts the centres and widens the bands with them.
        band[0].set(v.f1 * scale, v.f1 / 90.0f, rate);
        band[1].set(v.f2 * scale, v.f2 / 110.0f, rate);
        band[2].set(v.f3 * scale, v.f3 / 150.0f, rate);
    }
    float run(float x)
    {
        static const float gain[] = {1.0f, 0.7f, 0.35f};
        float y = 0;
        for (size_t k = 0; k < 3; ++k) {
            band[k].run(x);
            // The band output times k is the band pass normalised to a gain of 1 at its centre.
            y += gain[k] * band[k].band * band[k].k;
        }
        return y;
    }
};

void Choir(const GenVoiceArgs& a, std::vector<float>& out)
{
    Glide g(a);
    Phase p1, p2;
    // The second phase starts offset, so the two slightly detuned saws do not begin in step.
    p2.p = 0.37f;
    Formants formants(1.0f);
    formants.set(VOWEL_A, a.rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float f = g.next() * Vibrato(t, 5.0f, 0.005f, 0.2f);
        float d1 = p1.step(f, a.rate);
        float d2 = p2.step(f * 1.004f, a.rate);
        float v = formants.run(Saw(p1.p, d1) + Saw(p2.p, d2));
        out[i] = 1.7f * v * Adsr(t, a.duration, 0.25f, 0.5f, 0.9f, a.tail);
    }
}

void EPiano(const GenVoiceArgs& a, std::vector<float>& out)
{
    Glide g(a);
    Phase carrier, tine;
    // Higher notes decay faster: 440 Hz gives 0.8 + 0.55 = 1.35 per second.
    const float decay = 0.8f + a.hz / 800.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float f = g.next();
        carrier.step(f, a.rate);
        tine.step(f * 14.0f, a.rate);
        // The modulation index starts at 2.5 and falls towards 0.3, so the attack is bright and
        // the tone mellows.
        float index = 0.3f + 2.2f * std::exp(-t * 4.0f);
        float p = TWO_PI * carrier.p;
        float v = std::sin(p + index * std::sin(p));
        // The tine at 14 times the pitch is added only below 0.45 of the rate, and fades within
        // tens of milliseconds.
        if (f * 14.0f < a.rate * 0.45f)
            v += 0.12f * std::sin(TWO_PI * tine.p) * std::exp(-t * 25.0f);
        out[i] = 0.75f * v * std::exp(-t * decay) * Adsr(t, a.duration, 0.002f, 1, 1, a.tail);
    }
}

// A struck bar or tine: partials decaying at their own rates, a short click
// of the mallet, and no sustain.
void Struck(const GenVoiceArgs& a, std::vector<float>& out, const float* ratio, const float* amp, const float* decay,
            int partials, float click)
{
    Noise noise(a.seed);
    OnePole clickTone;
    clickTone.set(3000.0f, a.rate);
    // ph holds four phases, so partials is at most 4.
    std::array<Phase, 4> ph;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float v = 0;
        for (int k = 0; k < partials; ++k) {
            Phase& p = ph[static_cast<size_t>(k)];
            p.step(a.hz * ratio[k], a.rate);
            if (a.hz * ratio[k] < a.rate * 0.45f)
                v += amp[k] * std::sin(TWO_PI * p.p) * std::exp(-t * decay[k]);
        }
        // The mallet click: noise low-passed at 3 kHz, falling by e every 2.5 ms.
        v += click * clickTone.run(noise.next()) * std::exp(-t * 400.0f);
        // A 1 ms attack, and EndFade so that the sound ends at the buffer's end whatever its
        // decay.
        out[i] = v * std::min(t / 0.001f, 1.0f) * EndFade(i, out.size(), a.rate);
    }
}

void Marimba(const GenVoiceArgs& a, std::vector<float>& out)
{
    // The decay rate grows with pitch: 440 Hz gives k = 4.26, so the fundamental falls by e in
    // 0.23 s and the higher partials 3 and 8 times faster.
    float k = 2.5f + a.hz / 250.0f;
    const float ratio[] = {1.0f, 4.0f, 9.9f};
    const float amp[] = {0.9f, 0.3f, 0.06f};
    const float decay[] = {k, 3.0f * k, 8.0f * k};
    Struck(a, out, ratio, amp, decay, 3, 0.8f);
}

void Kalimba(const GenVoiceArgs& a, std::vector<float>& out)
{
    const float ratio[] = {1.0f, 5.4f, 8.9f};
    const float amp[] = {0.85f, 0.3f, 0.08f};
    const float decay[] = {2.2f, 12.0f, 20.0f};
    Struck(a, out, ratio, amp, decay, 3, 0.5f);
}

void Celesta(const GenVoiceArgs& a, std::vector<float>& out)
{
    const float ratio[] = {1.0f, 3.0f, 6.8f};
    const float amp[] = {0.8f, 0.3f, 0.1f};
    const float decay[] = {2.5f, 5.0f, 12.0f};
    Struck(a, out, ratio, amp, decay, 3, 0.2f);
}

void Organ(const GenVoiceArgs& a, std::vector<float>& out)
{
    static const float ratio[] = {1, 2, 3, 4, 6};
    static const float amp[] = {0.8f, 0.5f, 0.25f, 0.18f, 0.08f};
    Glide g(a);
    Phase ph;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float dt = ph.step(g.next(), a.rate);
        float v = 0;
        for (int k = 0; k < 5; ++k) {
            // Drawbar harmonics at or above 0.45 of the rate are skipped.
            if (dt * ratio[k] < 0.45f)
                v += amp[k] * std::sin(TWO_PI * ph.p * ratio[k]);
        }
        // A 6 Hz tremolo that lowers the level by up to 10 %.
        float tremolo = 1.0f - 0.1f * (0.5f + 0.5f * std::sin(TWO_PI * 6.0f * t));
        out[i] = 0.6f * v * tremolo * Adsr(t, a.duration, 0.01f, 1, 1, a.tail);
    }
}

void Bass(const GenVoiceArgs& a, std::vector<float>& out)
{
    Glide g(a);
    Phase ph;
    Noise noise(a.seed);
    OnePole saw, thump;
    saw.set(a.hz * 5.0f, a.rate);
    thump.set(1200.0f, a.rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float dt = ph.step(g.next(), a.rate);
        float p = TWO_PI * ph.p;
        float v = std::sin(p) + 0.25f * std::sin(2 * p) + 0.3f * saw.run(Saw(ph.p, dt));
        // A thump of noise low-passed at 1.2 kHz, falling by e every 5 ms.
        v += 0.4f * thump.run(noise.next()) * std::exp(-t * 200.0f);
        out[i] = 0.85f * v * Adsr(t, a.duration, 0.004f, 0.35f, 0.55f, a.tail);
    }
}

void SynthBass(const GenVoiceArgs& a, std::vector<float>& out)
{
    Glide g(a);
    Phase ph, sub;
    Svf lp;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float f = g.next();
        if (i % 16 == 0)
            lp.set(f * (1.5f + 6.0f * std::exp(-t * 12.0f)), 1.4f, a.rate);
        float dt = ph.step(f, a.rate);
        // A sub-oscillator one octave down, as a square at half level.
        float ds = sub.step(f * 0.5f, a.rate);
        lp.run(Saw(ph.p, dt) + 0.5f * Square(sub.p, ds));
        out[i] = 0.8f * lp.low * Adsr(t, a.duration, 0.003f, 0.3f, 0.7f, a.tail);
    }
}

void Lead(const GenVoiceArgs& a, std::vector<float>& out)
{
    Glide g(a);
    Phase p1, p2;
    // Two saws 0.5 % apart, with the second starting offset in phase.
    p2.p = 0.3f;
    Svf lp;
    lp.set(2800.0f, 0.9f, a.rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float f = g.next() * Vibrato(t, 5.5f, 0.008f, 0.2f);
        float d1 = p1.step(f, a.rate);
        float d2 = p2.step(f * 1.005f, a.rate);
        lp.run(Saw(p1.p, d1) + Saw(p2.p, d2));
        out[i] = 0.5f * lp.low * Adsr(t, a.duration, 0.012f, 0.3f, 0.8f, a.tail);
    }
}

// Drums. Their sound does not depend on the duration; the buffer (duration
// plus tail) only bounds how long they ring.

void Kick(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    OnePole click;
    click.set(4000.0f, a.rate);
    Phase ph;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        // The pitch starts at 3.5 times hz and drops towards hz with a time constant of about 29
        // ms: 55 Hz starts near 192 Hz.
        ph.step(a.hz * (1.0f + 2.5f * std::exp(-t * 35.0f)), a.rate);
        float v =
            std::sin(TWO_PI * ph.p) * std::exp(-t * 6.5f) + 0.5f * click.run(noise.next()) * std::exp(-t * 300.0f);
        out[i] = v * EndFade(i, out.size(), a.rate);
    }
}

void Snare(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    Svf band, high;
    band.set(2200.0f, 0.7f, a.rate);
    high.set(5000.0f, 0.7f, a.rate);
    Phase ph;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        ph.step(a.hz * (1.0f + 0.3f * std::exp(-t * 40.0f)), a.rate);
        float n = noise.next();
        band.run(n);
        high.run(n);
        // A tone, band-passed body noise and high-passed hiss, each with its own decay rate.
        float v = 0.6f * std::sin(TWO_PI * ph.p) * std::exp(-t * 22.0f) +
                  1.2f * band.band * band.k * std::exp(-t * 16.0f) + 0.3f * high.high * std::exp(-t * 30.0f);
        out[i] = 0.8f * v * EndFade(i, out.size(), a.rate);
    }
}

void Cymbal(const GenVoiceArgs& a, std::vector<float>& out, float decay, float attack)
{
    // Square waves at unrelated frequencies give the metal; noise the hiss.
    static const float metal[] = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};
    Noise noise(a.seed);
    Svf high;
    high.set(a.hz, 0.8f, a.rate);
    std::array<Phase, 6> ph;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float v = 0;
        for (size_t k = 0; k < 6; ++k) {
            // Six squares at twice the listed frequencies, fixed whatever the note; a.hz only sets
            // the high pass.
            float dt = ph[k].step(metal[k] * 2.0f, a.rate);
            v += Square(ph[k].p, dt);
        }
        high.run(0.12f * v + noise.next());
        // An attack of 0 skips the ramp, so there is no division by zero.
        float env = std::exp(-t * decay) * (attack > 0 ? std::min(1.0f, t / attack) : 1.0f);
        out[i] = 0.9f * high.high * env * EndFade(i, out.size(), a.rate);
    }
}

void Hat(const GenVoiceArgs& a, std::vector<float>& out)
{
    // The cymbals differ only in decay: 55 per second here, 7 for the open hat, and 2.2 with a 2
    // ms attack for the crash.
    Cymbal(a, out, 55.0f, 0.0f);
}

void OpenHat(const GenVoiceArgs& a, std::vector<float>& out)
{
    Cymbal(a, out, 7.0f, 0.0f);
}

void Crash(const GenVoiceArgs& a, std::vector<float>& out)
{
    Cymbal(a, out, 2.2f, 0.002f);
}

void Shaker(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    Svf high;
    high.set(a.hz, 0.7f, a.rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        high.run(noise.next());
        // A 20 ms linear rise, then a fall by e every 22 ms.
        float env = t < 0.02f ? t / 0.02f : std::exp(-(t - 0.02f) * 45.0f);
        out[i] = 0.8f * high.high * env * EndFade(i, out.size(), a.rate);
    }
}

void Clap(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    Svf band;
    band.set(a.hz, 1.2f, a.rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        band.run(noise.next());
        float env = 0;
        // Three bursts 11 ms apart, each falling fast; from the third on, a slower tail at 0.6
        // takes over.
        for (float at : {0.0f, 0.011f, 0.022f})
            if (t >= at)
                env = std::max(env, std::exp(-(t - at) * 180.0f));
        if (t >= 0.022f)
            env = std::max(env, 0.6f * std::exp(-(t - 0.022f) * 18.0f));
        out[i] = 3.0f * band.band * band.k * env * EndFade(i, out.size(), a.rate);
    }
}

// A drum head: a sine that drops in pitch, with a little noise of the hit.
void Drum(const GenVoiceArgs& a, std::vector<float>& out, float drop, float dropRate, float decay, float noiseLevel,
          float noiseCut)
{
    Noise noise(a.seed);
    OnePole lp;
    lp.set(noiseCut, a.rate);
    Phase ph, over;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        // The pitch starts at (1 + drop) times hz: a tom at 110 Hz starts at 176 Hz. The overtone
        // at 1.6 times follows the same drop and decays twice as fast.
        float f = a.hz * (1.0f + drop * std::exp(-t * dropRate));
        ph.step(f, a.rate);
        over.step(f * 1.6f, a.rate);
        float v = std::sin(TWO_PI * ph.p) + 0.25f * std::sin(TWO_PI * over.p) * std::exp(-t * decay * 2.0f);
        v = v * std::exp(-t * decay) + noiseLevel * lp.run(noise.next()) * std::exp(-t * 30.0f);
        out[i] = 0.85f * v * EndFade(i, out.size(), a.rate);
    }
}

void Tom(const GenVoiceArgs& a, std::vector<float>& out)
{
    Drum(a, out, 0.6f, 18.0f, 7.0f, 0.5f, 1500.0f);
}

void Taiko(const GenVoiceArgs& a, std::vector<float>& out)
{
    Drum(a, out, 0.4f, 10.0f, 4.5f, 1.2f, 900.0f);
}

void Timpani(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    OnePole lp;
    lp.set(600.0f, a.rate);
    std::array<Phase, 3> ph;
    static const float ratio[] = {1.0f, 1.5f, 1.99f};
    static const float amp[] = {1.0f, 0.5f, 0.3f};
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        // Pitched 5 % sharp at the hit, settling with a time constant of 0.125 s; the partials lie
        // near 1, 1.5 and 2 times the pitch.
        float f = a.hz * (1.0f + 0.05f * std::exp(-t * 8.0f));
        float v = 0;
        for (size_t k = 0; k < 3; ++k) {
            ph[k].step(f * ratio[k], a.rate);
            v += amp[k] * std::sin(TWO_PI * ph[k].p);
        }
        v = v * std::exp(-t * 1.8f) * std::min(1.0f, t / 0.004f) + 0.8f * lp.run(noise.next()) * std::exp(-t * 25.0f);
        out[i] = 0.6f * v * EndFade(i, out.size(), a.rate);
    }
}

void Wood(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    Svf band;
    band.set(a.hz * 2.0f, 2.0f, a.rate);
    Phase p1, p2;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        p1.step(a.hz, a.rate);
        p2.step(a.hz * 2.7f, a.rate);
        band.run(noise.next());
        // Two sine modes at hz and 2.7 times hz, plus a band-passed noise tick lasting about 2 ms.
        float v = std::sin(TWO_PI * p1.p) * std::exp(-t * 60.0f) +
                  0.4f * std::sin(TWO_PI * p2.p) * std::exp(-t * 90.0f) +
                  0.6f * band.band * band.k * std::exp(-t * 500.0f);
        out[i] = v * EndFade(i, out.size(), a.rate);
    }
}

// Noises of the effects.

void NoiseVoice(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    Glide g(a);
    Svf lp;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float f = g.next();
        // The cutoff follows the glide, recomputed every 16 samples.
        if (i % 16 == 0)
            lp.set(f, 0.7f, a.rate);
        lp.run(noise.next());
        // Falls by e^5 (to about 1/148) over the duration, on top of the release; the duration is
        // taken as at least 1 ms.
        out[i] = 1.5f * lp.low * std::exp(-5.0f * t / std::max(a.duration, 0.001f)) *
                 Adsr(t, a.duration, 0.001f, 1, 1, a.tail);
    }
}

void Click(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        // A 4 ms noise burst fading linearly, plus a blip at hz that falls by e every 12 ms.
        float burst = t < 0.004f ? noise.next() * (1.0f - t / 0.004f) : 0.0f;
        float v = 0.6f * burst + 0.8f * std::sin(TWO_PI * a.hz * t) * std::exp(-t / 0.012f);
        out[i] = v * Adsr(t, a.duration, 0.0005f, 1, 1, a.tail);
    }
}

void Thud(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    OnePole lp;
    lp.set(500.0f, a.rate);
    Phase ph;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        // The pitch starts at 2.5 times hz and falls back, under low noise that carries the
        // impact.
        ph.step(a.hz * (1.0f + 1.5f * std::exp(-t * 30.0f)), a.rate);
        float v = std::sin(TWO_PI * ph.p) * std::exp(-t * 14.0f) + 1.5f * lp.run(noise.next()) * std::exp(-t * 25.0f);
        out[i] = 0.8f * v * EndFade(i, out.size(), a.rate);
    }
}

// Stone cracking: band-passed noise in ragged bursts.
void Crack(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    Svf band;
    band.set(a.hz, 0.9f, a.rate);
    // 88 samples at 44100: the burst level changes every 2 ms.
    const size_t grain = static_cast<size_t>(0.002f * a.rate);
    float burst = 1;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        if (i % grain == 0) {
            float u = noise.unit();
            // u³ * 3 lies between 0 and 3 and is mostly small, so loud grains are rare.
            burst = u * u * u * 3.0f;
        }
        band.run(noise.next());
        // Falls by e^4 over the duration, which is taken as at least 0.05 s.
        float env = std::exp(-t * 4.0f / std::max(a.duration, 0.05f));
        out[i] = 0.7f * band.band * band.k * (0.3f + burst) * env * std::min(1.0f, t / 0.001f) *
                 EndFade(i, out.size(), a.rate);
    }
}

// Air rushing past: noise through a band pass that sweeps from hz to hzEnd,
// swelling to its middle.
void Whoosh(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    Glide g(a);
    Svf band;
    const float length = a.duration + a.tail;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float f = g.next();
        if (i % 16 == 0)
            band.set(f, 1.8f, a.rate);
        band.run(noise.next());
        float u = std::min(1.0f, t / length);
        // A sine rise to full over the first 35 % of duration plus tail, then a cosine fall to 0
        // at the end; squaring the result smooths the swell.
        float env = u < 0.35f ? std::sin(0.5f * PI * u / 0.35f) : std::cos(0.5f * PI * (u - 0.35f) / 0.65f);
        out[i] = 2.5f * band.band * band.k * env * env;
    }
}

// A page turning: bright noise that rustles as it swells and fades.
void Paper(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    Svf high, low;
    high.set(a.hz, 0.7f, a.rate);
    low.set(a.hz * 3.0f, 0.7f, a.rate);
    OnePole rustle;
    rustle.set(30.0f, a.rate);
    const float length = a.duration + a.tail;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        high.run(noise.next());
        low.run(high.high);
        // Noise low-passed at 30 Hz changes slowly; its magnitude times 10, capped at 1.8, gives
        // the rustle of the level.
        float r = std::fabs(rustle.run(noise.next())) * 10.0f;
        float u = std::min(1.0f, t / length);
        // sin(pi * sqrt(u)) is 0 at both ends and peaks at u = 0.25.
        float env = std::max(0.0f, std::sin(PI * std::sqrt(u)));
        out[i] = 1.3f * low.low * (0.2f + std::min(r, 1.8f)) * env;
    }
}

// Glitter: short glassy pings at random times and notes of a pentatonic
// scale over hz.
void Sparkle(const GenVoiceArgs& a, std::vector<float>& out)
{
    static const int steps[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
    Noise noise(a.seed);
    // About 18 pings a second of duration, plus 4: a 0.5 s note gives 13.
    const int count = static_cast<int>(18.0f * a.duration) + 4;
    for (int n = 0; n < count; ++n) {
        float at = noise.unit() * a.duration;
        // A random index from 0 to 10 into two octaves of a major pentatonic over hz; unit() *
        // 10.999 stays below 11.
        int step = steps[static_cast<size_t>(noise.unit() * 10.999f)];
        float f = a.hz * std::pow(2.0f, step / 12.0f);
        float amp = 0.25f + 0.35f * noise.unit();
        float decay = 25.0f + 15.0f * noise.unit();
        size_t first = static_cast<size_t>(at * a.rate);
        for (size_t i = first; i < out.size(); ++i) {
            float t = (i - first) / a.rate;
            float env = std::exp(-t * decay);
            // A ping stops once it falls under 0.001, after at most about 0.28 s at decay 25.
            if (env < 0.001f)
                break;
            float v = std::sin(TWO_PI * f * t);
            if (f * 2.76f < a.rate * 0.45f)
                v += 0.3f * std::sin(TWO_PI * f * 2.76f * t);
            out[i] += amp * v * env * std::min(1.0f, t / 0.001f);
        }
    }
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= EndFade(i, out.size(), a.rate);
}

// A magic hum: a chord of sines over hz, each with its own tremolo.
void Shimmer(const GenVoiceArgs& a, std::vector<float>& out)
{
    static const float ratio[] = {1.0f, 1.5f, 2.0f, 3.0f, 4.01f, 1.003f};
    static const float amp[] = {0.5f, 0.35f, 0.3f, 0.15f, 0.1f, 0.4f};
    static const float wobble[] = {5.0f, 6.1f, 7.3f, 5.6f, 8.2f, 4.4f};
    Glide g(a);
    std::array<Phase, 6> ph;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float f = g.next();
        float v = 0;
        for (size_t k = 0; k < 6; ++k) {
            ph[k].step(f * ratio[k], a.rate);
            // Each partial has its own tremolo rate, and its phase is offset by its index, so the
            // chord never pulses in step.
            float tremolo = 0.6f + 0.4f * std::sin(TWO_PI * wobble[k] * t + static_cast<float>(k));
            v += amp[k] * tremolo * std::sin(TWO_PI * ph[k].p);
        }
        out[i] = 0.7f * v * Adsr(t, a.duration, 0.08f, 1, 1, a.tail);
    }
}

void Rumble(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    Svf lp;
    lp.set(a.hz, 0.7f, a.rate);
    // Low-passed noise grows with its cutoff.
    const float gain = 7.0f * std::min(1.0f, std::sqrt(150.0f / a.hz));
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        lp.run(noise.next());
        float env = std::min(1.0f, t / 0.01f) * std::exp(-t * 3.0f / std::max(a.duration, 0.05f));
        out[i] = gain * lp.low * env * EndFade(i, out.size(), a.rate);
    }
}

// Broken stone raining down: pebbles knock on the ground and on each other,
// thick at first and thinning out over the duration. Each knock rings three
// stony modes around a pitch scattered about hz.
void Rubble(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    const float length = std::max(a.duration, 0.05f);
    // 36 knocks per second of duration, and at least 3.
    const int knocks = std::max(3, static_cast<int>(36.0f * length));
    const size_t ring = static_cast<size_t>(0.05f * a.rate);
    for (int k = 0; k < knocks; ++k) {
        const float u = noise.unit();
        // The time is length * u², so the knocks crowd the start and thin out towards the end.
        const float at = length * u * u;
        const float f = a.hz * (0.55f + 1.1f * noise.unit());
        // Levels fall over the call, down to 30 % of their range at its end.
        const float level = (0.35f + 0.65f * noise.unit()) * (1.0f - 0.7f * at / length);
        const float decay = 0.006f + 0.012f * noise.unit();
        const size_t first = static_cast<size_t>(at * a.rate);
        // Each knock rings for 50 ms (2205 samples), cut off at the end of the buffer.
        for (size_t i = 0; i < ring && first + i < out.size(); ++i) {
            const float t = i / a.rate;
            const float click = t < 0.0015f ? noise.next() * (1.0f - t / 0.0015f) : 0.0f;
            const float body = std::sin(TWO_PI * f * t) + 0.6f * std::sin(TWO_PI * f * 1.73f * t + 1.0f) +
                               0.35f * std::sin(TWO_PI * f * 2.61f * t + 2.0f);
            out[first + i] += level * (0.5f * click + 0.45f * body * std::exp(-t / decay));
        }
    }
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= EndFade(i, out.size(), a.rate);
}

// A creaking hinge: stick-slip pulses at hz (gliding) ringing two wooden
// resonances.
void Creak(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    Glide g(a);
    Svf r1, r2;
    r1.set(650.0f, 12.0f, a.rate);
    r2.set(1400.0f, 10.0f, a.rate);
    float next = 0;
    const float length = a.duration + a.tail;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float f = g.next();
        float pulse = 0;
        // A pulse fires once t passes next; next is then set about one period of the current pitch
        // later, ±30 %.
        if (t >= next) {
            pulse = 1.0f + 0.5f * noise.next();
            next = t + (1.0f + 0.3f * noise.next()) / f;
        }
        r1.run(pulse);
        r2.run(pulse);
        // A half sine over duration plus tail, 0 at both ends.
        float env = std::sin(PI * std::min(1.0f, t / length));
        out[i] = 2.0f * (r1.band + 0.7f * r2.band) * env;
    }
}

// A sine with a fast, wide vibrato: chirps and magic warbles.
void Warble(const GenVoiceArgs& a, std::vector<float>& out)
{
    Glide g(a);
    Phase ph;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        // ±3 % vibrato at 11 Hz.
        ph.step(g.next() * (1.0f + 0.03f * std::sin(TWO_PI * 11.0f * t)), a.rate);
        out[i] = std::sin(TWO_PI * ph.p) * Adsr(t, a.duration, 0.01f, 1, 1, a.tail);
    }
}

// Animal calls: a pitched source through three moving formants.
struct Call {
    Vowel from, middle, to;
    float scale;       // formant scale: small creatures higher
    float rise;        // pitch at the middle relative to the start
    float fall;        // pitch at the end relative to the start
    float jitter;      // random pitch wobble, a fraction
    float breath;      // noise in the source
    float vibRate;     // vibrato
    float vibDepth;    // grows over the call
    float attack;      // seconds
    float subHarmonic; // a growl an octave down
};

void CallVoice(const GenVoiceArgs& a, std::vector<float>& out, const Call& c)
{
    Noise noise(a.seed);
    Phase ph, sub;
    Formants formants(c.scale);
    OnePole wobble;
    wobble.set(25.0f, a.rate);
    const float length = a.duration + a.tail;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        // u runs from 0 to 1 over the duration and then holds at 1 through the tail.
        float u = std::min(1.0f, t / std::max(a.duration, 0.01f));
        // Pitch: up to the middle, then down to the end, on smooth curves.
        float contour = u < 0.35f ? 1.0f + (c.rise - 1.0f) * std::sin(0.5f * PI * u / 0.35f)
                                  : c.rise + (c.fall - c.rise) * (1.0f - std::cos(PI * (u - 0.35f) / 0.65f)) * 0.5f;
        // Jitter is noise low-passed at 25 Hz, scaled by 4. The vibrato depth grows with u.
        float f = a.hz * contour * (1.0f + c.jitter * wobble.run(noise.next()) * 4.0f) *
                  (1.0f + c.vibDepth * u * std::sin(TWO_PI * c.vibRate * t));
        // Every 32 samples the vowel moves from 'from' to 'middle' over the first 40 % of the
        // call, then on to 'to'.
        if (i % 32 == 0)
            formants.set(u < 0.4f ? Blend(c.from, c.middle, u / 0.4f) : Blend(c.middle, c.to, (u - 0.4f) / 0.6f),
                         a.rate);
        float dt = ph.step(f, a.rate);
        float ds = sub.step(f * 0.5f, a.rate);
        float source = Saw(ph.p, dt) + c.subHarmonic * Saw(sub.p, ds) + c.breath * noise.next();
        // Rises over attack, then fades linearly over the tail to 0 at the end of the buffer.
        float env = std::min(1.0f, t / c.attack) * std::max(0.0f, std::min(1.0f, (length - t) / (a.tail + 0.001f)));
        out[i] = 1.6f * formants.run(source) * env;
    }
}

void Meow(const GenVoiceArgs& a, std::vector<float>& out)
{
    CallVoice(a, out, {VOWEL_I, VOWEL_A, VOWEL_U, 1.35f, 1.25f, 0.8f, 0.01f, 0.05f, 6.0f, 0.02f, 0.04f, 0.0f});
}

void Neigh(const GenVoiceArgs& a, std::vector<float>& out)
{
    CallVoice(a, out, {VOWEL_E, VOWEL_A, VOWEL_A, 0.85f, 1.15f, 0.6f, 0.02f, 0.25f, 10.0f, 0.09f, 0.05f, 0.0f});
}

void Screech(const GenVoiceArgs& a, std::vector<float>& out)
{
    CallVoice(a, out, {VOWEL_I, VOWEL_E, VOWEL_A, 1.5f, 1.1f, 0.7f, 0.04f, 0.35f, 14.0f, 0.03f, 0.02f, 0.0f});
}

void Roar(const GenVoiceArgs& a, std::vector<float>& out)
{
    CallVoice(a, out, {VOWEL_A, VOWEL_A, VOWEL_O, 0.7f, 1.2f, 0.75f, 0.06f, 0.6f, 7.0f, 0.04f, 0.12f, 0.7f});
}

void Croak(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    Phase ph;
    Formants formants(1.0f);
    formants.set({350, 1100, 2400}, a.rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        // The pitch sinks by 10 % over the whole buffer.
        float dt = ph.step(a.hz * (1.0f - 0.1f * t / (a.duration + a.tail)), a.rate);
        // The throat pulses some 28 times a second.
        float gate = std::pow(0.5f + 0.5f * std::sin(TWO_PI * 28.0f * t - 0.5f * PI), 2.0f);
        float v = formants.run(Saw(ph.p, dt) + 0.1f * noise.next());
        out[i] = 2.2f * v * gate * Adsr(t, a.duration, 0.01f, 1, 1, a.tail);
    }
}

void Squeak(const GenVoiceArgs& a, std::vector<float>& out)
{
    Glide g(a);
    Phase ph;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        // A 28 Hz trill of ±6 %.
        ph.step(g.next() * (1.0f + 0.06f * std::sin(TWO_PI * 28.0f * t)), a.rate);
        float p = TWO_PI * ph.p;
        out[i] = 0.85f * (std::sin(p) + 0.2f * std::sin(2 * p)) * Adsr(t, a.duration, 0.005f, 1, 1, a.tail);
    }
}

void Hoot(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    Phase ph;
    Svf breath;
    breath.set(a.hz, 2.0f, a.rate);
    const float length = a.duration + a.tail;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        float u = t / length;
        // The pitch rises up to 6 % towards the middle and drifts 4 % lower by the end.
        ph.step(a.hz * (1.0f + 0.06f * std::sin(PI * u) - 0.04f * u), a.rate);
        float p = TWO_PI * ph.p;
        breath.run(noise.next());
        float v = std::sin(p) + 0.12f * std::sin(2 * p) + 0.5f * breath.band * breath.k;
        // A half sine raised to the power 0.6, which fills out the middle of the hoot.
        float env = std::pow(std::max(0.0f, std::sin(PI * std::min(1.0f, u))), 0.6f);
        out[i] = 0.8f * v * env;
    }
}

void Chitter(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    float at = 0;
    const float length = a.duration;
    // A click about every 1/45 s (±50 %) until the duration; each is a 6 ms sine at 0.8 to 1.2
    // times hz, falling by e in about 1.1 ms.
    while (at < length) {
        float f = a.hz * (0.8f + 0.4f * noise.unit());
        float amp = 0.4f + 0.6f * noise.unit();
        size_t first = static_cast<size_t>(at * a.rate);
        for (size_t i = first; i < out.size() && i < first + static_cast<size_t>(0.006f * a.rate); ++i) {
            float t = (i - first) / a.rate;
            out[i] += amp * std::sin(TWO_PI * f * t) * std::exp(-t * 900.0f);
        }
        at += (1.0f + 0.5f * noise.next()) / 45.0f;
    }
}

void Flutter(const GenVoiceArgs& a, std::vector<float>& out)
{
    Noise noise(a.seed);
    Svf band;
    band.set(a.hz, 1.0f, a.rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / a.rate;
        band.run(noise.next());
        // |sin(15 pi t)| cubed gives 15 short beats a second.
        float beat = std::pow(std::fabs(std::sin(PI * 15.0f * t)), 3.0f);
        out[i] = 1.5f * band.band * band.k * beat * Adsr(t, a.duration, 0.02f, 1, 1, a.tail);
    }
}

} // namespace

const std::vector<GenVoiceDef>& GenVoiceTable()
{
    // Built on first use. The columns are name, description, render function, tail in seconds and
    // default pitch in Hz. renderVoice() sizes each buffer with the tail, and voices() lists the
    // voices in this order.
    static const std::vector<GenVoiceDef> table = {
        // Instruments: the pitch is the note.
        {"sine", "a pure tone", Sine, 0.08f, 440},
        {"soft", "a warm pad of a sine and its octave", Soft, 0.35f, 440},
        {"square", "a hollow reed", SquareVoice, 0.08f, 440},
        {"bell", "inharmonic partials, long ring", Bell, 1.6f, 880},
        {"pluck", "a plucked string", Pluck, 0.5f, 440},
        {"harp", "a softer, longer plucked string", Harp, 1.2f, 440},
        {"pizz", "a pizzicato string", Pizz, 0.3f, 220},
        {"flute", "a breathy flute with vibrato", Flute, 0.12f, 880},
        {"reed", "a clarinet-like reed", Reed, 0.1f, 440},
        {"brass", "a horn that brightens as it is blown", Brass, 0.12f, 440},
        {"strings", "a bowed string section", Strings, 0.4f, 440},
        {"pad", "a soft synthesiser pad", Pad, 0.8f, 220},
        {"choir", "voices singing ah", Choir, 0.5f, 440},
        {"epiano", "an electric piano", EPiano, 0.25f, 440},
        {"marimba", "wooden bars struck with mallets", Marimba, 0.7f, 440},
        {"kalimba", "a thumb piano", Kalimba, 1.2f, 880},
        {"celesta", "a small, bright bell keyboard", Celesta, 1.4f, 880},
        {"organ", "a drawbar organ", Organ, 0.06f, 440},
        {"bass", "a round plucked bass", Bass, 0.08f, 110},
        {"synthbass", "a filtered saw bass", SynthBass, 0.06f, 110},
        {"lead", "a bright synthesiser lead", Lead, 0.1f, 440},
        // Drums: the pitch is the drum's tone or the cymbal's filter.
        {"kick", "a bass drum", Kick, 0.45f, 55},
        {"snare", "a snare drum", Snare, 0.3f, 190},
        {"hat", "a closed hi-hat", Hat, 0.08f, 7000},
        {"openhat", "an open hi-hat", OpenHat, 0.5f, 7000},
        {"crash", "a crash cymbal", Crash, 2.0f, 4000},
        {"shaker", "a shaker", Shaker, 0.12f, 5000},
        {"clap", "a hand clap", Clap, 0.3f, 1200},
        {"tom", "a tom-tom", Tom, 0.6f, 110},
        {"taiko", "a big low drum", Taiko, 1.0f, 70},
        {"timpani", "a kettle drum", Timpani, 2.0f, 65},
        {"wood", "a wood block", Wood, 0.12f, 900},
        // Noises and calls.
        {"noise", "a filtered noise burst (pitch = cutoff)", NoiseVoice, 0.02f, 3000},
        {"click", "a short tick (pitch = its blip)", Click, 0.02f, 2400},
        {"thud", "a dull impact", Thud, 0.3f, 90},
        {"crack", "stone cracking (pitch = band)", Crack, 0.1f, 2500},
        {"whoosh", "air rushing past (pitch = band, glides)", Whoosh, 0.05f, 800},
        {"paper", "a page turning (pitch = brightness)", Paper, 0.05f, 3000},
        {"sparkle", "glittering pings over the pitch", Sparkle, 0.5f, 2000},
        {"shimmer", "a humming magic chord", Shimmer, 0.3f, 330},
        {"rumble", "a low rumble (pitch = cutoff)", Rumble, 0.4f, 150},
        {"rubble", "pebbles raining down (pitch = their knock)", Rubble, 0.05f, 1800},
        {"creak", "a creaking hinge (pitch = creaks a second)", Creak, 0.05f, 45},
        {"warble", "a sine with a fast, wide vibrato", Warble, 0.05f, 880},
        {"meow", "a cat", Meow, 0.12f, 600},
        {"neigh", "a horse", Neigh, 0.15f, 480},
        {"screech", "a bird of prey", Screech, 0.1f, 1700},
        {"roar", "a big beast", Roar, 0.25f, 75},
        {"croak", "a frog", Croak, 0.04f, 110},
        {"squeak", "a mouse", Squeak, 0.02f, 3200},
        {"hoot", "an owl", Hoot, 0.08f, 390},
        {"chitter", "tiny rapid clicks", Chitter, 0.02f, 5000},
        {"flutter", "beating wings", Flutter, 0.05f, 700},
    };
    return table;
}
