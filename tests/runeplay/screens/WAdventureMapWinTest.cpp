/*
 * Tests the map choice screen in its two modes: mode 0 picks an adventure map, and mode 1 picks a
 * survival theme. Each test builds a profile with `makePlayer`, then builds the screen with
 * `makeMapChoice` so it reads that profile, then opens it in a mode and runs frames before
 * checking. The checks cover the guide path, the hero marker's reveal and walk, keys and clicks,
 * and the start of a game through a substituted game-window factory. The last part is the entry
 * sequence: new scores, then the story, then the help. The screen is kept across cases of one
 * test, and each case reopens it on a fresh profile.
 */
#include "runeplay/screens/WAdventureMapWin.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZSurface.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/progress/SMapProgress.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/screens/WGameHelpWin.h"
#include "runeplay/screens/WHighScoreWin.h"
#include "runeplay/screens/WPotGroupWin.h"
#include "runeplay/screens/WStoryWin.h"
#include "runeplay/screens/WSubLevelMapWin.h"
#include "runeplay/sprites/PSearchPathSprite.h"
#include "runeplay/windows/WButtonTileWin.h"
#include "runeplay/windows/WButtonTriState.h"
#include "runeplay/windows/WButtonWin.h"
#include "tests/runeplay/screens/MapChoiceTestSupport.h"

namespace
{

class WAdventureMapWinTest : public MapChoiceTest
{
  protected:
    // Opened in the mode with the walk to the next map asked for, then left
    // to settle.
    void openAndSettle(int32_t mode, bool walkToNext = false)
    {
        mapChoice->open(mode);
        if (walkToNext)
            mapChoice->requestWalkToNextMap();
        // Settling runs frames until the reveal and the walk have ended; the later tests see
        // `isRevealRunning` false after it.
        settle();
    }

    // Where the marker stands: the bottom centre of its picture.
    int32_t heroX() const { return mapChoice->getHeroMarker()->getX() + MARKER_W / 2; }
    // Adds half the marker's width and its full height, so a marker whose picture starts at `SpotX
    // - MARKER_W / 2` and `SpotY - MARKER_H` reads back exactly the spot's point.
    int32_t heroY() const { return mapChoice->getHeroMarker()->getY() + MARKER_H; }

    // Counts the shown map spots over every adventure map, adding each bool as 0 or 1. The reveal
    // tests expect `frontier + 1`, and the survival layout expects 0.
    int32_t visibleSpots() const
    {
        int32_t count = 0;
        for (int32_t m = 0; m < MAPCHOICE_ADVENTURE_MAPS; ++m)
            count += mapChoice->getMapSpot(m)->isShown();
        return count;
    }
};

// Every guide point becomes one path sprite, and map m's spot sits at index `2 * m` because spots
// and dots alternate. Maps 0 and 47 are the two ends, and 23 and 24 fall either side of a world
// boundary at eight maps a world. A spot is placed by its centre: left = point − `SPOT_SIZE / 2`.
// It stays still until the screen opens.
TEST_F(WAdventureMapWinTest, PathHasASpotPerMapCentredOnItsPoint)
{
    makePlayer(0, 0, 0);
    makeMapChoice();
    EXPECT_FALSE(mapChoice->isShown());
    ASSERT_EQ(mapChoice->getPathSprites().size(), static_cast<size_t>(GUIDE_POINTS))
        << "a spot after a dot gets no filler dots";
    for (int32_t m : {0, 23, 24, 47}) {
        SCOPED_TRACE(m);
        const KZAnimSprite* spot = mapChoice->getMapSpot(m);
        ASSERT_NE(spot, nullptr);
        EXPECT_EQ(spot, mapChoice->getPathSprites()[2 * m]);
        EXPECT_EQ(spot->getX(), SpotX(m) - SPOT_SIZE / 2);
        EXPECT_EQ(spot->getY(), SpotY(m) - SPOT_SIZE / 2);
        EXPECT_FALSE(spot->isPlaying());
    }
}

TEST_F(WAdventureMapWinTest, ConsecutiveSpotsAreJoinedByDotsCentredOnTheLine)
{
    // Non-square pictures: a dot's and a spot's y centre come from their
    // heights, not their widths.
    writeImage("smallDotPathMap", 6, 2, COLOUR_YELLOW);
    writeImage("testSpot0", 20, 10, COLOUR_MAGENTA, 3);
    files.dir().write("res/const/guideMap.kzc", "TotalPoint=4;\n"
                                                "0X=100;\n0Y=100;\n0State=0;\n"
                                                "1X=160;\n1Y=100;\n1State=0;\n"
                                                "2X=200;\n2Y=150;\n2State=1;\n"
                                                "3X=260;\n3Y=150;\n3State=0;\n"
                                                "0.BigDotName=testSpot0;\n");
    makePlayer(0, 0, 0);
    makeMapChoice();
    // 60 pixels at 6 a dot: n = 10, made odd 11; dots at steps 3, 5, 7, 9, 11.
    const std::vector<KZAnimSprite*>& path = mapChoice->getPathSprites();
    // Only points 0 and 1 are two spots in a row: all five fillers fall between them. Point 2 has
    // State 1 and is a dot itself, and neither it nor point 3 brings more, so the count is 4
    // points + 5.
    ASSERT_EQ(path.size(), 4u + 5u);
    const std::array<int32_t, 5> steps{3, 5, 7, 9, 11};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i]);
        const KZAnimSprite* dot = path[1 + i];
        // Dot 6 wide and 2 high, so its centre is getX + 3, getY + 1. At step 3: 100 + 3 * 60 / 11
        // = 100 + 16 = 116, by integer division.
        EXPECT_EQ(dot->getX() + 3, 100 + steps[i] * 60 / 11);
        EXPECT_EQ(dot->getY() + 1, 100) << "centred on the line";
    }
    EXPECT_EQ(path[5]->getX() + 3, 160) << "the last dot falls on the next spot's centre";
    EXPECT_EQ(path[6], mapChoice->getMapSpot(1));
    EXPECT_EQ(path[8], mapChoice->getMapSpot(2)) << "a spot after a dot gets none";
}

