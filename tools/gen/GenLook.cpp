#include "tools/gen/GenLook.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenFace.h"
#include "tools/gen/GenLooks.h"

namespace
{

using Distance = std::function<float(float, float)>;

const char* const kLooks[] = {"pattern", "plaque", "rune", "bar",  "level", "pad",
                              "tile",    "button", "logo", "text", "frame", "icon"};

// Vertical gradient between two colours over rows y0..y1.
std::function<GenColour(float, float)> Gradient(const GenColour& top, const GenColour& bottom, float y0, float y1)
{
    return [=](float, float y) {
        float t = y1 > y0 ? std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
        return top.mixed(bottom, t);
    };
}

// A stroke of the given width centred on a shape's outline.
Distance Stroke(Distance shape, float width)
{
    return [=](float x, float y) { return std::fabs(shape(x, y)) - width * 0.5f; };
}

// The same shape repeated every w x h pixels, for tiles that repeat.
Distance Wrapped(Distance shape, float w, float h)
{
    return [=](float x, float y) {
        float best = 1e9f;
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                best = std::min(best, shape(x + i * w, y + j * h));
        return best;
    };
}

Distance RoundRect(float x0, float y0, float x1, float y1, float r)
{
    return [=](float x, float y) { return GenShape::roundedRect(x, y, x0, y0, x1, y1, r); };
}

// Text centred in a box by its inked extent; the size fits the box unless
// the parameters fix it.
bool DrawCaption(GenImage& image, float x0, float y0, float x1, float y1, const std::string& text,
                 const GenLookParams& p, const std::string& style, const GenColour& ink, const GenColour* shadow,
                 std::string& error)
{
    if (text.empty())
        return true;
    std::string file = GenFace::fileForStyle(style);
    if (file.empty()) {
        error = "unknown font style '" + style + "'";
        return false;
    }
    float boxW = x1 - x0;
    float boxH = y1 - y0;
    int size = p.textSize > 0 ? p.textSize : std::clamp(static_cast<int>(boxH * 0.72f), 6, 96);
    GenFace face;
    for (;;) {
        if (!face.open(p.fontsDir / file, size)) {
            error = "cannot render text with " + (p.fontsDir / file).string();
            return false;
        }
        if (p.textSize > 0 || size <= 6 || face.measure(text) <= boxW - 2)
            break;
        --size;
    }
    int inkTop = -1000000;
    int inkBottom = 1000000;
    GenFace::Glyph g;
    for (char c : text) {
        if (face.glyph(static_cast<unsigned char>(c), g) && g.rows > 0) {
            inkTop = std::max(inkTop, g.top);
            inkBottom = std::min(inkBottom, g.top - g.rows);
        }
    }
    if (inkTop < inkBottom) {
        inkTop = face.ascender();
        inkBottom = -face.descender();
    }
    int width = face.measure(text);
    int x = static_cast<int>(std::lround(x0 + (boxW - width) * 0.5f));
    int baseline = static_cast<int>(std::lround(y0 + boxH * 0.5f + (inkTop + inkBottom) * 0.5f));
    if (p.outline) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    face.draw(image, x + dx, baseline + dy, text, p.outlineColour);
    }
    if (shadow)
        face.draw(image, x + 1, baseline + 1, text, *shadow);
    face.draw(image, x, baseline, text, ink);
    return true;
}

void DrawPattern(GenImage& img, const GenTheme& t)
{
    float w = static_cast<float>(img.width());
    float h = static_cast<float>(img.height());
    img.fill(t.dark.mixed(t.base, 0.45f));
    Distance lattice = [=](float x, float y) {
        float d = GenShape::segment(x, y, w / 2, 0, w, h / 2, 2.0f);
        d = std::min(d, GenShape::segment(x, y, w, h / 2, w / 2, h, 2.0f));
        d = std::min(d, GenShape::segment(x, y, w / 2, h, 0, h / 2, 2.0f));
        return std::min(d, GenShape::segment(x, y, 0, h / 2, w / 2, 0, 2.0f));
    };
    img.paint(Wrapped(lattice, w, h), t.base.mixed(t.light, 0.35f).withAlpha(0.8f));
    Distance centre = [=](float x, float y) { return GenShape::diamond(x, y, w / 2, h / 2, w / 8, h / 8); };
    img.paint(centre, t.base.mixed(t.light, 0.2f).withAlpha(0.7f));
    Distance dots = [=](float x, float y) { return GenShape::circle(x, y, 0, 0, std::min(w, h) / 16 + 1); };
    img.paint(Wrapped(dots, w, h), t.accent.withAlpha(0.8f));
}

