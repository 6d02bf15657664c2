/*
 * Builds and runs the play screen. The window owns the game state, built with hooks that reach
 * back into its buttons and map window, and it owns the background state. It adds the rack, map,
 * buttons and dialogs as children; its background, score, objective and longest-word sprites to
 * its back layer; and the held tile, item icons and definition layer to the root sprite. Each
 * update advances the game, then hides root sprites under open dialogs and fades the cursor under
 * the message box. In normal play the mouse and key handlers pick up items and tiles, place typed
 * letters, submit, shuffle, and leave for the menu or dictionary states.
 */
#include "runeplay/windows/WGameWin.h"

#include <vector>

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/core/SKeywordPuzzle.h"
#include "runeplay/core/SMapChoice.h"
#include "runeplay/core/TUtility.h"
#include "runeplay/progress/SMapProgress.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/screens/WBookHistoryWin.h"
#include "runeplay/screens/WReBriefingWin.h"
#include "runeplay/sprites/PObjectiveSprite.h"
#include "runeplay/sprites/PPlayerSprite.h"
#include "runeplay/sprites/PScoreSprite.h"
#include "runeplay/states/HintSearch.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WHangManWin.h"
#include "runeplay/windows/WMapWin.h"
#include "runeplay/windows/WMessageBoxWin.h"
#include "runeplay/windows/WSliderBar.h"
#include "runeplay/windows/WSubMenuWin.h"
#include "runeplay/windows/WWordBarWin.h"
#include "runeplay/world/SBgState.h"
#include "runeplay/world/SMapState.h"
#include "runeplay/world/SPlayerAIState.h"
#include "runeplay/world/TMapMessage.h"

namespace
{

// Used when the screen reports no positive size.
constexpr int32_t SCREEN_WIDTH = 640;
constexpr int32_t SCREEN_HEIGHT = 480;
// Item buttons clamp their counts to this.
constexpr int32_t MAX_ITEM_COUNT = 99;
// Only the codes from 'A' to 'Z' place letters; every other code goes to the other keys.
constexpr int32_t KEY_A = 'A';
constexpr int32_t KEY_Z = 'Z';
constexpr int32_t KEY_F2 = 130;
constexpr int32_t KEY_F3 = 131;
constexpr int32_t KEY_F5 = 133;
// The longest word is centred on this x; its y stays.
constexpr int32_t LONGEST_WORD_CENTRE_X = 63;
constexpr int32_t LONGEST_WORD_Y = 341;
// The white box the longest word stands in.
constexpr int32_t LONGEST_WORD_WIDTH = 100;
// The hammer icon hangs this far up and left of the mouse.
constexpr int32_t HAMMER_ICON_DX = 42;
constexpr int32_t HAMMER_ICON_DY = 40;
// F3 drops the magic tile this far into the cursor cell.
constexpr int32_t CELL_PRESS_OFFSET = 15;
constexpr const char* LOCK_TOOLTIP = "Item Locked. Play the Adventure Mode to unlock this item";

// Extra-state kinds.
constexpr int32_t EXTRA_MENU = 0;
// Like EXTRA_MENU, this is passed as the first argument of the state factory's extra hook.
constexpr int32_t EXTRA_BOOK = 1;

// One item button: its looks, text, lock badge and layout keys.
struct ItemButtonSpec {
    int32_t item;
    const char* ready;
    const char* disabled;
    const char* over;
    // Null for the magic tile, which gets no pressed look, so pressing it keeps the over picture
    // shown.
    const char* hit;
    const char* tooltip;
    // The x of the lock badge; every badge uses LOCK_Y.
    int32_t lockX;
    const char* layout;
    // These name members of the constants and are read through Constant when the button is built,
    // so the table does not need the constants loaded.
    int32_t SConstants::*paintX;
    int32_t SConstants::*paintY;
    int32_t SConstants::*numX;
    int32_t SConstants::*numY;
};

constexpr int32_t LOCK_Y = 9;

const ItemButtonSpec HAMMER_SPEC{U_ITEM_HAMMER,
                                 "iconHammerStill",
                                 "iconHammerDisable",
                                 "iconHammerOver",
                                 "iconHammerHit",
                                 "Use Hammers to crush submitted tiles that you want to destroy. (Shortcut Key = F1)",
                                 135,
                                 "hammerButton",
                                 &SConstants::hammerButtonPaintX,
                                 &SConstants::hammerButtonPaintY,
                                 &SConstants::hammerButtonNumX,
                                 &SConstants::hammerButtonNumY};
const ItemButtonSpec CLEAR_SPEC{U_ITEM_CLEAR,
                                "iconClearStill",
                                "iconClearDisable",
                                "iconClearOver",
                                "iconClearHit",
                                "Use a Clear item to clear your rack and get a new set of tiles. (Shortcut Key = F2)",
                                185,
                                "clearButton",
                                &SConstants::clearButtonPaintX,
                                &SConstants::clearButtonPaintY,
                                &SConstants::clearButtonNumX,
                                &SConstants::clearButtonNumY};
const ItemButtonSpec MAGIC_TILE_SPEC{
    U_ITEM_MAGIC_TILE,
    "iconMagicTileStill",
    "iconMagicTileDisable",
    "iconMagicTileOver",
    nullptr,
    "Magic tiles are like blank tiles. You can assign any letter to them. Just drag one of them into the play "
    "area. (Shortcut Key = A-Z or F3)",
    235,
    "magicTileButton",
    &SConstants::magicTileButtonPaintX,
    &SConstants::magicTileButtonPaintY,
    &SConstants::magicTileButtonNumX,
    &SConstants::magicTileButtonNumY};
const ItemButtonSpec HINT_SPEC{
    U_ITEM_HINT,
    "iconHintStill",
    "iconHintDisable",
    "iconHintOver",
    "iconHintHit",
    "Hint Hats can help you find new words. Use one by clicking on the Hint Hat button and then on the submitted "
    "letter that you want the new word to begin from. (Shortcut Key = F4)",
    285,
    "hintButton",
    &SConstants::hintButtonPaintX,
    &SConstants::hintButtonPaintY,
    &SConstants::hintButtonNumX,
    &SConstants::hintButtonNumY};

int32_t Constant(int32_t SConstants::*field)
{
    // Returns 0 while the constants are not loaded.
    return g_const ? g_const->*field : 0;
}

KZSprite* RootSprite()
{
    // Null without a live window system.
    KZWindowSystem* ws = KZWindowSystem::getLiveInstance();
    return ws ? ws->getRootSprite() : nullptr;
}

void PlaySound(const char* name)
{
    KZSoundMgr::getInstance()->playSound(name);
}

// Adds a child window and keeps a view of it.
template <class W> W* Adopt(KZWindow& parent, std::unique_ptr<W> child)
{
    // The pointer stays valid while the parent owns the child.
    W* raw = child.get();
    parent.addChild(std::move(child));
    return raw;
}

SMapChoice* MapChoice()
{
    // Null when any link on the way is missing; every map-choice hook below checks for it.
    return g_state && g_state->windowsRoot ? g_state->windowsRoot->mapChoice : nullptr;
}

} // namespace

