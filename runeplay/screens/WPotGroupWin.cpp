/*
 * Builds a row of POTGROUP_BUTTONS tri-state world buttons with a lock sprite on each, and tracks
 * which buttons are available and which one is pressed. setup decides how many are available.
 * select, or a click, presses one of them and returns the other available buttons to normal;
 * locked buttons never take part. The group may also move an arrow sprite, which it does not own,
 * under the pressed button.
 */
#include "runeplay/screens/WPotGroupWin.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZSoundMgr.h"
#include "runeplay/windows/WButtonTriState.h"

namespace
{

// State indices passed to WButtonTriState: normal, pressed, locked.
constexpr int32_t POT_NORMAL = 0;
constexpr int32_t POT_PRESSED = 1;
constexpr int32_t POT_LOCKED = 2;

// Image name for a button number and look: number 3 with Over gives buttonPot3MapOver. The buffer
// caps the name at 39 characters.
std::string PotImage(int32_t number, const char* look)
{
    char name[40];
    std::snprintf(name, sizeof name, "buttonPot%dMap%s", number, look);
    return name;
}

bool IsButton(int32_t index)
{
    return index >= 0 && index < POTGROUP_BUTTONS;
}

} // namespace

struct WPotGroupWinData {
    std::array<WButtonTriState*, POTGROUP_BUTTONS> buttons{}; // child windows
    std::array<KZAnimSprite*, POTGROUP_BUTTONS> locks{};      // in the buttons' back layers
    KZAnimSprite* arrow = nullptr;
    // Number of available buttons, from 0 to POTGROUP_BUTTONS; only indices below it take clicks
    // or are reset by select.
    int32_t count = 0;
};

WPotGroupWin::WPotGroupWin(int32_t x, int32_t y, KZAnimSprite* arrow) : pm(std::make_unique<WPotGroupWinData>())
{
    setPosition(x, y);
    for (int32_t i = 0; i < POTGROUP_BUTTONS; ++i) {
        const int32_t number = i + 1;
        auto button = std::make_unique<WButtonTriState>(PotImage(number, "Still"), PotImage(number, "Over"),
                                                        PotImage(number, "Disable"));
        button->setOverImage(PotImage(number, "Grow"));
        // Neighbours overlap by an eighth of a button.
        button->setPosition(x + ((button->getWidth() * 7) / 8 - 3) * i, y - 4);
        button->enableState(POT_LOCKED);
        button->setState(POT_LOCKED);
        button->setFollowParentMove(true);

        auto lock = std::make_unique<KZAnimSprite>("guiMapLocked");
        lock->show();
        lock->stop();
        lock->setFrame(0);
        lock->setPosition(button->getX() + 12, button->getY() + 14);
        // Each lock goes into its own button's back layer, which then holds it.
        pm->locks[i] = button->getBackLayer()->addChild(std::move(lock), 0);
        pm->buttons[i] = button.get();
        addChild(std::move(button));
    }
    pm->arrow = arrow;
    // The width ignores the overlap: six full button widths.
    setWidth(pm->buttons[0]->getWidth() * POTGROUP_BUTTONS);
    setHeight(pm->buttons[0]->getHeight());
    pm->count = 0;
}

WPotGroupWin::~WPotGroupWin() = default;

void WPotGroupWin::setup(int32_t count, int32_t mode)
{
    // Clamped: 9 gives all six buttons, and -1 gives none.
    pm->count = std::clamp(count, 0, POTGROUP_BUTTONS);
    for (int32_t i = 0; i < POTGROUP_BUTTONS; ++i) {
        WButtonTriState* button = pm->buttons[i];
        // Each button is first reset to locked only, and available ones then regain normal and
        // pressed, so no earlier pressed state survives setup.
        button->disableAll();
        button->enableState(POT_LOCKED);
        button->setState(POT_LOCKED);
        if (i < pm->count) {
            button->enableState(POT_NORMAL);
            button->enableState(POT_PRESSED);
            button->setState(POT_NORMAL);
            pm->locks[i]->hide();
        } else {
            pm->locks[i]->show();
        }
    }
    if (pm->arrow) {
        // Any mode other than 0 hides the arrow.
        if (mode == 0)
            pm->arrow->show();
        else
            pm->arrow->hide();
    }
}

int32_t WPotGroupWin::getPressed() const
{
    for (int32_t i = 0; i < POTGROUP_BUTTONS; ++i)
        if (pm->buttons[i]->getState() == POT_PRESSED)
            return i;
    return -1;
}

bool WPotGroupWin::select(int32_t index)
{
    // Only available buttons have the normal state enabled, and that is how a locked index is
    // refused.
    if (!IsButton(index) || !pm->buttons[index]->isStateEnabled(POT_NORMAL))
        return false;
    for (int32_t i = 0; i < pm->count; ++i)
        pm->buttons[i]->setState(POT_NORMAL);
    WButtonTriState* chosen = pm->buttons[index];
    chosen->setState(POT_PRESSED);
    // Centres the arrow under the chosen button, 6 pixels below its bottom edge.
    if (pm->arrow)
        pm->arrow->setPosition(chosen->getX() + chosen->getWidth() / 2 - pm->arrow->getWidth() / 2,
                               chosen->getY() + chosen->getHeight() + 6);
    return true;
}

int32_t WPotGroupWin::getHovered() const
{
    // Searched from the last button down, so where overlapping neighbours both report the pointer,
    // the later one wins.
    for (int32_t i = POTGROUP_BUTTONS - 1; i >= 0; --i)
        if (pm->buttons[i]->isMouseOver())
            return i;
    return -1;
}

void WPotGroupWin::highlight(int32_t index)
{
    if (IsButton(index))
        pm->buttons[index]->onMouseEnter(pm->buttons[index]->getId());
}

void WPotGroupWin::unhighlight(int32_t index)
{
    if (IsButton(index))
        pm->buttons[index]->onMouseLeave(pm->buttons[index]->getId());
}

int32_t WPotGroupWin::getCount() const
{
    return pm->count;
}

WButtonTriState* WPotGroupWin::getButton(int32_t index) const
{
    return IsButton(index) ? pm->buttons[index] : nullptr;
}

KZAnimSprite* WPotGroupWin::getLock(int32_t index) const
{
    return IsButton(index) ? pm->locks[index] : nullptr;
}

void WPotGroupWin::onClick(int32_t source)
{
    int32_t found = -1;
    // Clicks on locked buttons or on anything else do nothing. Unlike select, a click does not
    // move the arrow.
    for (int32_t i = 0; i < pm->count; ++i) {
        if (pm->buttons[i]->getId() == source) {
            pm->buttons[i]->setState(POT_PRESSED);
            KZSoundMgr::getInstance()->playSound("uiChooseMap");
            found = i;
            break;
        }
    }
    if (found == -1)
        return;
    for (int32_t i = 0; i < pm->count; ++i)
        if (i != found)
            pm->buttons[i]->setState(POT_NORMAL);
}
