/*
 * Drives the story book window through a seven-story plot that SetUp writes out. Each test opens
 * the window on a story range with openPage. It then turns lines by key, button or click and
 * checks the picture in front and the text shown. SetUp writes the plot file and one image per
 * page before it builds the story manager and hands it to the shared state, and makeWindow relies
 * on that. picture() maps the front sprite's image back to a page name, and expectPage pairs that
 * name with the expected line.
 */
#include "runeplay/screens/WStoryWin.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/progress/SStoryMgr.h"
#include "runeplay/windows/WButtonWin.h"
#include "tests/runeplay/screens/ScreenTestSupport.h"
#include "tests/support/ReportCapture.h"

namespace
{

// One page of the plot: the image name it shows and how many text lines it holds. A count of 0
// marks a cover with no text.
struct Page {
    const char* picture;
    int lines;
};

// Seven stories; the first page of story 0 and the last of story 6 are the
// covers.
const std::vector<std::vector<Page>> PLOT = {
    {{"cover", 0}, {"isles", 2}, {"storm", 1}},
    {{"swamp", 2}, {"bog", 1}},
    {{"sea", 1}, {"reef", 2}},
    {{"crystal", 1}},
    {{"sky", 1}},
    {{"fire", 1}},
    {{"home", 2}, {"end", 0}},
};

std::string Line(int story, int page, int line)
{
    return std::string(PLOT[story][page].picture) + " line " + std::to_string(line);
}

class WStoryWinTest : public ScreenTest
{
  protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        std::string plot = "totalWorld=7;\n";
        // Story s gets activeWorldID 8 * s, so story 2 is world 16, and its totalLine is its page
        // count. Each page then lists its picture, its line count and each line's text, and every
        // entry ends in a semicolon and a newline.
        for (size_t s = 0; s < PLOT.size(); ++s) {
            const std::string story = std::to_string(s);
            plot += story + ".activeWorldID=" + std::to_string(8 * s) + ";\n";
            plot += story + ".totalLine=" + std::to_string(PLOT[s].size()) + ";\n";
            for (size_t p = 0; p < PLOT[s].size(); ++p) {
                const std::string page = story + "." + std::to_string(p);
                plot += page + ".picName=" + PLOT[s][p].picture + ";\n";
                plot += page + ".totalText=" + std::to_string(PLOT[s][p].lines) + ";\n";
                for (int l = 0; l < PLOT[s][p].lines; ++l)
                    plot += page + "." + std::to_string(l) +
                            ".text=" + Line(static_cast<int>(s), static_cast<int>(p), l) + ";\n";
                // Only the opening cover (story 0, page 0) is full screen at 640 x 480; every
                // other picture is 200 x 150. The cover tests tell a cover's placement from a
                // page's by this difference.
                writeImage(PLOT[s][p].picture, p == 0 && s == 0 ? 640 : 200, p == 0 && s == 0 ? 480 : 150,
                           COLOUR_GREEN);
            }
        }
        files.dir().write("res/const/storyPlot.kzc", plot);
        // The manager is built only after the plot file exists. ALongLineIsWrappedWithAnIndent
        // rewrites the file and then builds a new manager for the same reason.
        story = std::make_unique<SStoryMgr>();
        state->storyMgr = story.get();
        writeImage("storyBG", 640, 480, COLOUR_NAVY);
        // Each button gets two images, suffixed 01 and 02, in different colours.
        for (const char* button : {"storyBTNext", "storyBTBack", "StoryBTClose", "StoryBTEnd", "StoryBTBegin"}) {
            writeImage(std::string(button) + "01", 40, 30, COLOUR_BLUE);
            writeImage(std::string(button) + "02", 40, 30, COLOUR_CYAN);
        }
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        // The manager is reset only after the base teardown, because state->storyMgr still points
        // at it while the screen is torn down.
        story.reset();
    }

    WStoryWin* makeWindow()
    {
        window = attach(std::make_unique<WStoryWin>());
        return window;
    }

