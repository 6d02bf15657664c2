#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "kzguilib/KZWindow.h"

class PDefaultPadSprite;
class WButtonBarWin;
class WConfirmWin;
class WGameHelpWin;
class WOptionWin;
struct WSubMenuWinData;

// The pause menu of the play screen: a pad with six buttons (resume, leave
// the map, restart it, options, how to play, quit). Leaving, restarting and
// quitting are asked again in a question dialog. The pause state shows it
// modally and waits until it hides itself; leaving the map also stops the
// world music and closes the play window.
class WSubMenuWin : public KZWindow
{
  public:
    static constexpr int32_t MENU_RESUME = 0;
    static constexpr int32_t MENU_EXIT_MAP = 1;
    static constexpr int32_t MENU_RESTART_MAP = 2;
    static constexpr int32_t MENU_OPTIONS = 3;
    static constexpr int32_t MENU_HOW_TO_PLAY = 4;
    static constexpr int32_t MENU_QUIT = 5;
    static constexpr int32_t MENU_BUTTON_COUNT = 6;

    // Built shown, centred on the screen; the play window hides it once it
    // is added.
    WSubMenuWin();
    ~WSubMenuWin() override;

    // Runs the action of button 0 to 5.
    void onButton(int32_t index);
    // Acts on the question dialog's answer, then clears it.
    void checkConfirmation(WConfirmWin* question);

    // Starts the map just left again in a new play window (the map choice's
    // start request). Without it, a restart shows the map choice on the
    // current map instead.
    // The play window passes the map choice's start request.
    void setRestartHook(std::function<void()> hook);

    WButtonBarWin* getButton(int32_t index) const;
    WButtonBarWin* getSelectedButton() const;
    int32_t getSelectedIndex() const;
    WConfirmWin* getQuestion() const;
    WOptionWin* getOptions() const;
    WGameHelpWin* getHelp() const;
    PDefaultPadSprite* getPad() const;

    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onClick(int32_t source) override;
    void onMouseEnter(int32_t source) override;

  private:
    std::unique_ptr<WSubMenuWinData> pm;
};
