/*
 * Draws the meta screens' looks: the title, the loading screen and its title and rune, logos, the
 * map choice's island map, the result sheet, and the story book's page, cover and pictures.
 * Private helpers paint skies, waves, pines, crystals, a volcano, a hut, picture frames and arched
 * letter bridges. The public pieces (sea, island, runeStone, mumble, tree) take a world number and
 * take their colours from GenPalette::forWorld. kIslands feeds both islandMap's painting and
 * islandAt's hit test with the same seed, world × 17 + 3, so a click test matches the painted
 * land. Most drawers use fixed pixel positions and end with cairo_new_path; lettering failures and
 * unknown story pictures return false with error set.
 */
#include "tools/gen/GenUiScenes.h"

#include <algorithm>
#include <cmath>

#include "tools/gen/GenArtIcons.h"
#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenLooks.h"
#include "tools/gen/GenPalette.h"
#include "tools/gen/GenUiKit.h"
#include "tools/gen/GenUiParts.h"

namespace GenUiScenes
{

namespace
{

using namespace GenUi;

// The spots of the guide map ("/res/const/guideMap.kzc" holds the same
// points): eight a world, about 24 pixels apart, on the island's top and
// clear of the animated decorations the map choice lays over the islands.
const std::array<std::array<int, 2>, 48> kMapSpots = {{
    // world 0, the Flower Isles, in the middle: a ring round the flower
    {272, 254},
    {294, 242},
    {289, 220},
    {268, 207},
    {244, 206},
    {220, 210},
    {205, 229},
    {218, 252},
    // world 1, the Swamp Isles, top left: west under the serpent, back east
    {152, 204},
    {128, 194},
    {104, 192},
    {80, 192},
    {58, 198},
    {72, 216},
    {96, 218},
    {120, 220},
    // world 2, the Ice Isles, bottom left
    {106, 342},
    {84, 342},
    {62, 347},
    {46, 366},
    {64, 382},
    {88, 386},
    {112, 382},
    {132, 366},
    // world 3, the Crystal Isles, bottom middle: round the big crystal's east
    {182, 380},
    {206, 388},
    {230, 386},
    {226, 362},
    {224, 338},
    {248, 334},
    {254, 358},
    {278, 364},
    // world 4, the Sky Isles, right, east of the rain cloud
    {460, 340},
    {466, 318},
    {476, 296},
    {494, 310},
    {490, 334},
    {512, 337},
    {532, 322},
    {515, 307},
    // world 5, the Fire Isles, top right: under the volcano, up its side
    {557, 235},
    {536, 240},
    {512, 242},
    {488, 240},
    {464, 232},
    {476, 212},
    {500, 216},
    {512, 195},
}};

// One point per world, in world order 0 to 5, returned by themeSpots. Each lies on its world's
// island.
const std::array<std::array<int, 2>, 6> kThemeSpots = {
    {{276, 232}, {104, 204}, {86, 362}, {244, 362}, {494, 318}, {520, 226}}};

// The rune stone of each world's keyword map (its last spot), drawn beside
// that spot where no path runs: centre x and foot.
const int kRuneStones[6][2] = {{233, 261}, {134, 222}, {117, 368}, {274, 346}, {532, 309}, {527, 201}};

// An island is the ellipse that its jittered outline is built around: centre (cx, cy) and radii
// rx, ry.
struct IslandShape {
    int world;
    double cx, cy, rx, ry;
};
// Listed out of world order. islandMap paints them in this order, and islandAt returns the first
// island in this order that holds a point.
const IslandShape kIslands[] = {
    {1, 108, 198, 66, 40}, {2, 88, 368, 58, 46},  {3, 224, 360, 66, 40},
    {0, 250, 236, 62, 38}, {5, 512, 212, 76, 42}, {4, 470, 326, 74, 44},
};

// Returns a flat list x0, y0, x1, y1, … of n points at even angles; with n = 12 that is one point
// every 30°. Each radius is scaled by a random factor from 0.86 to 1.08, and the factor applies to
// both axes of that point.
std::vector<double> IslandOutline(double cx, double cy, double rx, double ry, unsigned seed, int n = 12)
{
    // The generator is seeded, so the same seed always rebuilds the same outline. island and
    // islandAt rely on this.
    GenRandom r(seed);
    std::vector<double> pts;
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * M_PI / n;
        double k = r.range(0.86, 1.08);
        pts.push_back(cx + std::cos(a) * rx * k);
        pts.push_back(cy + std::sin(a) * ry * k);
    }
    return pts;
}

// Clipping to the box lets cairo_paint fill only the rectangle. Restore drops the clip again.
void Sky(GenCanvas& c, double x, double y, double w, double h, const GenColour& top, const GenColour& bottom)
{
    c.save();
    cairo_rectangle(c.cr(), x, y, w, h);
    cairo_clip(c.cr());
    c.linear(0, y, 0, y + h, top, bottom);
    cairo_paint(c.cr());
    c.restore();
}

void Waves(GenCanvas& c, double x, double y, double w, double h, const GenColour& foam, unsigned seed, int count)
{
    // Waves are seeded, so each sea repaints identically for the same seed.
    GenRandom r(seed);
    for (int i = 0; i < count; ++i) {
        double px = x + r.range(0, w), py = y + r.range(0, h), s = r.range(3, 8);
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), px - s, py);
        // Each wave is a single upturned arc about 1.2 s wide, starting s left of its random
        // point. The path is cleared before each one so strokes don't join.
        cairo_curve_to(c.cr(), px - s / 2, py - s * 0.4, px, py - s * 0.4, px + s * 0.2, py);
        c.stroke(foam.withAlpha(0.45f), 1.1);
    }
    cairo_new_path(c.cr());
}

void Pine(GenCanvas& c, double x, double bottom, double s, const GenColour& leaf, bool snow)
{
    // The trunk takes the lowest quarter of s.
    c.roundRect(x - s * 0.06, bottom - s * 0.25, s * 0.12, s * 0.25, 1);
    c.fill(GenColour::rgb(110, 76, 50));
    // Three tiers, each 0.24 s higher and narrower. Half-widths are 0.42 s, 0.32 s and 0.22 s,
    // with bases 0.18 s, 0.42 s and 0.66 s above bottom; each tier is 0.38 s tall.
    for (int i = 0; i < 3; ++i) {
        double yb = bottom - s * 0.18 - i * s * 0.24, wd = s * (0.42 - i * 0.1);
        c.poly({x - wd, yb, x, yb - s * 0.38, x + wd, yb});
        c.toon(leaf, OUTLINE, 1.0, 0.8, 0.8);
        if (snow) {
            // A snow cap covers the upper half of each tier, notched underneath.
            c.poly({x - wd * 0.5, yb - s * 0.19, x, yb - s * 0.38, x + wd * 0.5, yb - s * 0.19, x, yb - s * 0.25});
            c.fill(WHITE.withAlpha(0.92f));
        }
    }
    cairo_new_path(c.cr());
}

void Crystals(GenCanvas& c, double x, double bottom, double s, const GenColour& colour)
{
    // Each row holds an x offset in units of s, a height in units of s, and a tilt in radians. The
    // middle crystal is the tallest, at 1.0 s, and upright.
    const double parts[][3] = {{-0.3, 0.6, -0.3}, {0, 1.0, 0}, {0.28, 0.7, 0.25}};
    for (const auto& q : parts) {
        c.save();
        // Translating to each crystal's foot before rotating tilts it about its base; save/restore
        // undoes both for the next crystal.
        c.translate(x + q[0] * s, bottom);
        c.rotate(q[2]);
        const double h = s * q[1], w = s * 0.16;
        c.poly({-w, 0, -w, -h * 0.75, 0, -h, w, -h * 0.75, w, 0});
        c.linear(-w, 0, w, 0, colour.shaded(0.5f), colour.shaded(-0.2f));
        cairo_fill_preserve(c.cr());
        c.stroke(OUTLINE, 1.0);
        c.line(0, -h, 0, -h * 0.1);
        c.stroke(WHITE.withAlpha(0.5f), 0.8);
        c.restore();
    }
    cairo_new_path(c.cr());
}

void Volcano(GenCanvas& c, double cx, double base, double w, double h, double t)
{
    // The cone is a trapezoid whose crater is 0.24 w across, at base − h.
    c.poly({cx - w / 2, base, cx - w * 0.12, base - h, cx + w * 0.12, base - h, cx + w / 2, base});
    c.linear(0, base - h, 0, base, GenColour::rgb(110, 84, 78), GenColour::rgb(64, 44, 40));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.4);
    // lava runs down from the crater
    c.blob({cx - w * 0.1, base - h + 1, cx + w * 0.1, base - h + 1, cx + w * 0.05, base - h * 0.55, cx + w * 0.12,
            base - h * 0.3, cx, base - h * 0.45, cx - w * 0.08, base - h * 0.6});
    // The lava gradient runs from yellow at the crater to orange 70% of the way down.
    c.linear(0, base - h, 0, base - h * 0.3, GenColour::rgb(255, 230, 120), GenColour::rgb(240, 80, 20));
    cairo_fill(c.cr());
    // Glow strength rises with t. For example, t = 0.5 gives alpha 0.6 + 0.1 = 0.7.
    c.glow(cx, base - h, w * 0.25, GenColour::rgb(255, 150, 40).withAlpha(static_cast<float>(0.6 + 0.2 * t)));
    cairo_new_path(c.cr());
}

