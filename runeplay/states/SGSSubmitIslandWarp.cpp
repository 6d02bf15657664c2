/*
 * Steps through the chain of reached islands. For each one it unlocks the island and refills the
 * gauge. In adventure mode it then walks or warps the hero to the goal, plays the first
 * conversation and starts the child state for the goal's entity type. That child hands back a warp
 * built with 1, which plays the after-action conversation before taking the next island. Outside
 * adventure mode, a check-point island adds a keyword try, a possible gauge extension and bonus
 * items. When no islands remain, survival mode scrolls the map and the root machine returns to
 * SGSNormal.
 */
#include "runeplay/states/SGSSubmitIslandWarp.h"

#include "kzguilib/KZWindow.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZLog.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/core/SKeywordPuzzle.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/states/FloatingEffects.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/GiveItem.h"
#include "runeplay/states/SGSExit.h"
#include "runeplay/states/SGSNormal.h"
#include "runeplay/states/SGSSubmitIslandFree.h"
#include "runeplay/states/SGSSubmitIslandOrb.h"
#include "runeplay/states/SGSSubmitIslandPet.h"
#include "runeplay/states/SGSSubmitIslandTreasure.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/SPlayerAIState.h"
#include "runeplay/world/SPlayerControlAction.h"
#include "runeplay/world/TMapMessage.h"

namespace
{

constexpr float CHECK_POINT_PAUSE = 2.5f;
constexpr float EFFECT_TIME = 2.5f;
// Orb count given to openKeyword for a check point's keyword.
constexpr int32_t KEYWORD_ORBS = 5;
// Every third check point's keyword is the last chance at it.
constexpr int32_t KEYWORD_TRIES = 3;
constexpr int32_t GAUGE_EXTEND = 100;
constexpr int32_t TIP_KEYWORD = 37;

// Null when there is no island, no goal id (-1) or no map state.
SMapEntity* ActionEntity(const SGameState& game, const SMapIsland* island)
{
    if (!island || island->actionEntityId == -1 || !game.mapState)
        return nullptr;
    return game.mapState->getEntity(island->actionEntityId);
}

// No global state or no puzzle counts as solved, so the keyword steps pass.
bool KeywordSolved()
{
    return !g_state || !g_state->keywordPuzzle || g_state->keywordPuzzle->getMissingLetters().empty();
}

} // namespace

struct SGSSubmitIslandWarp::Data {
    int32_t step = 0;
    int32_t checkPoint = 0;
    // 1 when built by an action state returning control. onEnter then starts at the after-action
    // conversation (-4) instead of the next island (-2).
    int32_t afterAction = 0;
    // Set once the view is sent toward the hero or goal; from then on each update waits for the
    // map to stop scrolling before the step switch.
    int32_t centred = 0;
    // Counts only while checkPoint is set; steps 4 and 6 reset it to time the pauses after them.
    float timer = 0.0f;
    // The check-point island the words reached, whose level begins next.
    int32_t checkPointLevel = -1;
    int32_t checkPointIsland = -1;
};

SGSSubmitIslandWarp::SGSSubmitIslandWarp(int32_t afterAction) : pm(std::make_unique<Data>())
{
    pm->afterAction = afterAction;
}

SGSSubmitIslandWarp::~SGSSubmitIslandWarp() = default;

int32_t SGSSubmitIslandWarp::getStep() const
{
    return pm->step;
}

float SGSSubmitIslandWarp::getTimer() const
{
    return pm->timer;
}

int32_t SGSSubmitIslandWarp::isCheckPoint() const
{
    return pm->checkPoint;
}

void SGSSubmitIslandWarp::onEnter()
{
    pm->step = pm->afterAction ? -4 : -2;
}

