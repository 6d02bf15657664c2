// The play screen's controls: the map frame, the item and tool buttons, the
// dictionary book and menu buttons, the lock badge, the map cursor, the
// slider knob and tab, the carried hint hat and hammer, the rack pad and the
// magic-tile letter pad, the balloon's feather, button and arrow, and the
// small topic icons of the game tips.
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

double Phase(const GenLookParams& p)
{
    return p.frameCount > 0 ? static_cast<double>(p.variant) / p.frameCount : 0.0;
}

bool Frame(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    double x = 0, y = 0;
    if (p.part == "Top")
        x = 139, y = 79;
    else if (p.part == "Left")
        x = 134, y = 84;
    else if (p.part == "Right")
        x = 609, y = 84;
    else if (p.part == "Bottom")
        x = 139, y = 442;
    else {
        error = "a frame piece is part=Top, Left, Right or Bottom";
        return false;
    }
    c.save();
    c.translate(-x, -y);
    GenUiParts::playFrame(c);
    c.restore();
    return true;
}

// The item buttons of the top bar (44 x 44): a glossy tile with the item
// and, bottom right, a dark dot on which the count is written.
bool ItemButton(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // The tile, disc, emblem, sparkles and count seat are all drawn on a private canvas `art` and
    // composited at the end, so the disabled state's desaturation greys only this button and not
    // whatever `c` already holds.
    const double w = c.width(), h = c.height();
    const std::string& st = p.state;
    // Anything other than these four states is refused before drawing, because both `pill` and the
    // offsets below key off the state string.
    if (st != "still" && st != "over" && st != "down" && st != "disabled") {
        error = "an item button's state is still, over, down or disabled";
        return false;
    }
    GenCanvas art(c.width(), c.height());
    // Corner radius 9 on a 44-pixel tile; the magic tile gets a purple body, every other item
    // blue.
    pill(art, 1, 1, w - 2, h - 1, 9, p.sub == "magicTile" ? "purple" : "blue", st);
    // Pressing sinks the disc, emblem and count seat by one pixel together so they move as one.
    const double dy = st == "down" ? 1 : 0;
    // a paper disc behind the emblem
    art.circle(w * 0.45, h * 0.43 + dy, w * 0.32);
    // The gradient fills the disc path and `cairo_fill_preserve` keeps that path, so the outline
    // stroke that follows traces the same circle.
    art.radial(w * 0.4, h * 0.36 + dy, w * 0.36, GenColour::rgb(255, 252, 238), GenColour::rgb(222, 210, 186));
    cairo_fill_preserve(art.cr());
    art.stroke(OUTLINE.withAlpha(0.6f), 1.0);
    if (st == "over")
        art.glow(w * 0.45, h * 0.43, w * 0.4, GenColour::rgb(255, 240, 160).withAlpha(0.6f));
    art.save();
    art.translate(w * 0.45, h * 0.43 + dy);
    // On press the hammer tips back sharply (-0.35 rad) while other emblems only nudge (0.12 rad).
    if (st == "down")
        art.rotate(p.sub == "hammer" ? -0.35 : 0.12);
    GenUiParts::itemEmblem(art, p.sub, 0, 0, w * 0.56);
    art.restore();
    if (st == "down") {
        GenIcons::sparkle(art, w * 0.2, h * 0.22, 3.5, GenColour::rgb(255, 250, 200));
        GenIcons::sparkle(art, w * 0.72, h * 0.2, 2.5, GenColour::rgb(255, 250, 200));
    }
    if (st == "over") {
        GenIcons::sparkle(art, w * 0.78, h * 0.2, 3.2, GenColour::rgb(255, 255, 230));
        GenIcons::sparkle(art, w * 0.16, h * 0.66, 2.2, GenColour::rgb(255, 255, 230));
    }
    // the count's seat (the keyword window writes its count at the top)
    if (p.part != "plain") {
        art.circle(w * 0.76, h * 0.76 + dy, 8.5);
        art.linear(0, h * 0.6, 0, h * 0.95, NAVY.shaded(0.1f), NAVY_DEEP);
        cairo_fill_preserve(art.cr());
        art.stroke(GOLD.withAlpha(0.8f), 1.0);
    }
    // Desaturation runs after everything else is drawn, so the seat and sparkles grey out with the
    // tile.
    if (st == "disabled")
        GenUiParts::desaturate(art, 0.85f, 0.15f);
    c.drawCanvas(art, 0, 0);
    return true;
}

