// The map choice's pieces: the world pots and their shelf, the arrow under
// the chosen pot, the sub-level pad, inactive tiles, stars and the chosen
// tile's marker, the path's dots and spots, the hero's marker, the flag, the
// mode sign, the beginning items and the animated decorations of the worlds.
#include <algorithm>
#include <cmath>

#include "tools/gen/GenArtIcons.h"
#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenLooks.h"
#include "tools/gen/GenPalette.h"
#include "tools/gen/GenUiKit.h"
#include "tools/gen/GenUiParts.h"
#include "tools/gen/GenUiScenes.h"

namespace
{

using namespace GenUi;
using GenUiParts::Table;

// The animation's progress through its cycle as a fraction. For example, variant 3 of 12 frames
// gives 0.25; 0 frames gives 0 rather than dividing by zero.
double Phase(const GenLookParams& p)
{
    return p.frameCount > 0 ? static_cast<double>(p.variant) / p.frameCount : 0.0;
}

// A negative result from worldOf is treated as world 0, so the palette and emblem always get a
// usable index.
int WorldOf(const GenLookParams& p)
{
    const int w = GenPalette::worldOf(p.themeName);
    return w < 0 ? 0 : w;
}

// A world's emblem: a flower, a lily pad frog, a snowflake, a crystal, a
// cloud, a flame.
void Emblem(GenCanvas& c, int world, double cx, double cy, double s)
{
    // Only world 1 reads this palette, for the water beside its lily pad.
    GenPalette pal = GenPalette::forWorld(world);
    // Worlds 0 to 4 each have their own case; any other index, including those above 4, gets the
    // flame.
    switch (world) {
    case 0:
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * M_PI / 5 - M_PI / 2;
            c.ellipse(cx + std::cos(a) * s * 0.28, cy + std::sin(a) * s * 0.28, s * 0.2, s * 0.2);
            c.toon(GenColour::rgb(255, 130, 170), OUTLINE, 0.9, 0.5, 0.5);
        }
        c.circle(cx, cy, s * 0.17);
        c.toon(GenColour::rgb(255, 220, 70), OUTLINE, 0.9, 0.4, 0.4);
        break;
    case 1:
        c.ellipse(cx, cy + s * 0.1, s * 0.42, s * 0.26);
        c.toon(GenColour::rgb(110, 170, 70), OUTLINE, 0.9);
        c.poly({cx, cy + s * 0.1, cx + s * 0.42, cy - s * 0.02, cx + s * 0.42, cy + s * 0.16});
        c.fill(pal.sea);
        c.circle(cx - s * 0.1, cy - s * 0.14, s * 0.12);
        c.toon(GenColour::rgb(220, 110, 220), OUTLINE, 0.8, 0.4, 0.4);
        break;
    case 2:
        for (int i = 0; i < 3; ++i) {
            double a = i * M_PI / 3;
            // Each arm is stroked twice: once thick and coloured, then thin and white down its
            // middle.
            for (int pass = 0; pass < 2; ++pass) {
                c.line(cx - std::cos(a) * s * 0.42, cy - std::sin(a) * s * 0.42, cx + std::cos(a) * s * 0.42,
                       cy + std::sin(a) * s * 0.42);
                c.stroke(pass ? WHITE : GenColour::rgb(40, 110, 180), pass ? s * 0.08 : s * 0.16);
            }
        }
        break;
    case 3:
        c.poly({cx, cy - s * 0.45, cx + s * 0.26, cy - s * 0.1, cx, cy + s * 0.45, cx - s * 0.26, cy - s * 0.1});
        // A horizontal gradient across the crystal's width; its y values are 0 because only the x
        // direction matters.
        c.linear(cx - s * 0.26, 0, cx + s * 0.26, 0, GenColour::rgb(200, 250, 250), GenColour::rgb(120, 80, 210));
        cairo_fill_preserve(c.cr());
        c.stroke(OUTLINE, 1.0);
        c.line(cx - s * 0.26, cy - s * 0.1, cx + s * 0.26, cy - s * 0.1);
        c.stroke(WHITE.withAlpha(0.6f), 0.8);
        break;
    case 4:
        // The cloud is outlined by stroking a separate blob along its edge.
        cloud(c, cx, cy + s * 0.05, s * 0.42, 1.0f);
        c.blob({cx - s * 0.42, cy + s * 0.12, cx - s * 0.3, cy - s * 0.1, cx, cy - s * 0.22, cx + s * 0.3, cy - s * 0.1,
                cx + s * 0.42, cy + s * 0.12, cx, cy + s * 0.2});
        c.stroke(OUTLINE, 0.9);
        break;
    default:
        GenUiParts::flame(c, cx, cy + s * 0.42, s * 0.7, s * 0.85, 0.25);
        break;
    }
    // Leaves no path behind for the caller's next fill or stroke.
    cairo_new_path(c.cr());
}