struct WGameWinData {
    explicit WGameWinData(WGameWin* owner) : owner(owner) {}

    WButtonWin* addButton(std::unique_ptr<WButtonWin> button) { return Adopt(*owner, std::move(button)); }
    WButtonWin* makeItemButton(const ItemButtonSpec& spec, SPlayerProfile* profile, int32_t currentMap);
    bool inNormalPlay() const { return game && game->isNormalPlay(); }
    // Needs a game; every caller checks inNormalPlay first.
    bool holdsSomething() const { return game->isHoldingTile() || game->isHintIconVisible() || game->isHammerMode(); }
    // Ends the hammer or puts the hint hat away; a held tile stays.
    void dropItem()
    {
        if (game->isHammerMode()) {
            game->endHammerMode();
            owner->mapWin->showCursor();
        } else if (game->isHintIconVisible()) {
            game->hideHintIcon();
            owner->mapWin->showCursor();
        }
    }
    void dropHeldTile()
    {
        // The tile leaves the hand and goes back to the rack or the magic-tile store.
        if (game->isHoldingTile())
            WGameWin::putTileAway(*game, game->dropTile(), "Invalid tile type!");
    }
    // Keys of a dialog of the play screen (a closing book's Escape among
    // them) are the dialog's, not the play screen's.
    bool isDialogKey(int32_t target) const
    {
        const KZWindow* dialogs[] = {owner->bookHistoryWin, owner->reBriefingWin, owner->messageBoxWin, subMenu(),
                                     keyword()};
        for (const KZWindow* dialog : dialogs) {
            if (dialog && dialog->containsId(target))
                return true;
        }
        return false;
    }
    KZWindow* subMenu() const { return owner->subMenuWin; }
    KZWindow* keyword() const { return owner->hangManWin; }
    void letterKey(char letter);
    void otherKey(int32_t keyCode);
    void leaveFor(int32_t kind);
    void coverRootSprites();
    void coverCursor();

    WGameWin* owner;
    KZAnimSprite* background = nullptr;
    KZTextSprite* longestWordText = nullptr;
    // Whole, for the records: the box may show it shortened.
    std::string longestWord;
    WButtonWin* shuffleButton = nullptr;
    WButtonWin* dictionaryButton = nullptr;
    WButtonWin* menuButton = nullptr;
    WButtonWin* submitButton = nullptr;
    // Seconds since the last item or tile was picked up. onUpdate adds each frame's time, and a
    // pick-up sets it to 0.
    float pickUpTime = 0.0f;
    std::unique_ptr<SBgState> bgState;
    std::unique_ptr<SGameState> game;
    // Sprites of the root that a dialog over the play screen hid; they come
    // back when it goes.
    std::vector<KZSprite*> coveredSprites;
    // The last decision, so the sprites are hidden or brought back only when it changes.
    bool covered = false;
    // In the root sprite while the window exists; taken out with it.
    KZSprite* heldTileSprite = nullptr;
    KZSprite* hintIcon = nullptr;
    KZSprite* hammerIcon = nullptr;
};

WButtonWin* WGameWinData::makeItemButton(const ItemButtonSpec& spec, SPlayerProfile* profile, int32_t currentMap)
{
    // usesCount 1: the button is unusable, and shows look 1, while its count is 0.
    auto button = std::make_unique<WButtonWin>(spec.ready, 1, "");
    button->setStateImage(spec.disabled, WButtonWin::BUTTON_LOOK_UNUSABLE, 0, 0);
    button->setStateImage(spec.over, WButtonWin::BUTTON_LOOK_OVER, 0, 0);
    if (spec.hit)
        button->setStateImage(spec.hit, WButtonWin::BUTTON_LOOK_PRESSED, 0, 0);
    // Unlocked means the profile gives the item a non-zero unlock id; without a profile every item
    // is locked.
    const bool unlocked = profile && profile->getAdvUnlockId(spec.item) != 0;
    if (unlocked) {
        button->setToolTip(spec.tooltip);
    } else {
        // The badge is the button's overlay look, drawn at (lockX, 9). setCount below hides it
        // again if the count it gets is above 0.
        button->setStateImage("guiMapLocked", WButtonWin::BUTTON_LOOK_OVERLAY, spec.lockX, LOCK_Y);
        button->setToolTip(LOCK_TOOLTIP);
    }
    // This must come before setCount, which clamps to the maximum; with the default maximum of 0,
    // every count would become 0.
    button->setMax(MAX_ITEM_COUNT);
    button->setIconPosition(Constant(spec.paintX), Constant(spec.paintY));
    button->setCounterPosition(Constant(spec.numX), Constant(spec.numY));
    // The count is written on the button's picture, in its dark dot.
    button->raiseCounter();

    int32_t count = 0;
    SProfileMgr* profiles = g_state ? g_state->profileMgr : nullptr;
    // The magic tile counts the game's usable tiles. In adventure the other items count for the
    // current map; elsewhere they take map 0's count plus the pet bonus once the item is unlocked.
    // Without a profile manager the count is 0.
    if (spec.item == U_ITEM_MAGIC_TILE) {
        count = game->magicTileState->getUsableMagicTiles();
    } else if (profiles && game->mode == GAME_MODE_ADVENTURE) {
        count = profiles->getAdvItemCount(currentMap, spec.item);
    } else if (profiles) {
        count = profiles->getAdvItemCount(0, spec.item);
        if (unlocked)
            count += profile->getPetUnlockInfo()->itemBonus[PetBonusSlot(spec.item)];
    }
    button->setCount(count);
    // The window's own rectangle comes from the layout keys, separately from the icon and counter
    // positions set above.
    WGameWin::placeWindow(button.get(), spec.layout);
    return addButton(std::move(button));
}

