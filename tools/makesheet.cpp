// Contact sheets of the generated pictures: every animation of the art
// manifest with its frames side by side and its name, on a few PNG pages,
// and a mock of the play screen put together from the same pictures.
//   makesheet --manifest FILE --data DATA_DIR --out FOLDER [--fonts FONT_DIR]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/gen/GenCanvas.h"
#include "tools/gen/GenFace.h"
#include "tools/gen/GenFile.h"
#include "tools/gen/GenManifest.h"
#include "tools/gen/GenPng.h"

namespace fs = std::filesystem;

namespace
{

struct Strip {
    std::string name;
    int frames = 1;
    int frameW = 0, frameH = 0;
    std::vector<uint8_t> rgba; // whole strip
    int width = 0;
};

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
    s.frames = at == std::string::npos ? 1 : std::max(1, std::atoi(kad.c_str() + at + 11));
    s.frameW = s.width / s.frames;
    s.frameH = h;
    s.name = e.name();
    return true;
}

GenImage Frame(const Strip& s, int frame)
{
    GenImage img(s.frameW, s.frameH);
    for (int y = 0; y < s.frameH; ++y)
        for (int x = 0; x < s.frameW; ++x) {
            const uint8_t* p = &s.rgba[(static_cast<size_t>(y) * s.width + frame * s.frameW + x) * 4];
            float a = p[3] / 255.0f;
            img.setPremultiplied(x, y, p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a);
        }
    return img;
}

void Label(GenCanvas& c, const GenFace& face, double x, double baseline, const std::string& text, const GenColour& ink)
{
    GenImage layer(c.width(), c.height());
    face.draw(layer, static_cast<int>(x), static_cast<int>(baseline), text, ink);
    c.drawImage(layer, 0, 0);
}

void Checker(GenCanvas& c, double x, double y, double w, double h)
{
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

bool WritePage(const GenCanvas& page, const fs::path& file)
{
    return GenFile::writeIfChanged(file, GenPng::encode(page.image()));
}

int Sheets(const std::vector<Strip>& strips, const fs::path& out, const GenFace& face)
{
    const int pageW = 1800, pageH = 1400, gap = 6;
    int pageNo = 0;
    auto page = std::make_unique<GenCanvas>(pageW, pageH);
    int x = gap, y = gap, rowH = 0;
    auto flush = [&]() {
        char name[64];
        std::snprintf(name, sizeof name, "sheet%02d.png", pageNo++);
        WritePage(*page, out / name);
        page = std::make_unique<GenCanvas>(pageW, pageH);
        x = gap, y = gap, rowH = 0;
    };
    auto fillBack = [&]() {
        page->source(GenColour::rgb(250, 250, 252));
        cairo_paint(page->cr());
    };
    fillBack();
    for (const Strip& s : strips) {
        const int scale = (s.frameW <= 100 && s.frameH <= 240) ? 2 : 1;
        const int fw = s.frameW * scale, fh = s.frameH * scale;
        const int perRow = std::max(1, std::min(s.frames, (pageW - 2 * gap) / (fw + 2)));
        const int rows = (s.frames + perRow - 1) / perRow;
        const int blockW = std::max(perRow * (fw + 2), 150);
        const int blockH = 16 + rows * (fh + 2);
        if (x + blockW > pageW - gap) {
            x = gap;
            y += rowH + gap;
            rowH = 0;
        }
        if (y + blockH > pageH - gap) {
            flush();
            fillBack();
        }
        Label(*page, face, x, y + 11,
              s.name + "  " + std::to_string(s.frames) + "x " + std::to_string(s.frameW) + "x" +
                  std::to_string(s.frameH),
              GenColour::rgb(20, 20, 40));
        for (int f = 0; f < s.frames; ++f) {
            int fx = x + (f % perRow) * (fw + 2), fy = y + 16 + (f / perRow) * (fh + 2);
            Checker(*page, fx, fy, fw, fh);
            page->save();
            page->translate(fx, fy);
            page->scale(scale, scale);
            cairo_pattern_set_filter(cairo_get_source(page->cr()), CAIRO_FILTER_NEAREST);
            GenImage img = Frame(s, f);
            GenCanvas tmp(s.frameW, s.frameH);
            tmp.drawImage(img, 0, 0);
            cairo_set_source_surface(page->cr(), cairo_get_target(tmp.cr()), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(page->cr()), CAIRO_FILTER_NEAREST);
            cairo_paint(page->cr());
            page->restore();
        }
        x += blockW + gap;
        rowH = std::max(rowH, blockH);
    }
    flush();
    return pageNo;
}

// ---- the mock play screen -------------------------------------------------

struct Mock {
    std::map<std::string, Strip> strips;
    GenCanvas screen{640, 480};

    bool has(const std::string& n) const { return strips.count(n) != 0; }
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
        GenImage whole = Frame(it->second, 0);
        GenImage part(26, 26);
        part.copyFrom(whole, (slot % 3) * 26, (slot / 3) * 26, 26, 26, 0, 0);
        screen.drawImage(part, x, y);
    }
};

