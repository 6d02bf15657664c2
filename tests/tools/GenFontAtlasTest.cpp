/*
 * Checks the font atlas generator. Each test renders a manifest line through GenFontAtlas::render,
 * parses the font and image definitions into key maps and decodes the PNG. It then compares the
 * character cells against a GenFace opened on its own, or against a second render with one option
 * changed. Entry i always stands for character 32 + i. Other tests check that repeated renders
 * give identical bytes and that bad lines fail with an error naming the option.
 */
#include <gtest/gtest.h>

#include "tests/tools/GenTestSupport.h"
#include "tools/gen/GenFace.h"
#include "tools/gen/GenFontAtlas.h"

using GenTest::Entry;

namespace
{

// One render's results: kfn holds the font definition's keys, kad the image definition's keys,
// image the decoded PNG and imageName the name reported by the generator.
struct Font {
    std::map<std::string, std::string> kfn;
    std::map<std::string, std::string> kad;
    GenTest::Picture image;
    std::string imageName;

    // Reads the integer stored under "entry.key", e.g. get(33, "abcB") reads "33.abcB"; a missing
    // key yields an empty string, on which std::stoi throws.
    int get(int entry, const char* key) { return std::stoi(kfn[std::to_string(entry) + "." + key]); }
};

Font Render(const std::string& line)
{
    GenFontAtlas::Output out;
    std::string error;
    // A failed render is only a non-fatal expectation, so the Font is still built from whatever
    // out holds.
    EXPECT_TRUE(GenFontAtlas::render(Entry(line), GenTest::FONTS_DIR, out, error)) << error;
    return {GenTest::Properties(out.fontDefinition), GenTest::Properties(out.imageDefinition), GenTest::Decode(out.png),
            out.imageName};
}

// Highest alpha (channel index 3) over a w by h rectangle at x, y; an empty rectangle gives 0.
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
    // 95 cells cover codes 32 to 126, so the loop below stops at 95.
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
        // A cell is exactly as wide as the glyph's ink, abcB.
        EXPECT_EQ(font.get(i, "sizeX"), font.get(i, "abcB"));
        GenFace::Glyph g;
        ASSERT_TRUE(face.glyph(static_cast<unsigned char>(code), g));
        // A, B and C are the space before the ink, the ink and the space after it, so together
        // they must equal the face's advance.
        EXPECT_EQ(font.get(i, "abcA") + font.get(i, "abcB") + font.get(i, "abcC"), g.advance);
        int x = font.get(i, "posX"), y = font.get(i, "posY");
        int w = font.get(i, "sizeX"), h = font.get(i, "sizeY");
        // Every cell must lie wholly inside the atlas image, or the alpha scan would read outside
        // it.
        ASSERT_GE(x, 0);
        ASSERT_GE(y, 0);
        ASSERT_LE(x + w, font.image.width);
        ASSERT_LE(y + h, font.image.height);
        // The space cell must be fully transparent; every other cell needs a nearly opaque pixel,
        // above 200 of 255.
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
    // 'A' is code 65, so its entry is 65 - 32 = 33.
    int a = 'A' - 32;
    // The outline adds one pixel on each side: B grows by 2 and A shrinks by 1, so C must shrink
    // by 1 for the advance checked next to stay the same.
    EXPECT_EQ(outlined.get(a, "abcB"), plain.get(a, "abcB") + 2);
    EXPECT_EQ(outlined.get(a, "abcA"), plain.get(a, "abcA") - 1);
    EXPECT_EQ(outlined.get(a, "abcA") + outlined.get(a, "abcB") + outlined.get(a, "abcC"),
              plain.get(a, "abcA") + plain.get(a, "abcB") + plain.get(a, "abcC"));
    // The outline also adds a pixel above and below the cell.
    EXPECT_EQ(outlined.get(a, "sizeY"), plain.get(a, "sizeY") + 2);
    // The ink colour is baked in: the most opaque pixel of 'I' is red.
    int x = plain.get('I' - 32, "posX"), y = plain.get('I' - 32, "posY");
    // best starts with alpha 0, so the first pixel with any alpha replaces it, and on equal alpha
    // the first one found is kept.
    std::array<int, 4> best{};
    for (int row = y; row < y + plain.get('I' - 32, "sizeY"); ++row)
        for (int col = x; col < x + plain.get('I' - 32, "sizeX"); ++col)
            if (plain.image.at(col, row)[3] > best[3])
                best = plain.image.at(col, row);
    // #c00000 puts 0xc0, that is 192, in red and nothing in green or blue.
    EXPECT_EQ(best[0], 192);
    EXPECT_EQ(best[1], 0);
    EXPECT_EQ(best[2], 0);
}

TEST(GenFontAtlasTest, SameEntrySameBytes)
{
    GenFontAtlas::Output first, second;
    std::string error;
    // Both renders share one error string; it matters only when the assertion fails.
    ASSERT_TRUE(GenFontAtlas::render(Entry("f size=13 face=serifBold image=g"), GenTest::FONTS_DIR, first, error));
    ASSERT_TRUE(GenFontAtlas::render(Entry("f size=13 face=serifBold image=g"), GenTest::FONTS_DIR, second, error));
    EXPECT_EQ(first.png, second.png);
    EXPECT_EQ(first.fontDefinition, second.fontDefinition);
}

