/*
 * Checks the message box: setMessage and setItemInfo size the box in whole 10-pixel tiles around
 * the text, never below the given minimum columns and rows, frame it with 6-pixel borders and
 * corners, and return the line count. Every picture is a solid colour and icons add their frame
 * index, so a sampled pixel shows whether border, corner, fill, text or icon drew it. Layout
 * queries answer in screen coordinates, and with no pictures or font the calls still succeed.
 */
#include "runeplay/sprites/PMessageSprite.h"

#include <gtest/gtest.h>

#include "tests/runeplay/sprites/SpriteTestKit.h"
#include "tests/support/MonoFont.h"

namespace
{

// Each part of the box has its own colour so a pixel tells which part drew it.
constexpr uint32_t FILL = 0x203040;
constexpr uint32_t BORDER = 0x808080;
constexpr uint32_t CORNER = 0xC0C0C0;
constexpr uint32_t INK = 0xFFFFFF;
constexpr uint32_t EFFECT_ICON = 0xFF0000; // + frame
constexpr uint32_t USABLE_ICON = 0x00FF00; // + frame

class PMessageSpriteTest : public SpriteTest
{
  protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        const std::string gui = "res/gui/";
        WriteSolidAnim(files.dir(), gui + "msgBoxBorderVerL", 6, 10, 1, BORDER);
        WriteSolidAnim(files.dir(), gui + "msgBoxBorderVerR", 6, 10, 1, BORDER);
        WriteSolidAnim(files.dir(), gui + "msgBoxBorderHorTop", 10, 6, 1, BORDER);
        WriteSolidAnim(files.dir(), gui + "msgBoxBorderHorBottom", 10, 6, 1, BORDER);
        for (const char* corner : {"TopL", "TopR", "BottomL", "BottomR"})
            WriteSolidAnim(files.dir(), gui + "msgBoxBorder" + corner, 6, 6, 1, CORNER);
        WriteSolidAnim(files.dir(), gui + "msgBoxBG", 10, 10, 1, FILL);
        WriteSolidAnim(files.dir(), gui + "iconEffectItem", 12, 12, 3, EFFECT_ICON);
        WriteSolidAnim(files.dir(), gui + "iconUsableItem", 12, 12, 4, USABLE_ICON);
        // 6 pixels a character, lines of 16.
        WriteMonoFont(files.dir(), "txtMessageBox", 6, 16, INK);
        root.show();
    }

    PMessageSprite* box()
    {
        PMessageSprite* sprite = root.addChild(std::make_unique<PMessageSprite>(), 0);
        sprite->show();
        return sprite;
    }
};

TEST_F(PMessageSpriteTest, BoxGrowsInWholeTilesAroundItsText)
{
    PMessageSprite* sprite = box();
    // Each case gives the text, the line count setMessage returns, and the box size: 12 pixels of
    // frame plus 10 per tile, e.g. 62 = 12 + 5 × 10 and 92 = 12 + 8 × 10.
    const struct {
        const char* text;
        int32_t lines;
        int32_t width, height;
    } cases[] = {
        // Within the 5 x 3 minimum: 50 x 30 inside, a 6-pixel frame around.
        {"Hello", 1, 62, 42},     {"ab\ncd\n", 3, 62, 62}, // 48 high: 4 + 1 rows
        {"12345678", 1, 62, 42},                           // 48 pixels still fit
        {"123456789", 1, 92, 42},                          // 54 pixels: 5 + 3 columns
        {"", 1, 62, 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sprite->setMessage(100, 50, c.text, 5, 3), c.lines);
        EXPECT_EQ(sprite->getX(), 100);
        EXPECT_EQ(sprite->getY(), 50);
        EXPECT_EQ(sprite->getWidth(), c.width);
        EXPECT_EQ(sprite->getHeight(), c.height);
        // The bottom-right corner piece starts 6 pixels in from each far edge.
        EXPECT_EQ(sprite->getCornerX(), c.width - 6);
        EXPECT_EQ(sprite->getCornerY(), c.height - 6);
    }

    sprite->setMessage(100, 50, "Hi\nyou", 5, 3);
    DrawOnBlack(root);
    Snapshot shot;
    // The top-left corner piece covers (100, 50) to (105, 55); the borders begin past it.
    EXPECT_EQ(shot.rgb(100, 50), CORNER);
    EXPECT_EQ(shot.rgb(108, 50), BORDER);
    EXPECT_EQ(shot.rgb(100, 58), BORDER);
    // Two lines, 32 high: 3 + 1 rows.
    EXPECT_EQ(shot.rgb(161, 101), CORNER);
    EXPECT_EQ(shot.rgb(106, 56), INK) << "text from the inner corner";
    EXPECT_EQ(shot.rgb(123, 87), INK) << "second line, third letter";
    EXPECT_EQ(shot.rgb(124, 87), FILL);
    EXPECT_EQ(shot.rgb(118, 71), FILL);
    // Everything outside the 62 x 52 box stays black.
    EXPECT_EQ(shot.boundsOfAllBut(0), (KZRect{100, 50, 162, 102}));
}

