/*
 * Draws a text button from up to six looks, each a stretched bar sprite with a centred label on
 * the window's back layer; the window keeps pointers into that layer and one shared label string.
 * Mouse handlers and setSelectedLook switch which built look shows, hiding every other built look
 * first. They leave the look alone while the button is selected or when the wanted look is not
 * built.
 */
#include "runeplay/windows/WButtonBarWin.h"

#include <array>

#include "kzlib/KZBarSprite.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"

namespace
{

bool IsBarLook(int32_t look)
{
    return look >= 0 && look < WButtonBarWin::BAR_LOOK_COUNT;
}

} // namespace

struct WButtonBarWinData {
    struct Look {
        KZTextSprite* label = nullptr;
        KZBarSprite* bar = nullptr;
        // A look counts as built only once setStateLook has given it both sprites.
        bool built() const { return label && bar; }
    };

    void showLook(int32_t look);

    // The sprites belong to the window's back layer.
    std::array<Look, WButtonBarWin::BAR_LOOK_COUNT> looks;
    int32_t width = 0;
    std::string label;
};

void WButtonBarWinData::showLook(int32_t look)
{
    // Hiding every built look first means an unbuilt or out-of-range look leaves nothing showing.
    for (Look& l : looks) {
        if (l.built()) {
            l.bar->hide();
            l.label->hide();
        }
    }
    if (IsBarLook(look) && looks[look].built()) {
        looks[look].bar->show();
        looks[look].label->show();
    }
}

WButtonBarWin::WButtonBarWin(const std::string& barImage, const std::string& font, int32_t width)
    : pm(std::make_unique<WButtonBarWinData>())
{
    // Set before look 2 is built, since its width of 0 falls back to this value.
    pm->width = width;
    setStateLook(barImage, font, BAR_LOOK_NORMAL, 0);
    setWidth(width);
    // The window takes the normal bar's height; setSelectedLook(false) then shows only look 2.
    setHeight(pm->looks[BAR_LOOK_NORMAL].bar->getHeight());
    setSelectedLook(false);
}

WButtonBarWin::~WButtonBarWin() = default;

void WButtonBarWin::setStateLook(const std::string& barImage, const std::string& font, int32_t look, int32_t width)
{
    if (!IsBarLook(look))
        return;
    WButtonBarWinData::Look& slot = pm->looks[look];
    // Building a look again replaces its sprites.
    if (slot.bar)
        getBackLayer()->removeChild(slot.bar);
    if (slot.label)
        getBackLayer()->removeChild(slot.label);

    auto bar = std::make_unique<KZBarSprite>(barImage);
    bar->setPosition(getX(), getY());
    // Each bar is placed at the window's position at the time it is built.
    bar->setWidth(width != 0 ? width : pm->width);
    bar->show();
    slot.bar = getBackLayer()->addChild(std::move(bar), 0);
    auto label = std::make_unique<KZTextSprite>(font);
    label->show();
    slot.label = getBackLayer()->addChild(std::move(label), 1);
    // The stored label is re-centred on the new look, so looks built after setLabel carry the same
    // text.
    setLabel(pm->label, look);
}

void WButtonBarWin::setLabel(const std::string& text, int32_t look)
{
    // The text is stored even when the look is invalid or unbuilt, ready for refreshLabels or a
    // look built later.
    pm->label = text;
    if (!IsBarLook(look) || !pm->looks[look].built())
        return;
    KZTextSprite* label = pm->looks[look].label;
    const KZBarSprite* bar = pm->looks[look].bar;
    label->setText(text);
    const KZFont* font = label->getFont();
    const int32_t textWidth = font ? font->getTextWidth(text) : 0;
    const int32_t lineHeight = font ? font->getLineHeight() : 0;
    // Centring: a bar 100 wide with text 40 wide puts the label 30 right of the window's x. With
    // no font, both measures are 0 and the label starts at the bar's centre.
    label->setPosition(getX() + bar->getWidth() / 2 - textWidth / 2, getY() + bar->getHeight() / 2 - lineHeight / 2);
}

void WButtonBarWin::refreshLabels()
{
    for (int32_t look = 0; look < BAR_LOOK_COUNT; ++look) {
        if (pm->looks[look].built())
            setLabel(pm->label, look);
    }
}

std::string WButtonBarWin::getLabel() const
{
    return pm->label;
}

void WButtonBarWin::setSelectedLook(bool selected)
{
    setSelected(selected);
    // When the matching look is not built, the shown look stays as it was.
    if (pm->looks[BAR_LOOK_OVER].built() && isSelected())
        pm->showLook(BAR_LOOK_OVER);
    else if (pm->looks[BAR_LOOK_NORMAL].built() && !isSelected())
        pm->showLook(BAR_LOOK_NORMAL);
}

bool WButtonBarWin::isLookBuilt(int32_t look) const
{
    return IsBarLook(look) && pm->looks[look].built();
}

int32_t WButtonBarWin::getShownLook() const
{
    // Looks are checked from 0 upwards, so the lowest built look with a shown bar wins.
    for (int32_t look = 0; look < BAR_LOOK_COUNT; ++look) {
        if (pm->looks[look].built() && pm->looks[look].bar->isShown())
            return look;
    }
    return -1;
}

KZBarSprite* WButtonBarWin::getBar(int32_t look) const
{
    return IsBarLook(look) ? pm->looks[look].bar : nullptr;
}

KZTextSprite* WButtonBarWin::getLabelSprite(int32_t look) const
{
    return IsBarLook(look) ? pm->looks[look].label : nullptr;
}

void WButtonBarWin::onMouseEnter(int32_t source)
{
    if (source == getId() && !isSelected() && pm->looks[BAR_LOOK_OVER].built())
        pm->showLook(BAR_LOOK_OVER);
}

void WButtonBarWin::onMouseLeave(int32_t source)
{
    if (source == getId() && !isSelected() && pm->looks[BAR_LOOK_NORMAL].built())
        pm->showLook(BAR_LOOK_NORMAL);
}

void WButtonBarWin::onLeftMouseDown(int32_t target, int32_t, int32_t)
{
    // The click sound plays only when there is a pressed look to show.
    if (target == getId() && !isSelected() && pm->looks[BAR_LOOK_PRESSED].built()) {
        pm->showLook(BAR_LOOK_PRESSED);
        KZSoundMgr::getInstance()->playSound("uiClick");
    }
}

void WButtonBarWin::onLeftMouseUp(int32_t target, int32_t, int32_t)
{
    if (target == getId() && !isSelected() && pm->looks[BAR_LOOK_NORMAL].built())
        pm->showLook(BAR_LOOK_NORMAL);
}
