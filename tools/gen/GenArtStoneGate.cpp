// The stone gate of the third map of every world and the stone bursts: a
// standing rune stone as tall as the exit gate's arch that breaks open when
// the hero first comes through, and the small burst of chips and dust that
// the hero's conjured stone, chests, jars and Sbookies share.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/gen/GenArtIcons.h"
#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenLooks.h"
#include "tools/gen/GenPalette.h"

namespace
{

struct Point {
    double x, y;
};

// A neutral blue-grey granite that stands on grass, mud, snow, crystal,
// cloud and ash alike; the runes glow in the title's rune blue.
const GenColour STONE = GenColour::rgb(150, 150, 160);
const GenColour STONE_INSIDE = GenColour::rgb(196, 194, 204);
const GenColour EDGE = GenColour::rgb(34, 34, 48);
const GenColour GROOVE = GenColour::rgb(70, 72, 92);
const GenColour RUNE_GLOW = GenColour::rgb(110, 200, 255);
const GenColour RUNE_CORE = GenColour::rgb(214, 246, 255);
const GenColour DUST = GenColour::rgb(226, 220, 208);
const GenColour CHIP = GenColour::rgb(182, 176, 166);

// The stone, in its own units: x from the middle, y up from the ground (y
// grows down, the ground is y 0). 38 wide and 56 tall.
constexpr double STONE_TOP = -56;
const std::vector<double> SILHOUETTE = {-17.5, 0,   -18.5, -17, -16.5, -36, -14.5, -47, -9,   -51.5, -1, -55, 6,  -58,
                                        12,    -55, 16,    -46, 18.5,  -30, 19,    -14, 18.5, 0,     8,  2.4, -8, 2.4};
// Where the stone breaks: the stump keeps what lies below this line.
const std::vector<Point> BREAK_LINE = {{-24, -18}, {-15, -22}, {-9, -18.5}, {-3, -24.5},
                                       {3, -20},   {9, -23.5}, {15, -19},   {24, -21.5}};
// The top splits from the break's highest point along jagged cracks: four
// pieces, and a sliver under the first and last crack.
constexpr Point SPLIT = {-3, -24.5};
const std::array<double, 5> CRACK_ANGLES = {20, 160, 232, 284, 334}; // degrees, y down

// Three runes down the face: raido, othala, algiz, as strokes in a 10-unit box.
void RuneStrokes(GenCanvas& c, int which, double x, double y, double s, const GenColour& ink, double width)
{
    auto stroke = [&](std::initializer_list<double> pts) {
        std::vector<double> xy(pts);
        for (size_t i = 0; i < xy.size(); i += 2) {
            xy[i] = x + xy[i] * s;
            xy[i + 1] = y + xy[i + 1] * s;
        }
        c.poly(xy, false);
        cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
        c.stroke(ink, width);
    };
    switch (which) {
    case 0:
        stroke({-2.4, 5, -2.4, -5});
        stroke({-2.4, -5, 2.6, -2.6, -2.4, 0, 2.8, 5});
        break;
    case 1:
        stroke({0, -5, 3.4, -1.3, -2.8, 5});
        stroke({0, -5, -3.4, -1.3, 2.8, 5});
        break;
    default:
        stroke({0, 5, 0, -5});
        stroke({-3.4, -3.2, 0, 0.4, 3.4, -3.2});
        break;
    }
}

constexpr std::array<Point, 3> RUNES = {{{-0.5, -45}, {0.5, -31.5}, {-0.5, -10}}};

// The runes carved into the face: a dark groove, lit from inside by `glow`
// (0 dark .. 1 full); `only` picks one rune (-1 all).
void Runes(GenCanvas& c, double glow, int only = -1)
{
    for (int i = 0; i < 3; ++i) {
        if (only >= 0 && i != only)
            continue;
        const Point r = RUNES[static_cast<size_t>(i)];
        RuneStrokes(c, i, r.x, r.y, 1.05, GROOVE, 2.6);
        if (glow <= 0)
            continue;
        const auto a = static_cast<float>(std::min(glow, 1.0));
        RuneStrokes(c, i, r.x, r.y, 1.05, RUNE_GLOW.withAlpha(0.45f * a), 3.6);
        RuneStrokes(c, i, r.x, r.y, 1.05, RUNE_GLOW.mixed(RUNE_CORE, 0.4f).withAlpha(a), 1.7);
        RuneStrokes(c, i, r.x, r.y, 1.05, RUNE_CORE.withAlpha(a), 0.8);
    }
    cairo_new_path(c.cr());
}

// The whole stone in stone units: shaded body, a darker side face, a few
// cracks and flecks in the granite, and its runes.
void StoneBody(GenCanvas& c, double glow)
{
    c.blob(SILHOUETTE);
    c.toon(STONE, EDGE, 1.4, 2.2, 2.2);
    // The right side turns away from the light.
    c.save();
    c.blob(SILHOUETTE);
    cairo_clip(c.cr());
    c.linear(-18, -56, 18, 0, GenColour{1, 1, 1, 0.16f}, GenColour{0, 0, 0.1f, 0.14f});
    cairo_paint(c.cr());
    // A chiselled edge down the lit side, a worn one down the other.
    c.poly({-15.5, -2, -16.5, -18, -15, -35, -12.5, -45}, false);
    c.stroke(STONE.shaded(0.3f).withAlpha(0.7f), 1.0);
    c.poly({16.5, -3, 17, -15, 16.5, -29, 14.5, -42}, false);
    c.stroke(STONE.shaded(-0.3f).withAlpha(0.6f), 1.2);
    // Flecks and hairline cracks of the granite.
    GenRandom r(23);
    for (int i = 0; i < 16; ++i) {
        const double x = r.range(-15, 15), y = r.range(-52, -3);
        c.circle(x, y, r.range(0.4, 0.9));
        c.fill((i % 3 ? STONE.shaded(0.3f) : STONE.shaded(-0.35f)).withAlpha(0.7f));
    }
    c.poly({-15, -28, -12, -25, -12.5, -21, -9.5, -18}, false);
    c.stroke(EDGE.withAlpha(0.45f), 0.8);
    c.poly({10, -53, 8, -48, 9.5, -44}, false);
    c.stroke(EDGE.withAlpha(0.45f), 0.8);
    c.poly({12, -8, 14.5, -5, 14, -1}, false);
    c.stroke(EDGE.withAlpha(0.4f), 0.8);
    c.restore();
    Runes(c, glow);
}

void Shadow(GenCanvas& c, double rx)
{
    c.ellipse(0, 0.5, rx, rx * 0.28);
    c.fill(GenColour{0, 0, 0, 0.28f});
}

void Pebble(GenCanvas& c, double x, double y, double s, double turn, const GenColour& body)
{
    c.save();
    c.translate(x, y);
    c.rotate(turn);
    c.poly({-s, -s * 0.3, -s * 0.4, -s * 0.8, s * 0.6, -s * 0.7, s, 0, s * 0.3, s * 0.55, -s * 0.7, s * 0.45});
    c.toon(body, EDGE, 0.9, 0.8, 0.8);
    c.restore();
}

// Path of everything above the break line (over a generous box).
void AboveBreak(GenCanvas& c)
{
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), BREAK_LINE.front().x, BREAK_LINE.front().y);
    for (const Point& p : BREAK_LINE)
        cairo_line_to(c.cr(), p.x, p.y);
    cairo_line_to(c.cr(), 40, -90);
    cairo_line_to(c.cr(), -40, -90);
    cairo_close_path(c.cr());
}

