/*
 * Draws one frame of a generated picture by look name, either with one of the built-in cairo
 * drawers below or with a drawer listed by GenLooks. draw makes a fresh canvas of the frame's
 * size, picks the drawer from params.look, and assigns the canvas's image to the frame only when
 * that drawer succeeds, so a failure leaves the frame as it was and fills error. Captions are
 * rendered by DrawCaption into a transparent GenImage and then composed onto the canvas. Tiling
 * pieces (bar and pad) are cut from one larger drawing that Mirror makes exactly symmetric.
 */
#include "tools/gen/GenLook.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenFace.h"
#include "tools/gen/GenLooks.h"

namespace
{

// The built-in look names. names() lists them before the GenLooks entries and isKnown checks both
// lists, so a new built-in drawer needs its name here and a branch in draw.
const char* const kLooks[] = {"pattern", "plaque", "rune", "bar",  "level", "pad",
                              "tile",    "button", "logo", "text", "frame", "icon"};

// Text centred in a box by its inked extent; the size fits the box unless
// the parameters fix it.
bool DrawCaption(GenImage& image, float x0, float y0, float x1, float y1, const std::string& text,
                 const GenLookParams& p, const std::string& style, const GenColour& ink, const GenColour* shadow,
                 std::string& error)
{
    // Empty text draws nothing and still counts as success, which is how a logo with an empty
    // caption gets no initial.
    if (text.empty())
        return true;
    // An unknown style comes back as an empty file name and fails before any font is opened.
    std::string file = GenFace::fileForStyle(style);
    if (file.empty()) {
        error = "unknown font style '" + style + "'";
        return false;
    }
    float boxW = x1 - x0;
    float boxH = y1 - y0;
    // The default size is 72% of the box height, kept between 6 and 96 px; a 20 px box, for
    // example, starts at 14 px.
    int size = p.textSize > 0 ? p.textSize : std::clamp(static_cast<int>(boxH * 0.72f), 6, 96);
    GenFace face;
    // Shrinks one pixel at a time, reopening the face each time, until the measured width leaves a
    // pixel free on either side (boxW - 2) or 6 px is reached. A fixed textSize stops after the
    // first open, so for it only opening can fail here.
    for (;;) {
        if (!face.open(p.fontsDir / file, size)) {
            error = "cannot render text with " + (p.fontsDir / file).string();
            return false;
        }
        if (p.textSize > 0 || size <= 6 || face.measure(text) <= boxW - 2)
            break;
        --size;
    }
    // Inked extent relative to the baseline, growing upwards: inkTop is the highest glyph top and
    // inkBottom the lowest glyph bottom (top minus rows). Both start inverted so that any inked
    // glyph overwrites them. Each byte of the text is looked up on its own.
    int inkTop = -1000000;
    int inkBottom = 1000000;
    GenFace::Glyph g;
    for (char c : text) {
        if (face.glyph(static_cast<unsigned char>(c), g) && g.rows > 0) {
            inkTop = std::max(inkTop, g.top);
            inkBottom = std::min(inkBottom, g.top - g.rows);
        }
    }
    // Still inverted means no byte had an inked bitmap (for example, only spaces), so the face's
    // ascender and descender stand in for the extent.
    if (inkTop < inkBottom) {
        inkTop = face.ascender();
        inkBottom = -face.descender();
    }
    int width = face.measure(text);
    // A size given in the manifest is kept: a caption it makes too wide
    // would lose its first and last letters, so the manifest must change.
    if (width > boxW) {
        // The fitting loop can also end here, when even the 6 px size is wider than the box.
        error = "the caption \"" + text + "\" is " + std::to_string(width) + " px wide at size " +
                std::to_string(size) + ", its box " + std::to_string(static_cast<int>(boxW)) + " px";
        return false;
    }
    // Horizontal centring uses the advance width. Vertical centring puts the middle of the inked
    // extent at the box middle: with y0 = 0, a height of 20, inkTop = 10 and inkBottom = -2, the
    // baseline is 10 + 4 = 14, so the ink spans rows 4 to 16 around row 10.
    int x = static_cast<int>(std::lround(x0 + (boxW - width) * 0.5f));
    int baseline = static_cast<int>(std::lround(y0 + boxH * 0.5f + (inkTop + inkBottom) * 0.5f));
    // The outline is the text stamped at the eight neighbouring offsets. It is drawn before the
    // shadow and the ink so that they cover its middle.
    if (p.outline) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    face.draw(image, x + dx, baseline + dy, text, p.outlineColour);
    }
    // The shadow lies one pixel right and down, under the ink that is drawn last.
    if (shadow)
        face.draw(image, x + 1, baseline + 1, text, *shadow);
    face.draw(image, x, baseline, text, ink);
    return true;
}

