/*
 * Plays the end of a won map as a state of the game's state machine. onEnter starts the hero's
 * win, lights fires on an end gate, turns the remaining items into points and switches the music.
 * onUpdate then walks pm->step from 0 to 12, and each step waits on a balloon, the hero or an
 * animation before moving on. The steps cover praise, the departure or the freeing of the begin
 * gate's pet, recording the result, closing messages, pet unlocks, a milestone tip and the result
 * screen. The constructor makes a burst emitter that waits stopped under the root sprite and runs
 * only while a pet is freed.
 */
#include "runeplay/states/SGSExit.h"

#include <cstdio>

#include "kzguilib/KZWindow.h"
#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/progress/SMapProgress.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/sprites/PEmitterSprite.h"
#include "runeplay/sprites/PPlayerSprite.h"
#include "runeplay/sprites/PPotOfPetSprite.h"
#include "runeplay/sprites/PTargetCountSprite.h"
#include "runeplay/states/FloatingEffects.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/IslandActionSupport.h"
#include "runeplay/states/PetIndex.h"
#include "runeplay/states/SGSGameTipState.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WMessageBoxWin.h"
#include "runeplay/world/SEmitterDataMgr.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/SPlayerAIState.h"
#include "runeplay/world/SPlayerControlAction.h"
#include "runeplay/world/TMapMessage.h"

namespace
{

constexpr const char* STONE_BURST = "stoneExplode";
constexpr float BURST_REPEAT = 0.5f;
constexpr float GATE_FADE = 1.0f;
constexpr float TIP_DELAY = 3.0f;
constexpr float CROSS_FADE = 0.2f;
constexpr int32_t LAST_OF_WORLD = 7;
constexpr int32_t FOURTH_OF_WORLD = 3;
// Survival maps open with the adventure: one per world, six in all.
constexpr int32_t LAST_SURVIVAL_MAP = 5;
constexpr int32_t WORLDS = 6;

struct Fire {
    const char* fire;
    const char* reflection;
    int32_t fireX;
    int32_t reflectionShift;
};

const SPlayerProfile* ConstProfile()
{
    return CurrentProfile();
}

int32_t CurrentMap()
{
    const SPlayerProfile* profile = ConstProfile();
    return profile ? profile->getCurrentMap(CurrentMode()) : 0;
}

bool IsLastOfWorld(int32_t map)
{
    // A map is the last of its world when its place within the world is 7.
    return map % SGSExit::MAPS_PER_WORLD == LAST_OF_WORLD;
}

int32_t TargetCount(const SGameState& game)
{
    // A missing objective sprite or counter counts as 0 targets. recordResult and step 11 read 0
    // as all targets met.
    return game.objectiveSprite && game.objectiveSprite->targetCount ? game.objectiveSprite->targetCount->getCount()
                                                                     : 0;
}

} // namespace

struct SGSExit::Data {
    // Runs from 0 to 12. At 12 the switch falls to its default and onUpdate does nothing more.
    int32_t step = 0;
    // The root sprite holds the emitter. This pointer is used to place, start and stop it, and
    // finally to kill it.
    PEmitterSprite* emitter = nullptr;
    // This is the result shown on the result screen. recordResult and step 11 fill it.
    SMapProgress record;
    // Counts seconds only in step 10.
    float timer = 0.0f;
};

SGSExit::SGSExit() : pm(std::make_unique<Data>())
{
    // A burst that goes on until stopped, made from a copy: the shared
    // description stays as its other users know it.
    SEmitterDataMgr* descriptions = SEmitterDataMgr::getInstance();
    const SEmitterData* shared = descriptions->getByName(STONE_BURST);
    std::unique_ptr<SEmitterData> burst = shared ? std::make_unique<SEmitterData>(*shared) : nullptr;
    descriptions->release(STONE_BURST);
    if (burst) {
        // With -1 particles and a repeat every BURST_REPEAT seconds, the burst goes on until
        // stopEmitting is called.
        burst->particleCount = -1;
        burst->repeatDelay = BURST_REPEAT;
    }
    auto emitter = std::make_unique<PEmitterSprite>(burst.get());
    emitter->show();
    // The emitter is stopped at once. Step 1 places it and starts it only when a pet is freed.
    emitter->stopEmitting();
    // The root sprite takes the emitter, and the pointer addChild returns is what pm keeps.
    pm->emitter = KZWindowSystem::getInstance()->getRootSprite()->addChild(std::move(emitter), 0);
}

