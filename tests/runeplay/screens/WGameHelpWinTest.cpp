/*
 * Tests the how-to-play window. SetUp writes the four page pictures, the first adventure page's
 * overlay, the two mode titles and the heading. The window is an 8 × 6 pad centred on screen.
 * open(0) shows the two adventure pages and open(1) the two survival pages. Next past the last
 * page closes the window, and Back always returns to the first page. page() finds which page
 * picture is on show by comparing animation data, and the last test checks that the window holds a
 * use only of that picture.
 */
#include "runeplay/screens/WGameHelpWin.h"

#include <string>

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/sprites/PDefaultPadSprite.h"
#include "runeplay/windows/WButtonBarWin.h"
#include "tests/runeplay/screens/ScreenTestSupport.h"
#include "tests/support/ReportCapture.h"

namespace
{

// An 8 x 6 pad of 64-pixel pieces.
constexpr int32_t PAD_W = 8 * PIECE_SIZE;
constexpr int32_t PAD_H = 6 * PIECE_SIZE;
// page() can report only these names.
const char* const PAGES[] = {"How2PlayAdventure01", "How2PlayAdventure02", "How2PlaySurvival01", "How2PlaySurvival02"};

class WGameHelpWinTest : public ScreenTest
{
  protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        for (const char* page : PAGES)
            writeImage(page, 464, 262, COLOUR_GREEN);
        writeImage("How2PlayAdventure01Add01", 64, 64, COLOUR_YELLOW);
        writeImage("How2PlayTxtAdv", 100, 20, COLOUR_BLUE);
        writeImage("How2PlayTxtSur", 80, 20, COLOUR_CYAN);
        writeImage("How2PlayHead", 120, 30, COLOUR_RED);
    }

    WGameHelpWin* makeWindow()
    {
        window = attach(std::make_unique<WGameHelpWin>());
        return window;
    }

    // The page picture shown, by name.
    std::string page() const
    {
        KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
        for (const char* name : PAGES) {
            // Names that are not loaded are skipped, so the probe never loads a page.
            if (!images->isLoaded(name))
                continue;
            const bool same = images->getByName(name) == window->getPagePicture()->getAnimData();
            // Releases the use that getByName took, so probing does not change the counts the last
            // test checks.
            images->release(name);
            if (same)
                return name;
        }
        return "";
    }

    WGameHelpWin* window = nullptr;
};

TEST_F(WGameHelpWinTest, LaysOutThePadHeadingPictureAndButtons)
{
    makeWindow();
    EXPECT_FALSE(window->isShown());
    EXPECT_EQ(window->getWidth(), PAD_W);
    EXPECT_EQ(window->getHeight(), PAD_H);
    // The pad stands in the middle of the screen; its parts keep their
    // places on it.
    const int32_t x = KZScreen::getWidth() / 2 - PAD_W / 2;
    const int32_t y = KZScreen::getHeight() / 2 - PAD_H / 2;
    EXPECT_GT(x, 0);
    EXPECT_EQ(window->getX(), x);
    EXPECT_EQ(window->getY(), y);
    EXPECT_EQ(window->getPad()->getX(), x);
    EXPECT_EQ(window->getPad()->getY(), y);
    // With 64-pixel pieces the pad is 512 × 384, so Next sits at 512 × 6 / 7 − 4 = 434 and 384 × 8
    // / 9 = 341 from the pad's corner. Back sits 80 pixels to its left, at 354.
    EXPECT_EQ(window->getNextButton()->getX(), x + PAD_W * 6 / 7 - 4);
    EXPECT_EQ(window->getNextButton()->getY(), y + PAD_H * 8 / 9);
    EXPECT_EQ(window->getBackButton()->getX(), x + PAD_W * 6 / 7 - 4 - 70 - 10);
    EXPECT_EQ(window->getCloseButton()->getX(), x + 25);
    EXPECT_EQ(window->getPagePicture()->getX(), x + 23);
    EXPECT_EQ(window->getPagePicture()->getY(), y + 69);
    // The 100-pixel adventure title is centred and sits its own 20-pixel height above the page
    // picture.
    EXPECT_EQ(window->getAdventureTitle()->getX(), x + PAD_W / 2 - 50);
    EXPECT_EQ(window->getAdventureTitle()->getY(), y + 69 - 20);
    // No page count before any open.
    EXPECT_EQ(window->getPageNumber()->getText(), "0/0");
    // The heading is part of the pad's picture, its foot on line 54.
    KZSurface* pad = window->getPad()->getSurface();
    // The 30-pixel heading fills rows 24 to 53, and row 54 is already pad colour. x − 61 lies just
    // left of the heading, which is 120 pixels wide and centred.
    EXPECT_EQ(SurfacePixel(*pad, PAD_W / 2, 54 - 30), Opaque(COLOUR_RED));
    EXPECT_EQ(SurfacePixel(*pad, PAD_W / 2, 53), Opaque(COLOUR_RED));
    EXPECT_EQ(SurfacePixel(*pad, PAD_W / 2, 54), Opaque(COLOUR_MAGENTA));
    EXPECT_EQ(SurfacePixel(*pad, PAD_W / 2 - 61, 40), Opaque(COLOUR_MAGENTA));
}