void BelowBreak(GenCanvas& c)
{
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), BREAK_LINE.front().x, BREAK_LINE.front().y);
    for (const Point& p : BREAK_LINE)
        cairo_line_to(c.cr(), p.x, p.y);
    cairo_line_to(c.cr(), 40, 20);
    cairo_line_to(c.cr(), -40, 20);
    cairo_close_path(c.cr());
}

// One jagged crack from the split point outwards along the angle.
std::vector<Point> Crack(int i)
{
    const double a = CRACK_ANGLES[static_cast<size_t>(i)] * M_PI / 180;
    GenRandom r(40 + static_cast<unsigned>(i));
    std::vector<Point> pts = {SPLIT};
    for (int k = 1; k <= 4; ++k) {
        const double d = k * 8.0, j = k < 4 ? r.range(-2.4, 2.4) : 0;
        pts.push_back({SPLIT.x + std::cos(a) * d - std::sin(a) * j, SPLIT.y + std::sin(a) * d + std::cos(a) * j});
    }
    pts.push_back({SPLIT.x + std::cos(a) * 80, SPLIT.y + std::sin(a) * 80});
    return pts;
}

// The wedge between crack i and crack i + 1.
void PiecePath(GenCanvas& c, int i)
{
    const std::vector<Point> from = Crack(i), to = Crack((i + 1) % 5);
    cairo_new_path(c.cr());
    for (const Point& p : from)
        cairo_line_to(c.cr(), p.x, p.y);
    for (auto it = to.rbegin(); it != to.rend(); ++it)
        cairo_line_to(c.cr(), it->x, it->y);
    cairo_close_path(c.cr());
}

