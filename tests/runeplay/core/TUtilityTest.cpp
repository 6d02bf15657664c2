#include "runeplay/core/TUtility.h"

#include <gtest/gtest.h>
#include <string>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFontMgr.h"
#include "tests/support/MonoFont.h"
#include "tests/support/TestFS.h"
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

    TestFS files;
    TestScreen screen;
};

TEST_F(TUtilityTest, WrapsAtBlanksLineBreaksAndHyphenatesLongWordsOnce)
{
    const KZFont* font = KZFontMgr::getInstance()->getByName("mono");
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->getTextWidth("abc"), 18);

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
        {"abc", 6, 0, 0, "\nabc", 2},                          // no blank to break at, too narrow to hyphenate
        {"abcdefghijkl", 30, 0, 0, "abcd-\nefghijkl", 2},      // split once; the rest stays too wide
        {"ab abcdefghijkl", 29, 0, 0, "ab \nabcdefghijkl", 2}, // no room for "a-" after "ab "
        {"ab abcdefghijkl", 30, 0, 0, "ab a-\nbcdefghijkl", 2},
        {"ab\r\ncd", 100, 0, 0, "ab\n\ncd", 3},
        {"ab\ncd", 100, 2, 1, "  ab\n  cd", 2},
        {"ab\ncd", 100, 2, 0, "ab\ncd", 2},
        {"a  b", 100, 0, 0, "a  b", 1},
        {"", 100, 0, 0, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(TUtility::wrapText(text, c.maxWidth, font, c.indent, c.indentFlag), c.lines);
        EXPECT_EQ(text, c.wrapped);
    }
}

TEST_F(TUtilityTest, WithoutAFontNothingWraps)
{
    std::string text = "one two three";
    EXPECT_EQ(TUtility::wrapText(text, 1, nullptr, 0, 0), 1);
    EXPECT_EQ(text, "one two three");
}

} // namespace
