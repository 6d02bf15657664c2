#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZState.h"
#include "runeplay/core/SStateMachine.h"

// The hint hat lays a dictionary word from the rack onwards from a submitted
// cell; the player then submits it. Without a word the hat is given back.
class SGSUseHintHat : public KZState<SStateMachine, SGSUseHintHat>
{
  public:
    static const char* className() { return "SGSUseHintHat"; }
    // The cell, and the map window's flag: not 0 hides the hint-hat icon.
    SGSUseHintHat(int32_t x, int32_t y, int32_t flag);
    ~SGSUseHintHat() override;

    void onEnter() override;
    void onUpdate(float) override {}
    void onExit() override;

    // The word laid, lower case; empty when none was found.
    const std::string& getWord() const;

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};