// Round buttons at the ends of the rack (28 x 28): shuffle and submit.
bool RoundButton(GenCanvas& c, const GenLookParams& p, std::string&)
{
    // The centre sits half a pixel high so that the one-pixel-lower shadow circle still fits
    // inside the canvas.
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2 - 0.5;
    const bool down = p.state == "down";
    const std::string hue = p.sub == "submit" ? "green" : "teal";
    const GenColour body = hueColour(hue, p.state);
    // The dark shadow disc is drawn only when not pressed; pressing moves the body down by one
    // pixel onto the spot where the shadow would be, which reads as the button sinking.
    if (!down) {
        c.circle(cx, cy + 1, w / 2 - 1);
        c.fill(body.shaded(-0.55f));
    }
    const double dy = down ? 1 : 0;
    c.circle(cx, cy + dy, w / 2 - 1.5);
    c.linear3(0, 0, 0, h, body.shaded(0.45f), body, body.shaded(-0.2f));
    cairo_fill_preserve(c.cr());
    // Hovering swaps the dark rim for a thicker gold one (1.8 instead of 1.2).
    c.stroke(p.state == "over" ? GOLD.shaded(0.2f) : OUTLINE, p.state == "over" ? 1.8 : 1.2);
    // A flattened white ellipse at 35% opacity near the top gives the glossy highlight.
    c.ellipse(cx, cy - h * 0.22 + dy, w * 0.3, h * 0.14);
    c.fill(GenColour{1, 1, 1, 0.35f});
    if (p.sub == "submit") {
        checkMark(c, cx, cy + 1 + dy, w * 0.58, WHITE);
    } else {
        // two arrows chasing each other round
        for (int k = 0; k < 2; ++k) {
            const double a0 = k * M_PI + 0.3, a1 = a0 + 2.2, r = w * 0.26;
            // The first pass strokes a wide dark line (4.2) and the second a narrower white one
            // (2.4) over it, which leaves a dark outline on both sides of the white arrow body.
            for (int pass = 0; pass < 2; ++pass) {
                cairo_new_path(c.cr());
                cairo_arc(c.cr(), cx, cy + dy, r, a0, a1);
                c.stroke(pass == 0 ? OUTLINE : WHITE, pass == 0 ? 4.2 : 2.4);
            }
            // (tx, ty) is the unit tangent at the arc's end, pointing the way the angle grows. The
            // head's tip lies 4.2 px ahead along it, and its two base corners lie 3.4 px to either
            // side and 1 px back.
            const double hx = cx + r * std::cos(a1), hy = cy + dy + r * std::sin(a1);
            const double tx = -std::sin(a1), ty = std::cos(a1);
            c.poly({hx + tx * 4.2, hy + ty * 4.2, hx - ty * 3.4 - tx * 1, hy + tx * 3.4 - ty * 1,
                    hx + ty * 3.4 - tx * 1, hy - tx * 3.4 - ty * 1});
            c.fill(WHITE);
            c.stroke(OUTLINE, 0.8);
        }
    }
    // Clears the path left by the last stroke so it does not leak into whatever the caller draws
    // next.
    cairo_new_path(c.cr());
    return true;
}

// The dictionary book of the left pad (100 x 80).
bool DicBook(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    const bool over = p.state == "over";
    if (over)
        c.glow(w / 2, h / 2, w * 0.55, GenColour::rgb(255, 236, 150).withAlpha(0.55f));
    c.save();
    // The book is drawn around its own centre, 4 px below the canvas middle and tilted -0.08 rad,
    // so all the shapes below use local coordinates.
    c.translate(w / 2, h / 2 + 4);
    c.rotate(-0.08);
    // a thick closed book lying a little open, seen from above
    c.roundRect(-40, -24, 80, 52, 5);
    c.toon(GenColour::rgb(150, 40, 44), OUTLINE, 1.4);
    c.roundRect(-36, -28, 76, 50, 4);
    c.linear(0, -28, 0, 22, GenColour::rgb(255, 250, 236), GenColour::rgb(228, 216, 190));
    cairo_fill_preserve(c.cr());
    c.stroke(INK_SOFT, 1.0);
    // Four thin lines, 1.6 px apart, rise from the bottom edge of the page block to suggest the
    // stacked pages.
    for (int i = 0; i < 4; ++i) {
        c.line(-34, 22 - i * 1.6, 38, 22 - i * 1.6);
        c.stroke(GenColour::rgb(200, 186, 160), 0.6);
    }
    c.roundRect(-40, -32, 78, 50, 5);
    c.linear(0, -32, 0, 18, GenColour::rgb(210, 70, 64), GenColour::rgb(150, 36, 40));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.4);
    // spine band, gold corners and a title plate
    c.roundRect(-40, -32, 12, 50, 4);
    c.fill(GenColour::rgb(120, 26, 32));
    for (int i = 0; i < 2; ++i) {
        c.line(-40, -24 + i * 30, -28, -24 + i * 30);
        c.stroke(GOLD, 1.6);
    }
    // Gold triangles fill the front cover's top-right and bottom-right corners.
    c.poly({38, -32, 38, -20, 26, -32});
    c.toon(GOLD, OUTLINE, 0.8, 0.5, 0.5);
    c.poly({38, 18, 38, 6, 26, 18});
    c.toon(GOLD, OUTLINE, 0.8, 0.5, 0.5);
    c.roundRect(-18, -22, 46, 28, 3);
    c.linear(0, -22, 0, 6, GOLD.shaded(0.3f), GOLD_DARK);
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 0.9);
    c.restore();
    // The caption is centred in screen coordinates, after the restore. It stays level while the
    // book is tilted, in a box placed roughly over the title plate. Its result goes into this
    // local string and is not returned.
    std::string error;
    Font f = Label(13);
    f.ink = GenColour::rgb(255, 250, 228);
    f.outlineColour = GenColour::rgb(110, 60, 10);
    GenUi::centred(c, p, w / 2 - 14, h / 2 - 20, w / 2 + 30, h / 2 + 8, p.caption, f, error);
    if (over) {
        GenIcons::sparkle(c, w * 0.86, h * 0.16, 4, WHITE);
        GenIcons::sparkle(c, w * 0.12, h * 0.82, 3, WHITE);
    }
    cairo_new_path(c.cr());
    return true;
}

