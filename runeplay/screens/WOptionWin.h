#pragma once
#include <cstdint>
#include <memory>

#include "kzguilib/KZWindow.h"

class WButtonBarWin;
class WButtonTriState;
class WButtonWin;
class WCreditsWin;
class WSliderWin;
struct WOptionWinData;

// The options: music and effects volume (0 to 1000, heard at once), the
// full-screen switch (applied at once) and the credits, kept in the option
// set g_options. "ok" also writes "/save/options.kzs"; Enter and Escape
// only close. Every showing reads the controls from the option set again.
class WOptionWin : public KZWindow
{
  public:
    // The dialog's top-left corner.
    WOptionWin(int32_t x, int32_t y);
    // Placed by anchors within an area: 4 or 8 centres, 5 or 7 puts the
    // middle on the start, 6 or 9 on the end.
    WOptionWin(int32_t horizontalAnchor, int32_t verticalAnchor, int32_t width, int32_t height);
    ~WOptionWin() override;

    WSliderWin* getMusicSlider() const;
    WSliderWin* getEffectsSlider() const;
    WButtonTriState* getFullScreenBox() const;
    WButtonBarWin* getOkButton() const;
    WButtonWin* getCreditsButton() const;
    WCreditsWin* getCredits() const;

    void onShown(int32_t source) override;
    void onValueChanged(int32_t source) override;
    void onClick(int32_t source) override;
    void onLeftMouseUp(int32_t target, int32_t x, int32_t y) override;
    void onKeyDown(int32_t target, int32_t keyCode) override;

  private:
    void build();

    std::unique_ptr<WOptionWinData> pm;
};
