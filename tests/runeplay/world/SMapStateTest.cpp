/*
 * Tests of SMapState on maps built from text by the MapTest fixture. loadMap reads a map file into
 * the cell grid, entities, islands, walk table and background, and a broken file is refused while
 * the previous map stays. The other cases check queries the game makes on a loaded map: cells,
 * islands, entity types, placement, approach cells and scroll limits. They also check fading of
 * entities under tiles and near the end gate, and starting sbooky animations. Further cases cover
 * queuing item tips through the fixture's pending and read sets, removing entities, and choosing a
 * decoration's overlay frame by world.
 */
#include "runeplay/world/SMapState.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZRandom.h"
#include "kzlib/jt_dirtytiles.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/sprites/PPotOfPetSprite.h"
#include "runeplay/world/SBgState.h"
#include "runeplay/world/SWorldTypeData.h"
#include "tests/runeplay/world/MapFixture.h"
#include "tests/support/SpriteFixtures.h"
#include "tests/support/TestScreen.h"

namespace
{

// Every kind of key: islands with ids out of declaration order, goals, orbs,
// items, dialogue files, land without island, entities of most kinds, an
// explicit entity id and a background.
const char* const FULL_SOURCE = "world swamp\n"
                                "objective keyword\n"
                                "background /res/bg/swamp.kzd\n"
                                "grid\n"
                                "............\n"
                                "AAAA....BBBB\n"
                                "AAAA..*.BBBB\n"
                                "AAAA....BBBB\n"
                                ".......C....\n"
                                "............\n"
                                "end\n"
                                "marks\n"
                                "t...........\n"
                                ".....si...c.\n"
                                "............\n"
                                "...b.....p..\n"
                                ".....k.f....\n"
                                "...........r\n"
                                "end\n"
                                "island A goal=b\n"
                                "island B goal=p orbs=3 items=1,0-2,0,1 talk=hello,bye\n"
                                "island C id=0 goal=f orbs=2\n"
                                "entity t decor tip\n"
                                "entity s decor start\n"
                                "entity i item 2xword\n"
                                "entity k item sbooky\n"
                                "entity b begin 1\n"
                                "entity c treasure 1\n"
                                "entity p pet 1 id=20\n"
                                "entity f free 1\n"
                                "entity r waterdecor 1\n";

using worldtest::MapTest;

TEST_F(MapTest, LoadingReadsEveryKeyOfTheMapFile)
{
    // The background is loaded only through state.bgState, so the test points it at a local and
    // clears the pointer once loading is done.
    SBgState bg;
    state.bgState = &bg;
    // 39 is the sbooky's tip (see ItemTipsFollowTheTypeIdAndTheView), so marking it read keeps it
    // out of pending.
    read.insert(39);
    ASSERT_TRUE(map->loadMap(buildMap("full", FULL_SOURCE)));
    state.bgState = nullptr;
    EXPECT_TRUE(errorLines().empty());

    EXPECT_EQ(map->mapIndexWidth, 12);
    EXPECT_EQ(map->mapIndexHeight, 6);
    EXPECT_EQ(map->mapObjectiveType, MAP_OBJ_KEYWORD);
    EXPECT_EQ(map->mapWorldType, WORLD_SWAMP);
    // Equals the width in this map.
    EXPECT_EQ(map->groundSize, 12);
    EXPECT_EQ(bg.getPath(), "/res/bg/swamp.kzd");
    // The map sprite is given the grid width.
    EXPECT_EQ(sprite->getMapWidth(), 12);

    // Ground of the swamp page, shaped by the neighbours.
    EXPECT_EQ(cell(0, 1).groundTypeId, 10000 + 0);
    EXPECT_EQ(cell(1, 1).groundTypeId, 10000 + 1);
    EXPECT_EQ(cell(11, 3).groundTypeId, 10000 + 8);
    EXPECT_EQ(cell(7, 4).groundTypeId, 10000 + 18);
    // The land marked * without an island still gets swamp ground; only its islandId is -1.
    EXPECT_EQ(cell(6, 2).groundTypeId, 10000 + 18);
    EXPECT_EQ(cell(5, 5).groundTypeId, -1);
    // Island C, declared third with id=0, takes 0. A and B, declared without ids, take 1 and 2 in
    // declaration order.
    EXPECT_EQ(cell(7, 4).islandId, 0);
    EXPECT_EQ(cell(0, 1).islandId, 1);
    EXPECT_EQ(cell(8, 1).islandId, 2);
    EXPECT_EQ(cell(6, 2).islandId, -1);

    // The begin gate covers 2 x 2 cells; its handle is the bottom right.
    for (const auto& [x, y] : {std::pair{2, 2}, {3, 2}, {2, 3}, {3, 3}})
        EXPECT_EQ(cell(x, y).baseForEntityId, 4);
    EXPECT_EQ(cell(3, 3).handleForEntityId, 4);
    EXPECT_EQ(cell(2, 3).handleForEntityId, -1);
    // The water decoration r also covers 10,5, with its handle on 11,5.
    EXPECT_EQ(cell(10, 5).baseForEntityId, 7);
    EXPECT_EQ(cell(11, 5).handleForEntityId, 7);

    // Ids follow the marks grid row by row: t 0, s 1, i 2, c 3, b 4, k 5, f 6, r 7, while the pet
    // keeps its explicit 20.
    ASSERT_EQ(map->getEntities().size(), 9u);
    const SMapEntity* pet = map->getEntity(20);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->entityType, ENTITY_PET);
    EXPECT_EQ(pet->typeId, 1);
    EXPECT_EQ(pet->indexX, 9);
    EXPECT_EQ(pet->indexY, 3);
    EXPECT_NE(pet->potSprite, nullptr);
    // One past the highest id, the pet's 20.
    EXPECT_EQ(map->getEntityNextEntityId(), 21);
    ASSERT_NE(map->getBeginEntity(), nullptr);
    EXPECT_EQ(map->getBeginEntity()->id, 4);
    EXPECT_NE(map->getBeginEntity()->potSprite, nullptr) << "a keyword map's begin gate holds a pot";
    EXPECT_EQ(map->getEndEntity(), nullptr);
    EXPECT_EQ(map->getStartEntityId(), 1);

