// Dialogs and menus: the nine pieces of the dialog pad, text buttons, the
// name field, check box, volume slider, profile list pieces, the title
// screen's signs and owl, headings, the result and high-score panels,
// badges, stamps, tabs and the stars of the world-unlock screen.
#include <algorithm>
#include <cmath>

#include "tools/gen/GenArtIcons.h"
#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenLooks.h"
#include "tools/gen/GenPalette.h"
#include "tools/gen/GenUiKit.h"
#include "tools/gen/GenUiParts.h"

namespace
{

using namespace GenUi;
using GenUiParts::Table;

// The dialog pad: nine pieces cut from one 4 x 4 drawing whose inner cells
// are flat, so edges and the middle repeat without seams.
bool PadPiece(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // Piece names in grid order: the row index picks top, middle or bottom and the column index
    // picks left, middle or right, so a match gives both coordinates at once.
    static const char* const parts[3][3] = {
        {"TopL", "TopMid", "TopR"}, {"MidL", "MidMid", "MidR"}, {"BottomL", "BottomMid", "BottomR"}};
    int col = -1, row = -1;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            if (p.part == parts[r][k]) {
                row = r;
                col = k;
            }
    // Any part name outside the nine, including an empty one, leaves row at -1 and fails with the
    // list of valid names.
    if (row < 0) {
        error = "a pad piece is TopL, TopMid, TopR, MidL, MidMid, MidR, BottomL, BottomMid or BottomR";
        return false;
    }
    // The whole pad is drawn four pieces wide and four high. Each piece cuts out one w x h cell:
    // the left or top cell, the second cell as the repeatable middle, or the last cell. For
    // example, 16 x 16 pieces give a 64 x 64 drawing.
    const int w = c.width(), h = c.height();
    // The corner radius is 40% of the shorter side, 6.4 for a 16-pixel piece, so the rounded rim
    // stays inside the corner cell.
    const double W = 4.0 * w, H = 4.0 * h, r = std::min(w, h) * 0.4;
    GenCanvas whole(4 * w, 4 * h);
    // The outer rim is inset by 0.75 so that the 1.5-wide outline stroke lands fully on the
    // canvas.
    whole.roundRect(0.75, 0.75, W - 1.5, H - 1.5, r);
    whole.source(RIM);
    cairo_fill_preserve(whole.cr());
    whole.stroke(OUTLINE, 1.5);
    whole.roundRect(2.5, 2.5, W - 5, H - 5, r - 2);
    whole.stroke(RIM.shaded(0.35f), 1.2);
    // The paper face starts 6 pixels in. Its radius, r - in + 1, follows the rim's radius so the
    // two curves stay roughly parallel at the corners.
    const double in = 6;
    whole.roundRect(in, in, W - 2 * in, H - 2 * in, r - in + 1);
    whole.source(PAPER);
    cairo_fill_preserve(whole.cr());
    whole.stroke(GOLD_DARK, 1.4);
    whole.roundRect(in + 3, in + 3, W - 2 * in - 6, H - 2 * in - 6, r - in - 2);
    whole.stroke(GOLD.withAlpha(0.6f), 0.9);
    // a soft shade inside the rim, the same all along each edge
    for (int i = 0; i < 5; ++i) {
        // Each of the five 1-pixel rings steps one pixel further in with a radius one smaller.
        // Together they form a faint band just inside the paper's gold line that keeps the same
        // width along every edge.
        whole.roundRect(in + 1 + i, in + 1 + i, W - 2 * (in + 1 + i), H - 2 * (in + 1 + i), r - in - i);
        whole.stroke(GenColour{0.55f, 0.42f, 0.22f, 0.06f}, 1.0);
    }
    // gold corner ornaments
    for (int k = 0; k < 4; ++k) {
        // k selects the corner: odd k is the right side and k of 2 or 3 is the bottom. Each star
        // sits 9 pixels inside the paper edge on both axes.
        const double cx = k % 2 ? W - in - 9 : in + 9, cy = k / 2 ? H - in - 9 : in + 9;
        GenIcons::star(whole, cx, cy, 4.5, 1.8, 4);
        whole.toon(GOLD, GOLD_DARK, 0.7, 0.4, 0.4);
    }
    // The middle column starts at w, the second cell, rather than in the centre. Only the end
    // cells hold the corner curves and ornaments, so the second cell is plain edge or paper that
    // can be repeated.
    const int fromX = col == 0 ? 0 : (col == 1 ? w : 3 * w);
    const int fromY = row == 0 ? 0 : (row == 1 ? h : 3 * h);
    // The big drawing is shifted by minus the cell's origin so the chosen cell lands at (0, 0).
    // Everything else falls off the piece's canvas.
    c.drawCanvas(whole, -fromX, -fromY);
    return true;
}

// A text button: pill in a hue (part=), an emblem (sub=) and the caption.
bool TextButton(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    // With no hue given the button is blue.
    std::string hue = p.part.empty() ? "blue" : p.part;
    // Hovering turns only the default blue into gold. Any other hue keeps its colour and relies on
    // the pill's "over" look.
    if (p.state == "over" && hue == "blue")
        hue = "gold";
    // The corner radius is half the height minus one, capped at 12. A 20-high button gets 9; a
    // 40-high one gets 12 instead of 19.
    const double r = std::min(h / 2 - 1, 12.0);
    // Everything is drawn on a private canvas first, so the disabled greying at the end affects
    // only this button's pixels before they are composited onto c.
    GenCanvas art(c.width(), c.height());
    // A disabled button is drawn as a still pill and greyed afterwards.
    pill(art, 1, 1, w - 2, h - 1, r, hue, p.state == "disabled" ? "still" : p.state);
    // A pressed button moves its emblem and caption down one pixel.
    const double dy = p.state == "down" ? 1 : 0;
    double textLeft = 4;
    // The emblem sits in a square of side h - 10 centred near the left end. For h = 30 that gives
    // ix 18, iy 14 and size 20, so the caption starts at textLeft 18 + 10 + 2 = 30.
    const double ix = 6 + (h - 6) / 2, iy = (h - 2) / 2 + dy, is = h - 10;
    const std::string& icon = p.sub;
    if (!icon.empty()) {
        textLeft = ix + is / 2 + 2;
        if (icon == "play") {
            art.poly({ix - is * 0.3, iy - is * 0.4, ix + is * 0.42, iy, ix - is * 0.3, iy + is * 0.4});
            art.fill(WHITE);
            art.stroke(OUTLINE, 1.0);
        } else if (icon == "left" || icon == "right" || icon == "up") {
            double a = icon == "left" ? M_PI : icon == "up" ? -M_PI / 2 : 0;
            arrowPath(art, ix, iy, is, is * 0.9, a);
            art.fill(WHITE);
            art.stroke(OUTLINE, 1.0);
        } else if (icon == "first" || icon == "last") {
            // s mirrors the double chevron: -1 points it left for "first" and +1 points it right
            // for "last".
            const double s = icon == "first" ? -1 : 1;
            for (int k = 0; k < 2; ++k) {
                // The two triangles are spaced 0.32 of the emblem size apart, starting slightly
                // behind its centre.
                double ox = ix - s * is * 0.12 + s * k * is * 0.32;
                art.poly(
                    {ox - s * is * 0.25, iy - is * 0.35, ox + s * is * 0.15, iy, ox - s * is * 0.25, iy + is * 0.35});
                art.fill(WHITE);
                art.stroke(OUTLINE, 0.9);
            }
            // The end bar goes on the side the chevrons point to, left of them for "first" and
            // right for "last".
            art.roundRect(icon == "first" ? ix - is * 0.48 : ix + is * 0.38, iy - is * 0.35, is * 0.12, is * 0.7, 0.5);
            art.fill(WHITE);
            art.stroke(OUTLINE, 0.9);
        } else if (icon == "close") {
            closeCross(art, ix, iy, is * 0.9, WHITE);
        } else if (icon == "star") {
            goldStar(art, ix, iy, is * 0.55);
        } else if (icon == "book") {
            bookIcon(art, ix, iy, is * 1.1);
        } else if (icon == "home") {
            art.poly({ix - is * 0.45, iy, ix, iy - is * 0.45, ix + is * 0.45, iy});
            art.fill(GenColour::rgb(230, 80, 60));
            art.stroke(OUTLINE, 1.0);
            art.roundRect(ix - is * 0.32, iy - 1, is * 0.64, is * 0.45, 1);
            art.fill(WHITE);
            art.stroke(OUTLINE, 1.0);
        } else if (icon == "plus") {
            art.circle(ix, iy, is * 0.48);
            art.fill(GenColour::rgb(90, 190, 80));
            art.stroke(OUTLINE, 1.0);
            art.roundRect(ix - is * 0.3, iy - is * 0.08, is * 0.6, is * 0.16, 1);
            art.fill(WHITE);
            art.roundRect(ix - is * 0.08, iy - is * 0.3, is * 0.16, is * 0.6, 1);
            art.fill(WHITE);
        } else if (icon == "credits") {
            goldStar(art, ix, iy, is * 0.5, 0.2);
        } else {
            // An unknown emblem name draws nothing and gives the caption the full width, as if sub
            // were empty.
            textLeft = 4;
        }
        // Clears whatever path the emblem drawing left, so it cannot be picked up by the caption
        // drawing.
        cairo_new_path(art.cr());
    }
    // The caption size is half the button height, kept between 10 and 18; 30 pixels gives 15. A
    // positive textSize given with the look replaces it.
    Font f = Label(std::clamp(static_cast<int>(h * 0.5), 10, 18));
    if (p.textSize > 0)
        f.size = p.textSize;
    if (p.state == "over")
        f.ink = GenColour::rgb(255, 246, 200);
    // The caption is centred in the box from textLeft to w - 4, shifted with dy when pressed. A
    // failure here returns its error and draws nothing onto c.
    if (!GenUi::centred(art, p, textLeft, 1 + dy, w - 4, h - 3 + dy, p.caption, f, error))
        return false;
    if (p.state == "disabled")
        GenUiParts::desaturate(art, 0.85f, 0.2f);
    c.drawCanvas(art, 0, 0);
    return true;
}

// The name field of the name entry: a white slot with a pencil mark.
bool TextField(GenCanvas& c, const GenLookParams&, std::string&)
{
    const double w = c.width(), h = c.height();
    c.roundRect(0.75, 0.75, w - 1.5, h - 1.5, 6);
    // A translucent brown plate sits behind the slot. The slot is drawn half a pixel lower and
    // smaller, which leaves a thin darker rim around it.
    c.fill(GenColour::rgb(120, 92, 52).withAlpha(0.45f));
    c.roundRect(2, 2.5, w - 4, h - 4, 5);
    c.linear(0, 0, 0, h, GenColour::rgb(236, 230, 216), WHITE);
    cairo_fill_preserve(c.cr());
    c.stroke(GOLD_DARK, 1.1);
    // The writing line stops 22 pixels short of the right edge to leave room for the pencil.
    c.line(6, h - 6, w - 22, h - 6);
    c.stroke(GenColour::rgb(190, 180, 160), 0.8);
    // a pencil at the right end
    c.save();
    c.translate(w - 12, h / 2);
    c.rotate(-0.7);
    c.roundRect(-2.5, -8, 5, 13, 1);
    c.toon(GenColour::rgb(250, 200, 60), OUTLINE, 0.8, 0.5, 0.5);
    // The sharpened tip is a triangle below the pencil body, in the same rotated frame.
    c.poly({-2.5, 5, 2.5, 5, 0, 9});
    c.fill(GenColour::rgb(240, 210, 170));
    c.stroke(OUTLINE, 0.7);
    c.restore();
    cairo_new_path(c.cr());
    return true;
}

bool CheckBox(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    // A translucent copy half a pixel lower, under the box, acts as its drop shadow.
    c.roundRect(1, 1.5, w - 2, h - 2.5, 4);
    c.fill(OUTLINE.withAlpha(0.3f));
    c.roundRect(1, 1, w - 2, h - 3, 4);
    c.linear(0, 0, 0, h, WHITE, GenColour::rgb(226, 218, 200));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.3);
    // The tick is drawn only for sub "on"; any other value leaves the box empty.
    if (p.sub == "on")
        checkMark(c, w / 2 + 1, h / 2 - 1.5, w * 0.82, GenColour::rgb(80, 200, 80));
    cairo_new_path(c.cr());
    return true;
}