// The world buttons: painted clay pots (56 x 64) with the world's emblem.
// still, over (chosen), disabled (locked), grow (hover: a little larger and
// lit).
bool Pot(GenCanvas& c, const GenLookParams& p, std::string&)
{
    // Everything is placed relative to the canvas size, so the pot scales with the button.
    const double w = c.width(), h = c.height();
    const int world = WorldOf(p);
    GenPalette pal = GenPalette::forWorld(world);
    const std::string& st = p.state;
    const bool locked = st == "disabled", chosen = st == "over", grow = st == "grow";
    // The pot is painted on its own canvas so that the lock's desaturation below affects only the
    // pot, not whatever is already on c.
    GenCanvas art(c.width(), c.height());
    const double k = grow ? 1.06 : 1.0;
    art.save();
    // The origin is the pot's foot, 2 pixels above the bottom edge. The hover scale of 1.06 grows
    // the pot from its foot.
    art.translate(w / 2, h - 2);
    art.scale(k, k);
    if (chosen || grow)
        art.glow(0, -h * 0.45, w * 0.62, pal.accent.shaded(0.3f).withAlpha(chosen ? 0.75f : 0.5f));
    const GenColour clay = pal.soil.mixed(GenColour::rgb(210, 130, 80), 0.45f);
    // body
    art.blob({-w * 0.16, -h * 0.02, -w * 0.4,  -h * 0.25, -w * 0.42, -h * 0.52, -w * 0.3,
              -h * 0.72, -w * 0.2,  -h * 0.78, w * 0.2,   -h * 0.78, w * 0.3,   -h * 0.72,
              w * 0.42,  -h * 0.52, w * 0.4,   -h * 0.25, w * 0.16,  -h * 0.02});
    art.toon(clay, OUTLINE, 1.4, 2.4, 2.4);
    // a painted band in the world's colour
    art.save();
    // The same outline is built again and used as a clip, so the band's rectangle is cut to the
    // pot's shape.
    art.blob({-w * 0.16, -h * 0.02, -w * 0.4,  -h * 0.25, -w * 0.42, -h * 0.52, -w * 0.3,
              -h * 0.72, -w * 0.2,  -h * 0.78, w * 0.2,   -h * 0.78, w * 0.3,   -h * 0.72,
              w * 0.42,  -h * 0.52, w * 0.4,   -h * 0.25, w * 0.16,  -h * 0.02});
    // cairo_clip consumes the path; the save and restore around it confine the clip to the band.
    cairo_clip(art.cr());
    // The band runs from 0.6h to 0.3h above the foot and is outlined at both edges.
    cairo_rectangle(art.cr(), -w, -h * 0.6, 2 * w, h * 0.3);
    art.fill(pal.grass.withAlpha(0.85f));
    art.line(-w, -h * 0.6, w, -h * 0.6);
    art.stroke(OUTLINE.withAlpha(0.5f), 1.0);
    art.line(-w, -h * 0.3, w, -h * 0.3);
    art.stroke(OUTLINE.withAlpha(0.5f), 1.0);
    art.restore();
    // neck and rim
    art.roundRect(-w * 0.22, -h * 0.88, w * 0.44, h * 0.12, 3);
    art.toon(clay.shaded(-0.1f), OUTLINE, 1.2);
    art.ellipse(0, -h * 0.88, w * 0.28, h * 0.06);
    art.toon(clay.shaded(0.15f), OUTLINE, 1.2, 0.6, 0.6);
    art.ellipse(0, -h * 0.885, w * 0.2, h * 0.035);
    art.fill(GenColour::rgb(40, 24, 16));
    Emblem(art, world, 0, -h * 0.45, w * 0.5);
    // the number of the world on a little disc at the foot
    art.circle(0, -h * 0.13, 6.5);
    art.fill(GenColour::rgb(255, 246, 220));
    art.stroke(OUTLINE, 1.0);
    art.restore();
    std::string error;
    Font f = Ink(10, "sansBold");
    // Text is placed after restore, in plain pixels, so the disc's centre is worked out by hand: h
    // - 2 - 0.13hk. For h = 64, that is about 53.7 at rest and 53.2 when hovered, with a 12-pixel
    // box around it.
    GenUi::centred(art, p, w / 2 - 6, h - 2 - h * 0.13 * k - 6, w / 2 + 6, h - 2 - h * 0.13 * k + 6,
                   std::to_string(world + 1), f, error);
    if (chosen) {
        GenIcons::sparkle(art, w * 0.85, h * 0.18, 3.5, WHITE);
        GenIcons::sparkle(art, w * 0.14, h * 0.4, 2.5, WHITE);
    }
    if (locked) {
        GenUiParts::desaturate(art, 0.85f, -0.15f);
        art.save();
        // The shade blob roughly follows the pot's body in unscaled pixel coordinates, from the
        // foot up to 0.28h.
        art.blob({w / 2 - w * 0.16, h - 2, w / 2 - w * 0.4, h * 0.75, w / 2 - w * 0.42, h * 0.48, w / 2 - w * 0.3,
                  h * 0.28, w / 2 + w * 0.3, h * 0.28, w / 2 + w * 0.42, h * 0.48, w / 2 + w * 0.4, h * 0.75,
                  w / 2 + w * 0.16, h - 2});
        art.fill(GenColour{0.1f, 0.1f, 0.2f, 0.3f});
        art.restore();
    }
    // Copies the finished pot onto the button canvas at its top left corner.
    c.drawCanvas(art, 0, 0);
    cairo_new_path(c.cr());
    return true;
}

