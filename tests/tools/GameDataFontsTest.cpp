// The shipped fonts draw the marks the game's texts mean: the item labels'
// "*" as a times sign, the keyword's "@" as the hidden-letter tile. One of
// the few tests that read data/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/tools/GenTestSupport.h"
#include "tools/gen/GenFace.h"

namespace
{

// The A, B and C widths of one character of a shipped font.
struct Cell {
    int a = 0, b = 0, c = 0;
};

bool ReadCell(const std::string& font, char code, Cell& cell)
{
    std::ifstream in(GenTest::SourceDir() / "data/res/common/fonts" / (font + ".kfn"));
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, std::string> kfn = GenTest::Properties(text.str());
    for (int i = 0; kfn.count(std::to_string(i) + ".char"); ++i) {
        const std::string n = std::to_string(i) + ".";
        if (std::stoi(kfn[n + "char"]) == static_cast<unsigned char>(code)) {
            cell = {std::stoi(kfn[n + "abcA"]), std::stoi(kfn[n + "abcB"]), std::stoi(kfn[n + "abcC"])};
            return true;
        }
    }
    return false;
}

TEST(GameDataFontsTest, MarksAreDrawnAsWhatTheTextsMean)
{
    if (!std::filesystem::exists(GenTest::SourceDir() / "data/res/common/fonts/txtSubmitedItem.kfn"))
        GTEST_SKIP() << "the data target has not run";
    // "Coin *2": the item labels' font has the face's times sign at "*".
    GenFace face;
    ASSERT_TRUE(face.open(std::string(GenTest::FONTS_DIR) + "/DejaVuSans-Bold.ttf", 13));
    GenFace::Glyph times, star;
    ASSERT_TRUE(face.glyph(U'\u00D7', times));
    ASSERT_TRUE(face.glyph(U'*', star));
    Cell cell;
    ASSERT_TRUE(ReadCell("txtSubmitedItem", '*', cell));
    EXPECT_EQ(cell.b, times.width + 2);
    EXPECT_EQ(cell.a + cell.b + cell.c, times.advance);
    EXPECT_NE(times.width, star.width);

    // The keyword's hidden letter is a tile narrower than its letters.
    Cell mark, letter;
    ASSERT_TRUE(ReadCell("txtHangManPad", '@', mark));
    ASSERT_TRUE(ReadCell("txtHangManPad", 'N', letter));
    EXPECT_LT(mark.a + mark.b + mark.c, letter.a + letter.b + letter.c);
}

} // namespace
