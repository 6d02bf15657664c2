/*
 * Builds the title screen and routes its input. The constructor makes the global state (from the
 * factory if one is set, else its own) and publishes it in g_state and g_const before building
 * anything that reads them. It then lays out the buttons from the BUTTONS table, the owl with the
 * player's name, and the dialogs, and hands the map choice and high-score screens to the window
 * system. onClick and onKeyDown turn window ids into onButton calls or dialog answers. The first
 * onShown either asks for a player name or loads the current profile, and the survival button is
 * re-checked whenever the profile may have changed.
 */
#include "runeplay/screens/WMainMenuWin.h"

#include "kzguilib/KZButtonGroup.h"
#include "kzguilib/KZImageButton.h"
#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/TUtility.h"
#include "runeplay/core/gamemain.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/screens/WAdventureMapWin.h"
#include "runeplay/screens/WHighScoreWin.h"
#include "runeplay/screens/WOptionWin.h"
#include "runeplay/screens/WPlayerProfileWin.h"
#include "runeplay/windows/WConfirmWin.h"
#include "runeplay/windows/WInputStringWin.h"

namespace
{

// Length of the screen transition started when the map choice or the high scores open.
constexpr float SCREEN_FADE_SECONDS = 0.2f;
// The name's centre, not its left edge: showPlayerName puts a 60-wide name at x 560 - 30 = 530.
constexpr int32_t PLAYER_NAME_CENTRE_X = 560;
constexpr int32_t PLAYER_NAME_Y = 80;
// The owl's board between its two nails.
constexpr int32_t PLAYER_NAME_WIDTH = 86;

// One button's image names for its normal, selected and disabled looks, and its position within
// the group. Only survival names a disabled look, and it is the only button refreshSurvival
// disables.
struct MenuButton {
    const char* normal;
    const char* selected;
    const char* disabled;
    int32_t x;
    int32_t y;
};

// Indexed by the MENU_* constants, so the order must match them: the constructor builds buttons[i]
// from BUTTONS[i], and onButton finds each action through buttons[MENU_*].
constexpr std::array<MenuButton, WMainMenuWin::MENU_BUTTONS> BUTTONS = {{
    {"splashBtAdventure01", "splashBtAdventure02", "", 499, 104},
    {"splashBtSurvival01", "splashBtSurvival02", "splashBtSurvival03", 503, 163},
    {"splashBtOption01", "splashBtOption02", "", 505, 219},
    {"splashBtHiScores01", "splashBtHiScores02", "", 390, 265},
    {"splashBtQuit01", "splashBtQuit02", "", 505, 279},
    {"splashBtPlayerCreate01", "splashBtPlayerCreate02", "", 445, 3},
}};

// Set by setGlobalStateFactory and read only when a menu is constructed. A factory that returns
// null still gets the default SGlobalState.
WMainMenuWin::GlobalStateFactory g_globalStateFactory;

// The layer takes ownership at depth z; the pointer returned is the layer's own and stays valid
// while the layer keeps the sprite.
KZAnimSprite* AddSprite(KZSprite* layer, const char* image, int32_t x, int32_t y, int32_t z)
{
    auto sprite = std::make_unique<KZAnimSprite>(image);
    sprite->setPosition(x, y);
    sprite->show();
    return layer->addChild(std::move(sprite), z);
}

// The raw pointer is taken before the move, because the unique_ptr is empty afterwards; the parent
// owns the child from then on.
template <class W> W* AddChild(KZWindow* parent, std::unique_ptr<W> child)
{
    W* raw = child.get();
    parent->addChild(std::move(child));
    return raw;
}

// Uses the window's current size, so it must be called after the size is set; for example a
// 300x200 window on an 800x600 screen goes to (250, 200).
void CentreOnScreen(KZWindow* window)
{
    window->setPosition(KZScreen::getWidth() / 2 - window->getWidth() / 2,
                        KZScreen::getHeight() / 2 - window->getHeight() / 2);
}

} // namespace

