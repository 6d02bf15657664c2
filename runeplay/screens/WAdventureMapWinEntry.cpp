// Showing the map choice (afresh or as it was), its entry sequence after
// each showing, its per-frame update and the start of a game.

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZRect.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/progress/SHighScore.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/progress/SStoryMgr.h"
#include "runeplay/screens/WAdventureMapWin.h"
#include "runeplay/screens/WAdventureMapWinData.h"
#include "runeplay/screens/WGameHelpWin.h"
#include "runeplay/screens/WHighScoreWin.h"
#include "runeplay/screens/WLoadingScreen.h"
#include "runeplay/screens/WPotGroupWin.h"
#include "runeplay/screens/WStoryWin.h"
#include "runeplay/screens/WSubLevelMapWin.h"
#include "runeplay/sprites/PMapAnimateSprite.h"
#include "runeplay/sprites/PSearchPathSprite.h"
#include "runeplay/windows/WGameWin.h"
#include "runeplay/world/SGameMapMgr.h"

namespace
{

constexpr float SCREEN_FADE_SECONDS = 0.2f;

WAdventureMapWin::GameWinFactory g_gameWinFactory;

} // namespace

// Opens at most one table: a pending score place wins over a long-word place. With newScorePlace 3
// and newLongWordPlace 0, the score table opens at place 3 and the long-word tab is not shown.
// Both places are reset to -1 afterwards either way, so each result is shown at one showing only.
void WAdventureMapWinData::showPendingHighScore()
{
    if (newScorePlace != -1) {
        KZScreen::beginTransition(SCREEN_FADE_SECONDS);
        highScoreWindow->open(mode, newScorePlace, true);
    } else if (newLongWordPlace != -1) {
        KZScreen::beginTransition(SCREEN_FADE_SECONDS);
        highScoreWindow->openLongWordTab(newLongWordPlace);
    }
    newScorePlace = -1;
    newLongWordPlace = -1;
}

// Only in survival, and only with a current profile, does the manager refresh pet unlocks; in
// adventure this does nothing.
void WAdventureMapWinData::refreshSurvivalItems()
{
    if (mode == 1)
        if (SProfileMgr* manager = profiles(); manager && manager->getCurrentProfile())
            manager->refreshPetUnlocks();
}

// Runs the entry sequence one step per frame; each step waits while the dialog opened before it is
// still visible. Step 0 waits for the high-score window from showPendingHighScore, step 1 for the
// story window, and step 2 for the help window. The profile is used unchecked, which relies on
// onUpdate returning early when there is none.
void WAdventureMapWinData::entryStepUpdate(bool& endUpdate)
{
    SPlayerProfile* p = profile();
    SProfileMgr* manager = profiles();
    switch (entryStep) {
    case 0:
        if (highScoreWindow->isVisibleInTree())
            return;
        if (mode == 0) {
            const SStoryMgr* story = g_state ? g_state->storyMgr : nullptr;
            // A story of -1 means none. A story opens only on a fresh open (reentered 0), never
            // after showAtCurrentMap.
            const int32_t s = story ? story->getStoryOfWorld(currentAdventureMap()) : -1;
            if (s != -1 && !p->isStorySeen(s) && reentered == 0) {
                storyWindow->openPage(s, s);
                owner->markStorySeen();
            }
        }
        entryStep = 1;
        return;
    case 1:
        if (storyWindow->isVisibleInTree())
            return;
        // The first help of each mode opens once; the flag is saved at once so a later open skips
        // it.
        if (p->getFirstHelp(mode) == 0) {
            helpWindow->open(mode);
            p->setFirstHelp(1, mode);
            manager->saveUnlocks();
        }
        entryStep = 2;
        return;
    default:
        // Set before the help check, so from step 2 on onUpdate skips reveal, walk and start for
        // the rest of the frame, including the frame that ends the sequence. Steps 0 and 1 leave
        // it false and the update goes on.
        endUpdate = true;
        if (helpWindow->isVisibleInTree())
            return;
        // The reveal of the next map needs a fresh open, at least one map record in this mode and
        // a prior requestWalkToNextMap; the request is used up here.
        if (p->getMapRecordCount(mode) != 0 && reentered == 0 && walkToNextMapRequested) {
            prepareReveal();
            walkToNextMapRequested = 0;
        }
        if (g_state && g_state->soundState)
            g_state->soundState->playTitleMusic();
        entryActive = 0;
        return;
    }
}

