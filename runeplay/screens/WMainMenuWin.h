#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class KZButtonGroup;
class KZImageButton;
class KZTextSprite;
class SConstants;
class SGlobalState;
class WAdventureMapWin;
class WConfirmWin;
class WHighScoreWin;
class WInputStringWin;
class WOptionWin;
class WPlayerProfileWin;
struct WMainMenuWinData;

// The title screen, alive for the whole run: the current player's name and
// the buttons adventure, survival, options, high scores, quit and player.
// Its constructor brings the game's global data to life (g_state, g_const)
// and the long-lived map choice and high-score screens; its destructor ends
// them. A new game without players asks first for a name.
class WMainMenuWin : public KZWindow
{
  public:
    // The buttons in their order, top to bottom of the group.
    static constexpr int32_t MENU_ADVENTURE = 0;
    static constexpr int32_t MENU_SURVIVAL = 1;
    static constexpr int32_t MENU_OPTIONS = 2;
    static constexpr int32_t MENU_HIGHSCORES = 3;
    static constexpr int32_t MENU_QUIT = 4;
    static constexpr int32_t MENU_PLAYER = 5;
    static constexpr int32_t MENU_BUTTONS = 6;
    // The game tip that announces survival mode; once read, survival is open.
    static constexpr int32_t SURVIVAL_TIP = 42;

    WMainMenuWin();
    ~WMainMenuWin() override;

    // The action of a button, by its window id.
    void onButton(int32_t id);

    // Makes the global game state; none set means the menu's own.
    using GlobalStateFactory = std::function<std::unique_ptr<SGlobalState>()>;
    static void setGlobalStateFactory(GlobalStateFactory factory);

    KZImageButton* getButton(int32_t index) const;
    KZButtonGroup* getButtonGroup() const;
    // The button chosen by the keys or the pointer, -1 for none.
    int32_t getChosenButton() const;
    KZTextSprite* getPlayerName() const;
    KZAnimSprite* getOwl() const;
    WConfirmWin* getQuitQuestion() const;
    WInputStringWin* getNameDialog() const;
    WOptionWin* getOptionsDialog() const;
    WPlayerProfileWin* getProfileWindow() const;
    WAdventureMapWin* getMapChoice() const;
    WHighScoreWin* getHighScores() const;
    // The next Adventure opens the map choice afresh.
    bool willReopenMapChoice() const;

    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onClick(int32_t source) override;
    void onTextChanged(int32_t source) override;
    void onShown(int32_t source) override;
    void onUserEvent(int32_t value) override;

  private:
    std::unique_ptr<WMainMenuWinData> pm;
    std::unique_ptr<SGlobalState> globalState;
    std::unique_ptr<SConstants> constants;
};