bool DrawPlaque(GenImage& img, const GenLookParams& p, std::string& error)
{
    const GenTheme& t = p.theme;
    float w = static_cast<float>(img.width());
    float h = static_cast<float>(img.height());
    float r = std::min(h * 0.3f, 14.0f);
    Distance body = RoundRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, r);
    img.paint(body, Gradient(t.light, t.base, 0, h));
    img.paint(Stroke(RoundRect(3.5f, 3.5f, w - 3.5f, h - 3.5f, std::max(r - 3, 0.0f)), 1.0f), t.light.withAlpha(0.6f));
    img.paint(Stroke(body, 1.5f), t.edge);
    GenColour shadow = t.edge.withAlpha(0.6f);
    return DrawCaption(img, r * 0.6f + 2, 2, w - r * 0.6f - 2, h - 2, p.caption, p, p.fontStyle, t.ink, &shadow, error);
}

// Strokes of a few runes in a unit box (x, y from 0 to 1).
struct RuneStroke {
    float ax, ay, bx, by;
};
const std::vector<std::vector<RuneStroke>>& Runes()
{
    static const std::vector<std::vector<RuneStroke>> runes = {
        {{0.3f, 0, 0.3f, 1}, {0.3f, 0, 0.75f, 0.25f}, {0.75f, 0.25f, 0.3f, 0.5f}, {0.3f, 0.5f, 0.75f, 1}},
        {{0.3f, 0, 0.3f, 1}, {0.3f, 0.1f, 0.8f, 0.35f}, {0.3f, 0.4f, 0.8f, 0.65f}},
        {{0.5f, 0, 0.5f, 1}, {0.2f, 0.25f, 0.8f, 0.55f}, {0.8f, 0.25f, 0.2f, 0.55f}},
        {{0.25f, 0, 0.25f, 1}, {0.75f, 0, 0.75f, 1}, {0.25f, 0.3f, 0.75f, 0.6f}},
        {{0.5f, 0, 0.5f, 1}, {0.5f, 0.2f, 0.15f, 0.5f}, {0.5f, 0.2f, 0.85f, 0.5f}},
    };
    return runes;
}

void DrawRune(GenImage& img, const GenLookParams& p, int variant)
{
    const GenTheme& t = p.theme;
    float w = static_cast<float>(img.width());
    float h = static_cast<float>(img.height());
    Distance stone = [=](float x, float y) { return GenShape::ellipse(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1); };
    img.paint(stone, Gradient(t.light, t.dark, 0, h));
    img.paint(Stroke(stone, 1.2f), t.edge);
    const auto& strokes = Runes()[static_cast<size_t>(variant) % Runes().size()];
    float bx0 = w * 0.3f, by0 = h * 0.22f, bw = w * 0.4f, bh = h * 0.56f;
    float thick = std::max(1.5f, w / 10);
    for (int pass = 0; pass < 2; ++pass) {
        Distance rune = [&, pass](float x, float y) {
            float d = 1e9f;
            for (const RuneStroke& s : strokes)
                d = std::min(d, GenShape::segment(x, y, bx0 + s.ax * bw, by0 + s.ay * bh, bx0 + s.bx * bw,
                                                  by0 + s.by * bh, pass == 0 ? thick * 2.2f : thick));
            return d;
        };
        img.paint(rune, pass == 0 ? t.accent.withAlpha(0.35f) : t.accent.shaded(0.35f));
    }
}