bool Feather(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    // the nib rests on the book, the plume sticks up out of the top left
    quill(c, w * 0.62, h - 3, h * 0.95, -0.42 + 0.05 * std::sin(Phase(p) * 2 * M_PI));
    return true;
}

bool MenuButton(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    // A radius of h/2-1 gives fully round ends; the pill turns gold on hover and is blue
    // otherwise.
    pill(c, 1, 1, w - 2, h - 1, h / 2 - 1, p.state == "over" ? "gold" : "blue", p.state);
    const double dy = p.state == "down" ? 1 : 0;
    // Three white bars 4.5 px apart at x 12 to 25 form the menu glyph. They sink with the pill on
    // press.
    for (int i = 0; i < 3; ++i) {
        c.roundRect(12, 8 + i * 4.5 + dy, 13, 2.4, 1);
        c.fill(WHITE);
        c.stroke(OUTLINE, 0.6);
    }
    // The caption fills the space right of the glyph, from x 26 to 6 px short of the right edge.
    return GenUi::centred(c, p, 26, 1 + dy, w - 6, h - 3 + dy, p.caption, Label(15), error);
}

bool Lock(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    const bool open = p.sub == "open";
    // The glow is green for an open lock and warm yellow for a closed one.
    c.glow(w / 2, h / 2 + 2, w * 0.6,
           (open ? GenColour::rgb(200, 255, 170) : GenColour::rgb(255, 240, 190)).withAlpha(0.5f));
    // The padlock is sized by the smaller of the width and 85% of the height, so it fits tall or
    // wide canvases alike.
    padlock(c, w / 2, h * 0.58, std::min(w, h * 0.85), open);
    return true;
}

// The map cursor (26 x 26 over a cell's face): frame 0 a free cell, 1 land
// or a tile, 2 on the animation while an item is in hand.
bool Cursor(GenCanvas& c, const GenLookParams& p, std::string&)
{
    // The brackets are laid out on a 22-pixel-high cell face, whatever the canvas height.
    const double w = c.width(), fh = 22;
    GenColour col = p.variant == 0 ? GenColour::rgb(255, 255, 255) : GenColour::rgb(255, 214, 70);
    double grow = 0, alpha = 1;
    // Frames from 2 on form one loop. The loop position is t = (variant-2)/(frameCount-2), and
    // std::max keeps the divisor at least 1 when frameCount is 2 or less. For example, with 10
    // frames, variant 6 gives t = 0.5: grow = sin π = 0, alpha = 0.75+0.25·cos π = 0.5, and the
    // colour is a half mix of yellow and cyan.
    if (p.variant >= 2) {
        const double t = static_cast<double>(p.variant - 2) / std::max(1, p.frameCount - 2);
        grow = 1.2 * std::sin(t * 2 * M_PI);
        alpha = 0.75 + 0.25 * std::cos(t * 2 * M_PI);
        col = GenColour::rgb(255, 240, 150)
                  .mixed(GenColour::rgb(120, 230, 255), static_cast<float>(0.5 + 0.5 * std::sin(t * 2 * M_PI)));
    }
    // Only the free-cell frame tints the face itself, with a faint white fill.
    if (p.variant == 0) {
        c.roundRect(2.5, 2.5, w - 5, fh - 4, 4);
        c.fill(GenColour{1, 1, 1, 0.18f});
        cairo_new_path(c.cr());
    }
    // L is the length of each bracket arm. The box spans the face plus 1.5 px insets and one pixel
    // below it, and it is pushed outwards by `grow` on every side as the animation pulses.
    const double L = 7, x0 = 1.5 - grow, y0 = 1.5 - grow, x1 = w - 1.5 + grow, y1 = fh + 1 + grow;
    // As with the round button, a wide dark pass (4.0) drawn under a narrower coloured one (2.2)
    // outlines each bracket. The dark pass is also faded by alpha.
    for (int pass = 0; pass < 2; ++pass) {
        const GenColour ink =
            pass == 0 ? OUTLINE.withAlpha(static_cast<float>(0.8 * alpha)) : col.withAlpha(static_cast<float>(alpha));
        const double wd = pass == 0 ? 4.0 : 2.2;
        // Each open polyline is an L: one arm down or up and one across, meeting at a corner of
        // the box.
        c.poly({x0, y0 + L, x0, y0, x0 + L, y0}, false);
        c.stroke(ink, wd);
        c.poly({x1 - L, y0, x1, y0, x1, y0 + L}, false);
        c.stroke(ink, wd);
        c.poly({x0, y1 - L, x0, y1, x0 + L, y1}, false);
        c.stroke(ink, wd);
        c.poly({x1 - L, y1, x1, y1, x1, y1 - L}, false);
        c.stroke(ink, wd);
    }
    if (p.variant >= 2)
        GenIcons::sparkle(c, x1 - 1, y0 + 1, 2.5, WHITE.withAlpha(static_cast<float>(alpha)));
    cairo_new_path(c.cr());
    return true;
}

bool TabButton(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    // The tab is a teal pill with fully round ends, and a white arrow sits 13 px from its right
    // edge.
    pill(c, 1, 1, w - 2, h - 1, h / 2 - 1, "teal", p.state);
    const double dy = p.state == "down" ? 1 : 0;
    arrowPath(c, w - 13, h / 2 - 1 + dy, 12, 10, 0);
    c.fill(WHITE);
    c.stroke(OUTLINE, 0.9);
    // The caption box stops 20 px short of the right edge so the text never runs under the arrow.
    return GenUi::centred(c, p, 4, 1 + dy, w - 20, h - 3 + dy, p.caption, Label(12), error);
}

