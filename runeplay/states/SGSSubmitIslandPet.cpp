/*
 * Frees an island's pet. The hero starts helping and, after a two-second countdown, an explosion
 * plays on the jar, or on the pet's picture when it has no jar, and the jar is released. The pet's
 * name and thanks show in a balloon. After it closes, the island's items are drawn and shown. A
 * pet type is unlocked the first time it is freed, and the unlocks are saved. Last, a broken-orb
 * emitter plays and the goal entity is removed. An exit-objective count drops by one, the items
 * are given and a warp state built with 1 takes over.
 */
#include "runeplay/states/SGSSubmitIslandPet.h"

#include "kzlib/KZAnimSprite.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/sprites/PEmitterSprite.h"
#include "runeplay/sprites/PPotOfPetSprite.h"
#include "runeplay/sprites/PTargetCountSprite.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/IslandActionSupport.h"
#include "runeplay/states/PetIndex.h"
#include "runeplay/states/SGSSubmitIslandWarp.h"
#include "runeplay/windows/WMessageBoxWin.h"
#include "runeplay/world/SMapEntity.h"
#include "runeplay/world/SMapIsland.h"
#include "runeplay/world/SPlayerAIState.h"
#include "runeplay/world/TMapMessage.h"

namespace
{

// Over the jar's own pictures (the jar and its seal).
constexpr int32_t EFFECT_Z = 2;

} // namespace

struct SGSSubmitIslandPet::Data {
    PMessageItemCounts foundItems;
    int32_t step = 0;
    // Seconds of the hero's help before the jar opens, counted down in step 1.
    float timer = 2.0f;
};

SGSSubmitIslandPet::SGSSubmitIslandPet() : pm(std::make_unique<Data>()) {}

SGSSubmitIslandPet::~SGSSubmitIslandPet() = default;

int32_t SGSSubmitIslandPet::getStep() const
{
    return pm->step;
}

void SGSSubmitIslandPet::onUpdate(float dt)
{
    SGameState* game = CurrentGame();
    SPlayerAIState* hero = CurrentHero();
    if (!parent || !game || !hero)
        return;
    const SMapIsland* island = parent->getIsland();
    SMapEntity* pet = IslandGoal(island);
    KZAnimSprite* sprite = pet ? pet->sprite : nullptr;
    PPotOfPetSprite* pot = pet ? pet->potSprite : nullptr;
    // The effects go with the jar, which stays on the map; with the pet's
    // picture for a pet without one.
    KZSprite* holder = pot ? static_cast<KZSprite*>(pot) : sprite;

    // The steps are chained ifs, so one update can run step 0 into step 1, and step 1 into step 2.
    if (pm->step == 0) {
        hero->startHelpPet(-1, -1);
        pm->step = 1;
    }
    if (pm->step == 1) {
        pm->timer -= dt;
        if (pm->timer > 0.0f)
            return;
        // The jar's release shows the pet leaping out and vanishing, as the
        // keyword map's pet does: its own picture is not stood in the open
        // jar while it says thanks.
        if (sprite && holder) {
            auto blast = std::make_unique<KZAnimSprite>("stoneExplode");
            PlayGameSound("stoneBomb");
            blast->setFollowParentMove(1);
            blast->setPosition(sprite->getX() - 3, sprite->getY() - 5);
            PlayOnceOverMap(*blast);
            blast->show();
            holder->addChild(std::move(blast), EFFECT_Z);
        }
        if (pot) {
            pot->release();
        } else if (sprite) {
            // A pet without a jar has only its picture to show it free.
            sprite->show();
            sprite->play();
        }
        pm->step = 2;
    }
    if (pm->step == 2) {
        const std::string name = island ? TMapMessage::getIslandPetName(*island) : std::string();
        const std::string thanks = island ? TMapMessage::getPetThanks(*island) : std::string();
        ShowBalloon(name + ":\n  " + thanks);
        hero->stand();
        pm->step = 3;
        return;
    }
    // Steps 3 to 5 wait here for the thanks balloon and each later box to close.
    if (IsMessageBoxOpen())
        return;
    if (pm->step == 3) {
        if (island)
            DrawIslandItems(*island, pm->foundItems);
        ShowFoundItems(pm->foundItems);
        pm->step = 4;
    } else if (pm->step == 4) {
        const int32_t number = pet ? GetPetIndex(pet->entityType, pet->typeId) : -1;
        SPlayerProfile* profile = CurrentProfile();
        // Only a type not yet unlocked gets the info box, so each pet type shows it once;
        // saveUnlocks below runs either way.
        if (profile && number != -1 && !profile->getPetTypeUnlock(number)) {
            profile->setPetTypeUnlock(number, 1);
            if (WMessageBoxWin* box = CurrentMessageBox())
                box->showPetInfo(HeroX(), HeroY(), number);
        }
        if (g_state->profileMgr)
            g_state->profileMgr->saveUnlocks();
        pm->step = 5;
    } else if (pm->step == 5) {
        if (holder && g_const && game->mapSprite) {
            auto broken = std::make_unique<PEmitterSprite>(std::string("brokeOrb"));
            broken->show();
            // Map cell to screen position. With indexX 12, scroll column 10, blockWidth 32,
            // mapPosX 8 and scroll offset 5, x = 2 * 32 + 8 - 5 = 67. With indexY 3, blockHeight
            // 32 and mapPosY 40, y = 3 * 32 + 40 = 136.
            broken->setPosition((pet->indexX - game->mapSprite->getScrollColumn()) * g_const->blockWidth +
                                    g_const->mapPosX - game->mapSprite->getScrollOffset(),
                                pet->indexY * g_const->blockHeight + g_const->mapPosY);
            holder->addChild(std::move(broken), EFFECT_Z);
        }
        if (pot)
            pot->stopSoundLoop();
        if (island && island->actionEntityId != -1)
            game->mapState->removeEntity(island->actionEntityId);
        // Only an exit-objective map counts a freed pet toward its target.
        if (game->mapState->mapObjectiveType == MAP_OBJ_EXIT && game->objectiveSprite &&
            game->objectiveSprite->targetCount)
            game->objectiveSprite->targetCount->setCount(game->objectiveSprite->targetCount->getCount() - 1);
        GiveFoundItems(pm->foundItems);
        hero->setIdle();
        // Step 6 before the hand-over leaves later updates with no matching step.
        pm->step = 6;
        parent->changeState(std::make_unique<SGSSubmitIslandWarp>(1));
    }
}
