/*
 * Tests WMainMenuWin, the title screen. They cover the global state and long-lived windows it
 * makes and ends, keyboard moves over its six buttons, Survival that opens only once a profile tip
 * is read, when Adventure opens the map choice afresh, naming the first player and fitting the
 * name on the owl's board, the quit question, and the menu made by the loading screen. The fixture
 * extends MapChoiceTest and installs a global state factory that points the menu's state at the
 * fixture's own managers. makeMenu adds the menu, handles its pending messages and only then reads
 * the map choice.
 */
#include "runeplay/screens/WMainMenuWin.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzguilib/KZButtonGroup.h"
#include "kzguilib/KZImageButton.h"
#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZResourceLoader.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/core/gamemain.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/screens/WAdventureMapWin.h"
#include "runeplay/screens/WHighScoreWin.h"
#include "runeplay/screens/WLoadingScreen.h"
#include "runeplay/screens/WOptionWin.h"
#include "runeplay/screens/WPlayerProfileWin.h"
#include "runeplay/windows/WButtonBarWin.h"
#include "runeplay/windows/WConfirmWin.h"
#include "runeplay/windows/WInputStringWin.h"
#include "tests/runeplay/screens/MapChoiceTestSupport.h"
#include "tests/support/MonoFont.h"

namespace
{

// All buttons share one size, so positions on the title screen depend only on the layout.
constexpr int32_t BUTTON_W = 100;
constexpr int32_t BUTTON_H = 40;

class WMainMenuWinTest : public MapChoiceTest
{
  protected:
    void SetUp() override
    {
        MapChoiceTest::SetUp();
        writeImage("splashBG", 640, 480, COLOUR_NAVY);
        writeImage("splashOwl", 60, 60, COLOUR_GREY);
        writeImage("splashOwlBlink", 20, 10, COLOUR_GREY);
        for (const char* name : {"Adventure", "Survival", "Option", "HiScores", "Quit", "PlayerCreate"}) {
            // Images 01 and 02 of each button get different colours; Survival also has a 03 image.
            writeImage(std::string("splashBt") + name + "01", BUTTON_W, BUTTON_H, COLOUR_GREEN);
            writeImage(std::string("splashBt") + name + "02", BUTTON_W, BUTTON_H, COLOUR_YELLOW);
        }
        writeImage("splashBtSurvival03", BUTTON_W, BUTTON_H, COLOUR_GREY);
        for (const char* image : {"tabAdventure", "tabSurvival", "tabLongWord", "guiHiScoreHiLight"})
            writeImage(image, 60, 20, COLOUR_BLUE);
        // The menu makes its own SGlobalState through this factory. The state is new, but the
        // managers and root in it are the fixture's, so the test can check what the menu does to
        // them.
        WMainMenuWin::setGlobalStateFactory([this] {
            auto made = std::make_unique<SGlobalState>(SGlobalState::Empty{});
            made->profileMgr = profiles.get();
            made->windowsRoot = &root;
            made->gameMapMgr = maps.get();
            made->highScore = highScores.get();
            made->mapHighScore = mapHighScores.get();
            made->storyMgr = story.get();
            made->soundState = sound.get();
            return made;
        });
    }
    void TearDown() override
    {
        MapChoiceTest::TearDown();
        // Cleared so that a later test does not get a factory holding pointers into this fixture.
        WMainMenuWin::setGlobalStateFactory(nullptr);
    }

    WMainMenuWin* makeMenu()
    {
        auto window = std::make_unique<WMainMenuWin>();
        menu = window.get();
        ws().addChild(std::move(window));
        // Messages posted while the menu was built are handled before the map choice is read or
        // any key is pressed.
        ws().processMessages();
        mapChoice = menu->getMapChoice();
        return menu;
    }

    std::string chosen() const
    {
        // The names follow the button indexes; getChosenButton gives -1 when no button is chosen.
        static const std::array<const char*, WMainMenuWin::MENU_BUTTONS> names{"adventure",   "survival", "options",
                                                                               "high scores", "quit",     "player"};
        const int32_t index = menu->getChosenButton();
        return index == -1 ? "none" : names[index];
    }

