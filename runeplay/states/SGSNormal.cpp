#include "runeplay/states/SGSNormal.h"

#include <utility>

#include "kzguilib/KZWindow.h"
#include "kzlib/KZRandom.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/SGSGameOver.h"
#include "runeplay/states/SGSGameTipState.h"
#include "runeplay/states/SGSSurvivalBegin.h"
#include "runeplay/world/SPlayerAIState.h"

namespace
{

constexpr int32_t TIP_SUBMIT = 43;
constexpr int32_t TIP_CAN_SUBMIT = 4;
constexpr int32_t TIP_SURVIVAL = 37;
constexpr int32_t TIP_CRITICAL = 21;

float NextSbookyTime()
{
    return 5.0f + static_cast<float>(KZRandom::next(10));
}

} // namespace

struct SGSNormal::Data {
    int32_t survivalLevel = -1;
    float sbookyTimer = 0.0f;
};

SGSNormal::SGSNormal(int32_t survivalLevel) : pm(std::make_unique<Data>())
{
    pm->survivalLevel = survivalLevel;
    pm->sbookyTimer = NextSbookyTime();
}

SGSNormal::~SGSNormal() = default;

float SGSNormal::getSbookyTimer() const
{
    return pm->sbookyTimer;
}

void SGSNormal::onEnter()
{
    SGameState* game = CurrentGame();
    if (!game)
        return;
    // A level that a state standing in for the announcing one kept.
    if (pm->survivalLevel == -1)
        pm->survivalLevel = game->takeHeldSurvivalLevel();
    // A tip raised here has replaced this state already: only the word bar
    // comes back. A state that starts a survival level raises none: a tip
    // would replace it and the level (its check point ahead) would never
    // begin; the tip comes up in the normal play after the level's start.
    if (pm->survivalLevel != -1 || !game->checkGameTips()) {
        if (game->gaugeSprite)
            game->gaugeSprite->startDrain();
        SPlayScreen* screen = CurrentPlayScreen();
        if (screen && !game->isHammerMode() && !game->isHintIconVisible() && pm->survivalLevel == -1)
            screen->showCursor();
        EnableSliderBar(true);
    }
    if (pm->survivalLevel == -1)
        ShowWordBarWindow(true);
}

void SGSNormal::onUpdate(float dt)
{
    SGameState* game = CurrentGame();
    if (!game || !parent)
        return;
    PGaugeSprite* gauge = game->gaugeSprite;
    const int32_t critical = g_const ? g_const->advCriticalGauge : 0;
    if (SSoundState* sound = CurrentSoundState(); sound && gauge)
        sound->updateCriticalMusic(gauge->getPercent(), critical);
    game->usedTime += dt;
    game->wordTable->evaluate();

    SPlayerProfile* profile = CurrentProfile();
    if (pm->survivalLevel != -1) {
        parent->changeState(std::make_unique<SGSSurvivalBegin>(std::exchange(pm->survivalLevel, -1)));
    } else if (profile && profile->isTipPending(TIP_SUBMIT) && !profile->isItemTipRead(TIP_SUBMIT)) {
        parent->changeState(std::make_unique<SGSGameTipState>(TIP_SUBMIT));
    } else if (profile) {
        const bool tipsOn = profile->getReadItemTip() != 0;
        auto unread = [profile](int32_t tip) { return !profile->isItemTipRead(tip); };
        int32_t tip = -1;
        if (game->wordTable->canSubmit() && tipsOn && unread(TIP_CAN_SUBMIT))
            tip = TIP_CAN_SUBMIT;
        else if (game->mode == GAME_MODE_SURVIVAL && tipsOn && unread(TIP_SURVIVAL) &&
                 profile->isTipPending(TIP_SURVIVAL))
            tip = TIP_SURVIVAL;
        else if (unread(TIP_CRITICAL) && tipsOn && gauge && gauge->getPercent() < critical)
            tip = TIP_CRITICAL;
        if (tip != -1) {
            parent->changeState(std::make_unique<SGSGameTipState>(tip));
            return;
        }
    }

    SPlayerAIState* hero = CurrentHero();
    if (hero) {
        hero->update(dt, 1);
        SPlayScreen* screen = CurrentPlayScreen();
        if (hero->getCommandFlag() && screen)
            hero->fadeIfCovering(screen->getCursorX(), screen->getCursorY(), 1);
    }
    if (gauge && gauge->isEmpty())
        parent->changeState(std::make_unique<SGSGameOver>());

    pm->sbookyTimer -= dt;
    if (pm->sbookyTimer <= 0.0f) {
        pm->sbookyTimer = NextSbookyTime();
        if (game->mapState)
            game->mapState->animateSbookies(1);
    }
}

void SGSNormal::onExit()
{
    SGameState* game = CurrentGame();
    // Replaced before its level began (a tip after the check point's
    // scroll, the pause): the normal play that comes back starts it.
    if (game && pm->survivalLevel != -1)
        game->holdSurvivalLevel(std::exchange(pm->survivalLevel, -1));
    if (game && game->gaugeSprite)
        game->gaugeSprite->stopDrain();
    ShowWordBarWindow(false);
    EnableSliderBar(false);
}
