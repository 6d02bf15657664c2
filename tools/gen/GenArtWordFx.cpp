// Word effects over the map: the praise words of long words, Ready and Go,
// the check point, the keyword's result and last try, the survival level
// label; the exit gate's fires and their reflections; the Sbooky that
// floats by at a game over and the one that gobbles a word.
#include <algorithm>
#include <cmath>

#include "tools/gen/GenArtIcons.h"
#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenLooks.h"
#include "tools/gen/GenUiKit.h"
#include "tools/gen/GenUiParts.h"

namespace
{

using namespace GenUi;
using GenUiParts::Table;

double Phase(const GenLookParams& p)
{
    return p.frameCount > 0 ? static_cast<double>(p.variant) / p.frameCount : 0.0;
}

struct Scheme {
    const char* name;
    unsigned top, bottom, outline, burst;
};

const Scheme kSchemes[] = {
    {"green", 0xeaffb0, 0x4cc040, 0x104410, 0xb8f090},  {"blue", 0xe6f8ff, 0x3c9cf0, 0x0c2c64, 0xa8dcff},
    {"purple", 0xfae6ff, 0xb064f0, 0x3a1064, 0xe0b8ff}, {"orange", 0xfff6c0, 0xff9428, 0x5a2406, 0xffd890},
    {"red", 0xffe8d8, 0xf04a3a, 0x5a0c0c, 0xffb8a0},    {"gold", 0xfffce0, 0xffc020, 0x5a3006, 0xfff0a0},
    {"grey", 0xf4f4f8, 0x9098b0, 0x2a2e3c, 0xd0d4e0},
};

GenColour Hex(unsigned rgb)
{
    return GenColour::rgb(static_cast<int>((rgb >> 16) & 255), static_cast<int>((rgb >> 8) & 255),
                          static_cast<int>(rgb & 255));
}

const Scheme& SchemeOf(const std::string& name)
{
    for (const Scheme& s : kSchemes)
        if (name == s.name)
            return s;
    return kSchemes[5];
}

// A praise word: it pops up with a burst of rays and stars, then a shine
// sweeps across; it is played once and then rests on its last frame.
bool Praise(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    const Scheme& sc = SchemeOf(p.part);
    const int n = std::max(1, p.frameCount - 1);
    const double t = static_cast<double>(p.variant) / n;
    // pop: 0.35 -> 1.15 -> 1.0 over the first half
    double s = 1.0;
    if (t < 0.25)
        s = 0.35 + 0.8 * (t / 0.25);
    else if (t < 0.5)
        s = 1.15 - 0.15 * ((t - 0.25) / 0.25);
    const double cx = w / 2, cy = h / 2;
    // rays behind
    c.save();
    c.translate(cx, cy);
    c.rotate(t * 0.6);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        c.poly({0, 0, std::cos(a - 0.1) * w * 0.5 * s, std::sin(a - 0.1) * h * 0.55 * s,
                std::cos(a + 0.1) * w * 0.5 * s, std::sin(a + 0.1) * h * 0.55 * s});
        c.fill(Hex(sc.burst).withAlpha(0.22f));
    }
    c.restore();
    c.glow(cx, cy, std::min(w, h) * 0.55 * s, Hex(sc.burst).withAlpha(0.5f));
    Display d;
    d.size = static_cast<int>(h * 0.5);
    d.top = Hex(sc.top);
    d.bottom = Hex(sc.bottom);
    d.outline = Hex(sc.outline);
    d.outlineWidth = 3;
    if (!display(c, p, cx, cy, w - 10, p.caption, d, error, s))
        return false;
    // a shine sweeping across in the second half
    if (t > 0.45 && t < 0.95) {
        const double k = (t - 0.45) / 0.5;
        c.save();
        cairo_rectangle(c.cr(), 0, 0, w, h);
        cairo_clip(c.cr());
        const double sx = -w * 0.2 + k * w * 1.4;
        c.poly({sx, 0, sx + 18, 0, sx + 4, h, sx - 14, h});
        c.fill(GenColour{1, 1, 1, 0.22f});
        c.restore();
    }
    // stars flying out
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 + 0.4;
        const double r = (0.3 + t * 0.7) * std::min(w * 0.48, h * 0.9);
        const double sx = cx + std::cos(a) * r * (w / h) * 0.45, sy = cy + std::sin(a) * r * 0.45;
        if (sx > 6 && sx < w - 6 && sy > 6 && sy < h - 6)
            goldStar(c, sx, sy, 5 * (1 - t * 0.4), t * 2 + i);
    }
    cairo_new_path(c.cr());
    return true;
}