bool CanvasCaption(GenCanvas& c, float x0, float y0, float x1, float y1, const std::string& text,
                   const GenLookParams& p, const std::string& style, const GenColour& ink, const GenColour* shadow,
                   std::string& error)
{
    // The caption goes onto a transparent picture of the canvas's size and is then composed over
    // the canvas, because DrawCaption works on a GenImage. The box coordinates therefore stay
    // canvas coordinates.
    GenImage layer(c.width(), c.height());
    if (!DrawCaption(layer, x0, y0, x1, y1, text, p, style, ink, shadow, error))
        return false;
    c.drawImage(layer, 0, 0);
    return true;
}

// The classic looks, drawn with cairo. Pieces that the engine puts together
// (bar caps and middles, pad corners, edges and middles, pattern tiles,
// level strips, frame strips) are cut from one larger drawing, so that they
// join and repeat without seams.

// Makes a drawing exactly symmetric: the right half becomes the mirror of the
// left (and the bottom of the top), so caps and corners match to the pixel.
void Mirror(GenCanvas& c, bool leftToRight, bool topToBottom)
{
    const int w = c.width(), h = c.height();
    for (int pass = 0; pass < 2; ++pass) {
        bool across = pass == 0;
        if ((across && !leftToRight) || (!across && !topToBottom))
            continue;
        // The canvas is copied first because the half being read would otherwise be overwritten
        // while it is read. The vertical pass runs after the horizontal one, so it mirrors that
        // pass's result.
        GenCanvas copy(w, h);
        copy.drawCanvas(c, 0, 0);
        c.save();
        if (across)
            cairo_rectangle(c.cr(), w / 2.0, 0, w / 2.0, h);
        else
            cairo_rectangle(c.cr(), 0, h / 2.0, w, h / 2.0);
        cairo_clip(c.cr());
        // Clipping to the right (or bottom) half together with the SOURCE operator makes the
        // mirrored pixels replace what was there instead of composing over it.
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_SOURCE);
        if (across) {
            // The flip maps x to w - x, so with w = 10, column 9 receives column 0. The transform
            // is already in place when the copy becomes the source, so the source is flipped too;
            // restore then drops the clip, operator and transform.
            c.translate(w, 0);
            c.scale(-1, 1);
        } else {
            c.translate(0, h);
            c.scale(1, -1);
        }
        cairo_set_source_surface(c.cr(), cairo_get_target(copy.cr()), 0, 0);
        cairo_paint(c.cr());
        c.restore();
    }
}

void DrawPattern(GenCanvas& c, const GenTheme& t)
{
    const double w = c.width(), h = c.height();
    // The background comes first, a dark mix towards base; the lattice and dots are composed over
    // it.
    c.source(t.dark.mixed(t.base, 0.45f));
    cairo_paint(c.cr());
    // the same lattice drawn at every neighbouring offset, so the tile wraps
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            c.save();
            c.translate(i * w, j * h);
            // A diamond through the tile's edge midpoints and a dot on its top-left corner. Drawn
            // at each of the nine offsets, the dots land on all four corners and the diamond
            // halves meet across every edge.
            c.poly({w / 2, 0, w, h / 2, w / 2, h, 0, h / 2});
            c.stroke(t.base.mixed(t.light, 0.35f).withAlpha(0.8f), 2.0);
            c.circle(0, 0, std::min(w, h) / 16 + 1);
            c.fill(t.accent.withAlpha(0.8f));
            c.restore();
        }
    // A small filled diamond reaching an eighth of the size out from the centre. It is drawn once
    // because it never touches the edges.
    c.poly({w / 2, h / 2 - h / 8, w / 2 + w / 8, h / 2, w / 2, h / 2 + h / 8, w / 2 - w / 8, h / 2});
    c.fill(t.base.mixed(t.light, 0.2f).withAlpha(0.7f));
}

