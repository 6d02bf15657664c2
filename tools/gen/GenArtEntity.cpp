// Things standing on the map: decorations, the arrival portal, start pads,
// exit gates, chests, free-island stones, pets in their jars, floating items
// and decorations on the water. Pictures stand on a ground point 4 rows above
// their bottom edge, centred, unless said.
#include <algorithm>
#include <cmath>

#include "tools/gen/GenArtIcons.h"
#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenLooks.h"
#include "tools/gen/GenPalette.h"
#include "tools/gen/GenUiKit.h"

namespace
{

double Wave(double t, double k = 1)
{
    // One full sine wave per unit of t, or k waves: a phase running from 0 to 1 over the frames
    // comes back to where it started, so loops close without a jump.
    return std::sin(t * 2 * M_PI * k);
}

void Shadow(GenCanvas& c, double cx, double y, double rx)
{
    // A flat ellipse, 30% as tall as it is wide, in 25% black.
    c.ellipse(cx, y, rx, rx * 0.3);
    c.fill(GenColour{0, 0, 0, 0.25f});
}

void Rune(GenCanvas& c, double cx, double cy, double s, const GenColour& colour, int which, double width = 1.3)
{
    // which % 4 picks one of four glyphs; a negative which leaves a negative remainder and falls
    // to the default glyph.
    switch (which % 4) {
    case 0:
        c.poly({cx - s * 0.3, cy - s, cx - s * 0.3, cy + s}, false);
        c.stroke(colour, width);
        c.poly({cx - s * 0.3, cy - s, cx + s * 0.5, cy - s * 0.4, cx - s * 0.3, cy + s * 0.1}, false);
        c.stroke(colour, width);
        break;
    case 1:
        c.poly({cx - s * 0.5, cy - s, cx + s * 0.5, cy, cx - s * 0.5, cy + s}, false);
        c.stroke(colour, width);
        break;
    case 2:
        c.poly({cx, cy - s, cx, cy + s}, false);
        c.stroke(colour, width);
        c.poly({cx - s * 0.6, cy - s * 0.3, cx + s * 0.6, cy + s * 0.3}, false);
        c.stroke(colour, width);
        break;
    default:
        c.poly({cx - s * 0.5, cy + s, cx - s * 0.5, cy - s, cx + s * 0.5, cy + s, cx + s * 0.5, cy - s}, false);
        c.stroke(colour, width);
        break;
    }
}

// ---- decorations -----------------------------------------------------------

void Tree(GenCanvas& c, const GenPalette& pal, double cx, double ground, double h, double t, int kind)
{
    // The shadow is 30% of the tree's height across.
    Shadow(c, cx, ground, h * 0.3);
    // Only kind 3, the bare tree, gets a darker trunk.
    GenColour trunk = kind == 3 ? pal.wood.shaded(-0.3f) : pal.wood;
    // The trunk tapers from 6 px wide at the ground to 4 px at 45% of the height.
    c.poly({cx - 3, ground, cx - 2, ground - h * 0.45, cx + 2, ground - h * 0.45, cx + 3, ground});
    c.toon(trunk, pal.outline, 1.1);
    // The crown sways at most 0.8 px and makes one sway per loop.
    double sway = Wave(t) * 0.8;
    double top = ground - h;
    if (kind == 0) { // round leafy
        // Only every other point of the crown's outline gets the sway, so the crown wobbles
        // instead of sliding sideways.
        c.blob({cx - h * 0.32 + sway, top + h * 0.42, cx - h * 0.22, top + h * 0.12, cx + sway, top, cx + h * 0.25,
                top + h * 0.1, cx + h * 0.34 + sway, top + h * 0.4, cx + h * 0.2, top + h * 0.62, cx - h * 0.18,
                top + h * 0.64});
        c.toon(pal.leaf, pal.outline, 1.2, 2.0, 2.0);
        // A fixed seed puts the four fruit dots in the same places on every frame and every tree,
        // so they do not flicker between frames.
        GenRandom r(5);
        for (int i = 0; i < 4; ++i) {
            c.circle(cx + r.range(-h * 0.2, h * 0.2), top + r.range(h * 0.15, h * 0.5), 1.6);
            c.toon(pal.accent, pal.outline, 0.7, 0.5, 0.5);
        }
    } else if (kind == 1) { // pine with snow (or plain)
        for (int l = 0; l < 3; ++l) {
            // Three tiers, each 20% of the height lower and wider than the last: half widths
            // 0.16h, 0.26h and 0.36h.
            double y0 = top + l * h * 0.2, w = h * (0.16 + 0.1 * l);
            // The tip of each lower tier sways less (by 1, 0.7 and 0.4 of the sway), so the top
            // bends most.
            c.poly({cx + sway * (1 - l * 0.3), y0, cx + w, y0 + h * 0.3, cx - w, y0 + h * 0.3});
            c.toon(pal.leaf, pal.outline, 1.1, 1.4, 1.4);
            // World 2's palette adds a snow cap on each tier.
            if (pal.world == 2) {
                c.poly({cx + sway, y0 + 1, cx + w * 0.5, y0 + h * 0.14, cx - w * 0.5, y0 + h * 0.14});
                c.fill(GenColour{1, 1, 1, 0.95f});
            }
        }
    } else if (kind == 2) { // crystal tree: faceted shards
        for (int i = -1; i <= 1; ++i) {
            double x = cx + i * h * 0.18;
            // The outer two shards start 18% of the height lower than the middle one.
            double y0 = top + std::abs(i) * h * 0.18;
            c.poly({x - h * 0.09, top + h * 0.5, x, y0, x + h * 0.09, top + h * 0.5});
            c.toon(pal.accent.mixed(pal.grassLight, 0.3f), pal.outline, 1.0, 1.2, 1.2);
        }
        // The glow pulses between alpha 0.15 and 0.35 once per loop.
        c.glow(cx, top + h * 0.3, h * 0.4, pal.accent.withAlpha(static_cast<float>(0.25 + 0.1 * Wave(t))));
    } else if (kind == 3) { // bare or charred branches
        // branches from the trunk's top (0.55 of the height down) outwards;
        // points are fractions of the height from the top
        struct Branch {
            double x0, y0, x1, y1, w;
        };
        const Branch branches[] = {
            {0, 0.55, -0.22, 0.14, 2.2}, {-0.22, 0.14, -0.3, 0.0, 1.4}, {-0.22, 0.14, -0.08, 0.02, 1.2},
            {0, 0.5, 0.2, 0.22, 2.0},    {0.2, 0.22, 0.32, 0.1, 1.3},   {0.2, 0.22, 0.12, 0.06, 1.1},
            {0, 0.55, 0.02, 0.05, 1.6},  {-0.1, 0.35, -0.32, 0.3, 1.0},
        };
        // Two passes: first every branch in a wide outline stroke, then every branch in the trunk
        // colour, so no branch's outline is drawn across another branch.
        for (int pass = 0; pass < 2; ++pass)
            for (const Branch& b : branches) {
                // A branch's tip sways in proportion to how low it starts (b.y0), so branches from
                // the trunk move most.
                c.line(cx + b.x0 * h, top + b.y0 * h, cx + b.x1 * h + sway * 0.5 * b.y0, top + b.y1 * h);
                c.stroke(pass == 0 ? pal.outline : trunk, pass == 0 ? b.w + 1.8 : b.w);
            }
        // World 5 gets a pulsing ember on the trunk instead of the two leaves.
        if (pal.world == 5) {
            c.glow(cx + h * 0.1, ground - h * 0.4, 3, pal.accent.withAlpha(static_cast<float>(0.7 + 0.3 * Wave(t))));
        } else {
            c.ellipse(cx - h * 0.28, top + h * 0.02, 2.5, 1.5);
            c.toon(pal.leaf, pal.outline, 0.8);
            c.ellipse(cx + h * 0.3, top + h * 0.1, 2.2, 1.3);
            c.toon(pal.leaf, pal.outline, 0.8);
        }
    } else { // cloud tree: puffs on a thin stem
        for (int i = 0; i < 4; ++i) {
            // Four puffs 0.13h apart; the second and fourth sit 0.08h higher.
            c.circle(cx + (i - 1.5) * h * 0.13 + sway, top + h * 0.3 + (i % 2 ? -h * 0.08 : 0), h * 0.17);
            c.toon(GenColour{1, 1, 1, 1}, pal.outline.withAlpha(0.7f), 1.0, 1.2, 1.2);
        }
    }
}

void Bush(GenCanvas& c, const GenPalette& pal, double cx, double ground, double t, bool berries)
{
    Shadow(c, cx, ground, 9);
    // The bush sways half a pixel at most; only its top points move.
    double s = Wave(t) * 0.5;
    c.blob({cx - 10, ground - 1, cx - 11, ground - 7, cx - 6 + s, ground - 12, cx + s, ground - 14, cx + 6 + s,
            ground - 12, cx + 11, ground - 7, cx + 10, ground - 1});
    c.toon(pal.leaf, pal.outline, 1.1, 1.6, 1.6);
    // World 2 lays a white frost cap over the top of the bush.
    if (pal.world == 2) { // frosted
        c.blob({cx - 9, ground - 8, cx - 6 + s, ground - 12, cx + s, ground - 14, cx + 6 + s, ground - 12, cx + 9,
                ground - 8, cx + 3, ground - 9.5, cx - 3, ground - 9});
        c.fill(GenColour{1, 1, 1, 0.95f});
    }
    if (berries)
        for (int i = 0; i < 4; ++i) {
            // Four berries 4 px apart, the second and fourth 3 px higher.
            c.circle(cx - 6 + i * 4, ground - 7 - (i % 2) * 3, 1.4);
            c.toon(pal.accent, pal.outline, 0.6, 0.4, 0.4);
        }
}

void Rock(GenCanvas& c, const GenPalette& pal, double cx, double ground, int kind)
{
    Shadow(c, cx, ground, 10);
    // Crystals return early, so they never get the world 2 snow or a rune.
    if (kind == 1) { // spiky crystals
        for (int i = -1; i <= 1; ++i) {
            // The middle crystal is 16 px tall, the two outer ones 11 px.
            double x = cx + i * 5, hgt = 16 - std::abs(i) * 5;
            c.poly({x - 3.5, ground, x - 1, ground - hgt, x + 1.5, ground - hgt + 2, x + 3.5, ground});
            c.toon((i == 0 ? pal.accent : pal.accent2).mixed(pal.grassLight, 0.25f), pal.outline, 1.0, 1.2, 1.2);
        }
        return;
    }
    // Rune rocks use a mossy mix of dark grass and soil; plain rocks use the palette's stone.
    GenColour col = kind == 2 ? pal.grassDark.mixed(pal.soil, 0.3f) : pal.stone;
    c.blob({cx - 10, ground, cx - 9, ground - 7, cx - 3, ground - 12, cx + 5, ground - 11, cx + 10, ground - 5, cx + 9,
            ground});
    c.toon(col, pal.outline, 1.1, 1.8, 1.8);
    if (pal.world == 2) {
        c.blob({cx - 7, ground - 8, cx - 3, ground - 12, cx + 5, ground - 11, cx + 8, ground - 7, cx, ground - 8.5});
        c.fill(GenColour{1, 1, 1, 0.95f});
    }
    if (kind == 2)
        Rune(c, cx, ground - 6, 3.5, pal.accent, 1);
}

void Flowers(GenCanvas& c, const GenPalette& pal, double cx, double ground, double t)
{
    for (int i = 0; i < 3; ++i) {
        // Three stems 7 px apart; each sways 0.3 of a loop behind the last, so they move out of
        // step.
        double x = cx - 7 + i * 7, s = Wave(t + i * 0.3) * 0.8;
        // The middle flower stands 4 px taller, and is drawn in accent2 instead of accent.
        double top = ground - 9 - (i % 2) * 4;
        c.line(x, ground, x + s, top);
        c.stroke(pal.leaf.shaded(-0.2f), 1.3);
        for (int k = 0; k < 5; ++k) {
            // Five petals 72 degrees apart on a 2 px circle around the head.
            double a = k * 2 * M_PI / 5;
            c.circle(x + s + 2 * std::cos(a), top + 2 * std::sin(a), 1.5);
            c.fill(i == 1 ? pal.accent2 : pal.accent);
        }
        c.circle(x + s, top, 1.1);
        c.fill(GenColour::rgb(255, 240, 150));
    }
}

void Mushrooms(GenCanvas& c, const GenPalette& pal, double cx, double ground, double t, bool glow)
{
    Shadow(c, cx, ground, 8);
    for (int i = 0; i < 2; ++i) {
        // A tall mushroom left of centre (13 px stem, 6.5 px cap) and a short one right of it (8
        // px stem, 4.5 px cap).
        double x = cx + (i ? 5 : -3), hgt = i ? 8 : 13, r = i ? 4.5 : 6.5;
        c.roundRect(x - 1.6, ground - hgt, 3.2, hgt, 1.2);
        c.toon(GenColour::rgb(244, 236, 214), pal.outline, 1.0);
        if (glow)
            c.glow(x, ground - hgt, r * 2, pal.accent.withAlpha(static_cast<float>(0.35 + 0.15 * Wave(t, 1 + i))));
        cairo_new_path(c.cr());
        // The arc from pi to 2 pi is the upper half of the circle in cairo's y-down space, which
        // closes into a dome cap.
        cairo_arc(c.cr(), x, ground - hgt + 1, r, M_PI, 2 * M_PI);
        cairo_close_path(c.cr());
        c.toon(glow ? pal.accent : pal.accent2.mixed(GenColour::rgb(220, 60, 50), 0.6f), pal.outline, 1.0);
        c.circle(x - r * 0.4, ground - hgt - r * 0.4, 1);
        c.fill(GenColour{1, 1, 1, 0.9f});
    }
}

void Reeds(GenCanvas& c, const GenPalette& pal, double cx, double ground, double t)
{
    for (int i = 0; i < 5; ++i) {
        // Five stalks 4 px apart, each 0.2 of a loop out of step with the last, swaying up to 1.5
        // px.
        double x = cx - 8 + i * 4, s = Wave(t + i * 0.2) * 1.5;
        // Heights cycle 14, 18, 22 px above the ground.
        double top = ground - 14 - (i % 3) * 4;
        // Each stalk is drawn twice, a wide outline and then a narrower leaf-coloured line, so the
        // stalks get a dark edge.
        c.line(x, ground, x + s, top);
        c.stroke(pal.outline, 2.6);
        c.line(x, ground, x + s, top);
        c.stroke(pal.leaf, 1.4);
        // Only stalks 0, 2 and 4 get a brown head.
        if (i % 2 == 0) {
            c.ellipse(x + s, top + 2, 1.6, 3.5);
            c.toon(pal.wood, pal.outline, 0.8);
        }
    }
}

void Stump(GenCanvas& c, const GenPalette& pal, double cx, double ground)
{
    Shadow(c, cx, ground, 9);
    c.roundRect(cx - 7, ground - 10, 14, 10, 2);
    c.toon(pal.wood, pal.outline, 1.1);
    // The top face is a lighter ellipse with an inner ring for the growth rings.
    c.ellipse(cx, ground - 10, 7, 2.5);
    c.toon(pal.wood.shaded(0.3f), pal.outline, 1.0);
    c.ellipse(cx, ground - 10, 3.5, 1.2);
    c.stroke(pal.wood.shaded(-0.2f), 0.8);
}

void Log(GenCanvas& c, const GenPalette& pal, double cx, double ground)
{
    Shadow(c, cx, ground, 11);
    c.roundRect(cx - 11, ground - 8, 20, 7, 3);
    c.toon(pal.wood, pal.outline, 1.1);
    // The cut end is a lighter ellipse at the log's right end; a leaf patch sits on top.
    c.ellipse(cx + 9, ground - 4.5, 2.6, 3.5);
    c.toon(pal.wood.shaded(0.3f), pal.outline, 1.0);
    c.ellipse(cx - 4, ground - 8, 3, 1.3);
    c.fill(pal.leaf);
}

void Snowman(GenCanvas& c, const GenPalette& pal, double cx, double ground)
{
    Shadow(c, cx, ground, 8);
    c.circle(cx, ground - 6, 7);
    c.toon(GenColour{1, 1, 1, 1}, pal.outline, 1.1);
    c.circle(cx, ground - 17, 5);
    c.toon(GenColour{1, 1, 1, 1}, pal.outline, 1.1);
    // The carrot nose points right from the middle of the head.
    c.poly({cx + 1, ground - 17, cx + 6, ground - 16.2, cx + 1, ground - 15.6});
    c.fill(GenColour::rgb(250, 140, 40));
    c.circle(cx - 1.5, ground - 19, 0.8);
    c.fill(pal.outline);
    c.circle(cx + 1.5, ground - 19, 0.8);
    c.fill(pal.outline);
    c.roundRect(cx - 5, ground - 13, 10, 2.4, 1);
    c.fill(GenColour::rgb(220, 60, 60));
    // The hat sits on top of the head, 26 px above the ground.
    c.roundRect(cx - 3.5, ground - 26, 7, 5, 0.8);
    c.toon(GenColour::rgb(70, 60, 80), pal.outline, 1.0);
}

void Obelisk(GenCanvas& c, const GenPalette& pal, double cx, double ground, double t, double h)
{
    Shadow(c, cx, ground, 8);
    // A tapering pillar whose point rises 5 px above h; Decor passes the canvas height less 14 for
    // h.
    c.poly({cx - 6, ground, cx - 4.5, ground - h, cx, ground - h - 5, cx + 4.5, ground - h, cx + 6, ground});
    c.toon(pal.stone, pal.outline, 1.1, 1.6, 1.6);
    // a runs from 0.2 to 1 once per loop and drives both the glow and the two runes.
    float a = static_cast<float>(0.6 + 0.4 * Wave(t));
    c.glow(cx, ground - h * 0.5, 7, pal.accent.withAlpha(0.4f * a));
    Rune(c, cx, ground - h * 0.62, 3, pal.accent.withAlpha(a), 0);
    Rune(c, cx, ground - h * 0.3, 3, pal.accent.withAlpha(a), 2);
}

void Lantern(GenCanvas& c, const GenPalette& pal, double cx, double ground, double t)
{
    Shadow(c, cx, ground, 5);
    // A 24 px pole with the lamp at its top.
    c.roundRect(cx - 1.3, ground - 24, 2.6, 24, 1);
    c.toon(pal.wood, pal.outline, 1.0);
    // The lamp's glow pulses twice per loop.
    c.glow(cx, ground - 24, 10, pal.accent.withAlpha(static_cast<float>(0.35 + 0.15 * Wave(t, 2))));
    c.roundRect(cx - 4, ground - 29, 8, 9, 2);
    c.toon(pal.accent.mixed(GenColour{1, 1, 0.8f, 1}, 0.5f), pal.outline, 1.0);
    c.poly({cx - 5, ground - 29, cx, ground - 33, cx + 5, ground - 29});
    c.toon(pal.metal.shaded(-0.2f), pal.outline, 1.0);
}

void Vent(GenCanvas& c, const GenPalette& pal, double cx, double ground, double t)
{
    Shadow(c, cx, ground, 10);
    c.blob({cx - 10, ground, cx - 6, ground - 7, cx + 6, ground - 7, cx + 10, ground});
    c.toon(pal.soil, pal.outline, 1.1);
    c.ellipse(cx, ground - 6.5, 4.5, 1.6);
    c.fill(pal.accent);
    for (int i = 0; i < 3; ++i) {
        // Each of the three puffs runs its own cycle from 0 to 1, a third of a loop apart, so one
        // is always rising: at t 0.5, puff 1 has k 0.83, stands 23 px above the ground with radius
        // 4.5 and alpha 0.1.
        double k = std::fmod(t + i / 3.0, 1.0);
        c.circle(cx + Wave(k + i) * 2, ground - 8 - k * 18, 2 + k * 3);
        // Each puff fades from alpha 0.6 to 0 as it rises 18 px and grows from radius 2 to 5.
        c.fill(GenColour::rgb(120, 110, 110).withAlpha(static_cast<float>(0.6 * (1 - k))));
    }
    c.glow(cx, ground - 7, 6, pal.accent2.withAlpha(static_cast<float>(0.5 + 0.3 * Wave(t))));
}

void Windmill(GenCanvas& c, const GenPalette& pal, double cx, double ground, double t)
{
    Shadow(c, cx, ground, 7);
    c.poly({cx - 6, ground, cx - 3.5, ground - 24, cx + 3.5, ground - 24, cx + 6, ground});
    c.toon(pal.stone.shaded(0.2f), pal.outline, 1.1);
    c.poly({cx - 5, ground - 24, cx, ground - 30, cx + 5, ground - 24});
    c.toon(pal.accent2, pal.outline, 1.0);
    c.roundRect(cx - 1.5, ground - 8, 3, 8, 1);
    c.fill(pal.wood);
    c.save();
    // The sails turn around the hub 22 px above the ground, a quarter turn per loop; with four
    // sails 90 degrees apart the last frame matches the first.
    c.translate(cx, ground - 22);
    c.rotate(t * M_PI / 2);
    for (int i = 0; i < 4; ++i) {
        // Each sail is rotated a further quarter turn from the previous one.
        c.rotate(M_PI / 2);
        c.poly({-1, 0, -2.2, -13, 2.2, -13, 1, 0});
        c.toon(GenColour::rgb(250, 246, 236), pal.outline, 0.9);
    }
    c.circle(0, 0, 1.6);
    c.fill(pal.outline);
    c.restore();
}

void Post(GenCanvas& c, const GenPalette& pal, double cx, double ground, double t)
{
    // the check-point post: a banner on a pole, a round plaque for the number
    Shadow(c, cx, ground, 6);
    // The pole is 52 px tall; the banner hangs from its top and ripples up to 1.5 px.
    c.roundRect(cx - 1.6, ground - 52, 3.2, 52, 1.2);
    c.toon(pal.wood, pal.outline, 1.0);
    double f = Wave(t) * 1.5;
    c.blob({cx + 1.5, ground - 51, cx + 12, ground - 49 + f, cx + 11, ground - 43 + f, cx + 1.5, ground - 42});
    c.toon(pal.accent2.mixed(GenColour::rgb(230, 60, 60), 0.5f), pal.outline, 1.0);
    c.circle(cx, ground - 53, 2);
    c.toon(pal.metal, pal.outline, 0.9);
    // plaque: the game writes the number at half the height + 11, one pixel
    // left of the middle
    const double py = c.height() / 2.0 + 17;
    c.circle(cx - 1, py, 8.5);
    c.toon(GenColour::rgb(250, 238, 200), pal.outline, 1.2);
    c.circle(cx - 1, py, 6.8);
    c.stroke(pal.wood.withAlpha(0.5f), 0.8);
}

// The warp stone (tip 41): a round standing stone with a glowing spiral,
// sparks circling it; its magic sends Pello across the map.
void WarpStone(GenCanvas& c, const GenPalette& pal, double cx, double ground, double t)
{
    Shadow(c, cx, ground, 10);
    // pulse runs from 0.1 to 1 once per loop and fades the ring, glow and spiral together.
    const float pulse = static_cast<float>(0.55 + 0.45 * Wave(t));
    c.ellipse(cx, ground - 1, 12, 3.2);
    c.stroke(pal.accent.withAlpha(0.5f * pulse), 1.4);
    c.blob({cx - 8, ground, cx - 9, ground - 12, cx - 5, ground - 22, cx + 3, ground - 24, cx + 8, ground - 17, cx + 9,
            ground});
    c.toon(pal.stone.mixed(GenColour::rgb(130, 140, 170), 0.35f), pal.outline, 1.2, 1.8, 1.8);
    c.glow(cx, ground - 12, 9, pal.accent.withAlpha(0.45f * pulse));
    // the spiral, turning with the frames
    cairo_new_path(c.cr());
    for (int i = 0; i <= 28; ++i) {
        // 29 points, 0.42 rad apart, with the radius growing 0.17 px per point to about 5.4 px;
        // the spiral makes one turn per loop and is stretched 15% vertically.
        const double a = t * 2 * M_PI + i * 0.42, r = 0.6 + i * 0.17;
        const double x = cx + std::cos(a) * r, y = ground - 12 + std::sin(a) * r * 1.15;
        if (i == 0)
            cairo_move_to(c.cr(), x, y);
        else
            cairo_line_to(c.cr(), x, y);
    }
    c.stroke(pal.accent.shaded(0.35f).withAlpha(pulse), 1.4);
    for (int i = 0; i < 3; ++i) {
        // Three sparks 120 degrees apart circle the stone on a flat ellipse.
        const double a = t * 2 * M_PI + i * 2 * M_PI / 3;
        GenIcons::sparkle(c, cx + std::cos(a) * 13, ground - 12 + std::sin(a) * 5, 1.8,
                          GenColour{1, 1, 0.9f, static_cast<float>(0.5 + 0.5 * std::sin(a))});
    }
}

void Block(GenCanvas& c, const GenPalette& pal, double cx, double ground)
{
    // the survival block: a rune boulder
    Shadow(c, cx, ground, 11);
    GenColour col = pal.stone.mixed(GenColour::rgb(150, 146, 140), 0.5f);
    c.blob({cx - 11, ground, cx - 12, ground - 12, cx - 7, ground - 22, cx + 3, ground - 24, cx + 11, ground - 16,
            cx + 11, ground});
    c.toon(col, pal.outline, 1.2, 2.2, 2.2);
    // An open zigzag line in a darker tone cut into the boulder's face.
    c.poly({cx - 3, ground - 18, cx + 2, ground - 10, cx - 3, ground - 4}, false);
    c.stroke(col.shaded(-0.35f), 1.6);
}

// ---- helpers of the gates and chests --------------------------------------

void Arch(GenCanvas& c, const GenPalette& pal, double cx, double ground, double w, double h)
{
    // Each pillar is 7 px wide.
    const double pw = 7;
    for (int sd = -1; sd <= 1; sd += 2) {
        // The pillars sit inside the arch's width: for w 50 their centres are at cx - 21.5 and cx
        // + 21.5.
        double x = cx + sd * (w / 2 - pw / 2);
        c.roundRect(x - pw / 2, ground - h + 8, pw, h - 8, 2);
        c.toon(pal.stone, pal.outline, 1.1, 1.6, 1.6);
        // A base block 3 px wider than each pillar, 5 px tall.
        c.roundRect(x - pw / 2 - 1.5, ground - 5, pw + 3, 5, 1.5);
        c.toon(pal.stone.shaded(-0.1f), pal.outline, 1.0);
    }
    cairo_new_path(c.cr());
    // The outer half circle of radius w / 2, then back along an inner one of radius w / 2 - 7,
    // closes into a 7 px band over the pillars.
    cairo_arc(c.cr(), cx, ground - h + 14, w / 2, M_PI, 2 * M_PI);
    cairo_arc_negative(c.cr(), cx, ground - h + 14, w / 2 - pw, 2 * M_PI, M_PI);
    cairo_close_path(c.cr());
    c.toon(pal.stone, pal.outline, 1.1, 1.6, 1.6);
    // The keystone at the top of the arch in the accent colour.
    c.roundRect(cx - 3.5, ground - h + 1, 7, 7, 1.5);
    c.toon(pal.accent, pal.outline, 1.0);
}

void Swirl(GenCanvas& c, double cx, double cy, double rx, double ry, double t, const GenColour& a, const GenColour& b,
           double alpha)
{
    // Everything is clipped to the ellipse; restore at the end ends the clip.
    c.save();
    c.ellipse(cx, cy, rx, ry);
    cairo_clip(c.cr());
    c.ellipse(cx, cy, rx, ry);
    // The radial fill puts b at the centre and a at the edge.
    c.radial(cx, cy, std::max(rx, ry), b.withAlpha(static_cast<float>(alpha)),
             a.withAlpha(static_cast<float>(alpha * 0.9)));
    cairo_fill(c.cr());
    for (int arm = 0; arm < 3; ++arm) {
        cairo_new_path(c.cr());
        // Each of the three arms is 25 points running from the centre (k 0) out to the ellipse (k
        // 1), turning 4 radians along the way; the whole swirl turns once per loop.
        for (int i = 0; i <= 24; ++i) {
            double k = i / 24.0;
            double ang = t * 2 * M_PI + arm * 2 * M_PI / 3 + k * 4;
            double r = k;
            double x = cx + std::cos(ang) * rx * r, y = cy + std::sin(ang) * ry * r;
            if (i == 0)
                cairo_move_to(c.cr(), x, y);
            else
                cairo_line_to(c.cr(), x, y);
        }
        // The arms are white at 0.55 of the swirl's alpha.
        c.stroke(GenColour{1, 1, 1, static_cast<float>(0.55 * alpha)}, 1.6);
    }
    c.restore();
}

void ChestBody(GenCanvas& c, const GenPalette& pal, bool orb, double open, double t)
{
    // The chest is always centred on the canvas with its ground 4 px above the bottom, whatever
    // the frame size.
    const double cx = c.width() / 2.0, ground = c.height() - 4;
    GenColour wood = orb ? GenColour::rgb(60, 90, 170) : pal.wood;
    GenColour band = orb ? GenColour::rgb(200, 220, 250) : pal.metal;
    Shadow(c, cx, ground, 12);
    // inside light when open
    if (open > 0) {
        // The inner light grows from radius 8 closed to 16 fully open, and brightens with it.
        c.glow(cx, ground - 14, 8 + 8 * open,
               (orb ? GenColour::rgb(140, 240, 255) : GenColour::rgb(255, 230, 120))
                   .withAlpha(static_cast<float>(0.9 * open)));
    }
    c.roundRect(cx - 11, ground - 13, 22, 13, 2);
    c.toon(wood, pal.outline, 1.2);
    c.roundRect(cx - 11, ground - 13, 22, 3, 1);
    c.fill(band);
    c.stroke(pal.outline, 0.8);
    // lid: rotates up and back as it opens
    double lidH = 8 * (1 - open) + 2;
    double lift = open * 5;
    c.blob({cx - 11.5, ground - 13 - lift, cx - 10, ground - 13 - lidH - lift, cx, ground - 15 - lidH - lift, cx + 10,
            ground - 13 - lidH - lift, cx + 11.5, ground - 13 - lift});
    c.toon(wood.shaded(0.1f), pal.outline, 1.2);
    // The lock is shown only while the chest is less than half open.
    if (open < 0.5) {
        c.roundRect(cx - 2.5, ground - 15, 5, 5.5, 1);
        c.toon(band, pal.outline, 1.0);
        if (orb) {
            c.circle(cx, ground - 12.5, 1.5);
            c.fill(GenColour::rgb(90, 220, 255));
        }
    }
    // The orb or two coins and the sparkles appear once the chest is more than 30% open, rising
    // and growing with it.
    if (open > 0.3) {
        if (orb)
            GenIcons::item(c, "orb", cx, ground - 16 - open * 6, 12);
        else {
            GenIcons::item(c, "coin", cx - 4, ground - 15 - open * 4, 8, t);
            GenIcons::item(c, "coin", cx + 4, ground - 14 - open * 5, 8, t + 0.3);
        }
        for (int i = 0; i < 3; ++i) {
            double a = t * 6 + i * 2.1;
            GenIcons::sparkle(c, cx + std::cos(a) * 10, ground - 20 - std::sin(a) * 4 - open * 4, 2 * open,
                              GenColour{1, 1, 1, static_cast<float>(open)});
        }
    }
}

// ---- items on the water ---------------------------------------------------

// A ring buoy, hollow: a tile laid on the field shows through the middle of
// the buoy, which the map then draws translucent over it.
void Buoy(GenCanvas& c, const GenPalette& pal, double cx, double cy, const GenColour& col)
{
    // A foam ring on the water under the buoy.
    c.ellipse(cx, cy + 7, 11.5, 3);
    c.stroke(pal.foam.withAlpha(0.6f), 1.0);
    cairo_new_path(c.cr());
    // The outer circle of radius 11.5 and, as its own sub-path, the inner circle of radius 7.8
    // drawn the other way round: under cairo's default winding fill rule the middle stays empty.
    cairo_arc(c.cr(), cx, cy, 11.5, 0, 2 * M_PI);
    cairo_new_sub_path(c.cr());
    cairo_arc_negative(c.cr(), cx, cy, 7.8, 2 * M_PI, 0);
    c.radial(cx - 3, cy - 4, 14, col.shaded(0.35f), col.shaded(-0.2f));
    cairo_fill_preserve(c.cr());
    c.stroke(col.shaded(-0.45f), 1.0);
    // the buoy's white bands
    for (int i = 0; i < 4; ++i) {
        // Four bands at 45, 135, 225 and 315 degrees, each 0.44 rad long, stroked at radius 9.65,
        // midway between the inner and outer edge, 3.4 px wide across the 3.7 px ring.
        const double a = M_PI / 4 + i * M_PI / 2;
        cairo_new_path(c.cr());
        cairo_arc(c.cr(), cx, cy, 9.65, a - 0.22, a + 0.22);
        c.stroke(GenColour{1, 1, 1, 0.85f}, 3.4);
    }
    cairo_new_path(c.cr());
}

} // namespace