// The far point must come out clamped: 2000000000 ends at 2048 and −2147483648 at −2048, as the
// spot positions below show. That keeps the filler count under a thousand.
TEST_F(WAdventureMapWinTest, PointsFarOffTheScreenAreKeptNearIt)
{
    // Taken as they are, the dots to the second spot would be half a billion.
    files.dir().write("res/const/guideMap.kzc", "TotalPoint=2;\n0X=48;\n0Y=48;\n0State=0;\n"
                                                "1X=2000000000;\n1Y=-2147483648;\n1State=0;\n"
                                                "0.BigDotName=testSpot0;\n0.BigDotX=-2147483648;\n");
    makePlayer(0, 0, 0);
    makeMapChoice();
    const std::vector<KZAnimSprite*>& path = mapChoice->getPathSprites();
    EXPECT_LT(path.size(), 1000u);
    ASSERT_NE(mapChoice->getMapSpot(1), nullptr);
    EXPECT_EQ(mapChoice->getMapSpot(1)->getX(), 2048 - SPOT_SIZE / 2);
    EXPECT_EQ(mapChoice->getMapSpot(1)->getY(), -2048 - SPOT_SIZE / 2);
    EXPECT_EQ(path.back(), mapChoice->getMapSpot(1));
}

TEST_F(WAdventureMapWinTest, WithoutADotPictureThePathHasNoFillerDots)
{
    // The missing picture measures 0 x 0: no spacing, so no filler dots.
    std::filesystem::remove(files.dir().path() / "res/anim/smallDotPathMap.kad");
    files.dir().write("res/const/guideMap.kzc", "TotalPoint=2;\n0X=100;\n0Y=100;\n0State=0;\n"
                                                "1X=300;\n1Y=100;\n1State=0;\n0.BigDotName=testSpot0;\n");
    makePlayer(0, 0, 0);
    makeMapChoice();
    // Only the two spots remain.
    EXPECT_EQ(mapChoice->getPathSprites().size(), 2u);
}