bool BigArrow(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    // Bobs up and down by up to 1.5 pixels once per animation cycle.
    const double bob = 1.5 * std::sin(Phase(p) * 2 * M_PI);
    // An arrowhead pointing up, with a notch cut into its base at 0.7h.
    c.poly({w / 2, 1 + bob, w - 2, h - 2 + bob, w / 2, h * 0.7 + bob, 2, h - 2 + bob});
    c.linear(0, 0, 0, h, GenColour::rgb(255, 236, 120), GenColour::rgb(240, 130, 30));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.3);
    cairo_new_path(c.cr());
    return true;
}

// The shelf the pots stand on (its top 44 pixels down).
bool PotShelf(GenCanvas& c, const GenLookParams&, std::string&)
{
    const double w = c.width(), h = c.height();
    // a painted frieze behind
    c.roundRect(1, 1, w - 2, h - 14, 10);
    c.linear(0, 0, 0, h, GenColour::rgb(250, 236, 206).withAlpha(0.92f),
             GenColour::rgb(226, 204, 160).withAlpha(0.92f));
    cairo_fill_preserve(c.cr());
    c.stroke(GOLD_DARK, 1.2);
    // Diamonds every 22 pixels from x = 14, stopping before the last 10 pixels.
    for (double x = 14; x < w - 10; x += 22) {
        c.poly({x, 8, x + 6, 14, x, 20, x - 6, 14});
        c.fill(GenColour::rgb(200, 120, 80).withAlpha(0.3f));
    }
    board(c, 0, h - 16, w, 14, 5, WOOD);
    cairo_new_path(c.cr());
    return true;
}

// The sub-level pad behind the eight tiles (tile i at 2 + 32 i, 2).
bool SubLevelPad(GenCanvas& c, const GenLookParams&, std::string&)
{
    const double w = c.width(), h = c.height();
    board(c, 0, 0, w, h, 8, WOOD);
    // One darker slot for each tile: 28 pixels wide, every 32 pixels from x = 1.
    for (int i = 0; i < 8; ++i) {
        c.roundRect(1 + i * 32, 1.5, 28, h - 3, 4);
        c.fill(WOOD_DARK.withAlpha(0.45f));
    }
    cairo_new_path(c.cr());
    return true;
}

bool InactiveTile(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // If letterTile fails, its false result is passed on without drawing the padlock.
    if (!GenUiParts::letterTile(c, p, 0, 0, c.width(), c.height(), 0, GenColour::rgb(176, 170, 164),
                                GenColour::rgb(120, 114, 108), INK, error))
        return false;
    padlock(c, c.width() / 2.0, c.height() * 0.46, 13, false);
    return true;
}

bool SmallStar(GenCanvas& c, const GenLookParams&, std::string&)
{
    goldStar(c, c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 0.5);
    return true;
}

// The chosen tile's marker, 32 pixels above its tile: a bobbing arrow.
bool TileMarker(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    // Bobs by up to 2 pixels. The sparkle moves with the arrow.
    const double bob = 2 * std::sin(Phase(p) * 2 * M_PI);
    arrowPath(c, w / 2, h / 2 + bob, h - 6, w - 4, M_PI / 2);
    c.linear(0, 0, 0, h, GenColour::rgb(255, 236, 120), GenColour::rgb(240, 120, 30));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.3);
    GenIcons::sparkle(c, w * 0.8, 4 + bob, 2.5, WHITE);
    cairo_new_path(c.cr());
    return true;
}