bool SliderTrack(GenCanvas& c, const GenLookParams&, std::string&)
{
    const double w = c.width(), h = c.height();
    // The well is 8 pixels tall and centred vertically. The ticks and coloured bar below are
    // placed relative to h / 2.
    well(c, 1, h / 2 - 4, w - 2, 8, 4);
    // a scale of ticks that grow to the right
    for (int i = 0; i <= 10; ++i) {
        // Eleven ticks run evenly from x 5 to w - 5 and grow from 1.5 to 4.0 pixels. Their bottoms
        // stop at h / 2 - 5, one pixel above the top of the well.
        double x = 5 + (w - 10) * i / 10.0, tall = 1.5 + i * 0.25;
        c.line(x, h / 2 - 4 - tall, x, h / 2 - 5);
        c.stroke(INK_SOFT.withAlpha(0.7f), 1.0);
    }
    c.roundRect(3, h / 2 - 1.5, w - 6, 3, 1.5);
    // The fill inside the well shades from green at the left to yellow at the right, along the
    // full width.
    c.linear(0, 0, w, 0, GenColour::rgb(120, 210, 120), GenColour::rgb(250, 200, 60));
    cairo_fill(c.cr());
    cairo_new_path(c.cr());
    return true;
}

bool SliderKnob(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    // The knob uses the gold pill only when hovered and the blue one in every other state.
    pill(c, 1, 1, w - 2, h - 1, 5, p.state == "over" ? "gold" : "blue", p.state);
    const double cx = w / 2, cy = h / 2 - 1;
    // sub "music" draws a note. Any other value draws a loudspeaker with one arc as its sound.
    if (p.sub == "music") {
        c.ellipse(cx - 2, cy + 4, 2.6, 2);
        c.fill(WHITE);
        c.line(cx + 0.5, cy + 4, cx + 0.5, cy - 5);
        c.stroke(WHITE, 1.4);
        c.poly({cx + 0.5, cy - 5, cx + 4, cy - 3}, false);
        c.stroke(WHITE, 1.4);
    } else {
        c.poly({cx - 4, cy - 1.5, cx - 1.5, cy - 1.5, cx + 1.5, cy - 4.5, cx + 1.5, cy + 4.5, cx - 1.5, cy + 1.5,
                cx - 4, cy + 1.5});
        c.fill(WHITE);
        c.stroke(OUTLINE, 0.6);
        cairo_new_path(c.cr());
        // The arc spans -0.8 to 0.8 radians around a point right of the speaker, making the curve
        // open toward the speaker.
        cairo_arc(c.cr(), cx + 1.5, cy, 4, -0.8, 0.8);
        c.stroke(WHITE, 1.0);
    }
    cairo_new_path(c.cr());
    return true;
}

