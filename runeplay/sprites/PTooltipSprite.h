#pragma once
#include <memory>
#include <string>

#include "kzlib/KZTooltipSprite.h"

struct PTooltipSpriteData;

// The game's text box for hover help and short notes: a white panel in a
// 1-pixel dark blue frame, holding a text in the message font wrapped to a
// maximum width and, with a maximum height, cut after as many lines as fit
// with a last line "...".
class PTooltipSprite : public KZTooltipSprite
{
  public:
    // maxHeight -1: no limit.
    PTooltipSprite(int maxWidth, int maxHeight);
    ~PTooltipSprite() override;

    // Lays the box out for the text; the same text always gives the same box.
    void setTooltipText(const std::string& text) override;

    // The look of the play screen's pads instead: a parchment panel in a
    // gold trim with a dark brown edge, for a box that stands on a pad.
    void usePadFrame();

  private:
    std::unique_ptr<PTooltipSpriteData> pm;
};
