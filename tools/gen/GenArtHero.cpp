// The hero, Pello: a young rune mage in a pointed hat and a red scarf, drawn
// as a puppet whose pose each motion sets frame by frame. Every motion uses
// the same frame (96 x 80) with the feet at (48, 72), so that the anchor and
// the stone burst (placed at the frame's (32, 16)) line up in every one.
#include <algorithm>
#include <cmath>
#include <map>

#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenLooks.h"
#include "tools/gen/GenPalette.h"

namespace
{

// Draws one animation frame of the hero from a motion name, a frame index and a frame count.
// Motion resets a Pose to the standing pose and then sets only the fields that motion changes, and
// the drawing functions read nothing but that Pose and a Colours set. Figure builds the body back
// to front with the feet at the origin, up as negative y, and the body leaning about the hips at y
// -9. DrawHero draws it on a separate layer so alpha fades the whole figure at once, may lay a
// petrified copy over it from the feet up, and then draws the effects straight onto the output.
// Hero insists on the 96x80 frame, while HeroFigure draws the same pose at any place and scale
// without the layer, the stone or the Zs.
enum View { SIDE, FRONT, BACK };
enum Eyes { EYES_OPEN, EYES_CLOSED, EYES_HALF, EYES_HAPPY, EYES_WIDE, EYES_SAD };
enum Mouth { MOUTH_SMILE, MOUTH_NONE, MOUTH_OPEN, MOUTH_CHEW, MOUTH_O, MOUTH_FROWN, MOUTH_GRIN };
enum Prop { PROP_NONE, PROP_BOOK, PROP_BOOK_OPEN, PROP_BREAD, PROP_BREAD_HALF };

// Each field defaults to a neutral standing value, so a motion sets only what differs. Angles are
// in radians and lengths in figure units, with the feet at 0 and up negative.
struct Pose {
    View view = SIDE;
    bool mirror = false;       // side view facing left
    double x = 0, y = 0;       // body offset (bob, jump)
    double lean = 0;           // radians, forward positive
    // Figure scales x by this about the body's centre line, so 0.15 (the end of a warp) leaves a
    // thin sliver.
    double spin = 1;           // horizontal scale (spins, warps)
    double legA = 0, legB = 0; // side: swing of near and far leg; front/back: lift of right and left
    double armA = 0, armB = 0; // near / far arm (side) or right / left arm (front, back)
    double headTilt = 0;
    double headY = 0;
    Eyes eyes = EYES_OPEN;
    Mouth mouth = MOUTH_SMILE;
    bool sitting = false;
    // Vertical scale about the feet; 1.025 stretches him upward and 0.88 crouches him.
    double squash = 1;
    Prop prop = PROP_NONE;
    double page = 0;  // 0..1 a page turning
    double magic = 0; // glow at the hands
    double block = 0; // conjured stone, 0 none .. 1 full
    // Centre of the conjured stone in figure units, a little above the head's centre at -30.
    double blockY = -33.5;
    double stone = 0; // petrified from the feet up, 0..1
    double crack = 0; // cracks over the stone
    // Opacity of the whole figure layer and its shadow, used only by DrawHero; HeroFigure ignores
    // it.
    double alpha = 1;
    double sparkle = 0; // warp sparkles around
    double sparklePhase = 0;
    double sleepZ = -1; // phase of the rising Zs, < 0 none
    double sweat = 0;
    double scarfPhase = 0;
    double think = 0; // thought sparkles
    double hearts = 0;
    // DrawHero then draws nothing, and HeroFigure returns false.
    bool hidden = false;
};

// Every part colour of one look; Stone overrides all of them except magic.
struct Colours {
    GenColour outline, skin, hair, robe, trim, belt, legs, boots, hat, band, scarf, book, pages, bread, magic;
};

// The everyday look; DrawHero and HeroFigure build it fresh on each call.
Colours Normal()
{
    Colours c;
    c.outline = GenColour::rgb(42, 28, 40);
    c.skin = GenColour::rgb(255, 212, 170);
    c.hair = GenColour::rgb(150, 80, 34);
    c.robe = GenColour::rgb(52, 120, 214);
    c.trim = GenColour::rgb(244, 196, 64);
    c.belt = GenColour::rgb(112, 62, 28);
    c.legs = GenColour::rgb(60, 52, 86);
    c.boots = GenColour::rgb(126, 70, 34);
    c.hat = GenColour::rgb(96, 72, 196);
    c.band = GenColour::rgb(244, 196, 64);
    c.scarf = GenColour::rgb(226, 62, 56);
    c.book = GenColour::rgb(170, 40, 48);
    c.pages = GenColour::rgb(252, 246, 226);
    c.bread = GenColour::rgb(214, 150, 70);
    c.magic = GenColour::rgb(120, 230, 255);
    return c;
}

// The same figure carved in stone.
Colours Stone()
{
    Colours n = Normal();
    GenColour grey = GenColour::rgb(150, 146, 138);
    auto s = [&](const GenColour& col) {
        // A weighted brightness of the colour. With channels on the 0..1 scale implied by the
        // brace-built white GenColour{1, 1, 1, 1}, l runs from 0 to 1, so the shade runs from
        // -0.25 to 0.25: white gives +0.25 and black -0.25.
        float l = (col.r * 0.3f + col.g * 0.55f + col.b * 0.15f);
        return grey.shaded((l - 0.5f) * 0.5f);
    };
    Colours c = n;
    // The outline is not in the loop below, so it gets a fixed dark grey instead of a shaded one.
    c.outline = GenColour::rgb(50, 48, 46);
    for (GenColour* col : {&c.skin, &c.hair, &c.robe, &c.trim, &c.belt, &c.legs, &c.boots, &c.hat, &c.band, &c.scarf,
                           &c.book, &c.pages, &c.bread})
        *col = s(*col);
    return c;
}

// A limb: a thick stroke with an outline.
void Limb(GenCanvas& c, double x0, double y0, double x1, double y1, double width, const GenColour& colour,
          const GenColour& outline)
{
    // The outline stroke is 1.8 wider and drawn first, so the colour stroke on top leaves a 0.9
    // border on each side.
    c.line(x0, y0, x1, y1);
    c.stroke(outline, width + 1.8);
    c.line(x0, y0, x1, y1);
    c.stroke(colour, width);
}

void Hand(GenCanvas& c, double x, double y, const Colours& k)
{
    c.circle(x, y, 2.3);
    c.toon(k.skin, k.outline, 1.0, 0.7, 0.7);
}

// Arm from a shoulder at an angle (0 hangs down, positive swings forward).
void Arm(GenCanvas& c, double sx, double sy, double angle, const Colours& k, double& hx, double& hy)
{
    const double len = 8.5;
    // The elbow sits at 55% of the 8.5 length. Angle 0 points straight down (+y) and pi points
    // straight up. For angle 2.3 (cast), sin is 0.746 and cos is -0.666, so the hand ends 6.3
    // forward of and 5.7 above the shoulder.
    double ex = sx + std::sin(angle) * len * 0.55, ey = sy + std::cos(angle) * len * 0.55;
    hx = sx + std::sin(angle) * len;
    hy = sy + std::cos(angle) * len;
    // The upper arm tapers from 4.2 to 3.4 at the forearm. The disc at the elbow hides the seam
    // where the two rounded strokes meet.
    Limb(c, sx, sy, ex, ey, 4.2, k.robe, k.outline);
    Limb(c, ex, ey, hx, hy, 3.4, k.robe, k.outline);
    c.circle(ex, ey, 1.8);
    c.fill(k.robe);
    // The hand is drawn last so it sits over the end of the sleeve.
    Hand(c, hx, hy, k);
}

// Leg from the hip; side view: angle forward; boot points forward.
void LegSide(GenCanvas& c, double hx, double hy, double angle, double len, const Colours& k)
{
    // With the hip at -9.5, length 9.5 and angle 0, the foot lands at y 0 on the ground. The
    // seated angle 1.45 gives sin 0.993 and cos 0.121, so the leg sticks almost straight forward.
    double fx = hx + std::sin(angle) * len, fy = hy + std::cos(angle) * len;
    // The stroke stops 1 unit short of the foot so the boot covers its rounded end.
    Limb(c, hx, hy, fx, fy - 1, 3.4, k.legs, k.outline);
    // The boot is pushed 1.4 forward so it points the way he faces.
    c.ellipse(fx + 1.4, fy - 0.4, 3.4, 2.0);
    c.toon(k.boots, k.outline, 1.0, 0.6, 0.6);
}

void LegFront(GenCanvas& c, double hx, double hy, double lift, const Colours& k)
{
    // The foot hangs 9 below the hip, so a hip at -9.5 puts it at -0.5. The lift raises it, up to
    // 3.2 in a walk.
    double fy = hy + 9 - lift;
    Limb(c, hx, hy, hx, fy - 1, 3.4, k.legs, k.outline);
    c.ellipse(hx, fy - 0.3, 2.6, 2.0);
    c.toon(k.boots, k.outline, 1.0, 0.6, 0.6);
}

void Robe(GenCanvas& c, const Colours& k, View view)
{
    // Shoulders at y -22, hem at -8, flaring out.
    double top = view == SIDE ? 5.2 : 6.0, hem = view == SIDE ? 8.0 : 8.8;
    // Outline shape of the robe: shoulders, flare to the hem and a slightly curved bottom. The
    // same point list is repeated twice below.
    c.blob({-top, -22, 0, -23.2, top, -22, top + 1.2, -15, hem, -8.5, hem * 0.4, -7.4, -hem * 0.4, -7.4, -hem, -8.5,
            -top - 1.2, -15});
    c.toon(k.robe, k.outline, 1.1, 1.5, 1.2);
    // hem trim and belt
    c.save();
    // The same shape as a clip, so the hem trim and the belt cannot spill outside the robe.
    c.blob({-top, -22, 0, -23.2, top, -22, top + 1.2, -15, hem, -8.5, hem * 0.4, -7.4, -hem * 0.4, -7.4, -hem, -8.5,
            -top - 1.2, -15});
    cairo_clip(c.cr());
    c.roundRect(-12, -10.2, 24, 3, 1);
    c.fill(k.trim);
    c.roundRect(-12, -15.6, 24, 2.4, 0.5);
    c.fill(k.belt);
    if (view != BACK) {
        // The buckle is shifted forward in side view and is absent from behind.
        c.roundRect(view == SIDE ? 1.2 : -1.4, -16.1, 2.8, 3.4, 0.6);
        c.fill(k.trim);
    }
    c.restore();
    // The outline is stroked again after the clipped bands so they do not cover the robe's border.
    c.blob({-top, -22, 0, -23.2, top, -22, top + 1.2, -15, hem, -8.5, hem * 0.4, -7.4, -hem * 0.4, -7.4, -hem, -8.5,
            -top - 1.2, -15});
    c.stroke(k.outline, 1.1);
}

void Scarf(GenCanvas& c, const Colours& k, View view, double phase)
{
    // Swings ±1.2 once for each unit of phase, so a motion's scarfPhase sets how many flaps it
    // shows.
    double flap = std::sin(phase * 2 * M_PI) * 1.2;
    if (view == SIDE) {
        // tail flowing behind
        c.blob({-2, -23, -8, -22 + flap, -12, -19 + flap * 1.5, -10, -17.5 + flap, -6, -19.5, -2, -20});
        c.toon(k.scarf, k.outline, 1.0, 0.8, 0.8);
    } else if (view == BACK) {
        c.blob({-1.5, -22, 1.5, -22, 2.5, -15 + flap, 0.5, -13.5 + flap, -1, -15});
        c.toon(k.scarf, k.outline, 1.0, 0.8, 0.8);
    }
    // The collar is drawn in every view, over any tail drawn above it.
    c.roundRect(-5.5, -24.6, 11, 3.8, 1.8);
    c.toon(k.scarf, k.outline, 1.0, 0.8, 0.8);
    if (view == FRONT) {
        // The front view's loose end is drawn after the collar so it hangs over it.
        c.blob({2, -22, 4.5, -21.5, 5 + flap * 0.3, -16, 2.8, -16.5});
        c.toon(k.scarf, k.outline, 1.0, 0.8, 0.8);
    }
}

void Eye(GenCanvas& c, double x, double y, Eyes eyes, const Colours& k)
{
    // EYES_OPEN falls to the default case.
    switch (eyes) {
    case EYES_CLOSED:
        c.poly({x - 1.6, y, x, y + 0.9, x + 1.6, y}, false);
        c.stroke(k.outline, 1.0);
        break;
    case EYES_HAPPY:
        c.poly({x - 1.6, y + 0.6, x, y - 1.0, x + 1.6, y + 0.6}, false);
        c.stroke(k.outline, 1.0);
        break;
    case EYES_HALF:
        // The pupil sits low and a skin-coloured line across its top acts as a drooping lid.
        c.ellipse(x, y + 0.6, 1.3, 1.1);
        c.fill(k.outline);
        c.line(x - 1.8, y - 0.2, x + 1.8, y - 0.2);
        c.stroke(k.skin.shaded(-0.2f), 1.2);
        break;
    case EYES_SAD:
        c.ellipse(x, y + 0.3, 1.2, 1.6);
        c.fill(k.outline);
        // A slanted brow above the eye gives the sad look.
        c.line(x - 1.8, y - 2.6, x + 1.4, y - 2.0);
        c.stroke(k.outline, 0.8);
        break;
    case EYES_WIDE:
        c.ellipse(x, y, 1.6, 2.3);
        c.fill(k.outline);
        c.circle(x + 0.5, y - 0.9, 0.75);
        c.fill(GenColour{1, 1, 1, 1});
        c.circle(x - 0.5, y + 0.8, 0.4);
        c.fill(GenColour{1, 1, 1, 0.9f});
        break;
    default:
        c.ellipse(x, y, 1.3, 2.0);
        c.fill(k.outline);
        c.circle(x + 0.45, y - 0.8, 0.6);
        c.fill(GenColour{1, 1, 1, 1});
        break;
    }
}

void MouthAt(GenCanvas& c, double x, double y, Mouth mouth, const Colours& k)
{
    // Colour of the open mouth's inside, shared by the open, O and grin shapes.
    GenColour inside = GenColour::rgb(150, 40, 50);
    // MOUTH_SMILE falls to the default case.
    switch (mouth) {
    case MOUTH_NONE:
        break;
    case MOUTH_OPEN:
        c.ellipse(x, y, 1.5, 1.3);
        c.fill(inside);
        c.stroke(k.outline, 0.8);
        break;
    case MOUTH_O:
        c.circle(x, y, 0.9);
        c.fill(inside);
        c.stroke(k.outline, 0.7);
        break;
    case MOUTH_CHEW:
        c.ellipse(x, y, 1.6, 0.7);
        c.fill(k.outline);
        break;
    case MOUTH_FROWN:
        c.poly({x - 1.5, y + 0.6, x, y - 0.4, x + 1.5, y + 0.6}, false);
        c.stroke(k.outline, 0.9);
        break;
    case MOUTH_GRIN:
        c.poly({x - 2.2, y - 0.6, x + 2.2, y - 0.6, x, y + 1.8});
        c.fill(inside);
        c.stroke(k.outline, 0.8);
        break;
    default:
        c.poly({x - 1.6, y - 0.4, x, y + 0.8, x + 1.6, y - 0.4}, false);
        c.stroke(k.outline, 0.9);
        break;
    }
}

void Hat(GenCanvas& c, const Colours& k, View view, double tilt)
{
    c.save();
    // Head passes 0.3 of its own tilt, and this turns about the current origin inside the head's
    // rotation, so the hat swings a little further than the head.
    c.rotate(tilt);
    // The point droops toward the back in side view. Front and back use opposite signs, so seen
    // from behind it bends toward the other side of the picture.
    double tipX = view == SIDE ? -8 : (view == FRONT ? 5 : -5);
    // cone
    c.blob({-7.6, -36.5, -4.5, -44, tipX * 0.6, -51, tipX, -55, tipX + 2.5, -52.5, 3.5, -45, 7.6, -36.5, 0, -35});
    c.toon(k.hat, k.outline, 1.1, 1.4, 1.2);
    // tip ball
    c.circle(tipX + 0.4, -55.2, 1.9);
    c.toon(k.band, k.outline, 0.9, 0.6, 0.6);
    // band
    c.save();
    // The same cone shape as a clip, so the band only shows on the cone.
    c.blob({-7.6, -36.5, -4.5, -44, tipX * 0.6, -51, tipX, -55, tipX + 2.5, -52.5, 3.5, -45, 7.6, -36.5, 0, -35});
    cairo_clip(c.cr());
    c.roundRect(-9, -40.4, 18, 2.6, 0.5);
    c.fill(k.band);
    c.restore();
    // brim
    double bw = view == SIDE ? 11.5 : 12;
    // The brim is drawn after the cone so it covers the cone's base.
    c.ellipse(view == SIDE ? 1 : 0, -36, bw, 3.0);
    c.toon(k.hat.shaded(-0.1f), k.outline, 1.1, 0.8, 0.8);
    if (view != BACK) {
        // the star on the hat
        double sx = view == SIDE ? 2.5 : 0, sy = -44.5;
        std::vector<double> pts;
        for (int i = 0; i < 10; ++i) {
            // Ten points, 36 degrees apart from the top, alternate between radius 2.6 and 1.1 to
            // make a five-pointed star.
            double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 1.1 : 2.6;
            pts.push_back(sx + r * std::cos(a));
            pts.push_back(sy + r * std::sin(a));
        }
        c.poly(pts);
        c.fill(k.band);
    }
    c.restore();
}

void Head(GenCanvas& c, const Colours& k, const Pose& p)
{
    c.save();
    // headY shifts the whole head before the tilt, for a breathing bob or a chewing nod.
    c.translate(0, p.headY);
    // These three steps tilt the head about the neck at y -25 rather than about the feet.
    c.translate(0, -25);
    c.rotate(p.headTilt);
    c.translate(0, 25);
    const double hx = p.view == SIDE ? 1.0 : 0.0, hy = -30;
    // hair behind
    if (p.view == SIDE) {
        // The hair behind is drawn first so the face covers all of it except the edge.
        c.blob({-8.5, -33, -5, -37, -1, -37.5, -2, -28, -5.5, -24.5, -8.8, -27});
        c.toon(k.hair, k.outline, 1.0, 0.8, 0.8);
    } else {
        c.blob({-8.6, -34, 0, -38, 8.6, -34, 8.8, -27, 5, -24.5, -5, -24.5, -8.8, -27});
        c.toon(k.hair, k.outline, 1.0, 0.8, 0.8);
    }
    if (p.view != BACK) {
        c.ellipse(hx, hy, 7.8, 7.4);
        c.toon(k.skin, k.outline, 1.1, 1.2, 1.2);
        // fringe
        if (p.view == SIDE)
            c.blob({-6, -36.5, 3, -37.8, 8.2, -34.5, 5.5, -33.2, 2.5, -34.6, -1, -32.5, -5, -31});
        else
            c.blob({-7.5, -35, 0, -38, 7.5, -35, 6, -32.6, 3, -34, 0, -32.4, -3, -34, -6, -32.6});
        c.toon(k.hair, k.outline, 0.9, 0.8, 0.8);
        // cheeks
        GenColour blush = GenColour::rgb(255, 140, 140).withAlpha(0.55f);
        if (p.view == SIDE) {
            c.ellipse(4.2, -26.8, 1.9, 1.2);
            c.fill(blush);
            Eye(c, 5.0, -30.2, p.eyes, k);
            // nose
            c.blob({8.3, -29.2, 9.6, -27.8, 8.2, -27.2});
            c.fill(k.skin.shaded(-0.08f));
            MouthAt(c, 6.4, -25.4, p.mouth, k);
        } else {
            c.ellipse(-4.6, -26.8, 1.8, 1.2);
            c.fill(blush);
            c.ellipse(4.6, -26.8, 1.8, 1.2);
            c.fill(blush);
            Eye(c, -3.1, -30.0, p.eyes, k);
            Eye(c, 3.1, -30.0, p.eyes, k);
            MouthAt(c, 0, -25.6, p.mouth, k);
        }
    } else {
        // the back of the head: hair with a few strands and the ears' tips
        c.ellipse(-7.6, -29.5, 1.6, 2.2);
        c.toon(k.skin, k.outline, 0.9, 0.5, 0.5);
        c.ellipse(7.6, -29.5, 1.6, 2.2);
        c.toon(k.skin, k.outline, 0.9, 0.5, 0.5);
        c.ellipse(0, hy, 7.8, 7.4);
        c.toon(k.hair.shaded(0.12f), k.outline, 1.1, 1.2, 1.2);
        // Five curved strands spread slightly wider toward the top, from i = -2 to 2.
        for (int i = -2; i <= 2; ++i) {
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), i * 2.6, -35.5);
            cairo_curve_to(c.cr(), i * 3.0, -31, i * 2.4, -27, i * 1.6 + 0.5, -23.6);
            c.stroke(k.hair.shaded(-0.25f), 0.7);
        }
        c.ellipse(-2.5, -32.5, 2.4, 1.2);
        c.fill(k.hair.shaded(0.45f).withAlpha(0.6f));
    }
    Hat(c, k, p.view, p.headTilt * 0.3);
    c.restore();
}

