#pragma once
#include <cstdint>

#include "kzlib/KZSprite.h"
#include "kzlib/KZSurface.h"

// The blinking text cursor of the text boxes: a black bar that shows and
// hides every 0.7 seconds while blinking and stays hidden otherwise.
class PCaretSprite : public KZSprite
{
  public:
    static constexpr float CARET_BLINK_SECONDS = 0.7f;

    // Hidden and not blinking.
    PCaretSprite(int32_t height, int32_t width);
    ~PCaretSprite() override;

    // Shown at once with a fresh blink period, so the caret is seen right
    // after every key or click.
    void restartBlink();
    void startBlink();
    // The next update hides the caret.
    void stopBlink();
    bool isBlinking() const { return blinking != 0; }

    void update(float dt) override;
    void draw(KZSurface* target, const KZRect* clip) override;

  private:
    KZSurface surface;
    float blinkTimer = 0.0f;
    int32_t caretHeight = 0;
    int32_t caretWidth = 0;
    int32_t blinking = 0;
};
