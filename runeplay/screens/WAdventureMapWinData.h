#pragma once
// The private record of the map-choice screen, shared by its source files:
// the screen and its texts, the guide map with the hero, and the entry
// sequence with the start of a game.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kzlib/KZPropertySet.h"
#include "runeplay/screens/WAdventureMapWin.h"

class SPlayerProfile;
class SProfileMgr;

struct WAdventureMapWinData {
    explicit WAdventureMapWinData(WAdventureMapWin* o) : owner(o) {}

    // The current profile, or null.
    static SPlayerProfile* profile();
    static SProfileMgr* profiles();
    // The profile's current adventure map and survival theme, kept to their
    // ranges; 0 without a profile.
    static int32_t currentAdventureMap();
    static int32_t currentTheme();
    static int32_t recordCount(int32_t mode);

    // Screen (WAdventureMapWin.cpp).
    bool selectWorld(int32_t world);
    void selectMap(int32_t map);
    void setupSubLevelPad(int32_t map);
    void refreshSelection(int32_t map);
    static int32_t lastSubLevel(int32_t world, int32_t newest);
    std::string getMapName(int32_t map, int32_t forMode);
    std::string getMapDescription(int32_t map, int32_t forMode);
    void showBeginningItems();
    void layoutForMode();
    void openHighScores();
    void openStory();
    void leaveToMainMenu();
    void afterKey(int32_t subLevel, int32_t theme);
    // Enabled or disabled, posting only on a change.
    void setEnabled(bool enabled);

    // Guide map (WAdventureMapWinPath.cpp).
    int32_t getPointCount() const;
    int32_t getPointX(int32_t point) const;
    int32_t getPointY(int32_t point) const;
    int32_t getPointState(int32_t point) const;
    int32_t getMapPoint(int32_t map) const;
    std::string getSpotImageName(int32_t map) const;
    void buildGuideMap();
    void addDotLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void buildThemeSpots();
    void resetPath();
    void hidePath();
    void revealUnlockedPath();
    void revealSprite(KZAnimSprite* sprite, int32_t limit);
    void prepareReveal();
    void revealStep(float dt);
    void endReveal(int32_t shown);
    void finishReveal();
    bool isRevealingNextMap() const;
    void highlightSpot(int32_t index);
    void clickMap(int32_t x, int32_t y);
    void walkStep();
    void placeHero(int32_t map);
    bool spotUnderPointer(const KZAnimSprite* spot, int32_t x, int32_t y) const;
    void pointerMoved(int32_t x, int32_t y);

    // Entry and start (WAdventureMapWinEntry.cpp).
    void showPendingHighScore();
    void refreshSurvivalItems();
    void entryStepUpdate(bool& endUpdate);

    WAdventureMapWin* owner;
    size_t revealCursor = 0;
    int32_t mode = 0;
    int32_t entryStep = 0;
    // Sprites of the screen's back layer (mapFlag: of the background).
    KZAnimSprite* background = nullptr;
    KZAnimSprite* bigArrow = nullptr;
    KZAnimSprite* potteryPattern = nullptr;
    std::array<KZAnimSprite*, MAPCHOICE_ADVENTURE_MAPS> mapSpots{};
    std::array<KZAnimSprite*, MAPCHOICE_THEMES> themeSpots{};
    KZAnimSprite* modeSign = nullptr;
    KZAnimSprite* themeMarker = nullptr;
    KZAnimSprite* mapFlag = nullptr;
    int32_t dotWidth = 0;
    int32_t dotHeight = 0;
    int32_t entryActive = 0;
    int32_t walkToNextMapRequested = 0;
    // Child windows.
    WButtonWin* playButton = nullptr;
    WButtonWin* menuButton = nullptr;
    WButtonWin* highScoreButton = nullptr;
    WButtonWin* storyButton = nullptr;
    WSubLevelMapWin* subLevelPad = nullptr;
    WGameHelpWin* helpWindow = nullptr;
    WPotGroupWin* worldButtons = nullptr;
    WHighScoreWin* highScoreWindow = nullptr;
    int32_t newScorePlace = -1;
    int32_t newLongWordPlace = -1;
    WStoryWin* storyWindow = nullptr;
    PMapAnimateSprite* decorations = nullptr;
    std::array<int32_t, MAPCHOICE_ADVENTURE_MAPS> revealed{};
    int32_t revealRunning = 0;
    int32_t walkRequested = 0;
    int32_t frontierMap = 0;
    int32_t heroMap = 0;
    int32_t heroPoint = 0;
    int32_t revealTarget = 0;
    int32_t startRequested = 0;
    KZTextSprite* descriptionText = nullptr;
    KZTextSprite* nameText = nullptr;
    KZTextSprite* itemsCaption = nullptr;
    std::array<KZTextSprite*, 4> itemCounts{};
    KZAnimSprite* itemsPanel = nullptr;
    KZTextSprite* themeCaption = nullptr;
    KZTextSprite* themeHint = nullptr;
    // In the sub-level pad's front layer.
    PSearchPathSprite* heroMarker = nullptr;
    // Dots and spots in point order, filler dots included.
    std::vector<KZAnimSprite*> pathSprites;
    KZPropertySet guideMap;
    KZPropertySet mapDetail;
    int32_t reentered = 0;
    float revealTimer = 0;
    // Path points as the guide map says, checked against the sprites made.
    int32_t pointCount = 0;
};