WGameWin::WGameWin(int32_t mode, const std::string& mapName, SGameStateFactory states)
    : pm(std::make_unique<WGameWinData>(this))
{
    pm->pickUpTime = 0.0f;
    // Only FindHint's answer is kept; the word and direction it fills are dropped.
    hintFinder = [](int32_t cellX, int32_t cellY) {
        std::string word;
        int32_t direction = 0;
        return FindHint(cellX, cellY, 1, word, direction);
    };
    const int32_t width = KZScreen::getWidth() > 0 ? KZScreen::getWidth() : SCREEN_WIDTH;
    const int32_t height = KZScreen::getHeight() > 0 ? KZScreen::getHeight() : SCREEN_HEIGHT;
    setPosition(0, 0);
    setWidth(width);
    setHeight(height);

    // The map file fills the layers as the game loads it.
    pm->bgState = std::make_unique<SBgState>();
    pm->bgState->active = 1;
    // The background state is published before the game is built, because the game fills its
    // layers while loading the map.
    if (g_state)
        g_state->bgState = pm->bgState.get();

    // The hooks capture this window and run later, from the game. The map window and item buttons
    // do not exist yet when the game is built, so the hooks that use them check for them.
    SGameHooks hooks;
    hooks.currentChoice = []() {
        SMapChoice* choice = MapChoice();
        return choice ? choice->currentChoice() : 0;
    };
    // Returns 0 for an item without a button, or before that button exists.
    hooks.itemCount = [this](int32_t usableItem) {
        const WButtonWin* button = itemButton(usableItem);
        return button ? button->getCount() : 0;
    };
    hooks.showMagicTileCount = [this](int32_t count) {
        // Until the button exists the count is the game's own.
        if (!magicTileButton)
            return count;
        magicTileButton->setCount(count);
        return magicTileButton->getCount();
    };
    hooks.setLongestWord = [this](const std::string& word) { setLongestWord(word); };
    hooks.scrollToCursor = [this]() {
        if (mapWin)
            mapWin->scrollToCursor(0);
    };
    hooks.setCursorX = [this](int32_t column) {
        if (mapWin)
            mapWin->setCursorX(column, 0);
    };
    hooks.getCursorX = [this]() { return mapWin ? mapWin->getCursorX() : 0; };
    pm->game = std::make_unique<SGameState>(mode, mapName, std::move(hooks));
    // Set after construction; leaveFor reads the extra hook from it.
    pm->game->setStateFactory(std::move(states));
    SGameState* game = pm->game.get();
    // The destructor clears these only if they still point here.
    if (g_state) {
        g_state->gameState = game;
        if (g_state->windowsRoot) {
            g_state->windowsRoot->gameWin = this;
            g_state->windowsRoot->playScreen = this;
        }
    }
    // The game hands over its sprites, and each one is given to a window or a sprite below.
    SGameState::Sprites sprites = game->takeSprites();

    // usesCount 0 keeps the button usable. The pressed look reuses the still picture, so a press
    // shows the still picture again.
    auto shuffle = std::make_unique<WButtonWin>("iconShuffleStill", 0, "");
    shuffle->setStateImage("iconShuffleOver", WButtonWin::BUTTON_LOOK_OVER, 0, 0);
    shuffle->setStateImage("iconShuffleStill", WButtonWin::BUTTON_LOOK_PRESSED, 0, 0);
    shuffle->setToolTip("Space");
    placeWindow(shuffle.get(), "shuffleButton");
    // The icon does not follow the window, so it is put where the layout keys placed the window.
    shuffle->setIconPosition(shuffle->getX(), shuffle->getY());
    pm->shuffleButton = pm->addButton(std::move(shuffle));

    WWordBarGame rack;
    // Every rack hook reads pm->game at each call and answers null, false or empty without it. The
    // destructor relies on this: it resets the game before the rack window goes.
    rack.wordBar = [this]() { return pm->game ? pm->game->wordBar.get() : nullptr; };
    rack.currentStateName = [this]() {
        return pm->game ? pm->game->stateMachine.getCurrentStateName() : std::string();
    };
    rack.isHoldingTile = [this]() { return pm->game && pm->game->isHoldingTile(); };
    rack.getWordCellPicked = [this]() -> const SWordCell* {
        return pm->game ? pm->game->getWordCellPicked() : nullptr;
    };
    rack.isHintIconVisible = [this]() { return pm->game && pm->game->isHintIconVisible(); };
    rack.isHammerMode = [this]() { return pm->game && pm->game->isHammerMode(); };
    rack.pickTile = [this](std::unique_ptr<SWordCell> tile, int32_t x, int32_t y) {
        if (!pm->game)
            return;
        // A tile the game refuses goes back to the rack or the store.
        if (std::unique_ptr<SWordCell> refused = pm->game->pickTile(std::move(tile), x, y))
            putTileAway(*pm->game, std::move(refused), "Invalid tile type!");
    };
    rack.dropTile = [this]() { return pm->game ? pm->game->dropTile() : nullptr; };
    wordBarWin = Adopt(*this, std::make_unique<WWordBarWin>(std::move(rack)));

    game->wordBar->refill(true);

    mapWin = Adopt(*this, std::make_unique<WMapWin>(std::move(sprites.map), std::move(sprites.gauge)));

    // Over every window; without a window system, over this one.
    KZSprite* root = RootSprite() ? RootSprite() : getFrontLayer();
    // Sprites put in the root have to be taken out by the destructor, which does so for these
    // three and the definition layer.
    pm->heldTileSprite = root->addChild(std::move(sprites.heldTile), 0);
    pm->hintIcon = root->addChild(std::move(sprites.hintIcon), 0);
    pm->hammerIcon = root->addChild(std::move(sprites.hammerIcon), 0);

    SPlayerProfile* profile = g_state && g_state->profileMgr ? g_state->profileMgr->getCurrentProfile() : nullptr;
    // Map 0 is used without a profile.
    const int32_t currentMap = profile ? profile->getCurrentMap(GAME_MODE_ADVENTURE) : 0;
    hammerButton = pm->makeItemButton(HAMMER_SPEC, profile, currentMap);
    clearButton = pm->makeItemButton(CLEAR_SPEC, profile, currentMap);
    magicTileButton = pm->makeItemButton(MAGIC_TILE_SPEC, profile, currentMap);

    // Like shuffle, usesCount 0 keeps this button usable. Its icon goes to the constants' paint
    // point before the layout keys give the window its rectangle.
    auto submit = std::make_unique<WButtonWin>("iconSubmitStill", 0, "");
    submit->setStateImage("iconSubmitOver", WButtonWin::BUTTON_LOOK_OVER, 0, 0);
    submit->setStateImage("iconSubmitHit", WButtonWin::BUTTON_LOOK_PRESSED, 0, 0);
    submit->setToolTip("Enter");
    submit->setIconPosition(Constant(&SConstants::submitButtonPaintX), Constant(&SConstants::submitButtonPaintY));
    placeWindow(submit.get(), "submitButton");
    pm->submitButton = pm->addButton(std::move(submit));
    // The value counts the refused submits and starts at 0.
    pm->submitButton->setValue(0);

    hintButton = pm->makeItemButton(HINT_SPEC, profile, currentMap);

    auto dictionary = std::make_unique<WButtonWin>("leftPadDicBook", 0, "");
    dictionary->setStateImage("leftPadDicBookOver", WButtonWin::BUTTON_LOOK_OVER, 0, 0);
    // The feather overlay stays shown while the button's count is 0, and no count is given to it
    // here.
    dictionary->setStateImage("leftPadFeather", WButtonWin::BUTTON_LOOK_OVERLAY, 14, 358);
    dictionary->setToolTip("The dictionary lists all your submitted words and their meanings. (Shortcut Key = F5)");
    dictionary->setIconPosition(Constant(&SConstants::leftPadBookPaintX), Constant(&SConstants::leftPadBookPaintY));
    placeWindow(dictionary.get(), "leftPadBook");
    pm->dictionaryButton = pm->addButton(std::move(dictionary));

    auto menu = std::make_unique<WButtonWin>("leftPadMenuBTStill", 0, "");
    menu->setStateImage("leftPadMenuBTOver", WButtonWin::BUTTON_LOOK_OVER, 0, 0);
    menu->setStateImage("leftPadMenuBTStill", WButtonWin::BUTTON_LOOK_PRESSED, 0, 0);
    // Sized by its picture and placed at a fixed point rather than from layout keys.
    menu->fitToImage();
    menu->setPosition(20, 447);
    pm->menuButton = pm->addButton(std::move(menu));

    auto background = std::make_unique<KZAnimSprite>("gameUIBG");
    background->setPosition(0, 0);
    background->show();
    pm->background = getBackLayer()->addChild(std::move(background), 0);

    hangManWin = Adopt(*this, std::make_unique<WHangManWin>());
    // One keyword is drawn per play screen, from the shared keyword puzzle; without a puzzle no
    // keyword is set.
    if (g_state && g_state->keywordPuzzle) {
        // The draw does not depend on the world or the mode.
        const std::string keyword = g_state->keywordPuzzle->newKeyword();
        setKeyword(keyword);
    }

    // The objective sprite learns the map state and mode before it joins the back layer.
    if (game->objectiveSprite)
        game->objectiveSprite->setMapInfo(game->mapState.get(), mode);

    auto book = std::make_unique<WBookHistoryWin>();
    book->setWordHistorySource([this]() {
        // Read at each call; empty without a game or word table.
        return pm->game && pm->game->wordTable ? pm->game->wordTable->getWordHistory() : std::vector<std::string>();
    });
    bookHistoryWin = Adopt(*this, std::move(book));

    if (sprites.objective) {
        sprites.objective->show();
        getBackLayer()->addChild(std::move(sprites.objective), 1);
    }
    if (sprites.score) {
        sprites.score->show();
        getBackLayer()->addChild(std::move(sprites.score), 1);
    }

    auto messageBox = std::make_unique<WMessageBoxWin>();
    // The hero's sprite is read at each call and is null without the game or its player state.
    messageBox->setHeroSource([this]() -> const KZSprite* {
        return pm->game && pm->game->playerAIState ? pm->game->playerAIState->sprite : nullptr;
    });
    messageBoxWin = Adopt(*this, std::move(messageBox));
    auto subMenuWindow = std::make_unique<WSubMenuWin>();
    // Restart asks the map choice to start again; without a map choice nothing happens.
    subMenuWindow->setRestartHook([]() {
        if (SMapChoice* choice = MapChoice())
            choice->requestStart();
    });
    subMenuWin = Adopt(*this, std::move(subMenuWindow));
    // The sub menu starts hidden.
    subMenuWin->hide();
    auto result = std::make_unique<WReBriefingWin>(mode);
    // In these hooks, -1 and false stand for "no map choice".
    WReBriefingWin::MapChoice link;
    link.addResult = [](const SMapProgress& record) {
        SMapChoice* choice = MapChoice();
        return choice ? choice->addResult(record) : -1;
    };
    link.open = [](int32_t gameMode) {
        if (SMapChoice* choice = MapChoice())
            choice->open(gameMode);
    };
    link.requestWalkToNextMap = []() {
        if (SMapChoice* choice = MapChoice())
            choice->requestWalkToNextMap();
    };
    link.currentChoice = []() {
        SMapChoice* choice = MapChoice();
        return choice ? choice->currentChoice() : -1;
    };
    link.isChosenMapCurrent = []() {
        SMapChoice* choice = MapChoice();
        return choice && choice->isChosenMapCurrent();
    };
    link.showAtCurrentMap = [](int32_t gameMode) {
        if (SMapChoice* choice = MapChoice())
            choice->showAtCurrentMap(gameMode);
    };
    result->setMapChoice(std::move(link));
    reBriefingWin = Adopt(*this, std::move(result));

    auto longest = std::make_unique<KZTextSprite>("txtDictionary");
    longest->show();
    // Only the y lasts; setLongestWord re-centres x on every word.
    longest->setPosition(LONGEST_WORD_CENTRE_X, LONGEST_WORD_Y);
    longest->setText("");
    pm->longestWordText = getBackLayer()->addChild(std::move(longest), 10);

    auto layer = std::make_unique<KZSprite>();
    layer->show();
    // The definition layer lives in the root, so definitions are drawn over every window;
    // coverRootSprites hides it while a dialog is up.
    definitionLayer = root->addChild(std::move(layer), 10);

    // Started only when no world music plays, so music that is already running goes on.
    if (g_state && g_state->soundState && !g_state->soundState->isWorldMusicPlaying())
        g_state->soundState->playWorldMusic(game->mapState->mapWorldType);

    // These hooks are shared by every map message. owner records which window set them, so an
    // older window's destructor does not clear hooks a newer one has set.
    TMapMessage::hooks.showText = [this](int32_t x, int32_t y, const std::string& text, float scaleX, float scaleY,
                                         int32_t a, int32_t b, int32_t c, int32_t d) {
        messageBoxWin->showText(x, y, text, scaleX, scaleY, a, b, c, d);
    };
    TMapMessage::hooks.isBoxVisible = [this]() { return messageBoxWin->isVisibleInTree(); };
    TMapMessage::hooks.heroSprite = [this]() -> KZSprite* {
        return pm->game && pm->game->playerAIState ? pm->game->playerAIState->sprite : nullptr;
    };
    TMapMessage::hooks.mapState = [this]() { return pm->game ? pm->game->mapState.get() : nullptr; };
    TMapMessage::hooks.owner = this;

    // Started last, once every window and hook the game may call is in place.
    game->start();
}