// Bar pieces cut from one drawing of five widths (the engine stretches the
// middle): the slider knob, the bar buttons of the dialogs and menus.
bool BarPiece(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // The canvas size is taken as integers because the window offsets below are whole multiples of
    // the piece width.
    const int w = c.width(), h = c.height();
    int from = 0;
    // The piece is a w-wide window into a 5w-wide pill: L is the left cap at 0, Mid the straight
    // stretch starting at 2w, and R the right cap starting at 4w.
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
    GenCanvas whole(5 * w, h);
    const std::string hue = p.sub.empty() ? "blue" : p.sub;
    // The corner radius is capped at 0.9w so each rounded end stays inside its own end piece and
    // the middle window holds only straight edges. For example, h = 20 and w = 8 give min(9, 7.2)
    // = 7.2. With no sub the hue is blue.
    pill(whole, 0, 0.5, 5.0 * w, h - 0.5, std::min(h / 2.0 - 1, w * 0.9), hue, p.state);
    // Shifting the whole drawing left by `from` leaves just the chosen window on this canvas.
    c.drawCanvas(whole, -from, 0);
    return true;
}

// The hint hat in hand (its top-left follows the mouse): frame 1 lights up
// over a cell where a word can start.
bool HintIcon(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    // Odd frames are the lit ones, so frame 1 lights up as the comment above says, and so does any
    // later odd frame.
    const bool lit = p.variant % 2 == 1;
    if (lit)
        c.glow(w * 0.55, h * 0.55, w * 0.55, GenColour::rgb(255, 240, 140).withAlpha(0.8f));
    GenIcons::item(c, "hintHat", w * 0.56, h * 0.56, w * 0.82);
    if (lit) {
        GenIcons::sparkle(c, w * 0.2, h * 0.25, 3.2, WHITE);
        GenIcons::sparkle(c, w * 0.88, h * 0.3, 2.6, WHITE);
        GenIcons::sparkle(c, w * 0.82, h * 0.88, 2.2, WHITE);
    }
    cairo_new_path(c.cr());
    return true;
}

// The hammer in hand. Its top-left is 42, 40 pixels up and left of the
// mouse, so the head's face strikes (42, 40). Frame 0 raised, 1 raised and
// lit over a submitted tile, 2 on the swing down and the blow.
bool HammerIcon(GenCanvas& c, const GenLookParams& p, std::string&)
{
    // (54, 58) is the pivot of every rotation. The swing turns the hammer about its grip, so the
    // hand stays put while the head moves.
    const double gx = 54, gy = 58; // the grip
    double angle = 1.0;            // radians the hammer is raised by
    bool lit = p.variant == 1, blow = false;
    double after = 0;
    // From frame 2 on, t runs from 0 towards 1 over frameCount-2 frames. In the first half the
    // raise falls linearly from 1 rad to 0. In the second half the head only shivers (±0.08 rad),
    // the blow effects play, and `after` climbs from 0 to 1. For example, with 12 frames, variant
    // 4 gives t = 0.2 and angle 0.6, while variant 8 gives t = 0.6 and after = 0.2.
    if (p.variant >= 2) {
        const int n = std::max(1, p.frameCount - 2), i = p.variant - 2;
        const double t = static_cast<double>(i) / n;
        if (t < 0.5) {
            angle = 1.0 * (1 - t / 0.5);
        } else {
            angle = 0.08 * std::sin((t - 0.5) * 9);
            blow = true;
            after = (t - 0.5) / 0.5;
        }
    }
    if (blow) {
        const double k = after;
        // As k goes from 0 to 1 the flash at the strike point grows from radius 10 to 20 and fades
        // from 0.9 to 0.1 alpha.
        c.glow(42, 42, 10 + 10 * k, GenColour::rgb(255, 250, 200).withAlpha(static_cast<float>(0.9 - 0.8 * k)));
        for (int i = 0; i < 6; ++i) {
            // The six angles run from -π to 0 in steps of π/5, so the sparks fan over the half
            // above the strike point. They spread outwards and shrink as k grows.
            double a = -M_PI + i * M_PI / 5;
            GenIcons::sparkle(c, 42 + std::cos(a) * (6 + 14 * k), 42 + std::sin(a) * (4 + 10 * k), 3 * (1 - k) + 1,
                              GenColour::rgb(255, 240, 160).withAlpha(static_cast<float>(1 - k * 0.8)));
        }
    }
    if (lit)
        c.glow(58, 30, 24, GenColour::rgb(255, 240, 150).withAlpha(0.7f));
    c.save();
    c.translate(gx, gy);
    c.rotate(angle);
    // at angle 0 the head's centre is at (40, 32), its face down on (42, 40)
    const double hx = -14, hy = -26;
    const double la = std::atan2(hy, hx);
    c.save();
    // Rotating by la-π/2 turns local +y onto the grip-to-head direction. The handle rectangle then
    // runs along local y from just behind the grip to about hypot(14, 26) ≈ 29.5 px out, reaching
    // the head.
    c.rotate(la - M_PI / 2);
    c.roundRect(-2.4, -3, 4.8, std::hypot(hx, hy) + 3, 1.8);
    c.toon(GenColour::rgb(176, 112, 56), OUTLINE, 1.2);
    c.restore();
    c.save();
    c.translate(hx, hy);
    // The head gets the same turn, so its 22-pixel length lies across the handle. The gold band is
    // drawn over the middle of the head.
    c.rotate(la - M_PI / 2);
    c.roundRect(-11, -6.5, 22, 13, 2.5);
    c.toon(GenColour::rgb(168, 176, 192), OUTLINE, 1.3);
    c.roundRect(-3.5, -7, 7, 14, 1.2);
    c.fill(GenColour::rgb(240, 192, 64).withAlpha(0.95f));
    c.stroke(OUTLINE, 0.8);
    c.restore();
    c.restore();
    if (lit) {
        GenIcons::sparkle(c, 40, 12, 3.5, WHITE);
        GenIcons::sparkle(c, 74, 20, 2.5, WHITE);
    }
    cairo_new_path(c.cr());
    return true;
}

