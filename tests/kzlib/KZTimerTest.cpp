/*
 * Checks KZTimer against the test platform's millisecond tick count: start stores the current tick
 * in low and zeroes high, and elapsed turns the ticks counted since then into seconds.
 */
#include "kzlib/KZTimer.h"

#include <gtest/gtest.h>

#include <array>
#include <ctime>

#include "tests/support/TestPlatform.h"

TEST(KZTimerTest, ElapsedSecondsFromTheTickCount)
{
    TestPlatform platform;
    EXPECT_EQ(KZTimer::init(), 1);
    struct Case {
        uint32_t startTick;
        uint32_t advance;
        float seconds;
    };
    // In the wrap case 0xFFFFFF00 plus 0x200 passes 2^32, and the 512 ticks still give 0.512 s, so
    // elapsed counts modulo 2^32; the last case spans 2^31 ticks.
    const std::array<Case, 4> cases{{
        {1000, 0, 0.0f},
        {1000, 1500, 1.5f},
        {0xFFFFFF00u, 0x200, 0.512f}, // across the wrap of the tick count
        {0x7FFFFFF0u, 0x80000000u, 2147483.648f},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startTick);
        platform.clock().set(c.startTick);
        KZTimer timer;
        // A leftover value in high shows that start clears it.
        timer.high = 77;
        EXPECT_EQ(KZTimer::start(timer), 0);
        EXPECT_EQ(timer.high, 0u);
        EXPECT_EQ(timer.low, c.startTick);
        platform.clock().advance(c.advance);
        EXPECT_FLOAT_EQ(KZTimer::elapsed(timer), c.seconds);
    }
}

TEST(KZTimerTest, RestartingStartsAgain)
{
    TestPlatform platform;
    KZTimer timer;
    KZTimer::start(timer);
    platform.clock().advance(250);
    KZTimer::start(timer);
    platform.clock().advance(100);
    EXPECT_FLOAT_EQ(KZTimer::elapsed(timer), 0.1f);
}

TEST(KZTimerTest, DaysSince2000)
{
    std::time_t now = std::time(nullptr);
    // The lower bound comes from the C library clock; one day more is allowed because the two
    // readings can fall on either side of a day boundary.
    int expectedLow = static_cast<int>((now - 946684800) / 86400);
    int16_t days = KZTimer::daysSince2000();
    EXPECT_GE(days, expectedLow);
    EXPECT_LE(days, expectedLow + 1);
    EXPECT_GT(days, 8000); // later than 2021
}
