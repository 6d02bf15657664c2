/*
 * Tests the credits window. SetUp writes the images it draws, and writeCredits writes a credits
 * file of four name blocks. openCredits writes that file unless one is already there or
 * withoutData is set. It attaches the window once, opens it and checks that it is visible and the
 * top modal. The tests check where headings and names stand, that a long block pushes the later
 * blocks down, that any click or key closes the window and stops its stars, and that the headings
 * still show without data.
 */
#include "runeplay/screens/WCreditsWin.h"

#include <string>

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/sprites/PStarGroupSprite.h"
#include "tests/runeplay/screens/ScreenTestSupport.h"

namespace
{

class WCreditsWinTest : public ScreenTest
{
  protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        writeImage("defaultResultPad", 640, 480, COLOUR_NAVY);
        writeImage("guiPellanClearResult", 100, 100, COLOUR_YELLOW);
        writeImage("guiScreenHeadCredits", 200, 40, COLOUR_YELLOW);
        writeImage("guiHiScoresStar", 8, 8, COLOUR_YELLOW, 2);
    }

    void writeCredits()
    {
        // A caret splits a block into names, each shown on its own line.
        files.dir().write("res/const/credits.kzc", "programming=Ann Smith^Bo Lee;\ngraphics=Cy Park;\n"
                                                   "music=Di Roe;\nvoiceActing=Ed Fox;\nnotice.count=0;\n");
    }

    WCreditsWin* openCredits()
    {
        // A file already written by a test is kept; withoutData leaves the file absent.
        if (!files.dir().exists("res/const/credits.kzc") && !withoutData)
            writeCredits();
        // The window is attached once and reused for every opening.
        if (!credits)
            credits = attach(std::make_unique<WCreditsWin>());
        // Each opening must start from a closed window.
        EXPECT_FALSE(credits->isShown());
        credits->open();
        ws().processMessages();
        EXPECT_TRUE(credits->isVisibleInTree());
        EXPECT_EQ(ws().getTopModal(), credits);
        return credits;
    }

    WCreditsWin* credits = nullptr;
    bool withoutData = false;
};

TEST_F(WCreditsWinTest, ShowsTheFourBlocksOfNames)
{
    openCredits();
    // Headings stand at fixed y values with gaps of 90, 70 and 70 pixels. Each block's names start
    // LINE_HEIGHT + 5 pixels below its heading.
    const struct {
        const char* heading;
        const char* names;
        int32_t y;
    } blocks[] = {
        {"Programming", "Ann Smith\nBo Lee", 113},
        {"Graphics", "Cy Park", 203},
        {"Music", "Di Roe", 273},
        {"Voice Acting", "Ed Fox", 343},
    };
    // Twice: a second opening shows the same.
    for (int opening = 0; opening < 2; ++opening) {
        for (int32_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(blocks[i].heading);
            EXPECT_EQ(credits->getHeading(i)->getText(), blocks[i].heading);
            EXPECT_EQ(credits->getHeading(i)->getX(), 45);
            EXPECT_EQ(credits->getHeading(i)->getY(), blocks[i].y);
            EXPECT_EQ(credits->getNames(i)->getText(), blocks[i].names);
            EXPECT_EQ(credits->getNames(i)->getX(), 45);
            EXPECT_EQ(credits->getNames(i)->getY(), blocks[i].y + LINE_HEIGHT + 5);
            EXPECT_TRUE(credits->getNames(i)->isVisible());
        }
        // Two names in the first block make it two lines high.
        EXPECT_EQ(credits->getNames(0)->getHeight(), 2 * LINE_HEIGHT);
        // A click anywhere in the window closes it, even on the second pass.
        click(10, 10);
        EXPECT_FALSE(credits->isShown());
        if (opening == 0)
            openCredits();
    }
}

// A block longer than planned (the shipped Programming block has three
// lines) moves the blocks below it down: every heading keeps clear of the
// names above it, and names stand under their own heading.
TEST_F(WCreditsWinTest, ALongBlockPushesTheNextHeadingsDown)
{
    files.dir().write("res/const/credits.kzc", "programming=A^B^C^D^E^F^G;\ngraphics=Cy Park;\n"
                                               "music=Di Roe;\nvoiceActing=Ed Fox;\nnotice.count=0;\n");
    openCredits();
    // The seven caret-separated names give seven lines.
    ASSERT_EQ(credits->getNames(0)->getHeight(), 7 * LINE_HEIGHT);
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const KZTextSprite* heading = credits->getHeading(i);
        const KZTextSprite* names = credits->getNames(i);
        // The names keep 5 pixels under their heading even after the block is moved.
        EXPECT_EQ(names->getY(), heading->getY() + heading->getHeight() + 5);
        if (i == 0)
            continue;
        const KZTextSprite* above = credits->getNames(i - 1);
        // A gap of at least 12 pixels separates each heading from the names above it.
        EXPECT_GE(heading->getY(), above->getY() + above->getHeight() + 12) << "clear of the names above";
    }
    // Blocks that fit keep their places.
    EXPECT_EQ(credits->getHeading(0)->getY(), 113);
    EXPECT_EQ(credits->getHeading(3)->getY(), 343);
}

TEST_F(WCreditsWinTest, AnyClickOrKeyInsideCloses)
{
    openCredits();
    // On the hero's picture.
    click(490, 314);
    EXPECT_FALSE(credits->isShown());
    EXPECT_EQ(ws().modalDepth(), 0u);
    openCredits();
    // On a name.
    click(50, 118);
    EXPECT_FALSE(credits->isShown());
    // Enter, an arrow and a function key each close the window.
    for (uint32_t key : {MACKEY_ENTER, MACKEY_LEFT, MACKEY_F1}) {
        SCOPED_TRACE(key);
        openCredits();
        pressKey(key);
        EXPECT_FALSE(credits->isShown());
    }
}

TEST_F(WCreditsWinTest, ClosingStopsTheStars)
{
    openCredits();
    PStarGroupSprite* stars = credits->getStars();
    // Every one of the ten stars is started so that closing has something to stop.
    for (int i = 0; i < 10; ++i)
        stars->getStar(i)->play();
    pressKey(MACKEY_ESCAPE);
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(stars->getStar(i)->isPlaying()) << i;
}

TEST_F(WCreditsWinTest, WithoutTheDataTheHeadingsStillShow)
{
    // No credits file is written, so no names are read.
    withoutData = true;
    openCredits();
    // Headings are fixed text and show anyway, while the names stay empty.
    EXPECT_EQ(credits->getHeading(2)->getText(), "Music");
    EXPECT_EQ(credits->getNames(2)->getText(), "");
}

} // namespace
