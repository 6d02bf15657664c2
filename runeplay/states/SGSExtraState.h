#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZState.h"
#include "runeplay/core/SStateMachine.h"

class PFadeBlackSprite;

// Holds the game while the in-game menu or the dictionary book lies over the
// darkened play screen; play time and stamina stand still. Back to normal
// play once the window is closed.
class SGSExtraState : public KZState<SStateMachine, SGSExtraState>
{
  public:
    static constexpr int32_t KIND_MENU = 0;
    static constexpr int32_t KIND_BOOK = 1;

    static const char* className() { return "SGSExtraState"; }
    // kind: KIND_MENU or KIND_BOOK; pause 1: the application lost the focus,
    // so the screen is dark at once.
    SGSExtraState(int32_t kind, int32_t pause);
    ~SGSExtraState() override;

    void onEnter() override;
    void onUpdate(float dt) override;
    void onExit() override {}

    PFadeBlackSprite* getFade() const;

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};