bool DrawPlaque(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const GenTheme& t = p.theme;
    const double w = c.width(), h = c.height();
    // The corner radius is 30% of the height, at most 14 px. The outer shape is inset by 0.75 so
    // that its 1.5 px stroke stays inside the canvas, and the inner 1 px line, 3 px further in,
    // gives the bevel.
    const double r = std::min(h * 0.3, 14.0);
    c.roundRect(0.75, 0.75, w - 1.5, h - 1.5, r);
    c.linear(0, 0, 0, h, t.light, t.base);
    cairo_fill_preserve(c.cr());
    c.stroke(t.edge, 1.5);
    c.roundRect(3.5, 3.5, w - 7, h - 7, std::max(r - 3, 0.0));
    c.stroke(t.light.withAlpha(0.6f), 1.0);
    GenColour shadow = t.edge.withAlpha(0.6f);
    // The caption box is pulled in by 60% of the radius plus 2 px on each side, keeping the text
    // off the rounded ends. For h = 30 this gives r = 9 and a box from x 7.4 to w - 7.4.
    return CanvasCaption(c, static_cast<float>(r * 0.6 + 2), 2, static_cast<float>(w - r * 0.6 - 2),
                         static_cast<float>(h - 2), p.caption, p, p.fontStyle, t.ink, &shadow, error);
}

// Strokes of a few runes in a unit box (x, y from 0 to 1).
struct RuneStroke {
    // One stroke from (ax, ay) to (bx, by) in the unit box.
    float ax, ay, bx, by;
};
const std::vector<std::vector<RuneStroke>>& Runes()
{
    // Built once. Each inner list is one rune, chosen by its index modulo the count.
    static const std::vector<std::vector<RuneStroke>> runes = {
        {{0.3f, 0, 0.3f, 1}, {0.3f, 0, 0.75f, 0.25f}, {0.75f, 0.25f, 0.3f, 0.5f}, {0.3f, 0.5f, 0.75f, 1}},
        {{0.3f, 0, 0.3f, 1}, {0.3f, 0.1f, 0.8f, 0.35f}, {0.3f, 0.4f, 0.8f, 0.65f}},
        {{0.5f, 0, 0.5f, 1}, {0.2f, 0.25f, 0.8f, 0.55f}, {0.8f, 0.25f, 0.2f, 0.55f}},
        {{0.25f, 0, 0.25f, 1}, {0.75f, 0, 0.75f, 1}, {0.25f, 0.3f, 0.75f, 0.6f}},
        {{0.5f, 0, 0.5f, 1}, {0.5f, 0.2f, 0.15f, 0.5f}, {0.5f, 0.2f, 0.85f, 0.5f}},
    };
    return runes;
}

void DrawRune(GenCanvas& c, const GenLookParams& p, int variant)
{
    const GenTheme& t = p.theme;
    const double w = c.width(), h = c.height();
    c.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1);
    c.linear(0, 0, 0, h, t.light, t.dark);
    cairo_fill_preserve(c.cr());
    c.stroke(t.edge, 1.2);
    // Any variant maps onto one of the runes by modulo, so large or hashed values are accepted.
    const auto& strokes = Runes()[static_cast<size_t>(variant) % Runes().size()];
    // The rune box is the middle 40% of the width and 56% of the height, inside the ellipse. The
    // line thickness is a tenth of the width, at least 1.5 px.
    const double bx0 = w * 0.3, by0 = h * 0.22, bw = w * 0.4, bh = h * 0.56;
    const double thick = std::max(1.5, w / 10);
    // Two passes over the same strokes: a wide translucent accent underlay at 2.2 times the
    // thickness, then the solid shaded stroke on top.
    for (int pass = 0; pass < 2; ++pass)
        for (const RuneStroke& s : strokes) {
            c.line(bx0 + s.ax * bw, by0 + s.ay * bh, bx0 + s.bx * bw, by0 + s.by * bh);
            c.stroke(pass == 0 ? t.accent.withAlpha(0.35f) : t.accent.shaded(0.35f), pass == 0 ? thick * 2.2 : thick);
        }
}

