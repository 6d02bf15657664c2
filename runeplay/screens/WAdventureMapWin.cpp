/*
 * Runs the adventure map screen, where the player picks an adventure map (mode 0: world * 8 +
 * sub-level) or, in survival (mode 1), a theme played on map theme * 8 + 2. WAdventureMapWinData
 * holds the sprites, child windows and selection state. The constructor creates them on the back
 * layer, with positions mostly derived from the screen size, and ends hidden. onClick and
 * onKeyDown first drop events aimed outside this screen, then move the selection through
 * selectWorld, selectMap and afterKey. The chosen map or theme goes into the current profile and
 * refreshes the name, description and item texts. The profile is reached through g_state, and
 * every reader copes with it being absent.
 */
#include "runeplay/screens/WAdventureMapWin.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/core/TUtility.h"
#include "runeplay/progress/SHighScoreEntry.h"
#include "runeplay/progress/SMapHighScore.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/screens/WAdventureMapWinData.h"
#include "runeplay/screens/WGameHelpWin.h"
#include "runeplay/screens/WHighScoreWin.h"
#include "runeplay/screens/WPotGroupWin.h"
#include "runeplay/screens/WStoryWin.h"
#include "runeplay/screens/WSubLevelMapWin.h"
#include "runeplay/sprites/PMapAnimateSprite.h"
#include "runeplay/sprites/PSearchPathSprite.h"
#include "runeplay/windows/WButtonWin.h"

namespace
{

// Blanks before a map description's first line.
constexpr int32_t DESCRIPTION_INDENT = 7;

// Length of the fade begun with each screen change started from here.
constexpr float SCREEN_FADE_SECONDS = 0.2f;
constexpr const char* HINT_LOCKED = "(Play Adventure Mode to unlock more.)";
constexpr const char* HINT_ALL = "(Unlocked all themes.)";

// The survival items panel, left to right: the play screen's button order.
constexpr std::array<int32_t, U_ITEM_COUNT> BEGINNING_ITEM_ORDER = {U_ITEM_HAMMER, U_ITEM_CLEAR, U_ITEM_MAGIC_TILE,
                                                                    U_ITEM_HINT};
// A count's x in its item's box, right of the icon.
constexpr int32_t BEGINNING_COUNT_X = 22;

// Fills a printf pattern with one number, such as "%dName" with 12 giving "12Name"; output past 47
// characters is cut off.
std::string Format(const char* pattern, int32_t value)
{
    char key[48];
    std::snprintf(key, sizeof key, pattern, value);
    return key;
}

// The layer takes ownership, and the returned pointer is what addChild hands back; show is called
// only when shown is true.
KZAnimSprite* AddSprite(KZSprite* layer, const std::string& image, int32_t z, bool shown)
{
    auto sprite = std::make_unique<KZAnimSprite>(image);
    if (shown)
        sprite->show();
    return layer->addChild(std::move(sprite), z);
}

KZTextSprite* AddText(KZSprite* layer, const std::string& font, int32_t z, bool shown)
{
    auto text = std::make_unique<KZTextSprite>(font);
    if (shown)
        text->show();
    return layer->addChild(std::move(text), z);
}

// A picture button without a count: still, pointer-over and pressed looks.
WButtonWin* AddButton(WAdventureMapWin* owner, const std::string& still, const std::string& over,
                      const std::string& pressed)
{
    // The still look is the button's own image; fitToImage sizes the button to it after the other
    // looks are set.
    auto button = std::make_unique<WButtonWin>(still, 0, "");
    button->setStateImage(over, WButtonWin::BUTTON_LOOK_OVER, 0, 0);
    button->setStateImage(pressed, WButtonWin::BUTTON_LOOK_PRESSED, 0, 0);
    button->fitToImage();
    WButtonWin* raw = button.get();
    owner->addChild(std::move(button));
    return raw;
}

} // namespace

