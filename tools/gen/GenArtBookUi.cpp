// The books and pages: the open word book with its titles, tabs, arrows and
// line marker, the pet book's picture frame and its 21 pet pictures, and the
// four how-to-play pages with their words and little pictures.
#include <algorithm>
#include <cmath>

#include "tools/gen/GenArtIcons.h"
#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenLooks.h"
#include "tools/gen/GenPalette.h"
#include "tools/gen/GenUiKit.h"
#include "tools/gen/GenUiParts.h"
#include "tools/gen/GenUiScenes.h"

namespace
{

using namespace GenUi;
using GenUiParts::Table;

// The open book: the word list on the left page (lines from (46, 46)), the
// meanings on the right (text from (225, 57)), page numbers at y 280 and the
// arrows at y 288; the tabs hang under it from y 306.
bool Book(GenCanvas& c, const GenLookParams&, std::string&)
{
    const double w = c.width(), h = c.height();
    // covers
    c.roundRect(2, 6, w - 4, h - 8, 14);
    // The shadow is filled before the covers and sits 4 px lower, so only a 2 px dark rim shows
    // below the covers: the shadow reaches y h - 2, the covers y h - 4.
    c.fill(GenColour{0, 0, 0, 0.3f});
    c.roundRect(1, 2, w - 2, h - 6, 14);
    // The gradient is set as the source and cairo_fill_preserve keeps the rounded path, so the
    // outline stroke below follows the same shape.
    c.linear(0, 0, 0, h, GenColour::rgb(70, 110, 180), GenColour::rgb(30, 56, 110));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.6);
    for (int k = 0; k < 4; ++k) {
        // k % 2 picks the right side and k / 2 the bottom: k = 0 puts the gold diamond at (14,
        // 14), k = 1 at (w - 14, 14), k = 2 at (14, h - 16), k = 3 at (w - 14, h - 16).
        double x = k % 2 ? w - 14 : 14, y = k / 2 ? h - 16 : 14;
        c.poly({x, y - 8, x + 8, y, x, y + 8, x - 8, y});
        c.toon(GOLD, OUTLINE, 0.9, 0.5, 0.5);
    }
    // page edges under the pages
    for (int i = 3; i >= 1; --i) {
        // i runs from 3 down to 1, so the sheet reaching furthest out and lowest is drawn first
        // and each smaller one covers most of it. For i = 3 the left sheet starts at x 9, y 16.5;
        // for i = 1 at x 11, y 13.5. Only the stepped edges peek out left, right and below the
        // pages.
        c.roundRect(12 - i, 12 + i * 1.5, w / 2 - 12 + i, h - 30, 8);
        c.fill(GenColour::rgb(220, 206, 176));
        c.stroke(GenColour::rgb(150, 130, 100), 0.6);
        c.roundRect(w / 2, 12 + i * 1.5, w / 2 - 12 + i, h - 30, 8);
        c.fill(GenColour::rgb(220, 206, 176));
        c.stroke(GenColour::rgb(150, 130, 100), 0.6);
    }
    // the two pages, curving into the spine
    for (int s = 0; s < 2; ++s) {
        // The left page spans x 12 to w / 2 and the right page w / 2 to w - 12, so the two meet at
        // the spine.
        const double x0 = s == 0 ? 12 : w / 2, x1 = s == 0 ? w / 2 : w - 12;
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), x0, 14);
        // Both the top edge (control points at y 8, ends at 14) and the bottom edge (controls at h
        // - 28, ends at h - 22) bow upwards, which gives the pages their curl.
        cairo_curve_to(c.cr(), x0 + (x1 - x0) * 0.3, 8, x0 + (x1 - x0) * 0.7, 8, x1, 14);
        cairo_line_to(c.cr(), x1, h - 22);
        cairo_curve_to(c.cr(), x0 + (x1 - x0) * 0.7, h - 28, x0 + (x1 - x0) * 0.3, h - 28, x0, h - 22);
        cairo_close_path(c.cr());
        // The left page runs light to dark towards the spine and the right page dark to light away
        // from it, so both pages darken where they meet.
        if (s == 0)
            c.linear(x0, 0, x1, 0, GenColour::rgb(252, 246, 230), GenColour::rgb(226, 212, 182));
        else
            c.linear(x0, 0, x1, 0, GenColour::rgb(226, 212, 182), GenColour::rgb(252, 246, 230));
        cairo_fill_preserve(c.cr());
        c.stroke(GenColour::rgb(150, 126, 90), 1.0);
    }
    c.line(w / 2, 12, w / 2, h - 22);
    c.stroke(GenColour::rgb(150, 126, 90).withAlpha(0.8f), 1.2);
    // faint lines on the left page where the words go
    for (int r = 0; r < 15; ++r) {
        c.line(40, 46 + 15 * r + 14, 206, 46 + 15 * r + 14);
        c.stroke(GenColour::rgb(180, 196, 220).withAlpha(0.45f), 0.7);
    }
    // the bookmark ribbon
    c.poly({w - 44, 8, w - 32, 8, w - 32, 46, w - 38, 40, w - 44, 46});
    c.toon(GenColour::rgb(220, 60, 60), OUTLINE, 0.9, 0.5, 0.5);
    // Clears whatever path the drawing calls left, so nothing carries over to the next drawing on
    // this canvas.
    cairo_new_path(c.cr());
    return true;
}