// Each case gives the maps played and the newest map the screen should reveal, one less than the
// count but never below 0. With {3, 2}, spots 0–2 show, path[3] (the dot before spot 2) shows,
// path[5] stays hidden, and the marker stands on spot 2.
TEST_F(WAdventureMapWinTest, OpeningRevealsThePathUpToTheNewestMap)
{
    struct Case {
        int32_t records;
        int32_t frontier;
    };
    for (const Case c : std::array<Case, 3>{{{0, 0}, {1, 0}, {3, 2}}}) {
        SCOPED_TRACE(c.records);
        makePlayer(c.records, 0, c.frontier);
        // The screen is made once and reopened for each later case.
        if (!mapChoice)
            makeMapChoice();
        openAndSettle(0);
        EXPECT_FALSE(mapChoice->isRevealRunning()) << "no walk to the next map was asked for";
        EXPECT_EQ(mapChoice->getFrontierMap(), c.frontier);
        EXPECT_EQ(mapChoice->getRevealTarget(), c.frontier);
        EXPECT_EQ(visibleSpots(), c.frontier + 1);
        for (int32_t m = 0; m <= c.frontier; ++m)
            EXPECT_TRUE(mapChoice->isRevealed(m));
        EXPECT_FALSE(mapChoice->isRevealed(c.frontier + 1));
        // The dot after a revealed spot leads on only up to the newest.
        EXPECT_EQ(mapChoice->getPathSprites()[2 * c.frontier + 1]->isShown(), false);
        if (c.frontier > 0) {
            EXPECT_TRUE(mapChoice->getPathSprites()[2 * c.frontier - 1]->isShown());
        }
        EXPECT_EQ(heroX(), SpotX(c.frontier));
        EXPECT_EQ(heroY(), SpotY(c.frontier));
        EXPECT_TRUE(mapChoice->getMapSpot(c.frontier)->isPlaying()) << "the chosen map blinks";
        EXPECT_TRUE(mapChoice->isEnabled());
    }
}

// Four frames of 0.02 s start the reveal without ending it. After settling, the dot at index 5,
// between spot 2 (index 4) and spot 3 (index 6), is shown. The hero ends on point 6 = 2 * 3 with
// map 3 saved as current. The pad's tile 3 gets its letter while tile 4 does not.
TEST_F(WAdventureMapWinTest, AfterWinningTheNewestMapTheNextIsRevealedAndTheHeroWalksThere)
{
    makePlayer(3, 0, 2);
    makeMapChoice();
    mapChoice->open(0);
    mapChoice->requestWalkToNextMap();
    for (int i = 0; i < 4; ++i)
        frame(0.02f);
    ASSERT_TRUE(mapChoice->isRevealRunning());
    EXPECT_FALSE(mapChoice->isEnabled()) << "no input while the path is drawn";
    EXPECT_EQ(mapChoice->getRevealTarget(), 3);
    settle();
    EXPECT_FALSE(mapChoice->isRevealRunning());
    EXPECT_TRUE(mapChoice->isRevealed(3));
    EXPECT_EQ(mapChoice->getFrontierMap(), 3);
    EXPECT_TRUE(mapChoice->getPathSprites()[5]->isShown()) << "the dot before the new spot";
    EXPECT_EQ(player()->getCurrentMap(0), 3);
    EXPECT_EQ(mapChoice->getHeroMap(), 3);
    EXPECT_EQ(mapChoice->getHeroPoint(), 6);
    EXPECT_EQ(heroX(), SpotX(3));
    EXPECT_EQ(heroY(), SpotY(3));
    EXPECT_TRUE(mapChoice->isEnabled());
    EXPECT_TRUE(mapChoice->getSubLevelPad()->getTile(3)->isLetterShown());
    EXPECT_FALSE(mapChoice->getSubLevelPad()->getTile(4)->isLetterShown());
}

// Twenty maps played leave maps 0–19 open. The pad's sub-level index is the map's place in its
// world, so sub-level 4 of world 0 is map 4. The hero walks from point 4 through point 5 (a dot)
// to point 8. Going back to map 0 moves him without a walk: not moving after one frame, already on
// spot 0.
TEST_F(WAdventureMapWinTest, HeroWalksPointByPointToANearMapAndJumpsToAFarOne)
{
    makePlayer(20, 0, 2);
    makeMapChoice();
    openAndSettle(0);
    ASSERT_EQ(mapChoice->getHeroMap(), 2);

    // Two maps on: spot, dot, spot, dot, spot.
    ASSERT_TRUE(mapChoice->getSubLevelPad()->selectSubLevel(4));
    EXPECT_EQ(player()->getCurrentMap(0), 4);
    frame(0.02f);
    EXPECT_TRUE(mapChoice->getHeroMarker()->isMoving());
    EXPECT_EQ(mapChoice->getHeroPoint(), 5);
    settle();
    EXPECT_EQ(mapChoice->getHeroMap(), 4);
    EXPECT_EQ(mapChoice->getHeroPoint(), 8);
    EXPECT_EQ(heroX(), SpotX(4));

    // Five maps back: placed at once.
    ASSERT_TRUE(mapChoice->getSubLevelPad()->selectSubLevel(0)); // world 0, map 0: 4 away
    frame(0.02f);
    EXPECT_FALSE(mapChoice->getHeroMarker()->isMoving());
    EXPECT_EQ(mapChoice->getHeroMap(), 0);
    EXPECT_EQ(heroX(), SpotX(0));
    EXPECT_EQ(heroY(), SpotY(0));
}

