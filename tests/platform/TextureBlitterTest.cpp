/*
 * Checks how a picture is cut into textures. NextPowerOfTwo rounds a size up, and any size below 1
 * gives 1. LayoutTextureSet picks power-of-two texture sizes capped at GetMaxTextureSize, 512, and
 * counts the tiles needed across and down. Each tile's coordinates mark the part of its texture in
 * use.
 */
#include "platform/backend/TextureBlitter.h"

#include <array>
#include <gtest/gtest.h>

namespace
{

TEST(TextureBlitterTest, NextPowerOfTwo)
{
    const std::array<std::pair<int32_t, int32_t>, 8> cases{
        {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {100, 128}, {512, 512}, {513, 1024}}};
    for (const auto& [n, expected] : cases)
        EXPECT_EQ(NextPowerOfTwo(n), expected) << n;
    EXPECT_EQ(GetMaxTextureSize(), 512);
}

struct LayoutCase {
    int32_t width, height;
    int32_t textureWidth, textureHeight, across, down;
    // Texture coordinates of the last tile.
    float right, bottom;
};

TEST(TextureBlitterTest, TilesAndExactTexelCoordinates)
{
    // 640 x 480: width is capped at 512, so two tiles across, the last using 640 - 512 = 128
    // texels; 480 rounds up to a 512 high texture. 1025 wide needs three tiles, the last holding
    // 1025 - 1024 = 1 texel.
    const std::array<LayoutCase, 7> cases{{
        {640, 480, 512, 512, 2, 1, 128.0f / 512, 480.0f / 512},
        {100, 50, 128, 64, 1, 1, 100.0f / 128, 50.0f / 64},
        {512, 512, 512, 512, 1, 1, 1.0f, 1.0f},
        {1, 1, 1, 1, 1, 1, 1.0f, 1.0f},
        {1, 600, 1, 512, 1, 2, 1.0f, 88.0f / 512},
        {1025, 3, 512, 4, 3, 1, 1.0f / 512, 3.0f / 4},
        {0, 0, 1, 1, 0, 0, 0, 0},
    }};
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        TextureSet set;
        LayoutTextureSet(set, c.width, c.height);
        EXPECT_EQ(set.textureWidth, c.textureWidth);
        EXPECT_EQ(set.textureHeight, c.textureHeight);
        EXPECT_EQ(set.tilesAcross, c.across);
        EXPECT_EQ(set.tilesDown, c.down);
        ASSERT_EQ(set.tiles.size(), static_cast<size_t>(c.across * c.down));
        // A 0 x 0 picture still gets a 1 x 1 texture size but no tiles.
        if (set.tiles.empty())
            continue;
        EXPECT_FLOAT_EQ(set.tiles.back().right, c.right);
        EXPECT_FLOAT_EQ(set.tiles.back().bottom, c.bottom);
        // Every tile but the last column and row is used whole.
        EXPECT_FLOAT_EQ(set.tiles.front().right, c.across > 1 ? 1.0f : c.right);
    }
}

} // namespace