bool DividerLine(GenCanvas& c, const GenLookParams&, std::string&)
{
    const double w = c.width(), h = c.height(), y = h / 2;
    c.line(6, y, w - 6, y);
    c.linear(0, 0, w, 0, GOLD_DARK.withAlpha(0), GOLD_DARK);
    c.stroke(GOLD_DARK, 1.2);
    // A pale line one pixel below the gold one makes the rule look engraved.
    c.line(6, y + 1, w - 6, y + 1);
    c.stroke(GenColour{1, 1, 1, 0.6f}, 0.8);
    // A diamond marks the middle, with a dot 10 pixels to each side of it.
    c.poly({w / 2 - 4, y, w / 2, y - 3, w / 2 + 4, y, w / 2, y + 3});
    c.fill(GOLD);
    c.stroke(GOLD_DARK, 0.7);
    for (int s = -1; s <= 1; s += 2) {
        c.circle(w / 2 + s * 10, y, 1.4);
        c.fill(GOLD_DARK);
    }
    cairo_new_path(c.cr());
    return true;
}

// The player list's area (the top of it holds the first line).
bool ListBox(GenCanvas& c, const GenLookParams&, std::string&)
{
    const double w = c.width(), h = c.height();
    c.roundRect(0.75, 0.75, w - 1.5, h - 1.5, 6);
    c.linear(0, 0, 0, h, GenColour::rgb(242, 232, 208), GenColour::rgb(252, 246, 232));
    cairo_fill_preserve(c.cr());
    c.stroke(GOLD_DARK.withAlpha(0.8f), 1.0);
    // Four rule lines fall at y 20, 38, 56 and 74, one every 18 pixels from y 2, whatever the
    // box's height.
    for (int i = 1; i < 5; ++i) {
        c.line(6, 2 + i * 18.0, w - 6, 2 + i * 18.0);
        c.stroke(GenColour::rgb(200, 184, 150).withAlpha(0.6f), 0.7);
    }
    cairo_new_path(c.cr());
    return true;
}

bool ListMarker(GenCanvas& c, const GenLookParams&, std::string&)
{
    const double w = c.width(), h = c.height();
    // A radius of half the height minus one makes the marker a full pill.
    c.roundRect(0.75, 0.75, w - 1.5, h - 1.5, h / 2 - 1);
    c.linear(0, 0, 0, h, GOLD.shaded(0.5f).withAlpha(0.9f), GOLD.withAlpha(0.85f));
    cairo_fill_preserve(c.cr());
    c.stroke(GOLD_DARK, 1.0);
    // A small red triangle at the left end points right, into the row.
    c.poly({4, h / 2 - 4, 10, h / 2, 4, h / 2 + 4});
    c.fill(GenColour::rgb(180, 60, 40));
    cairo_new_path(c.cr());
    return true;
}

