/*
 * Checks BlendPixels, which mixes a rectangle of source pixels into a destination under a PixelOp
 * and a constant alpha, along with Div255 and FillColorToPixel. Pixel words keep red, green and
 * blue in the top three bytes and alpha in the lowest. A table of single pixels pins the edge
 * results of each operation. A per-channel reference is then compared with BlendPixels on random
 * data, Div255 is checked over its whole input range, and a small rectangle shows that only the
 * pixels given change.
 */
#include "platform/backend/PixelBlend.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace
{

// One single-pixel case: dest is blended in place with source under op and constAlpha and must
// become expected.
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
        // Pitches, width and height are all 1, so exactly one pixel is processed.
        BlendPixels(&dest, 1, &c.source, 1, 1, 1, c.op, c.constAlpha);
        EXPECT_EQ(dest, c.expected) << std::hex << dest;
    }
}

// The blends worked out one channel at a time, as plainly as they are stated.
uint32_t Channel(uint32_t word, int shift)
{
    return (word >> shift) & 0xFF;
}

uint32_t ReferenceBlend(uint32_t d, uint32_t s, PixelOp op, uint32_t k)
{
    const uint32_t sa = s & 0xFF;
    uint32_t out = 0;
    // Colour channels sit at shifts 8, 16 and 24; alpha is read from the low byte and settled
    // after the loop.
    for (int shift = 8; shift < 32; shift += 8) {
        uint32_t c = 0;
        // Add weights by source alpha alone, adding 127 to round before dividing by 255. The other
        // blends weight by sa * k over 65025, adding half of that to round: dest 255, source 0, sa
        // 255, k 51 gives (255 * 52020 + 32512) / 65025 = 204, 0xCC.
        if (op == PixelOp::BlendAdd)
            c = (Channel(d, shift) * (255 - sa) + Channel(s, shift) * sa + 127) / 255;
        else
            c = (Channel(d, shift) * (255 * 255 - sa * k) + Channel(s, shift) * sa * k + 255 * 255 / 2) / (255 * 255);
        out |= c << shift;
    }
    // OpaqueCopy discards the mixed colour and returns the source with alpha forced to 255.
    if (op == PixelOp::OpaqueCopy)
        return s | 0xFF;
    // Add sums the alphas and saturates at 255; every other operation here yields alpha 255.
    if (op == PixelOp::BlendAdd)
        return out | std::min<uint32_t>(255, (d & 0xFF) + sa);
    return out | 0xFF;
}

TEST(PixelBlendTest, EveryOperationMatchesTheChannelByChannelBlend)
{
    // A fixed seed gives the same random pixels on every run.
    std::mt19937 random(11);
    const std::array<PixelOp, 4> ops{PixelOp::OpaqueCopy, PixelOp::Blend, PixelOp::OpaqueBlend, PixelOp::BlendAdd};
    // Alphas at and near the ends, where the quick paths are taken.
    const std::array<uint32_t, 8> alphas{0, 1, 2, 127, 128, 253, 254, 255};
    for (PixelOp op : ops)
        for (uint32_t k : {0u, 1u, 51u, 128u, 254u, 255u}) {
            // The reference ignores k for BlendAdd, so only k = 255 is checked for it.
            if (op == PixelOp::BlendAdd && k != 255)
                continue;
            SCOPED_TRACE(testing::Message() << static_cast<int>(op) << " at " << k);
            std::vector<uint32_t> source(4096), dest(4096), expected(4096);
            for (size_t i = 0; i < source.size(); ++i) {
                // Odd pixels take an alpha from the edge list and even ones any alpha, so both the
                // quick paths and the general mix are reached.
                source[i] = (random() & 0xFFFFFF00u) | (i % 2 ? alphas[random() % 8] : random() & 0xFF);
                dest[i] = random();
                expected[i] = ReferenceBlend(dest[i], source[i], op, k);
            }
            // One 64 x 64 rectangle with pitches of 64 pixels covers all 4096 entries.
            BlendPixels(dest.data(), 64, source.data(), 64, 64, 64, op, k);
            // wrong counts every mismatch, but only the first five are printed.
            int wrong = 0;
            for (size_t i = 0; i < dest.size(); ++i)
                if (dest[i] != expected[i] && wrong++ < 5)
                    ADD_FAILURE() << std::hex << "source " << source[i] << " got " << dest[i] << " expected "
                                  << expected[i];
            EXPECT_EQ(wrong, 0);
        }
}

TEST(PixelBlendTest, Div255RoundsExactlyOverItsRange)
{
    // Covers every product of two bytes, 0 to 255 * 255; (x + 127) / 255 rounds to nearest, so 127
    // maps to 0 and 128 to 1.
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
    // Starting 5 in with a destination pitch of 4 puts the source at row 1, column 1, so only
    // entries 5, 6, 9 and 10 take the opaque source pixels.
    const std::array<uint32_t, 16> expected{0x000000FF, 0x000000FF, 0x000000FF, 0x000000FF, 0x000000FF, 0xFF0000FF,
                                            0x00FF00FF, 0x000000FF, 0x000000FF, 0x0000FFFF, 0xFFFFFFFF, 0x000000FF,
                                            0x000000FF, 0x000000FF, 0x000000FF, 0x000000FF};
    EXPECT_EQ(dest, expected);
}

TEST(PixelBlendTest, FillColourBecomesAPixelWord)
{
    // The top byte, alpha, moves to the bottom: 0x80F8FCF8 becomes 0xF8FCF880.
    EXPECT_EQ(FillColorToPixel(0xFF000000), 0x000000FFu); // opaque black, not transparent red
    EXPECT_EQ(FillColorToPixel(0x80F8FCF8), 0xF8FCF880u);
    EXPECT_EQ(FillColorToPixel(0x00000000), 0x00000000u);
}

} // namespace
