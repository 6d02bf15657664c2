#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZState.h"
#include "runeplay/core/SStateMachine.h"

// The start of a survival level: the level on the objective pad and the
// gauge, the level's items scattered, a pause, the next map segment, the
// Sbookies' laugh, the level number and "Go", then normal play.
class SGSSurvivalBegin : public KZState<SStateMachine, SGSSurvivalBegin>
{
  public:
    static const char* className() { return "SGSSurvivalBegin"; }
    // The level number shown, 1 for the first.
    explicit SGSSurvivalBegin(int32_t level);
    ~SGSSurvivalBegin() override;

    void onEnter() override;
    void onUpdate(float dt) override;
    void onExit() override {}

    int32_t getStep() const;

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};