TEST_F(WGameHelpWinTest, SurvivalPagesRunToTheEndAndClose)
{
    makeWindow();
    // Mode 1 opens the survival pages.
    window->open(1);
    EXPECT_TRUE(window->isVisibleInTree());
    EXPECT_EQ(ws().getTopModal(), window);
    EXPECT_EQ(page(), "How2PlaySurvival01");
    EXPECT_EQ(window->getPageNumber()->getText(), "1/2");
    // Right-aligned on the Next button, just above it.
    const WButtonBarWin* next = window->getNextButton();
    // "1/2" is three glyphs wide and ends 2 pixels inside the Next button's right edge.
    EXPECT_EQ(window->getPageNumber()->getX(), next->getX() + next->getWidth() - 3 * GLYPH_WIDTH - 2);
    EXPECT_EQ(window->getPageNumber()->getY(), next->getY() - LINE_HEIGHT - 2);
    EXPECT_TRUE(window->getSurvivalTitle()->isVisible());
    EXPECT_FALSE(window->getAdventureTitle()->isVisible());
    EXPECT_FALSE(window->getAdventureOverlay()->isVisible());

    clickOn(window->getNextButton());
    EXPECT_EQ(page(), "How2PlaySurvival02");
    EXPECT_EQ(window->getPageNumber()->getText(), "2/2");
    // Next on the last page closes the window and leaves nothing modal.
    clickOn(window->getNextButton());
    EXPECT_FALSE(window->isShown());
    EXPECT_EQ(ws().modalDepth(), 0u);
}

TEST_F(WGameHelpWinTest, AdventurePagesByKeysWithTheOverlayOnTheFirst)
{
    makeWindow();
    window->open(0);
    EXPECT_EQ(page(), "How2PlayAdventure01");
    // The overlay shows only on the first adventure page.
    EXPECT_TRUE(window->getAdventureOverlay()->isVisible());
    EXPECT_TRUE(window->getAdventureTitle()->isVisible());
    EXPECT_FALSE(window->getSurvivalTitle()->isVisible());
    pressKey(MACKEY_RIGHT);
    EXPECT_EQ(page(), "How2PlayAdventure02");
    EXPECT_FALSE(window->getAdventureOverlay()->isVisible());
    // Back always returns to the first page, there too.
    pressKey(MACKEY_LEFT);
    EXPECT_EQ(page(), "How2PlayAdventure01");
    pressKey(MACKEY_LEFT);
    EXPECT_EQ(page(), "How2PlayAdventure01");
    EXPECT_EQ(window->getPageNumber()->getText(), "1/2");
    // Back on the first page stays there.
    clickOn(window->getBackButton());
    EXPECT_EQ(window->getPage(), 0);
    // The first Enter turns to page 2 and the second closes the window.
    pressKey(MACKEY_ENTER);
    pressKey(MACKEY_ENTER);
    EXPECT_FALSE(window->isShown());

    // Opened again after closing on the last page: the first page.
    window->open(0);
    EXPECT_EQ(window->getPageNumber()->getText(), "1/2");
    EXPECT_EQ(page(), "How2PlayAdventure01");
    pressKey(MACKEY_ESCAPE);
    EXPECT_FALSE(window->isShown());
    window->open(1);
    clickOn(window->getCloseButton());
    EXPECT_FALSE(window->isShown());
}

// The window holds the page it shows, and only that.
TEST_F(WGameHelpWinTest, ThePagePictureHoldsOneUse)
{
    // Captures reports so that a release of an image that was never taken shows up below.
    ReportCapture reports;
    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    makeWindow();
    // Building the window already takes the first adventure page.
    EXPECT_EQ(images->getUseCount("How2PlayAdventure01"), 1);
    // The heading is drawn into the pad and let go while the window is built.
    EXPECT_FALSE(images->isLoaded("How2PlayHead")) << "drawn once and let go";
    window->open(1);
    // Opening another mode drops the old page entirely.
    EXPECT_FALSE(images->isLoaded("How2PlayAdventure01"));
    EXPECT_EQ(images->getUseCount("How2PlaySurvival01"), 1);
    pressKey(MACKEY_RIGHT);
    EXPECT_FALSE(images->isLoaded("How2PlaySurvival01"));
    EXPECT_EQ(images->getUseCount("How2PlaySurvival02"), 1);
    pressKey(MACKEY_LEFT);
    window->close();
    frame(0.0f);
    for (const char* name : PAGES)
        EXPECT_FALSE(images->isLoaded(name)) << name;
    EXPECT_FALSE(reports.contains("non-existant")) << "a release of a page never taken";
}

} // namespace
