#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZSprite.h"

class KZAnimSprite;
struct PGateSpriteData;

// The magic gate the hero arrives and leaves through: after an optional
// delay it opens ("gateIntro"), stays open ("gate") for a time, closes
// ("gateEnd") and removes itself.
class PGateSprite : public KZSprite
{
  public:
    static constexpr int32_t GATE_WAITING = 0;
    static constexpr int32_t GATE_OPENING = 1;
    static constexpr int32_t GATE_OPEN = 2;
    static constexpr int32_t GATE_CLOSING = 3;

    PGateSprite(float openTime, float startDelay);
    ~PGateSprite() override;

    void setClipRect(const KZRect& clip);
    int32_t getGateState() const;
    KZAnimSprite* getImage() const;

    void update(float dt) override;

  private:
    std::unique_ptr<PGateSpriteData> pm;
};
