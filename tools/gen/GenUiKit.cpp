/*
 * Draws the game's interface pieces onto a cairo-backed GenCanvas. Text helpers open a font face
 * on each call, render glyphs into a GenImage layer the size of the canvas, then composite that
 * layer with the identity matrix. Shape helpers build rounded panels, buttons, ribbons and small
 * icons from gradient fills and strokes, and most clear the path afterwards; arrowPath instead
 * leaves its outline for the caller to fill or stroke. Text functions report font failures through
 * an error string and return false, while shape functions have no failure path.
 */
#include "tools/gen/GenUiKit.h"

#include <algorithm>
#include <cmath>

#include "tools/gen/GenArtIcons.h"
#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenFace.h"
#include "tools/gen/GenPalette.h"

namespace GenUi
{

// Shared palette used by the panel and icon helpers below and by the Label and Ink font presets.
const GenColour INK = GenColour::rgb(46, 34, 26);
const GenColour INK_SOFT = GenColour::rgb(96, 76, 58);
const GenColour PAPER = GenColour::rgb(250, 242, 222);
const GenColour PAPER_DARK = GenColour::rgb(226, 210, 178);
const GenColour RIM = GenColour::rgb(44, 92, 160);
const GenColour NAVY = GenColour::rgb(28, 52, 96);
const GenColour NAVY_DEEP = GenColour::rgb(12, 24, 48);
const GenColour OUTLINE = GenColour::rgb(12, 28, 52);
const GenColour GOLD = GenColour::rgb(242, 194, 58);
const GenColour GOLD_DARK = GenColour::rgb(168, 116, 24);
const GenColour WOOD = GenColour::rgb(164, 108, 58);
const GenColour WOOD_DARK = GenColour::rgb(92, 56, 28);
const GenColour WHITE = GenColour::rgb(255, 255, 255);

namespace
{

// Maps the font style to a file under p.fontsDir and opens it at a size of at least 4. An unknown
// style gives an empty file name and an error quoting the style; a failed open gives an error
// naming the full path.
bool OpenFace(const GenLookParams& p, const Font& font, GenFace& face, std::string& error)
{
    std::string file = GenFace::fileForStyle(font.style);
    if (file.empty()) {
        error = "unknown font style '" + font.style + "'";
        return false;
    }
    if (!face.open(p.fontsDir / file, std::max(font.size, 4))) {
        error = "cannot render text with " + (p.fontsDir / file).string();
        return false;
    }
    return true;
}

// Draws outline, then shadow, then ink, so the ink ends on top. The outline is eight copies offset
// one pixel around the text. With an outline, the shadow moves from (1,1) to (2,2) so it shows
// past the outline ring.
void Stamp(GenImage& layer, const GenFace& face, int x, int baseline, const std::string& text, const Font& font)
{
    if (font.outline)
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    face.draw(layer, x + dx, baseline + dy, text, font.outlineColour);
    if (font.shadow)
        face.draw(layer, x + 1 + (font.outline ? 1 : 0), baseline + 1 + (font.outline ? 1 : 0), text,
                  font.shadowColour);
    face.draw(layer, x, baseline, text, font.ink);
}

// Layers are built in device pixels at canvas size, so the canvas transform is reset while pasting
// at 0,0; save and restore put the caller's transform back afterwards.
void Compose(GenCanvas& c, const GenImage& layer)
{
    c.save();
    cairo_identity_matrix(c.cr());
    c.drawImage(layer, 0, 0);
    c.restore();
}

// Splits on the space character only and drops empty pieces, so "a  b " gives {a, b}; tabs and
// newlines stay inside words.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> out;
    std::string cur;
    for (char ch : text) {
        if (ch == ' ') {
            if (!cur.empty())
                out.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty())
        out.push_back(cur);
    return out;
}

} // namespace

// White bold sans with a dark one-pixel outline, for text drawn over coloured art.
Font Label(int size)
{
    Font f;
    f.size = size;
    f.style = "sansBold";
    f.ink = WHITE;
    f.outline = true;
    f.outlineColour = OUTLINE;
    return f;
}

// Plain dark text in the given style, with no outline or shadow.
Font Ink(int size, const std::string& style)
{
    Font f;
    f.size = size;
    f.style = style;
    f.ink = INK;
    return f;
}

// A face that cannot be opened yields 0, the same result as empty text. The outline adds 2 pixels,
// one on each side.
int measure(const GenLookParams& p, const std::string& text, const Font& font)
{
    GenFace face;
    std::string error;
    if (!OpenFace(p, font, face, error))
        return 0;
    return face.measure(text) + (font.outline ? 2 : 0);
}

// Empty text succeeds without drawing. The font shrinks one size at a time, reopening the face
// each step, until the text fits the box width less 2 pixels or the size reaches 7. At 7 it draws
// even if still too wide, and it never grows text that already fits.
bool centred(GenCanvas& c, const GenLookParams& p, double x0, double y0, double x1, double y1, const std::string& text,
             const Font& font, std::string& error)
{
    if (text.empty())
        return true;
    GenFace face;
    Font f = font;
    for (;;) {
        if (!OpenFace(p, f, face, error))
            return false;
        if (f.size <= 7 || face.measure(text) <= x1 - x0 - 2)
            break;
        --f.size;
    }
    // Sentinels: top tracks the highest glyph top above the baseline and bottom the lowest glyph
    // bottom (g.top - g.rows). If no glyph has rows, as with all spaces, top stays below bottom,
    // and the font's ascender and descender are used instead.
    int top = -100000, bottom = 100000;
    GenFace::Glyph g;
    for (char ch : text)
        if (face.glyph(static_cast<unsigned char>(ch), g) && g.rows > 0) {
            top = std::max(top, g.top);
            bottom = std::min(bottom, g.top - g.rows);
        }
    if (top < bottom) {
        top = face.ascender();
        bottom = -face.descender();
    }
    const int x = static_cast<int>(std::lround((x0 + x1 - face.measure(text)) * 0.5));
    // Centres the inked extent, not the font box. Example: box y 0..40 with ink from 12 above to 3
    // below the baseline (top 12, bottom -3) gives 20 + 4.5 = 24.5, rounded to 25. The ink then
    // spans 13..28, centred near 20.
    const int baseline = static_cast<int>(std::lround((y0 + y1) * 0.5 + (top + bottom) * 0.5));
    GenImage layer(c.width(), c.height());
    Stamp(layer, face, x, baseline, text, f);
    Compose(c, layer);
    return true;
}

// align 1 makes x the right edge, 2 the centre, and any other value the left edge. top is the top
// of the line box, so the baseline is top plus the ascender. Unlike centred, this never shrinks
// text, and the width excludes the outline.
bool line(GenCanvas& c, const GenLookParams& p, double x, double top, const std::string& text, const Font& font,
          std::string& error, int align)
{
    if (text.empty())
        return true;
    GenFace face;
    if (!OpenFace(p, font, face, error))
        return false;
    int w = face.measure(text);
    double left = align == 1 ? x - w : align == 2 ? x - w / 2.0 : x;
    GenImage layer(c.width(), c.height());
    Stamp(layer, face, static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)) + face.ascender(), text,
          font);
    Compose(c, layer);
    return true;
}