    ASSERT_EQ(map->islands.size(), 3u);
    EXPECT_EQ(map->getIslandCount(), 3);
    // islands is in island-id order, not declaration order.
    const SMapIsland& c = *map->islands[0];
    const SMapIsland& a = *map->islands[1];
    const SMapIsland& b = *map->islands[2];
    EXPECT_EQ(c.islandId, 0);
    EXPECT_EQ(c.actionEntityId, 6);
    EXPECT_EQ(a.islandId, 1);
    EXPECT_EQ(a.locked, 0) << "the begin gate's island starts unlocked";
    EXPECT_EQ(b.locked, 1);
    EXPECT_EQ(c.locked, 1);
    // B's goal is the pet's explicit id.
    EXPECT_EQ(b.actionEntityId, 20);
    EXPECT_EQ(b.orbCount, 3);
    // items=1,0-2,0,1 gives one min and one max per slot; a single number is both, and 0-2 is a
    // range.
    EXPECT_EQ(b.minItemCount, (std::array<int32_t, 4>{1, 0, 0, 1}));
    EXPECT_EQ(b.maxItemCount, (std::array<int32_t, 4>{1, 2, 0, 1}));
    EXPECT_EQ(b.converFile1, "hello");
    EXPECT_EQ(b.converFile2, "bye");
    EXPECT_EQ(b.checkPoint, -1);
    // Orbs of B and C: 3 + 2.
    EXPECT_EQ(map->getOrbTotal(), 5);
    EXPECT_EQ(map->getPetCount(), 2);
    EXPECT_EQ(map->getTreasureChestCount(), 1);
    EXPECT_EQ(map->getOrbChestCount(), 0);

    // Tips: the tip decoration, the free-island marker, the pets and the
    // 2x-word item; the sbooky's tip was read already.
    EXPECT_EQ(pending, (std::set<int32_t>{10, 38, 41, 48}));