// Map 46 is world 5, sub-level 6, so sub-level 7 is map 47. Map 47 is the last spot, at point 94 =
// 2 * 47. The walk request is cleared once he arrives.
TEST_F(WAdventureMapWinTest, HeroWalksOnToTheLastMap)
{
    // The old bound of the walk stopped a point before the last spot.
    makePlayer(48, 0, 46, 0, 48);
    makeMapChoice();
    openAndSettle(0);
    ASSERT_EQ(mapChoice->getHeroMap(), 46);
    ASSERT_TRUE(mapChoice->getSubLevelPad()->selectSubLevel(7));
    settle();
    EXPECT_FALSE(mapChoice->isWalkRequested());
    EXPECT_EQ(mapChoice->getHeroMap(), 47);
    EXPECT_EQ(mapChoice->getHeroPoint(), 94);
    EXPECT_EQ(heroX(), SpotX(47));
    EXPECT_EQ(heroY(), SpotY(47));
}

// In adventure mode the choice is the world (map / 8), the pad's selection is map % 8, and the
// name reads "Map N". For example 'A' on map 9 (world 1) picks sub-level 0 of world 1, which is
// map 8. None of the keys, delete included, requests a start.
TEST_F(WAdventureMapWinTest, KeysOfTheAdventureMapChoice)
{
    struct Case {
        const char* name;
        int32_t currentMap;
        int32_t key;
        int32_t expectedMap;
    };
    // Ten maps played: the newest reachable one is map 9 (world 1, "B").
    const std::array<Case, 12> cases{{
        {"left moves back", 9, KZKEY_LEFT, 8},
        {"left on the first map changes nothing", 0, KZKEY_LEFT, 0},
        {"left from the first of a world goes to the last before", 8, KZKEY_LEFT, 7},
        {"right on the newest reachable map changes nothing", 9, KZKEY_RIGHT, 9},
        {"right on sub-level H goes on to the next world", 7, KZKEY_RIGHT, 8},
        {"right moves on", 3, KZKEY_RIGHT, 4},
        {"a letter chooses its sub-level", 9, 'A', 8},
        {"a letter beyond the newest map chooses nothing", 9, 'C', 9},
        {"a number chooses the world", 9, '1', 1},
        {"a locked world's number chooses nothing", 9, '3', 9},
        {"delete confirms the sub-level", 5, KZKEY_DELETE, 5},
        {"other keys are ignored", 5, 'Z', 5},
    }};
    // Ten maps played: maps 0–9 are reachable, and world 2 (maps 16 on) is locked.
    makePlayer(10, 0, 9);
    makeMapChoice();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The current map is written and saved before each open so the screen reads it from the
        // profile, not from the previous case.
        player()->setCurrentMapId(c.currentMap, 0);
        profiles->saveProfile();
        openAndSettle(0);
        ASSERT_EQ(mapChoice->currentChoice(), c.currentMap / 8);
        pressEngineKey(c.key);
        EXPECT_EQ(player()->getCurrentMap(0), c.expectedMap);
        EXPECT_EQ(mapChoice->currentChoice(), c.expectedMap / 8);
        EXPECT_EQ(mapChoice->getSubLevelPad()->getSelected(), c.expectedMap % 8);
        EXPECT_EQ(mapChoice->getNameText()->getText(), "Map " + std::to_string(c.expectedMap));
        EXPECT_TRUE(mapChoice->isShown());
        EXPECT_FALSE(mapChoice->isStartRequested());
    }
}

