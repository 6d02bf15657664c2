// World art: the ground pages, letter tiles, hammer marks and the seas that
// lie behind the islands, with their animated details.
#include <algorithm>
#include <cmath>

#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenLooks.h"
#include "tools/gen/GenPalette.h"

namespace
{

// Width in pixels of one ground or tile cell; a ground page is three cells across, so 78 px wide.
const int CELL_W = 26;
const int CELL_H = 26; // a cell picture: 22 rows of face, 4 of side
// The top face covers rows 0 to 21 and the side strip runs from here to CELL_H, so the lower
// corner notches are centred on this row.
const int FACE_H = 22;

// Which sides of a land cell meet water, and the water notches of its corners.
struct Shore {
    // A true flag means that side meets water: the face is inset and outlined there. On a false
    // side the face runs past the cell edge, so the join with the next cell shows no line.
    bool n = false, e = false, s = false, w = false;
    // Corner notches: each true flag makes LandCell cut a radius-5 bite at that corner. SlotShore
    // sets them only on slots that have no water sides.
    bool nw = false, ne = false, sw = false, se = false;
};

// The 27 slots of a ground page, in sheet order (3 columns, 9 rows).
Shore SlotShore(int slot, int& detail)
{
    // Slots 0 to 8 form a 3x3 block whose position gives the water sides: slot 0 is top-left
    // (north and west), 4 the plain centre, 8 bottom-right (south and east).
    Shore s;
    // detail stays -1 unless the slot is a decorated centre; slots 9 to 11 and 23 to 25 pick
    // SurfaceDetail cases 0 to 5.
    detail = -1;
    switch (slot) {
    case 0:
        s.n = s.w = true;
        break;
    case 1:
        s.n = true;
        break;
    case 2:
        s.n = s.e = true;
        break;
    case 3:
        s.w = true;
        break;
    case 4:
        break;
    case 5:
        s.e = true;
        break;
    case 6:
        s.s = s.w = true;
        break;
    case 7:
        s.s = true;
        break;
    case 8:
        s.s = s.e = true;
        break;
    case 9:
        detail = 0;
        break;
    case 10:
        detail = 1;
        break;
    case 11:
        detail = 2;
        break;
    // Slots 12 to 18 have water on three or four sides; for example 13 has water north and south,
    // a strip one cell tall, and 18 is a lone one-cell island.
    case 12:
        s.n = s.s = s.w = true;
        break;
    case 13:
        s.n = s.s = true;
        break;
    case 14:
        s.n = s.s = s.e = true;
        break;
    case 15:
        s.n = s.e = s.w = true;
        break;
    case 16:
        s.e = s.w = true;
        break;
    case 17:
        s.s = s.e = s.w = true;
        break;
    case 18:
        s.n = s.e = s.s = s.w = true;
        break;
    // Slots 19 to 22 have no water sides and one corner notch each.
    case 19:
        s.nw = true;
        break;
    case 20:
        s.ne = true;
        break;
    case 21:
        s.sw = true;
        break;
    case 22:
        s.se = true;
        break;
    case 23:
        detail = 3;
        break;
    case 24:
        detail = 4;
        break;
    case 25:
        detail = 5;
        break;
    // Slot 26 and any out-of-range value come out as a plain centre. Ground draws slot 26 with
    // BlockCell and never asks this function for it.
    default:
        break;
    }
    return s;
}

// The land's top as a path: convex corners rounded, sides that meet land
// pushed beyond the cell so no outline shows at the joins.
void FacePath(GenCanvas& c, const Shore& s, double bottom)
{
    // How far the face reaches past a land side, so that side's stroked outline falls outside the
    // 26x26 cell and is cut off.
    const double out = 4;
    // Water sides are inset 1.5 px so that the outline stroke stays inside the cell.
    double x0 = s.w ? 1.5 : -out, x1 = s.e ? CELL_W - 1.5 : CELL_W + out;
    // With water to the south the face stops at the caller's bottom (21.5 in LandCell), leaving
    // room for the cliff; with land it runs down to 30, past the cell.
    double y0 = s.n ? 1.5 : -out, y1 = s.s ? bottom : CELL_H + out;
    // A corner gets radius 6 only when both of its sides are water; slot 0 (north and west) rounds
    // just its north-west corner.
    double rNW = (s.n && s.w) ? 6 : 0, rNE = (s.n && s.e) ? 6 : 0;
    double rSW = (s.s && s.w) ? 6 : 0, rSE = (s.s && s.e) ? 6 : 0;
    cairo_t* cr = c.cr();
    // The path is built fresh and left on the context; callers fill it, clip to it or stroke it.
    cairo_new_path(cr);
    // Traced clockwise from the north-west; a zero radius skips that arc, so the two lines meet in
    // a square corner.
    cairo_move_to(cr, x0 + rNW, y0);
    cairo_line_to(cr, x1 - rNE, y0);
    if (rNE > 0)
        cairo_arc(cr, x1 - rNE, y0 + rNE, rNE, -M_PI / 2, 0);
    cairo_line_to(cr, x1, y1 - rSE);
    if (rSE > 0)
        cairo_arc(cr, x1 - rSE, y1 - rSE, rSE, 0, M_PI / 2);
    cairo_line_to(cr, x0 + rSW, y1);
    if (rSW > 0)
        cairo_arc(cr, x0 + rSW, y1 - rSW, rSW, M_PI / 2, M_PI);
    cairo_line_to(cr, x0, y0 + rNW);
    if (rNW > 0)
        cairo_arc(cr, x0 + rNW, y0 + rNW, rNW, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Small marks of the land's surface, kept inside the cell so that any two
// cells join.
void SurfaceTexture(GenCanvas& c, const GenPalette& pal, unsigned seed, double top, double bottom)
{
    // A fixed seed gives the same marks on every run, so a slot looks identical each time its page
    // is made.
    GenRandom r(seed);
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        // x stays 4 px from each side and y 3 px inside the top-to-bottom band, so no mark crosses
        // the edges where cells join.
        double x = r.range(4, CELL_W - 4), y = r.range(top + 3, bottom - 3);
        // pal.world picks the style of mark; any world not listed gets grass blades.
        switch (pal.world) {
        case 2: // snow: soft blue dimples and a glint
            c.ellipse(x, y, 2.2, 1.0);
            c.fill(pal.grassDark.withAlpha(0.45f));
            break;
        case 3: // crystal: tiny facets
            c.poly({x, y - 2, x + 1.5, y, x, y + 2, x - 1.5, y});
            // Odd-numbered facets are light and even ones dark.
            c.fill(i % 2 ? pal.grassLight.withAlpha(0.7f) : pal.grassDark.withAlpha(0.6f));
            break;
        case 5: // ash rock: cracks
            c.poly({x - 2.5, y, x - 0.5, y - 1, x + 1, y + 0.5, x + 2.5, y - 0.5}, false);
            c.stroke(pal.grassDark, 0.8);
            break;
        case 1: // moss: spots
            c.circle(x, y, 1.3);
            c.fill(pal.grassDark.withAlpha(0.55f));
            break;
        default: // grass blades
            c.poly({x - 1.6, y - 1.8, x, y + 0.8, x + 1.6, y - 1.8}, false);
            c.stroke(pal.grassDark.withAlpha(0.7f), 0.8);
            break;
        }
    }
}

// The decorations of the centre variants, numbered 0 to 5 per page.
void SurfaceDetail(GenCanvas& c, const GenPalette& pal, int detail)
{
    // Seeded only from world and detail, so a decoration looks the same wherever it appears; for
    // example world 0 with detail 2 seeds 0 + 14 + 3 = 17.
    GenRandom r(static_cast<unsigned>(pal.world * 31 + detail * 7 + 3));
    switch (detail) {
    case 0: // flowers (petals in the accents)
        for (int i = 0; i < 3; ++i) {
            // Three flowers spaced 7 px apart at x of about 6, 13 and 20 (up to 1 px jitter), each
            // at a y between 6 and 16.
            double x = 6 + i * 7 + r.range(-1, 1), y = 6 + r.range(0, 10);
            GenColour petal = i % 2 ? pal.accent : pal.accent2;
            for (int k = 0; k < 5; ++k) {
                // Five petals at 72-degree steps, each 1.6 px from the flower's centre, with a
                // pale centre dot drawn over them.
                double a = k * 2 * M_PI / 5;
                c.circle(x + 1.6 * std::cos(a), y + 1.6 * std::sin(a), 1.2);
                c.fill(petal);
            }
            c.circle(x, y, 0.9);
            c.fill(GenColour::rgb(255, 240, 160));
        }
        break;
    case 1: // pebbles
        for (int i = 0; i < 4; ++i) {
            double x = 5 + r.range(0, 16), y = 5 + r.range(0, 12);
            c.ellipse(x, y, r.range(1.5, 2.6), r.range(1.0, 1.8));
            c.toon(pal.stone, pal.outline.withAlpha(0.6f), 0.6, 0.6, 0.6);
        }
        break;
    case 2: // a tuft of tall growth
        for (int i = 0; i < 5; ++i) {
            double x = 9 + i * 2;
            // Open two-point path: each stem rises from y 16 to a tip between y 5 and 9, leaning
            // up to 3 px either way.
            c.poly({x, 16, x + r.range(-3, 3), 5 + r.range(0, 4)}, false);
            c.stroke(i % 2 ? pal.grassDark : pal.leaf, 1.2);
        }
        break;
    case 3: // a darker patch
        c.blob({6, 8, 13, 5, 20, 8, 21, 14, 14, 17, 6, 14});
        c.fill(pal.grassDark.withAlpha(0.45f));
        // Adds texture over the patch with its own seed in the band y 2 to 20, separate from the
        // cell's own texture seed.
        SurfaceTexture(c, pal, 977u + static_cast<unsigned>(pal.world), 2, 20);
        break;
    case 4: // glints of the accent colour
        for (int i = 0; i < 3; ++i) {
            double x = 6 + r.range(0, 14), y = 5 + r.range(0, 12);
            // A four-point star with its tips 2.5 px from the centre and its waist points at 0.8
            // px.
            c.poly({x, y - 2.5, x + 0.8, y - 0.8, x + 2.5, y, x + 0.8, y + 0.8, x, y + 2.5, x - 0.8, y + 0.8, x - 2.5,
                    y, x - 0.8, y - 0.8});
            c.fill(pal.accent.withAlpha(0.85f));
        }
        break;
    // Detail 5 and any other value end up here.
    default: // a flat stone with a carved rune
        c.roundRect(6, 5, 14, 11, 3);
        c.toon(pal.stone, pal.outline.withAlpha(0.8f), 0.8, 0.8, 0.8);
        c.poly({10, 7, 13, 10.5, 10, 14}, false);
        c.stroke(pal.accent.shaded(-0.2f), 1.2);
        c.line(16, 7, 16, 14);
        c.stroke(pal.accent.shaded(-0.2f), 1.2);
        break;
    }
}

// Erases a radius-5 disc at a cell corner and outlines it. The lower corners also show a strip of
// soil inside the hole, standing for the cliff of the land in front.
void Notch(GenCanvas& c, const GenPalette& pal, double cx, double cy, bool lower)
{
    cairo_t* cr = c.cr();
    // CLEAR wipes out whatever the cell already holds inside the disc; save and restore return the
    // operator to normal drawing afterwards.
    c.save();
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    c.circle(cx, cy, 5);
    cairo_fill(cr);
    c.restore();
    if (lower) {
        // The cliff of the land in front shows in the notch.
        c.save();
        c.circle(cx, cy, 5);
        // The clip keeps the soil rectangle inside the hole.
        cairo_clip(cr);
        c.roundRect(cx - 6, cy - 1, 12, 6, 1);
        c.fill(pal.soil);
        c.restore();
    }
    // The rim is stroked last so it lies over both the hole and the soil; at a corner only the
    // quarter inside the cell shows.
    c.circle(cx, cy, 5);
    c.stroke(pal.outline.withAlpha(0.85f), 1.0);
}

void LandCell(GenCanvas& c, const GenPalette& pal, const Shore& s, int detail, unsigned seed)
{
    // The face ends half a pixel above FACE_H.
    const double faceBottom = FACE_H - 0.5;
    if (s.s) {
        // The cliff under the land's southern edge.
        double x0 = s.w ? 1.5 : -4, x1 = s.e ? CELL_W - 1.5 : CELL_W + 4;
        // The cliff starts at y 12, under where the face will be painted, so only its part below
        // the face stays visible.
        c.roundRect(x0, 12, x1 - x0, CELL_H - 12 - 0.6, 5);
        c.linear(0, 16, 0, CELL_H, pal.soil, pal.soilDark);
        // Filled with the path kept, so the same shape can take its outline.
        cairo_fill_preserve(c.cr());
        c.stroke(pal.outline, 1.0);
        // strata
        c.line(x0 + 3, 23, x1 - 3, 23);
        c.stroke(pal.soilDark.withAlpha(0.6f), 0.8);
        // A foam line along the foot of the cliff, on the bottom row of the cell.
        c.line(x0 + 2, CELL_H - 0.8, x1 - 2, CELL_H - 0.8);
        c.stroke(pal.foam.withAlpha(0.55f), 0.8);
    }
    // The face is drawn after the cliff, so it covers the cliff's top.
    FacePath(c, s, faceBottom);
    c.fill(pal.grass);
    c.save();
    // The rim gradients below are painted across the whole canvas, so this clip to the face is
    // what confines them; the restore after the decorations ends the clip.
    cairo_clip(c.cr());
    // A lighter rim along the water, darker towards the cliff.
    if (s.n) {
        c.linear(0, 1.5, 0, 6, pal.grassLight, pal.grassLight.withAlpha(0));
        cairo_paint(c.cr());
    }
    if (s.w) {
        c.linear(1.5, 0, 5, 0, pal.grassLight.withAlpha(0.7f), pal.grassLight.withAlpha(0));
        cairo_paint(c.cr());
    }
    if (s.e) {
        c.linear(CELL_W - 5, 0, CELL_W - 1.5, 0, pal.grassDark.withAlpha(0), pal.grassDark.withAlpha(0.6f));
        cairo_paint(c.cr());
    }
    if (s.s) {
        c.linear(0, faceBottom - 4, 0, faceBottom, pal.grassDark.withAlpha(0), pal.grassDark.withAlpha(0.8f));
        cairo_paint(c.cr());
    }
    // marks stay above the face's last row: the row below covers the rest
    SurfaceTexture(c, pal, seed, s.n ? 2 : 0, faceBottom);
    // Decorations also draw inside the face clip, so any part that reaches beyond the face is cut
    // off.
    if (detail >= 0)
        SurfaceDetail(c, pal, detail);
    c.restore();
    // The clip used up the path, so it is rebuilt for the outline, which is stroked outside the
    // clip so it isn't cut away.
    FacePath(c, s, faceBottom);
    c.stroke(pal.outline, 1.1);
    // Notches come last so their erasing cuts through face, outline and cliff. The upper ones sit
    // at y 0; the lower ones sit at FACE_H, where face meets side.
    if (s.nw)
        Notch(c, pal, 0, 0, false);
    if (s.ne)
        Notch(c, pal, CELL_W, 0, false);
    if (s.sw)
        Notch(c, pal, 0, FACE_H, true);
    if (s.se)
        Notch(c, pal, CELL_W, FACE_H, true);
}

// Slot 26: the carved block of the survival block islands.
void BlockCell(GenCanvas& c, const GenPalette& pal)
{
    // Stone tinted a quarter of the way toward soil.
    GenColour stone = pal.stone.mixed(pal.soil, 0.25f);
    // The side block runs from y 10 to 25.4; the top drawn next covers it down to y 21, leaving
    // about 4 rows of side in view.
    c.roundRect(1.5, 10, 23, 15.4, 3);
    c.linear(0, 12, 0, 26, stone.shaded(-0.25f), stone.shaded(-0.55f));
    cairo_fill_preserve(c.cr());
    c.stroke(pal.outline, 1.0);
    c.roundRect(1.5, 1.5, 23, 19.5, 3.5);
    // The top gets the toon shading: a shadow and highlight inside, then a 1.1-wide outline.
    c.toon(stone, pal.outline, 1.1, 1.4, 1.4);
    c.roundRect(4.5, 4.5, 17, 13.5, 2);
    c.stroke(stone.shaded(-0.3f), 0.9);
    // The same chevron-and-bar mark as the rune stone in SurfaceDetail, in the accent colour.
    c.poly({9, 7, 13, 11, 9, 15}, false);
    c.stroke(pal.accent, 1.4);
    c.line(16, 7, 16, 15);
    c.stroke(pal.accent, 1.4);
}

// A letter tile: 22 rows of face over a 4-row side.
void TileBody(GenCanvas& c, const GenColour& face, const GenColour& side, const GenColour& edge, int variant)
{
    // The side slab runs from y 4 to 25.4 and is drawn first; the face drawn over it covers down
    // to row 22, so 4 rows of side remain.
    c.roundRect(0.6, 4, CELL_W - 1.2, CELL_H - 4.6, 4);
    c.linear(0, 14, 0, CELL_H, side, side.shaded(-0.35f));
    cairo_fill_preserve(c.cr());
    c.stroke(edge, 1.0);
    c.roundRect(0.6, 0.6, CELL_W - 1.2, FACE_H - 0.6, 4);
    c.linear(0, 0, 0, FACE_H, face.shaded(0.25f), face.shaded(-0.08f));
    cairo_fill_preserve(c.cr());
    c.stroke(edge, 1.0);
    // Bevel: a light rim at the top left, a darker one at the bottom right.
    c.roundRect(2, 2, CELL_W - 4, FACE_H - 3.5, 3);
    c.stroke(GenColour{1, 1, 1, 0.45f}, 0.9);
    // Odd variants get grain strokes and variant 2 a worn corner; variant 0 and even variants
    // other than 2 stay plain.
    if (variant % 2 == 1) {
        // grain of the second look
        c.line(4, 16, 9, 17);
        c.stroke(side.withAlpha(0.35f), 0.7);
        c.line(17, 4.5, 22, 5.5);
        c.stroke(side.withAlpha(0.35f), 0.7);
    } else if (variant == 2) {
        // the third look (sub-level tiles of the map choice): a worn corner
        c.circle(20, 15.5, 1.6);
        c.stroke(side.withAlpha(0.35f), 0.7);
        c.line(4, 5, 8, 4.5);
        c.stroke(side.withAlpha(0.35f), 0.7);
    }
}

// Four-point star: tips r from the centre on the axes, waist points 0.28 r out on the diagonals.
void Sparkle(GenCanvas& c, double x, double y, double r, const GenColour& colour)
{
    c.poly({x, y - r, x + r * 0.28, y - r * 0.28, x + r, y, x + r * 0.28, y + r * 0.28, x, y + r, x - r * 0.28,
            y + r * 0.28, x - r, y, x - r * 0.28, y - r * 0.28});
    c.fill(colour);
}

// Builds a closed five-point star path, alternating outer and inner radii every 36 degrees and
// starting straight up; the caller fills it.
void Star(GenCanvas& c, double cx, double cy, double outer, double inner)
{
    std::vector<double> pts;
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5;
        double r = i % 2 ? inner : outer;
        pts.push_back(cx + r * std::cos(a));
        pts.push_back(cy + r * std::sin(a));
    }
    c.poly(pts);
}

// Horizontal wrap: draws a shape at x and at x +- the canvas width.
template <typename F> void Wrapped(GenCanvas& c, double x, F draw)
{
    // Draws at x minus the width, at x and at x plus the width, so a shape cut off by one edge
    // reappears at the other and the image tiles left to right.
    for (int k = -1; k <= 1; ++k)
        draw(x + k * c.width());
}

void Waves(GenCanvas& c, const GenPalette& pal, unsigned seed, int count, const GenColour& colour)
{
    // Waves sit at random positions with y kept 4 px inside the top and bottom edges.
    GenRandom r(seed);
    for (int i = 0; i < count; ++i) {
        double x = r.range(0, c.width()), y = r.range(4, c.height() - 4), w = r.range(6, 14);
        Wrapped(c, x, [&](double xx) {
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), xx - w, y);
            // Each wave is two Bezier humps rising about 2.5 px; its whole span is 2w, between 12
            // and 28 px.
            cairo_curve_to(c.cr(), xx - w / 2, y - 2.5, xx - w / 4, y - 2.5, xx, y);
            cairo_curve_to(c.cr(), xx + w / 4, y - 2.5, xx + w / 2, y - 2.5, xx + w, y);
            c.stroke(colour, 1.1);
        });
    }
    (void)pal;
}

} // namespace