WGameWin::~WGameWin()
{
    // Only hooks this window set are reset to empty ones.
    if (TMapMessage::hooks.owner == this)
        TMapMessage::hooks = TMapMessageHooks{};
    if (g_state && g_state->windowsRoot) {
        if (g_state->windowsRoot->playScreen == this)
            g_state->windowsRoot->playScreen = nullptr;
        if (g_state->windowsRoot->gameWin == this)
            g_state->windowsRoot->gameWin = nullptr;
    }
    // The root sprite owns what the play screen put there: taken out, they
    // go now and nothing of the game stays on the next screen.
    if (KZSprite* root = RootSprite()) {
        // Null pointers and sprites no longer in the root are skipped.
        for (KZSprite* sprite : {pm->heldTileSprite, pm->hintIcon, pm->hammerIcon, definitionLayer}) {
            if (sprite && sprite->getParent() == root)
                root->removeChild(sprite);
        }
    }
    pm->heldTileSprite = pm->hintIcon = pm->hammerIcon = definitionLayer = nullptr;
    // Cleared only when it still points at this window's game.
    if (g_state && g_state->gameState == pm->game.get())
        g_state->gameState = nullptr;
    pm->game.reset();
    if (g_state && g_state->bgState == pm->bgState.get())
        g_state->bgState = nullptr;
    pm->bgState.reset();
    // The children ask this window for the game as they go (the rack window
    // its rack): they go while it can still answer that there is none.
    deleteChildren();
}

