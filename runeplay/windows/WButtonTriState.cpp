/*
 * A button with up to three state images on one back-layer sprite, plus an optional hover sprite
 * and label. States must be enabled before setState accepts them, and setState swaps the sprite's
 * image through the shared image manager. Clicks ask for state 1, or in toggle mode flip between 1
 * and 0. While the mouse is over the button, the hover sprite replaces the state sprite.
 */
#include "runeplay/windows/WButtonTriState.h"

#include <array>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZTextSprite.h"

namespace
{

bool IsState(int32_t state)
{
    return state >= 0 && state < WButtonTriState::TRISTATE_COUNT;
}

} // namespace

struct WButtonTriStateData {
    int32_t state = 0;
    std::array<std::string, WButtonTriState::TRISTATE_COUNT> images;
    // All zero at first: setState refuses every state until enableState allows it.
    std::array<int32_t, WButtonTriState::TRISTATE_COUNT> allowed{};
    // Back-layer sprites of the button.
    KZAnimSprite* stateSprite = nullptr;
    KZAnimSprite* hover = nullptr;
    KZAnimData* heldImage = nullptr;
    KZTextSprite* label = nullptr;
    // 1 by default, so each click asks for state 1; setToggleMode clears it.
    int32_t stayOn = 1;
};

WButtonTriState::WButtonTriState(const std::string& image0, const std::string& image1, const std::string& image2)
    : pm(std::make_unique<WButtonTriStateData>())
{
    pm->images = {image0, image1, image2};
    int32_t first = 0;
    // The first non-empty image gives the starting state; images "", "b", "c" start in state 1.
    while (first < TRISTATE_COUNT && pm->images[first].empty())
        ++first;
    std::unique_ptr<KZAnimSprite> sprite;
    if (first < TRISTATE_COUNT) {
        sprite = std::make_unique<KZAnimSprite>(pm->images[first]);
    } else {
        KZLog::report(__LINE__, __FILE__, "Three-state button without an image");
        first = 0;
        // With no image at all, an empty sprite is used and the state is 0.
        sprite = std::make_unique<KZAnimSprite>();
    }
    sprite->setPosition(getX(), getY());
    sprite->show();
    pm->stateSprite = getBackLayer()->addChild(std::move(sprite), 0);
    setWidth(pm->stateSprite->getWidth());
    setHeight(pm->stateSprite->getHeight());
    pm->state = first;
}

WButtonTriState::~WButtonTriState()
{
    if (pm->heldImage) {
        pm->stateSprite->setAnimData(nullptr);
        // Only an image taken in setState is released here.
        KZAnimDataMgr::getInstance()->release(pm->images[pm->state]);
    }
}

void WButtonTriState::setState(int32_t state)
{
    // Asking for the current state does nothing, so the hover sprite is not hidden in that case
    // either.
    if (!IsState(state) || state == pm->state || !pm->allowed[state])
        return;
    // Until the first switch the state sprite holds its first image itself.
    // The new use comes first, so states sharing an image keep it loaded.
    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    // An empty image leaves the sprite with no image.
    KZAnimData* next = pm->images[state].empty() ? nullptr : images->getByName(pm->images[state]);
    pm->stateSprite->setAnimData(next);
    if (!pm->images[pm->state].empty())
        images->release(pm->images[pm->state]);
    pm->heldImage = next;
    pm->state = state;
    // The state sprite shows again even while the mouse is over the button, ending any hover look.
    pm->stateSprite->show();
    if (pm->hover)
        pm->hover->hide();
}

int32_t WButtonTriState::getState() const
{
    return pm->state;
}

void WButtonTriState::enableState(int32_t state)
{
    if (IsState(state))
        pm->allowed[state] = 1;
}

void WButtonTriState::disableState(int32_t state)
{
    if (IsState(state))
        pm->allowed[state] = 0;
}

bool WButtonTriState::isStateEnabled(int32_t state) const
{
    return IsState(state) && pm->allowed[state] != 0;
}

void WButtonTriState::disableAll()
{
    pm->allowed = {0, 0, 0};
}

void WButtonTriState::setLabel(const std::string& font, int32_t x, int32_t y, const std::string& text)
{
    // A label can be set only once; later calls are ignored.
    if (pm->label)
        return;
    auto label = std::make_unique<KZTextSprite>(font);
    label->setPosition(x, y);
    label->setText(text);
    label->show();
    pm->label = getBackLayer()->addChild(std::move(label), 1);
}

void WButtonTriState::setToggleMode()
{
    pm->stayOn = 0;
}

void WButtonTriState::setOverImage(const std::string& image)
{
    // A new hover image replaces the old one.
    if (pm->hover)
        getBackLayer()->removeChild(pm->hover);
    auto hover = std::make_unique<KZAnimSprite>(image);
    hover->setPosition(getX(), getY());
    pm->hover = getBackLayer()->addChild(std::move(hover), 1);
}

KZAnimSprite* WButtonTriState::getStateSprite() const
{
    return pm->stateSprite;
}

KZAnimSprite* WButtonTriState::getHoverSprite() const
{
    return pm->hover;
}

KZTextSprite* WButtonTriState::getLabel() const
{
    return pm->label;
}

void WButtonTriState::onClick(int32_t source)
{
    if (source != getId())
        return;
    // In toggle mode, state 1 goes to 0 and any other state goes to 1; either request still needs
    // that state enabled.
    if (pm->stayOn || pm->state != 1)
        setState(1);
    else
        setState(0);
}

void WButtonTriState::onMouseEnter(int32_t source)
{
    // The hover look shows only while state 0 is enabled and the button is not in state 1.
    if (source == getId() && pm->hover && pm->allowed[0] && pm->state != 1) {
        pm->hover->show();
        pm->stateSprite->hide();
    }
}

void WButtonTriState::onMouseLeave(int32_t source)
{
    if (source == getId() && pm->hover && pm->allowed[0] && pm->state != 1) {
        pm->stateSprite->show();
        pm->hover->hide();
    }
}
