#include "runeplay/progress/SStoryMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/core/TUtility.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestScreen.h"

namespace
{

// Seven stories of three pages, the last of eight. Story 0 page 0 (the
// opening cover), story 6 page 7 (the closing cover) and story 1 page 1 have
// no lines; the other pages have 2 lines on even pages and 3 on odd ones.
int32_t LinesOf(int story, int page)
{
    if ((story == 0 && page == 0) || (story == 6 && page == 7) || (story == 1 && page == 1))
        return 0;
    return 2 + page % 2;
}

std::string Plot()
{
    std::string text = "totalWorld=8;\n7.activeWorldID=99;\n";
    for (int s = 0; s < 7; ++s) {
        int pages = s == 6 ? 8 : 3;
        text += std::to_string(s) + ".activeWorldID=" + std::to_string(s * 8) + ";\n";
        text += std::to_string(s) + ".totalLine=" + std::to_string(pages) + ";\n";
        for (int p = 0; p < pages; ++p) {
            std::string page = std::to_string(s) + "." + std::to_string(p);
            text += page + ".picName=pic" + page + ";\n";
            text += page + ".totalText=" + std::to_string(LinesOf(s, p)) + ";\n";
            for (int l = 0; l < LinesOf(s, p); ++l)
                text += page + "." + std::to_string(l) + ".text=line " + page + "." + std::to_string(l) + ";\n";
        }
    }
    return text;
}

class SStoryMgrTest : public ::testing::Test
{
  protected:
    SStoryMgrTest()
    {
        files.dir().write("res/const/storyPlot.kzc", Plot());
        stories = std::make_unique<SStoryMgr>();
    }

    void expectAt(int story, int page, int line)
    {
        EXPECT_EQ(stories->getStory(), story);
        EXPECT_EQ(stories->getPage(), page);
        EXPECT_EQ(stories->getLine(), line);
        EXPECT_EQ(stories->getLineCount(), LinesOf(story, page));
    }

