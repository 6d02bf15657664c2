#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

// Small signal blocks shared by the voices and the effects of the sound
// generator. All are deterministic: noise comes from a seeded generator.
namespace GenDsp
{
constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;

// xorshift32, -1..1.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed ? seed * 2654435761u + 1u : 0x9e3779b9u)
    {
        if (state == 0)
            state = 0x9e3779b9u;
    }
    float next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
    // 0..1
    float unit() { return 0.5f * (next() + 1.0f); }
};

// Zavalishin's state-variable filter: low, band and high pass at once.
struct Svf {
    float g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
    float ic1 = 0, ic2 = 0;
    float low = 0, band = 0, high = 0;

    void set(float hz, float q, float rate)
    {
        hz = std::clamp(hz, 10.0f, rate * 0.45f);
        g = std::tan(PI * hz / rate);
        k = 1.0f / std::max(q, 0.05f);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void run(float x)
    {
        float v3 = x - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
};

// One-pole low pass.
struct OnePole {
    float a = 1, z = 0;
    void set(float hz, float rate) { a = 1.0f - std::exp(-TWO_PI * std::min(hz, rate * 0.49f) / rate); }
    float run(float x) { return z += a * (x - z); }
};

// Band-limited steps for saw and square oscillators.
inline float PolyBlep(float t, float dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// A phase 0..1 that advances by a frequency per sample.
struct Phase {
    float p = 0;
    float step(float hz, float rate)
    {
        float dt = hz / rate;
        p += dt;
        p -= std::floor(p);
        return dt;
    }
};

inline float Saw(float p, float dt)
{
    return 2.0f * p - 1.0f - PolyBlep(p, dt);
}

inline float Square(float p, float dt)
{
    float q = p + 0.5f;
    q -= std::floor(q);
    return (p < 0.5f ? 1.0f : -1.0f) + PolyBlep(p, dt) - PolyBlep(q, dt);
}

inline float Triangle(float p)
{
    return 4.0f * std::fabs(p - 0.5f) - 1.0f;
}

// Attack, decay to sustain while held, then release; exponential decay.
inline float Adsr(float t, float held, float attack, float decay, float sustain, float release)
{
    auto level = [&](float u) {
        if (u < attack)
            return u / attack;
        u -= attack;
        return sustain + (1.0f - sustain) * std::exp(-u / std::max(decay, 1e-4f));
    };
    if (t < 0)
        return 0;
    if (t <= held)
        return level(t);
    float r = (t - held) / std::max(release, 1e-4f);
    if (r >= 1.0f)
        return 0;
    return level(held) * (1.0f - r) * (1.0f - r);
}

inline float Decibels(float db)
{
    return std::pow(10.0f, db / 20.0f);
}
} // namespace GenDsp