void Book(GenCanvas& c, const Colours& k, double x, double y, bool open, double page)
{
    if (!open) {
        // The closed book is a 7 x 9 cover with a trim line for the spine.
        c.roundRect(x - 3.5, y - 4.5, 7, 9, 1);
        c.toon(k.book, k.outline, 1.0, 0.7, 0.7);
        c.line(x - 1.5, y - 4.5, x - 1.5, y + 4.5);
        c.stroke(k.trim, 0.8);
        return;
    }
    // The open book: cover behind, then the left and right pages, each with three faint lines of
    // text.
    c.poly({x - 8, y - 3, x, y - 1.5, x + 8, y - 3, x + 8, y + 3.5, x, y + 4.8, x - 8, y + 3.5});
    c.toon(k.book, k.outline, 1.0, 0.6, 0.6);
    c.poly({x - 7, y - 3.8, x, y - 2.2, x, y + 3.8, x - 7, y + 2.4});
    c.fill(k.pages);
    c.stroke(k.outline, 0.7);
    c.poly({x + 7, y - 3.8, x, y - 2.2, x, y + 3.8, x + 7, y + 2.4});
    c.fill(k.pages.shaded(-0.05f));
    c.stroke(k.outline, 0.7);
    for (int i = 0; i < 3; ++i) {
        c.line(x - 5.5, y - 1.6 + i * 1.7, x - 1.5, y - 0.8 + i * 1.7);
        c.stroke(k.outline.withAlpha(0.35f), 0.5);
        c.line(x + 1.5, y - 0.8 + i * 1.7, x + 5.5, y - 1.6 + i * 1.7);
        c.stroke(k.outline.withAlpha(0.35f), 0.5);
    }
    // The turning page is drawn only strictly between 0 and 1, so at either end only the flat
    // pages show.
    if (page > 0 && page < 1) {
        // a page lifting from right to left
        double px = x + 7 * std::cos(page * M_PI);
        double py = y - 3.8 - std::sin(page * M_PI) * 3;
        c.poly({x, y - 2.2, px, py, px, py + 6.2, x, y + 3.8});
        c.fill(k.pages.shaded(0.05f));
        c.stroke(k.outline, 0.6);
    }
}