// The keyword board's last-try mark (looping pulse).
bool LastTry(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height(), t = Phase(p);
    const double pulse = 0.5 + 0.5 * std::sin(t * 2 * M_PI);
    c.glow(w / 2, h / 2, w * 0.5, GenColour::rgb(255, 120, 80).withAlpha(static_cast<float>(0.3 + 0.3 * pulse)));
    c.roundRect(4, 4, w - 8, h - 8, (h - 8) / 2);
    c.linear(0, 4, 0, h - 4, GenColour::rgb(255, 130, 100), GenColour::rgb(200, 40, 40));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.4);
    Font f = Label(static_cast<int>(h * 0.42));
    f.outlineColour = GenColour::rgb(90, 10, 10);
    return GenUi::centred(c, p, 8, 4, w - 8, h - 6, p.caption, f, error);
}

// "Level" for the survival level label; the code writes the number right of it.
bool LevelLabel(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    Display d;
    d.size = static_cast<int>(h * 0.62);
    d.top = GenColour::rgb(255, 248, 190);
    d.bottom = GenColour::rgb(255, 170, 40);
    d.outline = GenColour::rgb(90, 40, 8);
    d.outlineWidth = 3;
    return display(c, p, w / 2, h / 2, w - 4, p.caption, d, error);
}

// One of the two fires of the exit gate (its foot at the bottom middle).
bool GateFire(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height(), t = Phase(p);
    // a little brazier the fire burns in
    c.roundRect(w * 0.2, h - 8, w * 0.6, 7, 2);
    c.toon(GenColour::rgb(120, 110, 110), OUTLINE, 1.0, 0.6, 0.6);
    GenUiParts::flame(c, w / 2, h - 7, w * 0.7, h * (0.72 + 0.06 * std::sin(t * 4 * M_PI)), t);
    for (int i = 0; i < 2; ++i) {
        const double k = std::fmod(t + i * 0.5, 1.0);
        c.circle(w / 2 + std::sin((k + i) * 6) * 3, h - 10 - k * h * 0.8, 1.2 * (1 - k) + 0.3);
        c.fill(GenColour::rgb(255, 220, 120).withAlpha(static_cast<float>(1 - k)));
    }
    cairo_new_path(c.cr());
    return true;
}

// The fire's glow mirrored under it. The exit state puts the first fire's
// reflection 5 pixels further left than the second's: 5 wider than the fire,
// the ripples (drawn in the middle) sit 2 or 3 pixels off under either fire.
bool FireReflect(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height(), t = Phase(p);
    for (int i = 0; i < 4; ++i) {
        const double y = 2 + i * (h - 4) / 3.5, k = 1 - i / 4.0;
        const double dx = std::sin(t * 2 * M_PI + i) * 2;
        c.ellipse(w / 2 + dx, y, w * 0.3 * k + 1, 1.3);
        c.fill(GenColour::rgb(255, 190, 80).withAlpha(static_cast<float>(0.55 * k)));
    }
    cairo_new_path(c.cr());
    return true;
}

// The Sbooky that floats by at a game over.
bool FloatingSbooky(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height(), t = Phase(p);
    const double mouth = 0.4 + 0.4 * std::sin(t * 4 * M_PI);
    c.glow(w / 2, h / 2, w * 0.5, GenColour::rgb(200, 170, 255).withAlpha(0.35f));
    GenUiParts::sbooky(c, w / 2, h / 2 + 3 + std::sin(t * 2 * M_PI) * 2, w * 0.78, mouth, t);
    return true;
}

// The Sbooky that gobbles a word: rises from its water cell, opens wide on
// frame 2 ("phaa") and chomps (two loops).
bool GobblingSbooky(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    const int f = p.variant;
    const double mouth = f == 2 ? 1.0 : f == 3 ? 0.6 : f == 4 ? 0.1 : f == 5 ? 0.7 : f == 6 ? 0.1 : 0.25;
    const double rise = std::min(1.0, (f + 1) / 2.0);
    GenUiParts::sbooky(c, 13, 16 - rise * 3, 22 + (f == 2 ? 2 : 0), mouth, f / 8.0);
    if (f >= 3 && f <= 6) {
        // crumbs of letters flying
        for (int i = 0; i < 3; ++i) {
            c.save();
            c.translate(13 + (i - 1) * 7 + (f - 3) * (i - 1) * 1.5, 16 - (f - 3) * 1.5);
            c.rotate(i + f);
            c.roundRect(-2, -2, 4, 4, 0.8);
            c.toon(GenColour::rgb(248, 232, 192), OUTLINE, 0.6, 0.3, 0.3);
            c.restore();
        }
    }
    (void)w;
    (void)h;
    cairo_new_path(c.cr());
    return true;
}

const Table& Models()
{
    static const Table table = {
        {"praise", Praise},
        {"lastTry", LastTry},
        {"levelLabel", LevelLabel},
        {"gateFire", GateFire},
        {"fireReflect", FireReflect},
        {"floatingSbooky", FloatingSbooky},
        {"gobblingSbooky", GobblingSbooky},
    };
    return table;
}

} // namespace

namespace GenLooks
{

bool WordFx(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    return GenUiParts::dispatch(Models(), "word-effect", c, p, error);
}

} // namespace GenLooks