// Paints walls, then a roof overhanging 0.15 s each side, then a door and a lit window, all sized
// by s from the bottom centre.
void Hut(GenCanvas& c, double x, double bottom, double s)
{
    c.roundRect(x - s * 0.4, bottom - s * 0.5, s * 0.8, s * 0.5, 2);
    c.toon(GenColour::rgb(240, 224, 190), OUTLINE, 1.0, 0.8, 0.8);
    c.poly({x - s * 0.55, bottom - s * 0.45, x, bottom - s * 0.95, x + s * 0.55, bottom - s * 0.45});
    c.toon(GenColour::rgb(210, 80, 60), OUTLINE, 1.0, 0.8, 0.8);
    c.roundRect(x - s * 0.1, bottom - s * 0.3, s * 0.2, s * 0.3, 1);
    c.fill(GenColour::rgb(120, 70, 40));
    c.circle(x + s * 0.22, bottom - s * 0.32, s * 0.07);
    c.fill(GenColour::rgb(255, 230, 120));
    cairo_new_path(c.cr());
}

// A frame for pictures inside the books and pages.
void PictureFrame(GenCanvas& c, double x, double y, double w, double h)
{
    // A thick dark gold stroke and a thinner, lighter gold stroke on the same rounded path give a
    // two-tone rim. A faint outline 3.5 px inside separates it from the picture.
    c.roundRect(x + 0.75, y + 0.75, w - 1.5, h - 1.5, 6);
    c.stroke(GOLD_DARK, 3.0);
    c.roundRect(x + 0.75, y + 0.75, w - 1.5, h - 1.5, 6);
    c.stroke(GOLD.shaded(0.2f), 1.2);
    c.roundRect(x + 3.5, y + 3.5, w - 7, h - 7, 4);
    c.stroke(OUTLINE.withAlpha(0.6f), 0.8);
    cairo_new_path(c.cr());
}

// Tiles are s apart and 1.05 s tall, with a cream face, a tan side and brown lettering. Drawing
// stops at the first tile whose lettering fails.
struct Letters {
    // a bridge of letter tiles from (x, y), tile size s, rising to lift
    static bool draw(GenCanvas& c, const GenLookParams& p, double x, double y, double s, const std::string& word,
                     double lift, std::string& error)
    {
        for (size_t i = 0; i < word.size(); ++i) {
            // k runs from 0 at the first letter to 1 at the last. A one-letter word uses k = 0, so
            // it gets no lift.
            double k = word.size() > 1 ? static_cast<double>(i) / (word.size() - 1) : 0;
            // sin(kπ) makes the bridge highest in the middle. For example, with "ISLES", letter 2
            // has k = 0.5 and rises the full lift, while both ends stay on y.
            double yy = y - std::sin(k * M_PI) * lift;
            if (!GenUiParts::letterTile(c, p, x + i * s, yy, s, s * 1.05, word[i], GenColour::rgb(250, 236, 200),
                                        GenColour::rgb(196, 150, 92), GenColour::rgb(90, 52, 20), error))
                return false;
        }
        return true;
    }
};

} // namespace

// Returns the static table itself, which lives as long as the program.
const std::array<std::array<int, 2>, 48>& mapSpots()
{
    return kMapSpots;
}

const std::array<std::array<int, 2>, 6>& themeSpots()
{
    return kThemeSpots;
}

// Returns the world of the island under (x, y), or −1 over the sea.
int islandAt(double x, double y)
{
    for (const IslandShape& s : kIslands) {
        // The land is a smooth curve through these points; the polygon of
        // the points lies a little inside it.
        const std::vector<double> top = IslandOutline(s.cx, s.cy, s.rx, s.ry, static_cast<unsigned>(s.world * 17 + 3));
        // Each outline is rebuilt with the seed islandMap paints with, so the test follows the
        // drawn shape.
        const size_t n = top.size() / 2;
        bool inside = false;
        // An even-odd ray-crossing test. j starts at the last point, so the edge from the last
        // point back to the first is included.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const double xi = top[2 * i], yi = top[2 * i + 1], xj = top[2 * j], yj = top[2 * j + 1];
            // An edge counts when it straddles y and the point lies left of where the edge crosses
            // that height. An odd number of crossings means inside.
            if ((yi > y) != (yj > y) && x < xi + (y - yi) * (xj - xi) / (yj - yi))
                inside = !inside;
        }
        // The first containing island in kIslands order wins.
        if (inside)
            return s.world;
    }
    return -1;
}

void sea(GenCanvas& c, double x, double y, double w, double h, int world)
{
    // A negative world, such as islandAt's −1, falls back to world 0's sea colours.
    GenPalette pal = GenPalette::forWorld(world < 0 ? 0 : world);
    c.save();
    cairo_rectangle(c.cr(), x, y, w, h);
    // The clip keeps the random waves inside the box; restore removes it.
    cairo_clip(c.cr());
    c.linear(0, y, 0, y + h, pal.seaLight, pal.seaDeep);
    cairo_paint(c.cr());
    // Both the wave seed and the count come from the box size, so a given box always gets the same
    // waves. For example, 640 × 212 gives 135680 / 700 = 193, plus 2, for 195 waves.
    Waves(c, x, y, w, h, pal.foam, static_cast<unsigned>(w + h), static_cast<int>(w * h / 700) + 2);
    c.restore();
}

void island(GenCanvas& c, double cx, double cy, double rx, double ry, int world, unsigned seed)
{
    GenPalette pal = GenPalette::forWorld(world);
    // The cliff is 28% of ry but at least 5 px. For example, ry = 40 gives 11.2.
    const double cliff = std::max(5.0, ry * 0.28);
    // The same seed shapes the land, the foam ring and the cliff, so all three follow one outline.
    std::vector<double> top = IslandOutline(cx, cy, rx, ry, seed);
    // foam ring, cliffs, then the land on top
    std::vector<double> ring = IslandOutline(cx, cy + cliff * 0.7, rx + 5, ry + 5, seed);
    // Painted back to front: a foam ring 5 px wider and set 0.7 cliff lower, then the cliff, then
    // the grass top.
    c.blob(ring);
    c.fill(pal.foam.withAlpha(0.5f));
    // The cliff is the top outline moved down by cliff. Only the odd entries, the y values,
    // change.
    std::vector<double> low = top;
    for (size_t i = 1; i < low.size(); i += 2)
        low[i] += cliff;
    c.blob(low);
    c.linear(0, cy, 0, cy + ry + cliff, pal.soil, pal.soilDark);
    cairo_fill_preserve(c.cr());
    c.stroke(pal.outline, 1.4);
    c.blob(top);
    c.radial(cx - rx * 0.3, cy - ry * 0.4, std::max(rx, ry) * 1.3, pal.grassLight, pal.grassDark);
    cairo_fill_preserve(c.cr());
    c.stroke(pal.outline, 1.4);
    // Decorations use their own seed, so they never repeat the outline's random sequence.
    GenRandom r(seed * 3 + 1);
    // About one decoration per 260 px² of rx × ry. For example, 66 × 40 gives 10.
    for (int i = 0; i < static_cast<int>(rx * ry / 260); ++i) {
        // Taking the square root of a uniform number spreads points evenly over the area, not
        // crowded at the centre. The 0.8 keeps them within 80% of the radii.
        double a = r.range(0, 2 * M_PI), d = std::sqrt(r.unit()) * 0.8;
        double px = cx + std::cos(a) * rx * d, py = cy + std::sin(a) * ry * d;
        // The decoration depends on the world: 0 gets flowers in two alternating accents, 2 snow
        // patches, 3 sparkles and 5 embers. Any other world, including 1 and 4, gets grass
        // strokes.
        if (world == 0) {
            c.circle(px, py, 1.5);
            c.fill(i % 2 ? pal.accent : pal.accent2);
        } else if (world == 2) {
            c.ellipse(px, py, 3, 1.2);
            c.fill(WHITE.withAlpha(0.7f));
        } else if (world == 3) {
            GenIcons::sparkle(c, px, py, 2, pal.accent.withAlpha(0.8f));
        } else if (world == 5) {
            c.ellipse(px, py, 2.2, 1);
            c.fill(GenColour::rgb(255, 120, 40).withAlpha(0.7f));
        } else {
            c.line(px, py, px + 1, py - 3);
            c.stroke(pal.grassDark, 1.0);
        }
    }
    cairo_new_path(c.cr());
}

