/*
 * Tests a three-state button built from one image name for each of states 0, 1 and 2. Only states
 * switched on with enableState are accepted by setState. In toggle mode each click flips between 0
 * and 1; without it, a click moves to state 1 and stays there. The hover image replaces the state
 * sprite under the mouse, but not in state 2. The owner hears every click, whether or not the
 * state changes. The checkBox and worldButton helpers build the two set-ups the tests start from,
 * and the last test checks that closing gives back every image use.
 */
#include "runeplay/windows/WButtonTriState.h"

#include <string>

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZTextSprite.h"
#include "tests/runeplay/windows/ControlTestSupport.h"

namespace
{

constexpr int32_t BUTTON_X = 300;
constexpr int32_t BUTTON_Y = 200;

class WButtonTriStateTest : public ControlTest
{
  protected:
    // The options' check box.
    WButtonTriState* checkBox()
    {
        // State 2 reuses the state 0 image name.
        auto owned =
            std::make_unique<WButtonTriState>("guiOptionCheckBox01", "guiOptionCheckBox02", "guiOptionCheckBox01");
        WButtonTriState* raw = attach(std::move(owned));
        raw->setPosition(BUTTON_X, BUTTON_Y);
        // States must be enabled before setState accepts them; a refused setState changes nothing.
        raw->enableState(0);
        raw->enableState(1);
        raw->setState(0);
        // The label's position is absolute: 24 right of and 4 below the button's corner.
        raw->setLabel("txtMessageBox", BUTTON_X + 24, BUTTON_Y + 4, "full screen");
        // Toggle mode makes each click flip the state between 0 and 1.
        raw->setToggleMode();
        return raw;
    }

    // A world button of the map choice, locked.
    WButtonTriState* worldButton()
    {
        auto owned =
            std::make_unique<WButtonTriState>("buttonPot1MapStill", "buttonPot1MapOver", "buttonPot1MapDisable");
        WButtonTriState* raw = attach(std::move(owned));
        raw->setPosition(BUTTON_X, BUTTON_Y);
        // The hover image is set apart from the three state images.
        raw->setOverImage("buttonPot1MapGrow");
        // Only state 2 stays enabled, so a click cannot move the button out of it.
        raw->disableAll();
        raw->enableState(2);
        raw->setState(2);
        return raw;
    }

    // (305, 205) lies inside the button.
    void clickButton() { click(BUTTON_X + 5, BUTTON_Y + 5); }

