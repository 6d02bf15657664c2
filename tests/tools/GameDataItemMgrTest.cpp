// Checks the shipped item data of survival play: every level describes every
// kind, the percentages fit, and the levels go from generous to sparse. One
// of the few tests that read data/.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TestFS.h"
#include "tests/tools/GenTestSupport.h"

namespace
{

TEST(GameDataItemMgrTest, EveryLevelDescribesEveryKindAndTheLevelsThinOut)
{
    TestFS folder;
    KZLog::reset();
    folder.fs().mountLocal("/", (GenTest::SourceDir() / "data").string() + "/", false);
    ReportCapture reports;
    KZPropertySet items("/res/const/itemMgr.kzc", "");

    const int levels = items.getInt("totalLevel");
    ASSERT_GE(levels, 2);
    for (int kind = 0; kind <= 10; ++kind)
        items.getBool("1." + std::to_string(kind) + "itemUse");
    EXPECT_FALSE(items.getBool("1.0itemUse")) << "kind 0 is no item";

    std::vector<int> itemsPerLevel, sbookies, blocks;
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE(level);
        const std::string l = std::to_string(level);
        const int total = items.getInt(l + ".total");
        EXPECT_GT(total, 0);
        int percents = 0;
        int count = 0;
        for (int kind = 0; kind <= 10; ++kind) {
            const int percent = items.getInt("1." + std::to_string(kind) + "." + l + "PopItem");
            EXPECT_TRUE(percent >= 0 && percent <= 100) << "kind " << kind;
            percents += percent;
            count += total * percent / 100;
        }
        EXPECT_LE(percents, 100);
        itemsPerLevel.push_back(count);
        sbookies.push_back(items.getInt(l + ".sbooky"));
        blocks.push_back(items.getInt(l + ".block"));
        // A new stretch is at least 12 columns of 13 rows: far more cells than things.
        EXPECT_LT(count + sbookies.back() + blocks.back(), 12 * 13 / 4);
    }
    EXPECT_TRUE(reports.texts().empty()) << reports.texts().front();
    for (size_t level = 1; level < itemsPerLevel.size(); ++level) {
        SCOPED_TRACE(level);
        EXPECT_LE(itemsPerLevel[level], itemsPerLevel[level - 1]);
        EXPECT_LE(blocks[level], blocks[level - 1]);
        EXPECT_GE(sbookies[level], sbookies[level - 1]);
        EXPECT_GE(sbookies[level], 0);
    }
    EXPECT_GE(itemsPerLevel.front(), 3 * itemsPerLevel.back());
    EXPECT_GT(itemsPerLevel.back(), 0);
}

} // namespace