namespace GenLooks
{

bool Decor(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    GenPalette pal = paletteOf(p);
    const std::string& m = p.model;
    // Decorations stand on a ground 4 px above the bottom, centred.
    const double cx = c.width() / 2.0, ground = c.height() - 4.0, t = phase(p);
    // "marker" draws nothing and succeeds.
    if (m == "marker")
        return true; // an invisible marker
    if (m == "blockGlow") {
        // The survival block's rune glow in the colour of the chosen world.
        GenPalette wp = GenPalette::forWorld(p.variant % 6);
        c.glow(cx, c.height() / 2.0, c.width() * 0.45, wp.accent.withAlpha(0.55f));
        Rune(c, cx, c.height() / 2.0, 4, wp.accent.shaded(0.3f), p.variant, 1.8);
        return true;
    }
    if (m == "block")
        Block(c, pal, cx, ground);
    else if (m == "post")
        Post(c, pal, cx, ground, t);
    else if (m == "warpStone")
        WarpStone(c, pal, cx, ground, t);
    else if (m == "tree")
        Tree(c, pal, cx, ground, c.height() - 8, t, 0);
    else if (m == "pine")
        Tree(c, pal, cx, ground, c.height() - 8, t, 1);
    else if (m == "crystalTree")
        Tree(c, pal, cx, ground, c.height() - 8, t, 2);
    else if (m == "deadTree")
        Tree(c, pal, cx, ground, c.height() - 8, t, 3);
    else if (m == "cloudTree")
        Tree(c, pal, cx, ground, c.height() - 8, t, 4);
    else if (m == "bush")
        Bush(c, pal, cx, ground, t, false);
    else if (m == "berryBush")
        Bush(c, pal, cx, ground, t, true);
    else if (m == "rock")
        Rock(c, pal, cx, ground, 0);
    else if (m == "crystals")
        Rock(c, pal, cx, ground, 1);
    else if (m == "runeRock")
        Rock(c, pal, cx, ground, 2);
    else if (m == "flowers")
        Flowers(c, pal, cx, ground, t);
    else if (m == "mushrooms")
        Mushrooms(c, pal, cx, ground, t, false);
    else if (m == "glowShrooms")
        Mushrooms(c, pal, cx, ground, t, true);
    else if (m == "reeds")
        Reeds(c, pal, cx, ground, t);
    else if (m == "stump")
        Stump(c, pal, cx, ground);
    else if (m == "log")
        Log(c, pal, cx, ground);
    else if (m == "snowman")
        Snowman(c, pal, cx, ground);
    else if (m == "obelisk")
        Obelisk(c, pal, cx, ground, t, c.height() - 14);
    else if (m == "lantern")
        Lantern(c, pal, cx, ground, t);
    else if (m == "vent")
        Vent(c, pal, cx, ground, t);
    else if (m == "windmill")
        Windmill(c, pal, cx, ground, t);
    else {
        // Any model not listed above is an error.
        error = "unknown decoration '" + m + "'";
        return false;
    }
    return true;
}

// The arrival and departure portal: model intro (opens), loop, end (closes).
bool Portal(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // The portal's centre is 26 px above the bottom of the frame.
    const double t = phase(p), cx = c.width() / 2.0, cy = c.height() - 26.0;
    double open;
    // intro opens from 1 / frameCount on its first frame to 1 on its last: with 8 frames, frame 0
    // is 0.125 open; end runs the same steps down to 0.
    if (p.model == "intro")
        open = (p.variant + 1.0) / p.frameCount;
    else if (p.model == "loop")
        open = 1;
    else if (p.model == "end")
        open = 1 - (p.variant + 1.0) / p.frameCount;
    else {
        error = "a portal's model is intro, loop or end";
        return false;
    }
    const GenColour a = GenColour::rgb(60, 110, 230), b = GenColour::rgb(200, 250, 255);
    // The sine eases the opening: fast at first, slowing as it reaches full size.
    double e = std::sin(std::clamp(open, 0.0, 1.0) * M_PI / 2);
    c.glow(cx, cy, 28 * e + 2, GenColour::rgb(140, 220, 255).withAlpha(static_cast<float>(0.5 * e)));
    c.ellipse(cx, c.height() - 3.0, 16 * e, 4 * e);
    c.fill(GenColour::rgb(150, 230, 255).withAlpha(static_cast<float>(0.5 * e)));
    // Under 2% open the swirl and rim are skipped; only the glow, the ground glint and the
    // sparkles show.
    if (e > 0.02) {
        Swirl(c, cx, cy, 17 * e, 24 * e, t, a, b, e);
        c.ellipse(cx, cy, 17 * e, 24 * e);
        c.stroke(GenColour::rgb(255, 240, 150).withAlpha(static_cast<float>(e)), 1.8);
    }
    for (int i = 0; i < 6; ++i) {
        double ang = t * 2 * M_PI + i * M_PI / 3;
        // Six sparkles 60 degrees apart circle the portal on an ellipse 22 by 28 px at full size,
        // shrinking with it.
        double x = cx + std::cos(ang) * 22 * e, y = cy + std::sin(ang) * 28 * e;
        GenIcons::sparkle(c, x, y, 1.5 + 1.5 * e, GenColour{1, 1, 0.85f, static_cast<float>(e)});
    }
    return true;
}

// The begin gate of an exit map: a carved stone disc with a glowing ring of
// runes where the hero starts.
bool StartPad(GenCanvas& c, const GenLookParams& p, std::string&)
{
    GenPalette pal = paletteOf(p);
    const double cx = c.width() / 2.0, cy = c.height() - 10.0, t = phase(p);
    // glow runs from 0.3 to 1 once per loop.
    const float glow = static_cast<float>(0.65 + 0.35 * Wave(t));
    // A dark disc 3 px lower than the lit top face gives the pad its thickness.
    c.ellipse(cx, cy + 3, 18, 6.5);
    c.source(pal.stone.shaded(-0.45f));
    cairo_fill_preserve(c.cr());
    c.stroke(pal.outline, 1.0);
    c.ellipse(cx, cy, 18, 6.5);
    c.toon(pal.stone.shaded(0.1f), pal.outline, 1.1, 1.0, 1.0);
    c.glow(cx, cy, 16, pal.accent.withAlpha(0.35f * glow));
    c.ellipse(cx, cy, 13, 4.4);
    c.stroke(pal.accent.shaded(-0.2f).withAlpha(glow), 1.6);
    c.ellipse(cx, cy, 6, 2);
    c.stroke(pal.accent.withAlpha(glow), 1.0);
    for (int i = 0; i < 8; ++i) {
        // Eight rune marks 45 degrees apart turn an eighth of a turn per loop, so the last frame
        // matches the first.
        double a = i * M_PI / 4 + t * M_PI / 4;
        double x = cx + std::cos(a) * 9.5, y = cy + std::sin(a) * 3.3;
        c.line(x - 0.8, y - 0.8, x + 0.8, y + 0.8);
        c.stroke(pal.accent.shaded(0.4f).withAlpha(glow), 1.1);
    }
    // One sparkle makes a full circle over the ring each loop.
    GenIcons::sparkle(c, cx + std::cos(t * 2 * M_PI) * 13, cy - 4 + std::sin(t * 2 * M_PI) * 3, 2,
                      GenColour{1, 1, 1, glow});
    return true;
}

// The exit gate: a stone arch over a swirling passage (two cells wide), 50 x
// 60, standing in the middle of its picture 4 above the bottom. The map's
// picture is wider than the arch: the won map's two fires are placed 103
// apart by the gate picture's corner, so the arch stands between them.
bool ExitGate(GenCanvas& c, const GenLookParams& p, std::string&)
{
    GenPalette pal = paletteOf(p);
    const double cx = c.width() / 2.0, ground = c.height() - 4.0, t = phase(p);
    // The arch is 50 by 60 px, or smaller on a frame too small for it.
    const double w = std::min(50.0, c.width() - 10.0), h = std::min(60.0, c.height() - 8.0);
    Shadow(c, cx, ground, w / 2);
    c.save();
    // The clip is the opening under the arch: a half circle of the arch's inner radius with
    // straight sides down to the ground, so the gradient and swirl fill only the passage.
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), cx, ground - h + 14, w / 2 - 7, M_PI, 2 * M_PI);
    cairo_line_to(c.cr(), cx + w / 2 - 7, ground);
    cairo_line_to(c.cr(), cx - w / 2 + 7, ground);
    cairo_close_path(c.cr());
    cairo_clip(c.cr());
    c.linear(0, ground - h, 0, ground, pal.accent.shaded(0.3f), GenColour::rgb(60, 110, 230));
    cairo_paint(c.cr());
    Swirl(c, cx, ground - h * 0.45, w / 2 - 6, h * 0.55, t, pal.accent, GenColour{1, 1, 1, 1}, 0.75);
    c.restore();
    // The arch is drawn after restore, outside the clip, over the passage's edges.
    Arch(c, pal, cx, ground, w, h);
    for (int i = 0; i < 3; ++i) {
        // Three sparkles a third of a loop apart rise up the passage, fading in and out with sin(k
        // pi).
        double k = std::fmod(t + i / 3.0, 1.0);
        GenIcons::sparkle(c, cx - 8 + i * 8, ground - 6 - k * (h - 18), 1.8,
                          GenColour{1, 1, 1, static_cast<float>(std::sin(k * M_PI))});
    }
    return true;
}

