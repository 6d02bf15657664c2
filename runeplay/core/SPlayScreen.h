#pragma once
#include <cstdint>
#include <string>

class KZSprite;
class KZWindow;
class WButtonWin;
class WMessageBoxWin;
class WWordBarWin;
struct SMapProgress;

// What the game-play states reach of the play screen, so that the rules do
// not depend on the window classes. The play window implements it and puts
// itself into SWindowsRoot::playScreen while it exists; tests use a fake.
class SPlayScreen
{
  public:
    virtual ~SPlayScreen() = default;

    // The play window itself; closing it ends the game.
    virtual KZWindow* playWindow() = 0;
    virtual WMessageBoxWin* messageBox() = 0;
    virtual WWordBarWin* wordBarWindow() = 0;
    // The magic-tile, clear, hammer and hint-hat buttons, by U_ITEM_* kind.
    virtual WButtonWin* itemButton(int32_t usableItem) = 0;
    // Its value counts refused submissions.
    virtual WButtonWin* submitButton() = 0;
    // A plain sprite over the play screen that carries passing effects.
    virtual KZSprite* effectLayer() = 0;
    virtual void setLongestWord(const std::string& word) = 0;
    virtual std::string getLongestWord() const = 0;

    // The island map window and its cursor.
    virtual KZWindow* mapWindow() = 0;
    virtual int32_t getCursorX() = 0;
    virtual int32_t getCursorY() = 0;
    virtual void setCursorX(int32_t column, int32_t flag) = 0;
    virtual void setCursor(int32_t x, int32_t y, int32_t flag) = 0;
    virtual void updateCursorTarget() = 0;
    virtual void showCursor() = 0;
    virtual void hideCursor() = 0;
    virtual void scrollToCursor(int32_t flag) = 0;
    // The map window's scroll slider.
    virtual KZWindow* sliderBar() = 0;

    // The keyword mini-game window.
    virtual KZWindow* keywordWindow() = 0;
    virtual void setKeyword(const std::string& keyword) = 0;
    virtual void openKeyword(int32_t orbCount, int32_t lastOrb) = 0;

    // The in-game menu.
    virtual KZWindow* subMenu() = 0;

    // The dictionary book of the words submitted in this game.
    virtual KZWindow* dictionaryBook() = 0;
    virtual void openDictionaryBook() = 0;

    // The result screen.
    virtual KZWindow* resultScreen() = 0;
    virtual void setResultText(const SMapProgress& record, int32_t mode) = 0;
    virtual void returnToMap() = 0;
};
