#pragma once
#include <cstdint>

#include "kzlib/KZState.h"
#include "runeplay/states/SGSSubmitPre.h"

// Every submitted word of six tiles or more earns two points per tile, with
// a line that says so.
class SGSSubmitPreBonus : public KZState<SGSSubmitPre, SGSSubmitPreBonus>
{
  public:
    // Words of more tiles than this earn the bonus.
    static constexpr int32_t LONG_WORD_ABOVE = 5;
    static constexpr int32_t POINTS_PER_TILE = 2;

    static const char* className() { return "SGSSubmitPreBonus"; }
    SGSSubmitPreBonus() = default;

    void onEnter() override;
    void onUpdate(float dt) override;
    void onExit() override {}

    // The bonus of a word of that many tiles; 0 below six.
    static int32_t bonusFor(int32_t tiles);
};
