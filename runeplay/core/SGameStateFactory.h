#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "kzlib/KZStateBase.h"
#include "runeplay/core/SStateMachine.h"

using SGameStatePtr = std::unique_ptr<KZStateBase<SStateMachine>>;

// Makes the top-level game-play states the running game switches to. A kind
// the factory cannot make (unset, or null made) is not switched to.
struct SGameStateFactory {
    // The opening of an adventure map, for the game's mode.
    std::function<SGameStatePtr(int32_t mode)> begin;
    // A survival level begins (level 1 for the first).
    std::function<SGameStatePtr(int32_t level)> survivalBegin;
    // The submission chain.
    std::function<SGameStatePtr()> submitPre;
    std::function<SGameStatePtr()> gameOver;
    std::function<SGameStatePtr(int32_t tip)> gameTip;
    // The overlay over the play screen: kind 0 the menu, 1 the dictionary
    // book; pause 1 when the application lost the focus.
    std::function<SGameStatePtr(int32_t kind, int32_t pause)> extra;
    // The play screen's own switches: a fresh normal play, and an item used
    // on a map cell (itemFlag as the map window keeps it).
    std::function<SGameStatePtr()> normal;
    std::function<SGameStatePtr(int32_t x, int32_t y, int32_t itemFlag)> useHammer;
    std::function<SGameStatePtr(int32_t x, int32_t y, int32_t itemFlag)> useHintHat;

    // What every new game starts with.
    static SGameStateFactory defaults();
};