double MidAngle(int i)
{
    double a0 = CRACK_ANGLES[static_cast<size_t>(i)], a1 = CRACK_ANGLES[static_cast<size_t>((i + 1) % 5)];
    if (a1 < a0)
        a1 += 360;
    return (a0 + a1) / 2 * M_PI / 180;
}

// The broken stump that stays: the stone below the break line, its fresh
// broken top lighter, the last rune still faintly lit, rubble at its foot.
void Stump(GenCanvas& c, double glow)
{
    Shadow(c, 23);
    c.save();
    BelowBreak(c);
    cairo_clip(c.cr());
    StoneBody(c, 0);
    Runes(c, glow, 2);
    c.restore();
    // The broken top seen from a little above: a fresh face behind the edge.
    c.save();
    c.blob(SILHOUETTE);
    cairo_clip(c.cr());
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), BREAK_LINE.front().x, BREAK_LINE.front().y);
    for (const Point& p : BREAK_LINE)
        cairo_line_to(c.cr(), p.x, p.y);
    for (auto it = BREAK_LINE.rbegin(); it != BREAK_LINE.rend(); ++it)
        cairo_line_to(c.cr(), it->x * 0.96, it->y - 3.8 + (it->x > 0 ? 0.8 : 0));
    cairo_close_path(c.cr());
    c.fill(STONE_INSIDE);
    c.glow(1, -21, 12, RUNE_GLOW.withAlpha(static_cast<float>(0.35 * glow)));
    cairo_new_path(c.cr());
    for (const Point& p : BREAK_LINE)
        cairo_line_to(c.cr(), p.x, p.y);
    c.stroke(EDGE, 1.4);
    cairo_new_path(c.cr());
    for (auto it = BREAK_LINE.rbegin(); it != BREAK_LINE.rend(); ++it)
        cairo_line_to(c.cr(), it->x * 0.96, it->y - 3.8 + (it->x > 0 ? 0.8 : 0));
    c.stroke(EDGE, 1.1);
    c.restore();
    Pebble(c, -19, 1.5, 2.6, 0.3, STONE);
    Pebble(c, -12, 4.5, 1.8, 1.1, STONE.shaded(0.1f));
    Pebble(c, 17, 3.5, 2.3, -0.4, STONE);
    Pebble(c, 23, 0.5, 1.6, 0.8, STONE.shaded(-0.05f));
}

// The standing stone: its runes breathe (frames 1 on); frame 0 is the stump
// it leaves once broken, which the game shows by stopping on that frame.
void Standing(GenCanvas& c, double t)
{
    const double breath = 0.5 + 0.5 * std::sin(t * 2 * M_PI);
    c.glow(0, -30, 27, RUNE_GLOW.withAlpha(static_cast<float>(0.14 + 0.12 * breath)));
    Shadow(c, 22);
    StoneBody(c, 0.65 + 0.35 * breath);
    for (const Point p : RUNES)
        c.glow(p.x, p.y, 8, RUNE_GLOW.withAlpha(static_cast<float>(0.2 + 0.15 * breath)));
    Pebble(c, -19, 1.5, 2.6, 0.3, STONE);
    Pebble(c, 17, 3.5, 2.3, -0.4, STONE);
    // Two motes of light drifting up the face.
    for (int i = 0; i < 2; ++i) {
        const double k = std::fmod(t + i * 0.5, 1.0);
        const double x = (i ? 12 : -13) + std::sin(k * 2 * M_PI) * 2, y = -12 - k * 46;
        GenIcons::sparkle(c, x, y, 1.2 + 1.3 * std::sin(k * M_PI),
                          RUNE_CORE.withAlpha(static_cast<float>(std::sin(k * M_PI))));
    }
}

struct Ball {
    double x, y, r;
};