void SGSSubmitIslandWarp::nextIsland(float dt)
{
    SGameState* game = CurrentGame();
    int32_t id = -1;
    // No island left: step 3 finishes any check point.
    if (!parent->takeNextIsland(id)) {
        pm->step = 3;
        return;
    }
    SMapIsland* island = game->mapState->findIsland(id);
    parent->setIsland(island);
    // An unknown id is logged and step stays -2, so the next update takes the following island.
    if (!island) {
        KZLog::report(__LINE__, __FILE__, "A word reached island %d, which the map does not have", id);
        return;
    }
    island->locked = 0;
    // Each reached island refills the stamina gauge, and the critical music follows its new
    // percentage.
    if (game->gaugeSprite)
        game->gaugeSprite->refill();
    if (SSoundState* sound = CurrentSoundState(); sound && game->gaugeSprite)
        sound->updateCriticalMusic(game->gaugeSprite->getPercent(), g_const ? g_const->advCriticalGauge : 0);
    (void)dt;

    if (game->mode == GAME_MODE_ADVENTURE) {
        const SMapEntity* entity = ActionEntity(*game, island);
        SPlayerAIState* hero = CurrentHero();
        // A free-island goal with a nonzero typeId starts its action at once, with no walk.
        if (entity && entity->entityType == ENTITY_FREE_ISLAND && entity->typeId != 0) {
            pm->step = 2;
            return;
        }
        // An island without a goal has nothing to walk to: its conversation
        // only.
        if (entity && hero && game->mapState->moveTable) {
            int32_t gx = entity->indexX;
            int32_t gy = entity->indexY;
            // The path search starts from the action point the hero gives for the goal. A hero on
            // that path within LONGEST_WALK walks; any other warps.
            hero->getActionPoint(gx, gy);
            SMoveTable& walk = *game->mapState->moveTable;
            walk.findPaths(gx, gy);
            const int32_t hx = hero->getCellX();
            const int32_t hy = hero->getCellY();
            if (walk.getPathLength(hx, hy) <= LONGEST_WALK && walk.isOnPath(hx, hy))
                hero->walkTo(entity->indexX, entity->indexY);
            else
                hero->walkToAndWarp(entity->indexX, entity->indexY);
        }
        // Step 0 even with no goal: it waits for an idle hero and then runs the first
        // conversation.
        pm->step = 0;
        return;
    }
    // Outside adventure mode there is no walk. A check-point island shows its effect and records
    // its level for the return to normal play.
    if (island->checkPoint != -1) {
        ShowWordEffect(std::make_unique<KZAnimSprite>("wordCheckPoint"), EFFECT_TIME);
        pm->checkPoint = 1;
        pm->checkPointLevel = island->checkPoint;
        pm->checkPointIsland = island->islandId;
        PlayGameSound("voiceCheckPoint");
    }
    pm->step = 2;
}

void SGSSubmitIslandWarp::firstConversation()
{
    const SMapIsland* island = parent->getIsland();
    // Conversation 0 plays before the action and 1 after it; without one, the action starts right
    // away.
    if (IsChosenMapCurrent() && island && TMapMessage::load(*island, 0)) {
        if (SPlayerAIState* hero = CurrentHero())
            hero->stand();
        pm->step = 1;
    } else {
        pm->step = 2;
    }
}

void SGSSubmitIslandWarp::startAction()
{
    SGameState* game = CurrentGame();
    const SMapEntity* entity = ActionEntity(*game, parent->getIsland());
    if (!entity) {
        pm->step = 3;
        return;
    }
    switch (entity->entityType) {
    case ENTITY_END:
        parent->changeState(std::make_unique<SGSExit>());
        return;
    case ENTITY_TREASURE_CHEST:
        parent->changeState(std::make_unique<SGSSubmitIslandTreasure>());
        return;
    case ENTITY_ORB_CHEST:
        parent->changeState(std::make_unique<SGSSubmitIslandOrb>());
        return;
    case ENTITY_PET:
        parent->changeState(std::make_unique<SGSSubmitIslandPet>());
        return;
    case ENTITY_FREE_ISLAND:
        parent->changeState(std::make_unique<SGSSubmitIslandFree>());
        return;
    case ENTITY_DECOR:
    case ENTITY_OFFLAND_ITEM:
    case ENTITY_BEGIN:
        KZ_ASSERT(false, "Invalid action entity type on Island!");
        pm->step = 3;
        return;
    default:
        // Not a goal at all: the island is skipped.
        KZLog::error("An island's goal is of a kind that has no action", __LINE__, __FILE__);
        pm->step = 3;
        return;
    }
}