// Cuts a piece out of a wider drawing: pieces x from..from+w of a picture
// `total` wide drawn by `draw`.
void CutColumns(GenImage& img, int totalWidth, int from, const std::function<void(GenImage&)>& draw)
{
    GenImage whole(totalWidth, img.height());
    draw(whole);
    img.copyFrom(whole, from, 0, img.width(), img.height(), 0, 0);
}

bool DrawBar(GenImage& img, const GenLookParams& p, std::string& error)
{
    const GenTheme& t = p.theme;
    int w = img.width();
    int h = img.height();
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
    if (p.channelTop >= 0 && (p.channelHeight < 1 || p.channelTop + p.channelHeight > h)) {
        error = "the bar channel does not fit the bar's height";
        return false;
    }
    // Five widths: the caps' corners stay inside the first and last, the
    // middle widths are the same in every column.
    float total = 5.0f * w;
    float r = std::min(h * 0.5f, static_cast<float>(w));
    CutColumns(img, 5 * w, from, [&](GenImage& whole) {
        Distance body = RoundRect(0.5f, 0.5f, total - 0.5f, h - 0.5f, r);
        whole.paint(body, [&](float, float y) {
            float v = y / h;
            return v < 0.5f ? t.light.mixed(t.base, v * 2) : t.base.mixed(t.dark, (v - 0.5f) * 2);
        });
        whole.paint(Stroke(body, 1.5f), t.edge);
        if (p.channelTop >= 0) {
            float cy0 = static_cast<float>(p.channelTop);
            float cy1 = cy0 + p.channelHeight;
            Distance channel = RoundRect(w - 2.0f, cy0 - 1, 4.0f * w + 2, cy1 + 1, 2.0f);
            whole.paint(channel, t.edge.mixed(GenColour{0, 0, 0, 1}, 0.45f));
            Distance shade = RoundRect(w - 2.0f, cy0 - 1, 4.0f * w + 2, cy0 + 1, 1.0f);
            whole.paint(shade, GenColour{0, 0, 0, 0.35f});
        }
    });
    return true;
}

void DrawLevel(GenImage& img, const GenTheme& t)
{
    float h = static_cast<float>(img.height());
    for (int y = 0; y < img.height(); ++y) {
        float v = (y + 0.5f) / h;
        GenColour c = v < 0.35f ? t.light.mixed(t.base, v / 0.35f) : t.base.mixed(t.dark, (v - 0.35f) / 0.65f);
        for (int x = 0; x < img.width(); ++x) {
            img.blend(x, y, c, 1.0f);
            if (y == 1)
                img.blend(x, y, GenColour{1, 1, 1, 0.35f}, 1.0f);
        }
    }
}

bool DrawPad(GenImage& img, const GenLookParams& p, std::string& error)
{
    static const char* const parts[3][3] = {
        {"TopL", "TopMid", "TopR"}, {"MidL", "MidMid", "MidR"}, {"BottomL", "BottomMid", "BottomR"}};
    int col = -1, row = -1;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (p.part == parts[r][c]) {
                row = r;
                col = c;
            }
    if (row < 0) {
        error = "a pad piece needs part=TopL, TopMid, TopR, MidL, MidMid, MidR, BottomL, BottomMid or BottomR";
        return false;
    }
    const GenTheme& t = p.theme;
    int w = img.width();
    int h = img.height();
    // Four cells each way: the corners' rounding stays in the outer cells and
    // the inner ones are flat, so edges and middles repeat cleanly.
    float W = 4.0f * w;
    float H = 4.0f * h;
    float r = std::min(w, h) * 0.5f;
    GenImage whole(4 * w, 4 * h);
    Distance body = RoundRect(0.5f, 0.5f, W - 0.5f, H - 0.5f, r);
    whole.paint(body, t.paper);
    float inset = std::min(4.0f, std::min(w, h) * 0.25f);
    whole.paint(
        Stroke(RoundRect(inset + 0.5f, inset + 0.5f, W - inset - 0.5f, H - inset - 0.5f, std::max(r - inset, 0.0f)),
               1.0f),
        t.base.withAlpha(0.7f));
    whole.paint(Stroke(body, 2.0f), t.edge);
    int fromX = col == 0 ? 0 : (col == 1 ? w : 3 * w);
    int fromY = row == 0 ? 0 : (row == 1 ? h : 3 * h);
    img.copyFrom(whole, fromX, fromY, w, h, 0, 0);
    return true;
}

