#pragma once
#include <cstdint>
#include <functional>

struct KZSurface;

// What the island map asks of the running game, the current profile and the
// map-choice screen. The running game fills these when it creates the map;
// an unset hook answers as if there were no board, no profile and no choice.
struct SMapHooks {
    // WIRE: SWordTable::isCellFree — the board holds neither a placed tile
    // nor a submitted cell there. Unset: free.
    std::function<bool(int32_t x, int32_t y)> isBoardCellFree;
    // WIRE: SWordTable::getTileAt — a placed, not yet submitted tile lies
    // there. Unset: none.
    std::function<bool(int32_t x, int32_t y)> hasPlacedTile;
    // WIRE: SWordTable::drawCell — draws the board's placed or submitted
    // tile of a cell into a map row surface. Unset: nothing.
    std::function<void(KZSurface* target, int32_t px, int32_t py, int32_t x, int32_t y)> drawBoardCell;
    // WIRE: SItemMgr::pickPopItem — the off-land item type of a survival
    // pop-up, with mode 1 and the objective pad's level
    // (PObjectiveSprite::getLevel). Unset: the pop-up is refused.
    std::function<int32_t()> pickPopItem;
    // WIRE: GetPetIndex — the pet number of a pet or keyword begin gate.
    // Unset: -1.
    std::function<int32_t(int32_t kind, int32_t typeId)> petIndex;
    // WIRE: SPlayerProfile::isItemTipRead, SPlayerProfile::setTipPending —
    // the current profile's tip flags (SProfileMgr::getCurrentProfile).
    // Unset: no profile, no tips.
    std::function<bool(int32_t tip)> isItemTipRead;
    std::function<void(int32_t tip)> setTipPending;
    // WIRE: WAdventureMapWin::currentChoice — the world chosen on the
    // map-choice screen. Unset: -1.
    std::function<int32_t()> currentChoice;
    // WIRE: SPlayerAIState::syncPosition — the hero re-reads its position
    // after the map scrolled under it. Unset: nothing.
    std::function<void()> syncHero;
};