void SGSSubmitIslandWarp::startKeyword()
{
    SPlayScreen* screen = CurrentPlayScreen();
    KZWindow* window = screen ? screen->keywordWindow() : nullptr;
    SGameState* game = CurrentGame();
    // Without a keyword window or puzzle, the keyword is skipped and step 8 follows.
    if (!window || !g_state->keywordPuzzle) {
        pm->step = 8;
        return;
    }
    // The window's value counts tries at the current keyword. A new keyword is drawn when the last
    // was solved or a third try selected the window. For example, the value runs 1, 2, 3. On 3 the
    // window is selected, the keyword opens as the last chance and the value returns to 0. The
    // next check point then draws a new keyword.
    if (g_state->keywordPuzzle->getMissingLetters().empty() || window->isSelected()) {
        screen->setKeyword(g_state->keywordPuzzle->newKeyword());
        window->setValue(0);
        window->setSelected(false);
    }
    if (game->objectiveSprite)
        game->objectiveSprite->refreshKeyword();
    window->setValue(window->getValue() + 1);
    const bool last = window->getValue() == KEYWORD_TRIES;
    if (last)
        window->setSelected(true);
    screen->openKeyword(KEYWORD_ORBS, last ? 1 : 0);
    if (last)
        window->setValue(0);
    pm->step = 4;
}