    KZAnimDataMgr& images() { return *KZAnimDataMgr::getInstance(); }
};

TEST_F(WButtonTriStateTest, CheckBoxTogglesOnEachClick)
{
    WButtonTriState* box = checkBox();
    EXPECT_EQ(box->getWidth(), 20);
    EXPECT_EQ(box->getState(), 0);
    EXPECT_EQ(box->getLabel()->getText(), "full screen");
    EXPECT_EQ(box->getLabel()->getX(), BUTTON_X + 24);
    // Starting from state 0, three clicks give 1, 0, 1.
    const std::string seen[] = {"on", "off", "on"};
    for (const std::string& expected : seen) {
        clickButton();
        // Moving away after each click means every click starts without hover.
        moveTo(10, 10);
        EXPECT_EQ(box->getState() == 1 ? "on" : "off", expected);
    }
    // getByName is balanced by the release on the next line, so the lookup leaves the use count as
    // the button left it.
    EXPECT_EQ(box->getStateSprite()->getAnimData(), images().getByName("guiOptionCheckBox02"));
    images().release("guiOptionCheckBox02");
    EXPECT_EQ(owner->clicks.size(), 3u);

    box->setLabel("txtMessageBox", 0, 0, "again");
    // Only the first setLabel takes effect.
    EXPECT_EQ(box->getLabel()->getText(), "full screen") << "a label is set once";
}

TEST_F(WButtonTriStateTest, StayOnModeKeepsStateOneWithoutTouchingImages)
{
    // No toggle mode here, and state 2 has an image of its own.
    auto owned = std::make_unique<WButtonTriState>("guiOptionCheckBox01", "guiOptionCheckBox02", "guiMapLocked");
    WButtonTriState* b = attach(std::move(owned));
    b->setPosition(BUTTON_X, BUTTON_Y);
    b->enableState(0);
    b->enableState(1);
    // The first click moves to state 1, takes one use of its image and lets go of state 0's image
    // entirely.
    clickButton();
    EXPECT_EQ(b->getState(), 1);
    EXPECT_EQ(images().getUseCount("guiOptionCheckBox02"), 1);
    EXPECT_FALSE(images().isLoaded("guiOptionCheckBox01"));
    // A second click keeps state 1 and takes no further image use.
    clickButton();
    EXPECT_EQ(b->getState(), 1);
    EXPECT_EQ(images().getUseCount("guiOptionCheckBox02"), 1);
    EXPECT_FALSE(images().isLoaded("guiOptionCheckBox01"));
}

TEST_F(WButtonTriStateTest, LockedWorldShowsNoHoverAndIgnoresClicks)
{
    WButtonTriState* world = worldButton();
    EXPECT_EQ(world->getState(), 2);
    moveTo(BUTTON_X + 5, BUTTON_Y + 5);
    // A locked world shows its state sprite, not the hover image, under the mouse.
    EXPECT_FALSE(world->getHoverSprite()->isShown());
    EXPECT_TRUE(world->getStateSprite()->isShown());
    clickButton();
    EXPECT_EQ(world->getState(), 2);
    // The state stays at 2 even though the click is reported.
    EXPECT_EQ(owner->clicks, std::vector<int32_t>{world->getId()}) << "the owner still hears it";
    moveTo(10, 10);

    // Opened: normal, with the hover image under the mouse; chosen on click.
    world->enableState(0);
    world->enableState(1);
    world->setState(0);
    moveTo(BUTTON_X + 5, BUTTON_Y + 5);
    // Under the mouse the hover sprite takes the place of the state sprite, at the button's own x.
    EXPECT_TRUE(world->getHoverSprite()->isShown());
    EXPECT_FALSE(world->getStateSprite()->isShown());
    EXPECT_EQ(world->getHoverSprite()->getX(), BUTTON_X);
    moveTo(10, 10);
    EXPECT_FALSE(world->getHoverSprite()->isShown());
    EXPECT_TRUE(world->getStateSprite()->isShown());
    clickButton();
    // Without toggle mode a click gives state 1 and shows the state sprite, even with the mouse
    // still over the button.
    EXPECT_EQ(world->getState(), 1);
    EXPECT_TRUE(world->getStateSprite()->isShown());
    EXPECT_FALSE(world->getHoverSprite()->isShown());
}

TEST_F(WButtonTriStateTest, DisableAllKeepsThePictureAndRefusesForbiddenStates)
{
    WButtonTriState* box = checkBox();
    box->setState(1);
    const KZAnimData* shown = box->getStateSprite()->getAnimData();
    // disableAll only clears the enabled flags; the state and picture shown are kept.
    box->disableAll();
    for (int32_t s = 0; s < 3; ++s)
        EXPECT_FALSE(box->isStateEnabled(s));
    EXPECT_EQ(box->getState(), 1);
    EXPECT_EQ(box->getStateSprite()->getAnimData(), shown);
    // 0 is now disabled, and 3 and -1 are outside the three states: all three are refused.
    box->setState(0);
    box->setState(3);
    box->setState(-1);
    EXPECT_EQ(box->getState(), 1);
    EXPECT_EQ(box->getStateSprite()->getAnimData(), shown);

    box->close();
    frame(0.0f);
    // Close plus one frame destroys the box, and its image uses go with it.
    EXPECT_EQ(images().getLoadedCount(), 0u) << "every image use was given back";
}

} // namespace
