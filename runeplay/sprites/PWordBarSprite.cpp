/*
 * Lays out one tile per rack slot and can animate a tile falling into place. setCell paints the
 * slot's tile; with the drop flag it also hides the tile and adds a particle carrying a copy that
 * falls 10 pixels. update then shows every filled slot once the drop time has passed since the
 * last drop. filled records what the rack last set, so update shows only the slots that still hold
 * a tile.
 */
#include "runeplay/sprites/PWordBarSprite.h"

#include <vector>

#include "kzlib/KZLog.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SWordCell.h"
#include "runeplay/sprites/PParticleSprite.h"
#include "runeplay/sprites/PTileSprite.h"

struct PWordBarSpriteData {
    PWordBarSprite* owner = nullptr;
    PParticleInfo dropInfo;
    int32_t dropRunning = 0;
    float dropTimer = 0.0f;
    int32_t dropDistance = 10;
    float dropSpeed = 30.0f;
    float dropTime = 0.0f;
    std::vector<PTileSprite*> tiles; // children
    // Which slots hold a tile, as the rack last said: a drop that ends shows
    // these.
    std::vector<bool> filled;
    int32_t blockWidth = 0;

    bool validSlot(int32_t slot) const { return slot >= 0 && slot < static_cast<int32_t>(tiles.size()); }
};

PWordBarSprite::PWordBarSprite() : pm(std::make_unique<PWordBarSpriteData>())
{
    pm->owner = this;
    // 10 pixels at 30 pixels a second: the particle lives 1/3 s, which is also how long update
    // waits.
    pm->dropTime = static_cast<float>(pm->dropDistance) / pm->dropSpeed;
    pm->dropInfo.vy = pm->dropSpeed;
    pm->dropInfo.life = pm->dropTime;
    pm->dropInfo.phasePercent = {40, 60, 0};
    pm->dropInfo.holdPercent = {0, 0, 0};

    int32_t count = g_const ? g_const->wordBarCount : 0;
    if (count < 0 || count > WORDBAR_MAX_SLOTS) {
        KZLog::report(__LINE__, __FILE__, "Rack of %d slots kept to 0..%d", count, WORDBAR_MAX_SLOTS);
        // E.g. 40 slots become 32, and -3 become 0.
        count = count < 0 ? 0 : WORDBAR_MAX_SLOTS;
    }
    pm->blockWidth = g_const ? g_const->blockWidth : 0;
    pm->filled.assign(count, false);
    for (int32_t i = 0; i < count; ++i) {
        auto tile = std::make_unique<PTileSprite>();
        // Slots are placed blockWidth apart, starting from the bar's position at construction.
        tile->setPosition(getX() + i * pm->blockWidth, getY());
        tile->show();
        pm->tiles.push_back(addChild(std::move(tile), 0));
    }
}

PWordBarSprite::~PWordBarSprite() = default;

int32_t PWordBarSprite::getSlotCount() const
{
    return static_cast<int32_t>(pm->tiles.size());
}

PTileSprite* PWordBarSprite::getTile(int32_t slot) const
{
    return pm->validSlot(slot) ? pm->tiles[slot] : nullptr;
}

bool PWordBarSprite::isDropRunning() const
{
    return pm->dropRunning != 0;
}

void PWordBarSprite::setCell(int32_t slot, char letter, int32_t type, int32_t drop)
{
    if (type == WORDCELL_MAGICTILE) {
        // Kept per call site and handed to the assertion by address; ExitToShell runs only while
        // it is nonzero and the assertion returns true.
        static int32_t siteEnabled = 1;
        if (siteEnabled && KZLog::assertFailed("cell->type != WORDCELL_MAGICTILE", "Putting magic tile in rack!!",
                                               __FILE__, __LINE__, &siteEnabled))
            ExitToShell();
        return;
    }
    if (!pm->validSlot(slot)) {
        KZLog::report(__LINE__, __FILE__, "No rack slot %d", slot);
        return;
    }
    PTileSprite* tile = pm->tiles[slot];
    // Marked before the drop so that update shows the slot when the drop ends.
    pm->filled[slot] = true;
    tile->setTile(letter, type, 0);
    if (!drop) {
        tile->show();
        return;
    }

    // The falling copy ends on the slot's tile.
    PParticleInfo info = pm->dropInfo;
    info.x = static_cast<float>(getX() + slot * pm->blockWidth);
    info.y = static_cast<float>(getY() - pm->dropDistance);
    PParticleSprite* particle = addChild(std::make_unique<PParticleSprite>(info), 1);
    auto copy = std::make_unique<PTileSprite>();
    copy->setTile(letter, type, 0);
    copy->show();
    particle->addChild(std::move(copy), 0);
    particle->show();

    pm->dropRunning = 1;
    // Each drop restarts the timer: with drops at 0 and 0.2 s, all tiles show at about 0.53 s.
    pm->dropTimer = 0.0f;
    tile->hide();
}

void PWordBarSprite::hideCell(int32_t slot)
{
    // An invalid slot is ignored without a report.
    if (!pm->validSlot(slot))
        return;
    pm->filled[slot] = false;
    pm->tiles[slot]->hide();
}

void PWordBarSprite::update(float dt)
{
    if (!pm->dropRunning)
        return;
    pm->dropTimer += dt;
    if (!(pm->dropTimer > pm->dropTime))
        return;
    // Filled slots that never dropped are shown again too, which leaves them as they were.
    for (size_t i = 0; i < pm->tiles.size(); ++i)
        if (pm->filled[i])
            pm->tiles[i]->show();
    pm->dropRunning = 0;
    pm->dropTimer = 0.0f;
}
