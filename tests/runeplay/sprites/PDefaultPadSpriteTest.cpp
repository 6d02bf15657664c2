#include "runeplay/sprites/PDefaultPadSprite.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZSurface.h"
#include "tests/runeplay/windows/ControlTestSupport.h"
#include "tests/support/SpriteFixtures.h"

namespace
{

using PDefaultPadSpriteTest = ControlTest;

// The piece colour expected in each cell, row by row: T top-left, t top
// edge, R top-right, l left edge, m middle, r right edge, B bottom-left,
// b bottom edge, E bottom-right.
uint32_t PieceColour(char piece)
{
    switch (piece) {
    case 'T':
        return COLOUR_RED;
    case 'B':
        return COLOUR_GREEN;
    case 'R':
        return COLOUR_BLUE;
    case 'E':
        return COLOUR_YELLOW;
    case 't':
        return COLOUR_MAGENTA;
    case 'b':
        return COLOUR_CYAN;
    case 'l':
        return COLOUR_GREY;
    case 'r':
        return COLOUR_MAROON;
    case 'm':
        return COLOUR_NAVY;
    default:
        return 0;
    }
}

TEST_F(PDefaultPadSpriteTest, NinePiecesFillTheGridCellByCell)
{
    const struct {
        int32_t columns;
        int32_t rows;
        std::vector<std::string> cells;
    } cases[] = {
        {2, 2, {"TR", "BE"}},
        {3, 2, {"TtR", "BbE"}},
        {4, 3, {"TttR", "lmmr", "BbbE"}},
        {3, 4, {"TtR", "lmr", "lmr", "BbE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        PDefaultPadSprite pad(c.columns, c.rows);
        ASSERT_EQ(pad.getWidth(), c.columns * PIECE_SIZE);
        ASSERT_EQ(pad.getHeight(), c.rows * PIECE_SIZE);
        KZSurface* picture = pad.getSurface();
        for (int32_t row = 0; row < c.rows; ++row) {
            for (int32_t column = 0; column < c.columns; ++column) {
                const uint32_t expected = Opaque(PieceColour(c.cells[row][column]));
                // Both corners of the cell: every piece covers its whole cell.
                EXPECT_EQ(SurfacePixel(*picture, column * PIECE_SIZE, row * PIECE_SIZE), expected)
                    << "cell " << column << "," << row;
                EXPECT_EQ(
                    SurfacePixel(*picture, column * PIECE_SIZE + PIECE_SIZE - 1, row * PIECE_SIZE + PIECE_SIZE - 1),
                    expected)
                    << "cell " << column << "," << row;
            }
        }
    }
    // Each pad held one use of each piece and gave it back.
    for (const auto& [name, colour] : PAD_PIECE_COLOURS)
        EXPECT_FALSE(KZAnimDataMgr::getInstance()->isLoaded(name)) << name;
}

// Rounded corners: what is transparent in a piece stays transparent on the
// pad and shows the screen behind it.
TEST_F(PDefaultPadSpriteTest, TransparentPartsOfThePiecesStayTransparent)
{
    WriteAnim(files.dir(), "res/anim/defaultPadBGTopL", PIECE_SIZE, PIECE_SIZE, "",
              [](int32_t x, int32_t y) { return x + y < 8 ? 0u : SolidPixel(COLOUR_RED); });
    PDefaultPadSprite pad(2, 2);
    KZSurface* picture = pad.getSurface();
    EXPECT_EQ(SurfacePixel(*picture, 0, 0) & 0xFF, 0u);
    EXPECT_EQ(SurfacePixel(*picture, 3, 3) & 0xFF, 0u);
    EXPECT_EQ(SurfacePixel(*picture, 8, 8), Opaque(COLOUR_RED));

    KZSurface* back = KZScreen::getBackBuffer();
    KZSurface::fillRect(back, 0xFFFF, nullptr, 255);
    pad.setPosition(100, 50);
    pad.show();
    pad.drawTree(back, nullptr);
    EXPECT_EQ(TestScreen::drawn(100, 50), TestScreen::drawn(99, 50)) << "the screen shows through the corner";
    EXPECT_NE(TestScreen::drawn(99, 50) >> 8, 0u);
    EXPECT_EQ(TestScreen::drawn(108, 58) >> 8, COLOUR_RED);
}

TEST_F(PDefaultPadSpriteTest, DrawsItsPictureAtItsPlaceWithItsAlpha)
{
    KZSurface* back = KZScreen::getBackBuffer();
    KZSurface::fillRect(back, 0, nullptr, 255);
    PDefaultPadSprite pad(2, 2);
    pad.setPosition(100, 50);
    pad.show();
    pad.drawTree(back, nullptr);
    EXPECT_EQ(TestScreen::drawn(100, 50) >> 8, COLOUR_RED);
    EXPECT_EQ(TestScreen::drawn(100 + 2 * PIECE_SIZE - 1, 50 + 2 * PIECE_SIZE - 1) >> 8, COLOUR_YELLOW);
    EXPECT_EQ(TestScreen::drawn(99, 50) >> 8, 0u);
    EXPECT_EQ(TestScreen::drawn(100 + 2 * PIECE_SIZE, 50) >> 8, 0u);

    pad.setAlpha(0);
    KZSurface::fillRect(back, 0, nullptr, 255);
    pad.drawTree(back, nullptr);
    EXPECT_EQ(TestScreen::drawn(100, 50) >> 8, 0u) << "a transparent pad draws nothing";
}

// The fade's alpha after each frame, for the seconds given to fadeIn and the
// game's full alpha.
TEST_F(PDefaultPadSpriteTest, FadeInReachesFullAlphaExactlyAndStops)
{
    const struct {
        const char* name;
        int32_t fullAlpha;
        float seconds;
        float dt;
        std::vector<int32_t> alphas;
    } cases[] = {
        {"510 a second in tenths", 255, 0.5f, 0.1f, {51, 102, 153, 204, 255, 255}},
        {"a last step past the end is cut", 255, 0.3f, 0.125f, {106, 212, 255, 255}},
        {"a lower full alpha", 200, 0.5f, 0.25f, {100, 200, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setConstants("fullAlpha=" + std::to_string(c.fullAlpha) + ";\n");
        PDefaultPadSprite pad(2, 2);
        pad.fadeIn(c.seconds);
        EXPECT_EQ(pad.getAlpha(), 0);
        EXPECT_TRUE(pad.isFading());
        for (size_t i = 0; i < c.alphas.size(); ++i) {
            pad.update(c.dt);
            EXPECT_EQ(pad.getAlpha(), c.alphas[i]) << "frame " << i;
            // Running exactly until the end is reached.
            EXPECT_EQ(pad.isFading(), c.alphas[i] < c.fullAlpha) << "frame " << i;
        }
        EXPECT_FALSE(pad.isFading());
    }
}

TEST_F(PDefaultPadSpriteTest, SlowFadesAdvanceAndEmptyFadesEndAtOnce)
{
    // 25.5 alpha a second at 500 frames a second: every frame adds a twentieth
    // of a step, which a whole-number alpha alone would drop.
    PDefaultPadSprite slow(2, 2);
    slow.fadeIn(10.0f);
    for (int i = 0; i < 1000; ++i)
        slow.update(0.002f);
    EXPECT_NEAR(slow.getAlpha(), 51, 1);
    for (int i = 0; i < 4100; ++i)
        slow.update(0.002f);
    EXPECT_EQ(slow.getAlpha(), 255);
    EXPECT_FALSE(slow.isFading());

    // No time to fade over: full alpha at once, no division by zero.
    for (float seconds : {0.0f, -1.0f}) {
        SCOPED_TRACE(seconds);
        PDefaultPadSprite pad(2, 2);
        pad.setAlpha(30);
        pad.fadeIn(seconds);
        EXPECT_EQ(pad.getAlpha(), 255);
        EXPECT_FALSE(pad.isFading());
    }

    // A fade from 0 to a full alpha of 0 has nothing to do and is over.
    setConstants("fullAlpha=0;\n");
    PDefaultPadSprite nothing(2, 2);
    nothing.fadeIn(1.0f);
    nothing.update(0.1f);
    EXPECT_EQ(nothing.getAlpha(), 0);
    EXPECT_FALSE(nothing.isFading());
}

TEST_F(PDefaultPadSpriteTest, ImpossibleGridsGiveAnEmptyPad)
{
    for (const auto& [columns, rows] : std::array<std::pair<int32_t, int32_t>, 3>{{{0, 2}, {3, -1}, {100000, 2}}}) {
        SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
        PDefaultPadSprite pad(columns, rows);
        EXPECT_EQ(pad.getWidth(), 0);
        EXPECT_EQ(pad.getHeight(), 0);
        EXPECT_TRUE(pad.getSurface()->isEmpty());
        pad.show();
        pad.drawTree(KZScreen::getBackBuffer(), nullptr);
    }
}

} // namespace
