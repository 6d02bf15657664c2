#pragma once
// Reads a simple WAV file: PCM, 8 or 16 bits, 1 to 8 channels.

#include <cstdint>
#include <vector>

#include "platform/backend/DirectSoundTypes.h"

// True when the bytes begin like a WAV file ("RIFF" ... "WAVE").
bool IsWaveFile(const std::vector<uint8_t>& bytes);
// Fills the format and the samples (16-bit samples in the machine's byte
// order). False for anything but a well-formed simple PCM file.
bool ReadWaveFile(const std::vector<uint8_t>& bytes, WaveFormat& format, std::vector<uint8_t>& samples);