// Mode and reentered are set before the path and layout are rebuilt. The screen then starts
// disabled with entryActive 1 and entryStep 0, so the next onUpdate calls run the entry sequence
// from its start and re-enable the screen once no reveal is running.
void WAdventureMapWin::open(int32_t mode)
{
    if (SProfileMgr* manager = WAdventureMapWinData::profiles())
        manager->loadProfileList();
    pm->mode = mode;
    pm->reentered = 0;
    pm->resetPath();
    pm->layoutForMode();
    pm->showPendingHighScore();
    show();
    bringToFront();
    pm->refreshSelection(pm->heroMap);
    pm->refreshSurvivalItems();
    pm->showBeginningItems();
    pm->entryStep = 0;
    pm->entryActive = 1;
    pm->setEnabled(false);
}

// Setting reentered 1 keeps the entry sequence from opening the story or starting a reveal. Only
// adventure takes the hero's map from the profile; survival keeps heroMap. The screen is not
// disabled here.
void WAdventureMapWin::showAtCurrentMap(int32_t mode)
{
    pm->mode = mode;
    pm->reentered = 1;
    if (mode == 0)
        pm->heroMap = WAdventureMapWinData::currentAdventureMap();
    pm->placeHero(pm->heroMap);
    pm->refreshSurvivalItems();
    pm->showBeginningItems();
    pm->showPendingHighScore();
    show();
    bringToFront();
    pm->selectMap(pm->heroMap);
    pm->decorations->selectWorld(pm->heroMap / 8);
    // Adventure highlights the map itself, survival the theme: heroMap 26 gives world 3, and as a
    // survival index 26 = 3 * 8 + 2 gives theme 3.
    pm->highlightSpot(mode == 0 ? pm->heroMap : pm->heroMap / 8);
    pm->subLevelPad->showStars(WAdventureMapWinData::lastSubLevel(pm->heroMap / 8, pm->revealTarget));
    pm->entryStep = 0;
    pm->entryActive = 1;
}

void WAdventureMapWin::requestStart()
{
    pm->startRequested = 1;
}

void WAdventureMapWin::requestWalkToNextMap()
{
    pm->walkToNextMapRequested = 1;
}

bool WAdventureMapWin::isChosenMapCurrent() const
{
    const SPlayerProfile* p = WAdventureMapWinData::profile();
    // False without a profile; otherwise compares the profile's current map of the mode with
    // frontierMap.
    return p && p->getCurrentMap(pm->mode) == pm->frontierMap;
}

int32_t WAdventureMapWin::addResult(const SMapProgress& result)
{
    SHighScore* records = g_state ? g_state->highScore : nullptr;
    const SPlayerProfile* p = WAdventureMapWinData::profile();
    if (!records || !p)
        return -1;
    // Both places are kept for showPendingHighScore, but only the score place is returned; -1 is
    // returned without a score table or profile.
    pm->newScorePlace = records->addResult(p, &result, pm->mode);
    pm->newLongWordPlace = records->addLongestWord(p, &result);
    return pm->newScorePlace;
}

void WAdventureMapWin::markStorySeen()
{
    const SStoryMgr* story = g_state ? g_state->storyMgr : nullptr;
    SPlayerProfile* p = WAdventureMapWinData::profile();
    // Uses the hero's map, not the profile's current map, and does nothing when the story manager
    // reports that world as inactive.
    if (!story || !p || !story->isActiveWorld(pm->heroMap))
        return;
    p->setStorySeen(story->getStoryOfWorld(pm->heroMap), 1);
    WAdventureMapWinData::profiles()->saveUnlocks();
}

void WAdventureMapWin::onUpdate(float dt)
{
    const SPlayerProfile* p = WAdventureMapWinData::profile();
    if (!p)
        return;
    // Any of the three dialogs being visible, or all 48 adventure maps having records, re-enables
    // the screen before the entry sequence runs.
    if (pm->highScoreWindow->isVisibleInTree() || pm->storyWindow->isVisibleInTree() ||
        pm->helpWindow->isVisibleInTree() || p->getMapRecordCount(0) == MAPCHOICE_ADVENTURE_MAPS)
        pm->setEnabled(true);

    if (pm->entryActive) {
        bool endUpdate = false;
        pm->entryStepUpdate(endUpdate);
        if (endUpdate)
            return;
    }
    // Without a running reveal, the screen is re-enabled every frame; this is what undoes
    // setEnabled(false) from open.
    if (pm->revealRunning)
        pm->revealStep(dt);
    else
        pm->setEnabled(true);
    // Walk steps go one at a time: the next one starts only once the marker has stopped.
    if (pm->walkRequested && !pm->heroMarker->isMoving())
        pm->walkStep();
    if (pm->startRequested) {
        // The request is cleared after startGame returns, including when startGame fell back to
        // showAtCurrentMap.
        startGame(pm->mode);
        pm->startRequested = 0;
    }
}

