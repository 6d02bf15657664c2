#include "kzlib/MTRandom.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

// Fills a standard MT19937 state the way MTRandom seeds, so the standard
// engine serves as the reference for the recurrence and the tempering.
struct MultiplySeed {
    using result_type = uint32_t;
    uint32_t seed;
    template <typename It> void generate(It begin, It end) const
    {
        uint32_t x = seed | 1u;
        for (It it = begin; it != end; ++it) {
            *it = x;
            x *= 69069u;
        }
    }
};

std::mt19937 reference(uint32_t seed)
{
    MultiplySeed seq{seed};
    return std::mt19937(seq);
}

} // namespace

TEST(MTRandomTest, MatchesTheStandardRecurrenceForSeveralStates)
{
    for (uint32_t seed : {4357u, 0u, 1u, 2u, 0xFFFFFFFFu, 123456789u}) {
        SCOPED_TRACE(seed);
        MTRandom random;
        random.seed(seed);
        std::mt19937 expected = reference(seed);
        for (int i = 0; i < 3 * MTRandom::MT_N + 5; ++i)
            ASSERT_EQ(random.draw(), expected()) << "draw " << i;
    }
}

TEST(MTRandomTest, StartsWithSeed4357AndSeedsRepeat)
{
    MTRandom fresh;
    std::mt19937 expected = reference(4357);
    EXPECT_EQ(fresh.draw(), expected());

    MTRandom a, b;
    a.seed(99);
    b.seed(98); // 98 | 1 == 99
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(a.draw(), b.draw());
}

TEST(MTRandomTest, GenerateStartsANewStateOf624Words)
{
    MTRandom a, b;
    a.seed(7);
    b.seed(7);
    for (int i = 0; i < 10; ++i)
        a.draw();
    // generate() drops what is left of the state; its result is the new state's first word.
    uint32_t first = a.generate();
    for (int i = 0; i < MTRandom::MT_N; ++i)
        b.draw();
    EXPECT_EQ(first, b.draw());
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(a.draw(), b.draw());
}
