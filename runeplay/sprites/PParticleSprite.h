#pragma once
#include <array>
#include <cstdint>

#include "kzlib/KZSprite.h"

constexpr int PARTICLE_PHASES = 3;

// What a particle is made from: creators zero it, fill it and hand it over.
// Positions in screen pixels, speeds per second, positive y down the screen.
struct PParticleInfo {
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float ax = 0.0f;
    float ay = 0.0f;
    float life = 0.0f;
    float wobbleFrequency = 0.0f;
    // Pixels per second.
    float wobbleAmplitude = 0.0f;
    // Length of the fade-in, opaque and fade-out phases, percent of life.
    std::array<int32_t, PARTICLE_PHASES> phasePercent{};
    // Per phase, the percentage of it during which the particle stays put.
    std::array<int32_t, PARTICLE_PHASES> holdPercent{};
    // Wobble per axis: 1 cosine, 2 sine, other none.
    int32_t moveTypeX = 0;
    int32_t moveTypeY = 0;
    int32_t forceId = 0;
};

// An invisible carrier that travels through its three phases and fades the
// sprite it carries (its child) in and out; it kills itself when its life or
// its phases are over. A carrier moved by its parent (a moving emitter)
// travels on from where it was moved to.
class PParticleSprite : public KZSprite
{
  public:
    explicit PParticleSprite(const PParticleInfo& info);
    ~PParticleSprite() override;

    void update(float dt) override;

    const PParticleInfo& getInfo() const { return info; }
    // 0 to 2, 3 once the phases are over.
    int getPhase() const { return phase; }
    float getAge() const { return age; }

  private:
    void step(float dt);
    int phaseAlpha() const;

    PParticleInfo info;
    int32_t phase = 0;
    float phaseTime = 0.0f;
    float age = 0.0f;
    float wobbleAngle = 0.0f;
    // Where the last update put the carrier; a difference found at the next
    // update is a move by the parent.
    int32_t placedX = 0;
    int32_t placedY = 0;
    bool placed = false;
};
