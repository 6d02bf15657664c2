/*
 * Tests SItemMgr, which reads per-level item settings from res/const/itemMgr.kzc. It picks pop-up
 * item kinds at random by their weights, and it scatters items, Sbookies and block islands over a
 * stretch of map columns through the callbacks of a Placement. The fixture writes the constants
 * and sets g_const before any manager is made. load() writes the item file and then builds a
 * manager, so each manager reads exactly that text. placement() stands in for the map: it records
 * each pop and block and counts every fit check, so the tests can compare counts and positions.
 */
#include "runeplay/core/SItemMgr.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "kzlib/KZLog.h"
#include "kzlib/KZRandom.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SItemKinds.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

class SItemMgrTest : public ::testing::Test
{
  protected:
    SItemMgrTest()
    {
        KZLog::reset();
        // The constants are written and g_const is set in the constructor, before load() builds
        // any manager.
        files.dir().write("res/const/constants.kzc", "capHeight=16;\nwordBarCount=10;\n");
        constants = std::make_unique<SConstants>();
        g_const = constants.get();
    }
    ~SItemMgrTest() override { g_const = nullptr; }

    std::unique_ptr<SItemMgr> load(const std::string& data)
    {
        files.dir().write("res/const/itemMgr.kzc", data);
        return std::make_unique<SItemMgr>();
    }

    // A map that takes every cell that fits and records what it got.
    struct Pop {
        int32_t x, y, kind;
    };
    struct Block {
        int32_t x, y;
    };
    // The map's fit check must be called with type 1 and id 2, and block islands with type 0 and
    // id 1. checks counts every fit check, so a search that never ends shows up as a huge count.
    // Items count as unlocked only when unlocked is true and the index is in range.
    SItemMgr::Placement placement(std::function<bool(int32_t, int32_t)> fits, bool unlocked)
    {
        SItemMgr::Placement p;
        p.canPlaceEntity = [this, fits](int32_t x, int32_t y, int32_t type, int32_t id) {
            ++checks;
            EXPECT_EQ(type, 1);
            EXPECT_EQ(id, 2);
            return fits(x, y);
        };
        p.popUpItem = [this](int32_t x, int32_t y, int32_t kind) {
            pops.push_back({x, y, kind});
            return true;
        };
        p.placeBlockIsland = [this, fits](int32_t x, int32_t y, int32_t type, int32_t id) {
            EXPECT_EQ(type, 0);
            EXPECT_EQ(id, 1);
            if (!fits(x, y))
                return false;
            blocks.push_back({x, y});
            return true;
        };
        p.isItemUnlocked = [unlocked](int32_t item) { return unlocked && item >= 0 && item < U_ITEM_COUNT; };
        return p;
    }

    // Indices 0 to 11 cover every kind placed here; Sbookies arrive as kind 11, as the expected
    // counts below show.
    std::array<int, 12> popsPerKind() const
    {
        std::array<int, 12> n{};
        for (const Pop& p : pops)
            ++n[static_cast<size_t>(p.kind)];
        return n;
    }

    TestPlatform platform;
    TestFS files;
    std::unique_ptr<SConstants> constants;
    std::vector<Pop> pops;
    std::vector<Block> blocks;
    int checks = 0;
};

// Three levels; kinds 1 to 10 may pop up, kind 0 may not.
const std::string LEVELS = "totalLevel=3;\n"
                           "1.0itemUse=0;\n1.1itemUse=1;\n1.2itemUse=1;\n1.3itemUse=1;\n1.4itemUse=1;\n"
                           "1.5itemUse=1;\n1.6itemUse=1;\n1.7itemUse=1;\n1.8itemUse=1;\n1.9itemUse=1;\n"
                           "1.10itemUse=1;\n"
                           // level 0: word fields and usable items, kind 0 heavy but never usable
                           "0.total=20;\n1.0.0PopItem=100;\n1.1.0PopItem=40;\n1.5.0PopItem=5;\n1.6.0PopItem=20;\n"
                           "1.7.0PopItem=10;\n1.8.0PopItem=10;\n1.10.0PopItem=15;\n0.sbooky=1;\n0.block=3;\n"
                           // level 1: nothing at all
                           "1.total=0;\n1.sbooky=0;\n1.block=0;\n"
                           // level 2: coins only
                           "2.total=4;\n1.5.2PopItem=100;\n2.sbooky=5;\n2.block=0;\n";

