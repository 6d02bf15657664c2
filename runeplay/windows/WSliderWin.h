#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class KZTextSprite;
class WButtonWin;
struct WSliderWinData;

// A horizontal value slider: a track, a knob the player drags along it and
// an optional label. The value (0 to the maximum) is the window value, so
// every change posts a value-changed notification to the owner. The knob
// stays on the track: its centre runs from half a knob inside one end to
// half a knob inside the other, and a drag beyond those gives 0 or the
// maximum.
class WSliderWin : public KZWindow
{
  public:
    // The window takes the track image's size.
    WSliderWin(const std::string& trackImage, int32_t maximum);
    ~WSliderWin() override;

    // Once only: a text at a screen position.
    void setLabel(const std::string& font, int32_t x, int32_t y, const std::string& text);
    // Once only: the knob, an always usable button without a count.
    void setKnob(const std::string& knobImage);
    // Stores the value (always notifying) and puts the knob there.
    void setValue(int32_t value) override;

    int32_t getMaximum() const;
    // Where the last drag left the knob, in pixels from the left edge.
    int32_t getKnobPosition() const;
    WButtonWin* getKnob() const;
    KZTextSprite* getLabel() const;

    void onMouseMove(int32_t target, int32_t prevX, int32_t prevY, int32_t x, int32_t y) override;
    void onLeftMouseUp(int32_t target, int32_t x, int32_t y) override;

  private:
    std::unique_ptr<WSliderWinData> pm;
};