// Chests: frames 0 and 1 closed (the map shows frame 1), then opening.
bool Chest(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    GenPalette pal = paletteOf(p);
    if (p.model != "treasure" && p.model != "orb") {
        error = "a chest's model is treasure or orb";
        return false;
    }
    // Frames 0 and 1 are closed; from frame 2 the lid opens by (frame - 1) / (frameCount - 4),
    // capped at 1: with 8 frames, frame 2 is 0.25 open, frame 3 0.5, frame 5 and later fully open.
    double open = p.variant < 2 ? 0 : std::min(1.0, (p.variant - 1.0) / std::max(1, p.frameCount - 4));
    ChestBody(c, pal, p.model == "orb", open, phase(p));
    return true;
}

// The key stone of a free island: a standing stone with a key carved in it,
// dark at frame 0, then it wakes and shines (the island sinks away).
bool FreeMarker(GenCanvas& c, const GenLookParams& p, std::string&)
{
    GenPalette pal = paletteOf(p);
    const double cx = c.width() / 2.0, ground = c.height() - 4.0;
    // k runs from 0 on the first frame to 1 on the last; a single frame stays dark.
    const double k = p.frameCount > 1 ? static_cast<double>(p.variant) / (p.frameCount - 1) : 0;
    Shadow(c, cx, ground, 9);
    if (k > 0)
        c.glow(cx, ground - 18, 6 + 14 * k, pal.accent.withAlpha(static_cast<float>(0.6 * k)));
    c.poly({cx - 7, ground, cx - 6, ground - 24, cx - 2, ground - 30, cx + 4, ground - 28, cx + 7, ground - 20, cx + 7,
            ground});
    c.toon(pal.stone.mixed(pal.soil, 0.2f), pal.outline, 1.2, 1.8, 1.8);
    // the key: its bow, its shank and two teeth, cut dark and lit as it wakes
    const GenColour cut = pal.outline.mixed(pal.stone, 0.35f);
    const GenColour lit = pal.accent.shaded(0.3f);
    // The key is drawn twice: a wide dark cut first, then a narrower lit line at alpha k on top.
    for (int pass = 0; pass < 2; ++pass) {
        const GenColour ink = pass == 0 ? cut : lit.withAlpha(static_cast<float>(k));
        const double wd = pass == 0 ? 2.2 : 1.3;
        c.circle(cx, ground - 21, 3.2);
        c.stroke(ink, wd);
        c.line(cx, ground - 17.8, cx, ground - 6);
        c.stroke(ink, wd);
        c.poly({cx, ground - 9.5, cx + 3.5, ground - 9.5}, false);
        c.stroke(ink, wd);
        c.poly({cx, ground - 6.5, cx + 3, ground - 6.5}, false);
        c.stroke(ink, wd);
    }
    if (k > 0.3)
        for (int i = 0; i < 4; ++i) {
            // Four sparkles whose angle moves with k, so they circle the stone from frame to
            // frame.
            double a = k * 8 + i * M_PI / 2;
            GenIcons::sparkle(c, cx + std::cos(a) * 11, ground - 18 + std::sin(a) * 8, 1.8 * k,
                              GenColour{1, 1, 1, static_cast<float>(k)});
        }
    return true;
}