// A page title: serif lettering with a flourish under it.
bool PageTitle(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    Font f;
    // The lettering takes 70% of the frame height, so a 30 px title gets 21 px type.
    f.size = static_cast<int>(h * 0.7);
    f.style = "serifBold";
    f.ink = GenColour::rgb(150, 44, 30);
    // The text box stops 5 px above the bottom so the flourish at h - 3 has room.
    if (!GenUi::centred(c, p, 2, 0, w - 2, h - 5, p.caption, f, error))
        return false;
    // The rule is the measured title width plus 16, capped at w - 10: a 100 px title on a 200 px
    // frame gets a 116 px rule.
    const double tw = std::min(w - 10.0, GenUi::measure(p, p.caption, f) + 16.0);
    c.line(w / 2 - tw / 2, h - 3, w / 2 + tw / 2, h - 3);
    c.stroke(GOLD_DARK, 1.0);
    // A small gold diamond centred on the rule, from y h - 6 down to y h.
    c.poly({w / 2 - 4, h - 3, w / 2, h - 6, w / 2 + 4, h - 3, w / 2, h});
    c.fill(GOLD);
    cairo_new_path(c.cr());
    return true;
}

// The tabs hanging under the book (turn to the other book, close).
bool BookTab(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    // part "red" or "green" picks those faces; anything else, including an empty part, gives the
    // blue tab.
    const GenColour face = p.part == "red"     ? GenColour::rgb(210, 70, 60)
                           : p.part == "green" ? GenColour::rgb(70, 160, 80)
                                               : GenColour::rgb(60, 120, 200);
    cairo_new_path(c.cr());
    // The tab hangs from a flat top edge at y 0 and has its two bottom corners rounded by curves
    // about 7 px across.
    cairo_move_to(c.cr(), 1, 0);
    cairo_line_to(c.cr(), w - 1, 0);
    cairo_line_to(c.cr(), w - 1, h - 8);
    cairo_curve_to(c.cr(), w - 1, h - 2, w - 4, h - 1, w - 8, h - 1);
    cairo_line_to(c.cr(), 8, h - 1);
    cairo_curve_to(c.cr(), 4, h - 1, 1, h - 2, 1, h - 8);
    cairo_close_path(c.cr());
    // The face is lightened at the top and darkened at the bottom with shaded().
    c.linear(0, 0, 0, h, face.shaded(0.1f), face.shaded(-0.25f));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.2);
    cairo_new_path(c.cr());
    // Without an icon the caption may start at x 4; each icon is centred near x 12, so with one
    // the caption starts at x 18 to clear it.
    double left = 4;
    if (p.sub == "paw") {
        // The paw: a pad ellipse with three toe dots above it at x 8.5, 12 and 15.5.
        c.ellipse(12, h / 2 + 1, 3.5, 3);
        c.fill(WHITE);
        for (int i = 0; i < 3; ++i) {
            c.circle(8.5 + i * 3.5, h / 2 - 4, 1.5);
            c.fill(WHITE);
        }
        left = 18;
    } else if (p.sub == "book") {
        bookIcon(c, 12, h / 2, 14);
        left = 18;
    } else if (p.sub == "close") {
        closeCross(c, 12, h / 2, 11, WHITE);
        left = 18;
    }
    cairo_new_path(c.cr());
    return GenUi::centred(c, p, left, 1, w - 3, h - 2, p.caption, Label(12), error);
}

