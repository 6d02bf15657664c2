/*
 * Runs the opening of a survival level as a timed sequence driven by the step counter in onUpdate.
 * onEnter sets up the level display, the items and the music, then each frame advances at most one
 * stage until play is handed to SGSNormal. Timers add up frame time and are reset whenever a
 * waiting stage ends, so each wait starts from zero.
 */
#include "runeplay/states/SGSSurvivalBegin.h"

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SSoundState.h"
#include "runeplay/states/FloatingEffects.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/SGSBegin.h"
#include "runeplay/states/SGSNormal.h"

namespace
{

constexpr float LEVEL_DELAY = 2.0f;
constexpr float SBOOKY_LAUGH = 3.55f;
constexpr float WORD_EFFECT_TIME = 2.0f;
constexpr int32_t TIP_SECOND_LEVEL = 6;
// Set just before handing over, so getStep reads 6 once the sequence has finished.
constexpr int32_t STEP_DONE = 6;

} // namespace

struct SGSSurvivalBegin::Data {
    float timer = 0.0f;
    int32_t step = 0;
    // The number shown on the banner, taken from the constructor; the display set up in onEnter
    // instead reads the objective pad's own level.
    int32_t level = 1;
};

SGSSurvivalBegin::SGSSurvivalBegin(int32_t level) : pm(std::make_unique<Data>())
{
    pm->level = level;
}

SGSSurvivalBegin::~SGSSurvivalBegin() = default;

int32_t SGSSurvivalBegin::getStep() const
{
    return pm->step;
}

void SGSSurvivalBegin::onEnter()
{
    SGameState* game = CurrentGame();
    if (!game)
        return;
    // With no objective pad the level is 0; the pad shows it one higher, so level 0 reads "1".
    const int32_t level = game->objectiveSprite ? game->objectiveSprite->getLevel() : 0;
    if (game->objectiveSprite && game->objectiveSprite->levelText)
        game->objectiveSprite->levelText->setTextf("%d", level + 1);
    if (game->gaugeSprite)
        game->gaugeSprite->setLevel(level);
    // The level's stretch runs from the left edge up to where its segment
    // begins; the check-point length grows with the level.
    game->placeLevelItems(0, game->getCheckPointLength(), level);
    SSoundState* sound = CurrentSoundState();
    if (sound && !sound->isWorldMusicPlaying() && game->mapState)
        sound->playWorldMusic(game->mapState->mapWorldType);
}

void SGSSurvivalBegin::onUpdate(float dt)
{
    SGameState* game = CurrentGame();
    // The hero is updated even on a frame when no game is current.
    UpdateHero(dt, 0);
    if (!game)
        return;
    switch (pm->step) {
    case 0:
        // Strict less-than: with dt 0.5 the timer reaches 2.0 after four frames, and the fifth
        // frame advances.
        if (pm->timer < LEVEL_DELAY) {
            pm->timer += dt;
            return;
        }
        pm->timer = 0.0f;
        pm->step = 1;
        SGSBegin::placeCursorAtStart();
        game->loadNextSurvivalSegment();
        return;
    case 1:
        // Without a map state, or when the Sbookies do not animate, the laugh wait is skipped.
        pm->step = game->mapState && game->mapState->animateSbookies(0) ? 2 : 3;
        return;
    case 2:
        pm->timer += dt;
        if (pm->timer > SBOOKY_LAUGH) {
            pm->step = 3;
            pm->timer = 0.0f;
        }
        return;
    case 3: {
        if (SSoundState* sound = CurrentSoundState())
            sound->stopPortalOpen();
        auto banner = std::make_unique<KZAnimSprite>("level");
        auto number = std::make_unique<KZTextSprite>("txtLevel");
        number->setTextf("%d", pm->level);
        number->show();
        number->setFollowParentMove(1);
        // The number sits to the right of the banner, centred on its height; a banner at x 100
        // that is 200 wide and 40 high, with a number 20 high, puts the number at x 300 and 10
        // below the banner's top.
        number->setPosition(banner->getX() + banner->getWidth(),
                            banner->getY() + banner->getHeight() / 2 - number->getHeight() / 2);
        banner->addChild(std::move(number), 0);
        ShowWordEffect(std::move(banner), WORD_EFFECT_TIME);
        PlayGameSound("voiceReady");
        pm->step = 4;
        pm->timer = 0.0f;
        return;
    }
    case 4:
        if (pm->timer < WORD_EFFECT_TIME) {
            pm->timer += dt;
            return;
        }
        pm->step = 5;
        ShowWordEffect(std::make_unique<KZAnimSprite>("wordGo"), WORD_EFFECT_TIME);
        PlayGameSound("voiceGo");
        return;
    case 5:
        // The second-level tip is flagged only when it is not already pending, and only on level
        // 2.
        if (SPlayerProfile* profile = CurrentProfile();
            profile && !profile->isTipPending(TIP_SECOND_LEVEL) && pm->level == 2)
            profile->setTipPending(TIP_SECOND_LEVEL, 1);
        pm->step = STEP_DONE;
        game->stateMachine.changeState(std::make_unique<SGSNormal>(-1));
        return;
    default:
        return;
    }
}
