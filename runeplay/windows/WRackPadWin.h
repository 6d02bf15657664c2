#pragma once
#include <cstdint>
#include <memory>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class PPadClickSprite;
class WButtonWin;
struct WRackPadWinData;

// The pop-up a right click on a map cell opens in normal play: on a free
// cell the rack's letters and a Clear button, on a submitted tile the Hammer
// and Hint-hat buttons. It never acts on the game itself: a choice becomes
// the key the play window or the map window already answers.
class WRackPadWin : public KZWindow
{
  public:
    // Hidden until shown at a cell.
    WRackPadWin();
    ~WRackPadWin() override;

    // Prepares and shows the pad at the map cell; free 1 for a free cell,
    // 0 for a cell holding a submitted tile.
    void showAt(int32_t cellX, int32_t cellY, int32_t free);

    bool isFreeCellPad() const;
    PPadClickSprite* getLetterPad() const;
    KZAnimSprite* getSubmittedImage() const;
    WButtonWin* getClearButton() const;
    WButtonWin* getHammerButton() const;
    WButtonWin* getHintButton() const;

    void onLeftMouseDown(int32_t target, int32_t x, int32_t y) override;
    void onKeyDown(int32_t target, int32_t keyCode) override;

  private:
    std::unique_ptr<WRackPadWinData> pm;
};
