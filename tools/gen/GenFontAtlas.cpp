/*
 * Turns one manifest entry into a bitmap font. render checks every field, opens the face and lays
 * out one cell per character from 32 to 126 in rows of a 256-pixel-wide atlas. It then draws each
 * glyph into a GenImage, outline first and then ink, and puts the PNG and two definition texts
 * into Output. Layout runs as a first pass, so the atlas height is known before any pixel is
 * drawn. build calls render and writes the three results beside the entry's path with
 * writeIfChanged.
 */
#include "tools/gen/GenFontAtlas.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "tools/gen/GenFace.h"
#include "tools/gen/GenFile.h"
#include "tools/gen/GenImage.h"
#include "tools/gen/GenPng.h"

namespace
{

// The only field names an entry may use; any other makes render fail.
const std::vector<std::string> kKeys = {"size", "image", "face", "ink", "outline", "swap", "mask", "inside"};
const int kAtlasWidth = 256;

// x and y place the cell in the atlas and w is its width there; a, b and c are the ABC widths
// written to the font definition.
struct Cell {
    int code = 0;
    int x = 0, y = 0, w = 0;
    int a = 0, b = 0, c = 0;
    GenFace::Glyph glyph;
};

bool ValidName(const std::string& name)
{
    if (name.empty())
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// "c:U+hhhh" pairs, comma-separated: the character c is drawn with the glyph
// of that code point.
bool ParseSwaps(const std::string& text, std::map<int, char32_t>& out)
{
    // Each comma-separated piece must start with one character followed by "U+"; a later pair for
    // the same character replaces an earlier one.
    for (const std::string& pair : GenManifest::split(text, ',')) {
        if (pair.size() < 5 || pair[1] != ':' || pair[2] != 'U' || pair[3] != '+')
            return false;
        const int code = static_cast<unsigned char>(pair[0]);
        if (code < GenFontAtlas::FIRST_CHAR || code > GenFontAtlas::LAST_CHAR)
            return false;
        const std::string hex = pair.substr(4);
        // At most six hex digits, so stoul cannot overflow; the size check already guarantees at
        // least one.
        if (hex.size() > 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return false;
        out[code] = static_cast<char32_t>(std::stoul(hex, nullptr, 16));
    }
    // A swap field that yields no pair is an error.
    return !out.empty();
}

// The hidden-letter mark: a short bar standing on the baseline, as the
// keyword board writes a hidden letter ("_" on its tile), narrower than a
// letter and apart from the next one, so that the letters still to find can
// be counted.
bool MaskGlyph(const GenFace& face, GenFace::Glyph& out)
{
    GenFace::Glyph capital;
    if (!face.glyph(U'H', capital) || capital.rows <= 0)
        return false;
    // Sizes come from the bitmap height h of the capital H: width is 0.6h rounded, at least 4, and
    // thickness h/5, at least 2; e.g. h = 12 gives w = 7 and thick = 2.
    const int h = capital.rows;
    const int w = std::max(4, (h * 6 + 5) / 10);
    const int thick = std::max(2, h / 5);
    out = GenFace::Glyph{};
    out.left = 1;
    // A top equal to the thickness puts the bar's bottom row directly above the baseline; the
    // advance leaves 3 more pixels after it.
    out.top = thick;
    out.width = w;
    out.rows = thick;
    out.advance = w + 3;
    out.coverage.assign(static_cast<size_t>(w) * thick, 0);
    // The two end columns get coverage 160 instead of 255, softening the ends of the bar.
    for (int y = 0; y < thick; ++y)
        for (int x = 0; x < w; ++x)
            out.coverage[static_cast<size_t>(y) * w + x] = x == 0 || x == w - 1 ? 160 : 255;
    return true;
}

} // namespace

namespace GenFontAtlas
{

bool render(const GenManifestEntry& e, const std::filesystem::path& fontsDir, Output& out, std::string& error)
{
    std::string unknown;
    if (!e.onlyKeys(kKeys, unknown)) {
        error = "unknown field '" + unknown + "'";
        return false;
    }
    int size = 0;
    if (!GenManifest::parseInt(e.get("size"), size) || size < 6 || size > 96) {
        error = "size must be 6 to 96 pixels";
        return false;
    }
    out.imageName = e.get("image");
    // The image name becomes a file name beside the font in build, so only letters, digits and '_'
    // are accepted.
    if (!ValidName(out.imageName) || out.imageName == e.name()) {
        error = "image must name the glyph picture (letters, digits, '_'), other than the font";
        return false;
    }
    std::string file = GenFace::fileForStyle(e.get("face", "sans"));
    if (file.empty()) {
        error = "unknown face '" + e.get("face") + "'";
        return false;
    }
    GenColour ink = GenColour::rgb(0, 0, 0);
    if (e.has("ink") && !GenColour::parse(e.get("ink"), ink)) {
        error = "ink is not a #rrggbb colour";
        return false;
    }
    GenColour outline;
    int o = 0;
    if (e.has("outline")) {
        if (!GenColour::parse(e.get("outline"), outline)) {
            error = "outline is not a #rrggbb colour";
            return false;
        }
        // The outline is always one pixel wide: o widens every inked cell by 2 and the line height
        // by 2.
        o = 1;
    }
    GenFace face;
    if (!face.open(fontsDir / file, size)) {
        error = "cannot open " + (fontsDir / file).string();
        return false;
    }
    std::map<int, char32_t> swaps;
    if (e.has("swap") && !ParseSwaps(e.get("swap"), swaps)) {
        error = "swap must list c:U+hhhh pairs of a printable character and a code point";
        return false;
    }
    int mask = -1;
    if (e.has("mask")) {
        const std::string m = e.get("mask");
        if (m.size() != 1 || m[0] < FIRST_CHAR + 1 || m[0] > LAST_CHAR || swaps.count(m[0])) {
            error = "mask must be one printable character other than the blank and the swapped ones";
            return false;
        }
        mask = m[0];
    }
    const std::string insideValue = e.get("inside", "no");
    if (insideValue != "yes" && insideValue != "no") {
        error = "inside must be yes or no";
        return false;
    }
    const bool inside = insideValue == "yes";
    // Every cell has this height: the face's line plus the outline above and below.
    const int cellH = face.lineHeight() + 2 * o;

    std::vector<Cell> cells;
    int penX = 0, penY = 0;
    for (int code = FIRST_CHAR; code <= LAST_CHAR; ++code) {
        Cell cell;
        cell.code = code;
        const auto swap = swaps.find(code);
        // The mask character is drawn by MaskGlyph; any other character uses its swap's code
        // point, or its own code when it has none.
        const char32_t shape = swap != swaps.end() ? swap->second : static_cast<char32_t>(code);
        const bool drawn = code == mask ? MaskGlyph(face, cell.glyph) : face.glyph(shape, cell.glyph);
        if (!drawn) {
            // Any missing glyph stops the whole font; the number shown is the code point looked
            // up, in decimal.
            error = "the face has no glyph for character " + std::to_string(shape);
            return false;
        }
        const GenFace::Glyph& g = cell.glyph;
        if (g.width == 0 || g.rows == 0) {
            // A blank: an empty cell as wide as the advance.
            cell.a = 0;
            // A blank keeps at least one pixel of width, so every cell takes atlas space.
            cell.b = std::max(g.advance, 1);
        } else {
            // The inked part starts o pixels before the bitmap so the outline fits; e.g. left = 1,
            // width = 6 and advance = 8 with an outline give a = 0, b = 8, c = 0.
            cell.a = g.left - o;
            cell.b = g.width + 2 * o;
            // A glyph that would ink left of its pen moves right, so that a
            // text's box, measured by the advances, holds its first glyph.
            if (inside && cell.a < 0)
                cell.a = 0;
        }
        // c takes whatever is left, so a + b + c equals the advance even when inside moved a or
        // the outline makes c negative.
        cell.c = g.advance - cell.a - cell.b;
        cell.w = cell.b;
        // A cell that would pass the right edge starts a new row one pixel below the previous
        // row's cells; within a row, cells are also kept one pixel apart.
        if (penX + cell.w > kAtlasWidth) {
            penX = 0;
            penY += cellH + 1;
        }
        cell.x = penX;
        cell.y = penY;
        penX += cell.w + 1;
        cells.push_back(std::move(cell));
    }

    // The height is the last row's top plus one cell, so the atlas is exactly as tall as the
    // layout.
    GenImage atlas(kAtlasWidth, penY + cellH);
    for (const Cell& cell : cells) {
        const GenFace::Glyph& g = cell.glyph;
        // The baseline sits o + ascender below the cell's top, and the glyph's first row is g.top
        // above it.
        int top = cell.y + o + face.ascender() - g.top;
        auto put = [&](int dx, int dy, const GenColour& colour) {
            for (int row = 0; row < g.rows; ++row) {
                // Only rows are clipped here; columns reach from cell.x to cell.x + b - 1, which
                // stays within the cell's width.
                int y = top + row + dy;
                if (y < cell.y || y >= cell.y + cellH)
                    continue; // stays inside its own cell
                for (int col = 0; col < g.width; ++col)
                    atlas.blend(cell.x + o + col + dx, y, colour,
                                g.coverage[static_cast<size_t>(row) * g.width + col] / 255.0f);
            }
        };
        // The outline is the glyph blended at its eight one-pixel offsets, drawn before the ink so
        // that the ink covers the glyph's own pixels.
        if (o > 0)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx != 0 || dy != 0)
                        put(dx, dy, outline);
        put(0, 0, ink);
    }
    out.png = GenPng::encode(atlas);
    if (out.png.empty()) {
        error = "the PNG could not be encoded";
        return false;
    }

    std::string& f = out.fontDefinition;
    f = "; Made by tools/makefonts from tools/gamedata/fonts.manifest: change the manifest, not this file.\n";
    f += "idCount=" + std::to_string(cells.size()) + ";\n";
    // Each character gets eight "index.key=value;" lines in cell order, so index i is character 32
    // + i, and every sizeY is the same cellH.
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        std::string n = std::to_string(i) + ".";
        f += n + "char=" + std::to_string(c.code) + ";\n";
        f += n + "posX=" + std::to_string(c.x) + ";\n";
        f += n + "posY=" + std::to_string(c.y) + ";\n";
        f += n + "sizeX=" + std::to_string(c.w) + ";\n";
        f += n + "sizeY=" + std::to_string(cellH) + ";\n";
        f += n + "abcA=" + std::to_string(c.a) + ";\n";
        f += n + "abcB=" + std::to_string(c.b) + ";\n";
        f += n + "abcC=" + std::to_string(c.c) + ";\n";
    }
    f += "imageResource=" + out.imageName + ";\n";

    std::string& d = out.imageDefinition;
    d = "; Made by tools/makefonts from tools/gamedata/fonts.manifest: change the manifest, not this file.\n";
    // The glyph picture is described as one still frame anchored at 0, 0.
    d += "fileType=png;\nframeCount=1;\nframeDelay=0;\nanchorX=0;\nanchorY=0;\nloopBeginFrame=0;\n";
    return true;
}

bool build(const GenManifestEntry& entry, const std::filesystem::path& fontsDir, const std::filesystem::path& dataDir,
           std::vector<std::filesystem::path>& written, std::string& error)
{
    Output out;
    if (!render(entry, fontsDir, out, error))
        return false;
    // The font keeps the entry's path plus ".kfn"; the picture and its definition use imageName in
    // the same folder, with ".png" and ".kad".
    std::filesystem::path font = dataDir / entry.path;
    std::filesystem::path image = font.parent_path() / out.imageName;
    if (!GenFile::writeIfChanged(font.string() + ".kfn", out.fontDefinition) ||
        !GenFile::writeIfChanged(image.string() + ".png", out.png) ||
        !GenFile::writeIfChanged(image.string() + ".kad", out.imageDefinition)) {
        error = "cannot write the files of " + font.string();
        return false;
    }
    // Paths are reported only after all three writes succeed, including files that were left
    // unchanged.
    written.push_back(font.string() + ".kfn");
    written.push_back(image.string() + ".png");
    written.push_back(image.string() + ".kad");
    return true;
}

} // namespace GenFontAtlas
