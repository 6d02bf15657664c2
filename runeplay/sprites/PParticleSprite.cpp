/*
 * Moves and fades one particle carrier per frame: update folds in any move its parent made, calls
 * step, kills the carrier once its life or its three phases are over, and otherwise sets the alpha
 * from phaseAlpha and places the sprite. step advances the phase clock, adds the wobble, and after
 * each phase's hold part integrates speed, acceleration and the game's gravity and wind for
 * forceId.
 */
#include "runeplay/sprites/PParticleSprite.h"

#include <algorithm>
#include <cmath>

#include "runeplay/core/SGlobalState.h"
#include "runeplay/world/SForceData.h"

namespace
{

// The wobble shape of one axis.
float MoveOffset(int32_t moveType, float angle)
{
    if (moveType == 1)
        return std::cos(angle);
    if (moveType == 2)
        return std::sin(angle);
    return 0.0f;
}

struct Forces {
    float gravityX = 0.0f;
    float gravityY = 0.0f;
    float windX = 0.0f;
    float windY = 0.0f;
};

// The forces of forceId at (x, y); none without a game.
Forces ForcesAt(int32_t forceId, float x, float y)
{
    if (!g_state || !g_state->forceData)
        return Forces{};
    const SForceData& data = *g_state->forceData;
    return Forces{static_cast<float>(data.getGravityX(forceId)), static_cast<float>(data.getGravityY(forceId)),
                  data.getWindX(x, y, forceId), data.getWindY(x, y, forceId)};
}

// Far outside the screen; keeps the conversion to int defined.
int32_t ToPixel(float value)
{
    if (!(value > -1.0e6f))
        return -1000000;
    if (value > 1.0e6f)
        return 1000000;
    return static_cast<int32_t>(value);
}

} // namespace

PParticleSprite::PParticleSprite(const PParticleInfo& info) : info(info) {}

PParticleSprite::~PParticleSprite() = default;

void PParticleSprite::step(float dt)
{
    phaseTime += dt;
    age += dt;
    // A phase lasts its percentage of life: with a life of 2 s and 25 percent, 0.5 s. The surplus
    // carries into the next phase, and at most one phase ends per step.
    const float length = static_cast<float>(info.phasePercent[phase]) * info.life / 100.0f;
    if (phaseTime > length) {
        phaseTime -= length;
        ++phase;
        if (phase >= PARTICLE_PHASES)
            return;
    }

    // The angle turns 2π per wobble period, and the offset scales a per-second amplitude by dt, so
    // the wobble acts as a speed added to the position.
    wobbleAngle += 2.0f * (info.wobbleFrequency * dt) * 3.1416f;
    info.x += MoveOffset(info.moveTypeX, wobbleAngle) * info.wobbleAmplitude * dt;
    info.y += MoveOffset(info.moveTypeY, wobbleAngle) * info.wobbleAmplitude * dt;

    // With holdPercent 50 and a 0.5 s phase, the particle only wobbles for the first 0.25 s. The
    // position moves by the old speed before the forces update it.
    if (phaseTime >= static_cast<float>(info.holdPercent[phase]) * length / 100.0f) {
        info.x += info.vx * dt;
        info.y += info.vy * dt;
        const Forces forces = ForcesAt(info.forceId, info.x, info.y);
        info.vx += (info.ax + forces.gravityX + forces.windX) * dt;
        info.vy += (info.ay + forces.gravityY + forces.windY) * dt;
    }
}

// A phase of no length is already over: a fade-in is complete, a fade-out
// has reached nothing.
int PParticleSprite::phaseAlpha() const
{
    if (phase == 0) {
        const float length = static_cast<float>(info.phasePercent[0]) * info.life / 100.0f;
        if (!(length > 0.0f))
            return 255;
        // Halfway through a fade-in, 0.5 × 255 gives alpha 127.
        return std::clamp(static_cast<int>(phaseTime / length * 255.0f), 0, 255);
    }
    if (phase == 2) {
        const float length = static_cast<float>(info.phasePercent[2]) * info.life / 100.0f;
        if (!(length > 0.0f))
            return 0;
        return std::clamp(static_cast<int>((length - phaseTime) / length * 255.0f), 0, 255);
    }
    return 255;
}

void PParticleSprite::update(float dt)
{
    if (placed && (getX() != placedX || getY() != placedY)) {
        info.x += static_cast<float>(getX() - placedX);
        info.y += static_cast<float>(getY() - placedY);
    }

    if (phase < PARTICLE_PHASES)
        step(dt);
    if (age > info.life || phase >= PARTICLE_PHASES) {
        kill();
        return;
    }

    setAlpha(phaseAlpha());
    placedX = ToPixel(info.x) - (getWidth() >> 2);
    placedY = ToPixel(info.y) - (getHeight() >> 2);
    placed = true;
    setPosition(placedX, placedY);
}
