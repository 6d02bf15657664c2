/*
 * Handles the islands the submitted words reached. On entry it copies the board's reached-island
 * list, resets the cursor and shows the end gate's sprite at full alpha. It then starts its first
 * child, a warp state built with 0. Children pull ids one at a time through takeNextIsland and
 * record the island being handled with setIsland.
 */
#include "runeplay/states/SGSSubmitIsland.h"

#include "kzlib/KZAnimSprite.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/SGSSubmitIslandWarp.h"
#include "runeplay/world/SPlayerAIState.h"

struct SGSSubmitIsland::Data {
    // A copy: the board's list changes with its next evaluation.
    std::vector<int32_t> reachedIslands;
    size_t nextIsland = 0;
    SMapIsland* island = nullptr;
};

SGSSubmitIsland::SGSSubmitIsland() : pm(std::make_unique<Data>()) {}

SGSSubmitIsland::~SGSSubmitIsland() = default;

bool SGSSubmitIsland::takeNextIsland(int32_t& islandId)
{
    // With ids {4, 7}, calls yield 4, then 7, then false; only onEnter resets the cursor.
    if (pm->nextIsland >= pm->reachedIslands.size())
        return false;
    islandId = pm->reachedIslands[pm->nextIsland++];
    return true;
}

SMapIsland* SGSSubmitIsland::getIsland() const
{
    return pm->island;
}

void SGSSubmitIsland::setIsland(SMapIsland* island)
{
    pm->island = island;
}

const std::vector<int32_t>& SGSSubmitIsland::getReachedIslands() const
{
    return pm->reachedIslands;
}

void SGSSubmitIsland::onEnter()
{
    SGameState* game = CurrentGame();
    if (!game)
        return;
    pm->reachedIslands = game->wordTable->getReachedIslands();
    pm->nextIsland = 0;
    if (const SMapEntity* gate = game->mapState ? game->mapState->getEndEntity() : nullptr; gate && gate->sprite)
        gate->sprite->setAlpha(g_const ? g_const->fullAlpha : 255);
    changeState(std::make_unique<SGSSubmitIslandWarp>(0));
    if (SPlayerAIState* hero = CurrentHero())
        hero->syncPosition();
}
