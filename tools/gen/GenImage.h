#pragma once
#include <cstdint>
#include <vector>

#include "tools/gen/GenColour.h"

// An RGBA picture in floating point, kept premultiplied so that glyphs and
// frames compose with "over" at any coverage. Shapes are drawn with cairo
// (GenCanvas), which hands its pictures over as GenImages.
class GenImage
{
  public:
    GenImage(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Straight colour of a pixel; transparent outside.
    GenColour pixel(int x, int y) const;
    // Composes colour over the pixel with the given coverage (0..1).
    void blend(int x, int y, const GenColour& colour, float coverage);
    void fill(const GenColour& colour);
    // Sets a pixel from premultiplied channels (0..1).
    void setPremultiplied(int x, int y, float r, float g, float b, float a);

    // Copies a rectangle of another picture to (x, y), replacing the pixels.
    void copyFrom(const GenImage& source, int sx, int sy, int w, int h, int x, int y);
    // Composes another picture over this one at (x, y).
    void drawImage(const GenImage& source, int x, int y);

    // Moves every pixel's colour towards white (amount > 0) or black (< 0).
    void tint(float amount);

    // 8-bit straight RGBA, rows top to bottom.
    std::vector<uint8_t> toRgba8() const;

  private:
    int m_width;
    int m_height;
    std::vector<float> m_pixels; // premultiplied r, g, b, a
};