void SGSSubmitIslandWarp::onUpdate(float dt)
{
    SGameState* game = CurrentGame();
    SPlayerAIState* hero = CurrentHero();
    if (!game || !game->mapState || !parent || !hero)
        return;
    SPlayScreen* screen = CurrentPlayScreen();
    PMapSprite* map = game->mapSprite;
    const bool busy = hero->getCommandFlag() != 0;
    const bool survival = game->mode == GAME_MODE_SURVIVAL;

    if (pm->checkPoint)
        pm->timer += dt;

    // A busy hero returns from the whole update, holding every later step too.
    if (pm->step == -4 && hero->getState() == PLAYERSTATE_IDLE) {
        if (busy)
            return;
        const SMapIsland* island = parent->getIsland();
        if (IsChosenMapCurrent() && island && TMapMessage::load(*island, 1)) {
            hero->stand();
            pm->step = -3;
        } else {
            pm->step = -2;
        }
    } else if (pm->step == -3 && TMapMessage::showNext()) {
        hero->setIdle();
        pm->step = -2;
    }

    if (pm->step == -2)
        nextIsland(dt);

    const SMapEntity* entity = ActionEntity(*game, parent->getIsland());
    if (pm->step == 0 && hero->getState() == PLAYERSTATE_IDLE) {
        if (busy)
            return;
        firstConversation();
    } else if (pm->step == 1 && TMapMessage::showNext()) {
        hero->setIdle();
        pm->step = 2;
    }

    // A walking hero moves to step -1, whose branch waits for the walk to end; an end gate is
    // marked centred without a scroll.
    if (pm->step == 0 && hero->getState() == PLAYERSTATE_WALK) {
        pm->step = -1;
        if (entity && entity->entityType == ENTITY_END && !pm->centred)
            pm->centred = 1;
    } else if (pm->step == 0 && hero->getState() == PLAYERSTATE_WARP) {
        // During a warp the view follows the hero once, at the warp's phase 1.
        if (!pm->centred && hero->getActionPhase() == 1 && map) {
            map->centerOn(hero->getCellX());
            pm->centred = 1;
        }
    } else if (pm->step == -1) {
        if (busy)
            return;
        if (entity && map)
            map->centerOn(entity->indexX);
        pm->step = 0;
    }

    if (pm->centred && map && map->isScrolling())
        return;

    switch (pm->step) {
    case 0:
        if (hero->getAction() == PLAYERACTION_IDLE && !hero->getCommandFlag())
            firstConversation();
        return;
    case 1:
        if (TMapMessage::showNext()) {
            hero->setIdle();
            pm->step = 2;
        }
        return;
    case 2:
        startAction();
        return;
    case 3:
        // An island without a check point goes straight to the end steps.
        if (!pm->checkPoint) {
            pm->step = 8;
            return;
        }
        if (screen)
            screen->hideCursor();
        // The keyword opens once no keyword window is showing and CHECK_POINT_PAUSE has passed
        // since the check point began. With 2.5 seconds, this leaves the check-point effect its
        // EFFECT_TIME.
        if (!IsShowing(screen ? screen->keywordWindow() : nullptr) && pm->timer > CHECK_POINT_PAUSE)
            startKeyword();
        return;
    case 4: {
        if (IsShowing(screen ? screen->keywordWindow() : nullptr))
            return;
        if (!KeywordSolved()) {
            // A missed keyword gives no gauge and no items, and flags the keyword tip while it is
            // still unread.
            pm->step = 6;
            if (SPlayerProfile* profile = CurrentProfile(); profile && !profile->isItemTipRead(TIP_KEYWORD))
                profile->setTipPending(TIP_KEYWORD, 1);
        } else {
            if (screen && screen->keywordWindow())
                screen->keywordWindow()->setValue(0);
            // A solved keyword extends a gauge that is not at its maximum; step 5 waits
            // CHECK_POINT_PAUSE before adding GAUGE_EXTEND.
            if (game->gaugeSprite && !game->gaugeSprite->isAtMaximum()) {
                ShowWordEffect(std::make_unique<KZAnimSprite>("wordGaugeExtend"), EFFECT_TIME);
                game->gaugeSprite->startExtendFx();
                pm->step = 5;
            } else {
                pm->step = 6;
            }
        }
        pm->timer = 0.0f;
        return;
    }
    case 5:
        if (pm->timer > CHECK_POINT_PAUSE) {
            if (game->gaugeSprite)
                game->gaugeSprite->extend(GAUGE_EXTEND);
            pm->step = 6;
        }
        return;
    case 6:
        if (game->gaugeSprite && game->gaugeSprite->isExtending())
            return;
        if (KeywordSolved()) {
            ShowWordEffect(std::make_unique<KZAnimSprite>("wordBonusItem"), EFFECT_TIME);
            // Each unlocked item comes three times with a full gauge, otherwise twice.
            const int32_t count = game->gaugeSprite && game->gaugeSprite->isAtMaximum() ? 3 : 2;
            if (const SPlayerProfile* profile = CurrentProfile())
                for (int32_t item = 0; item < U_ITEM_COUNT; ++item)
                    if (profile->getAdvUnlockId(item))
                        GiveItem(item, count);
        }
        pm->step = 7;
        pm->timer = 0.0f;
        return;
    case 7:
        // The timer runs on its own while a check point is shown.
        if (pm->timer >= CHECK_POINT_PAUSE)
            pm->step = 8;
        return;
    case 8:
        // Only survival scrolls: a plain island lets autoScroll choose, and a check point scrolls
        // to its island's first column.
        if (survival) {
            if (!pm->checkPoint)
                game->autoScroll();
            else
                game->scrollTo(game->mapState->getIslandFirstColumn(pm->checkPointIsland), true);
        }
        pm->step = 9;
        return;
    case 9:
        if (!map || !map->isScrolling())
            pm->step = 10;
        return;
    case 10: {
        // The survival record is left alone: it holds one earlier game's
        // score, word, time and level together, and game over replaces them
        // all at once when this game scores better.
        if (screen)
            screen->updateCursorTarget();
        pm->step = 11;
        // The machine to change is two levels up, above SGSSubmitIsland's parent. Normal play then
        // begins the check point's survival level, or plain play with -1.
        SStateMachine* root = parent->getParent() ? parent->getParent()->getParent() : nullptr;
        if (root)
            root->changeState(std::make_unique<SGSNormal>(pm->checkPoint ? pm->checkPointLevel : -1));
        return;
    }
    default:
        return;
    }
}