void WAdventureMapWin::setGameWinFactory(GameWinFactory factory)
{
    g_gameWinFactory = std::move(factory);
}

// Any walk is ended and the screen hidden before anything can fail. Each failure path logs, when
// it is not already logged, and returns to the map with showAtCurrentMap, so the player is never
// left with neither screen shown.
void WAdventureMapWin::startGame(int32_t mode)
{
    // A marker standing still has no move to end.
    if (pm->heroMarker->isMoving())
        pm->heroMarker->finishMove();
    pm->walkRequested = 0;
    hide();
    pm->highlightSpot(-1);
    pm->refreshSurvivalItems();

    SPlayerProfile* p = WAdventureMapWinData::profile();
    SProfileMgr* manager = WAdventureMapWinData::profiles();
    const SGameMapMgr* maps = g_state ? g_state->gameMapMgr : nullptr;
    if (!p || !maps) {
        KZLog::error("No profile or map list to start a game with", __LINE__, __FILE__);
        showAtCurrentMap(mode);
        return;
    }
    const int32_t map = p->getCurrentMap(mode);
    const std::string path = mode == 0 ? maps->getAdventureMapPath(map) : maps->getSurvivalMapPath(map);
    if (path.empty()) {
        // The lists name no file for it (already logged): no game without a map.
        showAtCurrentMap(mode);
        return;
    }
    // In adventure, starting map index 2 sets tip 5 pending only when it is not already pending;
    // the profile is then saved before the play screen is built.
    if (mode == 0 && map == 2 && !p->isTipPending(5))
        p->setTipPending(5, 1);
    manager->saveProfile();

    // The loading picture stays on screen while the play screen is built.
    KZWindowSystem* ws = KZWindowSystem::getInstance();
    auto loading = std::make_unique<WLoadingScreen>(nullptr);
    WLoadingScreen* loadingWindow = loading.get();
    // The window system owns the loading screen from here on; loadingWindow stays usable to close
    // it later.
    ws->addChild(std::move(loading));
    // The whole screen is drawn and blitted right away, so the loading picture is visible before
    // the play screen's construction begins.
    const KZRect whole{0, 0, KZScreen::getWidth(), KZScreen::getHeight()};
    ws->draw(KZScreen::getBackBuffer(), &whole);
    KZScreen::blitToScreen(nullptr);

    if (g_state->soundState)
        g_state->soundState->stopTitleMusic();

    // The play window keeps itself as g_state->windowsRoot->gameWin.
    std::unique_ptr<KZWindow> game =
        g_gameWinFactory ? g_gameWinFactory(mode, path) : std::make_unique<WGameWin>(mode, path);
    KZScreen::beginTransition(SCREEN_FADE_SECONDS);
    // The loading window is closed whether or not a play screen was made.
    loadingWindow->close();
    if (!game) {
        KZLog::error(("No play screen could be made for " + path).c_str(), __LINE__, __FILE__);
        showAtCurrentMap(mode);
        return;
    }
    // The raw pointer is taken before ownership moves to the window system, so show and
    // bringToFront act on the added window.
    KZWindow* opened = game.get();
    ws->addChild(std::move(game));
    opened->show();
    opened->bringToFront();
}

bool WAdventureMapWin::isWaitingForChoice() const
{
    // All conditions must hold at once: the screen shown and enabled, no entry step, reveal, walk
    // request, marker movement or start request under way, and none of the three dialogs visible.
    return isVisibleInTree() && isEnabledInTree() && !pm->entryActive && !pm->revealRunning && !pm->walkRequested &&
           !pm->heroMarker->isMoving() && !pm->startRequested && !pm->highScoreWindow->isVisibleInTree() &&
           !pm->storyWindow->isVisibleInTree() && !pm->helpWindow->isVisibleInTree();
}

int32_t WAdventureMapWin::getMode() const
{
    return pm->mode;
}

int32_t WAdventureMapWin::getHeroMap() const
{
    return pm->heroMap;
}