TEST_F(PMessageSpriteTest, LayoutQuestionsAnswerInScreenPixels)
{
    PMessageSprite* sprite = box();
    sprite->setMessage(200, 100, "text", 5, 3);
    // Lines start 6 pixels inside the top and run 16 apart: 100 + 6 + 2 × 16 = 138.
    EXPECT_EQ(sprite->getLineY(0), 106);
    EXPECT_EQ(sprite->getLineY(2), 138);
    // Left sits inside the left frame at 206; right is 200 + 62 - 6 = 256; centre is their
    // midpoint, 231.
    EXPECT_EQ(sprite->getAlignedX(MESSAGE_ALIGN_LEFT), 206);
    EXPECT_EQ(sprite->getAlignedX(MESSAGE_ALIGN_CENTRE), 231);
    EXPECT_EQ(sprite->getAlignedX(MESSAGE_ALIGN_RIGHT), 256);
    // Any other alignment value gives the box's own x.
    EXPECT_EQ(sprite->getAlignedX(0), 200);
    EXPECT_EQ(sprite->getAlignedX(10), 200);
    ASSERT_NE(sprite->getSurface(), nullptr);
    // The box's surface is as wide as the box.
    EXPECT_EQ(sprite->getSurface()->width, 62);
}

TEST_F(PMessageSpriteTest, ItemListShowsEveryItemFoundAndOffLandItemsWithoutAnIcon)
{
    PMessageSprite* sprite = box();
    PMessageItemCounts counts;
    counts.effect[1] = 2;
    counts.usable[3] = 1;
    counts.offLand[1] = -1;
    // Index 10 once misread as 1.
    counts.offLand[10] = 4;
    sprite->setItemInfo(20, 30, counts, "  You found ", " ", "", 5, 3);
    // Widest lines " 2 Stamina Pauses" and " 1 Magic Hint Hat": 102 + 12 for
    // the icon -> 14 columns; 11 lines of 13 -> 15 rows.
    EXPECT_EQ(sprite->getWidth(), 152);
    EXPECT_EQ(sprite->getHeight(), 162);
    DrawOnBlack(root);
    Snapshot shot;
    // The inner area starts past the 6-pixel frame: (20 + 6, 30 + 6).
    const int32_t innerX = 26, innerY = 36;
    EXPECT_EQ(shot.rgb(innerX, innerY), INK) << "header";
    // Items double-spaced under the header: icon, then the text 5 lower.
    const struct {
        uint32_t icon;
        const char* text;
    } lines[] = {{EFFECT_ICON + 1, " 2 Stamina Pauses"},
                 {USABLE_ICON + 3, " 1 Magic Hint Hat"},
                 {FILL, " -1 2X Word"},
                 {FILL, " 4 "}};
    // Rows are 32 apart, two 16-pixel lines; the icon frame equals the item index, so effect 1
    // shows EFFECT_ICON + 1 and usable 3 shows USABLE_ICON + 3, while off-land entries leave fill
    // where an icon would be.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(lines[i].text);
        const int32_t y = innerY + 32 * (i + 1);
        EXPECT_EQ(shot.rgb(innerX + 2, y + 2), lines[i].icon);
        // Text begins after the 12-pixel icon column and runs 6 pixels a character.
        const int32_t textEnd = innerX + 12 + 6 * static_cast<int32_t>(std::string(lines[i].text).size());
        EXPECT_EQ(shot.rgb(innerX + 12, y + 5), INK);
        EXPECT_EQ(shot.rgb(textEnd - 1, y + 20), INK);
        EXPECT_EQ(shot.rgb(textEnd, y + 20), FILL);
    }

    // The effect items may all be named alike.
    sprite->setItemInfo(20, 30, counts, "hdr", " ", "Mystery", 5, 3);
    DrawOnBlack(root);
    Snapshot renamed;
    // " 2 Mysteries": the name given, in the count's number.
    EXPECT_EQ(renamed.rgb(innerX + 12 + 6 * 12 - 1, innerY + 32 + 20), INK);
    EXPECT_EQ(renamed.rgb(innerX + 12 + 6 * 12, innerY + 32 + 20), FILL);
}

TEST_F(PMessageSpriteTest, NoCountsGivesTheHeaderAlone)
{
    PMessageSprite* sprite = box();
    sprite->setItemInfo(0, 0, PMessageItemCounts{}, "  You found ", " ", "", 5, 3);
    // n = 3 lines of 13: 39 pixels -> 4 rows; the 72-pixel header -> 10 columns.
    EXPECT_EQ(sprite->getWidth(), 112);
    EXPECT_EQ(sprite->getHeight(), 52);
}

TEST_F(PMessageSpriteTest, MissingPicturesAndFontLeaveAnEmptyBoxWithoutFailing)
{
    TestFS empty;
    // With the managers destroyed nothing loaded in SetUp remains, and the empty TestFS holds no
    // files.
    SEmitterDataMgr::destroyInstance();
    KZFontMgr::destroyInstance();
    KZAnimDataMgr::destroyInstance();
    PMessageSprite sprite;
    sprite.setMessage(10, 10, "Nothing to draw with\nat all", 5, 3);
    PMessageItemCounts counts;
    counts.offLand[10] = 1;
    sprite.setItemInfo(10, 10, counts, "x", "y", "", 5, 3);
    sprite.show();
    DrawOnBlack(sprite);
    // Here the right-aligned x is the box's own right edge, 10 plus its width.
    EXPECT_EQ(sprite.getAlignedX(MESSAGE_ALIGN_RIGHT), 10 + sprite.getWidth());
}

} // namespace