// The menu's private state. Every pointer is non-owning: dialogs and sprites belong to the window
// tree, and mapChoice and highScores belong to the window system.
struct WMainMenuWinData {
    explicit WMainMenuWinData(WMainMenuWin* o) : owner(o) {}

    void refreshSurvival();
    // Steps the choice through the enabled buttons in their order.
    void step(int32_t direction);
    // The first selected button in index order, or -1 if none is selected.
    int32_t chosenIndex() const;
    void answerQuitQuestion();
    void showPlayerName(const std::string& name);

    WMainMenuWin* owner;
    WConfirmWin* quitQuestion = nullptr;
    KZAnimSprite* background = nullptr;
    KZAnimSprite* owl = nullptr;
    KZAnimSprite* owlBlink = nullptr;
    // The name on the owl's board, and its smaller type for a name too wide
    // for the board; one of the two is shown.
    KZTextSprite* playerName = nullptr;
    KZTextSprite* playerNameLarge = nullptr;
    KZTextSprite* playerNameSmall = nullptr;
    KZButtonGroup* buttonGroup = nullptr;
    std::array<KZImageButton*, WMainMenuWin::MENU_BUTTONS> buttons{};
    WPlayerProfileWin* profileWindow = nullptr;
    WInputStringWin* nameDialog = nullptr;
    WOptionWin* optionsDialog = nullptr;
    // Top-level windows kept in the windows root.
    WAdventureMapWin* mapChoice = nullptr;
    WHighScoreWin* highScores = nullptr;
    // 1 makes the next Adventure open the map choice afresh and walk to the next map; Adventure
    // sets it to 0, and Survival and Player set it back to 1.
    int32_t reopenMapChoice = 1;
    // Makes onShown do its profile check only on the first showing.
    int32_t firstShow = 1;
};

// Each link may be missing; with no current profile the button keeps whatever state it had.
void WMainMenuWinData::refreshSurvival()
{
    SProfileMgr* profiles = g_state ? g_state->profileMgr : nullptr;
    const SPlayerProfile* profile = profiles ? profiles->getCurrentProfile() : nullptr;
    if (profile)
        buttons[WMainMenuWin::MENU_SURVIVAL]->setEnabled(profile->isItemTipRead(WMainMenuWin::SURVIVAL_TIP) != 0);
}

int32_t WMainMenuWinData::chosenIndex() const
{
    for (int32_t i = 0; i < WMainMenuWin::MENU_BUTTONS; ++i)
        if (buttons[i]->isSelected())
            return i;
    return -1;
}

// The + count keeps the index non-negative going up: from index 0 with direction -1, (0 - 1 + 6) %
// 6 = 5. Disabled buttons are skipped, so going down from adventure with survival disabled lands
// on options (2). After six tries the loop is back at the start button, and with nothing chosen
// nothing moves.
void WMainMenuWinData::step(int32_t direction)
{
    const int32_t count = WMainMenuWin::MENU_BUTTONS;
    int32_t index = chosenIndex();
    if (index == -1)
        return;
    for (int32_t tries = 0; tries < count; ++tries) {
        index = (index + direction + count) % count;
        if (buttons[index]->isEnabled()) {
            buttons[index]->select();
            return;
        }
    }
}

// The name in the board's type; a name too wide for the board in the smaller
// type, shortened with "..." if it is too wide even so.
void WMainMenuWinData::showPlayerName(const std::string& name)
{
    // The text must be set before its width can be measured; the small type is used only if its
    // font loaded.
    playerNameLarge->setText(name);
    playerName = playerNameLarge;
    if (playerNameLarge->getWidth() > PLAYER_NAME_WIDTH && playerNameSmall->getFont()) {
        playerNameSmall->setText(TUtility::fitToWidth(name, PLAYER_NAME_WIDTH, playerNameSmall->getFont()));
        playerName = playerNameSmall;
    }
    // Only the chosen sprite stays visible, so the two types never overlap on the board.
    for (KZTextSprite* text : {playerNameLarge, playerNameSmall}) {
        if (text == playerName)
            text->show();
        else
            text->hide();
    }
    // Centres whichever sprite was chosen, since the two types differ in width.
    playerName->setPosition(PLAYER_NAME_CENTRE_X - playerName->getWidth() / 2, PLAYER_NAME_Y);
}

