/*
 * Computes test measures over interleaved stereo floats at a fixed 44100 Hz: peak, loudest-window
 * loudness, loop-join smoothness, edge levels and zero-crossing frequency. Each function reads
 * only its argument and turns seconds into frames with this rate.
 */
#include "tests/tools/SoundMeasure.h"

#include <algorithm>
#include <cmath>

namespace
{
const float RATE = 44100.0f;
}

namespace SoundMeasure
{

size_t Frames(const std::vector<float>& stereo)
{
    return stereo.size() / 2;
}

float Peak(const std::vector<float>& stereo)
{
    float p = 0;
    for (float s : stereo)
        p = std::max(p, std::fabs(s));
    return p;
}

float LoudnessDb(const std::vector<float>& stereo, float window)
{
    const size_t n = Frames(stereo);
    if (n == 0)
        return -200.0f;
    // A window of zero or less means the whole sound; 0.1 s gives 4410 frames, then clamped to
    // between 1 and n.
    size_t w = window > 0 ? static_cast<size_t>(window * RATE) : n;
    w = std::clamp<size_t>(w, 1, n);
    double sum = 0, best = 0;
    for (size_t f = 0; f < n; ++f) {
        const double m = 0.5 * (stereo[f * 2] + stereo[f * 2 + 1]);
        sum += m * m;
        // Once w frames are in, the frame leaving the window is subtracted, so sum always covers
        // the last w frames.
        if (f >= w) {
            const double old = 0.5 * (stereo[(f - w) * 2] + stereo[(f - w) * 2 + 1]);
            sum -= old * old;
        }
        if (f + 1 >= w)
            best = std::max(best, sum);
    }
    // The 1e-20 floor keeps log10 finite for silence.
    return static_cast<float>(10.0 * std::log10(std::max(best / static_cast<double>(w), 1e-20)));
}

float JoinRatio(const std::vector<float>& stereo)
{
    const long n = static_cast<long>(Frames(stereo));
    // 441 frames, that is 10 ms; shorter sounds return 0.
    const long around = static_cast<long>(RATE / 100);
    if (n < 4 * around)
        return 0;
    auto at = [&](long i, int c) {
        // Indices wrap modulo n, so d2 at 0 and 1 reach back into the end of the sound.
        return stereo[static_cast<size_t>(((i % n) + n) % n) * 2 + static_cast<size_t>(c)];
    };
    auto d2 = [&](long i, int c) { return std::fabs(at(i, c) - 2.0f * at(i - 1, c) + at(i - 2, c)); };
    float join = 0, near = 0;
    for (int c = 0; c < 2; ++c) {
        join = std::max({join, d2(0, c), d2(1, c)});
        for (long i = 2; i < around; ++i)
            near = std::max({near, d2(i, c), d2(n - i + 1, c)});
    }
    return join / std::max(near, 1e-6f);
}

float EndLevel(const std::vector<float>& stereo, float seconds)
{
    const size_t n = Frames(stereo);
    // k never exceeds n, so n-k cannot underflow.
    const size_t k = std::min(n, static_cast<size_t>(seconds * RATE));
    float p = 0;
    for (size_t i = (n - k) * 2; i < n * 2; ++i)
        p = std::max(p, std::fabs(stereo[i]));
    return p;
}

float StartLevel(const std::vector<float>& stereo, float seconds)
{
    const size_t k = std::min(Frames(stereo), static_cast<size_t>(seconds * RATE));
    float p = 0;
    for (size_t i = 0; i < k * 2; ++i)
        p = std::max(p, std::fabs(stereo[i]));
    return p;
}

float Frequency(const std::vector<float>& stereo, float from, float to)
{
    const size_t a = static_cast<size_t>(from * RATE), b = std::min(Frames(stereo), static_cast<size_t>(to * RATE));
    long first = -1, last = -1;
    int crossings = 0;
    for (size_t i = a + 1; i < b; ++i) {
        if (stereo[(i - 1) * 2] < 0 && stereo[i * 2] >= 0) {
            if (first < 0)
                first = static_cast<long>(i);
            else
                ++crossings;
            last = static_cast<long>(i);
        }
    }
    if (crossings == 0)
        return 0;
    // Periods over frames between the first and last crossing; 100 periods spanning 10000 frames
    // give 441 Hz.
    return static_cast<float>(crossings) * RATE / static_cast<float>(last - first);
}

} // namespace SoundMeasure