void WGameWin::open()
{
    show();
    bringToFront();
}

void WGameWin::placeWindow(KZWindow* window, const std::string& name)
{
    if (!window || !g_const)
        return;
    const KZPropertySet& constants = g_const->constants;
    // Keys are the name with PosX, PosY, PosWidth and PosHeight added, so "hammerButton" reads
    // "hammerButtonPosX" and so on. Without the constants the window is left as it is.
    window->setX(constants.getInt(name + "PosX"));
    window->setY(constants.getInt(name + "PosY"));
    window->setWidth(constants.getInt(name + "PosWidth"));
    window->setHeight(constants.getInt(name + "PosHeight"));
}

void WGameWin::putTileAway(SGameState& game, std::unique_ptr<SWordCell> tile, const char* invalidMessage)
{
    // A null tile is ignored.
    if (!tile)
        return;
    // Rack and blank tiles go back to the rack; a tile the rack cannot take is logged and lost.
    if (tile->type == WORDCELL_WORDBAR || tile->type == WORDCELL_BLANK) {
        if (std::unique_ptr<SWordCell> refused = game.wordBar->addTile(std::move(tile)))
            KZLog::report(__LINE__, __FILE__, "The rack had no room for a tile put back: it is dropped");
    } else if (tile->type == WORDCELL_MAGICTILE) {
        (void)game.magicTileState->returnTile(std::move(tile));
    } else {
        // clang-format off
        KZ_ASSERT(false, invalidMessage);
        // clang-format on
    }
}

bool WGameWin::switchState(SGameState& game, SGameStatePtr next, const char* kind)
{
    // A missing state is logged with its kind, and the machine keeps its current state.
    if (!next) {
        KZLog::report(__LINE__, __FILE__, "No %s state to switch to", kind);
        return false;
    }
    game.stateMachine.changeState(std::move(next));
    return true;
}

bool WGameWin::canHintAt(int32_t cellX, int32_t cellY) const
{
    // False when no finder is set.
    return hintFinder && hintFinder(cellX, cellY);
}

SGameState* WGameWin::getGame() const
{
    return pm->game.get();
}

float WGameWin::getPickUpTime() const
{
    return pm->pickUpTime;
}

WButtonWin* WGameWin::getShuffleButton() const
{
    return pm->shuffleButton;
}

WButtonWin* WGameWin::getDictionaryButton() const
{
    return pm->dictionaryButton;
}

WButtonWin* WGameWin::getMenuButton() const
{
    return pm->menuButton;
}

KZTextSprite* WGameWin::getLongestWordText() const
{
    return pm->longestWordText;
}

void WGameWin::useClear()
{
    // Does nothing without a clear item left. A held magic tile stays in hand.
    if (!clearButton || clearButton->getCount() <= 0)
        return;
    SGameState& game = *pm->game;
    // A rack tile in hand goes back first, so the new rack has its slot.
    if (const SWordCell* held = game.getWordCellPicked();
        held && (held->type == WORDCELL_WORDBAR || held->type == WORDCELL_BLANK))
        pm->dropHeldTile();
    PlaySound("gameUseClear");
    clearButton->addCount(-1);
    game.wordTable->clearLetterTiles();
    game.wordBar->clearAndRefill();
    game.mapState->updateEndGateFade();
}

void WGameWin::shuffleRack()
{
    pm->game->wordBar->shuffle();
    PlaySound("shuffle");
}

void WGameWin::returnTableTile(int32_t cellX, int32_t cellY)
{
    SGameState& game = *pm->game;
    // An empty cell gives no tile; the end gate's fade is updated either way.
    if (std::unique_ptr<SWordCell> tile = game.wordTable->removeTileAt(cellX, cellY))
        putTileAway(game, std::move(tile), "Removed invalid wordcell tile!");
    game.mapState->updateEndGateFade();
}

