/*
 * Makes test sound data and reads back mixed output. Tones and constant levels are interleaved
 * 16-bit samples that can be encoded as Ogg Vorbis or WAV. StereoSignal finds where sound starts,
 * ends and peaks in left-right interleaved output, for example the raw file the disk audio driver
 * writes.
 */
#include "tests/support/SoundFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

#include "tools/gen/GenVorbis.h"

std::vector<int16_t> MakeTone(int rate, int channels, size_t frames, double hertz, int peak)
{
    std::vector<int16_t> samples(frames * channels);
    for (size_t f = 0; f < frames; ++f) {
        // At rate 8000 and 1000 Hz, one period spans 8 frames.
        const double v = peak * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(f) / rate);
        for (int c = 0; c < channels; ++c) {
            // Every channel of a frame gets the same rounded value.
            samples[f * channels + c] = static_cast<int16_t>(std::lround(v));
        }
    }
    return samples;
}

std::vector<int16_t> MakeLevel(int channels, size_t frames, int16_t value)
{
    return std::vector<int16_t>(frames * channels, value);
}

namespace
{
void PutLE(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}
} // namespace

std::string EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate)
{
    std::vector<float> levels(samples.size());
    // Maps 16-bit samples onto floats in [-1, 1) for the encoder.
    std::transform(samples.begin(), samples.end(), levels.begin(), [](int16_t s) { return s / 32768.0f; });
    const std::vector<uint8_t> bytes = GenVorbis::encode(levels, channels, rate, 0.6f, 1234);
    return std::string(bytes.begin(), bytes.end());
}

std::string EncodeWav(const std::vector<int16_t>& samples, int channels, int rate)
{
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size is the file size less 8 bytes: a 36-byte header remainder plus the data.
    PutLE(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);
    PutLE(out, channels, 2);
    PutLE(out, rate, 4);
    // Byte rate and block align follow from 2 bytes per sample per channel.
    PutLE(out, rate * channels * 2, 4);
    PutLE(out, channels * 2, 2);
    PutLE(out, 16, 2);
    out += "data";
    PutLE(out, dataBytes, 4);
    for (int16_t s : samples) {
        PutLE(out, static_cast<uint16_t>(s), 2);
    }
    return out;
}

size_t StereoSignal::firstSound() const
{
    for (size_t f = 0; f < frames(); ++f) {
        if (samples[f * 2] != 0 || samples[f * 2 + 1] != 0) {
            return f;
        }
    }
    // All silence also returns 0, the same answer as sound starting at frame 0.
    return 0;
}

size_t StereoSignal::endSound() const
{
    // Scans backward and returns one past the last frame that holds sound.
    for (size_t f = frames(); f > 0; --f) {
        if (samples[f * 2 - 2] != 0 || samples[f * 2 - 1] != 0) {
            return f;
        }
    }
    return 0;
}

int StereoSignal::peak(int side, size_t begin, size_t end) const
{
    int best = 0;
    // Clamps end to the frame count, so an oversized end is allowed.
    for (size_t f = begin; f < std::min(end, frames()); ++f) {
        best = std::max(best, std::abs(static_cast<int>(samples[f * 2 + side])));
    }
    return best;
}

std::vector<std::pair<size_t, size_t>> StereoSignal::runs(size_t minGap) const
{
    std::vector<std::pair<size_t, size_t>> found;
    // Starting at minGap lets the first sound open a run even at frame 0, so found.back() always
    // exists when it is updated.
    size_t silent = minGap;
    for (size_t f = 0; f < frames(); ++f) {
        if (samples[f * 2] != 0 || samples[f * 2 + 1] != 0) {
            if (silent >= minGap) {
                found.emplace_back(f, f + 1);
            }
            // Sound after a gap shorter than minGap extends the current run instead of opening a
            // new one.
            found.back().second = f + 1;
            silent = 0;
        } else {
            ++silent;
        }
    }
    return found;
}

StereoSignal ReadDiskAudio(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    StereoSignal signal;
    // Keeps whole stereo frames only: 4 bytes per frame, and a trailing partial frame is dropped.
    signal.samples.resize(bytes.size() / 4 * 2);
    std::memcpy(signal.samples.data(), bytes.data(), signal.samples.size() * 2);
    return signal;
}
