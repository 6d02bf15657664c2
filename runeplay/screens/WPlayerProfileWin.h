#pragma once
#include <cstdint>
#include <memory>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class WButtonBarWin;
class WButtonWin;
class WConfirmWin;
class WInputStringWin;
class WWordButton;
struct WPlayerProfileWinData;

// The player selection of the title screen: the saved players as a list
// with a marker on the selected line, and ok, delete and create-new-player.
// The profiles themselves are the profile manager's (g_state); this window
// shows its list and calls it. It closes only by confirming a player, whose
// name it then sets as its window text. After each key or click it handles
// it posts the user event -2: the current profile may have changed.
class WPlayerProfileWin : public KZWindow
{
  public:
    static constexpr int32_t PROFILE_CHANGED_EVENT = -2;

    // Hidden; placed at the layout constants' 3 x 4 pad position.
    WPlayerProfileWin();
    ~WPlayerProfileWin() override;

    // Lists the players added since, then shows the window modally.
    void open();

    int32_t getLineCount() const;
    WWordButton* getLine(int32_t index) const;
    // Null while no line is selected.
    WWordButton* getSelectedLine() const;
    int32_t getSelectedIndex() const;
    KZAnimSprite* getMarker() const;
    KZAnimSprite* getNameBackground() const;
    WButtonBarWin* getOkButton() const;
    WButtonBarWin* getDeleteButton() const;
    WButtonWin* getCreateButton() const;
    WInputStringWin* getNameDialog() const;
    WConfirmWin* getQuestion() const;

    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onClick(int32_t source) override;

  private:
    std::unique_ptr<WPlayerProfileWinData> pm;
};
