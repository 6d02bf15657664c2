/*
 * Builds the pause menu and routes its input: six bar buttons in a column on a centred pad, a
 * two-button question, an options window and a help page, all children of this window. Hover and
 * the up and down keys move one selection, whose button value holds its index; a click on it or
 * Enter runs onButton. Leaving, restarting and quitting only open the question, with the asking
 * button's id as requester; the next click or key event calls checkConfirmation, which matches
 * that requester, acts, and resets the answer.
 */
#include "runeplay/windows/WSubMenuWin.h"

#include <array>
#include <string>

#include "kzlib/KZInput.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SMapChoice.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/core/gamemain.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/screens/WGameHelpWin.h"
#include "runeplay/screens/WOptionWin.h"
#include "runeplay/sprites/PDefaultPadSprite.h"
#include "runeplay/windows/WButtonBarWin.h"
#include "runeplay/windows/WConfirmWin.h"

namespace
{

constexpr const char* MENU_BAR = "buttonBarBig";
constexpr int32_t MENU_PAD_CELLS = 4;
constexpr const char* MENU_FONT_STILL = "txtButtonSmallStill";
constexpr const char* MENU_FONT_OVER = "txtButtonSmallOver";
constexpr int32_t MENU_BUTTON_WIDTH = 180;
constexpr const char* QUESTION_FONT = "txtDefaultPad";
constexpr const char* QUESTION_SECOND_LINE = "Are you sure?";
constexpr float SCREEN_FADE_SECONDS = 0.2f;

// Label i goes on button i, and onButton switches on that index, so the order must follow the
// MENU_ constants.
constexpr std::array<const char*, WSubMenuWin::MENU_BUTTON_COUNT> LABELS = {"Resume game", "Exit Map",    "Restart Map",
                                                                            "Options",     "How To Play", "Quit Game"};

// Without a game state the mode is taken as adventure.
int32_t GameMode()
{
    return g_state && g_state->gameState ? g_state->gameState->mode : GAME_MODE_ADVENTURE;
}

SWindowsRoot* Windows()
{
    return g_state ? g_state->windowsRoot : nullptr;
}

void ShowMapChoice(int32_t mode)
{
    if (SWindowsRoot* windows = Windows(); windows && windows->mapChoice)
        windows->mapChoice->showAtCurrentMap(mode);
}

void ClosePlayWindow()
{
    SWindowsRoot* windows = Windows();
    // The play window closes only when the windows root, the play screen and its play window all
    // exist.
    if (KZWindow* play = windows && windows->playScreen ? windows->playScreen->playWindow() : nullptr)
        play->close();
}

void StopWorldMusic()
{
    if (g_state && g_state->soundState)
        g_state->soundState->stopWorldMusic();
}

} // namespace

struct WSubMenuWinData {
    explicit WSubMenuWinData(WSubMenuWin* o) : owner(o) {}

    // The button becomes the selected one, remembering its index.
    void select(int32_t index);
    // Returns -1 for any id that is not one of the six buttons, such as the question's or the
    // options' children.
    int32_t indexOf(int32_t id) const;
    void ask(int32_t index, const char* message);

    WSubMenuWin* owner;
    // Back-layer sprite.
    PDefaultPadSprite* pad = nullptr;
    // The one highlighted bar; its value is its own index.
    WButtonBarWin* selected = nullptr;
    // Child windows.
    std::array<WButtonBarWin*, WSubMenuWin::MENU_BUTTON_COUNT> buttons{};
    WConfirmWin* question = nullptr;
    WOptionWin* options = nullptr;
    WGameHelpWin* help = nullptr;
    // Empty unless setRestartHook was called; a restart then falls back to the map choice.
    std::function<void()> restartHook;
};

void WSubMenuWinData::select(int32_t index)
{
    // The index is not range-checked, and the previous selection's look is left as it was: callers
    // clear it first.
    selected = buttons[static_cast<size_t>(index)];
    selected->setValue(index);
    selected->setSelectedLook(true);
}

int32_t WSubMenuWinData::indexOf(int32_t id) const
{
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->getId() == id)
            return static_cast<int32_t>(i);
    return -1;
}

void WSubMenuWinData::ask(int32_t index, const char* message)
{
    // The asking button's id becomes the requester that checkConfirmation later compares.
    question->show(message, buttons[static_cast<size_t>(index)]->getId(), WConfirmWin::CONFIRM_TWO_BUTTONS);
    question->addLine(QUESTION_SECOND_LINE);
    question->doModal();
}