// The title screen's signs: arms of a signpost, pointing right (or left
// with sub=left). still, over (the selected arm) and disabled (locked).
bool SignArm(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    const bool left = p.sub == "left", sel = p.state == "over", off = p.state == "disabled";
    GenCanvas art(c.width(), c.height());
    // tip is how far the pointed end reaches, 42% of the height. For h = 40 the point is 16.8
    // deep, with its apex at y 19.5 midway between y0 3 and y1 36.
    const double tip = h * 0.42, y0 = 3, y1 = h - 4;
    std::vector<double> pts;
    // Five points make the outline: a square end at x 2 and a point at w - 2, or the mirror of
    // this for left arms.
    if (!left)
        pts = {2, y0, w - tip - 1, y0, w - 2, (y0 + y1) / 2, w - tip - 1, y1, 2, y1};
    else
        pts = {w - 2, y0, tip + 1, y0, 2, (y0 + y1) / 2, tip + 1, y1, w - 2, y1};
    // The selected halo is a wide translucent stroke drawn first, so the board painted over it
    // hides its inner half.
    if (sel) {
        art.poly(pts);
        art.stroke(GenColour::rgb(255, 236, 130).withAlpha(0.55f), 6);
    }
    // Disabled grey is tested before selected orange; every other state gets plain wood.
    const GenColour wood = off ? GenColour::rgb(150, 140, 130) : sel ? GenColour::rgb(236, 150, 48) : WOOD;
    art.save();
    // A darker copy shifted 1.5 pixels down is the board's shadow. restore undoes the shift before
    // the board itself is drawn.
    art.translate(0, 1.5);
    art.poly(pts);
    art.fill(wood.shaded(-0.6f));
    art.restore();
    art.poly(pts);
    art.linear(0, y0, 0, y1, wood.shaded(0.25f), wood.shaded(-0.15f));
    cairo_fill_preserve(art.cr());
    art.stroke(sel ? GOLD.shaded(0.2f) : wood.shaded(-0.65f), sel ? 2.2 : 1.5);
    art.save();
    art.poly(pts);
    // The grain lines are clipped to the board shape so they cannot spill past its edges.
    cairo_clip(art.cr());
    // The seed comes from the size, so the same arm size gets the same grain on every run.
    GenRandom rnd(static_cast<unsigned>(w + h * 3));
    // A grain line every 5 pixels. Each one bends by up to 1.5 pixels at its two control points.
    for (double gy = y0 + 5; gy < y1 - 2; gy += 5) {
        cairo_new_path(art.cr());
        cairo_move_to(art.cr(), 0, gy);
        cairo_curve_to(art.cr(), w * 0.3, gy + rnd.range(-1.5, 1.5), w * 0.6, gy + rnd.range(-1.5, 1.5), w, gy);
        art.stroke(wood.shaded(-0.4f).withAlpha(0.3f), 0.8);
    }
    art.restore();
    // nails
    const double nx = left ? w - 9 : 9;
    art.circle(nx, (y0 + y1) / 2, 2);
    art.fill(GenColour::rgb(90, 90, 100));
    art.stroke(OUTLINE, 0.6);
    cairo_new_path(art.cr());
    Font f = Label(std::clamp(static_cast<int>(h * 0.4), 12, 20));
    f.ink = off ? GenColour::rgb(230, 226, 220) : sel ? GenColour::rgb(255, 252, 230) : WHITE;
    f.outlineColour = off ? GenColour::rgb(90, 86, 80) : sel ? GenColour::rgb(110, 40, 0) : GenColour::rgb(70, 36, 12);
    // The caption box keeps 12 pixels clear at the square end and leaves about half the point's
    // depth free on the pointed end.
    const double tx0 = left ? tip * 0.55 : 12, tx1 = left ? w - 12 : w - tip * 0.55;
    if (!GenUi::centred(art, p, tx0, y0, tx1, y1, p.caption, f, error))
        return false;
    if (off)
        padlock(art, left ? w - 20 : w - tip - 8, y1 - 7, 14, false);
    if (sel) {
        // The two sparkles go to opposite corners: near the point at the top and near the square
        // end at the bottom.
        GenIcons::sparkle(art, left ? 8 : w - 12, y0 + 3, 3.5, WHITE);
        GenIcons::sparkle(art, left ? w - 20 : 20, y1 - 2, 2.5, WHITE);
    }
    c.drawCanvas(art, 0, 0);
    return true;
}

// The player button of the title screen: a little board with a figure over
// its caption.
bool PlayerSign(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    const bool sel = p.state == "over";
    // The glow is drawn before the board, so only the part outside the board shows as a halo.
    if (sel)
        c.glow(w / 2, h / 2, w * 0.6, GenColour::rgb(255, 236, 140).withAlpha(0.6f));
    // A selected board is lighter orange wood with a gold outline drawn over its edge.
    board(c, 2, 2, w - 4, h - 4, 9, sel ? GenColour::rgb(214, 150, 82) : WOOD);
    if (sel) {
        c.roundRect(2, 2, w - 4, h - 4, 9);
        c.stroke(GOLD.shaded(0.2f), 2.0);
    }
    // The figure is set 3 pixels left of centre, with its top about a third of the way down, to
    // make room for the plus badge on its right.
    const double cx = w / 2 - 3, cy = h * 0.36;
    c.circle(cx, cy - 5, 4.5);
    c.toon(GenColour::rgb(255, 220, 186), OUTLINE, 1.0, 0.6, 0.6);
    c.blob({cx - 7, cy + 8, cx - 6, cy + 1, cx, cy - 0.5, cx + 6, cy + 1, cx + 7, cy + 8});
    c.toon(GenColour::rgb(70, 120, 210), OUTLINE, 1.0, 0.6, 0.6);
    // The green disc with a white cross sits beside the figure.
    c.circle(cx + 9, cy + 4, 4);
    c.fill(GenColour::rgb(90, 190, 80));
    c.stroke(OUTLINE, 0.8);
    c.line(cx + 7, cy + 4, cx + 11, cy + 4);
    c.stroke(WHITE, 1.2);
    c.line(cx + 9, cy + 2, cx + 9, cy + 6);
    c.stroke(WHITE, 1.2);
    cairo_new_path(c.cr());
    Font f = Label(11);
    f.outlineColour = GenColour::rgb(70, 36, 12);
    // The caption uses the lower part of the board, from 62% of the height down, in size 11. The
    // result of centred is returned directly.
    return GenUi::centred(c, p, 4, h * 0.62, w - 4, h - 5, p.caption, f, error);
}