// Null when there is no global state, no manager or no current profile.
SPlayerProfile* WAdventureMapWinData::profile()
{
    SProfileMgr* manager = profiles();
    return manager ? manager->getCurrentProfile() : nullptr;
}

SProfileMgr* WAdventureMapWinData::profiles()
{
    return g_state ? g_state->profileMgr : nullptr;
}

// Slot 0 of the profile's current map; any value outside 0 to MAPCHOICE_ADVENTURE_MAPS - 1 falls
// back to map 0.
int32_t WAdventureMapWinData::currentAdventureMap()
{
    const SPlayerProfile* p = profile();
    const int32_t map = p ? p->getCurrentMap(0) : 0;
    return map >= 0 && map < MAPCHOICE_ADVENTURE_MAPS ? map : 0;
}

int32_t WAdventureMapWinData::currentTheme()
{
    const SPlayerProfile* p = profile();
    // Slot 1 is taken modulo 8 before the range check, so 10 gives theme 2; a negative value falls
    // back to 0.
    const int32_t theme = p ? p->getCurrentMap(1) % 8 : 0;
    return theme >= 0 && theme < MAPCHOICE_THEMES ? theme : 0;
}

int32_t WAdventureMapWinData::recordCount(int32_t forMode)
{
    const SPlayerProfile* p = profile();
    return p ? p->getMapRecordCount(forMode) : 0;
}

void WAdventureMapWinData::setEnabled(bool enabled)
{
    if (owner->isEnabled() != enabled)
        owner->setEnabled(enabled);
}

// revealTarget packs world * 8 + sub-level, and only the world holding it gets its sub-level:
// newest 19 gives world 2 the value 3, and every other world -1.
int32_t WAdventureMapWinData::lastSubLevel(int32_t world, int32_t newest)
{
    return world == newest / 8 ? newest % 8 : -1;
}

// When the pot group refuses the world, the pad, marker and decorations are left as they were.
bool WAdventureMapWinData::selectWorld(int32_t world)
{
    if (!worldButtons->select(world))
        return false;
    subLevelPad->setup(lastSubLevel(world, revealTarget), world);
    subLevelPad->markCurrent(currentAdventureMap(), world);
    decorations->selectWorld(world);
    return true;
}

void WAdventureMapWinData::selectMap(int32_t map)
{
    subLevelPad->markCurrent(map, map / 8);
    owner->showMapTexts(map);
}

void WAdventureMapWinData::setupSubLevelPad(int32_t map)
{
    subLevelPad->setup(lastSubLevel(map / 8, revealTarget), map / 8);
    subLevelPad->markCurrent(map, map / 8);
}

void WAdventureMapWinData::refreshSelection(int32_t map)
{
    // Survival ignores the given map and uses the saved theme's map. Adventure rebuilds the world
    // buttons with one pot per world up to the newest, capped at POTGROUP_BUTTONS.
    if (mode == 1)
        map = currentTheme() * 8 + 2;
    else
        worldButtons->setup(std::min(revealTarget / 8 + 1, POTGROUP_BUTTONS), mode);
    worldButtons->select(map / 8);
    decorations->selectWorld(map / 8);
    setupSubLevelPad(map);
    owner->showMapTexts(map);
}

std::string WAdventureMapWinData::getMapName(int32_t map, int32_t forMode)
{
    // Adventure names are per map, survival names per theme (map / 8); without g_const the wrap
    // width is 0.
    std::string text =
        forMode == 0 ? mapDetail.getString(Format("%dName", map)) : mapDetail.getString(Format("%d.surName", map / 8));
    TUtility::wrapText(text, g_const ? g_const->mapDescriptionWidth : 0, descriptionText->getFont(), 0, 0);
    return text;
}

