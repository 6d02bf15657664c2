/*
 * Shared drawing helpers for the UI looks, all painting through a GenCanvas and raw cairo calls on
 * c.cr(). dispatch picks a drawer from a model-name table. playFrame, letterTile, sbooky and flame
 * paint fixed shapes in place. desaturate reads back and rewrites every pixel already on the
 * canvas, so it must run after the shapes it greys. borrowed renders another look into its own
 * image through GenLook::draw and pastes it scaled into a box. Most helpers end with
 * cairo_new_path so no path is left over for the caller's next fill or stroke.
 */
#include "tools/gen/GenUiParts.h"

#include <algorithm>
#include <cmath>

#include "tools/gen/GenArtIcons.h"
#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenTheme.h"
#include "tools/gen/GenUiKit.h"

namespace GenUiParts
{

bool dispatch(const Table& table, const char* lookName, GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // Exact lookup on p.model. An unknown model writes the look's name and the model into error
    // and returns false; otherwise the drawer's own result and error pass straight back.
    auto it = table.find(p.model);
    if (it == table.end()) {
        error = std::string("unknown ") + lookName + " model '" + p.model + "'";
        return false;
    }
    return it->second(c, p, error);
}

void playFrame(GenCanvas& c)
{
    using namespace GenUi;
    // The rim runs round the map view (140, 84)-(608, 440): a gold-trimmed
    // night-blue band from (134, 80) to (615, 448), thicker at the top.
    const double x0 = 134, y0 = 80, x1 = 615, y1 = 448;
    // The fill rule is set inside save/restore so that even-odd filling does not leak into later
    // fills on the same canvas.
    c.save();
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(c.cr());
    cairo_rectangle(c.cr(), x0, y0, x1 - x0, y1 - y0);
    // With even-odd filling, this inner rectangle punches a hole through the outer one, so only
    // the band is painted. The hole spans (140, 88) to (608, 440), leaving 6 px on the left, 7 on
    // the right and 8 at top and bottom.
    cairo_rectangle(c.cr(), 140, 88, 468, 352);
    c.linear(0, y0, 0, y1, NAVY.shaded(0.25f), NAVY_DEEP);
    cairo_fill(c.cr());
    c.restore();
    // outer and inner edges
    c.roundRect(x0 + 0.5, y0 + 0.5, x1 - x0 - 1, y1 - y0 - 1, 3);
    // The outer edge is stroked at half-pixel offsets so the 1-px line falls on pixel centres and
    // stays sharp. The inner gold line sits 2 px further in.
    c.stroke(OUTLINE, 1.0);
    c.roundRect(x0 + 2, y0 + 2, x1 - x0 - 4, y1 - y0 - 4, 2);
    c.stroke(GOLD.withAlpha(0.9f), 1.2);
    // The map-side edges are plain rectangles, one pixel apart: a dark gold line and then a darker
    // outline just outside it.
    cairo_rectangle(c.cr(), 139.5, 87.5, 469, 353);
    c.stroke(GOLD_DARK, 1.0);
    cairo_rectangle(c.cr(), 138.5, 86.5, 471, 355);
    c.stroke(OUTLINE.withAlpha(0.8f), 1.0);
    // rivets on the top band
    for (double x = 150; x < 606; x += 38) {
        // x runs 150, 188, … up to 568, because 606 fails the bound, giving 12 rivets along y = 84
        // in the top band.
        c.circle(x, 84, 1.3);
        c.fill(GOLD.shaded(0.3f));
    }
    cairo_new_path(c.cr());
}

void itemEmblem(GenCanvas& c, const std::string& item, double cx, double cy, double size)
{
    GenIcons::item(c, item, cx, cy, size);
    cairo_new_path(c.cr());
}

void desaturate(GenCanvas& c, float amount, float lighten)
{
    // Works on a copy of the finished canvas, so only what was drawn before this call is greyed.
    GenImage img = c.image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            GenColour px = img.pixel(x, y);
            // Fully transparent pixels are skipped, so empty areas stay empty.
            if (px.a <= 0)
                continue;
            // Luma uses the weights 0.3/0.59/0.11 on channels in 0..1.
            float l = 0.3f * px.r + 0.59f * px.g + 0.11f * px.b;
            // lighten pulls the grey toward white. For example, l = 0.5 with lighten = 0.4 gives
            // 0.5 + 0.5 × 0.4 = 0.7.
            l = l + (1 - l) * lighten;
            GenColour g{l, l, l, px.a};
            // The pixel is blended with its grey by amount. The alpha is then restored, so the
            // shape's coverage never changes.
            GenColour out = px.mixed(g, amount);
            out.a = px.a;
            // The image stores premultiplied colour, so each channel is multiplied by alpha before
            // writing.
            img.setPremultiplied(x, y, out.r * out.a, out.g * out.a, out.b * out.a, out.a);
        }
    // The canvas is wiped and the greyed copy is put back in its place.
    c.clear();
    c.save();
    // The identity matrix makes the copy land on pixel (0, 0) whatever transform the caller has
    // set.
    cairo_identity_matrix(c.cr());
    c.drawImage(img, 0, 0);
    c.restore();
}

