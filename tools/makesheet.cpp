// Contact sheets of the generated pictures: every animation of the art
// manifest with its frames side by side and its name, on a few PNG pages,
// and a mock of the play screen put together from the same pictures.
//   makesheet --manifest FILE --data DATA_DIR --out FOLDER [--fonts FONT_DIR]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenFace.h"
#include "tools/gen/GenFile.h"
#include "tools/gen/GenManifest.h"
#include "tools/gen/GenPng.h"
#include "tools/gen/GenUiScenes.h"

namespace fs = std::filesystem;

namespace
{

// One animation as loaded from its PNG strip: frames sit side by side in one row, and rgba holds 4
// bytes per pixel with a row stride of width pixels.
struct Strip {
    std::string name;
    int frames = 1;
    int frameW = 0, frameH = 0;
    std::vector<uint8_t> rgba; // whole strip
    int width = 0;
};

// Reads <path>.png and <path>.kad from the data folder; fails if either is missing or the PNG does
// not decode.
bool LoadStrip(const fs::path& data, const GenManifestEntry& e, Strip& s)
{
    std::vector<uint8_t> png;
    std::string kad;
    if (!GenFile::readBytes(data / (e.path + ".png"), png) || !GenFile::readText(data / (e.path + ".kad"), kad))
        return false;
    int h = 0;
    if (!GenPng::decode(png, s.width, h, s.rgba))
        return false;
    size_t at = kad.find("frameCount=");
    // The 11 skipped characters are the length of "frameCount="; atoi stops at the first
    // non-digit. A missing key or a count below 1 gives 1 frame.
    s.frames = at == std::string::npos ? 1 : std::max(1, std::atoi(kad.c_str() + at + 11));
    // Integer division: a 100-pixel strip of 3 frames gives frames 33 wide, and the last column is
    // never shown.
    s.frameW = s.width / s.frames;
    s.frameH = h;
    s.name = e.name();
    return true;
}

// Copies one frame out of the strip as premultiplied colour.
GenImage Frame(const Strip& s, int frame)
{
    GenImage img(s.frameW, s.frameH);
    for (int y = 0; y < s.frameH; ++y)
        for (int x = 0; x < s.frameW; ++x) {
            // Pixel (x, y) of frame f is at column f * frameW + x of row y. Example: width 96,
            // frameW 32, frame 2, x 0, y 1 gives (96 + 64) * 4 = byte 640.
            const uint8_t* p = &s.rgba[(static_cast<size_t>(y) * s.width + frame * s.frameW + x) * 4];
            float a = p[3] / 255.0f;
            // Each channel is scaled by alpha: red 255 with alpha 128 becomes about 0.5 * 0.5 =
            // 0.25.
            img.setPremultiplied(x, y, p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a);
        }
    return img;
}

// The face draws into a GenImage, not onto a canvas, so the text goes onto a transparent layer the
// size of the canvas and is composited at (0, 0).
void Label(GenCanvas& c, const GenFace& face, double x, double baseline, const std::string& text, const GenColour& ink)
{
    GenImage layer(c.width(), c.height());
    face.draw(layer, static_cast<int>(x), static_cast<int>(baseline), text, ink);
    c.drawImage(layer, 0, 0);
}

// Draws 8-pixel grey squares behind a frame so transparent pixels show; the clip cuts the squares
// at the rectangle's edges. Example: h 20 draws rows at 0, 8 and 16, the last one cut to 4 pixels.
void Checker(GenCanvas& c, double x, double y, double w, double h)
{
    // save and restore undo both the clip and the square colour once the pattern is done.
    c.save();
    cairo_rectangle(c.cr(), x, y, w, h);
    cairo_clip(c.cr());
    for (int yy = 0; yy * 8 < h; ++yy)
        for (int xx = 0; xx * 8 < w; ++xx) {
            cairo_rectangle(c.cr(), x + xx * 8, y + yy * 8, 8, 8);
            c.source((xx + yy) % 2 ? GenColour::rgb(200, 200, 206) : GenColour::rgb(232, 232, 238));
            cairo_fill(c.cr());
        }
    c.restore();
}

// Encodes the canvas as PNG and hands the bytes to GenFile::writeIfChanged.
bool WritePage(const GenCanvas& page, const fs::path& file)
{
    return GenFile::writeIfChanged(file, GenPng::encode(page.image()));
}

// Packs one block per strip (a label line over its frames) left to right in rows, starting a new
// row when a block is too wide and a new page when it is too tall; returns the number of pages
// written.
int Sheets(const std::vector<Strip>& strips, const fs::path& out, const GenFace& face)
{
    const int pageW = 1800, pageH = 1400, gap = 6;
    int pageNo = 0;
    auto page = std::make_unique<GenCanvas>(pageW, pageH);
    int x = gap, y = gap, rowH = 0;
    // Writes the current page as sheetNN.png, numbered from 00, then starts a blank canvas with
    // the cursor back at the top left.
    auto flush = [&]() {
        char name[64];
        std::snprintf(name, sizeof name, "sheet%02d.png", pageNo++);
        WritePage(*page, out / name);
        page = std::make_unique<GenCanvas>(pageW, pageH);
        x = gap, y = gap, rowH = 0;
    };
    // Every new canvas needs this light background; flush leaves it unpainted, so fillBack follows
    // each flush.
    auto fillBack = [&]() {
        page->source(GenColour::rgb(250, 250, 252));
        cairo_paint(page->cr());
    };
    fillBack();
    for (const Strip& s : strips) {
        // Frames up to 100 x 240 are drawn at twice their size.
        const int scale = (s.frameW <= 100 && s.frameH <= 240) ? 2 : 1;
        const int fw = s.frameW * scale, fh = s.frameH * scale;
        // Each frame cell takes its width plus a 2-pixel gutter, and at least one frame goes in a
        // row. Example: 32-pixel frames doubled to 64 give 1788 / 66 = 27 a row, so 40 frames need
        // 2 rows.
        const int perRow = std::max(1, std::min(s.frames, (pageW - 2 * gap) / (fw + 2)));
        const int rows = (s.frames + perRow - 1) / perRow;
        // The block is at least 150 wide so the label line has room; the 16 added to the height is
        // that label line.
        const int blockW = std::max(perRow * (fw + 2), 150);
        const int blockH = 16 + rows * (fh + 2);
        // Too wide for what is left of the row: move to a new row below the tallest block of this
        // one.
        if (x + blockW > pageW - gap) {
            x = gap;
            y += rowH + gap;
            rowH = 0;
        }
        // Too tall for what is left of the page: write the page and start the block at the top of
        // a fresh one.
        if (y + blockH > pageH - gap) {
            flush();
            fillBack();
        }
        // The label baseline sits 11 pixels into the 16-pixel label line.
        Label(*page, face, x, y + 11,
              s.name + "  " + std::to_string(s.frames) + "x " + std::to_string(s.frameW) + "x" +
                  std::to_string(s.frameH),
              GenColour::rgb(20, 20, 40));
        for (int f = 0; f < s.frames; ++f) {
            // Frame f goes to column f % perRow and row f / perRow of the block's grid.
            int fx = x + (f % perRow) * (fw + 2), fy = y + 16 + (f / perRow) * (fh + 2);
            Checker(*page, fx, fy, fw, fh);
            page->save();
            page->translate(fx, fy);
            page->scale(scale, scale);
            cairo_pattern_set_filter(cairo_get_source(page->cr()), CAIRO_FILTER_NEAREST);
            GenImage img = Frame(s, f);
            // The frame is put on a temporary canvas so its cairo surface can be the paint source;
            // the translate and scale above place and enlarge it.
            GenCanvas tmp(s.frameW, s.frameH);
            tmp.drawImage(img, 0, 0);
            cairo_set_source_surface(page->cr(), cairo_get_target(tmp.cr()), 0, 0);
            // Nearest-neighbour filtering keeps the doubled pixels hard-edged instead of blurred.
            cairo_pattern_set_filter(cairo_get_source(page->cr()), CAIRO_FILTER_NEAREST);
            cairo_paint(page->cr());
            page->restore();
        }
        // The next block follows on the same row; rowH keeps the tallest block for the next row's
        // start.
        x += blockW + gap;
        rowH = std::max(rowH, blockH);
    }
    // The last page is always written, even if no block was placed on it, so an empty strip list
    // still gives one page.
    flush();
    return pageNo;
}

// ---- the mock play screen -------------------------------------------------

struct Mock {
    // Strips by name, so screens can ask for pictures by their animation names.
    std::map<std::string, Strip> strips;
    // Every mock is drawn at the 640 x 480 screen size.
    GenCanvas screen{640, 480};