// In survival mode slot 1 of the current map holds the theme, and number keys count themes from
// '1', so '3' picks theme 2. Slot 0 is set to 9 each case and must not move.
TEST_F(WAdventureMapWinTest, KeysOfTheSurvivalMapChoice)
{
    struct Case {
        const char* name;
        int32_t theme;
        int32_t key;
        int32_t expectedTheme;
    };
    // Three themes open; the adventure side stands on map 9 of twenty played.
    const std::array<Case, 8> cases{{
        {"a number chooses the theme", 0, '3', 2},
        {"a locked theme's number chooses nothing", 1, '5', 1},
        {"left", 2, KZKEY_LEFT, 1},
        {"left on the first theme stays", 0, KZKEY_LEFT, 0},
        {"right", 0, KZKEY_RIGHT, 1},
        {"right stops at the last open theme", 2, KZKEY_RIGHT, 2},
        {"a sub-level letter changes nothing", 1, 'A', 1},
        {"a letter of a map not reached yet changes nothing", 2, 'H', 2},
    }};
    // Twenty maps played, three themes open, current adventure map 9.
    makePlayer(20, 3, 9);
    makeMapChoice();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player()->setCurrentMapId(c.theme, 1);
        player()->setCurrentMapId(9, 0);
        profiles->saveProfile();
        openAndSettle(1);
        ASSERT_EQ(mapChoice->currentChoice(), c.theme);
        pressEngineKey(c.key);
        EXPECT_EQ(player()->getCurrentMap(1), c.expectedTheme);
        EXPECT_EQ(mapChoice->currentChoice(), c.expectedTheme);
        EXPECT_EQ(player()->getCurrentMap(0), 9) << "the adventure map stays";
        EXPECT_EQ(mapChoice->getNameText()->getText(), "Theme " + std::to_string(c.expectedTheme));
        EXPECT_TRUE(mapChoice->getThemeSpot(c.expectedTheme)->isPlaying());
    }
    // The hidden pad refuses a choice of its own too.
    EXPECT_FALSE(mapChoice->getSubLevelPad()->selectSubLevel(7));
    EXPECT_EQ(player()->getCurrentMap(0), 9);
}

// The factory stands in for the play screen and records each mode and map path it is asked for.
// Enter only raises the request; the start comes on the next frame. The map choice then hides and
// its spot stops blinking. Adventure map 2 maps to "/res/maps/adv2.kzm" and survival theme 1 to
// "/res/maps/sur1.kzm". Escape hides the screen with no request left behind.
TEST_F(WAdventureMapWinTest, EnterStartsTheChosenMapAtTheNextUpdateAndEscapeLeaves)
{
    std::vector<std::pair<int32_t, std::string>> started;
    WAdventureMapWin::setGameWinFactory([&started](int32_t mode, const std::string& path) {
        started.emplace_back(mode, path);
        auto window = std::make_unique<KZWindow>(0, 0, 640, 480);
        window->hide();
        return window;
    });
    makePlayer(5, 2, 2, 1);
    makeMapChoice();
    openAndSettle(0);
    pressEngineKey(KZKEY_ENTER);
    EXPECT_TRUE(mapChoice->isStartRequested());
    EXPECT_TRUE(started.empty());
    frame(0.02f);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], std::make_pair(0, std::string("/res/maps/adv2.kzm")));
    EXPECT_FALSE(mapChoice->isShown());
    EXPECT_EQ(player()->isTipPending(5), 1) << "map 2's first start brings its tip";
    EXPECT_FALSE(mapChoice->getMapSpot(2)->isPlaying());

    openAndSettle(1);
    pressEngineKey(KZKEY_ENTER);
    frame(0.02f);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1], std::make_pair(1, std::string("/res/maps/sur1.kzm")));

    openAndSettle(0);
    pressEngineKey(KZKEY_ESCAPE);
    EXPECT_FALSE(mapChoice->isShown());
    EXPECT_FALSE(mapChoice->isStartRequested());
}

// The in-game menu's restart asks for a start while the screen is hidden
// behind the play screen it just closed: the next update starts the map.
TEST_F(WAdventureMapWinTest, AStartRequestedWhileHiddenStartsTheMapAtTheNextUpdate)
{
    // The request is cleared by the start it causes, so the frame after that starts nothing more.
    std::vector<std::pair<int32_t, std::string>> started;
    WAdventureMapWin::setGameWinFactory([&started](int32_t mode, const std::string& path) {
        started.emplace_back(mode, path);
        return std::make_unique<KZWindow>(0, 0, 640, 480);
    });
    makePlayer(5, 2, 2, 1);
    makeMapChoice();
    openAndSettle(0);
    mapChoice->hide();
    frame(0.02f);
    mapChoice->requestStart();
    EXPECT_TRUE(started.empty());
    frame(0.02f);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], std::make_pair(0, std::string("/res/maps/adv2.kzm")));
    EXPECT_FALSE(mapChoice->isShown());
    EXPECT_FALSE(mapChoice->isStartRequested());
    frame(0.02f);
    EXPECT_EQ(started.size(), 1u) << "one start per request";
}

