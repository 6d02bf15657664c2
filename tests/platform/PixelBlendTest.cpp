#include "platform/backend/PixelBlend.h"

#include <array>
#include <gtest/gtest.h>

namespace
{

struct BlendCase {
    const char* name;
    PixelOp op;
    uint32_t dest;
    uint32_t source;
    uint32_t constAlpha;
    uint32_t expected;
};

TEST(PixelBlendTest, OnePixelPerOperation)
{
    const std::array<BlendCase, 14> cases{{
        {"copy keeps the source's alpha", PixelOp::Copy, 0x11223344, 0xAABBCC10, 255, 0xAABBCC10},
        {"opaque source replaces exactly", PixelOp::Blend, 0x10203040, 0xFFFFFFFF, 255, 0xFFFFFFFF},
        {"opaque white stays 255", PixelOp::Blend, 0x000000FF, 0xFF8001FF, 255, 0xFF8001FF},
        {"transparent source leaves colour", PixelOp::Blend, 0x10203040, 0xFFFFFF00, 255, 0x102030FF},
        {"half alpha mixes with rounding", PixelOp::Blend, 0x000000FF, 0xFF000080, 255, 0x800000FF},
        {"constant alpha scales opacity", PixelOp::Blend, 0x000000FF, 0xFF0000FF, 128, 0x800000FF},
        {"constant alpha of 0 draws nothing", PixelOp::Blend, 0x204060FF, 0xFFFFFFFF, 0, 0x204060FF},
        {"add: two halves clamp to 255", PixelOp::BlendAdd, 0x00000080, 0xFF000080, 255, 0x800000FF},
        {"add: alphas sum", PixelOp::BlendAdd, 0x00000010, 0x00000020, 255, 0x00000030},
        {"add: opaque source keeps colour", PixelOp::BlendAdd, 0x12345600, 0xABCDEFFF, 255, 0xABCDEFFF},
        {"add: transparent source on transparent", PixelOp::BlendAdd, 0, 0, 255, 0},
        {"opaque copy forces alpha", PixelOp::OpaqueCopy, 0x000000FF, 0x11223300, 255, 0x112233FF},
        {"opaque blend keeps alpha 255", PixelOp::OpaqueBlend, 0x000000FF, 0xFF000080, 255, 0x800000FF},
        {"opaque blend with constant", PixelOp::OpaqueBlend, 0xFFFFFFFF, 0x000000FF, 51, 0xCCCCCCFF},
    }};
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t dest = c.dest;
        BlendPixels(&dest, 1, &c.source, 1, 1, 1, c.op, c.constAlpha);
        EXPECT_EQ(dest, c.expected) << std::hex << dest;
    }
}

TEST(PixelBlendTest, Div255RoundsExactlyOverItsRange)
{
    for (uint32_t x = 0; x <= 255 * 255; ++x)
        ASSERT_EQ(Div255(x), (x + 127) / 255) << x;
}

TEST(PixelBlendTest, BlendsOnlyTheRectangleGiven)
{
    std::array<uint32_t, 16> dest{};
    dest.fill(0x000000FF);
    const std::array<uint32_t, 4> source{0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF};
    // 2 x 2 source into the middle of a 4 x 4 destination.
    BlendPixels(dest.data() + 5, 4, source.data(), 2, 2, 2, PixelOp::Blend, 255);
    const std::array<uint32_t, 16> expected{0x000000FF, 0x000000FF, 0x000000FF, 0x000000FF, 0x000000FF, 0xFF0000FF,
                                            0x00FF00FF, 0x000000FF, 0x000000FF, 0x0000FFFF, 0xFFFFFFFF, 0x000000FF,
                                            0x000000FF, 0x000000FF, 0x000000FF, 0x000000FF};
    EXPECT_EQ(dest, expected);
}

TEST(PixelBlendTest, FillColourBecomesAPixelWord)
{
    EXPECT_EQ(FillColorToPixel(0xFF000000), 0x000000FFu); // opaque black, not transparent red
    EXPECT_EQ(FillColorToPixel(0x80F8FCF8), 0xF8FCF880u);
    EXPECT_EQ(FillColorToPixel(0x00000000), 0x00000000u);
}

} // namespace
