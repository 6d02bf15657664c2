#include "runeplay/sprites/PTooltipSprite.h"

#include <gtest/gtest.h>
#include <string>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_dirtytiles.h"
#include "tests/support/MonoFont.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestScreen.h"

namespace
{

class PTooltipSpriteTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(KZDirtyTiles::create(20, 15)); }
    void TearDown() override
    {
        KZFontMgr::destroyInstance();
        KZAnimDataMgr::destroyInstance();
    }

    // The box with "ab" in the 6x16 font, drawn at (100, 50): 24 by 28 in
    // the plain frame.
    static void drawAb(PTooltipSprite& box, int32_t width = 24, int32_t height = 28)
    {
        box.show();
        box.setTooltipText("ab");
        box.setPosition(100, 50);
        ASSERT_EQ(box.getWidth(), width);
        ASSERT_EQ(box.getHeight(), height);
        box.drawTree(KZScreen::getBackBuffer(), nullptr);
    }

    TestFS files;
    TestScreen screen;
};

std::string Lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? "\n" : "") + std::string("line") + std::to_string(i);
    return text;
}

TEST_F(PTooltipSpriteTest, LimitedBoxCutsTallTextsAfterTheLinesThatFit)
{
    WriteMonoFont(files.dir(), "txtMessageBox", 6, 16);
    // maxTextHeight 88, 5 lines of 16.
    const struct {
        int lines;
        int shownHeight;
    } cases[] = {
        {5, 80},  // 80 pixels fit
        {6, 80},  // 4 lines and "..."
        {12, 80}, // as many as it takes
        {1, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        PTooltipSprite box(110, 100);
        box.setTooltipText(Lines(c.lines));
        EXPECT_EQ(box.getHeight(), c.shownHeight + 12);
    }

    PTooltipSprite box(110, 100);
    box.setTooltipText(Lines(6));
    EXPECT_EQ(box.getWidth(), 5 * 6 + 12);
}

TEST_F(PTooltipSpriteTest, UnlimitedBoxShowsEveryLineAndTheSameTextGivesTheSameBox)
{
    WriteMonoFont(files.dir(), "txtMessageBox", 6, 16);
    PTooltipSprite box(250, -1);
    box.setTooltipText(Lines(30));
    EXPECT_EQ(box.getHeight(), 30 * 16 + 12);
    box.setTooltipText("a few words that wrap at two hundred and fifty pixels of six each");
    const int width = box.getWidth();
    const int height = box.getHeight();
    EXPECT_LE(width, 250 + 12);
    EXPECT_EQ(height, 2 * 16 + 12);
    box.setTooltipText("a few words that wrap at two hundred and fifty pixels of six each");
    EXPECT_EQ(box.getWidth(), width);
    EXPECT_EQ(box.getHeight(), height);

    box.setTooltipText("");
    EXPECT_EQ(box.getWidth(), 12);
    EXPECT_EQ(box.getHeight(), 12 + 16);
}

TEST_F(PTooltipSpriteTest, DrawsAFramedWhitePanelWithTheTextInside)
{
    // 16-bit colours read back at 8 bits per component.
    constexpr uint32_t WHITE = 0xF8FCF8;
    WriteMonoFont(files.dir(), "txtMessageBox", 6, 16, 0xFF0000);
    PTooltipSprite box(250, -1);
    ASSERT_NO_FATAL_FAILURE(drawAb(box));

    const uint32_t frame = TestScreen::drawn(100, 50);
    EXPECT_EQ(frame >> 8, 0x005C90u) << std::hex << frame;
    EXPECT_EQ(TestScreen::drawn(123, 77) >> 8, frame >> 8) << "bottom-right corner is frame";
    EXPECT_EQ(TestScreen::drawn(101, 51) >> 8, WHITE) << "panel";
    EXPECT_EQ(TestScreen::drawn(105, 55) >> 8, WHITE) << "panel, left of the text";
    EXPECT_EQ(TestScreen::drawn(106, 56) >> 8, 0xFF0000u) << "text";
    EXPECT_EQ(TestScreen::drawn(117, 71) >> 8, 0xFF0000u) << "text";
    EXPECT_EQ(TestScreen::drawn(118, 72) >> 8, WHITE) << "panel, below right of the text";
}

// The definition box on the left pad: a dark brown edge, a gold trim two
// pixels wide and a parchment panel, with the text 5 pixels into the panel
// at its sides as in the plain box (not 3 from the trim).
TEST_F(PTooltipSpriteTest, ThePadFrameIsAnEdgeATrimAndAParchmentPanel)
{
    WriteMonoFont(files.dir(), "txtMessageBox", 6, 16, 0xFF0000);
    PTooltipSprite box(110, 100);
    box.usePadFrame();
    // "ab": 12 x 16 with 8 pixels of frame and panel at its sides, 6 above and below.
    ASSERT_NO_FATAL_FAILURE(drawAb(box, 28, 28));

    // 16-bit colours read back at 8 bits per component.
    constexpr uint32_t EDGE = 0x583410, TRIM = 0xE0B040, PANEL = 0xF8F4D8, TEXT = 0xFF0000;
    const struct {
        int32_t x, y;
        uint32_t colour;
        const char* what;
    } points[] = {
        {100, 50, EDGE, "top-left edge"},
        {127, 77, EDGE, "bottom-right edge"},
        {101, 51, TRIM, "trim"},
        {102, 60, TRIM, "trim, left"},
        {125, 75, TRIM, "trim, bottom right"},
        {103, 53, PANEL, "panel"},
        {107, 60, PANEL, "panel, left of the text"},
        {124, 74, PANEL, "panel corner"},
        {108, 56, TEXT, "text"},
        {119, 71, TEXT, "text"},
        {120, 71, PANEL, "panel, right of the text"},
    };
    for (const auto& p : points)
        EXPECT_EQ(TestScreen::drawn(p.x, p.y) >> 8, p.colour)
            << p.what << std::hex << " " << (TestScreen::drawn(p.x, p.y) >> 8);
}

// The deeper side margins come out of the wrap width: the pad box is no
// wider than the plain box for the same text, nor taller than its limit.
TEST_F(PTooltipSpriteTest, ThePadFrameKeepsThePlainBoxsLimits)
{
    WriteMonoFont(files.dir(), "txtMessageBox", 6, 16);
    const std::string text = "a definition of many words that wraps over several lines of the box and more, "
                             "far more than the box can hold in its hundred pixels of height";
    PTooltipSprite plain(110, 100);
    PTooltipSprite pad(110, 100);
    pad.usePadFrame();
    pad.usePadFrame();
    plain.setTooltipText(text);
    pad.setTooltipText(text);
    EXPECT_LE(plain.getWidth(), 110 + 12);
    EXPECT_LE(pad.getWidth(), 110 + 12);
    // 88 pixels for the text: 4 lines of 16 and a last one "...".
    EXPECT_EQ(pad.getHeight(), 5 * 16 + 12);
    EXPECT_EQ(pad.getHeight(), plain.getHeight());
}

TEST_F(PTooltipSpriteTest, MissingFontGivesNoLineHeightAndNoDivisionByZero)
{
    PTooltipSprite box(110, 100);
    box.setTooltipText(Lines(20));
    EXPECT_EQ(box.getWidth(), 12);
    EXPECT_EQ(box.getHeight(), 12);
}

} // namespace
