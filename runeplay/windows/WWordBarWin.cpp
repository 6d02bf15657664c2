/*
 * Connects the mouse to the running game's rack. The constructor moves the rack's sprite into the
 * back layer, and the destructor hands it back. In normal play, a press moves the slot's tile into
 * the game's hand and restarts the timer that onUpdate advances. A later release drops the held
 * tile into the slot under the mouse. An unset game hook counts as false or null.
 */
#include "runeplay/windows/WWordBarWin.h"

#include "kzlib/KZLog.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SWordBar.h"
#include "runeplay/sprites/PWordBarSprite.h"

namespace
{

constexpr const char* NORMAL_PLAY = "SGSNormal";

// Reads one constant through a member pointer. It gives 0 while the global constants are absent,
// which makes a zero-sized window and a block width that slotAt refuses.
int32_t ConstantOr(int32_t SConstants::*field)
{
    return g_const ? g_const->*field : 0;
}

} // namespace

WWordBarWin::WWordBarWin(WWordBarGame game)
    : KZWindow(ConstantOr(&SConstants::wordBarPosX), ConstantOr(&SConstants::wordBarPosY),
               ConstantOr(&SConstants::wordBarCount) * ConstantOr(&SConstants::blockWidth),
               ConstantOr(&SConstants::tileHeight)),
      game(std::move(game))
{
    SWordBar* bar = rack();
    std::unique_ptr<PWordBarSprite> owned = bar ? bar->releaseWordBarSprite() : nullptr;
    // Without a sprite the window still takes clicks but shows nothing. The sprite field stays
    // null, so the destructor gives nothing back.
    if (!owned) {
        KZLog::report(__LINE__, __FILE__, "The rack window has no rack sprite to show");
        return;
    }
    owned->setPosition(getX(), getY());
    owned->show();
    sprite = getBackLayer()->addChild(std::move(owned), 0);
}

WWordBarWin::~WWordBarWin()
{
    // A rack that outlives the window takes its sprite back; otherwise the
    // back layer deletes it.
    SWordBar* bar = rack();
    // Gives the sprite back only while the rack still names this very sprite as its own.
    if (!bar || !sprite || bar->getWordBarSprite() != sprite)
        return;
    std::unique_ptr<KZSprite> detached = getBackLayer()->removeChild(sprite);
    if (detached)
        bar->returnWordBarSprite(std::unique_ptr<PWordBarSprite>(static_cast<PWordBarSprite*>(detached.release())));
}

SWordBar* WWordBarWin::rack() const
{
    return game.wordBar ? game.wordBar() : nullptr;
}

bool WWordBarWin::inNormalPlay() const
{
    return game.currentStateName && game.currentStateName() == NORMAL_PLAY;
}

int32_t WWordBarWin::slotAt(int32_t x) const
{
    const int32_t blockWidth = ConstantOr(&SConstants::blockWidth);
    if (blockWidth <= 0)
        return -1;
    // Example: with the window at x 100 and a block width of 40, x 185 is offset 85, which is slot
    // 2. x 90 gives -1, where plain division would give 0.
    const int32_t offset = x - getX();
    // Floor division, so a point left of the window is no slot.
    return offset >= 0 ? offset / blockWidth : -1;
}

void WWordBarWin::onLeftMouseDown(int32_t target, int32_t x, int32_t y)
{
    if (!inNormalPlay())
        return;
    const bool holding = game.isHoldingTile && game.isHoldingTile();
    const bool hintHat = game.isHintIconVisible && game.isHintIconVisible();
    const bool hammer = game.isHammerMode && game.isHammerMode();
    // With a tile held, the hint hat showing or hammer mode on, a press is treated as a release.
    if (holding || hintHat || hammer) {
        onLeftMouseUp(target, x, y);
        return;
    }
    if (target != getId())
        return;
    const int32_t slot = slotAt(x);
    pickSlot = slot;
    SWordBar* bar = rack();
    std::unique_ptr<SWordCell> tile = bar ? bar->takeTile(slot) : nullptr;
    // With no pickTile hook, the tile goes straight back into the slot it came from.
    if (tile && game.pickTile)
        game.pickTile(std::move(tile), -1, -1);
    else if (tile && bar)
        (void)bar->putTile(std::move(tile), slot);
    pressTime = 0.0f;
}

void WWordBarWin::onLeftMouseUp(int32_t target, int32_t x, int32_t)
{
    if (!inNormalPlay() || target != getId())
        return;
    if (!game.isHoldingTile || !game.isHoldingTile())
        return;
    const SWordCell* held = game.getWordCellPicked ? game.getWordCellPicked() : nullptr;
    // Only rack and blank tiles may go onto the rack.
    if (!held || (held->type != WORDCELL_WORDBAR && held->type != WORDCELL_BLANK))
        return;
    const int32_t slot = slotAt(x);
    // The release that ends the click which picked the tile up: it stays held.
    if (pressTime < (g_const ? g_const->clickTime : 0.0f) && slot == pickSlot)
        return;
    SWordBar* bar = rack();
    if (!bar || slot < 0 || slot >= bar->getSlotCount() || !game.dropTile)
        return;
    // A full rack would refuse the tile: it stays in the hand.
    bool room = false;
    for (int32_t i = 0; i < bar->getSlotCount() && !room; ++i)
        room = !bar->hasTileAt(i);
    if (!room)
        return;
    std::unique_ptr<SWordCell> refused = bar->putTile(game.dropTile(), slot);
    // A tile the rack cannot take is not lost: it stays in the hand.
    if (refused && game.pickTile)
        game.pickTile(std::move(refused), -1, -1);
}

void WWordBarWin::onUpdate(float dt)
{
    pressTime += dt;
}
