// The shipped maps and check-point segments, built by the data target into
// data/res/maps/: every one loads and can be played, also by a player who
// never lays a word over a Sbooky and after the key stones have opened their
// islands; and their islands are drawn with their world's ground.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZSurface.h"
#include "kzlib/jt_dirtytiles.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/world/SEntityTypeData.h"
#include "runeplay/world/SGroundTypeData.h"
#include "runeplay/world/SMapState.h"
#include "runeplay/world/TMapBuilder.h"
#include "runeplay/world/TMapChecker.h"
#include "tests/runeplay/world/ShippedDataFixture.h"
#include "tests/support/TestScreen.h"

namespace
{

using worldtest::ShippedDataTest;

struct ListedMap {
    std::string name;
    int32_t mode = 0; // 0 adventure, 1 survival
};

std::vector<ListedMap> ListedMaps()
{
    KZPropertySet lists;
    lists.load("/res/const/mapMgr.kzc", "");
    std::vector<ListedMap> maps;
    for (int i = 0; lists.hasProperty(std::to_string(i) + "Map"); ++i)
        maps.push_back({lists.getString(std::to_string(i) + "Map"), 0});
    for (int i = 0; lists.hasProperty(std::to_string(i) + ".surMap"); ++i)
        maps.push_back({lists.getString(std::to_string(i) + ".surMap"), 1});
    return maps;
}

std::string ReadBuilt(const std::string& name)
{
    const char* source = std::getenv("KZ_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/data/res/maps/" + name + ".kzm", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(ShippedDataTest, EveryListedMapIsPlayable)
{
    ASSERT_EQ(ListedMaps().size(), 54u) << "48 adventure maps and 6 survival maps";
    EXPECT_THAT(TMapChecker().checkListedMaps(), ::testing::IsEmpty());
}

// A careful player keeps every word off the Sbookies, and a key stone turns
// its island to water once reached: the maps must stay playable both ways.
TEST_F(ShippedDataTest, EveryMapStaysPlayableAroundItsSbookiesAndOnceItsKeyStonesAreOpen)
{
    TMapChecker checker;
    int sbookyMaps = 0, keyStoneMaps = 0;
    for (const ListedMap& map : ListedMaps()) {
        SCOPED_TRACE(map.name);
        const std::string built = ReadBuilt(map.name);
        ASSERT_FALSE(built.empty());
        const std::string careful = TMapBuilder::withoutSbookies(built);
        const std::string opened = TMapBuilder::withKeyStonesOpened(careful);
        sbookyMaps += careful != built;
        keyStoneMaps += opened != careful;
        for (const auto& [variant, text] : {std::pair{"careful", careful}, std::pair{"opened", opened}}) {
            files.dir().write(std::string("variants/") + variant + ".kzm", text);
            EXPECT_TRUE(checker.checkMap(std::string("/variants/") + variant + ".kzm", map.mode)) << variant;
        }
    }
    EXPECT_THAT(checker.problems(), ::testing::IsEmpty());
    EXPECT_GE(sbookyMaps, 6) << "Sbookies come with the first world and stay";
    EXPECT_GE(keyStoneMaps, 4) << "a key stone map in four worlds";
}

// The fewest letters with which a careful player reaches every goal of the
// map, once its key stones are open: the longest gap the map asks for.
int32_t LongestGap(TMapChecker& checker, TempDir& dir, const ListedMap& map)
{
    const std::string text = TMapBuilder::withKeyStonesOpened(TMapBuilder::withoutSbookies(ReadBuilt(map.name)));
    dir.write("variants/gap.kzm", text);
    int32_t letters = 1;
    for (; letters <= 10; ++letters) {
        checker.setLongestWord(letters);
        if (checker.checkMap("/variants/gap.kzm", map.mode))
            break;
    }
    checker.clearProblems();
    return letters;
}

// Islands other than the begin gate's that have something to do: each takes
// a word of its own.
int32_t GoalIslands(const std::string& name)
{
    KZPropertySet map;
    map.load("/res/maps/" + name + ".kzm");
    int32_t goals = 0;
    for (int32_t i = 0; i < map.getIntDefault("islandCount", 0); ++i) {
        const int32_t entity = map.getIntDefault("island." + std::to_string(i) + ".actionEntityId", -1);
        if (entity >= 0 && map.getIntDefault("entity." + std::to_string(entity) + ".entityType", -1) != ENTITY_BEGIN)
            ++goals;
    }
    return goals;
}

// The curve: the first world joins its islands with words of four letters
// at most, from its fourth map on asks for three words and one of four
// letters, and each world asks for longer words than the one before.
TEST_F(ShippedDataTest, EachWorldAsksForLongerWordsThanTheOneBefore)
{
    TMapChecker checker;
    const std::vector<ListedMap> maps = ListedMaps();
    ASSERT_GE(maps.size(), 48u);
    std::vector<int32_t> totals(6, 0);
    for (size_t i = 0; i < 48; ++i) {
        SCOPED_TRACE(maps[i].name);
        const int32_t gap = LongestGap(checker, files.dir(), maps[i]);
        EXPECT_LE(gap, 10);
        if (i < 8) {
            EXPECT_LE(gap, 4) << "a beginner's short words reach every island of the first world";
        }
        if (i >= 3) {
            EXPECT_GE(gap, 4) << "past the first three maps a word of four letters at least";
            EXPECT_GE(GoalIslands(maps[i].name), 3) << "three words at least";
        }
        totals[i / 8] += gap;
    }
    for (size_t w = 1; w < 6; ++w)
        EXPECT_GE(totals[w], totals[w - 1]) << "world " << w;
    EXPECT_GE(totals[5], totals[0] + 16) << "the last world asks for two more letters a map";
}

// The islands of every adventure map are drawn by the map sprite with the
// ground page of their world: the middle of each land cell in view shows the
// middle of its ground slot's picture.
class ShippedMapDrawTest : public ShippedDataTest
{
  protected:
    void SetUp() override
    {
        ShippedDataTest::SetUp();
        constants = std::make_unique<SConstants>();
        g_const = constants.get();
        types = std::make_unique<SEntityTypeData>();
        ground = std::make_unique<SGroundTypeData>();
        state.entityTypeData = types.get();
        state.groundTypeData = ground.get();
        g_state = &state;
        pages.load("/res/types/groundTypeIndex.kzd", "");
        ASSERT_TRUE(KZDirtyTiles::create(20, 15));
    }
    void TearDown() override
    {
        KZDirtyTiles::destroy();
        g_state = nullptr;
        g_const = nullptr;
        ground.reset();
        types.reset();
        constants.reset();
        ShippedDataTest::TearDown();
    }

    // The colour of the ground page's pixel at the middle of a slot (its
    // 26 x 26 picture reaches 4 pixels above the cell), as red, green and
    // blue in the precision of the 16-bit screen.
    uint32_t slotMiddle(int32_t groundId)
    {
        const std::string page = pages.getString(std::to_string(groundId / 10000) + ".image");
        KZAnimData* data = KZAnimDataMgr::getInstance()->getByName(page);
        if (!data)
            return 0;
        KZSurface one;
        if (!KZSurface::create(&one, 1, 1))
            return 0;
        const int32_t slot = groundId % 10000;
        const KZRect src{(slot % 3) * 26 + 13, (slot / 3) * 26 + 15, (slot % 3) * 26 + 14, (slot / 3) * 26 + 16};
        data->drawFrame(&one, 0, 0, 0, nullptr, &src, KZBLIT_COPY, 255);
        const uint32_t word = SurfacePixel(one, 0, 0);
        KZSurface::destroy(&one);
        KZAnimDataMgr::getInstance()->release(page);
        return Rgb565(word);
    }
    static uint32_t Rgb565(uint32_t word) { return (word >> 8) & 0xF8FCF8; }

    TestScreen screen;
    std::unique_ptr<SConstants> constants;
    SGlobalState state{SGlobalState::Empty{}};
    std::unique_ptr<SEntityTypeData> types;
    std::unique_ptr<SGroundTypeData> ground;
    KZPropertySet pages;
};

TEST_F(ShippedMapDrawTest, EveryLandCellShowsItsWorldsGround)
{
    KZSurface probe;
    ASSERT_TRUE(KZSurface::create(&probe, 1, 1));
    for (const ListedMap& listed : ListedMaps()) {
        if (listed.mode != 0)
            continue;
        SCOPED_TRACE(listed.name);
        PMapSprite sprite(g_const->capWidth, g_const->capHeight, 0);
        sprite.setRect(g_const->mapPosX, g_const->mapPosY - 4, g_const->capWidth * g_const->blockWidth,
                       g_const->capHeight * g_const->blockHeight + 4);
        sprite.show();
        SMapState map;
        map.setMapSprite(&sprite);
        ASSERT_TRUE(map.loadMap("/res/maps/" + listed.name + ".kzm"));
        int land = 0, wrong = 0, blank = 0;
        for (int32_t first = 0; first < map.mapIndexWidth; first += g_const->capWidth) {
            sprite.scrollBy(first * g_const->blockWidth - sprite.getScrollColumn() * g_const->blockWidth);
            KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
            sprite.draw(KZScreen::getBackBuffer(), nullptr);
            for (int32_t x = sprite.getScrollColumn();
                 x < map.mapIndexWidth && x < sprite.getScrollColumn() + g_const->capWidth; ++x) {
                for (int32_t y = 0; y < map.mapIndexHeight; ++y) {
                    const int32_t groundId = map.mapCells[static_cast<size_t>(x)][static_cast<size_t>(y)].groundTypeId;
                    if (groundId == -1)
                        continue;
                    ++land;
                    EXPECT_EQ(groundId / 10000, map.mapWorldType) << "cell " << x << "," << y;
                    int32_t px = 0, py = 0;
                    sprite.cellToScreen(x, y, &px, &py);
                    const KZRect part{px + 13, py + 11, px + 14, py + 12};
                    KZSurface::blit(&probe, KZScreen::getBackBuffer(), 0, 0, &part, nullptr, KZBLIT_COPY, 255);
                    const uint32_t expected = slotMiddle(groundId);
                    const uint32_t shown = Rgb565(SurfacePixel(probe, 0, 0));
                    wrong += shown != expected;
                    blank += shown == 0 || expected == 0;
                }
            }
        }
        EXPECT_GT(land, 20);
        EXPECT_EQ(wrong, 0) << "of " << land << " land cells";
        EXPECT_EQ(blank, 0) << "land cells drawn black, of " << land;
    }
    KZSurface::destroy(&probe);
}

} // namespace