SGSExit::~SGSExit()
{
    // An endless burst never ends by itself.
    if (pm->emitter && KZWindowSystem::getLiveInstance())
        pm->emitter->kill();
}

int32_t SGSExit::getStep() const
{
    return pm->step;
}

const SMapProgress& SGSExit::getRecord() const
{
    return pm->record;
}

PEmitterSprite* SGSExit::getEmitter() const
{
    return pm->emitter;
}

const char* SGSExit::praiseFor(int32_t score)
{
    // Scores are compared with <, so 500 already takes the second text, and 5000 or more takes the
    // last.
    if (score < 500)
        return "Pello:\n Nice job!";
    if (score < 1000)
        return "Pello:\n Great job!";
    if (score < 2500)
        return "Pello:\n Wonderful job!";
    if (score < 5000)
        return "Pello:\n Fantastic job!!";
    return "Pello:\n Amazing job!!!";
}

int32_t SGSExit::milestoneTip(int32_t map)
{
    // Only these map numbers bring a tip. Any other map gives -1, and step 10 then shows nothing.
    switch (map) {
    case 1:
        return 42;
    case 7:
        return 30;
    case 15:
        return 31;
    case 23:
        return 32;
    case 31:
        return 33;
    case 39:
        return 34;
    default:
        return -1;
    }
}

void SGSExit::setGateOnFire()
{
    SGameState* game = CurrentGame();
    SPlayerAIState* hero = CurrentHero();
    if (!game || !hero || !game->mapState)
        return;
    // The fire goes on the goal of the island the hero stands on, and only when that goal is an
    // end gate with a picture.
    const SMapEntity* gate = IslandGoal(game->mapState->getIslandAt(hero->getCellX(), hero->getCellY()));
    if (!gate || gate->entityType != ENTITY_END || !gate->sprite)
        return;
    KZAnimSprite* gateSprite = gate->sprite;
    // The fires take the hero sprite's clip rectangle, or an empty KZRect when the hero has no
    // sprite.
    const KZRect clip = hero->sprite ? hero->sprite->getClipRect() : KZRect{};
    static constexpr Fire FIRES[2] = {{"Begin&EndGateFire", "gateFireReflect", 50, -5},
                                      {"Begin&EndGateFire", "gateFireReflect", 153, 0}};
    for (const Fire& spec : FIRES) {
        auto fire = std::make_unique<KZAnimSprite>(spec.fire);
        fire->setFollowParentMove(1);
        fire->show();
        // The fire's bottom lands 78 pixels below the gate's top, and its right edge lands fireX
        // pixels right of the gate's left edge. With the gate at x 300 and a fire 40 wide, the
        // first fire starts at 310.
        fire->setPosition(gateSprite->getX() - fire->getWidth() + spec.fireX,
                          gateSprite->getY() - fire->getHeight() + 78);
        fire->setClipRect(clip);
        auto reflection = std::make_unique<KZAnimSprite>(spec.reflection);
        reflection->show();
        // The reflection starts one pixel below the fire's bottom edge, shifted 5 pixels left for
        // the first fire. As a child of the fire it moves with it.
        reflection->setPosition(fire->getX() + spec.reflectionShift, fire->getY() + fire->getHeight() + 1);
        fire->addChild(std::move(reflection), 0);
        gateSprite->addChild(std::move(fire), 0);
    }
}