bool PathDot(GenCanvas& c, const GenLookParams&, std::string&)
{
    const double w = c.width(), h = c.height();
    c.circle(w / 2, h / 2, w / 2 - 1.2);
    c.fill(GenColour::rgb(250, 244, 226));
    c.stroke(GenColour::rgb(120, 70, 40), 1.2);
    cairo_new_path(c.cr());
    return true;
}

// A map's spot on the path: frame 0 resting, the middle frames a pulse (the
// chosen map blinks), the last frame lit (the pointer is over it).
bool MapSpot(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    const int world = WorldOf(p);
    GenPalette pal = GenPalette::forWorld(world);
    // lit runs from 0 to 1. With 5 frames, variants 0 to 4 give 0, 0.71, 1, 0.71 and 1: a pulse
    // through the middle frames, then fully lit on the last.
    const int last = p.frameCount - 1;
    double lit = 0;
    if (p.variant == last)
        lit = 1;
    else if (p.variant > 0)
        lit = std::sin(static_cast<double>(p.variant) / last * M_PI);
    const double r = w / 2 - 2;
    if (lit > 0)
        c.glow(w / 2, h / 2, w / 2, GenColour::rgb(255, 250, 200).withAlpha(static_cast<float>(0.8 * lit)));
    // A darker circle 0.8 pixels lower than the spot serves as its drop shadow.
    c.circle(w / 2, h / 2 + 0.8, r);
    c.fill(GenColour{0, 0, 0, 0.3f});
    c.circle(w / 2, h / 2, r);
    // The lit spot is blended toward a pale colour by up to 55%.
    const GenColour body = pal.accent.mixed(GenColour::rgb(255, 250, 220), static_cast<float>(0.55 * lit));
    c.radial(w / 2 - r * 0.35, h / 2 - r * 0.35, r * 1.5, body.shaded(0.5f), body.shaded(-0.2f));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.2);
    c.circle(w / 2, h / 2, r * 0.45);
    // The centre dot goes from 55% to fully opaque as lit rises.
    c.fill(WHITE.withAlpha(static_cast<float>(0.55 + 0.45 * lit)));
    cairo_new_path(c.cr());
    return true;
}

// The survival theme spots: a larger spot with the world's emblem.
bool ThemeSpot(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    const int world = WorldOf(p);
    const int last = p.frameCount - 1;
    // The same lighting curve as MapSpot.
    double lit = p.variant == last ? 1 : p.variant > 0 ? std::sin(static_cast<double>(p.variant) / last * M_PI) : 0;
    if (lit > 0)
        c.glow(w / 2, h / 2, w / 2, GenColour::rgb(255, 250, 200).withAlpha(static_cast<float>(0.85 * lit)));
    c.circle(w / 2, h / 2, w / 2 - 3);
    c.linear(0, 0, 0, h, GenColour::rgb(255, 250, 236), GenColour::rgb(226, 212, 184));
    cairo_fill_preserve(c.cr());
    // Past half lit, the rim turns gold and thicker.
    c.stroke(lit > 0.5 ? GOLD : OUTLINE, lit > 0.5 ? 2.2 : 1.4);
    Emblem(c, world, w / 2, h / 2, w * 0.56);
    return true;
}

// Pello's marker on the path (anchored at its bottom middle).
bool HeroMarker(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    // |sin| gives two hops per cycle, each lifting the figure up to 2 pixels.
    const double bob = std::fabs(std::sin(Phase(p) * 2 * M_PI)) * 2;
    c.ellipse(w / 2, h - 2.5, w * 0.3, 2);
    c.fill(GenColour{0, 0, 0, 0.3f});
    // The figure is drawn at half size, with its feet just above the shadow.
    GenLooks::HeroFigure(c, "idle", p.variant, p.frameCount, w / 2, h - 2 - bob, 0.5);
    cairo_new_path(c.cr());
    return true;
}

