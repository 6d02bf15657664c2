#include "tools/gen/GenImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void GenImage::blend(int x, int y, const GenColour& colour, float coverage)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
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

void GenImage::paint(const std::function<float(float, float)>& distance,
                     const std::function<GenColour(float, float)>& colour)
{
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            float px = x + 0.5f;
            float py = y + 0.5f;
            float coverage = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
            if (coverage > 0)
                blend(x, y, colour(px, py), coverage);
        }
    }
}

void GenImage::paint(const std::function<float(float, float)>& distance, const GenColour& colour)
{
    paint(distance, [&](float, float) { return colour; });
}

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
            float straight = alpha == 0 ? 0.0f : std::clamp(m_pixels[i + c] / a, 0.0f, 1.0f);
            out[i + c] = alpha == 0 ? 0 : static_cast<uint8_t>(std::lround(straight * 255.0f));
        }
        out[i + 3] = alpha;
    }
    return out;
}

namespace GenShape
{

float roundedRect(float px, float py, float x0, float y0, float x1, float y1, float radius)
{
    float cx = (x0 + x1) * 0.5f;
    float cy = (y0 + y1) * 0.5f;
    float hx = (x1 - x0) * 0.5f;
    float hy = (y1 - y0) * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min(hx, hy));
    float qx = std::fabs(px - cx) - (hx - radius);
    float qy = std::fabs(py - cy) - (hy - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - radius;
}

float circle(float px, float py, float cx, float cy, float radius)
{
    return std::hypot(px - cx, py - cy) - radius;
}

float ellipse(float px, float py, float cx, float cy, float rx, float ry)
{
    // Scaled circle distance: exact enough for anti-aliasing of gentle ellipses.
    float dx = (px - cx) / rx;
    float dy = (py - cy) / ry;
    float k = std::hypot(dx, dy);
    if (k == 0)
        return -std::min(rx, ry);
    float grad = std::hypot(dx / rx, dy / ry);
    return (k - 1.0f) * k / std::max(grad, 1e-6f);
}

float segment(float px, float py, float ax, float ay, float bx, float by, float thickness)
{
    float dx = bx - ax;
    float dy = by - ay;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy)) - thickness * 0.5f;
}

float star(float px, float py, float cx, float cy, float outer, float inner, int points)
{
    // Distance to the star polygon: the nearest edge, negative inside.
    const int corners = points * 2;
    float best = 1e9f;
    bool inside = false;
    auto corner = [&](int i, float& x, float& y) {
        float angle = -std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / points;
        float r = (i % 2 == 0) ? outer : inner;
        x = cx + r * std::cos(angle);
        y = cy + r * std::sin(angle);
    };
    for (int i = 0; i < corners; ++i) {
        float ax, ay, bx, by;
        corner(i, ax, ay);
        corner((i + 1) % corners, bx, by);
        best = std::min(best, segment(px, py, ax, ay, bx, by, 0.0f));
        if (((ay > py) != (by > py)) && (px < (bx - ax) * (py - ay) / (by - ay) + ax))
            inside = !inside;
    }
    return inside ? -best : best;
}

float diamond(float px, float py, float cx, float cy, float rx, float ry)
{
    float dx = std::fabs(px - cx) / rx;
    float dy = std::fabs(py - cy) / ry;
    // Distance to the edge line x/rx + y/ry = 1, in pixels.
    float norm = std::hypot(1.0f / rx, 1.0f / ry);
    return (dx + dy - 1.0f) / norm;
}

} // namespace GenShape
