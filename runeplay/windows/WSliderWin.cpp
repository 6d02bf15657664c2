#include "runeplay/windows/WSliderWin.h"

#include <algorithm>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/windows/WButtonWin.h"

struct WSliderWinData {
    explicit WSliderWinData(WSliderWin* o) : owner(o) {}

    int32_t travelStart() const;
    int32_t valueAt(int32_t position) const;
    void placeKnob(int32_t value);

    WSliderWin* owner;
    // The track and label belong to the back layer, the knob to the window.
    KZAnimSprite* track = nullptr;
    WButtonWin* knob = nullptr;
    KZTextSprite* label = nullptr;
    int32_t maximum = 0;
    int32_t knobPosition = 0;
    // A drag of the knob ran during the current press.
    bool dragged = false;
};

// The knob's centre travels half a knob in from either end, so that at 0 and
// at the maximum the whole knob lies on the track: a drag to the track's
// visible end reaches the end value.
int32_t WSliderWinData::travelStart() const
{
    return knob ? std::min(knob->getWidth() / 2, owner->getWidth() / 2) : 0;
}

int32_t WSliderWinData::valueAt(int32_t position) const
{
    const int32_t start = travelStart();
    const int64_t length = owner->getWidth() - 2 * start;
    if (length <= 0)
        return position > start ? maximum : 0;
    const int64_t value = ((position - start) * static_cast<int64_t>(maximum) * 2 + length) / (length * 2);
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, maximum));
}

void WSliderWinData::placeKnob(int32_t value)
{
    if (!knob)
        return;
    // A track without width (its image missing) has no scale: the knob
    // stays at the left end.
    const int32_t start = travelStart();
    const int64_t length = std::max(owner->getWidth() - 2 * start, 0);
    const int64_t offset =
        maximum > 0 ? (std::clamp(value, 0, maximum) * length * 2 + maximum) / (static_cast<int64_t>(maximum) * 2) : 0;
    const int32_t centreX = owner->getX() + start + static_cast<int32_t>(offset);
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
    pm->maximum = std::max(maximum, 0);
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
    pm->placeKnob(getValue());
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
    setValue(pm->valueAt(pm->knobPosition));
}

void WSliderWin::onLeftMouseUp(int32_t target, int32_t, int32_t)
{
    // A drag that ends off the knob keeps where it was dragged to. Without a
    // drag the stored position is stale (the owner may have set the value
    // since), so a plain release over the track changes nothing.
    const bool dragged = pm->dragged;
    pm->dragged = false;
    if (target == getId() && dragged)
        setValue(pm->valueAt(pm->knobPosition));
}
