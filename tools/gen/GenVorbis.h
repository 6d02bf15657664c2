#pragma once
#include <cstdint>
#include <vector>

// Ogg Vorbis encoding of generated sounds. The stream's serial number is
// given, and the encoder has no other varying input, so the same samples
// give the same bytes.
namespace GenVorbis
{
// Interleaved float samples (-1..1); empty on failure.
std::vector<uint8_t> encode(const std::vector<float>& samples, int channels, int rate, float quality, uint32_t serial);

// Decodes a whole Ogg Vorbis stream (for checks) into interleaved floats;
// false when the bytes are not one.
bool decode(const std::vector<uint8_t>& bytes, int& channels, int& rate, std::vector<float>& samples);
} // namespace GenVorbis
