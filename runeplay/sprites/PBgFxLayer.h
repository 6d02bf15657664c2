#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kzlib/KZSprite.h"

class PMapSprite;
struct PBgFxLayerData;

// Plays random ambient effects of one type from "/res/const/bgFxLayer.kzc":
// now and then an effect's animation at a random cell of the visible map,
// for a random number of loops, fading in and out.
class PBgFxLayer : public KZSprite
{
  public:
    PBgFxLayer(int32_t fxType, int32_t group, float waitBase);
    ~PBgFxLayer() override;

    void start();
    bool isEnabled() const;
    // The map whose first visible column places the effects; none: column 0.
    void setMapSprite(PMapSprite* mapSprite);
    // Chooses an effect and loads its settings; its animation name, or empty
    // when nothing is to be played this turn.
    std::string pickEffect();
    float getWaitLeft() const;

    void update(float dt) override;

  private:
    std::unique_ptr<PBgFxLayerData> pm;
};
