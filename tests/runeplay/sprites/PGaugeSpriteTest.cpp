/*
 * Checks a stamina gauge sprite. It has a frame of left, middle and right pieces centred on a set
 * x. Its red fill is one pixel wide per 1000 units of stamina, and the stamina drains at a set
 * number of units per second that can speed up. Added time fills toward a target and then pauses
 * the drain, and the capacity grows toward a maximum width. The fixture sets the layout constants,
 * writes pieces in solid colours so each part can be found by its colour in a snapshot, and adds
 * gauges under the shared root, which run drives.
 */
#include "runeplay/sprites/PGaugeSprite.h"

#include <gtest/gtest.h>

#include "tests/runeplay/sprites/SpriteTestKit.h"

namespace
{

constexpr uint32_t FILL_RED = 0xFF0000;
constexpr uint32_t FREEZE_CYAN = 0x00FFFF;
constexpr uint32_t FRAME_GREY = 0x606060;

class PGaugeSpriteTest : public SpriteTest
{
  protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        // A maximum fill of 260 pixels with 10-pixel ends, centred on x 486 at y 8; each level
        // adds 100 to the drain speed.
        useConstants("gaugeMaxWidth=260;\ngaugeHeadWidth=10;\ngaugeMidPosX=486;\ngaugeMidPosY=8;\n"
                     "survival.gaugeDrainSpeedLevelAdd=100;\n");
        for (const char* piece : {"L", "Mid", "R"})
            WriteSolidAnim(files.dir(), std::string("res/gui/guiStaminaGauge") + piece, 10, 26, 1, FRAME_GREY);
        WriteSolidAnim(files.dir(), "res/gui/guiStaminaGauge", 1, 8, 1, FILL_RED);
        WriteSolidAnim(files.dir(), "res/gui/guiStaminaGaugeFreeze", 1, 8, 1, FREEZE_CYAN);
        WriteSolidAnim(files.dir(), "res/common/game/fx/fxSpark", 1, 1, 1, 0xFFFFFF);
        for (const char* name : {"tailGauge", "gaugeFx"})
            WriteEmitter(files.dir(), name,
                         {{"generateType", "0"}, {"releaseRate", "30.0"}, {"particleName.0", "fxSpark"}});
        root.show();
    }

    // An adventure gauge: 120 s, 1 s per pixel.
    PGaugeSprite* gauge(float drainSpeed = 1000.0f, float acceleration = 0.0f, int32_t accelerate = 0,
                        int32_t capacity = 120000)
    {
        PGaugeSprite* sprite =
            root.addChild(std::make_unique<PGaugeSprite>(capacity, drainSpeed, acceleration, 1000, accelerate), 0);
        sprite->show();
        return sprite;
    }

    static void run(KZSprite& tree, float seconds, int fps)
    {
        // Rounds to whole frames, so the time run differs from seconds by at most half a frame.
        const int frames = static_cast<int>(seconds * static_cast<float>(fps) + 0.5f);
        for (int frame = 0; frame < frames; ++frame)
            tree.updateTree(1.0f / static_cast<float>(fps));
    }

    // Red pixels of the fill along its middle row.
    static int32_t drawnFill(KZSprite& tree)
    {
        DrawOnBlack(tree);
        Snapshot shot;
        int32_t count = 0;
        for (int32_t x = 0; x < 640; ++x)
            count += shot.rgb(x, 20) == FILL_RED;
        return count;
    }
};

TEST_F(PGaugeSpriteTest, StandsCentredAndFullWithItsFillInTheChannel)
{
    PGaugeSprite* sprite = gauge();
    // 120 pixels of fill between two 10-pixel ends, centred on x 486.
    EXPECT_EQ(sprite->getWidth(), 140);
    EXPECT_EQ(sprite->getHeight(), 26);
    EXPECT_EQ(sprite->getX(), 416);
    EXPECT_EQ(sprite->getY(), 8);
    EXPECT_EQ(sprite->getPercent(), 100);
    EXPECT_FALSE(sprite->isEmpty());
    DrawOnBlack(root);
    Snapshot shot;
    EXPECT_EQ(shot.rgb(416, 8), FRAME_GREY);
    EXPECT_EQ(shot.rgb(425, 17), FRAME_GREY);
    EXPECT_EQ(shot.rgb(426, 17), FILL_RED);
    EXPECT_EQ(shot.rgb(545, 24), FILL_RED);
    EXPECT_EQ(shot.rgb(546, 17), FRAME_GREY);
    EXPECT_EQ(shot.rgb(426, 25), FRAME_GREY) << "the channel is 8 high";
    EXPECT_EQ(shot.rgb(555, 33), FRAME_GREY);
    EXPECT_EQ(shot.rgb(556, 20), 0u);
}