// The owl on top of the signpost, over the board on which the player's name
// is written (the name's middle at x 56, its top 58 pixels down).
bool Owl(GenCanvas& c, const GenLookParams&, std::string&)
{
    const double w = c.width(), h = c.height();
    // the name board
    board(c, 6, 50, w - 12, 32, 8, WOOD);
    c.roundRect(12, 55, w - 24, 22, 5);
    c.fill(WOOD_DARK.withAlpha(0.35f));
    for (int s = 0; s < 2; ++s) {
        // One nail at each end of the board, 11 pixels in and at y 66.
        c.circle(s ? w - 11 : 11, 66, 1.8);
        c.fill(GenColour::rgb(90, 90, 100));
    }
    cairo_new_path(c.cr());
    // the owl, eyes at (42, 26) and (54, 26)
    const double cx = 48;
    const GenColour body = GenColour::rgb(150, 104, 64), belly = GenColour::rgb(240, 220, 180);
    // The body outline is one closed blob from the bottom left, over the head at y 8, down to the
    // bottom right. Its bottom at y 50 rests on the board's top edge.
    c.blob({cx - 15, 50, cx - 17, 30, cx - 11, 12, cx, 8, cx + 11, 12, cx + 17, 30, cx + 15, 50});
    c.toon(body, OUTLINE, 1.3);
    c.ellipse(cx, 38, 10, 11);
    c.fill(belly);
    // Three rows of three small arcs, 5 pixels apart, draw feather scallops on the belly.
    for (int i = 0; i < 3; ++i)
        for (int k = -1; k <= 1; ++k) {
            cairo_new_path(c.cr());
            cairo_arc(c.cr(), cx + k * 5, 33 + i * 5, 2, 0.3, M_PI - 0.3);
            c.stroke(body.shaded(-0.2f).withAlpha(0.6f), 0.8);
        }
    // ear tufts and wings
    for (int s = -1; s <= 1; s += 2) {
        c.poly({cx + s * 8, 12, cx + s * 15, 2, cx + s * 15, 15});
        c.toon(body.shaded(-0.1f), OUTLINE, 1.0);
        c.blob({cx + s * 13, 24, cx + s * 19, 34, cx + s * 16, 48, cx + s * 12, 40});
        c.toon(body.shaded(-0.15f), OUTLINE, 1.0);
    }
    // face disc and eyes
    for (int s = -1; s <= 1; s += 2) {
        // The eyes sit 6 either side of cx = 48, at the (42, 26) and (54, 26) given above. Each is
        // a pale disc, a yellow iris, a pupil set slightly lower and a white glint up and to the
        // right.
        c.circle(cx + s * 6, 26, 7);
        c.fill(GenColour::rgb(250, 240, 220));
        c.stroke(body.shaded(-0.3f), 1.0);
        c.circle(cx + s * 6, 26, 4.2);
        c.fill(GenColour::rgb(255, 196, 40));
        c.circle(cx + s * 6, 26.3, 2.6);
        c.fill(OUTLINE);
        c.circle(cx + s * 6 + 1, 25, 0.9);
        c.fill(WHITE);
    }
    c.poly({cx - 2.2, 30, cx + 2.2, 30, cx, 35});
    c.toon(GenColour::rgb(240, 160, 40), OUTLINE, 0.8, 0.4, 0.4);
    // feet on the board and a tiny scholar's cap
    for (int s = -1; s <= 1; s += 2) {
        c.ellipse(cx + s * 6, 51, 3.5, 2);
        c.fill(GenColour::rgb(240, 160, 40));
        c.stroke(OUTLINE, 0.8);
    }
    // The cap is a flat diamond over the head, with a gold tassel hanging from its right corner.
    c.poly({cx - 12, 10, cx, 5, cx + 12, 10, cx, 14});
    c.toon(GenColour::rgb(60, 60, 110), OUTLINE, 1.0, 0.5, 0.5);
    c.line(cx + 10, 10, cx + 13, 18);
    c.stroke(GOLD, 1.2);
    c.circle(cx + 13, 18.5, 1.6);
    c.fill(GOLD);
    cairo_new_path(c.cr());
    (void)h;
    return true;
}

// The owl's eyelids (24 x 12 at the eyes): open (empty), half, closed, half.
bool OwlBlink(GenCanvas& c, const GenLookParams& p, std::string&)
{
    // variant 2 closes the lids fully and variants 1 and 3 close them to 0.55. Variant 0, and any
    // other value, leaves the canvas empty.
    const double close = p.variant == 2 ? 1.0 : (p.variant == 1 || p.variant == 3) ? 0.55 : 0.0;
    if (close <= 0)
        return true;
    const GenColour lid = GenColour::rgb(150, 104, 64);
    for (int s = 0; s < 2; ++s) {
        // The two lids are 12 pixels apart, the same spacing as Owl's eyes at 42 and 54.
        const double cx = 6 + s * 12, cy = 6;
        c.save();
        // Clipping to a 4.6-radius disc keeps each lid round.
        c.circle(cx, cy, 4.6);
        cairo_clip(c.cr());
        // The lid fills from the top of a 10 x 10 square down 10 × close pixels. For a half blink
        // that is 5.5 pixels, ending half a pixel below the eye centre.
        cairo_rectangle(c.cr(), cx - 5, cy - 5, 10, 10 * close);
        c.fill(lid.shaded(0.1f));
        // The dark line marks the lid's lower edge, at the same depth as the fill.
        c.line(cx - 5, cy - 5 + 10 * close, cx + 5, cy - 5 + 10 * close);
        c.stroke(OUTLINE, 1.0);
        c.restore();
    }
    cairo_new_path(c.cr());
    return true;
}

// A heading ribbon with its caption (result, high scores, credits, help).
bool Heading(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    // Red unless sub names blue, green or gold.
    GenColour face = GenColour::rgb(222, 70, 60);
    if (p.sub == "blue")
        face = GenColour::rgb(52, 116, 200);
    else if (p.sub == "green")
        face = GenColour::rgb(60, 160, 80);
    else if (p.sub == "gold")
        face = GenColour::rgb(236, 168, 40);
    ribbon(c, 0, 2, w, h - 2, face);
    // The two stars sit at 20% and 80% of the width, outside the caption's box from 25% to 75%.
    goldStar(c, w * 0.2, h * 0.36, h * 0.2, -0.2);
    goldStar(c, w * 0.8, h * 0.36, h * 0.2, 0.2);
    // The caption size is 46% of the height, kept between 12 and 30. It is written in bold serif
    // with a shadow and an outline darker than the ribbon.
    Font f = Label(std::clamp(static_cast<int>(h * 0.46), 12, 30));
    f.style = "serifBold";
    f.outlineColour = face.shaded(-0.7f);
    f.shadow = true;
    return GenUi::centred(c, p, w * 0.25, 3, w * 0.75, h * 0.76, p.caption, f, error);
}

// Pello standing at the bottom right of a sheet: cheering (a finished map,
// the credits), or in another motion named by sub (worn out when a survival
// game ended: no twinkles round him then).
bool HeroPicture(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    // An empty sub means cheering. Any other sub is passed to HeroFigure as the motion name.
    const bool cheering = p.sub.empty();
    // The ground glow is warm for cheering and cool blue otherwise. It fades from the centre of
    // the ellipse to transparent at its rim.
    c.ellipse(w * 0.62, h - 24, w * 0.32, 9);
    const GenColour glow = cheering ? GenColour::rgb(255, 240, 170) : GenColour::rgb(150, 170, 210);
    c.radial(w * 0.62, h - 24, w * 0.32, glow.withAlpha(0.8f), glow.withAlpha(0));
    cairo_fill(c.cr());
    if (cheering)
        GenUi::twinkles(c, w * 0.3, 0, w * 0.7, h * 0.6, 9, 21, 0.9f);
    // The figure is drawn at the glow's centre, 62% across and 24 pixels above the bottom.
    GenLooks::HeroFigure(c, cheering ? "winCheer" : p.sub, p.variant + 3, 14, w * 0.62, h - 24, 2.5);
    return true;
}

