/*
 * Runs FrameTicker on tick counts passed in by hand, with no real clock. A ticker with a 25
 * interval fires on its first take, then only at start plus whole multiples of the interval.
 * waitTime gives the distance to the next of those points.
 */
#include "platform/FrameTicker.h"

#include <gtest/gtest.h>

namespace
{

TEST(FrameTickerTest, FiresAtOnceThenEveryInterval)
{
    FrameTicker ticker(25, 1000);
    EXPECT_EQ(ticker.waitTime(1000), 0u);
    EXPECT_TRUE(ticker.take(1000));
    EXPECT_FALSE(ticker.take(1000));
    // The next due time is 1025, so 15 remain at 1010; after the take at 1025 the next is 1050,
    // which is 20 away from 1030.
    EXPECT_EQ(ticker.waitTime(1010), 15u);
    EXPECT_FALSE(ticker.take(1024));
    EXPECT_TRUE(ticker.take(1025));
    EXPECT_EQ(ticker.waitTime(1030), 20u);
}

TEST(FrameTickerTest, ABusyFrameDropsMissedTicksAndKeepsTheGrid)
{
    const struct {
        uint32_t takenAt;
        uint32_t nextDue;
    } cases[] = {
        {1003, 1025}, // a little late: the next step of the grid
        {1025, 1050}, // exactly on time
        {1090, 1100}, // three steps missed, none made up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.takenAt);
        FrameTicker ticker(25, 1000);
        ASSERT_TRUE(ticker.take(c.takenAt));
        // The wait is measured from the late take to the next grid point, so 1090 waits only 10,
        // not a full interval.
        EXPECT_EQ(ticker.waitTime(c.takenAt), c.nextDue - c.takenAt);
        EXPECT_FALSE(ticker.take(c.nextDue - 1));
        EXPECT_TRUE(ticker.take(c.nextDue));
    }
}

TEST(FrameTickerTest, RunsAcrossTheTickCountsWrap)
{
    FrameTicker ticker(25, 0xFFFFFFF0u);
    ASSERT_TRUE(ticker.take(0xFFFFFFF0u));
    // The next due time is 0xFFFFFFF0 + 25, which wraps to 9; from 0xFFFFFFFF that is 10 ticks
    // away.
    EXPECT_EQ(ticker.waitTime(0xFFFFFFFFu), 10u);
    EXPECT_FALSE(ticker.take(8));
    EXPECT_TRUE(ticker.take(9));
}

} // namespace