void SGSExit::turnItemsIntoPoints()
{
    SGameState* game = CurrentGame();
    SPlayScreen* screen = CurrentPlayScreen();
    if (!game || !screen)
        return;
    int32_t items = 0;
    // Every item button is emptied whatever its count, so leftover items are spent here.
    for (int32_t kind = 0; kind < U_ITEM_COUNT; ++kind) {
        if (WButtonWin* button = screen->itemButton(kind)) {
            items += button->getCount();
            button->setCount(0);
        }
    }
    const int32_t bonus = ITEM_BONUS * items;
    // No items means no bonus: no text, no score and no sound.
    if (bonus <= 0)
        return;
    char text[48];
    // The 48-byte buffer holds the text, and snprintf cuts anything longer.
    std::snprintf(text, sizeof text, "Remaining items bonus  %d", bonus);
    // Without constants the text opens at (100, 50) instead of 100 and 50 past the map's corner.
    ShowFloatingText(g_const ? g_const->mapPosX + 100 : 100, g_const ? g_const->mapPosY + 50 : 50, "txtSubmitedItem",
                     text);
    if (PScoreSprite* score = game->scoreSprite) {
        score->addScore(bonus, 0);
        // The "+bonus" rises at the score sprite's right edge.
        ShowPointsText(score->getX() + score->getWidth(), score->getY(), "txtSubmited", bonus);
    }
    PlayGameSound("gameGetItem");
}

void SGSExit::onEnter()
{
    // The step is reset on every entry, so the walk always starts from the praise.
    pm->step = 0;
    if (SPlayerAIState* hero = CurrentHero())
        hero->startWin();
    setGateOnFire();
    turnItemsIntoPoints();
    if (SSoundState* sound = CurrentSoundState()) {
        sound->playRebriefMusic();
        sound->stopWorldMusic();
    }
}

void SGSExit::recordResult()
{
    SGameState* game = CurrentGame();
    SPlayScreen* screen = CurrentPlayScreen();
    SPlayerProfile* profile = CurrentProfile();
    const int32_t mode = CurrentMode();
    const int32_t map = CurrentMap();
    const int32_t score = game && game->scoreSprite ? game->scoreSprite->getRealScore() : 0;
    auto update = [&](SMapProgress& record) {
        // Only a higher score replaces a record. An equal score keeps the old longest word and
        // time.
        if (score <= record.totalScore)
            return;
        record.longestWord = screen ? screen->getLongestWord() : std::string();
        record.mapId = map;
        record.totalScore = score;
        record.usedTime = game ? game->usedTime : 0.0f;
    };
    // The record names its map whatever the score, so a play without points
    // is still filed under its map.
    pm->record.mapId = map;
    update(pm->record);
    if (!profile)
        return;
    // A map inside the stored list updates its entry in place. A map past the list appends this
    // play's record, which already names the map.
    if (map < profile->getMapRecordCount(mode)) {
        if (SMapProgress* stored = profile->getMapRecord(map, mode))
            update(*stored);
    } else {
        profile->addMapRecord(pm->record, mode);
    }
    // This is the survival map that the adventure map opens, up to LAST_SURVIVAL_MAP. For example,
    // with 3 survival records (maps 0 to 2), a result of 3 becomes the current survival map and
    // gets an empty record. A result of 2 changes nothing.
    const int32_t survivalMap = (map + 2) / MAPS_PER_WORLD;
    if (survivalMap <= LAST_SURVIVAL_MAP && survivalMap > profile->getMapRecordCount(GAME_MODE_SURVIVAL) - 1) {
        profile->setCurrentMapId(survivalMap, GAME_MODE_SURVIVAL);
        SMapProgress opened;
        opened.mapId = survivalMap;
        profile->addMapRecord(opened, GAME_MODE_SURVIVAL);
    }
    if (mode == GAME_MODE_ADVENTURE && game && game->mapState) {
        const int32_t objective = game->mapState->mapObjectiveType;
        // Keyword maps count as complete on leaving. Other maps count only when no targets are
        // left.
        const bool done = objective == MAP_OBJ_KEYWORD || TargetCount(*game) == 0;
        if (done && !profile->isMapComplete(map))
            profile->setMapComplete(1, map);
    }
    // The profile is saved at every exit, whether or not anything changed.
    if (g_state->profileMgr)
        g_state->profileMgr->saveProfile();
}