// Panels of the result sheet: score (reBriefingFace), completion line
// (reBriefingFaceMid), records (reBriefingFaceDown), the high-score table.
bool Face(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    // Every panel starts with the paper box. A sub other than score, records or table gets only
    // that.
    paperBox(c, 0, 0, w, h, 8);
    if (p.sub == "score") {
        // Three row bands at y 20, 65 and 104, each 28 tall and starting 2 pixels above its row.
        // Each row's icon is centred 12 below the row value, at x 20.
        const double rows[] = {20, 65, 104};
        for (double y : rows) {
            c.roundRect(14, y - 2, w - 28, 28, 6);
            c.fill(GenColour::rgb(240, 226, 196).withAlpha(0.7f));
        }
        const char* icons[] = {"star", "clock", "book"};
        for (int i = 0; i < 3; ++i) {
            const double cx = 20, cy = rows[i] + 12;
            if (i == 0)
                goldStar(c, cx, cy, 9);
            else if (i == 1) {
                c.circle(cx, cy, 8);
                c.toon(GenColour::rgb(110, 170, 230), OUTLINE, 1.0, 0.6, 0.6);
                c.circle(cx, cy, 5.5);
                c.fill(WHITE);
                c.line(cx, cy, cx, cy - 4);
                c.stroke(OUTLINE, 1.2);
                c.line(cx, cy, cx + 3, cy + 1);
                c.stroke(OUTLINE, 1.2);
            } else
                bookIcon(c, cx, cy, 18);
            (void)icons;
        }
    } else if (p.sub == "records") {
        Font f = Ink(11, "sansBold");
        f.ink = INK_SOFT;
        // The word "Records" is written through GenUi::line near the bottom right, in soft bold
        // ink. Its failure is returned.
        if (!GenUi::line(c, p, w - 10, h - 18, "Records", f, error, 1))
            return false;
        twinkles(c, w * 0.7, 6, w * 0.28, h - 30, 4, 5, 0.7f);
    } else if (p.sub == "table") {
        // The header band takes the top 13% of the height, from y 8.
        c.roundRect(10, 8, w - 20, h * 0.13, 5);
        c.fill(GenColour::rgb(214, 196, 160).withAlpha(0.6f));
        for (int k = 0; k < 5; ++k) {
            // Five rows follow, spaced 3/20 of the height and each 12% tall, in alternating
            // shades. For h = 180 the rows start at y 34, 61, 88, 115 and 142.
            double y = h * 4 / 18.0 + h * 3 * k / 20.0 - 6;
            c.roundRect(10, y, w - 20, h * 0.12, 5);
            c.fill((k % 2 ? GenColour::rgb(244, 234, 210) : GenColour::rgb(236, 222, 192)).withAlpha(0.8f));
        }
        cairo_new_path(c.cr());
    }
    cairo_new_path(c.cr());
    return true;
}

bool Highlight(GenCanvas& c, const GenLookParams&, std::string&)
{
    const double w = c.width(), h = c.height();
    // A radius of half the height minus one makes the highlight a pill.
    c.roundRect(1, 1, w - 2, h - 2, h / 2 - 1);
    c.linear(0, 0, w, 0, GOLD.withAlpha(0.1f), GOLD.withAlpha(0.1f));
    // The fill is one colour whose alpha ramps from 0 at the ends to 0.55 between 15% and 85% of
    // the width, so the band fades out at both sides.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.3, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.15, 1, 0.85, 0.3, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 0.85, 1, 0.85, 0.3, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.3, 0.0);
    cairo_set_source(c.cr(), g);
    cairo_fill(c.cr());
    // The pattern is created here and released right after the fill that uses it.
    cairo_pattern_destroy(g);
    // One sparkle sits in each faded end, at 6% and 94% of the width.
    GenIcons::sparkle(c, w * 0.06, h / 2, 3, WHITE);
    GenIcons::sparkle(c, w * 0.94, h / 2, 3, WHITE);
    cairo_new_path(c.cr());
    return true;
}

// A record badge: a gold-rimmed plate with an emblem and its caption.
bool Badge(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    // part green or blue picks that colour. Anything else, an empty part included, gives red.
    const GenColour face = p.part == "green"  ? GenColour::rgb(70, 170, 90)
                           : p.part == "blue" ? GenColour::rgb(60, 120, 210)
                                              : GenColour::rgb(220, 80, 60);
    // The plate starts at h / 2, the disc's centre, so its left end tucks under the gold disc
    // drawn next.
    c.roundRect(h / 2, 3, w - h / 2 - 2, h - 6, (h - 6) / 2);
    c.linear3(0, 3, 0, h - 3, face.shaded(0.4f), face, face.shaded(-0.2f));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.3);
    c.circle(h / 2, h / 2, h / 2 - 1);
    c.linear(0, 0, 0, h, GOLD.shaded(0.4f), GOLD_DARK);
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.3);
    // sub "word" draws a book and "map" draws a flag. Any other value draws a star.
    if (p.sub == "word")
        bookIcon(c, h / 2, h / 2, h * 0.62);
    else if (p.sub == "map") {
        c.poly({h * 0.3, h * 0.78, h * 0.3, h * 0.22}, false);
        c.stroke(OUTLINE, 1.6);
        c.poly({h * 0.3, h * 0.22, h * 0.74, h * 0.34, h * 0.3, h * 0.48});
        c.toon(GenColour::rgb(230, 60, 60), OUTLINE, 1.0, 0.5, 0.5);
    } else
        goldStar(c, h / 2, h / 2, h * 0.34);
    Font f = Label(std::clamp(static_cast<int>(h * 0.46), 10, 16));
    f.outlineColour = face.shaded(-0.7f);
    // The caption starts two pixels past the disc's right edge at h.
    return GenUi::centred(c, p, h + 2, 3, w - 8, h - 4, p.caption, f, error);
}