namespace GenLooks
{

bool Ground(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // Any other size is rejected, since every slot is placed at a fixed 26-px offset.
    if (c.width() != 3 * CELL_W || c.height() != 9 * CELL_H) {
        error = "a ground page is 78x234: 3 x 9 cells of 26 x 26";
        return false;
    }
    GenPalette pal = paletteOf(p);
    // Slots fill the page row by row: slot i goes to column i % 3 and row i / 3, so slot 19 lands
    // at x 26, y 156.
    for (int slot = 0; slot < 27; ++slot) {
        // Each slot is drawn on its own 26x26 canvas, so paths that run past the edges and the
        // erased notches are cut to that cell and never reach a neighbour.
        GenCanvas cell(CELL_W, CELL_H);
        if (slot == 26) {
            BlockCell(cell, pal);
        } else {
            int detail = -1;
            Shore s = SlotShore(slot, detail);
            // Seed per slot and world; slot 4 in world 0 uses 4*13 + 0 + 7 = 59.
            LandCell(cell, pal, s, detail, static_cast<unsigned>(slot * 13 + pal.world * 101 + 7));
        }
        c.drawCanvas(cell, (slot % 3) * CELL_W, (slot / 3) * CELL_H);
    }
    return true;
}

// model: world (theme), rack, green, magic, magicStar, greenMagic,
// keyword, keywordChar, keywordSol.
bool LetterTile(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    GenPalette pal = paletteOf(p);
    const std::string& m = p.model;
    const GenColour edge = GenColour::rgb(40, 30, 24);
    // An empty model counts as world: palette tile colours, and the caller's variant picks the
    // grain look.
    if (m.empty() || m == "world") {
        TileBody(c, pal.tileFace, pal.tileSide, pal.outline, p.variant);
        return true;
    }
    if (m == "rack") {
        // Rack, green and the magic family pass variant 0, so they never get grain or wear.
        TileBody(c, GenColour::rgb(250, 236, 200), GenColour::rgb(196, 150, 92), edge, 0);
        return true;
    }
    if (m == "green") {
        TileBody(c, GenColour::rgb(170, 236, 140), GenColour::rgb(64, 150, 60), GenColour::rgb(20, 60, 20), 0);
        return true;
    }
    if (m == "magic" || m == "magicStar" || m == "greenMagic") {
        bool green = m == "greenMagic";
        GenColour face = green ? GenColour::rgb(150, 236, 170) : GenColour::rgb(200, 160, 250);
        GenColour side = green ? GenColour::rgb(50, 140, 90) : GenColour::rgb(110, 60, 170);
        TileBody(c, face, side, GenColour::rgb(36, 16, 60), 0);
        // a gold rim and glints make it magic
        c.roundRect(2.2, 2.2, CELL_W - 4.4, FACE_H - 3.8, 3);
        c.stroke(GenColour::rgb(255, 214, 80), 1.1);
        Sparkle(c, 5, 5, 2.2, GenColour::rgb(255, 255, 220));
        Sparkle(c, 21, 17, 1.8, GenColour::rgb(255, 255, 220));
        if (m == "magicStar") {
            // The star is centred on the face and toon-shaded in gold over the sparkles.
            Star(c, 13, 11, 7.5, 3.2);
            c.toon(GenColour::rgb(255, 214, 64), GenColour::rgb(120, 70, 10), 0.9, 0.8, 0.8);
        }
        return true;
    }
    if (m == "keyword" || m == "keywordChar" || m == "keywordSol") {
        // Keyword tiles are sized from the canvas, not from the cell constants, so they fit
        // whatever size the caller made.
        const int w = c.width(), h = c.height();
        GenColour face = m == "keyword"      ? GenColour::rgb(70, 60, 110)
                         : m == "keywordSol" ? GenColour::rgb(250, 170, 150)
                                             : GenColour::rgb(252, 240, 200);
        GenColour side = face.shaded(-0.4f);
        // The side slab is filled flat, from y 3 to 3.5 px short of the bottom edge; the face
        // drawn next leaves about 4 rows of it showing.
        c.roundRect(1, 3, w - 2, h - 3.5, 4);
        c.source(side);
        cairo_fill_preserve(c.cr());
        c.stroke(edge, 1.0);
        c.roundRect(1, 1, w - 2, h - 5, 4);
        c.linear(0, 0, 0, h - 4, face.shaded(0.2f), face.shaded(-0.1f));
        cairo_fill_preserve(c.cr());
        c.stroke(edge, 1.0);
        // The plain keyword tile gets an underline and no letter.
        if (m == "keyword") {
            c.line(8, h - 10, w - 8, h - 10);
            c.stroke(GenColour::rgb(170, 160, 220), 1.6);
            return true;
        }
        // The letter comes from the variant: 0 gives A, 25 gives Z, and 26 wraps back to A.
        std::string letter(1, static_cast<char>('A' + p.variant % 26));
        GenLookParams tp = p;
        tp.textSize = 18;
        GenColour ink = m == "keywordSol" ? GenColour::rgb(140, 20, 20) : GenColour::rgb(70, 40, 10);
        // The letter is drawn in the face rectangle above the side strip; success and error come
        // from caption, and only the copied parameters carry the size of 18.
        return GenLook::caption(c, 1, 1, w - 1, h - 4, letter, tp, "sansBold", ink, nullptr, error);
    }
    error = "a letter tile's model is world, rack, green, magic, magicStar, greenMagic, keyword, keywordChar or "
            "keywordSol";
    return false;
}

// Pieces of a broken tile floating where the hammer struck; one look per frame.
bool HammerMark(GenCanvas& c, const GenLookParams& p, std::string&)
{
    GenPalette pal = paletteOf(p);
    // Seeded from variant and world, so each frame has a fixed look on every run.
    GenRandom r(static_cast<unsigned>(p.variant * 17 + pal.world * 3 + 1));
    // Two foam rings centred at (13, 14) mark the spot where the hammer struck.
    c.ellipse(13, 14, 11, 6);
    c.stroke(pal.foam.withAlpha(0.55f), 1.0);
    c.ellipse(13, 14, 7, 3.5);
    c.stroke(pal.foam.withAlpha(0.35f), 0.8);
    // Three pieces for even variants, four for odd ones.
    const int pieces = 3 + p.variant % 2;
    for (int i = 0; i < pieces; ++i) {
        // Pieces spread over 14 px from x 6; with four pieces the step is 3.5 px, plus up to 4 px
        // of jitter.
        double cx = 6 + i * (14.0 / pieces) + r.range(0, 4), cy = 9 + r.range(0, 8);
        double s = r.range(3.2, 4.8);
        double a = r.range(0, M_PI);
        std::vector<double> pts;
        for (int k = 0; k < 4; ++k) {
            // Four corners roughly 90 degrees apart, with up to 0.4 rad of wobble and 70 to 110 %
            // of the radius; y is squashed by 0.7 so the pieces look flat.
            double ang = a + k * M_PI / 2 + r.range(-0.4, 0.4);
            double rad = s * r.range(0.7, 1.1);
            pts.push_back(cx + rad * std::cos(ang));
            pts.push_back(cy + rad * 0.7 * std::sin(ang));
        }
        c.poly(pts);
        c.toon(pal.tileFace, pal.outline, 0.9, 0.8, 0.8);
    }
    return true;
}

// The sea between the islands: a whole view, seamless from left to right.
bool Sea(GenCanvas& c, const GenLookParams& p, std::string&)
{
    GenPalette pal = paletteOf(p);
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    // A vertical gradient painted over the whole canvas gives the base water.
    c.linear(0, 0, 0, h, pal.seaLight.mixed(pal.sea, 0.35f), pal.sea.mixed(pal.seaDeep, 0.5f));
    cairo_paint(cr);
    // One generator serves the world branch and the depth glows in turn, so changing how many
    // draws a branch makes moves every glow after it.
    GenRandom r(static_cast<unsigned>(pal.world + 5));
    switch (pal.world) {
    case 4: // sky: soft clouds drifting far below
        for (int i = 0; i < 16; ++i) {
            double x = r.range(0, w), y = r.range(10, h - 10), s = r.range(12, 34);
            Wrapped(c, x, [&](double xx) {
                // Each cloud's circles are drawn into a group first, so their overlaps merge
                // before the 0.28 alpha is applied and don't show darker.
                cairo_push_group(cr);
                for (int k = 0; k < 5; ++k) {
                    c.circle(xx + (k - 2) * s * 0.45, y + (k % 2 ? -s * 0.22 : 0), s * (k == 2 ? 0.5 : 0.4));
                    c.fill(GenColour{1, 1, 1, 1});
                }
                cairo_pop_group_to_source(cr);
                cairo_paint_with_alpha(cr, 0.28);
            });
        }
        break;
    case 5: // lava: glowing cracks and crusts
        for (int i = 0; i < 26; ++i) {
            double x = r.range(0, w), y = r.range(0, h), s = r.range(10, 26);
            Wrapped(c, x, [&](double xx) {
                c.blob({xx - s, y, xx - s * 0.3, y - s * 0.5, xx + s * 0.6, y - s * 0.4, xx + s, y + s * 0.1,
                        xx + s * 0.2, y + s * 0.5, xx - s * 0.7, y + s * 0.4});
                c.fill(pal.seaDeep.withAlpha(0.45f));
                c.stroke(pal.foam.withAlpha(0.35f), 1.2);
            });
        }
        break;
    default:
        break;
    }
    // Depth: darker bands where deep water lies, light where it shallows.
    for (int i = 0; i < 10; ++i) {
        double x = r.range(0, w), y = r.range(0, h), s = r.range(30, 70);
        // Odd glows are deep water and even ones shallows, each fading out over 30 to 70 px.
        Wrapped(c, x, [&](double xx) { c.glow(xx, y, s, (i % 2 ? pal.seaDeep : pal.seaLight).withAlpha(0.18f)); });
    }
    if (pal.world != 4) { // the sky has no waves
        // Two wave layers with their own seeds: 70 light waves, then 40 foam ones over them.
        Waves(c, pal, static_cast<unsigned>(pal.world * 7 + 1), 70, pal.seaLight.withAlpha(0.6f));
        Waves(c, pal, static_cast<unsigned>(pal.world * 7 + 2), 40, pal.foam.withAlpha(0.45f));
    }
    return true;
}

// Animated details laid over the sea by the background files; model names
// the detail, the frames animate it.
bool SeaDetail(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    GenPalette pal = paletteOf(p);
    // t comes from phase; every sine and fmod below repeats once per unit of t, so frames taken
    // over one unit loop without a jump.
    const double w = c.width(), h = c.height(), t = phase(p);
    const double cx = w / 2, cy = h / 2;
    const std::string& m = p.model;
    // bob swings between -1 and 1 px over one cycle.
    const double bob = std::sin(t * 2 * M_PI);
    if (m == "glint") {
        for (int i = 0; i < 3; ++i) {
            // Each glint is a third of a cycle behind the one before, so they flash in turn; a
            // rises from 0 to 1 at tt 0.5 and falls back to 0.
            double tt = std::fmod(t + i / 3.0, 1.0);
            double a = std::sin(tt * M_PI);
            Sparkle(c, cx + (i - 1) * w * 0.28, cy + (i % 2 ? -h * 0.18 : h * 0.15), 2 + 3 * a,
                    pal.foam.withAlpha(static_cast<float>(a)));
        }
        return true;
    }
    if (m == "ripple") {
        for (int i = 0; i < 2; ++i) {
            double tt = std::fmod(t + i * 0.5, 1.0);
            // Two rings half a cycle apart grow from 4 by 2 px to nearly half the canvas, fading
            // to nothing as they reach full size.
            c.ellipse(cx, cy, 4 + tt * (w / 2 - 5), 2 + tt * (h / 2 - 3));
            c.stroke(pal.foam.withAlpha(static_cast<float>(0.7 * (1 - tt))), 1.2);
        }
        return true;
    }
    if (m == "lily") {
        c.ellipse(cx + bob, cy + 2, w * 0.38, h * 0.24);
        c.toon(pal.leaf, pal.outline, 1.0);
        c.save();
        // CLEAR cuts a wedge from the centre to the pad's right edge, giving the notch of a lily
        // pad.
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_CLEAR);
        c.poly({cx + bob, cy + 2, cx + bob + w * 0.4, cy - 2.5, cx + bob + w * 0.4, cy + 4.5});
        cairo_fill(c.cr());
        c.restore();
        // A flower sits on the pad and moves with it.
        c.circle(cx - 4 + bob, cy - 1, 3);
        c.toon(pal.accent, pal.outline, 0.8, 0.7, 0.7);
        return true;
    }
    if (m == "floe") {
        // Five points around the centre, joined as a smooth closed curve and toon-shaded in the
        // grass colour.
        c.blob({cx - w * 0.4, cy, cx - w * 0.1, cy - h * 0.3, cx + w * 0.35, cy - h * 0.2, cx + w * 0.4, cy + h * 0.15,
                cx, cy + h * 0.3});
        cairo_translate(c.cr(), 0, bob);
        c.toon(pal.grass, pal.outline, 1.0);
        return true;
    }
    if (m == "crystal") {
        // The glow's alpha pulses between 0.05 and 0.45 with bob.
        c.glow(cx, cy + 3, w * 0.45, pal.accent.withAlpha(static_cast<float>(0.25 + 0.2 * bob)));
        c.poly({cx - 5, cy + 6, cx - 2, cy - 8, cx + 2, cy - 4, cx + 5, cy + 6});
        c.toon(pal.accent.mixed(pal.grassLight, 0.4f), pal.outline, 1.0);
        return true;
    }
    if (m == "cloud") {
        double dx = std::sin(t * 2 * M_PI) * 2;
        // The circles are merged in a group so the 0.85 alpha is applied once to the whole cloud.
        cairo_push_group(c.cr());
        for (int k = 0; k < 4; ++k) {
            c.circle(cx + dx + (k - 1.5) * w * 0.18, cy + (k % 2 ? -h * 0.1 : h * 0.05), h * 0.28);
            c.fill(GenColour{1, 1, 1, 1});
        }
        cairo_pop_group_to_source(c.cr());
        cairo_paint_with_alpha(c.cr(), 0.85);
        return true;
    }
    if (m == "bubble") {
        for (int i = 0; i < 3; ++i) {
            double tt = std::fmod(t + i / 3.0, 1.0);
            // Each bubble rises 0.3 of the height while growing from 1.5 to 4.5 px and fading out.
            double r = 1.5 + 3 * tt;
            c.circle(cx + (i - 1) * w * 0.25, cy + h * 0.2 - tt * h * 0.3, r);
            c.fill(pal.foam.withAlpha(static_cast<float>(0.5 * (1 - tt) + 0.1)));
            c.stroke(pal.seaLight.withAlpha(static_cast<float>(0.8 * (1 - tt))), 0.8);
        }
        return true;
    }
    if (m == "reeds") {
        for (int i = 0; i < 5; ++i) {
            // Each reed is offset by i radians in phase, so neighbouring reeds sway out of step by
            // up to 1.5 px.
            double x = w * 0.2 + i * w * 0.14, sway = std::sin(t * 2 * M_PI + i) * 1.5;
            c.poly({x, h - 3, x + sway, h * 0.2 + i % 2 * 4}, false);
            c.stroke(pal.leaf.shaded(-0.2f), 1.6);
            // Even-numbered reeds carry a wood-coloured head at their swaying tip.
            if (i % 2 == 0) {
                c.ellipse(x + sway, h * 0.24 + i % 2 * 4, 1.6, 3.5);
                c.fill(pal.wood);
            }
        }
        return true;
    }
    error = "a sea detail's model is glint, ripple, lily, floe, crystal, cloud, bubble or reeds";
    return false;
}

