/*
 * Lays out one line of text inside the window's rectangle. The constructor puts a text sprite in
 * the back layer and places the window. computeTextPosition derives where the text goes from the
 * alignment and the font. refresh applies that position and shows or hides the optional marker
 * beside the text.
 */
#include "runeplay/windows/WWordButton.h"

#include <memory>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZTextSprite.h"

WWordButton::WWordButton(const std::string& font, int32_t x, int32_t y, int32_t column, int32_t row,
                         const std::string& text, int32_t width, int32_t height, int32_t alignment)
    : row(row), column(column), alignment(alignment), text(text)
{
    auto sprite = std::make_unique<KZTextSprite>(font);
    sprite->show();
    textSprite = getBackLayer()->addChild(std::move(sprite), 10);
    setPosition(x, y);
    setWidth(width);
    setHeight(height);
    // Needs the text sprite, for its font, and the final position and size, so it must come after
    // both.
    computeTextPosition();
    show();
}

WWordButton::~WWordButton() = default;

void WWordButton::setMarkerImage(const std::string& image)
{
    if (marker)
        getBackLayer()->removeChild(marker);
    auto sprite = std::make_unique<KZAnimSprite>(image);
    marker = getBackLayer()->addChild(std::move(sprite), 1);
}

void WWordButton::showOnPage(int32_t shownPage)
{
    setVisible(shownPage == page);
    refresh();
}

void WWordButton::refresh()
{
    computeTextPosition();
    textSprite->setPosition(textX, textY);
    textSprite->setText(text);
    if (!marker)
        return;
    if (isSelected())
        marker->show();
    else
        marker->hide();
    marker->setPosition(getX() - marker->getFrameWidth() - 2, textY + 5);
}

void WWordButton::computeTextPosition()
{
    const KZFont* font = textSprite->getFont();
    const int32_t w = font ? font->getTextWidth(text) : 0;
    const int32_t h = font ? font->getLineHeight() : 0;
    switch (alignment) {
    case WORD_ALIGN_RIGHT:
        textX = getX() + getWidth() - w;
        break;
    case WORD_ALIGN_CENTRE:
        // Example: with x 100, width 200 and text 50 pixels wide, centred gives 100 + 100 - 25 =
        // 175, right gives 250 and left gives 103.
        textX = getX() + getWidth() / 2 - w / 2;
        break;
    default:
        textX = getX() + 3;
        break;
    }
    textY = getY() + getHeight() / 2 - h / 3;
}