// The right-click pad (226 x 94): the letter grid (9 x 3 cells of 22 x 26
// from (14, 8)) and a clear button on the empty 27th cell.
bool RackPad(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    parchment(c, 0, 0, w, h, 12);
    for (int i = 0; i < 27; ++i) {
        // Cell i sits in column i%9 and row i/9; for example, i = 10 lands at (36, 34). The 9×22
        // by 3×26 grid ends at (212, 86), inside the 226×94 pad.
        double x = 14 + (i % 9) * 22, y = 8 + (i / 9) * 26;
        c.roundRect(x + 1.5, y + 2, 19, 22, 3);
        // Each cell gets a faint brown well, except the 27th, which is left fully transparent for
        // the clear button.
        c.fill(GenColour{0.45f, 0.34f, 0.2f, i == 26 ? 0.0f : 0.13f});
    }
    (void)p;
    cairo_new_path(c.cr());
    return true;
}

// The letters of the rack pad (22 x 26, frame n = letter A + n).
bool MiniTile(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // An empty caption gives letter 0, which draws a blank tile.
    const char letter = p.caption.empty() ? 0 : p.caption[0];
    // The rack look is a cream tile with a tan edge and brown lettering, inset by one pixel inside
    // the 22×26 cell.
    if (p.state == "rack")
        return GenUiParts::letterTile(c, p, 1, 1, 20, 24, letter, GenColour::rgb(250, 236, 200),
                                      GenColour::rgb(196, 150, 92), GenColour::rgb(90, 52, 20), error);
    if (p.state == "magic") {
        // The magic look first draws a purple tile without a letter. It then adds a gold inner
        // ring and writes the letter itself in a larger label font with a dark purple outline.
        if (!GenUiParts::letterTile(c, p, 1, 1, 20, 24, 0, GenColour::rgb(200, 160, 250), GenColour::rgb(110, 60, 170),
                                    WHITE, error))
            return false;
        c.roundRect(2.8, 2.8, 16.4, 17.4, 2.5);
        c.stroke(GenColour::rgb(255, 214, 80), 0.9);
        Font f = Label(14);
        f.outlineColour = GenColour::rgb(60, 20, 100);
        return GenUi::centred(c, p, 1, 1, 21, 21.4, std::string(1, letter), f, error);
    }
    if (p.state == "disabled") {
        // The disabled look has no tile body: it is a translucent grey plate with the letter in
        // the default font, plain grey.
        c.roundRect(1.5, 1.5, 19, 21, 3);
        c.fill(GenColour::rgb(120, 110, 100, 70));
        c.stroke(GenColour::rgb(120, 110, 100, 120), 0.8);
        cairo_new_path(c.cr());
        Font f;
        f.size = 14;
        f.ink = GenColour::rgb(150, 138, 124);
        return GenUi::centred(c, p, 1, 1, 21, 22.5, std::string(1, letter), f, error);
    }
    // Any other state is rejected.
    error = "a mini tile's state is rack, magic or disabled";
    return false;
}

// The pad of a submitted tile's tools: hammer at (13, 2), hint hat at (48, 2).
bool ToolPad(GenCanvas& c, const GenLookParams&, std::string&)
{
    const double w = c.width(), h = c.height();
    // The parchment starts 6 px down, so the top 6 rows stay transparent.
    parchment(c, 0, 6, w, h - 6, 10);
    return true;
}

// The small round tool buttons of the rack pad (32 x 32).
bool RackButton(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    // As with the item button, drawing onto a private canvas lets desaturation grey only this
    // button.
    GenCanvas art(c.width(), c.height());
    const bool off = p.state == "disabled";
    const std::string hue = p.sub == "clear" ? "teal" : "blue";
    art.circle(w / 2, h / 2 + 1, w / 2 - 1);
    // The shadow and body colours always come from the still state. The only thing the state
    // changes is the greying when disabled.
    art.fill(hueColour(hue, "still").shaded(-0.55f));
    art.circle(w / 2, h / 2, w / 2 - 1.5);
    GenColour body = hueColour(hue, "still");
    art.linear3(0, 0, 0, h, body.shaded(0.45f), body, body.shaded(-0.2f));
    cairo_fill_preserve(art.cr());
    art.stroke(OUTLINE, 1.2);
    // A pale disc 5 px inside the rim forms a plate for the emblem, which is sized to 62% of the
    // width.
    art.circle(w / 2, h / 2, w / 2 - 5);
    art.fill(GenColour::rgb(255, 250, 236).withAlpha(0.92f));
    GenUiParts::itemEmblem(art, p.sub, w / 2, h / 2, w * 0.62);
    if (off)
        GenUiParts::desaturate(art, 0.9f, 0.2f);
    c.drawCanvas(art, 0, 0);
    return true;
}

