/*
 * Opens a treasure chest and gives the island's items. The first update plays the chest and its
 * sound. Because the step checks are chained, that same update already tests IsChestOpen. Once the
 * chest is open, the items are drawn and shown.
 */
#include "runeplay/states/SGSSubmitIslandTreasure.h"

#include "kzlib/KZAnimSprite.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/IslandActionSupport.h"
#include "runeplay/states/SGSSubmitIslandWarp.h"
#include "runeplay/world/SMapEntity.h"

struct SGSSubmitIslandTreasure::Data {
    int32_t step = -1;
    PMessageItemCounts foundItems;
};

SGSSubmitIslandTreasure::SGSSubmitIslandTreasure() : pm(std::make_unique<Data>()) {}

SGSSubmitIslandTreasure::~SGSSubmitIslandTreasure() = default;

int32_t SGSSubmitIslandTreasure::getStep() const
{
    return pm->step;
}

void SGSSubmitIslandTreasure::onUpdate(float)
{
    if (!parent)
        return;
    const SMapIsland* island = parent->getIsland();
    SMapEntity* chest = IslandGoal(island);
    KZAnimSprite* sprite = chest ? chest->sprite : nullptr;
    if (pm->step == -1) {
        if (sprite)
            sprite->play();
        PlayGameSound("actionOpenChest");
        pm->step = 0;
    }
    if (pm->step == 0) {
        if (sprite && !IsChestOpen(*sprite))
            return;
        if (island)
            DrawIslandItems(*island, pm->foundItems);
        ShowFoundItems(pm->foundItems);
        pm->step = 1;
        return;
    }
    // Items are given only after the found-item box closes. The chest then bursts, and a warp
    // state built with 1 takes over.
    if (pm->step == 1 && !IsMessageBoxOpen()) {
        GiveFoundItems(pm->foundItems);
        BurstChest(sprite);
        pm->step = 2;
        parent->changeState(std::make_unique<SGSSubmitIslandWarp>(1));
    }
}