WSubMenuWin::WSubMenuWin() : pm(std::make_unique<WSubMenuWinData>(this))
{
    const int32_t screenWidth = KZScreen::getWidth();
    const int32_t screenHeight = KZScreen::getHeight();

    // Four cells each way: six bars 180 wide, each a seventh of the pad apart,
    // stand inside its frame with room around them (three cells would put
    // the last one on the bottom edge and the bars on the side edges).
    auto pad = std::make_unique<PDefaultPadSprite>(MENU_PAD_CELLS, MENU_PAD_CELLS);
    pad->show();
    pad->setFollowParentMove(1);
    pm->pad = getBackLayer()->addChild(std::move(pad), 0);
    const int32_t padWidth = pm->pad->getWidth();
    const int32_t padHeight = pm->pad->getHeight();
    setWidth(padWidth);
    setHeight(padHeight);
    // The window takes the pad's size and is centred on the screen.
    setPosition(screenWidth / 2 - padWidth / 2, screenHeight / 2 - padHeight / 2);

    for (size_t i = 0; i < pm->buttons.size(); ++i) {
        auto button = std::make_unique<WButtonBarWin>(MENU_BAR, MENU_FONT_STILL, MENU_BUTTON_WIDTH);
        button->setLabel(LABELS[i], WButtonBarWin::BAR_LOOK_NORMAL);
        button->setStateLook(MENU_BAR, MENU_FONT_OVER, WButtonBarWin::BAR_LOOK_OVER, 0);
        button->setStateLook(MENU_BAR, MENU_FONT_STILL, WButtonBarWin::BAR_LOOK_PRESSED, 0);
        pm->buttons[i] = button.get();
        addChild(std::move(button));
    }
    // Every bar has the same fixed width, so button 0's width centres them all.
    const int32_t buttonX = getX() + padWidth / 2 - pm->buttons[0]->getWidth() / 2;
    // The column of bars stands in the middle of the pad.
    const int32_t step = padHeight / 7;
    const int32_t last = static_cast<int32_t>(pm->buttons.size()) - 1;
    // Example: a pad 280 high gives step 40; with bars 30 high the column is 5 * 40 + 30 = 230, so
    // it starts 25 pixels down.
    const int32_t columnTop = (padHeight - (last * step + pm->buttons[0]->getHeight())) / 2;
    for (size_t i = 0; i < pm->buttons.size(); ++i)
        pm->buttons[i]->setPosition(buttonX, getY() + columnTop + static_cast<int32_t>(i) * step);

    // The question is centred on the screen rather than on the pad.
    auto question = std::make_unique<WConfirmWin>(4, 2, WConfirmWin::CONFIRM_TWO_BUTTONS);
    question->setPosition(screenWidth / 2 - question->getWidth() / 2, screenHeight / 2 - question->getHeight() / 2);
    question->setFont(QUESTION_FONT);
    pm->question = question.get();
    addChild(std::move(question));
    // Hidden until ask shows it.
    pm->question->setVisible(false);

    auto options = std::make_unique<WOptionWin>(8, 4, screenWidth, screenHeight);
    pm->options = options.get();
    addChild(std::move(options));
    pm->options->hide();

    pm->select(MENU_RESUME);
    // Only Resume starts with the selected look.
    for (size_t i = 1; i < pm->buttons.size(); ++i)
        pm->buttons[i]->setSelectedLook(false);

    auto help = std::make_unique<WGameHelpWin>();
    pm->help = help.get();
    addChild(std::move(help));
}

WSubMenuWin::~WSubMenuWin() = default;

void WSubMenuWin::setRestartHook(std::function<void()> hook)
{
    pm->restartHook = std::move(hook);
}

void WSubMenuWin::onButton(int32_t index)
{
    switch (index) {
    case MENU_RESUME:
        hide();
        break;
    case MENU_EXIT_MAP:
        pm->ask(index, "Ending game.");
        break;
    case MENU_RESTART_MAP:
        pm->ask(index, "  Restarting game.");
        break;
    case MENU_OPTIONS:
        pm->options->doModal();
        break;
    case MENU_HOW_TO_PLAY:
        // The screen fade begins before the help page opens in the current game mode.
        KZScreen::beginTransition(SCREEN_FADE_SECONDS);
        pm->help->open(GameMode());
        break;
    case MENU_QUIT:
        pm->ask(index, "Quitting to the desktop.");
        break;
    default:
        break;
    }
}

