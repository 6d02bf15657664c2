/*
 * Helpers for an island's actions. IslandGoal finds the island's target entity. DrawIslandItems
 * rolls item counts, which GiveFoundItems then hands out and ShowFoundItems lists in a balloon at
 * the hero. The chest helpers judge when a chest has opened and play its burst.
 */
#include "runeplay/states/IslandActionSupport.h"

#include <algorithm>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZRandom.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/GiveItem.h"
#include "runeplay/windows/WMessageBoxWin.h"
#include "runeplay/world/SMapIsland.h"

namespace
{

constexpr float BALLOON_SCALE = 0.3f;
constexpr int32_t BURST_OFFSET_X = 10;

} // namespace

SMapEntity* IslandGoal(const SMapIsland* island)
{
    SGameState* game = CurrentGame();
    // An actionEntityId of -1 marks an island without a goal.
    if (!island || island->actionEntityId == -1 || !game || !game->mapState)
        return nullptr;
    return game->mapState->getEntity(island->actionEntityId);
}

void DrawIslandItems(const SMapIsland& island, PMessageItemCounts& found)
{
    for (size_t i = 0; i < found.usable.size(); ++i) {
        const int32_t least = std::min(island.minItemCount[i], island.maxItemCount[i]);
        const int32_t most = std::max(island.minItemCount[i], island.maxItemCount[i]);
        // Bounds given the wrong way round are swapped first. With both ends included, min 1 and
        // max 3 give 1, 2 or 3, and any negative result becomes 0.
        found.usable[i] = std::max(0, least + KZRandom::next(most - least + 1));
    }
}

void GiveFoundItems(const PMessageItemCounts& found)
{
    // The index is the item kind. Zero counts are skipped, because GiveItem would log them as
    // nothing given.
    for (size_t i = 0; i < found.usable.size(); ++i)
        if (found.usable[i] > 0)
            GiveItem(static_cast<int32_t>(i), found.usable[i]);
}

void ShowFoundItems(const PMessageItemCounts& found)
{
    if (WMessageBoxWin* box = CurrentMessageBox())
        box->showItemFound(HeroX(), HeroY(), found, BALLOON_SCALE, BALLOON_SCALE);
}

bool IsChestOpen(const KZAnimSprite& chest)
{
    const KZAnimData* data = chest.getAnimData();
    // A chest without pictures has nothing to wait for.
    return !data || data->getFrameCount() < 2 || chest.getFrame() > data->getLoopBeginFrame();
}

void PlayOnceOverMap(KZAnimSprite& sprite)
{
    sprite.setLoops(1);
    sprite.fadeOutAndKill(0.0f, 0);
    if (SGameState* game = CurrentGame(); game && game->mapSprite)
        sprite.setClipRect(game->mapSprite->getBounds());
}

void BurstChest(KZAnimSprite* chest)
{
    if (!chest)
        return;
    auto burst = std::make_unique<KZAnimSprite>("stoneExplode");
    PlayGameSound("stoneBomb");
    burst->show();
    burst->setLoops(1);
    // The burst sits 10 pixels right of the chest's corner.
    burst->setPosition(chest->getX() + BURST_OFFSET_X, chest->getY());
    burst->fadeOutAndKill(0.0f, 0);
    chest->addChild(std::move(burst), 0);
    chest->stop();
    // Stopping and then rewinding leaves the chest on its first frame.
    chest->rewind();
}
