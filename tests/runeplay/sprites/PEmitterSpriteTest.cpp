#include "runeplay/sprites/PEmitterSprite.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <vector>

#include "kzlib/KZAnimSprite.h"
#include "runeplay/sprites/PParticleSprite.h"
#include "tests/runeplay/sprites/SpriteTestKit.h"

namespace
{

class PEmitterSpriteTest : public SpriteTest
{
  protected:
    // An emitter of the description, a child of root.
    PEmitterSprite* emit(const std::map<std::string, std::string>& changes, const std::string& name = "fx")
    {
        WriteEmitter(files.dir(), name, changes);
        SEmitterData description;
        EXPECT_TRUE(description.read("/res/common/game/fx/" + name + ".kfx"));
        auto emitter = std::make_unique<PEmitterSprite>(&description);
        emitter->show();
        return root.addChild(std::move(emitter), 0);
    }
};

TEST_F(PEmitterSpriteTest, BurstReleasesItsCountAtOnceAndTheEmitterGoesWhenItsParticlesAre)
{
    // Five particles of 0.5 s, no repeat, a delay of 0.2 s.
    PEmitterSprite* emitter = emit({{"particleCount", "5"}, {"radius", "50"}, {"repeatDelay", "0.2"}});
    root.updateTree(0.01f);
    EXPECT_EQ(emitter->getChildCount(), 5u);
    for (int frame = 0; frame < 45; ++frame)
        root.updateTree(0.01f);
    EXPECT_EQ(root.getChildCount(), 1u);
    EXPECT_EQ(emitter->getChildCount(), 5u) << "nothing more is released";
    // The particles end after 0.5 s; the emitter kills itself in the next
    // frame and is deleted by its parent in the one after.
    for (int frame = 0; frame < 10 && root.getChildCount() > 0; ++frame)
        root.updateTree(0.01f);
    EXPECT_EQ(root.getChildCount(), 0u);
}

TEST_F(PEmitterSpriteTest, RepeatedBurstsStartNoSoonerThanTheirDelay)
{
    // Three bursts of four, 0.5 s apart; particles live 10 s.
    PEmitterSprite* emitter =
        emit({{"particleCount", "4"}, {"repeatCount", "2"}, {"repeatDelay", "0.5"}, {"radius", "1000"}});
    const struct {
        float until;
        size_t count;
    } timeline[] = {{0.05f, 4}, {0.49f, 4}, {0.56f, 8}, {1.0f, 8}, {1.1f, 12}, {3.0f, 12}};
    float time = 0.0f;
    for (const auto& t : timeline) {
        while (time < t.until) {
            root.updateTree(0.01f);
            time += 0.01f;
        }
        SCOPED_TRACE(t.until);
        EXPECT_EQ(emitter->getChildCount(), t.count);
    }
}

TEST_F(PEmitterSpriteTest, StreamCarriesTheFractionOfAParticleFromFrameToFrame)
{
    // 10 per second at 0.03 s frames: three particles in every ten frames.
    PEmitterSprite* emitter =
        emit({{"generateType", "0"}, {"releaseRate", "10.0"}, {"particleCount", "-1"}, {"radius", "100000"}});
    size_t before = 0;
    for (int block = 1; block <= 10; ++block) {
        for (int frame = 0; frame < 10; ++frame)
            root.updateTree(0.03f);
        const size_t count = emitter->getChildCount();
        // Float sums of 0.3 fall a hair short of whole numbers at times.
        EXPECT_GE(count - before, 2u);
        EXPECT_LE(count - before, 4u);
        EXPECT_NEAR(static_cast<double>(count), 3.0 * block, 1.0);
        before = count;
    }
}

TEST_F(PEmitterSpriteTest, ParticleCountsOverTimeOfALimitedStream)
{
    // 20 particles at 40 per second, each living 0.25 s: the count rises for
    // half a second, then falls to nothing and the emitter goes.
    PEmitterSprite* emitter =
        emit({{"generateType", "0"}, {"releaseRate", "40.0"}, {"particleCount", "20"}, {"radius", "25"}});
    std::vector<size_t> counts;
    for (int frame = 0; frame < 100 && root.getChildCount() > 0; ++frame) {
        root.updateTree(0.01f);
        if (frame % 10 == 9)
            counts.push_back(emitter->getChildCount());
    }
    ASSERT_GE(counts.size(), 7u);
    EXPECT_NEAR(counts[0], 4u, 1);  // 0.1 s
    EXPECT_NEAR(counts[1], 8u, 1);  // 0.2 s
    EXPECT_NEAR(counts[2], 10u, 1); // 0.3 s: the first ones end after 0.25 s
    EXPECT_NEAR(counts[4], 10u, 1); // 0.5 s
    EXPECT_LE(counts[6], 2u);       // 0.7 s: the last ones leave
    EXPECT_EQ(root.getChildCount(), 0u);
}

TEST_F(PEmitterSpriteTest, DescriptionsThatWouldNeverEndAreBounded)
{
    const struct {
        const char* what;
        std::map<std::string, std::string> keys;
        size_t maxAfterOneSecond;
    } cases[] = {
        // A negative rate with no limit releases nothing (it used to release for ever in one frame).
        {"negative rate", {{"generateType", "0"}, {"releaseRate", "-5.0"}, {"particleCount", "-1"}}, 0},
        // A burst without a count streams at its rate.
        {"burst of -1",
         {{"generateType", "1"}, {"releaseRate", "20.0"}, {"particleCount", "-1"}, {"radius", "10000"}},
         20},
        // A burst far beyond any screen goes out over several frames.
        {"huge burst", {{"particleCount", "100000"}, {"radius", "10000"}}, 100 * EMITTER_MAX_RELEASE_PER_FRAME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PEmitterSprite* emitter = emit(c.keys, std::string("fx") + std::to_string(&c - cases));
        root.updateTree(0.01f);
        EXPECT_LE(emitter->getChildCount(), static_cast<size_t>(EMITTER_MAX_RELEASE_PER_FRAME));
        for (int frame = 0; frame < 99; ++frame)
            root.updateTree(0.01f);
        EXPECT_LE(emitter->getChildCount(), c.maxAfterOneSecond);
        if (c.maxAfterOneSecond > 0) {
            EXPECT_GE(emitter->getChildCount(), c.maxAfterOneSecond - 1);
        }
        emitter->kill();
        root.updateTree(0.01f);
    }
}

TEST_F(PEmitterSpriteTest, ZeroSpeedParticlesEndAtOnceInsteadOfLivingForEver)
{
    PEmitterSprite* emitter = emit({{"velocityGen", "0"}, {"particleCount", "3"}, {"repeatDelay", "5.0"}});
    root.updateTree(0.01f);
    root.updateTree(0.01f);
    EXPECT_EQ(emitter->getChildCount(), 0u);
}

TEST_F(PEmitterSpriteTest, StoppedEmitterKeepsItsTimeAndNeverRemovesItself)
{
    PEmitterSprite* emitter = emit({{"particleCount", "2"}, {"radius", "1"}});
    emitter->stopEmitting();
    for (int frame = 0; frame < 100; ++frame)
        root.updateTree(0.01f);
    EXPECT_EQ(root.getChildCount(), 1u);
    EXPECT_EQ(emitter->getChildCount(), 0u) << "nothing released while stopped";
    emitter->startEmitting();
    root.updateTree(0.01f);
    EXPECT_EQ(emitter->getChildCount(), 2u);
}

TEST_F(PEmitterSpriteTest, ShapeTwoPutsTheBurstOnEveryEdgeOfItsRectangle)
{
    WriteSolidAnim(files.dir(), "res/common/game/fx/dot", 1, 1, 1, 0xFFFFFF);
    // A 40 x 20 rectangle at (100, 100); eight particles that barely move.
    emit({{"particleCount", "8"},
          {"shape", "2"},
          {"emitterWidth", "40"},
          {"emitterHeight", "20"},
          {"emitterPosX", "100"},
          {"emitterPosY", "100"},
          {"velocityGen", "1"},
          {"radius", "100"}});
    root.show();
    root.updateTree(0.001f);
    DrawOnBlack(root);
    Snapshot shot;
    int top = 0, left = 0, bottom = 0, right = 0, elsewhere = 0;
    for (int32_t y = 90; y < 130; ++y)
        for (int32_t x = 90; x < 150; ++x) {
            if (shot.rgb(x, y) == 0)
                continue;
            if (y == 100 && x >= 100 && x < 140)
                ++top;
            else if (y == 120 && x >= 100 && x < 140)
                ++bottom;
            else if (x == 100 && y >= 100 && y < 120)
                ++left;
            else if (x == 140 && y >= 100 && y < 120)
                ++right;
            else
                ++elsewhere;
        }
    // Two per edge; two may share a pixel.
    EXPECT_GE(top, 1);
    EXPECT_GE(left, 1);
    EXPECT_GE(bottom, 1);
    EXPECT_GE(right, 1);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(PEmitterSpriteTest, RadialBurstFromOnePointFansOutInEqualAngles)
{
    WriteSolidAnim(files.dir(), "res/common/game/fx/dot", 3, 3, 1, 0xFFFFFF);
    // Eight particles from (300, 300) at 100 pixels per second.
    emit({{"particleCount", "8"}, {"directionType", "1"}, {"emitterPosX", "300"}, {"emitterPosY", "300"}});
    root.show();
    for (int frame = 0; frame < 50; ++frame)
        root.updateTree(0.01f);
    DrawOnBlack(root);
    Snapshot shot;
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const double angle = k * 3.14159265 / 4.0;
        const int32_t x = 300 + static_cast<int32_t>(std::lround(50.0 * std::cos(angle)));
        const int32_t y = 300 - static_cast<int32_t>(std::lround(50.0 * std::sin(angle)));
        EXPECT_EQ(shot.rgb(x + 1, y + 1), 0xFFFFFFu);
    }
    EXPECT_EQ(shot.rgb(301, 301), 0u) << "nothing stays at the start";
}

TEST_F(PEmitterSpriteTest, ConeDirectionsStayWithinTheSwing)
{
    WriteSolidAnim(files.dir(), "res/common/game/fx/dot", 1, 1, 1, 0xFFFFFF);
    // Straight up (90 degrees) within 20 degrees: forty particles from (320, 400).
    emit({{"particleCount", "40"},
          {"direction", "90.0"},
          {"swingAngle", "20"},
          {"emitterPosX", "320"},
          {"emitterPosY", "400"}});
    root.show();
    for (int frame = 0; frame < 50; ++frame)
        root.updateTree(0.01f);
    DrawOnBlack(root);
    Snapshot shot;
    const KZRect spread = shot.boundsOfAllBut(0);
    ASSERT_FALSE(spread.isEmpty());
    // 50 pixels away: sin(10 degrees) x 50 is under 9 pixels to either side.
    EXPECT_GE(spread.left, 320 - 9);
    EXPECT_LE(spread.right, 320 + 10);
    EXPECT_GE(spread.top, 349);
    EXPECT_LE(spread.bottom, 352);
}

TEST_F(PEmitterSpriteTest, MovingTheEmitterDragsItsLiveParticlesAlong)
{
    WriteSolidAnim(files.dir(), "res/common/game/fx/dot", 1, 1, 1, 0xFFFFFF);
    // One particle travelling right at 100 pixels per second from (100, 100).
    PEmitterSprite* emitter = emit({{"emitterPosX", "100"}, {"emitterPosY", "100"}, {"radius", "1000"}});
    root.show();
    for (int frame = 0; frame < 10; ++frame)
        root.updateTree(0.01f);
    emitter->setPosition(100, 200);
    for (int frame = 0; frame < 10; ++frame)
        root.updateTree(0.01f);
    DrawOnBlack(root);
    Snapshot shot;
    const KZRect at = shot.boundsOfAllBut(0);
    EXPECT_NEAR(at.left, 120, 1);
    EXPECT_EQ(at.top, 200);
}

TEST_F(PEmitterSpriteTest, DescriptionByNameIsCopiedAndGivenBack)
{
    WriteEmitter(files.dir(), "spark", {{"particleCount", "3"}});
    SEmitterDataMgr& manager = *SEmitterDataMgr::getInstance();
    const SEmitterData* shared = manager.getByName("spark");
    ASSERT_NE(shared, nullptr);
    {
        PEmitterSprite byName("spark");
        EXPECT_EQ(manager.getUseCount("spark"), 2);
        EXPECT_EQ(byName.getDescription().particleCount, 3);
        SEmitterData changed = *shared;
        changed.particleCount = -1;
        PEmitterSprite byCopy(&changed);
        EXPECT_EQ(byCopy.getDescription().particleCount, -1);
        EXPECT_EQ(manager.getUseCount("spark"), 2);
    }
    EXPECT_EQ(manager.getUseCount("spark"), 1);
    EXPECT_EQ(shared->particleCount, 3);
    manager.release("spark");

    // A missing description gives an emitter that shows nothing and goes.
    root.addChild(std::make_unique<PEmitterSprite>("noSuchEffect"), 0)->show();
    root.updateTree(0.01f);
    root.updateTree(0.01f);
    EXPECT_EQ(root.getChildCount(), 0u);
}

} // namespace