void runeStone(GenCanvas& c, double cx, double bottom, double s, bool lit, int world)
{
    GenPalette pal = GenPalette::forWorld(world);
    // Only a lit stone gets a glow, in the world's accent.
    if (lit)
        c.glow(cx, bottom - s * 0.5, s * 0.9, pal.accent.withAlpha(0.55f));
    // A flat ground shadow is drawn before the stone so the stone covers its upper half.
    c.ellipse(cx, bottom, s * 0.32, s * 0.08);
    c.fill(GenColour{0, 0, 0, 0.25f});
    // The stone is a lopsided blob from the foot up to 0.95 s, toon-shaded with its stroke width
    // and offset scaled by s.
    c.blob({cx - s * 0.26, bottom, cx - s * 0.3, bottom - s * 0.55, cx - s * 0.16, bottom - s * 0.92, cx + s * 0.12,
            bottom - s * 0.95, cx + s * 0.28, bottom - s * 0.6, cx + s * 0.26, bottom});
    c.toon(GenColour::rgb(150, 150, 160), OUTLINE, std::max(1.0, s * 0.03), s * 0.05, s * 0.05);
    const GenColour rune = lit ? pal.accent.shaded(0.45f) : GenColour::rgb(90, 90, 100);
    // The rune is a vertical stem plus a zigzag. A lit stone draws it twice: first wide and
    // translucent in the accent as a halo, then thin in a lighter accent. An unlit stone draws one
    // thin grey pass.
    for (int pass = 0; pass < (lit ? 2 : 1); ++pass) {
        const GenColour ink = pass == 0 && lit ? pal.accent.withAlpha(0.4f) : rune;
        const double wd = pass == 0 && lit ? s * 0.12 : s * 0.055;
        c.poly({cx - s * 0.06, bottom - s * 0.75, cx - s * 0.06, bottom - s * 0.18}, false);
        c.stroke(ink, wd);
        c.poly({cx - s * 0.06, bottom - s * 0.72, cx + s * 0.1, bottom - s * 0.58, cx - s * 0.06, bottom - s * 0.45,
                cx + s * 0.1, bottom - s * 0.25},
               false);
        c.stroke(ink, wd);
    }
    // A lit stone also gets two white sparkles near its top.
    if (lit) {
        GenIcons::sparkle(c, cx + s * 0.3, bottom - s * 0.9, s * 0.08, WHITE);
        GenIcons::sparkle(c, cx - s * 0.34, bottom - s * 0.6, s * 0.06, WHITE);
    }
    cairo_new_path(c.cr());
}

void mumble(GenCanvas& c, double cx, double cy, double s, double puff)
{
    // grey wind curls behind
    for (int i = 0; i < 3; ++i) {
        // Three wind curls trail to the right of the body, each 0.22 s lower than the last.
        cairo_new_path(c.cr());
        double yy = cy - s * 0.2 + i * s * 0.22;
        cairo_move_to(c.cr(), cx + s * 0.5, yy);
        // puff stretches each curl's end by up to 0.2 s.
        cairo_curve_to(c.cr(), cx + s * 1.0, yy - s * 0.15, cx + s * 1.3, yy + s * 0.1, cx + s * 1.6 + puff * s * 0.2,
                       yy - s * 0.05);
        c.stroke(GenColour::rgb(200, 204, 216).withAlpha(0.7f), s * 0.05);
    }
    // The body is a seven-point blob drawn over the curls' starts.
    c.blob({cx - s * 0.6, cy + s * 0.2, cx - s * 0.5, cy - s * 0.3, cx - s * 0.1, cy - s * 0.55, cx + s * 0.35,
            cy - s * 0.45, cx + s * 0.6, cy - s * 0.05, cx + s * 0.45, cy + s * 0.35, cx, cy + s * 0.45});
    c.toon(GenColour::rgb(150, 156, 172), OUTLINE, std::max(1.0, s * 0.025), s * 0.06, s * 0.06);
    // a grumpy face blowing
    for (int k = -1; k <= 1; k += 2) {
        // k = −1 and +1 mirror the eyes and brows about cx − 0.05 s. Each brow slopes down toward
        // the middle.
        c.ellipse(cx - s * 0.05 + k * s * 0.14, cy - s * 0.1, s * 0.05, s * 0.065);
        c.fill(OUTLINE);
        c.line(cx - s * 0.05 + k * s * 0.22, cy - s * 0.24, cx - s * 0.05 + k * s * 0.06, cy - s * 0.18);
        c.stroke(OUTLINE, s * 0.035);
    }
    // The blowing mouth widens with puff, from 0.07 s to 0.10 s.
    c.ellipse(cx + s * 0.1, cy + s * 0.14, s * (0.07 + 0.03 * puff), s * 0.07);
    c.fill(GenColour::rgb(60, 60, 80));
    cairo_new_path(c.cr());
}

void tree(GenCanvas& c, double x, double bottom, double s, int world)
{
    GenPalette pal = GenPalette::forWorld(world);
    // Each special world returns early with its own plant: the ice world gets a snowy pine, and
    // the crystal world gets crystals at 0.8 s.
    if (world == 2) {
        Pine(c, x, bottom, s, pal.leaf, true);
        return;
    }
    if (world == 3) {
        Crystals(c, x, bottom, s * 0.8, pal.accent);
        return;
    }
    // Every other world gets a trunk in the palette's wood, except world 5, whose trunk is
    // charred.
    c.roundRect(x - s * 0.07, bottom - s * 0.5, s * 0.14, s * 0.5, 2);
    c.toon(world == 5 ? GenColour::rgb(60, 40, 36) : pal.wood, OUTLINE, 1.0, 0.8, 0.8);
    // World 5 stops at bare branches, with no crown.
    if (world == 5) {
        c.line(x, bottom - s * 0.4, x + s * 0.25, bottom - s * 0.65);
        c.stroke(GenColour::rgb(60, 40, 36), s * 0.06);
        c.line(x, bottom - s * 0.35, x - s * 0.22, bottom - s * 0.55);
        c.stroke(GenColour::rgb(60, 40, 36), s * 0.05);
        cairo_new_path(c.cr());
        return;
    }
    // Worlds 1 and 4 override the palette leaf with fixed greens; the rest use pal.leaf.
    const GenColour leaf = world == 1   ? GenColour::rgb(110, 140, 60)
                           : world == 4 ? GenColour::rgb(120, 200, 110)
                                        : pal.leaf;
    c.blob({x - s * 0.4, bottom - s * 0.55, x - s * 0.35, bottom - s * 0.85, x, bottom - s, x + s * 0.36,
            bottom - s * 0.86, x + s * 0.42, bottom - s * 0.56, x, bottom - s * 0.42});
    c.toon(leaf, OUTLINE, 1.1, s * 0.05, s * 0.05);
    // Only world 0's crown gets three red fruits, alternating in height.
    if (world == 0) {
        for (int i = 0; i < 3; ++i) {
            c.circle(x - s * 0.18 + i * s * 0.17, bottom - s * (0.66 + (i % 2) * 0.14), s * 0.045);
            c.fill(GenColour::rgb(230, 60, 60));
        }
    }
    cairo_new_path(c.cr());
}

// ---- the title screen --------------------------------------------------------

bool title(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // Only the sky and sea widths follow the canvas. Every other position is in fixed pixels.
    const double W = c.width(), H = c.height();
    // dawn sky, sun and clouds
    Sky(c, 0, 0, W, 300, GenColour::rgb(120, 190, 240), GenColour::rgb(255, 222, 190));
    c.glow(200, 250, 200, GenColour::rgb(255, 246, 200).withAlpha(0.8f));
    c.circle(200, 262, 40);
    c.fill(GenColour::rgb(255, 242, 190));
    cloud(c, 90, 200, 40, 0.85f);
    cloud(c, 380, 170, 55, 0.8f);
    cloud(c, 560, 230, 35, 0.7f);
    cloud(c, 300, 250, 30, 0.6f);
    // the sea and a ring of distant islands
    sea(c, 0, 268, W, H - 268, 0);
    // A white haze fades out over the first 32 px of sea to soften the horizon.
    c.linear(0, 268, 0, 300, GenColour{1, 1, 1, 0.55f}, GenColour{1, 1, 1, 0});
    cairo_rectangle(c.cr(), 0, 268, W, 32);
    cairo_fill(c.cr());
    // Distant islands are flattened, with ry only 6 to 8, to read as far away. Each has its own
    // seed, so each shape differs.
    island(c, 330, 282, 36, 8, 2, 4);
    island(c, 420, 290, 28, 7, 3, 5);
    island(c, 250, 288, 22, 6, 1, 6);
    // The volcano is painted before its island at the same x, so the island's foot covers the
    // cone's base.
    Volcano(c, 470, 284, 40, 22, 0.5);
    island(c, 470, 288, 30, 6, 5, 7);
    // letter bridge glinting between the far islands
    // the hero's island in front
    island(c, 170, 420, 210, 70, 0, 11);
    tree(c, 52, 396, 90, 0);
    tree(c, 300, 392, 60, 0);
    runeStone(c, 258, 420, 70, true, 0);
    // pets at his side
    GenIcons::critter(c, "cat", 100, 452, 44, false, true);
    GenIcons::critter(c, "frog", 315, 446, 36, false, true);
    GenIcons::critter(c, "rabbit", 60, 440, 34, false, false);
    GenLooks::HeroFigure(c, "winCheer", 5, 14, 185, 446, 2.3);
    // the signpost island on the right and its pole
    island(c, 560, 440, 100, 44, 0, 13);
    // A tall signpost pole is drawn first, then a shorter one in front, each with a horizontal
    // wood gradient across its width.
    c.roundRect(558, 96, 16, 360, 4);
    c.linear(558, 0, 574, 0, WOOD.shaded(0.2f), WOOD_DARK);
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.4);
    c.roundRect(478, 300, 10, 130, 3);
    c.linear(478, 0, 488, 0, WOOD.shaded(0.2f), WOOD_DARK);
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.2);
    cairo_new_path(c.cr());
    // the title
    Display big;
    big.size = 76;
    big.style = "serifBold";
    big.top = GenColour::rgb(255, 244, 170);
    big.bottom = GenColour::rgb(250, 150, 30);
    big.outline = GenColour::rgb(80, 30, 10);
    big.outlineWidth = 5;
    if (!display(c, p, 210, 62, 400, "Pello", big, error))
        return false;
    // The subtitle copies the title's settings, keeping its serif style and shadow, and changes
    // only the size, colours and outline.
    Display sub = big;
    sub.size = 30;
    sub.top = GenColour::rgb(220, 246, 255);
    sub.bottom = GenColour::rgb(90, 170, 240);
    sub.outline = GenColour::rgb(16, 40, 90);
    sub.outlineWidth = 4;
    if (!display(c, p, 210, 128, 420, "and the Rune Stones", sub, error))
        return false;
    // Fixed seed 77, so the twinkles land in the same places on every render.
    GenUi::twinkles(c, 30, 20, 380, 140, 10, 77, 0.95f);
    return true;
}