    // The walk table: island ground walkable, blocking footprints and land
    // without island blocked.
    EXPECT_EQ(map->moveTable->getCode(0, 1), MOVE_WALKABLE);
    // Island C's single cell of land is walkable.
    EXPECT_EQ(map->moveTable->getCode(7, 4), MOVE_WALKABLE);
    EXPECT_EQ(map->moveTable->getCode(3, 3), MOVE_BLOCKED);
    EXPECT_EQ(map->moveTable->getCode(2, 2), MOVE_BLOCKED);
    // Land without an island is blocked like water.
    EXPECT_EQ(map->moveTable->getCode(6, 2), MOVE_BLOCKED);
    EXPECT_EQ(map->moveTable->getCode(5, 5), MOVE_BLOCKED);
}

TEST_F(MapTest, QueriesAnswerForCellsInsideAndOutsideTheMap)
{
    ASSERT_TRUE(map->loadMap(buildMap("full", FULL_SOURCE)));
    // 5,5 is water with no entity.
    EXPECT_TRUE(map->isEmptyCell(5, 5));
    EXPECT_FALSE(map->isEmptyCell(0, 1));
    // Cells outside the map are never empty.
    EXPECT_FALSE(map->isEmptyCell(-1, 0));
    EXPECT_FALSE(map->isEmptyCell(12, 0));
    // Cells outside the map have island id -1.
    EXPECT_EQ(map->getCellIslandId(20, 0), -1);
    EXPECT_EQ(map->getIslandAt(-1, -1), nullptr);
    EXPECT_EQ(map->getIslandAt(6, 2), nullptr);
    ASSERT_NE(map->getIslandAt(9, 2), nullptr);
    EXPECT_EQ(map->getIslandAt(9, 2)->islandId, 2);
    // findIsland looks up by island id; 7 does not exist.
    EXPECT_EQ(map->findIsland(7), nullptr);

    // 6,1 holds an item and 5,5 is water, yet both pass; the gate's handle, the water decoration
    // and a cell outside the map do not.
    EXPECT_TRUE(map->canPutTileAndWalk(6, 1));
    EXPECT_TRUE(map->canPutTileAndWalk(5, 5));
    EXPECT_FALSE(map->canPutTileAndWalk(3, 3));
    EXPECT_FALSE(map->canPutTileAndWalk(10, 5));
    EXPECT_FALSE(map->canPutTileAndWalk(-1, 3));
    // 10,5 is covered by the water decoration; 9,5 is not.
    EXPECT_TRUE(map->isOnOfflandDecor(10, 5));
    EXPECT_FALSE(map->isOnOfflandDecor(9, 5));

    // The pet's type at its handle, the tip marker's type at 0,0, and 0 at 2,3, which the gate
    // covers but is not its handle.
    EXPECT_EQ(map->getEntityTypeIdAt(9, 3), 1);
    EXPECT_EQ(map->getEntityTypeIdAt(0, 0), DECOR_TIP_MARKER);
    EXPECT_EQ(map->getEntityTypeIdAt(2, 3), 0);

    // Each row gives a cell, an entity kind, a type id and whether canPlaceEntity must accept it.
    const struct {
        int32_t x, y, kind, typeId;
        bool fits;
    } places[] = {
        {4, 0, ENTITY_OFFLAND_ITEM, 1, true},
        {1, 1, ENTITY_OFFLAND_ITEM, 1, false},
        {6, 1, ENTITY_OFFLAND_ITEM, 1, false},
        {1, 1, ENTITY_TREASURE_CHEST, 1, true},
        {4, 1, ENTITY_TREASURE_CHEST, 1, false},
        {6, 2, ENTITY_TREASURE_CHEST, 1, false},
        {1, 2, ENTITY_DECOR, 2, true},
        {1, 1, ENTITY_DECOR, 2, false},
        {3, 3, ENTITY_DECOR, 4, false},
        {2, 0, ENTITY_OFFLAND_DECOR, 1, true},
        {1, 0, ENTITY_OFFLAND_DECOR, 1, false},
        {0, 4, ENTITY_OFFLAND_DECOR, 1, true},
        {4, 0, ENTITY_PET, 7, false},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << " kind " << p.kind);
        EXPECT_EQ(map->canPlaceEntity(p.x, p.y, p.kind, p.typeId), p.fits);
    }

    // Island A (unlocked) reaches column 3; survival scrolls stop before it.
    EXPECT_EQ(map->getScrollLimitColumn(), 2);
    // Island id 2 (B) starts at column 8; an unknown id gives 9999.
    EXPECT_EQ(map->getIslandFirstColumn(2), 8);
    EXPECT_EQ(map->getIslandFirstColumn(99), 9999);
}

