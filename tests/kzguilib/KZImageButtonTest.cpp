/*
 * Checks that KZImageButton shows one image per state: still, mouse over, pressed and disabled.
 * The images are loaded by name through KZAnimDataMgr from 20 x 10 animation files that SetUp
 * writes. Tests move, press and release the mouse through WindowTest helpers. seen() then clears
 * the back buffer, draws the whole window tree and reads one pixel, which is compared with the
 * colour of the expected look. The image manager is destroyed in both SetUp and TearDown, so each
 * test starts with nothing loaded and use counts from zero.
 */
#include "kzguilib/KZImageButton.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kzguilib/KZButtonGroup.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZSurface.h"
#include "kzlib/jt_dirtytiles.h"
#include "kzlib/jt_screen.h"
#include "tests/kzguilib/WindowTestSupport.h"
#include "tests/support/SpriteFixtures.h"
#include "tests/support/TestScreen.h"

namespace
{

// Looks, each a solid colour, 20 x 10; "half" is opaque only in its right
// half.
constexpr uint32_t STILL = 0xFF0000;
constexpr uint32_t OVER = 0x00FF00;
constexpr uint32_t DOWN = 0x0000FF;
constexpr uint32_t DISABLED = 0xFFFFFF;
// Images keep their full colour in the back buffer.
constexpr uint32_t SEEN_STILL = (STILL << 8) | 0xFF;
constexpr uint32_t SEEN_OVER = (OVER << 8) | 0xFF;
constexpr uint32_t SEEN_DOWN = (DOWN << 8) | 0xFF;
constexpr uint32_t SEEN_DISABLED = (DISABLED << 8) | 0xFF;

class KZImageButtonTest : public WindowTest
{
  protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Created before any drawing; the test stops here if this fails.
        ASSERT_TRUE(KZDirtyTiles::create(20, 15));
        const std::array<std::pair<const char*, uint32_t>, 4> looks{
            {{"btStill", STILL}, {"btOver", OVER}, {"btDown", DOWN}, {"btOff", DISABLED}}};
        for (const auto& [name, colour] : looks) {
            // Copied so each lambda captures its own colour by value.
            uint32_t c = colour;
            WriteAnim(m_files.dir(), std::string("res/ui/") + name, 20, 10, "",
                      [c](int32_t, int32_t) { return SolidPixel(c); });
        }
        // Transparent where x < 10, so only columns 10 to 19 are opaque; the pixel test relies on
        // this split.
        WriteAnim(m_files.dir(), "res/ui/half", 20, 10, "",
                  [](int32_t x, int32_t) { return x < 10 ? 0u : SolidPixel(STILL); });
        WriteAnim(m_files.dir(), "res/ui/halfOver", 20, 10, "",
                  [](int32_t x, int32_t) { return x < 10 ? 0u : SolidPixel(OVER); });
        // No image is loaded when the test body begins.
        KZAnimDataMgr::destroyInstance();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        KZAnimDataMgr::destroyInstance();
    }

    // The still look defaults to btStill. An empty name for any other look makes the button use
    // the still image, as EmptyNamesUseTheStillImage shows.
    KZImageButton* addButton(KZWindow* parent, const std::string& over, const std::string& down,
                             const std::string& disabled, bool pixelTest = false, const std::string& still = "btStill")
    {
        auto owned = std::make_unique<KZImageButton>(still, over, down, disabled, pixelTest);
        KZImageButton* button = owned.get();
        m_journal.name(button->getId(), "button");
        parent->addChild(std::move(owned));
        // Every test expects the top-left at (100, 100), so the button covers x 100 to 119 and y
        // 100 to 109.
        button->setPosition(100, 100);
        ws().processMessages();
        return button;
    }

    // The colour the button shows at (x, y) in a fresh frame.
    uint32_t seen(int32_t x = 105, int32_t y = 105)
    {
        KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
        const KZRect whole{0, 0, 640, 480};
        ws().draw(KZScreen::getBackBuffer(), &whole);
        return TestScreen::drawn(x, y);
    }

    TestScreen m_screen;
};

TEST_F(KZImageButtonTest, ShowsTheLookOfItsState)
{
    ProbeWindow* panel = add("panel", 0, 0, 300, 300);
    // The mouse starts outside, so the first step's move is a real entry.
    moveTo(400, 400);
    KZImageButton* button = addButton(panel, "btOver", "btDown", "btOff");
    EXPECT_EQ(button->getWidth(), 20);
    EXPECT_EQ(button->getHeight(), 10);

    struct Step {
        const char* name;
        std::function<void()> act;
        uint32_t look;
        bool selected;
    };
    // Steps run in order on one button, each from the state the last one left. Selection follows
    // the mouse in but not out, and only deselect or disable clears it.
    const std::array<Step, 10> steps{{
        {"at rest", [] {}, SEEN_STILL, false},
        {"mouse enters", [&] { moveTo(105, 105); }, SEEN_OVER, true},
        {"press", [&] { press(105, 105); }, SEEN_DOWN, true},
        {"release", [&] { release(106, 106); }, SEEN_OVER, true},
        {"mouse leaves: still selected", [&] { moveTo(200, 200); }, SEEN_OVER, true},
        {"deselected",
         [&] {
             button->deselect();
             ws().processMessages();
         },
         SEEN_STILL, false},
        {"disabled", [&] { button->disable(); }, SEEN_DISABLED, false},
        {"enabled", [&] { button->enable(); }, SEEN_STILL, false},
        {"parent disabled: look stays",
         [&] {
             // Disabling the panel does not reach the button's look: even after refreshImage it
             // keeps the still image.
             panel->disable();
             ws().processMessages();
             button->refreshImage();
         },
         SEEN_STILL, false},
        {"press outside the button",
         [&] {
             panel->enable();
             // A click at (200, 200) misses the button and changes neither its look nor its
             // selection.
             click(200, 200);
         },
         SEEN_STILL, false},
    }};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(seen(), step.look);
        EXPECT_EQ(button->isSelected(), step.selected);
    }
    // This click comes from the earlier press at (105, 105) and release at (106, 106), both inside
    // the button.
    EXPECT_TRUE(m_journal.has("panel.click(button)"));
}

