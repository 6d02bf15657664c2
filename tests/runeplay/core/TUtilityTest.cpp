/*
 * Tests text helpers against a monospace font that SetUp writes for each test, with letters 6
 * pixels wide. The tests cover wrapping, page counting and slicing, dictionary definitions read
 * through the global state, grid hit testing, and file titles. TearDown destroys the font and
 * animation managers, so each test reloads from its own files. The page, grid and file tests use
 * no fixture or font.
 */
#include "runeplay/core/TUtility.h"

#include <gtest/gtest.h>
#include <string>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZDict.h"
#include "kzlib/KZFontMgr.h"
#include "runeplay/core/SGlobalState.h"
#include "tests/runeplay/core/DictFixture.h"
#include "tests/support/MonoFont.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestScreen.h"

namespace
{

class TUtilityTest : public ::testing::Test
{
  protected:
    void SetUp() override { WriteMonoFont(files.dir(), "mono", 6, 10); }
    void TearDown() override
    {
        KZFontMgr::destroyInstance();
        KZAnimDataMgr::destroyInstance();
    }

    TestPlatform platform;
    TestFS files;
    TestScreen screen;
};

TEST_F(TUtilityTest, WrapsAtBlanksLineBreaksAndHyphenatesLongWords)
{
    const KZFont* font = KZFontMgr::getInstance()->getByName("mono");
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->getTextWidth("abc"), 18);

    // At 6 pixels a letter, a width of 66 holds all 11 letters of "hello world", while 60 breaks
    // after "hello ". A width of 30 holds five letters, so a long word splits into four letters
    // plus a hyphen. Indent 2 with flag 1 puts two blanks at the start of each line; flag 0
    // ignores the indent.
    const struct {
        const char* text;
        int maxWidth;
        int indent;
        int indentFlag;
        const char* wrapped;
        int lines;
    } cases[] = {
        {"hello world", 60, 0, 0, "hello \nworld", 2},
        {"hello world", 66, 0, 0, "hello world", 1},
        {"abc", 6, 0, 0, "abc", 1},                                     // no blank to break at, too narrow to hyphenate
        {"abcdefghijkl", 30, 0, 0, "abcd-\nefgh-\nijkl", 3},            // split as often as it takes
        {"ab abcdefghijkl", 29, 0, 0, "ab \nabc-\ndef-\nghi-\njkl", 5}, // no room for "a-" after "ab "
        {"ab abcdefghijkl", 30, 0, 0, "ab a-\nbcde-\nfghi-\njkl", 4},
        {"abcdefgh xy", 30, 0, 0, "abcd-\nefgh \nxy", 3},
        {"ab\r\ncd", 100, 0, 0, "ab\ncd", 2}, // one line end, not two
        {"ab\r\n\r\ncd", 100, 0, 0, "ab\n\ncd", 3},
        {"ab\rcd", 100, 0, 0, "ab\ncd", 2},
        {"ab\r\ncd", 100, 2, 1, "  ab\n  cd", 2},
        {"ab\ncd", 100, 2, 1, "  ab\n  cd", 2},
        {"ab\ncd", 100, 2, 0, "ab\ncd", 2},
        {"a  b", 100, 0, 0, "a  b", 1},
        {"", 100, 0, 0, "", 1},
        // A blank that would overflow the line it ends is dropped, so the
        // wrapped text wraps again to itself and no empty line appears.
        {"abcd ef", 24, 0, 0, "abcd\nef", 2},
        {"abcd \nef", 24, 0, 0, "abcd\nef", 2},
        {"abcd ", 24, 0, 0, "abcd", 1},
        {"abcd \n\nef", 24, 0, 0, "abcd\n\nef", 3},
        // A line of nothing but the indent is not ended before a word.
        {"abcd", 24, 2, 1, "abcd", 1},
        {"ab\nabcd", 24, 2, 1, "  ab\nabcd", 2},
        {"abcdefgh", 24, 2, 1, "  a-\nbcd-\nefgh", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        // wrapText rewrites text in place and returns the line count, which is 1 even for empty
        // text.
        EXPECT_EQ(TUtility::wrapText(text, c.maxWidth, font, c.indent, c.indentFlag), c.lines);
        EXPECT_EQ(text, c.wrapped);
    }
}

TEST_F(TUtilityTest, WithoutAFontNothingWraps)
{
    std::string text = "one two three";
    // With no font, the text is left as it is and counts as one line.
    EXPECT_EQ(TUtility::wrapText(text, 1, nullptr, 0, 0), 1);
    EXPECT_EQ(text, "one two three");
}

// Builds "line1\n…lineN", leaving off the final newline when lastEnded is false.
std::string Lines(int count, bool lastEnded = true)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "line" + std::to_string(i) + (i < count || lastEnded ? "\n" : "");
    return text;
}

TEST(TUtilityPages, CountIncludesTheLastPartialPage)
{
    // For example, 25 lines at 10 a page is 3 pages and 21 unended lines is 3, but 30 ended lines
    // stays 3. Empty text has 0 pages, while a lone "\n" has 1. A page size of zero or below
    // always gives 0.
    const struct {
        std::string text;
        int perPage;
        int pages;
    } cases[] = {
        {Lines(25), 10, 3}, {Lines(20), 10, 2}, {Lines(21, false), 10, 3}, {Lines(1, false), 10, 1}, {"", 10, 0},
        {"\n", 10, 1},      {Lines(5), 0, 0},   {Lines(5), -2, 0},         {Lines(30), 10, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.perPage));
        EXPECT_EQ(TUtility::countPages(c.text, c.perPage), c.pages);
    }
}

