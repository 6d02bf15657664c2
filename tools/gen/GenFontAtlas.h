#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/gen/GenManifest.h"

// Bitmap fonts: one manifest entry becomes a font definition ("kfn"), the
// animation definition of its glyph picture and that picture (PNG), for the
// printable ASCII characters 32 to 126.
//
// Fields: size=px (required), image=NAME (required: the glyph picture's
// resource name, written beside the font), face=STYLE (default "sans", see
// GenFace), ink=#rrggbb (default black), outline=#rrggbb (one pixel),
// swap=c:U+hhhh[,...] (draws the character c with the glyph of that code
// point, e.g. "*:U+00D7" for a times sign), mask=c (draws c as the
// hidden-letter mark, a small blank tile), inside=yes|no (default no: yes
// moves a glyph that would ink left of its pen right, for texts centred in
// tight boxes).
//
// Every glyph cell is as high as the font's line (ascender + descender, plus
// the outline), so that the engine's line height, the size of the last
// glyph, is the same for every glyph; the A, B and C widths add up to the
// face's advance.
namespace GenFontAtlas
{
const int FIRST_CHAR = 32;
const int LAST_CHAR = 126;

struct Output {
    std::string fontDefinition;
    std::string imageName;
    std::string imageDefinition;
    std::vector<uint8_t> png;
};

bool render(const GenManifestEntry& entry, const std::filesystem::path& fontsDir, Output& out, std::string& error);
bool build(const GenManifestEntry& entry, const std::filesystem::path& fontsDir, const std::filesystem::path& dataDir,
           std::vector<std::filesystem::path>& written, std::string& error);
} // namespace GenFontAtlas
