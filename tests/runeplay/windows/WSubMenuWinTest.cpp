/*
 * Tests the pause menu window: a pad of six bar buttons that the player moves through with keys or
 * the mouse. A confirmation question stands in front of Exit Map, Restart Map and Quit Game, and
 * the options and help windows open from the other two. The fixture builds what the menu reaches
 * through the shared state: a play window holding the menu, a fake play screen and map choice
 * under a windows root, a sound state playing test music on a test audio device, and optionally a
 * survival game. Tests open the menu with doModal, then press engine keys or click. They check the
 * top modal, the selection, the map choice's calls, the device's output level and whether the play
 * window closed.
 */
#include "runeplay/windows/WSubMenuWin.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZInput.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "kzlib/jt_sound.h"
#include "platform/backend/TestAudioDevice.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SMapChoice.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/core/gamemain.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/screens/WGameHelpWin.h"
#include "runeplay/screens/WOptionWin.h"
#include "runeplay/sprites/PDefaultPadSprite.h"
#include "runeplay/windows/WButtonBarWin.h"
#include "runeplay/windows/WConfirmWin.h"
#include "tests/runeplay/screens/ScreenTestSupport.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/SoundFixtures.h"

namespace
{

// A 4 x 4 pad of 64-pixel pieces, centred on the 640 x 480 screen.
constexpr int32_t PAD = 4 * PIECE_SIZE;
// The pad's top-left corner. With 64-pixel pieces, PAD is 256, giving 320 - 128 = 192 and 240 -
// 128 = 112.
constexpr int32_t MENU_X = 320 - PAD / 2;
constexpr int32_t MENU_Y = 240 - PAD / 2;
constexpr int RATE = 22050;

// The map choice as the menu sees it: records what it is asked.
class FakeMapChoice : public SMapChoice
{
  public:
    int32_t currentChoice() const override { return 0; }
    bool isChosenMapCurrent() const override { return true; }
    void showAtCurrentMap(int32_t mode) override { shownInMode.push_back(mode); }
    void open(int32_t) override {}
    void requestStart() override {}
    int32_t addResult(const SMapProgress&) override { return -1; }
    void requestWalkToNextMap() override {}
    // One entry per showAtCurrentMap call, holding its mode, in order; empty means the map choice
    // was never shown.
    std::vector<int32_t> shownInMode;
};

// The play screen: only its window matters to the menu.
class FakePlayScreen : public SPlayScreen
{
  public:
    // Holds the play window it is given, which playWindow hands out. Every other member returns
    // null, 0 or an empty string, or does nothing.
    explicit FakePlayScreen(KZWindow* window) : window(window) {}
    KZWindow* playWindow() override { return window; }
    WMessageBoxWin* messageBox() override { return nullptr; }
    WWordBarWin* wordBarWindow() override { return nullptr; }
    WButtonWin* itemButton(int32_t) override { return nullptr; }
    WButtonWin* submitButton() override { return nullptr; }
    KZSprite* effectLayer() override { return nullptr; }
    void setLongestWord(const std::string&) override {}
    std::string getLongestWord() const override { return ""; }
    KZWindow* mapWindow() override { return nullptr; }
    int32_t getCursorX() override { return 0; }
    int32_t getCursorY() override { return 0; }
    void setCursorX(int32_t, int32_t) override {}
    void setCursor(int32_t, int32_t, int32_t) override {}
    void updateCursorTarget() override {}
    void showCursor() override {}
    void hideCursor() override {}
    void scrollToCursor(int32_t) override {}
    KZWindow* sliderBar() override { return nullptr; }
    KZWindow* keywordWindow() override { return nullptr; }
    void setKeyword(const std::string&) override {}
    void openKeyword(int32_t, int32_t) override {}
    KZWindow* subMenu() override { return nullptr; }
    KZWindow* dictionaryBook() override { return nullptr; }
    void openDictionaryBook() override {}
    KZWindow* resultScreen() override { return nullptr; }
    void setResultText(const SMapProgress&, int32_t) override {}
    void returnToMap() override {}

  private:
    KZWindow* window;
};

class WSubMenuWinTest : public ScreenTest
{
  protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Three 10 x 24 single-colour images for the menu's bar buttons.
        writeImage("buttonBarBigL", 10, 24, COLOUR_RED);
        writeImage("buttonBarBigMid", 10, 24, COLOUR_GREEN);
        writeImage("buttonBarBigR", 10, 24, COLOUR_BLUE);