// Splits text on newlines into paragraphs and word-wraps each one greedily to width. Every
// paragraph, empty or not, advances y by one step after its last line, so blank lines leave gaps.
// bottom receives the y below the last line; empty text still gives top + step.
bool paragraph(GenCanvas& c, const GenLookParams& p, double x, double top, double width, const std::string& text,
               const Font& font, double lineGap, double& bottom, std::string& error)
{
    GenFace face;
    if (!OpenFace(p, font, face, error))
        return false;
    GenImage layer(c.width(), c.height());
    const double step = face.lineHeight() + lineGap;
    double y = top;
    size_t begin = 0;
    // begin may equal the size, so a trailing newline yields one more empty paragraph (and one
    // more step) before the npos break ends the loop.
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        std::string para = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        double indent = 0;
        bool bullet = para.rfind("* ", 0) == 0;
        if (bullet) {
            para = para.substr(2);
            indent = font.size * 0.9;
            const double r = std::max(1.5, font.size * 0.16);
            // The bullet dot is filled straight onto the canvas, so it sits under the text layer
            // composited at the end. Its centre is 0.62 of the ascender below the line top, and it
            // is indented 0.9 of the font size.
            c.circle(x + r + 1, y + face.ascender() * 0.62, r);
            c.fill(font.ink.mixed(GOLD_DARK, 0.5f));
            cairo_new_path(c.cr());
        }
        std::string cur;
        for (const std::string& word : Words(para)) {
            std::string next = cur.empty() ? word : cur + " " + word;
            // A new line starts only when the current line is non-empty, so a single word wider
            // than the space is still placed alone and unbroken.
            if (!cur.empty() && face.measure(next) > width - indent) {
                Stamp(layer, face, static_cast<int>(std::lround(x + indent)),
                      static_cast<int>(std::lround(y)) + face.ascender(), cur, font);
                y += step;
                cur = word;
            } else {
                cur = next;
            }
        }
        if (!cur.empty())
            Stamp(layer, face, static_cast<int>(std::lround(x + indent)),
                  static_cast<int>(std::lround(y)) + face.ascender(), cur, font);
        y += step;
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    Compose(c, layer);
    bottom = y;
    return true;
}

