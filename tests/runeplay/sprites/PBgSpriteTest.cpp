/*
 * Tests a scrolling background band and its effect layers: PBgSprite builds pieces from a layer
 * file loaded into SBgState, and PBgFxLayer plays effects named in a constants file. Each test
 * writes its layer, animation and constants files into the world fixture's directory, loads them,
 * then builds or updates the sprite and checks its pieces, positions and children. The band is
 * measured in 26 px blocks, and the dirty-tile grid must exist while sprites are built. Random
 * waits are made repeatable by seeding KZRandom before each effect test.
 */
#include "runeplay/sprites/PBgSprite.h"

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZRandom.h"
#include "kzlib/jt_dirtytiles.h"
#include "runeplay/sprites/PBgFxLayer.h"
#include "runeplay/world/SBgState.h"
#include "tests/runeplay/world/WorldFixture.h"
#include "tests/support/SpriteFixtures.h"
#include "tests/support/TestScreen.h"

namespace
{

// The full 640 x 480 screen, passed to every build and expected back as each piece's clip rect.
const KZRect CLIP{0, 0, 640, 480};

class PBgSpriteTest : public worldtest::WorldTest
{
  protected:
    // The dirty-tile grid is created after the world fixture and destroyed in TearDown before it,
    // in reverse order.
    void SetUp() override
    {
        WorldTest::SetUp();
        ASSERT_TRUE(KZDirtyTiles::create(20, 15));
        // Four blocks wide (blocks are 26 x 22).
        WriteAnim(files.dir(), "res/bg/hill", 104, 44, "", [](int32_t, int32_t) { return SolidPixel(0x00FF00); });
    }
    void TearDown() override
    {
        KZDirtyTiles::destroy();
        WorldTest::TearDown();
    }

    // Each piece's offset from the sprite's left edge, in 26 px blocks; for example, a piece at x
    // 204 on a sprite at 100 gives column 4.
    std::vector<int32_t> columns(const PBgSprite& bg) const
    {
        std::vector<int32_t> out;
        for (const KZAnimSprite* piece : bg.getPieces())
            out.push_back((piece->getX() - bg.getX()) / 26);
        return out;
    }