    bool has(const std::string& n) const { return strips.count(n) != 0; }
    // A missing name draws nothing, so a mock still comes out without pictures the set lacks. The
    // frame wraps: frame 3 of a 2-frame strip draws frame 1.
    void put(const std::string& name, int frame, double x, double y, double alpha = 1.0)
    {
        auto it = strips.find(name);
        if (it == strips.end())
            return;
        screen.drawImage(Frame(it->second, frame % it->second.frames), x, y, alpha);
    }
    // A part of frame 0 (a ground page cell).
    void cell(const std::string& page, int slot, double x, double y)
    {
        auto it = strips.find(page);
        if (it == strips.end())
            return;
        // A ground page is read as 26 x 26 cells, 3 to a row: slot 4 is at (26, 26), slot 9 at (0,
        // 78).
        GenImage whole = Frame(it->second, 0);
        GenImage part(26, 26);
        part.copyFrom(whole, (slot % 3) * 26, (slot / 3) * 26, 26, 26, 0, 0);
        screen.drawImage(part, x, y);
    }
};

// The first animation whose name starts with the prefix (and holds the part).
std::string FirstNamed(const Mock& m, const std::string& prefix, const std::string& part = "")
{
    // The map is ordered by name, so this gives the alphabetically first match; an empty part
    // matches any name, and the empty result draws nothing in put.
    for (const auto& [name, strip] : m.strips)
        if (name.rfind(prefix, 0) == 0 && name.find(part) != std::string::npos)
            return name;
    return "";
}

// Draws the play screen of one world, 0 to 5: background, map area with ground, tiles and sprites,
// then the bars, rack, icons and texts around it, written to its own PNG.
void MockScreen(const std::vector<Strip>& strips, const fs::path& out, const fs::path& fontsDir, int world)
{
    static const char* const worlds[] = {"Earth", "Swamp", "Ice", "Crystal", "Air", "Fire"};
    const std::string W = worlds[world];
    Mock m;
    for (const Strip& s : strips)
        m.strips[s.name] = s;
    GenCanvas& c = m.screen;
    // A vertical gradient under everything shows where the background picture leaves gaps.
    c.linear(0, 0, 0, 480, GenColour::rgb(40, 70, 120), GenColour::rgb(20, 34, 64));
    cairo_paint(c.cr());
    m.put("gameUIBG", 0, 0, 0);
    m.put("frameTop", 0, 139, 79);
    // map: sea, then the rows of cells, then the things on them
    const int mapX = 140, mapY = 88, bw = 26, bh = 22;
    // The clip keeps sprites near the map's edges from covering the frame drawn around it.
    c.save();
    cairo_rectangle(c.cr(), 140, 84, 468, 356);
    cairo_clip(c.cr());
    m.put("bg" + W + "Sea", 0, 140, 88);
    m.put(FirstNamed(m, "bg" + W, "Lily"), 2, 140 + 3 * 26, 88 + 12 * 22);
    m.put(FirstNamed(m, "bg" + W, "Glint"), 3, 140 + 14 * 26, 88 + 3 * 22);
    // two islands and a word between them
    const char* rows[] = {"..................", "..................", "..aBbc............", "..dEef.....aBbc...",
                          "..gHhi.....dEef...", "...........gHhi...", "..................", "......aBbbbc......",
                          "......dEeeef......", "......gHhhhi......", "..................", ".................."};
    // Letters a to i pick the slots 0 to 8 of a 3 x 3 block of ground cells; B and H use the same
    // cells as b and h, E uses slot 9, and '.' draws no ground.
    auto slotOf = [](char ch) {
        switch (ch) {
        case 'a':
            return 0;
        case 'b':
            return 1;
        case 'B':
            return 1;
        case 'c':
            return 2;
        case 'd':
            return 3;
        case 'e':
            return 4;
        case 'E':
            return 9;
        case 'f':
            return 5;
        case 'g':
            return 6;
        case 'h':
            return 7;
        case 'H':
            return 7;
        case 'i':
            return 8;
        default:
            return -1;
        }
    };
    const std::string word = "RUNES";
    for (int r = 0; r < 12; ++r)
        for (int col = 0; col < 18; ++col) {
            int s = slotOf(rows[r][col]);
            // Example: row 3, column 6 gives x = 140 + 156 = 296 and y = 88 - 4 + 88 = 172.
            double x = mapX + col * bw, y = mapY - 4 + (r + 1) * bh;
            if (s >= 0)
                m.cell("ground" + W, s, x, y);
            // Row 3, columns 6 to 10, get five tiles spelling RUNES; col % 2 alternates the two
            // tile frames.
            if (r == 3 && col >= 6 && col < 11) {
                m.put("emptyTile0" + std::to_string(world), col % 2, x, y);
                GenFace face;
                if (face.open(fontsDir / "DejaVuSans-Bold.ttf", 16)) {
                    std::string l(1, word[static_cast<size_t>(col - 6)]);
                    GenImage layer(640, 480);
                    // x + 13 centres the letter on the 26-pixel tile; the ascender turns the
                    // tile's top into a baseline.
                    face.draw(layer, static_cast<int>(x) + 13 - face.measure(l) / 2,
                              static_cast<int>(y) + 2 + face.ascender(), l, GenColour::rgb(60, 40, 30));
                    c.drawImage(layer, 0, 0);
                }
            }
        }
    // Gives a cell's corner 4 pixels below the ground row's y; the sprites below are placed from
    // it.
    auto at = [&](int col, int row, double& x, double& y) {
        x = mapX + col * bw;
        y = mapY + (row + 1) * bh;
    };
    double x, y;
    at(3, 3, x, y);
    m.put(FirstNamed(m, "decor" + W, "Tree"), 0, x - 5, y - 40);
    at(4, 4, x, y);
    m.put("chestTreasure" + W, 1, x - 3, y - 16);
    at(13, 3, x, y);
    // a pet of the world in its jar
    static const char* const pets[] = {"Hedgehog", "Turtle", "Penguin", "Butterfly", "Owl", "Lizard"};
    m.put(std::string("potPet") + pets[world], 0, x - 15 + 4, y - 20 - 16);
    m.put("potSeal", 0, x - 15 + 16, y - 20 - 4);
    at(14, 5, x, y);
    m.put(FirstNamed(m, "decor" + W, "Rock"), 0, x - 3, y - 16);
    at(9, 9, x, y);
    {
        // the exit gate of a won map: its fires where the exit state puts them
        const double gx = x - 90, gy = y - 66;
        m.put("exitGate" + W, 0, gx, gy);
        const auto fire = m.strips.find("Begin&EndGateFire");
        // Without the fire strip both sizes are 0 and nothing is drawn for the fires.
        const int fw = fire == m.strips.end() ? 0 : fire->second.frameW;
        const int fh = fire == m.strips.end() ? 0 : fire->second.frameH;
        const double fires[2][3] = {{gx - fw + 50, gy - fh + 78, -5}, {gx - fw + 153, gy - fh + 78, 0}};
        for (const auto& f : fires) {
            m.put("gateFireReflect", 2, f[0] + f[2], f[1] + fh + 1);
            m.put("Begin&EndGateFire", 3, f[0], f[1]);
        }
    }
    at(7, 8, x, y);
    m.put("freeStone" + W, 3, x, y - 24);
    at(12, 7, x, y);
    m.put("olItem2xWord", 0, x, y - 4);
    at(4, 7, x, y);
    m.put("olItemGoldenCoin", 0, x, y - 4);
    at(15, 9, x, y);
    m.put(FirstNamed(m, "water" + W), 1, x - 3, y - 2);
    // the hero on the left island's edge, walking right
    at(5, 3, x, y);
    m.put("playerWalkRight", 2, x + 13 + 4 - 52, y + 11 + 4 - 78);
    // The clip ends here: the rack, gauge and pads lie outside the map area.
    c.restore();
    // rack, gauge, items, left pad
    for (int i = 0; i < 10; ++i) {
        double rx = 244 + i * 26;
        m.put("wordBarTileEmpty", 0, rx, 50);
        GenFace face;
        if (face.open(fontsDir / "DejaVuSans-Bold.ttf", 16)) {
            std::string l(1, "STONEMAGIC"[i]);
            GenImage layer(640, 480);
            face.draw(layer, static_cast<int>(rx) + 13 - face.measure(l) / 2, 52 + face.ascender(), l,
                      GenColour::rgb(90, 52, 20));
            c.drawImage(layer, 0, 0);
        }
    }
    m.put("guiStaminaGaugeL", 0, 346, 8);
    // Middle pieces fill the gauge every 10 pixels between its two caps; the fill below stops at
    // 518, so the gauge shows part full.
    for (int gx = 356; gx < 616; gx += 10)
        m.put("guiStaminaGaugeMid", 0, gx, 8);
    m.put("guiStaminaGaugeR", 0, 616, 8);
    for (int gx = 356; gx < 520; gx += 2)
        m.put("guiStaminaGauge", 0, gx, 17);
    // Sets with iconHammerStill get the full frame layout; otherwise the four item pictures stand
    // in for the buttons.
    if (m.has("iconHammerStill")) {
        const char* buttons[] = {"iconHammerStill", "iconClearOver", "iconMagicTileStill", "iconHintDisable"};
        for (int i = 0; i < 4; ++i)
            m.put(buttons[i], 0, 130 + i * 50, 4);
        m.put("guiMapLocked", 0, 285, 9);
        m.put("iconShuffleStill", 0, 212, 49);
        m.put("iconSubmitStill", 0, 508, 49);
        m.put("frameLeft", 0, 134, 84);
        m.put("frameRight", 0, 609, 84);
        m.put("frameBottom", 0, 139, 442);
        m.put("leftPadDicBook", 0, 14, 360);
        m.put("leftPadFeather", 0, 14, 358);
        m.put("leftPadMenuBTStill", 0, 20, 447);
        m.put("guiFrameSlideBarL", 0, 250, 452);
        for (int kx = 260; kx < 380; kx += 10)
            m.put("guiFrameSlideBarMid", 0, kx, 452);
        m.put("guiFrameSlideBarR", 0, 380, 452);
        m.put("iconPointTile", 1, 140 + 11 * 26, 88 + 4 * 22 - 4);
    } else {
        const char* icons[] = {"olItemHammer", "olItemClear", "olItemMagicTile", "olItemHintHat"};
        for (int i = 0; i < 4; ++i)
            m.put(icons[i], 0, 139 + i * 50, 13);
    }
    m.put("leftPadExit", 0, 7, 144);
    // World pictures are numbered from 1, so world 0 uses nameOfWorld_World01.
    m.put("nameOfWorld_World0" + std::to_string(world + 1), 0, 13, 103);
    m.put("nameOfWorld_ABC", 2, 13 + 84 + 3, 103);
    {
        GenFace score, counts, word;
        if (score.open(fontsDir / "DejaVuSans-Bold.ttf", 16) && counts.open(fontsDir / "DejaVuSans-Bold.ttf", 13) &&
            word.open(fontsDir / "DejaVuSans.ttf", 11)) {
            GenImage layer(640, 480);
            // Draws the text nine times in dark blue at every offset of a 3 x 3 square, then once
            // in white on top, for a one-pixel outline.
            auto outlined = [&](const GenFace& f, int x, int y, const std::string& t) {
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        f.draw(layer, x + dx, y + dy + f.ascender(), t, GenColour::rgb(12, 28, 52));
                f.draw(layer, x, y + f.ascender(), t, GenColour::rgb(255, 255, 255));
            };
            outlined(score, 64, 85, "1250");
            outlined(score, 58, 280, "1/4");
            const char* n[] = {"3", "2", "1"};
            for (int i = 0; i < 3; ++i)
                outlined(counts, 156 + i * 50, 32, n[i]);
            // The word is centred on x 63.
            word.draw(layer, 63 - word.measure("GLIMMER") / 2, 341 + word.ascender(), "GLIMMER",
                      GenColour::rgb(46, 34, 26));
            c.drawImage(layer, 0, 0);
        }
    }
    WritePage(c, out / ("mockPlayScreen" + W + ".png"));
}

// ---- mock pictures of the other screens ------------------------------------
// Each screen put together at 640 x 480 from the shipped pictures at the
// positions the windows give them, with the texts the code writes drawn in
// the DejaVu faces at the sizes of the font manifest.

struct Screen {
    // A Mock plus the font folder, with helpers that size, tile and label pictures as the other
    // screens need.
    Mock m;
    fs::path fonts;
    GenCanvas& c() { return m.screen; }