void SGSExit::unlockWorldPets()
{
    SPlayerProfile* profile = CurrentProfile();
    SPlayScreen* screen = CurrentPlayScreen();
    if (!profile)
        return;
    const int32_t records = profile->getMapRecordCount(GAME_MODE_ADVENTURE);
    for (int32_t world = 0; world < WORLDS; ++world) {
        int32_t complete = 0;
        // Only maps inside the stored adventure list are counted, so a world with missing records
        // cannot reach MAPS_PER_WORLD.
        for (int32_t i = world * MAPS_PER_WORLD; i < (world + 1) * MAPS_PER_WORLD && i < records; ++i)
            complete += profile->isMapComplete(i) ? 1 : 0;
        // A world already unlocked is skipped, so each world's pet is unlocked and saved once.
        if (complete < MAPS_PER_WORLD || profile->getPetUnlock(world))
            continue;
        profile->setPetUnlock(world, 1);
        if (screen && screen->resultScreen())
            screen->resultScreen()->setSelected(true);
        if (g_state->profileMgr)
            g_state->profileMgr->saveUnlocks();
    }
}

void SGSExit::onUpdate(float dt)
{
    SGameState* game = CurrentGame();
    SPlayerAIState* hero = CurrentHero();
    if (!game || !hero || !game->mapState)
        return;
    SMapState& mapState = *game->mapState;
    SPlayScreen* screen = CurrentPlayScreen();
    SMapEntity* beginGate = mapState.getBeginEntity();
    const bool keywordMap = mapState.mapObjectiveType == MAP_OBJ_KEYWORD;
    const int32_t map = CurrentMap();

    switch (pm->step) {
    case 0:
        // The praise follows the real score, which is 0 without a score sprite.
        ShowBalloon(praiseFor(game->scoreSprite ? game->scoreSprite->getRealScore() : 0));
        pm->step = 1;
        return;
    case 1:
        // Waits until the praise is closed and the hero's action is back to idle.
        if (IsMessageBoxOpen() || hero->getAction() != PLAYERACTION_IDLE)
            return;
        if (!keywordMap) {
            // Any map that is not won by its keyword is left through its end
            // gate: from the cell beside it, as the gate itself is no ground.
            int32_t x = hero->getCellX() + 1;
            int32_t y = hero->getCellY();
            if (const SMapEntity* gate = mapState.getEndEntity()) {
                x = gate->indexX;
                y = gate->indexY;
                // findApproachCell moves (x, y) from the gate to the cell from which it is
                // approached.
                mapState.findApproachCell(x, y);
            }
            // Exit maps jump straight to step 4, skipping the pet rescue of steps 2 and 3.
            hero->startDeparture(x, y);
            pm->step = 4;
            return;
        }
        // Only the last map of a world shows the rescue balloon and burst. Other keyword maps go
        // to step 2 without them.
        if (IsLastOfWorld(map) && beginGate) {
            ShowBalloon(" Pello :\n\n  Ay..Yaa....");
            hero->startHelpPet(beginGate->indexX, beginGate->indexY);
            if (pm->emitter && beginGate->sprite) {
                const KZSprite* gate = beginGate->sprite;
                // The burst is centred on the gate, then moved 20 pixels left.
                pm->emitter->setPosition(gate->getX() + gate->getWidth() / 2 - pm->emitter->getWidth() / 2 - 20,
                                         gate->getY() + gate->getHeight() / 2 - pm->emitter->getHeight() / 2);
                pm->emitter->startEmitting();
            }
        }
        pm->step = 2;
        return;
    case 2:
        if (IsMessageBoxOpen())
            return;
        // The pot is released here, and step 3 waits while it is animating.
        if (beginGate && beginGate->potSprite)
            beginGate->potSprite->release();
        hero->setIdle();
        pm->step = 3;
        return;
    case 3:
        if (beginGate && beginGate->potSprite && beginGate->potSprite->isAnimating())
            return;
        if (pm->emitter)
            pm->emitter->stopEmitting();
        // The gate shows again except on the fourth map of a world, and then only on the chosen
        // map's play or on a world's last map.
        if (map % MAPS_PER_WORLD != FOURTH_OF_WORLD && (IsChosenMapCurrent() || IsLastOfWorld(map)) && beginGate &&
            beginGate->sprite) {
            beginGate->sprite->show();
            // Alpha is set to full before fadeIn, or to 255 without constants.
            beginGate->sprite->setAlpha(g_const ? g_const->fullAlpha : 255);
            beginGate->sprite->fadeIn(GATE_FADE);
        }
        pm->step = 4;
        return;
    case 4:
        // The step moves on right away, so the result is recorded a single time.
        recordResult();
        pm->step = 5;
        return;
    case 5: {
        if (hero->getCommandFlag())
            return;
        hero->stand();
        const SMapIsland* gateIsland = beginGate ? mapState.getIslandAt(beginGate->indexX, beginGate->indexY) : nullptr;
        // The island's closing messages (set 1; SGSBegin loads set 0) play only when the chosen
        // map is the current one.
        if (IsChosenMapCurrent() && gateIsland && TMapMessage::load(*gateIsland, 1)) {
            pm->step = 6;
            return;
        }
        if (IsLastOfWorld(map)) {
            const SMapIsland* here = mapState.getIslandAt(hero->getCellX(), hero->getCellY());
            char text[128];
            // Without an island under the hero, the name in the balloon is empty.
            std::snprintf(text, sizeof text, " %s :\n\n  Thanks.",
                          here ? TMapMessage::getIslandPetName(*here).c_str() : "");
            ShowBalloon(text);
        }
        pm->step = 7;
        return;
    }
    case 6:
        // showNext answers true once the last message is done.
        if (TMapMessage::showNext()) {
            hero->setIdle();
            pm->step = 7;
        }
        return;
    case 7: {
        if (IsMessageBoxOpen())
            return;
        // Only a keyword map frees the pet of its begin gate (steps 1 to 3);
        // an exit map leaves through a gate whose pet is still in its pot.
        const int32_t pet =
            keywordMap && beginGate ? GetPetIndex(beginGate->entityType, beginGate->typeId) : -1;
        SPlayerProfile* profile = CurrentProfile();
        // A pet that is already unlocked shows no info box. Unlocks are saved either way.
        if (pet != -1 && profile && !profile->getPetTypeUnlock(pet)) {
            profile->setPetTypeUnlock(pet, 1);
            if (WMessageBoxWin* box = CurrentMessageBox())
                box->showPetInfo(HeroX(), HeroY(), pet);
        }
        if (g_state->profileMgr)
            g_state->profileMgr->saveUnlocks();
        pm->step = 8;
        return;
    }
    case 8:
        // Only a keyword map has a begin gate to take away before leaving. Exit maps already set
        // off in step 1 and go on to the tip wait.
        if (keywordMap) {
            if (beginGate && beginGate->sprite)
                beginGate->sprite->fadeAndHide(GATE_FADE);
            if (beginGate && beginGate->potSprite)
                beginGate->potSprite->stopSoundLoop();
            pm->step = 9;
        } else {
            pm->step = 10;
        }
        return;
    case 9:
        // Waits until fadeAndHide has hidden the gate.
        if (beginGate && beginGate->sprite && beginGate->sprite->isVisible())
            return;
        // The hero leaves towards the cell to its right.
        hero->startDeparture(hero->getCellX() + 1, hero->getCellY());
        pm->step = 10;
        return;
    case 10: {
        if (hero->getCommandFlag())
            return;
        // The timer counts only once the hero's last command has ended, so the tip comes three
        // seconds after the departure finishes.
        pm->timer += dt;
        if (pm->timer <= TIP_DELAY)
            return;
        const int32_t tip = milestoneTip(map);
        const SPlayerProfile* profile = ConstProfile();
        // A milestone tip is shown only while it is unread.
        if (tip != -1 && profile && !profile->isItemTipRead(tip))
            SGSGameTipState::showTipOnMap(tip);
        pm->step = 11;
        return;
    }
    case 11:
        if (IsMessageBoxOpen())
            return;
        KZScreen::beginTransition(CROSS_FADE);
        // The complete flag records whether all targets were met at the moment of leaving.
        pm->record.complete = TargetCount(*game) == 0 ? 1 : 0;
        // Step 12 is past every case, so onUpdate does nothing more.
        pm->step = 12;
        if (screen)
            screen->setResultText(pm->record, CurrentMode());
        // World pets are checked after this play's record has been saved, so a newly completed map
        // counts.
        unlockWorldPets();
        return;
    default:
        return;
    }
}