// A pet's own picture: model is its name; frame 1 blinks.
bool Pet(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // Only the last frame blinks, and only when there is more than one frame.
    bool blink = p.frameCount > 1 && p.variant == p.frameCount - 1;
    // The pet is 80% of the frame height tall and stands 2 px above the bottom.
    if (!GenIcons::critter(c, p.model, c.width() / 2.0, c.height() - 2.0, c.height() * 0.8, blink, false)) {
        error = "unknown pet '" + p.model + "'";
        return false;
    }
    return true;
}

// The jar that holds a pet: part=main (frame 0 held, then the jar shakes,
// the lid flies off, the pet leaps out glad and vanishes in sparkles, and the
// jar is left open and empty: where a freed pet stays on the map, it is the
// map's own pet picture),
// part=action (the jar wobbles, the pet knocks), part=seal (the glowing seal
// over the lid). The jar stands at (24, 50) of a 48 x 56 frame.
bool Pot(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    GenPalette pal = paletteOf(p);
    // The jar's position is fixed at (24, 50) whatever the frame size; only the seal uses the
    // frame's centre.
    const double cx = 24, bottom = 50;
    const std::string& part = p.part;
    if (part == "seal") {
        double t = phase(p);
        const double sx = c.width() / 2.0, sy = c.height() / 2.0;
        c.glow(sx, sy, c.width() * 0.45, pal.accent.withAlpha(static_cast<float>(0.4 + 0.2 * Wave(t))));
        for (int i = 0; i < 3; ++i) {
            double a = t * 2 * M_PI + i * 2 * M_PI / 3;
            GenIcons::sparkle(c, sx + std::cos(a) * 9, sy + std::sin(a) * 4, 2, GenColour{1, 1, 0.9f, 1});
        }
        return true;
    }
    if (part != "main" && part != "action") {
        error = "a pot's part is main, action or seal";
        return false;
    }
    const int f = p.variant;
    // leap stays -1 unless the pet has left the jar, and the leaping pet is drawn only for leap 0
    // to 1.
    double wobble = 0, lidUp = 0, petY = 0, magic = 0, leap = -1;
    bool inside = true;
    if (part == "action") {
        // The action part wobbles up to 0.12 rad and bounces the pet up to 3 px, twice per loop.
        wobble = Wave(phase(p), 2) * 0.12;
        petY = -std::fabs(Wave(phase(p), 2)) * 3;
    } else if (f >= 1) {
        // 1-3 shake, 4-5 the lid flies, 5-8 the pet leaps out and vanishes,
        // then the jar's magic fades away in sparkles
        if (f <= 3)
            wobble = (f % 2 ? 0.15 : -0.15);
        // The lid rises half way on frame 4 and is fully off from frame 5.
        if (f >= 4)
            lidUp = std::min(1.0, (f - 3) / 2.0);
        if (f >= 5) {
            inside = false;
            // The pet leaps over frames 5 (0) to 8 (1) and is gone from frame 9; the jar's magic
            // fades from 1 at frame 5 to 0 at frame 11.
            leap = (f - 5) / 3.0;
            magic = std::max(0.0, 1.0 - (f - 5) / 6.0);
        }
    }
    // The jar is drawn in two halves: the back (shadow and glass tint) before the pet and the
    // front (outline, shine, band) after, so the pet looks inside the glass.
    auto jar = [&](bool front) {
        if (!front) {
            c.ellipse(cx, bottom, 13, 3.5);
            c.fill(GenColour{0, 0, 0, 0.25f});
            c.blob({cx - 11, bottom - 2, cx - 13, bottom - 14, cx - 9, bottom - 26, cx - 8, bottom - 30, cx + 8,
                    bottom - 30, cx + 9, bottom - 26, cx + 13, bottom - 14, cx + 11, bottom - 2, cx, bottom});
            c.fill(GenColour::rgb(190, 230, 250).withAlpha(0.35f));
            return;
        }
        c.blob({cx - 11, bottom - 2, cx - 13, bottom - 14, cx - 9, bottom - 26, cx - 8, bottom - 30, cx + 8,
                bottom - 30, cx + 9, bottom - 26, cx + 13, bottom - 14, cx + 11, bottom - 2, cx, bottom});
        c.fill(GenColour::rgb(200, 240, 255).withAlpha(0.25f));
        c.stroke(pal.outline, 1.2);
        c.blob({cx - 9, bottom - 22, cx - 10, bottom - 13, cx - 8, bottom - 7, cx - 7, bottom - 12, cx - 7.5,
                bottom - 21});
        c.fill(GenColour{1, 1, 1, 0.55f});
        c.roundRect(cx - 12, bottom - 8, 24, 5, 2);
        c.toon(pal.wood, pal.outline, 1.0);
    };
    c.save();
    // Rotating around (cx, bottom) tips the jar on its base.
    c.translate(cx, bottom);
    c.rotate(wobble);
    c.translate(-cx, -bottom);
    jar(false);
    if (inside)
        GenIcons::critter(c, p.model, cx, bottom - 7 + petY, 19, false, false);
    else if (magic > 0) {
        c.glow(cx, bottom - 16, 12, pal.accent.withAlpha(static_cast<float>(0.5 * magic)));
        for (int i = 0; i < 3; ++i)
            GenIcons::sparkle(c, cx - 6 + i * 6, bottom - 12 - (1 - magic) * 14 - (i % 2) * 6, 1.5 + magic,
                              GenColour{1, 1, 0.9f, static_cast<float>(magic)});
    }
    jar(true);
    // the lid with its seal
    // the lid pops up and off to the right, then lies by the jar
    double ly = bottom - 33 - std::sin(lidUp * M_PI) * 12 + lidUp * 30, lx = cx + lidUp * 12;
    c.save();
    c.translate(lx, ly);
    c.rotate(lidUp * 0.45);
    c.roundRect(-10, -2, 20, 6, 2.5);
    c.toon(pal.accent2.mixed(pal.wood, 0.4f), pal.outline, 1.1);
    c.roundRect(-2.5, -6, 5, 4.5, 1.5);
    c.toon(pal.metal, pal.outline, 1.0);
    c.restore();
    // The lid is drawn before this restore, so it wobbles with the jar.
    c.restore();
    if (leap >= 0 && leap <= 1) {
        // up out of the jar, glad, fading into sparkles at the top
        const double py = bottom - 10 - leap * 30;
        // The leaping pet is drawn on its own canvas so it can be laid over the frame at one
        // alpha, fading from 1 to 0.15.
        GenCanvas pet(c.width(), c.height());
        // As it leaps the pet rises 30 px, drifts 4 px left and shrinks to 70%.
        GenIcons::critter(pet, p.model, cx - leap * 4, py, 19 * (1 - 0.3 * leap), false, true);
        c.drawCanvas(pet, 0, 0, 1 - leap * 0.85);
        for (int i = 0; i < 3; ++i)
            GenIcons::sparkle(c, cx - 9 + i * 9, py - 10 + (i % 2) * 8, 1.5 + leap * 1.5, pal.accent2);
    }
    return true;
}