// Only the usable kinds have weight at level 0: kind 1 at 40, kind 6 at 20, kind 10 at 15, kinds 7
// and 8 at 10, and kind 5 at 5. Over 2000 picks the counts follow that order.
TEST_F(SItemMgrTest, PopUpKindsFollowTheLevelsWeights)
{
    auto mgr = load(LEVELS);
    KZRandom::seed(1234);
    std::array<int, 12> chosen{};
    int none = 0;
    for (int i = 0; i < 2000; ++i) {
        const int32_t kind = mgr->pickPopItem(1, 0);
        if (kind < 0)
            ++none;
        else
            ++chosen[static_cast<size_t>(kind)];
    }
    EXPECT_EQ(chosen[0], 0); // not usable, whatever its weight
    for (size_t k : {2u, 3u, 4u, 9u})
        EXPECT_EQ(chosen[k], 0) << "kind " << k << " has no weight";
    EXPECT_GT(chosen[1], chosen[6]);
    EXPECT_GT(chosen[6], chosen[7]);
    EXPECT_GT(chosen[7], chosen[5]);
    EXPECT_GT(chosen[5], 0);
    // A pick may come back as -1; fewer than 20 in 2000 allows at most 1%.
    EXPECT_LT(none, 20);

    // The same seed gives the same choices.
    std::vector<int32_t> first, second;
    KZRandom::seed(77);
    for (int i = 0; i < 50; ++i)
        first.push_back(mgr->pickPopItem(1, 0));
    KZRandom::seed(77);
    for (int i = 0; i < 50; ++i)
        second.push_back(mgr->pickPopItem(1, 0));
    EXPECT_EQ(first, second);
}