        // The world music of the earth world, a steady level, on a test device.
        device = std::make_shared<TestAudioDevice>();
        // Each time the sound system asks for a device it gets this one shared TestAudioDevice,
        // whose render output the tests read.
        AudioDevice::setFactory([d = device] { return d; });
        KZSoundSystem::init(nullptr, 2, RATE, 16);
        // The music's definition and sound data. The tests expect render(1)[0] above 2000 while it
        // plays and 0 once it stops.
        files.dir().write("res/music/musicFlower.ksn", "groupId=1;\nlooping=1;\n");
        files.dir().write("res/music/musicFlower.mov", EncodeWav(MakeLevel(2, 2205, 3000), 2, RATE));
        // Destroyed so that no sound manager from an earlier set-up carries into this one;
        // SSoundState is made after it.
        KZSingleton<KZSoundMgr>::destroyInstance();
        sound = std::make_unique<SSoundState>();
        // state holds only raw pointers. The fixture owns each object, and TearDown nulls each
        // pointer before resetting what it names.
        state->soundState = sound.get();

        // The play window holds the menu, as in the game.
        auto playWindow = std::make_unique<KZWindow>(0, 0, 640, 480);
        play = playWindow.get();
        owner->addChild(std::move(playWindow));
        playScreen = std::make_unique<FakePlayScreen>(play);
        windows.playScreen = playScreen.get();
        windows.mapChoice = &mapChoice;
        state->windowsRoot = &windows;

        // The menu is a child of the play window, so closing the play window later takes the menu
        // with it. The menu starts hidden until openMenu.
        auto window = std::make_unique<WSubMenuWin>();
        menu = window.get();
        play->addChild(std::move(window));
        menu->hide();
        ws().processMessages();
        // The quit test sets this flag to 1; SetUp and TearDown both put it back to 0.
        g_quitRequested = 0;
    }
    void TearDown() override
    {
        // The window system goes first. Then each state pointer is cleared before the object it
        // points at is reset.
        KZSingleton<KZWindowSystem>::destroyInstance();
        state->gameState = nullptr;
        game.reset();
        state->soundState = nullptr;
        sound.reset();
        ScreenTest::TearDown();
        // The sound system shuts down after the base teardown. The device factory is cleared last,
        // so the next test does not receive this device.
        KZSoundSystem::shutdown();
        AudioDevice::setFactory(nullptr);
        g_quitRequested = 0;
    }

    // The pause state's showing.
    void openMenu()
    {
        // doModal makes the menu the top modal; pump then runs the pending work before the test's
        // first key.
        menu->doModal();
        pump();
    }
    // Asks through the button's own key path and checks the question.
    void askWith(int32_t index, const std::string& message)
    {
        // Precondition: the selection is on Resume (0), as on a fresh opening, so index presses of
        // Down land on the wanted button.
        for (int i = 0; i < index; ++i)
            pressEngineKey(KZKEY_DOWN);
        pressEngineKey(KZKEY_ENTER);
        ASSERT_TRUE(menu->getQuestion()->isVisibleInTree());
        EXPECT_EQ(ws().getTopModal(), menu->getQuestion());
        // The question records which button asked it through that button's id.
        EXPECT_EQ(menu->getQuestion()->getRequester(), menu->getButton(index)->getId());
        EXPECT_NE(menu->getQuestion()->getMessage().find(message), std::string::npos);
        EXPECT_NE(menu->getQuestion()->getMessage().find("Are you sure?"), std::string::npos);
    }
    // A survival game without a map: only its mode matters here.
    void startSurvivalGame()
    {
        game = std::make_unique<SGameState>(GAME_MODE_SURVIVAL, "none");
        state->gameState = game.get();
    }
    // True when any report line since the capture was made carries the [uiClick] tag.
    bool clicked(const ReportCapture& reports) const { return reports.contains("[uiClick]"); }

    std::shared_ptr<TestAudioDevice> device;
    std::unique_ptr<SSoundState> sound;
    std::unique_ptr<SGameState> game;
    std::unique_ptr<FakePlayScreen> playScreen;
    FakeMapChoice mapChoice;
    SWindowsRoot windows;
    KZWindow* play = nullptr;
    WSubMenuWin* menu = nullptr;
};