bool DrawBar(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const GenTheme& t = p.theme;
    const int w = c.width(), h = c.height();
    // Each piece is a window of width w into the five-column drawing: L at column 0, Mid at column
    // 2 and R at column 4. For w = 8, Mid is taken from x 16 to 24.
    int from;
    if (p.part == "L")
        from = 0;
    else if (p.part == "Mid")
        from = 2 * w;
    else if (p.part == "R")
        from = 4 * w;
    else {
        error = "a bar piece needs part=L, part=Mid or part=R";
        return false;
    }
    // A negative channelTop means no channel. Otherwise the channel needs at least one row and
    // must end within the height.
    if (p.channelTop >= 0 && (p.channelHeight < 1 || p.channelTop + p.channelHeight > h)) {
        error = "the bar channel does not fit the bar's height";
        return false;
    }
    // Five widths: the caps' corners stay inside the first and last, the
    // middle widths are the same in every column.
    GenCanvas whole(5 * w, h);
    const double total = 5.0 * w;
    // A radius of at most w keeps the rounded ends inside the first and last columns, so the
    // middle columns are straight and alike.
    const double r = std::min(h * 0.5, static_cast<double>(w));
    whole.roundRect(0.75, 0.75, total - 1.5, h - 1.5, r);
    whole.linear3(0, 0, 0, h, t.light, t.base, t.dark);
    cairo_fill_preserve(whole.cr());
    whole.stroke(t.edge, 1.5);
    if (p.channelTop >= 0) {
        const double cy0 = p.channelTop, cy1 = cy0 + p.channelHeight;
        // The channel runs from 2 px before column 1 to 2 px past column 3, so each cap shows the
        // channel's start and the middle stays uniform. It gets a dark fill, then a 2 px shade
        // along its top.
        whole.roundRect(w - 2.0, cy0 - 1, 3.0 * w + 4, cy1 - cy0 + 2, 2.0);
        whole.fill(t.edge.mixed(GenColour{0, 0, 0, 1}, 0.45f));
        whole.roundRect(w - 2.0, cy0 - 1, 3.0 * w + 4, 2, 1.0);
        whole.fill(GenColour{0, 0, 0, 0.35f});
    }
    // The right half is replaced by the mirror of the left, so R is exactly L flipped.
    Mirror(whole, true, false);
    // Shifting the whole drawing left by from brings the chosen column to x 0.
    c.drawCanvas(whole, -from, 0);
    return true;
}

void DrawLevel(GenCanvas& c, const GenTheme& t)
{
    const double w = c.width(), h = c.height();
    // The colour depends only on y, so the strip repeats horizontally. It runs from light at the
    // top, through base at 35%, to dark at the bottom, fully opaque.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, t.light.r, t.light.g, t.light.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, t.base.r, t.base.g, t.base.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, t.dark.r, t.dark.g, t.dark.b, 1);
    cairo_set_source(c.cr(), g);
    cairo_paint(c.cr());
    cairo_pattern_destroy(g);
    // A translucent white highlight goes on row 1, only when there are more than two rows.
    if (h > 2) {
        cairo_rectangle(c.cr(), 0, 1, w, 1);
        c.source(GenColour{1, 1, 1, 0.35f});
        cairo_fill(c.cr());
    }
}

bool DrawPad(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // A piece's row and column come from its place in this table. An unmatched part leaves row at
    // -1.
    static const char* const parts[3][3] = {
        {"TopL", "TopMid", "TopR"}, {"MidL", "MidMid", "MidR"}, {"BottomL", "BottomMid", "BottomR"}};
    int col = -1, row = -1;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            if (p.part == parts[r][k]) {
                row = r;
                col = k;
            }
    if (row < 0) {
        error = "a pad piece needs part=TopL, TopMid, TopR, MidL, MidMid, MidR, BottomL, BottomMid or BottomR";
        return false;
    }
    const GenTheme& t = p.theme;
    const int w = c.width(), h = c.height();
    // Four cells each way: the corners' rounding stays in the outer cells and
    // the inner ones are flat, so edges and middles repeat cleanly.
    const double W = 4.0 * w, H = 4.0 * h;
    // A radius of half the smaller cell side keeps the rounding inside the outer cells, so the
    // inner cells are flat. With 16 × 16 pieces the whole drawing is 64 × 64, with radius 8, inset
    // 4 and inner radius 4.
    const double r = std::min(w, h) * 0.5;
    GenCanvas whole(4 * w, 4 * h);
    whole.roundRect(1, 1, W - 2, H - 2, r);
    whole.fill(t.paper);
    whole.stroke(t.edge, 2.0);
    const double inset = std::min(4.0, std::min(w, h) * 0.25);
    whole.roundRect(inset + 0.5, inset + 0.5, W - 2 * inset - 1, H - 2 * inset - 1, std::max(r - inset, 0.0));
    whole.stroke(t.base.withAlpha(0.7f), 1.0);
    Mirror(whole, true, true);
    // Column 0 takes the cell at x 0, column 1 the flat cell at w and column 2 the last cell at
    // 3w, and rows work the same way. The right and bottom pieces therefore come from the mirrored
    // halves.
    const int fromX = col == 0 ? 0 : (col == 1 ? w : 3 * w);
    const int fromY = row == 0 ? 0 : (row == 1 ? h : 3 * h);
    c.drawCanvas(whole, -fromX, -fromY);
    return true;
}