// A cartoon dust cloud: the balls merged into one shape (outlined around
// the whole), lit from above and darker underneath, then laid down faint.
void Cloud(GenCanvas& c, const std::vector<Ball>& balls, double alpha)
{
    if (alpha <= 0.01 || balls.empty())
        return;
    double top = 1e9, bottom = -1e9;
    for (const Ball& b : balls) {
        top = std::min(top, b.y - b.r);
        bottom = std::max(bottom, b.y + b.r);
    }
    cairo_push_group(c.cr());
    for (const Ball& b : balls) {
        c.circle(b.x, b.y, b.r);
        c.stroke(DUST.shaded(-0.5f), 1.6);
    }
    for (const Ball& b : balls) {
        c.circle(b.x, b.y, b.r);
        c.fill(DUST);
    }
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_ATOP);
    c.linear(0, top, 0, bottom, GenColour{1, 1, 1, 0.3f}, GenColour{0.35f, 0.3f, 0.25f, 0.3f});
    cairo_paint(c.cr());
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(c.cr());
    cairo_paint_with_alpha(c.cr(), std::min(alpha, 1.0));
    cairo_new_path(c.cr());
}

// Light bursting out: a soft ball and rays around it.
void Flash(GenCanvas& c, double x, double y, double r, double alpha, int rays, double turn)
{
    if (alpha <= 0.01)
        return;
    const auto a = static_cast<float>(std::min(alpha, 1.0));
    c.glow(x, y, r, RUNE_CORE.withAlpha(a));
    for (int i = 0; i < rays; ++i) {
        const double ang = turn + i * 2 * M_PI / rays, len = r * (i % 2 ? 1.0 : 1.45), w = 0.14;
        c.poly({x + std::cos(ang - w) * r * 0.2, y + std::sin(ang - w) * r * 0.2, x + std::cos(ang) * len,
                y + std::sin(ang) * len, x + std::cos(ang + w) * r * 0.2, y + std::sin(ang + w) * r * 0.2});
        c.fill(RUNE_CORE.mixed(GenColour{1, 1, 1, 1}, 0.5f).withAlpha(0.85f * a));
    }
    c.glow(x, y, r * 0.45, GenColour{1, 1, 1, a});
}

// Where a piece thrown from p0 with velocity v (units a second, gravity g)
// lies after t seconds: it flies until its centre comes down to `floor`,
// bounces once low and short, then rests.
Point Thrown(Point p0, Point v, double g, double floor, double t, double* landed)
{
    auto fall = [&](double y0, double vy) {
        // y0 + vy T + g T^2 / 2 = floor, the later root
        const double disc = vy * vy + 2 * g * (floor - y0);
        return (-vy + std::sqrt(std::max(disc, 0.0))) / g;
    };
    const double t1 = fall(p0.y, v.y);
    if (t <= t1) {
        *landed = -1;
        return {p0.x + v.x * t, p0.y + v.y * t + g * t * t / 2};
    }
    const Point p1 = {p0.x + v.x * t1, floor};
    const double vy2 = -0.28 * (v.y + g * t1), vx2 = 0.45 * v.x;
    const double t2 = fall(floor, vy2);
    *landed = t1;
    const double u = std::min(t - t1, t2);
    return {p1.x + vx2 * u, floor + vy2 * u + g * u * u / 2};
}

// A chip of stone, s across, drawn whole and then laid down at alpha.
void Chip(GenCanvas& c, double s, const GenColour& body, double alpha)
{
    cairo_push_group(c.cr());
    c.poly({-s, -s * 0.4, s * 0.2, -s, s, -s * 0.2, s * 0.5, s * 0.8, -s * 0.7, s * 0.6});
    c.toon(body, body.shaded(-0.6f), 0.7, 0.5, 0.5);
    cairo_pop_group_to_source(c.cr());
    cairo_paint_with_alpha(c.cr(), std::clamp(alpha, 0.0, 1.0));
}

// A small puff where something lands or crumbles: three balls.
void Puff(GenCanvas& c, double x, double y, double r, double alpha)
{
    Cloud(c, {{x - r * 0.6, y, r * 0.7}, {x + r * 0.55, y + r * 0.1, r * 0.6}, {x, y - r * 0.35, r * 0.8}}, alpha);
}