// The magic-tile letter pad: it pops open over its frames, the last frame
// shows the 26 letters in the 9 x 3 grid at (14, 8), cells of 22 x 26.
bool MagicPopup(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    // The finished pad is drawn once at full size on `full`, then scaled and faded as a whole onto
    // `c`.
    GenCanvas full(c.width(), c.height());
    parchment(full, 0, 0, w, h, 12);
    full.roundRect(8, 4, w - 16, h - 8, 8);
    full.fill(GenColour::rgb(150, 100, 220).withAlpha(0.12f));
    // The letters A to Z fill the same 9×3 grid as the rack pad, column i%9 and row i/9. The 27th
    // cell is left for the star.
    for (int i = 0; i < 26; ++i) {
        double x = 14 + (i % 9) * 22, y = 8 + (i / 9) * 26;
        if (!GenUiParts::letterTile(full, p, x + 1, y + 1, 20, 24, static_cast<char>('A' + i),
                                    GenColour::rgb(212, 180, 252), GenColour::rgb(110, 60, 170),
                                    GenColour::rgb(54, 20, 96), error))
            return false;
    }
    // The star's centre is the middle of the 27th cell: x = 14+176+11 = 201, y = 8+52+12 = 72.
    GenIcons::star(full, 14 + 8 * 22 + 11, 8 + 2 * 26 + 12, 8, 3.4);
    full.toon(GenColour::rgb(255, 214, 64), GenColour::rgb(120, 70, 10), 0.9, 0.6, 0.6);
    // Dividing by frameCount-1 makes the last frame land on t = 1 exactly.
    const int n = std::max(1, p.frameCount - 1);
    const double t = std::min(1.0, static_cast<double>(p.variant) / n);
    // The scale starts at 0.55 and follows a sine that passes its peak at t ≈ 0.81, reaching about
    // 1.14. The pad overshoots, then snaps to exactly 1 once t reaches 1. For example, with 6
    // frames, variant 4 gives t = 0.8 and s ≈ 1.14.
    const double s = t >= 1 ? 1.0 : 0.55 + 0.55 * std::sin(t * M_PI * 0.62) / std::sin(M_PI * 0.62);
    c.save();
    // Scaling about the bottom-centre point (w/2, h) makes the pad grow upwards from its lower
    // edge.
    c.translate(w / 2, h);
    c.scale(s, s);
    c.translate(-w / 2, -h);
    // The opacity starts at 0.4 and is fully opaque from t = 0.6 on.
    c.drawCanvas(full, 0, 0, std::min(1.0, 0.4 + t));
    c.restore();
    return true;
}

bool MagicHighlight(GenCanvas& c, const GenLookParams&, std::string&)
{
    const double w = c.width(), h = c.height();
    // The box leaves 4 px free at the bottom. It is filled and stroked in gold, then the same
    // shape is traced again with a thin dark line over the gold.
    c.roundRect(1, 1, w - 2, h - 4, 4);
    c.fill(GenColour::rgb(255, 240, 140).withAlpha(0.25f));
    c.stroke(GenColour::rgb(255, 214, 64), 2.2);
    c.roundRect(1, 1, w - 2, h - 4, 4);
    c.stroke(OUTLINE.withAlpha(0.7f), 0.8);
    GenIcons::sparkle(c, w - 3, 3, 3, WHITE);
    cairo_new_path(c.cr());
    return true;
}

// The quill at the balloon's bottom right corner, scratching away.
bool BalloonFeather(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    const double t = Phase(p);
    // The nib sways ±1.2 px sideways once per loop while the lean wobbles ±0.06 rad about 0.55 rad
    // twice per loop.
    quill(c, w * 0.3 + std::sin(t * 2 * M_PI) * 1.2, h - 4, h * 0.9, 0.55 + 0.06 * std::sin(t * 4 * M_PI));
    return true;
}

bool BalloonButton(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    // The caption gets the whole pill minus a small inset. It does not shift on press.
    pill(c, 1, 1, w - 2, h - 1, h / 2 - 1, p.state == "over" ? "gold" : "blue", p.state);
    return GenUi::centred(c, p, 2, 1, w - 2, h - 3, p.caption, Label(12), error);
}

// The arrow of the cursor tip: its point (15, 71) on the cell's middle.
bool BeginArrow(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double t = Phase(p);
    // The bob rises smoothly from 0 to 5 px and back once per loop, starting and ending at rest,
    // so a looped playback has no jump.
    const double bob = 5 * (0.5 - 0.5 * std::cos(t * 2 * M_PI));
    // The tip's x is fixed at 15; only its height moves, lifting the point up to 5 px off the
    // cell's middle.
    const double tipX = 15, tipY = 71 - bob;
    c.glow(tipX, tipY - 20, 16, GenColour::rgb(255, 230, 120).withAlpha(0.4f));
    arrowPath(c, tipX, tipY - 28, 56, 28, M_PI / 2);
    // The gradient spans the 56 px above the tip, from yellow at the top to orange at the point.
    c.linear(0, tipY - 56, 0, tipY, GenColour::rgb(255, 226, 90), GenColour::rgb(236, 96, 40));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.6);
    // A smaller, narrower copy of the arrow, 2 px to the left and 2 px higher, is filled with
    // translucent white as a highlight.
    arrowPath(c, tipX - 2, tipY - 30, 40, 14, M_PI / 2);
    c.fill(GenColour{1, 1, 1, 0.3f});
    cairo_new_path(c.cr());
    return true;
}

