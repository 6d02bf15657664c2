// Play-screen pieces and small effects: the gauge's freeze strip, the left
// pads, banners, the keyword board with its orbs and bursts, the message
// box's frame, item icons, the dimming overlay, stars and particles.
#include <algorithm>
#include <cmath>

#include "tools/gen/GenArtIcons.h"
#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenLooks.h"
#include "tools/gen/GenPalette.h"

namespace
{

// Colours shared by the helpers and pieces below: INK outlines shapes and text, PAPER is the
// panel's inner face, FRAME is the blue of the panel rim and the message box, and GOLD is the
// inner line and the banner and burst colour.
const GenColour INK = GenColour::rgb(30, 26, 44);
const GenColour PAPER = GenColour::rgb(250, 242, 222);
const GenColour FRAME = GenColour::rgb(44, 92, 160);
const GenColour GOLD = GenColour::rgb(242, 194, 58);

// The pads' target count: the game writes it at pad (51, 136) in the 16
// pixel score font, its digits about 146 high; its icon stands left of it
// and its label above, both clear of the digits.
constexpr double COUNT_ICON_X = 31;
// The pads' icons are centred near this height: the orb at 147, and the cat 11 lower at 158.
constexpr double COUNT_MIDDLE = 147;
// The label band runs from 112 to 126, so it ends above the icons and digits.
constexpr double COUNT_LABEL_TOP = 112;

// A parchment panel with a blue rim and gold inner line.
void Panel(GenCanvas& c, double x, double y, double w, double h, double r)
{
    // Drop shadow: the panel's shape shifted 1 right and 2 down and filled with 25% black, mostly
    // covered by the rim drawn next.
    c.roundRect(x + 1, y + 2, w - 1, h - 2, r);
    c.fill(GenColour{0, 0, 0, 0.25f});
    // The half-pixel offsets place the 1.2 wide stroke on pixel centres; fill_preserve keeps the
    // path so the stroke outlines the same shape as the gradient fill.
    c.roundRect(x + 0.5, y + 0.5, w - 2, h - 2.5, r);
    c.linear(0, y, 0, y + h, FRAME.shaded(0.25f), FRAME.shaded(-0.2f));
    cairo_fill_preserve(c.cr());
    c.stroke(INK, 1.2);
    // The inner face is inset about 4 on each side, and its radius shrinks by 3 but never below 1.
    // For example, r 10 gives 7 and r 2 gives 1.
    c.roundRect(x + 4.5, y + 4.5, w - 10, h - 10.5, std::max(r - 3, 1.0));
    c.linear(0, y, 0, y + h, PAPER, PAPER.shaded(-0.08f));
    cairo_fill_preserve(c.cr());
    c.stroke(GOLD.shaded(-0.2f), 1.2);
}

// Copies the look parameters, sets the size and outline (the outline colour is always INK), and
// hands the box to GenLook::caption; its result and any error text pass straight back to the
// caller.
bool Text(GenCanvas& c, const GenLookParams& p, double x0, double y0, double x1, double y1, const std::string& text,
          int size, const GenColour& ink, const std::string& style, std::string& error, bool outline = false)
{
    GenLookParams tp = p;
    tp.textSize = size;
    tp.outline = outline;
    tp.outlineColour = INK;
    return GenLook::caption(c, static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                            static_cast<float>(y1), text, tp, style, ink, nullptr, error);
}

// The nine pieces of the message box frame are cut from one 3 x 3 drawing.
void MessagePiece(GenCanvas& c, int col, int row)
{
    // The frame is drawn once at three times this canvas's size on a scratch canvas, then shifted
    // so that only cell (col, row) lands on c. For example, a 16 x 16 piece uses a 48 x 48 drawing
    // with corner radius 11.2, which keeps each curve inside its corner cell.
    const double w = c.width(), h = c.height();
    GenCanvas whole(static_cast<int>(w * 3), static_cast<int>(h * 3));
    const double W = w * 3, Hh = h * 3;
    whole.roundRect(0.5, 0.5, W - 1, Hh - 1, w * 0.7);
    whole.source(FRAME);
    cairo_fill_preserve(whole.cr());
    whole.stroke(INK, 1.2);
    whole.roundRect(3.5, 3.5, W - 7, Hh - 7, w * 0.5);
    whole.source(GenColour::rgb(252, 246, 230));
    cairo_fill_preserve(whole.cr());
    whole.stroke(GOLD.shaded(-0.2f), 1.2);
    // For example, col 2 and row 0 shift the drawing by (-32, 0) on a 16 pixel piece, which leaves
    // the top right corner showing.
    c.drawCanvas(whole, -col * w, -row * h);
}

} // namespace

