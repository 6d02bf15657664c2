#include "runeplay/windows/WSliderWin.h"

#include <algorithm>
#include <cmath>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/windows/WButtonWin.h"

struct WSliderWinData {
    explicit WSliderWinData(WSliderWin* o) : owner(o) {}

    void placeKnob(int32_t value);

    WSliderWin* owner;
    // The track and label belong to the back layer, the knob to the window.
    KZAnimSprite* track = nullptr;
    WButtonWin* knob = nullptr;
    KZTextSprite* label = nullptr;
    int32_t maximum = 0;
    int32_t knobPosition = 0;
    float valuePerPixel = 0.0f;
    // A drag of the knob ran during the current press.
    bool dragged = false;
};

void WSliderWinData::placeKnob(int32_t value)
{
    if (!knob)
        return;
    // A track without width (its image missing) has no scale: the knob
    // stays at the left end.
    const int32_t offset =
        valuePerPixel != 0.0f ? static_cast<int32_t>(std::trunc(static_cast<float>(value) / valuePerPixel)) : 0;
    const int32_t centreX = owner->getX() + offset;
    knob->setPosition(centreX - knob->getWidth() / 2, owner->getY() + owner->getHeight() / 2 - knob->getHeight() / 2);
}

WSliderWin::WSliderWin(const std::string& trackImage, int32_t maximum) : pm(std::make_unique<WSliderWinData>(this))
{
    auto track = std::make_unique<KZAnimSprite>(trackImage);
    track->setPosition(getX(), getY());
    track->show();
    pm->track = getBackLayer()->addChild(std::move(track), 0);
    setWidth(pm->track->getWidth());
    setHeight(pm->track->getHeight());
    pm->maximum = maximum;
    if (getWidth() > 0)
        pm->valuePerPixel = static_cast<float>(maximum) / static_cast<float>(getWidth());
}

WSliderWin::~WSliderWin() = default;

void WSliderWin::setLabel(const std::string& font, int32_t x, int32_t y, const std::string& text)
{
    if (pm->label)
        return;
    auto label = std::make_unique<KZTextSprite>(font);
    label->show();
    label->setPosition(x, y);
    label->setText(text);
    pm->label = getBackLayer()->addChild(std::move(label), 1);
}

void WSliderWin::setKnob(const std::string& knobImage)
{
    if (pm->knob)
        return;
    auto knob = std::make_unique<WButtonWin>(knobImage, 0, "");
    knob->setIconFollowParent(true);
    knob->fitToImage();
    pm->knob = knob.get();
    addChild(std::move(knob));
    const int32_t centreX = getX() + pm->knobPosition;
    pm->knob->setPosition(centreX - pm->knob->getWidth() / 2, getY() + getHeight() / 2 - pm->knob->getHeight() / 2);
}

void WSliderWin::setValue(int32_t value)
{
    KZWindow::setValue(value);
    pm->placeKnob(value);
}

int32_t WSliderWin::getMaximum() const
{
    return pm->maximum;
}

int32_t WSliderWin::getKnobPosition() const
{
    return pm->knobPosition;
}

WButtonWin* WSliderWin::getKnob() const
{
    return pm->knob;
}

KZTextSprite* WSliderWin::getLabel() const
{
    return pm->label;
}

void WSliderWin::onMouseMove(int32_t, int32_t, int32_t, int32_t x, int32_t)
{
    if (!pm->knob || !pm->knob->isPressed())
        return;
    pm->dragged = true;
    pm->knobPosition = std::clamp(x - getX(), 0, getWidth());
    setValue(static_cast<int32_t>(std::trunc(static_cast<float>(pm->knobPosition) * pm->valuePerPixel)));
}

void WSliderWin::onLeftMouseUp(int32_t target, int32_t, int32_t)
{
    // A drag that ends off the knob keeps where it was dragged to. Without a
    // drag the stored position is stale (the owner may have set the value
    // since), so a plain release over the track changes nothing.
    const bool dragged = pm->dragged;
    pm->dragged = false;
    if (target == getId() && dragged)
        setValue(static_cast<int32_t>(std::trunc(static_cast<float>(pm->knobPosition) * pm->valuePerPixel)));
}