TEST_F(MapTest, TheApproachCellLiesLeftOfTheGoalAndIsRefusedWithoutOne)
{
    ASSERT_TRUE(map->loadMap(buildMap("full", FULL_SOURCE)));
    const struct {
        int32_t x, y;
        bool found;
        int32_t toX;
    } cases[] = {
        {3, 3, true, 0},    // the begin gate, 2 cells wide: 2 + 1 to the left
        {9, 3, true, 7},    // the pet, 1 cell wide
        {5, 5, false, 5},   // water: no island
        {6, 2, false, 6},   // land without island
        {-3, 40, false, -3} // outside the map
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // On success findApproachCell moves x to the approach column; on failure x stays. y never
        // changes.
        int32_t x = c.x, y = c.y;
        EXPECT_EQ(map->findApproachCell(x, y), c.found);
        EXPECT_EQ(x, c.toX);
        EXPECT_EQ(y, c.y);
    }
    // An island whose goal is gone has no approach.
    map->removeEntity(20);
    int32_t x = 9, y = 3;
    // Fails and leaves x as it was.
    EXPECT_FALSE(map->findApproachCell(x, y));
    EXPECT_EQ(x, 9);

    // Replaces the map with the exit map to check the end gate's offset.
    ASSERT_TRUE(map->loadMap(buildMap("exit", worldtest::ExitMapSource())));
    x = 11;
    y = 3;
    ASSERT_TRUE(map->findApproachCell(x, y));
    EXPECT_EQ(x, 8) << "an end gate of type 1 is approached 3 cells to its left";
}

TEST_F(MapTest, ACellOutsideTheMapFailsTheTypeIdAssertionAndGivesZero)
{
    ASSERT_TRUE(map->loadMap(buildMap("exit", worldtest::ExitMapSource())));
    // Queues IDRETRY as the answer to the assertion's alert, after which the call returns 0.
    platform.alerts().answer(IDRETRY);
    EXPECT_EQ(map->getEntityTypeIdAt(12, 3), 0);
    ASSERT_EQ(platform.alerts().shown().size(), 1u);
    // The alert text carries both the message and the failed expression.
    EXPECT_NE(platform.alerts().shown()[0].text.find("trying to get outside map"), std::string::npos);
    EXPECT_NE(platform.alerts().shown()[0].text.find("pm->inMap(indexX, indexY)"), std::string::npos);
}

