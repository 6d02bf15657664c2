#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZState.h"
#include "runeplay/core/SStateMachine.h"

// Normal play: the only state in which the player builds words. Each frame it
// counts the play time, evaluates the board, raises game tips, lets the hero
// act, ends the game when the stamina gauge is empty and lets the Sbookies
// laugh now and then.
class SGSNormal : public KZState<SStateMachine, SGSNormal>
{
  public:
    static const char* className() { return "SGSNormal"; }
    // survivalLevel -1: plain normal play; another value: that survival
    // level begins at the first update.
    explicit SGSNormal(int32_t survivalLevel);
    ~SGSNormal() override;

    void onEnter() override;
    void onUpdate(float dt) override;
    void onExit() override;

    float getSbookyTimer() const;

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};
