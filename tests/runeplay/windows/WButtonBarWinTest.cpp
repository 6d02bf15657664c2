/*
 * Tests the bar button, which keeps one bar and one label sprite per look: 2 at rest, 4 under the
 * mouse or when selected, and 3 while pressed. The fixture builds each button the way its owners
 * do. Tests then drive it with mouse moves, presses and releases. They check which look shows, the
 * click sound request, the click reported to the owner, and how a new label spreads across the
 * looks.
 */
#include "runeplay/windows/WButtonBarWin.h"

#include <string>

#include <gtest/gtest.h>

#include "kzlib/KZBarSprite.h"
#include "kzlib/KZTextSprite.h"
#include "tests/runeplay/windows/ControlTestSupport.h"
#include "tests/support/ReportCapture.h"

namespace
{

class WButtonBarWinTest : public ControlTest
{
  protected:
    // The owners' pattern, at (100, 200).
    WButtonBarWin* build(const std::string& label, int32_t width)
    {
        // The constructor builds look 2 from the still font, and the two setStateLook calls add
        // looks 4 and 3 on the same bar picture.
        auto button = std::make_unique<WButtonBarWin>("buttonBarSmall", "txtButtonSmallStill", width);
        button->setLabel(label, 2);
        button->setStateLook("buttonBarSmall", "txtButtonSmallOver", 4, 0);
        button->setStateLook("buttonBarSmall", "txtButtonSmallStill", 3, 0);
        // The unique_ptr is moved into attach, so the test keeps only the returned raw pointer.
        WButtonBarWin* raw = attach(std::move(button));
        // The label-centring checks use (100, 200) as the bar's origin.
        raw->setPosition(100, 200);
        // Newly built looks all show until an owner picks one, as the second test shows, so this
        // call leaves only look 2.
        raw->setSelectedLook(false);
        return raw;
    }

    // One built look shows at a time.
    static void expectOnly(const WButtonBarWin* button, int32_t look, int line = __builtin_LINE())
    {
        SCOPED_TRACE("checked at line " + std::to_string(line));
        // Every look from 2 to 4 is checked, not just the expected one, so a stray second look
        // fails.
        for (int32_t l = 2; l <= 4; ++l) {
            EXPECT_EQ(button->getBar(l)->isShown(), l == look) << "bar of look " << l;
            EXPECT_EQ(button->getLabelSprite(l)->isShown(), l == look) << "label of look " << l;
        }
    }

    // A click sound was asked for (the fixture has no sounds).
    static bool clickSounded(const ReportCapture& reports) { return reports.contains("[uiClick]"); }
};

TEST_F(WButtonBarWinTest, LooksFollowTheMouseAndAPressClicks)
{
    WButtonBarWin* button = build("ok", 80);
    EXPECT_EQ(button->getWidth(), 80);
    EXPECT_EQ(button->getHeight(), 20);
    expectOnly(button, 2);
    // Centred on the bar: "ok" is 12 pixels wide and 12 high.
    EXPECT_EQ(button->getLabelSprite(2)->getX(), 100 + 40 - 6);
    // The bar is 20 high, so the label's top is its middle (200 + 10) less half of the 12-pixel
    // label height.
    EXPECT_EQ(button->getLabelSprite(2)->getY(), 200 + 10 - 6);
    EXPECT_EQ(button->getBar(4)->getX(), 100);

    moveTo(110, 205);
    expectOnly(button, 4);
    ReportCapture reports;
    press(110, 205);
    expectOnly(button, 3);
    EXPECT_TRUE(clickSounded(reports));
    release(110, 205);
    expectOnly(button, 4);
    // The owner gets exactly one click on release, carrying the button's id.
    EXPECT_EQ(owner->clicks, std::vector<int32_t>{button->getId()});
    moveTo(300, 300);
    expectOnly(button, 2);
}

TEST_F(WButtonBarWinTest, NewLooksShowUntilTheOwnerPicksOne)
{
    auto owned = std::make_unique<WButtonBarWin>("buttonBarSmall", "txtButtonSmallStill", 70);
    owned->setStateLook("buttonBarSmall", "txtButtonSmallOver", 4, 0);
    EXPECT_TRUE(owned->getBar(2)->isShown());
    EXPECT_TRUE(owned->getBar(4)->isShown());
    owned->setSelectedLook(false);
    EXPECT_EQ(owned->getShownLook(), 2);
    EXPECT_FALSE(owned->getBar(4)->isShown());
    // Only look 4 was added here, so look 3 stays unbuilt.
    EXPECT_FALSE(owned->isLookBuilt(3));
}

TEST_F(WButtonBarWinTest, SelectedButtonIgnoresTheMouse)
{
    WButtonBarWin* button = build("cancel", 80);
    button->setSelectedLook(true);
    expectOnly(button, 4);
    ReportCapture reports;
    moveTo(110, 205);
    press(110, 205);
    expectOnly(button, 4);
    EXPECT_FALSE(clickSounded(reports));
    release(110, 205);
    moveTo(300, 300);
    expectOnly(button, 4);
    EXPECT_EQ(owner->clicks.size(), 1u) << "the owner still gets the click";

    button->setSelectedLook(false);
    expectOnly(button, 2);
}

TEST_F(WButtonBarWinTest, NewLabelReachesOtherLooksOnlyThroughRefresh)
{
    WButtonBarWin* button = build("ok", 80);
    button->setLabel("yes", 2);
    EXPECT_EQ(button->getLabelSprite(2)->getText(), "yes");
    // "yes" is 18 pixels wide, so centring it puts it at 100 + 40 - 9.
    EXPECT_EQ(button->getLabelSprite(2)->getX(), 100 + 40 - 9);
    EXPECT_EQ(button->getLabelSprite(3)->getText(), "ok");
    EXPECT_EQ(button->getLabelSprite(4)->getText(), "ok");
    // Copies look 2's text into the other looks and centres them again, as the x check below
    // shows.
    button->refreshLabels();
    EXPECT_EQ(button->getLabelSprite(3)->getText(), "yes");
    EXPECT_EQ(button->getLabelSprite(4)->getText(), "yes");
    EXPECT_EQ(button->getLabelSprite(4)->getX(), 100 + 40 - 9);
}

} // namespace