bool DrawTile(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const GenTheme& t = p.theme;
    const double w = c.width(), h = c.height();
    // The face height is the picture height minus the side's depth and must be at least 4 rows.
    // For h = 24 and depth 4, the face has 20 rows.
    const double face = h - p.depth;
    if (p.depth < 0 || face < 4) {
        error = "the tile's depth leaves no face";
        return false;
    }
    const double r = std::min(4.0, w / 4);
    // A dark rounded shape, one pixel lower, shows below the face as the tile's side. The face is
    // then drawn over it from the top.
    c.roundRect(0.5, 1.5, w - 1, h - 2, r);
    c.fill(t.dark);
    c.roundRect(0.5, 0.5, w - 1, face, r);
    c.linear(0, 0, 0, face, t.paper, t.paper.shaded(-0.1f));
    cairo_fill_preserve(c.cr());
    c.stroke(t.base, 1.0);
    // The caption fills the face only, in the edge colour and without a shadow.
    return CanvasCaption(c, 1, 1, static_cast<float>(w - 1), static_cast<float>(face), p.caption, p, p.fontStyle,
                         t.edge, nullptr, error);
}

bool DrawButton(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const GenTheme& t = p.theme;
    const double w = c.width(), h = c.height();
    // The defaults are the still state; each other state replaces some of these colours.
    GenColour top = t.light, bottom = t.base, border = t.edge, ink = t.ink;
    double shift = 0;
    if (p.state == "over") {
        top = t.light.shaded(0.25f);
        bottom = t.base.shaded(0.15f);
        border = t.accent.shaded(-0.2f);
    } else if (p.state == "down") {
        top = t.base.shaded(-0.15f);
        bottom = t.base;
        // In the down state the caption box moves one pixel right and down, as if pressed.
        shift = 1;
    } else if (p.state == "disabled") {
        GenColour grey = GenColour::rgb(150, 150, 150);
        top = t.light.mixed(grey, 0.7f);
        bottom = t.base.mixed(grey, 0.7f);
        border = t.edge.mixed(grey, 0.5f);
        ink = GenColour::rgb(210, 210, 210);
    } else if (p.state != "still") {
        error = "a button's state is still, over, down or disabled";
        return false;
    }
    // The radius is 35% of the height, at most 10 px. The caption is inset by half the radius plus
    // 2 px.
    const double r = std::min(h * 0.35, 10.0);
    c.roundRect(0.75, 0.75, w - 1.5, h - 1.5, r);
    c.linear(0, 0, 0, h, top, bottom);
    cairo_fill_preserve(c.cr());
    c.stroke(border, 1.5);
    GenColour shadow = t.edge.withAlpha(0.5f);
    return CanvasCaption(c, static_cast<float>(r * 0.5 + 2 + shift), static_cast<float>(2 + shift),
                         static_cast<float>(w - r * 0.5 - 2 + shift), static_cast<float>(h - 2 + shift), p.caption, p,
                         p.fontStyle, ink, &shadow, error);
}