bool PageArrow(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    // sub "left" turns the arrow half a turn to point left; state "over" adds the glow and
    // switches to the brighter gradient.
    const bool left = p.sub == "left", over = p.state == "over";
    if (over)
        c.glow(w / 2, h / 2, w * 0.6, GenColour::rgb(255, 230, 130).withAlpha(0.6f));
    // The arrow fills the frame less 4 px across and 3 px down, leaving room for the outline
    // stroke.
    arrowPath(c, w / 2, h / 2, w - 4, h - 3, left ? M_PI : 0);
    c.linear(0, 0, 0, h, over ? GenColour::rgb(255, 230, 110) : GenColour::rgb(210, 150, 80),
             over ? GenColour::rgb(240, 140, 30) : GenColour::rgb(150, 90, 40));
    cairo_fill_preserve(c.cr());
    c.stroke(OUTLINE, 1.2);
    cairo_new_path(c.cr());
    return true;
}

bool LineMarker(GenCanvas& c, const GenLookParams&, std::string&)
{
    const double w = c.width(), h = c.height();
    // A red arrow pointing right, filling all but 1 px of the frame.
    arrowPath(c, w / 2, h / 2, w - 1, h - 1, 0);
    c.fill(GenColour::rgb(220, 70, 50));
    c.stroke(OUTLINE, 0.8);
    cairo_new_path(c.cr());
    return true;
}

bool PetFrame(GenCanvas& c, const GenLookParams&, std::string&)
{
    const double w = c.width(), h = c.height();
    c.roundRect(1, 1, w - 2, h - 2, 10);
    c.linear(0, 0, 0, h, GenColour::rgb(214, 236, 250), GenColour::rgb(246, 240, 220));
    cairo_fill_preserve(c.cr());
    // A thick dark gold stroke first, then a thin lighter gold stroke over the same rounded
    // rectangle, so the border reads as two tones.
    c.stroke(GOLD_DARK, 3.0);
    c.roundRect(1, 1, w - 2, h - 2, 10);
    c.stroke(GOLD.shaded(0.2f), 1.2);
    // A flat patch of translucent grass 22 px above the bottom for the pet to stand on.
    c.ellipse(w / 2, h - 22, w * 0.36, 9);
    c.fill(GenColour::rgb(150, 200, 110).withAlpha(0.6f));
    cairo_new_path(c.cr());
    return true;
}

// A pet's picture for the pet book (about 128 x 104): the pet on a patch of
// its island.
bool PetPicture(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    const double w = c.width(), h = c.height();
    // sub "empty" draws a slot for a pet not found yet: a ground shadow, a faint grey shape and a
    // serif question mark, with no palette or pet drawing.
    if (p.sub == "empty") {
        c.ellipse(w / 2, h - 14, w * 0.34, 8);
        c.fill(GenColour::rgb(180, 170, 150).withAlpha(0.45f));
        c.ellipse(w / 2, h / 2 + 6, 26, 30);
        c.fill(GenColour::rgb(120, 110, 100).withAlpha(0.25f));
        cairo_new_path(c.cr());
        Font f;
        f.size = 44;
        f.style = "serifBold";
        f.ink = GenColour::rgb(150, 138, 120);
        return GenUi::centred(c, p, 0, 8, w, h - 14, "?", f, error);
    }
    // A negative result from worldOf falls back to world 0, so forWorld is always given a world of
    // 0 or more.
    const int world = std::max(0, GenPalette::worldOf(p.themeName));
    GenPalette pal = GenPalette::forWorld(world);
    c.ellipse(w / 2, h - 16, w * 0.4, 12);
    c.radial(w / 2 - 10, h - 20, w * 0.42, pal.grassLight, pal.grassDark);
    cairo_fill_preserve(c.cr());
    c.stroke(pal.outline.withAlpha(0.7f), 1.2);
    // The seed comes from the name's length and the world, so a pet's six accent dots land in the
    // same places every build: a 5 letter name in world 2 gives seed 5 * 31 + 2 = 157.
    GenRandom r(static_cast<unsigned>(p.sub.size() * 31 + world));
    for (int i = 0; i < 6; ++i) {
        double a = r.range(0, 2 * M_PI);
        // Each dot sits on an ellipse around the grass patch, 30% of the width across and 7 px up
        // or down.
        c.circle(w / 2 + std::cos(a) * w * 0.3, h - 16 + std::sin(a) * 7, 1.6);
        c.fill(pal.accent);
    }
    cairo_new_path(c.cr());
    const std::string& n = p.sub;
    // the same drawing as the pet in its jar on the map
    if (!GenIcons::critter(c, n, w / 2, h - 16, 90, false, true)) {
        error = "unknown pet '" + n + "'";
        return false;
    }
    // The twinkles are seeded by the name's length too, so they stay put from build to build.
    GenUi::twinkles(c, 6, 4, w - 12, h * 0.5, 4, static_cast<unsigned>(n.size() + 3), 0.9f);
    return true;
}