int32_t WAdventureMapWin::getHeroPoint() const
{
    return pm->heroPoint;
}

int32_t WAdventureMapWin::getFrontierMap() const
{
    return pm->frontierMap;
}

int32_t WAdventureMapWin::getRevealTarget() const
{
    return pm->revealTarget;
}

bool WAdventureMapWin::isRevealed(int32_t map) const
{
    // Indices outside 0 to 47 read as not revealed instead of indexing the array.
    return map >= 0 && map < MAPCHOICE_ADVENTURE_MAPS && pm->revealed[map] != 0;
}

bool WAdventureMapWin::isRevealRunning() const
{
    return pm->revealRunning != 0;
}

bool WAdventureMapWin::isWalkRequested() const
{
    return pm->walkRequested != 0;
}

bool WAdventureMapWin::isWalkToNextMapRequested() const
{
    return pm->walkToNextMapRequested != 0;
}

bool WAdventureMapWin::isStartRequested() const
{
    return pm->startRequested != 0;
}

bool WAdventureMapWin::isEntryActive() const
{
    return pm->entryActive != 0;
}

int32_t WAdventureMapWin::getEntryStep() const
{
    return pm->entryStep;
}

int32_t WAdventureMapWin::getNewScorePlace() const
{
    return pm->newScorePlace;
}

int32_t WAdventureMapWin::getNewLongWordPlace() const
{
    return pm->newLongWordPlace;
}

const std::vector<KZAnimSprite*>& WAdventureMapWin::getPathSprites() const
{
    return pm->pathSprites;
}

KZAnimSprite* WAdventureMapWin::getMapSpot(int32_t map) const
{
    // Out-of-range maps give null, like out-of-range themes and item counts below.
    return map >= 0 && map < MAPCHOICE_ADVENTURE_MAPS ? pm->mapSpots[map] : nullptr;
}

KZAnimSprite* WAdventureMapWin::getThemeSpot(int32_t theme) const
{
    return theme >= 0 && theme < MAPCHOICE_THEMES ? pm->themeSpots[theme] : nullptr;
}

KZAnimSprite* WAdventureMapWin::getThemeMarker() const
{
    return pm->themeMarker;
}

KZAnimSprite* WAdventureMapWin::getModeSign() const
{
    return pm->modeSign;
}

KZAnimSprite* WAdventureMapWin::getMapFlag() const
{
    return pm->mapFlag;
}

KZAnimSprite* WAdventureMapWin::getItemsPanel() const
{
    return pm->itemsPanel;
}

PSearchPathSprite* WAdventureMapWin::getHeroMarker() const
{
    return pm->heroMarker;
}

PMapAnimateSprite* WAdventureMapWin::getDecorations() const
{
    return pm->decorations;
}

KZTextSprite* WAdventureMapWin::getNameText() const
{
    return pm->nameText;
}

KZTextSprite* WAdventureMapWin::getDescriptionText() const
{
    return pm->descriptionText;
}

KZTextSprite* WAdventureMapWin::getItemCount(int32_t item) const
{
    // Item indices 0 to 3 match the four counts in itemCounts; any other index gives null.
    return item >= 0 && item < 4 ? pm->itemCounts[item] : nullptr;
}

KZTextSprite* WAdventureMapWin::getThemeHint() const
{
    return pm->themeHint;
}

KZTextSprite* WAdventureMapWin::getThemeCaption() const
{
    return pm->themeCaption;
}

WButtonWin* WAdventureMapWin::getPlayButton() const
{
    return pm->playButton;
}

WButtonWin* WAdventureMapWin::getMenuButton() const
{
    return pm->menuButton;
}

WButtonWin* WAdventureMapWin::getHighScoreButton() const
{
    return pm->highScoreButton;
}

WButtonWin* WAdventureMapWin::getStoryButton() const
{
    return pm->storyButton;
}

WSubLevelMapWin* WAdventureMapWin::getSubLevelPad() const
{
    return pm->subLevelPad;
}

WPotGroupWin* WAdventureMapWin::getWorldButtons() const
{
    return pm->worldButtons;
}

WHighScoreWin* WAdventureMapWin::getHighScoreWindow() const
{
    return pm->highScoreWindow;
}

WStoryWin* WAdventureMapWin::getStoryWindow() const
{
    return pm->storyWindow;
}

WGameHelpWin* WAdventureMapWin::getHelpWindow() const
{
    return pm->helpWindow;
}