    // The picture in front, as its resource name, and the text shown.
    std::string picture() const
    {
        KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
        // Searches for the plot page whose loaded image is the very object the front picture
        // holds.
        const KZAnimData* shown = window->getFrontPicture()->getAnimData();
        for (const auto& pages : PLOT) {
            for (const Page& page : pages) {
                // Pictures that are not loaded are skipped, so the lookup never loads one itself.
                // Each getByName is paired with a release, so
                // ThePicturesHoldTheirUsesAndGiveThemBack sees the use counts unchanged.
                if (!images->isLoaded(page.picture))
                    continue;
                const bool same = images->getByName(page.picture) == shown;
                images->release(page.picture);
                if (same)
                    return page.picture;
            }
        }
        // No page matches, for example when the front picture holds none of the plot's images.
        return "";
    }
    std::string text() const { return window->getTextSprite()->getText(); }

    void expectPage(const char* name, const std::string& line)
    {
        EXPECT_EQ(picture(), name);
        // Shown text carries a five-space indent, while a cover, which has no lines, shows empty
        // text.
        EXPECT_EQ(text(), line.empty() ? "" : "     " + line);
    }

    // Only the next button is checked, as the sign that the page buttons are on screen.
    bool buttonsShown() const { return window->getNextButton()->isVisibleInTree(); }

    std::unique_ptr<SStoryMgr> story;
    WStoryWin* window = nullptr;
};

TEST_F(WStoryWinTest, PagesTurnForwardAndBackAcrossStories)
{
    makeWindow();
    // The second argument is the last story the book may reach. Past story 2 the book closes, but
    // Back may still go below story 2.
    window->openPage(2, 2);
    EXPECT_TRUE(window->isVisibleInTree());
    expectPage("sea", Line(2, 0, 0));
    EXPECT_TRUE(buttonsShown());
    EXPECT_EQ(window->getFrontPicture()->getX(), 234);
    EXPECT_EQ(window->getTextSprite()->getX(), 226);
    EXPECT_EQ(window->getTextSprite()->getY(), 330);

    pressKey(MACKEY_RIGHT);
    expectPage("reef", Line(2, 1, 0));
    clickOn(window->getNextButton());
    expectPage("reef", Line(2, 1, 1));
    pressKey(MACKEY_LEFT);
    expectPage("reef", Line(2, 1, 0));
    clickOn(window->getBackButton());
    expectPage("sea", Line(2, 0, 0));
    // Before the first line of story 2: the last line of story 1.
    pressKey(MACKEY_LEFT);
    expectPage("bog", Line(1, 1, 0));
    pressKey(MACKEY_LEFT);
    expectPage("swamp", Line(1, 0, 1));
    pressKey(MACKEY_RIGHT);
    pressKey(MACKEY_ENTER);
    pressKey(MACKEY_RIGHT);
    expectPage("reef", Line(2, 1, 0));
    pressKey(MACKEY_RIGHT);
    EXPECT_TRUE(window->isShown());
    // Past the last line of the last story the book closes.
    pressKey(MACKEY_RIGHT);
    EXPECT_FALSE(window->isShown());
    // After closing, the window still holds the last page it showed.
    expectPage("reef", Line(2, 1, 1));
}

TEST_F(WStoryWinTest, ALineChangeCrossFadesThePicture)
{
    makeWindow();
    window->openPage(1, 1);
    EXPECT_EQ(window->getFrontPicture()->getAlpha(), 255);
    pressKey(MACKEY_RIGHT);
    expectPage("swamp", Line(1, 0, 1));
    EXPECT_EQ(window->getFrontPicture()->getAlpha(), 0);
    EXPECT_EQ(window->getTextSprite()->getAlpha(), 0) << "the line fades in with its picture";
    EXPECT_TRUE(window->getBackPicture()->isVisible());
    // Half a second in, the fade is partway; by 1.1 seconds in total, it has ended.
    frame(0.5f);
    EXPECT_GT(window->getFrontPicture()->getAlpha(), 0);
    EXPECT_LT(window->getFrontPicture()->getAlpha(), 255);
    frame(0.6f);
    EXPECT_EQ(window->getFrontPicture()->getAlpha(), 255);
}

