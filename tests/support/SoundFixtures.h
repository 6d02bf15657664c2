#pragma once
// Sound fixtures made on the spot: tones as 16-bit PCM, Ogg Vorbis and WAV
// files of them, and read-back helpers for mixed output.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A sine tone: frames x channels interleaved samples of the given peak.
std::vector<int16_t> MakeTone(int rate, int channels, size_t frames, double hertz, int peak);
// A constant level: every sample of every channel holds value.
std::vector<int16_t> MakeLevel(int channels, size_t frames, int16_t value);

// Encodes interleaved samples as an Ogg Vorbis file (libvorbisenc).
std::string EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate);
// A canonical 16-bit PCM WAV file.
std::string EncodeWav(const std::vector<int16_t>& samples, int channels, int rate);

// Mixed output: interleaved stereo samples.
struct StereoSignal {
    std::vector<int16_t> samples;
    size_t frames() const { return samples.size() / 2; }
    // First and one past the last frame where either side is not silent (0, 0 when all silent).
    size_t firstSound() const;
    size_t endSound() const;
    // Largest magnitude on one side (0 left, 1 right) over [begin, end).
    int peak(int side, size_t begin, size_t end) const;
    // Runs of sound [begin, end) separated by at least minGap silent frames.
    std::vector<std::pair<size_t, size_t>> runs(size_t minGap) const;
};

// Reads the raw 16-bit stereo file the disk audio driver wrote.
StereoSignal ReadDiskAudio(const std::string& path);
