#pragma once
#include <string>

#include "kzlib/KZState.h"

// Root of the game-play states, embedded in the running game. It is never
// entered or exited itself; its children are the top-level game-play states.
class SStateMachine : public KZState<SStateMachine, SStateMachine>
{
  public:
    static const char* className() { return "SStateMachine"; }

    void onEnter() override {}
    void onUpdate(float) override {}
    void onExit() override {}

    // Name of the current top-level state; empty before the first one.
    std::string getCurrentStateName();
};
