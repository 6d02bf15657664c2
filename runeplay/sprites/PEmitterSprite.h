#pragma once
#include <memory>
#include <string>

#include "kzlib/KZSprite.h"

struct PEmitterSpriteData;
struct PParticleInfo;
struct SEmitterData;

// Largest number of particles one emitter releases in one frame; a burst
// beyond it goes on in the next frames.
constexpr int EMITTER_MAX_RELEASE_PER_FRAME = 256;

// Releases particles (its children) as an emitter description says: bursts of
// particleCount, 1 + repeatCount of them at least repeatDelay apart, each
// released at releaseRate (generateType 0) or at once (other types); with no
// count limit (a negative particleCount) it streams at releaseRate for ever.
// A limited emitter kills itself once its last burst is out and its particles
// are gone, unless it was stopped.
class PEmitterSprite : public KZSprite
{
  public:
    // Works on a copy of the description; null gives an emitter that
    // releases nothing.
    explicit PEmitterSprite(const SEmitterData* description);
    // Takes one use of the named description, given back by the destructor.
    explicit PEmitterSprite(const std::string& resourceName);
    ~PEmitterSprite() override;

    void update(float dt) override;

    // Stopped, it releases nothing and keeps no time; live particles go on.
    void stopEmitting();
    // Goes on from where it stopped.
    void startEmitting();
    bool isEmitting() const;

    const SEmitterData& getDescription() const;

  private:
    void setup(const SEmitterData* description);
    void releaseParticle();
    void fillParticleInfo(int slot, PParticleInfo& info) const;

    std::unique_ptr<PEmitterSpriteData> pm;
};