TEST_F(MapTest, AFileWithoutEntityCellKeysLoadsThemAsNone)
{
    // A file with only the keys loadMap needs: no entity, entity-cell, orb, item or talk keys.
    std::string text = "mapIndexWidth=2;\nmapIndexHeight=1;\nislandCount=1;\nmapObjectiveType=0;\nmapWorldType=0;\n"
                       "bgName=;\nisland.0.islandId=0;\n";
    for (int x = 0; x < 2; ++x)
        text += "mapCell." + std::to_string(x) + ".0.groundTypeId=" + (x ? "-1" : "26") + ";\nmapCell." +
                std::to_string(x) + ".0.islandId=" + (x ? "-1" : "0") + ";\n";
    files.dir().write("res/maps/bare.kzm", text);
    ASSERT_TRUE(map->loadMap("/res/maps/bare.kzm"));
    // Missing cell keys read as -1. Missing island keys read as 0, -1 or empty, and the entity ids
    // start from 0.
    EXPECT_EQ(cell(0, 0).baseForEntityId, -1);
    EXPECT_EQ(cell(1, 0).handleForEntityId, -1);
    EXPECT_EQ(map->islands[0]->orbCount, 0);
    EXPECT_EQ(map->islands[0]->actionEntityId, -1);
    EXPECT_EQ(map->islands[0]->converFile1, "");
    EXPECT_EQ(map->getEntityNextEntityId(), 0);
    EXPECT_EQ(map->getStartEntityId(), -1);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(MapTest, ABrokenFileIsRefusedWithAnErrorLineAndTheMapStays)
{
    const std::string good = buildMap("exit", worldtest::ExitMapSource());
    ASSERT_TRUE(map->loadMap(good));
    // The generated text, to be broken one key at a time.
    const std::string text = files.dir().read("res/maps/exit.kzm");
    struct Break {
        const char* name;
        const char* pattern;
        const char* replacement;
    };
    // Each entry removes or rewrites one key by regex. Together they cover missing keys,
    // out-of-range values, unknown kinds and types, cells and goals naming no entity, and
    // duplicate ids.
    const std::array<Break, 18> breaks{{
        {"no width", "mapIndexWidth=12;\n", ""},
        {"no island count", "islandCount=2;\n", ""},
        {"no background key", "bgName=;\n", ""},
        {"negative width", "mapIndexWidth=12;", "mapIndexWidth=-1;"},
        {"huge grid", "mapIndexWidth=12;", "mapIndexWidth=100000;"},
        {"width not a number", "mapIndexWidth=12;", "mapIndexWidth=wide;"},
        {"objective", "mapObjectiveType=0;", "mapObjectiveType=7;"},
        {"world", "mapWorldType=2;", "mapWorldType=6;"},
        {"missing cell", "mapCell\\.3\\.2\\.groundTypeId=[-0-9]+;\n", ""},
        {"ground slot", "mapCell\\.0\\.1\\.groundTypeId=[-0-9]+;", "mapCell.0.1.groundTypeId=20040;"},
        {"entity kind", "entity\\.0\\.entityType=[0-9]+;", "entity.0.entityType=9;"},
        {"entity type", "entity\\.1\\.typeId=[0-9]+;", "entity.1.typeId=5;"},
        {"entity off the map", "entity\\.2\\.indexX=[0-9]+;", "entity.2.indexX=40;"},
        {"duplicate entity id", "entity\\.1\\.id=1;", "entity.1.id=0;"},
        {"cell names no entity", "mapCell\\.0\\.0\\.baseForEntityId=-1;", "mapCell.0.0.baseForEntityId=77;"},
        {"island id out of range", "island\\.1\\.islandId=1;", "island.1.islandId=5;"},
        {"duplicate island id", "island\\.1\\.islandId=1;", "island.1.islandId=0;"},
        {"goal names no entity", "island\\.0\\.actionEntityId=[0-9]+;", "island.0.actionEntityId=99;"},
    }};
    for (const Break& b : breaks) {
        SCOPED_TRACE(b.name);
        const std::string broken = std::regex_replace(text, std::regex(b.pattern), b.replacement);
        // Makes sure the pattern still matches the generated file; otherwise the case would pass
        // without breaking anything.
        ASSERT_NE(broken, text);
        files.dir().write("res/maps/broken.kzm", broken);
        const size_t errorsBefore = errorLines().size();
        // Each broken file makes loadMap return false, add error lines and record load errors.
        EXPECT_FALSE(map->loadMap("/res/maps/broken.kzm"));
        EXPECT_GT(errorLines().size(), errorsBefore);
        EXPECT_FALSE(map->getLoadErrors().empty());
        // The previous map is kept whole.
        EXPECT_EQ(map->mapIndexWidth, 12);
        EXPECT_EQ(map->mapWorldType, WORLD_ICE);
        EXPECT_EQ(map->getEntities().size(), 3u);
        EXPECT_NE(map->getEndEntity(), nullptr);
        EXPECT_EQ(map->islands.size(), 2u);
    }
    // A missing file is refused the same way.
    EXPECT_FALSE(map->loadMap("/res/maps/missing.kzm"));
    EXPECT_EQ(map->mapIndexWidth, 12);
}

TEST_F(MapTest, APlacedTileDimsTheItemUnderItButNeverTheSbooky)
{
    const char* source = "world earth\nobjective exit\ngrid\n" //
                         "............\n............\n............\n"
                         "AAAA....BBBB\nAAAA....BBBB\nAAAA....BBBB\nend\n"
                         "marks\n............\n.....i......\n..k.........\n"
                         "............\n............\n...b.......e\nend\n"
                         "island A goal=b\nisland B goal=e\n"
                         "entity i item coin\nentity k item sbooky\nentity b begin 1\nentity e end 1\n";
    ASSERT_TRUE(map->loadMap(buildMap("fade", source)));
    KZAnimSprite* item = map->getEntity(map->mapCells[5][1].handleForEntityId)->sprite;
    KZAnimSprite* sbooky = map->getEntity(map->mapCells[2][2].handleForEntityId)->sprite;
    KZAnimSprite* gate = map->getBeginEntity()->sprite;
    ASSERT_TRUE(item && sbooky && gate);
    // Fading the coin's handle drops its alpha to 65, and unfading brings it back to 255.
    map->fadeEntityAt(5, 1);
    EXPECT_EQ(item->getAlpha(), 160 - 95);
    map->unfadeEntityAt(5, 1);
    EXPECT_EQ(item->getAlpha(), 255);
    map->fadeEntityAt(2, 2);
    // The sbooky keeps full alpha when faded.
    EXPECT_EQ(sbooky->getAlpha(), 255);
    // A covered cell that is not the handle changes nothing.
    map->fadeEntityAt(2, 4);
    EXPECT_EQ(gate->getAlpha(), 255);
    // Cells outside the map are no one's handle.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {12, 0}, {500, 500}}) {
        // No expectation: for cells outside the map these calls must just return.
        map->fadeEntityAt(x, y);
        map->unfadeEntityAt(x, y);
    }
}