std::string WAdventureMapWinData::getMapDescription(int32_t map, int32_t forMode)
{
    std::string description = forMode == 0 ? mapDetail.getString(Format("%dDescription", map))
                                           : mapDetail.getString(Format("%d.surDescription", map / 8));
    // The first line's indent counts toward its width.
    TUtility::wrapText(description, g_const ? g_const->mapDescriptionWidth : 0, descriptionText->getFont(),
                       DESCRIPTION_INDENT, 1);
    // The best-score line is added before the description after wrapping, so it is never wrapped.
    // It appears only in adventure mode, when the map has a first-place entry.
    std::string first;
    if (forMode == 0) {
        SMapHighScore* best = g_state ? g_state->mapHighScore : nullptr;
        if (const SHighScoreEntry* entry = best ? best->getEntry(map, 0) : nullptr) {
            char line[160];
            std::snprintf(line, sizeof line, "Best Score:    %s   %d pts.\n", entry->profileName.c_str(), entry->score);
            first = line;
        }
    }
    return first + description;
}

void WAdventureMapWinData::showBeginningItems()
{
    // Only survival shows beginning items; without a profile the counts keep their last text.
    if (mode != 1)
        return;
    SProfileMgr* manager = profiles();
    const SPlayerProfile* p = profile();
    if (!p)
        return;
    // What a survival game starts with: three magic tiles of its own plus
    // the pets' bonus; every other item only once found in adventure, then
    // map 0's allotment plus the pets' bonus.
    for (int32_t item = 0; item < U_ITEM_COUNT; ++item) {
        // manager is non-null here because the profile came from it. For example, an unlocked
        // hammer with map 0's allotment of 2 and a pet bonus of 1 shows 3, while a locked one
        // shows 0.
        const int32_t bonus = p->getPetUnlockInfo()->itemBonus[PetBonusSlot(item)];
        int32_t count = 0;
        if (item == U_ITEM_MAGIC_TILE)
            count = bonus + 3;
        else if (p->getAdvUnlockId(item))
            count = manager->getAdvItemCount(0, item) + bonus;
        itemCounts[static_cast<size_t>(item)]->setTextf("%d", count);
    }
}

void WAdventureMapWinData::layoutForMode()
{
    // revealTarget is copied from frontierMap only after these two calls.
    revealUnlockedPath();
    placeHero(currentAdventureMap());
    revealTarget = frontierMap;

    // Survival records give the number of unlocked themes, but at least one pot is set up.
    const int32_t themes = recordCount(1);
    decorations->setWorldCount(themes);
    worldButtons->setup(std::max(themes, 1), mode);

    const bool adventure = mode == 0;
    // These sprites belong to survival only.
    for (KZSprite* sprite :
         std::initializer_list<KZSprite*>{themeHint, themeCaption, itemsCaption, itemsPanel, itemCounts[0],
                                          itemCounts[1], itemCounts[2], itemCounts[3]}) {
        if (adventure)
            sprite->hide();
        else
            sprite->show();
    }
    if (adventure) {
        highlightSpot(revealTarget);
        heroMarker->show();
        themeMarker->hide();
        subLevelPad->show();
        potteryPattern->setY(20);
        worldButtons->setY(3);
        mapFlag->show();
        modeSign->setFrame(0);
        for (KZAnimSprite* spot : themeSpots)
            spot->hide();
        return;
    }
    highlightSpot(currentTheme());
    heroMarker->hide();
    themeMarker->show();
    subLevelPad->hide();
    hidePath();
    // Theme 0's spot always shows; the others show only below the unlocked count.
    for (int32_t i = 0; i < MAPCHOICE_THEMES; ++i) {
        if (i == 0 || i < themes)
            themeSpots[i]->show();
        else
            themeSpots[i]->hide();
    }
    potteryPattern->setY(76);
    worldButtons->setY(59);
    mapFlag->hide();
    modeSign->setFrame(1);
    // More than five themes means all are unlocked; the hint is re-centred on x 176 because its
    // width follows the text.
    themeHint->setText(themes > 5 ? HINT_ALL : HINT_LOCKED);
    themeHint->setX(176 - themeHint->getWidth() / 2);
}