// Draws a large title centred on (cx, cy). The size is d.size times scale, at least 6. It shrinks
// toward 8 until the text plus the outline on both sides fits maxWidth; a start below 8 is never
// shrunk.
bool display(GenCanvas& c, const GenLookParams& p, double cx, double cy, double maxWidth, const std::string& text,
             const Display& d, std::string& error, double scale, double alpha)
{
    if (text.empty())
        return true;
    Font f;
    f.style = d.style;
    f.size = std::max(6, static_cast<int>(std::lround(d.size * scale)));
    GenFace face;
    for (;;) {
        if (!OpenFace(p, f, face, error))
            return false;
        if (f.size <= 8 || face.measure(text) + 2 * d.outlineWidth <= maxWidth)
            break;
        --f.size;
    }
    const int tw = face.measure(text);
    // The outline radius follows scale + 0.2, capped at 1, so small titles keep a thinner ring.
    // For example, outlineWidth 4 at scale 0.5 gives lround(2.8) = 3.
    const int ow = std::max(0, static_cast<int>(std::lround(d.outlineWidth * std::min(1.0, scale + 0.2))));
    int top = -100000, bottom = 100000;
    GenFace::Glyph g;
    for (char ch : text)
        if (face.glyph(static_cast<unsigned char>(ch), g) && g.rows > 0) {
            top = std::max(top, g.top);
            bottom = std::min(bottom, g.top - g.rows);
        }
    if (top < bottom) {
        top = face.ascender();
        bottom = -face.descender();
    }
    const int x = static_cast<int>(std::lround(cx - tw / 2.0));
    const int baseline = static_cast<int>(std::lround(cy + (top + bottom) / 2.0));
    GenImage glyphs(c.width(), c.height());
    face.draw(glyphs, x, baseline, text, WHITE);
    GenImage ring(c.width(), c.height());
    // The ring is the text stamped at every integer offset inside a disc. The + ow term admits a
    // few rim points: for ow 2, (1,2) passes because 5 <= 6, but (2,2) does not because 8 > 6.
    for (int dy = -ow; dy <= ow; ++dy)
        for (int dx = -ow; dx <= ow; ++dx)
            if (dx * dx + dy * dy <= ow * ow + ow)
                face.draw(ring, x + dx, baseline + dy, text, WHITE);
    // Both layers are copied into canvases so their cairo target surfaces can serve as alpha
    // masks.
    GenCanvas ringMask(c.width(), c.height()), glyphMask(c.width(), c.height());
    ringMask.drawImage(ring, 0, 0);
    glyphMask.drawImage(glyphs, 0, 0);
    c.save();
    cairo_identity_matrix(c.cr());
    // Everything is drawn into a group first, so alpha fades shadow, outline, fill and shine
    // together as one image instead of letting them show through each other.
    cairo_push_group(c.cr());
    if (d.shadow > 0) {
        c.source(GenColour{0, 0, 0, d.shadow});
        // The shadow is the ring mask offset by (2, 3) in black at d.shadow opacity, drawn first
        // so the outline covers it.
        cairo_mask_surface(c.cr(), cairo_get_target(ringMask.cr()), 2, 3);
    }
    c.source(d.outline);
    cairo_mask_surface(c.cr(), cairo_get_target(ringMask.cr()), 0, 0);
    const double y0 = baseline - top, y1 = baseline - bottom;
    // The vertical gradient from d.top to d.bottom spans the measured ink extent: y0 at the
    // highest glyph top and y1 at the lowest glyph bottom.
    c.linear(0, y0, 0, y1, d.top, d.bottom);
    cairo_mask_surface(c.cr(), cairo_get_target(glyphMask.cr()), 0, 0);
    if (d.shine) {
        cairo_save(c.cr());
        // Shine is a 35% white pass of the glyph mask, clipped to the upper 42% of that ink band.
        cairo_rectangle(c.cr(), 0, y0, c.width(), (y1 - y0) * 0.42);
        cairo_clip(c.cr());
        c.source(GenColour{1, 1, 1, 0.35f});
        cairo_mask_surface(c.cr(), cairo_get_target(glyphMask.cr()), 0, 0);
        cairo_restore(c.cr());
    }
    cairo_pop_group_to_source(c.cr());
    cairo_paint_with_alpha(c.cr(), alpha);
    c.restore();
    cairo_new_path(c.cr());
    return true;
}