// ---- the loading screen and the logos --------------------------------------

// The loading screen (640 x 480): the title's sea at dusk, calm in the middle
// band where the title plaque (200, 210), the gauge (193, 280) and the rune
// stone (315, 330) lie.
bool loading(GenCanvas& c, const GenLookParams&, std::string&)
{
    // Draws into any canvas size, but the far islands and corners are placed for 640 × 480.
    const double W = c.width(), H = c.height();
    // The horizon is set at y = 318.
    const double horizon = 318;
    // The sky reaches 4 px below the horizon so the sea's top edge never shows a seam.
    Sky(c, 0, 0, W, horizon + 4, GenColour::rgb(40, 60, 130), GenColour::rgb(250, 170, 130));
    GenUi::twinkles(c, 10, 10, W - 20, 120, 22, 41, 0.9f);
    c.glow(W / 2, horizon, 260, GenColour::rgb(255, 210, 150).withAlpha(0.55f));
    c.circle(W / 2, horizon + 6, 54);
    c.fill(GenColour::rgb(255, 214, 150).withAlpha(0.85f));
    cloud(c, 100, 120, 44, 0.55f);
    cloud(c, 540, 90, 52, 0.5f);
    cloud(c, 420, 170, 30, 0.4f);
    // The sea starts after the sun, so only the sun's upper half shows, as a setting sun.
    sea(c, 0, horizon, W, H - horizon, 0);
    // A warm glow on the water fades out over 34 px below the horizon.
    c.linear(0, horizon, 0, horizon + 34, GenColour::rgb(255, 200, 150).withAlpha(0.5f), GenColour{1, 1, 1, 0});
    cairo_rectangle(c.cr(), 0, horizon, W, 34);
    cairo_fill(c.cr());
    // the six worlds' islands far out, each with its lit stone, clear of
    // the loading rune in the middle
    const double far[6][3] = {{56, 334, 34},  {156, 340, 26}, {244, 330, 18},
                              {400, 332, 20}, {488, 340, 26}, {588, 334, 34}};
    // The index doubles as the world number, so the islands run from world 0 on the left to world
    // 5 on the right.
    for (int i = 0; i < 6; ++i) {
        // Each island's height is 22% of its width. For example, rx = 34 gives ry = 7.48; each
        // uses seed 20 + i.
        island(c, far[i][0], far[i][1], far[i][2], far[i][2] * 0.22, i, 20 + i);
        // Each stone stands 2 px above its island's centre and is 0.7 times the island radius
        // tall.
        runeStone(c, far[i][0], far[i][1] - 2, far[i][2] * 0.7, true, i);
    }
    // two near islands frame the bottom corners, with Pello's friends
    island(c, 40, 470, 130, 46, 0, 31);
    tree(c, 30, 448, 80, 0);
    GenIcons::critter(c, "cat", 110, 462, 36, false, true);
    island(c, 610, 472, 120, 44, 2, 32);
    tree(c, 612, 450, 70, 2);
    GenIcons::critter(c, "penguin", 540, 464, 34, false, true);
    GenIcons::critter(c, "frog", 160, 452, 26, false, false);
    return true;
}

// The title on the loading screen: the title screen's lettering on a
// wooden board with gold trim.
bool loadingTitle(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // Everything scales with the canvas except the fixed 2 to 6 px insets.
    const double W = c.width(), H = c.height();
    // The shadow is offset 1 px right and 2 px down from the board to lift it.
    GenUi::softShadow(c, 4, 4, W - 8, H - 6, 12, 4, 0.45f);
    GenUi::board(c, 3, 2, W - 6, H - 6, 12, WOOD);
    c.roundRect(7, 6, W - 14, H - 14, 9);
    c.stroke(GOLD.withAlpha(0.8f), 1.2);
    cairo_new_path(c.cr());
    // Same colours as the title screen's lettering, at a smaller size. Both lines may shrink
    // further to fit W − 30.
    Display big;
    big.size = 30;
    big.style = "serifBold";
    big.top = GenColour::rgb(255, 244, 170);
    big.bottom = GenColour::rgb(250, 150, 30);
    big.outline = GenColour::rgb(80, 30, 10);
    big.outlineWidth = 3;
    // The title is centred at 36% of the height and the subtitle at 72%.
    if (!display(c, p, W / 2, H * 0.36, W - 30, "Pello", big, error))
        return false;
    Display sub = big;
    sub.size = 15;
    sub.top = GenColour::rgb(220, 246, 255);
    sub.bottom = GenColour::rgb(90, 170, 240);
    sub.outline = GenColour::rgb(16, 40, 90);
    sub.outlineWidth = 2;
    return display(c, p, W / 2, H * 0.72, W - 30, "and the Rune Stones", sub, error);
}

// The little rune stone under the loading gauge: the title's stone, its rune
// lit, with a glow that fades out inside the frame.
bool loadingRune(GenCanvas& c, const GenLookParams&, std::string&)
{
    // The stone's foot is 1.5 px above the bottom and its size is H − 3, so it fills the height
    // with a margin at each end.
    const double W = c.width(), H = c.height(), cx = W / 2, bottom = H - 1.5, size = H - 3;
    // The glow radius is half the canvas's shorter side, so it fades to nothing inside the frame.
    c.glow(cx, H * 0.5, std::min(W, H) * 0.5, GenColour::rgb(150, 220, 255).withAlpha(0.45f));
    // The stone is drawn unlit first; its grey rune is then painted over in blue.
    runeStone(c, cx, bottom, size, false, 0);
    // These strokes repeat runeStone's rune coordinates. Pass 0 lays a wide translucent halo and
    // pass 1 the thin bright line.
    for (int pass = 0; pass < 2; ++pass) {
        const GenColour ink = pass == 0 ? GenColour::rgb(120, 210, 255).withAlpha(0.5f) : GenColour::rgb(200, 245, 255);
        const double wd = pass == 0 ? size * 0.12 : size * 0.055;
        c.poly({cx - size * 0.06, bottom - size * 0.75, cx - size * 0.06, bottom - size * 0.18}, false);
        c.stroke(ink, wd);
        c.poly({cx - size * 0.06, bottom - size * 0.72, cx + size * 0.1, bottom - size * 0.58, cx - size * 0.06,
                bottom - size * 0.45, cx + size * 0.1, bottom - size * 0.25},
               false);
        c.stroke(ink, wd);
    }
    cairo_new_path(c.cr());
    return true;
}

