#pragma once
// Writes pictures as PNG files, for tests and the data builders.

#include <cstdint>
#include <vector>

// width x height pixel words (red in the most significant byte, alpha in the
// least), top row first. False when libpng refuses.
bool EncodePng(const uint32_t* pixels, int32_t width, int32_t height, std::vector<uint8_t>& out);
