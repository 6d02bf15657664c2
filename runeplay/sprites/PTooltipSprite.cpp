#include "runeplay/sprites/PTooltipSprite.h"

#include "kzlib/KZTextSprite.h"
#include "runeplay/core/TUtility.h"

struct PTooltipSpriteData {
    KZTextSprite* text = nullptr; // owned by the box
    KZSprite* panel = nullptr;    // owned by the box
    int32_t marginX = 0;
    int32_t marginY = 0;
    int32_t lineHeight = 0;
    int32_t maxWidth = 0;
    int32_t maxLines = 0;
    int32_t maxTextHeight = 0;
    int32_t limited = 0;
};

PTooltipSprite::PTooltipSprite(int maxWidth, int maxHeight) : pm(std::make_unique<PTooltipSpriteData>())
{
    pm->marginX = 6;
    pm->marginY = 6;
    auto text = std::make_unique<KZTextSprite>("txtMessageBox");
    pm->maxWidth = maxWidth;
    if (maxHeight != -1) {
        pm->limited = 1;
        text->setText("Jjl^q");
        pm->lineHeight = text->getHeight();
        pm->maxTextHeight = maxHeight - 2 * pm->marginY;
        // Without a font there is no line height to count lines by.
        pm->maxLines = pm->lineHeight > 0 ? pm->maxTextHeight / pm->lineHeight : 0;
    }
    text->show();
    text->setText("");
    text->setFollowParentMove(1);
    text->setPosition(pm->marginX, pm->marginY);
    pm->text = addChild(std::move(text), 3);

    auto panel = std::make_unique<KZSprite>();
    panel->show();
    panel->setFollowParentMove(1);
    panel->setFillEnabled(1);
    panel->setFillColor(packRGB565(255, 255, 255));
    panel->setPosition(1, 1);
    pm->panel = addChild(std::move(panel), 1);

    setFillColor(packRGB565(0, 92, 144));
    setFillEnabled(1);
}

PTooltipSprite::~PTooltipSprite() = default;

void PTooltipSprite::setTooltipText(const std::string& text)
{
    std::string wrapped = text;
    TUtility::wrapText(wrapped, pm->maxWidth, pm->text->getFont(), 0, 1);
    pm->text->setText(wrapped);

    if (pm->limited && pm->lineHeight > 0 && pm->text->getHeight() > pm->maxTextHeight) {
        std::string shortened;
        int32_t breaks = 0;
        bool cut = pm->maxLines - 1 <= 0;
        for (size_t i = 0; !cut && i < wrapped.size(); ++i) {
            shortened += wrapped[i];
            if (wrapped[i] == '\n' && ++breaks == pm->maxLines - 1)
                cut = true;
        }
        if (cut)
            shortened += "...";
        pm->text->setText(shortened);
    }

    const int textWidth = pm->text->getWidth();
    const int textHeight = pm->text->getHeight();
    pm->panel->setSize(textWidth + 2 * pm->marginX - 2, textHeight + 2 * pm->marginY - 2);
    setSize(textWidth + 2 * pm->marginX, textHeight + 2 * pm->marginY);
}