void Bread(GenCanvas& c, const Colours& k, double x, double y, bool half)
{
    // The half loaf is smaller and carries one score mark instead of two.
    if (half) {
        c.blob({x - 4, y - 1.5, x - 1, y - 3, x + 1.2, y - 2, x + 0.5, y + 0.2, x + 1.2, y + 2, x - 3, y + 2.5});
    } else {
        c.blob({x - 5, y - 1, x - 2, y - 3.2, x + 3, y - 3, x + 5.4, y - 0.5, x + 3.5, y + 2.6, x - 3.5, y + 2.6});
    }
    c.toon(k.bread, k.outline, 1.0, 0.8, 0.8);
    c.line(x - 2.5, y - 1.5, x - 1.2, y + 0.5);
    c.stroke(k.bread.shaded(0.4f), 0.8);
    if (!half) {
        c.line(x + 0.5, y - 2, x + 1.8, y);
        c.stroke(k.bread.shaded(0.4f), 0.8);
    }
}

void Lean(GenCanvas& c, double lean)
{
    // Rotates about the hip point (0, -9). A positive angle moves points above the hips toward +x,
    // so he bends forward.
    c.translate(0, -9);
    c.rotate(lean);
    c.translate(0, 9);
}

// Where the near (or right) hand is, in the figure's own coordinates.
void HandAt(const Pose& p, double& x, double& y)
{
    // Follows the same steps Figure takes for the near arm: shoulder, arm length 8.5, lean about
    // the hips, spin and squash, and the 6.5 drop when sitting. Mirroring is left out, so callers
    // must draw in the mirrored space. Standing with armA 0.15 and no lean gives a hand at about
    // (2.8, -12.1).
    double sx = p.view == SIDE ? 1.5 : 5.8, sy = -20.5;
    double hx = sx + std::sin(p.armA) * 8.5, hy = sy + std::cos(p.armA) * 8.5;
    // the lean about the hips
    double ry = hy + 9;
    double lx = hx * std::cos(p.lean) - ry * std::sin(p.lean);
    double ly = hx * std::sin(p.lean) + ry * std::cos(p.lean) - 9;
    x = p.x + lx * p.spin;
    y = p.y + ly * p.squash + (p.sitting ? 6.5 : 0);
}