TEST_F(SItemMgrTest, PopUpLevelIsKeptWithinTheDescribedLevels)
{
    auto mgr = load(LEVELS);
    KZRandom::seed(5);
    const struct {
        int32_t level;
        int32_t kind;
    } cases[] = {{2, 5}, {3, 5}, {1000, 5}, {1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(mgr->pickPopItem(1, c.level), c.kind);
    }
    // Below 0 the first level applies: its kinds, never the coins-only mix of the last.
    int coins = 0;
    for (int i = 0; i < 50; ++i) {
        const int32_t kind = mgr->pickPopItem(1, -4);
        EXPECT_NE(kind, 0);
        coins += kind == 5;
    }
    // Fewer than 50 coins in 50 picks shows that level 0's mix applied, not level 2's coins.
    EXPECT_LT(coins, 50);
}

TEST_F(SItemMgrTest, MissingOrNegativeWeightsEndTheChoice)
{
    // Two usable kinds without weights once made the passes go on for ever.
    ReportCapture reports;
    // Kind 3's weight of -5 is reported and counted as 0, which leaves no weighted kind, so the
    // pick is -1.
    auto mgr = load("totalLevel=1;\n1.1itemUse=1;\n1.2itemUse=1;\n1.3itemUse=1;\n1.3.0PopItem=-5;\n");
    EXPECT_EQ(mgr->pickPopItem(1, 0), -1);
    EXPECT_TRUE(reports.contains("1.3.0PopItem: -5 taken as 0"));
    // Only kind 4 has a weight, so every pick must be 4.
    mgr = load("totalLevel=1;\n1.1itemUse=1;\n1.2itemUse=1;\n1.4itemUse=1;\n1.4.0PopItem=30;\n");
    KZRandom::seed(9);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(mgr->pickPopItem(1, 0), 4);
    // No file: nothing pops up, and the choice still ends.
    mgr = load("");
    EXPECT_EQ(mgr->pickPopItem(1, 3), -1);
}

TEST_F(SItemMgrTest, ANewStretchGetsTheLevelsItemsSbookiesAndBlocks)
{
    auto mgr = load(LEVELS);
    KZRandom::seed(31);
    // The stretch covers columns 30 to 41; the end column 42 is excluded.
    mgr->placeLevelItems(30, 42, 0, placement([](int32_t, int32_t) { return true; }, true));
    const auto n = popsPerKind();
    // 20 x percent / 100 per kind; kind 0 is scattered too (the map picks it).
    const std::array<int, 12> expected = {20, 8, 0, 0, 0, 1, 4, 2, 2, 0, 3, 1};
    EXPECT_EQ(n, expected);
    ASSERT_EQ(blocks.size(), 3u);
    for (const Block& b : blocks)
        EXPECT_TRUE(b.x >= 30 && b.x < 42) << b.x;
    for (const Pop& p : pops) {
        EXPECT_TRUE(p.x >= 30 && p.x < 42) << p.x;
        // Pops land only on rows 2 to 14, 13 rows in all.
        EXPECT_TRUE(p.y >= 2 && p.y <= 14) << p.y;
    }
    EXPECT_EQ(mgr->getLevelItemCount(0, 1), 8);
    // Kind 11 reads 0 here even though the Sbooky above popped as kind 11.
    EXPECT_EQ(mgr->getLevelItemCount(0, 11), 0);
}

TEST_F(SItemMgrTest, LockedItemsStayOffTheMapAndOnlyFittingCellsAreUsed)
{
    auto mgr = load(LEVELS);
    KZRandom::seed(8);
    // With items locked, kinds 6, 7, 8 and 10 are left out, while kinds 0, 1 and 5 and the Sbooky
    // still come. The map never marks a cell as taken, so all 30 pops fit on its 10 cells of even
    // columns at row 5.
    mgr->placeLevelItems(0, 20, 0, placement([](int32_t x, int32_t y) { return x % 2 == 0 && y == 5; }, false));
    const auto n = popsPerKind();
    const std::array<int, 12> expected = {20, 8, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(n, expected);
    for (const Pop& p : pops) {
        EXPECT_EQ(p.x % 2, 0);
        EXPECT_EQ(p.y, 5);
    }
    EXPECT_EQ(blocks.size(), 3u);

    // Levels past the last use the last: coins and Sbookies.
    pops.clear();
    blocks.clear();
    // Level 9 is past the last level, so level 2's 4 coins (20 x 100 / 100 would not apply, since
    // it has total 4) and 5 Sbookies come, with no blocks.
    mgr->placeLevelItems(0, 20, 9, placement([](int32_t, int32_t) { return true; }, false));
    const std::array<int, 12> last = {0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 5};
    EXPECT_EQ(popsPerKind(), last);
    EXPECT_TRUE(blocks.empty());
}

TEST_F(SItemMgrTest, AStretchWithoutRoomEndsTheSearch)
{
    auto mgr = load(LEVELS);
    ReportCapture reports;
    // No cell fits, so nothing is placed, a "No room for" report is made, and the bounded check
    // count shows the search stopped.
    mgr->placeLevelItems(0, 10, 0, placement([](int32_t, int32_t) { return false; }, true));
    EXPECT_TRUE(pops.empty());
    EXPECT_TRUE(blocks.empty());
    EXPECT_TRUE(reports.contains("No room for"));
    EXPECT_LT(checks, 100000);

    // No columns, or no map: nothing is tried.
    checks = 0;
    // An empty column range (10 to 10) and a Placement without callbacks both return before any
    // check.
    mgr->placeLevelItems(10, 10, 0, placement([](int32_t, int32_t) { return true; }, true));
    mgr->placeLevelItems(0, 10, 0, SItemMgr::Placement{});
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(pops.empty());

    // Counts from the file never exceed the cells of the stretch.
    mgr = load("totalLevel=1;\n0.total=0;\n0.sbooky=900;\n0.block=0;\n");
    // Two columns of 13 rows give 26 cells, so 900 Sbookies are cut to 26.
    mgr->placeLevelItems(0, 2, 0, placement([](int32_t, int32_t) { return true; }, true));
    EXPECT_EQ(pops.size(), 2u * 13u);
}

} // namespace