    void put(const std::string& name, int frame, double x, double y, double alpha = 1.0)
    {
        m.put(name, frame, x, y, alpha);
    }
    // Missing strips measure 0, so layouts built on them shift but still draw.
    int width(const std::string& name) const
    {
        auto it = m.strips.find(name);
        return it == m.strips.end() ? 0 : it->second.frameW;
    }
    int height(const std::string& name) const
    {
        auto it = m.strips.find(name);
        return it == m.strips.end() ? 0 : it->second.frameH;
    }
    // The dialog pad of columns x rows cells, as the pad sprite builds it.
    void pad(int cols, int rows, double x, double y)
    {
        // Every cell takes the size of the top-left piece. Example: 4 columns give L, Mid, Mid, R;
        // with 1 column only L is used.
        const int w = width("defaultPadBGTopL"), h = height("defaultPadBGTopL");
        for (int i = 0; i < cols; ++i)
            for (int j = 0; j < rows; ++j) {
                std::string col = i == 0 ? "L" : i == cols - 1 ? "R" : "Mid";
                std::string row = j == 0 ? "Top" : j == rows - 1 ? "Bottom" : "Mid";
                std::string name = "defaultPadBG" + row + col;
                // The bottom middle piece is looked up under the name the strip set gives it, with
                // a doubled B.
                if (name == "defaultPadBGBottomMid")
                    name = "defaultPadBGBBottomMid";
                put(name, 0, x + i * w, y + j * h);
            }
    }
    // A bar button of the given width with its label centred.
    void bar(const std::string& base, double x, double y, int w, const std::string& label, bool over = false)
    {
        const int lw = width(base + "L"), mw = width(base + "Mid"), rw = width(base + "R");
        put(base + "L", 0, x, y);
        // Middle pieces start after the left cap and repeat while short of the right cap; the
        // right cap is drawn last over any overlap.
        for (int mx = lw; mx < w - rw; mx += mw)
            put(base + "Mid", 0, x + mx, y);
        put(base + "R", 0, x + w - rw, y);
        // The label is centred on the bar, its top 8 pixels above the bar's middle; a hovered bar
        // gets yellow ink with a brown outline.
        text("sansBold", 13, over ? GenColour::rgb(255, 240, 160) : GenColour::rgb(255, 255, 255), true, x + w / 2.0,
             y + height(base + "L") / 2.0 - 8, label, 2, over ? GenColour::rgb(90, 42, 8) : GenColour::rgb(12, 28, 52));
    }
    // Text from (x, top): align 0 left, 1 right, 2 centred; lines split at "\n".
    void text(const std::string& style, int size, const GenColour& ink, bool outline, double x, double top,
              const std::string& t, int align = 0, const GenColour& ring = GenColour::rgb(12, 28, 52))
    {
        GenFace face;
        std::string file = GenFace::fileForStyle(style);
        // An unknown style or a font that will not open draws nothing.
        if (file.empty() || !face.open(fonts / file, size))
            return;
        GenImage layer(640, 480);
        size_t begin = 0;
        int line = 0;
        for (;;) {
            size_t end = t.find('\n', begin);
            std::string part = t.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
            int w = face.measure(part);
            // Example: centred text 50 wide at x 320 starts at 295; right-aligned, it ends at x.
            int lx = static_cast<int>(align == 1 ? x - w : align == 2 ? x - w / 2.0 : x);
            // Each line's baseline is the top plus the ascender plus one line height per earlier
            // line.
            int base = static_cast<int>(top) + face.ascender() + line * face.lineHeight();
            if (outline)
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        face.draw(layer, lx + dx, base + dy, part, ring);
            face.draw(layer, lx, base, part, ink);
            // A text ending in '\n' still draws one last empty line, which leaves no mark.
            if (end == std::string::npos)
                break;
            begin = end + 1;
            ++line;
        }
        c().drawImage(layer, 0, 0);
    }
    void dim(double alpha)
    {
        // Black at the given alpha over the whole canvas darkens what is already drawn beneath a
        // dialog.
        c().source(GenColour{0, 0, 0, static_cast<float>(alpha)});
        cairo_paint(c().cr());
    }
    void stars()
    {
        // Ten fixed spots, each star showing frame i, which put wraps if the strip has fewer
        // frames.
        const int xy[10][2] = {{40, 40},  {150, 22},  {300, 14}, {470, 26},  {600, 48},
                               {26, 180}, {612, 170}, {60, 420}, {330, 456}, {590, 430}};
        for (int i = 0; i < 10; ++i)
            put("guiHiScoresStar", i, xy[i][0], xy[i][1]);
    }
    void write(const fs::path& out, const std::string& name) { WritePage(c(), out / (name + ".png")); }
};

const GenColour kInk = GenColour::rgb(58, 42, 26);
const GenColour kWhite = GenColour::rgb(255, 255, 255);

// Draws the title screen with button selected shown in its 02 picture and all others in 01.
void MainMenu(Screen& s, int selected)
{
    s.put("splashBG", 0, 0, 0);
    const char* names[] = {"splashBtAdventure", "splashBtSurvival", "splashBtOption",
                           "splashBtHiScores",  "splashBtQuit",     "splashBtPlayerCreate"};
    // One position per entry of names, at the same index.
    const int pos[][2] = {{499, 104}, {503, 163}, {505, 219}, {390, 265}, {505, 279}, {445, 3}};
    for (int i = 0; i < 6; ++i)
        s.put(std::string(names[i]) + (i == selected ? "02" : "01"), 0, pos[i][0], pos[i][1]);
    s.put("splashOwl", 0, 504, 22);
    s.put("splashOwlBlink", 0, 540, 42);
    s.text("sansBold", 15, kWhite, true, 560, 80, "Robin", 2, GenColour::rgb(58, 32, 16));
}

// A property-set text of data/ as the game reads it: key=value; lines,
// ';' comment lines skipped.
std::map<std::string, std::string> DataTexts(const fs::path& file)
{
    // A missing file gives an empty map, so lookups simply fail.
    std::map<std::string, std::string> keys;
    std::string text;
    if (!GenFile::readText(file, text))
        return keys;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // The last line without a newline runs to the text's end; at then passes the size and the
        // loop stops.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        // The ';' is searched for from the '=' on, so the value ends at the first ';' after it.
        // Example: "12=Some text;" gives key "12", value "Some text".
        const size_t eq = line.find('='), semi = line.find(';', eq == std::string::npos ? 0 : eq);
        // Empty lines, ';' comments and lines without '=' or a closing ';' are skipped.
        if (line.empty() || line[0] == ';' || eq == std::string::npos || semi == std::string::npos)
            continue;
        keys[line.substr(0, eq)] = line.substr(eq + 1, semi - eq - 1);
    }
    return keys;
}