TEST_F(WSubMenuWinTest, APadOfSixButtonsWithResumeSelectedAndItsDialogsHidden)
{
    EXPECT_EQ(menu->getX(), MENU_X);
    EXPECT_EQ(menu->getY(), MENU_Y);
    EXPECT_EQ(menu->getWidth(), PAD);
    EXPECT_EQ(menu->getPad()->getWidth(), PAD);
    const char* labels[] = {"Resume game", "Exit Map", "Restart Map", "Options", "How To Play", "Quit Game"};
    // Each of the MENU_BUTTON_COUNT buttons is 180 wide and centred on the pad: 192 + 128 - 90 =
    // 230.
    for (int32_t i = 0; i < WSubMenuWin::MENU_BUTTON_COUNT; ++i) {
        SCOPED_TRACE(i);
        WButtonBarWin* button = menu->getButton(i);
        EXPECT_EQ(button->getLabel(), labels[i]);
        EXPECT_EQ(button->getWidth(), 180);
        EXPECT_EQ(button->getX(), MENU_X + PAD / 2 - 90);
        // A seventh of the pad apart, the column in the middle of the pad:
        // the bars stay clear of its frame.
        const int32_t columnTop = (PAD - (5 * (PAD / 7) + button->getHeight())) / 2;
        EXPECT_EQ(button->getY(), MENU_Y + columnTop + i * (PAD / 7));
        // Each bar keeps at least a quarter piece, 16 pixels, clear of the pad's left, top and
        // bottom edges.
        EXPECT_GE(button->getX() - MENU_X, PIECE_SIZE / 4);
        EXPECT_GE(button->getY() - MENU_Y, PIECE_SIZE / 4);
        EXPECT_GE(MENU_Y + PAD - (button->getY() + button->getHeight()), PIECE_SIZE / 4);
        EXPECT_EQ(button->isSelected(), i == 0);
    }
    EXPECT_EQ(menu->getSelectedIndex(), 0);
    EXPECT_FALSE(menu->getQuestion()->isShown());
    EXPECT_FALSE(menu->getOptions()->isShown());
    EXPECT_FALSE(menu->getHelp()->isShown());
    // The question's left edge is at 320 - 128 = 192, the same column as the pad.
    EXPECT_EQ(menu->getQuestion()->getX(), 320 - 4 * PIECE_SIZE / 2);
}

TEST_F(WSubMenuWinTest, KeysMoveTheSelectionRoundAndEveryKeyClicks)
{
    openMenu();
    const struct {
        int32_t key;
        int32_t selected;
    } steps[] = {
        {KZKEY_UP, 5}, {KZKEY_DOWN, 0}, {KZKEY_DOWN, 1}, {'A', 1}, {KZKEY_UP, 0}, {KZKEY_UP, 5}, {KZKEY_DOWN, 0},
    };
    // Up from Resume wraps to Quit (5) and Down from 5 wraps to 0. 'A' is no menu key and keeps
    // the selection, yet like every key it still clicks.
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.key) + " -> " + std::to_string(step.selected));
        // A fresh capture per step, so each key's click is checked on its own.
        ReportCapture reports;
        pressEngineKey(step.key);
        EXPECT_TRUE(clicked(reports));
        EXPECT_EQ(menu->getSelectedIndex(), step.selected);
        for (int32_t i = 0; i < WSubMenuWin::MENU_BUTTON_COUNT; ++i)
            EXPECT_EQ(menu->getButton(i)->isSelected(), i == step.selected) << i;
        EXPECT_TRUE(menu->isVisibleInTree());
    }

    // Escape resumes from anywhere and leaves "Resume game" selected.
    pressEngineKey(KZKEY_DOWN);
    pressEngineKey(KZKEY_DOWN);
    // Two Downs have put the selection on Restart Map (2), so the checks below show that Escape
    // also resets it to Resume.
    pressEngineKey(KZKEY_ESCAPE);
    EXPECT_FALSE(menu->isVisibleInTree());
    EXPECT_EQ(ws().getTopModal(), nullptr);
    EXPECT_EQ(menu->getSelectedIndex(), 0);
    EXPECT_TRUE(menu->getButton(0)->isSelected());
    EXPECT_FALSE(menu->getButton(2)->isSelected());
}

