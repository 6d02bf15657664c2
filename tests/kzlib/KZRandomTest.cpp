/*
 * Tests KZRandom, which draws from the shared generator g_mtRandom. Copying that generator lets a
 * test predict the coming words and check how many draws each call made. next takes the magnitude
 * of a drawn word modulo the magnitude of its bound. range is inclusive across the full int32
 * span, and vary moves a value by a whole percentage. seed repeats sequences; given -1, it seeds
 * from the clock and returns the value used.
 */
#include "kzlib/KZRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <set>

#include "kzlib/MTRandom.h"

namespace
{

// Words the generator would give next, without disturbing it.
MTRandom copyOfGenerator()
{
    // Returning by value copies the generator state, so drawing from the copy leaves g_mtRandom
    // where it was.
    return g_mtRandom;
}

} // namespace

TEST(KZRandomTest, NextStaysBelowTheMagnitudeAndZeroDrawsNothing)
{
    KZRandom::seed(5);
    MTRandom before = copyOfGenerator();
    EXPECT_EQ(KZRandom::next(0), 0);
    // Comparing the next word of both generators shows how many draws the call consumed.
    EXPECT_EQ(g_mtRandom.draw(), before.draw()); // next(0) drew nothing

    before = copyOfGenerator();
    EXPECT_EQ(KZRandom::next(1), 0);
    before.draw();
    EXPECT_EQ(g_mtRandom.draw(), before.draw()); // next(1) drew one

    std::set<int32_t> seen;
    for (int i = 0; i < 500; ++i) {
        // A negative bound uses its magnitude, so -5 gives 0 to 4, and all five values appear
        // within 500 calls.
        int32_t value = KZRandom::next(-5);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 4);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 5u);
    for (int i = 0; i < 200; ++i) {
        // Even the most negative bound must give non-negative results.
        ASSERT_GE(KZRandom::next(INT32_MIN), 0);
        ASSERT_GE(KZRandom::next(INT32_MAX), 0);
    }
}

TEST(KZRandomTest, NextFollowsTheDrawnWord)
{
    KZRandom::seed(11);
    MTRandom copy = copyOfGenerator();
    for (int i = 0; i < 100; ++i) {
        int32_t word = static_cast<int32_t>(copy.draw());
        // The magnitude is taken in 64 bits because negating INT32_MIN overflows a 32-bit int; for
        // a word of -1234 the expected result is 234.
        int64_t magnitude = word < 0 ? -int64_t(word) : word;
        ASSERT_EQ(KZRandom::next(1000), magnitude % 1000);
    }
}

TEST(KZRandomTest, RangeIsInclusiveAndSafeForTheFullIntRange)
{
    KZRandom::seed(3);
    MTRandom before = copyOfGenerator();
    // Even a one-value range consumes one draw.
    EXPECT_EQ(KZRandom::range(3, 3), 3);
    before.draw();
    EXPECT_EQ(g_mtRandom.draw(), before.draw());

    struct Case {
        int32_t low;
        int32_t high;
    };
    const std::array<Case, 5> cases{
        {{-10, 10}, {INT32_MIN, INT32_MAX}, {INT32_MIN, 0}, {0, INT32_MAX}, {INT32_MAX - 3, INT32_MAX}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        int32_t lowest = INT32_MAX, highest = INT32_MIN;
        for (int i = 0; i < 4000; ++i) {
            int32_t value = KZRandom::range(c.low, c.high);
            ASSERT_GE(value, c.low);
            ASSERT_LE(value, c.high);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // Both ends of the range are reached or approached.
        EXPECT_LT(int64_t(lowest) - c.low, (int64_t(c.high) - c.low) / 100 + 1);
        // The allowance is span/100 + 1, so for -10 to 10 both exact ends must appear, while the
        // full int32 span allows about 43 million of slack.
        EXPECT_LT(int64_t(c.high) - highest, (int64_t(c.high) - c.low) / 100 + 1);
    }

    before = copyOfGenerator();
    // A reversed range returns its low argument without drawing.
    EXPECT_EQ(KZRandom::range(5, 4), 5);
    EXPECT_EQ(g_mtRandom.draw(), before.draw());
}

TEST(KZRandomTest, VaryChangesByAWholePercentage)
{
    KZRandom::seed(8);
    // For 200 at 10, results run from 180 to 218 in steps of 2, which is 1% of 200, giving exactly
    // 20 values from -10% up to +9%.
    EXPECT_EQ(KZRandom::vary(200, 0), 200);
    std::set<int32_t> seen;
    for (int i = 0; i < 3000; ++i) {
        int32_t value = KZRandom::vary(200, 10);
        ASSERT_GE(value, 180);
        ASSERT_LE(value, 218);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_TRUE(seen.count(180) && seen.count(218));

    for (int i = 0; i < 100; ++i) {
        // The float form follows the same rule: 50 at 20 gives 40 up to 59.5, which is +19%.
        float value = KZRandom::varyFloat(50.0f, 20);
        ASSERT_GE(value, 40.0f);
        ASSERT_LE(value, 59.5f);
    }
    EXPECT_FLOAT_EQ(KZRandom::varyFloat(2.5f, 0), 2.5f);
    // Extreme inputs stay defined.
    KZRandom::vary(INT32_MAX, INT32_MAX);
    KZRandom::vary(INT32_MIN, 50);
}

TEST(KZRandomTest, SeedingRepeatsTheSequenceAndMinusOneTakesTheClock)
{
    KZRandom::seed(42);
    std::array<int32_t, 20> first;
    for (int32_t& value : first)
        value = KZRandom::next(1000000);
    // seed returns the seed it used, and reseeding restarts the same sequence.
    EXPECT_EQ(KZRandom::seed(42), 42);
    for (int32_t value : first)
        ASSERT_EQ(KZRandom::next(1000000), value);

    std::time_t before = std::time(nullptr);
    // -1 takes the current time, so the returned seed lies between clock readings taken before and
    // after.
    int32_t used = KZRandom::seed(-1);
    std::time_t after = std::time(nullptr);
    EXPECT_GE(used, static_cast<int32_t>(before));
    EXPECT_LE(used, static_cast<int32_t>(after));
}