// The figure itself in one set of colours.
void Figure(GenCanvas& c, const Pose& p, const Colours& k)
{
    c.save();
    // Order of moves: body offset, seat drop, then spin and squash about the feet, the same order
    // HandAt follows.
    c.translate(p.x, p.y);
    if (p.sitting)
        c.translate(0, 6.5);
    c.scale(p.spin, p.squash);
    double handAx = 0, handAy = 0, handBx = 0, handBy = 0;
    if (p.view == SIDE) {
        // far arm and leg behind the body; the body leans about the hips
        c.save();
        Lean(c, p.lean);
        Arm(c, -1.5, -20.5, p.armB, k, handBx, handBy);
        c.restore();
        if (p.sitting) {
            // Seated legs use fixed angles and ignore legA and legB.
            LegSide(c, -1.5, -8.5, 1.45, 8.5, k);
            LegSide(c, 1.0, -8.5, 1.35, 8.5, k);
        } else {
            LegSide(c, -1.5, -9.5, p.legB, 9.5, k);
            LegSide(c, 1.5, -9.5, p.legA, 9.5, k);
        }
        c.save();
        Lean(c, p.lean);
        Scarf(c, k, SIDE, p.scarfPhase);
        Robe(c, k, SIDE);
        Head(c, k, p);
        // props held in front
        Arm(c, 1.5, -20.5, p.armA, k, handAx, handAy);
        if (p.prop == PROP_BOOK)
            Book(c, k, handAx + 1.5, handAy - 2, false, 0);
        else if (p.prop == PROP_BOOK_OPEN)
            Book(c, k, handAx + 2, handAy - 4, true, p.page);
        else if (p.prop == PROP_BREAD || p.prop == PROP_BREAD_HALF)
            Bread(c, k, handAx + 1.5, handAy - 2, p.prop == PROP_BREAD_HALF);
        // The hand is drawn again over a held prop so it seems to grip it.
        if (p.prop == PROP_BOOK_OPEN || p.prop == PROP_BOOK || p.prop == PROP_BREAD || p.prop == PROP_BREAD_HALF)
            Hand(c, handAx, handAy, k);
        c.restore();
    } else {
        c.save();
        Lean(c, p.lean);
        // From behind the right and left legs swap sides, so legA stays the same leg in both
        // views.
        if (p.view == FRONT) {
            LegFront(c, -3, -9.5, p.legB, k);
            LegFront(c, 3, -9.5, p.legA, k);
        } else {
            LegFront(c, -3, -9.5, p.legA, k);
            LegFront(c, 3, -9.5, p.legB, k);
        }
        Scarf(c, k, p.view, p.scarfPhase);
        Robe(c, k, p.view);
        // arms at the sides, angles outward
        Arm(c, -5.8, -20.5, -p.armB, k, handBx, handBy);
        Arm(c, 5.8, -20.5, p.armA, k, handAx, handAy);
        // Drawn again after the arms so the collar lies over the tops of the sleeves.
        Scarf(c, k, p.view, p.scarfPhase);
        Head(c, k, p);
        c.restore();
    }
    c.restore();
}

// Light gathers at the hands, scaled by magic, with four star sparkles circling it.
void MagicGlow(GenCanvas& c, const Pose& p, const Colours& k)
{
    if (p.magic <= 0)
        return;
    double x = 0, y = 0;
    HandAt(p, x, y);
    // In side view the glow sits just ahead of the near hand. In front and back views it moves to
    // the body's centre line at the hand's height, between both hands.
    if (p.view == SIDE) {
        x += 2;
        y -= 1;
    } else {
        x = p.x; // both hands: between them
    }
    // The glow radius grows from 6 to 12 and its opacity from 0 to 0.8 as magic goes from 0 to 1.
    c.glow(x, y, 6 + 6 * p.magic, k.magic.withAlpha(static_cast<float>(0.8 * p.magic)));
    GenRandom r(static_cast<unsigned>(p.sparklePhase * 1000) + 3);
    for (int i = 0; i < 4; ++i) {
        double a = p.sparklePhase * 2 * M_PI + i * M_PI / 2;
        // Each sparkle's orbit breathes between radius 2 and 8 and is flattened to 0.8 vertically.
        double rr = 5 + 3 * std::sin(p.sparklePhase * 6 + i);
        double sx = x + std::cos(a) * rr, sy = y + std::sin(a) * rr * 0.8;
        double s = 1.4 + 1.2 * p.magic;
        c.poly({sx, sy - s, sx + s * 0.3, sy - s * 0.3, sx + s, sy, sx + s * 0.3, sy + s * 0.3, sx, sy + s,
                sx - s * 0.3, sy + s * 0.3, sx - s, sy, sx - s * 0.3, sy - s * 0.3});
        c.fill(GenColour{1, 1, 1, static_cast<float>(0.9 * p.magic)});
    }
}

void StoneBlock(GenCanvas& c, const Pose& p, const Colours& k)
{
    if (p.block <= 0)
        return;
    // Half the side of the stone, growing to 6 at full size, placed 10 ahead of the body.
    double s = 6 * p.block;
    double x = p.x + 10, y = p.blockY;
    c.glow(x, y, s * 1.8, k.magic.withAlpha(0.45f));
    c.save();
    c.translate(x, y);
    // A slight rock of up to 0.15 rad that changes as the block grows.
    c.rotate(0.15 * std::sin(p.block * 6));
    c.roundRect(-s, -s, 2 * s, 2 * s, s * 0.25);
    c.toon(GenColour::rgb(168, 160, 150), k.outline, 1.1, 1.4, 1.4);
    // The rune mark appears only once the stone is more than half formed.
    if (p.block > 0.5) {
        c.poly({-s * 0.35, -s * 0.5, s * 0.2, 0, -s * 0.35, s * 0.5}, false);
        c.stroke(k.magic, 1.5);
    }
    c.restore();
}