// ---- how-to-play pages (464 x 262) ----------------------------------------

// Pixels at the right of a help picture left clear for the page number.
constexpr double kHelpNumberRoom = 10;

// One help page: key is matched against sub, title heads the page and lines holds up to six
// paragraphs, with nullptr in slots a page does not use.
struct HelpText {
    const char* key;
    const char* title;
    const char* lines[6];
};

// Four pages; HelpPage rejects any sub that is not one of these keys.
const HelpText kHelp[] = {
    {"adventure1",
     "Build bridges of words",
     {"Drag tiles from your rack onto the water next to an island, or type a letter to lay it at the cursor.",
      "Tiles that spell real words touching land light up. Click Submit or press Enter.",
      "A blank tile can be any letter. Right-click a laid tile or press Backspace to take it back.",
      "Pello walks across your words. Each island he reaches fills up his stamina gauge.",
      "Reach the exit gate before his stamina runs out. Free the pets in pots to earn a star!", nullptr}},
    {"adventure2",
     "Points and items",
     {"Every letter is worth points. 2X and 3X fields, golden coins and words of six letters or more score extra.",
      "Lay a tile on an item floating on the water to collect it.",
      "Hammer: breaks a tile you laid. Clear: gives you a new rack. Magic tile: becomes any letter. Hint hat: "
      "finds a word for you.",
      "Stamina pause: stops the gauge for a while.", "Watch out for Sbookies: they gobble words!",
      "On keyword maps, open orb chests and guess the secret word to win."}},
    {"survival1",
     "How far can you go?",
     {"The islands keep drifting in from the right, and the board moves left as you build. Press Tab to move it on "
      "yourself.",
      "Your stamina drains all the time, a little faster every level. Points and new islands fill it up.",
      "Keep your words ahead of the left edge: when nothing of yours is left to stand on, the game is over.", nullptr,
      nullptr, nullptr}},
    {"survival2",
     "Check points and keywords",
     {"The numbered posts are check points. Reach one with a word to start the next level.",
      "At each check point you play the keyword game with five orbs. Solve it for more stamina and bonus items.",
      "You start with magic tiles and the items you unlocked. Finish worlds in adventure mode and their pets bring "
      "you more.",
      "Steer around rock blocks and Sbookies.", nullptr, nullptr}},
};