bool borrowed(GenCanvas& c, const GenLookParams& base, const std::string& look, const std::string& model,
              const std::string& theme, const std::string& part, int w, int h, int frame, int frames, double x,
              double y, double boxW, double boxH, std::string& error)
{
    // Starts from the caller's parameters and overrides only what names the borrowed look. The
    // caption is cleared and the state is forced to still, so the borrowed art never carries the
    // caller's text or hover state.
    GenLookParams q = base;
    q.look = look;
    q.model = model;
    q.part = part;
    q.themeName = theme;
    q.caption.clear();
    q.state = "still";
    // The theme is resolved by name into q.theme before drawing. An unknown name fails with an
    // error and draws nothing.
    if (!GenTheme::find(theme, q.theme)) {
        error = "unknown theme '" + theme + "'";
        return false;
    }
    // frame and frames select the animation frame, as variant and frameCount.
    q.variant = frame;
    q.frameCount = frames;
    // The borrowed look renders at its own w × h size, independent of the canvas's transform.
    GenImage img(w, h);
    if (!GenLook::draw(img, q, error))
        return false;
    // The smaller ratio makes the whole image fit the box. For example, a 64 × 32 image in a 40 ×
    // 40 box gives s = min(0.625, 1.25) = 0.625: it is drawn 40 × 20 and shifted down (40 − 20) /
    // 2 = 10 to centre it.
    const double s = std::min(boxW / w, boxH / h);
    c.save();
    c.translate(x + (boxW - w * s) / 2, y + (boxH - h * s) / 2);
    c.scale(s, s);
    c.drawImage(img, 0, 0);
    c.restore();
    return true;
}

bool letterTile(GenCanvas& c, const GenLookParams& p, double x, double y, double w, double h, char letter,
                const GenColour& face, const GenColour& side, const GenColour& ink, std::string& error)
{
    // The thickness of the tile's side is 15% of its height but never under 2 px. For example, h =
    // 20 gives 3. The corner radius is capped at 4.
    const double depth = std::max(2.0, h * 0.15);
    const double r = std::min(4.0, w * 0.18);
    // The darker side slab is painted first, starting depth lower, and the face is laid over it.
    // Only the bottom depth band of the slab shows, which makes the tile look thick.
    c.roundRect(x + 0.6, y + depth + 0.5, w - 1.2, h - depth - 1, r);
    c.fill(side.shaded(-0.3f));
    // The face is filled with a vertical gradient, light at the top. The fill is preserved so the
    // same outline can be stroked.
    c.roundRect(x + 0.6, y + 0.6, w - 1.2, h - depth, r);
    c.linear(0, y, 0, y + h - depth, face.shaded(0.28f), face.shaded(-0.06f));
    cairo_fill_preserve(c.cr());
    c.stroke(side.shaded(-0.55f), 1.0);
    // A faint white line just inside the face gives a bevel highlight.
    c.roundRect(x + 2, y + 2, w - 4, h - depth - 3, std::max(r - 1, 0.5));
    c.stroke(GenColour{1, 1, 1, 0.4f}, 0.8);
    cairo_new_path(c.cr());
    // Letter 0 draws a blank tile and succeeds.
    if (letter == 0)
        return true;
    GenUi::Font f;
    // The letter size is 66% of the face height. For example, h = 20 with depth 3 gives lround(17
    // × 0.66) = 11. The letter is centred on the face only, not the side.
    f.size = static_cast<int>(std::lround((h - depth) * 0.66));
    f.style = "sansBold";
    f.ink = ink;
    // Fails only if the lettering fails; the tile itself is already drawn.
    return GenUi::centred(c, p, x, y, x + w, y + h - depth, std::string(1, letter), f, error);
}