TEST(GenFontAtlasTest, BadEntriesAreRefused)
{
    // Each line is paired with a word its error must contain; the third case names the image the
    // same as the entry, f.
    const std::array<std::pair<const char*, const char*>, 13> cases = {{
        {"f image=g", "size"},
        {"f size=12", "image"},
        {"f size=12 image=f", "image"},
        {"f size=12 image=g face=comic", "face"},
        {"f size=12 image=g ink=red", "ink"},
        {"f size=12 image=g swap=*", "swap"},
        {"f size=12 image=g swap=*:00D7", "swap"},
        {"f size=12 image=g swap=*:U+XYZ", "swap"},
        {"f size=12 image=g swap=*:U+10FFFD", "no glyph"},
        {"f size=12 image=g mask=@@", "mask"},
        {"f size=12 image=g mask=\" \"", "mask"},
        {"f size=12 image=g swap=*:U+00D7 mask=*", "mask"},
        {"f size=12 image=g inside=maybe", "inside"},
    }};
    for (const auto& [line, reason] : cases) {
        SCOPED_TRACE(line);
        GenFontAtlas::Output out;
        std::string error;
        EXPECT_FALSE(GenFontAtlas::render(Entry(line), GenTest::FONTS_DIR, out, error));
        // The reason is searched for anywhere in the error, not matched in full.
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

// A font draws a character with another code point's glyph, or as the
// hidden-letter mark, and keeps every other cell and the code list as it was.
TEST(GenFontAtlasTest, SwappedAndMaskCharacters)
{
    // Both renders carry an outline, so expected ink widths are the glyph width plus 2.
    Font plain = Render("f size=14 face=sansBold outline=#000000 image=g");
    Font drawn = Render("f size=14 face=sansBold outline=#000000 swap=*:U+00D7 mask=@ image=g");
    ASSERT_EQ(drawn.kfn["idCount"], "95");
    GenFace face;
    ASSERT_TRUE(face.open(std::string(GenTest::FONTS_DIR) + "/DejaVuSans-Bold.ttf", 14));
    GenFace::Glyph times, star, capital;
    ASSERT_TRUE(face.glyph(U'\u00D7', times));
    ASSERT_TRUE(face.glyph(U'*', star));
    ASSERT_TRUE(face.glyph(U'H', capital));
    // The two glyphs must differ in height, otherwise a swapped '*' cell could not be told from a
    // plain one.
    ASSERT_NE(times.rows, star.rows);

    // '*' is code 42 and '@' is code 64, giving entries 10 and 32.
    const int s = '*' - 32, m = '@' - 32;
    EXPECT_EQ(drawn.get(s, "char"), '*');
    // The swapped cell keeps its code '*' but takes U+00D7's ink width, plus 2 for the outline,
    // and its advance.
    EXPECT_EQ(drawn.get(s, "abcB"), times.width + 2);
    EXPECT_EQ(drawn.get(s, "abcA") + drawn.get(s, "abcB") + drawn.get(s, "abcC"), times.advance);
    EXPECT_EQ(plain.get(s, "abcB"), star.width + 2);

    // The mark: narrower than the face's "@" and than a capital, and inked.
    EXPECT_EQ(drawn.get(m, "char"), '@');
    const int markAdvance = drawn.get(m, "abcA") + drawn.get(m, "abcB") + drawn.get(m, "abcC");
    EXPECT_LT(markAdvance, capital.advance);
    EXPECT_LT(markAdvance, plain.get(m, "abcA") + plain.get(m, "abcB") + plain.get(m, "abcC"));
    EXPECT_GT(
        MaxAlpha(drawn.image, drawn.get(m, "posX"), drawn.get(m, "posY"), drawn.get(m, "sizeX"), drawn.get(m, "sizeY")),
        200);
    // A bar on the baseline, as the keyword board shows a hidden letter
    // ("_"): nothing of it above the lower half of its line.
    EXPECT_EQ(MaxAlpha(drawn.image, drawn.get(m, "posX"), drawn.get(m, "posY"), drawn.get(m, "sizeX"),
                       drawn.get(m, "sizeY") / 2),
              0);

    // Every cell other than the two changed ones must match the plain render.
    for (int i = 0; i < 95; ++i) {
        if (i == s || i == m)
            continue;
        SCOPED_TRACE(i + 32);
        EXPECT_EQ(drawn.get(i, "abcB"), plain.get(i, "abcB"));
        EXPECT_EQ(drawn.get(i, "abcC"), plain.get(i, "abcC"));
    }
}

// With inside=yes no glyph inks left of its pen: the outlined "f" of the
// bold face would, and moves right by as much, keeping its advance.
TEST(GenFontAtlasTest, InsideKeepsTheInkRightOfThePen)
{
    Font loose = Render("f size=12 face=sansBold outline=#000000 image=g");
    Font inside = Render("f size=12 face=sansBold outline=#000000 inside=yes image=g");
    const int f = 'f' - 32;
    // Precondition: without inside=yes the outlined 'f' inks left of its pen, so the test really
    // moves a glyph.
    ASSERT_LT(loose.get(f, "abcA"), 0);
    for (int i = 0; i < 95; ++i) {
        SCOPED_TRACE(i + 32);
        // A is clamped at zero while B and the advance stay put, so any shift comes out of C.
        EXPECT_EQ(inside.get(i, "abcA"), std::max(loose.get(i, "abcA"), 0));
        EXPECT_EQ(inside.get(i, "abcB"), loose.get(i, "abcB"));
        EXPECT_EQ(inside.get(i, "abcA") + inside.get(i, "abcB") + inside.get(i, "abcC"),
                  loose.get(i, "abcA") + loose.get(i, "abcB") + loose.get(i, "abcC"));
    }
}