// Stacks rounded rects from the widest (k = 1) to the tightest, each offset by (2, 3), so the
// layers overlap most toward the centre. spread below 1 still gives one layer. Example: spread 4
// and alpha 0.4 give k values 1, .75, .5, .25, adding 0.02, 0.045, 0.07 and 0.095.
void softShadow(GenCanvas& c, double x, double y, double w, double h, double r, double spread, float alpha)
{
    const int steps = std::max(1, static_cast<int>(spread));
    for (int i = steps; i >= 1; --i) {
        double k = static_cast<double>(i) / steps;
        c.roundRect(x - spread * k + 2, y - spread * k + 3, w + 2 * spread * k, h + 2 * spread * k, r + spread * k);
        c.fill(GenColour{0, 0, 0, static_cast<float>(alpha / steps * (1.2 - k))});
    }
    cairo_new_path(c.cr());
}

// Two nested frames: a blue rim with a dark outline and a faint white inner line, then a paper
// panel inset 5.5 with a gold-dark edge and a faint gold inner line. Corner radii shrink with each
// inset but are floored, so a small r never reaches zero or goes negative.
void parchment(GenCanvas& c, double x, double y, double w, double h, double r)
{
    c.roundRect(x + 0.75, y + 0.75, w - 1.5, h - 1.5, r);
    c.linear(0, y, 0, y + h, RIM.shaded(0.3f), RIM.shaded(-0.25f));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.5);
    c.roundRect(x + 2.5, y + 2.5, w - 5, h - 5, std::max(r - 2, 1.0));
    c.stroke(GenColour{1, 1, 1, 0.25f}, 1.0);
    const double in = 5.5;
    c.roundRect(x + in, y + in, w - 2 * in, h - 2 * in, std::max(r - in + 1, 1.5));
    c.linear(0, y + in, 0, y + h - in, PAPER.shaded(0.3f), PAPER.mixed(PAPER_DARK, 0.35f));
    cairo_fill_preserve(c.cr());
    c.stroke(GOLD_DARK, 1.3);
    c.roundRect(x + in + 2.5, y + in + 2.5, w - 2 * in - 5, h - 2 * in - 5, std::max(r - in - 1, 1.0));
    c.stroke(GOLD.withAlpha(0.55f), 0.8);
    cairo_new_path(c.cr());
}

// A lighter card: a 12% black copy one pixel lower acts as the drop shadow, then the cream
// gradient face with a gold-dark edge.
void paperBox(GenCanvas& c, double x, double y, double w, double h, double r)
{
    c.roundRect(x + 0.5, y + 1.5, w - 1, h - 1, r);
    c.fill(GenColour{0, 0, 0, 0.12f});
    c.roundRect(x + 0.5, y + 0.5, w - 1, h - 1.5, r);
    c.linear(0, y, 0, y + h, GenColour::rgb(255, 252, 242), GenColour::rgb(246, 236, 212));
    cairo_fill_preserve(c.cr());
    c.stroke(GOLD_DARK.withAlpha(0.8f), 1.0);
    cairo_new_path(c.cr());
}

void glass(GenCanvas& c, double x, double y, double w, double h, double r)
{
    c.roundRect(x + 0.75, y + 0.75, w - 1.5, h - 1.5, r);
    c.linear(0, y, 0, y + h, NAVY.shaded(0.18f), NAVY_DEEP.shaded(0.05f));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.5);
    c.roundRect(x + 2.5, y + 2.5, w - 5, h - 5, std::max(r - 2, 1.0));
    c.stroke(GOLD.withAlpha(0.85f), 1.2);
    // a glint along the top
    c.save();
    c.roundRect(x + 3, y + 3, w - 6, h - 6, std::max(r - 3, 1.0));
    cairo_clip(c.cr());
    // The glint is clipped to the inner rounded rect and is 40% of h tall, but never more than 16
    // pixels.
    c.roundRect(x + 4, y + 4, w - 8, std::min(h * 0.4, 16.0), std::max(r - 4, 1.0));
    c.linear(0, y + 4, 0, y + 4 + std::min(h * 0.4, 16.0), GenColour{1, 1, 1, 0.16f}, GenColour{1, 1, 1, 0});
    cairo_fill(c.cr());
    c.restore();
    cairo_new_path(c.cr());
}