// While the question is unanswered nothing happens; any other answer closes it, and only OK also
// asks the game to quit.
void WMainMenuWinData::answerQuitQuestion()
{
    const int32_t answer = quitQuestion->getAnswer();
    if (answer == WConfirmWin::CONFIRM_PENDING)
        return;
    if (answer == WConfirmWin::CONFIRM_OK)
        GameRequestQuit();
    quitQuestion->reset();
}

WMainMenuWin::WMainMenuWin() : pm(nullptr)
{
    // The global state must exist and be published in g_state before anything below reads it:
    // refreshSurvival, windowsRoot and soundState.
    if (g_globalStateFactory)
        globalState = g_globalStateFactory();
    if (!globalState)
        globalState = std::make_unique<SGlobalState>();
    g_state = globalState.get();
    constants = std::make_unique<SConstants>();
    // g_const must be set before the options dialog is built, because its position comes from
    // g_const.
    g_const = constants.get();
    pm = std::make_unique<WMainMenuWinData>(this);

    auto question = std::make_unique<WConfirmWin>(4, 2, WConfirmWin::CONFIRM_TWO_BUTTONS);
    CentreOnScreen(question.get());
    question->setFont("txtDefaultPad");
    pm->quitQuestion = AddChild(this, std::move(question));
    pm->quitQuestion->hide();

    // The menu covers the whole screen, and its back layer is sized to match before the background
    // is added.
    setPosition(0, 0);
    setWidth(KZScreen::getWidth());
    setHeight(KZScreen::getHeight());
    getBackLayer()->setSize(getWidth(), getHeight());
    pm->background = AddSprite(getBackLayer(), "splashBG", 0, 0, 0);

    auto group = std::make_unique<KZButtonGroup>(true);
    group->setRaiseChildren(false);
    for (int32_t i = 0; i < MENU_BUTTONS; ++i) {
        const MenuButton& look = BUTTONS[i];
        auto button = std::make_unique<KZImageButton>(look.normal, look.selected, "", look.disabled, true);
        button->setPosition(look.x, look.y);
        pm->buttons[i] = AddChild<KZImageButton>(group.get(), std::move(button));
        // Checked as soon as the survival button exists; refreshSurvival touches no other button.
        if (i == MENU_SURVIVAL)
            pm->refreshSurvival();
    }
    // The raw pointer is taken before the group moves into the container.
    pm->buttonGroup = group.get();
    auto container = std::make_unique<KZWindow>();
    container->addChild(std::move(group));
    // On the container's front layer the owl sits at depth 0, and the names and the blink sit
    // above it at 10.
    KZSprite* front = container->getFrontLayer();
    pm->owl = AddSprite(front, "splashOwl", 504, 22, 0);
    auto name = std::make_unique<KZTextSprite>("txtSplashName");
    name->show();
    // The large type is the one shown at first; the small one stays hidden until showPlayerName
    // picks it.
    pm->playerName = pm->playerNameLarge = front->addChild(std::move(name), 10);
    auto small = std::make_unique<KZTextSprite>("txtSplashNameSmall");
    pm->playerNameSmall = front->addChild(std::move(small), 10);
    pm->owlBlink = AddSprite(front, "splashOwlBlink", 540, 42, 10);
    addChild(std::move(container));

    pm->profileWindow = AddChild(this, std::make_unique<WPlayerProfileWin>());
    pm->profileWindow->hide();

    // These two screens are owned by the window system, not by the menu, so the pointers are taken
    // before the move. When a windows root exists it gets them too, and the destructor clears them
    // there again.
    KZWindowSystem* ws = KZWindowSystem::getInstance();
    auto mapChoice = std::make_unique<WAdventureMapWin>();
    pm->mapChoice = mapChoice.get();
    auto highScores = std::make_unique<WHighScoreWin>();
    pm->highScores = highScores.get();
    if (g_state->windowsRoot) {
        g_state->windowsRoot->adventureMapWin = pm->mapChoice;
        g_state->windowsRoot->mapChoice = pm->mapChoice;
        g_state->windowsRoot->highScoreWin = pm->highScores;
    }
    ws->addChild(std::move(mapChoice));
    ws->addChild(std::move(highScores));

    // The options dialog comes up shown.
    pm->optionsDialog =
        AddChild(this, std::make_unique<WOptionWin>(g_const->defaultPad3x4PosX, g_const->defaultPad3x4PosY));
    pm->optionsDialog->hide();

    auto dialog = std::make_unique<WInputStringWin>(0, 0, WInputStringWin::INPUT_OK_ONLY);
    dialog->setTitleFont("txtDefaultPad");
    dialog->setTitle("Player Name");
    pm->nameDialog = AddChild(this, std::move(dialog));
    pm->nameDialog->hide();
    CentreOnScreen(pm->nameDialog);

    // Title music plays only when a sound state exists.
    if (g_state->soundState)
        g_state->soundState->playTitleMusic();
    pm->reopenMapChoice = 1;
    pm->firstShow = 1;
}