// Ambient effects played at random cells (the background effect layers).
bool Ambient(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    GenPalette pal = paletteOf(p);
    const double w = c.width(), h = c.height(), t = phase(p);
    const std::string& m = p.model;
    if (m == "fish") { // a fish leaps out of the water and back
        // The fish crosses from x 4 to w - 4; y follows sin(t pi), so it is highest at t 0.5 and
        // back at the water at t 0 and 1.
        double x = 4 + t * (w - 8), y = h - 6 - std::sin(t * M_PI) * (h - 12);
        c.save();
        c.translate(x, y);
        // The tilt goes from -0.9 rad at the start to +0.9 at the end and is level at the top of
        // the arc.
        c.rotate(-std::cos(t * M_PI) * 0.9);
        c.ellipse(0, 0, 5, 2.6);
        c.toon(pal.accent2.mixed(pal.seaLight, 0.3f), pal.outline, 0.9, 0.8, 0.8);
        // The tail sits on the -x side, so the fish faces the way it travels.
        c.poly({-4, 0, -8, -3, -8, 3});
        c.toon(pal.accent2.shaded(-0.2f), pal.outline, 0.9, 0.6, 0.6);
        c.restore();
        // A splash ring shows at the entry side during the first fifth of the cycle and at the
        // exit side during the last fifth.
        if (t < 0.2 || t > 0.8) {
            double sx = t < 0.5 ? 6 : w - 6;
            c.ellipse(sx, h - 4, 5, 1.8);
            c.stroke(pal.foam, 1.0);
        }
        return true;
    }
    if (m == "splash") {
        double a = std::sin(t * M_PI);
        for (int i = 0; i < 5; ++i) {
            // Five drops fan over angles from 0.15 pi to 0.85 pi; they spread outward with t, and
            // their height shrinks by (1 - t) so they fall back.
            double ang = M_PI * (0.15 + 0.7 * i / 4.0);
            double rr = t * (w * 0.4);
            c.circle(w / 2 - std::cos(ang) * rr, h - 5 - std::sin(ang) * rr * 0.8 * (1 - t), 1.4);
            c.fill(pal.foam.withAlpha(static_cast<float>(a)));
        }
        c.ellipse(w / 2, h - 5, 3 + t * w * 0.35, 1.5 + t * 2);
        c.stroke(pal.foam.withAlpha(static_cast<float>(1 - t)), 1.0);
        return true;
    }
    if (m == "flutter") { // a butterfly, firefly or wisp circling
        double a = t * 2 * M_PI;
        // cos a on x and sin 2a on y trace a figure eight, closing once per cycle.
        double x = w / 2 + std::cos(a) * w * 0.28, y = h / 2 + std::sin(a * 2) * h * 0.2;
        // flap beats four times a cycle and is always at or above 0, so the wings only open.
        double flap = std::fabs(std::sin(t * 8 * M_PI));
        // Worlds 1 and 3 draw a glowing dot; all other worlds draw a pair of wings.
        if (pal.world == 1 || pal.world == 3) {
            c.glow(x, y, 5, pal.accent2.withAlpha(0.8f));
            c.circle(x, y, 1.3);
            c.fill(GenColour{1, 1, 0.9f, 1});
        } else {
            c.ellipse(x - 2, y, 2.5, 1 + 2 * flap);
            c.toon(pal.accent, pal.outline, 0.7, 0.5, 0.5);
            c.ellipse(x + 2, y, 2.5, 1 + 2 * flap);
            c.toon(pal.accent, pal.outline, 0.7, 0.5, 0.5);
            c.line(x, y - 1.5, x, y + 1.5);
            c.stroke(pal.outline, 1.0);
        }
        return true;
    }
    if (m == "bird") { // a bird passing overhead
        // The bird enters at x -5 and leaves at w + 5, so it starts and ends just off the canvas.
        double x = t * (w + 10) - 5, y = h * 0.5 + std::sin(t * 4 * M_PI) * 2;
        double flap = std::sin(t * 10 * M_PI) * 3;
        c.poly({x - 6, y - flap, x - 2, y - 1, x, y + 1, x + 2, y - 1, x + 6, y - flap}, false);
        c.stroke(pal.outline.withAlpha(0.85f), 1.4);
        return true;
    }
    if (m == "flakes") { // snow, ash or embers drifting down
        // A fixed seed keeps each flake's start point the same from frame to frame.
        GenRandom r(static_cast<unsigned>(pal.world + 9));
        for (int i = 0; i < 8; ++i) {
            double x0 = r.range(2, w - 2), y0 = r.range(0, h);
            // fmod wraps a flake that leaves the bottom back to the top; over one unit of t each
            // flake falls exactly h, so the loop is seamless.
            double y = std::fmod(y0 + t * h, h), x = x0 + std::sin((t + i * 0.13) * 2 * M_PI) * 2;
            GenColour col = pal.world == 5 ? pal.accent : pal.world == 2 ? GenColour{1, 1, 1, 1} : pal.foam;
            c.circle(x, y, 1.1 + (i % 3) * 0.35);
            c.fill(col.withAlpha(0.9f));
        }
        return true;
    }
    if (m == "puff") { // a puff of smoke, mist or cloud
        double a = std::sin(t * M_PI);
        for (int k = 0; k < 3; ++k) {
            // Three puffs rise 0.3 of the height and grow; their alpha peaks at t 0.5.
            c.circle(w / 2 + (k - 1) * w * 0.18, h * 0.6 - t * h * 0.3 - (k == 1 ? 3 : 0), 3 + t * w * 0.18);
            GenColour col = pal.world == 5 ? GenColour::rgb(90, 80, 80) : GenColour::rgb(250, 250, 255);
            c.fill(col.withAlpha(static_cast<float>(0.6 * a)));
        }
        return true;
    }
    if (m == "twinkle") {
        double a = std::sin(t * M_PI);
        // The glow and the sparkle both grow and fade with sin(t pi), vanishing at the ends of the
        // cycle.
        c.glow(w / 2, h / 2, w * 0.4 * a + 1, pal.accent.withAlpha(0.5f));
        Sparkle(c, w / 2, h / 2, 2 + a * (w * 0.35), GenColour{1, 1, 1, static_cast<float>(a)});
        return true;
    }
    if (m == "bubbles") {
        for (int i = 0; i < 4; ++i) {
            // Four bubbles a quarter-cycle apart rise from near the bottom, growing from 1 to 3.5
            // px and fading out.
            double tt = std::fmod(t + i * 0.25, 1.0);
            double rr = 1 + 2.5 * tt;
            c.circle(w / 2 + std::sin(i * 2.1) * w * 0.25, h - 4 - tt * (h - 8), rr);
            c.stroke(pal.foam.withAlpha(static_cast<float>(1 - tt)), 0.9);
        }
        return true;
    }
    error = "an ambient effect's model is fish, splash, flutter, bird, flakes, puff, twinkle or bubbles";
    return false;
}

} // namespace GenLooks
