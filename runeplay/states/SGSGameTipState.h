#pragma once
#include <cstdint>
#include <memory>

#include "kzlib/KZState.h"
#include "runeplay/core/SStateMachine.h"

// Shows one game tip in the message box and goes back to normal play when
// the player has closed it.
class SGSGameTipState : public KZState<SStateMachine, SGSGameTipState>
{
  public:
    // The tip that points at the map cursor.
    static constexpr int32_t TIP_AT_CURSOR = 40;

    static const char* className() { return "SGSGameTipState"; }
    explicit SGSGameTipState(int32_t tipId);
    ~SGSGameTipState() override;

    void onEnter() override {}
    void onUpdate(float dt) override;
    void onExit() override {}

    // Shows the tip (unless the player has read it) in the middle of the map
    // area; false when nothing was shown.
    static bool showTipOnMap(int32_t tipId);

    int32_t getStep() const;

  private:
    struct Data;
    std::unique_ptr<Data> pm;
};