// Sunken slot: a translucent navy gradient, darker at the top, with a one-pixel white highlight
// along the bottom edge.
void well(GenCanvas& c, double x, double y, double w, double h, double r)
{
    c.roundRect(x + 0.5, y + 0.5, w - 1, h - 1, r);
    c.linear(0, y, 0, y + h, NAVY_DEEP.withAlpha(0.85f), NAVY.withAlpha(0.7f));
    cairo_fill_preserve(c.cr());
    c.stroke(GenColour{0, 0, 0, 0.5f}, 1.0);
    c.roundRect(x + 1, y + h - 1.5, w - 2, 1, 0.5);
    c.fill(GenColour{1, 1, 1, 0.18f});
    cairo_new_path(c.cr());
}

void board(GenCanvas& c, double x, double y, double w, double h, double r, const GenColour& wood)
{
    c.roundRect(x + 0.75, y + 0.75, w - 1.5, h - 1.5, r);
    c.linear(0, y, 0, y + h, wood.shaded(0.22f), wood.shaded(-0.2f));
    cairo_fill_preserve(c.cr());
    c.stroke(wood.shaded(-0.65f), 1.4);
    c.save();
    c.roundRect(x + 1.5, y + 1.5, w - 3, h - 3, std::max(r - 1, 0.5));
    cairo_clip(c.cr());
    // The grain seed uses only size and x, so boards with the same width, height and x get
    // identical grain whatever their y. Grain lines run every 4.5 pixels from y + 4, each a curve
    // with a random wobble.
    GenRandom rnd(static_cast<unsigned>(w * 7 + h * 13 + x));
    for (double gy = y + 4; gy < y + h - 2; gy += 4.5) {
        double wob = rnd.range(-1, 1);
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), x, gy);
        cairo_curve_to(c.cr(), x + w * 0.3, gy + wob, x + w * 0.6, gy - wob, x + w, gy + rnd.range(-0.8, 0.8));
        c.stroke(wood.shaded(-0.35f).withAlpha(0.35f), 0.7);
    }
    c.roundRect(x + 2, y + 2, w - 4, 2.5, 1);
    c.fill(GenColour{1, 1, 1, 0.18f});
    c.restore();
    cairo_new_path(c.cr());
}

// Unknown hues fall back to the blue base. 'over' lightens, 'down' darkens and 'disabled' blends
// 80% toward grey; any other state returns the base unchanged.
GenColour hueColour(const std::string& hue, const std::string& state)
{
    GenColour base = GenColour::rgb(52, 116, 200);
    if (hue == "gold")
        base = GenColour::rgb(240, 176, 40);
    else if (hue == "green")
        base = GenColour::rgb(64, 168, 72);
    else if (hue == "red")
        base = GenColour::rgb(212, 72, 56);
    else if (hue == "wood")
        base = WOOD;
    else if (hue == "purple")
        base = GenColour::rgb(132, 84, 196);
    else if (hue == "teal")
        base = GenColour::rgb(36, 150, 160);
    if (state == "over")
        return base.shaded(0.2f);
    if (state == "down")
        return base.shaded(-0.18f);
    if (state == "disabled")
        return base.mixed(GenColour::rgb(150, 150, 156), 0.8f);
    return base;
}

// When pressed, the drop is skipped and the face shifts down one pixel into where the drop was, so
// the button appears to sink. 'over' adds a thicker light-gold stroke and then a thin dark outline
// on top of it.
void pill(GenCanvas& c, double x, double y, double w, double h, double r, const std::string& hue,
          const std::string& state)
{
    const GenColour body = hueColour(hue, state);
    const bool down = state == "down";
    const double dy = down ? 1 : 0;
    // the drop under the button, gone when pressed
    if (!down) {
        c.roundRect(x + 0.75, y + 1.75, w - 1.5, h - 2.25, r);
        c.fill(body.shaded(-0.55f));
    }
    c.roundRect(x + 0.75, y + 0.75 + dy, w - 1.5, h - 2.5, r);
    c.linear3(0, y + dy, 0, y + h - 2 + dy, body.shaded(0.45f), body, body.shaded(-0.18f));
    cairo_fill_preserve(c.cr());
    c.stroke(state == "over" ? GOLD.shaded(0.3f) : OUTLINE, state == "over" ? 1.8 : 1.3);
    if (state == "over") {
        c.roundRect(x + 0.75, y + 0.75 + dy, w - 1.5, h - 2.5, r);
        c.stroke(OUTLINE, 0.8);
    }
    // gloss on the upper half
    c.save();
    c.roundRect(x + 2, y + 2 + dy, w - 4, h - 5.5, std::max(r - 1.5, 0.5));
    cairo_clip(c.cr());
    c.roundRect(x + 3, y + 2.5 + dy, w - 6, (h - 5) * 0.45, std::max(r - 2.5, 0.5));
    c.linear(0, y + 2 + dy, 0, y + 2 + dy + (h - 5) * 0.45, GenColour{1, 1, 1, 0.55f}, GenColour{1, 1, 1, 0.08f});
    cairo_fill(c.cr());
    c.restore();
    cairo_new_path(c.cr());
}