// The first animation whose name starts with the prefix (and holds the part).
std::string FirstNamed(const Mock& m, const std::string& prefix, const std::string& part = "")
{
    for (const auto& [name, strip] : m.strips)
        if (name.rfind(prefix, 0) == 0 && name.find(part) != std::string::npos)
            return name;
    return "";
}

void MockScreen(const std::vector<Strip>& strips, const fs::path& out, const fs::path& fontsDir, int world)
{
    static const char* const worlds[] = {"Earth", "Swamp", "Ice", "Crystal", "Air", "Fire"};
    const std::string W = worlds[world];
    Mock m;
    for (const Strip& s : strips)
        m.strips[s.name] = s;
    GenCanvas& c = m.screen;
    c.linear(0, 0, 0, 480, GenColour::rgb(40, 70, 120), GenColour::rgb(20, 34, 64));
    cairo_paint(c.cr());
    m.put("gameUIBG", 0, 0, 0);
    m.put("frameTop", 0, 139, 79);
    // map: sea, then the rows of cells, then the things on them
    const int mapX = 140, mapY = 88, bw = 26, bh = 22;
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
            double x = mapX + col * bw, y = mapY - 4 + (r + 1) * bh;
            if (s >= 0)
                m.cell("ground" + W, s, x, y);
            if (r == 3 && col >= 6 && col < 11) {
                m.put("emptyTile0" + std::to_string(world), col % 2, x, y);
                GenFace face;
                if (face.open(fontsDir / "DejaVuSans-Bold.ttf", 16)) {
                    std::string l(1, word[static_cast<size_t>(col - 6)]);
                    GenImage layer(640, 480);
                    face.draw(layer, static_cast<int>(x) + 13 - face.measure(l) / 2,
                              static_cast<int>(y) + 2 + face.ascender(), l, GenColour::rgb(60, 40, 30));
                    c.drawImage(layer, 0, 0);
                }
            }
        }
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
    m.put("potPetFrog", 0, x - 15 + 4, y - 20 - 16);
    m.put("potSeal", 0, x - 15 + 16, y - 20 - 4);
    at(14, 5, x, y);
    m.put(FirstNamed(m, "decor" + W, "Rock"), 0, x - 3, y - 16);
    at(9, 9, x, y);
    m.put("exitGate" + W, 0, x - 30, y - 52);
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
    for (int gx = 356; gx < 616; gx += 10)
        m.put("guiStaminaGaugeMid", 0, gx, 8);
    m.put("guiStaminaGaugeR", 0, 616, 8);
    for (int gx = 356; gx < 520; gx += 2)
        m.put("guiStaminaGauge", 0, gx, 17);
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
    m.put("nameOfWorld_World0" + std::to_string(world + 1), 0, 13, 103);
    m.put("nameOfWorld_ABC", 2, 13 + 84 + 3, 103);
    {
        GenFace score, counts, word;
        if (score.open(fontsDir / "DejaVuSans-Bold.ttf", 16) && counts.open(fontsDir / "DejaVuSans-Bold.ttf", 13) &&
            word.open(fontsDir / "DejaVuSans.ttf", 11)) {
            GenImage layer(640, 480);
            auto outlined = [&](const GenFace& f, int x, int y, const std::string& t) {
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        f.draw(layer, x + dx, y + dy + f.ascender(), t, GenColour::rgb(12, 28, 52));
                f.draw(layer, x, y + f.ascender(), t, GenColour::rgb(255, 255, 255));
            };
            outlined(score, 64, 85, "1250");
            outlined(score, 58, 289, "01/04");
            const char* n[] = {"3", "2", "1"};
            for (int i = 0; i < 3; ++i)
                outlined(counts, 156 + i * 50, 32, n[i]);
            word.draw(layer, 63 - word.measure("GLIMMER") / 2, 341 + word.ascender(), "GLIMMER",
                      GenColour::rgb(46, 34, 26));
            c.drawImage(layer, 0, 0);
        }
    }
    WritePage(c, out / ("mockPlayScreen" + W + ".png"));
}

} // namespace

int main(int argc, char** argv)
{
    fs::path manifest, data, out, fonts = "/usr/share/fonts/truetype/dejavu";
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
        if (!LoadStrip(data, e, s)) {
            std::fprintf(stderr, "%s: not built yet\n", e.path.c_str());
            return 1;
        }
        strips.push_back(std::move(s));
    }
    GenFace face;
    if (!face.open(fonts / "DejaVuSans.ttf", 11))
        return 1;
    std::error_code ignored;
    fs::create_directories(out, ignored);
    int pages = Sheets(strips, out, face);
    for (int world = 0; world < 6; ++world)
        MockScreen(strips, out, fonts, world);
    std::printf("%d sheets and a mock play screen per world in %s\n", pages, out.c_str());
    return 0;
}