bool DrawLogo(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const GenTheme& t = p.theme;
    const double w = c.width(), h = c.height();
    // The badge is a circle of radius 0.42h centred in the left h × h square, with a white inner
    // ring at 78% of that radius.
    const double cr = h * 0.42;
    c.circle(h / 2, h / 2, cr);
    c.linear(0, h / 2 - cr, 0, h / 2 + cr, t.accent.shaded(0.2f), t.accent.shaded(-0.25f));
    cairo_fill_preserve(c.cr());
    c.stroke(t.edge, 2.0);
    c.circle(h / 2, h / 2, cr * 0.78);
    c.stroke(GenColour{1, 1, 1, 0.7f}, 1.5);
    // The initial is the first byte of the caption, drawn white in serifBold inside a square of
    // ±70% of the radius. An empty caption draws no initial.
    std::string initial = p.caption.empty() ? "" : p.caption.substr(0, 1);
    GenColour white{1, 1, 1, 1};
    GenColour shadow = t.edge.withAlpha(0.5f);
    const float a0 = static_cast<float>(h / 2 - cr * 0.7), a1 = static_cast<float>(h / 2 + cr * 0.7);
    if (!CanvasCaption(c, a0, a0, a1, a1, initial, p, "serifBold", white, &shadow, error))
        return false;
    // The name text starts at 0.98h, past the badge. Without sub it takes the middle 70% of the
    // height. With sub, the caption takes the upper part and sub, in sans and the base colour, the
    // lower part; the && skips sub when the caption fails.
    const float textLeft = static_cast<float>(h * 0.98), fw = static_cast<float>(w), fh = static_cast<float>(h);
    if (p.sub.empty())
        return CanvasCaption(c, textLeft, fh * 0.15f, fw - 2, fh * 0.85f, p.caption, p, p.fontStyle, t.dark, nullptr,
                             error);
    return CanvasCaption(c, textLeft, fh * 0.08f, fw - 2, fh * 0.62f, p.caption, p, p.fontStyle, t.dark, nullptr,
                         error) &&
           CanvasCaption(c, textLeft, fh * 0.6f, fw - 2, fh * 0.9f, p.sub, p, "sans", t.base, nullptr, error);
}

void DrawFrame(GenCanvas& c, const GenTheme& t)
{
    const int w = c.width(), h = c.height();
    // The strip runs along its longer side, and n is its thickness. Across it, the first row is
    // light, the last is edge, the one before the last is dark when n > 3, and the rest are base.
    // So n = 5 gives light, base, base, dark, edge; n = 2 gives light, edge; and n = 1 gives only
    // light.
    const bool across = w >= h;
    const int n = across ? h : w;
    // Shaded across the strip only, so the strip repeats along its length.
    for (int i = 0; i < n; ++i) {
        GenColour col = t.base;
        if (i == 0)
            col = t.light;
        else if (i == n - 1)
            col = t.edge;
        else if (i == n - 2 && n > 3)
            col = t.dark;
        if (across)
            cairo_rectangle(c.cr(), 0, i, w, 1);
        else
            cairo_rectangle(c.cr(), i, 0, 1, h);
        c.source(col);
        cairo_fill(c.cr());
    }
}

bool DrawIcon(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const GenTheme& t = p.theme;
    const double w = c.width(), h = c.height();
    // The shape radius is half the smaller side less 1 px.
    const double cx = w / 2, cy = h / 2, rr = std::min(w, h) / 2 - 1;
    if (p.shape == "circle") {
        c.circle(cx, cy, rr);
    } else if (p.shape == "star") {
        std::vector<double> pts;
        // Ten star points starting at the top, 36° apart, alternating between the full radius and
        // 45% of it for the inner corners.
        for (int i = 0; i < 10; ++i) {
            double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? rr * 0.45 : rr;
            pts.push_back(cx + r * std::cos(a));
            pts.push_back(cy + r * std::sin(a));
        }
        c.poly(pts);
    } else if (p.shape == "diamond") {
        c.poly({cx, 1, w - 1, cy, cx, h - 1, 1, cy});
    } else {
        error = "an icon's shape is circle, star or diamond";
        return false;
    }
    // The gradient spans the shape's vertical extent. The caption sits in a square of ±70% of the
    // radius around the centre.
    c.linear(0, cy - rr, 0, cy + rr, t.light, t.base);
    cairo_fill_preserve(c.cr());
    c.stroke(t.edge, 1.5);
    GenColour shadow = t.edge.withAlpha(0.5f);
    return CanvasCaption(c, static_cast<float>(cx - rr * 0.7), static_cast<float>(cy - rr * 0.7),
                         static_cast<float>(cx + rr * 0.7), static_cast<float>(cy + rr * 0.7), p.caption, p,
                         p.fontStyle, t.ink, &shadow, error);
}