TEST_F(MapTest, TilesNearTheEndGateMakeItTranslucent)
{
    ASSERT_TRUE(map->loadMap(buildMap("exit", worldtest::ExitMapSource())));
    std::pair<int32_t, int32_t> tile{-1, -1};
    // hasPlacedTile reports a tile only on the cell under test.
    map->hooks.hasPlacedTile = [&tile](int32_t x, int32_t y) { return x == tile.first && y == tile.second; };
    KZAnimSprite* gate = map->getEndEntity()->sprite;
    // The gate's handle is 11,3: three columns to the left and five rows up.
    const struct {
        int32_t x, y, alpha;
    } cases[] = {{8, 0, 160}, {11, 3, 160}, {7, 3, 255}, {11, 4, 255}, {9, 2, 160}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        tile = {c.x, c.y};
        // Each case recomputes the fade from the single reported tile, so an earlier case leaves
        // nothing behind.
        map->updateEndGateFade();
        EXPECT_EQ(gate->getAlpha(), c.alpha);
    }
}

TEST_F(MapTest, SbookiesInViewStartAndTheViewStaysInsideTheMap)
{
    // A map narrower than the view: the view's columns beyond it are not
    // looked at.
    const char* source = "world earth\nobjective exit\ngrid\n"
                         "AA......\nAA......\n........\n........\n........\n........\nend\n"
                         "marks\n.b......\n....k...\n........\n.......k\n........\n..s.....\nend\n"
                         "island A\nentity b decor 4\nentity k item sbooky\nentity s decor start\n";
    ASSERT_TRUE(map->loadMap(buildMap("narrow", source)));
    // With 0, every sbooky in view starts, and each plays one loop.
    EXPECT_TRUE(map->animateSbookies(0));
    int32_t playing = 0;
    for (const auto& [id, entity] : map->getEntities()) {
        if (entity->typeId == OL_ITEM_SBOOKY && entity->entityType == ENTITY_OFFLAND_ITEM) {
            EXPECT_TRUE(entity->sprite->isPlaying());
            EXPECT_EQ(entity->sprite->getLoopCount(), 1);
            ++playing;
        }
    }
    // Both sbookies, at 4,1 and 7,3, started.
    EXPECT_EQ(playing, 2);
}

TEST_F(MapTest, AboutOneSbookyInFiveStartsWhenChosenAtRandom)
{
    std::string source = "world earth\nobjective exit\ngrid\n";
    for (int y = 0; y < 6; ++y)
        source += "............\n";
    source += "end\nmarks\n";
    for (int y = 0; y < 6; ++y)
        source += "kkkkkkkkkkkk\n";
    source += "end\nentity k item sbooky\n";
    ASSERT_TRUE(map->loadMap(buildMap("sbookies", source)));
    // Seeds KZRandom so the random picks are the same on every run.
    KZRandom::seed(7);
    // With 1, each of the 72 sbookies starts at random, about one in five; the test accepts 5 to
    // 26.
    EXPECT_TRUE(map->animateSbookies(1));
    int32_t started = 0;
    for (const auto& [id, entity] : map->getEntities())
        started += entity->sprite->isPlaying() ? 1 : 0;
    EXPECT_GE(started, 5);
    EXPECT_LE(started, 26);
}