// Nine star sparkles circle the upper body at (x, y-22) in an ellipse 1.6 times taller than wide,
// and drift up 6 over the phase.
void Sparkles(GenCanvas& c, const Pose& p)
{
    if (p.sparkle <= 0)
        return;
    for (int i = 0; i < 9; ++i) {
        double a = p.sparklePhase * 2 * M_PI * 1.5 + i * 2 * M_PI / 9;
        double rr = 9 + 4 * std::sin(i * 1.7 + p.sparklePhase * 4);
        double sx = p.x + std::cos(a) * rr, sy = p.y - 22 + std::sin(a) * rr * 1.6 - p.sparklePhase * 6;
        // i % 3 gives size factors 0.5, 1 and 1.5, so the sparkles come in three sizes.
        double s = 1.2 + 1.6 * p.sparkle * ((i % 3) / 2.0 + 0.5);
        GenColour col = i % 2 ? GenColour::rgb(255, 240, 140) : GenColour::rgb(150, 240, 255);
        c.glow(sx, sy, s * 2.2, col.withAlpha(static_cast<float>(0.5 * p.sparkle)));
        c.poly({sx, sy - s, sx + s * 0.3, sy - s * 0.3, sx + s, sy, sx + s * 0.3, sy + s * 0.3, sx, sy + s,
                sx - s * 0.3, sy + s * 0.3, sx - s, sy, sx - s * 0.3, sy - s * 0.3});
        c.fill(GenColour{1, 1, 1, static_cast<float>(p.sparkle)});
    }
}

void SleepZ(GenCanvas& c, const Pose& p, const Colours& k)
{
    if (p.sleepZ < 0)
        return;
    for (int i = 0; i < 2; ++i) {
        // Two Zs half a cycle apart, so one is always rising while the other starts.
        double t = std::fmod(p.sleepZ + i * 0.5, 1.0);
        // Over one cycle a Z drifts 9 right and 16 up and grows from size 2 to 4.5.
        double x = p.x + 13 + t * 9, y = p.y - 26 - t * 16, s = 2 + t * 2.5;
        // Fades in over the first 20% of the cycle, then fades out. At t 0.6, for example, a = 1 -
        // 0.4/0.8 = 0.5.
        float a = static_cast<float>(t < 0.2 ? t / 0.2 : 1 - (t - 0.2) / 0.8);
        // The four points trace a Z: across the top, diagonally down, across the bottom. It is
        // drawn thick in the outline colour, then thin in white on top.
        c.poly({x - s, y - s, x + s, y - s, x - s, y + s, x + s, y + s}, false);
        c.stroke(k.outline.withAlpha(a), 2.6);
        c.poly({x - s, y - s, x + s, y - s, x - s, y + s, x + s, y + s}, false);
        c.stroke(GenColour{1, 1, 1, a}, 1.3);
    }
}

void Extras(GenCanvas& c, const Pose& p, const Colours& k)
{
    if (p.sweat > 0) {
        // The drop slides down 5 as sweat goes from 0 to 1, beside the hat.
        double x = p.x - 7, y = p.y - 38 + p.sweat * 5;
        c.blob({x, y - 2.5, x + 1.5, y + 0.5, x, y + 1.8, x - 1.5, y + 0.5});
        c.fill(GenColour::rgb(150, 210, 255).withAlpha(0.9f));
        c.stroke(k.outline, 0.7);
    }
    if (p.think > 0) {
        for (int i = 0; i < 3; ++i) {
            double x = p.x + 10 + i * 3.5, y = p.y - 42 - i * 4;
            c.circle(x, y, 1 + i * 0.6);
            // Bubble i fades in once think passes i/3 and is full at (i+1)/3. At think 0.5 the
            // bubbles get alphas 1, 0.5 and 0.
            c.fill(GenColour{1, 1, 1, static_cast<float>(std::clamp(p.think * 3 - i, 0.0, 1.0))});
            c.stroke(k.outline.withAlpha(static_cast<float>(std::clamp(p.think * 3 - i, 0.0, 1.0))), 0.7);
        }
    }
    if (p.hearts > 0) {
        for (int i = 0; i < 2; ++i) {
            // Two hearts half a cycle apart, one on each side, each rising 12 and fading out as t
            // nears 1.
            double t = std::fmod(p.hearts + i * 0.5, 1.0);
            double x = p.x + (i ? 10 : -9), y = p.y - 42 - t * 12, s = 2.2;
            c.blob({x, y + s, x - s * 1.3, y - s * 0.2, x - s * 0.7, y - s, x, y - s * 0.4, x + s * 0.7, y - s,
                    x + s * 1.3, y - s * 0.2});
            c.fill(GenColour::rgb(255, 96, 140).withAlpha(static_cast<float>(1 - t)));
        }
    }
}

