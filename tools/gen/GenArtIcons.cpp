/*
 * Draws the small item icons and the pet figures onto a GenCanvas as vector paths, each on a
 * 24-unit grid that is scaled to the size the caller asks for. item() picks an icon by name and
 * critter() picks a pet by name from kCritters, and both return false for a name they do not know.
 * Most pets are built from shared parts: a round body and head, with ears, tail, wings and other
 * extras chosen by their CritterLook entry. Pets marked OWN are drawn instead by OwnCritter, which
 * branches on the name. Both entry points wrap their drawing in save and restore, so the caller's
 * transform is left as it was.
 */
#include "tools/gen/GenArtIcons.h"

#include <cmath>
#include <vector>

#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenUiParts.h"

namespace
{

// The one outline and pupil colour used by every icon and pet in this file.
const GenColour INK = GenColour::rgb(40, 28, 36);

// Unpacks a 0xRRGGBB integer into a colour, one byte per channel; for example H(0x102030) gives
// rgb(16, 32, 48).
GenColour H(unsigned rgb)
{
    return GenColour::rgb(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                          static_cast<int>(rgb & 0xFF));
}

// One pet's look: the fields below select which shared parts critter() draws around the common
// body and head.
struct CritterLook {
    // Matched exactly against the name passed to critter(), and inside OwnCritter against fixed
    // names.
    const char* name;
    // Both are packed 0xRRGGBB values for H(). The beetle and the butterfly use belly as their
    // second shell or wing colour, not as a belly patch.
    unsigned body, belly;
    // The ear shape drawn on the head; NONE draws no ears.
    enum Ears { NONE, POINTY, ROUND, LONG, TUFT } ears;
    // OWN: a shape of its own (OwnCritter), not the round body and head.
    enum Extra { PLAIN, SHELL, WINGS, BEAK, HORN, SPIKES, LEGS8, FLIPPERS, MANE, DRAGON, FROG, OWN } extra;
    // When set, a tail is drawn behind the body. The dragon gets a filled blob and every other pet
    // gets a curved, outlined stroke.
    bool tail;
};

// The 21 pets of the game, by the pet book's order.
const CritterLook kCritters[] = {
    {"frog", 0x6cc84a, 0xd8f0a0, CritterLook::NONE, CritterLook::FROG, false},
    {"cat", 0xf0a050, 0xfff0d8, CritterLook::POINTY, CritterLook::PLAIN, true},
    {"rat", 0xa8a0a8, 0xe8dce0, CritterLook::ROUND, CritterLook::PLAIN, true},
    {"hedgehog", 0xc89a70, 0xf8e0c0, CritterLook::ROUND, CritterLook::SPIKES, false},
    {"rabbit", 0xf4f0ec, 0xffe0e8, CritterLook::LONG, CritterLook::PLAIN, false},
    {"pony", 0xb07840, 0xf0d8b0, CritterLook::POINTY, CritterLook::MANE, true},
    {"spider", 0x8a5cc0, 0xc8a8f0, CritterLook::NONE, CritterLook::LEGS8, false},
    {"turtle", 0x84c860, 0xe8e0a0, CritterLook::NONE, CritterLook::SHELL, false},
    {"crocodile", 0x5aaa50, 0xd8f0a0, CritterLook::NONE, CritterLook::OWN, true},
    {"penguin", 0x38405a, 0xf8f8f8, CritterLook::NONE, CritterLook::BEAK, false},
    {"seal", 0x90a4b8, 0xe0ecf4, CritterLook::NONE, CritterLook::FLIPPERS, false},
    {"polarbear", 0xf8faff, 0xe6e6ec, CritterLook::ROUND, CritterLook::OWN, false},
    {"butterfly", 0x96d2fa, 0xe6a0f0, CritterLook::NONE, CritterLook::OWN, false},
    {"beetle", 0x50dcc8, 0x285ab8, CritterLook::NONE, CritterLook::OWN, false},
    {"unicorn", 0xfaf6ff, 0xffe8f8, CritterLook::POINTY, CritterLook::HORN, true},
    {"owl", 0xa87850, 0xf0dcb8, CritterLook::TUFT, CritterLook::BEAK, false},
    {"bat", 0x6a4a8a, 0xb898d0, CritterLook::POINTY, CritterLook::WINGS, false},
    {"griffin", 0xe8b048, 0xfff0c0, CritterLook::TUFT, CritterLook::WINGS, true},
    {"lizard", 0xf06e32, 0xffdc5a, CritterLook::NONE, CritterLook::OWN, true},
    {"phoenix", 0xff8c32, 0xffc846, CritterLook::NONE, CritterLook::OWN, false},
    {"dragon", 0xe04a3a, 0xffd070, CritterLook::NONE, CritterLook::DRAGON, true},
};

// Draws a pair of eyes at x - gap and x + gap on row y. happy wins over blink when both are set.
void Eyes(GenCanvas& c, double x, double y, double gap, double r, bool blink, bool happy)
{
    // s takes only the values -1 and 1, one pass for each eye.
    for (int s = -1; s <= 1; s += 2) {
        double ex = x + s * gap;
        // A closed face is an open polyline that is stroked, not filled.
        if (blink || happy) {
            if (happy)
                c.poly({ex - r, y + r * 0.3, ex, y - r * 0.7, ex + r, y + r * 0.3}, false);
            else
                c.poly({ex - r, y, ex, y + r * 0.6, ex + r, y}, false);
            c.stroke(INK, 1.0);
        } else {
            // An open eye is an upright oval, 0.8r wide and r tall.
            c.ellipse(ex, y, r * 0.8, r);
            c.fill(INK);
            // The catch-light sits up and to the right of the pupil's centre.
            c.circle(ex + r * 0.3, y - r * 0.4, r * 0.35);
            c.fill(GenColour{1, 1, 1, 1});
        }
    }
}

// The pets whose shape is not the round body and head, on the same 24-unit
// grid (bottom middle at 0, 0), facing right where they have a side.
void OwnCritter(GenCanvas& c, const CritterLook& k, bool blink, bool happy)
{
    // Both colours are unpacked once from the look's packed values.
    const GenColour body = H(k.body), belly = H(k.belly);
    const GenColour white{1, 1, 1, 1};
    // Copied into a std::string so the branches below can compare with ==.
    const std::string name = k.name;
    // the long ones a little smaller, so that they fit a jar
    if (name == "crocodile") {
        // These transforms are not saved here; the restore in critter() undoes them. Because
        // translate comes before scale, the shift is measured in the caller's grid units.
        c.translate(-0.9, 0);
        c.scale(0.9, 0.9);
    } else if (name == "lizard") {
        c.translate(2.2, 0);
        c.scale(0.85, 0.85);
    }
    if (name == "crocodile") { // a baby crocodile, long and low, grinning
        // The crocodile's body, from tail tip on the left to snout on the right.
        c.blob({-12, -2, -14, -6, -8, -9, 4, -9, 10, -7, 16, -6, 16, -3, 8, -1});
        c.toon(body, INK, 1.1);
        // Four ridge triangles along the back, one every 4 units from x = -8.
        for (int i = 0; i < 4; ++i) {
            c.poly({-8.0 + i * 4, -9, -6.0 + i * 4, -11.5, -4.0 + i * 4, -9});
            c.fill(body.shaded(-0.25f));
        }
        // A bump over the snout that holds the eye.
        c.blob({8, -7, 10, -10, 13, -10, 14, -7});
        c.toon(body, INK, 0.9);
        Eyes(c, 10.5, -9, 1.8, 1.5, blink, happy);
        c.line(10, -4.5, 16, -4.5);
        c.stroke(INK, 0.7);
        // Three small triangles along the mouth line, each 1.6 units apart.
        for (int i = 0; i < 3; ++i) {
            c.poly({11.0 + i * 1.6, -4.5, 11.8 + i * 1.6, -3.4, 12.6 + i * 1.6, -4.5});
            c.fill(white);
        }
        // Two flat feet, at x = -6 and x = 2.
        for (int x : {-6, 2}) {
            c.ellipse(x, -1, 2.2, 1.3);
            c.toon(body.shaded(-0.15f), INK, 0.8, 0.4, 0.4);
        }
    } else if (name == "polarbear") { // a round white cub
        c.ellipse(0, -7, 9, 7);
        c.toon(body, INK, 1.1);
        // The ears are drawn before the head so the head covers their inner halves.
        for (int sd = -1; sd <= 1; sd += 2) {
            c.circle(sd * 5, -21, 2.6);
            c.toon(body, INK, 1.0);
        }
        c.circle(0, -16, 7);
        c.toon(body, INK, 1.1);
        Eyes(c, 0, -17.5, 2.6, 1.5, blink, happy);
        c.ellipse(0, -13.5, 2.6, 1.9);
        c.fill(belly);
        c.circle(0, -14.2, 1.1);
        c.fill(INK);
        // Each pass draws one foot and one cheek, for sd = -1 and sd = 1.
        for (int sd = -1; sd <= 1; sd += 2) {
            c.ellipse(sd * 4, -0.8, 2.6, 1.5);
            c.toon(body, INK, 0.9, 0.4, 0.4);
            c.ellipse(sd * 4.6, -14.4, 1.4, 0.8);
            c.fill(H(0xff96aa).withAlpha(0.5f));
        }
    } else if (name == "butterfly") { // glassy blue wings over pink ones
        for (int sd = -1; sd <= 1; sd += 2) {
            // Each side gets an upper wing in body and a lower wing in belly, mirrored by sd.
            c.blob({0, -12, sd * 10.0, -20, sd * 13.0, -13, sd * 4.0, -10});
            c.toon(body, INK, 1.0);
            c.blob({0, -9, sd * 9.0, -7, sd * 7.0, -2, sd * 2.0, -6});
            c.toon(belly, INK, 1.0);
            c.circle(sd * 8.0, -15, 1.6);
            c.fill(white.withAlpha(0.8f));
        }
        c.ellipse(0, -9, 1.6, 6);
        c.toon(H(0x503c64), INK, 0.8, 0.4, 0.4);
        c.circle(0, -16, 2.2);
        c.toon(H(0x503c64), INK, 0.8, 0.4, 0.4);
        // The head is dark, so this face uses light marks instead of Eyes(): short dashes when
        // closed, dots when open.
        if (blink || happy) {
            c.line(-1.4, -16.2, -0.4, -16.2);
            c.stroke(white, 0.6);
            c.line(0.4, -16.2, 1.4, -16.2);
            c.stroke(white, 0.6);
        } else {
            c.circle(-0.9, -16.3, 0.55);
            c.fill(white);
            c.circle(0.9, -16.3, 0.55);
            c.fill(white);
        }
        // Two antennae, fanning left and right from the top of the head.
        for (int sd = -1; sd <= 1; sd += 2) {
            c.poly({0, -17.5, sd * 2.5, -22, sd * 3.5, -22}, false);
            c.stroke(INK, 0.6);
        }
    } else if (name == "beetle") { // a gem beetle, its shell shining teal to blue
        // Three pairs of legs, drawn first so the shell covers their inner ends.
        for (int i = 0; i < 3; ++i)
            for (int sd = -1; sd <= 1; sd += 2) {
                c.line(sd * 3, -6 + i * 2, sd * 9, -4 + i * 3);
                c.stroke(INK, 1.0);
            }
        c.ellipse(0, -8, 8, 7);
        // A diagonal gradient across the shell's box, from body at the upper left to belly at the
        // lower right.
        c.linear(-8, -15, 8, -1, body, belly);
        // Keeps the ellipse path after filling so that the stroke below can outline it.
        cairo_fill_preserve(c.cr());
        c.stroke(INK, 1.1);
        // The seam down the middle of the shell, dividing the wing cases.
        c.line(0, -15, 0, -1.5);
        c.stroke(INK, 0.8);
        c.ellipse(-3, -11, 2, 1.2);
        c.fill(white.withAlpha(0.6f));
        c.circle(0, -15.5, 3.5);
        c.toon(H(0x283c5a), INK, 0.9, 0.4, 0.4);
        Eyes(c, 0, -16, 1.6, 1.3, blink, happy);
    } else if (name == "lizard") { // a lava lizard with a glowing tail tip
        // The tail is drawn before the body so the body covers its root; the glow marks the tip.
        c.blob({-6, -4, -14, -3, -18, -7, -15, -2, -6, -1});
        c.toon(body, INK, 1.0);
        c.glow(-17, -6, 4, H(0xffdc50).withAlpha(0.9f));
        c.ellipse(0, -5, 8, 4);
        c.toon(body, INK, 1.1);
        for (int x : {-5, 4}) {
            c.ellipse(x, -1.2, 1.8, 1.2);
            c.toon(body.shaded(-0.15f), INK, 0.8, 0.4, 0.4);
        }
        c.ellipse(8, -8, 5, 3.8);
        c.toon(body, INK, 1.0);
        Eyes(c, 9, -9, 1.8, 1.4, blink, happy);
        // Four spots along the back, 3 units apart from x = -4.
        for (int i = 0; i < 4; ++i) {
            c.circle(-4 + i * 3, -7.5, 0.9);
            c.fill(belly);
        }
    } else if (name == "phoenix") { // a fire bird chick with a flame crest
        // The wings are drawn before the body so only their outer parts show.
        for (int sd = -1; sd <= 1; sd += 2) {
            c.blob({sd * 4.0, -10, sd * 12.0, -16, sd * 13.0, -9, sd * 7.0, -5});
            c.toon(belly, INK, 0.9);
        }
        c.blob({-3, -3, -6, 0, 0, -1, 6, 0, 3, -3});
        c.toon(H(0xe64628), INK, 0.9);
        c.ellipse(0, -8, 6.5, 6.5);
        c.toon(body, INK, 1.1);
        c.circle(0, -15, 5);
        c.toon(body, INK, 1.0);
        // Three flames at x = -2.2, 0 and 2.2, with animation phases 0, 0.2 and 0.4, so they do
        // not flicker in step.
        for (int i = -1; i <= 1; ++i)
            GenUiParts::flame(c, i * 2.2, -19, 3, 6, 0.2 * (i + 1));
        Eyes(c, 0, -15.5, 2, 1.4, blink, happy);
        c.poly({-1.4, -13.5, 1.4, -13.5, 0, -11.5});
        c.toon(H(0xfad23c), INK, 0.7, 0.3, 0.3);
    }
}

} // namespace