bool Flag(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height(), t = Phase(p);
    c.line(4, 3, 4, h - 1);
    c.stroke(WOOD_DARK, 2.2);
    c.circle(4, 3, 2);
    c.fill(GOLD);
    std::vector<double> pts;
    // The top edge goes out from the pole and the bottom edge comes back, closing one polygon of
    // 18 points.
    for (int i = 0; i <= 8; ++i) {
        double x = 5 + (w - 8) * i / 8.0;
        pts.push_back(x);
        // Each point's wave is shifted by 0.7 radians from its neighbour. Its height grows with
        // distance from the pole, from 0 at the pole to ±1.5 pixels at the free end.
        pts.push_back(5 + std::sin(t * 2 * M_PI + i * 0.7) * 1.5 * i / 8.0);
    }
    for (int i = 8; i >= 0; --i) {
        double x = 5 + (w - 8) * i / 8.0;
        pts.push_back(x);
        pts.push_back(h * 0.45 + std::sin(t * 2 * M_PI + i * 0.7) * 1.5 * i / 8.0);
    }
    c.poly(pts);
    c.linear(0, 0, w, 0, GenColour::rgb(240, 80, 60), GenColour::rgb(200, 40, 40));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.0);
    GenIcons::star(c, w / 2 + 1, h * 0.25, 3.5, 1.5);
    c.fill(GOLD.shaded(0.3f));
    cairo_new_path(c.cr());
    return true;
}

// The mode sign at the bottom: frame 0 adventure, frame 1 survival.
bool ModeSign(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    // Green for variant 0, red for any other variant.
    ribbon(c, 0, 1, w, h - 1, p.variant == 0 ? GenColour::rgb(60, 150, 80) : GenColour::rgb(222, 90, 50));
    Font f = Label(static_cast<int>(h * 0.46));
    f.style = "serifBold";
    // The result of centred() is returned, so a failure to lay out the text fails the look.
    return GenUi::centred(c, p, w * 0.15, 2, w * 0.85, h * 0.76, p.variant == 0 ? "Adventure" : "Survival", f, error);
}

// The four beginning items of survival (hammer, clear, magic tile, hint hat
// at x 0, 46, 92, 138; each count is written 22 pixels right of its icon).
bool BeginningItems(GenCanvas& c, const GenLookParams&, std::string&)
{
    const char* items[] = {"hammer", "clear", "magicTile", "hintHat"};
    for (int i = 0; i < 4; ++i) {
        // Slots are 46 pixels apart. Each icon is centred 11 pixels into its 42-pixel box, leaving
        // the right side free for the count.
        const double x = i * 46.0;
        c.roundRect(x + 0.5, 0.5, 42, c.height() - 1, 6);
        c.fill(GenColour::rgb(240, 228, 200).withAlpha(0.8f));
        c.stroke(GOLD_DARK.withAlpha(0.7f), 0.9);
        GenIcons::item(c, items[i], x + 11, c.height() / 2.0, 19);
    }
    cairo_new_path(c.cr());
    return true;
}

// The story button on the right edge (26 wide): a standing book.
bool StoryTab(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    const bool over = p.state == "over";
    // The shape is w + 8 wide, so its right end is cut off by the canvas edge and only the left
    // corners show rounded.
    c.roundRect(1, 1, w + 8, h - 2, 8);
    // A hover lightens only the gradient's left colour.
    c.linear(0, 0, w, 0, over ? GenColour::rgb(230, 90, 70) : GenColour::rgb(190, 56, 50), GenColour::rgb(120, 30, 34));
    cairo_fill_preserve(c.cr());
    c.stroke(over ? GOLD : OUTLINE, over ? 2.0 : 1.3);
    c.line(5, 6, 5, h - 6);
    c.stroke(GOLD, 1.5);
    goldStar(c, w / 2 + 2, 14, 6);
    c.save();
    c.translate(w / 2 + 2, h / 2 + 8);
    c.rotate(-M_PI / 2);
    c.restore();
    // the word, one letter under another
    Font f = Label(11);
    const std::string word = "STORY";
    // Each letter is centred in its own 12-pixel row, from y = 24 downward.
    for (size_t i = 0; i < word.size(); ++i)
        if (!GenUi::centred(c, p, 4, 24 + i * 12.0, w, 36 + i * 12.0, std::string(1, word[i]), f, error))
            return false;
    if (over)
        GenIcons::sparkle(c, w - 6, h - 8, 3, WHITE);
    cairo_new_path(c.cr());
    return true;
}

// ---- decorations of the worlds (they play while their world is chosen) ----