// Smoothstep on the clamped input, so it is flat at both ends. For example 0.25 gives 0.15625, and
// 0.5 gives 0.5.
double Ease(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double Mix(double a, double b, double t)
{
    return a + (b - a) * t;
}

// Local time of a frame within the stretch [a, b) of the motion, 0..1.
double Span(double t, double a, double b)
{
    return std::clamp((t - a) / (b - a), 0.0, 1.0);
}

Pose Standing()
{
    // Arms slightly forward and back so the rest pose is not stiff.
    Pose p;
    p.armA = 0.15;
    p.armB = -0.1;
    return p;
}

Pose Seated()
{
    Pose p = Standing();
    // sitting drops the figure 6.5, both in Figure and in HandAt, so the seat is not set through
    // y.
    p.sitting = true;
    p.armA = 0.9;
    p.armB = 0.7;
    return p;
}

// Breathing of a standing pose.
void Breathe(Pose& p, double t)
{
    // One breath per loop: the body stretches by ±2.5% while the head moves against it.
    double b = std::sin(t * 2 * M_PI);
    p.squash = 1 + 0.025 * b;
    p.headY = -0.4 * b;
    p.scarfPhase = t;
}

// A turn through a middle view: from view a (mirrored or not) to b.
Pose Turn(int i, int n, View a, bool aMirror, View mid, View b, bool bMirror)
{
    Pose p = Standing();
    // Clamps i to the last frame, so frames past the end stay on view b.
    int k = std::min(i, n - 1);
    // The first frame shows view a, slightly squashed for the start of the turn.
    if (k == 0) {
        p.view = a, p.mirror = aMirror;
        p.squash = 0.97;
    } else if (k < n - 1) {
        p.view = mid;
        // Only the first middle frame is narrowed, 0.9 wide, to ease into the new view.
        p.spin = k == 1 ? 0.9 : 1.0;
    } else {
        p.view = b, p.mirror = bMirror;
    }
    // Turn leaves mirror false on the middle frames; Motion sets the middle mirror itself.
    p.scarfPhase = static_cast<double>(i) / n;
    return p;
}

Pose Walk(double t, View view, bool mirror)
{
    Pose p;
    p.view = view;
    p.mirror = mirror;
    double s = std::sin(t * 2 * M_PI);
    // |cos| peaks twice per cycle, when s is 0 and the legs pass under the body, so he rises 1.4
    // at each step.
    double bob = std::fabs(std::cos(t * 2 * M_PI));
    p.y = -bob * 1.4;
    p.scarfPhase = t * 2;
    if (view == SIDE) {
        // In side view the legs swing in opposition and each arm swings against the leg on its
        // side, up to 0.55 and 0.5 rad.
        p.legA = 0.55 * s;
        p.legB = -0.55 * s;
        p.armA = -0.5 * s;
        p.armB = 0.5 * s;
        p.lean = 0.06;
    } else {
        // Facing the viewer or away, one foot lifts at a time, up to 3.2: legA on the positive
        // half of the cycle and legB on the negative half.
        p.legA = std::max(0.0, s) * 3.2;
        p.legB = std::max(0.0, -s) * 3.2;
        p.armA = 0.15 + 0.2 * s;
        p.armB = 0.15 - 0.2 * s;
        p.lean = 0.03 * s;
    }
    return p;
}

// Poses of every motion by name; i of n frames.
bool Motion(const std::string& m, int i, int n, Pose& p)
{
    // For n 4, t is 0, 1/3, 2/3, 1 and cyc is 0, 0.25, 0.5, 0.75. Loops use cyc so their last
    // frame does not repeat the first; one-shots use t to reach their end pose. n must be at least
    // 1.
    const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0; // 0..1 inclusive
    const double cyc = static_cast<double>(i) / n;                   // 0..1 for loops
    // Reset first, so each branch starts from the standing pose and a false return still leaves a
    // defined pose.
    p = Standing();
    if (m == "idle" || m == "idleBlink" || m == "idleSmile") {
        Breathe(p, cyc);
        // The blink covers frames 2 (half) and 3 (closed) only.
        if (m == "idleBlink" && (i == 2 || i == 3))
            p.eyes = i == 2 ? EYES_HALF : EYES_CLOSED;
        if (m == "idleSmile") {
            double s = std::sin(t * M_PI);
            // s rises above 0.3 for t between about 0.1 and 0.9, so the happy face covers most of
            // the motion.
            p.eyes = s > 0.3 ? EYES_HAPPY : EYES_OPEN;
            p.mouth = s > 0.3 ? MOUTH_GRIN : MOUTH_SMILE;
            // The hop happens only in the first half, where the sine is positive.
            p.y = -1.5 * std::max(0.0, std::sin(t * 2 * M_PI));
            p.headTilt = -0.12 * s;
            p.armA = 0.15 + 0.5 * s;
        }
        return true;
    }
    // Turns pass through a middle view: (view, mirrored) at the start, in
    // the middle and at the end.
    struct TurnMotion {
        const char* name;
        View a;
        bool aMirror;
        View mid;
        bool midMirror;
        View b;
        bool bMirror;
    };
    static const TurnMotion turns[] = {
        {"turnLeft", SIDE, false, FRONT, false, SIDE, true},
        {"turnRight", SIDE, true, FRONT, false, SIDE, false},
        {"turnDownLeft", SIDE, true, SIDE, true, FRONT, false},
        {"turnDownRight", SIDE, false, SIDE, false, FRONT, false},
        {"turnUpLeft", SIDE, true, SIDE, true, BACK, false},
        {"turnUpRight", SIDE, false, SIDE, false, BACK, false},
        {"upToLeft", BACK, false, SIDE, true, SIDE, true},
        {"upToRight", BACK, false, SIDE, false, SIDE, false},
    };
    for (const TurnMotion& turn : turns) {
        if (m == turn.name) {
            // Example: turnLeft starts in side view facing right, passes through the front view,
            // and ends in side view mirrored, facing left.
            p = Turn(i, n, turn.a, turn.aMirror, turn.mid, turn.b, turn.bMirror);
            if (i > 0 && i < n - 1)
                p.mirror = turn.midMirror;
            return true;
        }
    }
    struct WalkMotion {
        const char* name;
        View view;
        bool mirror;
    };
    static const WalkMotion walks[] = {
        {"walkRight", SIDE, false}, {"walkLeft", SIDE, true}, {"walkUp", BACK, false}, {"walkDown", FRONT, false}};
    for (const WalkMotion& walk : walks) {
        if (m == walk.name) {
            p = Walk(cyc, walk.view, walk.mirror);
            return true;
        }
    }
    if (m == "sitDown" || m == "getUp") {
        // getUp plays sitDown's curve in reverse.
        double k = m == "sitDown" ? t : 1 - t;
        double e = Ease(k);
        // Below e 0.55 he dips, squash reaching 0.88 at e 0.275, and leans. Above it he switches
        // to the seated pose.
        if (e < 0.55) {
            p.squash = 1 - 0.12 * std::sin(e / 0.55 * M_PI);
            p.lean = 0.15 * e;
        } else {
            p = Seated();
            // Starts the seat 2.7 high at e 0.55 and settles to 0 at e 1.
            p.y = (1 - e) * -6;
            p.armA = Mix(0.15, 0.9, e);
            p.armB = Mix(-0.1, 0.7, e);
        }
        p.scarfPhase = t;
        return true;
    }
    if (m == "sitRead") { // takes out the book and opens it
        p = Seated();
        double k = Ease(Span(t, 0, 0.5));
        p.armA = Mix(0.9, 1.3, k);
        // Empty hands until t 0.2, the closed book until 0.55, then the open book.
        p.prop = t < 0.55 ? PROP_BOOK : PROP_BOOK_OPEN;
        if (t < 0.2)
            p.prop = PROP_NONE;
        p.eyes = t > 0.6 ? EYES_HALF : EYES_OPEN;
        p.headTilt = 0.2 * Ease(Span(t, 0.5, 1));
        p.scarfPhase = t;
        return true;
    }
    if (m == "sitReadAlong") { // reads on, turns a page
        p = Seated();
        p.armA = 1.3;
        p.prop = PROP_BOOK_OPEN;
        p.eyes = EYES_HALF;
        p.headTilt = 0.2 + 0.05 * std::sin(cyc * 2 * M_PI);
        // The page turns between t 0.55 and 0.95 and lies flat the rest of the loop.
        p.page = Span(t, 0.55, 0.95);
        // Frames 1, 5, 9 and so on show an O mouth, as if mumbling the words.
        p.mouth = i % 4 == 1 ? MOUTH_O : MOUTH_SMILE;
        p.scarfPhase = cyc;
        return true;
    }
    if (m == "beginSleep") { // nods off over the book
        p = Seated();
        double k = Ease(t);
        p.armA = Mix(1.3, 0.7, k);
        // Once the hand has dropped past t 0.6 the book shows closed.
        p.prop = t < 0.6 ? PROP_BOOK_OPEN : PROP_BOOK;
        p.eyes = t < 0.3 ? EYES_HALF : EYES_CLOSED;
        p.headTilt = 0.2 + 0.25 * k + 0.1 * std::sin(t * 3 * M_PI);
        p.mouth = t > 0.5 ? MOUTH_O : MOUTH_SMILE;
        // The Zs start at t 0.7 and reach phase 0.3 by the last frame, picking up where they left
        // off.
        p.sleepZ = t > 0.7 ? (t - 0.7) : -1;
        return true;
    }
    if (m == "sleepLoop") {
        p = Seated();
        p.armA = 0.7;
        p.prop = PROP_BOOK;
        p.eyes = EYES_CLOSED;
        p.mouth = MOUTH_O;
        p.headTilt = 0.45 + 0.05 * std::sin(cyc * 2 * M_PI);
        p.squash = 1 + 0.03 * std::sin(cyc * 2 * M_PI);
        // The Zs run one full cycle per loop.
        p.sleepZ = cyc;
        return true;
    }
    if (m == "cast") { // raises the hands, magic gathers
        double k = Ease(Span(t, 0, 0.5));
        // Over the first half both hands rise past the head, to 2.3 and 2.0 rad.
        p.armA = Mix(0.15, 2.3, k);
        p.armB = Mix(-0.1, 2.0, k);
        // Magic builds from t 0.3 to full at the end.
        p.magic = Span(t, 0.3, 1);
        p.sparklePhase = t;
        p.eyes = t > 0.5 ? EYES_CLOSED : EYES_OPEN;
        p.mouth = MOUTH_O;
        p.scarfPhase = t * 2;
        return true;
    }
    if (m == "castThink") { // wonders what to make
        // The near hand starts high at 2.5 and drops to 1.9 by t 0.3.
        p.armA = 2.5 - 0.6 * Ease(Span(t, 0, 0.3));
        p.armB = 0.2;
        p.headTilt = -0.15;
        p.eyes = EYES_OPEN;
        p.mouth = MOUTH_NONE;
        p.think = Span(t, 0.2, 0.8);
        p.magic = 0.3 + 0.15 * std::sin(t * 4 * M_PI);
        p.sparklePhase = t;
        p.scarfPhase = t;
        return true;
    }
    if (m == "castBlock") { // a stone forms above and bursts on frame 13
        // Counts in frame numbers rather than t, so the burst happens on frame 13 whatever the
        // length; the count must exceed 13 for it to show.
        const double f = i;
        p.armA = 2.1;
        p.armB = 1.9;
        p.magic = f < 13 ? 0.8 : 0.0;
        p.sparklePhase = t;
        p.eyes = f < 13 ? EYES_WIDE : EYES_CLOSED;
        p.mouth = f < 13 ? MOUTH_O : MOUTH_FROWN;
        if (f >= 2 && f < 13)
            p.block = std::min(1.0, (f - 1) / 8.0);
        // The stone bobs up and down by 1.2 in every frame.
        p.blockY = -33.5 + std::sin(f * 0.9) * 1.2;
        if (f >= 13) {
            // After the burst the arms fall and he shakes side to side 1.5 times. The last three
            // frames (f > n-4; with n 20 that is frames 17 to 19) return to a smile.
            double k = Span(f, 13, n - 1);
            p.armA = Mix(2.1, 0.2, Ease(k));
            p.armB = Mix(1.9, -0.1, Ease(k));
            p.squash = 1 - 0.08 * std::sin(k * M_PI);
            p.x = -1.5 * std::sin(k * M_PI * 3);
            if (f > n - 4)
                p.eyes = EYES_OPEN, p.mouth = MOUTH_SMILE;
        }
        return true;
    }
    if (m == "castBread") { // the spell gives a loaf of bread
        double k = Ease(Span(t, 0, 0.6));
        p.armA = Mix(2.3, 1.2, k);
        p.armB = Mix(2.0, 0.2, k);
        // Magic fades from t 0.3 to 0.8 while the bread appears at 0.35.
        p.magic = 1 - Span(t, 0.3, 0.8);
        p.sparklePhase = t;
        p.prop = t > 0.35 ? PROP_BREAD : PROP_NONE;
        p.eyes = t > 0.6 ? EYES_HAPPY : EYES_WIDE;
        p.mouth = t > 0.6 ? MOUTH_GRIN : MOUTH_O;
        return true;
    }
    if (m == "castChew") { // bites and chews
        // Every fourth frame lifts the bread to the mouth with the mouth open; odd frames chew and
        // even ones smile.
        p.armA = i % 4 == 0 ? 1.9 : 1.2;
        p.prop = PROP_BREAD;
        p.mouth = i % 4 == 0 ? MOUTH_OPEN : (i % 2 ? MOUTH_CHEW : MOUTH_SMILE);
        p.eyes = i % 4 == 0 ? EYES_OPEN : EYES_HAPPY;
        // The head dips 0.5 on odd frames for the chewing nod.
        p.headY = i % 2 ? 0.5 : 0;
        p.scarfPhase = cyc;
        return true;
    }
    if (m == "castBreadEnd") { // the last bite, a pat on the tummy
        double k = Span(t, 0, 0.4);
        // k stays below 1 until t 0.4, so the hand stays at the mouth until then.
        p.armA = k < 1 ? 1.9 : 0.9;
        // The half loaf is gone from t 0.25, eaten.
        p.prop = t < 0.25 ? PROP_BREAD_HALF : PROP_NONE;
        p.mouth = t < 0.4 ? MOUTH_CHEW : MOUTH_GRIN;
        p.eyes = t < 0.4 ? EYES_OPEN : EYES_HAPPY;
        if (t >= 0.4)
            p.armA = 0.8 + 0.15 * std::sin(t * 6 * M_PI);
        p.hearts = t > 0.5 ? Span(t, 0.5, 1) : 0;
        return true;
    }
    if (m == "beginWarp" || m == "endWarp") {
        // endWarp plays the same curves backward by running k from 1 to 0. sparklePhase still
        // follows t, so the sparkles turn the same way in both.
        double k = m == "beginWarp" ? t : 1 - t;
        p.armA = Mix(0.15, 2.6, Ease(Span(k, 0, 0.3)));
        p.armB = Mix(-0.1, 2.4, Ease(Span(k, 0, 0.3)));
        p.eyes = EYES_CLOSED;
        // Rises to 1 by k 0.83. After k 0.8 the added term passes the peak, so at k 1 it is
        // sin(pi/2 + 0.2), about 0.98.
        p.sparkle = std::sin(std::min(k * 1.2, 1.0) * M_PI * 0.5 + (k > 0.8 ? (k - 0.8) : 0));
        p.sparklePhase = t;
        double v = Span(k, 0.35, 0.95);
        // Between k 0.35 and 0.95 he narrows to 0.15 wide and stretches to 1.4 tall.
        p.spin = 1 - 0.85 * Ease(v);
        p.squash = 1 + 0.4 * Ease(v);
        // He fades out over the last 45% of k.
        p.alpha = 1 - Ease(Span(k, 0.55, 1.0));
        p.magic = 0.6 * (1 - v);
        return true;
    }
    if (m == "walkUpWarp" || m == "walkDownWarp") {
        bool up = m == "walkUpWarp";
        p = Walk(cyc, up ? BACK : FRONT, false);
        // walkDownWarp runs k backward, so he fades in while walking down.
        double k = up ? t : 1 - t;
        p.alpha = 1 - Ease(Span(k, 0.4, 1.0));
        // Sparkles rise from k 0.2 to 0.8, then cut off between 0.9 and 1.
        p.sparkle = Span(k, 0.2, 0.8) * (1 - Span(k, 0.9, 1.0));
        p.sparklePhase = t;
        // Drifts 4 up for the up warp, or down from 4 above for the down warp.
        p.y += up ? -k * 4 : k * 4;
        p.squash = 1 + 0.2 * Span(k, 0.6, 1);
        p.spin = 1 - 0.5 * Span(k, 0.6, 1);
        return true;
    }
    if (m == "petCast") { // reaches out to free a pet
        // Reaches forward over the first 70% while leaning in; the magic starts at t 0.4 and rises
        // to 0.7.
        double k = Ease(Span(t, 0, 0.7));
        p.armA = Mix(0.15, 1.7, k);
        p.armB = Mix(-0.1, 1.4, k);
        p.lean = 0.12 * k;
        p.magic = Span(t, 0.4, 1) * 0.7;
        p.sparklePhase = t;
        p.eyes = EYES_WIDE;
        p.mouth = MOUTH_O;
        return true;
    }
    if (m == "petCastLoop") {
        p.armA = 1.7 + 0.12 * std::sin(cyc * 2 * M_PI);
        // The far arm's sway is offset by 1 rad so the two hands do not move together.
        p.armB = 1.4 + 0.12 * std::sin(cyc * 2 * M_PI + 1);
        p.lean = 0.12;
        p.magic = 0.8 + 0.2 * std::sin(cyc * 4 * M_PI);
        p.sparklePhase = cyc;
        p.eyes = EYES_CLOSED;
        p.mouth = MOUTH_OPEN;
        p.scarfPhase = cyc * 2;
        return true;
    }
    if (m == "admire") { // hands clasped, eyes shining
        double k = Ease(Span(t, 0, 0.3));
        p.armA = Mix(0.15, 2.0, k);
        p.armB = Mix(-0.1, 1.8, k);
        p.headTilt = -0.2 * k;
        p.eyes = t > 0.25 ? EYES_WIDE : EYES_OPEN;
        p.mouth = MOUTH_O;
        // Two small hops, scaled by k so they only start once the hands are clasped.
        p.y = -1.5 * std::max(0.0, std::sin(t * 4 * M_PI)) * k;
        p.hearts = t > 0.3 ? Span(t, 0.3, 1) : 0;
        p.scarfPhase = t;
        return true;
    }
    if (m == "win") { // jumps with a fist in the air
        // Airborne between t 0.2 and 0.8, up to 9 high.
        double j = std::sin(Span(t, 0.2, 0.8) * M_PI);
        p.y = -9 * j;
        // Crouches to 0.85 at t 0.1 before leaving the ground, then stretches by up to 8% in the
        // air.
        p.squash = t < 0.2 ? 1 - 0.15 * std::sin(Span(t, 0, 0.2) * M_PI) : 1 + 0.08 * j;
        p.armA = Mix(0.15, 3.0, Ease(Span(t, 0.1, 0.4)));
        p.armB = -0.4 * j;
        p.legA = -0.5 * j;
        p.legB = 0.4 * j;
        p.eyes = EYES_HAPPY;
        p.mouth = MOUTH_GRIN;
        p.scarfPhase = t * 2;
        return true;
    }
    if (m == "winCheer") { // waves both arms
        p.view = FRONT;
        // Two waves per loop, with the arms moving against each other.
        double w = std::sin(cyc * 4 * M_PI);
        p.armA = 2.6 + 0.35 * w;
        p.armB = 2.6 - 0.35 * w;
        p.y = -2 * std::fabs(std::sin(cyc * 4 * M_PI));
        p.eyes = EYES_HAPPY;
        p.mouth = MOUTH_GRIN;
        p.scarfPhase = cyc * 2;
        return true;
    }
    if (m == "winSpin") { // a spinning jump
        double j = std::sin(t * M_PI);
        p.y = -10 * j;
        // The view changes every eighth of the motion through side, front, mirrored side and back,
        // twice over.
        int k = static_cast<int>(t * 8) % 4;
        p.view = k == 1 ? FRONT : k == 3 ? BACK : SIDE;
        p.mirror = k == 2;
        // Side frames are drawn at 0.8 width to suggest the body turning edge-on.
        p.spin = k % 2 ? 1.0 : 0.8;
        p.armA = 2.2 * j + 0.2;
        p.armB = 2.2 * j;
        p.eyes = EYES_HAPPY;
        p.mouth = MOUTH_GRIN;
        p.sparkle = j * 0.6;
        p.sparklePhase = t;
        // The last two frames are forced back to the start view so the spin lands where it began.
        if (i >= n - 2)
            p.view = SIDE, p.mirror = false, p.spin = 1;
        return true;
    }
    if (m == "critical") { // tired, bent over, panting
        double b = std::sin(cyc * 2 * M_PI);
        // He bends 0.32 rad forward and pants by 0.05 once per loop.
        p.lean = 0.32 + 0.05 * b;
        p.squash = 0.95 + 0.02 * b;
        p.armA = 0.7;
        p.armB = 0.6;
        p.eyes = EYES_SAD;
        p.mouth = MOUTH_OPEN;
        p.headTilt = 0.25;
        p.sweat = cyc;
        p.scarfPhase = cyc;
        return true;
    }
    if (m == "dead") { // staggers, sinks down, turns to stone that bursts on frame 38
        // Counts in frame numbers: staggering on frames 0-11, sinking down on 12-21, stone from
        // 22. The whole sequence needs at least 39 frames.
        const double f = i;
        p.eyes = EYES_SAD;
        p.mouth = MOUTH_FROWN;
        if (f < 12) {
            double k = f / 12;
            // One and a half sways, leaning and stepping 2 to each side.
            p.lean = 0.3 * std::sin(k * 3 * M_PI);
            p.x = 2 * std::sin(k * 3 * M_PI);
            p.armA = 0.6;
            p.armB = 0.5;
            p.sweat = std::fmod(k * 2, 1.0);
        } else if (f < 22) {
            p = Seated();
            double k = Ease(Span(f, 12, 21));
            // Starts 6 above the seat and settles onto it by frame 21.
            p.y = -6 * (1 - k);
            p.lean = 0.2 * k;
            p.headTilt = 0.35 * k;
            p.armA = 0.5;
            p.armB = 0.4;
            p.eyes = EYES_CLOSED;
            p.mouth = MOUTH_FROWN;
        } else {
            p = Seated();
            p.lean = 0.2;
            p.headTilt = 0.35;
            p.armA = 0.5;
            p.armB = 0.4;
            p.eyes = EYES_CLOSED;
            p.mouth = MOUTH_NONE;
            // Stone climbs from the feet over frames 22 to 34, then cracks spread over 34 to 37.5.
            p.stone = Span(f, 22, 34);
            p.crack = Span(f, 34, 37.5);
            if (f >= 35)
                p.x = (i % 2 ? 0.8 : -0.8);
            if (f >= 38)
                p.hidden = true;
        }
        return true;
    }
    // An unknown motion name; p is left in the standing pose.
    return false;
}

// The rest of a figure drawn in stone from the feet up to the given height.
void DrawHero(GenCanvas& out, const Pose& p)
{
    if (p.hidden)
        return;
    const Colours k = Normal();
    // The figure goes on its own layer so alpha can fade it as one piece, and so the stone copy
    // can replace its lower part.
    GenCanvas layer(out.width(), out.height());
    layer.save();
    layer.translate(48, 72);
    if (p.mirror)
        layer.scale(-1, 1);
    // shadow on the ground
    double lift = std::max(0.0, -p.y);
    layer.ellipse(0, -0.5, 9 - lift * 0.25, 2.4);
    layer.fill(GenColour{0, 0, 0, static_cast<float>(0.28 * p.alpha)});
    Figure(layer, p, k);
    layer.restore();
    if (p.stone > 0) {
        GenCanvas stone(out.width(), out.height());
        stone.save();
        stone.translate(48, 72);
        if (p.mirror)
            stone.scale(-1, 1);
        // A complete second figure in stone colours, later cut down to the petrified part.
        Figure(stone, p, Stone());
        stone.restore();
        if (p.crack > 0) {
            // A fixed seed keeps the crack positions the same on every frame, so cracks lengthen
            // with crack rather than jump about.
            GenRandom r(7);
            for (int i = 0; i < 5; ++i) {
                // Cracks use canvas pixels around the feet at (48, 72) and start 4 to 40 above
                // them.
                double x = 48 + r.range(-8, 8), y = 72 - r.range(4, 40);
                std::vector<double> pts{x, y};
                for (int s = 0; s < 3; ++s) {
                    x += r.range(-3, 3);
                    y += r.range(2, 5) * p.crack;
                    pts.push_back(x);
                    pts.push_back(y);
                }
                stone.poly(pts, false);
                stone.stroke(GenColour::rgb(40, 38, 36), 0.9);
            }
        }
        // the stone rises from the feet
        double top = 72 - p.stone * 60;
        layer.save();
        // After the restore above, layer's transform is back to canvas pixels, so this rectangle
        // covers everything below the stone line.
        cairo_rectangle(layer.cr(), 0, top, out.width(), out.height());
        cairo_clip(layer.cr());
        // SOURCE replaces the layer's pixels, transparency included, so the coloured figure does
        // not show through the stone.
        cairo_set_operator(layer.cr(), CAIRO_OPERATOR_SOURCE);
        layer.drawCanvas(stone, 0, 0);
        layer.restore();
    }
    // The effects below go straight onto the output after the fade, so alpha does not dim them and
    // the stone does not grey them.
    out.drawCanvas(layer, 0, 0, p.alpha);
    out.save();
    out.translate(48, 72);
    if (p.mirror)
        out.scale(-1, 1);
    StoneBlock(out, p, k);
    MagicGlow(out, p, k);
    Sparkles(out, p);
    SleepZ(out, p, k);
    Extras(out, p, k);
    out.restore();
}

} // namespace

