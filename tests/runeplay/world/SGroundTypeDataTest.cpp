/*
 * Tests for SGroundTypeData and for ground drawing. SGroundTypeData loads the ground pages listed
 * in res/types/groundTypeIndex.kzd and turns a ground id into a tile. SMapCell::draw reaches that
 * data through state.groundTypeData. An id is page * 10000 plus a tile index counted along the
 * rows of a 3-column page, so id 5 is column 2, row 1.
 */
#include "runeplay/world/SGroundTypeData.h"

#include <gtest/gtest.h>

#include "kzlib/jt_dirtytiles.h"
#include "runeplay/world/SMapCell.h"
#include "tests/runeplay/world/WorldFixture.h"
#include "tests/support/SpriteFixtures.h"
#include "tests/support/TestScreen.h"

namespace
{

// A ground page of 3 x 9 tiles of 26 x 26: red tells the column, green the
// row, blue the page.
void WritePage(TempDir& dir, const std::string& name, uint32_t page)
{
    // 78 x 234 pixels is 3 x 9 tiles of 26.
    WriteAnim(dir, "res/ground/" + name, 78, 234, "", [page](int32_t x, int32_t y) {
        return SolidPixel((static_cast<uint32_t>(x / 26 * 80) << 16) | (static_cast<uint32_t>(y / 26 * 25) << 8) |
                          (page * 40));
    });
}

class SGroundTypeDataTest : public worldtest::WorldTest
{
  protected:
    TestScreen screen;
};

TEST_F(SGroundTypeDataTest, AGroundIdDrawsItsTileOfItsPage)
{
    WritePage(files.dir(), "pageA", 0);
    WritePage(files.dir(), "pageB", 1);
    WritePage(files.dir(), "pageC", 2);
    files.dir().write("res/types/groundTypeIndex.kzd", "idCount=3;\n0.image=pageA;\n1.image=pageB;\n2.image=pageC;\n");
    SGroundTypeData ground;
    // SMapCell::draw reaches the ground data through the shared state; it is reset to null at the
    // end because ground is a local.
    state.groundTypeData = &ground;
    ASSERT_EQ(ground.pageCount, 3);

    const SGroundType* type = ground.getType(2 * 10000 + 5);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->column, 2);
    EXPECT_EQ(type->row, 1);

    KZSurface target;
    ASSERT_TRUE(KZSurface::create(&target, 26, 26));
    SMapCell cell;
    cell.groundTypeId = 2 * 10000 + 5;
    cell.draw(&target, 0, 0, 0);
    // Page 2, column 2, row 1 gives red 2 * 80, green 1 * 25 and blue 2 * 40; the shift drops the
    // low byte. The far corner at 25,25 checks that the whole tile is copied.
    EXPECT_EQ(SurfacePixel(target, 3, 3) >> 8, (160u << 16) | (25u << 8) | 80u);
    EXPECT_EQ(SurfacePixel(target, 25, 25) >> 8, (160u << 16) | (25u << 8) | 80u);

    KZSurface::clear(&target, 0, nullptr);
    cell.groundTypeId = -1;
    cell.draw(&target, 0, 0, 0);
    // Id -1 draws nothing, so the cleared pixel stays 0.
    EXPECT_EQ(SurfacePixel(target, 3, 3), 0u);
    state.groundTypeData = nullptr;
}

TEST_F(SGroundTypeDataTest, IdsWithoutATileGiveNone)
{
    files.dir().write("res/types/groundTypeIndex.kzd", "idCount=1;\n0.image=pageA;\n");
    SGroundTypeData ground;
    EXPECT_NE(ground.getType(26), nullptr);
    // Tiles 0 to 26 exist on a 3 x 9 page: 27 is past it, -1 is before it, and 10000 names page 1,
    // which does not exist.
    EXPECT_EQ(ground.getType(-1), nullptr);
    EXPECT_EQ(ground.getType(27), nullptr);
    EXPECT_EQ(ground.getType(10000), nullptr);
}

TEST_F(SGroundTypeDataTest, AnImpossiblePageCountGivesNoPages)
{
    files.dir().write("res/types/groundTypeIndex.kzd", "idCount=-4;\n");
    SGroundTypeData ground;
    // A negative count leaves no pages, so every id gives null.
    EXPECT_EQ(ground.pageCount, 0);
    EXPECT_EQ(ground.getType(0), nullptr);
    EXPECT_FALSE(errorLines().empty());
}

} // namespace