// The data goes first, dropping its borrowed pointers. The windows root is cleared while g_state
// still points at the state, and each global is nulled only if it still refers to this menu's
// object, so a value set by another owner is left alone.
WMainMenuWin::~WMainMenuWin()
{
    pm.reset();
    if (g_state && g_state->windowsRoot) {
        g_state->windowsRoot->adventureMapWin = nullptr;
        g_state->windowsRoot->mapChoice = nullptr;
        g_state->windowsRoot->highScoreWin = nullptr;
    }
    if (g_state == globalState.get())
        g_state = nullptr;
    globalState.reset();
    if (g_const == constants.get())
        g_const = nullptr;
    constants.reset();
}

// Affects only menus constructed after the call.
void WMainMenuWin::setGlobalStateFactory(GlobalStateFactory factory)
{
    g_globalStateFactory = std::move(factory);
}

// Buttons are matched by window id, and an id that matches none does nothing. Only the first
// Adventure after reopenMapChoice is set reopens the map choice with a walk; later ones show it at
// the current map.
void WMainMenuWin::onButton(int32_t id)
{
    auto is = [this, id](int32_t index) { return pm->buttons[index]->getId() == id; };
    if (is(MENU_ADVENTURE)) {
        if (pm->reopenMapChoice == 0) {
            pm->mapChoice->showAtCurrentMap(0);
        } else {
            pm->mapChoice->open(0);
            pm->mapChoice->requestWalkToNextMap();
            pm->reopenMapChoice = 0;
        }
        KZScreen::beginTransition(SCREEN_FADE_SECONDS);
    } else if (is(MENU_SURVIVAL)) {
        pm->mapChoice->open(1);
        pm->mapChoice->requestWalkToNextMap();
        KZScreen::beginTransition(SCREEN_FADE_SECONDS);
        pm->reopenMapChoice = 1;
    } else if (is(MENU_PLAYER)) {
        pm->profileWindow->open();
        pm->reopenMapChoice = 1;
    } else if (is(MENU_HIGHSCORES)) {
        pm->highScores->open(0, -1, false);
        KZScreen::beginTransition(SCREEN_FADE_SECONDS);
    } else if (is(MENU_OPTIONS)) {
        pm->optionsDialog->doModal();
    } else if (is(MENU_QUIT)) {
        pm->quitQuestion->show(" Quitting to Desktop.", 0, WConfirmWin::CONFIRM_TWO_BUTTONS);
        pm->quitQuestion->addLine("Are you sure?");
        pm->quitQuestion->doModal();
    }
}

// The buttons are tried first. A click inside the quit question may answer it, and a click in the
// name dialog re-checks survival, since a new profile may now exist.
void WMainMenuWin::onClick(int32_t source)
{
    for (KZImageButton* button : pm->buttons) {
        if (button->getId() == source) {
            onButton(source);
            return;
        }
    }
    if (pm->quitQuestion->containsId(source))
        pm->answerQuitQuestion();
    else if (pm->nameDialog->containsId(source))
        pm->refreshSurvival();
}

