/*
 * Builds ten star animations at positions taken from the game constants, or all at (0, 0) without
 * them, and lets update stop and restart them at random.
 */
#include "runeplay/sprites/PStarGroupSprite.h"

#include <array>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZRandom.h"
#include "runeplay/core/SConstants.h"

struct PStarGroupSpriteData {
    std::array<KZAnimSprite*, STAR_GROUP_COUNT> stars{}; // children
    float timer = 0.0f;
};

PStarGroupSprite::PStarGroupSprite() : pm(std::make_unique<PStarGroupSpriteData>())
{
    std::array<std::array<int32_t, 2>, STAR_GROUP_COUNT> places{};
    // Without game constants, places stays zeroed.
    if (const SConstants* c = g_const)
        places = {{{c->star0X, c->star0Y},
                   {c->star1X, c->star1Y},
                   {c->star2X, c->star2Y},
                   {c->star3X, c->star3Y},
                   {c->star4X, c->star4Y},
                   {c->star5X, c->star5Y},
                   {c->star6X, c->star6Y},
                   {c->star7X, c->star7Y},
                   {c->star8X, c->star8Y},
                   {c->star9X, c->star9Y}}};
    for (int i = 0; i < STAR_GROUP_COUNT; ++i) {
        auto star = std::make_unique<KZAnimSprite>("guiHiScoresStar");
        star->show();
        star->setPosition(places[i][0], places[i][1]);
        pm->stars[i] = addChild(std::move(star), 1);
    }
}

PStarGroupSprite::~PStarGroupSprite() = default;

KZAnimSprite* PStarGroupSprite::getStar(int index) const
{
    // An index outside 0..9 gives null.
    return index >= 0 && index < STAR_GROUP_COUNT ? pm->stars[index] : nullptr;
}

void PStarGroupSprite::stopAll()
{
    for (KZAnimSprite* star : pm->stars)
        star->stop();
}

void PStarGroupSprite::update(float dt)
{
    pm->timer += dt;
    // Time beyond half a second is dropped when the timer resets.
    if (!(pm->timer > 0.5f))
        return;
    pm->timer = 0.0f;
    // Something changes only when next(100) returns more than 10. The two picks are independent,
    // so the same star may be stopped and then played again at once.
    if (KZRandom::next(100) > 10) {
        pm->stars[KZRandom::next(STAR_GROUP_COUNT)]->stop();
        pm->stars[KZRandom::next(STAR_GROUP_COUNT)]->play();
    }
}
