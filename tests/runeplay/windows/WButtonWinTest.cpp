/*
 * Tests a button whose icon shows one image for each look: 1 unusable, 2 ready (the constructor's
 * image), 3 pressed and 4 over. Look 5 is an overlay sprite placed at the coordinates it is given.
 * A nonzero second constructor argument ties usability to a positive count. Counts are clamped
 * between 0 and the maximum, and the counter text shows only while the count is positive. The
 * tests also cover replacing images, with each image use given back exactly once, and the icon
 * following the window once setPosition has placed it. The Shown helper maps the icon's current
 * image back to the name of a look.
 */
#include "runeplay/windows/WButtonWin.h"

#include <string>

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZTextSprite.h"
#include "tests/runeplay/windows/ControlTestSupport.h"

namespace
{

class WButtonWinTest : public ControlTest
{
  protected:
    // A hammer button as the play screen builds it, at (200, 100).
    WButtonWin* hammer(int32_t usesCount)
    {
        // usesCount 1 makes the count decide usability; 0 leaves the button usable at any count.
        // "txtScore" is the counter's font.
        auto button = std::make_unique<WButtonWin>("iconHammerStill", usesCount, "txtScore");
        button->setStateImage("iconHammerDisable", 1, 0, 0);
        button->setStateImage("iconHammerHit", 3, 0, 0);
        button->setStateImage("iconHammerOver", 4, 0, 0);
        // Counts above 99 are clamped to 99.
        button->setMax(99);
        // The size comes from the still image: 44 x 40.
        button->fitToImage();
        button->setPosition(200, 100);
        return attach(std::move(button));
    }

    KZAnimDataMgr& images() { return *KZAnimDataMgr::getInstance(); }
};

std::string Shown(const WButtonWin* button)
{
    // Shown compares the icon's image with each look's image. It returns "?" for an image held by
    // no look and "none" when the icon has no image.
    const KZAnimData* data = button->getIcon()->getAnimData();
    for (int32_t look = 0; look < WButtonWin::BUTTON_LOOK_COUNT; ++look) {
        // The null check stops an imageless icon from matching a look that has no image.
        if (data && button->getLook(look).anim == data)
            return button->getLook(look).imageName;
    }
    return data ? "?" : "none";
}

TEST_F(WButtonWinTest, UsableButtonFollowsTheMouseAndReportsItsClick)
{
    WButtonWin* button = hammer(0);
    EXPECT_EQ(button->getWidth(), 44);
    EXPECT_EQ(button->getHeight(), 40);
    EXPECT_EQ(button->getIcon()->getX(), 200);
    // The button starts in the ready look, 2.
    EXPECT_EQ(button->getState(), 2);
    EXPECT_EQ(Shown(button), "iconHammerStill");

    // (210, 110) lies inside the 44 x 40 button at (200, 100).
    moveTo(210, 110);
    EXPECT_EQ(button->getState(), 4);
    EXPECT_EQ(Shown(button), "iconHammerOver");
    press(210, 110);
    EXPECT_EQ(button->getState(), 3);
    EXPECT_EQ(Shown(button), "iconHammerHit");
    // Releasing over the button goes back to look 4 and reports the click.
    release(210, 110);
    EXPECT_EQ(button->getState(), 4) << "still under the mouse";
    EXPECT_EQ(owner->clicks, std::vector<int32_t>{button->getId()});
    moveTo(300, 300);
    EXPECT_EQ(button->getState(), 2);
    EXPECT_EQ(Shown(button), "iconHammerStill");
    EXPECT_FALSE(button->getCounterText()->isShown()) << "a button without a count shows none";
}

TEST_F(WButtonWinTest, EmptyCountedButtonStaysUnusableButStillReportsClicks)
{
    // A count of 0 with usesCount 1 leaves the button unusable, showing look 1.
    WButtonWin* button = hammer(1);
    EXPECT_FALSE(button->isUsable());
    EXPECT_EQ(button->getState(), 1);
    EXPECT_EQ(Shown(button), "iconHammerDisable");
    EXPECT_FALSE(button->getCounterText()->isShown());

    moveTo(210, 110);
    press(210, 110);
    EXPECT_EQ(button->getState(), 1);
    release(210, 110);
    EXPECT_EQ(button->getState(), 1);
    // Presses do not change the unusable look, but the click still reaches the owner.
    EXPECT_EQ(owner->clicks, std::vector<int32_t>{button->getId()});

    // The counter's position is absolute.
    button->setCounterPosition(226, 128);
    button->setCount(3);
    EXPECT_TRUE(button->isUsable());
    EXPECT_EQ(button->getState(), 2);
    EXPECT_TRUE(button->getCounterText()->isShown());
    EXPECT_EQ(button->getCounterText()->getText(), "3");
    EXPECT_EQ(button->getCounterText()->getX(), 226);
    EXPECT_EQ(button->getCounterText()->getY(), 128);
    // 3 - 3 = 0 makes the button unusable again and hides the counter.
    button->addCount(-3);
    EXPECT_EQ(button->getState(), 1);
    EXPECT_FALSE(button->getCounterText()->isShown());
}

TEST_F(WButtonWinTest, CountsStayWithinZeroAndTheMaximum)
{
    const struct {
        int32_t max;
        int32_t given;
        int32_t count;
    } cases[] = {
        {99, 150, 99}, {99, -3, 0}, {99, 42, 42}, {0, 5, 0}, {6, 6, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.max) + " / " + std::to_string(c.given));
        WButtonWin button("iconHammerStill", 1, "");
        if (c.max)
            button.setMax(c.max);
        button.setCount(c.given);
        EXPECT_EQ(button.getCount(), c.count);
        // With usesCount 1, the button is usable exactly when the clamped count is positive.
        EXPECT_EQ(button.isUsable(), c.count > 0);
        // A button whose counter does not matter is usable whatever its count.
        WButtonWin free("iconHammerStill", 0, "");
        free.setCount(c.given);
        EXPECT_TRUE(free.isUsable());
    }
}

