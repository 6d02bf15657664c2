#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class KZTextSprite;
struct WButtonTriStateData;

// An image button with three states, one image each, every state allowed or
// forbidden on its own: check boxes (0 off, 1 on, in toggle mode) and the
// world buttons of the map choice (0 normal, 1 chosen, 2 locked).
class WButtonTriState : public KZWindow
{
  public:
    static constexpr int32_t TRISTATE_COUNT = 3;

    // The first non-empty name gives the picture, the size and the first
    // state. Every state starts forbidden.
    WButtonTriState(const std::string& image0, const std::string& image1, const std::string& image2);
    ~WButtonTriState() override;

    // Only to an allowed state other than the current one.
    void setState(int32_t state);
    int32_t getState() const;
    void enableState(int32_t state);
    void disableState(int32_t state);
    bool isStateEnabled(int32_t state) const;
    // Forbids all three; the current state and its picture stay.
    void disableAll();
    // Once only: a text at a screen position.
    void setLabel(const std::string& font, int32_t x, int32_t y, const std::string& text);
    // A click toggles between 0 and 1 instead of asking for 1.
    void setToggleMode();
    void setOverImage(const std::string& image);

    KZAnimSprite* getStateSprite() const;
    KZAnimSprite* getHoverSprite() const;
    KZTextSprite* getLabel() const;

    void onClick(int32_t source) override;
    void onMouseEnter(int32_t source) override;
    void onMouseLeave(int32_t source) override;

  private:
    std::unique_ptr<WButtonTriStateData> pm;
};
