#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "kzguilib/KZWindow.h"

class KZAnimData;
class KZAnimSprite;
class KZTextSprite;

// One look of an item button: its image, with one use of it held, and for
// the overlay look the place where the overlay is drawn.
struct WButtonLook {
    std::string imageName;
    KZAnimData* anim = nullptr;
    int32_t x = 0;
    int32_t y = 0;
};

// An image button with up to six looks and an optional item counter: the
// item and tool buttons of the play screen and the image buttons of the
// other screens. It posts nothing itself; owners get the window library's
// click and test isUsable, since an unusable button still reports clicks.
class WButtonWin : public KZWindow
{
  public:
    // Look numbers.
    static constexpr int32_t BUTTON_LOOK_NONE = 0;
    static constexpr int32_t BUTTON_LOOK_UNUSABLE = 1;
    static constexpr int32_t BUTTON_LOOK_READY = 2;
    static constexpr int32_t BUTTON_LOOK_PRESSED = 3;
    static constexpr int32_t BUTTON_LOOK_OVER = 4;
    static constexpr int32_t BUTTON_LOOK_OVERLAY = 5;
    static constexpr int32_t BUTTON_LOOK_COUNT = 6;

    // usesCount 1: usable only while the count is above 0. An empty counter
    // font means "txtScore". The owner sizes the window (fitToImage) once it
    // has given the looks.
    WButtonWin(const std::string& readyImage, int32_t usesCount, const std::string& counterFont);
    ~WButtonWin() override;

    // Gives a look its image, letting go of the one it had. Look 5 is the
    // overlay, shown at once at (x, y) until the count first rises above 0.
    void setStateImage(const std::string& image, int32_t look, int32_t x, int32_t y);
    // A look without an image keeps the picture shown before.
    void setState(int32_t look);
    int32_t getState() const { return look; }
    // The window takes the size of the current look's image.
    void fitToImage();

    void setCount(int32_t n);
    int32_t getCount() const { return count; }
    void addCount(int32_t delta);
    void setMax(int32_t n) { maxCount = n; }
    int32_t getMax() const { return maxCount; }
    bool isUsable() const;
    void refreshCounter();

    // Moves the window and puts the icon there; the icon follows the window
    // from then on.
    void setPosition(int32_t x, int32_t y);
    void setIconPosition(int32_t x, int32_t y);
    void setIconFollowParent(bool follow);
    void setCounterPosition(int32_t x, int32_t y);
    void setCounterFollowParent(bool follow);
    // The counter takes the depth of the front layer (the rack pad needs it
    // over its other sprites).
    void raiseCounter();

    const WButtonLook& getLook(int32_t number) const;
    KZAnimSprite* getIcon() const { return icon; }
    KZAnimSprite* getOverlay() const { return overlay; }
    KZTextSprite* getCounterText() const { return countText; }

    void onMouseEnter(int32_t source) override;
    void onMouseLeave(int32_t source) override;
    void onLeftMouseDown(int32_t target, int32_t x, int32_t y) override;
    void onLeftMouseUp(int32_t target, int32_t x, int32_t y) override;
    void onKeyUp(int32_t target, int32_t keyCode) override;

  private:
    static bool isLookNumber(int32_t number) { return number >= 0 && number < BUTTON_LOOK_COUNT; }
    // Look 2 when usable, else 1.
    int32_t restingLook() const { return isUsable() ? BUTTON_LOOK_READY : BUTTON_LOOK_UNUSABLE; }

    int32_t count = 0;
    int32_t maxCount = 0;
    // Both belong to the back layer.
    KZTextSprite* countText = nullptr;
    KZAnimSprite* icon = nullptr;
    KZAnimSprite* overlay = nullptr;
    std::array<WButtonLook, BUTTON_LOOK_COUNT> looks;
    int32_t look = BUTTON_LOOK_READY;
    int32_t usesCount = 0;
};
