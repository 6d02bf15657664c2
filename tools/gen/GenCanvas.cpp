/*
 * Wraps one cairo ARGB32 image surface and its drawing context for the generators. Shape helpers
 * (circle, ellipse, roundRect, poly, blob, line) each replace the current path. fill, stroke, toon
 * or glow then paint that path, using a colour or a pattern set by source, linear, linear3 or
 * radial. fill, stroke and toon leave the path in place, so one shape can be filled and then
 * outlined. Pixels leave through image, which unpacks the premultiplied surface into a GenImage,
 * and come in through drawImage or drawCanvas, which composite at an offset. The canvas creates
 * its surface and context and frees both in the destructor.
 */
#include "tools/gen/GenCanvas.h"

#include <algorithm>
#include <cmath>

// Both sizes are raised to at least 1, so cairo always gets a surface with an area.
GenCanvas::GenCanvas(int width, int height)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height)), m_cr(cairo_create(m_surface))
{
    // Round joins and caps apply to every stroke made later on this canvas.
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
}

GenCanvas::~GenCanvas()
{
    // The context is destroyed before the surface it draws on.
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

GenImage GenCanvas::image() const
{
    // Flushed before the raw pixels are read, so pending drawing is included.
    cairo_surface_flush(m_surface);
    GenImage out(m_width, m_height);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    for (int y = 0; y < m_height; ++y) {
        // Rows are addressed by stride, which can be wider than width * 4.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < m_width; ++x) {
            uint32_t p = row[x];
            // ARGB32 stores each pixel as a native-endian 32-bit word: alpha in the top byte, then
            // red, green and blue, already premultiplied by alpha.
            out.setPremultiplied(x, y, ((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f,
                                 (p >> 24) / 255.0f);
        }
    }
    return out;
}

void GenCanvas::drawImage(const GenImage& image, double x, double y, double alpha)
{
    // Temporary surface of at least 1x1, loaded by hand and freed once painted.
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(image.width(), 1), std::max(image.height(), 1));
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int py = 0; py < image.height(); ++py) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(py) * stride);
        for (int px = 0; px < image.width(); ++px) {
            GenColour c = image.pixel(px, py);
            // Each channel is multiplied by alpha and clamped to 0..255, as premultiplied ARGB32
            // needs; red 1 at alpha 0.5 becomes 128.
            auto ch = [&](float v) {
                return static_cast<uint32_t>(std::lround(std::clamp(v * c.a, 0.0f, 1.0f) * 255));
            };
            uint32_t a = static_cast<uint32_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
            row[px] = (a << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
        }
    }
    // Tells cairo that the pixel data was written outside cairo.
    cairo_surface_mark_dirty(s);
    // save and restore keep the image from staying as the context's source.
    cairo_save(m_cr);
    cairo_set_source_surface(m_cr, s, x, y);
    cairo_paint_with_alpha(m_cr, alpha);
    cairo_restore(m_cr);
    cairo_surface_destroy(s);
}

void GenCanvas::drawCanvas(const GenCanvas& other, double x, double y, double alpha)
{
    // Flushes the other canvas so its pending drawing is in its pixels before they are copied.
    cairo_surface_flush(other.m_surface);
    cairo_save(m_cr);
    cairo_set_source_surface(m_cr, other.m_surface, x, y);
    cairo_paint_with_alpha(m_cr, alpha);
    cairo_restore(m_cr);
}

void GenCanvas::source(const GenColour& c)
{
    cairo_set_source_rgba(m_cr, c.r, c.g, c.b, c.a);
}

void GenCanvas::linear(double x0, double y0, double x1, double y1, const GenColour& a, const GenColour& b)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(m_cr, p);
    // The context keeps its own reference to the pattern, so it can be released at once.
    cairo_pattern_destroy(p);
}

void GenCanvas::linear3(double x0, double y0, double x1, double y1, const GenColour& a, const GenColour& b,
                        const GenColour& c)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(p, 0.5, b.r, b.g, b.b, b.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, c.a);
    cairo_set_source(m_cr, p);
    cairo_pattern_destroy(p);
}

void GenCanvas::radial(double cx, double cy, double r, const GenColour& inner, const GenColour& outer)
{
    // The radius is kept at least 0.01, so a zero or negative radius still makes a usable
    // gradient.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(r, 0.01));
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(m_cr, p);
    cairo_pattern_destroy(p);
}

void GenCanvas::circle(double cx, double cy, double r)
{
    cairo_new_path(m_cr);
    // A negative radius is treated as 0.
    cairo_arc(m_cr, cx, cy, std::max(r, 0.0), 0, 2 * M_PI);
    cairo_close_path(m_cr);
}

void GenCanvas::ellipse(double cx, double cy, double rx, double ry)
{
    cairo_new_path(m_cr);
    // A zero or negative radius leaves an empty path, so a later fill or stroke draws nothing.
    if (rx <= 0 || ry <= 0)
        return;
    // The scale only affects building the path; restore drops it before painting, so stroke widths
    // aren't stretched.
    cairo_save(m_cr);
    cairo_translate(m_cr, cx, cy);
    cairo_scale(m_cr, rx, ry);
    cairo_arc(m_cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(m_cr);
    cairo_restore(m_cr);
}

void GenCanvas::roundRect(double x, double y, double w, double h, double r)
{
    cairo_new_path(m_cr);
    // The radius is clamped to half the smaller side; with w 23 and h 15.4, r 10 becomes 7.7.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    cairo_arc(m_cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(m_cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(m_cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(m_cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(m_cr);
}

void GenCanvas::poly(std::initializer_list<double> xy, bool closed)
{
    poly(std::vector<double>(xy), closed);
}

void GenCanvas::poly(const std::vector<double>& xy, bool closed)
{
    cairo_new_path(m_cr);
    // Reads coordinates in pairs, the first as move_to and the rest as line_to; a lone trailing
    // value is ignored.
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        if (i == 0)
            cairo_move_to(m_cr, xy[i], xy[i + 1]);
        else
            cairo_line_to(m_cr, xy[i], xy[i + 1]);
    }
    if (closed)
        cairo_close_path(m_cr);
}

