#include "runeplay/windows/WSliderBar.h"

#include <array>

#include <gtest/gtest.h>

#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/windows/WMapWin.h"
#include "tests/runeplay/windows/PlayScreenFixture.h"

namespace
{

using namespace playtest;

// A map 8 columns wide, narrower than the 12-column view.
const char* NarrowMapSource()
{
    return "world ice\nobjective exit\ngrid\n"
           "........\n"
           "AAA..BBB\n"
           "AAA..BBB\n"
           "AAA..BBB\n"
           "........\n"
           "........\n"
           "end\nmarks\n"
           "........\n"
           "...s....\n"
           "........\n"
           "..b....e\n"
           "........\n"
           "........\n"
           "end\nisland A goal=b\nisland B goal=e\nentity s decor start\nentity b begin 1\nentity e end 1\n";
}

class WSliderBarTest : public PlayScreenTest
{
  protected:
    WSliderBar& slider() { return *screen_->mapWin->slider; }
    int32_t scrolled() { return play().mapSprite->getScrollColumn() * CELL_W + play().mapSprite->getScrollOffset(); }
    void dragKnob(int32_t dx)
    {
        const int32_t x = slider().getX() + 5;
        const int32_t y = slider().getY() + 4;
        moveTo(x, y);
        press(x, y);
        moveTo(x + dx, y);
        release(x + dx, y);
    }
};

// Knob width, travel and scale from the map's width: the view's share of a
// wide map, never narrower than the smallest knob; a map not wider than the
// view fills the track and cannot scroll, and the knob stays on its left
// stop without a division by zero.
TEST_F(WSliderBarTest, KnobAndScaleFollowTheMapsWidth)
{
    struct Case {
        const char* map;
        int32_t knobWidth, travel, scale;
    };
    buildMap("narrow", NarrowMapSource());
    buildMap("wide", WideMapSource(30));
    buildMap("huge", WideMapSource(200));
    const std::array<Case, 4> cases{{
        {"narrow", SLIDER_TRACK, 1, 0},
        {"game", SLIDER_TRACK, 1, 0},
        {"wide", 120, 180, 18 * CELL_W * 1000 / 180},
        {"huge", SLIDER_MIN, SLIDER_TRACK - SLIDER_MIN, 188 * CELL_W * 1000 / (SLIDER_TRACK - SLIDER_MIN)},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        WGameWin& screen = openScreen(GAME_MODE_ADVENTURE, "BATSE", c.map);
        EXPECT_EQ(slider().getWidth(), c.knobWidth);
        EXPECT_EQ(slider().getTravel(), c.travel);
        EXPECT_EQ(slider().getScale(), c.scale);
        EXPECT_EQ(slider().getX(), SLIDER_X);
        EXPECT_EQ(slider().getY(), SLIDER_Y);
        EXPECT_EQ(slider().getHeight(), 8);
        if (c.scale == 0) {
            slider().syncToMap();
            slider().moveByMapPixels(100);
            EXPECT_EQ(slider().getX(), SLIDER_X);
            tapKey(KZKEY_PAGEDOWN);
            dragKnob(50);
            EXPECT_LE(slider().getX(), SLIDER_X + 1);
            EXPECT_EQ(scrolled(), 0);
        }
        screen.close();
        frame(0.01f);
    }
}

// Dragging the knob scrolls the map by the scale; past the stops the knob
// stays pinned while the map stops at its end; Page Down and Page Up scroll
// half a view; a smooth scroll of the map brings the knob along, both ends
// exact.
TEST_F(WSliderBarTest, DragAndKeysScrollTheMap)
{
    buildMap("wide", WideMapSource(30));
    openScreen(GAME_MODE_ADVENTURE, "BATSE", "wide");
    dragKnob(90);
    EXPECT_EQ(slider().getX(), SLIDER_X + 90);
    EXPECT_EQ(scrolled(), 90 * slider().getScale() / 1000);
    EXPECT_EQ(scrolled(), 9 * CELL_W);

    dragKnob(500);
    EXPECT_EQ(slider().getX(), SLIDER_X + slider().getTravel());
    EXPECT_EQ(scrolled(), 18 * CELL_W) << "the map stops at its end";

    dragKnob(-1000);
    EXPECT_EQ(slider().getX(), SLIDER_X);
    EXPECT_EQ(scrolled(), 0);

    // The cursor in the middle of the view: every key keeps it four
    // columns from the edges, which would pull the view back.
    screen_->setCursor(6, 2, 1);
    tapKey(KZKEY_PAGEDOWN);
    EXPECT_EQ(slider().getX(), SLIDER_X + 60);
    EXPECT_EQ(scrolled(), 6 * CELL_W);
    tapKey(KZKEY_PAGEUP);
    EXPECT_EQ(scrolled(), 0);

    play().mapSprite->centerOn(29);
    for (int i = 0; i < 500 && play().mapSprite->isScrolling(); ++i)
        frame(0.02f);
    frame(0.02f);
    EXPECT_EQ(scrolled(), 18 * CELL_W);
    EXPECT_EQ(slider().getX(), SLIDER_X + slider().getTravel());
    play().mapSprite->centerOn(0);
    for (int i = 0; i < 500 && play().mapSprite->isScrolling(); ++i)
        frame(0.02f);
    frame(0.02f);
    EXPECT_EQ(slider().getX(), SLIDER_X);
}

// Dragging the slider keeps the map cursor where it is on the screen: it
// takes the column now under it.
TEST_F(WSliderBarTest, TheCursorTakesTheColumnUnderItWhileDragging)
{
    buildMap("wide", WideMapSource(30));
    openScreen(GAME_MODE_ADVENTURE, "BATSE", "wide");
    screen_->setCursor(3, 2, 1);
    const int32_t screenX = screen_->mapWin->getCursorScreenX();
    dragKnob(50);
    EXPECT_EQ(screen_->mapWin->getCursorX(), 3 + scrolled() / CELL_W);
    EXPECT_EQ(screen_->mapWin->getCursorSprite()->getX(), screenX);
}

} // namespace
