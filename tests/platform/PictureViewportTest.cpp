/*
 * Checks how a 640 x 480 picture fits a window. PictureViewport returns the largest rectangle of
 * the picture's shape that fits, centred with bars on the spare sides. WindowToPicture turns a
 * window point into picture coordinates, clamping points in the bars or beyond the picture to its
 * edges.
 */
#include "platform/backend/PictureViewport.h"

#include <array>
#include <gtest/gtest.h>

namespace
{

TEST(PictureViewportTest, ScalesWithBarsAndKeepsTheShape)
{
    struct Case {
        int32_t w, h;
        RECT expected;
    };
    // 800 x 800 is limited by width, scale 1.25, so the picture is 600 high with (800 - 600) / 2 =
    // 100 above and below; 0 x 0 gives an empty rectangle.
    const std::array<Case, 5> cases{{
        {640, 480, {0, 0, 640, 480}},
        {1920, 1080, {240, 0, 1680, 1080}},
        {800, 800, {0, 100, 800, 700}},
        {1280, 960, {0, 0, 1280, 960}},
        {0, 0, {0, 0, 0, 0}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(PictureViewport(c.w, c.h, 640, 480), c.expected);
    }
}

TEST(PictureViewportTest, MapsWindowPointsOntoThePicture)
{
    struct Case {
        int32_t x, y, px, py;
    };
    // 1920 x 1080: picture 1440 x 1080 from x = 240, scale 2.25.
    const std::array<Case, 5> cases{{
        {960, 540, 320, 240},
        {240, 0, 0, 0},
        {1679, 1079, 639, 479},
        {10, 500, 0, 222},      // left bar
        {1900, 2000, 639, 479}, // past the corner
    }};
    // (1679 - 240) / 2.25 is 639.6, and the expected 639 shows the result is cut down, not
    // rounded; y 500 / 2.25 likewise gives 222.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        int32_t x = c.x, y = c.y;
        WindowToPicture(1920, 1080, 640, 480, x, y);
        EXPECT_EQ(x, c.px);
        EXPECT_EQ(y, c.py);
    }
    int32_t x = 123, y = 45;
    WindowToPicture(640, 480, 640, 480, x, y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);
}

} // namespace