// The map list now names only maps 0 and 1, so the chosen map 2 has no path. The factory is never
// called, and the map choice stays shown instead of hiding.
TEST_F(WAdventureMapWinTest, AMapMissingFromTheListsStartsNoGameAndTheChoiceComesBack)
{
    int32_t starts = 0;
    WAdventureMapWin::setGameWinFactory([&starts](int32_t, const std::string&) {
        ++starts;
        return std::make_unique<KZWindow>(0, 0, 10, 10);
    });
    files.dir().write("res/const/mapMgr.kzc", "0Map=adv0;\n1Map=adv1;\n");
    makePlayer(5, 2, 2, 1);
    makeMapChoice();
    openAndSettle(0);
    pressEngineKey(KZKEY_ENTER);
    frame(0.02f);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(mapChoice->isShown());
}

// Any non-null `root.gameWin` blocks the play button. With it reset to null, the same click starts
// exactly one game.
TEST_F(WAdventureMapWinTest, PlayButtonStartsNothingWhileAGameExists)
{
    int32_t starts = 0;
    WAdventureMapWin::setGameWinFactory([&starts](int32_t, const std::string&) {
        ++starts;
        return std::make_unique<KZWindow>(0, 0, 10, 10);
    });
    makePlayer(1, 0, 0);
    makeMapChoice();
    openAndSettle(0);
    // Any window stands for the play screen here.
    KZWindow stand;
    root.gameWin = reinterpret_cast<WGameWin*>(&stand);
    clickOn(mapChoice->getPlayButton());
    frame(0.02f);
    EXPECT_EQ(starts, 0);
    root.gameWin = nullptr;
    clickOn(mapChoice->getPlayButton());
    frame(0.02f);
    EXPECT_EQ(starts, 1);
}

// Twenty played makes map 19 the newest, so spot 5 answers a click while spot 21 is hidden and
// ignored. Under the pointer a spot shows frame 2, and it returns to frame 0 once the pointer
// leaves. The pointer two pixels off spot 5's centre is still on spot 5, which keeps blinking as
// the hero's spot.
TEST_F(WAdventureMapWinTest, ClickingASpotChoosesItsMapAndThePointerLightsSpotsUp)
{
    makePlayer(20, 0, 2);
    makeMapChoice();
    openAndSettle(0);
    click(SpotX(5), SpotY(5));
    EXPECT_EQ(player()->getCurrentMap(0), 5);
    EXPECT_EQ(mapChoice->getSubLevelPad()->getSelected(), 5);
    EXPECT_TRUE(mapChoice->getMapSpot(5)->isPlaying());

    // A spot beyond the newest is hidden and cannot be chosen.
    click(SpotX(21), SpotY(21));
    EXPECT_EQ(player()->getCurrentMap(0), 5);

    settle();
    moveTo(SpotX(7), SpotY(7));
    EXPECT_EQ(mapChoice->getMapSpot(7)->getFrame(), 2) << "the last frame under the pointer";
    moveTo(SpotX(5) + 2, SpotY(5));
    EXPECT_EQ(mapChoice->getMapSpot(7)->getFrame(), 0);
    EXPECT_TRUE(mapChoice->getMapSpot(5)->isPlaying()) << "the hero's spot keeps blinking";
}

// Even with no theme open one spot and one world button show, hence `std::max(themes, 1)`. The
// hint changes only when all six themes are open. It is centred on x = 176, so its left is 176
// minus half its width.
TEST_F(WAdventureMapWinTest, SurvivalLayoutShowsTheOpenThemesAndTheirItems)
{
    struct Case {
        int32_t themes;
        int32_t shownSpots;
        const char* hint;
    };
    for (const Case c : std::array<Case, 3>{{{0, 1, "(Play Adventure Mode to unlock more.)"},
                                             {3, 3, "(Play Adventure Mode to unlock more.)"},
                                             {6, 6, "(Unlocked all themes.)"}}}) {
        SCOPED_TRACE(c.themes);
        makePlayer(12, c.themes, 11);
        if (!mapChoice)
            makeMapChoice();
        openAndSettle(1);
        EXPECT_EQ(mapChoice->getThemeHint()->getText(), c.hint);
        EXPECT_EQ(mapChoice->getThemeHint()->getX(), 176 - mapChoice->getThemeHint()->getWidth() / 2);
        int32_t shown = 0;
        for (int32_t t = 0; t < MAPCHOICE_THEMES; ++t)
            shown += mapChoice->getThemeSpot(t)->isShown();
        EXPECT_EQ(shown, c.shownSpots);
        EXPECT_EQ(mapChoice->getWorldButtons()->getCount(), std::max(c.themes, 1));
        EXPECT_FALSE(mapChoice->getSubLevelPad()->isShown());
        EXPECT_FALSE(mapChoice->getHeroMarker()->isShown());
        EXPECT_TRUE(mapChoice->getThemeMarker()->isShown());
        EXPECT_EQ(mapChoice->getModeSign()->getFrame(), 1);
        EXPECT_EQ(visibleSpots(), 0);
        // Hammer, clear, magic tile, hint hat: the magic tiles' own 3, no
        // pet bonus and no other item found yet.
        for (int32_t item = 0; item < U_ITEM_COUNT; ++item) {
            // Only the magic tile starts above zero, at its own 3.
            EXPECT_EQ(mapChoice->getItemCount(item)->getText(), item == U_ITEM_MAGIC_TILE ? "3" : "0") << item;
            EXPECT_TRUE(mapChoice->getItemCount(item)->isShown());
        }
    }
}