void WAdventureMapWinData::openHighScores()
{
    highScoreWindow->open(mode, -1, false);
    KZScreen::beginTransition(SCREEN_FADE_SECONDS);
}

void WAdventureMapWinData::openStory()
{
    // The story opens at the page for the number of adventure worlds recorded (records / 8).
    storyWindow->openPage(0, recordCount(0) / 8);
    KZScreen::beginTransition(SCREEN_FADE_SECONDS);
}

void WAdventureMapWinData::leaveToMainMenu()
{
    // Clears any pending walk and saves the current profile before hiding the screen.
    KZScreen::beginTransition(SCREEN_FADE_SECONDS);
    walkRequested = 0;
    if (SProfileMgr* manager = profiles(); manager && manager->getCurrentProfile())
        manager->saveProfile();
    owner->hide();
}

void WAdventureMapWinData::afterKey(int32_t subLevel, int32_t theme)
{
    // Adventure applies the sub-level to the pressed world, falling back to sub-level 0 when the
    // pad refuses it.
    if (mode == 0) {
        const int32_t world = owner->currentChoice();
        if (world != -1) {
            if (subLevelPad->selectSubLevel(subLevel)) {
                KZSoundMgr::getInstance()->playSound("uiChooseMap");
                selectMap(world * 8 + subLevel);
            } else if (subLevelPad->selectSubLevel(0)) {
                selectMap(world * 8);
            }
        }
    } else if (selectWorld(theme)) {
        // A theme's map is sub-level 2 of its world, and the theme itself is saved in profile slot
        // 1.
        heroMap = theme * 8 + 2;
        highlightSpot(theme);
        owner->showMapTexts(heroMap);
        KZSoundMgr::getInstance()->playSound("uiChooseMap");
        if (SPlayerProfile* p = profile())
            p->setCurrentMapId(theme, 1);
    }
    // Runs in both modes; it returns at once in adventure.
    showBeginningItems();
}

