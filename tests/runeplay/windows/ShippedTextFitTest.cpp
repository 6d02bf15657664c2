// The shipped texts against the pads and boxes they are drawn in, measured
// with the shipped fonts: the longest real tip, map name and description,
// keyword, credit line and pet name each stays inside its box, and wrapping
// adds no empty line. One of the few tests that read data/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZPropertySet.h"
#include "runeplay/core/TUtility.h"
#include "tests/runeplay/states/ShippedGameSupport.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestScreen.h"

namespace
{

namespace fs = std::filesystem;

// The boxes, as the screens lay them out.
// The tip balloon wraps at 290 pixels with 5 blanks after each line break.
constexpr int32_t TIP_WIDTH = 290;
constexpr int32_t TIP_INDENT = 5;
// The map choice's parchment, a scroll from y 6 to 98 that ends at x 632:
// the name stands a line above the description, which starts at (340, 30)
// with its best score and then 7 blanks before the description's first
// word. In survival the description ends above "Beginning Items" at y 76.
constexpr int32_t MAP_TEXT_X = 340;
constexpr int32_t MAP_TEXT_Y = 30;
constexpr int32_t PARCHMENT_TOP = 6;
constexpr int32_t PARCHMENT_BOTTOM = 98;
constexpr int32_t PARCHMENT_RIGHT = 632;
constexpr int32_t ITEMS_CAPTION_Y = 76;
constexpr int32_t DESCRIPTION_INDENT = 7;
// The best-score line with the widest player name (ten letters) and a big
// score.
constexpr const char* BEST_SCORE_LINE = "Best Score:    WWWWWWWWWW   99999 pts.";
// The keyword is centred on its pad; the adventure pad's plate under it
// leaves 8 pixels at each side.
constexpr int32_t PAD_RIM = 8;
constexpr size_t KEYWORD_LETTERS = 11;
// The credits' names start at x 45; the hero stands from x 440.
constexpr int32_t CREDITS_X = 45;
constexpr int32_t CREDITS_HERO_X = 440;
// A pet's line in the pet book.
constexpr int32_t PET_LINE_WIDTH = 160;

// The lines of a text, the one after a last line break included.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

size_t EmptyLines(const std::string& text)
{
    size_t empty = 0;
    for (const std::string& line : Lines(text))
        empty += line.find_first_not_of(' ') == std::string::npos ? 1 : 0;
    return empty;
}

class ShippedTextFitTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!shippedgame::MountShippedData(files.fs()))
            GTEST_SKIP() << "the data target has not run";
    }
    void TearDown() override
    {
        KZFontMgr::destroyInstance();
        KZAnimDataMgr::destroyInstance();
    }

    const KZFont* font(const char* name)
    {
        const KZFont* f = KZFontMgr::getInstance()->getByName(name);
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    int32_t pictureWidth(const char* name)
    {
        KZAnimData* data = KZAnimDataMgr::getInstance()->getByName(name);
        EXPECT_NE(data, nullptr) << name;
        return data ? data->getWidth() : 0;
    }
    static void load(KZPropertySet& set, const char* path) { EXPECT_TRUE(set.load(path, "")) << path; }

    TestPlatform platform;
    TestFS files;
    TestScreen screen;
};

// Every tip as its balloon lays it out: as wide as the balloon at most, and
// with no empty line but those the tip asks for (its icon's lines).
TEST_F(ShippedTextFitTest, TipsWrapInsideTheBalloonWithoutEmptyLines)
{
    const KZFont* message = font("txtMessageBox");
    ASSERT_NE(message, nullptr);
    KZPropertySet tips;
    load(tips, "/res/const/tips.kzc");
    for (int32_t tip = 0; tip <= 50; ++tip) {
        SCOPED_TRACE("tip " + std::to_string(tip));
        std::string text = "\n" + tips.getString(std::to_string(tip)) + "\n";
        std::replace(text.begin(), text.end(), '^', '\n');
        const size_t asked = EmptyLines(text);
        TUtility::wrapText(text, TIP_WIDTH, message, TIP_INDENT, 1);
        EXPECT_EQ(EmptyLines(text), asked) << text;
        for (const std::string& line : Lines(text))
            EXPECT_LE(message->getTextWidth(line), TIP_WIDTH) << line;
    }
}

