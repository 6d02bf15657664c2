/*
 * Tests a letter tile button that has one letter sprite for each of six themes (0 to 5). The tile
 * shows the image of its current theme, and only that theme's letter sprite. The `tile` helper
 * builds a tile as the sub-level pad does: attach, then position, then theme, then letter
 * placement. The tests cover how out-of-range themes are handled, how the letter and star are laid
 * out, how the tile lifts under the mouse unless it is selected or inactive, and how image uses
 * are counted. Across these checks the tile holds exactly one use of whichever image it shows.
 */
#include "runeplay/windows/WButtonTileWin.h"

#include <string>

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZTextSprite.h"
#include "tests/runeplay/windows/ControlTestSupport.h"
#include "tests/support/ReportCapture.h"

namespace
{

// The tile's top-left corner; the letter, star and marker positions below are checked as offsets
// from it.
constexpr int32_t TILE_X = 200;
constexpr int32_t TILE_Y = 150;

class WButtonTileWinTest : public ControlTest
{
  protected:
    // A sub-level tile as the sub-level pad makes it.
    WButtonTileWin* tile(int32_t theme, char letter = 'C')
    {
        auto owned = std::make_unique<WButtonTileWin>(letter, theme, 1);
        WButtonTileWin* raw = attach(std::move(owned));
        // The letter is placed last, so it is laid out against the tile's final position and
        // theme.
        raw->setPosition(TILE_X, TILE_Y);
        raw->setTheme(theme);
        raw->placeLetter();
        return raw;
    }