void ribbon(GenCanvas& c, double x, double y, double w, double h, const GenColour& face)
{
    // tail is the smaller of 70% of h and 12% of w. The tails are drawn first, from fold + 2 down
    // to h, each with a notch pointing inward at mid-height. The band drawn after them stops fold
    // above the bottom and overlaps their inner ends.
    const double tail = std::min(h * 0.7, w * 0.12), fold = h * 0.22;
    // tails behind the band
    for (int s = 0; s < 2; ++s) {
        double ex = s == 0 ? x : x + w;
        double in = s == 0 ? x + tail * 1.3 : x + w - tail * 1.3;
        c.poly({ex, y + fold + 2, in, y + fold + 2, in, y + h, ex, y + h, s == 0 ? ex + tail * 0.45 : ex - tail * 0.45,
                y + fold + 2 + (h - fold - 2) / 2});
        c.linear(0, y, 0, y + h, face.shaded(-0.25f), face.shaded(-0.45f));
        cairo_fill_preserve(c.cr());
        c.stroke(OUTLINE, 1.2);
    }
    // the band
    c.roundRect(x + tail, y + 0.75, w - 2 * tail, h - fold, 3);
    c.linear3(0, y, 0, y + h - fold, face.shaded(0.45f), face, face.shaded(-0.15f));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.4);
    c.roundRect(x + tail + 3, y + 3, w - 2 * tail - 6, h - fold - 5, 2);
    c.stroke(GenColour{1, 1, 1, 0.45f}, 0.9);
    cairo_new_path(c.cr());
}

// Builds a seven-point arrow in local coordinates, with u along the arrow and v across it, then
// rotates it by angle about (cx, cy). Angle 0 points toward +x. The tip sits at length/2, the head
// takes 45% of the length, and the shaft is 0.38 of width on each side of the axis. Only the path
// is set.
void arrowPath(GenCanvas& c, double cx, double cy, double length, double width, double angle)
{
    const double ca = std::cos(angle), sa = std::sin(angle);
    auto P = [&](double u, double v, std::vector<double>& out) {
        out.push_back(cx + u * ca - v * sa);
        out.push_back(cy + u * sa + v * ca);
    };
    std::vector<double> pts;
    const double L = length / 2, head = length * 0.45, shaft = width * 0.38;
    P(L, 0, pts);
    P(L - head, width / 2, pts);
    P(L - head, shaft, pts);
    P(-L, shaft, pts);
    P(-L, -shaft, pts);
    P(L - head, -shaft, pts);
    P(L - head, -width / 2, pts);
    c.poly(pts);
}

// The shackle arc runs from angle pi to 2 pi, arching upward. It is stroked twice along the same
// path, first with a wide dark stroke, then a thinner silver one, giving it an outline. The open
// shackle is raised and shifted right, with a leg on the right side only. The body is green when
// open and gold when closed.
void padlock(GenCanvas& c, double cx, double cy, double s, bool open)
{
    const double bw = s * 0.72, bh = s * 0.52, top = cy - s * 0.02;
    cairo_new_path(c.cr());
    if (open) {
        cairo_arc(c.cr(), cx + bw * 0.32, top - s * 0.18, bw * 0.28, M_PI, 2 * M_PI);
        cairo_line_to(c.cr(), cx + bw * 0.6, top - s * 0.02);
    } else {
        cairo_arc(c.cr(), cx, top, bw * 0.3, M_PI, 2 * M_PI);
    }
    c.stroke(OUTLINE, s * 0.2);
    cairo_new_path(c.cr());
    if (open) {
        cairo_arc(c.cr(), cx + bw * 0.32, top - s * 0.18, bw * 0.28, M_PI, 2 * M_PI);
        cairo_line_to(c.cr(), cx + bw * 0.6, top - s * 0.02);
    } else {
        cairo_arc(c.cr(), cx, top, bw * 0.3, M_PI, 2 * M_PI);
    }
    c.stroke(GenColour::rgb(196, 200, 212), s * 0.11);
    c.roundRect(cx - bw / 2, top, bw, bh, s * 0.1);
    c.toon(open ? GenColour::rgb(120, 200, 90) : GOLD, OUTLINE, std::max(1.0, s * 0.06), s * 0.06, s * 0.06);
    c.circle(cx, top + bh * 0.4, s * 0.07);
    c.fill(OUTLINE);
    c.poly({cx - s * 0.04, top + bh * 0.42, cx + s * 0.04, top + bh * 0.42, cx + s * 0.03, top + bh * 0.72,
            cx - s * 0.03, top + bh * 0.72});
    c.fill(OUTLINE);
    cairo_new_path(c.cr());
}