// A tip balloon as the message box lays it out: the text one line down
// (the first line is the icon's), wrapped at 290 pixels with the lines after
// a break indented 5 blanks, 15 pixels a line, on 16-pixel balloon pieces at
// least 25 x 3 wide; the topic icon centred on the first line, or drawn at
// its point with the unlocked mark. Its top-left corner at (x, y); its height.
struct TipIcon {
    // The key of the tip text in tips.kzc.
    int tip;
    const char* name;
    int frame;
    // Drawn icons go to their x, y point with the unlocked mark; the others are centred on the
    // first line and raised by lift.
    bool drawn;
    int x, y; // drawn icons: the point in the balloon
    int lift; // other icons: pixels above the first line
};

int TipBalloon(Screen& s, const GenFace& face, const std::string& tipText, const TipIcon& icon, double x, double y)
{
    // The leading newline leaves the first line empty for the icon; '^' in a tip is a line break.
    std::string text = "\n" + tipText + "\n";
    std::replace(text.begin(), text.end(), '^', '\n');
    std::vector<std::string> lines;
    std::string line, word;
    // Words end at a blank, a newline or the end (the extra '\0' pass). A word that would push the
    // line past 290 pixels starts an unindented line; a newline starts one indented 5 blanks.
    for (size_t i = 0; i <= text.size(); ++i) {
        const char ch = i < text.size() ? text[i] : '\0';
        if (ch != '\0' && ch != ' ' && ch != '\n') {
            word += ch;
            continue;
        }
        if (face.measure(line + word) > 290) {
            lines.push_back(line);
            line.clear();
        }
        line += word;
        word.clear();
        if (ch == ' ')
            line += ' ';
        else if (ch == '\n') {
            lines.push_back(line);
            line = "     ";
        }
    }
    // As the text ends in a newline, the last line is the 5-blank indent alone, which adds an
    // empty row at the bottom.
    lines.push_back(line);
    int width = 0;
    for (const std::string& l : lines)
        width = std::max(width, face.measure(l));
    const int lineHeight = 15;
    const int columns = std::max(25, width / 16 + 3),
              rows = std::max(3, static_cast<int>(lines.size()) * lineHeight / 16 + 1);
    // The grid is two cells larger each way for the border: corners, then edges, then the inner
    // background.
    for (int i = 0; i < columns + 2; ++i)
        for (int j = 0; j < rows + 2; ++j) {
            const bool left = i == 0, right = i == columns + 1, top = j == 0, bottom = j == rows + 1;
            const char* piece = top && left       ? "msgBoxBorderTopL"
                                : top && right    ? "msgBoxBorderTopR"
                                : bottom && left  ? "msgBoxBorderBottomL"
                                : bottom && right ? "msgBoxBorderBottomR"
                                : top             ? "msgBoxBorderHorTop"
                                : bottom          ? "msgBoxBorderHorBottom"
                                : left            ? "msgBoxBorderVerL"
                                : right           ? "msgBoxBorderVerR"
                                                  : "msgBoxBG";
            s.put(piece, 0, x + i * 16, y + j * 16);
        }
    std::string joined;
    for (const std::string& l : lines)
        joined += l + "\n";
    // The text starts one cell in from the top-left corner, inside the border; text splits it at
    // the newlines again.
    s.text("sans", 12, GenColour::rgb(16, 36, 60), false, x + 16, y + 16, joined);
    const int boxWidth = (columns + 2) * 16;
    if (icon.drawn) {
        s.put(icon.name, icon.frame, x + icon.x, y + icon.y);
        s.put("guiMapUnLocked", 0, x + 152, y + 31);
    } else {
        // Centred across the whole balloon, its top lift pixels above the first line's top.
        s.put(icon.name, icon.frame, x + boxWidth / 2 - s.width(icon.name) / 2, y + 16 - icon.lift);
    }
    // The balloon's height in pixels, so callers can stack balloons below one another.
    return (rows + 2) * 16;
}