TEST_F(WButtonWinTest, OverlayShowsUntilTheFirstPositiveCount)
{
    WButtonWin* button = hammer(1);
    // Look 5 makes an overlay sprite at the given absolute position.
    button->setStateImage("guiMapLocked", 5, 205, 105);
    KZAnimSprite* overlay = button->getOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->getX(), 205);
    EXPECT_EQ(overlay->getY(), 105);
    // The overlay stays shown while the count is 0, hides at the first positive count, and does
    // not come back when the count drops to 0.
    button->setCount(0);
    EXPECT_TRUE(overlay->isShown());
    button->setCount(2);
    EXPECT_FALSE(overlay->isShown());
    button->setCount(0);
    EXPECT_FALSE(overlay->isShown());
}

TEST_F(WButtonWinTest, PressedLookWithoutImageKeepsTheHoverPicture)
{
    auto owned = std::make_unique<WButtonWin>("iconHammerStill", 0, "");
    // Only look 4 gets an image; look 3 has none of its own.
    owned->setStateImage("iconHammerOver", 4, 0, 0);
    owned->fitToImage();
    owned->setPosition(200, 100);
    WButtonWin* button = attach(std::move(owned));
    moveTo(210, 110);
    press(210, 110);
    EXPECT_EQ(button->getState(), 3);
    // Pressing moves to look 3, but with no image for look 3 the hover picture stays.
    EXPECT_EQ(Shown(button), "iconHammerOver");
    frame(0.1f);
    // One frame and one draw put the kept picture through drawing.
    button->getBackLayer()->drawTree(KZScreen::getBackBuffer(), nullptr);
}

// Every image a button was given is let go exactly once: when its look gets
// another image, and when the button goes.
TEST_F(WButtonWinTest, ReplacedImagesAreGivenBack)
{
    WButtonWin* button = hammer(1);
    EXPECT_EQ(images().getUseCount("iconHammerDisable"), 1);
    // The button is in look 1, so replacing that look's image also changes what the icon shows.
    button->setStateImage("iconSubmitStill", 1, 0, 0);
    EXPECT_FALSE(images().isLoaded("iconHammerDisable"));
    EXPECT_EQ(Shown(button), "iconSubmitStill") << "the current look shows its new image";

    // Look 3 has no image of its own while look 4's image is replaced: the
    // picture it kept is replaced with it, not left pointing at a freed one.
    auto owned = std::make_unique<WButtonWin>("iconSubmitStill", 0, "");
    owned->setStateImage("iconHammerStill", 4, 0, 0);
    WButtonWin* other = attach(std::move(owned));
    // Look 4 then look 3 leaves the icon on look 4's image, kept for the imageless look 3.
    other->setState(4);
    other->setState(3);
    other->setStateImage("iconHammerHit", 4, 0, 0);
    EXPECT_EQ(images().getUseCount("iconHammerStill"), 1) << "only the hammer button's look 2 holds it";
    EXPECT_EQ(Shown(other), "iconHammerHit");
    other->getBackLayer()->drawTree(KZScreen::getBackBuffer(), nullptr);

    // A second overlay replaces the first.
    button->setStateImage("guiMapLocked", 5, 0, 0);
    button->setStateImage("guiMapLocked", 5, 10, 10);
    EXPECT_EQ(button->getBackLayer()->getChildCount(), 3u) << "icon, counter and one overlay";
    // One use for look 5 and one for the single overlay sprite.
    EXPECT_EQ(images().getUseCount("guiMapLocked"), 2) << "the look's use and the overlay sprite's";

    button->close();
    other->close();
    frame(0.0f);
    // After close and one frame, every image either button held is gone.
    for (const char* name : {"iconHammerStill", "iconHammerHit", "iconHammerOver", "iconSubmitStill", "guiMapLocked"})
        EXPECT_FALSE(images().isLoaded(name)) << name;
}

TEST_F(WButtonWinTest, IconFollowsTheWindowOnlyOncePlaced)
{
    auto owned = std::make_unique<WButtonWin>("iconSubmitStill", 0, "");
    owned->fitToImage();
    WButtonWin* button = attach(std::move(owned));
    // The base setPosition moves the window but not the icon until the button's own setPosition
    // has run.
    button->KZWindow::setPosition(50, 60);
    EXPECT_EQ(button->getIcon()->getX(), 0) << "the icon stays until the button places it";
    button->setPosition(100, 120);
    EXPECT_EQ(button->getIcon()->getX(), 100);
    EXPECT_EQ(button->getIcon()->getY(), 120);
    // Once placed, even the base setPosition moves the icon with the window.
    button->KZWindow::setPosition(110, 125);
    EXPECT_EQ(button->getIcon()->getX(), 110);
    EXPECT_EQ(button->getIcon()->getY(), 125);
    // 28 is the width of iconSubmitStill after fitToImage.
    EXPECT_EQ(button->getWidth(), 28);
}

} // namespace
