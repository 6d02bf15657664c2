/*
 * Tests the row of pot buttons that WPotGroupWin lays out from (20, 10), together with an arrow
 * sprite on the owner's back layer that marks the pressed button. Every button starts locked.
 * setup unlocks buttons and shows or hides the arrow. select and mouse clicks press one unlocked
 * button at a time and move the arrow under it. Where two overlapping buttons are under the
 * pointer, the hover goes to the higher index.
 */
#include "runeplay/screens/WPotGroupWin.h"

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "runeplay/windows/WButtonTriState.h"
#include "tests/runeplay/screens/MapChoiceTestSupport.h"

namespace
{

class WPotGroupWinTest : public MapChoiceTest
{
  protected:
    void SetUp() override
    {
        MapChoiceTest::SetUp();
        auto arrowSprite = std::make_unique<KZAnimSprite>("guiMapBigArrow");
        arrowSprite->show();
        // The back layer owns the arrow; the fixture keeps a raw pointer so the group and the
        // checks can reach it.
        arrow = owner->getBackLayer()->addChild(std::move(arrowSprite), 5);
        group = attach(std::make_unique<WPotGroupWin>(20, 10, arrow));
    }

    KZAnimSprite* arrow = nullptr;
    WPotGroupWin* group = nullptr;
};

TEST_F(WPotGroupWinTest, ButtonsOverlapAndStartLocked)
{
    // 40 pixels wide: each 40 * 7 / 8 - 3 = 32 to the right of the last.
    for (int32_t i = 0; i < POTGROUP_BUTTONS; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(group->getButton(i)->getX(), 20 + 32 * i);
        // Buttons sit at y 6, four above the group's y of 10, and a locked button reports state 2.
        EXPECT_EQ(group->getButton(i)->getY(), 6);
        EXPECT_EQ(group->getButton(i)->getState(), 2);
        EXPECT_TRUE(group->getLock(i)->isShown());
        EXPECT_EQ(group->getLock(i)->getX(), 20 + 32 * i + 12);
    }
    EXPECT_EQ(group->getPressed(), -1);
    EXPECT_EQ(group->getWidth(), 240);
}

TEST_F(WPotGroupWinTest, SetupSelectAndClicksPressOneAvailableButton)
{
    group->setup(1, 1);
    EXPECT_FALSE(arrow->isShown());
    EXPECT_FALSE(group->getLock(0)->isShown());
    EXPECT_TRUE(group->getLock(1)->isShown());
    // After setup(1, 1) only button 0 is unlocked and the arrow is hidden, so selecting button 1
    // fails and nothing is pressed.
    EXPECT_FALSE(group->select(1));
    EXPECT_EQ(group->getPressed(), -1);

    group->setup(3, 0);
    EXPECT_TRUE(arrow->isShown());
    ASSERT_TRUE(group->select(2));
    EXPECT_EQ(group->getPressed(), 2);
    // The arrow hangs under the pressed button: button 2 at (84, 6) puts it at (84 + 15, 6 + 36) =
    // (99, 42).
    EXPECT_EQ(arrow->getX(), group->getButton(2)->getX() + 20 - 5);
    EXPECT_EQ(arrow->getY(), group->getButton(2)->getY() + 30 + 6);

    // A locked button neither presses nor moves the arrow.
    const int32_t arrowX = arrow->getX();
    EXPECT_FALSE(group->select(4));
    EXPECT_EQ(group->getPressed(), 2);
    EXPECT_EQ(arrow->getX(), arrowX);

    click(group->getButton(0)->getX() + 5, group->getButton(0)->getY() + 15);
    EXPECT_EQ(group->getPressed(), 0);
    // Clicking button 0 presses it and returns the previously pressed button 2 to state 0.
    EXPECT_EQ(group->getButton(2)->getState(), 0);
    // Under setup(3, 0), button 4 is still locked.
    click(group->getButton(4)->getX() + 20, group->getButton(4)->getY() + 15);
    EXPECT_EQ(group->getPressed(), 0) << "a locked button takes no click";
}

TEST_F(WPotGroupWinTest, TheHigherOfTwoOverlappingButtonsCountsAsHovered)
{
    group->setup(6, 0);
    EXPECT_EQ(group->getHovered(), -1);
    // x 55 lies on button 0 (20..59) and button 1 (52..91).
    moveTo(55, 20);
    // Button 1 wins over button 0 at this point.
    EXPECT_EQ(group->getHovered(), 1);
    group->highlight(3);
    EXPECT_TRUE(group->getButton(3)->getHoverSprite()->isShown());
    group->unhighlight(3);
    EXPECT_FALSE(group->getButton(3)->getHoverSprite()->isShown());
}

} // namespace