    TestScreen screen;
    SBgState layers;
};

TEST_F(PBgSpriteTest, TheLayerSetRepeatsAcrossTheBand)
{
    // indexY=2 sets the layer two blocks down, so its pieces stand at y 50 + 2 * 22 = 94.
    files.dir().write("res/bg/one.kzd", "total=1;\n0.Name=hill;\n0.indexX=0;\n0.indexY=2;\n");
    layers.load("/res/bg/one.kzd");
    PBgSprite bg(&layers);
    bg.setPosition(100, 50);
    bg.build(CLIP, 10);
    // The hill is 104 px, four blocks, so a 10-block band holds pieces starting at columns 0, 4
    // and 8.
    EXPECT_EQ(columns(bg), (std::vector<int32_t>{0, 4, 8}));
    EXPECT_EQ(bg.getPieces()[1]->getY(), 50 + 2 * 22);
    EXPECT_EQ(bg.getPieces()[0]->getClipRect(), CLIP);
    EXPECT_EQ(bg.getWrapColumns(), 10);

    // A second build with six columns replaces the earlier pieces rather than adding to them.
    bg.build(CLIP, 6);
    EXPECT_EQ(columns(bg), (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(bg.getChildCount(), 2u) << "only the second build's pieces";
}

TEST_F(PBgSpriteTest, ScrollingWrapsPiecesThatLeaveOnTheLeft)
{
    files.dir().write("res/bg/one.kzd", "total=1;\n0.Name=hill;\n0.indexX=0;\n0.indexY=0;\n");
    layers.load("/res/bg/one.kzd");
    PBgSprite bg(&layers);
    bg.build(CLIP, 10);
    // One scroll step moves the pieces one block to the left.
    bg.scroll(1);
    EXPECT_EQ(bg.getPieces()[0]->getX(), -26);
    // After four blocks in all, the first piece stands at -104, and its right edge reaches 0.
    bg.scroll(3);
    // The first piece's right edge reached the sprite's left edge: it jumps
    // ten blocks to the right.
    EXPECT_EQ(bg.getPieces()[0]->getX(), -4 * 26 + 10 * 26);
    EXPECT_EQ(bg.getPieces()[1]->getX(), 0);
}

TEST_F(PBgSpriteTest, LayersThatGetNoFurtherEndTheBuild)
{
    // A missing animation, a start column beyond the 10-block band, and a missing layer followed
    // by one starting at column 20.
    const std::array<const char*, 3> files_{{
        "total=1;\n0.Name=missing;\n0.indexX=0;\n0.indexY=0;\n",
        "total=1;\n0.Name=hill;\n0.indexX=12;\n0.indexY=0;\n",
        "total=2;\n0.Name=missing;\n0.indexX=3;\n0.indexY=0;\n1.Name=hill;\n1.indexX=20;\n1.indexY=0;\n",
    }};
    for (const char* text : files_) {
        SCOPED_TRACE(text);
        files.dir().write("res/bg/odd.kzd", text);
        layers.load("/res/bg/odd.kzd");
        PBgSprite bg(&layers);
        bg.build(CLIP, 10);
        // However odd the file, no more pieces come than the three of a full band.
        EXPECT_LE(bg.getPieces().size(), 3u);
    }
    // Without a layer state, build makes no pieces.
    PBgSprite none(nullptr);
    none.build(CLIP, 10);
    EXPECT_TRUE(none.getPieces().empty());
}

TEST_F(PBgSpriteTest, AnEffectLayerPlaysOnlyItsOwnTypeAfterARandomWait)
{
    WriteAnim(files.dir(), "res/fx/sparkle", 20, 20, "frameCount=2;\nframeDelay=50;\n",
              [](int32_t, int32_t) { return SolidPixel(0xFFFF00); });
    files.dir().write("res/const/bgFxLayer.kzc", "0.totalGroup=1;\n0.0.fxType=1;\n0.0.fxMinLoop=1;\n"
                                                 "0.0.fxMaxLoop=2;\n0.0.fxFadeInT=100;\n0.0.fxFadeOutT=200;\n"
                                                 "0.0.fxContinue=1;\n0.0.fxName=sparkle;\n");
    KZRandom::seed(2);
    // A type-0 layer finds no effect of its type in the file, so in 200 updates of 0.1 s it never
    // gets a child.
    PBgFxLayer other(0, 0, 1.25f);
    other.start();
    PBgFxLayer layer(1, 0, 15.25f);
    layer.setPosition(140, 84);
    // Before start, update adds no effect.
    layer.update(0.01f);
    EXPECT_EQ(layer.getChildCount(), 0u) << "not started";
    layer.start();
    for (int i = 0; i < 200; ++i) {
        other.updateTree(0.1f);
        EXPECT_EQ(other.getChildCount(), 0u);
    }
    // The first update after start plays an effect, and the wait drawn for the next one lies
    // between 0 and the layer's 15.25 s.
    layer.updateTree(0.01f);
    EXPECT_EQ(layer.getChildCount(), 1u);
    EXPECT_GE(layer.getWaitLeft(), 0.0f);
    EXPECT_LE(layer.getWaitLeft(), 15.25f);
    // Every effect ends on its own.
    for (int i = 0; i < 100; ++i)
        layer.updateTree(0.02f);
    EXPECT_EQ(layer.getChildCount(), 0u);
}

TEST_F(PBgSpriteTest, AnEffectWithoutLoopCountsStillEnds)
{
    WriteAnim(files.dir(), "res/fx/sparkle", 20, 20, "frameCount=2;\nframeDelay=50;\n",
              [](int32_t, int32_t) { return SolidPixel(0xFFFF00); });
    files.dir().write("res/const/bgFxLayer.kzc", "0.totalGroup=1;\n0.0.fxType=0;\n0.0.fxName=sparkle;\n");
    // A long wait after the first effect: it is the only one.
    KZRandom::seed(1);
    // With a 1000 s wait, no second effect can start within the at most 5 s of updates below.
    PBgFxLayer layer(0, 0, 1000.0f);
    layer.start();
    layer.updateTree(0.01f);
    ASSERT_EQ(layer.getChildCount(), 1u);
    for (int i = 0; i < 10 && layer.getChildCount() > 0; ++i)
        layer.updateTree(0.5f);
    EXPECT_EQ(layer.getChildCount(), 0u);
    // The group's only effect is the one picked.
    EXPECT_EQ(layer.pickEffect(), "sparkle");
}

TEST_F(PBgSpriteTest, LoopCountsOfAnyRangeGiveAnEffectThatEnds)
{
    WriteAnim(files.dir(), "res/fx/sparkle", 20, 20, "frameCount=2;\nframeDelay=50;\n",
              [](int32_t, int32_t) { return SolidPixel(0xFFFF00); });
    // The span of these counts overflows an int.
    files.dir().write("res/const/bgFxLayer.kzc", "0.totalGroup=1;\n0.0.fxType=0;\n0.0.fxName=sparkle;\n"
                                                 "0.0.fxMinLoop=-2147483648;\n0.0.fxMaxLoop=2147483647;\n"
                                                 "0.0.fxFadeOutT=0;\n");
    KZRandom::seed(3);
    PBgFxLayer layer(0, 0, 1000.0f);
    layer.start();
    layer.updateTree(0.01f);
    ASSERT_EQ(layer.getChildCount(), 1u);
    // At most a thousand loops of two frames, a frame an update.
    for (int i = 0; i < 2100 && layer.getChildCount() > 0; ++i)
        layer.updateTree(0.06f);
    EXPECT_EQ(layer.getChildCount(), 0u);
}

} // namespace
