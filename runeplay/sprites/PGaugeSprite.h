#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZSprite.h"

struct PGaugeSpriteData;

// The stamina gauge: a bar whose filled part is the stamina left, in
// milliseconds. While running it drains at its speed (growing by the
// acceleration when asked to); added time fills it quickly and then pauses
// the drain; a freeze pauses it for a while; the capacity can grow up to the
// layout's largest gauge. The drain keeps its fractions of a millisecond, so
// it loses the same stamina at any frame rate.
class PGaugeSprite : public KZSprite
{
  public:
    PGaugeSprite(int32_t capacity, float drainSpeed, float drainAcceleration, int32_t msPerPixel, int32_t accelerate);
    ~PGaugeSprite() override;

    void update(float dt) override;

    // Fills towards the capacity and pauses the drain for a fifth of the
    // seconds given.
    void addTime(int32_t seconds);
    void addFreezeTime(float seconds);
    void refill();
    void startDrain();
    void stopDrain();
    // Of the stamina the gauge fills towards.
    int32_t getPercent() const;
    bool isEmpty() const;
    // Grows the capacity by a share (per mille) of the largest capacity.
    void extend(int32_t permille);
    bool isExtending() const;
    bool isAtMaximum() const;
    void startExtendFx();
    // Survival level, from 0: the drain speed rises with it.
    void setLevel(int32_t level);

    int32_t getCurrent() const;
    int32_t getTarget() const;
    int32_t getCapacity() const;
    float getFreezeTime() const;
    float getDrainSpeed() const;
    // Width of the filled part, pixels.
    int32_t getLevelWidth() const;
    bool isFreezeShown() const;

  private:
    std::unique_ptr<PGaugeSpriteData> pm;
};