// Draws each of the other screens as its own PNG, every one on a fresh Screen so no mock draws
// over another.
void MockScreens(const std::vector<Strip>& strips, const fs::path& out, const fs::path& fonts, const fs::path& data)
{
    // Each Screen gets its own copy of every strip and its own blank canvas.
    auto fresh = [&]() {
        auto s = std::make_unique<Screen>();
        for (const Strip& st : strips)
            s->m.strips[st.name] = st;
        s->fonts = fonts;
        return s;
    };
    {
        auto s = fresh();
        MainMenu(*s, 0);
        s->write(out, "mockMainMenu");
    }
    {
        // the player profiles over the title screen
        auto s = fresh();
        MainMenu(*s, 5);
        // The dialog sits in the middle of the screen; its parts are placed at fractions of W and
        // H.
        const int X = 192, Y = 144, W = 256, H = 192;
        s->pad(4, 3, X, Y);
        const int C = 4 * W / 5 - 40;
        const int bh = s->height("buttonBarSmallL");
        s->bar("buttonBarSmall", X + C, Y + H / 3 + bh / 2, 80, "ok");
        s->bar("buttonBarSmall", X + C, Y + H / 3 + 2 * H / 7 - bh / 2, 80, "delete", true);
        const int cw = s->width("buttonProfileCreateNewPlayerStill");
        s->put("buttonProfileCreateNewPlayerStill", 0, X + C - cw / 2, Y + H / 3 + 4 * H / 8);
        s->put("defaultPadProfileLine", 0, X + W / 2 - s->width("defaultPadProfileLine") / 2, Y + 4 * H / 5);
        const int nx = X + W / 10, ny = Y + 3 * H / 10 - 5;
        s->put("defaultPadProfileNameBG", 0, nx, ny);
        s->put("defaultPadProfileLine", 0, X + W / 2 - s->width("defaultPadProfileLine") / 2, Y + 3 * H / 12);
        const int mh = s->height("defaultPadProfileNameSelect");
        s->put("defaultPadProfileNameSelect", 0, nx + 2, ny + mh * 1);
        s->text("serifBold", 18, GenColour::rgb(122, 32, 16), false, X + W / 2, Y + H / 12, "Please Select Player", 2);
        const char* players[] = {"Mia", "Robin", "Theo"};
        for (int i = 0; i < 3; ++i)
            s->text("sansBold", 13, kInk, false, X + W / 6 + 3, ny + mh * i + mh / 2 - 5, players[i]);
        s->write(out, "mockProfile");
    }
    {
        // the options over the title screen
        auto s = fresh();
        MainMenu(*s, 2);
        const int X = 192, Y = 144, W = 256, H = 192;
        s->pad(4, 3, X, Y);
        s->text("serifBold", 18, GenColour::rgb(122, 32, 16), false, X + W / 2, Y + H / 10, "Options", 2);
        s->put("defaultPadProfileLine", 0, X + W / 2 - s->width("defaultPadProfileLine") / 2, Y + H * 4 / 20 + 4);
        const int lx = X + W / 8;
        const int tw = s->width("guiOptionBTLine"), th = s->height("guiOptionBTLine");
        const int sx = X + W * 4 / 6 - tw / 2, sy1 = Y + H * 3 / 10 - 4, sy2 = sy1 + H / 5 - 4;
        // Slider values count out of 1000 of the line's width: 800 on a 200-pixel line puts the
        // knob's centre 160 in.
        const int values[] = {800, 450};
        const char* knobs[] = {"guiOptionBTVolume", "guiOptionBTSFX"};
        const char* labels[] = {"music", "sfx"};
        for (int i = 0; i < 2; ++i) {
            const int sy = i == 0 ? sy1 : sy2;
            s->put("guiOptionBTLine", 0, sx, sy);
            const int kx = sx + values[i] * tw / 1000 - s->width(knobs[i]) / 2;
            s->put(knobs[i], 0, kx, sy + th / 2 - s->height(knobs[i]) / 2);
            s->text("sansBold", 13, kInk, false, lx, sy, labels[i]);
        }
        const int bx = X + W / 4 + 5, by = sy2 + H / 5 - 5;
        s->put("guiOptionCheckBox02", 0, bx, by);
        s->text("sansBold", 13, kInk, false, bx + s->width("guiOptionCheckBox02") + 10, by - 2, "full screen");
        s->put("optionCreditsBtStill", 0, lx - 2, Y + H - 53);
        s->bar("buttonBarSmall", X + W - 70 - 25, Y + H * 4 / 5 - 5, 70, "ok");
        s->write(out, "mockOptions");
    }
    {
        // the high scores, adventure table with a new entry
        auto s = fresh();
        s->put("defaultResultPad", 0, 0, 0);
        s->stars();
        const int fw = s->width("highScoreFace"), fh = s->height("highScoreFace");
        const int fx = 320 - fw / 2, fy = 240 - fh / 2 + 4;
        s->put("highScoreFace", 0, fx, fy);
        s->put("guiScreenHeadHiScores", 0, 320 - s->width("guiScreenHeadHiScores") / 2, 480 / 15);
        const int row0 = fy + fh * 4 / 18 + 2;
        // Row 0 sits at row0, and every later row fh * 3 / 20 further down plus one pixel.
        auto rowY = [&](int k) { return k == 0 ? row0 : row0 + fh * 3 * k / 20 + 1; };
        s->put("guiHiScoreHiLight", 0, fx + fw / 2 - s->width("guiHiScoreHiLight") / 2, rowY(1) - 9);
        const char* names[] = {"1. Robin", "2. Mia", "3. Theo", "4. Robin", "5. Mia"};
        const char* maps[] = {"3-B", "2-H", "2-C", "1-F", "1-D"};
        const char* scores[] = {"2480", "1975", "1520", " 980", " 415"};
        // the scores end where their head ends
        const int scoreRight = fx + fw * 31 / 36;
        for (int k = 0; k < 5; ++k) {
            s->text("sansBold", 15, kInk, false, fx + fw / 18, rowY(k), names[k]);
            s->text("sansBold", 15, kInk, false, fx + fw * 19 / 40, rowY(k), maps[k]);
            // The scores are right-aligned on scoreRight, so digits line up under the score head.
            s->text("sansBold", 15, kInk, false, scoreRight, rowY(k), scores[k], 1);
        }
        auto head = [&](const std::string& n, int x) { s->put(n, 0, x, fy + fh / 14 - s->height(n) / 2 + 4); };
        head("textNameHiScore", fx + fw / 18);
        head("textMapHiScore", fx + fw * 19 / 40);
        head("textScoreHiScore", scoreRight - s->width("textScoreHiScore"));
        int tx = fx;
        // The tabs follow each other by their widths; the adventure tab alone shows frame 0.
        s->put("tabAdventure", 0, tx, fy + fh - 2);
        tx += s->width("tabAdventure");
        s->put("tabSurvival", 1, tx, fy + fh - 2);
        tx += s->width("tabSurvival");
        s->put("tabLongWord", 1, tx, fy + fh - 2);
        s->bar("buttonBarSmall", 640 * 12 / 15, 480 * 13 / 15 - 4, 70, "ok");
        s->write(out, "mockHighScores");
    }
    {
        // the result of an adventure map with every objective and a record
        auto s = fresh();
        s->put("defaultResultPad", 0, 0, 0);
        s->stars();
        s->put("reBriefingFace", 0, 56, 107);
        s->put("reBriefingFaceMid", 0, 56, 252);
        s->put("reBriefingFaceDown", 0, 56, 292);
        s->put("guiPellanClearResult", 0, 440, 222);
        s->put("guiScreenHeadClearResult", 0, 320 - s->width("guiScreenHeadClearResult") / 2, 480 / 15);
        const int pw = s->width("reBriefingFace");
        s->put("guiHiScoreHiLight", 0, pw / 2 - s->width("guiHiScoreHiLight") / 2 + 56, 127 - 10);
        s->text("sansBold", 15, kInk, false, 88, 127, "Score           1860");
        s->text("sansBold", 15, kInk, false, 56 + pw - 14 - 10, 127, "points", 1);
        s->text("sansBold", 15, kInk, false, 88, 172, "Time used      00:04:37");
        s->text("sansBold", 15, kInk, false, 88, 211, "Longest word      LANTERN");
        s->text("sansBold", 15, kInk, false, 88, 252, "100% Completed Map");
        s->put("defaultPadNoPetsLeftBehind", 0, 398, 204);
        s->put("defaultPadStarSmall", 7, 340, 257);
        s->put("guiHiScoreNewHighScore", 0, 83, 294);
        s->put("guiHiScoreNewMapRecord", 0, 83, 329);
        s->put("addDecor04Crystal02", 3, 150, 300);
        s->put("leftPadDicBook", 0, 379, 307);
        s->put("leftPadFeather", 0, 379, 312);
        s->bar("buttonBarSmall", 640 * 12 / 15, 480 * 13 / 15 - 4, 70, "ok", true);
        s->write(out, "mockResult");
    }
    {
        // the world unlock over the result
        auto s = fresh();
        s->put("defaultResultPad", 0, 0, 0);
        s->stars();
        s->put("guiScreenHeadClearResult", 0, 320 - s->width("guiScreenHeadClearResult") / 2, 480 / 15);
        s->put("defaultPadStarBig", 0, 199, 91);
        s->put("defaultPadStarBigBlink", 3, 199 + 139, 91 + 44);
        s->text("sansBold", 13, kInk, false, 320, 282, "completed all objectives in this world.", 2);
        s->text("sansBold", 13, kInk, false, 320, 307, "bonus starting items in survival mode.", 2);
        const char* lines[] = {"hammer       x  1", "clear        x  0", "magic Tile   x  1", "hint hat     x  0"};
        const int ly[] = {335, 360, 386, 410};
        for (int i = 0; i < 4; ++i)
            s->text("sansBold", 13, kInk, false, 320, ly[i], lines[i], 2);
        s->bar("buttonBarSmall", 640 * 12 / 15, 480 * 13 / 15 - 4, 70, "ok");
        s->write(out, "mockWorldUnlock");
    }
    {
        // the credits
        auto s = fresh();
        s->put("defaultResultPad", 0, 0, 0);
        s->stars();
        s->put("guiPellanClearResult", 0, 440, 264);
        s->put("guiScreenHeadCredits", 0, 320 - s->width("guiScreenHeadCredits") / 2, 480 / 15);
        const char* heads[] = {"Programming", "Graphics", "Music", "Voice Acting"};
        const char* names[] = {"The Rune Isles team\nwith help from many friends", "Drawn in code with cairo",
                               "Synthesised note by note", "Spoken by a speech synthesiser"};
        const int hy[] = {113, 203, 273, 343};
        for (int i = 0; i < 4; ++i) {
            s->text("serifBold", 17, GenColour::rgb(124, 42, 14), false, 45, hy[i], heads[i]);
            s->text("sansBold", 15, kInk, false, 45, hy[i] + 22, names[i]);
        }
        s->write(out, "mockCredits");
    }
    {
        // the word book over the play screen
        auto s = fresh();
        s->put("gameUIBG", 0, 0, 0);
        s->put("leftPadExit", 0, 7, 144);
        s->put("bgEarthSea", 0, 140, 88);
        s->put("frameLeft", 0, 134, 84);
        s->put("frameRight", 0, 609, 84);
        s->put("frameBottom", 0, 139, 442);
        // 160 of 255 dims the play screen behind the book.
        s->dim(160 / 255.0);
        const int bx = 174, by = 116;
        s->put("wordHistoryBookBG", 0, bx, by);
        s->put("guiDictTxtWord01", 0, bx + 109 - s->width("guiDictTxtWord01") / 2, by + 18);
        s->put("guiDictTxtWord02", 0, bx + 308 - s->width("guiDictTxtWord02") / 2, by + 18);
        const char* words[] = {"LANTERN", "BRIDGE", "STONE", "MAGIC", "RUNES", "SEA", "TILE", "WORD"};
        for (int i = 0; i < 8; ++i)
            s->text("sans", 11, kInk, false, bx + 46 + 3, by + 46 + 15 * i + 1, words[i]);
        s->put("wordHistoryBookArrow", 0, bx + 46 - s->width("wordHistoryBookArrow") - 2, by + 46 + 6);
        s->text("sans", 11, kInk, false, bx + 225, by + 57,
                "LANTERN\n\nNoun\n- light in a transparent\n  protective case\n\nVerb\n- to light up with lanterns");
        s->text("sans", 11, kInk, false, bx + 176, by + 280, "1/1");
        s->text("sans", 11, kInk, false, bx + 374, by + 280, "1/1");
        s->put("wordHistoryArrowL", 0, bx + 56, by + 288);
        s->put("wordHistoryArrowR", 0, bx + 126, by + 288);
        s->put("wordHistoryArrowL", 0, bx + 253, by + 288);
        s->put("wordHistoryArrowOverR", 0, bx + 323, by + 288);
        s->put("guiDictPet", 0, bx + 289, by + 306);
        s->put("wordHistoryBookExit", 0, bx + 351, by + 306);
        s->write(out, "mockBook");
        // the pet page of the same book
        auto p = fresh();
        p->put("gameUIBG", 0, 0, 0);
        p->put("bgEarthSea", 0, 140, 88);
        p->dim(160 / 255.0);
        p->put("wordHistoryBookBG", 0, bx, by);
        p->put("guiDictTxtPet01", 0, bx + 109 - p->width("guiDictTxtPet01") / 2, by + 18);
        p->put("guiDictTxtPet02", 0, bx + 308 - p->width("guiDictTxtPet02") / 2, by + 18);
        p->put("guiDictBgPet", 0, bx + 234, by + 60);
        p->put("petBook05Pony", 0, bx + 308 - 64, by + 119 - 52);
        const char* pets[] = {"Plop", "Tibble", "????", "Bristle", "Clover", "Dapple", "????", "????"};
        for (int i = 0; i < 8; ++i)
            p->text("sans", 11, kInk, false, bx + 49, by + 46 + 15 * i + 1, pets[i]);
        // The arrow is on row 5, the row of the pet whose page the right side shows.
        p->put("wordHistoryBookArrow", 0, bx + 46 - p->width("wordHistoryBookArrow") - 2, by + 46 + 15 * 5 + 6);
        p->text("sans", 11, kInk, false, bx + 225, by + 183,
                "     Dapple is a spotted pony who\nguards the rune stone of the\nFlower Isles. She was trapped\nin "
                "the pot by the gate until\nPello solved the keyword.");
        p->text("sans", 11, kInk, false, bx + 176, by + 280, "1/2");
        p->text("sans", 11, kInk, false, bx + 374, by + 280, "1/1");
        p->put("wordHistoryArrowL", 0, bx + 56, by + 288);
        p->put("wordHistoryArrowR", 0, bx + 126, by + 288);
        p->put("wordHistoryArrowL", 0, bx + 253, by + 288);
        p->put("wordHistoryArrowR", 0, bx + 323, by + 288);
        p->put("guiDict", 0, bx + 289, by + 306);
        p->put("wordHistoryBookExit", 0, bx + 351, by + 306);
        p->write(out, "mockPetBook");
    }
    {
        // the in-game menu and its question
        auto s = fresh();
        s->put("gameUIBG", 0, 0, 0);
        s->put("bgEarthSea", 0, 140, 88);
        s->dim(160 / 255.0);
        const int X = 320 - 96, Y = 240 - 96;
        s->pad(3, 3, X, Y);
        const char* labels[] = {"Resume game", "Exit Map", "Restart Map", "Options", "How To Play", "Quit Game"};
        // Six buttons 180 wide, centred in the 192-pixel pad, 192 / 7 = 27 pixels apart; the
        // second is shown hovered.
        for (int i = 0; i < 6; ++i)
            s->bar("buttonBarBig", X + 96 - 90, Y + 192 / 6 + i * (192 / 7), 180, labels[i], i == 1);
        s->write(out, "mockInGameMenu");
        auto q = fresh();
        q->put("gameUIBG", 0, 0, 0);
        q->put("bgEarthSea", 0, 140, 88);
        q->dim(160 / 255.0);
        const int QX = 320 - 128, QY = 240 - 64;
        // The question pad is 4 x 2 cells, centred like the menu pad; its two buttons sit a
        // quarter and three quarters across it.
        q->pad(4, 2, QX, QY);
        q->text("sansBold", 13, kInk, false, 320, QY + 30, "Ending game.\nAre you sure?", 2);
        const int bh = q->height("buttonBarSmallL");
        q->bar("buttonBarSmall", QX + 64 - 40, QY + 96 - bh / 2, 80, "ok", true);
        q->bar("buttonBarSmall", QX + 192 - 40, QY + 96 - bh / 2, 80, "cancel");
        q->write(out, "mockQuestion");
    }
    {
        // the help pages
        auto s = fresh();
        s->put("splashBG", 0, 0, 0);
        s->dim(0.45);
        const int X = 64, Y = 48;
        s->pad(8, 6, X, Y);
        s->put("How2PlayHead", 0, X + 256 - s->width("How2PlayHead") / 2, Y + 54 - s->height("How2PlayHead"));
        s->put("How2PlayAdventure01", 0, X + 23, Y + 69);
        s->put("How2PlayTxtAdv", 0, X + 256 - s->width("How2PlayTxtAdv") / 2, Y + 69 - s->height("How2PlayTxtAdv"));
        s->put("How2PlayAdventure01Add01", 4, X + 30, Y + 43);
        const int nx = X + 512 * 6 / 7 - 4, ny = Y + 384 * 8 / 9;
        s->bar("buttonBarSmall", nx, ny, 70, "Next", true);
        s->bar("buttonBarSmall", nx - 80, ny, 70, "Back");
        s->bar("buttonBarSmall", X + 25, ny, 70, "Close");
        s->text("sansBold", 12, kInk, false, nx + 70 - 2, ny - 16, "1/2", 1);
        s->write(out, "mockHelp");
    }
    {
        // a story page and the cover
        auto s = fresh();
        s->put("storyBG", 0, 0, 0);
        s->put("storyPello", 0, 234, 97);
        s->text("sans", 12, GenColour::rgb(16, 36, 60), false, 226, 330,
                "     On the Flower Isles lived a young explorer\nnamed Pello, who loved words more than\nanything.");
        s->put("StoryBTBegin01", 0, 147, 439);
        s->put("StoryBTEnd01", 0, 200, 439);
        s->put("StoryBTClose01", 0, 351, 439);
        s->put("storyBTBack01", 0, 507, 439);
        s->put("storyBTNext02", 0, 555, 439);
        s->write(out, "mockStory");
        auto c = fresh();
        c->put("storyCover", 0, 0, 0);
        c->write(out, "mockStoryCover");
    }
    {
        // the map choice, adventure: world 2 chosen, map 2-C
        auto s = fresh();
        s->put("adventureMapBG", 0, 0, 0);
        s->put("guiMapFlag", 2, 375, 156);
        const int decor[][2] = {{88, 154},  {57, 285},  {227, 216}, {176, 329}, {454, 255},
                                {270, 394}, {477, 142}, {525, 361}, {413, 299}};
        const char* decorNames[] = {"mapSerpent", "mapOctopus",       "mapEatFlower", "mapCrystalBlink", "mapAirDragon",
                                    "mapWhale",   "mapMountainSteam", "mapCloud",     "mapRain"};
        for (int i = 0; i < 9; ++i)
            s->put(decorNames[i], i == 0 ? 4 : 0, decor[i][0], decor[i][1]);
        // the path to map 10 (world 1, sub-level C) as the game lays it from
        // the guide map: spots, the listed dots, and dots between two spots
        const std::map<std::string, std::string> guide = DataTexts(data / "res/const/guideMap.kzc");
        // Missing keys read as -1; a missing mapID:10 gives -1, so the loop below draws no path.
        auto key = [&](const std::string& k) {
            auto it = guide.find(k);
            return it == guide.end() ? -1 : std::atoi(it->second.c_str());
        };
        const int last = key("mapID:10");
        int spot = 0, lastX = 0, lastY = 0;
        bool afterSpot = false;
        // Entries with a non-zero State are path dots; the others are spots, numbered in order by
        // spot.
        for (int i = 0; i <= last; ++i) {
            const std::string n = std::to_string(i);
            const int x = key(n + "X"), y = key(n + "Y");
            if (key(n + "State") != 0) {
                s->put("smallDotPathMap", 0, x - 4, y - 4);
                afterSpot = false;
                continue;
            }
            if (afterSpot) {
                const int dx = x - lastX, dy = y - lastY;
                const int a = std::abs(dx), b = std::abs(dy), lo = std::min(a, b);
                // A distance estimate, the sum of the two sides less about 0.69 of the shorter
                // one, divided by 8: a gap of 80 across gives 10, made odd as 11.
                int m = (a + b - (lo >> 1) - (lo >> 2) + (lo >> 4)) / 8;
                // m is made odd; two spots at the same point give m = 1, the loop draws nothing,
                // and no division by zero happens.
                m += m % 2 == 0;
                // Dots at every second step from the third; the last lands on the next spot, which
                // its big dot covers.
                for (int k = 3; k <= m; k += 2)
                    s->put("smallDotPathMap", 0, lastX + k * dx / m - 4, lastY + k * dy / m - 4);
            }
            // Every 8 spots use the next big-dot strip: spots 0 to 7 use guiMapBigDot0, 8 to 15
            // guiMapBigDot1; spot 10 shows frame 3.
            s->put("guiMapBigDot" + std::to_string(spot / 8), spot == 10 ? 3 : 0, x - 9, y - 9);
            ++spot;
            lastX = x, lastY = y, afterSpot = true;
        }
        const auto& spots = GenUiScenes::mapSpots();
        s->put("guiMapMarker", 0, spots[10][0] - 12, spots[10][1] - 40);
        s->put("guiMapPatternBGPottery", 0, 40, 20);
        const int potW = s->width("buttonPot1MapStill");
        for (int i = 0; i < 6; ++i) {
            // The second pot is hovered, the first plain, the rest disabled under a lock.
            std::string look = i == 1 ? "Over" : i < 2 ? "Still" : "Disable";
            // Pots overlap: each starts seven eighths of a pot width less 3 pixels after the last.
            const int x = 640 / 19 + ((potW * 7) / 8 - 3) * i;
            s->put("buttonPot" + std::to_string(i + 1) + "Map" + look, 0, x, -1);
            if (i >= 2)
                s->put("guiMapLocked", 0, x + 12, -1 + 14);
            if (i == 1)
                s->put("guiMapBigArrow", 0, x + potW / 2 - 12, -1 + s->height("buttonPot1MapStill") + 6);
        }
        const int px = 640 / 16 + 2, py = 480 / 6 + 2;
        s->put("subLevelMapPadBG", 0, px, py);
        // Eight tile places 32 pixels apart: the first three lettered A to C (the first two
        // starred, the third marked), the rest inactive.
        for (int i = 0; i < 8; ++i) {
            const int tx = px + (26 + 6) * i + 2, ty = py + 2;
            if (i <= 2) {
                s->put("emptyTile01", i % 3, tx, ty);
                s->text("sansBold", 16, GenColour::rgb(52, 64, 28), false, tx + 13, ty + 1, std::string(1, 'A' + i), 2);
                if (i < 2)
                    s->put("guiMapIconStar", 0, tx + 17, ty - 2);
                if (i == 2)
                    s->put("iconIdentifiedMarker", 0, tx, ty - 32);
            } else {
                s->put("guiMapTileInactive", 0, tx, ty);
            }
        }
        s->text("sansBold", 13, kInk, false, 325, 30 - 15, "Reedy Bend");
        s->text("sans", 11, kInk, false, 325, 30,
                "Best Score:    Robin   1240 pts.\n       Frogs croak on the reeds. Build\nlong bridges over the murky "
                "water.");
        s->put("guiMapBtPlay01", 0, 515, 101);
        const int mh = s->height("buttonMainMenuMapStill");
        s->put("buttonMainMenuMapStill", 0, 640 / 14, 480 - 3 * mh / 2);
        s->put("guiMapBtHiScores01", 0, 640 * 16 / 20 + 10, 480 - 3 * mh / 2 + 3);
        s->put("guiMapBtStory01", 0, 614, 220);
        s->put("guiMapMode", 0, 320 - s->width("guiMapMode") / 2, 480 * 10 / 11);
        s->write(out, "mockMapChoice");
    }
    {
        // the map choice, survival
        auto s = fresh();
        s->put("adventureMapBG", 0, 0, 0);
        const auto& themes = GenUiScenes::themeSpots();
        // Only the first three theme spots are lit, the second on frame 7 beside the marker.
        for (int i = 0; i < 6; ++i)
            if (i < 3)
                s->put("guiBigSpotBlink" + std::to_string(i), i == 1 ? 7 : 0, themes[i][0] - 15, themes[i][1] - 15);
        s->put("guiMapMarker", 0, themes[1][0] - 12, themes[1][1] - 15 - 40 + 3);
        s->put("guiMapPatternBGPottery", 0, 40, 76);
        const int potW = s->width("buttonPot1MapStill");
        for (int i = 0; i < 6; ++i) {
            // Here three pots stay open, the second hovered; pots 4 to 6 are disabled and locked.
            std::string look = i == 1 ? "Over" : i < 3 ? "Still" : "Disable";
            const int x = 640 / 19 + ((potW * 7) / 8 - 3) * i;
            s->put("buttonPot" + std::to_string(i + 1) + "Map" + look, 0, x, 59 - 4);
            if (i >= 3)
                s->put("guiMapLocked", 0, x + 12, 55 + 14);
        }
        s->text("sansBold", 13, kInk, false, 180, 20, "CHOOSE A THEME", 2);
        s->text("sans", 11, kInk, false, 176, 40, "(Play Adventure Mode to unlock more.)", 2);
        s->text("sansBold", 13, kInk, false, 325, 15, "Swamp Drift");
        s->text("sans", 11, kInk, false, 325, 30, "       Misty water and soft banks.\nHow far can you go?");
        s->text("sansBold", 13, kInk, false, 325, 76, "Beginning Items");
        s->put("guiMapBeginningItem", 0, 327, 98);
        // One count per beginning item, at the x of its picture.
        const int cx[] = {349 + 46 + 46, 349 + 46, 349, 349 + 138};
        const char* counts[] = {"3", "1", "2", "0"};
        for (int i = 0; i < 4; ++i)
            s->text("sans", 11, kInk, false, cx[i], 103, counts[i]);
        s->put("guiMapBtPlay01", 0, 515, 101);
        const int mh = s->height("buttonMainMenuMapStill");
        s->put("buttonMainMenuMapStill", 0, 640 / 14, 480 - 3 * mh / 2);
        s->put("guiMapBtHiScores01", 0, 640 * 16 / 20 + 10, 480 - 3 * mh / 2 + 3);
        s->put("guiMapBtStory01", 0, 614, 220);
        s->put("guiMapMode", 1, 320 - s->width("guiMapMode") / 2, 480 * 10 / 11);
        s->write(out, "mockMapChoiceSurvival");
    }
    {
        // tip balloons with their topic icons, the tall ones and two of one line
        const std::map<std::string, std::string> tips = DataTexts(data / "res/const/tips.kzc");
        const TipIcon icons[] = {
            {0, "iconHammerHit", 0, false, 0, 0, 0},         {7, "freezeItem", 0, false, 0, 0, 0},
            {26, "iconHammerStill", 0, true, 139, 27, 0},    {29, "iconHintStill", 0, true, 135, 29, 0},
            {30, "buttonPot2MapStill", 0, true, 140, 17, 0}, {36, "leftPadDicBook", 0, false, 0, 0, 0},
            {42, "splashBtSurvival01", 0, false, 0, 0, 0},   {48, "defaultPadStarSmall", 1, false, 0, 0, 0},
            {14, "checkPointMileStone", 0, false, 0, 0, 5},  {46, "How2PlayLetterScore", 0, false, 0, 0, 0}};
        GenFace face;
        if (face.open(fonts / "DejaVuSans.ttf", 12)) {
            // Three balloons a page: ten icons give four pages, the last with one balloon.
            for (size_t page = 0; page * 3 < std::size(icons); ++page) {
                auto s = fresh();
                s->c().source(GenColour::rgb(232, 200, 140));
                cairo_paint(s->c().cr());
                double y = 4;
                for (size_t i = page * 3; i < std::min(std::size(icons), page * 3 + 3); ++i) {
                    auto it = tips.find(std::to_string(icons[i].tip));
                    // A tip missing from tips.kzc shows dots instead, so the balloon is still
                    // drawn.
                    y += TipBalloon(*s, face, it == tips.end() ? "....." : it->second, icons[i], 4, y) + 4;
                }
                s->write(out, "mockTipBalloons" + std::to_string(page + 1));
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    fs::path manifest, data, out, fonts = "/usr/share/fonts/truetype/dejavu";
    // Options are read in pairs; unknown ones are skipped, and a last option without a value is
    // ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--manifest")
            manifest = argv[i + 1];
        else if (a == "--data")
            data = argv[i + 1];
        else if (a == "--out")
            out = argv[i + 1];
        else if (a == "--fonts")
            fonts = argv[i + 1];
    }
    // The fonts folder has a default; the other three are required.
    if (manifest.empty() || data.empty() || out.empty()) {
        std::fprintf(stderr, "usage: %s --manifest FILE --data DATA_DIR --out FOLDER [--fonts FONT_DIR]\n", argv[0]);
        return 2;
    }
    std::string text, error;
    std::vector<GenManifestEntry> entries;
    if (!GenFile::readText(manifest, text) || !GenManifest::parse(text, entries, error)) {
        std::fprintf(stderr, "%s: cannot read the manifest %s\n", manifest.c_str(), error.c_str());
        return 1;
    }
    std::vector<Strip> strips;
    for (const GenManifestEntry& e : entries) {
        Strip s;
        // Every manifest entry must already be built in the data folder before any sheet is drawn.
        if (!LoadStrip(data, e, s)) {
            std::fprintf(stderr, "%s: not built yet\n", e.path.c_str());
            return 1;
        }
        strips.push_back(std::move(s));
    }
    GenFace face;
    // The 11-point face is for the sheet labels; the mocks open their own faces from the same
    // folder.
    if (!face.open(fonts / "DejaVuSans.ttf", 11))
        return 1;
    std::error_code ignored;
    fs::create_directories(out, ignored);
    int pages = Sheets(strips, out, face);
    // One mock per world, the six worlds that MockScreen's name tables hold.
    for (int world = 0; world < 6; ++world)
        MockScreen(strips, out, fonts, world);
    MockScreens(strips, out, fonts, data);
    std::printf("%d sheets, a mock play screen per world and mocks of the other screens in %s\n", pages, out.c_str());
    return 0;
}
