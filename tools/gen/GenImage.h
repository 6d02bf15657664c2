#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/gen/GenColour.h"

// An RGBA picture in floating point, kept premultiplied so that shapes and
// text compose with "over" at any coverage. Drawing is anti-aliased through
// signed distances: a shape covers a pixel by 0.5 - distance of its centre.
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

    // Paints every pixel whose centre the shape covers: distance(px, py) < 0
    // inside, in pixels; colour(px, py) gives the paint at that point.
    void paint(const std::function<float(float, float)>& distance,
               const std::function<GenColour(float, float)>& colour);
    void paint(const std::function<float(float, float)>& distance, const GenColour& colour);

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

// Signed distances of the shapes the looks are built from.
namespace GenShape
{
float roundedRect(float px, float py, float x0, float y0, float x1, float y1, float radius);
float circle(float px, float py, float cx, float cy, float radius);
float ellipse(float px, float py, float cx, float cy, float rx, float ry);
// A segment with round ends, thickness wide.
float segment(float px, float py, float ax, float ay, float bx, float by, float thickness);
// A regular star with the given number of points.
float star(float px, float py, float cx, float cy, float outer, float inner, int points);
float diamond(float px, float py, float cx, float cy, float rx, float ry);
} // namespace GenShape