// A maker's or publisher's emblem: a glossy medallion with its initial and
// the name in display lettering beside it. p.sub is the line under the name,
// p.dark picks lettering for a dark ground.
bool logo(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // The medallion sits in an H × H square on the left, and the text fills the rest of the width.
    const double W = c.width(), H = c.height();
    // p.part == "dark" switches the name to light lettering for a dark ground.
    const bool onDark = p.part == "dark";
    // Any state but "blue" gives the gold medallion.
    const bool gold = p.state != "blue";
    // For example, H = 100 gives a medallion of radius 42 centred at (50, 50).
    const double r = H * 0.42, cx = H * 0.5, cy = H * 0.5;
    // The shadow is offset 2 px down behind the disc.
    GenUi::softShadow(c, cx - r, cy - r + 2, 2 * r, 2 * r, r, 3, 0.35f);
    c.circle(cx, cy, r);
    if (gold)
        c.radial(cx - r * 0.35, cy - r * 0.4, r * 1.5, GenColour::rgb(255, 236, 150), GenColour::rgb(196, 120, 20));
    else
        c.radial(cx - r * 0.35, cy - r * 0.4, r * 1.5, GenColour::rgb(170, 226, 255), GenColour::rgb(30, 90, 170));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, std::max(1.5, H * 0.025));
    c.circle(cx, cy, r * 0.8);
    c.stroke(GenColour{1, 1, 1, 0.55f}, std::max(1.0, H * 0.015));
    // a gloss over the upper half
    c.ellipse(cx, cy - r * 0.45, r * 0.62, r * 0.3);
    c.fill(GenColour{1, 1, 1, 0.28f});
    // Twinkles are seeded by the caption's length, so a given name always gets the same ones.
    GenUi::twinkles(c, cx - r, cy - r, 2 * r, 2 * r, 3, static_cast<unsigned>(p.caption.size()), 0.9f);
    Display initial;
    // The initial is 1.15 r tall and the first character of the caption, shrunk by display to fit
    // 1.4 r.
    initial.size = static_cast<int>(r * 1.15);
    initial.style = "serifBold";
    initial.top = WHITE;
    initial.bottom = gold ? GenColour::rgb(255, 236, 190) : GenColour::rgb(210, 236, 255);
    initial.outline = gold ? GenColour::rgb(110, 60, 10) : GenColour::rgb(16, 40, 90);
    initial.outlineWidth = std::max(2, static_cast<int>(H / 30));
    if (!display(c, p, cx, cy, r * 1.4, p.caption.substr(0, 1), initial, error))
        return false;
    // The text area starts just past the medallion square, at 1.02 H, and ends 2 px short of the
    // right edge.
    const double textLeft = H * 1.02, textW = W - textLeft - 2;
    Display name;
    // The name takes half the height, or 40% when a subline follows, moving up to 0.4 H to leave
    // room.
    name.size = static_cast<int>(H * (p.sub.empty() ? 0.5 : 0.4));
    name.style = "serifBold";
    name.top = onDark ? GenColour::rgb(255, 250, 220) : GenColour::rgb(70, 120, 200);
    name.bottom = onDark ? GenColour::rgb(240, 190, 90) : GenColour::rgb(20, 50, 120);
    name.outline = onDark ? GenColour::rgb(20, 20, 40) : GenColour::rgb(250, 250, 255);
    name.outlineWidth = std::max(2, static_cast<int>(H / 28));
    name.shadow = 0.3f;
    // With no subline the name is centred vertically.
    const double nameY = p.sub.empty() ? H * 0.5 : H * 0.4;
    if (!display(c, p, textLeft + textW / 2, nameY, textW, p.caption, name, error))
        return false;
    if (p.sub.empty())
        return true;
    // The subline uses Label with its outline turned off. The ink depends on the ground.
    GenUi::Font subFont = GenUi::Label(static_cast<int>(H * 0.17));
    subFont.style = "sansBold";
    subFont.ink = onDark ? GenColour::rgb(160, 210, 255) : GenColour::rgb(40, 110, 180);
    subFont.outline = false;
    // spaced-out letters under the name, with gold rules either side
    std::string spaced;
    // Spaces are put between letters. For example, "ABC" becomes "A B C".
    for (char ch : p.sub) {
        if (!spaced.empty())
            spaced += ' ';
        spaced += ch;
    }
    // as large as fits between two short gold rules
    while (subFont.size > 8 && GenUi::measure(p, spaced, subFont) > textW - 24)
        --subFont.size;
    // The size was lowered one step at a time toward 8 while the spaced text was wider than the
    // text area less 24 px for the rules. If even size 8 is too wide, the unspaced subline is
    // used.
    if (GenUi::measure(p, spaced, subFont) > textW - 24)
        spaced = p.sub;
    // The subline sits at 74% of the height.
    const double subY = H * 0.74;
    const int width = GenUi::measure(p, spaced, subFont);
    const double mid = textLeft + textW / 2;
    // Gold rules run from 8 px beyond each end of the text out to 4 px inside the text area. For
    // example, textW = 200 and width = 100 give rules from mid ± 58 to mid ± 96.
    for (int side = -1; side <= 1; side += 2) {
        const double inner = mid + side * (width / 2.0 + 8), outer = mid + side * (textW / 2 - 4);
        c.line(inner, subY, outer, subY);
        c.stroke(GOLD.withAlpha(0.9f), 1.5);
    }
    cairo_new_path(c.cr());
    // The text is centred in a box 2 px wider than its measured width on each side.
    return GenUi::centred(c, p, mid - width / 2.0 - 2, subY - H * 0.12, mid + width / 2.0 + 2, subY + H * 0.12, spaced,
                          subFont, error);
}

// ---- the island map of the map choice -------------------------------------

bool islandMap(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // Laid out for a 640 × 480 canvas: the islands, spots, paper boxes and compass are at fixed
    // pixels, and only the sea and the edge follow W and H.
    const double W = c.width(), H = c.height();
    // The whole map first gets world 0's sea.
    sea(c, 0, 0, W, H, 0);
    // the sky's corner of the map, where the Sky Isles float on clouds
    c.save();
    c.blob({372, 250, 400, 232, 470, 226, 560, 240, 640, 244, 640, 420, 560, 420, 470, 414, 396, 400, 368, 330});
    c.linear(0, 230, 0, 420, GenColour::rgb(170, 216, 250), GenColour::rgb(120, 180, 236));
    cairo_fill_preserve(c.cr());
    c.stroke(GenColour{1, 1, 1, 0.5f}, 2.0);
    c.restore();
    // Six clouds along the patch's foot alternate 10 px up and down.
    for (int i = 0; i < 6; ++i)
        cloud(c, 400 + i * 42, 392 - (i % 2) * 10, 26, 0.8f);
    // the six islands
    for (const IslandShape& s : kIslands) {
        // Uses the same seed as islandAt, so hit tests match what is drawn.
        island(c, s.cx, s.cy, s.rx, s.ry, s.world, static_cast<unsigned>(s.world * 17 + 3));
        // Only the Sky Isles get tethers, running from under the island down to y = 430.
        if (s.world == 4) {
            // tethers down to the sea
            for (int k = -1; k <= 1; k += 2) {
                c.line(s.cx + k * s.rx * 0.6, s.cy + s.ry * 0.6, s.cx + k * s.rx * 0.7, 430);
                c.stroke(GenColour::rgb(220, 230, 245).withAlpha(0.8f), 1.2);
            }
        }
    }
    // details per island, kept clear of the spots
    tree(c, 190, 214, 26, 0);
    // Each island's trees and props sit at fixed points chosen between its spots. Each tree takes
    // its world's style from tree.
    tree(c, 312, 226, 20, 0);
    tree(c, 60, 178, 24, 1);
    tree(c, 160, 182, 20, 1);
    c.ellipse(140, 178, 9, 3);
    c.fill(GenColour::rgb(70, 100, 70).withAlpha(0.7f));
    tree(c, 40, 344, 24, 2);
    tree(c, 136, 352, 20, 2);
    tree(c, 166, 344, 18, 3);
    tree(c, 262, 393, 16, 3);
    tree(c, 420, 318, 18, 4);
    Volcano(c, 497, 204, 74, 34, 0.6);
    tree(c, 442, 206, 18, 5);
    tree(c, 578, 214, 16, 5);
    // the home islet with the flag's pole base (flag sprite at 375, 156)
    island(c, 388, 198, 22, 12, 0, 29);
    // The hut and rabbit stand on the small home islet drawn just before.
    Hut(c, 400, 196, 16);
    GenIcons::critter(c, "rabbit", 376, 206, 12);
    // little rune stones of the worlds' keyword maps
    for (int w = 0; w < 6; ++w)
        runeStone(c, kRuneStones[w][0], kRuneStones[w][1], 14, false, w);
    // the scroll behind the map name and description, top right, and the
    // banner behind the survival theme's caption and hint, top left (under
    // the pots in adventure)
    paperBox(c, 318, 6, 316, 92, 10);
    // Two parchment boxes reserve the top corners: 316 × 92 at the right and 300 × 50 at the left.
    paperBox(c, 12, 8, 300, 50, 10);
    // a compass rose at the bottom right
    const double cx = 600, cy = 400;
    // Four points at angles 0, π/2, π and 3π/2. With y growing downward, i = 3 gives sin = −1, so
    // that point aims up and is painted red as north.
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2;
        c.poly({cx, cy, cx + std::cos(a + 0.35) * 7, cy + std::sin(a + 0.35) * 7, cx + std::cos(a) * 20,
                cy + std::sin(a) * 20, cx + std::cos(a - 0.35) * 7, cy + std::sin(a - 0.35) * 7});
        // Each point is filled and then outlined on the same preserved path.
        c.fill(i == 3 ? GenColour::rgb(220, 70, 50) : PAPER);
        c.stroke(OUTLINE, 0.9);
    }
    c.circle(cx, cy, 3);
    c.fill(GOLD);
    // "N" is centred 22 to 36 px above the rose's middle, just past the north tip.
    Font n = Label(10);
    if (!GenUi::centred(c, p, cx - 8, cy - 36, cx + 8, cy - 22, "N", n, error))
        return false;
    // a parchment edge all round
    c.save();
    // With even-odd filling, the full rectangle minus the inset rounded rectangle leaves only a 6
    // px border with rounded inner corners. save/restore keeps the fill rule local.
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    c.roundRect(6, 6, W - 12, H - 12, 14);
    cairo_rectangle(c.cr(), 0, 0, W, H);
    c.source(GenColour::rgb(214, 190, 140));
    cairo_fill(c.cr());
    c.restore();
    // Two final strokes edge the border: gold on its inner rim and dark wood just inside the
    // canvas edge.
    c.roundRect(6, 6, W - 12, H - 12, 14);
    c.stroke(GOLD_DARK, 2.0);
    c.roundRect(2, 2, W - 4, H - 4, 16);
    c.stroke(WOOD_DARK, 2.0);
    cairo_new_path(c.cr());
    return true;
}