// The map choice's name and description of every adventure map and survival
// theme, wrapped as the screen wraps them, inside the parchment: the lines
// end above its lower edge by the margin the name keeps below its upper
// edge, and a survival description ends above "Beginning Items".
TEST_F(ShippedTextFitTest, MapNamesAndDescriptionsStayOnTheParchment)
{
    const KZFont* name = font("txtDefaultPad");
    const KZFont* description = font("txtDictionary");
    ASSERT_TRUE(name && description);
    KZPropertySet constants;
    load(constants, "/res/const/constants.kzc");
    const int32_t width = constants.getInt("mapDescriptionWidth");
    ASSERT_GT(width, 0);
    EXPECT_LE(MAP_TEXT_X + width, PARCHMENT_RIGHT);
    EXPECT_LE(MAP_TEXT_X + description->getTextWidth(BEST_SCORE_LINE), PARCHMENT_RIGHT);
    const int32_t nameTop = MAP_TEXT_Y - name->getLineHeight();
    const int32_t margin = nameTop - PARCHMENT_TOP;
    ASSERT_GT(margin, 0);
    KZPropertySet details;
    load(details, "/res/const/mapDetail.kzc");
    const struct {
        const char* nameKey;
        const char* descriptionKey;
        int32_t count;
        // The best-score line above the description.
        int32_t scoreLines;
        int32_t bottom;
    } kinds[] = {{"%dName", "%dDescription", 48, 1, PARCHMENT_BOTTOM - margin},
                 {"%d.surName", "%d.surDescription", 6, 0, ITEMS_CAPTION_Y}};
    for (const auto& kind : kinds) {
        for (int32_t map = 0; map < kind.count; ++map) {
            char key[32];
            std::snprintf(key, sizeof key, kind.nameKey, map);
            SCOPED_TRACE(key);
            EXPECT_LE(name->getTextWidth(details.getString(key)), width);
            std::snprintf(key, sizeof key, kind.descriptionKey, map);
            std::string text = details.getString(key);
            ASSERT_FALSE(text.empty());
            TUtility::wrapText(text, width, description, DESCRIPTION_INDENT, 1);
            EXPECT_EQ(EmptyLines(text), 0u) << text;
            for (const std::string& line : Lines(text))
                EXPECT_LE(description->getTextWidth(line), width) << line;
            const auto lines = kind.scoreLines + static_cast<int32_t>(Lines(text).size());
            EXPECT_LE(MAP_TEXT_Y + lines * description->getLineHeight(), kind.bottom) << text;
        }
    }
}

// The keyword on the left pad: eleven hidden letters, and the widest real
// keyword wholly shown, both inside the pad's rim where the pad centres them.
TEST_F(ShippedTextFitTest, TheWidestKeywordFitsTheKeywordPads)
{
    const KZFont* keyword = font("txtHangManPad");
    ASSERT_NE(keyword, nullptr);
    const char* source = std::getenv("KZ_SOURCE_DIR");
    std::ifstream in(fs::path(source ? source : ".") / "data/res/keywords.dat", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string list = bytes.str();
    ASSERT_GE(list.size(), 16u);
    std::string widest;
    size_t longest = 0;
    for (size_t at = 4; at + 12 <= list.size(); at += 12) {
        std::string word = list.substr(at, 12);
        word.erase(std::min(word.find_first_of(std::string(" \0", 2)), word.size()));
        for (char& c : word)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        longest = std::max(longest, word.size());
        if (keyword->getTextWidth(word) > keyword->getTextWidth(widest))
            widest = word;
    }
    EXPECT_EQ(longest, KEYWORD_LETTERS);
    // The hidden letter's mark is narrower than a letter.
    EXPECT_LT(keyword->getTextWidth("@"), keyword->getTextWidth("N"));
    for (const char* pad : {"leftPadHangMan", "leftPadSurvival"}) {
        const int32_t padWidth = pictureWidth(pad);
        for (const std::string& word : {std::string(KEYWORD_LETTERS, '@'), widest}) {
            SCOPED_TRACE(std::string(pad) + ": " + word);
            const int32_t left = padWidth / 2 - keyword->getTextWidth(word) / 2;
            EXPECT_GE(left, PAD_RIM);
            EXPECT_LE(left + keyword->getTextWidth(word), padWidth - PAD_RIM);
        }
    }
}

// Every credit line, left of the hero.
TEST_F(ShippedTextFitTest, CreditLinesEndBeforeTheHero)
{
    const KZFont* names = font("txtHighScores");
    ASSERT_NE(names, nullptr);
    KZPropertySet credits;
    load(credits, "/res/const/credits.kzc");
    for (const char* block : {"programming", "graphics", "music", "voiceActing"}) {
        std::string text = credits.getString(block);
        std::replace(text.begin(), text.end(), '^', '\n');
        for (const std::string& line : Lines(text)) {
            SCOPED_TRACE(line);
            EXPECT_LE(CREDITS_X + names->getTextWidth(line), CREDITS_HERO_X);
        }
    }
}

// Every pet's name on its line of the pet book.
TEST_F(ShippedTextFitTest, PetNamesFitTheirBookLine)
{
    const KZFont* list = font("txtDictionary");
    ASSERT_NE(list, nullptr);
    KZPropertySet pets;
    load(pets, "/res/const/petData.kzc");
    for (int32_t pet = 0; pet < 21; ++pet) {
        const std::string name = pets.getString(std::to_string(pet) + ".PetName");
        SCOPED_TRACE(name);
        ASSERT_FALSE(name.empty());
        EXPECT_LE(list->getTextWidth(name), PET_LINE_WIDTH);
    }
}

} // namespace
