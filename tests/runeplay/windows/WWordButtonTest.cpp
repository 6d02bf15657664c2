/*
 * Checks where a WWordButton puts its word and its marker, and when they appear. The constructor
 * works out the text position from the alignment at once, but the text sprite gets the word, and
 * the marker follows the selection, only on refresh(). showOnPage() hides or shows the button
 * together with its marker and text sprite, depending on whether the button's page matches. Clicks
 * inside the button reach the owner with the button's id.
 */
#include "runeplay/windows/WWordButton.h"

#include <string>

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZTextSprite.h"
#include "tests/runeplay/windows/ControlTestSupport.h"

namespace
{

using WWordButtonTest = ControlTest;

// Worked numbers for "apple" (30 pixels wide): alignment 0 gives 200 + 3 = 203, alignment 1
// right-aligns to 300 - 30 = 270, and alignment 2 centres to 250 - 15 = 235; the expected Y is 46
// for every case.
TEST_F(WWordButtonTest, TextIsPlacedByItsAlignment)
{
    // A 100 x 20 button at (200, 40); text 6 pixels a character, 12 high.
    const struct {
        const char* word;
        int32_t alignment;
        int32_t textX;
    } cases[] = {
        {"apple", 0, 203},           {"apple", 1, 200 + 100 - 30},
        {"apple", 2, 200 + 50 - 15}, {"a very long word indeed", 1, 200 + 100 - 138}, // starts left of the button
        {"apple", 7, 203},                                                            // unknown: as left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + std::to_string(c.alignment));
        // Column 1 and row 2 go to the public fields checked below; the page is not passed and is
        // expected to be 1.
        auto owned = std::make_unique<WWordButton>("txtDefaultPad", 200, 40, 1, 2, c.word, 100, 20, c.alignment);
        WWordButton* button = attach(std::move(owned));
        EXPECT_EQ(button->getTextX(), c.textX);
        EXPECT_EQ(button->getTextY(), 40 + 10 - 4);
        EXPECT_EQ(button->getTextSprite()->getText(), "") << "text comes with the first refresh";
        button->refresh();
        EXPECT_EQ(button->getTextSprite()->getText(), c.word);
        EXPECT_EQ(button->getTextSprite()->getX(), c.textX);
        EXPECT_EQ(button->getTextSprite()->getY(), 40 + 10 - 4);
        EXPECT_EQ(button->column, 1);
        EXPECT_EQ(button->row, 2);
        EXPECT_EQ(button->page, 1);
        // Each case closes its button and runs a frame before the next case builds a new one.
        button->close();
        frame(0.0f);
    }
}

TEST_F(WWordButtonTest, MarkerFollowsTheSelectionOnRefreshAndPagesHideTheButton)
{
    auto owned = std::make_unique<WWordButton>("txtDefaultPad", 200, 40, 0, 0, "pear", 100, 20, 0);
    owned->setMarkerImage("wordMarker");
    WWordButton* button = attach(std::move(owned));
    button->refresh();
    EXPECT_FALSE(button->getMarker()->isShown());

    button->select();
    EXPECT_FALSE(button->getMarker()->isShown()) << "selecting alone leaves the marker";
    button->refresh();
    EXPECT_TRUE(button->getMarker()->isVisible());
    // The marker sits 10 pixels left of the button's x: 200 - 8 - 2 = 190, and 5 below the text's
    // y.
    EXPECT_EQ(button->getMarker()->getX(), 200 - 8 - 2);
    EXPECT_EQ(button->getMarker()->getY(), button->getTextY() + 5);

    // With page 2, showing page 1 must hide the button, its marker and its text, while showing
    // page 2 brings back the marker as well.
    button->page = 2;
    button->showOnPage(1);
    EXPECT_FALSE(button->isShown());
    EXPECT_FALSE(button->getMarker()->isVisible());
    EXPECT_FALSE(button->getTextSprite()->isVisible());
    button->showOnPage(2);
    EXPECT_TRUE(button->isVisibleInTree());
    EXPECT_TRUE(button->getMarker()->isVisible());

    // The owner hears the click with the button's id.
    click(210, 45);
    EXPECT_EQ(owner->clicks, std::vector<int32_t>{button->getId()});
}

} // namespace
