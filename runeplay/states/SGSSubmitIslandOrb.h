#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZState.h"
#include "runeplay/states/SGSSubmitIsland.h"

// An orb chest opens, and its orbs are spent on the keyword puzzle: a solved
// keyword ends the map through the begin gate, the last orbs spent in vain
// end the game.
class SGSSubmitIslandOrb : public KZState<SGSSubmitIsland, SGSSubmitIslandOrb>
{
  public:
    static const char* className() { return "SGSSubmitIslandOrb"; }
    SGSSubmitIslandOrb();
    ~SGSSubmitIslandOrb() override;

    void onEnter() override {}
    void onUpdate(float dt) override;
    void onExit() override {}

    int32_t getStep() const;

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};