bool Serpent(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height(), t = Phase(p);
    const GenColour body = GenColour::rgb(90, 170, 110);
    // The humps are drawn from the right back to the left, so each one overlaps the one to its
    // right.
    for (int i = 3; i >= 0; --i) {
        // Each hump rises up to 6 pixels, shifted 1.1 radians in phase from its neighbour, so a
        // wave travels along the body.
        double x = 8 + i * 10, y = h * 0.7 - std::fabs(std::sin(t * 2 * M_PI + i * 1.1)) * 6;
        cairo_new_path(c.cr());
        // The arc from π to 2π is the upper half of a circle on a y-down canvas. It is stroked
        // wide in OUTLINE, then narrower in the body colour.
        cairo_arc(c.cr(), x, y + 4, 5.5, M_PI, 2 * M_PI);
        c.stroke(OUTLINE, 5.2);
        cairo_new_path(c.cr());
        cairo_arc(c.cr(), x, y + 4, 5.5, M_PI, 2 * M_PI);
        c.stroke(body, 3.4);
        c.ellipse(x, y + 5, 7, 1.5);
        c.stroke(WHITE.withAlpha(0.5f), 0.8);
    }
    // The head bobs with the basic phase, up to 3 pixels either way.
    const double hy = h * 0.45 - std::sin(t * 2 * M_PI) * 3;
    c.ellipse(w - 8, hy, 6, 5);
    c.toon(body, OUTLINE, 1.0, 0.6, 0.6);
    c.circle(w - 6, hy - 1.5, 1.2);
    c.fill(OUTLINE);
    c.line(w - 3, hy + 2, w, hy + 3.5);
    c.stroke(GenColour::rgb(230, 60, 60), 0.9);
    cairo_new_path(c.cr());
    return true;
}

bool Octopus(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height(), t = Phase(p);
    const double rise = 3 * std::sin(t * 2 * M_PI);
    const GenColour body = GenColour::rgb(230, 110, 150);
    for (int i = 0; i < 4; ++i) {
        // Four tentacles, 0.2w apart. Their roots rise and fall with the body, while their tips
        // stay fixed at h - 3.
        double x = w * 0.2 + i * w * 0.2, a = std::sin(t * 2 * M_PI + i) * 4;
        cairo_new_path(c.cr());
        // Each tentacle path is built twice, for the dark edge stroke and then the coloured stroke
        // over it.
        cairo_move_to(c.cr(), x, h * 0.6 + rise);
        cairo_curve_to(c.cr(), x + a, h * 0.75, x - a, h * 0.85, x + a * 0.5, h - 3);
        c.stroke(OUTLINE, 4.2);
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), x, h * 0.6 + rise);
        cairo_curve_to(c.cr(), x + a, h * 0.75, x - a, h * 0.85, x + a * 0.5, h - 3);
        c.stroke(body, 2.6);
    }
    c.ellipse(w / 2, h * 0.42 + rise, w * 0.3, h * 0.26);
    c.toon(body, OUTLINE, 1.2);
    for (int s = -1; s <= 1; s += 2) {
        c.circle(w / 2 + s * 4, h * 0.46 + rise, 2.4);
        c.fill(WHITE);
        c.circle(w / 2 + s * 4, h * 0.47 + rise, 1.2);
        c.fill(OUTLINE);
    }
    c.ellipse(w / 2, h * 0.74, w * 0.45, 3);
    c.stroke(WHITE.withAlpha(0.6f), 1.0);
    cairo_new_path(c.cr());
    return true;
}

bool EatFlower(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height(), t = Phase(p);
    // How wide the mouth is open, from 0 (shut) to 1 (wide open).
    const double open = 0.5 + 0.5 * std::sin(t * 2 * M_PI);
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), w / 2, h - 2);
    cairo_curve_to(c.cr(), w / 2 - 4, h * 0.75, w / 2 + 5, h * 0.6, w / 2, h * 0.45);
    c.stroke(GenColour::rgb(60, 130, 50), 2.4);
    c.ellipse(w / 2 - 6, h * 0.78, 5, 2.2);
    c.toon(GenColour::rgb(90, 170, 70), OUTLINE, 0.8, 0.4, 0.4);
    const double cx = w / 2, cy = h * 0.36;
    for (int s = -1; s <= 1; s += 2) {
        c.save();
        c.translate(cx, cy);
        // Each jaw turns by ±(0.2 + 0.5 × open) radians around the mouth's hinge.
        c.rotate(s * (0.2 + open * 0.5));
        c.ellipse(0, s * -5, 9, 5);
        c.toon(GenColour::rgb(240, 80, 110), OUTLINE, 1.0, 0.6, 0.6);
        // Three teeth on each jaw, 3 units apart.
        for (int k = -1; k <= 1; ++k) {
            c.poly({k * 3.0 - 1.2, s * -1.0, k * 3.0, s * 1.2, k * 3.0 + 1.2, s * -1.0});
            c.fill(WHITE);
        }
        c.restore();
    }
    // A small yellow dot floats above the mouth and rises as it opens.
    c.circle(cx + 7, cy - 8 - open * 2, 1.8);
    c.fill(GenColour::rgb(255, 230, 80));
    cairo_new_path(c.cr());
    return true;
}

