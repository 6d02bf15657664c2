#pragma once
#include <cairo.h>
#include <initializer_list>
#include <vector>

#include "tools/gen/GenColour.h"
#include "tools/gen/GenImage.h"

// One frame drawn with cairo: anti-aliased paths, gradients and the
// cartoon fill the game's pictures share (body colour, a shadow on the side
// away from the light, a highlight towards it, a dark outline). Cairo's
// image rasteriser gives the same pixels for the same calls, so the
// pictures stay byte-identical from run to run. Text goes through GenFace,
// never through cairo's own font system.
class GenCanvas
{
  public:
    GenCanvas(int width, int height);
    ~GenCanvas();
    GenCanvas(const GenCanvas&) = delete;
    GenCanvas& operator=(const GenCanvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // The picture drawn so far.
    GenImage image() const;
    // Composes a picture over the canvas at (x, y) through the current transform.
    void drawImage(const GenImage& image, double x, double y, double alpha = 1.0);
    void drawCanvas(const GenCanvas& other, double x, double y, double alpha = 1.0);

    void save() { cairo_save(m_cr); }
    void restore() { cairo_restore(m_cr); }
    void translate(double x, double y) { cairo_translate(m_cr, x, y); }
    void rotate(double radians) { cairo_rotate(m_cr, radians); }
    void scale(double x, double y) { cairo_scale(m_cr, x, y); }

    // Sources.
    void source(const GenColour& colour);
    void linear(double x0, double y0, double x1, double y1, const GenColour& a, const GenColour& b);
    void linear3(double x0, double y0, double x1, double y1, const GenColour& a, const GenColour& b,
                 const GenColour& c);
    void radial(double cx, double cy, double r, const GenColour& inner, const GenColour& outer);

    // Paths, each started afresh.
    void circle(double cx, double cy, double r);
    void ellipse(double cx, double cy, double rx, double ry);
    void roundRect(double x, double y, double w, double h, double r);
    void poly(std::initializer_list<double> xy, bool closed = true);
    void poly(const std::vector<double>& xy, bool closed = true);
    // A closed curve through the points (Catmull-Rom turned into Béziers).
    void blob(const std::vector<double>& xy);
    void line(double x0, double y0, double x1, double y1);

    // Fills the current path and keeps it.
    void fill(const GenColour& colour);
    void stroke(const GenColour& colour, double width);
    // The cartoon fill of the current path: body, shadow away from the light
    // (light from the top left: the shadow shows where the path moved by
    // (-dx, -dy) does not cover it), a highlight on the lit side, outline.
    void toon(const GenColour& body, const GenColour& edge, double outline = 1.0, double dx = 1.6, double dy = 1.6);
    // Glow: a soft radial light.
    void glow(double cx, double cy, double r, const GenColour& colour);

    // Clears the whole canvas to transparent.
    void clear();

  private:
    void shifted(cairo_path_t* path, double dx, double dy);

    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};