namespace GenIcons
{

// A four-pointed sparkle: the tips lie r from the centre along the axes, and the waist points lie
// 0.28r out on the diagonals.
void sparkle(GenCanvas& c, double x, double y, double r, const GenColour& colour)
{
    // Eight vertices, alternating tip and waist, going clockwise from the top tip.
    c.poly({x, y - r, x + r * 0.28, y - r * 0.28, x + r, y, x + r * 0.28, y + r * 0.28, x, y + r, x - r * 0.28,
            y + r * 0.28, x - r, y, x - r * 0.28, y - r * 0.28});
    c.fill(colour);
}

// Only builds the star's path; the caller fills or outlines it. For example, points = 5 gives 10
// vertices, 36 degrees apart, starting straight up.
void star(GenCanvas& c, double cx, double cy, double outer, double inner, int points)
{
    std::vector<double> pts;
    for (int i = 0; i < points * 2; ++i) {
        // -π/2 points up on a canvas whose y axis runs downward, so the first tip is at the top.
        double a = -M_PI / 2 + i * M_PI / points;
        // Even indices are tips on the outer radius and odd ones are notches on the inner radius.
        double r = i % 2 ? inner : outer;
        pts.push_back(cx + r * std::cos(a));
        pts.push_back(cy + r * std::sin(a));
    }
    c.poly(pts);
}

// Draws an icon centred at (cx, cy). turn is used only by the coin, as its spin position in turns.
bool item(GenCanvas& c, const std::string& name, double cx, double cy, double size, double turn)
{
    // For example, size 19 gives a scale of about 0.79, so the grid's ±12 units become about ±9.5
    // pixels.
    const double s = size / 24.0; // drawn on a 24-unit grid
    // Restored at the end even for an unknown name, so a false result leaves the transform as it
    // was.
    c.save();
    c.translate(cx, cy);
    c.scale(s, s);
    bool known = true;
    if (name == "hammer") {
        // The inner save confines the tilt to the hammer; the same pattern recurs for the broom
        // below.
        c.save();
        c.rotate(-0.6);
        c.roundRect(-1.6, -4, 3.2, 15, 1.2);
        c.toon(H(0xa86a34), INK, 1.2);
        c.roundRect(-7.5, -10, 15, 7, 2);
        c.toon(H(0xa0a8b8), INK, 1.2);
        c.roundRect(-2.5, -10.5, 5, 8, 1);
        c.fill(H(0xf0c040).withAlpha(0.9f));
        c.restore();
    } else if (name == "clear") { // a magic broom sweeping letters away
        c.save();
        c.rotate(0.5);
        c.roundRect(-1.3, -11, 2.6, 14, 1);
        c.toon(H(0x9a6030), INK, 1.1);
        c.blob({-5.5, 3, 5.5, 3, 7, 11, 0, 12.5, -7, 11});
        c.toon(H(0xf0c860), INK, 1.1);
        c.line(-2, 5, -3, 11);
        c.stroke(H(0xb08830), 0.9);
        c.line(2, 5, 3, 11);
        c.stroke(H(0xb08830), 0.9);
        c.restore();
        sparkle(c, -7, -6, 3, H(0x90f0ff));
        sparkle(c, 8, -2, 2.2, H(0xfff8a0));
    } else if (name == "magicTile") {
        // The darker lower rectangle peeks out under the lighter top one, which gives the tile
        // some thickness.
        c.roundRect(-9, -8, 18, 18, 3);
        c.toon(H(0x8a50c8), INK, 1.2);
        c.roundRect(-9, -10, 18, 16, 3);
        c.toon(H(0xc8a0fa), INK, 1.2);
        star(c, 0, -2, 6, 2.6);
        c.toon(H(0xffd640), H(0x7a4a08), 0.9, 0.6, 0.6);
    } else if (name == "hintHat") {
        // The hat's cone; its tip bends to the right, where the yellow ball sits at (3.2, -11).
        c.blob({-8, 6, -4, -2, -1, -10, 3, -11, 5, -8, 3, -2, 8, 6, 0, 7.5});
        c.toon(H(0x6048c0), INK, 1.2);
        c.ellipse(0, 6.5, 11, 3);
        c.toon(H(0x5040a8), INK, 1.2);
        star(c, 0, 0, 3, 1.3);
        c.fill(H(0xffd640));
        c.circle(3.2, -11, 1.8);
        c.toon(H(0xffd640), INK, 0.9, 0.5, 0.5);
    } else if (name == "staminaPlus") { // a potion with a plus
        c.roundRect(-2.5, -11, 5, 5, 1);
        c.toon(H(0xb07840), INK, 1.0);
        c.blob({-3, -7, 3, -7, 8, 2, 6, 9, -6, 9, -8, 2});
        c.toon(H(0xff6060), INK, 1.2);
        // The upright and crossbar of the plus are two separate white rounded rectangles.
        c.roundRect(-1.2, -2, 2.4, 8, 0.6);
        c.fill(GenColour{1, 1, 1, 1});
        c.roundRect(-4, 0.8, 8, 2.4, 0.6);
        c.fill(GenColour{1, 1, 1, 1});
    } else if (name == "staminaPause") { // a snowflake: the gauge freezes
        c.circle(0, 0, 10);
        c.toon(H(0x8ad8ff), INK, 1.2);
        // Three lines through the centre, 60 degrees apart, give the snowflake its six arms.
        for (int i = 0; i < 3; ++i) {
            double a = i * M_PI / 3;
            c.line(-7 * std::cos(a), -7 * std::sin(a), 7 * std::cos(a), 7 * std::sin(a));
            c.stroke(GenColour{1, 1, 1, 1}, 1.8);
        }
        c.circle(0, 0, 2);
        c.fill(GenColour{1, 1, 1, 1});
    } else if (name == "orb") {
        c.glow(0, 0, 12, H(0x80f0ff).withAlpha(0.7f));
        c.circle(0, 0, 8.5);
        c.radial(-3, -3, 11, H(0xe8ffff), H(0x2a8ad8));
        // Fills with the off-centre radial gradient while keeping the path for the outline stroke.
        cairo_fill_preserve(c.cr());
        c.stroke(INK, 1.2);
        c.ellipse(-3, -4, 3, 1.8);
        c.fill(GenColour{1, 1, 1, 0.8f});
    } else if (name == "coin") {
        // The coin's width follows |cos| of its turn. turn 0 shows the full face (w = 1); turn
        // 0.25 shows the edge (w = 0), where the width is held at 1.5 units so the coin never
        // vanishes.
        double w = std::fabs(std::cos(turn * 2 * M_PI));
        c.ellipse(0, 0, std::max(1.5, 10 * w), 10);
        c.toon(H(0xffc830), H(0x6a4008), 1.2);
        // The ring and star are drawn only while the face is wide enough to read; for example, w =
        // 0.3 draws just the plain disc.
        if (w > 0.4) {
            c.ellipse(0, 0, 6.5 * w, 6.5);
            c.stroke(H(0xb07818), 1.0);
            star(c, 0, 0, 3.5 * w, 1.5 * w);
            c.fill(H(0xfff0a0));
        }
    } else if (name == "star") {
        star(c, 0, 0, 11, 4.6);
        c.toon(H(0xffd640), H(0x7a4a08), 1.2);
    } else {
        known = false;
    }
    c.restore();
    return known;
}

// Draws a pet standing with its bottom middle at (cx, bottom). An unknown name returns false
// before anything is drawn.
bool critter(GenCanvas& c, const std::string& name, double cx, double bottom, double size, bool blink, bool happy)
{
    const CritterLook* k = nullptr;
    // A linear search over kCritters that keeps the last entry whose name matches.
    for (const CritterLook& look : kCritters)
        if (name == look.name)
            k = &look;
    if (!k)
        return false;
    const GenColour body = H(k->body), belly = H(k->belly);
    // The same 24-unit grid as item(). The origin is placed at the feet, so the figure rises into
    // negative y.
    const double s = size / 24.0;
    c.save();
    c.translate(cx, bottom);
    c.scale(s, s);
    // shadow
    c.ellipse(0, -0.5, 9, 2);
    // A soft ground shadow, drawn first so that it lies under every part, OWN pets included.
    c.fill(GenColour{0, 0, 0, 0.22f});
    if (k->extra == CritterLook::OWN) {
        OwnCritter(c, *k, blink, happy);
        c.restore();
        // Clears any path OwnCritter left behind, so it cannot leak into the caller's next
        // drawing.
        cairo_new_path(c.cr());
        return true;
    }
    // Tail, wings and legs come before the body so that the body covers their roots.
    if (k->tail) {
        if (name == "dragon") {
            c.blob({4, -3, 11, -2, 14, -5, 12, -1, 5, 0});
            c.toon(body, INK, 1.0);
        } else {
            // The same curve is built twice: first a wide INK stroke, then a narrower coloured
            // stroke over it, which leaves a 0.7-unit dark edge on each side. The rat's tail gets
            // its own colour.
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 5, -3);
            cairo_curve_to(c.cr(), 11, -3, 12, -9, 10, -12);
            c.stroke(INK, 3.0);
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 5, -3);
            cairo_curve_to(c.cr(), 11, -3, 12, -9, 10, -12);
            c.stroke(name == "rat" ? H(0xf0b0b8) : body, 1.6);
        }
    }
    if (k->extra == CritterLook::WINGS || k->extra == CritterLook::DRAGON) {
        // Dragon wings are darkened more than the wings of the other WINGS pets.
        GenColour wing = k->extra == CritterLook::DRAGON ? body.shaded(-0.2f) : body.shaded(-0.1f);
        for (int sd = -1; sd <= 1; sd += 2) {
            c.blob({sd * 4.0, -10, sd * 12.0, -15, sd * 14.0, -8, sd * 10.0, -7, sd * 7.0, -4});
            c.toon(wing, INK, 1.0);
        }
    }
    if (k->extra == CritterLook::LEGS8) {
        // Four legs on each side. The knee x is 7 + 3cos(0.3 + 0.35i) and the foot spreads out by
        // 0.5 per pair; for example, i = 0 puts the knee near x = 9.9.
        for (int i = 0; i < 4; ++i)
            for (int sd = -1; sd <= 1; sd += 2) {
                double a = 0.3 + i * 0.35;
                c.poly({sd * 4.0, -6, sd * (7 + 3 * std::cos(a)), -9 + i * 1.5, sd * (10 + i * 0.5), -1}, false);
                c.stroke(INK, 1.2);
            }
    }
    // body
    c.ellipse(0, -6.5, 7.5, 6.5);
    c.toon(body, INK, 1.1);
    c.ellipse(0, -5.5, 4.6, 4.2);
    c.fill(belly);
    if (k->extra == CritterLook::SHELL) {
        // The shell is drawn after the belly so it covers the upper half of the body.
        c.blob({-8, -6, -4, -13, 4, -13, 8, -6, 0, -3.5});
        c.toon(H(0x8a6a30), INK, 1.1);
        c.poly({-3, -11, 0, -8, 3, -11}, false);
        c.stroke(H(0xc0a060), 0.9);
    }
    if (k->extra == CritterLook::SPIKES) {
        // a crown of spines over the back and around the head
        for (int i = 0; i < 9; ++i) {
            // Nine spines spread over an arc from 0.85π to 2.15π, in steps of 1.3π/8, passing over
            // the top at 1.5π. Each base lies on a 7.5 × 8.5 oval around (0, -12) and each tip on
            // an 11.5 × 12.5 oval.
            double a = M_PI * (0.85 + 1.3 * i / 8.0);
            double x = 7.5 * std::cos(a), y = -12 + 8.5 * std::sin(a);
            double tx = 11.5 * std::cos(a), ty = -12 + 12.5 * std::sin(a);
            // The base is widened by ±2.2 along the oval's tangent (-sin a, cos a), so every spine
            // points outward.
            c.poly(
                {x - 2.2 * std::sin(a), y + 2.2 * std::cos(a), tx, ty, x + 2.2 * std::sin(a), y - 2.2 * std::cos(a)});
            c.toon(H(0x6a4428), INK, 0.8, 0.5, 0.5);
        }
    }
    if (k->extra == CritterLook::FLIPPERS) {
        c.ellipse(-7, -3, 3, 1.6);
        c.toon(body.shaded(-0.15f), INK, 0.9);
        c.ellipse(7, -3, 3, 1.6);
        c.toon(body.shaded(-0.15f), INK, 0.9);
    }
    // feet
    if (k->extra != CritterLook::FLIPPERS && k->extra != CritterLook::LEGS8) {
        c.ellipse(-3.5, -0.8, 2.4, 1.4);
        // Beaked pets get fixed-colour feet; all others get the body colour, darkened.
        c.toon(k->extra == CritterLook::BEAK ? H(0xf09030) : body.shaded(-0.15f), INK, 0.9, 0.5, 0.5);
        c.ellipse(3.5, -0.8, 2.4, 1.4);
        c.toon(k->extra == CritterLook::BEAK ? H(0xf09030) : body.shaded(-0.15f), INK, 0.9, 0.5, 0.5);
    }
    // head
    const double hy = -15, hx = 0;
    // Ears are drawn before the head so the head covers their bases.
    if (k->ears == CritterLook::LONG) {
        for (int sd = -1; sd <= 1; sd += 2) {
            c.ellipse(hx + sd * 3.2, hy - 8, 2.2, 5.5);
            c.toon(body, INK, 1.0);
            c.ellipse(hx + sd * 3.2, hy - 8, 1.0, 3.8);
            c.fill(belly);
        }
    } else if (k->ears == CritterLook::POINTY) {
        for (int sd = -1; sd <= 1; sd += 2) {
            c.poly({hx + sd * 2.0, hy - 5, hx + sd * 5.5, hy - 10, hx + sd * 6.5, hy - 3});
            c.toon(body, INK, 1.0);
        }
    } else if (k->ears == CritterLook::ROUND) {
        for (int sd = -1; sd <= 1; sd += 2) {
            c.circle(hx + sd * 5, hy - 5, 2.8);
            c.toon(body, INK, 1.0);
            c.circle(hx + sd * 5, hy - 5, 1.4);
            c.fill(H(0xf4b4c0));
        }
    } else if (k->ears == CritterLook::TUFT) {
        for (int sd = -1; sd <= 1; sd += 2) {
            c.poly({hx + sd * 2.5, hy - 5, hx + sd * 4.5, hy - 9.5, hx + sd * 6, hy - 4});
            c.toon(body.shaded(-0.1f), INK, 1.0);
        }
    }
    if (k->extra == CritterLook::MANE) {
        // The mane is drawn before the head, so only its outer edge shows around it.
        c.blob({hx - 5, hy - 6, hx + 1, hy - 8.5, hx + 5, hy - 5, hx + 2, hy - 3, hx - 2, hy + 2, hx - 6, hy});
        c.toon(H(0x5a3418), INK, 1.0);
    }
    if (k->extra == CritterLook::HORN) {
        c.poly({hx - 1.5, hy - 5.5, hx, hy - 13, hx + 1.5, hy - 5.5});
        c.toon(H(0xffd060), INK, 1.0, 0.5, 0.5);
        // The horned pet also gets a forelock blob over the left of the head, drawn after the
        // horn.
        c.blob({hx - 6, hy - 4, hx - 1, hy - 7, hx + 1, hy - 5, hx - 3, hy - 2, hx - 6.5, hy + 1});
        c.toon(H(0xff9ad8), INK, 0.9);
    }
    // The dragon's pair of small horns, drawn where ears would go.
    if (k->extra == CritterLook::DRAGON) {
        for (int sd = -1; sd <= 1; sd += 2) {
            c.poly({hx + sd * 2.5, hy - 5, hx + sd * 4.5, hy - 10, hx + sd * 5, hy - 4});
            c.toon(H(0xffd070), INK, 0.9, 0.5, 0.5);
        }
    }
    // The frog's head is wider and flatter (7.2 × 5.2) than everyone else's (6.2 × 5.8).
    const double hr = k->extra == CritterLook::FROG ? 7.2 : 6.2;
    c.ellipse(hx, hy, hr, k->extra == CritterLook::FROG ? 5.2 : 5.8);
    c.toon(body, INK, 1.1);
    if (k->extra == CritterLook::FROG) {
        // The frog's eyes sit on two bumps at the top of the head, not on the face.
        for (int sd = -1; sd <= 1; sd += 2) {
            c.circle(hx + sd * 3.8, hy - 4.2, 2.8);
            c.toon(body, INK, 1.0);
        }
        Eyes(c, hx, hy - 4.2, 3.8, 1.7, blink, happy);
        c.poly({hx - 4, hy + 1, hx, hy + 2.5, hx + 4, hy + 1}, false);
        c.stroke(INK, 1.0);
    } else {
        if (name == "owl") {
            for (int sd = -1; sd <= 1; sd += 2) {
                c.circle(hx + sd * 2.6, hy - 0.5, 2.6);
                c.fill(H(0xfff4d8));
                c.stroke(INK.withAlpha(0.5f), 0.6);
            }
        }
        if (name == "penguin") {
            c.ellipse(hx, hy + 0.8, 4.6, 4);
            c.fill(belly);
        }
        Eyes(c, hx, hy - 0.6, 2.6, 1.5, blink, happy);
        // The griffin's extra is WINGS, so it is named here to give it a beak as well.
        if (k->extra == CritterLook::BEAK || name == "griffin") {
            c.poly({hx - 1.6, hy + 1.4, hx + 1.6, hy + 1.4, hx, hy + 3.6});
            c.toon(H(0xf89a30), INK, 0.8, 0.4, 0.4);
        } else if (name == "pony" || name == "unicorn") {
            c.ellipse(hx, hy + 2.6, 3.2, 2.2);
            c.toon(belly, INK, 0.9);
            c.circle(hx - 1.2, hy + 2.6, 0.5);
            c.fill(INK);
            c.circle(hx + 1.2, hy + 2.6, 0.5);
            c.fill(INK);
        } else {
            // The default face is a nose dot over a small mouth. Cat, seal and rat also get
            // whiskers.
            c.circle(hx, hy + 1.6, 0.9);
            c.fill(name == "rat" ? H(0xf48aa0) : INK);
            c.poly({hx - 1.6, hy + 2.6, hx, hy + 3.3, hx + 1.6, hy + 2.6}, false);
            c.stroke(INK, 0.7);
            if (name == "cat" || name == "seal" || name == "rat") {
                for (int sd = -1; sd <= 1; sd += 2) {
                    c.line(hx + sd * 2.5, hy + 2, hx + sd * 6.5, hy + 1.2);
                    c.stroke(INK.withAlpha(0.6f), 0.5);
                }
            }
        }
        // Blush on both cheeks for every pet drawn in this branch, that is, all but the frog.
        c.ellipse(hx - 4.2, hy + 1.6, 1.4, 0.9);
        c.fill(H(0xff8a9a).withAlpha(0.5f));
        c.ellipse(hx + 4.2, hy + 1.6, 1.4, 0.9);
        c.fill(H(0xff8a9a).withAlpha(0.5f));
    }
    c.restore();
    return true;
}

} // namespace GenIcons
