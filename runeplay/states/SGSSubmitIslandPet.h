#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZState.h"
#include "runeplay/states/SGSSubmitIsland.h"

// The hero frees the island's pet from its pot; the pet thanks him and the
// island gives its items.
class SGSSubmitIslandPet : public KZState<SGSSubmitIsland, SGSSubmitIslandPet>
{
  public:
    static const char* className() { return "SGSSubmitIslandPet"; }
    SGSSubmitIslandPet();
    ~SGSSubmitIslandPet() override;

    void onEnter() override {}
    void onUpdate(float dt) override;
    void onExit() override {}

    int32_t getStep() const;

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};
