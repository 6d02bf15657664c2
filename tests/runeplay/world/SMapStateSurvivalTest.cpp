/*
 * Tests of SMapState in survival mode, on maps built from text by the MapTest fixture.
 * loadSurvivalSegment copies a check-point segment listed in res/const/checkPoint.kzc onto the map
 * at a column, with one column of offset. Each copy gets a new island with the next island id and
 * check-point number, plus fresh entity ids. scrollLeft drops columns and shifts the rest, queuing
 * tips for items that come into view. placeBlockIsland and popUpItem add single cells, asking
 * hooks whether the board cell is free. Each case loads the survival map first, since these calls
 * act on the loaded state.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/world/SMapState.h"
#include "runeplay/world/SWorldTypeData.h"
#include "tests/runeplay/world/MapFixture.h"

namespace
{

// A 20-column survival map of the swamp: island A with the begin gate b, a
// decoration x and items c, i and j on the water, the start marker s.
const char* const SURVIVAL_SOURCE = "world swamp\nobjective exit\ngrid\n"
                                    "....................\n"
                                    "AAA.................\n"
                                    "AAA.................\n"
                                    "AAA.................\n"
                                    "....................\n"
                                    "....................\n"
                                    "end\nmarks\n"
                                    ".x..................\n"
                                    "..........c.........\n"
                                    "....................\n"
                                    "..b.....i...........\n"
                                    "......s.............\n"
                                    ".............j......\n"
                                    "end\n"
                                    "island A goal=b\n"
                                    "entity x decor 4\nentity c item coin\nentity b begin 1\n"
                                    "entity i item hammer\nentity s decor start\nentity j item 2xletter\n";

// A 4-column check-point segment: a 2 x 2 island with the post P, the start
// marker s and a coin i on the water.
const char* const SEGMENT_SOURCE = "segment\nworld swamp\ngrid\n....\n.LL.\n.LL.\n....\n....\n....\nend\n"
                                   "marks\n....\n..P.\n....\n.s..\n....\n...i\nend\n"
                                   "entity P decor post\nentity s decor start\nentity i item coin\n";

class SurvivalTest : public worldtest::MapTest
{
  protected:
    void SetUp() override
    {
        MapTest::SetUp();
        // Builds segA once for every case; only the survival map's path is kept for loadMap.
        buildMap("segA", SEGMENT_SOURCE);
        path = buildMap("survival", SURVIVAL_SOURCE);
    }

    // Id of the entity whose handle cell is x, y, or -1 for none.
    int32_t handleAt(int32_t x, int32_t y) const { return cell(x, y).handleForEntityId; }

    std::string path;
};

TEST_F(SurvivalTest, ACheckPointSegmentIsCopiedWithANewIslandAndNumberedPost)
{
    // Keys are grouped under a leading 1, the swamp's world number (see the groundTypeId / 10000
    // check below); total says how many names follow.
    files.dir().write("res/const/checkPoint.kzc", "1.total=1;\n1.0.name=segA;\n");
    ASSERT_TRUE(map->loadMap(path));
    // The survival map has six entities, ids 0 to 5, so the next one is 6.
    ASSERT_EQ(map->getEntityNextEntityId(), 6);
    // The drawn segment's column count: 4 for segA.
    EXPECT_EQ(map->getSegmentWidth(), 4);

    // Segment column 0 lands on map column 4, one left of the argument. So segA's island fills
    // columns 5 and 6 of rows 1 and 2, its post goes to 6,1, its start marker to 5,3 and its coin
    // to 7,5.
    map->loadSurvivalSegment(5);
    EXPECT_TRUE(errorLines().empty());
    ASSERT_EQ(map->islands.size(), 2u);
    // The new island gets the next island id, 1, check point 2, and starts locked.
    EXPECT_EQ(map->islands[1]->islandId, 1);
    EXPECT_EQ(map->islands[1]->checkPoint, 2);
    EXPECT_EQ(map->islands[1]->locked, 1);
    EXPECT_EQ(map->getCheckPointNumber(), 2);
    for (const auto& [x, y] : {std::pair{5, 1}, {6, 1}, {5, 2}, {6, 2}}) {
        EXPECT_EQ(cell(x, y).islandId, 1);
        EXPECT_EQ(cell(x, y).groundTypeId / 10000, WORLD_SWAMP);
    }
    EXPECT_EQ(cell(4, 1).groundTypeId, -1);
    // Segment entities in column order: the start marker, the post, the coin.
    EXPECT_EQ(handleAt(5, 3), 6);
    EXPECT_EQ(handleAt(6, 1), 7);
    EXPECT_EQ(cell(6, 1).baseForEntityId, 7);
    EXPECT_EQ(handleAt(7, 5), 8);
    EXPECT_EQ(map->getEntity(8)->typeId, OL_ITEM_GOLDEN_COIN);
    EXPECT_EQ(map->getStartEntityId(), 6);
    // Three new entities take ids 6, 7 and 8.
    EXPECT_EQ(map->getEntityNextEntityId(), 9);
    // The post carries its number as a label.
    EXPECT_EQ(map->getEntity(7)->sprite->getChildCount(), 1u);
    // The walk table is the game's to change.
    EXPECT_EQ(map->moveTable->getCode(5, 1), MOVE_BLOCKED);

    // A second segment counts on from the first: island 2, check point 3.
    map->loadSurvivalSegment(10);
    EXPECT_EQ(map->islands.back()->checkPoint, 3);
    EXPECT_EQ(map->islands.back()->islandId, 2);
    EXPECT_EQ(cell(10, 1).islandId, 2);
}

// The number written on the post standing on the cell; empty for none.
std::string PostLabel(const SMapState& map, int32_t x, int32_t y)
{
    // Reads the handle cell directly; a cell without a post gives an empty label.
    const SMapEntity* post =
        map.getEntity(map.mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)].handleForEntityId);
    std::string text;
    if (post && post->sprite)
        post->sprite->forEachChild([&text](KZSprite& child) {
            if (auto* label = dynamic_cast<KZTextSprite*>(&child))
                text = label->getText();
        });
    return text;
}

// A world with two segments: each game draws one of them, and every post
// of the game carries the number of its check point.
TEST_F(SurvivalTest, TheGameDrawsOneOfTheWorldsSegmentsAndNumbersEachPost)
{
    // segB is 6 columns wide, so getSegmentWidth tells which segment loadMap drew.
    buildMap("segB", "segment\nworld swamp\ngrid\n......\n.LLLL.\n.LLLL.\n......\n......\n......\nend\n"
                     "marks\n......\n..P...\n......\n.s....\n......\n......\nend\n"
                     "entity P decor post\nentity s decor start\n");
    files.dir().write("res/const/checkPoint.kzc", "1.total=2;\n1.0.name=segA;\n1.1.name=segB;\n");
    std::multiset<int32_t> widths;
    // 24 seeded loads: each draws segA or segB, and each must show up at least 4 times, so the
    // choice follows KZRandom.
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        KZRandom::seed(seed);
        ASSERT_TRUE(map->loadMap(path));
        widths.insert(map->getSegmentWidth());
    }
    EXPECT_EQ(widths.count(4) + widths.count(6), 24u);
    EXPECT_GE(widths.count(4), 4u);
    EXPECT_GE(widths.count(6), 4u);

    // selectSegment fixes the segment placed next; the first argument matches the 1 prefix of the
    // checkPoint keys.
    ASSERT_TRUE(map->selectSegment(1, 0));
    map->loadSurvivalSegment(5);
    map->loadSurvivalSegment(11);
    // Each post sits at the argument + 1 because both segments have their post in column 2. The
    // numbers go 2, 3, 4 whichever segment was used.
    EXPECT_EQ(PostLabel(*map, 6, 1), "2");
    EXPECT_EQ(PostLabel(*map, 12, 1), "3");
    ASSERT_TRUE(map->selectSegment(1, 1));
    map->loadSurvivalSegment(15);
    EXPECT_EQ(PostLabel(*map, 16, 1), "4");
}

TEST_F(SurvivalTest, SegmentWaterKeepsTheMapsGroundAndHandlesThereGo)
{
    // No "1.total": segment 0 is taken.
    files.dir().write("res/const/checkPoint.kzc", "1.0.name=segA;\n");
    ASSERT_TRUE(map->loadMap(path));
    map->loadSurvivalSegment(1);
    // Column 0 keeps island A, while columns 1 and 2 take the segment's island, overlaid from
    // column 0.
    EXPECT_EQ(cell(0, 1).islandId, 0);
    EXPECT_EQ(cell(1, 1).islandId, 1);
    EXPECT_EQ(cell(2, 2).islandId, 1);
    EXPECT_EQ(handleAt(1, 0), -1) << "the decoration's handle lay in the segment";
    EXPECT_EQ(map->getBeginEntity(), nullptr) << "the begin gate's handle lay in the segment";
    // With its begin gate gone, island A's goal is cleared to -1.
    EXPECT_EQ(map->islands[0]->actionEntityId, -1);
}

TEST_F(SurvivalTest, ASegmentPastTheMapsEndIsCutWithAnErrorLine)
{
    files.dir().write("res/const/checkPoint.kzc", "1.total=1;\n1.0.name=segA;\n");
    ASSERT_TRUE(map->loadMap(path));
    // The last column would land on 20, past the map. Only that column is cut, with one error
    // line; the segment is not refused as a whole.
    map->loadSurvivalSegment(18);
    EXPECT_EQ(errorLines().size(), 1u);
    // Columns 17 to 19 of the segment's 17 to 20 fit.
    EXPECT_EQ(cell(18, 1).islandId, 1);
    EXPECT_EQ(cell(19, 2).islandId, 1);
    EXPECT_EQ(cell(17, 1).groundTypeId, -1) << "segment water";
}

TEST_F(SurvivalTest, AnUnreadableSegmentGivesAnErrorLineAndAnEmptyCheckPoint)
{
    files.dir().write("res/const/checkPoint.kzc", "1.total=1;\n1.0.name=missing;\n");
    ASSERT_TRUE(map->loadMap(path));
    // An unreadable segment is reported only when it is placed.
    EXPECT_TRUE(errorLines().empty()) << "an adventure game never uses it";
    map->loadSurvivalSegment(5);
    // The island and its check-point number are still added, but no entities, so the count stays
    // at six.
    EXPECT_EQ(errorLines().size(), 1u);
    ASSERT_EQ(map->islands.size(), 2u);
    EXPECT_EQ(map->islands[1]->checkPoint, 2);
    EXPECT_EQ(map->getEntities().size(), 6u);
}

TEST_F(SurvivalTest, ScrollingLeftDropsTheFirstColumnsAndMovesTheRest)
{
    ASSERT_TRUE(map->loadMap(path));
    // The coin sits at 10,1 on the loaded map.
    const int32_t coin = handleAt(10, 1);
    const int32_t coinX = map->getEntity(coin)->sprite->getX();
    pending.clear();
    // Drops columns 0 to 2 and shifts everything else three columns left.
    map->scrollLeft(3);

    // The decoration at 1,0 and the begin gate at 2,3 lay in the dropped columns and are removed,
    // leaving four of the six entities.
    EXPECT_EQ(map->getEntities().size(), 4u);
    EXPECT_EQ(map->getBeginEntity(), nullptr);
    EXPECT_EQ(handleAt(7, 1), coin);
    EXPECT_EQ(handleAt(10, 1), -1);
    EXPECT_EQ(map->getEntity(coin)->indexX, 7);
    // Sprites move with their cells: three cells of 26 pixels.
    EXPECT_EQ(map->getEntity(coin)->sprite->getX(), coinX - 3 * 26);
    // The 2xletter item moves from 13,5 to 10,5.
    EXPECT_EQ(map->getEntity(handleAt(10, 5))->typeId, OL_ITEM_2X_LETTER);
    // The items that moved into view raise their tips.
    EXPECT_EQ(pending, (std::set<int32_t>{8, 12, 22}));
    // The three columns freed on the right are filled with water.
    for (int32_t x = 17; x < 20; ++x)
        for (int32_t y = 0; y < 6; ++y)
            EXPECT_EQ(cell(x, y).groundTypeId, -1);
    // 0,1 was island A; it now holds the water shifted in from column 3.
    EXPECT_EQ(cell(0, 1).groundTypeId, -1);
    EXPECT_EQ(map->islands.size(), 1u);
}

TEST_F(SurvivalTest, ABlockIslandTakesTheMapsWorldAndAFreshIslandId)
{
    ASSERT_TRUE(map->loadMap(path));
    // Only 5,0 counts as taken on the board.
    map->hooks.isBoardCellFree = [](int32_t x, int32_t y) { return !(x == 5 && y == 0); };
    // Outside the map-choice screen there is no chosen world: the map's own
    // ground page is used whatever the caller had.
    map->hooks.currentChoice = [] { return -1; };
    pending.clear();
    ASSERT_TRUE(map->placeBlockIsland(4, 0, ENTITY_DECOR, DECOR_SURVIVAL_BLOCK));
    // Tile 26 of the swamp page: the map's own world decides, not the -1 choice.
    EXPECT_EQ(cell(4, 0).groundTypeId, WORLD_SWAMP * 10000 + 26);
    // The block's island takes the next free id, 1, and islands grows to two.
    EXPECT_EQ(cell(4, 0).islandId, 1);
    ASSERT_EQ(map->islands.size(), 2u);
    EXPECT_EQ(map->islands[1]->islandId, 1);
    EXPECT_EQ(map->getIslandCount(), 2);
    const SMapEntity* block = map->getEntity(handleAt(4, 0));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->typeId, DECOR_SURVIVAL_BLOCK);
    EXPECT_EQ(cell(4, 0).baseForEntityId, block->id);
    // The block's tip is queued while unread.
    EXPECT_TRUE(pending.count(13));

    // Once tip 13 is in read, a second block does not queue it again.
    read.insert(13);
    pending.clear();
    ASSERT_TRUE(map->placeBlockIsland(4, 5, ENTITY_DECOR, DECOR_SURVIVAL_BLOCK));
    EXPECT_EQ(cell(4, 5).islandId, 2);
    EXPECT_FALSE(pending.count(13));

    // Refused, in order: island ground, the decoration's cell, the board-taken 5,0, columns -1 and
    // 20 outside the map, and 4,0, which already holds a block.
    for (const auto& [x, y] : {std::pair{0, 1}, {1, 0}, {5, 0}, {-1, 0}, {20, 2}, {4, 0}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_FALSE(map->placeBlockIsland(x, y, ENTITY_DECOR, DECOR_SURVIVAL_BLOCK));
    }
    // Refused placements add no island.
    EXPECT_EQ(map->islands.size(), 3u);
}

TEST_F(SurvivalTest, AnItemPopsUpOnlyOnFreeWater)
{
    ASSERT_TRUE(map->loadMap(path));
    map->hooks.isBoardCellFree = [](int32_t x, int32_t y) { return !(x == 5 && y == 0); };
    pending.clear();
    // Free water at 9,0 takes an offland item whose handle and base are that cell.
    ASSERT_TRUE(map->popUpItem(9, 0, OL_ITEM_3X_WORD));
    const SMapEntity* item = map->getEntity(handleAt(9, 0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->entityType, ENTITY_OFFLAND_ITEM);
    EXPECT_EQ(item->typeId, OL_ITEM_3X_WORD);
    EXPECT_EQ(cell(9, 0).baseForEntityId, item->id);
    EXPECT_EQ(pending, (std::set<int32_t>{11}));
    EXPECT_EQ(item->sprite->getChildCount(), 1u) << "the pop-up effect";

    // Refused, in order: island ground, the coin's cell, the board-taken 5,0, outside the map, and
    // the new item's own cell.
    for (const auto& [x, y] : {std::pair{0, 1}, {10, 1}, {5, 0}, {-1, 0}, {9, 0}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_FALSE(map->popUpItem(x, y, OL_ITEM_3X_WORD));
    }
    // Type 0: the item manager chooses; without one nothing pops up.
    EXPECT_FALSE(map->popUpItem(11, 0, OL_ITEM_NONE));
    // With OL_ITEM_NONE the type comes from pickPopItem; without that hook nothing pops up.
    map->hooks.pickPopItem = [] { return 9; };
    ASSERT_TRUE(map->popUpItem(11, 0, OL_ITEM_NONE));
    EXPECT_EQ(map->getEntity(handleAt(11, 0))->typeId, 9);
}

} // namespace