TEST_F(PGaugeSpriteTest, FillShowsTheStaminaLeftAtSeveralValues)
{
    PGaugeSprite* sprite = gauge();
    sprite->startDrain();
    const struct {
        float drainSeconds;
        int32_t pixels;
        int32_t percent;
    } steps[] = {{0.0f, 120, 100}, {30.0f, 90, 75}, {59.5f, 30, 25}, {29.8f, 0, 0}, {0.7f, 0, 0}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.pixels);
        run(root, s.drainSeconds, 100);
        EXPECT_EQ(sprite->getLevelWidth(), s.pixels);
        EXPECT_EQ(drawnFill(root), s.pixels);
        EXPECT_EQ(sprite->getPercent(), s.percent);
    }
    EXPECT_TRUE(sprite->isEmpty());
    run(root, 1.0f, 100);
    EXPECT_EQ(sprite->getCurrent(), 0);
}

TEST_F(PGaugeSpriteTest, DrainTakesTheSameStaminaAtAnyFrameRate)
{
    for (int fps : {30, 60, 100, 144}) {
        SCOPED_TRACE(fps);
        KZSprite tree;
        PGaugeSprite* sprite = tree.addChild(std::make_unique<PGaugeSprite>(120000, 1100.0f, 0.0f, 1000, 0), 0);
        sprite->startDrain();
        run(tree, 7.0f, fps);
        // 7 s at 1.1 s of stamina per second.
        EXPECT_EQ(sprite->getCurrent(), 120000 - 7700);
        EXPECT_EQ(sprite->getLevelWidth(), 112);
    }
    // A survival drain that speeds up keeps within a millisecond.
    int32_t results[3] = {};
    int i = 0;
    for (int fps : {30, 60, 100}) {
        KZSprite tree;
        PGaugeSprite* sprite = tree.addChild(std::make_unique<PGaugeSprite>(90000, 1000.0f, 5.0f, 1000, 1), 0);
        sprite->startDrain();
        run(tree, 10.0f, fps);
        results[i++] = sprite->getCurrent();
        EXPECT_NEAR(sprite->getDrainSpeed(), 1050.0f, 0.1f);
    }
    // The speed grows by 5 a second to reach 1050, so the drain over 10 s is 10000 plus 5 x 10 x
    // 10 / 2, which is 10250.
    EXPECT_NEAR(results[0], 90000 - 10250, 2);
    EXPECT_NEAR(results[1], results[0], 1);
    EXPECT_NEAR(results[2], results[0], 1);
}

TEST_F(PGaugeSpriteTest, AddedTimeFillsToTheTargetExactlyAndThenPausesTheDrain)
{
    PGaugeSprite* sprite = gauge();
    sprite->startDrain();
    run(root, 20.0f, 100);
    ASSERT_EQ(sprite->getCurrent(), 100000);

    // 15 s more at 30 frames per second: steps of 666 ms pass the target.
    sprite->addTime(15);
    EXPECT_EQ(sprite->getTarget(), 115000);
    // 115000 out of 120000 is 95.8 percent, truncated to 95.
    EXPECT_EQ(sprite->getPercent(), 95) << "the target counts at once";
    EXPECT_FLOAT_EQ(sprite->getFreezeTime(), 3.0f);
    int frames = 0;
    while (sprite->getCurrent() < sprite->getTarget() && frames < 100) {
        root.updateTree(1.0f / 30.0f);
        ++frames;
        EXPECT_LE(sprite->getCurrent(), 115000);
    }
    // 20 s of stamina per second.
    EXPECT_EQ(frames, 23);
    // Filling 15000 at 666.67 a frame takes 22.5 frames, so the 23rd step is cut and the stamina
    // lands on the target instead of passing it.
    EXPECT_EQ(sprite->getCurrent(), 115000);
    EXPECT_EQ(sprite->getLevelWidth(), 115);
    EXPECT_TRUE(sprite->isFreezeShown());
    DrawOnBlack(root);
    // x 476 lies 50 pixels into the fill, which is drawn in the freeze colour while the pause is
    // pending.
    EXPECT_EQ(TestScreen::drawn(426 + 50, 20) >> 8, FREEZE_CYAN);

    // The pause: 3 s without drain, then the drain resumes and the freeze look goes.
    run(root, 2.9f, 100);
    EXPECT_EQ(sprite->getCurrent(), 115000);
    run(root, 1.1f, 100);
    EXPECT_FALSE(sprite->isFreezeShown());
    // The pause ends 3 s after the fill, which leaves about one second of drain at 1000 a second.
    EXPECT_NEAR(sprite->getCurrent(), 114000, 100);
    EXPECT_EQ(drawnFill(root), sprite->getLevelWidth());

    // Beyond the capacity: the target stops there and the pause counts every second given.
    sprite->addTime(30);
    // About 114000 plus 30000 would pass the 120000 capacity, so the target stops at the capacity,
    // while the pause still counts all 30 s given.
    EXPECT_EQ(sprite->getTarget(), 120000);
    EXPECT_FLOAT_EQ(sprite->getFreezeTime(), 6.0f);
}