// The top of the stone flying apart, t seconds after the break: the flash
// and a ring of light where the cracks open, five pieces with their share
// of the runes thrown out and crumbling once down, chips, dust rolling out
// along the ground and up from the break, motes rising from the stump.
void Break(GenCanvas& c, double t, double length)
{
    const double g = 420;
    const double spread = 1 - std::exp(-t * 3.5);
    const double late = std::clamp((t - length * 0.4) / (length * 0.6), 0.0, 1.0);
    // The ring of light along the ground.
    if (t < 0.45) {
        const double k = t / 0.45, rx = 12 + 50 * std::sqrt(k);
        c.ellipse(0, 0, rx, rx * 0.3);
        c.stroke(RUNE_CORE.withAlpha(static_cast<float>(0.9 * (1 - k))), 2.4 * (1 - k) + 0.6);
    }
    // Dust rolling out along the ground, and up from the break.
    GenRandom d(31);
    std::vector<Ball> ground, rising;
    for (int i = 0; i < 18; ++i) {
        const double a = i * 2 * M_PI / 9 + d.range(-0.3, 0.3);
        const double reach = (i < 9 ? d.range(28, 40) : d.range(8, 20)) * spread + 6;
        const double r = d.range(2.5, 4) + d.range(4, 7) * spread;
        ground.push_back({std::cos(a) * reach, std::sin(a) * reach * 0.3 - 2 - 7 * t, r * (1 - 0.25 * late)});
    }
    for (int i = 0; i < 6; ++i) {
        const double x = -13 + i * 5.2;
        rising.push_back({x * (1 + 0.6 * spread), -22 - d.range(4, 10) * spread - 10 * t,
                          d.range(2.5, 3.5) + d.range(4, 6) * spread});
    }
    const double fadeIn = std::min(1.0, t / 0.05);
    Cloud(c, ground, 0.8 * fadeIn * (1 - late));
    Cloud(c, rising, 0.8 * fadeIn * (1 - std::clamp((t - 0.3) / (length * 0.55), 0.0, 1.0)));
    // Pieces.
    GenRandom r(7);
    for (int i = 0; i < 5; ++i) {
        const double a = MidAngle(i);
        const bool low = std::sin(a) > 0.5; // the sliver under the split
        const Point home = {SPLIT.x + std::cos(a) * (low ? 3 : 14), SPLIT.y + std::sin(a) * (low ? 3 : 14)};
        Point v = {std::cos(a) * r.range(30, 42), std::sin(a) * r.range(30, 50) - r.range(75, 95)};
        if (low)
            v = {18, -120};
        const double spin = r.range(2.5, 5.5) * (v.x < 0 ? -1 : 1);
        const double floor = r.range(-2, 8);
        double landed = -1;
        const Point at = Thrown(home, v, g, floor, t, &landed);
        const double turn = spin * (landed < 0 ? t : landed + 0.3 * (1 - std::exp(-(t - landed) * 4)));
        // Once down a piece crumbles to dust.
        const double crumble = std::clamp((t - std::max(landed, 0.5) - 0.08) / 0.32, 0.0, 1.0);
        if (landed >= 0 && t - landed < 0.35)
            Puff(c, at.x, at.y + 2, 3 + 12 * (t - landed), 0.85 * (1 - (t - landed) / 0.35));
        if (crumble >= 1)
            continue;
        c.save();
        c.translate(at.x, at.y);
        c.rotate(turn);
        const double shrink = 1 - 0.5 * crumble;
        c.scale(shrink, shrink);
        c.translate(-home.x, -home.y);
        cairo_push_group(c.cr());
        c.save();
        AboveBreak(c);
        cairo_clip(c.cr());
        PiecePath(c, i);
        cairo_clip(c.cr());
        StoneBody(c, std::max(0.0, 1 - t / 0.5));
        // The broken faces: the crack edges outlined, fresh stone beside them.
        c.blob(SILHOUETTE);
        cairo_clip(c.cr());
        PiecePath(c, i);
        c.stroke(STONE_INSIDE, 3.0);
        AboveBreak(c);
        c.stroke(STONE_INSIDE, 3.0);
        PiecePath(c, i);
        c.stroke(EDGE, 1.3);
        AboveBreak(c);
        c.stroke(EDGE, 1.3);
        // Cracks still glowing as the piece leaves.
        if (t < 0.25) {
            PiecePath(c, i);
            c.stroke(RUNE_CORE.withAlpha(static_cast<float>(1 - t / 0.25)), 2.2);
        }
        c.restore();
        cairo_pop_group_to_source(c.cr());
        cairo_paint_with_alpha(c.cr(), 1 - crumble);
        c.restore();
        if (crumble > 0)
            Puff(c, at.x, at.y - 1, 4 + 5 * crumble, 0.8 * (1 - crumble));
    }
    // Chips.
    for (int i = 0; i < 16; ++i) {
        const double a = r.range(-M_PI * 0.95, -M_PI * 0.05) + (i % 4 == 0 ? M_PI * 0.5 : 0);
        const double speed = r.range(60, 100);
        const Point p0 = {r.range(-10, 10), r.range(-40, -20)};
        const Point v = {std::cos(a) * speed, std::sin(a) * speed - 40};
        double landed = -1;
        const Point at = Thrown(p0, v, g, r.range(-1, 7), t, &landed);
        const double fade = 1 - std::clamp((t - 0.35) / 0.4, 0.0, 1.0);
        const double s = r.range(1.3, 2.3);
        if (fade <= 0)
            continue;
        c.save();
        c.translate(at.x, at.y);
        c.rotate(a + (landed < 0 ? t : landed) * 9);
        Chip(c, s, i % 3 ? STONE : STONE_INSIDE, fade);
        c.restore();
    }
    // The flash as it breaks.
    if (t < 0.3)
        Flash(c, SPLIT.x, SPLIT.y + 6, 16 + 70 * t, 1 - t / 0.3, 12, t * 2);
    // Motes of the rune light leaving the stump.
    for (int i = 0; i < 6; ++i) {
        const double k = (t - 0.15 - i * 0.08) / 0.8;
        if (k <= 0 || k >= 1)
            continue;
        GenIcons::sparkle(c, -12 + i * 5 + std::sin(k * 6 + i) * 3, -22 - k * 44, 1.2 + 1.4 * std::sin(k * M_PI),
                          RUNE_CORE.withAlpha(static_cast<float>(std::sin(k * M_PI))));
    }
}

} // namespace