// The survival panel's counts in the boxes of the hammer, clear, magic-tile
// and hint-hat icons (the panel's order, that of the play screen's item
// buttons): what the freed pets give plus the survival allotment of each
// found item, and the magic tiles' own three; an item not yet found starts
// at nothing, whatever the pets give (SurvivalBeginningItemsTest holds the
// counts against the game's buttons).
TEST_F(WAdventureMapWinTest, SurvivalItemCountsStandUnderTheirOwnIcons)
{
    // The profile and the unlock file are saved before the screen is made, so it reads both. Pet 0
    // is freed, and only the clear and the hint are marked found.
    files.dir().write("res/const/advItem.kzc", "0.0item=7;\n0.1item=2;\n0.2item=1;\n0.3item=4;\n");
    files.dir().write("res/const/unlockPet.kzc",
                      "0.0.petUnlock=10;\n0.1.petUnlock=20;\n0.2.petUnlock=30;\n0.3.petUnlock=40;\n");
    SPlayerProfile* p = makePlayer(12, 3, 11);
    p->setPetUnlock(0, 1);
    // The hammer not found yet.
    for (int32_t item : {U_ITEM_CLEAR, U_ITEM_HINT})
        p->setAdvUnlockId(item, 1);
    profiles->saveProfile();
    profiles->saveUnlocks();
    makeMapChoice();
    openAndSettle(1);
    struct Icon {
        int32_t item;
        const char* count;
    };
    const std::array<Icon, 4> icons{{
        {U_ITEM_HAMMER, "0"},
        {U_ITEM_CLEAR, "22"},
        {U_ITEM_MAGIC_TILE, "33"},
        {U_ITEM_HINT, "44"},
    }};
    const KZAnimSprite* panel = mapChoice->getItemsPanel();
    // Each icon owns a quarter of the panel. With the panel at x 100 and 200 wide, the clear's
    // count (k = 1) must fit within 150–200.
    const int32_t box = panel->getWidth() / 4;
    for (size_t k = 0; k < icons.size(); ++k) {
        SCOPED_TRACE(icons[k].item);
        const KZTextSprite* count = mapChoice->getItemCount(icons[k].item);
        EXPECT_EQ(count->getText(), icons[k].count);
        const int32_t left = panel->getX() + static_cast<int32_t>(k) * box;
        EXPECT_GE(count->getX(), left);
        EXPECT_LE(count->getX() + count->getWidth(), left + box);
    }
}

TEST_F(WAdventureMapWinTest, TheArrowAndTheItemCountsAreDrawnOverThePicturesBehindThem)
{
    // The fixture's arrow lies on the pots' shelf, and the counts on the
    // items panel, as in the game's pictures.
    makePlayer(12, 2, 11);
    makeMapChoice();
    KZSurface* back = KZScreen::getBackBuffer();

    openAndSettle(0);
    const WButtonTriState* pot = mapChoice->getWorldButtons()->getButton(1);
    ASSERT_EQ(mapChoice->getWorldButtons()->getPressed(), 1);
    // The back buffer is filled first, so a pixel the arrow or the count did not paint cannot pass
    // for red or for the ink.
    KZSurface::fillRect(back, 0, nullptr, 255);
    ws().draw(back, nullptr);
    EXPECT_EQ(TestScreen::drawn(pot->getX() + pot->getWidth() / 2, pot->getY() + pot->getHeight() + 6 + 4) >> 8,
              COLOUR_RED)
        << "the arrow under the chosen pot";

    openAndSettle(1);
    const KZTextSprite* count = mapChoice->getItemCount(2);
    ASSERT_TRUE(count->isShown());
    KZSurface::fillRect(back, 0, nullptr, 255);
    ws().draw(back, nullptr);
    EXPECT_EQ(TestScreen::drawn(count->getX() + 1, count->getY() + 1) >> 8, 0u) << "the count's ink";
}

