#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
struct KZImageButtonData;

// A button drawn from four animations: still, over, down and disabled. The
// over look is the selected state: entering the button selects it, leaving
// does not deselect it. With pixelTest only the image's opaque pixels count
// as the button.
class KZImageButton : public KZWindow
{
  public:
    // "" for over, down or disabled uses the still image for that look.
    KZImageButton(const std::string& stillName, const std::string& overName, const std::string& downName,
                  const std::string& disabledName, bool pixelTest);
    ~KZImageButton() override;

    void refreshImage();
    bool isMouseInside() const;

    void onMouseEnter(int32_t source) override;
    void onMouseMove(int32_t target, int32_t prevX, int32_t prevY, int32_t x, int32_t y) override;
    void onMouseLeave(int32_t source) override;
    void onLeftMouseDown(int32_t target, int32_t x, int32_t y) override;
    void onLeftMouseUp(int32_t target, int32_t x, int32_t y) override;
    void onSelected(int32_t source) override;
    void onDeselected(int32_t source) override;
    void setEnabled(bool enabled);
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }

    // The sprite that shows the current look, in the back layer.
    KZAnimSprite* getSprite() const;

  private:
    std::unique_ptr<KZImageButtonData> pm;
};