    WMainMenuWin* menu = nullptr;
};

TEST_F(WMainMenuWinTest, MakesTheGlobalDataAndTheLongLivedScreensAndEndsThem)
{
    makePlayer(0, 0, 0);
    makeMenu();
    // The menu installs its own state and constants in place of the fixture's.
    EXPECT_NE(g_state, state.get()) << "the menu's own global state";
    EXPECT_NE(g_const, constants.get());
    EXPECT_EQ(g_const->mapDescriptionWidth, 240);
    EXPECT_EQ(root.adventureMapWin, menu->getMapChoice());
    EXPECT_EQ(root.highScoreWin, menu->getHighScores());
    EXPECT_EQ(menu->getMapChoice()->getParent(), &ws());
    EXPECT_FALSE(menu->getMapChoice()->isShown());
    EXPECT_FALSE(menu->getHighScores()->isShown());
    EXPECT_FALSE(menu->getProfileWindow()->isShown());
    EXPECT_FALSE(menu->getOptionsDialog()->isShown());
    EXPECT_FALSE(menu->getQuitQuestion()->isShown());
    EXPECT_FALSE(menu->getNameDialog()->isShown()) << "a player exists";
    EXPECT_EQ(menu->getOwl()->getX(), 504);
    // The quit button and owl are placed on the right of 640.
    EXPECT_EQ(menu->getButton(WMainMenuWin::MENU_QUIT)->getX(), 505);
    EXPECT_EQ(menu->getButton(WMainMenuWin::MENU_QUIT)->getY(), 279);
    EXPECT_EQ(chosen(), "adventure");

    // Closing every window, running a frame and updating, then destroying the window system, ends
    // the menu. The menu clears g_state and g_const as it goes.
    ws().closeAllWindows();
    frame(0.0f);
    ws().update(0.0f);
    KZSingleton<KZWindowSystem>::destroyInstance();
    EXPECT_EQ(g_state, nullptr);
    EXPECT_EQ(g_const, nullptr);
    // g_state is pointed back at the fixture's state for TearDown.
    g_state = state.get();
}

TEST_F(WMainMenuWinTest, UpAndDownMoveAsTheButtonsStandAndSkipALockedSurvival)
{
    // A new player has not read the survival tip yet.
    makePlayer(0, 0, 0);
    makeMenu();
    // With the tip unread, Survival is disabled from the start.
    ASSERT_FALSE(menu->getButton(WMainMenuWin::MENU_SURVIVAL)->isEnabled());
    struct Step {
        int32_t key;
        const char* chosen;
    };
    // Top to bottom: player, adventure, survival, options, high scores, quit.
    const std::array<Step, 8> steps{{
        {KZKEY_DOWN, "options"},
        {KZKEY_DOWN, "high scores"},
        {KZKEY_DOWN, "quit"},
        {KZKEY_DOWN, "player"},
        {KZKEY_DOWN, "adventure"},
        {KZKEY_UP, "player"},
        {KZKEY_UP, "quit"},
        {KZKEY_UP, "high scores"},
    }};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.chosen);
        pressEngineKey(step.key);
        EXPECT_EQ(chosen(), step.chosen);
        // The button group's value follows the chosen button by id.
        EXPECT_EQ(menu->getButtonGroup()->getValue(), menu->getButton(menu->getChosenButton())->getId());
    }
    pressEngineKey(KZKEY_UP);
    pressEngineKey(KZKEY_UP);
    // From high scores, up goes to options, then to adventure over survival.
    EXPECT_EQ(chosen(), "adventure") << "over the locked survival";
}

TEST_F(WMainMenuWinTest, SurvivalOpensOnceTheTipIsReadAndFollowsTheProfile)
{
    SPlayerProfile* profile = makePlayer(0, 0, 0);
    // The tip is marked read and saved before the menu is made, so Survival starts enabled.
    profile->setItemTipRead(WMainMenuWin::SURVIVAL_TIP, 1);
    profiles->saveUnlocks();
    makeMenu();
    EXPECT_TRUE(menu->getButton(WMainMenuWin::MENU_SURVIVAL)->isEnabled());
    pressEngineKey(KZKEY_DOWN);
    EXPECT_EQ(chosen(), "survival");

    player()->setItemTipRead(WMainMenuWin::SURVIVAL_TIP, 0);
    // The profile changed event makes the menu check the tip again and lock Survival.
    ws().postUserMessage(nullptr, WPlayerProfileWin::PROFILE_CHANGED_EVENT);
    ws().processMessages();
    EXPECT_FALSE(menu->getButton(WMainMenuWin::MENU_SURVIVAL)->isEnabled());
}

