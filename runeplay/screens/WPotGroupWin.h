#pragma once
#include <cstdint>
#include <memory>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class WButtonTriState;
struct WPotGroupWinData;

constexpr int32_t POTGROUP_BUTTONS = 6;

// The six world buttons of the map-choice screen (one per world in
// adventure, one per theme in survival). Buttons beyond the available ones
// are locked; one available button is pressed at a time, and in adventure
// the map choice's arrow points at it.
class WPotGroupWin : public KZWindow
{
  public:
    // The arrow belongs to the map-choice screen.
    WPotGroupWin(int32_t x, int32_t y, KZAnimSprite* arrow);
    ~WPotGroupWin() override;

    // The first count buttons available, the others locked; mode 0 shows
    // the arrow, mode 1 hides it.
    void setup(int32_t count, int32_t mode);
    // The first pressed button, -1 for none.
    int32_t getPressed() const;
    // Presses an available button and puts the arrow under it; false for a
    // locked one (nothing changes then).
    bool select(int32_t index);
    // The highest button under the pointer, -1 for none.
    int32_t getHovered() const;
    // The button's hover look on or off, as the pointer would.
    void highlight(int32_t index);
    void unhighlight(int32_t index);

    int32_t getCount() const;
    WButtonTriState* getButton(int32_t index) const;
    KZAnimSprite* getLock(int32_t index) const;

    void onClick(int32_t source) override;

  private:
    std::unique_ptr<WPotGroupWinData> pm;
};
