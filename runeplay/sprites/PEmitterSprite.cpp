/*
 * Emits particle sprites as children from a copied SEmitterData, taken as given or fetched by name
 * from SEmitterDataMgr and then released in the destructor. setup resets the counters and lists
 * the filled particle slots. update releases particles either in counted bursts, refilled after
 * repeatDelay up to repeatCount times, or as a stream at releaseRate. It kills the emitter once
 * the bursts are spent and no particle remains. fillParticleInfo gives each particle its start
 * point from the emitter's shape and its velocity from the direction type.
 */
#include "runeplay/sprites/PEmitterSprite.h"

#include <array>
#include <cmath>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZRandom.h"
#include "runeplay/sprites/PParticleSprite.h"
#include "runeplay/world/SEmitterDataMgr.h"

struct PEmitterSpriteData {
    PEmitterSprite* owner = nullptr;
    SEmitterData description;
    int32_t repeatsLeft = 0;
    // Negative while the count is unlimited.
    int32_t burstLeft = 0;
    float burstTime = 0.0f;
    float rateRemainder = 0.0f;
    int32_t emitting = 0;
    std::string resourceName;
    float directionRadians = 0.0f;
    float swingRadians = 0.0f;
    // Near pi / 180.
    float degreesToRadians = 0.017453333f;
    float angleStep = 0.0f;
    int32_t slotCount = 0;
    std::array<int32_t, EMITTER_PARTICLE_SLOTS> slots{};

    bool limited() const { return description.particleCount >= 0; }
};

PEmitterSprite::PEmitterSprite(const SEmitterData* description) : pm(std::make_unique<PEmitterSpriteData>())
{
    pm->owner = this;
    setup(description);
}

PEmitterSprite::PEmitterSprite(const std::string& resourceName) : pm(std::make_unique<PEmitterSpriteData>())
{
    pm->owner = this;
    pm->resourceName = resourceName;
    setup(SEmitterDataMgr::getInstance()->getByName(resourceName));
}

PEmitterSprite::~PEmitterSprite()
{
    if (!pm->resourceName.empty())
        SEmitterDataMgr::getInstance()->release(pm->resourceName);
}

const SEmitterData& PEmitterSprite::getDescription() const
{
    return pm->description;
}

void PEmitterSprite::setup(const SEmitterData* description)
{
    // A null description keeps the one already held, which is default-constructed on first use.
    if (description)
        pm->description = *description;
    const SEmitterData& d = pm->description;
    setRect(d.emitterPosX, d.emitterPosY, d.emitterWidth, d.emitterHeight);

    pm->repeatsLeft = d.repeatCount;
    pm->burstTime = 0.0f;
    pm->burstLeft = d.particleCount;
    pm->rateRemainder = 0.0f;
    pm->emitting = 1;

    pm->directionRadians = d.direction * pm->degreesToRadians;
    pm->swingRadians = static_cast<float>(d.swingAngle) * pm->degreesToRadians;
    // A burst of no particles has no angle to share out.
    pm->angleStep = d.particleCount != 0 ? 6.2832f / static_cast<float>(d.particleCount) : 0.0f;

    pm->slotCount = 0;
    // The filled slots are packed to the front: names in slots 0 and 2 give slots {0, 2} and a
    // slotCount of 2.
    for (int slot = 0; slot < EMITTER_PARTICLE_SLOTS; ++slot)
        if (!d.particleName[slot].empty())
            pm->slots[pm->slotCount++] = slot;
}

void PEmitterSprite::stopEmitting()
{
    pm->emitting = 0;
}

void PEmitterSprite::startEmitting()
{
    pm->emitting = 1;
}

bool PEmitterSprite::isEmitting() const
{
    return pm->emitting != 0;
}

void PEmitterSprite::update(float dt)
{
    if (!pm->emitting)
        return;
    const SEmitterData& d = pm->description;
    pm->burstTime += dt;

    // A spent counted burst waits until more than repeatDelay has passed since it began; a
    // repeatCount of -1 then refills it without end.
    if (pm->limited() && pm->burstLeft <= 0) {
        if (!(pm->burstTime > d.repeatDelay))
            return;
        if (d.repeatCount == -1 || pm->repeatsLeft > 0) {
            pm->burstLeft = d.particleCount;
            pm->burstTime = 0.0f;
            if (pm->repeatsLeft > 0)
                --pm->repeatsLeft;
        } else {
            // Killed only after the last particle child is gone.
            if (getChildCount() == 0)
                kill();
            return;
        }
    }

    // A negative rate releases nothing, and a burst without a count streams
    // at the rate: either would otherwise release without end.
    int32_t count;
    if (d.generateType == 0 || !pm->limited()) {
        const float rate = d.releaseRate > 0.0f ? d.releaseRate : 0.0f;
        // The fraction carries over: at 30 a second and dt 0.05 the first frame releases 1 and
        // keeps 0.5; the next makes 2.0 and releases 2.
        const float n = rate * dt + pm->rateRemainder;
        const float whole = std::trunc(n);
        pm->rateRemainder = n - whole;
        count = whole < static_cast<float>(EMITTER_MAX_RELEASE_PER_FRAME) ? static_cast<int32_t>(whole)
                                                                          : EMITTER_MAX_RELEASE_PER_FRAME;
    } else {
        // A counted burst is released at once, up to the per-frame cap. The loop below stops at
        // the burst's end, and any rest follows in later frames.
        count = d.particleCount < EMITTER_MAX_RELEASE_PER_FRAME ? d.particleCount : EMITTER_MAX_RELEASE_PER_FRAME;
    }

    for (int32_t i = 0; i < count; ++i) {
        if (pm->limited() && pm->burstLeft <= 0)
            break;
        releaseParticle();
        // Unlimited counts keep counting down; keep clear of the overflow.
        if (pm->burstLeft > -1000000)
            --pm->burstLeft;
        else
            pm->burstLeft = -1;
    }
}