TEST_F(WSubMenuWinTest, TheMouseSelectsAndResumeHidesTheMenu)
{
    openMenu();
    // Hovering over How To Play (4) selects it without a click.
    moveTo(menu->getButton(4)->getX() + 5, menu->getButton(4)->getY() + 5);
    EXPECT_EQ(menu->getSelectedIndex(), 4);
    EXPECT_FALSE(menu->getButton(0)->isSelected());
    // Clicking Resume hides the menu and leaves it selected, while the play window stays open.
    clickOn(menu->getButton(0));
    EXPECT_FALSE(menu->isVisibleInTree());
    EXPECT_FALSE(play->isClosed());
    // The selection stays for the next opening.
    openMenu();
    EXPECT_EQ(menu->getSelectedIndex(), 0);
}

TEST_F(WSubMenuWinTest, ExitMapAsksAndCancelKeepsTheMenuOnIt)
{
    openMenu();
    askWith(WSubMenuWin::MENU_EXIT_MAP, "Ending game.");
    // Escape on the question cancels it. The answer stays CONFIRM_PENDING and the menu is top
    // modal again, still on Exit Map, with the map choice untouched.
    pressEngineKey(KZKEY_ESCAPE);
    EXPECT_FALSE(menu->getQuestion()->isVisibleInTree());
    EXPECT_EQ(menu->getQuestion()->getAnswer(), WConfirmWin::CONFIRM_PENDING);
    EXPECT_TRUE(menu->isVisibleInTree());
    EXPECT_EQ(ws().getTopModal(), menu);
    EXPECT_EQ(menu->getSelectedIndex(), WSubMenuWin::MENU_EXIT_MAP);
    EXPECT_TRUE(mapChoice.shownInMode.empty());
    EXPECT_FALSE(play->isClosed());

    // Cancel by mouse does the same.
    pressEngineKey(KZKEY_ENTER);
    // The Enter just above asks again, because the selection stayed on Exit Map.
    clickOn(menu->getQuestion()->getCancelButton());
    EXPECT_TRUE(menu->isVisibleInTree());
    EXPECT_FALSE(play->isClosed());
}

TEST_F(WSubMenuWinTest, ExitMapConfirmedStopsTheMusicShowsTheMapChoiceAndClosesThePlayWindow)
{
    // A survival game, so the map choice must be shown in that mode; the music must be audible
    // before the menu opens.
    startSurvivalGame();
    sound->playWorldMusic(0);
    ASSERT_TRUE(sound->isWorldMusicPlaying());
    ASSERT_GT(device->render(1)[0], 2000);
    openMenu();
    askWith(WSubMenuWin::MENU_EXIT_MAP, "Ending game.");
    // OK hides the menu and leaves no modal. It also shows the map choice once with the game's
    // mode, silences the device and closes the play window. The answer returns to pending for the
    // next question.
    clickOn(menu->getQuestion()->getOkButton());

    EXPECT_FALSE(menu->isShown());
    EXPECT_EQ(ws().getTopModal(), nullptr);
    EXPECT_EQ(mapChoice.shownInMode, std::vector<int32_t>{GAME_MODE_SURVIVAL});
    EXPECT_FALSE(sound->isWorldMusicPlaying());
    EXPECT_EQ(device->render(1)[0], 0);
    EXPECT_TRUE(play->isClosed());
    EXPECT_EQ(menu->getQuestion()->getAnswer(), WConfirmWin::CONFIRM_PENDING);
    // The window library deletes the play window, and the menu with it.
    frame(0.02f);
    // Closing alone is not enough; only the frame step removes the play window from owner.
    EXPECT_TRUE(owner->getChildren().empty());
}

TEST_F(WSubMenuWinTest, RestartConfirmedStartsTheMapAgainThroughTheMapChoice)
{
    int32_t restarts = 0;
    // The hook counts restarts. With it set, a confirmed restart calls it once and leaves the map
    // choice alone.
    menu->setRestartHook([&restarts] { ++restarts; });
    openMenu();
    askWith(WSubMenuWin::MENU_RESTART_MAP, "Restarting game.");
    // The message carries two spaces before "Restarting game."
    EXPECT_NE(menu->getQuestion()->getMessage().find("  Restarting game."), std::string::npos);
    // Left selects OK, Enter answers with it.
    pressEngineKey(KZKEY_LEFT);
    pressEngineKey(KZKEY_ENTER);
    EXPECT_FALSE(menu->isShown());
    EXPECT_TRUE(play->isClosed());
    EXPECT_EQ(restarts, 1);
    // The map choice stays hidden meanwhile.
    EXPECT_TRUE(mapChoice.shownInMode.empty());
}