// The root sprite is drawn over every window: the words' definitions and,
// in survival, the hero standing on the left pad would show through the
// keyword window, the menu, the book and the result screen. While one of
// them is up they step back.
void WGameWinData::coverRootSprites()
{
    // The message box is not in this list; under it only the cursor fades.
    const KZWindow* dialogs[] = {owner->bookHistoryWin, owner->reBriefingWin, subMenu(), keyword()};
    bool nowCovered = false;
    for (const KZWindow* dialog : dialogs)
        nowCovered = nowCovered || (dialog && dialog->isVisibleInTree());
    if (nowCovered == covered)
        return;
    covered = nowCovered;
    // Only sprites this method hid come back, so a sprite the game hid itself stays hidden.
    if (!covered) {
        for (KZSprite* sprite : coveredSprites)
            sprite->show();
        coveredSprites.clear();
        return;
    }
    KZSprite* root = RootSprite();
    KZSprite* hero = game && game->playerAIState ? game->playerAIState->sprite : nullptr;
    for (KZSprite* sprite : {owner->definitionLayer, hero}) {
        // Worked: when the book opens, the definition layer and a shown hero in the root are
        // hidden and listed. When the book closes they are shown again and the list is emptied.
        if (sprite && root && sprite->getParent() == root && sprite->isShown()) {
            sprite->hide();
            coveredSprites.push_back(sprite);
        }
    }
}

// The map cursor lies in the root sprite as well: a tip or a balloon standing
// over its cell would have it drawn on the text. It turns transparent rather
// than hidden, so that the play states keep their say over whether it shows.
void WGameWinData::coverCursor()
{
    KZSprite* cursor = owner->mapWin ? owner->mapWin->getCursorSprite() : nullptr;
    if (!cursor)
        return;
    const KZWindow* box = owner->messageBoxWin;
    bool overBox = false;
    if (box && box->isVisibleInTree()) {
        // The overlap test is strict: a cursor at x 300 beside a box from x 100, 200 wide, only
        // touches the box and stays opaque.
        overBox = cursor->getX() < box->getX() + box->getWidth() && box->getX() < cursor->getX() + cursor->getWidth() &&
                  cursor->getY() < box->getY() + box->getHeight() && box->getY() < cursor->getY() + cursor->getHeight();
    }
    const int alpha = overBox ? 0 : 255;
    if (cursor->getAlpha() != alpha)
        cursor->setAlpha(alpha);
}

void WGameWin::onUpdate(float dt)
{
    // The pick-up time grows in every update, in and out of normal play.
    pm->pickUpTime += dt;
    if (pm->game)
        pm->game->update(dt);
    // Runs after the game's update, so the covers follow this frame's dialogs.
    pm->coverRootSprites();
    pm->coverCursor();
}

void WGameWin::onLeftMouseDown(int32_t target, int32_t x, int32_t y)
{
    if (!pm->inNormalPlay())
        return;
    SGameState& game = *pm->game;
    // Pick-ups need empty hands: no tile, hint hat or hammer.
    if (!pm->holdsSomething()) {
        if (target == magicTileButton->getId() && magicTileButton->isUsable()) {
            // clang-format off
            if (KZ_ASSERT(g_state->gameState->magicTileState->getUsableMagicTiles(), "No magic tiles!!??")) {
                // clang-format on
                if (std::unique_ptr<SWordCell> tile = game.magicTileState->takeTile()) {
                    // The tile is picked up at (-1, -1); the next mouse move puts the held tile
                    // under the pointer.
                    if (std::unique_ptr<SWordCell> refused = game.pickTile(std::move(tile), -1, -1))
                        putTileAway(game, std::move(refused), "Invalid tile type!");
                    // Every pick-up restarts the time that the mouse-up test on the magic-tile
                    // button reads.
                    pm->pickUpTime = 0.0f;
                }
            }
        } else if (target == hintButton->getId() && hintButton->isUsable()) {
            game.getHintIcon()->setPosition(x, y);
            game.showHintIcon();
            PlaySound("gamePickTile");
            pm->pickUpTime = 0.0f;
            mapWin->showCursorAnimated();
        } else if (target == hammerButton->getId() && hammerButton->isUsable()) {
            // The hammer icon sits 42 left of and 40 above the pointer, and mouse moves keep it
            // there.
            game.getHammerIcon()->setPosition(x - HAMMER_ICON_DX, y - HAMMER_ICON_DY);
            game.beginHammerMode();
            PlaySound("gamePickTile");
            pm->pickUpTime = 0.0f;
            mapWin->showCursorAnimated();
        }
    }
    // Runs after every press in normal play, whether or not anything was picked up.
    mapWin->updateCursorTarget();
}

void WGameWin::onLeftMouseUp(int32_t target, int32_t, int32_t)
{
    if (!pm->inNormalPlay())
        return;
    SGameState& game = *pm->game;
    // The map window or any of its children counts as over the map.
    const bool overMap = mapWin->containsId(target);
    if (game.isHintIconVisible()) {
        // The hat and the hammer stay in hand when let go over their own button or the map.
        // Anywhere else they are put away and the plain cursor comes back.
        if (target != hintButton->getId() && !overMap) {
            game.hideHintIcon();
            mapWin->showCursor();
        }
    } else if (game.isHammerMode()) {
        if (target != hammerButton->getId() && !overMap) {
            game.endHammerMode();
            mapWin->showCursor();
        }
    } else if (const SWordCell* held = game.getWordCellPicked()) {
        // The map window places what is let go over it.
        if (target != mapWin->getId()) {
            // A rack or blank tile let go over the rack is left to the rack window; anywhere else
            // it goes back.
            if (held->type == WORDCELL_WORDBAR || held->type == WORDCELL_BLANK) {
                if (target != wordBarWin->getId())
                    pm->dropHeldTile();
            } else if (held->type == WORDCELL_MAGICTILE) {
                // A short click on the button keeps the tile in hand.
                const bool onButton = target == magicTileButton->getId();
                // Worked: with a click time of 0.2, a release on the magic-tile button 0.1 after
                // the pick-up keeps the tile in hand, while one at 0.3 puts it back.
                if (!onButton || pm->pickUpTime > (g_const ? g_const->clickTime : 0.0f))
                    pm->dropHeldTile();
            } else {
                // clang-format off
                KZ_ASSERT(false, "Dropping invalid wordcell type!");
                // clang-format on
            }
        }
    }
    mapWin->updateCursorTarget();
}

void WGameWin::onRightMouseDown(int32_t, int32_t, int32_t)
{
    // Drops the hammer or the hint hat but not a held tile, and works outside normal play too.
    if (pm->game)
        pm->dropItem();
}