// The little picture on the right of each help page.
bool HelpIllustration(GenCanvas& c, const GenLookParams& p, const std::string& key, double x, double y, double w,
                      double h, std::string& error)
{
    // The scene is clipped to the rounded frame; restore comes before the border stroke so the
    // border is drawn whole and not cut in half by the clip.
    c.save();
    c.roundRect(x, y, w, h, 8);
    cairo_clip(c.cr());
    // The two survival pages pass 5 instead of 0 as the sea's last argument.
    GenUiScenes::sea(c, x, y, w, h, key == "survival1" || key == "survival2" ? 5 : 0);
    if (key == "adventure1") {
        // the rack above, a tile dropped into the water, the bridge, the exit
        c.roundRect(x + 8, y + 8, w - 16, 30, 6);
        c.fill(WOOD);
        c.stroke(WOOD_DARK, 1.2);
        const char* rack = "WORDS";
        // Five rack tiles, 23 px wide at a 24.5 px pitch, spanning x + 14 to x + 135 inside the
        // wooden rack.
        for (int i = 0; i < 5; ++i)
            if (!GenUiParts::letterTile(c, p, x + 14 + i * 24.5, y + 12, 23, 23, rack[i], GenColour::rgb(248, 232, 192),
                                        GenColour::rgb(200, 154, 92), GenColour::rgb(90, 52, 20), error))
                return false;
        // Rotated a quarter turn, the arrow points down from the rack towards the water.
        arrowPath(c, x + 70, y + 56, 24, 16, M_PI / 2);
        c.fill(WHITE);
        c.stroke(OUTLINE, 1.0);
        GenUiScenes::island(c, x + 26, y + 110, 30, 18, 0, 3);
        GenUiScenes::island(c, x + w - 26, y + 110, 30, 18, 0, 4);
        const char* word = "WORD";
        // Four tiles at a 20 px pitch, so they touch and form a bridge between the two islands.
        for (int i = 0; i < 4; ++i)
            if (!GenUiParts::letterTile(c, p, x + 36 + i * 20, y + 100, 20, 22, word[i], GenColour::rgb(248, 232, 192),
                                        GenColour::rgb(200, 154, 92), GenColour::rgb(90, 52, 20), error))
                return false;
        GenLooks::HeroFigure(c, "walkRight", 3, 8, x + 28, y + 114, 0.8);
        GenUi::twinkles(c, x + 36, y + 90, 80, 20, 5, 3, 1.0f);
        GenUiScenes::island(c, x + w / 2, y + h - 40, 52, 22, 0, 9);
        if (!GenUiParts::borrowed(c, p, "exitGate", "", "earth", "", 60, 68, 0, 8, x + w / 2 - 30, y + h - 118, 60, 68,
                                  error))
            return false;
    } else if (key == "adventure2") {
        const char* items[] = {"hammer", "clear", "magicTile", "hintHat", "staminaPause", "coin"};
        for (int i = 0; i < 6; ++i) {
            // Two columns 56 px apart and three rows 44 px apart: item 3 (magicTile is 2, hintHat
            // 3) sits in column 1, row 1, at (x + 82, y + 70).
            const double ix = x + 26 + (i % 2) * 56, iy = y + 26 + (i / 2) * 44;
            c.circle(ix, iy, 18);
            c.fill(GenColour{1, 1, 1, 0.35f});
            c.stroke(WHITE.withAlpha(0.7f), 1.0);
            GenIcons::item(c, items[i], ix, iy, 26, 0);
        }
        GenUiParts::sbooky(c, x + w - 26, y + h - 28, 26, 0.8, 0.3);
    } else if (key == "survival1") {
        GenUiScenes::island(c, x + 40, y + 90, 36, 18, 5, 5);
        GenUiScenes::island(c, x + w - 20, y + 120, 30, 16, 5, 6);
        for (int i = 0; i < 3; ++i) {
            // Three arrows pointing left, 24 px apart, show the board drifting left.
            arrowPath(c, x + w / 2 + 10, y + 40 + i * 24, 40, 14, M_PI);
            c.fill(WHITE.withAlpha(0.8f));
            c.stroke(OUTLINE, 1.0);
        }
        GenLooks::HeroFigure(c, "walkLeft", 2, 8, x + 40, y + 96, 0.9);
    } else {
        GenUiScenes::island(c, x + w / 2, y + 110, 60, 24, 5, 7);
        if (!GenUiParts::borrowed(c, p, "decor", "post", "ui", "", 32, 60, 0, 4, x + w / 2 - 40, y + 40, 40, 76, error))
            return false;
        for (int i = 0; i < 5; ++i) {
            // Five orbs in a row 20 px apart across the top, for the keyword game.
            GenIcons::item(c, "orb", x + 30 + i * 20, y + 24, 18, 0);
        }
        GenLooks::HeroFigure(c, "winCheer", 4, 14, x + w / 2 + 24, y + 112, 0.9);
    }
    c.restore();
    c.roundRect(x, y, w, h, 8);
    c.stroke(GOLD_DARK, 2.0);
    cairo_new_path(c.cr());
    return true;
}

