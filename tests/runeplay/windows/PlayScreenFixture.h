#pragma once
// A play screen on a map built in the test: the running game's fixture (a
// 12 x 6 view, a small dictionary, one player) with the play screen's
// layout, solid pictures under every name the screen asks for, a window
// system fed through the engine's input queue, and stand-ins for the
// game-play states that record what the screen asks of them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kzguilib/KZWindowSystem.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/windows/WGameWin.h"
#include "tests/runeplay/core/GameFixture.h"

namespace playtest
{

inline constexpr char USE_HAMMER[] = "SGSUseHammer";
inline constexpr char USE_HINT_HAT[] = "SGSUseHintHat";

// Layout of the fixture's play screen.
constexpr int32_t MAP_X = 140;
constexpr int32_t MAP_Y = 88;
constexpr int32_t CELL_W = 26;
constexpr int32_t CELL_H = 22;
constexpr int32_t RACK_X = 200;
constexpr int32_t RACK_Y = 250;
constexpr int32_t SLIDER_X = 150;
constexpr int32_t SLIDER_Y = 226;
constexpr int32_t SLIDER_TRACK = 300;
constexpr int32_t SLIDER_MIN = 40;

// Screen points.
inline int32_t CellX(int32_t column, int32_t scrollColumn = 0)
{
    return MAP_X + (column - scrollColumn) * CELL_W + CELL_W / 2;
}
inline int32_t CellY(int32_t row)
{
    return MAP_Y + row * CELL_H + CELL_H / 2;
}
inline int32_t SlotX(int32_t slot)
{
    return RACK_X + slot * CELL_W + CELL_W / 2;
}
constexpr int32_t SLOT_Y = RACK_Y + 13;

// A map n columns wide: the fixture's two islands at its left end, water
// everywhere else.
std::string WideMapSource(int32_t columns);

class PlayScreenTest : public gametest::GameTest
{
  protected:
    void SetUp() override;
    void TearDown() override;

    KZWindowSystem& ws() { return *KZWindowSystem::getInstance(); }
    // A play screen attached to the window system, in normal play, with the
    // rack holding exactly the letters given ('_' a blank).
    WGameWin& openScreen(int32_t mode, const std::string& rack, const std::string& map = "game");
    SGameState& play() { return *screen_->getGame(); }
    // The rack as text: a letter per slot, '.' empty, '_' a blank.
    std::string rack() const;
    void setRack(const std::string& letters);
    // The letter placed on a board cell, '.' for none.
    char placed(int32_t x, int32_t y) const;
    std::string currentState() { return play().stateMachine.getCurrentStateName(); }
    // Normal play: the board is judged every frame.
    SGameStatePtr normalState();
    void backToNormal();
    void gateClosed();
    // Places the word on row y from column x and lets normal play judge it.
    void layWord(const std::string& word, int32_t x, int32_t y);
    // Lays and submits a word bridging the fixture map's islands on row 2.
    void submitBridge();

    // Input through the engine's queue, then one pass of message processing.
    void moveTo(int32_t x, int32_t y);
    void press(int32_t x, int32_t y);
    void release(int32_t x, int32_t y);
    void click(int32_t x, int32_t y);
    void rightClick(int32_t x, int32_t y);
    void drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    // Engine key codes, sent as the platform's key messages.
    void keyDown(int32_t key);
    void keyUp(int32_t key);
    void tapKey(int32_t key);
    void pump();
    void frame(float dt);
    // The whole screen as the player sees it: the mouse moved aside to
    // (600, 300), a frame, and every window drawn afresh.
    std::vector<uint32_t> shootScreen();
    // Count of root sprite children.
    size_t rootChildren() { return ws().getRootSprite()->getChildCount(); }

    SWindowsRoot windows;
    WGameWin* screen_ = nullptr;
    // Cells from which a hint word starts.
    std::vector<std::pair<int32_t, int32_t>> hintCells;
};

} // namespace playtest
