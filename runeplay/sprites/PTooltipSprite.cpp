#include "runeplay/sprites/PTooltipSprite.h"

#include "kzlib/KZTextSprite.h"
#include "runeplay/core/TUtility.h"

namespace
{

// The pad look's frame: an edge and a trim around the panel.
constexpr int32_t PAD_EDGE = 3;

} // namespace

struct PTooltipSpriteData {
    KZTextSprite* text = nullptr; // owned by the box
    KZSprite* panel = nullptr;    // owned by the box
    KZSprite* trim = nullptr;     // owned by the box; shown with the pad frame
    int32_t edge = 1;             // frame width around the panel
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

    auto trim = std::make_unique<KZSprite>();
    trim->setFollowParentMove(1);
    trim->setFillEnabled(1);
    trim->setPosition(1, 1);
    pm->trim = addChild(std::move(trim), 0);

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
    const int width = textWidth + 2 * pm->marginX;
    const int height = textHeight + 2 * pm->marginY;
    pm->trim->setSize(width - 2, height - 2);
    pm->panel->setSize(width - 2 * pm->edge, height - 2 * pm->edge);
    setSize(width, height);
}

void PTooltipSprite::usePadFrame()
{
    if (pm->edge == PAD_EDGE)
        return;
    // The deeper frame would crowd the text's left edge against it: the
    // text keeps the plain box's 5 pixels of panel at its sides, inside the
    // same outer width. Above it, the font's own leading leaves room enough.
    const int32_t inset = PAD_EDGE - pm->edge;
    pm->edge = PAD_EDGE;
    pm->marginX += inset;
    pm->maxWidth -= 2 * inset;
    pm->text->setPosition(getX() + pm->marginX, getY() + pm->marginY);
    setFillColor(packRGB565(90, 52, 20));
    pm->trim->setFillColor(packRGB565(224, 176, 64));
    pm->trim->show();
    pm->panel->setFillColor(packRGB565(255, 246, 220));
    pm->panel->setPosition(getX() + pm->edge, getY() + pm->edge);
}
