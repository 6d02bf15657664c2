#pragma once
#include <cstdint>
#include <memory>

#include "kzguilib/KZWindow.h"

class KZBarSprite;
class SMapState;
struct WSliderBarData;

// The scroll slider under the island map of an adventure game. The window
// is the knob: a stretchable bar whose width shows how much of the map is in
// view and whose place between its two stops shows and sets the map's
// sideways scroll. Dragging it scrolls the map; the map window moves it when
// the map scrolls by itself.
class WSliderBar : public KZWindow
{
  public:
    // Knob width, travel and scale are fixed here from the map's width.
    explicit WSliderBar(SMapState* mapState);
    ~WSliderBar() override;

    // Puts the knob where the map sprite's scroll is.
    void syncToMap();
    // Moves the knob by the equivalent of n map pixels; the map stays.
    void moveByMapPixels(int32_t n);
    // Moves the knob by d pixels within its stops and scrolls the map by
    // the same share.
    void drag(int32_t d);

    // Map pixels per knob pixel, times 1000; 0 for a map that cannot scroll.
    int32_t getScale() const;
    // How far the knob can move from its left stop.
    int32_t getTravel() const;
    int32_t getKnobHeight() const;
    KZBarSprite* getKnob() const;

    void onMouseMove(int32_t target, int32_t prevX, int32_t prevY, int32_t x, int32_t y) override;
    void onMouseValue(int32_t target, int32_t value) override;
    void onKeyDown(int32_t target, int32_t keyCode) override;

  private:
    std::unique_ptr<WSliderBarData> pm;
};