void WSubMenuWin::checkConfirmation(WConfirmWin* question)
{
    if (!question)
        return;
    const int32_t answer = question->getAnswer();
    // While the dialog still waits, nothing is done and the answer is kept.
    if (answer == WConfirmWin::CONFIRM_PENDING)
        return;
    if (answer == WConfirmWin::CONFIRM_OK) {
        const int32_t requester = question->getRequester();
        if (requester == pm->buttons[MENU_EXIT_MAP]->getId()) {
            hide();
            // Leaving shows the map choice at the current map, stops the world music and then
            // closes the play window.
            ShowMapChoice(GameMode());
            StopWorldMusic();
            ClosePlayWindow();
        } else if (requester == pm->buttons[MENU_QUIT]->getId()) {
            hide();
            GameRequestQuit();
        } else if (requester == pm->buttons[MENU_RESTART_MAP]->getId()) {
            hide();
            // The mode is read before the play window closes, for the fallback below.
            const int32_t mode = GameMode();
            ClosePlayWindow();
            if (pm->restartHook) {
                pm->restartHook();
            } else {
                // No way to start the map again: back to the map choice, as
                // leaving does, rather than to an empty screen.
                ShowMapChoice(mode);
                StopWorldMusic();
            }
        }
    }
    // Any settled answer is cleared here, a refusal or an unknown requester included, so it is
    // acted on once.
    question->reset();
}

void WSubMenuWin::onMouseEnter(int32_t source)
{
    // Entering anything but a menu button leaves the selection alone.
    const int32_t index = pm->indexOf(source);
    if (index < 0)
        return;
    if (pm->selected)
        pm->selected->setSelectedLook(false);
    pm->select(index);
}

void WSubMenuWin::onClick(int32_t source)
{
    // Hovering selects a button first, so a click on a bar normally matches the selected one.
    if (pm->selected && source == pm->selected->getId())
        onButton(pm->selected->getValue());
    // Every click, the question's own buttons included, lets a settled answer be acted on.
    checkConfirmation(pm->question);
}

void WSubMenuWin::onKeyDown(int32_t target, int32_t keyCode)
{
    // The options and the how-to-play pages handle their own keys.
    if (pm->help->containsId(target) || pm->options->containsId(target))
        return;
    const bool own = containsId(target);
    // Read once before any action, so later tests see the answer as it stood when the key arrived.
    const bool noAnswer = pm->question->getAnswer() == WConfirmWin::CONFIRM_PENDING;

    bool resumed = false;
    // Escape on the menu with no answer pending selects Resume and hides the menu.
    if (keyCode == KZKEY_ESCAPE && own && noAnswer) {
        pm->selected->setSelectedLook(false);
        pm->select(MENU_RESUME);
        onButton(MENU_RESUME);
        resumed = true;
    }

    int32_t index = pm->selected->getValue();
    if (keyCode == KZKEY_UP || keyCode == KZKEY_DOWN) {
        pm->selected->setSelectedLook(false);
        // Up adds count - 1, which modulo 6 steps back without going negative: 0 becomes 5.
        const int32_t step = keyCode == KZKEY_UP ? MENU_BUTTON_COUNT - 1 : 1;
        index = (index + step) % MENU_BUTTON_COUNT;
    }
    // The value of the selected button is its index; kept in range all the same.
    if (index < 0 || index >= MENU_BUTTON_COUNT)
        index = MENU_RESUME;
    pm->select(index);

    // In effect only Enter runs the selected button here, since an Escape that meets these tests
    // has already resumed above.
    if ((keyCode == KZKEY_ENTER || keyCode == KZKEY_ESCAPE) && !resumed && noAnswer && own)
        onButton(pm->selected->getValue());

    // Every key that reaches here checks the answer and plays the click sound, even one that
    // changed nothing.
    checkConfirmation(pm->question);
    KZSoundMgr::getInstance()->playSound("uiClick");
}

WButtonBarWin* WSubMenuWin::getButton(int32_t index) const
{
    // Out-of-range indices give null.
    return index >= 0 && index < MENU_BUTTON_COUNT ? pm->buttons[static_cast<size_t>(index)] : nullptr;
}

WButtonBarWin* WSubMenuWin::getSelectedButton() const
{
    return pm->selected;
}

int32_t WSubMenuWin::getSelectedIndex() const
{
    // -1 while no button is selected.
    return pm->selected ? pm->selected->getValue() : -1;
}

WConfirmWin* WSubMenuWin::getQuestion() const
{
    return pm->question;
}

WOptionWin* WSubMenuWin::getOptions() const
{
    return pm->options;
}

WGameHelpWin* WSubMenuWin::getHelp() const
{
    return pm->help;
}

PDefaultPadSprite* WSubMenuWin::getPad() const
{
    return pm->pad;
}