bool DrawTile(GenImage& img, const GenLookParams& p, std::string& error)
{
    const GenTheme& t = p.theme;
    float w = static_cast<float>(img.width());
    float h = static_cast<float>(img.height());
    float face = h - p.depth;
    if (p.depth < 0 || face < 4) {
        error = "the tile's depth leaves no face";
        return false;
    }
    float r = std::min(4.0f, w / 4);
    img.paint(RoundRect(0.5f, 1.5f, w - 0.5f, h - 0.5f, r), t.dark);
    Distance top = RoundRect(0.5f, 0.5f, w - 0.5f, face + 0.5f, r);
    img.paint(top, Gradient(t.paper, t.paper.shaded(-0.1f), 0, face));
    img.paint(Stroke(top, 1.0f), t.base);
    return DrawCaption(img, 1, 1, w - 1, face, p.caption, p, p.fontStyle, t.edge, nullptr, error);
}

bool DrawButton(GenImage& img, const GenLookParams& p, std::string& error)
{
    GenTheme t = p.theme;
    float w = static_cast<float>(img.width());
    float h = static_cast<float>(img.height());
    GenColour top = t.light, bottom = t.base, border = t.edge, ink = t.ink;
    float shift = 0;
    if (p.state == "over") {
        top = t.light.shaded(0.25f);
        bottom = t.base.shaded(0.15f);
        border = t.accent.shaded(-0.2f);
    } else if (p.state == "down") {
        top = t.base.shaded(-0.15f);
        bottom = t.base;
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
    float r = std::min(h * 0.35f, 10.0f);
    Distance body = RoundRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, r);
    img.paint(body, Gradient(top, bottom, 0, h));
    img.paint(Stroke(body, 1.5f), border);
    GenColour shadow = t.edge.withAlpha(0.5f);
    return DrawCaption(img, r * 0.5f + 2 + shift, 2 + shift, w - r * 0.5f - 2 + shift, h - 2 + shift, p.caption, p,
                       p.fontStyle, ink, &shadow, error);
}

bool DrawLogo(GenImage& img, const GenLookParams& p, std::string& error)
{
    const GenTheme& t = p.theme;
    float w = static_cast<float>(img.width());
    float h = static_cast<float>(img.height());
    float cr = h * 0.42f;
    Distance emblem = [=](float x, float y) { return GenShape::circle(x, y, h / 2, h / 2, cr); };
    img.paint(emblem, Gradient(t.accent.shaded(0.2f), t.accent.shaded(-0.25f), h / 2 - cr, h / 2 + cr));
    img.paint(Stroke(emblem, 2.0f), t.edge);
    Distance ring = [=](float x, float y) { return GenShape::circle(x, y, h / 2, h / 2, cr * 0.78f); };
    img.paint(Stroke(ring, 1.5f), GenColour{1, 1, 1, 0.7f});
    std::string initial = p.caption.empty() ? "" : p.caption.substr(0, 1);
    GenColour white{1, 1, 1, 1};
    GenColour shadow = t.edge.withAlpha(0.5f);
    if (!DrawCaption(img, h / 2 - cr * 0.7f, h / 2 - cr * 0.7f, h / 2 + cr * 0.7f, h / 2 + cr * 0.7f, initial, p,
                     "serifBold", white, &shadow, error))
        return false;
    float textLeft = h * 0.98f;
    if (p.sub.empty())
        return DrawCaption(img, textLeft, h * 0.15f, w - 2, h * 0.85f, p.caption, p, p.fontStyle, t.dark, nullptr,
                           error);
    return DrawCaption(img, textLeft, h * 0.08f, w - 2, h * 0.62f, p.caption, p, p.fontStyle, t.dark, nullptr, error) &&
           DrawCaption(img, textLeft, h * 0.6f, w - 2, h * 0.9f, p.sub, p, "sans", t.base, nullptr, error);
}

