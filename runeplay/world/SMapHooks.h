#pragma once
#include <cstdint>
#include <functional>

struct KZSurface;

// What the island map asks of the running game, the current profile and the
// map-choice screen. The running game (SGameState) fills these when it
// creates the map; an unset hook answers as if there were no board, no
// profile and no choice.
struct SMapHooks {
    // The board holds neither a placed tile nor a submitted cell there
    // (SWordTable::isCellFree). Unset: free.
    std::function<bool(int32_t x, int32_t y)> isBoardCellFree;
    // A placed, not yet submitted tile lies there (SWordTable::getTileAt).
    // Unset: none.
    std::function<bool(int32_t x, int32_t y)> hasPlacedTile;
    // Draws the board's placed or submitted tile of a cell into a map row
    // surface (SWordTable::drawCell). Unset: nothing.
    std::function<void(KZSurface* target, int32_t px, int32_t py, int32_t x, int32_t y)> drawBoardCell;
    // The off-land item type of a survival pop-up: SItemMgr::pickPopItem
    // with mode 1 and the game's survival level, which the objective pad
    // shows. Unset: the pop-up is refused.
    std::function<int32_t()> pickPopItem;
    // GetPetIndex: the pet number of a pet or keyword begin gate.
    // Unset: -1.
    std::function<int32_t(int32_t kind, int32_t typeId)> petIndex;
    // The current profile's tip flags (SPlayerProfile::isItemTipRead,
    // SPlayerProfile::setTipPending). Unset: no profile, no tips.
    std::function<bool(int32_t tip)> isItemTipRead;
    std::function<void(int32_t tip)> setTipPending;
    // The world chosen on the map-choice screen; the running game passes
    // on its own hook (SGameHooks::currentChoice). Unset: -1.
    std::function<int32_t()> currentChoice;
    // The hero re-reads his position after the map scrolled under him
    // (SPlayerAIState fills it while it stands on the map). Unset: nothing.
    std::function<void()> syncHero;
};
