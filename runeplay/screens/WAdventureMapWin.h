#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kzguilib/KZWindow.h"
#include "runeplay/core/SMapChoice.h"

class KZAnimSprite;
class KZTextSprite;
class PMapAnimateSprite;
class PSearchPathSprite;
class WButtonWin;
class WGameHelpWin;
class WHighScoreWin;
class WPotGroupWin;
class WStoryWin;
class WSubLevelMapWin;
struct SMapProgress;
struct WAdventureMapWinData;

constexpr int32_t MAPCHOICE_ADVENTURE_MAPS = 48;
constexpr int32_t MAPCHOICE_THEMES = 6;

// The map choice of both modes, alive for the whole run. In adventure the
// player picks one of 48 maps (six worlds of eight) on the island picture,
// with a dotted path and a walking hero; in survival one of six themes.
// It shows the chosen map's name, description and best score, survival's
// beginning items, and buttons for playing, the main menu, the high scores
// and the story. Map indices: adventure map m is sub-level m % 8 of world
// m / 8; a survival theme t is kept as the index t * 8 + 2.
class WAdventureMapWin : public KZWindow, public SMapChoice
{
  public:
    // Hidden, built once.
    WAdventureMapWin();
    ~WAdventureMapWin() override;

    // The pressed world button: the chosen world in adventure, the chosen
    // theme in survival; -1 for none.
    int32_t currentChoice() const override;
    // Name and description of the map index in the current mode; its spot
    // blinks.
    void showMapTexts(int32_t map);
    // Sends the hero toward the profile's current adventure map.
    void walkToCurrentMap();

    // Shown afresh for mode 0 (adventure) or 1 (survival).
    void open(int32_t mode) override;
    // Shown again as it was left, the hero on the current map.
    void showAtCurrentMap(int32_t mode) override;
    // The chosen map starts at the next update.
    void requestStart() override;
    // Creates the play screen on the profile's current map of the mode.
    void startGame(int32_t mode);
    // Enters a finished game into the score tables; the place of the new
    // score entry, -1 for none. Both places show at the next showing.
    int32_t addResult(const SMapProgress& result) override;
    // The next showing after open reveals the next map.
    void requestWalkToNextMap() override;
    // The profile's current map of the mode is the newest revealed one.
    bool isChosenMapCurrent() const override;
    // The story of the hero's map is marked read in the profile.
    void markStorySeen();

    // Makes the play screen of a game start (mode, map file). The factory
    // also keeps the window as the windows root's play window; the map
    // choice adds it to the window system and opens it.
    using GameWinFactory = std::function<std::unique_ptr<KZWindow>(int32_t mode, const std::string& mapPath)>;
    static void setGameWinFactory(GameWinFactory factory);

    // The screen waits for the player: shown, taking input, with no entry
    // step, reveal, walk or dialog of its own under way (scripted runs).
    bool isWaitingForChoice() const;

    int32_t getMode() const;
    int32_t getHeroMap() const;
    int32_t getHeroPoint() const;
    int32_t getFrontierMap() const;
    int32_t getRevealTarget() const;
    bool isRevealed(int32_t map) const;
    bool isRevealRunning() const;
    bool isWalkRequested() const;
    bool isWalkToNextMapRequested() const;
    bool isStartRequested() const;
    bool isEntryActive() const;
    int32_t getEntryStep() const;
    int32_t getNewScorePlace() const;
    int32_t getNewLongWordPlace() const;
    const std::vector<KZAnimSprite*>& getPathSprites() const;
    KZAnimSprite* getMapSpot(int32_t map) const;
    KZAnimSprite* getThemeSpot(int32_t theme) const;
    KZAnimSprite* getThemeMarker() const;
    KZAnimSprite* getModeSign() const;
    KZAnimSprite* getMapFlag() const;
    KZAnimSprite* getItemsPanel() const;
    PSearchPathSprite* getHeroMarker() const;
    PMapAnimateSprite* getDecorations() const;
    KZTextSprite* getNameText() const;
    KZTextSprite* getDescriptionText() const;
    // The survival beginning count of a usable item (U_ITEM_*).
    KZTextSprite* getItemCount(int32_t item) const;
    KZTextSprite* getThemeHint() const;
    KZTextSprite* getThemeCaption() const;
    WButtonWin* getPlayButton() const;
    WButtonWin* getMenuButton() const;
    WButtonWin* getHighScoreButton() const;
    WButtonWin* getStoryButton() const;
    WSubLevelMapWin* getSubLevelPad() const;
    WPotGroupWin* getWorldButtons() const;
    WHighScoreWin* getHighScoreWindow() const;
    WStoryWin* getStoryWindow() const;
    WGameHelpWin* getHelpWindow() const;

    void onMouseMove(int32_t target, int32_t prevX, int32_t prevY, int32_t x, int32_t y) override;
    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onClick(int32_t source) override;
    void onUpdate(float dt) override;

  private:
    std::unique_ptr<WAdventureMapWinData> pm;
};