void DrawFrame(GenImage& img, const GenTheme& t)
{
    int w = img.width();
    int h = img.height();
    bool across = w >= h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Shaded across the strip only, so the strip repeats along its length.
            int i = across ? y : x;
            int n = across ? h : w;
            GenColour c = t.base;
            if (i == 0)
                c = t.light;
            else if (i == n - 1)
                c = t.edge;
            else if (i == n - 2 && n > 3)
                c = t.dark;
            img.blend(x, y, c, 1.0f);
        }
    }
}

bool DrawIcon(GenImage& img, const GenLookParams& p, std::string& error)
{
    const GenTheme& t = p.theme;
    float w = static_cast<float>(img.width());
    float h = static_cast<float>(img.height());
    float cx = w / 2, cy = h / 2, rr = std::min(w, h) / 2 - 1;
    Distance shape;
    if (p.shape == "circle")
        shape = [=](float x, float y) { return GenShape::circle(x, y, cx, cy, rr); };
    else if (p.shape == "star")
        shape = [=](float x, float y) { return GenShape::star(x, y, cx, cy, rr, rr * 0.45f, 5); };
    else if (p.shape == "diamond")
        shape = [=](float x, float y) { return GenShape::diamond(x, y, cx, cy, w / 2 - 1, h / 2 - 1); };
    else {
        error = "an icon's shape is circle, star or diamond";
        return false;
    }
    img.paint(shape, Gradient(t.light, t.base, cy - rr, cy + rr));
    img.paint(Stroke(shape, 1.5f), t.edge);
    GenColour shadow = t.edge.withAlpha(0.5f);
    return DrawCaption(img, cx - rr * 0.7f, cy - rr * 0.7f, cx + rr * 0.7f, cy + rr * 0.7f, p.caption, p, p.fontStyle,
                       t.ink, &shadow, error);
}

unsigned Hash(const std::string& text)
{
    unsigned h = 2166136261u;
    for (char c : text)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

const GenLook::CanvasLook* FindCanvasLook(const std::string& name)
{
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
    std::vector<std::string> out(std::begin(kLooks), std::end(kLooks));
    for (const GenLooks::Entry& e : GenLooks::all())
        out.push_back(e.name);
    return out;
}

bool isKnown(const std::string& look)
{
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
    GenImage layer(canvas.width(), canvas.height());
    if (!DrawCaption(layer, x0, y0, x1, y1, text, params, style, ink, shadow, error))
        return false;
    canvas.drawImage(layer, 0, 0);
    return true;
}

bool draw(GenImage& frame, const GenLookParams& p, std::string& error)
{
    if (const CanvasLook* look = FindCanvasLook(p.look)) {
        GenCanvas canvas(frame.width(), frame.height());
        if (!(*look)(canvas, p, error))
            return false;
        frame = canvas.image();
        return true;
    }
    if (p.look == "pattern") {
        DrawPattern(frame, p.theme);
        return true;
    }
    if (p.look == "plaque")
        return DrawPlaque(frame, p, error);
    if (p.look == "rune") {
        DrawRune(frame, p, static_cast<int>((Hash(p.caption) + static_cast<unsigned>(p.variant)) % 1024));
        return true;
    }
    if (p.look == "bar")
        return DrawBar(frame, p, error);
    if (p.look == "level") {
        DrawLevel(frame, p.theme);
        return true;
    }
    if (p.look == "pad")
        return DrawPad(frame, p, error);
    if (p.look == "tile")
        return DrawTile(frame, p, error);
    if (p.look == "button")
        return DrawButton(frame, p, error);
    if (p.look == "logo")
        return DrawLogo(frame, p, error);
    if (p.look == "text") {
        float w = static_cast<float>(frame.width());
        float h = static_cast<float>(frame.height());
        return DrawCaption(frame, 0, 0, w, h, p.caption, p, p.fontStyle, p.theme.ink, nullptr, error);
    }
    if (p.look == "frame") {
        DrawFrame(frame, p.theme);
        return true;
    }
    if (p.look == "icon")
        return DrawIcon(frame, p, error);
    error = "unknown look '" + p.look + "'";
    return false;
}

} // namespace GenLook
