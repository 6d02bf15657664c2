/*
 * Holds a picture as premultiplied float RGBA, four floats per pixel, stored row by row. blend,
 * fill and tint take straight colours and store them premultiplied. pixel turns a stored value
 * back into a straight colour, and toRgba8 rounds the whole picture to straight 8-bit RGBA. Every
 * per-pixel call skips or returns transparent for coordinates outside the picture instead of
 * failing.
 */
#include "tools/gen/GenImage.h"

#include <algorithm>
#include <cmath>

// Negative sizes become 0, giving an empty picture; every pixel starts as transparent black.
GenImage::GenImage(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0.0f)
{
}

GenColour GenImage::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {0, 0, 0, 0};
    const float* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    if (p[3] <= 0)
        return {0, 0, 0, 0};
    // Dividing by alpha undoes the premultiplication; a fully transparent pixel returns zeros
    // instead of dividing by zero.
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void GenImage::blend(int x, int y, const GenColour& colour, float coverage)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    // Source-over: the colour's alpha times the coverage weighs the new colour, and the rest keeps
    // what was there. E.g. black at coverage 0.5 over opaque white gives a = 0.5, red 0 + 1 * 0.5
    // = 0.5 and alpha 0.5 + 1 * 0.5 = 1.
    float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    if (a <= 0)
        return;
    float* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    float keep = 1.0f - a;
    p[0] = colour.r * a + p[0] * keep;
    p[1] = colour.g * a + p[1] * keep;
    p[2] = colour.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void GenImage::setPremultiplied(int x, int y, float r, float g, float b, float a)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    float* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

void GenImage::fill(const GenColour& colour)
{
    for (size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = colour.r * colour.a;
        m_pixels[i + 1] = colour.g * colour.a;
        m_pixels[i + 2] = colour.b * colour.a;
        m_pixels[i + 3] = colour.a;
    }
}

// Copies stored values as they are, replacing rather than blending, and skips each pixel that
// falls outside either picture.
void GenImage::copyFrom(const GenImage& source, int sx, int sy, int w, int h, int x, int y)
{
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            int fx = sx + col;
            int fy = sy + row;
            int tx = x + col;
            int ty = y + row;
            if (fx < 0 || fy < 0 || fx >= source.m_width || fy >= source.m_height)
                continue;
            if (tx < 0 || ty < 0 || tx >= m_width || ty >= m_height)
                continue;
            const float* from = &source.m_pixels[(static_cast<size_t>(fy) * source.m_width + fx) * 4];
            float* to = &m_pixels[(static_cast<size_t>(ty) * m_width + tx) * 4];
            std::copy(from, from + 4, to);
        }
    }
}

void GenImage::drawImage(const GenImage& source, int x, int y)
{
    for (int row = 0; row < source.m_height; ++row)
        for (int col = 0; col < source.m_width; ++col)
            blend(x + col, y + row, source.pixel(col, row), 1.0f);
}

void GenImage::tint(float amount)
{
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            GenColour c = pixel(x, y).shaded(amount);
            float* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
            // The shaded straight colour is premultiplied again by the unchanged alpha, so tint
            // never changes transparency.
            p[0] = c.r * p[3];
            p[1] = c.g * p[3];
            p[2] = c.b * p[3];
        }
    }
}

std::vector<uint8_t> GenImage::toRgba8() const
{
    std::vector<uint8_t> out(m_pixels.size());
    for (size_t i = 0; i < m_pixels.size(); i += 4) {
        float a = std::clamp(m_pixels[i + 3], 0.0f, 1.0f);
        uint8_t alpha = static_cast<uint8_t>(std::lround(a * 255.0f));
        for (int c = 0; c < 3; ++c) {
            // A pixel whose alpha rounds to 0 is written as all zeros, so nearly invisible colour
            // is dropped.
            float straight = alpha == 0 ? 0.0f : std::clamp(m_pixels[i + c] / a, 0.0f, 1.0f);
            out[i + c] = alpha == 0 ? 0 : static_cast<uint8_t>(std::lround(straight * 255.0f));
        }
        out[i + 3] = alpha;
    }
    return out;
}
