#pragma once
#include <cstdint>

struct SMapProgress;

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
    // Shows the map choice of the mode.
    virtual void open(int32_t mode) = 0;
    // Starts the current map again in a new play screen.
    virtual void requestStart() = 0;
    // Enters a finished game's result into the score tables; the place of the
    // new score, -1 for none.
    virtual int32_t addResult(const SMapProgress& result) = 0;
    // Walks the hero on to the next map once the map choice shows.
    virtual void requestWalkToNextMap() = 0;
};
