#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "runeplay/core/SWordCell.h"

// The magic tiles the player may still use: blanks that take any letter and do
// not come from the bag. Owned by the running game.
class SMagicTileState
{
  public:
    // Shows the count on the play screen's magic-tile button and returns what
    // the button holds after clamping it to its range. Unset while there is
    // no play screen.
    using CountDisplay = std::function<int32_t(int32_t count)>;

    SMagicTileState();
    virtual ~SMagicTileState();
    SMagicTileState(const SMagicTileState&) = delete;
    SMagicTileState& operator=(const SMagicTileState&) = delete;

    void setCountDisplay(CountDisplay display);

    // A new magic tile, one usable tile less; null when none is left.
    std::unique_ptr<SWordCell> takeTile();
    // Takes a magic tile back (one usable tile more) and deletes it; any
    // other tile is refused and handed back (null: taken).
    [[nodiscard]] std::unique_ptr<SWordCell> returnTile(std::unique_ptr<SWordCell> tile);
    int32_t getUsableMagicTiles() const;
    void setCount(int32_t count);
    // Adds to the count; with a play screen the count then follows the
    // button, so it never passes the button's maximum.
    void addCount(int32_t delta);

  private:
    struct Data;
    void showCount();
    std::unique_ptr<Data> pm;
};
