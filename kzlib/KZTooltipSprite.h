#pragma once
#include <string>

#include "kzlib/KZSprite.h"

// The tooltip the window system shows; the game supplies the concrete one.
class KZTooltipSprite : public KZSprite
{
  public:
    KZTooltipSprite() = default;
    ~KZTooltipSprite() override = default;

    // Called before the window system positions and shows the tooltip.
    virtual void setTooltipText(const std::string& text) = 0;
};
