#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/gen/GenImage.h"

// PNG files of the generated pictures: 8-bit RGBA, no time stamp or other
// varying chunk, fixed compression, so the same picture gives the same bytes.
namespace GenPng
{
std::vector<uint8_t> encode(const GenImage& image);
// Reads an 8-bit RGBA PNG back (for checks); false when the bytes are not one.
bool decode(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba);
} // namespace GenPng