// Topic icons of the game tips: small enough (about 18 pixels high) to sit
// on the balloon's empty first line.
bool TipIcon(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    const std::string& s = p.sub;
    // `borrow` draws another look's frame stretched over the whole icon, with no offset. The first
    // frame is taken at its native bw×bh within a strip of `frames` frames.
    auto borrow = [&](const char* look, const char* model, const char* theme, int bw, int bh, int frame, int frames) {
        return GenUiParts::borrowed(c, p, look, model, theme, "", bw, bh, frame, frames, 0, 0, w, h, error);
    };
    if (s == "hammerItem" || s == "clearItem" || s == "magicTileItem" || s == "hintItem" || s == "freezeItem" ||
        s == "coin") {
        // The tip names map onto item names, so the freeze tip shows the staminaPause item.
        const char* name = s == "hammerItem"      ? "hammer"
                           : s == "clearItem"     ? "clear"
                           : s == "magicTileItem" ? "magicTile"
                           : s == "hintItem"      ? "hintHat"
                           : s == "freezeItem"    ? "staminaPause"
                                                  : "coin";
        c.glow(w / 2, h / 2, h * 0.6, GenColour::rgb(255, 250, 220).withAlpha(0.6f));
        // The item is drawn at 95% of the icon's height over a soft glow of about that size, so it
        // fills the line height.
        GenIcons::item(c, name, w / 2, h / 2, h * 0.95, 0);
        cairo_new_path(c.cr());
        return true;
    }
    // A field's buoy, cut close so that its letters stay readable at 18
    // pixels; the field tips share one strip, a frame for each field.
    auto field = [&](const char* model) {
        // The 26×26 buoy is drawn 3 px larger on every side than the icon and shifted by -3, so
        // its rim is cropped and the letters fill more of the 18 pixels.
        return GenUiParts::borrowed(c, p, "item", model, "earth", "", 26, 26, 0, 8, -3, -3, w + 6, h + 6, error);
    };
    if (s == "wordX2" || s == "wordX3")
        return field(s == "wordX2" ? "2W" : "3W");
    if (s == "fields") {
        static const char* const FIELDS[] = {"2L", "3L", "2W"};
        // Only frames 0 to 2 are valid: 0 picks 2L, 1 picks 3L and 2 picks 2W. Any other variant
        // is an error rather than a read past the list.
        if (p.variant < 0 || p.variant > 2) {
            error = "the field tips' icon has frames 0 to 2";
            return false;
        }
        return field(FIELDS[p.variant]);
    }
    if (s == "treasure")
        return borrow("chest", "treasure", "earth", 32, 32, 0, 10);
    if (s == "orbChest")
        return borrow("chest", "orb", "earth", 32, 32, 0, 10);
    if (s == "keyStone")
        return borrow("freeMarker", "", "earth", 26, 40, 7, 10);
    if (s == "warpStone")
        return borrow("decor", "warpStone", "crystal", 32, 40, 0, 8);
    if (s == "block")
        return borrow("decor", "block", "ui", 32, 36, 0, 1);
    if (s == "post")
        return borrow("decor", "post", "ui", 32, 60, 0, 4);
    if (s == "frogTalk") {
        // The frog stands on the bottom edge, left of centre. The speech bubble takes the
        // top-right 36% of the width, with three dots 9% of the width apart.
        GenIcons::critter(c, "frog", w * 0.4, h - 1, h * 0.95, false, true);
        // a speech bubble
        c.roundRect(w * 0.62, 0.5, w * 0.36, h * 0.45, 3);
        c.fill(WHITE);
        c.stroke(OUTLINE, 0.8);
        for (int i = 0; i < 3; ++i) {
            c.circle(w * 0.7 + i * w * 0.09, h * 0.23, 0.9);
            c.fill(OUTLINE);
        }
        cairo_new_path(c.cr());
        return true;
    }
    if (s == "sbooky") {
        GenUiParts::sbooky(c, w / 2, h * 0.58, h * 0.95, 0.5, 0.2);
        return true;
    }
    if (s == "rackPad") {
        parchment(c, 0, 0, w, h, 4);
        // Five blank tiles, 6.2 px wide and 6.6 px apart, stand for the rack. A failing tile
        // aborts with its error.
        for (int i = 0; i < 5; ++i)
            if (!GenUiParts::letterTile(c, p, 4 + i * 6.6, 3.5, 6.2, h - 7, 0, GenColour::rgb(250, 236, 200),
                                        GenColour::rgb(196, 150, 92), INK, error))
                return false;
        return true;
    }
    if (s == "sliderDot") {
        // A 6-pixel well across the middle is the track, and a gold pill over about the middle
        // third is the knob.
        well(c, 1, h / 2 - 3, w - 2, 6, 3);
        pill(c, w * 0.35, 2, w * 0.36, h - 3, (h - 3) / 2, "gold", "still");
        return true;
    }
    // An unknown sub produces an error that names it.
    error = "unknown tip icon '" + s + "'";
    return false;
}

