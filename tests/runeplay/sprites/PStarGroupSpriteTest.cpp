/*
 * Tests a group of STAR_GROUP_COUNT star animations, each placed by the starNX and starNY
 * constants and playing from the start. Over time the group stops and starts single stars, and
 * stopAll halts every one of them.
 */
#include "runeplay/sprites/PStarGroupSprite.h"

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "tests/runeplay/sprites/SpriteTestKit.h"

namespace
{

class PStarGroupSpriteTest : public SpriteTest
{
};

TEST_F(PStarGroupSpriteTest, TenStarsStandWhereTheConstantsSayAndTwinkle)
{
    std::string lines;
    // Star i stands at (10 + 60i, 400 - 30i), so each star has a point of its own.
    for (int i = 0; i < STAR_GROUP_COUNT; ++i)
        lines += "star" + std::to_string(i) + "X=" + std::to_string(10 + 60 * i) + ";\nstar" + std::to_string(i) +
                 "Y=" + std::to_string(400 - 30 * i) + ";\n";
    useConstants(lines);
    // An 8 x 8 yellow picture of 4 frames with frameDelay 50, so a playing star has frames to step
    // through.
    WriteSolidAnim(files.dir(), "res/pics/guiHiScoresStar", 8, 8, 4, 0xFFFF00, "frameDelay=50;\n");
    PStarGroupSprite stars;
    stars.show();
    for (int i = 0; i < STAR_GROUP_COUNT; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(stars.getStar(i), nullptr);
        EXPECT_EQ(stars.getStar(i)->getX(), 10 + 60 * i);
        EXPECT_EQ(stars.getStar(i)->getY(), 400 - 30 * i);
        EXPECT_TRUE(stars.getStar(i)->isPlaying());
    }
    DrawOnBlack(stars);
    // (13, 403) lies inside star 0's 8 x 8 picture at (10, 400).
    EXPECT_EQ(TestScreen::drawn(13, 403) >> 8, 0xFFFF00u);

    // Every half second at most one star stops and at most one starts.
    int changes = 0;
    for (int step = 0; step < 200; ++step) {
        int playingBefore = 0;
        for (int i = 0; i < STAR_GROUP_COUNT; ++i)
            playingBefore += stars.getStar(i)->isPlaying();
        // 51 updates of 0.01 s make 0.51 s, just past one half-second period.
        for (int frame = 0; frame < 51; ++frame)
            stars.updateTree(0.01f);
        int playingAfter = 0;
        for (int i = 0; i < STAR_GROUP_COUNT; ++i)
            playingAfter += stars.getStar(i)->isPlaying();
        EXPECT_LE(std::abs(playingAfter - playingBefore), 1);
        changes += playingAfter != playingBefore;
    }
    // Over 200 periods the number of playing stars must change at least once.
    EXPECT_GT(changes, 0);

    stars.stopAll();
    for (int i = 0; i < STAR_GROUP_COUNT; ++i)
        EXPECT_FALSE(stars.getStar(i)->isPlaying());
}

} // namespace
