#pragma once
// The processor's side of the display back end: copies, blends and fills on
// 32-bit pixel words (red in the most significant byte, alpha in the least).
// Rectangles are already clipped by the caller; pitches count words.

#include <cstdint>

enum class PixelOp {
    // The source word replaces the destination word.
    Copy,
    // Colours blended by the source alpha times the constant; alpha becomes 255.
    Blend,
    // Colours blended by the source alpha; alpha becomes the sum of both, at most 255.
    BlendAdd,
    // Onto an opaque picture: colours copied, alpha stays 255.
    OpaqueCopy,
    // Onto an opaque picture: colours blended by the source alpha times the constant.
    OpaqueBlend,
};

// Rounded x / 255 for x in 0 .. 255 * 255.
inline uint32_t Div255(uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// A fill colour 0xAARRGGBB as a pixel word 0xRRGGBBAA.
inline uint32_t FillColorToPixel(uint32_t argb)
{
    return (argb << 8) | (argb >> 24);
}

void BlendPixels(uint32_t* dst, int32_t dstPitch, const uint32_t* src, int32_t srcPitch, int32_t width, int32_t height,
                 PixelOp op, uint32_t constAlpha);

void FillPixels(uint32_t* dst, int32_t pitch, int32_t width, int32_t height, uint32_t word);

// Blends the word's colour by its own alpha over an opaque picture.
void BlendFillPixels(uint32_t* dst, int32_t pitch, int32_t width, int32_t height, uint32_t word);
