#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kzguilib/KZWindow.h"
#include "runeplay/core/SGameStateFactory.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/core/SWordCell.h"

class KZSprite;
class KZTextSprite;
class SGameState;
class WBookHistoryWin;
class WButtonWin;
class WHangManWin;
class WMapWin;
class WMessageBoxWin;
class WReBriefingWin;
class WSubMenuWin;
class WWordBarWin;
struct WGameWinData;

// The play screen: one full-screen window for one running game. It creates
// the game and the map's background layers, builds every control of the
// play screen, puts the game's sprites on screen and starts the first
// game-play state; every frame it advances the game. Its input handlers turn
// the mouse and the keyboard into moves of the game, acting only in normal
// play. While it exists it is the play screen of g_state's windows root.
class WGameWin : public KZWindow, public SPlayScreen
{
  public:
    // Plays the map "/res/maps/<mapName>.kzm" in mode 0 (adventure) or 1
    // (survival) with the game-play states the factory makes.
    WGameWin(int32_t mode, const std::string& mapName, SGameStateFactory states = SGameStateFactory::defaults());
    // Deletes the running game and the background layers, and takes its
    // sprites off the screen's root sprite.
    ~WGameWin() override;

    void open();
    // Places and sizes a control from the constants' keys name + "PosX",
    // "PosY", "PosWidth" and "PosHeight".
    static void placeWindow(KZWindow* window, const std::string& name);

    // The actions behind the Clear item, the shuffle button and the keys
    // that take tiles back.
    void useClear();
    void shuffleRack();
    void returnTableTile(int32_t cellX, int32_t cellY);

    // Whether a hint word can start from the submitted tile of a cell.
    bool canHintAt(int32_t cellX, int32_t cellY) const;
    // The rules' hint search from a cell (FindHint, first word only); tests
    // may put another in. Unset: no hint word starts anywhere.
    std::function<bool(int32_t cellX, int32_t cellY)> hintFinder;

    // A tile let go of goes back where it belongs: rack and blank tiles into
    // the rack, magic tiles to the magic tiles; any other kind is a fault.
    static void putTileAway(SGameState& game, std::unique_ptr<SWordCell> tile, const char* invalidMessage);
    // Changes the game's state; false (and a report) when none was made.
    static bool switchState(SGameState& game, SGameStatePtr next, const char* kind);

    SGameState* getGame() const;
    float getPickUpTime() const;
    WButtonWin* getShuffleButton() const;
    WButtonWin* getDictionaryButton() const;
    WButtonWin* getMenuButton() const;
    KZTextSprite* getLongestWordText() const;

    // SPlayScreen.
    KZWindow* playWindow() override;
    WMessageBoxWin* messageBox() override;
    WWordBarWin* wordBarWindow() override;
    WButtonWin* itemButton(int32_t usableItem) override;
    WButtonWin* submitButton() override;
    KZSprite* effectLayer() override;
    void setLongestWord(const std::string& word) override;
    std::string getLongestWord() const override;
    KZWindow* mapWindow() override;
    int32_t getCursorX() override;
    int32_t getCursorY() override;
    void setCursorX(int32_t column, int32_t flag) override;
    void setCursor(int32_t x, int32_t y, int32_t flag) override;
    void updateCursorTarget() override;
    void showCursor() override;
    void hideCursor() override;
    void scrollToCursor(int32_t flag) override;
    KZWindow* sliderBar() override;
    KZWindow* keywordWindow() override;
    void setKeyword(const std::string& keyword) override;
    void openKeyword(int32_t orbCount, int32_t lastOrb) override;
    KZWindow* subMenu() override;
    KZWindow* dictionaryBook() override;
    void openDictionaryBook() override;
    KZWindow* resultScreen() override;
    void setResultText(const SMapProgress& record, int32_t mode) override;
    void returnToMap() override;

    void onMouseMove(int32_t target, int32_t prevX, int32_t prevY, int32_t x, int32_t y) override;
    void onLeftMouseDown(int32_t target, int32_t x, int32_t y) override;
    void onLeftMouseUp(int32_t target, int32_t x, int32_t y) override;
    void onRightMouseDown(int32_t target, int32_t x, int32_t y) override;
    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onKeyUp(int32_t target, int32_t keyCode) override;
    void onClick(int32_t source) override;
    void onUpdate(float dt) override;

  private:
    std::unique_ptr<WGameWinData> pm;

  public:
    // The play screen's children, reached by the game-play states.
    WHangManWin* hangManWin = nullptr;
    WBookHistoryWin* bookHistoryWin = nullptr;
    WMessageBoxWin* messageBoxWin = nullptr;
    WReBriefingWin* reBriefingWin = nullptr;
    WMapWin* mapWin = nullptr;
    WButtonWin* magicTileButton = nullptr;
    WButtonWin* hammerButton = nullptr;
    WButtonWin* clearButton = nullptr;
    WButtonWin* hintButton = nullptr;
    WSubMenuWin* subMenuWin = nullptr;
    WWordBarWin* wordBarWin = nullptr;
    // Over the play screen in the root sprite: the submitted words'
    // definitions go here.
    KZSprite* definitionLayer = nullptr;
};
