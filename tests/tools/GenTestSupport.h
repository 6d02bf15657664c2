#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/gen/GenManifest.h"

// Helpers of the data builder tests.
namespace GenTest
{
const char* const FONTS_DIR = "/usr/share/fonts/truetype/dejavu";
// The source tree, given by the build in $KZ_SOURCE_DIR; else the current folder.
std::filesystem::path SourceDir();

// The one entry of a one-line manifest (the test fails when it does not parse).
GenManifestEntry Entry(const std::string& line);

// key=value; lines of a property-set text (comment lines skipped).
std::map<std::string, std::string> Properties(const std::string& text);

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::array<int, 4> at(int x, int y) const;
    // The picture's rectangle x, y, w, h as its own picture.
    Picture crop(int x, int y, int w, int h) const;
    bool sameColumns() const;
    bool sameRows() const;
};
// Decodes PNG bytes (the test fails when they are not a PNG).
Picture Decode(const std::vector<uint8_t>& png);
// Largest channel difference between a picture and another one mirrored
// left to right (or top to bottom).
int MirrorDifference(const Picture& a, const Picture& b, bool horizontal);
} // namespace GenTest