TEST_F(WStoryWinTest, TheCoversFillTheScreenWithoutButtons)
{
    makeWindow();
    // Opening at story 0 shows the full-screen cover at the screen's corner, not at the position
    // used for text pages.
    window->openPage(0, 6);
    expectPage("cover", "");
    EXPECT_EQ(window->getFrontPicture()->getX(), 0);
    EXPECT_EQ(window->getFrontPicture()->getY(), 0);
    EXPECT_FALSE(buttonsShown());
    // Back on the opening cover does nothing.
    pressKey(MACKEY_LEFT);
    expectPage("cover", "");
    // A click anywhere opens the book.
    click(320, 240);
    expectPage("isles", Line(0, 1, 0));
    EXPECT_TRUE(buttonsShown());
    EXPECT_EQ(window->getFrontPicture()->getX(), 234);
    EXPECT_EQ(window->getTextSprite()->getX(), 226);

    // End: the page before the closing cover, at its last line.
    clickOn(window->getEndButton());
    expectPage("home", Line(6, 0, 1));
    // Enter from the last line before the closing cover shows that cover, full screen again.
    pressKey(MACKEY_ENTER);
    expectPage("end", "");
    EXPECT_FALSE(buttonsShown());
    EXPECT_EQ(window->getFrontPicture()->getX(), 0);
    // Back from the closing cover, then forward and a click closes.
    pressKey(MACKEY_LEFT);
    expectPage("home", Line(6, 0, 1));
    EXPECT_TRUE(buttonsShown());
    // Right returns to the closing cover, where a click closes the book instead of opening it.
    pressKey(MACKEY_RIGHT);
    click(320, 240);
    EXPECT_FALSE(window->isShown());
}

TEST_F(WStoryWinTest, BeginEndCloseAndEscape)
{
    makeWindow();
    // With 3 as the last story, End goes to crystal, story 3's only page. Begin goes to story 0's
    // first text page, past the cover.
    window->openPage(2, 3);
    clickOn(window->getBeginButton());
    expectPage("isles", Line(0, 1, 0));
    clickOn(window->getEndButton());
    expectPage("crystal", Line(3, 0, 0));
    clickOn(window->getCloseButton());
    EXPECT_FALSE(window->isShown());

    // Escape closes on a cover too.
    window->openPage(0, 0);
    expectPage("cover", "");
    pressKey(MACKEY_ESCAPE);
    EXPECT_FALSE(window->isShown());
    // Opening again starts the reading afresh.
    window->openPage(1, 1);
    expectPage("swamp", Line(1, 0, 0));
}

TEST_F(WStoryWinTest, ALongLineIsWrappedWithAnIndent)
{
    std::string longLine(60, 'a');
    longLine[30] = ' ';
    // A one-story plot holding a single 60-character line with a space at index 30, so the only
    // break point is after the first 30 letters.
    files.dir().write("res/const/storyPlot.kzc",
                      "totalWorld=1;\n0.totalLine=1;\n0.0.picName=sea;\n0.0.totalText=1;\n0.0.0.text=" + longLine +
                          ";\n");
    story = std::make_unique<SStoryMgr>();
    state->storyMgr = story.get();
    makeWindow();
    // Trace: the 5-space indent plus the first word and its space is 36 characters, which fits in
    // 46. The next word of 29 would make 65, so the break falls after the space, and the wrapped
    // line gets no indent.
    window->openPage(0, 0);
    // 280 pixels hold 46 characters of 6 pixels.
    EXPECT_EQ(text(), "     " + longLine.substr(0, 31) + "\n" + longLine.substr(31));
}

// Each picture shown holds one use; nothing is released that was not taken.
TEST_F(WStoryWinTest, ThePicturesHoldTheirUsesAndGiveThemBack)
{
    // Collects reports so the last check can look for a release of a picture that was never taken.
    ReportCapture reports;
    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    makeWindow();
    EXPECT_EQ(images->getUseCount("cover"), 2) << "front and back picture";
    window->openPage(2, 2);
    EXPECT_FALSE(images->isLoaded("cover"));
    EXPECT_EQ(images->getUseCount("sea"), 2);
    pressKey(MACKEY_RIGHT);
    EXPECT_EQ(images->getUseCount("sea"), 1) << "behind";
    EXPECT_EQ(images->getUseCount("reef"), 1) << "in front";
    pressKey(MACKEY_RIGHT);
    EXPECT_EQ(images->getUseCount("reef"), 2);
    EXPECT_FALSE(images->isLoaded("sea"));
    clickOn(window->getBeginButton());
    EXPECT_EQ(images->getUseCount("isles"), 2);
    EXPECT_FALSE(images->isLoaded("reef"));

    window->close();
    frame(0.0f);
    for (const auto& pages : PLOT)
        for (const Page& page : pages)
            EXPECT_FALSE(images->isLoaded(page.picture)) << page.picture;
    EXPECT_FALSE(reports.contains("non-existant")) << "a release of a picture never taken";
}

} // namespace