unsigned Hash(const std::string& text)
{
    // A 32-bit FNV-1a hash over the bytes. Unsigned arithmetic wraps by definition, so long
    // captions simply wrap the value.
    unsigned h = 2166136261u;
    for (char c : text)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

const GenLook::CanvasLook* FindCanvasLook(const std::string& name)
{
    // Linear search in table order, so the first matching name wins. The returned pointer points
    // into the static table and stays valid.
    for (const GenLooks::Entry& e : GenLooks::all())
        if (name == e.name)
            return &e.draw;
    return nullptr;
}

} // namespace

namespace GenLook
{

std::vector<std::string> names()
{
    // Built-in names come first, then the GenLooks entries in table order.
    std::vector<std::string> out(std::begin(kLooks), std::end(kLooks));
    for (const GenLooks::Entry& e : GenLooks::all())
        out.push_back(e.name);
    return out;
}

bool isKnown(const std::string& look)
{
    // A look is known if it appears in either list.
    return std::find(std::begin(kLooks), std::end(kLooks), look) != std::end(kLooks) || FindCanvasLook(look);
}

bool caption(GenImage& image, float x0, float y0, float x1, float y1, const std::string& text,
             const GenLookParams& params, const std::string& style, const GenColour& ink, const GenColour* shadow,
             std::string& error)
{
    return DrawCaption(image, x0, y0, x1, y1, text, params, style, ink, shadow, error);
}

bool caption(GenCanvas& canvas, float x0, float y0, float x1, float y1, const std::string& text,
             const GenLookParams& params, const std::string& style, const GenColour& ink, const GenColour* shadow,
             std::string& error)
{
    // Works the same way as CanvasCaption: render onto a transparent layer, then compose it over
    // the canvas.
    GenImage layer(canvas.width(), canvas.height());
    if (!DrawCaption(layer, x0, y0, x1, y1, text, params, style, ink, shadow, error))
        return false;
    canvas.drawImage(layer, 0, 0);
    return true;
}

bool draw(GenImage& frame, const GenLookParams& p, std::string& error)
{
    // The frame's own pixels are never read; each look draws into a fresh canvas of the frame's
    // size.
    GenCanvas canvas(frame.width(), frame.height());
    bool done = true;
    // Drawn looks are searched before the built-in names, so a GenLooks entry with a built-in name
    // would be drawn instead. For rune, the caption's hash plus the frame number is reduced to
    // 0..1023 and then taken modulo the rune count, so a caption always gives the same rune and
    // successive frames give different ones.
    if (const CanvasLook* look = FindCanvasLook(p.look))
        done = (*look)(canvas, p, error);
    else if (p.look == "pattern")
        DrawPattern(canvas, p.theme);
    else if (p.look == "plaque")
        done = DrawPlaque(canvas, p, error);
    else if (p.look == "rune")
        DrawRune(canvas, p, static_cast<int>((Hash(p.caption) + static_cast<unsigned>(p.variant)) % 1024));
    else if (p.look == "bar")
        done = DrawBar(canvas, p, error);
    else if (p.look == "level")
        DrawLevel(canvas, p.theme);
    else if (p.look == "pad")
        done = DrawPad(canvas, p, error);
    else if (p.look == "tile")
        done = DrawTile(canvas, p, error);
    else if (p.look == "button")
        done = DrawButton(canvas, p, error);
    else if (p.look == "logo")
        done = DrawLogo(canvas, p, error);
    else if (p.look == "text")
        done = CanvasCaption(canvas, 0, 0, static_cast<float>(frame.width()), static_cast<float>(frame.height()),
                             p.caption, p, p.fontStyle, p.theme.ink, nullptr, error);
    else if (p.look == "frame")
        DrawFrame(canvas, p.theme);
    else if (p.look == "icon")
        done = DrawIcon(canvas, p, error);
    else {
        // Unknown names fail before anything is written to the frame.
        error = "unknown look '" + p.look + "'";
        return false;
    }
    if (!done)
        return false;
    // Only a finished drawing replaces the frame; on any failure the frame keeps its old contents
    // and error holds the reason.
    frame = canvas.image();
    return true;
}

} // namespace GenLook