// Items floating on the water, bobbing: model names the item.
bool Item(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    GenPalette pal = paletteOf(p);
    // Items bob up to 1.2 px once per loop.
    const double t = phase(p), cx = c.width() / 2.0, cy = c.height() / 2.0 + Wave(t) * 1.2;
    const std::string& m = p.model;
    // "none" draws nothing and succeeds.
    if (m == "none")
        return true;
    if (m == "2W" || m == "2L" || m == "3W" || m == "3L") {
        GenColour col = m == "2W"   ? GenColour::rgb(240, 100, 150)
                        : m == "2L" ? GenColour::rgb(90, 180, 240)
                        : m == "3W" ? GenColour::rgb(230, 60, 50)
                                    : GenColour::rgb(60, 110, 220);
        Buoy(c, pal, cx, cy, col);
        // The multiplier in the middle ("2W" doubles the word, "3L" triples
        // the letter): white ringed in the buoy's colour, so that over a
        // laid tile it fades into the tile's face instead of crossing the
        // letter in dark strokes.
        GenUi::Display d;
        d.size = 10;
        d.top = GenColour::rgb(255, 255, 255);
        d.bottom = GenColour::rgb(255, 244, 236);
        d.outline = col.shaded(-0.15f);
        d.outlineWidth = 2;
        d.shadow = 0;
        d.shine = false;
        return GenUi::display(c, p, cx, cy + 0.5, 15, m, d, error);
    }
    if (m == "sbooky") {
        // a mischievous water spirit: rises (frames 1..), grins, dives back
        double k = p.frameCount > 1 ? static_cast<double>(p.variant) / (p.frameCount - 1) : 0;
        double rise = std::sin(k * M_PI);
        c.ellipse(cx, cy + 6, 9, 2.6);
        c.stroke(pal.foam.withAlpha(0.7f), 1.0);
        c.save();
        c.ellipse(cx, cy + 6, 30, 40);
        c.poly({0, 0, c.width() * 1.0, 0, c.width() * 1.0, cy + 6.5, 0, cy + 6.5});
        cairo_clip(c.cr());
        // The head's top moves from cy + 1 when down to cy - 11 when fully up.
        double top = cy + 5 - 4 - rise * 12;
        c.blob({cx - 7, cy + 8, cx - 8, top + 6, cx - 4, top, cx + 4, top, cx + 8, top + 6, cx + 7, cy + 8});
        c.toon(GenColour::rgb(150, 110, 210), GenColour::rgb(40, 20, 60), 1.1);
        c.ellipse(cx - 2.8, top + 5, 1.6, 2.2);
        c.fill(GenColour{1, 1, 0.7f, 1});
        c.ellipse(cx + 2.8, top + 5, 1.6, 2.2);
        c.fill(GenColour{1, 1, 0.7f, 1});
        c.circle(cx - 2.4, top + 5.4, 0.8);
        c.fill(GenColour::rgb(40, 20, 60));
        c.circle(cx + 3.2, top + 5.4, 0.8);
        c.fill(GenColour::rgb(40, 20, 60));
        // The grin shows only while the spirit is more than half way up.
        if (rise > 0.5) {
            c.poly({cx - 3, top + 9, cx + 3, top + 9, cx, top + 11}, true);
            c.fill(GenColour::rgb(60, 20, 60));
        }
        c.restore();
        return true;
    }
    // pick-ups: an emblem in a bubble
    c.ellipse(cx, cy + 8, 9, 2.5);
    c.stroke(pal.foam.withAlpha(0.6f), 1.0);
    // Coins float bare; every other item sits in a pale bubble with a white rim and highlight.
    if (m != "coin") {
        c.circle(cx, cy, 10.5);
        c.fill(GenColour::rgb(220, 245, 255).withAlpha(0.35f));
        c.stroke(GenColour{1, 1, 1, 0.8f}, 1.0);
        c.ellipse(cx - 4, cy - 5, 2.5, 1.5);
        c.fill(GenColour{1, 1, 1, 0.8f});
    }
    // Coins are drawn at 18 px, other items at 15; an item name with no drawing is an error.
    if (!GenIcons::item(c, m, cx, cy, m == "coin" ? 18 : 15, t)) {
        error = "unknown item '" + m + "'";
        return false;
    }
    return true;
}