bool CrystalBlink(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height(), t = Phase(p);
    // The crystal colours always come from world 3's palette, whatever theme is chosen.
    GenPalette pal = GenPalette::forWorld(3);
    // Each row is one crystal: its x offset as a fraction of w, its height as a fraction of h, and
    // its tilt in radians.
    const double parts[][3] = {{-0.28, 0.55, -0.35}, {0, 0.9, 0}, {0.26, 0.65, 0.3}};
    for (const auto& q : parts) {
        c.save();
        c.translate(w / 2 + q[0] * w, h - 3);
        c.rotate(q[2]);
        const double hh = h * q[1] * 0.85, ww = w * 0.11;
        c.poly({-ww, 0, -ww, -hh * 0.75, 0, -hh, ww, -hh * 0.75, ww, 0});
        c.linear(-ww, 0, ww, 0, pal.accent.shaded(0.5f), pal.grassDark);
        cairo_fill_preserve(c.cr());
        c.stroke(OUTLINE, 1.0);
        c.restore();
    }
    const double k = std::sin(t * 2 * M_PI);
    // The glint shows only during the half of the cycle where the sine is positive, growing and
    // then shrinking.
    if (k > 0) {
        c.glow(w / 2, h * 0.3, w * 0.4 * k, WHITE.withAlpha(static_cast<float>(0.6 * k)));
        GenIcons::sparkle(c, w / 2 + 2, h * 0.22, 6 * k, WHITE);
    }
    cairo_new_path(c.cr());
    return true;
}

bool AirDragon(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height(), t = Phase(p);
    // The wings flap twice for each bob, because their sine runs at twice the rate.
    const double bob = 3 * std::sin(t * 2 * M_PI), flap = std::sin(t * 4 * M_PI);
    const GenColour body = GenColour::rgb(120, 200, 240);
    c.save();
    c.translate(w / 2, h / 2 + bob);
    c.blob({-w * 0.42, 2, -w * 0.2, -1, 0, -4, w * 0.18, -2, w * 0.3, 2, 0, 4, -w * 0.2, 4});
    c.toon(body, OUTLINE, 1.1);
    // Two wings, 6 units apart, each reaching up to 5 units higher or lower as it flaps.
    for (int s = 0; s < 2; ++s) {
        c.blob({-2.0 + s * 6, -3, -8.0 + s * 6, -12 - flap * 5, 4.0 + s * 6, -10 - flap * 5, 4.0 + s * 6, -3});
        c.toon(body.shaded(-0.15f), OUTLINE, 0.9, 0.5, 0.5);
    }
    c.circle(w * 0.32, -2, 4.2);
    c.toon(body, OUTLINE, 1.0, 0.5, 0.5);
    c.circle(w * 0.35, -3, 1);
    c.fill(OUTLINE);
    c.restore();
    cloud(c, w * 0.3, h - 6, 8, 0.8f);
    cairo_new_path(c.cr());
    return true;
}

bool Whale(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height(), t = Phase(p);
    // Clamped at 0, so the spout shows only during the positive half of the cycle.
    const double spout = std::max(0.0, std::sin(t * 2 * M_PI));
    c.save();
    // The body ellipse is used as a clip, together with the rectangle above 0.78h. The toon below
    // then paints only the part above the water line.
    c.ellipse(w / 2, h * 0.72, w * 0.42, h * 0.2);
    c.poly({0, 0, w, 0, w, h * 0.78, 0, h * 0.78});
    cairo_clip(c.cr());
    c.ellipse(w / 2, h * 0.72, w * 0.42, h * 0.2);
    c.toon(GenColour::rgb(70, 110, 170), OUTLINE, 1.2);
    c.circle(w * 0.7, h * 0.66, 1.4);
    c.fill(OUTLINE);
    // Drops the clip before the tail and spout are drawn.
    c.restore();
    c.poly({w * 0.1, h * 0.7, w * 0.02, h * 0.58, w * 0.16, h * 0.64}, true);
    c.toon(GenColour::rgb(70, 110, 170), OUTLINE, 0.9, 0.5, 0.5);
    if (spout > 0.1) {
        // Three jets curving out to the left, straight up and to the right, fading as the spout
        // falls.
        for (int s = -1; s <= 1; ++s) {
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), w * 0.55, h * 0.55);
            cairo_curve_to(c.cr(), w * 0.55 + s * 2, h * 0.4, w * 0.55 + s * 6, h * 0.5 - spout * h * 0.35,
                           w * 0.55 + s * 8, h * 0.52 - spout * h * 0.3);
            c.stroke(WHITE.withAlpha(static_cast<float>(0.9 * spout)), 1.6);
        }
    }
    c.ellipse(w / 2, h * 0.78, w * 0.45, 2.5);
    c.stroke(WHITE.withAlpha(0.6f), 1.0);
    cairo_new_path(c.cr());
    return true;
}

