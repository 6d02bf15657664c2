#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZState.h"
#include "runeplay/states/SGSSubmitIsland.h"

// A free-island marker opens the way: the island that blocks it sinks into
// the water and leaves an item where the marker stood.
class SGSSubmitIslandFree : public KZState<SGSSubmitIsland, SGSSubmitIslandFree>
{
  public:
    static const char* className() { return "SGSSubmitIslandFree"; }
    SGSSubmitIslandFree();
    ~SGSSubmitIslandFree() override;

    void onEnter() override {}
    void onUpdate(float dt) override;
    void onExit() override {}

    int32_t getStep() const;

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};
