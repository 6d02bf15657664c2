#include <gtest/gtest.h>

#include "tests/tools/GenTestSupport.h"
#include "tools/gen/GenFace.h"
#include "tools/gen/GenFontAtlas.h"

using GenTest::Entry;

namespace
{

struct Font {
    std::map<std::string, std::string> kfn;
    std::map<std::string, std::string> kad;
    GenTest::Picture image;
    std::string imageName;

    int get(int entry, const char* key) { return std::stoi(kfn[std::to_string(entry) + "." + key]); }
};

Font Render(const std::string& line)
{
    GenFontAtlas::Output out;
    std::string error;
    EXPECT_TRUE(GenFontAtlas::render(Entry(line), GenTest::FONTS_DIR, out, error)) << error;
    return {GenTest::Properties(out.fontDefinition), GenTest::Properties(out.imageDefinition), GenTest::Decode(out.png),
            out.imageName};
}

int MaxAlpha(const GenTest::Picture& p, int x, int y, int w, int h)
{
    int best = 0;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col)
            best = std::max(best, p.at(col, row)[3]);
    return best;
}

} // namespace

TEST(GenFontAtlasTest, GlyphsMatchTheFace)
{
    Font font = Render("res/fonts/body size=14 face=sans image=bodyGlyphs");
    ASSERT_EQ(font.kfn["idCount"], "95");
    EXPECT_EQ(font.kfn["imageResource"], "bodyGlyphs");
    EXPECT_EQ(font.kad["fileType"], "png");
    EXPECT_EQ(font.kad["frameCount"], "1");

    GenFace face;
    ASSERT_TRUE(face.open(std::string(GenTest::FONTS_DIR) + "/DejaVuSans.ttf", 14));
    for (int i = 0; i < 95; ++i) {
        int code = 32 + i;
        SCOPED_TRACE(code);
        EXPECT_EQ(font.get(i, "char"), code);
        // Every cell is one line high, so the last glyph read gives the line height.
        EXPECT_EQ(font.get(i, "sizeY"), face.lineHeight());
        EXPECT_EQ(font.get(i, "sizeX"), font.get(i, "abcB"));
        GenFace::Glyph g;
        ASSERT_TRUE(face.glyph(static_cast<unsigned char>(code), g));
        EXPECT_EQ(font.get(i, "abcA") + font.get(i, "abcB") + font.get(i, "abcC"), g.advance);
        int x = font.get(i, "posX"), y = font.get(i, "posY");
        int w = font.get(i, "sizeX"), h = font.get(i, "sizeY");
        ASSERT_GE(x, 0);
        ASSERT_GE(y, 0);
        ASSERT_LE(x + w, font.image.width);
        ASSERT_LE(y + h, font.image.height);
        if (code == ' ')
            EXPECT_EQ(MaxAlpha(font.image, x, y, w, h), 0);
        else
            EXPECT_GT(MaxAlpha(font.image, x, y, w, h), 200);
    }
}

TEST(GenFontAtlasTest, InkAndOutline)
{
    Font plain = Render("f size=12 ink=#c00000 image=fGlyphs");
    Font outlined = Render("f size=12 ink=#c00000 outline=#ffffff image=fGlyphs");
    int a = 'A' - 32;
    EXPECT_EQ(outlined.get(a, "abcB"), plain.get(a, "abcB") + 2);
    EXPECT_EQ(outlined.get(a, "abcA"), plain.get(a, "abcA") - 1);
    EXPECT_EQ(outlined.get(a, "abcA") + outlined.get(a, "abcB") + outlined.get(a, "abcC"),
              plain.get(a, "abcA") + plain.get(a, "abcB") + plain.get(a, "abcC"));
    EXPECT_EQ(outlined.get(a, "sizeY"), plain.get(a, "sizeY") + 2);
    // The ink colour is baked in: the most opaque pixel of 'I' is red.
    int x = plain.get('I' - 32, "posX"), y = plain.get('I' - 32, "posY");
    std::array<int, 4> best{};
    for (int row = y; row < y + plain.get('I' - 32, "sizeY"); ++row)
        for (int col = x; col < x + plain.get('I' - 32, "sizeX"); ++col)
            if (plain.image.at(col, row)[3] > best[3])
                best = plain.image.at(col, row);
    EXPECT_EQ(best[0], 192);
    EXPECT_EQ(best[1], 0);
    EXPECT_EQ(best[2], 0);
}

TEST(GenFontAtlasTest, SameEntrySameBytes)
{
    GenFontAtlas::Output first, second;
    std::string error;
    ASSERT_TRUE(GenFontAtlas::render(Entry("f size=13 face=serifBold image=g"), GenTest::FONTS_DIR, first, error));
    ASSERT_TRUE(GenFontAtlas::render(Entry("f size=13 face=serifBold image=g"), GenTest::FONTS_DIR, second, error));
    EXPECT_EQ(first.png, second.png);
    EXPECT_EQ(first.fontDefinition, second.fontDefinition);
}

TEST(GenFontAtlasTest, BadEntriesAreRefused)
{
    const std::array<std::pair<const char*, const char*>, 5> cases = {{
        {"f image=g", "size"},
        {"f size=12", "image"},
        {"f size=12 image=f", "image"},
        {"f size=12 image=g face=comic", "face"},
        {"f size=12 image=g ink=red", "ink"},
    }};
    for (const auto& [line, reason] : cases) {
        SCOPED_TRACE(line);
        GenFontAtlas::Output out;
        std::string error;
        EXPECT_FALSE(GenFontAtlas::render(Entry(line), GenTest::FONTS_DIR, out, error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}