// ---- the result sheet (also the high-score and credits pages) -------------

bool resultSheet(GenCanvas& c, const GenLookParams&, std::string&)
{
    // Fits any canvas size; the parchment is inset 14 px all round.
    const double W = c.width(), H = c.height();
    // Fixed seed 41 keeps the backdrop pattern the same on every render.
    backdrop(c, 0, 0, W, H, 41);
    softShadow(c, 14, 14, W - 28, H - 28, 22, 8, 0.5f);
    parchment(c, 14, 14, W - 28, H - 28, 22);
    // corner flourishes
    for (int k = 0; k < 4; ++k) {
        // k % 2 picks the right side and k / 2 picks the bottom, so k = 0 to 3 visits the four
        // corners 44 px in. Each star is turned by k × 0.3.
        const double x = k % 2 ? W - 44 : 44, y = k / 2 ? H - 44 : 44;
        goldStar(c, x, y, 9, k * 0.3);
        for (int s = 0; s < 2; ++s) {
            cairo_new_path(c.cr());
            // sx and sy mirror the flourishes so both always run inward along the edges. For
            // example, k = 3 draws one leftward from x − 14 and one upward from y − 14.
            const double sx = k % 2 ? -1 : 1, sy = k / 2 ? -1 : 1;
            // s = 0 draws the horizontal flourish and s = 1 the vertical one, each a gentle
            // S-curve 90 px long.
            if (s == 0) {
                cairo_move_to(c.cr(), x + sx * 14, y);
                cairo_curve_to(c.cr(), x + sx * 40, y - sy * 8, x + sx * 60, y + sy * 6, x + sx * 90, y);
            } else {
                cairo_move_to(c.cr(), x, y + sy * 14);
                cairo_curve_to(c.cr(), x - sx * 8, y + sy * 40, x + sx * 6, y + sy * 60, x, y + sy * 90);
            }
            c.stroke(GOLD_DARK.withAlpha(0.6f), 1.4);
        }
    }
    cairo_new_path(c.cr());
    return true;
}

// ---- the story book ---------------------------------------------------------

bool storyBook(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // Fixed layout for the story screen: a page centred at x = 366, the hero on the left, books on
    // the right and a button rail at the bottom.
    const double W = c.width(), H = c.height();
    backdrop(c, 0, 0, W, H, 57);
    // a lamp's warm light over the page
    c.glow(366, 200, 320, GenColour::rgb(255, 220, 150).withAlpha(0.25f));
    // the page: picture at (234, 97), 264 x 220; text from (226, 330), 280 wide
    softShadow(c, 208, 56, 318, 378, 14, 6, 0.5f);
    // The picture's slot at (234, 97), 264 × 220, gets a darker well and a frame 5 px outside it.
    parchment(c, 208, 56, 318, 378, 14);
    c.roundRect(230, 93, 272, 228, 6);
    c.fill(GenColour::rgb(60, 40, 20).withAlpha(0.25f));
    // PictureFrame draws only strokes, so the well drawn just before stays visible inside it.
    PictureFrame(c, 229, 92, 274, 230);
    c.line(250, 326, 482, 326);
    c.stroke(GOLD_DARK.withAlpha(0.5f), 1.0);
    // the heading over the page
    ribbon(c, 262, 16, 208, 42, GenColour::rgb(222, 70, 60));
    Font f = Label(20);
    f.style = "serifBold";
    f.shadow = true;
    f.outlineColour = GenColour::rgb(90, 20, 16);
    if (!GenUi::centred(c, p, 290, 17, 442, 48, "The Story", f, error))
        return false;
    // Pello reading on the left, a stack of books on the right
    c.ellipse(110, 404, 70, 12);
    c.fill(GenColour{0, 0, 0, 0.25f});
    // The hero sits on the shadow ellipse drawn just before, at (112, 404).
    GenLooks::HeroFigure(c, "sitReadAlong", 4, 16, 112, 404, 2.2);
    // Four books stack upward 16 px apart, alternating red and blue and shifting 4 px right on odd
    // ones. Each has a gold band.
    for (int i = 0; i < 4; ++i) {
        const GenColour col = i % 2 ? GenColour::rgb(60, 110, 190) : GenColour::rgb(180, 60, 60);
        c.roundRect(548 + (i % 2) * 4, 392 - i * 16, 70, 15, 3);
        c.toon(col, OUTLINE, 1.1, 0.8, 0.8);
        c.line(552 + (i % 2) * 4, 396 - i * 16, 612 + (i % 2) * 4, 396 - i * 16);
        c.stroke(GOLD, 1.0);
    }
    runeStone(c, 586, 326, 50, true, 3);
    // the button rail along the bottom
    board(c, 132, 432, 480, 42, 12, WOOD);
    cairo_new_path(c.cr());
    return true;
}

bool storyCover(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // The cover fills the canvas less 70 px at each side and 20 at top and bottom.
    const double W = c.width(), H = c.height();
    // p.sub == "end" gives the closing cover; anything else gives the opening one.
    const bool end = p.sub == "end";
    backdrop(c, 0, 0, W, H, 61);
    // a leather cover with a gold frame
    softShadow(c, 70, 20, W - 140, H - 40, 18, 8, 0.6f);
    // The cover gets a red leather gradient and an outline, with a darker spine strip along its
    // left.
    c.roundRect(70, 20, W - 140, H - 40, 18);
    c.linear(0, 20, 0, H - 20, GenColour::rgb(170, 52, 48), GenColour::rgb(110, 28, 32));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 2.0);
    c.roundRect(70, 20, 26, H - 40, 10);
    c.fill(GenColour::rgb(90, 20, 26));
    // Two gold frames are set inside the cover: a thick one and a thinner faded one 8 px further
    // in.
    c.roundRect(108, 38, W - 196, H - 76, 12);
    c.stroke(GOLD, 3.0);
    c.roundRect(116, 46, W - 212, H - 92, 9);
    c.stroke(GOLD.withAlpha(0.6f), 1.2);
    // Stars sit in the four corners of the frame, each turned by 0.2 per corner.
    for (int k = 0; k < 4; ++k)
        goldStar(c, k % 2 ? W - 120 : 130, k / 2 ? H - 60 : 60, 10, 0.2 * k);
    // a painted medallion
    const double mx = W / 2 + 14, my = 250;
    // A gold ring 6 px wide around a 102 px disc, centred 14 px right of the page middle.
    c.circle(mx, my, 108);
    c.fill(GOLD_DARK);
    c.circle(mx, my, 102);
    c.save();
    // The disc's path is kept as the clip so the scene inside stays round. Restore drops the clip.
    cairo_clip_preserve(c.cr());
    Sky(c, mx - 110, my - 110, 220, 120, GenColour::rgb(120, 190, 240), GenColour::rgb(255, 226, 196));
    sea(c, mx - 110, my + 8, 220, 110, 0);
    island(c, mx, my + 60, 90, 30, 0, 5);
    // The closing cover shows the lit stone, the pets, a cheering hero and twinkles. The opening
    // cover shows the stone, an idle hero and the wind spirit blowing from the upper left.
    if (end) {
        runeStone(c, mx + 44, my + 62, 56, true, 0);
        GenIcons::critter(c, "cat", mx - 56, my + 74, 30, false, true);
        GenIcons::critter(c, "frog", mx + 74, my + 80, 24, false, true);
        GenLooks::HeroFigure(c, "winCheer", 4, 14, mx - 10, my + 76, 1.5);
        GenUi::twinkles(c, mx - 100, my - 100, 200, 110, 14, 9, 1.0f);
    } else {
        runeStone(c, mx + 40, my + 62, 60, true, 0);
        GenLooks::HeroFigure(c, "idleSmile", 3, 10, mx - 28, my + 76, 1.6);
        mumble(c, mx - 60, my - 52, 40, 0.5);
    }
    c.restore();
    // The rim is stroked again after restore so it lies over the scene's clipped edge.
    c.circle(mx, my, 102);
    c.stroke(GOLD, 3.0);
    cairo_new_path(c.cr());
    Display d;
    // The closing title is larger, at 64, since it has no subtitle.
    d.size = end ? 64 : 52;
    d.style = "serifBold";
    d.top = GenColour::rgb(255, 246, 180);
    d.bottom = GenColour::rgb(236, 170, 40);
    d.outline = GenColour::rgb(70, 20, 14);
    d.outlineWidth = 3;
    // The closing cover returns after its thanks line. The opening cover continues with its
    // two-line title and prompt.
    if (end) {
        if (!display(c, p, mx, 90, 420, "The End", d, error))
            return false;
        Font f = Label(16);
        f.ink = GenColour::rgb(255, 236, 190);
        f.outlineColour = GenColour::rgb(70, 20, 14);
        return GenUi::centred(c, p, 140, 380, W - 120, 402, "Thank you for playing!", f, error);
    }
    if (!display(c, p, mx, 82, 420, "Pello", d, error))
        return false;
    // The subtitle reuses d at size 26 with the same colours.
    d.size = 26;
    if (!display(c, p, mx, 124, 420, "and the Rune Stones", d, error))
        return false;
    Font f = Label(14);
    f.ink = GenColour::rgb(255, 236, 190);
    f.outlineColour = GenColour::rgb(70, 20, 14);
    return GenUi::centred(c, p, 140, 384, W - 120, 404, "Click to open the book", f, error);
}

