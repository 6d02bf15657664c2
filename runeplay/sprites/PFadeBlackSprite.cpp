/*
 * Runs a timed alpha fade on one child overlay. The constructor shows the overlay, adds it as a
 * child and calls start. start clamps both alphas, works out the rate and sets the overlay to the
 * start alpha. Each update then sets the alpha from the time gone by, until the duration is
 * reached; at that point update sets the final alpha and turns the fade off.
 */
#include "runeplay/sprites/PFadeBlackSprite.h"

#include <algorithm>

struct PFadeBlackSpriteData {
    int32_t active = 0;
    KZSprite* overlay = nullptr; // a child
    int32_t fromAlpha = 0;
    int32_t toAlpha = 0;
    // Alpha per second, negative for a fade-out.
    float rate = 0.0f;
    // The alpha follows the time gone by, so no step is lost to rounding
    // whatever the frame rate.
    float elapsed = 0.0f;
    float duration = 0.0f;
};

PFadeBlackSprite::PFadeBlackSprite(std::unique_ptr<KZSprite> overlay, int fromAlpha, int toAlpha, float seconds)
    : pm(std::make_unique<PFadeBlackSpriteData>())
{
    if (overlay) {
        overlay->show();
        pm->overlay = addChild(std::move(overlay), 0);
    }
    start(fromAlpha, toAlpha, seconds);
}

PFadeBlackSprite::~PFadeBlackSprite() = default;

void PFadeBlackSprite::start(int fromAlpha, int toAlpha, float seconds)
{
    pm->fromAlpha = std::clamp(fromAlpha, 0, 255);
    pm->toAlpha = std::clamp(toAlpha, 0, 255);
    pm->duration = seconds > 0.0f ? seconds : 0.0f;
    // Example: 0 to 255 over 0.5 s gives 510 alpha per second; after 0.25 s update sets 0 + 510 *
    // 0.25 = 127.5, cut to 127.
    pm->rate = pm->duration > 0.0f ? static_cast<float>(pm->toAlpha - pm->fromAlpha) / pm->duration : 0.0f;
    pm->elapsed = 0.0f;
    pm->active = 1;
    if (pm->overlay)
        pm->overlay->setAlpha(pm->fromAlpha);
}

bool PFadeBlackSprite::isActive() const
{
    return pm->active != 0;
}

KZSprite* PFadeBlackSprite::getOverlay() const
{
    return pm->overlay;
}

void PFadeBlackSprite::update(float dt)
{
    if (!pm->active)
        return;
    pm->elapsed += dt;
    // Because the test is not-less-than, a duration of zero ends the fade at the first update,
    // whatever dt is.
    const bool done = !(pm->elapsed < pm->duration);
    const float alpha =
        done ? static_cast<float>(pm->toAlpha) : static_cast<float>(pm->fromAlpha) + pm->rate * pm->elapsed;
    if (pm->overlay)
        pm->overlay->setAlpha(static_cast<int>(alpha));
    if (done)
        pm->active = 0;
}