TEST(TUtilityPages, APageIsItsRunOfLines)
{
    const std::string text = Lines(7, false);
    // Pages keep their own line ends. A page past the end, a negative page or a page size of 0
    // yields empty text, even for a page index near the int limit.
    const struct {
        int page;
        int perPage;
        const char* expected;
    } cases[] = {
        {0, 3, "line1\nline2\nline3\n"},
        {1, 3, "line4\nline5\nline6\n"},
        {2, 3, "line7"},
        {3, 3, ""},
        {0, 10, "line1\nline2\nline3\nline4\nline5\nline6\nline7"},
        {-1, 3, ""},
        {0, 0, ""},
        {2000000000, 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " / " + std::to_string(c.perPage));
        EXPECT_EQ(TUtility::getPageText(c.page, text, c.perPage), c.expected);
    }
    // Every page together gives the text back.
    std::string all;
    for (int page = 0; page < TUtility::countPages(text, 3); ++page)
        all += TUtility::getPageText(page, text, 3);
    EXPECT_EQ(all, text);
}

TEST_F(TUtilityTest, DefinitionsComeByWordTypeInOrder)
{
    // Each word has four slots of definitions; bark fills the first two and quick the last two,
    // which print with the (n.), (v.) and (adv.) labels seen below.
    WriteDictFixture(files.dir(),
                     {{"bark", {{{"the sound a dog makes", "tree skin"}, {"to shout"}, {}, {}}}},
                      {"quick", {{{}, {}, {"fast"}, {"quickly and very fast indeed"}}}}},
                     {});
    KZDict dict;
    SGlobalState state{SGlobalState::Empty{}};
    state.dict = &dict;
    // TUtility reads the dictionary through g_state; once that is cleared, both calls find
    // nothing.
    g_state = &state;
    const KZFont* font = KZFontMgr::getInstance()->getByName("mono");

    // Lookup ignores case, so "BARK" counts bark's three definitions.
    EXPECT_EQ(TUtility::countDefinitions("BARK"), 3);
    EXPECT_EQ(TUtility::countDefinitions("quick"), 2);
    EXPECT_EQ(TUtility::countDefinitions("nothing"), 0);
    const struct {
        int n;
        const char* word;
        const char* expected;
    } cases[] = {
        {1, "Bark", "(n.) the sound a dog makes\n"},
        {2, "bark", "(n.) tree skin\n"},
        {3, "bark", "(v.) to shout\n"},
        {4, "bark", ""},
        {0, "bark", ""},
        {2, "quick", "(adv.) quickly and very fast \nindeed\n"}, // wrapped to 25 letters
        {1, "nothing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + c.word);
        EXPECT_EQ(TUtility::getDefinitionText(c.n, c.word, 150, font), c.expected);
    }
    g_state = nullptr;
    EXPECT_EQ(TUtility::countDefinitions("bark"), 0);
    EXPECT_EQ(TUtility::getDefinitionText(1, "bark", 120, font), "");
}

TEST(TUtilityGrid, LetterUnderAPointOfTheGrid)
{
    // A 198×78 grid of 9×3 cells has cells 22×26 pixels, so (22, 0) is index 1 and (175, 77) is
    // row 2, column 7, index 25. (176, 77) would be index 26 and gives -1. A grid narrower or
    // shorter than its column or row count, or one with zero size, columns or rows, also gives -1.
    const struct {
        int32_t x, y, width, height, columns, rows, index;
    } cases[] = {
        {0, 0, 198, 78, 9, 3, 0},     {21, 25, 198, 78, 9, 3, 0}, {22, 0, 198, 78, 9, 3, 1},
        {197, 0, 198, 78, 9, 3, 8},   {0, 26, 198, 78, 9, 3, 9},  {175, 77, 198, 78, 9, 3, 25},
        {176, 77, 198, 78, 9, 3, -1}, {-1, 0, 198, 78, 9, 3, -1}, {0, 78, 198, 78, 9, 3, -1},
        {5, 5, 8, 78, 9, 3, -1},      {5, 1, 198, 2, 9, 3, -1},   {5, 5, 198, 78, 0, 3, -1},
        {5, 5, 198, 78, 9, 0, -1},    {5, 5, 0, 0, 9, 3, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " in " + std::to_string(c.width) + "x" +
                     std::to_string(c.height) + " / " + std::to_string(c.columns) + "x" + std::to_string(c.rows));
        EXPECT_EQ(TUtility::letterIndexAt(c.x, c.y, c.width, c.height, c.columns, c.rows), c.index);
    }
}

TEST(TUtilityFiles, FileTitleDropsFoldersAndExtension)
{
    // The title drops the folders and everything from the first dot, and a path ending in a slash
    // gives an empty title.
    EXPECT_EQ(TUtility::getFileTitle("/res/maps/island01.kzm"), "island01");
    EXPECT_EQ(TUtility::getFileTitle("name.tar.gz"), "name");
    EXPECT_EQ(TUtility::getFileTitle("/res/plain"), "plain");
    EXPECT_EQ(TUtility::getFileTitle("/res/"), "");
    // Here debugBreak returns an empty string and debugBreakValue returns 0.
    EXPECT_EQ(TUtility::debugBreak(1, "a"), "");
    EXPECT_EQ(TUtility::debugBreakValue(), 0);
}

} // namespace