bool HelpPage(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // A linear search over the four pages; t stays null when sub matches no key.
    const HelpText* t = nullptr;
    for (const HelpText& h : kHelp)
        if (p.sub == h.key)
            t = &h;
    if (!t) {
        error = "a help page is adventure1, adventure2, survival1 or survival2";
        return false;
    }
    // The page number stands over the bottom right corner of the picture:
    // the paper stops short of it.
    const double w = c.width() - kHelpNumberRoom, h = c.height();
    // The paper spans the canvas less kHelpNumberRoom on the right.
    paperBox(c, 0, 0, w, h, 10);
    Font head;
    head.size = 18;
    head.style = "serifBold";
    head.ink = GenColour::rgb(150, 44, 30);
    // the first adventure page leaves its top left corner to Pello waving
    const double titleX = p.sub == "adventure1" ? 76 : 16;
    // The picture is 140 px wide and ends 12 px inside the paper: on a 464 px canvas the paper is
    // 454 wide and the picture starts at x 302.
    const double picW = 150 - kHelpNumberRoom, picX = w - picW - 12;
    // the title keeps well clear of the picture's frame
    while (head.size > 12 && GenUi::measure(p, t->title, head) > picX - titleX - 20)
        --head.size;
    if (!GenUi::line(c, p, titleX, 10, t->title, head, error))
        return false;
    // The rule under the title stops 10 px short of the picture.
    c.line(titleX, 36, picX - 10, 36);
    c.stroke(GOLD_DARK.withAlpha(0.7f), 1.0);
    std::string body;
    // Every non-null line becomes a bulleted paragraph starting with "* ", and the paragraphs are
    // joined by newlines.
    for (const char* line : t->lines)
        if (line) {
            if (!body.empty())
                body += "\n";
            body += std::string("* ") + line;
        }
    // the largest lettering that keeps every line on the page
    Font f = Ink(13, "sans");
    double bottom = 0;
    for (;;) {
        // Each try lays the text out on a throwaway canvas, so only the final size is drawn on the
        // page; paragraph reports where the text ends in bottom.
        GenCanvas trial(c.width(), c.height());
        if (!GenUi::paragraph(trial, p, 16, 46, picX - 28, body, f, f.size * 0.25, bottom, error))
            return false;
        // Stops once the text ends 8 px above the page bottom (254 on a 262 px page), or at 9 px
        // even if it still runs over.
        if (bottom <= h - 8 || f.size <= 9)
            break;
        --f.size;
    }
    // The real drawing, at the size the trials settled on, with the same spacing of a quarter of
    // the font size.
    if (!GenUi::paragraph(c, p, 16, 46, picX - 28, body, f, f.size * 0.25, bottom, error))
        return false;
    // The picture is 14 px in from the top and bottom of the page.
    return HelpIllustration(c, p, t->key, picX, 14, picW, h - 28, error);
}

// Pello waving on the first adventure page.
bool HelpWave(GenCanvas& c, const GenLookParams& p, std::string&)
{
    const double w = c.width(), h = c.height();
    // The frame's place in the strip is mapped onto the 14 steps of the cheer: with 7 frames,
    // frame 3 draws step 3 * 14 / 7 = 6. max(1, ...) keeps a frame count of 0 from dividing by
    // zero.
    GenLooks::HeroFigure(c, "winCheer", p.variant * 14 / std::max(1, p.frameCount), 14, w / 2, h - 3, 0.78);
    return true;
}

const Table& Models()
{
    // Built once, on the first call; each model name maps to its drawing function.
    static const Table table = {
        {"book", Book},
        {"pageTitle", PageTitle},
        {"bookTab", BookTab},
        {"pageArrow", PageArrow},
        {"lineMarker", LineMarker},
        {"petFrame", PetFrame},
        {"petPicture", PetPicture},
        {"helpPage", HelpPage},
        {"helpWave", HelpWave},
    };
    return table;
}

} // namespace

namespace GenLooks
{

bool BookUi(GenCanvas& c, const GenLookParams& p, std::string& error)
{
    // Passes this file's model table and the look name "book" to GenUiParts::dispatch.
    return GenUiParts::dispatch(Models(), "book", c, p, error);
}

} // namespace GenLooks
