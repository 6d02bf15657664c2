#pragma once
#include <cstdint>

// What the game reaches of the map-choice screen. The map-choice window
// implements it and puts itself into SWindowsRoot::mapChoice; tests use a
// fake.
class SMapChoice
{
  public:
    virtual ~SMapChoice() = default;
    // The index of the map (world) chosen on the screen, -1 when none.
    virtual int32_t currentChoice() const = 0;
    // The chosen map is the current player's current map.
    virtual bool isChosenMapCurrent() const = 0;
    // Shows the map choice again with the hero on the mode's current map.
    virtual void showAtCurrentMap(int32_t mode) = 0;
};