void WGameWin::onMouseMove(int32_t, int32_t, int32_t, int32_t x, int32_t y)
{
    SGameState* game = pm->game.get();
    if (!game)
        return;
    // Only one thing follows the pointer: the held tile first, then the hat, then the hammer.
    if (game->getHeldTileSprite()->isVisible())
        game->getHeldTileSprite()->setTilePosition(x, y);
    else if (game->isHintIconVisible())
        game->getHintIcon()->setPosition(x, y);
    else if (game->isHammerMode())
        game->getHammerIcon()->setPosition(x - HAMMER_ICON_DX, y - HAMMER_ICON_DY);
}

void WGameWin::onClick(int32_t source)
{
    if (!pm->inNormalPlay())
        return;
    SGameState& game = *pm->game;
    if (source == pm->submitButton->getId() && pm->submitButton->isUsable()) {
        game.submit();
        // Its value counts the refusals, as the game does.
        pm->submitButton->setValue(game.getRefusedSubmits());
    } else if (source == pm->shuffleButton->getId() && pm->shuffleButton->isUsable()) {
        shuffleRack();
    } else if (source == clearButton->getId() && clearButton->isUsable()) {
        useClear();
    } else if (source == pm->dictionaryButton->getId() && pm->dictionaryButton->isUsable()) {
        pm->leaveFor(EXTRA_BOOK);
    } else if (source == pm->menuButton->getId()) {
        // The menu button acts as Escape sent to itself, so the dialog-key test and the key path's
        // put-away of held items both apply.
        onKeyDown(pm->menuButton->getId(), KZKEY_ESCAPE);
    }
}

void WGameWinData::leaveFor(int32_t kind)
{
    const SGameStateFactory& states = game->getStateFactory();
    // Without an extra hook the state is null, and switchState logs "menu" or "dictionary".
    WGameWin::switchState(*game, states.extra ? states.extra(kind, 0) : nullptr,
                          kind == EXTRA_MENU ? "menu" : "dictionary");
}

void WGameWinData::letterKey(char letter)
{
    // A held hammer or hat is put away first; a held tile stays.
    dropItem();
    WMapWin* map = owner->mapWin;
    const int32_t x = map->getCursorX();
    const int32_t y = map->getCursorY();
    SWordTable& table = *game->wordTable;
    SWordBar& rack = *game->wordBar;
    SMagicTileState& magic = *game->magicTileState;
    auto place = [this, &table](std::unique_ptr<SWordCell> tile, int32_t cx, int32_t cy) {
        if (std::unique_ptr<SWordCell> refused = table.placeTile(std::move(tile), cx, cy))
            WGameWin::putTileAway(*game, std::move(refused), "Invalid tile type!");
    };
    // Null when the store has none; otherwise a magic tile carrying the typed letter.
    auto magicTile = [&magic, letter]() {
        std::unique_ptr<SWordCell> tile = magic.getUsableMagicTiles() > 0 ? magic.takeTile() : nullptr;
        if (tile)
            tile->letter = letter;
        return tile;
    };

    // Worked, letter 'E' on a free cell: a rack 'E' is placed; failing that, a magic tile lettered
    // 'E'; failing both, nothing.
    if (game->canPlace(x, y) && !game->mapState->isOnOfflandDecor(x, y)) {
        std::unique_ptr<SWordCell> tile = rack.takeTileByLetter(letter);
        if (!tile)
            tile = magicTile();
        if (tile)
            place(std::move(tile), x, y);
    } else if (const SWordCell* placed = table.getTileAt(x, y)) {
        // Typing the letter a tile already shows changes nothing.
        if (placed->letter == letter)
            return;
        // On an occupied cell, a rack tile of that letter takes the place and the old tile goes
        // back.
        if (rack.hasLetter(letter)) {
            std::unique_ptr<SWordCell> tile = rack.takeTileByLetter(letter);
            std::unique_ptr<SWordCell> old = table.removeTileAt(x, y);
            place(std::move(tile), x, y);
            WGameWin::putTileAway(*game, std::move(old), "Invalid tile type!");
        } else if (placed->type == WORDCELL_MAGICTILE || placed->type == WORDCELL_BLANK) {
            // Without a rack letter to replace it, a magic or blank tile is relettered where it
            // lies.
            std::unique_ptr<SWordCell> old = table.removeTileAt(x, y);
            old->letter = letter;
            place(std::move(old), x, y);
        } else if (placed->type == WORDCELL_WORDBAR) {
            if (std::unique_ptr<SWordCell> tile = rack.takeTileByLetter(letter)) {
                std::unique_ptr<SWordCell> old = table.removeTileAt(x, y);
                place(std::move(tile), x, y);
                WGameWin::putTileAway(*game, std::move(old), "Invalid tile type!");
            } else if (std::unique_ptr<SWordCell> tile = magicTile()) {
                // Without a rack letter, a rack tile gives way to a magic tile lettered as typed,
                // when the store has one.
                WGameWin::putTileAway(*game, table.removeTileAt(x, y), "Invalid tile type!");
                place(std::move(tile), x, y);
            }
        }
    }
    map->updateCursorTarget();
}