// Keys meant for the options or profile windows, or for windows outside the menu, are left to
// those windows. The click sound plays even when step moves nothing.
void WMainMenuWin::onKeyDown(int32_t target, int32_t keyCode)
{
    if (!containsId(target) || pm->optionsDialog->containsId(target) || pm->profileWindow->containsId(target))
        return;
    switch (keyCode) {
    case KZKEY_UP:
        // Up goes to the button above, as the buttons stand on the screen.
        pm->step(-1);
        KZSoundMgr::getInstance()->playSound("uiClick");
        break;
    case KZKEY_DOWN:
        pm->step(1);
        KZSoundMgr::getInstance()->playSound("uiClick");
        break;
    case KZKEY_ENTER:
        if (pm->quitQuestion->containsId(target))
            pm->answerQuitQuestion();
        else if (pm->nameDialog->containsId(target))
            pm->refreshSurvival();
        else
            onButton(pm->buttonGroup->getValue());
        break;
    default:
        break;
    }
}

// Only the profile window, or the name dialog after a name was created, can change the name on the
// board.
void WMainMenuWin::onTextChanged(int32_t source)
{
    KZWindow* from = nullptr;
    if (source == pm->profileWindow->getId())
        from = pm->profileWindow;
    // The dialog's title is its text too: only a name entered counts.
    else if (source == pm->nameDialog->getId() && pm->nameDialog->getResult() == WInputStringWin::INPUT_CREATED)
        from = pm->nameDialog;
    if (!from)
        return;
    pm->showPlayerName(from->getText());
}

// With no profile manager or no saved profiles, a modal dialog asks for a name. Otherwise the
// current profile's name goes to the profile window, and survival is checked for it.
void WMainMenuWin::onShown(int32_t)
{
    if (!pm->firstShow)
        return;
    pm->firstShow = 0;
    SProfileMgr* profiles = g_state ? g_state->profileMgr : nullptr;
    if (!profiles || profiles->loadProfileList() == 0) {
        pm->nameDialog->beginInput();
        pm->nameDialog->doModal();
        return;
    }
    pm->nameDialog->hide();
    if (const SPlayerProfile* profile = profiles->getCurrentProfile())
        pm->profileWindow->setText(profile->getName());
    pm->refreshSurvival();
}

// A profile change in the profile window can change whether survival is open.
void WMainMenuWin::onUserEvent(int32_t value)
{
    if (value == WPlayerProfileWin::PROFILE_CHANGED_EVENT)
        pm->refreshSurvival();
}

// An out-of-range index gives null instead of reading past the array.
KZImageButton* WMainMenuWin::getButton(int32_t index) const
{
    return index >= 0 && index < MENU_BUTTONS ? pm->buttons[index] : nullptr;
}

KZButtonGroup* WMainMenuWin::getButtonGroup() const
{
    return pm->buttonGroup;
}

int32_t WMainMenuWin::getChosenButton() const
{
    return pm->chosenIndex();
}

// Whichever type showPlayerName last chose; this is the large one before any name is shown.
KZTextSprite* WMainMenuWin::getPlayerName() const
{
    return pm->playerName;
}

KZAnimSprite* WMainMenuWin::getOwl() const
{
    return pm->owl;
}

WConfirmWin* WMainMenuWin::getQuitQuestion() const
{
    return pm->quitQuestion;
}

WInputStringWin* WMainMenuWin::getNameDialog() const
{
    return pm->nameDialog;
}

WOptionWin* WMainMenuWin::getOptionsDialog() const
{
    return pm->optionsDialog;
}

WPlayerProfileWin* WMainMenuWin::getProfileWindow() const
{
    return pm->profileWindow;
}

WAdventureMapWin* WMainMenuWin::getMapChoice() const
{
    return pm->mapChoice;
}

WHighScoreWin* WMainMenuWin::getHighScores() const
{
    return pm->highScores;
}

// True until the first Adventure, and true again after Survival or Player.
bool WMainMenuWin::willReopenMapChoice() const
{
    return pm->reopenMapChoice != 0;
}