// A first game with a score that enters the table: `addResult` returns place 0, and the next open
// shows the scores window and resets the place to −1. Each window waits until the one before it is
// hidden, marking the story seen and the first help given as it appears. A second open shows
// neither, because both marks live in the profile.
TEST_F(WAdventureMapWinTest, EntryShowsNewScoresThenTheStoryThenTheHelpEachOnce)
{
    makePlayer(0, 0, 0, 0, 0, false);
    // The story is marked unseen and saved before the screen is made, so entry will tell it.
    player()->setStorySeen(0, 0);
    profiles->saveUnlocks();
    makeMapChoice();

    // A finished game with a score that enters the table.
    SMapProgress result;
    result.mapId = 0;
    result.totalScore = 99999;
    result.longestWord = "PUZZLE";
    mapChoice->open(0);
    EXPECT_EQ(mapChoice->addResult(result), 0);
    mapChoice->open(0);
    EXPECT_TRUE(mapChoice->getHighScoreWindow()->isShown());
    EXPECT_EQ(mapChoice->getNewScorePlace(), -1) << "shown once";
    for (int i = 0; i < 5; ++i)
        frame(0.02f);
    EXPECT_FALSE(mapChoice->getStoryWindow()->isShown()) << "the story waits for the scores";
    mapChoice->getHighScoreWindow()->hide();
    frame(0.02f);
    EXPECT_TRUE(mapChoice->getStoryWindow()->isShown());
    EXPECT_EQ(player()->isStorySeen(0), 1);
    for (int i = 0; i < 5; ++i)
        frame(0.02f);
    EXPECT_FALSE(mapChoice->getHelpWindow()->isShown()) << "the help waits for the story";
    mapChoice->getStoryWindow()->hide();
    frame(0.02f);
    EXPECT_TRUE(mapChoice->getHelpWindow()->isShown());
    EXPECT_EQ(player()->getFirstHelp(0), 1);
    mapChoice->getHelpWindow()->hide();
    settle();
    EXPECT_FALSE(mapChoice->isEntryActive());

    // Both only once per profile.
    mapChoice->open(0);
    settle();
    EXPECT_FALSE(mapChoice->getStoryWindow()->isShown());
    EXPECT_FALSE(mapChoice->getHelpWindow()->isShown());
}

// `showAtCurrentMap` only shows the screen. A pending walk request and an unseen story are both
// left alone, so the frontier stays at 2 and the hero on spot 2.
TEST_F(WAdventureMapWinTest, ShowingAgainNeitherRevealsNorTellsAStory)
{
    makePlayer(3, 0, 2);
    makeMapChoice();
    openAndSettle(0);
    mapChoice->hide();
    player()->setStorySeen(0, 0);
    mapChoice->requestWalkToNextMap();
    mapChoice->showAtCurrentMap(0);
    settle();
    EXPECT_FALSE(mapChoice->getStoryWindow()->isShown());
    EXPECT_FALSE(mapChoice->isRevealed(3));
    EXPECT_EQ(mapChoice->getFrontierMap(), 2);
    EXPECT_TRUE(mapChoice->isShown());
    EXPECT_EQ(heroX(), SpotX(2));
    EXPECT_TRUE(mapChoice->isChosenMapCurrent());
}

TEST_F(WAdventureMapWinTest, MapTextsShowTheBestScore)
{
    makePlayer(3, 0, 1);
    makeMapChoice();
    SMapProgress result;
    result.totalScore = 321;
    // A best score of 321 is saved for map 1, the current map. The description puts the best-score
    // line before the map's own text.
    mapHighScores->save(player(), &result, 0);
    openAndSettle(0);
    EXPECT_EQ(mapChoice->getNameText()->getText(), "Map 1");
    EXPECT_EQ(mapChoice->getDescriptionText()->getText(), "Best Score:    Pello   321 pts.\n       About map 1.");
}

} // namespace