namespace GenLooks
{

// Picks a drawing by p.model and returns from the first branch that matches. It fails only when a
// caption cannot be drawn, when the message box part is not one of the nine, or when the model is
// unknown. t is the animation phase used by the looping pieces.
bool Ui(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const std::string& m = p.model;
    const double w = c.width(), h = c.height(), t = phase(p);
    // paint covers the whole canvas with the icy gradient, and a white line at y 1.5 gives it a
    // bright top edge.
    if (m == "gaugeFreeze") {
        c.linear(0, 0, 0, h, GenColour::rgb(220, 246, 255).withAlpha(0.9f),
                 GenColour::rgb(90, 170, 240).withAlpha(0.8f));
        cairo_paint(c.cr());
        c.line(0, 1.5, w, 1.5);
        c.stroke(GenColour{1, 1, 1, 0.8f}, 1.0);
        return true;
    }
    // All three pads share the same panel with radius 10; only their pictures and words differ.
    if (m == "padExit" || m == "padKeyword" || m == "padSurvival") {
        Panel(c, 0, 0, w, h, 10);
        if (m == "padExit") {
            // an arch for the exit and a paw under it for the pets to free
            c.save();
            // save and restore keep this translation from moving the text drawn after it. The
            // outer shape is a grey arch 28 wide, and the inner 16 x 22 shape is the blue doorway.
            c.translate(w / 2, 40);
            c.roundRect(-14, -22, 28, 28, 12);
            c.toon(GenColour::rgb(160, 156, 150), INK, 1.1);
            c.roundRect(-8, -16, 16, 22, 8);
            c.linear(0, -16, 0, 6, GenColour::rgb(170, 240, 255), GenColour::rgb(60, 110, 230));
            cairo_fill(c.cr());
            c.restore();
            // A failed caption stops the drawing at once, leaving caption's error message in
            // place.
            if (!Text(c, p, 8, 52, w - 8, 70, "Reach the exit", 11, INK, "sansBold", error))
                return false;
            // Seen with COUNT_MIDDLE at 147, the cat is centred at (31, 158), left of where the
            // count's digits go.
            GenIcons::critter(c, "cat", COUNT_ICON_X, COUNT_MIDDLE + 11, 22);
            return Text(c, p, 8, COUNT_LABEL_TOP, w - 8, COUNT_LABEL_TOP + 14, "Pets freed", 11, INK.withAlpha(0.8f),
                        "sans", error);
        }
        if (m == "padKeyword") {
            if (!Text(c, p, 8, 12, w - 8, 30, "Keyword", 13, INK, "sansBold", error))
                return false;
            // the slot where the game writes the keyword (screen y 225 on the pad at y 144)
            c.roundRect(8, 76, w - 16, 26, 6);
            c.fill(GenColour::rgb(70, 60, 110));
            c.stroke(INK, 1.0);
            // The orb icon sits at the same spot as the exit pad's cat, so both pads put their
            // count in the same place.
            GenIcons::item(c, "orb", COUNT_ICON_X, COUNT_MIDDLE, 20);
            return Text(c, p, 8, COUNT_LABEL_TOP, w - 8, COUNT_LABEL_TOP + 14, "Orbs to find", 11, INK.withAlpha(0.8f),
                        "sans", error);
        }
        // The survival pad has a star at the top, its two lines of text from 88 to 120, and the
        // keyword slot below them at 131.
        GenIcons::item(c, "star", w / 2, 62, 28);
        // the keyword's slot, as on the keyword pad (screen y 280 on the pad at y 144)
        c.roundRect(8, 131, w - 16, 26, 6);
        c.fill(GenColour::rgb(70, 60, 110));
        c.stroke(INK, 1.0);
        // The && short-circuits, so the second line is skipped if the first fails and the first
        // error is the one kept.
        return Text(c, p, 8, 88, w - 8, 104, "Go as far", 11, INK, "sansBold", error) &&
               Text(c, p, 8, 104, w - 8, 120, "as you can!", 11, INK, "sansBold", error);
    }
    // Both banner models are drawn the same way and scale with the canvas. The corner radius is
    // 0.35 of the height, so a height of 40 gives 14.
    if (m == "banner" || m == "bannerSmall") {
        // A word effect: a ribbon with its caption and a shine that sweeps across.
        const double r = h * 0.35;
        c.roundRect(1, 2, w - 2, h - 3, r);
        c.fill(GenColour{0, 0, 0, 0.3f});
        c.roundRect(0.5, 0.5, w - 2, h - 3, r);
        c.linear(0, 0, 0, h, GOLD.shaded(0.35f), GenColour::rgb(230, 120, 30));
        cairo_fill_preserve(c.cr());
        c.stroke(INK, 1.4);
        c.save();
        c.roundRect(0.5, 0.5, w - 2, h - 3, r);
        // The clip confines the sweeping shine to the ribbon's shape.
        cairo_clip(c.cr());
        // The shine's left edge moves from -0.3w to 1.3w over a cycle. For example, with w 200 it
        // goes from -60 to 260, so the slanted strip starts and ends fully off the ribbon.
        double sx = -w * 0.3 + t * w * 1.6;
        c.poly({sx, 0, sx + 14, 0, sx + 4, h, sx - 10, h});
        c.fill(GenColour{1, 1, 1, 0.45f});
        c.restore();
        GenLookParams tp = p;
        tp.outline = true;
        tp.outlineColour = GenColour::rgb(120, 40, 10);
        GenColour shadow = GenColour::rgb(90, 30, 10).withAlpha(0.6f);
        // The caption box is inset by half the corner radius on each side, and the text is white
        // with a brown outline and shadow.
        return GenLook::caption(c, static_cast<float>(r * 0.5), 2, static_cast<float>(w - r * 0.5),
                                static_cast<float>(h - 3), p.caption, tp, "sansBold", GenColour{1, 1, 1, 1}, &shadow,
                                error);
    }
    if (m == "keywordBoard") {
        // Apart from the page's height, every shape here uses fixed board coordinates, so the
        // canvas needs to be about 510 x 380.
        Panel(c, 0, 0, w, h, 16);
        // definitions page on the left
        c.roundRect(18, 30, 172, h - 60, 6);
        c.fill(GenColour::rgb(255, 252, 240));
        c.stroke(GOLD.shaded(-0.25f), 1.0);
        // a rule under each of the page's 12 clue lines: the game writes them
        // from board y 88 in lines of 14 pixels, below the hint hat
        for (int i = 0; i < 12; ++i) {
            // The rules fall 12.5 below each line's top: the first at 100.5, the last (i = 11) at
            // 254.5.
            const double rule = 88 + 12.5 + i * 14;
            c.line(26, rule, 182, rule);
            c.stroke(GenColour::rgb(200, 210, 230).withAlpha(0.7f), 0.7);
        }
        if (!Text(c, p, 62, 38, 186, 62, "Clues", 15, INK, "serifBold", error))
            return false;
        // the letter row's shelf, the orbs' ring, the letter grid
        c.roundRect(204, 40, 306, 40, 8);
        c.fill(GenColour::rgb(226, 216, 190));
        c.stroke(GOLD.shaded(-0.25f), 1.0);
        // The ring's centre at x 357 is the middle of the shelf, which spans 204 to 510.
        c.ellipse(357, 156, 96, 74);
        c.fill(GenColour::rgb(70, 60, 110).withAlpha(0.12f));
        c.stroke(GenColour::rgb(70, 60, 110).withAlpha(0.4f), 1.4);
        // The grid box spans x 225 to 489 and y 284 to 380. The tiles step 28 in nine columns from
        // 231, so the last column ends at 483 and the third row ends at 374.
        c.roundRect(225, 284, 264, 96, 8);
        c.fill(GenColour::rgb(236, 228, 206));
        c.stroke(GOLD.shaded(-0.25f), 1.0);
        GenLookParams tp = p;
        tp.textSize = 16;
        for (int i = 0; i < 26; ++i) {
            // 26 letters in nine columns give rows of 9, 9 and 8. For example, i 25 ('Z') is
            // column 7 of row 2, at (427, 346).
            double x = 231 + (i % 9) * 28, y = 290 + (i / 9) * 28;
            c.roundRect(x + 1, y + 1, 26, 26, 5);
            c.linear(0, y, 0, y + 28, GenColour::rgb(255, 250, 236), GenColour::rgb(240, 226, 196));
            cairo_fill_preserve(c.cr());
            c.stroke(GenColour::rgb(150, 120, 80), 0.9);
            if (!GenLook::caption(c, static_cast<float>(x + 1), static_cast<float>(y + 1), static_cast<float>(x + 27),
                                  static_cast<float>(y + 27), std::string(1, static_cast<char>('A' + i)), tp,
                                  "sansBold", GenColour::rgb(80, 50, 20), nullptr, error))
                return false;
        }
        return true;
    }
    if (m == "orb" || m == "brokenOrb") {
        // The radius leaves a 3 pixel margin for the glow and the stroke; a 32 x 32 canvas gives r
        // 13.
        const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
        if (m == "orb") {
            // The glow's alpha swings between 0.3 and 0.7 once per cycle.
            c.glow(cx, cy, r + 3,
                   GenColour::rgb(120, 230, 255).withAlpha(static_cast<float>(0.5 + 0.2 * std::sin(t * 2 * M_PI))));
            c.circle(cx, cy, r);
            c.radial(cx - r * 0.35, cy - r * 0.35, r * 1.5, GenColour::rgb(236, 255, 255),
                     GenColour::rgb(30, 120, 210));
            cairo_fill_preserve(c.cr());
            c.stroke(INK, 1.3);
            // The soft highlight circles the centre once per cycle on a flattened path: 0.3r
            // across and 0.2r up and down. The fixed bright spot drawn after it stays at the upper
            // left.
            double a = t * 2 * M_PI;
            c.ellipse(cx + std::cos(a) * r * 0.3, cy + std::sin(a) * r * 0.2, r * 0.3, r * 0.15);
            c.fill(GenColour{1, 1, 1, 0.35f});
            c.ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.18);
            c.fill(GenColour{1, 1, 1, 0.85f});
            return true;
        }
        // The shards point at angles 0.3, 2.4 and 4.5 radians. Each is pushed 3 pixels out along
        // its own angle and 2 down, and each covers a 2 radian slice; the three slices total 6
        // radians, less than a full turn, so gaps show between them.
        for (int i = 0; i < 3; ++i) {
            double a = i * 2.1 + 0.3;
            c.save();
            c.translate(cx + std::cos(a) * 3, cy + std::sin(a) * 3 + 2);
            c.rotate(a);
            // A new path is started so the wedge is not joined to any path left from earlier
            // drawing; each wedge runs from the centre out to the arc and back.
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 0, 0);
            cairo_arc(c.cr(), 0, 0, r * 0.85, 0, 2.0);
            cairo_close_path(c.cr());
            c.toon(GenColour::rgb(110, 130, 160), INK, 1.1);
            c.restore();
        }
        return true;
    }
    if (m == "cross") {
        // s = -1 draws the stroke from bottom left to top right, and s = 1 draws it from top left
        // to bottom right. Each stroke is drawn dark and 5 wide first, then bright and 3 wide on
        // top, which leaves a dark border.
        for (int s = -1; s <= 1; s += 2) {
            c.line(5, h / 2 - s * (h / 2 - 5), w - 5, h / 2 + s * (h / 2 - 5));
            c.stroke(GenColour::rgb(120, 10, 20).withAlpha(0.9f), 5);
            c.line(5, h / 2 - s * (h / 2 - 5), w - 5, h / 2 + s * (h / 2 - 5));
            c.stroke(GenColour::rgb(230, 50, 50), 3);
        }
        return true;
    }
    if (m == "burst") {
        // k reaches 1 on the last frame. For example, with 8 frames, variant 0 gives 0.125.
        const double k = (p.variant + 1.0) / p.frameCount;
        for (int i = 0; i < 3; ++i) {
            // Each ring lags 0.15 behind the one before it. At k 0.125, ring 2 clamps to 0 and is
            // skipped.
            double kk = std::clamp(k - i * 0.15, 0.0, 1.0);
            if (kk <= 0)
                continue;
            c.ellipse(w / 2, h / 2, (w / 2 - 3) * kk, (h / 2 - 3) * kk);
            // The rings run cyan, gold, cyan. As a ring grows it fades to clear, and its width
            // thins from 4.5 down to 1.
            c.stroke((i % 2 ? GOLD : GenColour::rgb(150, 240, 255)).withAlpha(static_cast<float>(1 - kk)),
                     3.5 * (1 - kk) + 1);
        }
        // Eight sparkles at 45 degree steps fly out with k, shrinking from 4 to 1 and fading.
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            GenIcons::sparkle(c, w / 2 + std::cos(a) * (w / 2 - 6) * k, h / 2 + std::sin(a) * (h / 2 - 6) * k,
                              3 * (1 - k) + 1, GenColour{1, 1, 0.9f, static_cast<float>(1 - k)});
        }
        return true;
    }
    if (m == "msgBox") {
        // The names are indexed [row][col], the same order MessagePiece uses to cut its cells.
        static const char* const parts[3][3] = {
            {"TopL", "HorTop", "TopR"}, {"VerL", "BG", "VerR"}, {"BottomL", "HorBottom", "BottomR"}};
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                if (p.part == parts[r][col]) {
                    MessagePiece(c, col, r);
                    return true;
                }
        // Reached only when p.part matches none of the nine names.
        error = "a message box piece is TopL, HorTop, TopR, VerL, BG, VerR, BottomL, HorBottom or BottomR";
        return false;
    }
    if (m == "iconEffect" || m == "iconUsable") {
        // The variant wraps around each list, so a non-negative variant past the end starts again.
        // For example, variant 4 on iconUsable gives magicTile.
        static const char* const effect[] = {"staminaPlus", "staminaPause", "orb"};
        static const char* const usable[] = {"magicTile", "clear", "hammer", "hintHat"};
        const char* name = m == "iconEffect" ? effect[p.variant % 3] : usable[p.variant % 4];
        GenIcons::item(c, name, w / 2, h / 2, std::min(w, h) - 2);
        return true;
    }
    // Opaque black is painted over the whole canvas.
    if (m == "fade") {
        c.source(GenColour{0, 0, 0, 1});
        cairo_paint(c.cr());
        return true;
    }
    if (m == "star") {
        // a goes from 1 at t = 0 down to 0.1 at t = 0.5, and back up. It scales the glow's alpha
        // and sizes the star between 1.0 and 0.73 of full.
        const double a = 0.55 + 0.45 * std::cos(t * 2 * M_PI);
        c.glow(w / 2, h / 2, w / 2, GenColour::rgb(255, 240, 170).withAlpha(static_cast<float>(0.6 * a)));
        c.save();
        c.translate(w / 2, h / 2);
        // The star turns 72 degrees (π / 2.5) over each cycle.
        c.rotate(t * M_PI / 2.5);
        GenIcons::star(c, 0, 0, (w / 2 - 2) * (0.7 + 0.3 * a), (w / 2 - 2) * 0.4 * (0.7 + 0.3 * a));
        c.toon(GenColour::rgb(255, 226, 90), GenColour::rgb(120, 80, 10), 1.0, 0.8, 0.8);
        c.restore();
        return true;
    }
    if (m == "popUp") { // an item appears: a ring and sparkles
        // k grows as in burst. The sparkles' angles also shift by k, so they twist while
        // spreading, and their alpha falls from 1 to 0.3.
        const double k = (p.variant + 1.0) / p.frameCount;
        c.circle(w / 2, h / 2, (w / 2 - 2) * k);
        c.stroke(GenColour{1, 1, 1, static_cast<float>(1 - k)}, 2.5 * (1 - k) + 0.5);
        for (int i = 0; i < 6; ++i) {
            double a = i * M_PI / 3 + k;
            GenIcons::sparkle(c, w / 2 + std::cos(a) * (w / 2 - 4) * k, h / 2 + std::sin(a) * (h / 2 - 4) * k,
                              2.5 * (1 - k) + 0.8, GOLD.shaded(0.4f).withAlpha(static_cast<float>(1 - k * 0.7)));
        }
        return true;
    }
    error = "unknown interface piece '" + m + "'";
    return false;
}