// The completion stamp: the star drops in from the top, lands with a bounce
// inside its ring and stays (the result screen holds the last frame). Tip 48
// shows frame 1 on the balloon's first line: there the star is small, in the
// top 18 rows.
bool StarStamp(GenCanvas& c, const GenLookParams& p, std::string&)
{
    // The result sheet puts the frame 5 pixels into the completion line's
    // 24-pixel box: the stamp lands in the frame's top 17 rows, inside it.
    const double w = c.width(), h = c.height();
    // rest is the star's landing height, 21% of the shorter side. For a 80 x 80 frame that is
    // 16.8, and ring is 14.1.
    const double rest = std::min(h, w) * 0.21, ring = rest * 0.84;
    // t runs from 0 on the first frame to 1 on the last. With 8 frames it is variant / 7. A
    // frameCount of 0 or 1 still divides by 1.
    const int n = std::max(1, p.frameCount - 1);
    const double t = static_cast<double>(p.variant) / n;
    // With 8 frames, t is 0, 1/7 and 2/7 on frames 0 to 2, all below 3/7, so the star falls. It
    // lands on frame 3.
    const double landing = 3.0 / 7.0; // falls in the first three frames of eight
    double cy = rest, s = 1.0, alpha = 1.0;
    if (t < landing) {
        // While falling, the centre moves from 0.4 of rest down to rest, speeding up with u². The
        // scale grows from 0.5 to 1.1, and alpha reaches 1 once u passes one third. On frame 1, u
        // is 1/3, so cy is about 0.47 × rest, the scale is 0.7 and alpha is 1.
        const double u = t / landing;
        cy = rest * (0.4 + 0.6 * u * u);
        s = 0.5 + 0.6 * u;
        alpha = std::min(1.0, 0.5 + 1.5 * u);
    } else {
        // After landing, the scale wobbles through one and a half cosine cycles that fade to zero.
        // It is 1.08 at landing and exactly 1 on the last frame.
        const double k = (t - landing) / (1 - landing);
        s = 1 + 0.08 * std::cos(k * 3 * M_PI) * (1 - k);
    }
    // The star is drawn on its own canvas so the fading alpha applies to the whole star at once
    // when it is composited.
    GenCanvas star(c.width(), c.height());
    // The star's rotation, 0.15 × (1 - t), settles to 0 by the last frame.
    goldStar(star, w / 2, cy, ring * 1.12 * s, 0.15 * (1 - t));
    c.drawCanvas(star, 0, 0, alpha);
    // The sparkles appear only on the last frame, which is the one the result screen keeps.
    if (t >= 0.99) {
        GenIcons::sparkle(c, w / 2 + ring * 0.9, rest - ring * 0.6, 2.5, WHITE);
        GenIcons::sparkle(c, w / 2 - ring * 0.9, rest + ring * 0.4, 2.0, WHITE);
    }
    cairo_new_path(c.cr());
    return true;
}

// A little burst of crystal sparkles that plays once over the badges.
bool SparkleBurst(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    // t runs from 1 / frameCount on the first frame to exactly 1 on the last, so the burst never
    // starts at zero.
    const double t = (p.variant + 1.0) / std::max(1, p.frameCount);
    // The brightness rises to 1 at t = 0.4 and falls back to 0 at t = 1. The last frame is fully
    // transparent.
    const double a = t < 0.4 ? t / 0.4 : 1 - (t - 0.4) / 0.6;
    c.glow(w / 2, h / 2, w / 2 * (0.4 + 0.6 * t), GenColour::rgb(200, 240, 255).withAlpha(static_cast<float>(0.6 * a)));
    for (int i = 0; i < 4; ++i) {
        // Four sparkles 90 degrees apart turn by t radians as they fly out to 0.32 of the size
        // from the centre. They shrink to half their starting size.
        double ang = i * M_PI / 2 + t;
        GenIcons::sparkle(c, w / 2 + std::cos(ang) * w * 0.32 * t, h / 2 + std::sin(ang) * h * 0.32 * t,
                          (w * 0.18) * (1 - t * 0.5), GenColour::rgb(255, 255, 240).withAlpha(static_cast<float>(a)));
    }
    // The centre sparkle's size follows the brightness, so it vanishes with the rest.
    GenIcons::sparkle(c, w / 2, h / 2, w * 0.3 * a, WHITE.withAlpha(static_cast<float>(a)));
    cairo_new_path(c.cr());
    return true;
}

// The result sheet's badge for a completed map whose pets were all freed:
// a green pill with a cat in a gold disc, lettered as the record badges.
bool NoPetsBadge(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    const GenColour face = GenColour::rgb(70, 170, 90);
    // The layout is the same as Badge: a green plate tucked under a gold disc, with the caption
    // starting at h + 2.
    c.roundRect(h / 2, 3, w - h / 2 - 2, h - 6, (h - 6) / 2);
    c.linear3(0, 3, 0, h - 3, face.shaded(0.4f), face, face.shaded(-0.2f));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.3);
    c.circle(h / 2, h / 2, h / 2 - 1);
    c.linear(0, 0, 0, h, GOLD.shaded(0.4f), GOLD_DARK);
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.3);
    // The cat is drawn inside the disc, sized to 80% of the height.
    GenIcons::critter(c, "cat", h / 2, h - 4, h * 0.8, false, true);
    Font f = Label(std::clamp(static_cast<int>(h * 0.46), 10, 16));
    f.outlineColour = face.shaded(-0.7f);
    return GenUi::centred(c, p, h + 2, 3, w - 8, h - 4, p.caption, f, error);
}

