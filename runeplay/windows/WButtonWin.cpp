/*
 * Shows an image button's current look on an icon sprite in the back layer, beside a counter text
 * and an optional overlay sprite. Each of the six looks holds one use of a named picture from the
 * shared animation-data manager. setStateImage swaps those uses and repoints the icon, and the
 * destructor clears the icon before giving back the rest. The count, kept between 0 and the
 * maximum, decides whether the button is usable, and with it the resting look the mouse handlers
 * return to.
 */
#include "runeplay/windows/WButtonWin.h"

#include <algorithm>
#include <memory>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZTextSprite.h"

namespace
{

constexpr const char* DEFAULT_COUNTER_FONT = "txtScore";

} // namespace

WButtonWin::WButtonWin(const std::string& readyImage, int32_t usesCount, const std::string& counterFont)
    : usesCount(usesCount)
{
    auto iconSprite = std::make_unique<KZAnimSprite>();
    iconSprite->setFollowParentMove(0);
    iconSprite->show();
    icon = getBackLayer()->addChild(std::move(iconSprite), 0);
    // The icon must exist first: storing the ready look also shows it, since look 2 is the current
    // look at this point.
    setStateImage(readyImage, BUTTON_LOOK_READY, 0, 0);

    auto counter = std::make_unique<KZTextSprite>(counterFont.empty() ? DEFAULT_COUNTER_FONT : counterFont);
    counter->setText("0");
    counter->setFollowParentMove(0);
    countText = getBackLayer()->addChild(std::move(counter), -1);
    // With usesCount 1 the count starts at 0, so the button starts in look 1. Until look 1 gets a
    // picture, the icon keeps showing the ready one; a later setStateImage for look 1 shows it at
    // once, because it is then the current look.
    if (!isUsable())
        setState(BUTTON_LOOK_UNUSABLE);
    refreshCounter();
}

WButtonWin::~WButtonWin()
{
    // The icon only borrows the looks' images.
    icon->setAnimData(nullptr);
    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    // Each look gives back the one use it took. A name given to two looks, as the shuffle button's
    // still picture is, is therefore released twice.
    for (WButtonLook& record : looks) {
        if (!record.imageName.empty())
            images->release(record.imageName);
        record.imageName.clear();
        record.anim = nullptr;
    }
}

void WButtonWin::setStateImage(const std::string& image, int32_t number, int32_t x, int32_t y)
{
    if (!isLookNumber(number)) {
        KZLog::report(__LINE__, __FILE__, "Button look %d does not exist", number);
        return;
    }
    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    WButtonLook record;
    record.imageName = image;
    // An empty name takes no use and leaves a null picture. The release below skips empty names,
    // so uses stay balanced.
    record.anim = image.empty() ? nullptr : images->getByName(image);
    record.x = x;
    record.y = y;

    if (number == BUTTON_LOOK_OVERLAY) {
        // A second overlay replaces the first rather than piling up.
        if (overlay)
            getBackLayer()->removeChild(overlay);
        overlay = nullptr;
        if (!image.empty()) {
            auto sprite = std::make_unique<KZAnimSprite>(image);
            sprite->setFollowParentMove(0);
            sprite->setPosition(x, y);
            sprite->show();
            overlay = getBackLayer()->addChild(std::move(sprite), 1);
        }
    }

    // The old look is copied before the overwrite, so its use is given back only after the new one
    // is taken, even when both name the same picture.
    const WButtonLook previous = looks[number];
    looks[number] = record;
    if (number == look)
        setState(number);
    // A look without an image keeps showing the picture before it, which
    // may be the one replaced here: the replacement takes its place rather
    // than a picture whose use is given back below.
    const bool stillHeld =
        std::any_of(looks.begin(), looks.end(), [&previous](const WButtonLook& l) { return l.anim == previous.anim; });
    if (previous.anim && icon->getAnimData() == previous.anim && !stillHeld)
        icon->setAnimData(record.anim);
    if (!previous.imageName.empty())
        images->release(previous.imageName);
}

void WButtonWin::setState(int32_t number)
{
    if (!isLookNumber(number))
        return;
    look = number;
    if (looks[number].anim)
        icon->setAnimData(looks[number].anim);
}

void WButtonWin::fitToImage()
{
    // A look without an image measures the picture it kept.
    const KZAnimData* shown = looks[look].anim ? looks[look].anim : icon->getAnimData();
    if (!shown)
        return;
    setWidth(shown->getWidth());
    setHeight(shown->getHeight());
}

void WButtonWin::setCount(int32_t n)
{
    // maxCount starts at 0, so setMax must come first. With a maximum of 0 a count of 5 is stored
    // as 0; with 99, a count of 120 is stored as 99 and -3 as 0.
    if (n > maxCount)
        count = maxCount;
    else if (n < 0)
        count = 0;
    else
        count = n;
    countText->invalidate();
    // A change of count can change whether the button is usable, so the resting look is chosen
    // again. This also ends an over or pressed look.
    setState(restingLook());
    refreshCounter();
    // Once hidden, the overlay does not come back when the count falls to 0; only a new overlay
    // look makes another.
    if (overlay && count > 0)
        overlay->hide();
}

void WButtonWin::addCount(int32_t delta)
{
    setCount(count + delta);
}

bool WButtonWin::isUsable() const
{
    return usesCount == 0 || count > 0;
}

void WButtonWin::refreshCounter()
{
    if (look == BUTTON_LOOK_NONE)
        return;
    // A count of 0 hides the counter rather than showing "0".
    if (usesCount == 1 && count > 0) {
        countText->setTextf("%d", count);
        countText->show();
    } else {
        countText->hide();
    }
}

void WButtonWin::setPosition(int32_t x, int32_t y)
{
    KZWindow::setPosition(x, y);
    icon->setPosition(x, y);
    icon->setFollowParentMove(1);
}

void WButtonWin::setIconPosition(int32_t x, int32_t y)
{
    icon->setPosition(x, y);
}

void WButtonWin::setIconFollowParent(bool follow)
{
    icon->setFollowParentMove(follow ? 1 : 0);
}

void WButtonWin::setCounterPosition(int32_t x, int32_t y)
{
    countText->setX(x);
    countText->setY(y);
}

void WButtonWin::setCounterFollowParent(bool follow)
{
    countText->setFollowParentMove(follow ? 1 : 0);
}

void WButtonWin::raiseCounter()
{
    countText->setZ(getFrontLayer()->getZ());
}

const WButtonLook& WButtonWin::getLook(int32_t number) const
{
    // An unknown number gets a shared empty look, so the returned reference stays valid.
    static const WButtonLook none;
    return isLookNumber(number) ? looks[number] : none;
}

void WButtonWin::onMouseEnter(int32_t source)
{
    // An unusable button stays in look 1 under the mouse.
    if (source == getId() && isUsable() && look != BUTTON_LOOK_NONE)
        setState(BUTTON_LOOK_OVER);
}

void WButtonWin::onMouseLeave(int32_t source)
{
    if (source == getId() && look != BUTTON_LOOK_NONE)
        setState(restingLook());
}

void WButtonWin::onLeftMouseDown(int32_t target, int32_t, int32_t)
{
    if (target == getId() && isUsable() && look != BUTTON_LOOK_NONE)
        setState(BUTTON_LOOK_PRESSED);
}

void WButtonWin::onLeftMouseUp(int32_t target, int32_t, int32_t)
{
    if (target == getId() && look != BUTTON_LOOK_NONE)
        setState(restingLook());
}

void WButtonWin::onKeyUp(int32_t, int32_t) {}