// Two passes over the same open polyline: a wide outline stroke, then a narrower coloured one,
// leaving a dark border of (0.3 - 0.18) / 2 = 0.06 s on each side.
void checkMark(GenCanvas& c, double cx, double cy, double s, const GenColour& colour)
{
    for (int pass = 0; pass < 2; ++pass) {
        c.poly({cx - s * 0.42, cy, cx - s * 0.12, cy + s * 0.32, cx + s * 0.45, cy - s * 0.38}, false);
        c.stroke(pass == 0 ? OUTLINE : colour, pass == 0 ? s * 0.3 : s * 0.18);
    }
    cairo_new_path(c.cr());
}

void closeCross(GenCanvas& c, double cx, double cy, double s, const GenColour& colour)
{
    // k = -1 and k = 1 give the two diagonals; both get the outline pass before either gets the
    // coloured pass.
    for (int pass = 0; pass < 2; ++pass)
        for (int k = -1; k <= 1; k += 2) {
            c.line(cx - s * 0.35, cy - k * s * 0.35, cx + s * 0.35, cy + k * s * 0.35);
            c.stroke(pass == 0 ? OUTLINE : colour, pass == 0 ? s * 0.3 : s * 0.17);
        }
    cairo_new_path(c.cr());
}

// Draws in a translated and rotated frame, so turn spins the star about its own centre. A smaller
// pale star offset up-left adds a highlight.
void goldStar(GenCanvas& c, double cx, double cy, double outer, double turn)
{
    c.save();
    c.translate(cx, cy);
    c.rotate(turn);
    GenIcons::star(c, 0, 0, outer, outer * 0.45);
    c.toon(GenColour::rgb(255, 214, 64), GenColour::rgb(120, 70, 10), std::max(0.8, outer * 0.09), outer * 0.08,
           outer * 0.08);
    GenIcons::star(c, -outer * 0.12, -outer * 0.14, outer * 0.42, outer * 0.2);
    c.fill(GenColour{1, 1, 0.85f, 0.5f});
    c.restore();
    cairo_new_path(c.cr());
}

// The same seed gives the same positions and sizes. Each twinkle is a glow of radius 2.2 s at 40%
// of alpha under a sparkle with s between 1.2 and 3.2.
void twinkles(GenCanvas& c, double x, double y, double w, double h, int count, unsigned seed, float alpha)
{
    GenRandom r(seed);
    for (int i = 0; i < count; ++i) {
        double px = x + r.range(0, w), py = y + r.range(0, h), s = r.range(1.2, 3.2);
        c.glow(px, py, s * 2.2, GenColour::rgb(255, 250, 210).withAlpha(alpha * 0.4f));
        GenIcons::sparkle(c, px, py, s, GenColour::rgb(255, 252, 230).withAlpha(alpha));
    }
    cairo_new_path(c.cr());
}

// A red cover hexagon, then two page quads, one on each side of the spine (sd -1 left, +1 right).
// Each page has a horizontal gradient and four slanted text lines.
void bookIcon(GenCanvas& c, double cx, double cy, double s)
{
    const double w = s * 0.5, h = s * 0.62;
    // covers
    c.poly({cx, cy - h * 0.36, cx - w, cy - h * 0.46, cx - w, cy + h * 0.5, cx, cy + h * 0.6, cx + w, cy + h * 0.5,
            cx + w, cy - h * 0.46});
    c.toon(GenColour::rgb(176, 52, 48), OUTLINE, std::max(1.0, s * 0.04));
    // pages
    for (int sd = -1; sd <= 1; sd += 2) {
        c.poly({cx, cy - h * 0.42, cx + sd * w * 0.9, cy - h * 0.5, cx + sd * w * 0.9, cy + h * 0.4, cx, cy + h * 0.5});
        c.linear(cx, 0, cx + sd * w, 0, GenColour::rgb(230, 220, 196), GenColour::rgb(255, 252, 240));
        cairo_fill_preserve(c.cr());
        c.stroke(INK_SOFT, std::max(0.6, s * 0.025));
        for (int k = 0; k < 4; ++k) {
            double yy = cy - h * 0.28 + k * h * 0.17;
            c.line(cx + sd * w * 0.18, yy, cx + sd * w * 0.72, yy - h * 0.04);
            c.stroke(INK_SOFT.withAlpha(0.5f), std::max(0.5, s * 0.02));
        }
    }
    cairo_new_path(c.cr());
}

