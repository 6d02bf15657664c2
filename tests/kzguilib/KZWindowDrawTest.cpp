/*
 * Checks how KZWindowSystem draws and updates the window tree and its tooltip. Each window has a
 * back and a front layer of sprites. Paint fills a rectangle in one of them, drawFrame clears the
 * back buffer and draws the whole tree, and TestScreen::drawn reads a pixel back. Sprites are
 * placed in screen coordinates and move with their window. Tooltip tests hand the system a
 * RecordingTooltip, move the mouse between windows with and without tooltip text, and advance time
 * with update to see when the tooltip shows, where it goes and which text it gets.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzguilib/KZWindow.h"
#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZSurface.h"
#include "kzlib/KZTooltipSprite.h"
#include "kzlib/jt_dirtytiles.h"
#include "kzlib/jt_screen.h"
#include "tests/kzguilib/WindowTestSupport.h"
#include "tests/support/SpriteFixtures.h"
#include "tests/support/TestScreen.h"

namespace
{

// Back-buffer words of the 5-6-5 colours used here.
constexpr uint32_t SEEN_BLACK = 0x000000FFu;
// Worked through: red 255 keeps its top five bits, 0xF8, green its top six, 0xFC, and the low byte
// is 0xFF.
constexpr uint32_t SEEN_RED = 0xF80000FFu;
constexpr uint32_t SEEN_GREEN = 0x00FC00FFu;
constexpr uint32_t SEEN_BLUE = 0x0000F8FFu;
constexpr uint32_t SEEN_WHITE = 0xF8FCF8FFu;

// A filled rectangle in a window layer.
KZSprite* Paint(KZSprite* layer, int32_t x, int32_t y, int32_t w, int32_t h, int r, int g, int b)
{
    // The layer takes the sprite; the pointer is returned so tests can read, move or kill it
    // later.
    auto sprite = std::make_unique<KZSprite>();
    sprite->setRect(x, y, w, h);
    sprite->setFillColor(packRGB565(r, g, b));
    sprite->setFillEnabled(1);
    sprite->show();
    return layer->addChild(std::move(sprite), 0);
}

// Writes down the texts it is given, and fills its rectangle white.
class RecordingTooltip : public KZTooltipSprite
{
  public:
    // 4 x 4 and filled with 0xFFFF, white in 5-6-5, which reads back as SEEN_WHITE.
    RecordingTooltip()
    {
        setSize(4, 4);
        setFillColor(0xFFFF);
        setFillEnabled(1);
    }
    // Records each text instead of rendering it, so tests can check what the system passed in.
    void setTooltipText(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class KZWindowDrawTest : public WindowTest
{
  protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Created before any drawing; the test stops here if this fails.
        ASSERT_TRUE(KZDirtyTiles::create(20, 15));
    }

    // One frame's drawing of the whole tree over a black screen.
    void drawFrame()
    {
        KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
        const KZRect whole{0, 0, 640, 480};
        ws().draw(KZScreen::getBackBuffer(), &whole);
    }

    TestScreen m_screen;
};

TEST_F(KZWindowDrawTest, LayersAndChildrenDrawInOrder)
{
    // parent: red back layer, blue spot in its front layer; child a green,
    // child b (newer, so on top) white.
    ProbeWindow* parent = add("parent", 10, 10, 100, 100);
    // Rectangles use screen coordinates, the same as the window positions.
    Paint(parent->getBackLayer(), 10, 10, 100, 100, 255, 0, 0);
    Paint(parent->getFrontLayer(), 50, 50, 10, 10, 0, 0, 255);
    ProbeWindow* a = add("a", 40, 40, 40, 40, parent);
    Paint(a->getBackLayer(), 40, 40, 40, 40, 0, 255, 0);
    ProbeWindow* b = add("b", 70, 70, 20, 20, parent);
    Paint(b->getBackLayer(), 70, 70, 20, 20, 255, 255, 255);

    drawFrame();
    struct Case {
        int32_t x, y;
        uint32_t seen;
    };
    // The cases show the order: the parent's back layer first, then its children oldest first,
    // then the parent's front layer above them all.
    const std::array<Case, 6> cases{{
        {15, 15, SEEN_RED},    // parent only
        {45, 45, SEEN_GREEN},  // a over the parent's back layer
        {55, 55, SEEN_BLUE},   // the parent's front layer over a
        {75, 75, SEEN_WHITE},  // b over a
        {85, 85, SEEN_WHITE},  // b alone
        {200, 200, SEEN_BLACK} // nothing
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(TestScreen::drawn(c.x, c.y), c.seen);
    }

    // A hidden window draws nothing, children included.
    a->hide();
    drawFrame();
    // With a hidden, the parent's red back layer shows through at (45, 45).
    EXPECT_EQ(TestScreen::drawn(45, 45), SEEN_RED);
    parent->hide();
    drawFrame();
    EXPECT_EQ(TestScreen::drawn(15, 15), SEEN_BLACK);
    // b is not hidden itself, yet it draws nothing once its parent is hidden.
    EXPECT_EQ(TestScreen::drawn(75, 75), SEEN_BLACK);
    (void)b;
}

TEST_F(KZWindowDrawTest, SpritesFollowTheirWindowAndLayersItsSize)
{
    ProbeWindow* window = add("window", 10, 10, 30, 30);
    KZSprite* spot = Paint(window->getBackLayer(), 10, 10, 10, 10, 0, 255, 0);
    ProbeWindow* child = add("child", 50, 10, 10, 10, window);
    KZSprite* childSpot = Paint(child->getFrontLayer(), 50, 10, 10, 10, 0, 0, 255);

    // Moving the window by (100, 50) moves every sprite of it and of its child by the same amount:
    // the child's spot goes from x 50 to x 150.
    window->setPosition(110, 60);
    EXPECT_EQ(spot->getX(), 110);
    EXPECT_EQ(spot->getY(), 60);
    EXPECT_EQ(childSpot->getX(), 150);
    drawFrame();
    EXPECT_EQ(TestScreen::drawn(115, 65), SEEN_GREEN);
    EXPECT_EQ(TestScreen::drawn(155, 65), SEEN_BLUE);
    // Nothing is left at the old place.
    EXPECT_EQ(TestScreen::drawn(15, 15), SEEN_BLACK);

    window->setWidth(70);
    window->setHeight(20);
    // Resizing the window resizes both its layers.
    EXPECT_EQ(window->getBackLayer()->getWidth(), 70);
    EXPECT_EQ(window->getFrontLayer()->getHeight(), 20);
}

TEST_F(KZWindowDrawTest, HidingAWindowHidesTheLayersOfItsWholeSubtree)
{
    ProbeWindow* window = add("window", 0, 0, 30, 30);
    ProbeWindow* child = add("child", 0, 0, 10, 10, window);
    // Hiding also hides the child's layers, and showing brings them back.
    window->hide();
    EXPECT_FALSE(window->getBackLayer()->isShown());
    EXPECT_FALSE(child->getFrontLayer()->isShown());
    window->show();
    EXPECT_TRUE(window->getFrontLayer()->isShown());
    EXPECT_TRUE(child->getBackLayer()->isShown());
}

TEST_F(KZWindowDrawTest, RootSpriteDrawsOverEveryWindow)
{
    ProbeWindow* window = add("window", 0, 0, 50, 50);
    Paint(window->getFrontLayer(), 0, 0, 50, 50, 0, 255, 0);
    // Painted into the root sprite, which is drawn over every window, so red covers the green
    // front layer at (22, 22).
    Paint(ws().getRootSprite(), 20, 20, 5, 5, 255, 0, 0);
    drawFrame();
    EXPECT_EQ(TestScreen::drawn(10, 10), SEEN_GREEN);
    EXPECT_EQ(TestScreen::drawn(22, 22), SEEN_RED);
}

TEST_F(KZWindowDrawTest, LayerSpritesAreUpdatedAndTheDeadRemoved)
{
    ProbeWindow* window = add("window", 0, 0, 50, 50);
    KZSprite* spot = Paint(window->getBackLayer(), 0, 0, 5, 5, 0, 255, 0);
    // A killed sprite stays a child until the next update removes it.
    spot->kill();
    EXPECT_EQ(window->getBackLayer()->getChildCount(), 1u);
    ws().update(0.01f);
    EXPECT_EQ(window->getBackLayer()->getChildCount(), 0u);
}

TEST_F(KZWindowDrawTest, TooltipShowsOnceTheMouseRestedLongerThanTheDelay)
{
    auto owned = std::make_unique<RecordingTooltip>();
    RecordingTooltip* tip = owned.get();
    ws().getRootSprite()->addChild(std::move(owned), 15);
    // The tooltip sprite lives in the root sprite, above every window.
    ws().setTooltipSprite(tip);
    // The tooltip goes at the mouse plus this offset: (110 - 5, 105 + 25) gives (105, 130).
    ws().setTooltipOffset(-5, 25);
    ws().setTooltipDelay(1.5f);
    ws().enableTooltips();

    ProbeWindow* button = add("button", 100, 100, 40, 20);
    button->setToolTip("Space");
    // The mouse starts outside, so the next move enters the button.
    moveTo(300, 300);
    moveTo(110, 105);

    // Frames of 0.5 s: 1.5 s is not more than the delay; the fourth frame is.
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        ws().update(0.5f);
        EXPECT_FALSE(tip->isShown());
    }
    // The fourth frame makes 2.0 s, more than the delay, so the tooltip shows with the button's
    // text.
    ws().update(0.5f);
    ASSERT_TRUE(tip->isShown());
    EXPECT_EQ(tip->texts.back(), "Space");
    EXPECT_EQ(tip->getX(), 105);
    EXPECT_EQ(tip->getY(), 130);
    drawFrame();
    // Inside the 4 x 4 white tooltip placed at (105, 130).
    EXPECT_EQ(TestScreen::drawn(106, 131), SEEN_WHITE);

    // Moving inside the window keeps it and takes it along.
    moveTo(120, 110);
    ws().update(0.01f);
    EXPECT_TRUE(tip->isShown());
    // The mouse moved 10 to the right, so the tooltip's x goes from 105 to 115.
    EXPECT_EQ(tip->getX(), 115);

    // Leaving hides it; a window without a text shows none however long.
    ProbeWindow* plain = add("plain", 200, 100, 40, 20);
    // plain has no text: after 2.5 s no tooltip shows.
    moveTo(210, 105);
    for (int frame = 0; frame < 5; ++frame)
        ws().update(0.5f);
    EXPECT_FALSE(tip->isShown());
    (void)plain;
}

TEST_F(KZWindowDrawTest, LeavingForAnEarlierSiblingKeepsTheNewTooltip)
{
    auto owned = std::make_unique<RecordingTooltip>();
    RecordingTooltip* tip = owned.get();
    ws().getRootSprite()->addChild(std::move(owned), 15);
    ws().setTooltipSprite(tip);
    ws().setTooltipDelay(1.5f);
    ws().enableTooltips();
    // Both windows sit at the root, side by side: older covers x 0 to 19 and newer starts at 20.
    ProbeWindow* older = add("older", 0, 0, 20, 20);
    ProbeWindow* newer = add("newer", 20, 0, 20, 20);
    older->setToolTip("older tip");
    newer->setToolTip("newer tip");
    // The mouse starts outside both windows.
    moveTo(100, 100);

    moveTo(5, 5);
    EXPECT_EQ(ws().getHoverText(), "older tip");
    ws().update(1.0f);
    // Hover time adds up each update's time while the mouse stays in the window.
    EXPECT_FLOAT_EQ(ws().getHoverTime(), 1.0f);

    // newer stands first in the list: its enter is posted before older's
    // leave, which must not wipe the new text.
    moveTo(25, 5);
    // The hover text is now newer's, and the time starts again from 0.
    EXPECT_EQ(ws().getHoverText(), "newer tip");
    EXPECT_FLOAT_EQ(ws().getHoverTime(), 0.0f);
    // 2.0 s is more than the 1.5 s delay.
    ws().update(2.0f);
    ASSERT_TRUE(tip->isShown());
    EXPECT_EQ(tip->texts.back(), "newer tip");

    moveTo(5, 5); // the other way round: leave first, then enter
    EXPECT_EQ(ws().getHoverText(), "older tip");
    moveTo(100, 100);
    // Leaving every window with a tip clears the hover text, and no tooltip shows however long the
    // wait.
    EXPECT_EQ(ws().getHoverText(), "");
    ws().update(2.0f);
    EXPECT_FALSE(tip->isShown());
}

TEST_F(KZWindowDrawTest, TooltipsWithoutASpriteOnlyCountTime)
{
    ws().enableTooltips();
    ws().setTooltipDelay(0.1f);
    ProbeWindow* button = add("button", 0, 0, 40, 20);
    button->setToolTip("tip");
    moveTo(100, 100);
    moveTo(5, 5);
    // No sprite is set, yet update still adds to the hover time.
    ws().update(1.0f);
    EXPECT_FLOAT_EQ(ws().getHoverTime(), 1.0f);
}

TEST_F(KZWindowDrawTest, DebugLabelNeedsADefaultFont)
{
    ProbeWindow* window = add("window", 30, 40, 50, 50);
    window->showDebugLabel();
    // No default font is set yet, so no label is added.
    EXPECT_EQ(window->getFrontLayer()->getChildCount(), 0u);

    WriteFont(m_files.dir(), "tiny");
    KZFontMgr::destroyInstance();
    ws().setDefaultFontName("tiny");
    window->showDebugLabel();
    // Shown twice, the label is still a single child of the front layer.
    window->showDebugLabel();
    EXPECT_EQ(window->getFrontLayer()->getChildCount(), 1u);
    // The label is gone from the layer after the update that follows hideDebugLabel.
    window->moveX(5);
    window->hideDebugLabel();
    ws().update(0.0f);
    EXPECT_EQ(window->getFrontLayer()->getChildCount(), 0u);
    // Destroyed again so the font set up here does not carry over into later tests.
    KZFontMgr::destroyInstance();
}

} // namespace