TEST_F(KZImageButtonTest, EmptyNamesUseTheStillImage)
{
    KZImageButton* button = addButton(&ws(), "", "", "");
    EXPECT_EQ(seen(), SEEN_STILL);
    moveTo(105, 105);
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(seen(), SEEN_STILL);
    press(105, 105);
    EXPECT_EQ(seen(), SEEN_STILL);
    release(105, 105);
    button->disable();
    EXPECT_EQ(seen(), SEEN_STILL);
    // All four looks share one load of btStill, so its use count is 1.
    EXPECT_EQ(KZAnimDataMgr::getInstance()->getUseCount("btStill"), 1);
}

TEST_F(KZImageButtonTest, PixelTestCountsOnlyOpaquePixels)
{
    moveTo(400, 400);
    // The still look is "half" and the over look is "halfOver", with pixel testing on.
    KZImageButton* button = addButton(&ws(), "halfOver", "", "", true, "half");
    struct Case {
        int32_t x, y;
        bool inside;
    };
    const std::array<Case, 5> cases{{
        {100, 100, false}, // top-left corner: transparent
        {109, 105, false},
        {110, 100, true}, // the top row of the opaque half
        {119, 109, true},
        {120, 105, false}, // outside the rectangle
    }};
    // setMousePosition moves the mouse without posting moves, and isMouseInside is asked directly.
    // Column 109 is the last transparent one, and 120 is one past the 20-wide rectangle.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        ws().setMousePosition(c.x, c.y);
        EXPECT_EQ(button->isMouseInside(), c.inside);
    }

    moveTo(104, 105); // transparent part: neither selected nor over
    EXPECT_FALSE(button->isSelected());
    // Read at x 115, in the opaque half, where the look can be seen.
    EXPECT_EQ(seen(115, 105), SEEN_STILL);
    moveTo(114, 105);
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(seen(115, 105), SEEN_OVER);
}

TEST_F(KZImageButtonTest, GroupOfButtonsKeepsOneOverLook)
{
    moveTo(400, 400);
    // Reporting by id, so the group's value is the id of the chosen button.
    auto owned = std::make_unique<KZButtonGroup>(true);
    KZButtonGroup* group = owned.get();
    ws().addChild(std::move(owned));
    auto left = std::make_unique<KZImageButton>("btStill", "btOver", "", "", false);
    auto right = std::make_unique<KZImageButton>("btStill", "btOver", "", "", false);
    KZImageButton* leftRaw = left.get();
    KZImageButton* rightRaw = right.get();
    group->addChild(std::move(left));
    group->addChild(std::move(right));
    leftRaw->setPosition(100, 100);
    rightRaw->setPosition(200, 100);
    ws().processMessages();
    // Once messages are processed, the first button added is chosen and shows its over look with
    // the mouse far away.
    EXPECT_EQ(group->getValue(), leftRaw->getId());
    EXPECT_EQ(seen(105, 105), SEEN_OVER);

    // Entering the right button selects it, and the group deselects the left one, which goes back
    // to the still look.
    moveTo(205, 105);
    EXPECT_EQ(group->getValue(), rightRaw->getId());
    EXPECT_EQ(seen(105, 105), SEEN_STILL);
    EXPECT_EQ(seen(205, 105), SEEN_OVER);
}

TEST_F(KZImageButtonTest, GivesItsImagesBackWhenDeleted)
{
    KZImageButton* button = addButton(&ws(), "btOver", "", "btOff");
    KZAnimDataMgr* images = KZAnimDataMgr::getInstance();
    EXPECT_EQ(images->getUseCount("btStill"), 1);
    EXPECT_EQ(images->getUseCount("btOver"), 1);
    // The empty down name means btDown is never loaded.
    EXPECT_FALSE(images->isLoaded("btDown"));
    button->close();
    // The update deletes the closed button, which gives its images back; each was used once, so
    // none stays loaded.
    ws().update(0.0f);
    EXPECT_FALSE(images->isLoaded("btStill"));
    EXPECT_FALSE(images->isLoaded("btOver"));
    EXPECT_FALSE(images->isLoaded("btOff"));
}

} // namespace