void WGameWinData::otherKey(int32_t keyCode)
{
    WMapWin* map = owner->mapWin;
    // Before leaving, Escape and F5 put away a hammer or hat if one is held, or else a held tile.
    if (keyCode == KZKEY_ESCAPE || keyCode == KEY_F5) {
        if (game->isHammerMode() || game->isHintIconVisible())
            dropItem();
        else
            dropHeldTile();
    }
    // Read after the put-away, for F3 below.
    const int32_t sx = map->getCursorScreenX();
    const int32_t sy = map->getCursorScreenY();

    switch (keyCode) {
    case KZKEY_ESCAPE:
        leaveFor(EXTRA_MENU);
        break;
    case KEY_F5:
        leaveFor(EXTRA_BOOK);
        break;
    case KZKEY_ENTER:
        if (game->wordTable->canSubmit()) {
            // A held tile blocks the submit without a sound; a table that cannot submit plays one.
            if (!game->isHoldingTile()) {
                game->submit();
                submitButton->setValue(game->getRefusedSubmits());
                // The pressed look lasts until onKeyUp sends the button a mouse leave.
                submitButton->setState(WButtonWin::BUTTON_LOOK_PRESSED);
            }
        } else {
            PlaySound("cannotSubmit");
        }
        break;
    case KZKEY_SPACE:
        owner->shuffleRack();
        // Shows the over look until the next key release.
        shuffleButton->onMouseEnter(shuffleButton->getId());
        break;
    case KEY_F2:
        owner->useClear();
        break;
    case KEY_F3:
        if (owner->magicTileButton->isUsable() && !holdsSomething()) {
            if (std::unique_ptr<SWordCell> tile = game->magicTileState->takeTile()) {
                // F3 acts only with empty hands and a usable magic-tile button; the tile is picked
                // up 15 pixels into the cursor cell.
                if (std::unique_ptr<SWordCell> refused =
                        game->pickTile(std::move(tile), sx + CELL_PRESS_OFFSET, sy + CELL_PRESS_OFFSET))
                    WGameWin::putTileAway(*game, std::move(refused), "Invalid tile type!");
                // The map drops it on the cursor cell and opens the letter pad.
                map->onLeftMouseUp(map->getId(), sx + CELL_PRESS_OFFSET, sy + CELL_PRESS_OFFSET);
            }
        }
        break;
    case KZKEY_TAB:
        // Only survival scrolls on Tab.
        if (game->mode == GAME_MODE_SURVIVAL)
            game->scrollTo(1, false);
        break;
    case KZKEY_BACKSPACE:
        if (const SWordCell* last = game->wordTable->getLastTile()) {
            owner->returnTableTile(last->indexX, last->indexY);
            // The cursor moves to the tile that is now last, if there is one.
            if (const SWordCell* before = game->wordTable->getLastTile())
                map->setCursor(before->indexX, before->indexY, 0);
        }
        break;
    case KZKEY_DELETE:
        // Delete returns the tile under the cursor, and the cursor stays where it is.
        owner->returnTableTile(map->getCursorX(), map->getCursorY());
        break;
    default:
        break;
    }
}

void WGameWin::onKeyDown(int32_t target, int32_t keyCode)
{
    if (!pm->inNormalPlay() || pm->isDialogKey(target))
        return;
    // Codes outside 'A' to 'Z', lower-case letters among them, reach otherKey.
    if (keyCode >= KEY_A && keyCode <= KEY_Z)
        pm->letterKey(static_cast<char>(keyCode));
    else
        pm->otherKey(keyCode);
}

void WGameWin::onKeyUp(int32_t, int32_t)
{
    // Any key release ends the over look that Space gave the shuffle button.
    pm->shuffleButton->onMouseLeave(pm->shuffleButton->getId());
    // The pressed look Enter gave the submit button ends with the key.
    if (pm->submitButton->getState() == WButtonWin::BUTTON_LOOK_PRESSED && !pm->submitButton->isPressed())
        pm->submitButton->onMouseLeave(pm->submitButton->getId());
}

KZWindow* WGameWin::playWindow()
{
    return this;
}

WMessageBoxWin* WGameWin::messageBox()
{
    return messageBoxWin;
}

WWordBarWin* WGameWin::wordBarWindow()
{
    return wordBarWin;
}

WButtonWin* WGameWin::itemButton(int32_t usableItem)
{
    // Null for any other item; the itemCount hook turns that into 0.
    switch (usableItem) {
    case U_ITEM_MAGIC_TILE:
        return magicTileButton;
    case U_ITEM_CLEAR:
        return clearButton;
    case U_ITEM_HAMMER:
        return hammerButton;
    case U_ITEM_HINT:
        return hintButton;
    default:
        return nullptr;
    }
}

WButtonWin* WGameWin::submitButton()
{
    return pm->submitButton;
}

KZSprite* WGameWin::effectLayer()
{
    return definitionLayer;
}

void WGameWin::setLongestWord(const std::string& word)
{
    pm->longestWord = word;
    KZTextSprite* text = pm->longestWordText;
    const KZFont* font = text->getFont();
    // A word wider than the box (one that runs through laid letters) shows
    // its beginning and "...".
    const std::string shown = TUtility::fitToWidth(word, LONGEST_WORD_WIDTH, font);
    text->setText(shown);
    const int32_t width = font ? font->getTextWidth(shown) : text->getWidth();
    // The text is centred on x 63 with its y kept: a shown width of 40 puts it at x 43. Without a
    // font, the sprite's own width is used.
    text->setPosition(LONGEST_WORD_CENTRE_X - width / 2, text->getY());
}

std::string WGameWin::getLongestWord() const
{
    return pm->longestWord;
}

KZWindow* WGameWin::mapWindow()
{
    return mapWin;
}

int32_t WGameWin::getCursorX()
{
    // The cursor forwarders need the map window, which exists from construction on.
    return mapWin->getCursorX();
}

int32_t WGameWin::getCursorY()
{
    return mapWin->getCursorY();
}

void WGameWin::setCursorX(int32_t column, int32_t flag)
{
    mapWin->setCursorX(column, flag);
}

void WGameWin::setCursor(int32_t x, int32_t y, int32_t flag)
{
    mapWin->setCursor(x, y, flag);
}

void WGameWin::updateCursorTarget()
{
    mapWin->updateCursorTarget();
}

void WGameWin::showCursor()
{
    mapWin->showCursor();
}

void WGameWin::hideCursor()
{
    mapWin->hideCursor();
}

void WGameWin::scrollToCursor(int32_t flag)
{
    mapWin->scrollToCursor(flag);
}

KZWindow* WGameWin::sliderBar()
{
    return mapWin->slider;
}

KZWindow* WGameWin::keywordWindow()
{
    return pm->keyword();
}

void WGameWin::setKeyword(const std::string& keyword)
{
    // Ignored while there is no keyword window.
    if (hangManWin)
        hangManWin->setKeyword(keyword);
}

void WGameWin::openKeyword(int32_t orbCount, int32_t lastOrb)
{
    if (hangManWin)
        hangManWin->open(orbCount, lastOrb);
}

KZWindow* WGameWin::subMenu()
{
    return pm->subMenu();
}

KZWindow* WGameWin::dictionaryBook()
{
    return bookHistoryWin;
}

void WGameWin::openDictionaryBook()
{
    bookHistoryWin->open();
}

KZWindow* WGameWin::resultScreen()
{
    return reBriefingWin;
}

void WGameWin::setResultText(const SMapProgress& record, int32_t mode)
{
    reBriefingWin->setResultText(record, mode);
}

void WGameWin::returnToMap()
{
    reBriefingWin->returnToMap();
}
