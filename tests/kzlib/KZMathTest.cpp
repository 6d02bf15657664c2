/*
 * Checks KZMath against fixed expectations. approxDistance is an integer estimate that ignores
 * signs and can exceed the true length: 3,4 gives 6 and 10,10 gives 13. It gives INT32_MAX for the
 * most negative inputs. min returns the smaller value.
 */
#include "kzlib/KZMath.h"

#include <gtest/gtest.h>

#include <array>

TEST(KZMathTest, ApproxDistance)
{
    struct Case {
        int32_t dx, dy, distance;
    };
    const std::array<Case, 8> cases{{
        {-3, 0, 3},
        {0, 7, 7},
        {10, 10, 13},
        {16, 16, 21},
        {-16, 16, 21},
        {3, 4, 6},
        {0, 0, 0},
        {INT32_MIN, INT32_MIN, INT32_MAX},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(KZMath::approxDistance(c.dx, c.dy), c.distance);
    }
}

TEST(KZMathTest, Min)
{
    EXPECT_EQ(KZMath::min(3, 5), 3);
    EXPECT_EQ(KZMath::min(5, 3), 3);
    EXPECT_EQ(KZMath::min(-1, -1), -1);
}