namespace GenLooks
{

// The stone gate, standing on the ground 6 rows above the frame's bottom,
// its middle on the frame's middle so that a burst centred on the picture
// lands on the stone. model=stand: frame 0 the broken stump, frames 1 on the
// standing stone (loop from 1); model=break: the top flying apart over the
// frames, drawn over the stump in a frame of its own, the stone's middle on
// that frame's middle too.
bool StoneGate(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double W = c.width(), H = c.height();
    if (p.model == "stand") {
        if (W < 44 || H < 64) {
            error = "the standing stone needs a frame of at least 44x64";
            return false;
        }
        c.save();
        c.translate(W / 2, H / 2 - (STONE_TOP / 2));
        if (p.variant == 0)
            Stump(c, 0.5);
        else
            Standing(c, p.frameCount > 1 ? (p.variant - 1.0) / (p.frameCount - 1) : 0);
        c.restore();
        return true;
    }
    if (p.model == "break") {
        if (W < 120 || H < 100) {
            error = "the breaking stone needs a frame of at least 120x100";
            return false;
        }
        // The frame's seconds come from the manifest's delay: 50 ms a frame.
        const double dt = 0.05, length = p.frameCount * dt;
        c.save();
        c.translate(W / 2, H / 2 - (STONE_TOP / 2));
        Break(c, p.variant * dt, length);
        c.restore();
        return true;
    }
    error = "a stone gate's model is stand or break";
    return false;
}

// Chips, dust and a flash of a bursting stone. The hero sprite puts this
// frame at (32, 16) of its own: the burst's centre (26, 23.5) then lies on
// the stone he holds up, at (58, 39.5) of the hero's frame. The stone gate
// centres it on its own picture.
bool StoneBurst(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const int n = std::max(p.frameCount, 1);
    const double t = (p.variant + 1.0) / n;
    const double cx = 26, cy = 23.5;
    const double k = 1 - std::exp(-t * 4);
    GenRandom r(11);
    std::vector<Ball> dust = {{cx, cy + 2 * t, 3 + 5 * k}};
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * M_PI / 7 + r.range(-0.3, 0.3);
        const double reach = r.range(8, 12) * k + 2;
        dust.push_back(
            {cx + std::cos(a) * reach, cy + std::sin(a) * reach * 0.8 + 3 * t, r.range(2, 3) + r.range(4, 6) * k});
    }
    Cloud(c, dust, 0.75 * (1 - std::clamp((t - 0.3) / 0.7, 0.0, 1.0)));
    if (t < 0.4)
        Flash(c, cx, cy, 8 + t * 40, 1 - t / 0.4, 8, 0.3);
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * M_PI / 10 + r.range(-0.25, 0.25), v = r.range(17, 22);
        const double x = cx + std::cos(a) * v * k, y = cy + std::sin(a) * v * k + 12 * t * t;
        c.save();
        c.translate(x, y);
        c.rotate(a + t * 6);
        Chip(c, r.range(1.8, 2.8) * (1 - 0.3 * t), CHIP, 1 - std::max(0.0, (t - 0.55) / 0.45) * 0.9);
        c.restore();
    }
    return true;
}

} // namespace GenLooks