TEST_F(MapTest, ItemTipsFollowTheTypeIdAndTheView)
{
    // Each case queues one tip at a column and compares pending. Known item types in columns 0, 3
    // and 11 queue their tip. Column 12, OL_ITEM_NONE, negative types and 12 as a type queue
    // nothing.
    const struct {
        int32_t column, typeId;
        std::set<int32_t> tips;
    } cases[] = {
        {3, OL_ITEM_GOLDEN_COIN, {12}},
        {0, 9, {7}},
        {11, OL_ITEM_SBOOKY, {39}},
        {12, OL_ITEM_GOLDEN_COIN, {}},
        {0, OL_ITEM_NONE, {}},
        {0, -1, {}},
        {0, -40000, {}},
        {0, 12, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << " " << c.typeId);
        pending.clear();
        map->queueItemTip(c.column, c.typeId);
        EXPECT_EQ(pending, c.tips);
    }
    // A tip that is already read is not queued again.
    read.insert(12);
    pending.clear();
    map->queueItemTip(1, OL_ITEM_GOLDEN_COIN);
    EXPECT_TRUE(pending.empty());
}

TEST_F(MapTest, RemovingAnEntityClearsItsCellsGoalAndGate)
{
    ASSERT_TRUE(map->loadMap(buildMap("exit", worldtest::ExitMapSource())));
    const int32_t endId = map->getEndEntity()->id;
    // Removing the end gate clears its cells and handle, the gate pointer and island 1's goal.
    map->removeEntity(endId);
    EXPECT_EQ(map->getEntity(endId), nullptr);
    EXPECT_EQ(map->getEndEntity(), nullptr);
    EXPECT_EQ(cell(10, 2).baseForEntityId, -1);
    EXPECT_EQ(cell(11, 3).handleForEntityId, -1);
    EXPECT_EQ(map->islands[1]->actionEntityId, -1);
    // Must cope with there being no end gate.
    map->updateEndGateFade();

    map->removeEntityAt(2, 3); // covered, but not the handle
    EXPECT_NE(map->getBeginEntity(), nullptr);
    map->removeEntityAt(3, 3);
    EXPECT_EQ(map->getBeginEntity(), nullptr);
    EXPECT_EQ(map->islands[0]->actionEntityId, -1);
    // A cell outside the map removes nothing; one of the three entities is left.
    map->removeEntityAt(-5, 99);
    EXPECT_EQ(map->getEntities().size(), 1u);
}

TEST_F(MapTest, ADecorationOverlayShowsTheChosenWorldOrElseTheMapsOwn)
{
    // The decoration itself is see-through; its overlay has a red, a green
    // and a blue frame.
    WriteAnim(files.dir(), "res/anim/decor3", 10, 10, "", [](int32_t, int32_t) { return 0u; });
    // Overlay frames 0, 1 and 2 are red, green and blue, 10 pixels each.
    WriteAnim(files.dir(), "res/anim/decorOverlay", 30, 10, "frameCount=3;\n", [](int32_t x, int32_t) {
        const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF};
        return SolidPixel(colours[x / 10]);
    });
    const char* source = "world ice\nobjective exit\ngrid\n............\nAAA.........\n............\n"
                         "............\n............\n............\nend\nmarks\n............\n.o..........\n"
                         "............\n............\n............\n............\nend\nisland A\nentity o decor 3\n";
    const std::string path = buildMap("overlay", source);
    const struct {
        int32_t choice;
        uint32_t colour;
    } cases[] = {{1, 0x00FF00}, {-1, 0x0000FF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        // Captures the case by reference; it stays alive while loadMap runs in the same loop pass.
        map->hooks.currentChoice = [&c] { return c.choice; };
        ASSERT_TRUE(map->loadMap(path));
        KZAnimSprite* decoration = map->getEntities().begin()->second->sprite;
        // Fills the back buffer before drawing so only the overlay's colour shows through the
        // see-through decoration.
        KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
        decoration->drawTree(KZScreen::getBackBuffer(), nullptr);
        // The shift drops the pixel's low byte before comparing colours.
        EXPECT_EQ(TestScreen::drawn(decoration->getX() + 5, decoration->getY() + 5) >> 8, c.colour);
    }
}

} // namespace