// The world-unlock star; its five points at the blink offsets + 10:
// (88, 12) (27, 54) (149, 54) (47, 127) (126, 127).
bool BigStar(GenCanvas& c, const GenLookParams&, std::string&)
{
    const double w = c.width(), h = c.height();
    // The tips run clockwise from the top, and the star's centre is at (88, 78).
    const double pts[5][2] = {{88, 12}, {149, 54}, {126, 127}, {47, 127}, {27, 54}};
    const double cx = 88, cy = 78;
    c.glow(cx, cy, w * 0.55, GenColour::rgb(255, 236, 140).withAlpha(0.6f));
    std::vector<double> path;
    // For each tip, the tip goes into the outline first, followed by an inner corner 30 pixels
    // from the centre, at the mean angle between this tip and the next one.
    for (int i = 0; i < 5; ++i) {
        path.push_back(pts[i][0]);
        path.push_back(pts[i][1]);
        const double a0 = std::atan2(pts[i][1] - cy, pts[i][0] - cx),
                     a1 = std::atan2(pts[(i + 1) % 5][1] - cy, pts[(i + 1) % 5][0] - cx);
        double am = (a0 + a1) / 2;
        // When two angles lie on either side of ±π, their plain mean points the wrong way. For
        // example, the lower-left tip at 2.27 radians and the left tip at -2.78 average to -0.25,
        // and adding π gives 2.89, between them.
        if (std::fabs(a1 - a0) > M_PI)
            am += M_PI;
        path.push_back(cx + std::cos(am) * 30);
        path.push_back(cy + std::sin(am) * 30);
    }
    c.poly(path);
    c.toon(GenColour::rgb(255, 210, 60), GenColour::rgb(120, 70, 10), 2.2, 4, 4);
    // The same outline is stroked again with a thin pale line as an inner highlight.
    c.poly(path);
    c.stroke(GenColour::rgb(255, 250, 210).withAlpha(0.5f), 1.0);
    // a happy face
    for (int s = -1; s <= 1; s += 2) {
        // Eyes sit 10 pixels either side of the centre, each with a glint. Pink cheeks sit 18
        // pixels out.
        c.ellipse(cx + s * 10, cy - 4, 3, 4.5);
        c.fill(GenColour::rgb(90, 50, 10));
        c.circle(cx + s * 10 + 1, cy - 5.5, 1.2);
        c.fill(WHITE);
        c.ellipse(cx + s * 18, cy + 5, 4, 2.4);
        c.fill(GenColour::rgb(255, 140, 120).withAlpha(0.6f));
    }
    cairo_new_path(c.cr());
    // The smile is an arc below the centre, opening upward.
    cairo_arc(c.cr(), cx, cy + 5, 8, 0.3, M_PI - 0.3);
    c.stroke(GenColour::rgb(90, 50, 10), 2.0);
    // little stars and confetti flying off to the right
    goldStar(c, 196, 42, 13, 0.3);
    goldStar(c, 224, 98, 9, -0.2);
    goldStar(c, 180, 132, 7, 0.5);
    // A fixed seed gives the same 14 pieces of confetti on every run. They are scattered between x
    // 160 and 236, with colours cycling through four.
    GenRandom r(17);
    for (int i = 0; i < 14; ++i) {
        const double x = r.range(160, 236), y = r.range(10, h - 10);
        c.save();
        c.translate(x, y);
        c.rotate(r.range(0, M_PI));
        c.roundRect(-2.5, -1, 5, 2, 0.8);
        const GenColour confetti[] = {GenColour::rgb(240, 90, 90), GenColour::rgb(90, 180, 240),
                                      GenColour::rgb(120, 210, 100), GenColour::rgb(250, 200, 60)};
        c.fill(confetti[i % 4]);
        c.restore();
    }
    // The twinkles cover only the part right of x 150, beside the star.
    GenUi::twinkles(c, 150, 0, w - 150, h, 5, 33, 0.9f);
    cairo_new_path(c.cr());
    return true;
}

bool StarBlink(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    // t runs from 1 / frameCount to 1 over the frames. The brightness is sin(πt), peaking
    // mid-blink: with 4 frames it is 0.71, 1, 0.71 and 0.
    const double t = (p.variant + 1.0) / std::max(1, p.frameCount);
    const double a = std::sin(t * M_PI);
    c.glow(w / 2, h / 2, w / 2, GenColour::rgb(255, 255, 220).withAlpha(static_cast<float>(0.8 * a)));
    GenIcons::sparkle(c, w / 2, h / 2, w * 0.48 * a, WHITE.withAlpha(static_cast<float>(a)));
    cairo_new_path(c.cr());
    return true;
}

// The high-score tabs: frame 0 the current tab (raised, bright), frame 1 the
// others (lower, darker).
bool Tab(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    // Only variant 0 is the current tab. Every other variant is drawn as a back tab.
    const bool current = p.variant == 0;
    // Back tabs start 3 pixels lower, which makes the current tab stand taller.
    const double top = current ? 0 : 3;
    cairo_new_path(c.cr());
    // The outline is full width at the top and narrows by 8 pixels on each side toward rounded
    // bottom corners.
    cairo_move_to(c.cr(), 0, top);
    cairo_line_to(c.cr(), w, top);
    cairo_line_to(c.cr(), w - 8, h - 6);
    cairo_curve_to(c.cr(), w - 9, h - 1, w - 12, h - 1, w - 14, h - 1);
    cairo_line_to(c.cr(), 14, h - 1);
    cairo_curve_to(c.cr(), 12, h - 1, 9, h - 1, 8, h - 6);
    cairo_close_path(c.cr());
    const GenColour face = current ? GenColour::rgb(252, 244, 224) : GenColour::rgb(200, 186, 160);
    // The current tab shades from its face colour down to a slightly darker one. Back tabs start a
    // little darker.
    c.linear(0, 0, 0, h, face.shaded(current ? 0 : -0.05f), face.shaded(-0.1f));
    cairo_fill_preserve(c.cr());
    c.stroke(current ? GOLD_DARK : INK_SOFT, 1.3);
    cairo_new_path(c.cr());
    Font f = Ink(13, "sansBold");
    f.ink = current ? GenColour::rgb(160, 50, 30) : INK_SOFT;
    // The caption goes 10 pixels in from each side and starts just below the tab's top. Its ink is
    // red-brown on the current tab and soft on back tabs.
    return GenUi::centred(c, p, 10, top + 1, w - 10, h - 3, p.caption, f, error);
}

const Table& Models()
{
    // The static table maps each model name to the function that draws it. It is built once on
    // first use.
    static const Table table = {
        {"padPiece", PadPiece},   {"textButton", TextButton},     {"textField", TextField},
        {"checkBox", CheckBox},   {"sliderTrack", SliderTrack},   {"sliderKnob", SliderKnob},
        {"divider", DividerLine}, {"listBox", ListBox},           {"listMarker", ListMarker},
        {"signArm", SignArm},     {"playerSign", PlayerSign},     {"owl", Owl},
        {"owlBlink", OwlBlink},   {"heading", Heading},           {"heroPicture", HeroPicture},
        {"face", Face},           {"highlight", Highlight},       {"badge", Badge},
        {"starStamp", StarStamp}, {"sparkleBurst", SparkleBurst}, {"noPetsBadge", NoPetsBadge},
        {"bigStar", BigStar},     {"starBlink", StarBlink},       {"tab", Tab},
    };
    return table;
}

} // namespace

namespace GenLooks
{

bool MenuUi(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // Passes this file's table and the group name "menu" to GenUiParts::dispatch, returning its
    // result unchanged.
    return GenUiParts::dispatch(Models(), "menu", c, p, error);
}

} // namespace GenLooks
