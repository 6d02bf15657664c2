/*
 * Tests for SBgState, which reads a background's layer list from a .kzd file and loads each
 * layer's animation. Each case writes files into the fixture's tree and loads them by absolute
 * path; the path's leading slash maps onto that tree's root. The cases check four things. Layers
 * keep the file's order and take their size from the animation in whole 26 x 22 blocks. A second
 * load replaces the layers and gives the old animations back to KZAnimDataMgr. Missing or odd
 * entries give defaults or are left out.
 */
#include "runeplay/world/SBgState.h"

#include <gtest/gtest.h>

#include "tests/runeplay/world/WorldFixture.h"
#include "tests/support/SpriteFixtures.h"
#include "tests/support/TestScreen.h"

namespace
{

class SBgStateTest : public worldtest::WorldTest
{
  protected:
    // Held for the whole of each case; no case uses it by name.
    TestScreen screen;
};

TEST_F(SBgStateTest, LayersComeInFileOrderSizedInWholeBlocks)
{
    // Blocks are 26 x 22: 60 x 50 is 2 x 2 blocks, 20 x 10 is none.
    WriteAnim(files.dir(), "res/bg/hills", 60, 50, "", [](int32_t, int32_t) { return SolidPixel(0x00FF00); });
    WriteAnim(files.dir(), "res/bg/twig", 20, 10, "", [](int32_t, int32_t) { return SolidPixel(0x00FF00); });
    // Layer n is described by the keys n.Name, n.indexX and n.indexY, and total says how many
    // indices are read.
    files.dir().write("res/bg/one.kzd", "total=2;\n0.Name=hills;\n0.indexX=0;\n0.indexY=1;\n"
                                        "1.Name=twig;\n1.indexX=5;\n1.indexY=0;\n");
    SBgState bg;
    bg.load("/res/bg/one.kzd");
    ASSERT_EQ(bg.getLayers().size(), 2u);
    const SBgDataType& hills = *bg.getLayers()[0];
    EXPECT_EQ(hills.name, "hills");
    EXPECT_EQ(hills.indexX, 0);
    EXPECT_EQ(hills.indexY, 1);
    // Whole blocks only: 60 / 26 and 50 / 22 both round down to 2.
    EXPECT_EQ(hills.widthInBlocks, 2);
    EXPECT_EQ(hills.heightInBlocks, 2);
    EXPECT_EQ(bg.getLayers()[1]->indexX, 5);
    EXPECT_EQ(bg.getLayers()[1]->widthInBlocks, 0);
    // getPath returns the string given to load, leading slash included.
    EXPECT_EQ(bg.getPath(), "/res/bg/one.kzd");
}

TEST_F(SBgStateTest, ASecondFileReplacesTheLayersAndGivesTheirAnimationsBack)
{
    // Only the layer lists are written; what is checked is the animation manager's record of each
    // layer name.
    files.dir().write("res/bg/one.kzd", "total=1;\n0.Name=hills;\n0.indexX=0;\n0.indexY=0;\n");
    files.dir().write("res/bg/two.kzd", "total=1;\n0.Name=sea;\n0.indexX=2;\n0.indexY=3;\n");
    SBgState bg;
    bg.load("/res/bg/one.kzd");
    EXPECT_TRUE(KZAnimDataMgr::getInstance()->isLoaded("hills"));
    // Loading two.kzd must drop hills from the manager, not just from the layer list.
    bg.load("/res/bg/two.kzd");
    ASSERT_EQ(bg.getLayers().size(), 1u);
    EXPECT_EQ(bg.getLayers()[0]->name, "sea");
    EXPECT_FALSE(KZAnimDataMgr::getInstance()->isLoaded("hills"));
}

TEST_F(SBgStateTest, BadFilesGiveNoLayersAndLongNamesAreCut)
{
    SBgState bg;
    // A file that cannot be read leaves the layer list empty instead of failing.
    bg.load("/res/bg/missing.kzd");
    EXPECT_TRUE(bg.getLayers().empty());
    // A 400-character name and no index keys, on the same SBgState that just failed.
    files.dir().write("res/bg/odd.kzd", "total=1;\n0.Name=" + std::string(400, 'x') + ";\n");
    bg.load("/res/bg/odd.kzd");
    // The name is cut to 255 characters.
    ASSERT_EQ(bg.getLayers().size(), 1u);
    // Its animation does not exist: no size, no crash.
    EXPECT_EQ(bg.getLayers()[0]->name.size(), 255u);
    EXPECT_EQ(bg.getLayers()[0]->widthInBlocks, 0);
    // A missing indexX reads as -1.
    EXPECT_EQ(bg.getLayers()[0]->indexX, -1);
}

TEST_F(SBgStateTest, LayersFarOffTheGridAreLeftOut)
{
    // Placed that far, the background's sums of columns would overflow.
    files.dir().write("res/bg/far.kzd", "total=4;\n0.Name=a;\n0.indexX=4096;\n0.indexY=-4096;\n"
                                        "1.Name=b;\n1.indexX=2147483647;\n1.indexY=0;\n"
                                        "2.Name=c;\n2.indexX=0;\n2.indexY=-2147483648;\n"
                                        "3.Name=d;\n3.indexX=-4097;\n3.indexY=0;\n");
    SBgState bg;
    bg.load("/res/bg/far.kzd");
    // Only a survives: 4096 and -4096 are accepted, while INT_MAX, INT_MIN and -4097 are refused.
    ASSERT_EQ(bg.getLayers().size(), 1u);
    EXPECT_EQ(bg.getLayers()[0]->name, "a");
}

} // namespace