TEST_F(WMainMenuWinTest, AdventureOpensTheMapChoiceAfreshOnlyTheFirstTime)
{
    makePlayer(3, 1, 2);
    makeMenu();
    // The first Adventure opens the map choice afresh.
    EXPECT_TRUE(menu->willReopenMapChoice());
    pressEngineKey(KZKEY_ENTER);
    EXPECT_TRUE(mapChoice->isShown());
    EXPECT_EQ(mapChoice->getMode(), 0);
    EXPECT_TRUE(mapChoice->isWalkToNextMapRequested());
    EXPECT_FALSE(menu->willReopenMapChoice());
    // settle lets the walk to the next map finish, and map 3 is then revealed.
    settle();
    EXPECT_TRUE(mapChoice->isRevealed(3)) << "the next map was revealed";

    // Back on the title screen; Adventure again shows the map choice as it was.
    pressEngineKey(KZKEY_ESCAPE);
    ASSERT_FALSE(mapChoice->isShown());
    // onButton with a button's id takes the same path as choosing that button.
    menu->onButton(menu->getButton(WMainMenuWin::MENU_ADVENTURE)->getId());
    EXPECT_TRUE(mapChoice->isShown());
    EXPECT_FALSE(mapChoice->isWalkToNextMapRequested());
    EXPECT_FALSE(menu->willReopenMapChoice());

    // After Survival the next Adventure opens it afresh again.
    mapChoice->hide();
    // Survival puts the map choice in mode 1, so the next Adventure must open it afresh in mode 0.
    menu->onButton(menu->getButton(WMainMenuWin::MENU_SURVIVAL)->getId());
    EXPECT_EQ(mapChoice->getMode(), 1);
    EXPECT_TRUE(menu->willReopenMapChoice());
    mapChoice->hide();
    menu->onButton(menu->getButton(WMainMenuWin::MENU_ADVENTURE)->getId());
    EXPECT_EQ(mapChoice->getMode(), 0);
    EXPECT_TRUE(mapChoice->isWalkToNextMapRequested());

    mapChoice->hide();
    menu->onButton(menu->getButton(WMainMenuWin::MENU_HIGHSCORES)->getId());
    EXPECT_TRUE(menu->getHighScores()->isShown());
    menu->getHighScores()->hide();
    // Opening the player's profile also makes the next Adventure open afresh, since the player may
    // change.
    clickOn(menu->getButton(WMainMenuWin::MENU_PLAYER));
    EXPECT_TRUE(menu->getProfileWindow()->isShown());
    EXPECT_TRUE(menu->willReopenMapChoice());
}

TEST_F(WMainMenuWinTest, TheFirstPlayerMustEnterANameWhichTheTitleThenShows)
{
    // No player exists, so the name dialog opens modally and offers no cancel: a name must be
    // given.
    makeMenu();
    WInputStringWin* dialog = menu->getNameDialog();
    ASSERT_TRUE(dialog->isShown());
    EXPECT_EQ(ws().getTopModal(), dialog);
    EXPECT_FALSE(dialog->getCancelButton()->isShown());
    EXPECT_EQ(menu->getPlayerName()->getText(), "") << "not the dialog's title";
    typeText("Mia");
    pressEngineKey(KZKEY_ENTER);
    ws().processMessages();
    EXPECT_FALSE(dialog->isShown());
    EXPECT_EQ(profileNames(), std::vector<std::string>{"Mia"});
    EXPECT_EQ(menu->getPlayerName()->getText(), "Mia");
    // The name is centred on x 560; "Mia" is 3 glyphs wide.
    EXPECT_EQ(menu->getPlayerName()->getX(), 560 - 3 * GLYPH_WIDTH / 2);
    EXPECT_EQ(menu->getPlayerName()->getY(), 80);
    EXPECT_FALSE(menu->getButton(WMainMenuWin::MENU_SURVIVAL)->isEnabled());
}

// The owl's board holds 86 pixels between its nails: a wider name takes the
// smaller type, and is shortened with "..." when it is too wide even so.
struct BoardNameCase {
    int32_t largeGlyph, smallGlyph;
    const char* shown;
    bool small;
};

class WMainMenuBoardNameTest : public WMainMenuWinTest, public ::testing::WithParamInterface<BoardNameCase>
{
};

