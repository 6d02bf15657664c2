/*
 * Opens an orb chest and spends its orbs on the keyword puzzle. The chest plays, the orbs are
 * shown as a found item, and the keyword window opens with the island's orb count. When the window
 * closes, the orbs come off the objective's target counter. A solved keyword sends the hero to the
 * begin gate and ends with SGSExit. An unsolved keyword with no orbs left shows a warning, turns
 * on critical music and leads to game over. Otherwise the remaining count is shown and a warp
 * state built with 1 takes over.
 */
#include "runeplay/states/SGSSubmitIslandOrb.h"

#include <algorithm>
#include <cstdio>

#include "kzguilib/KZWindow.h"
#include "kzlib/KZAnimSprite.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/core/SKeywordPuzzle.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/sprites/PTargetCountSprite.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/IslandActionSupport.h"
#include "runeplay/states/SGSExit.h"
#include "runeplay/states/SGSGameOver.h"
#include "runeplay/states/SGSSubmitIslandWarp.h"
#include "runeplay/world/SMapEntity.h"
#include "runeplay/world/SMapIsland.h"
#include "runeplay/world/SPlayerAIState.h"

namespace
{

// Null when no game or objective sprite exists; the steps then treat the count as zero.
PTargetCountSprite* TargetCounter()
{
    SGameState* game = CurrentGame();
    return game && game->objectiveSprite ? game->objectiveSprite->targetCount : nullptr;
}

bool KeywordWindowOpen()
{
    SPlayScreen* screen = CurrentPlayScreen();
    return IsShowing(screen ? screen->keywordWindow() : nullptr);
}

} // namespace

struct SGSSubmitIslandOrb::Data {
    int32_t step = -1;
    PMessageItemCounts foundItems;
};

SGSSubmitIslandOrb::SGSSubmitIslandOrb() : pm(std::make_unique<Data>()) {}

SGSSubmitIslandOrb::~SGSSubmitIslandOrb() = default;

int32_t SGSSubmitIslandOrb::getStep() const
{
    return pm->step;
}

void SGSSubmitIslandOrb::onUpdate(float dt)
{
    SGameState* game = CurrentGame();
    SPlayerAIState* hero = CurrentHero();
    if (!parent || !game || !hero)
        return;
    const SMapIsland* island = parent->getIsland();
    const int32_t orbs = island ? island->orbCount : 0;
    SMapEntity* chest = IslandGoal(island);
    KZAnimSprite* sprite = chest ? chest->sprite : nullptr;
    PTargetCountSprite* counter = TargetCounter();

    switch (pm->step) {
    case -1:
        if (sprite)
            sprite->play();
        PlayGameSound("actionOpenChest");
        pm->foundItems.effect[EF_ITEM_ORB] = orbs;
        pm->step = 0;
        return;
    case 0:
        if (sprite && !IsChestOpen(*sprite))
            return;
        ShowFoundItems(pm->foundItems);
        pm->step = 1;
        // Once the chest is open, the same update goes on to wait for the found-item message.
        [[fallthrough]];
    case 1: {
        if (IsMessageBoxOpen())
            return;
        // True when the island's orbs match the counter, so these are the last; e.g. counter 3 and
        // 3 orbs.
        const bool last = counter && counter->getCount() == orbs;
        if (SPlayScreen* screen = CurrentPlayScreen())
            screen->openKeyword(orbs, last ? 1 : 0);
        pm->step = 2;
        return;
    }
    case 2: {
        if (KeywordWindowOpen())
            return;
        BurstChest(sprite);
        // Orbs never run below none, whatever the map's counts say.
        const int32_t remaining = std::max(0, (counter ? counter->getCount() : 0) - orbs);
        if (counter)
            counter->setCount(remaining);
        // A map without a keyword puzzle counts as solved.
        const bool solved = !g_state->keywordPuzzle || g_state->keywordPuzzle->getMissingLetters().empty();
        if (solved) {
            if (const SMapEntity* gate = game->mapState->getBeginEntity())
                hero->walkToAndWarp(gate->indexX, gate->indexY);
            pm->step = 4;
        } else if (remaining == 0) {
            hero->update(dt, 1);
            ShowBalloon("\nNo Orbs Remaining !!!\n");
            if (SSoundState* sound = CurrentSoundState())
                sound->playCriticalMusic();
            pm->step = 3;
        } else {
            char text[40];
            // Shows the counter after setCount, so the number left; e.g. 5 less 2 orbs shows 3.
            std::snprintf(text, sizeof text, "\nOrbs Remaining : %d", counter ? counter->getCount() : 0);
            ShowBalloon(text);
            pm->step = 6;
        }
        return;
    }
    case 3:
        if (IsMessageBoxOpen())
            return;
        pm->step = 7;
        // Game over replaces the state of the machine above the submit chain, two levels up from
        // here.
        if (SGSSubmitPre* chain = parent->getParent(); chain && chain->getParent())
            chain->getParent()->changeState(std::make_unique<SGSGameOver>());
        return;
    case 4: {
        // A short way home may end before the warp's turn is seen.
        const bool turning = hero->getState() == PLAYERSTATE_WARP && hero->getActionPhase() == 1;
        // Waits while the hero still has a command, unless it has reached the turning phase of a
        // warp.
        if (!turning && hero->getCommandFlag())
            return;
        if (const SMapEntity* gate = game->mapState->getBeginEntity(); gate && game->mapSprite)
            game->mapSprite->centerOn(gate->indexX);
        pm->step = 5;
        return;
    }
    case 5:
        if ((game->mapSprite && game->mapSprite->isScrolling()) || hero->getCommandFlag())
            return;
        pm->step = 7;
        parent->changeState(std::make_unique<SGSExit>());
        return;
    case 6:
        if (IsMessageBoxOpen())
            return;
        // Step 7 is set before each hand-over so later updates fall to the default and do nothing.
        pm->step = 7;
        parent->changeState(std::make_unique<SGSSubmitIslandWarp>(1));
        return;
    default:
        return;
    }
}