// Particles: small, soft edged, a few frames each.
bool Particle(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // The palette is used only for the leaf's colour.
    GenPalette pal = paletteOf(p);
    const std::string& m = p.model;
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    // pulse swings between 0.5 and 1.0 once per cycle; r is half of the smaller side.
    const double t = phase(p), pulse = 0.75 + 0.25 * std::cos(t * 2 * M_PI);
    const GenColour white{1, 1, 1, 1};
    if (m == "spark") {
        c.glow(cx, cy, r, GenColour::rgb(255, 230, 140).withAlpha(0.7f));
        GenIcons::sparkle(c, cx, cy, r * 0.9 * pulse, white);
    } else if (m == "star") {
        c.glow(cx, cy, r, GenColour::rgb(255, 230, 120).withAlpha(0.5f));
        c.save();
        c.translate(cx, cy);
        c.rotate(t * M_PI * 0.4);
        GenIcons::star(c, 0, 0, r * 0.85, r * 0.38);
        c.toon(GenColour::rgb(255, 220, 80), GenColour::rgb(150, 100, 20).withAlpha(0.8f), 0.8, 0.5, 0.5);
        c.restore();
    } else if (m == "glow") {
        // An outer glow pulses in size, while a white core of 0.4r stays fixed.
        c.glow(cx, cy, r * pulse, GenColour::rgb(150, 230, 255).withAlpha(0.9f));
        c.glow(cx, cy, r * 0.4, white.withAlpha(0.9f));
    } else if (m == "dust") {
        // Over the cycle the dust grows from 0.8r to r and fades from 0.75 to 0.45 alpha.
        c.glow(cx, cy, r * (0.8 + 0.2 * t),
               GenColour::rgb(210, 196, 170).withAlpha(static_cast<float>(0.75 - 0.3 * t)));
    } else if (m == "stoneChip") {
        c.save();
        c.translate(cx, cy);
        c.rotate(t * 2 * M_PI);
        // An uneven four-sided chip that turns once per cycle.
        c.poly({-r * 0.8, -r * 0.4, r * 0.5, -r * 0.8, r * 0.8, r * 0.5, -r * 0.3, r * 0.8});
        c.toon(GenColour::rgb(164, 158, 148), GenColour::rgb(60, 56, 52), 0.8, 0.5, 0.5);
        c.restore();
    } else if (m == "bubble") {
        c.circle(cx, cy, r * 0.85);
        c.fill(GenColour::rgb(190, 235, 255).withAlpha(0.3f));
        c.stroke(white.withAlpha(0.85f), 1.0);
        c.circle(cx - r * 0.3, cy - r * 0.3, r * 0.22);
        c.fill(white.withAlpha(0.9f));
    } else if (m == "leaf") {
        c.save();
        c.translate(cx, cy);
        // The leaf sways back and forth by up to 0.8 radians.
        c.rotate(std::sin(t * 2 * M_PI) * 0.8);
        c.blob({-r * 0.85, 0, -r * 0.2, -r * 0.5, r * 0.85, 0, -r * 0.2, r * 0.5});
        // When pal.world is negative, a fixed green is used in place of the palette's leaf colour.
        c.toon(pal.world >= 0 ? pal.leaf : GenColour::rgb(90, 170, 60), GenColour::rgb(30, 60, 20), 0.8, 0.5, 0.5);
        c.restore();
    } else if (m == "flame") {
        // The flame's tip rises and falls by up to 0.12r once per cycle.
        double f = std::sin(t * 2 * M_PI) * r * 0.12;
        c.glow(cx, cy + r * 0.2, r, GenColour::rgb(255, 150, 40).withAlpha(0.6f));
        c.blob({cx, cy - r * 0.9 + f, cx + r * 0.5, cy, cx + r * 0.35, cy + r * 0.7, cx - r * 0.35, cy + r * 0.7,
                cx - r * 0.5, cy});
        c.linear(0, cy - r, 0, cy + r, GenColour::rgb(255, 250, 170), GenColour::rgb(255, 90, 20));
        cairo_fill(c.cr());
    } else if (m == "snow") {
        c.glow(cx, cy, r, white.withAlpha(0.5f));
        for (int i = 0; i < 3; ++i) {
            double a = i * M_PI / 3 + t;
            c.line(cx - std::cos(a) * r * 0.8, cy - std::sin(a) * r * 0.8, cx + std::cos(a) * r * 0.8,
                   cy + std::sin(a) * r * 0.8);
            c.stroke(white, 1.1);
        }
    } else if (m == "sparkle") {
        GenIcons::sparkle(c, cx, cy, r * pulse, white);
        GenIcons::sparkle(c, cx, cy, r * 0.5 * pulse, GenColour::rgb(160, 240, 255));
    } else if (m == "ring") {
        // The ring grows from half to full radius while its alpha falls from 1 to 0.4.
        c.circle(cx, cy, (r - 1.5) * (0.5 + 0.5 * t));
        c.stroke(GenColour::rgb(160, 240, 255).withAlpha(static_cast<float>(1 - 0.6 * t)), 1.6);
    } else if (m == "smoke") {
        c.glow(cx, cy, r * (0.7 + 0.3 * t), GenColour::rgb(120, 116, 120).withAlpha(static_cast<float>(0.7 - 0.3 * t)));
    } else {
        // Names that match no particle fail with the error filled in.
        error = "unknown particle '" + m + "'";
        return false;
    }
    return true;
}

} // namespace GenLooks
