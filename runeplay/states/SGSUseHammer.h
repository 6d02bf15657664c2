#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZState.h"
#include "runeplay/core/SStateMachine.h"

// The hammer breaks the submitted cell it is used on, then play goes on.
class SGSUseHammer : public KZState<SStateMachine, SGSUseHammer>
{
  public:
    static const char* className() { return "SGSUseHammer"; }
    // The cell, and the map window's flag (unused by the hammer).
    SGSUseHammer(int32_t x, int32_t y, int32_t flag);
    ~SGSUseHammer() override;

    void onEnter() override;
    void onUpdate(float) override {}
    void onExit() override {}

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};