bool Steam(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height(), t = Phase(p);
    for (int i = 0; i < 4; ++i) {
        // Four puffs spaced a quarter cycle apart. Each rises from the bottom as k goes from 0 to
        // 1, growing from radius 4 to 12 and fading out; fmod wraps it back to the bottom.
        double k = std::fmod(t + i * 0.25, 1.0);
        double x = w / 2 + std::sin((k + i) * 3) * 5, y = h - 4 - k * (h - 10);
        c.circle(x, y, 4 + k * 8);
        c.fill(GenColour::rgb(220, 210, 210).withAlpha(static_cast<float>(0.75 * (1 - k))));
    }
    c.glow(w / 2, h - 3, 8, GenColour::rgb(255, 140, 40).withAlpha(0.6f));
    cairo_new_path(c.cr());
    return true;
}

bool CloudDrift(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height(), t = Phase(p);
    // The cloud drifts by up to 4 pixels either side.
    const double dx = 4 * std::sin(t * 2 * M_PI);
    cloud(c, w / 2 + dx, h / 2 + 2, w * 0.4, 0.95f);
    c.blob({w / 2 + dx - w * 0.4, h / 2 + 6, w / 2 + dx - w * 0.3, h / 2 - 6, w / 2 + dx, h / 2 - 10,
            w / 2 + dx + w * 0.3, h / 2 - 6, w / 2 + dx + w * 0.4, h / 2 + 6});
    c.stroke(GenColour::rgb(150, 180, 220), 1.0);
    // a sleepy face
    c.poly({w / 2 + dx - 5, h / 2 + 1, w / 2 + dx - 2, h / 2 + 2.5}, false);
    c.stroke(OUTLINE, 1.0);
    c.poly({w / 2 + dx + 2, h / 2 + 2.5, w / 2 + dx + 5, h / 2 + 1}, false);
    c.stroke(OUTLINE, 1.0);
    cairo_new_path(c.cr());
    return true;
}

bool Rain(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height(), t = Phase(p);
    cloud(c, w / 2, 9, w * 0.42, 1.0f);
    c.blob({w * 0.08, 12, w * 0.2, 2, w * 0.5, 0, w * 0.8, 2, w * 0.92, 12, w * 0.5, 15});
    c.fill(GenColour::rgb(150, 160, 190).withAlpha(0.6f));
    // Seeded the same on every call, so each drop keeps its column and start offset, and only t
    // moves it down.
    GenRandom r(4);
    for (int i = 0; i < 7; ++i) {
        // The drop's y wraps within the band from 16 to h - 2, so drops leave at the bottom and
        // reappear under the cloud.
        double x = r.range(w * 0.15, w * 0.85), y0 = 16 + std::fmod(r.range(0, h) + t * h, h - 18);
        c.line(x, y0, x - 1.5, y0 + 5);
        c.stroke(GenColour::rgb(120, 170, 240), 1.4);
    }
    cairo_new_path(c.cr());
    return true;
}

const Table& Models()
{
    // Maps each look name to its drawing function. It is built once, on the first call.
    static const Table table = {
        {"pot", Pot},
        {"bigArrow", BigArrow},
        {"potShelf", PotShelf},
        {"subLevelPad", SubLevelPad},
        {"inactiveTile", InactiveTile},
        {"smallStar", SmallStar},
        {"tileMarker", TileMarker},
        {"pathDot", PathDot},
        {"mapSpot", MapSpot},
        {"themeSpot", ThemeSpot},
        {"heroMarker", HeroMarker},
        {"flag", Flag},
        {"modeSign", ModeSign},
        {"beginningItems", BeginningItems},
        {"storyTab", StoryTab},
        {"serpent", Serpent},
        {"octopus", Octopus},
        {"eatFlower", EatFlower},
        {"crystalBlink", CrystalBlink},
        {"airDragon", AirDragon},
        {"whale", Whale},
        {"steam", Steam},
        {"cloud", CloudDrift},
        {"rain", Rain},
    };
    return table;
}

} // namespace

namespace GenLooks
{

bool MapUi(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // Hands this file's table of looks, under the name "map-choice", to the shared dispatcher.
    return GenUiParts::dispatch(Models(), "map-choice", c, p, error);
}

} // namespace GenLooks
