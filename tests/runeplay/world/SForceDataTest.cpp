/*
 * Tests for SForceData, which holds gravities and winds by id and answers per-id queries.
 * Gravities of one id add up component by component. A wind's push takes the sign of its force on
 * either side of its point, shrinks with distance and stays finite for far points. getMoveOffset
 * returns a cosine or a sine by move type. With nothing added, every query gives 0.
 */
#include "runeplay/world/SForceData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Builds one gravity record; passed as a unique_ptr, so SForceData owns it once added.
std::unique_ptr<SGravityData> Gravity(int32_t id, int32_t ax, int32_t ay)
{
    auto g = std::make_unique<SGravityData>();
    g->id = id;
    g->ax = ax;
    g->ay = ay;
    return g;
}

std::unique_ptr<SWindData> Wind(int32_t id, int32_t force, int32_t x, int32_t y)
{
    auto w = std::make_unique<SWindData>();
    w->id = id;
    w->force = force;
    w->pointX = x;
    w->pointY = y;
    return w;
}

TEST(SForceDataTest, WithoutForcesEveryQueryIsZero)
{
    SForceData forces;
    // Any id, negative ones included, gives 0 when nothing has been added.
    for (int32_t id : {0, 3, -1}) {
        EXPECT_EQ(forces.getGravityX(id), 0);
        EXPECT_EQ(forces.getGravityY(id), 0);
        EXPECT_EQ(forces.getWindX(12.5f, -3.0f, id), 0.0f);
        EXPECT_EQ(forces.getWindY(12.5f, -3.0f, id), 0.0f);
    }
}

TEST(SForceDataTest, GravitiesOfAnIdAddUp)
{
    SForceData forces;
    forces.addGravity(Gravity(3, 5, 1));
    forces.addGravity(Gravity(3, -2, 7));
    forces.addGravity(Gravity(4, 100, 100));
    // Id 3: 5 + -2 = 3 and 1 + 7 = 8; id 4's gravity is not mixed in.
    EXPECT_EQ(forces.getGravityX(3), 3);
    EXPECT_EQ(forces.getGravityY(3), 8);
    EXPECT_EQ(forces.getGravityX(5), 0);
}

TEST(SForceDataTest, WindPushesByTheSignOfItsForceOnBothSides)
{
    SForceData forces;
    forces.addWind(Wind(1, 100, 0, 0));
    // Force 100 at 10 pixels gives 0.1 on both the right and the left, so the sign comes from the
    // force, not from the side.
    EXPECT_FLOAT_EQ(forces.getWindX(10.0f, 0.0f, 1), 0.1f);
    EXPECT_FLOAT_EQ(forces.getWindX(-10.0f, 0.0f, 1), 0.1f);
    // No vertical push level with the point, none at the point itself, and none for another id.
    EXPECT_EQ(forces.getWindY(10.0f, 0.0f, 1), 0.0f);
    EXPECT_EQ(forces.getWindX(0.0f, 0.0f, 1), 0.0f);
    EXPECT_EQ(forces.getWindX(10.0f, 0.0f, 2), 0.0f);
}

TEST(SForceDataTest, FarParticlesGetAFinitePushWithoutOverflow)
{
    // 1000 pixels are 100000 hundredths: their square needs more than 32 bits.
    SForceData forces;
    forces.addWind(Wind(1, 100, 0, 0));
    // Ten times the distance of the previous case gives a tenth of the push.
    EXPECT_NEAR(forces.getWindX(1000.0f, 0.0f, 1), 0.001f, 1e-7f);
    EXPECT_GT(forces.getWindY(0.0f, -5000.0f, 1), 0.0f);
    // 3e9 is far beyond int32 range, yet the push must be finite and not negative.
    const float huge = forces.getWindX(3.0e9f, 0.0f, 1);
    EXPECT_TRUE(std::isfinite(huge));
    EXPECT_GE(huge, 0.0f);
}

TEST(SForceDataTest, MoveOffsetIsTheCosineOrSine)
{
    SForceData forces;
    // Type 1 gives the cosine and type 2 the sine; any other type, here 0, gives 0.
    EXPECT_FLOAT_EQ(forces.getMoveOffset(1, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(forces.getMoveOffset(2, 0.0f), 0.0f);
    EXPECT_NEAR(forces.getMoveOffset(2, 1.5707964f), 1.0f, 1e-6f);
    EXPECT_EQ(forces.getMoveOffset(0, 0.7f), 0.0f);
}

} // namespace