WAdventureMapWin::WAdventureMapWin() : pm(std::make_unique<WAdventureMapWinData>(this))
{
    // Most positions derive from the screen size: with a width of 640 the play button's x is 640 *
    // 17 / 20 - 29 = 515.
    const int32_t W = KZScreen::getWidth();
    const int32_t H = KZScreen::getHeight();
    KZSprite* back = getBackLayer();

    pm->background = AddSprite(back, "adventureMapBG", 0, true);
    setWidth(pm->background->getWidth());
    setHeight(pm->background->getHeight());
    setPosition(0, 0);

    // The flag is a child of the background, so it moves with it.
    pm->mapFlag = AddSprite(pm->background, "guiMapFlag", 0, true);
    pm->mapFlag->setPosition(375, 156);

    pm->playButton = AddButton(this, "guiMapBtPlay01", "guiMapBtPlay02", "guiMapBtPlay01");
    pm->playButton->setPosition(W * 17 / 20 - 29, H / 5 + 5);
    pm->playButton->setToolTip("Enter");
    pm->menuButton = AddButton(this, "buttonMainMenuMapStill", "buttonMainMenuMapOver", "buttonMainMenuMapStill");
    pm->menuButton->setPosition(W / 14, H - (3 * pm->menuButton->getHeight()) / 2);
    pm->highScoreButton = AddButton(this, "guiMapBtHiScores01", "guiMapBtHiScores02", "guiMapBtHiScores01");
    pm->highScoreButton->setPosition(W * 16 / 20 + 10, pm->menuButton->getY() + 3);
    pm->storyButton = AddButton(this, "guiMapBtStory01", "guiMapBtStory02", "guiMapBtStory01");
    pm->storyButton->setPosition(614, 220);

    auto highScores = std::make_unique<WHighScoreWin>();
    pm->highScoreWindow = highScores.get();
    addChild(std::move(highScores));
    pm->highScoreWindow->hide();
    auto help = std::make_unique<WGameHelpWin>();
    pm->helpWindow = help.get();
    addChild(std::move(help));

    auto decorations = std::make_unique<PMapAnimateSprite>();
    decorations->show();
    pm->decorations = back->addChild(std::move(decorations), 1);

    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    // The dot's size is kept and the image released; if the image is missing, the dot sizes keep
    // their earlier values.
    if (const KZAnimData* dot = images->getByName("smallDotPathMap")) {
        pm->dotWidth = dot->getWidth();
        pm->dotHeight = dot->getHeight();
    }
    images->release("smallDotPathMap");

    // Both tables must be loaded before buildGuideMap; getMapName and getMapDescription read
    // mapDetail later.
    pm->guideMap.load("/res/const/guideMap.kzc", "");
    pm->mapDetail.load("/res/const/mapDetail.kzc", "");
    pm->buildGuideMap();

    // The hero sprite is built here but added only at the end, to the pad's front layer, once the
    // pad exists.
    auto hero = std::make_unique<PSearchPathSprite>("guiMapMarker", SEARCHPATH_ANCHOR_BOTTOMCENTRE);
    hero->setSpeed(70.0f);
    hero->show();

    pm->themeMarker = AddSprite(back, "guiMapMarker", 4, false);
    // The arrow points up at the chosen pot from the shelf the pots stand on.
    pm->bigArrow = AddSprite(back, "guiMapBigArrow", 2, true);
    pm->potteryPattern = AddSprite(back, "guiMapPatternBGPottery", 1, true);
    pm->potteryPattern->setX(40);

    // The pot group takes bigArrow, so the arrow must be created first.
    auto worlds = std::make_unique<WPotGroupWin>(W / 19, 0, pm->bigArrow);
    pm->worldButtons = worlds.get();
    addChild(std::move(worlds));

    auto pad = std::make_unique<WSubLevelMapWin>();
    pad->setPosition(W / 16 + 2, H / 6 + 2);
    pm->subLevelPad = pad.get();
    addChild(std::move(pad));

    pm->descriptionText = AddText(back, "txtDictionary", 1, true);
    // The y follows the width, as the layout was drawn; the x clears the
    // end of the pot shelf, which reaches over the parchment's left edge.
    pm->descriptionText->setPosition(W / 2 + 20, W / 21);
    pm->nameText = AddText(back, "txtDefaultPad", 1, true);
    const KZFont* nameFont = pm->nameText->getFont();
    // The name sits one line above the description: the name font's line height higher, or at the
    // same y without a font.
    pm->nameText->setPosition(pm->descriptionText->getX(),
                              pm->descriptionText->getY() - (nameFont ? nameFont->getLineHeight() : 0));

    pm->itemsCaption = AddText(back, "txtDefaultPad", 1, false);
    pm->itemsCaption->setText("Beginning Items");
    pm->itemsCaption->setPosition(pm->descriptionText->getX(), H / 7 + 8);

    pm->themeHint = AddText(back, "txtDictionary", 1, true);
    pm->themeHint->setText(HINT_LOCKED);
    pm->themeHint->setPosition(176 - pm->themeHint->getWidth() / 2, 40);
    pm->themeCaption = AddText(back, "txtDefaultPad", 1, true);
    pm->themeCaption->setText("CHOOSE A THEME");
    // The caption is centred over the hint, 4 pixels to the right and 20 above it.
    pm->themeCaption->setPosition((pm->themeHint->getX() + pm->themeHint->getWidth() / 2) -
                                      pm->themeCaption->getWidth() / 2 + 4,
                                  pm->themeHint->getY() - 20);

    auto story = std::make_unique<WStoryWin>();
    pm->storyWindow = story.get();
    addChild(std::move(story));

    pm->modeSign = AddSprite(back, "guiMapMode", 0, true);
    // Stopped so the frame only changes by hand: layoutForMode sets 0 for adventure and 1 for
    // survival.
    pm->modeSign->stop();
    pm->modeSign->setFrame(0);
    pm->modeSign->setPosition(W / 2 - pm->modeSign->getWidth() / 2, H * 10 / 11);

    pm->itemsPanel = AddSprite(back, "guiMapBeginningItem", 1, true);
    pm->itemsPanel->setPosition(327, 98);
    // The panel's four boxes hold the items in the order of the play
    // screen's item buttons; each count goes right of its icon, in its box.
    const int32_t countY = pm->playButton->getY() + 2;
    const int32_t boxWidth = pm->itemsPanel->getWidth() / U_ITEM_COUNT;
    for (size_t box = 0; box < BEGINNING_ITEM_ORDER.size(); ++box) {
        // itemCounts is indexed by item kind but placed by box. Box 2, for example, holds
        // U_ITEM_MAGIC_TILE at the panel's x + 2 * boxWidth + 22.
        KZTextSprite*& count = pm->itemCounts[static_cast<size_t>(BEGINNING_ITEM_ORDER[box])];
        count = AddText(back, "txtDictionary", 2, false);
        count->setPosition(pm->itemsPanel->getX() + static_cast<int32_t>(box) * boxWidth + BEGINNING_COUNT_X, countY);
    }

    pm->buildThemeSpots();
    // Over the pad and the whole map.
    pm->heroMarker = pm->subLevelPad->getFrontLayer()->addChild(std::move(hero), 0);

    pm->revealCursor = 0;
    pm->startRequested = 0;
    pm->revealRunning = 0;
    pm->walkRequested = 0;
    pm->walkToNextMapRequested = 0;
    pm->entryActive = 0;
    pm->entryStep = 0;
    // -1 means no new high-score or long-word place to show.
    pm->newScorePlace = -1;
    pm->newLongWordPlace = -1;
    hide();
}