    TestFS files;
    std::unique_ptr<SStoryMgr> stories;
};

TEST_F(SStoryMgrTest, WithinOneStoryTheCursorStopsAtTheEnd)
{
    EXPECT_EQ(stories->getStoryCount(), 7);
    EXPECT_EQ(stories->start(2, 2, 0), LinesOf(2, 0));
    expectAt(2, 0, 0);
    EXPECT_EQ(stories->turnPage(1), 0);
    EXPECT_EQ(stories->turnPage(1), 0);
    EXPECT_EQ(stories->advanceLine(1), 0);
    expectAt(2, 2, 1);
    EXPECT_EQ(stories->turnPage(1), 1);
    expectAt(2, 2, 1);
    EXPECT_EQ(stories->advanceLine(1), 1);
    expectAt(2, 2, 1);
}

TEST_F(SStoryMgrTest, ChainedStoriesTurnIntoTheirNeighboursUpToTheLastStory)
{
    stories->start(2, 4, 1);
    stories->turnPage(1);
    stories->turnPage(1);
    EXPECT_EQ(stories->turnPage(1), 0);
    expectAt(3, 0, 0);

    // Back from page 0: the last line of the previous story's last page.
    EXPECT_EQ(stories->turnPage(-1), 0);
    expectAt(2, 2, LinesOf(2, 2) - 1);

    stories->start(4, 4, 1);
    stories->turnPage(1);
    stories->turnPage(1);
    EXPECT_EQ(stories->turnPage(1), 1);
    expectAt(4, 2, 0);
}

TEST_F(SStoryMgrTest, AtTheBeginningTurningBackHoldsThePage)
{
    // A page turned back starts at its last line, also when it cannot move.
    stories->start(3, 3, 0);
    EXPECT_EQ(stories->turnPage(-1), 0);
    expectAt(3, 0, LinesOf(3, 0) - 1);
    stories->start(0, 6, 1);
    EXPECT_EQ(stories->turnPage(-1), 0);
    expectAt(0, 0, 0);

    // One line back from the very first line goes nowhere.
    stories->start(3, 3, 0);
    EXPECT_EQ(stories->advanceLine(-1), 0);
    expectAt(3, 0, 0);
    // From the first line of a later page it goes to the last line before.
    stories->turnPage(1);
    EXPECT_EQ(stories->advanceLine(-1), 0);
    expectAt(3, 0, LinesOf(3, 0) - 1);
    // Chained, the first line of a story leads back into the one before.
    stories->start(3, 3, 1);
    EXPECT_EQ(stories->advanceLine(-1), 0);
    expectAt(2, 2, LinesOf(2, 2) - 1);
}

TEST_F(SStoryMgrTest, LinesRunOnAcrossPagesAndEmptyPagesGiveNoText)
{
    stories->start(1, 1, 0);
    std::string text;
    stories->getText(text);
    EXPECT_EQ(text, "line 1.0.0");
    EXPECT_EQ(stories->advanceLine(1), 0);
    EXPECT_EQ(stories->advanceLine(1), 0);
    expectAt(1, 1, 0);
    EXPECT_EQ(stories->getText(text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(stories->advanceLine(1), 0);
    expectAt(1, 2, 0);
    stories->getText(text);
    EXPECT_EQ(text, "line 1.2.0");
}

TEST_F(SStoryMgrTest, CoversAreTheFirstPageOfTheFirstStoryAndTheLastOfTheLast)
{
    stories->start(0, 6, 1);
    EXPECT_EQ(stories->getPicName(), "pic0.0");
    EXPECT_EQ(stories->isAtFirstPage(), 1);
    EXPECT_EQ(stories->isAtLastPage(), 0);

    // The end button stops on the page before the closing cover.
    EXPECT_EQ(stories->jumpToLastPage(), LinesOf(6, 6));
    expectAt(6, 6, LinesOf(6, 6) - 1);
    EXPECT_EQ(stories->getPicName(), "pic6.6");
    EXPECT_EQ(stories->isAtFirstPage(), 0);
    EXPECT_EQ(stories->isAtLastPage(), 0);
    EXPECT_EQ(stories->advanceLine(1), 0);
    expectAt(6, 7, 0);
    EXPECT_EQ(stories->getPicName(), "pic6.7");
    EXPECT_EQ(stories->isAtLastPage(), 1);
    EXPECT_EQ(stories->advanceLine(1), 1);

    // In an earlier story it is that story's last page.
    stories->start(0, 3, 1);
    stories->jumpToLastPage();
    expectAt(3, 2, LinesOf(3, 2) - 1);

    EXPECT_EQ(stories->restart(), LinesOf(0, 1));
    expectAt(0, 1, 0);
}

TEST_F(SStoryMgrTest, StoriesAreFoundByTheirActivationNumber)
{
    EXPECT_EQ(stories->isActiveWorld(16), 1);
    EXPECT_EQ(stories->getStoryOfWorld(16), 2);
    EXPECT_EQ(stories->isActiveWorld(3), 0);
    EXPECT_EQ(stories->getStoryOfWorld(3), -1);
    // "totalWorld" reaches an eighth entry; the stories stop at 6.
    EXPECT_EQ(stories->isActiveWorld(99), 1);
    EXPECT_EQ(stories->getStoryOfWorld(99), -1);
}

TEST_F(SStoryMgrTest, StartKeepsTheCursorWithinTheStoriesThereAre)
{
    stories->start(9, 12, 1);
    expectAt(6, 0, 0);
    stories->start(-3, -1, 1);
    expectAt(0, 0, 0);
    EXPECT_EQ(stories->turnPage(-1), 0);
    expectAt(0, 0, 0);
}

std::string ShippedFile(const std::string& relative)
{
    const char* source = std::getenv("KZ_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/data/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The book the game ships: seven stories read from cover to cover, every
// line and picture there. Each page holds one paragraph under a picture of
// its own, and the paragraph, wrapped as the story window wraps it in its
// font, fills the page without running past it.
TEST(SStoryMgrDataTest, ShippedStoriesReadFromCoverToCover)
{
    // The story window's text: 280 wide from (226, 330), indented by 5;
    // the book's page ends at y 424.
    constexpr int TEXT_WIDTH = 280;
    constexpr int TEXT_INDENT = 5;
    constexpr int TEXT_SPACE = 424 - 330;
    const std::string plot = ShippedFile("res/const/storyPlot.kzc");
    ASSERT_FALSE(plot.empty()) << "the data has no story";
    TestFS files;
    TestScreen screen;
    files.dir().write("res/const/storyPlot.kzc", plot);
    for (const char* font : {"txtMessageBox.kfn", "txtMessageBoxGlyphs.kad", "txtMessageBoxGlyphs.png"})
        files.dir().write(std::string("res/fonts/") + font, ShippedFile(std::string("res/common/fonts/") + font));
    ReportCapture reports;
    SStoryMgr stories;
    ASSERT_EQ(stories.getStoryCount(), 7);
    auto measure = std::make_unique<KZTextSprite>("txtMessageBox");
    ASSERT_NE(measure->getFont(), nullptr) << "the data target has not run";
    const int lineHeight = measure->getFont()->getLineHeight();

    stories.start(0, 6, 1);
    std::set<std::string> lines;
    std::string previousPicture;
    int pagesOfLastStory = 0;
    for (int guard = 0; guard < 1000; ++guard) {
        std::string picture = stories.getPicName();
        EXPECT_FALSE(picture.empty());
        if (stories.getStory() == 6 && stories.getLine() == 0)
            ++pagesOfLastStory;
        std::string line;
        stories.getText(line);
        if (stories.getLineCount() > 0) {
            SCOPED_TRACE(line);
            EXPECT_EQ(stories.getLineCount(), 1) << "one paragraph a page";
            EXPECT_NE(picture, previousPicture) << "a picture of its own";
            EXPECT_TRUE(lines.insert(line).second) << "told twice";
            std::string wrapped = line;
            const int rows = TUtility::wrapText(wrapped, TEXT_WIDTH, measure->getFont(), TEXT_INDENT, 1);
            EXPECT_LE(rows * lineHeight, TEXT_SPACE) << wrapped;
            EXPECT_GE(rows * lineHeight, TEXT_SPACE / 2) << "a page mostly empty: " << wrapped;
        }
        previousPicture = picture;
        if (stories.advanceLine(1) == 1)
            break;
    }
    EXPECT_EQ(stories.getStory(), 6);
    EXPECT_EQ(stories.isAtLastPage(), 1);
    EXPECT_EQ(pagesOfLastStory, 7);
    // Each world's first map opens its story; the last follows the last map.
    for (int story = 0; story < 7; ++story)
        EXPECT_EQ(stories.getStoryOfWorld(story * 8), story);
    EXPECT_EQ(lines.size(), 19u);
    EXPECT_TRUE(reports.texts().empty()) << reports.texts().front();
    measure.reset();
    KZFontMgr::destroyInstance();
    KZAnimDataMgr::destroyInstance();
}

} // namespace