// ---- story pictures (264 x 220) ------------------------------------------

bool storyPicture(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // Pictures are 264 × 220, but sizes follow W and H for the sky and frame; scene pieces sit at
    // fixed x.
    const double W = c.width(), H = c.height();
    const std::string& s = p.sub;
    // The world comes from the prefix of p.sub: rfind(…, 0) == 0 is a starts-with test. "final"
    // also counts as fire, and any other name stays in world 0.
    int world = 0;
    if (s.rfind("swamp", 0) == 0)
        world = 1;
    else if (s.rfind("ice", 0) == 0)
        world = 2;
    else if (s.rfind("crystal", 0) == 0)
        world = 3;
    else if (s.rfind("sky", 0) == 0)
        world = 4;
    else if (s.rfind("fire", 0) == 0 || s == "final")
        world = 5;
    // These three scenes get a night sky, tested before any world sky.
    const bool night = s == "storm" || s == "party" || s == "home";
    GenPalette pal = GenPalette::forWorld(world);
    // Everything until the final restore is clipped to the frame's rounded rectangle.
    c.save();
    c.roundRect(0, 0, W, H, 6);
    cairo_clip(c.cr());
    // sky
    if (night)
        Sky(c, 0, 0, W, H * 0.6, GenColour::rgb(20, 30, 70), GenColour::rgb(70, 80, 140));
    else if (s == "bridges")
        Sky(c, 0, 0, W, H * 0.6, GenColour::rgb(250, 170, 120), GenColour::rgb(255, 236, 190));
    else if (world == 5)
        Sky(c, 0, 0, W, H * 0.6, GenColour::rgb(120, 60, 60), GenColour::rgb(255, 170, 100));
    else if (world == 1)
        Sky(c, 0, 0, W, H * 0.6, GenColour::rgb(150, 180, 150), GenColour::rgb(220, 230, 190));
    else if (world == 3)
        Sky(c, 0, 0, W, H * 0.6, GenColour::rgb(90, 70, 150), GenColour::rgb(220, 180, 240));
    else
        Sky(c, 0, 0, W, H * 0.6, GenColour::rgb(110, 180, 240), GenColour::rgb(230, 244, 255));
    const double horizon = H * 0.56;
    // Night brings stars in the upper half. Day scenes get the sun, clouds and birds.
    if (night) {
        GenUi::twinkles(c, 0, 0, W, H * 0.5, 16, 31, 1.0f);
    } else if (s != "storm") {
        // The purple crystal sky and the red fire sky get no sun.
        if (world != 5 && world != 3) {
            c.glow(W * 0.14, H * 0.16, 30, GenColour::rgb(255, 250, 210).withAlpha(0.8f));
            c.circle(W * 0.14, H * 0.16, 13);
            c.fill(GenColour::rgb(255, 244, 190));
        }
        cloud(c, W * 0.75, H * 0.16, 22, 0.9f);
        cloud(c, W * 0.45, H * 0.28, 14, 0.75f);
        // birds far away
        for (int i = 0; i < 3; ++i) {
            // Three small birds 14 px apart, alternately 8 px lower, each drawn as two arcs
            // meeting at a point.
            const double bx = W * 0.55 + i * 14, by = H * 0.12 + (i % 2) * 8;
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), bx - 4, by - 1);
            cairo_curve_to(c.cr(), bx - 2, by - 3, bx - 1, by - 2, bx, by);
            cairo_curve_to(c.cr(), bx + 1, by - 2, bx + 2, by - 3, bx + 4, by - 1);
            c.stroke(GenColour::rgb(60, 60, 80).withAlpha(0.7f), 1.0);
        }
    }
    // islands far out on the horizon
    if (world != 4) {
        // Seeded by the name's length and the world. For example, "isles" gives 5 × 7 + 0 = 35, so
        // each picture keeps the same far islands.
        GenRandom hr(static_cast<unsigned>(s.size() * 7 + world));
        for (int i = 0; i < 3; ++i) {
            const double hx = hr.range(10, W - 10), hw = hr.range(14, 30);
            c.ellipse(hx, horizon + 1, hw, 4);
            c.fill(pal.grassDark.mixed(GenColour::rgb(160, 190, 220), 0.55f));
        }
        cairo_new_path(c.cr());
    }
    // The sea is drawn after the far islands, covering their lower halves so they sit on the
    // horizon.
    sea(c, 0, horizon, W, H - horizon, world == 4 ? 4 : world);
    // The Sky Isles have no far islands; a row of eight clouds covers the bottom of the sea
    // instead.
    if (world == 4) {
        // no sea below the sky isles: a floor of clouds
        for (int i = 0; i < 8; ++i)
            cloud(c, i * 40 - 10, H - 30 + (i % 2) * 8, 34, 0.95f);
    }
    // A short wrapper for HeroFigure whose last argument defaults to false.
    auto hero = [&](const char* motion, int frame, int frames, double x, double y, double k, bool left = false) {
        GenLooks::HeroFigure(c, motion, frame, frames, x, y, k, left);
    };
    // Each branch paints one named scene over the shared sky and sea.
    if (s == "isles") {
        island(c, 50, horizon + 30, 40, 14, 0, 1);
        island(c, 140, horizon + 50, 48, 16, 1, 2);
        island(c, 226, horizon + 26, 36, 12, 2, 3);
        runeStone(c, 50, horizon + 28, 28, true, 0);
        runeStone(c, 140, horizon + 48, 30, true, 1);
        runeStone(c, 226, horizon + 24, 26, true, 2);
        if (!Letters::draw(c, p, 80, horizon + 28, 11, "ISLES", 4, error) ||
            !Letters::draw(c, p, 170, horizon + 32, 11, "WORD", 4, error))
            return false;
        GenIcons::critter(c, "cat", 130, horizon + 60, 16, false, true);
    } else if (s == "bridges") {
        // every world's stone lit at once, beams of light rising from them,
        // and long letter bridges arching from island to island
        const double spots[4][2] = {{30, 40}, {100, 58}, {172, 44}, {238, 62}};
        const int worlds[4] = {0, 2, 3, 5};
        for (int i = 0; i < 4; ++i) {
            const GenPalette wp = GenPalette::forWorld(worlds[i]);
            const double x = spots[i][0], y = horizon + spots[i][1];
            // Each beam's gradient runs from transparent at the top of the picture to 0.45 at the
            // stone's height. The beam widens from 10 px across just above the stone to 24 px at
            // the top edge.
            c.linear(0, 0, 0, y, wp.accent.withAlpha(0.0f), wp.accent.withAlpha(0.45f));
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), x - 5, y - 10);
            cairo_line_to(c.cr(), x - 12, 0);
            cairo_line_to(c.cr(), x + 12, 0);
            cairo_line_to(c.cr(), x + 5, y - 10);
            cairo_close_path(c.cr());
            cairo_fill(c.cr());
        }
        // The islands and stones are drawn after all the beams, so they cover the beams' bases.
        for (int i = 0; i < 4; ++i) {
            const double x = spots[i][0], y = horizon + spots[i][1];
            island(c, x, y + 2, 26, 9, worlds[i], 40 + i);
            runeStone(c, x, y, 24, true, worlds[i]);
        }
        // Three short bridges lifted 6 px in the middle, with tiles 9 px wide, span the gaps
        // between the four islands.
        if (!Letters::draw(c, p, 42, horizon + 46, 9, "SHINE", 6, error) ||
            !Letters::draw(c, p, 116, horizon + 50, 9, "GLOW", 6, error) ||
            !Letters::draw(c, p, 190, horizon + 52, 9, "SING", 6, error))
            return false;
        GenIcons::critter(c, "frog", 72, horizon + 38, 13, false, true);
        GenIcons::critter(c, "seal", 146, horizon + 40, 13, false, true);
        GenIcons::critter(c, "owl", 206, horizon + 42, 13, false, true);
        GenUi::twinkles(c, 0, 10, W, horizon + 20, 18, 8, 1.0f);
    } else if (s == "storm") {
        island(c, 80, horizon + 36, 56, 16, 0, 4);
        runeStone(c, 80, horizon + 34, 34, false, 0);
        island(c, 200, horizon + 50, 44, 14, 1, 5);
        mumble(c, 150, 60, 70, 1.0);
        for (int i = 0; i < 5; ++i) {
            // letters blown away
            const char l[] = "WORDS";
            // Five tiles spelling "WORDS", 22 px apart, zigzag 24 px up and down.
            GenUiParts::letterTile(c, p, 40 + i * 22, 40 + (i % 2) * 24, 14, 15, l[i], GenColour::rgb(250, 236, 200),
                                   GenColour::rgb(196, 150, 92), GenColour::rgb(90, 52, 20), error);
        }
    } else if (s == "pello") {
        island(c, 132, horizon + 46, 110, 28, 0, 6);
        tree(c, 40, horizon + 40, 50, 0);
        runeStone(c, 210, horizon + 46, 46, false, 0);
        hero("idleSmile", 4, 10, 128, horizon + 58, 1.7);
        // his bag of tiles
        c.roundRect(150, horizon + 40, 22, 18, 5);
        c.toon(GenColour::rgb(170, 120, 70), OUTLINE, 1.0);
        GenUiParts::letterTile(c, p, 154, horizon + 30, 13, 14, 'A', GenColour::rgb(250, 236, 200),
                               GenColour::rgb(196, 150, 92), GenColour::rgb(90, 52, 20), error);
    } else if (s == "swamp" || s == "ice" || s == "crystal" || s == "sky" || s == "fire") {
        // The plain world scenes share a layout: two islands, two of the world's trees, one
        // world-specific extra, and the hero walking.
        island(c, 70, horizon + 40, 64, 20, world, 7);
        island(c, 200, horizon + 34, 56, 18, world, 8);
        tree(c, 40, horizon + 34, 46, world);
        tree(c, 220, horizon + 28, 40, world);
        if (world == 5)
            Volcano(c, 170, horizon + 30, 90, 56, 0.4);
        if (world == 1)
            GenIcons::critter(c, "frog", 110, horizon + 48, 18, false, true);
        if (world == 2)
            GenIcons::critter(c, "penguin", 190, horizon + 40, 20, false, true);
        if (world == 3)
            GenUi::twinkles(c, 0, 0, W, horizon, 10, 12, 1.0f);
        if (world == 4)
            GenIcons::critter(c, "owl", 200, horizon + 28, 22, false, true);
        hero("walkRight", 2, 8, 84, horizon + 50, 1.4);
    } else if (s == "swampStone" || s == "iceStone" || s == "crystalStone" || s == "skyStone" || s == "fireStone") {
        // The stone scenes show one island with the world's stone under its spell, and the hero
        // casting.
        island(c, W / 2, horizon + 44, 110, 26, world, 9);
        if (world == 5)
            Volcano(c, W / 2, horizon + 30, 150, 80, 0.5);
        // On the fire stone scene the volcano's top is at horizon − 50, so a stone foot at horizon
        // − 46 puts the stone on the crater's rim.
        const double sx = W / 2 + 36, sb = world == 5 ? horizon - 46 : horizon + 40;
        runeStone(c, sx, sb, 56, false, world);
        // Each world's extra covers or surrounds the stone: moss in the swamp, a translucent ice
        // block, a bubble with "?" for crystal, and the wind spirit for the sky.
        if (world == 1) {
            c.blob({sx - 18, sb - 20, sx - 6, sb - 52, sx + 14, sb - 40, sx + 16, sb - 6});
            c.fill(GenColour::rgb(90, 120, 60).withAlpha(0.8f));
        } else if (world == 2) {
            c.roundRect(sx - 24, sb - 62, 48, 62, 6);
            c.fill(GenColour::rgb(200, 240, 255).withAlpha(0.55f));
            c.stroke(WHITE, 1.5);
        } else if (world == 3) {
            c.circle(sx, sb - 30, 34);
            c.fill(pal.accent.withAlpha(0.2f));
            c.stroke(pal.accent, 1.5);
            Font q = Label(20);
            GenUi::centred(c, p, sx - 20, sb - 50, sx + 20, sb - 10, "?", q, error);
        } else if (world == 4) {
            mumble(c, 60, 50, 50, 1.0);
        }
        hero("castThink", 5, 12, W / 2 - 60, horizon + 56, 1.5);
    } else if (s == "final") {
        island(c, W / 2, horizon + 44, 120, 26, 5, 10);
        Volcano(c, W / 2, horizon + 36, 170, 86, 0.8);
        runeStone(c, W / 2, horizon - 48, 54, true, 5);
        // Three gold arcs above the lit stone, each 16 px wider and fainter, with alpha 0.6, 0.45
        // and 0.3.
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(c.cr());
            cairo_arc(c.cr(), W / 2, horizon - 70, 36 + i * 16, -2.6, -0.5);
            c.stroke(GOLD.withAlpha(0.6f - i * 0.15f), 2.0);
        }
        hero("cast", 6, 12, W / 2 - 70, horizon + 56, 1.5);
    } else if (s == "mumble") {
        island(c, 190, horizon + 46, 70, 18, 0, 11);
        runeStone(c, 200, horizon + 44, 40, true, 0);
        mumble(c, 80, 70, 60, 0.2);
        // a last weak puff, nothing to steal
        c.line(120, 88, 170, 100);
        c.stroke(WHITE.withAlpha(0.4f), 1.0);
        hero("admire", 4, 14, 226, horizon + 54, 1.3, true);
    } else if (s == "pets") {
        island(c, W / 2, horizon + 48, 130, 24, 0, 12);
        if (!Letters::draw(c, p, 4, horizon + 24, 12, "THANKS", 6, error))
            return false;
        // The seven pets stand 24 px apart, alternately 5 px lower.
        const char* pets[] = {"cat", "frog", "penguin", "unicorn", "owl", "dragon", "rabbit"};
        for (int i = 0; i < 7; ++i)
            GenIcons::critter(c, pets[i], 92 + i * 24, horizon + 60 + (i % 2) * 5, 26, false, true);
        hero("winCheer", 4, 14, 66, horizon + 58, 1.3);
    } else if (s == "party") {
        island(c, W / 2, horizon + 50, 130, 26, 0, 13);
        // Six lanterns alternate between y = 40 and 50. Each string segment ends 10 px above the
        // next lantern; for example, i = 0 runs from (24, 30) to (68, 40) and i = 1 back up to
        // (112, 30).
        for (int i = 0; i < 6; ++i) {
            const double lx = 24 + i * 44, ly = 40 + (i % 2) * 10;
            c.line(lx, ly - 10, lx + 44, ly - 10 + ((i + 1) % 2 - i % 2) * 10);
            c.stroke(GenColour::rgb(80, 60, 40), 0.8);
            c.glow(lx, ly + 6, 16, GenColour::rgb(255, 200, 100).withAlpha(0.6f));
            const char l[] = "PARTY!";
            // Each lantern is a warm-coloured tile carrying one letter of "PARTY!".
            GenUiParts::letterTile(c, p, lx - 8, ly - 6, 16, 18, l[i], GenColour::rgb(255, 220, 140),
                                   GenColour::rgb(220, 120, 60), GenColour::rgb(120, 40, 10), error);
        }
        GenIcons::critter(c, "cat", 170, horizon + 62, 20, false, true);
        GenIcons::critter(c, "frog", 200, horizon + 64, 18, false, true);
        hero("winSpin", 5, 14, 110, horizon + 62, 1.4);
    } else if (s == "home") {
        island(c, W / 2, horizon + 46, 120, 24, 0, 14);
        tree(c, 50, horizon + 40, 50, 0);
        runeStone(c, 170, horizon + 44, 44, true, 0);
        c.circle(W * 0.8, 40, 16);
        c.fill(GenColour::rgb(255, 250, 220));
        hero("sitRead", 8, 12, 120, horizon + 58, 1.5);
    } else {
        // The clip's save is undone before returning, so the canvas state stays balanced on
        // failure.
        c.restore();
        error = "unknown story picture '" + s + "'";
        return false;
    }
    c.restore();
    // The frame is drawn after the clip is removed, so its strokes cover the clipped picture edge.
    PictureFrame(c, 0, 0, W, H);
    return true;
}

} // namespace GenUiScenes
