/*
 * Shows a score that climbs in steps towards the points added, and turns each 500 points into
 * items. addScore raises the target and sets the step size. update adds one step per interval
 * until endCount settles the number, which may start the bonus effect. update then waits 2.5
 * seconds before giveBonusItems pays out through the owner's hooks, using the same timer as the
 * count.
 */
#include "runeplay/sprites/PScoreSprite.h"

#include <algorithm>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"

namespace
{

constexpr int32_t BONUS_POINTS = 500;
constexpr int32_t BONUS_ITEMS = 2;
constexpr float BONUS_SECONDS = 2.5f;

} // namespace

struct PScoreSpriteData {
    PScoreSprite* owner = nullptr;
    int32_t shownScore = 0;
    // Points added but not yet turned into a bonus; startBonusEffect keeps only the remainder
    // below 500.
    int32_t targetScore = 0;
    int32_t bonusPoints = 0;
    int32_t countStep = 0;
    int32_t countSteps = 1;
    KZTextSprite* scoreText = nullptr; // a child
    float countTimer = 0.0f;
    float countInterval = 0.0f;
    int32_t counting = 0;
    int32_t bonusPending = 0;
    int32_t bonusEnabled = 0;
    int32_t bonusCount = 0;

    void endCount();
    void startBonusEffect();
    void giveBonusItems();
};

void PScoreSpriteData::endCount()
{
    shownScore = targetScore;
    counting = 0;
    countTimer = 0.0f;
    // Only the flag from the latest addScore decides: with it 0, 620 points stay in bonusPoints
    // and wait for a later count.
    if (bonusPoints >= BONUS_POINTS && bonusEnabled)
        startBonusEffect();
    scoreText->setTextf("%d", shownScore);
}

void PScoreSpriteData::startBonusEffect()
{
    auto effect = std::make_unique<KZAnimSprite>("wordBonusItem");
    auto label = std::make_unique<KZAnimSprite>("500Score");
    label->show();
    label->setFollowParentMove(1);
    KZAnimSprite* shown = effect->addChild(std::move(label), 0);
    shown->setPosition(effect->getX() + 77, effect->getY() - 34);
    shown->fadeIn(0.3f);
    // Without the hook, the effect is freed when this function returns.
    if (owner->hooks.showWordEffect)
        owner->hooks.showWordEffect(std::move(effect), BONUS_SECONDS);
    // Bonuses that come before the last one was given add up.
    const int32_t bonuses = bonusPoints / BONUS_POINTS;
    bonusCount += bonuses;
    // E.g. 1230 points make 2 bonuses and leave 230 towards the next one.
    bonusPoints -= bonuses * BONUS_POINTS;
    bonusPending = 1;
}

void PScoreSpriteData::giveBonusItems()
{
    SPlayerProfile* profile = g_state && g_state->profileMgr ? g_state->profileMgr->getCurrentProfile() : nullptr;
    if (profile && owner->hooks.giveItem) {
        for (int32_t kind = U_ITEM_MAGIC_TILE; kind <= U_ITEM_HINT; ++kind) {
            if (profile->getAdvUnlockId(kind))
                owner->hooks.giveItem(kind, BONUS_ITEMS * bonusCount);
        }
    }
    // The count is cleared even without a profile or hook, so those bonuses give nothing.
    bonusCount = 0;
    countTimer = 0.0f;
    bonusPending = 0;
}

PScoreSprite::PScoreSprite(float interval, int32_t steps) : pm(std::make_unique<PScoreSpriteData>())
{
    pm->owner = this;
    pm->countInterval = interval;
    // A count of no steps would divide by zero.
    pm->countSteps = std::max(steps, 1);
    setPosition(64, 85);
    auto text = std::make_unique<KZTextSprite>("txtScore");
    text->setFollowParentMove(1);
    text->setPosition(64, 85);
    text->show();
    text->setText("0");
    pm->scoreText = addChild(std::move(text), 0);
}

PScoreSprite::~PScoreSprite() = default;

void PScoreSprite::addScore(int32_t points, int32_t bonus)
{
    pm->targetScore += points;
    pm->bonusPoints += points;
    pm->counting = 1;
    // The +1 keeps the step at least 1: 250 points over 10 steps gives a step of 26, reaching 260
    // on the tenth step, which endCount brings back to 250.
    pm->countStep = (pm->targetScore - pm->shownScore) / pm->countSteps + 1;
    pm->bonusEnabled = bonus;
}

int32_t PScoreSprite::getScore() const
{
    return pm->shownScore;
}

int32_t PScoreSprite::getRealScore() const
{
    return pm->targetScore;
}

bool PScoreSprite::isCounting() const
{
    return pm->counting != 0;
}

int32_t PScoreSprite::getPendingBonusCount() const
{
    return pm->bonusCount;
}

void PScoreSprite::update(float dt)
{
    PScoreSpriteData& d = *pm;
    if (!d.counting && !d.bonusPending)
        return;
    if (d.counting) {
        d.countTimer += dt;
        if (d.targetScore <= d.shownScore) {
            // Nothing (or less) to count up to: the count ends at once.
            d.endCount();
        } else if (d.countTimer > d.countInterval) {
            // Subtracting keeps the remainder, but only one step is taken per update, however long
            // dt is.
            d.countTimer -= d.countInterval;
            d.shownScore += d.countStep;
            if (d.targetScore <= d.shownScore)
                d.endCount();
            else
                d.scoreText->setTextf("%d", d.shownScore);
        }
        // The sprite's width follows the text as the number gains digits.
        setWidth(d.scoreText->getWidth());
    } else if (d.bonusPending) {
        d.countTimer += dt;
        if (d.countTimer > BONUS_SECONDS)
            d.giveBonusItems();
    }
}