// With no hook and no game, a confirmed restart falls back to the map choice, shown in mode 0, and
// stops the music.
TEST_F(WSubMenuWinTest, RestartWithoutAStartRequestGoesBackToTheMapChoice)
{
    sound->playWorldMusic(0);
    openMenu();
    askWith(WSubMenuWin::MENU_RESTART_MAP, "Restarting game.");
    clickOn(menu->getQuestion()->getOkButton());
    EXPECT_TRUE(play->isClosed());
    EXPECT_EQ(mapChoice.shownInMode, std::vector<int32_t>{0});
    EXPECT_FALSE(sound->isWorldMusicPlaying());
}

// Quit only sets g_quitRequested: the menu hides but the play window stays open.
TEST_F(WSubMenuWinTest, QuitConfirmedAsksTheApplicationToEnd)
{
    openMenu();
    askWith(WSubMenuWin::MENU_QUIT, "Quitting to the desktop.");
    EXPECT_EQ(g_quitRequested, 0);
    clickOn(menu->getQuestion()->getOkButton());
    EXPECT_EQ(g_quitRequested, 1);
    EXPECT_FALSE(menu->isShown());
    EXPECT_FALSE(play->isClosed());
}

TEST_F(WSubMenuWinTest, OptionsAndHowToPlayKeepTheirKeysToThemselves)
{
    openMenu();
    // Three Ups from Resume: 5, 4, then Options at 3.
    pressEngineKey(KZKEY_UP);
    pressEngineKey(KZKEY_UP);
    pressEngineKey(KZKEY_UP);
    ASSERT_EQ(menu->getSelectedIndex(), WSubMenuWin::MENU_OPTIONS);
    pressEngineKey(KZKEY_ENTER);
    EXPECT_TRUE(menu->getOptions()->isVisibleInTree());
    EXPECT_EQ(ws().getTopModal(), menu->getOptions());
    {
        // The options close on Escape; the menu neither clicks nor resumes.
        ReportCapture reports;
        pressEngineKey(KZKEY_DOWN);
        pressEngineKey(KZKEY_ESCAPE);
        EXPECT_FALSE(clicked(reports));
    }
    EXPECT_FALSE(menu->getOptions()->isVisibleInTree());
    EXPECT_TRUE(menu->isVisibleInTree());
    EXPECT_EQ(menu->getSelectedIndex(), WSubMenuWin::MENU_OPTIONS);

    pressEngineKey(KZKEY_DOWN);
    // Cleared by hand so the next check shows that opening the help starts a screen transition.
    KZScreen::getTransition().active = false;
    pressEngineKey(KZKEY_ENTER);
    EXPECT_TRUE(KZScreen::getTransition().active);
    EXPECT_TRUE(menu->getHelp()->isVisibleInTree());
    // Without a running game the help opens on the adventure pages at page 0; Right turns to page
    // 1.
    EXPECT_EQ(menu->getHelp()->getMode(), GAME_MODE_ADVENTURE);
    EXPECT_EQ(menu->getHelp()->getPage(), 0);
    {
        ReportCapture reports;
        pressEngineKey(KZKEY_RIGHT);
        EXPECT_EQ(menu->getHelp()->getPage(), 1);
        pressEngineKey(KZKEY_ESCAPE);
        EXPECT_FALSE(clicked(reports));
    }
    EXPECT_FALSE(menu->getHelp()->isVisibleInTree());
    EXPECT_TRUE(menu->isVisibleInTree());
    EXPECT_EQ(menu->getSelectedIndex(), WSubMenuWin::MENU_HOW_TO_PLAY);

    // The pages of the running game's mode.
    startSurvivalGame();
    // state->gameState now holds a survival game and How To Play is still selected, so Enter
    // reopens the help in that mode.
    pressEngineKey(KZKEY_ENTER);
    EXPECT_EQ(menu->getHelp()->getMode(), GAME_MODE_SURVIVAL);
}

} // namespace
