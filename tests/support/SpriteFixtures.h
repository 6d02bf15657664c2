#pragma once
// Small picture resources for engine tests, written into the test's folder:
// PNG images, "kad" animation definitions and a three-glyph "kfn" font.
// Header only: it needs the display back end's PNG writer, which not every
// test program links.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/PngEncode.h"
#include "tests/support/TempDir.h"

// Pixel words are red in the most significant byte, alpha in the least.
using PixelFunction = std::function<uint32_t(int32_t x, int32_t y)>;

inline void WritePng(const TempDir& dir, const std::string& relative, int32_t width, int32_t height,
                     const PixelFunction& pixel)
{
    std::vector<uint32_t> words(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            words[static_cast<size_t>(y) * width + x] = pixel(x, y);
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(words.data(), width, height, png));
    dir.write(relative, std::string(png.begin(), png.end()));
}

inline uint32_t SolidPixel(uint32_t rgb)
{
    return (rgb << 8) | 0xFF;
}

// "<base>.kad" with fileType png and the lines given, and "<base>.png".
inline void WriteAnim(const TempDir& dir, const std::string& base, int32_t width, int32_t height,
                      const std::string& kadLines, const PixelFunction& pixel)
{
    dir.write(base + ".kad", "fileType=png;\n" + kadLines);
    WritePng(dir, base + ".png", width, height, pixel);
}

// The test strip: 256 x 64, four frames of 64 x 64. Pixel (x, y) has red x,
// green y and blue 60 * frame; the top-left pixel of every frame is fully
// transparent, every other one opaque.
inline uint32_t StripPixel(int32_t x, int32_t y)
{
    const uint32_t frame = static_cast<uint32_t>(x / 64);
    const uint32_t alpha = (x % 64 == 0 && y == 0) ? 0 : 0xFF;
    return (static_cast<uint32_t>(x) << 24) | (static_cast<uint32_t>(y) << 16) | ((60 * frame) << 8) | alpha;
}

inline void WriteStrip(const TempDir& dir, const std::string& base, const std::string& kadLines)
{
    WriteAnim(dir, base, 256, 64, "frameCount=4;\n" + kadLines, StripPixel);
}

// Glyph colours of the test font: a red, b green, c blue.
constexpr uint32_t FONT_RED = 0xFF0000;
constexpr uint32_t FONT_GREEN = 0x00FF00;
constexpr uint32_t FONT_BLUE = 0x0000FF;

// A font "<name>" of three glyphs a, b and c, each 8 x 8, solid red, green
// and blue, with A, B, C widths 1, 6, 1; its image is the animation
// "<name>img". Written below res/fonts/.
inline void WriteFont(const TempDir& dir, const std::string& name)
{
    WriteAnim(dir, "res/fonts/" + name + "img", 24, 8, "", [](int32_t x, int32_t) {
        const uint32_t colours[] = {FONT_RED, FONT_GREEN, FONT_BLUE};
        return SolidPixel(colours[x / 8]);
    });
    std::string kfn = "idCount=3;\n";
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i) + ".";
        kfn += n + "char=" + std::to_string('a' + i) + ";\n";
        kfn += n + "posX=" + std::to_string(8 * i) + ";\n" + n + "posY=0;\n";
        kfn += n + "sizeX=8;\n" + n + "sizeY=8;\n";
        kfn += n + "abcA=1;\n" + n + "abcB=6;\n" + n + "abcC=1;\n";
    }
    kfn += "imageResource=" + name + "img;\n";
    dir.write("res/fonts/" + name + ".kfn", kfn);
}