void quill(GenCanvas& c, double x, double y, double length, double angle)
{
    c.save();
    c.translate(x, y);
    c.rotate(angle);
    // the feather grows up from the nib at (0, 0) along -y
    const double L = length, W = length * 0.2;
    // Drawn in order: the feather blob, five barb lines, the shaft, then the dark nib triangle
    // last so it sits on top. W is 20% of the length.
    c.blob({0, -L * 0.12, W * 0.55, -L * 0.4, W * 0.6, -L * 0.75, W * 0.15, -L, -W * 0.35, -L * 0.8, -W * 0.45,
            -L * 0.45});
    c.toon(GenColour::rgb(250, 250, 246), OUTLINE, std::max(0.8, L * 0.025), L * 0.03, L * 0.03);
    for (int i = 1; i < 6; ++i) {
        double t = 0.25 + i * 0.12;
        c.line(0.05 * W, -L * t, W * 0.45, -L * (t + 0.08));
        c.stroke(GenColour::rgb(180, 186, 200), std::max(0.5, L * 0.012));
    }
    c.line(0, 0, W * 0.1, -L * 0.95);
    c.stroke(GenColour::rgb(150, 150, 160), std::max(0.6, L * 0.02));
    c.poly({-W * 0.12, -L * 0.14, W * 0.12, -L * 0.14, 0, 0});
    c.fill(GenColour::rgb(40, 40, 60));
    c.restore();
    cairo_new_path(c.cr());
}

// An eight-point blob filled with a top-to-bottom gradient from white to pale blue, both at the
// given alpha.
void cloud(GenCanvas& c, double cx, double cy, double s, float alpha)
{
    c.blob({cx - s, cy + s * 0.25, cx - s * 0.75, cy - s * 0.2, cx - s * 0.3, cy - s * 0.45, cx + s * 0.2, cy - s * 0.5,
            cx + s * 0.7, cy - s * 0.25, cx + s, cy + s * 0.2, cx + s * 0.5, cy + s * 0.4, cx - s * 0.4,
            cy + s * 0.42});
    c.linear(0, cy - s * 0.5, 0, cy + s * 0.4, GenColour{1, 1, 1, alpha},
             GenColour::rgb(214, 228, 246, 255).withAlpha(alpha));
    cairo_fill(c.cr());
    cairo_new_path(c.cr());
}

// All drawing is clipped to the given rectangle and restored afterwards. The lattice starts one
// cell above and left of it so the pattern reaches every edge.
void backdrop(GenCanvas& c, double x, double y, double w, double h, unsigned seed)
{
    c.save();
    cairo_rectangle(c.cr(), x, y, w, h);
    cairo_clip(c.cr());
    c.linear(0, y, 0, y + h, GenColour::rgb(44, 78, 134), GenColour::rgb(18, 32, 66));
    cairo_paint(c.cr());
    // soft diamond lattice with little runes at the joins
    const double cell = 40;
    for (double yy = y - cell; yy < y + h + cell; yy += cell)
        for (double xx = x - cell; xx < x + w + cell; xx += cell) {
            // Rows alternate a half-cell shift. The row above the rect gives -1 % 2 = -1, a shift
            // of -20, which lands on the same lattice as +20 because the two differ by one full
            // cell.
            double ox = (static_cast<int>((yy - y) / cell) % 2) * cell / 2;
            c.poly({xx + ox, yy - cell / 2, xx + ox + cell / 2, yy, xx + ox, yy + cell / 2, xx + ox - cell / 2, yy});
            c.stroke(GenColour{1, 1, 1, 0.035f}, 1.0);
            c.circle(xx + ox, yy - cell / 2, 1.4);
            c.fill(GOLD.withAlpha(0.12f));
        }
    c.radial(x + w * 0.5, y + h * 0.35, std::max(w, h) * 0.7, GenColour{1, 1, 1, 0.06f}, GenColour{0, 0, 0, 0.22f});
    cairo_paint(c.cr());
    // The twinkle count scales with area at one per 9000 square pixels; for example, 300 by 200
    // gives 6.
    twinkles(c, x, y, w, h, static_cast<int>(w * h / 9000), seed, 0.35f);
    c.restore();
    cairo_new_path(c.cr());
}

} // namespace GenUi
