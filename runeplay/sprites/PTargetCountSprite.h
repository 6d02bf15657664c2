#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kzlib/KZSprite.h"

struct PTargetCountSpriteData;

// The objective pad's counter, "%d/%d": the orbs still to use on a
// keyword map, or the pets freed of all of an exit map's pets.
class PTargetCountSprite : public KZSprite
{
  public:
    // showCollected 0 shows what is left of the count, 1 what is done.
    PTargetCountSprite(int32_t count, int32_t showCollected);
    ~PTargetCountSprite() override;

    void setCount(int32_t count);
    // Still to collect.
    int32_t getCount() const;
    int32_t getTotal() const;
    std::string getText() const;

  private:
    std::unique_ptr<PTargetCountSpriteData> pm;
};
