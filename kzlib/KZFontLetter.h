#pragma once
#include <cstdint>

#include "kzlib/KZRect.h"

// One glyph of a bitmap font: where it lies in the font image and its A, B
// and C widths (space before, advance over, space after).
struct KZFontLetter {
    int8_t character = 0;
    KZRect source;
    int32_t abcA = 0;
    int32_t abcB = 0;
    int32_t abcC = 0;
};