void sbooky(GenCanvas& c, double cx, double cy, double s, double mouth, double wobble)
{
    const GenColour body = GenColour::rgb(150, 110, 210), edge = GenColour::rgb(40, 20, 60);
    // Shapes are laid out on a 24-unit grid, scaled by k = size / 24, so size 48 doubles every
    // coordinate and stroke. save/restore undoes the translate and scale.
    const double k = s / 24.0;
    c.save();
    c.translate(cx, cy);
    c.scale(k, k);
    // a soft wavy tail below, a round head above
    const double w = std::sin(wobble * 2 * M_PI) * 1.5;
    c.blob({-9, 2, -10, -6, -6, -12, 0, -13, 6, -12, 10, -6, 9, 2, 6 + w, 9, 2, 6, -1 - w, 11, -5, 6, -8 + w, 10});
    c.toon(body, edge, 1.3);
    c.ellipse(-3.4, -5, 2.2, 2.8);
    c.fill(GenColour{1, 1, 0.75f, 1});
    c.ellipse(3.4, -5, 2.2, 2.8);
    c.fill(GenColour{1, 1, 0.75f, 1});
    c.circle(-2.9, -4.4, 1.1);
    c.fill(edge);
    c.circle(3.9, -4.4, 1.1);
    c.fill(edge);
    // brows for mischief
    c.line(-5.5, -8.6, -1.6, -7.6);
    c.stroke(edge, 1.0);
    c.line(5.5, -8.6, 1.6, -7.6);
    c.stroke(edge, 1.0);
    // An open mouth grows with mouth in both width and height, with a tongue inside. At or below
    // 0.05 the mouth is drawn as a small closed V instead.
    if (mouth > 0.05) {
        c.ellipse(0, 0.5 + mouth, 3.5 * (0.6 + 0.4 * mouth), 1 + 3 * mouth);
        c.fill(GenColour::rgb(70, 20, 60));
        c.ellipse(0, 1.5 + 2 * mouth, 2 * mouth + 0.5, 1.2 * mouth);
        c.fill(GenColour::rgb(230, 90, 120));
    } else {
        c.poly({-3, -0.5, 0, 1.5, 3, -0.5}, false);
        c.stroke(edge, 1.0);
    }
    c.ellipse(-6.5, -1, 1.6, 1);
    c.fill(GenColour::rgb(255, 140, 190).withAlpha(0.6f));
    c.ellipse(6.5, -1, 1.6, 1);
    c.fill(GenColour::rgb(255, 140, 190).withAlpha(0.6f));
    c.restore();
    cairo_new_path(c.cr());
}

void flame(GenCanvas& c, double cx, double bottom, double w, double h, double flicker)
{
    // f completes one swing per phase cycle and g completes two. The tip sways while the sides
    // bulge at double rate, and phases 0 and 1 match.
    const double f = std::sin(flicker * 2 * M_PI), g = std::cos(flicker * 4 * M_PI);
    c.glow(cx, bottom - h * 0.35, w * 0.9, GenColour::rgb(255, 160, 40).withAlpha(0.45f));
    // The outer tongue is a closed blob from the tip at bottom − h down to the base point (cx,
    // bottom). It is filled yellow to orange downward and then outlined.
    c.blob({cx + f * w * 0.12, bottom - h, cx + w * 0.4, bottom - h * 0.45 + g * 2, cx + w * 0.45, bottom - h * 0.12,
            cx, bottom, cx - w * 0.45, bottom - h * 0.12, cx - w * 0.4, bottom - h * 0.5 - g * 2});
    c.linear(0, bottom - h, 0, bottom, GenColour::rgb(255, 240, 150), GenColour::rgb(240, 80, 20));
    cairo_fill_preserve(c.cr());
    c.stroke(GenColour::rgb(150, 40, 10).withAlpha(0.8f), 1.0);
    // A smaller pale core is laid inside the outer tongue, swaying a little against it.
    c.blob({cx - f * w * 0.06, bottom - h * 0.6, cx + w * 0.2, bottom - h * 0.25, cx, bottom - h * 0.05, cx - w * 0.2,
            bottom - h * 0.25});
    c.fill(GenColour::rgb(255, 252, 220).withAlpha(0.9f));
    cairo_new_path(c.cr());
}

} // namespace GenUiParts
