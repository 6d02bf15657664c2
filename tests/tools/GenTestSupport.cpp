/*
 * Finds the source tree, parses a one-line manifest, reads key=value; property text and decodes
 * PNG bytes into an RGBA Picture for pixel checks such as crops, uniform rows or columns and
 * mirror comparison. Entry and Decode record a test failure on bad input but still return a value,
 * so the test goes on.
 */
#include "tests/tools/GenTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

#include "tools/gen/GenPng.h"

namespace GenTest
{

std::filesystem::path SourceDir()
{
    const char* dir = std::getenv("KZ_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(".");
}

GenManifestEntry Entry(const std::string& line)
{
    std::vector<GenManifestEntry> entries;
    std::string error;
    EXPECT_TRUE(GenManifest::parse(line, entries, error)) << error;
    EXPECT_EQ(entries.size(), 1u);
    // On a failed parse an empty default entry is returned instead of reading past the vector.
    return entries.empty() ? GenManifestEntry{} : entries[0];
}

std::map<std::string, std::string> Properties(const std::string& text)
{
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ';')
            continue;
        size_t eq = line.find('=');
        // The value ends at the first ';' after '=': "a=b;c" gives a → "b". A repeated key keeps
        // its last value.
        size_t semi = line.find(';', eq);
        if (eq == std::string::npos || semi == std::string::npos)
            continue;
        out[line.substr(0, eq)] = line.substr(eq + 1, semi - eq - 1);
    }
    return out;
}

std::array<int, 4> Picture::at(int x, int y) const
{
    // Pixels lie row by row, four bytes each; x and y are not checked, so they must lie inside the
    // picture.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Picture Picture::crop(int x, int y, int w, int h) const
{
    Picture out;
    out.width = w;
    out.height = h;
    // The rectangle must lie wholly inside the source, as at does no bounds check.
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            for (int c : at(x + col, y + row))
                out.rgba.push_back(static_cast<uint8_t>(c));
    return out;
}

bool Picture::sameColumns() const
{
    for (int y = 0; y < height; ++y)
        for (int x = 1; x < width; ++x)
            if (at(x, y) != at(0, y))
                return false;
    return true;
}

bool Picture::sameRows() const
{
    for (int y = 1; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y) != at(x, 0))
                return false;
    return true;
}

Picture Decode(const std::vector<uint8_t>& png)
{
    Picture p;
    EXPECT_TRUE(GenPng::decode(png, p.width, p.height, p.rgba));
    return p;
}

int MirrorDifference(const Picture& a, const Picture& b, bool horizontal)
{
    if (a.width != b.width || a.height != b.height)
        return 256;
    int worst = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            auto pa = a.at(x, y);
            // Horizontal mirroring pairs column x with width-1-x: for width 4, column 0 meets 3
            // and 1 meets 2.
            auto pb = horizontal ? b.at(b.width - 1 - x, y) : b.at(x, b.height - 1 - y);
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(pa[c] - pb[c]));
        }
    }
    return worst;
}

} // namespace GenTest
