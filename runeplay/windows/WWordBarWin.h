#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kzguilib/KZWindow.h"
#include "runeplay/core/SWordCell.h"

class PWordBarSprite;
class SWordBar;

// What the rack window asks of the running game. Each hook is asked anew
// every time, so a game that has ended answers with nothing.
// The play window fills these from its running game.
struct WWordBarGame {
    // The running game's rack; null while no game runs.
    std::function<SWordBar*()> wordBar;
    // The name of the game-play state machine's current state.
    std::function<std::string()> currentStateName;
    std::function<bool()> isHoldingTile;
    // The held tile, left with the game; null when none is held.
    std::function<const SWordCell*()> getWordCellPicked;
    std::function<bool()> isHintIconVisible;
    std::function<bool()> isHammerMode;
    // Holds the tile; (-1, -1) puts it at the mouse.
    std::function<void(std::unique_ptr<SWordCell> tile, int32_t x, int32_t y)> pickTile;
    // Lets go of the held tile and hands it over.
    std::function<std::unique_ptr<SWordCell>()> dropTile;
};

// The window over the rack: a press picks the tile of the slot under the
// mouse up, a release over the rack puts the held tile into the slot under
// the mouse, moving the others aside. A press and release on one slot within
// clickTime keeps the tile held, so the next press or release drops it. It
// owns no tiles; it shows the rack's sprite, which it takes over from the
// rack and gives back when it goes.
class WWordBarWin : public KZWindow
{
  public:
    explicit WWordBarWin(WWordBarGame game);
    ~WWordBarWin() override;

    // The slot under a screen x; may lie outside the rack.
    int32_t slotAt(int32_t x) const;
    int32_t getPickSlot() const { return pickSlot; }
    float getPressTime() const { return pressTime; }
    PWordBarSprite* getWordBarSprite() const { return sprite; }

    void onLeftMouseDown(int32_t target, int32_t x, int32_t y) override;
    void onLeftMouseUp(int32_t target, int32_t x, int32_t y) override;
    void onUpdate(float dt) override;

  private:
    bool inNormalPlay() const;
    SWordBar* rack() const;

    WWordBarGame game;
    // Time since the last pick from the rack.
    float pressTime = 0.0f;
    // The slot of the last pick.
    int32_t pickSlot = -1;
    // Owned by the back layer while the window has it.
    PWordBarSprite* sprite = nullptr;
};
