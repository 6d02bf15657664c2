#pragma once
// A monospaced test font: every printable ASCII character (space included)
// is a glyph of the same width and height, so text widths are easy to count.
// Header only, like SpriteFixtures.h.

#include <string>

#include "tests/support/SpriteFixtures.h"

// Font "<name>" below res/fonts/: glyphs glyphWidth x lineHeight, solid ink,
// A and C widths 0, so a text is glyphWidth pixels per character.
inline void WriteMonoFont(const TempDir& dir, const std::string& name, int glyphWidth, int lineHeight,
                          uint32_t ink = 0x000000)
{
    WriteAnim(dir, "res/fonts/" + name + "img", glyphWidth, lineHeight, "",
              [ink](int32_t, int32_t) { return SolidPixel(ink); });
    std::string kfn;
    int count = 0;
    for (int c = 32; c < 127; ++c, ++count) {
        const std::string n = std::to_string(count) + ".";
        kfn += n + "char=" + std::to_string(c) + ";\n" + n + "posX=0;\n" + n + "posY=0;\n";
        kfn += n + "sizeX=" + std::to_string(glyphWidth) + ";\n" + n + "sizeY=" + std::to_string(lineHeight) + ";\n";
        kfn += n + "abcA=0;\n" + n + "abcB=" + std::to_string(glyphWidth) + ";\n" + n + "abcC=0;\n";
    }
    kfn = "idCount=" + std::to_string(count) + ";\n" + kfn + "imageResource=" + name + "img;\n";
    dir.write("res/fonts/" + name + ".kfn", kfn);
}