namespace GenLooks
{

// The hero drawn as vector shapes in the canvas's current transform, his
// feet at (x, y) and scaled, for pictures larger than his sprite frames.
bool HeroFigure(GenCanvas& c, const std::string& motion, int frame, int frames, double x, double y, double scale,
                bool faceLeft)
{
    Pose pose;
    if (!Motion(motion, frame, std::max(frames, 1), pose) || pose.hidden)
        return false;
    const Colours k = Normal();
    c.save();
    c.translate(x, y);
    // A pose that is already mirrored and a request to face left cancel out: the figure flips only
    // when exactly one of them holds.
    c.scale(scale * ((pose.mirror != faceLeft) ? -1 : 1), scale);
    // A fixed shadow that ignores jump height and alpha.
    c.ellipse(0, -0.5, 9, 2.4);
    c.fill(GenColour{0, 0, 0, 0.28f});
    cairo_new_path(c.cr());
    // Unlike DrawHero there is no separate layer here, so alpha, stone, the conjured block and the
    // Zs are not drawn.
    Figure(c, pose, k);
    MagicGlow(c, pose, k);
    Sparkles(c, pose);
    Extras(c, pose, k);
    c.restore();
    return true;
}

bool Hero(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // The size is checked before the motion, since DrawHero places the feet at fixed pixel (48,
    // 72).
    if (c.width() != 96 || c.height() != 80) {
        error = "the hero's frames are 96x80 (feet at 48,72)";
        return false;
    }
    Pose pose;
    // variant is the frame index and frameCount the number of frames in the motion.
    if (!Motion(p.model, p.variant, p.frameCount, pose)) {
        error = "unknown hero motion '" + p.model + "'";
        return false;
    }
    DrawHero(c, pose);
    return true;
}

} // namespace GenLooks
