#include "runeplay/states/SGSBegin.h"

#include "kzguilib/KZWindow.h"
#include "kzlib/KZAnimSprite.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/states/FloatingEffects.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/SGSNormal.h"
#include "runeplay/world/SPlayerAIState.h"
#include "runeplay/world/TMapMessage.h"

namespace
{

constexpr int32_t STONE_GATE = 7;
constexpr float ARRIVAL_DELAY = 2.0f;
constexpr float SBOOKY_LAUGH = 3.55f;
constexpr float WORD_EFFECT_TIME = 2.0f;
constexpr float GATE_FADE = 0.5f;
constexpr float EXPLOSION_FADE = 0.2f;
// The stone's top flying apart over the stump it leaves.
constexpr const char* STONE_GATE_BREAK = "stoneGateBreak";
constexpr float BREAK_FADE = 0.3f;

// The step after the hand-over to normal play: nothing more.
constexpr int32_t STEP_DONE = 9;

// A child of the gate's picture centred on it, played once and killed after
// a fade.
void AddCentredOnce(KZAnimSprite& gate, std::unique_ptr<KZAnimSprite> sprite, float fade)
{
    sprite->show();
    sprite->setPosition(gate.getX() + gate.getWidth() / 2 - sprite->getWidth() / 2,
                        gate.getY() + gate.getHeight() / 2 - sprite->getHeight() / 2);
    sprite->fadeOutAndKill(fade, 0);
    sprite->setLoops(1);
    gate.addChild(std::move(sprite), 0);
}

} // namespace

struct SGSBegin::Data {
    float timer = 0.0f;
    int32_t step = 0;
    int32_t mode = 0;
    // The stone gate broke: its picture held this many children before.
    bool broke = false;
    size_t gateChildren = 0;
};

SGSBegin::SGSBegin(int32_t mode) : pm(std::make_unique<Data>())
{
    pm->mode = mode;
}

SGSBegin::~SGSBegin() = default;

int32_t SGSBegin::getStep() const
{
    return pm->step;
}

void SGSBegin::placeCursorAtStart()
{
    SGameState* game = CurrentGame();
    SPlayScreen* screen = CurrentPlayScreen();
    if (!game || !game->mapState || !screen)
        return;
    const int32_t start = game->mapState->getStartEntityId();
    if (start == -1)
        return;
    if (const SMapEntity* marker = game->mapState->getEntity(start)) {
        screen->setCursor(marker->indexX, marker->indexY, 1);
        screen->updateCursorTarget();
    }
}

void SGSBegin::onUpdate(float dt)
{
    SGameState* game = CurrentGame();
    SPlayerAIState* hero = CurrentHero();
    if (!game || !hero || !game->mapState)
        return;
    SMapEntity* gate = game->mapState->getBeginEntity();
    const bool firstPlay = IsChosenMapCurrent();
    const bool stoneGate = gate && gate->typeId == STONE_GATE;
    SPlayScreen* screen = CurrentPlayScreen();
    hero->update(dt, 0);

    switch (pm->step) {
    case 0:
        if (pm->timer < ARRIVAL_DELAY) {
            pm->timer += dt;
            return;
        }
        pm->timer = 0.0f;
        if (screen && screen->sliderBar())
            screen->sliderBar()->disable();
        hero->startArrival(-1, -1);
        if (pm->mode == GAME_MODE_ADVENTURE && CurrentSoundState())
            CurrentSoundState()->playPortalOpen();
        placeCursorAtStart();
        pm->step = 1;
        return;
    case 1:
        if (hero->getCommandFlag())
            return;
        if (firstPlay && stoneGate && gate->sprite) {
            // The stone breaks: its picture stops on the stump (its first
            // frame) while the top flies apart in a picture of its own, under
            // the burst. The gate is shown already and stays at full strength:
            // a fade-in from nothing would take the stone away in the frame
            // it breaks and dim the burst, which is drawn at the gate's alpha.
            KZAnimSprite* gateSprite = gate->sprite;
            pm->broke = true;
            pm->gateChildren = gateSprite->getChildCount();
            gateSprite->stop();
            gateSprite->rewind();
            AddCentredOnce(*gateSprite, std::make_unique<KZAnimSprite>(STONE_GATE_BREAK), BREAK_FADE);
            AddCentredOnce(*gateSprite, std::make_unique<KZAnimSprite>("stoneExplode"), EXPLOSION_FADE);
            gateSprite->show();
            PlayGameSound("stoneBomb");
        }
        pm->step = 2;
        [[fallthrough]];
    case 2: {
        if (hero->getState() != PLAYERSTATE_IDLE || hero->getCommandFlag())
            return;
        const SMapIsland* island = gate ? game->mapState->getIslandAt(gate->indexX, gate->indexY) : nullptr;
        if (firstPlay && island && TMapMessage::load(*island, 0)) {
            hero->stand();
            pm->step = 3;
        } else {
            pm->step = 4;
        }
        return;
    }
    case 3:
        if (TMapMessage::showNext()) {
            hero->setIdle();
            pm->step = 4;
        }
        return;
    case 4:
        // The stone goes once it has been seen breaking: a player who closes
        // the island's balloons at once would see it fade with its burst.
        if (pm->broke && gate && gate->sprite && gate->sprite->getChildCount() > pm->gateChildren)
            return;
        pm->timer = 0.0f;
        if (stoneGate && gate->sprite)
            gate->sprite->fadeAndHide(GATE_FADE);
        pm->step = game->mapState->animateSbookies(0) ? 5 : 6;
        return;
    case 5:
        pm->timer += dt;
        if (pm->timer > SBOOKY_LAUGH)
            pm->step = 6;
        return;
    case 6:
        if (CurrentSoundState())
            CurrentSoundState()->stopPortalOpen();
        ShowWordEffect(std::make_unique<KZAnimSprite>("wordReady"), WORD_EFFECT_TIME);
        PlayGameSound("voiceReady");
        pm->step = 7;
        pm->timer = 0.0f;
        return;
    case 7:
        if (pm->timer >= WORD_EFFECT_TIME) {
            pm->step = 8;
            ShowWordEffect(std::make_unique<KZAnimSprite>("wordGo"), WORD_EFFECT_TIME);
            PlayGameSound("voiceGo");
        } else {
            pm->timer += dt;
        }
        return;
    case 8:
        pm->step = STEP_DONE;
        game->stateMachine.changeState(std::make_unique<SGSNormal>(-1));
        return;
    default:
        return;
    }
}