// Letter values of the game tip about points: four little chips in a row.
bool LetterScore(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    struct Group {
        const char* value;
        const char* letters;
        unsigned colour;
    };
    const Group groups[] = {
        {"1", "AEILNORSTU", 0xf6ecd2}, {"3", "BCDGMP", 0xd8ecc0}, {"5", "FHKVWY", 0xc8dcf6}, {"9", "JQXZ", 0xf6c8c0}};
    double x = 1;
    const double h = c.height();
    for (const Group& g : groups) {
        Font f = Ink(11, "sansBold");
        // Each chip is as wide as its letters in the bold font plus 22 px: 17 px of it for the
        // value disc at the left and the rest as padding.
        const double tw = GenUi::measure(p, g.letters, f) + 22;
        c.roundRect(x + 0.5, 0.5, tw, h - 1, 4);
        // The packed colour is unpacked byte by byte into its red, green and blue parts.
        const GenColour col = GenColour::rgb((g.colour >> 16) & 255, (g.colour >> 8) & 255, g.colour & 255);
        c.fill(col);
        c.stroke(INK_SOFT, 0.9);
        // The gold value disc is centred 9 px into the chip, and the value is centred in the 13 px
        // around it.
        c.circle(x + 9, h / 2, 6.5);
        c.fill(GOLD);
        c.stroke(OUTLINE, 0.8);
        cairo_new_path(c.cr());
        Font v = Label(10);
        if (!GenUi::centred(c, p, x + 2.5, 0, x + 15.5, h, g.value, v, error) ||
            !GenUi::centred(c, p, x + 17, 0, x + tw - 2, h, g.letters, f, error))
            return false;
        // Chips follow each other with a 5 px gap, so the row's width depends on the measured
        // letter widths.
        x += tw + 5;
    }
    return true;
}

// A hammer breaking a tile, for the tip about the F1 key (one loop).
bool HammerTrick(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height(), t = Phase(p);
    // The first half of the loop shows the whole tile while the hammer comes down; the second half
    // shows it shattered.
    const bool broken = t >= 0.5;
    if (!broken) {
        if (!GenUiParts::letterTile(c, p, w * 0.5, 2, h - 2, h - 2, 'A', GenColour::rgb(248, 232, 192),
                                    GenColour::rgb(200, 154, 92), INK, error))
            return false;
    } else {
        // k runs from 0 to 1 over the second half. The four shards, at angles from -2.6 rad in
        // steps of 0.9 rad, fly out from the tile's centre and drop by 3k² as they go, which gives
        // them a falling curve.
        const double k = (t - 0.5) * 2;
        for (int i = 0; i < 4; ++i) {
            double a = -2.6 + i * 0.9;
            c.save();
            c.translate(w * 0.5 + h / 2 + std::cos(a) * 6 * k, h / 2 + std::sin(a) * 5 * k + 3 * k * k);
            c.rotate(a);
            c.poly({-3, -2.5, 3, -3, 2.5, 3, -2.5, 2.5});
            c.toon(GenColour::rgb(236, 214, 170), OUTLINE, 0.7, 0.4, 0.4);
            c.restore();
        }
    }
    // The hammer's lean falls from 1.0 rad as t grows, reaching 0.1 rad at t = 0.5, and it holds
    // 0.1 once broken, so the swing joins the rest pose without a jump.
    const double angle = broken ? 0.1 : 1.0 - t * 1.8;
    c.save();
    c.translate(w * 0.3, h * 0.85);
    c.rotate(-angle);
    c.roundRect(-1.2, -h * 0.7, 2.4, h * 0.7, 1);
    c.toon(GenColour::rgb(176, 112, 56), OUTLINE, 0.8, 0.5, 0.5);
    c.roundRect(-1, -h * 0.82, w * 0.3, h * 0.3, 1.5);
    c.toon(GenColour::rgb(168, 176, 192), OUTLINE, 0.9, 0.5, 0.5);
    c.restore();
    cairo_new_path(c.cr());
    return true;
}

const Table& Models()
{
    // Maps each model name to its drawing function. Both knob and bar use the same bar-piece
    // cutter. The table is built once, on first use.
    static const Table table = {
        {"frame", Frame},
        {"itemButton", ItemButton},
        {"roundButton", RoundButton},
        {"dicBook", DicBook},
        {"feather", Feather},
        {"menuButton", MenuButton},
        {"lock", Lock},
        {"cursor", Cursor},
        {"tabButton", TabButton},
        {"knob", BarPiece},
        {"bar", BarPiece},
        {"hintIcon", HintIcon},
        {"hammerIcon", HammerIcon},
        {"rackPad", RackPad},
        {"miniTile", MiniTile},
        {"toolPad", ToolPad},
        {"rackButton", RackButton},
        {"magicPopup", MagicPopup},
        {"magicHighlight", MagicHighlight},
        {"balloonFeather", BalloonFeather},
        {"balloonButton", BalloonButton},
        {"beginArrow", BeginArrow},
        {"tipIcon", TipIcon},
        {"letterScore", LetterScore},
        {"hammerTrick", HammerTrick},
    };
    return table;
}

} // namespace

namespace GenLooks
{

bool PlayUi(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // Looks up the model in the table above and runs its function on the canvas. The "play-screen"
    // name is passed to dispatch along with the table.
    return GenUiParts::dispatch(Models(), "play-screen", c, p, error);
}

} // namespace GenLooks
