#pragma once
// Converts buffer samples into the device's format (16-bit stereo at the
// device's rate) with SDL's audio conversion.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/backend/DirectSoundTypes.h"

// PCM, 8 or 16 bits, 1 to 8 channels, a rate SDL can convert from.
bool IsPlayableFormat(const WaveFormat& format);
// Samples in this format play as they are, without conversion.
bool IsDeviceFormat(const WaveFormat& format, int deviceRate);
// Frames of a clip made from bytes of samples in this format.
size_t ConvertedFrames(const WaveFormat& format, size_t bytes, int deviceRate);
// Converts the samples into exactly `frames` device frames (cut, or padded
// with silence). False when the format cannot be converted.
bool ConvertToDevice(const WaveFormat& format, const uint8_t* data, size_t bytes, int deviceRate, size_t frames,
                     std::vector<int16_t>& out);