TEST_F(PGaugeSpriteTest, PauseCountsDownOnlyWhileRunningAndNeverDuringAFill)
{
    PGaugeSprite* sprite = gauge();
    sprite->addFreezeTime(2.0f);
    EXPECT_TRUE(sprite->isFreezeShown());
    run(root, 3.0f, 100);
    EXPECT_FLOAT_EQ(sprite->getFreezeTime(), 2.0f);
    sprite->startDrain();
    // The first 2 s of this run use up the pause before any stamina drains.
    run(root, 10.0f, 100);
    sprite->stopDrain();
    sprite->addTime(5);
    sprite->addFreezeTime(4.0f);
    const float before = sprite->getFreezeTime();
    sprite->startDrain();
    root.updateTree(0.01f);
    // addTime(5) set a target above the stamina, so this first update fills the gauge and leaves
    // the pause untouched.
    EXPECT_FLOAT_EQ(sprite->getFreezeTime(), before) << "filling";
    run(root, 1.0f, 100);
    EXPECT_LT(sprite->getFreezeTime(), before);
}

TEST_F(PGaugeSpriteTest, CapacityGrowsToTheTargetAndStopsAtTheMaximum)
{
    PGaugeSprite* sprite = gauge();
    sprite->startExtendFx();
    // A tenth of 260 s.
    sprite->extend(100);
    EXPECT_TRUE(sprite->isExtending());
    EXPECT_FALSE(sprite->isAtMaximum());
    run(root, 2.0f, 100);
    EXPECT_FALSE(sprite->isExtending());
    // 120000 plus a tenth of the 260000 maximum gives 146000, drawn as a 146-pixel fill between
    // two 10-pixel ends and re-centred on 486.
    EXPECT_EQ(sprite->getCapacity(), 146000);
    EXPECT_EQ(sprite->getWidth(), 166);
    EXPECT_EQ(sprite->getX(), 486 - 83);
    // The growth leaves the stamina at 120000, which is 82 percent of 146000 until refill.
    EXPECT_EQ(sprite->getPercent(), 82);
    sprite->refill();
    EXPECT_EQ(sprite->getLevelWidth(), 146);
    EXPECT_EQ(drawnFill(root), 146);

    for (int i = 0; i < 6; ++i)
        sprite->extend(100);
    // Six more tenths would reach 302000, so the target is capped at 260000 at once, and the gauge
    // reports its maximum before the growth has run.
    EXPECT_TRUE(sprite->isAtMaximum());
    run(root, 8.0f, 100);
    EXPECT_EQ(sprite->getCapacity(), 260000);
    EXPECT_EQ(sprite->getWidth(), 280);
    // At the maximum the next growth ends at once.
    sprite->extend(100);
    root.updateTree(0.01f);
    EXPECT_FALSE(sprite->isExtending());
    EXPECT_EQ(sprite->getCapacity(), 260000);
}

TEST_F(PGaugeSpriteTest, GrowthOfAGaugeBeyondTheMaximumEndsInsteadOfWaitingForEver)
{
    // 300 s is more than the largest gauge of 260 s.
    PGaugeSprite* sprite = gauge(1000.0f, 0.0f, 0, 300000);
    sprite->extend(100);
    EXPECT_TRUE(sprite->isAtMaximum());
    root.updateTree(0.01f);
    EXPECT_FALSE(sprite->isExtending());
    EXPECT_EQ(sprite->getCapacity(), 300000);
}

TEST_F(PGaugeSpriteTest, DrainSpeedRisesWithTheLevelAndOnlyWhileDraining)
{
    PGaugeSprite* sprite = gauge(1000.0f, 5.0f, 1, 90000);
    sprite->setLevel(3);
    EXPECT_FLOAT_EQ(sprite->getDrainSpeed(), 1300.0f);
    run(root, 2.0f, 100);
    EXPECT_FLOAT_EQ(sprite->getDrainSpeed(), 1300.0f) << "not running";
    sprite->startDrain();
    run(root, 2.0f, 100);
    EXPECT_NEAR(sprite->getDrainSpeed(), 1310.0f, 0.01f);
    sprite->setLevel(0);
    // Setting the level drops the speed gained while draining along with the level bonus.
    EXPECT_FLOAT_EQ(sprite->getDrainSpeed(), 1000.0f);

    PGaugeSprite* steady = gauge(1000.0f, 5.0f, 0);
    steady->startDrain();
    run(root, 2.0f, 100);
    EXPECT_FLOAT_EQ(steady->getDrainSpeed(), 1000.0f);
}

} // namespace