WAdventureMapWin::~WAdventureMapWin() = default;

int32_t WAdventureMapWin::currentChoice() const
{
    return pm->worldButtons->getPressed();
}

void WAdventureMapWin::showMapTexts(int32_t map)
{
    pm->nameText->setText(pm->getMapName(map, pm->mode));
    pm->descriptionText->setText(pm->getMapDescription(map, pm->mode));
    // The highlight goes to the map in adventure and to the theme (map / 8) in survival.
    pm->highlightSpot(pm->mode == 0 ? map : map / 8);
}

void WAdventureMapWin::onClick(int32_t source)
{
    // Clicks anywhere else in the program reach this screen too: only its
    // own count, or the hidden screen would re-choose for another player.
    if (!containsId(source))
        return;
    if (source == pm->menuButton->getId() || source == pm->playButton->getId())
        pm->highlightSpot(-1);

    if (source == pm->playButton->getId()) {
        // Play starts a game only when no game window exists yet.
        const SWindowsRoot* root = g_state ? g_state->windowsRoot : nullptr;
        if (!root || !root->gameWin)
            requestStart();
    } else if (source == pm->menuButton->getId()) {
        pm->leaveToMainMenu();
    } else if (source == pm->highScoreButton->getId()) {
        pm->openHighScores();
    } else if (source == pm->storyButton->getId()) {
        pm->openStory();
    } else if (source == getId()) {
        // A click on the screen itself goes to the map at the pointer, and then the item counts
        // are refreshed.
        const KZWindowSystem* ws = KZWindowSystem::getInstance();
        pm->clickMap(ws->getMouseX(), ws->getMouseY());
        pm->showBeginningItems();
    }

    // Every click ends by re-applying the pressed pot; with none pressed, or the world refused,
    // nothing more changes.
    const int32_t world = currentChoice();
    if (world == -1 || !pm->selectWorld(world))
        return;
    int32_t map = 0;
    SPlayerProfile* profile = WAdventureMapWinData::profile();
    if (pm->mode == 0) {
        const int32_t subLevel = pm->subLevelPad->getSelected();
        map = world * 8 + subLevel;
        // A sub-level the pad refuses becomes the world's first map, which is saved in profile
        // slot 0.
        if (!pm->subLevelPad->selectSubLevel(subLevel)) {
            pm->subLevelPad->selectSubLevel(0);
            map = world * 8;
        }
        pm->selectMap(map);
        if (profile)
            profile->setCurrentMapId(map, 0);
        pm->highlightSpot(map);
    } else {
        // In survival the world is the theme, saved in slot 1, and the hero goes to its map theme
        // * 8 + 2.
        map = world * 8 + 2;
        if (profile)
            profile->setCurrentMapId(world, 1);
        pm->heroMap = map;
        pm->highlightSpot(world);
    }
    showMapTexts(map);
}