TEST_P(WMainMenuBoardNameTest, ANameTooWideForTheBoardTakesTheSmallerType)
{
    const BoardNameCase& c = GetParam();
    // Monospaced fonts fix the width of every glyph, so the case gives the name's exact width in
    // each type.
    WriteMonoFont(files.dir(), "txtSplashName", c.largeGlyph, LINE_HEIGHT);
    WriteMonoFont(files.dir(), "txtSplashNameSmall", c.smallGlyph, LINE_HEIGHT);
    makeMenu();
    typeText("Maximilian");
    pressEngineKey(KZKEY_ENTER);
    ws().processMessages();
    KZTextSprite* name = menu->getPlayerName();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getText(), c.shown);
    EXPECT_EQ(name->getFont(), KZFontMgr::getInstance()->getByName(c.small ? "txtSplashNameSmall" : "txtSplashName"));
    EXPECT_TRUE(name->isShown());
    EXPECT_LE(name->getWidth(), 86);
    // Whatever the text and type, the name is centred on x 560.
    EXPECT_EQ(name->getX(), 560 - name->getWidth() / 2);
}

INSTANTIATE_TEST_SUITE_P(Widths, WMainMenuBoardNameTest,
                         ::testing::Values(BoardNameCase{8, 6, "Maximilian", false}, // 80 wide
                                           BoardNameCase{9, 6, "Maximilian", true},  // 90, and 60 in the small type
                                           BoardNameCase{9, 9, "Maximi...", true})); // 9 characters are 81

TEST_F(WMainMenuWinTest, AKnownPlayerIsNamedAtOnce)
{
    makePlayer(0, 0, 0);
    makeMenu();
    ws().processMessages();
    // A player that already exists is named on the board and on the profile button without any
    // dialog.
    EXPECT_EQ(menu->getPlayerName()->getText(), "Pello");
    EXPECT_EQ(menu->getProfileWindow()->getText(), "Pello");
}

TEST_F(WMainMenuWinTest, QuitAsksFirstAndOnlyOkQuits)
{
    makePlayer(0, 0, 0);
    makeMenu();
    // A global the quit path sets; it is cleared first so the count of quits starts at 0.
    g_quitRequested = 0;
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        menu->onButton(menu->getButton(WMainMenuWin::MENU_QUIT)->getId());
        WConfirmWin* question = menu->getQuitQuestion();
        ASSERT_TRUE(question->isShown());
        // find returns 1, so the text starts one character in.
        EXPECT_EQ(question->getMessage().find("Quitting to Desktop."), 1u);
        EXPECT_NE(question->getMessage().find("Are you sure?"), std::string::npos);
        clickOn(ok ? question->getOkButton() : question->getCancelButton());
        EXPECT_FALSE(question->isShown());
        // The answer goes back to pending when the question closes, so the next Quit asks again.
        EXPECT_EQ(question->getAnswer(), WConfirmWin::CONFIRM_PENDING) << "reset";
        EXPECT_EQ(g_quitRequested, ok ? 1 : 0);
    }
    // Cleared so that the quit is not seen by later tests.
    g_quitRequested = 0;
}

TEST_F(WMainMenuWinTest, TheLoadingScreenBringsInTheMainMenu)
{
    makePlayer(0, 0, 0);
    // This fixture does not reset the loading screen's statics, so the test does it here. A null
    // factory leaves the loading screen to make its own WMainMenuWin.
    WLoadingScreen::resetSequence();
    WLoadingScreen::setMainMenuFactory(nullptr);
    KZResourceLoader loader;
    // A loader with no folders has nothing to load, so the sequence moves on as soon as the loader
    // reports done.
    loader.beginLoading();
    auto loading = std::make_unique<WLoadingScreen>(&loader);
    WLoadingScreen* screenWindow = loading.get();
    ws().addChild(std::move(loading));
    // Forty calls of 0.25 give up to 10 s to reach step 4, where the menu is added.
    for (int i = 0; i < 40 && WLoadingScreen::getStep() < 4; ++i)
        screenWindow->onUpdate(0.25f);
    auto* made = dynamic_cast<WMainMenuWin*>(WLoadingScreen::getMainMenu());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getParent(), &ws());
    EXPECT_FALSE(made->isEnabled());
    EXPECT_EQ(root.adventureMapWin, made->getMapChoice());
    WLoadingScreen::resetSequence();
}

} // namespace