// Decorations on the water (islets, floes, clouds, lava rocks).
bool WaterDecor(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    GenPalette pal = paletteOf(p);
    const double t = phase(p), w = c.width(), h = c.height();
    // The waterline is 8 px above the bottom and bobs 0.8 px.
    const double cx = w / 2, water = h - 8 + Wave(t) * 0.8;
    const std::string& m = p.model;
    // A foam ring on the water, as wide as each decoration asks.
    auto ring = [&](double rx) {
        c.ellipse(cx, water + 1, rx, 3);
        c.stroke(pal.foam.withAlpha(0.7f), 1.0);
    };
    if (m == "rocks") {
        ring(w * 0.4);
        c.blob({cx - w * 0.35, water, cx - w * 0.25, water - h * 0.35, cx, water - h * 0.55, cx + w * 0.2,
                water - h * 0.3, cx + w * 0.35, water});
        c.toon(pal.stone, pal.outline, 1.1, 1.8, 1.8);
        c.circle(cx + w * 0.3, water - 2, 3);
        c.toon(pal.stone.shaded(-0.1f), pal.outline, 1.0);
    } else if (m == "lilies") {
        for (int i = 0; i < 3; ++i) {
            double x = cx + (i - 1) * w * 0.26, y = water - 4 + (i % 2) * 3 + Wave(t + i * 0.3) * 0.6;
            c.ellipse(x, y, w * 0.15, h * 0.1);
            c.toon(pal.leaf, pal.outline, 0.9);
            if (i == 1) {
                c.circle(x, y - 2, 2.4);
                c.toon(pal.accent, pal.outline, 0.8, 0.5, 0.5);
            }
        }
    } else if (m == "floe" || m == "iceberg") {
        // An iceberg rises 60% of the frame height out of the water, a floe 20%.
        double hh = m == "iceberg" ? h * 0.6 : h * 0.2;
        ring(w * 0.42);
        c.poly({cx - w * 0.4, water, cx - w * 0.3, water - hh, cx - w * 0.05, water - hh - 4, cx + w * 0.25,
                water - hh + 2, cx + w * 0.4, water});
        c.toon(GenColour::rgb(236, 248, 255), pal.outline, 1.1, 1.8, 1.8);
        // A pale blue facet shades one side of the ice.
        c.poly({cx - w * 0.05, water - hh - 4, cx + w * 0.02, water, cx + w * 0.25, water - hh + 2});
        c.fill(GenColour::rgb(170, 215, 245).withAlpha(0.6f));
    } else if (m == "shards") {
        ring(w * 0.35);
        for (int i = -1; i <= 1; ++i) {
            double x = cx + i * w * 0.18, hh = h * (0.55 - std::abs(i) * 0.2);
            c.poly({x - 4, water, x, water - hh, x + 4, water});
            c.toon(pal.accent.mixed(pal.grassLight, 0.3f), pal.outline, 1.0, 1.2, 1.2);
        }
        c.glow(cx, water - h * 0.3, w * 0.4, pal.accent.withAlpha(static_cast<float>(0.2 + 0.1 * Wave(t))));
    } else if (m == "cloud") {
        // The cloud drifts up to 1.5 px from side to side.
        double dx = Wave(t) * 1.5;
        for (int k = 0; k < 5; ++k) {
            c.circle(cx + dx + (k - 2) * w * 0.14, water - h * 0.25 - (k % 2) * h * 0.12, h * 0.22);
            c.toon(GenColour{1, 1, 1, 1}, pal.outline.withAlpha(0.5f), 1.0, 1.2, 1.2);
        }
    } else if (m == "lavaRock") {
        c.glow(cx, water, w * 0.45, pal.accent.withAlpha(static_cast<float>(0.4 + 0.2 * Wave(t))));
        c.blob({cx - w * 0.38, water, cx - w * 0.2, water - h * 0.4, cx + w * 0.1, water - h * 0.5, cx + w * 0.35,
                water - h * 0.2, cx + w * 0.38, water});
        c.toon(GenColour::rgb(60, 44, 44), pal.outline, 1.1, 1.8, 1.8);
        c.poly({cx - w * 0.1, water - h * 0.35, cx, water - h * 0.15, cx + w * 0.12, water - h * 0.3}, false);
        c.stroke(pal.accent, 1.2);
    } else if (m == "log") {
        ring(w * 0.42);
        c.roundRect(cx - w * 0.4, water - 7, w * 0.8, 7, 3);
        c.toon(pal.wood, pal.outline, 1.1);
        c.ellipse(cx + w * 0.38, water - 3.5, 2.5, 3.5);
        c.toon(pal.wood.shaded(0.3f), pal.outline, 0.9);
        c.circle(cx - 4, water - 8, 2);
        c.toon(pal.leaf, pal.outline, 0.8);
    } else {
        error = "unknown water decoration '" + m + "'";
        return false;
    }
    return true;
}

} // namespace GenLooks
