/*
 * Declares the treasure-chest child of SGSSubmitIsland; getStep reports its progress from -1, not
 * yet opened, to 2, handed back to the warp state.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZState.h"
#include "runeplay/states/SGSSubmitIsland.h"

// A treasure chest opens and gives the island's items.
class SGSSubmitIslandTreasure : public KZState<SGSSubmitIsland, SGSSubmitIslandTreasure>
{
  public:
    static const char* className() { return "SGSSubmitIslandTreasure"; }
    SGSSubmitIslandTreasure();
    ~SGSSubmitIslandTreasure() override;

    void onEnter() override {}
    void onUpdate(float dt) override;
    void onExit() override {}

    int32_t getStep() const;

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};