    KZAnimDataMgr& images() { return *KZAnimDataMgr::getInstance(); }
};

TEST_F(WButtonTileWinTest, ThemesOutsideTheSixAreNeverUsedAsAnIndex)
{
    // One value below the range, the first value past it, and one far past it.
    for (int32_t theme : {-1, 6, 1000}) {
        SCOPED_TRACE(theme);
        ReportCapture reports;
        auto owned = std::make_unique<WButtonTileWin>('A', theme, 0);
        WButtonTileWin* t = attach(std::move(owned));
        // An out-of-range theme given to the constructor falls back to theme 0, and exactly one
        // report is made.
        EXPECT_EQ(t->getTheme(), 0);
        EXPECT_EQ(t->getImageName(), "emptyTile00");
        EXPECT_EQ(reports.texts().size(), 1u);
        t->showLetter(1);
        t->placeLetter();
        EXPECT_TRUE(t->isLetterShown());

        // Theme 3 is set first so the refusal can be seen: setTheme with a bad value keeps 3
        // rather than falling back to 0.
        t->setTheme(3);
        t->setTheme(theme);
        EXPECT_EQ(t->getTheme(), 3) << "refused";
        EXPECT_EQ(t->getImageName(), "emptyTile03");
        EXPECT_TRUE(t->getLetterSprite(3)->isShown());
        // The tile goes on the frame after close, before the next case builds a new one.
        t->close();
        frame(0.0f);
    }
}

TEST_F(WButtonTileWinTest, ShowsTheThemeTileWithItsLetterAndStar)
{
    WButtonTileWin* t = tile(2);
    // 26 wide, so the letter centre is at 13; a 6-pixel letter starts 3 before it, at +10.
    EXPECT_EQ(t->getWidth(), 26);
    EXPECT_EQ(t->getHeight(), 32);
    // The tile sprite is a still frame, not an animation.
    EXPECT_EQ(t->getTileSprite()->getFrame(), 1);
    EXPECT_FALSE(t->getTileSprite()->isPlaying());
    for (int32_t theme = 0; theme < 6; ++theme)
        EXPECT_EQ(t->getLetterSprite(theme)->isShown(), theme == 2) << theme;
    EXPECT_TRUE(t->isLetterShown());
    // One 6-pixel letter: 13 - 3 from the left, 1 down.
    EXPECT_EQ(t->getLetterSprite(2)->getX(), TILE_X + 10);
    EXPECT_EQ(t->getLetterSprite(2)->getY(), TILE_Y + 1);
    // The star sits at the upper right, 17 across and 2 above the tile's top.
    EXPECT_EQ(t->getStar()->getX(), TILE_X + 17);
    EXPECT_EQ(t->getStar()->getY(), TILE_Y - 2);
    t->hideStar();
    EXPECT_FALSE(t->getStar()->isShown());
    t->showStar();
    EXPECT_TRUE(t->getStar()->isShown());
    // showLetter(0) hides the letter without changing the theme.
    t->showLetter(0);
    EXPECT_FALSE(t->isLetterShown());
}

TEST_F(WButtonTileWinTest, LiftsUnderTheMouseUnlessChosenOrInactive)
{
    WButtonTileWin* t = tile(0);
    // The marker is made hidden; it only shows after updateMarker finds the tile selected.
    t->createMarker("iconIdentifiedMarker", 0, -32);
    EXPECT_EQ(t->getMarker()->getY(), TILE_Y - 32);
    EXPECT_FALSE(t->getMarker()->isShown());

    // (205, 170) lies inside the 26 x 32 tile, so the tile lifts 3 pixels and the letter goes from
    // +1 to -2.
    moveTo(TILE_X + 5, TILE_Y + 20);
    EXPECT_EQ(t->getTileSprite()->getY(), TILE_Y - 3);
    EXPECT_EQ(t->getLetterSprite(0)->getY(), TILE_Y - 2) << "the letter rises with the tile";
    moveTo(10, 10);
    EXPECT_EQ(t->getTileSprite()->getY(), TILE_Y);

    // Chosen: the click drops the tile back and the marker shows.
    click(TILE_X + 5, TILE_Y + 20);
    EXPECT_TRUE(t->isSelected());
    EXPECT_EQ(t->getTileSprite()->getY(), TILE_Y);
    // The owner hears the click once, as the tile's id.
    EXPECT_EQ(owner->clicks, std::vector<int32_t>{t->getId()});
    t->updateMarker();
    EXPECT_TRUE(t->getMarker()->isVisible());
    moveTo(10, 10);
    // Leaving and coming back while selected still gives no lift.
    moveTo(TILE_X + 5, TILE_Y + 20);
    EXPECT_EQ(t->getTileSprite()->getY(), TILE_Y);
    t->deselect();
    t->updateMarker();
    EXPECT_FALSE(t->getMarker()->isShown());
    moveTo(10, 10);

    // Inactive hides the letter as well as stopping the lift.
    t->setInactive();
    EXPECT_TRUE(t->isInactive());
    EXPECT_FALSE(t->isLetterShown());
    moveTo(TILE_X + 5, TILE_Y + 20);
    EXPECT_EQ(t->getTileSprite()->getY(), TILE_Y) << "an inactive tile never rises";
    moveTo(10, 10);

    // Any valid setTheme brings the tile back from inactive and shows the letter again.
    t->setTheme(4);
    EXPECT_FALSE(t->isInactive());
    EXPECT_TRUE(t->isLetterShown());
    EXPECT_EQ(t->getImageName(), "emptyTile04");
    moveTo(TILE_X + 5, TILE_Y + 20);
    EXPECT_EQ(t->getTileSprite()->getY(), TILE_Y - 3);
}

TEST_F(WButtonTileWinTest, HoldsOneUseOfTheTileImageShown)
{
    auto owned = std::make_unique<WButtonTileWin>('A', 1, 0);
    WButtonTileWin* t = attach(std::move(owned));
    // The constructor alone takes one use of the theme's image.
    EXPECT_EQ(images().getUseCount("emptyTile01"), 1);
    t->setTheme(1);
    // Setting the theme already shown adds no second use.
    EXPECT_EQ(images().getUseCount("emptyTile01"), 1);
    t->setTheme(5);
    // Switching themes gives the old image back completely.
    EXPECT_FALSE(images().isLoaded("emptyTile01"));
    EXPECT_EQ(images().getUseCount("emptyTile05"), 1);
    t->setInactive();
    // A second setInactive takes no extra use of the inactive image.
    t->setInactive();
    EXPECT_FALSE(images().isLoaded("emptyTile05"));
    EXPECT_EQ(images().getUseCount("guiMapTileInactive"), 1);
    t->close();
    frame(0.0f);
    EXPECT_EQ(images().getLoadedCount(), 0u);

    // Never switched: the tile sprite gives its first image back itself.
    auto plain = std::make_unique<WButtonTileWin>('B', 2, 0);
    // Destroyed without ever being attached or switched, the tile still leaves nothing loaded.
    plain.reset();
    EXPECT_EQ(images().getLoadedCount(), 0u);
}

} // namespace