void WAdventureMapWin::onKeyDown(int32_t target, int32_t keyCode)
{
    // Keys aimed at the open high-score, story or help windows never move the selection
    // underneath.
    if (!containsId(target) || pm->highScoreWindow->containsId(target) || pm->storyWindow->containsId(target) ||
        pm->helpWindow->containsId(target))
        return;
    int32_t subLevel = pm->subLevelPad->getSelected();
    int32_t theme = WAdventureMapWinData::currentTheme();
    const int32_t world = currentChoice();
    const bool adventure = pm->mode == 0;

    if (keyCode >= '1' && keyCode <= '6') {
        // '1' to '6' pick worlds 0 to 5; in survival the same key also picks the theme.
        pm->selectWorld(keyCode - '1');
        if (!adventure)
            theme = keyCode - '1';
    } else if (keyCode >= 'A' && keyCode <= 'H') {
        // The pad is hidden in survival and its letters stand for adventure
        // maps: there they choose nothing.
        if (!adventure)
            return;
        if (pm->subLevelPad->selectSubLevel(keyCode - 'A'))
            subLevel = keyCode - 'A';
    } else if (keyCode == KZKEY_BACKSPACE || keyCode == KZKEY_DELETE) {
        // Only the confirmation below.
    } else if (keyCode == KZKEY_ENTER) {
        requestStart();
    } else if (keyCode == KZKEY_ESCAPE) {
        pm->leaveToMainMenu();
        return;
    } else if (keyCode == KZKEY_PAGEUP) {
        pm->openHighScores();
    } else if (keyCode == KZKEY_PAGEDOWN) {
        pm->openStory();
    } else if (keyCode == KZKEY_LEFT) {
        if (adventure) {
            // Stepping left from sub-level 0 wraps to 7 of the previous world (world 2, sub 0 goes
            // to world 1, sub 7); at world 0 it stops.
            --subLevel;
            if (subLevel < 0 && world == 0)
                return;
            if (subLevel < 0) {
                subLevel = 7;
                if (world > 0)
                    pm->selectWorld(world - 1);
            }
        } else {
            // The theme steps down, never below 0.
            theme = std::max(world - 1, 0);
        }
    } else if (keyCode == KZKEY_RIGHT) {
        if (adventure) {
            ++subLevel;
            // The step stops past the newest revealed map: with revealTarget 19, world 2, sub 3
            // cannot move right, since 2 * 8 + 4 = 20. Past sub-level 7 it wraps to sub 0 of the
            // next world.
            if (world * 8 + subLevel > pm->revealTarget)
                return;
            if (subLevel > 7) {
                subLevel = 0;
                if (world < pm->revealTarget / 8)
                    pm->selectWorld(world + 1);
            }
            const int32_t chosen = currentChoice();
            if (chosen != -1 && pm->subLevelPad->selectSubLevel(subLevel))
                pm->selectMap(chosen * 8 + subLevel);
        } else {
            // The theme steps up, never past the world holding frontierMap.
            theme = std::min(world + 1, pm->frontierMap / 8);
        }
    } else {
        return;
    }
    // Every key handled above ends here, except Escape and refused moves, which return early.
    pm->afterKey(subLevel, theme);
}