void GenCanvas::blob(const std::vector<double>& xy)
{
    cairo_new_path(m_cr);
    const size_t n = xy.size() / 2;
    // With fewer than three points the path stays empty.
    if (n < 3)
        return;
    // Indices wrap modulo n, so the curve closes through the first points again.
    auto px = [&](size_t i) { return xy[(i % n) * 2]; };
    auto py = [&](size_t i) { return xy[(i % n) * 2 + 1]; };
    cairo_move_to(m_cr, px(0), py(0));
    for (size_t i = 0; i < n; ++i) {
        // Each segment from point i1 to i2 takes its control points from the neighbours i0 and i3,
        // with tangents divided by 6, giving a smooth closed curve through every point. i0 is
        // written as i + n - 1 so the unsigned index never goes below zero.
        size_t i0 = i + n - 1, i1 = i, i2 = i + 1, i3 = i + 2;
        double c1x = px(i1) + (px(i2) - px(i0)) / 6, c1y = py(i1) + (py(i2) - py(i0)) / 6;
        double c2x = px(i2) - (px(i3) - px(i1)) / 6, c2y = py(i2) - (py(i3) - py(i1)) / 6;
        cairo_curve_to(m_cr, c1x, c1y, c2x, c2y, px(i2), py(i2));
    }
    cairo_close_path(m_cr);
}

void GenCanvas::line(double x0, double y0, double x1, double y1)
{
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, x0, y0);
    cairo_line_to(m_cr, x1, y1);
}

void GenCanvas::fill(const GenColour& colour)
{
    source(colour);
    // The path is kept, so a stroke can follow the fill.
    cairo_fill_preserve(m_cr);
}

void GenCanvas::stroke(const GenColour& colour, double width)
{
    source(colour);
    cairo_set_line_width(m_cr, width);
    cairo_stroke_preserve(m_cr);
}

void GenCanvas::shifted(cairo_path_t* path, double dx, double dy)
{
    // The path is added while the translation is in force, so its points land moved by (dx, dy);
    // restore removes only the translation.
    cairo_save(m_cr);
    cairo_translate(m_cr, dx, dy);
    cairo_new_path(m_cr);
    cairo_append_path(m_cr, path);
    cairo_restore(m_cr);
}

void GenCanvas::toon(const GenColour& body, const GenColour& edge, double outline, double dx, double dy)
{
    // The path is copied because each fill consumes it, and it is needed for the shadow, highlight
    // and outline.
    cairo_path_t* path = cairo_copy_path(m_cr);
    source(body);
    cairo_fill(m_cr);
    // Shadow: the body less the body moved towards the light.
    cairo_push_group(m_cr);
    cairo_new_path(m_cr);
    cairo_append_path(m_cr, path);
    source(body.shaded(-0.3f));
    cairo_fill(m_cr);
    // DEST_OUT inside the group erases only the group's own pixels, not the canvas beneath.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_DEST_OUT);
    shifted(path, -dx, -dy);
    cairo_set_source_rgba(m_cr, 0, 0, 0, 1);
    cairo_fill(m_cr);
    cairo_pop_group_to_source(m_cr);
    cairo_paint(m_cr);
    // Highlight: the body less the body moved away from the light, faint.
    cairo_push_group(m_cr);
    cairo_new_path(m_cr);
    cairo_append_path(m_cr, path);
    source(body.shaded(0.35f).withAlpha(0.8f));
    cairo_fill(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_DEST_OUT);
    shifted(path, dx * 0.7, dy * 0.7);
    cairo_set_source_rgba(m_cr, 0, 0, 0, 1);
    cairo_fill(m_cr);
    cairo_pop_group_to_source(m_cr);
    cairo_paint(m_cr);
    // An outline width of 0 or less skips the outline.
    if (outline > 0) {
        cairo_new_path(m_cr);
        cairo_append_path(m_cr, path);
        source(edge);
        cairo_set_line_width(m_cr, outline);
        cairo_stroke(m_cr);
    }
    // The original path is put back so the caller can go on to stroke or clip the same shape.
    cairo_new_path(m_cr);
    cairo_append_path(m_cr, path);
    cairo_path_destroy(path);
}

void GenCanvas::glow(double cx, double cy, double r, const GenColour& colour)
{
    cairo_new_path(m_cr);
    // The gradient fades to transparent at r, and the disc has the same radius, so the glow ends
    // softly.
    radial(cx, cy, r, colour, colour.withAlpha(0));
    cairo_arc(m_cr, cx, cy, std::max(r, 0.01), 0, 2 * M_PI);
    cairo_fill(m_cr);
}

void GenCanvas::clear()
{
    // Erases the whole surface to transparent; restore puts the operator back to normal drawing.
    cairo_save(m_cr);
    cairo_set_operator(m_cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
}
