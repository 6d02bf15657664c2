#pragma once
#include <cstddef>
#include <vector>

// Measures of rendered or decoded sound (interleaved stereo floats at
// 44100 Hz) for the sound generator's tests.
namespace SoundMeasure
{
size_t Frames(const std::vector<float>& stereo);
float Peak(const std::vector<float>& stereo);
// RMS in dBFS of the mono sum: of the whole sound, or of its loudest window
// of this many seconds.
float LoudnessDb(const std::vector<float>& stereo, float window = 0.0f);
// How much the join of a loop stands out: the largest second difference of
// the samples that spans the end and the start, over the largest one within
// 10 ms on either side of the join. About 1 or below for a seamless loop.
float JoinRatio(const std::vector<float>& stereo);
// Largest sample in the last milliseconds.
float EndLevel(const std::vector<float>& stereo, float seconds);
// Largest sample in the first seconds.
float StartLevel(const std::vector<float>& stereo, float seconds);
// Frequency of the left channel from its rising zero crossings between two
// times (for pure tones).
float Frequency(const std::vector<float>& stereo, float from, float to);
} // namespace SoundMeasure