void PEmitterSprite::releaseParticle()
{
    // Without a particle name there is nothing to show.
    if (pm->slotCount == 0)
        return;
    // Only slots that have a name can be chosen.
    const int slot = pm->slots[KZRandom::next(pm->slotCount)];
    PParticleInfo info;
    fillParticleInfo(slot, info);

    auto particle = std::make_unique<PParticleSprite>(info);
    auto picture = std::make_unique<KZAnimSprite>(pm->description.particleName[slot]);
    picture->show();
    picture->setFollowParentMove(1);
    picture->setClipRect(getClipRect());
    // The picture is a child of the particle, so it moves with it, and it takes the emitter's
    // clip.
    particle->addChild(std::move(picture), 0);
    particle->setFollowParentMove(1);
    particle->show();
    addChild(std::move(particle), 0);
}

void PEmitterSprite::fillParticleInfo(int slot, PParticleInfo& info) const
{
    const SEmitterData& d = pm->description;
    // Life is distance over speed; without a speed the particle would never
    // end, so it ends at once.
    info.life =
        d.velocityGen != 0 ? KZRandom::varyFloat(static_cast<float>(d.radius), d.varianceRadius) / d.velocityGen : 0.0f;
    info.wobbleAmplitude = KZRandom::varyFloat(d.particleA, d.varianceA);
    info.wobbleFrequency = KZRandom::varyFloat(d.particleF, d.varianceF);
    info.moveTypeX = d.moveTypeX;
    info.moveTypeY = d.moveTypeY;
    info.forceId = d.systemId;
    for (int phase = 0; phase < EMITTER_LIFE_PHASES; ++phase) {
        info.phasePercent[phase] = d.percentState[phase][slot];
        info.holdPercent[phase] = d.percentHoldState[phase];
    }
    info.ax = static_cast<float>(d.aX);
    info.ay = static_cast<float>(d.aY);

    const int32_t ex = getX();
    const int32_t ey = getY();
    const int32_t w = d.emitterWidth;
    const int32_t h = d.emitterHeight;
    int32_t birthX = ex;
    int32_t birthY = ey;
    int32_t centreX = ex;
    int32_t centreY = ey;
    // Shape 1 starts particles anywhere in the emitter's rectangle and shape 2 on its edges, both
    // around the rectangle's middle. Any other shape starts them at the top-left corner, which
    // then also counts as the centre, so direction type 1 spreads them evenly.
    if (d.shape == 1) {
        birthX = ex + KZRandom::next(w);
        birthY = ey + KZRandom::next(h);
        centreX = ex + w / 2;
        centreY = ey + h / 2;
    } else if (d.shape == 2) {
        // The edges in turn: top, left, bottom, right.
        switch (pm->burstLeft % 4) {
        // burstLeft drops by one after each release, so successive particles take successive
        // edges.
        case 0:
            birthX = ex + KZRandom::next(w);
            break;
        case 1:
            birthY = ey + KZRandom::next(h);
            break;
        case 2:
            birthX = ex + KZRandom::next(w);
            birthY = ey + h;
            break;
        case 3:
            birthX = ex + w;
            birthY = ey + KZRandom::next(h);
            break;
        default:
            break;
        }
        centreX = ex + w / 2;
        centreY = ey + h / 2;
    }
    info.x = static_cast<float>(birthX);
    info.y = static_cast<float>(birthY);

    const float speed = KZRandom::varyFloat(static_cast<float>(d.velocityGen), d.varianceV);
    auto alongAngle = [&](float angle) {
        info.vx = speed * std::cos(angle);
        // The y speed is negated, so 90 degrees points towards smaller y.
        info.vy = -speed * std::sin(angle);
    };
    if (d.directionType == 0) {
        // Spread over the swing around the direction: a direction of 90 and a swing of 30 give
        // angles starting at 75 degrees and growing with the draw.
        alongAngle(pm->directionRadians - pm->swingRadians / 2.0f +
                   static_cast<float>(KZRandom::next(d.swingAngle)) * pm->degreesToRadians);
    } else if (d.directionType == 1) {
        if (birthX == centreX && birthY == centreY) {
            // At the centre a particle takes angleStep times burstLeft, so the particles of a
            // burst get evenly spaced directions round the circle.
            alongAngle(pm->angleStep * static_cast<float>(pm->burstLeft));
        } else {
            const float dx = static_cast<float>(birthX - centreX);
            const float dy = static_cast<float>(birthY - centreY);
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Elsewhere the particle flies straight away from the centre at the drawn speed.
            info.vx = dx / distance * speed;
            info.vy = dy / distance * speed;
        }
    } else {
        // Any other direction type gives a still particle.
        info.vx = 0.0f;
        info.vy = 0.0f;
    }
}
