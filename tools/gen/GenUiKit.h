#pragma once
#include <string>
#include <vector>

#include "tools/gen/GenColour.h"
#include "tools/gen/GenLook.h"

class GenCanvas;

// The interface's one style, shared by the play screen, the dialogs, the
// menus and the meta screens: parchment pads in a blue rim with a gold inner
// line, night-blue glass panels with gold trim, glossy pill buttons, gold
// ribbons for headings, white lettering outlined in deep blue. Every UI look
// draws through these so that the screens match.
namespace GenUi
{
// The palette.
extern const GenColour INK;        // text on paper
extern const GenColour INK_SOFT;   // quieter text on paper
extern const GenColour PAPER;      // parchment
extern const GenColour PAPER_DARK; // parchment shade
extern const GenColour RIM;        // the blue rim of pads
extern const GenColour NAVY;       // glass panels, backdrops
extern const GenColour NAVY_DEEP;  // the darkest blue
extern const GenColour OUTLINE;    // outlines of lettering and shapes
extern const GenColour GOLD;       // trim, stars, highlights
extern const GenColour GOLD_DARK;  // gold in shade
extern const GenColour WOOD;       // signs and shelves
extern const GenColour WOOD_DARK;
extern const GenColour WHITE;

// Lettering.
struct Font {
    int size = 14;
    std::string style = "sansBold"; // see GenFace::fileForStyle
    GenColour ink = GenColour::rgb(255, 255, 255);
    bool outline = false; // one-pixel ring
    GenColour outlineColour = GenColour::rgb(12, 28, 52);
    bool shadow = false; // one pixel down and right
    GenColour shadowColour = GenColour::rgb(0, 0, 0, 110);
};
// White outlined in deep blue, the lettering of buttons and signs.
Font Label(int size);
// Dark ink on parchment.
Font Ink(int size, const std::string& style = "sans");

// Width of a text in pixels.
int measure(const GenLookParams& p, const std::string& text, const Font& font);
// Text centred in a box by its inked extent (one line). Drawn without the
// canvas's transform: coordinates are the canvas's pixels.
bool centred(GenCanvas& c, const GenLookParams& p, double x0, double y0, double x1, double y1, const std::string& text,
             const Font& font, std::string& error);
// One line from (x, top), left aligned; align 1 puts x at the right end, 2 in
// the middle.
bool line(GenCanvas& c, const GenLookParams& p, double x, double top, const std::string& text, const Font& font,
          std::string& error, int align = 0);
// Lines wrapped to a width ("\n" breaks too); bottom receives the y under
// the last line. A line starting with "* " gets a bullet and a hanging indent.
bool paragraph(GenCanvas& c, const GenLookParams& p, double x, double top, double width, const std::string& text,
               const Font& font, double lineGap, double& bottom, std::string& error);

// Display lettering: one line centred on (cx, cy), filled with a vertical
// gradient from top to bottom colour inside a thick outline, with a drop
// shadow; shrinks to fit maxWidth. Drawn without the canvas's transform.
struct Display {
    int size = 40;
    std::string style = "sansBold";
    GenColour top = GenColour::rgb(255, 246, 170);
    GenColour bottom = GenColour::rgb(255, 170, 40);
    GenColour outline = GenColour::rgb(90, 30, 10);
    int outlineWidth = 3;
    float shadow = 0.45f;
    bool shine = true; // a light line across the upper half
};
bool display(GenCanvas& c, const GenLookParams& p, double cx, double cy, double maxWidth, const std::string& text,
             const Display& d, std::string& error, double scale = 1.0, double alpha = 1.0);

// Shapes. Each leaves no path behind unless it says so.
void softShadow(GenCanvas& c, double x, double y, double w, double h, double r, double spread, float alpha);
// A dialog pad: parchment in a blue rim with a gold inner line.
void parchment(GenCanvas& c, double x, double y, double w, double h, double r);
// A plain parchment sheet with a thin gold-brown edge (inner boxes).
void paperBox(GenCanvas& c, double x, double y, double w, double h, double r);
// A night-blue glass panel with a gold edge (the play screen's frames).
void glass(GenCanvas& c, double x, double y, double w, double h, double r);
// A recessed well (where buttons and tracks sit).
void well(GenCanvas& c, double x, double y, double w, double h, double r);
// A wooden board with grain.
void board(GenCanvas& c, double x, double y, double w, double h, double r, const GenColour& wood);

// Glossy button bodies. hue: "blue", "gold", "green", "red", "wood",
// "purple"; state: "still", "over", "down", "disabled".
void pill(GenCanvas& c, double x, double y, double w, double h, double r, const std::string& hue,
          const std::string& state);
// The colour of a hue in a state (for emblems drawn on buttons).
GenColour hueColour(const std::string& hue, const std::string& state);

// A heading ribbon with folded tails, its face in the given colour.
void ribbon(GenCanvas& c, double x, double y, double w, double h, const GenColour& face);
// An arrow pointing at angle (radians, 0 = right) centred at (cx, cy); the
// path is left set for a fill.
void arrowPath(GenCanvas& c, double cx, double cy, double length, double width, double angle);
void padlock(GenCanvas& c, double cx, double cy, double size, bool open);
void checkMark(GenCanvas& c, double cx, double cy, double size, const GenColour& colour);
void closeCross(GenCanvas& c, double cx, double cy, double size, const GenColour& colour);
// A gold star with shading.
void goldStar(GenCanvas& c, double cx, double cy, double outer, double turn = 0);
// Little twinkles scattered over a box.
void twinkles(GenCanvas& c, double x, double y, double w, double h, int count, unsigned seed, float alpha);
// A small open book, the dictionary's sign.
void bookIcon(GenCanvas& c, double cx, double cy, double size);
// A quill feather, tip at (x, y), leaning by angle.
void quill(GenCanvas& c, double x, double y, double length, double angle);
// Sea, sky and cloud backdrops.
void cloud(GenCanvas& c, double cx, double cy, double size, float alpha);
// A night-blue backdrop with a soft pattern (menus and the play screen).
void backdrop(GenCanvas& c, double x, double y, double w, double h, unsigned seed);
} // namespace GenUi
