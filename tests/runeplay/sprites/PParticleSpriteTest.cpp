/*
 * Tests the particle sprite by stepping its parent in small updates and checking position, alpha
 * and removal. phasePercent splits the particle's life into three phases: alpha rises in the
 * first, stays full in the second and falls in the third. With holdPercent {100, 100, 0} the
 * particle stays put through the first two phases and moves only in the third. Once its life is
 * over the particle removes itself from its parent, and phases of zero length must neither divide
 * by zero nor show a stray frame.
 */
#include "runeplay/sprites/PParticleSprite.h"

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "tests/runeplay/sprites/SpriteTestKit.h"

namespace
{

class PParticleSpriteTest : public SpriteTest
{
  protected:
    // A particle carrying a 4 x 4 white square, a child of root.
    PParticleSprite* carry(const PParticleInfo& info)
    {
        // The particle belongs to root, so updates and removal go through the tree.
        PParticleSprite* particle = root.addChild(std::make_unique<PParticleSprite>(info), 0);
        auto square = std::make_unique<KZAnimSprite>("square");
        square->show();
        particle->addChild(std::move(square), 0);
        particle->show();
        return particle;
    }
};

TEST_F(PParticleSpriteTest, HoldsStillOpaqueThenTravelsAndFadesOut)
{
    WriteSolidAnim(files.dir(), "res/fx/square", 4, 4, 1, 0xFFFFFF);
    root.show();
    PParticleInfo info;
    info.x = 100;
    info.y = 50;
    info.vx = 100;
    info.life = 1.0f;
    info.phasePercent = {0, 70, 30};
    info.holdPercent = {100, 100, 0};
    PParticleSprite* particle = carry(info);

    const struct {
        float time;
        int32_t x;
        int32_t alpha;
    } timeline[] = {{0.1f, 100, 255}, {0.6f, 100, 255}, {0.8f, 110, 170}, {0.9f, 120, 85}};
    float time = 0.0f;
    for (const auto& t : timeline) {
        // The small margin keeps float drift in the summed steps from adding an extra update.
        while (time < t.time - 0.001f) {
            root.updateTree(0.01f);
            time += 0.01f;
        }
        SCOPED_TRACE(t.time);
        EXPECT_NEAR(particle->getX(), t.x, 1);
        EXPECT_EQ(particle->getY(), 50);
        EXPECT_NEAR(particle->getAlpha(), t.alpha, 10);
    }
    DrawOnBlack(root);
    {
        Snapshot shot;
        // At alpha about 85, the white square blended over black gives a grey between the two
        // bounds.
        const uint32_t faded = shot.rgb(particle->getX() + 1, 51);
        EXPECT_GT(faded, 0x404040u);
        EXPECT_LT(faded, 0xA0A0A0u);
    }
    // Runs past the 1 s life with some margin.
    while (time < 1.05f) {
        root.updateTree(0.01f);
        time += 0.01f;
    }
    EXPECT_EQ(root.getChildCount(), 0u) << "gone once its life is over";
}

TEST_F(PParticleSpriteTest, PhasesOfNoLengthNeitherDivideByZeroNorFlash)
{
    const struct {
        std::array<int32_t, 3> phases;
        float dt;
        int32_t alpha;
    } cases[] = {
        {{0, 100, 0}, 0.0f, 255}, // no fade-in, not even in a frame of no time
        {{0, 0, 100}, 0.0f, 255},
        {{50, 50, 0}, 0.0f, 0}, // a fade-in starts from nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phases[0] << "/" << c.phases[1] << "/" << c.phases[2]);
        PParticleInfo info;
        info.life = 1.0f;
        info.phasePercent = c.phases;
        PParticleSprite* particle = carry(info);
        root.updateTree(c.dt);
        EXPECT_EQ(particle->getAlpha(), c.alpha);
        // Each case's particle is killed and removed before the next, so root holds one child at a
        // time.
        particle->kill();
        root.updateTree(0.0f);
    }

    // Reaching a fade-out of no length: nothing is shown, and the next step ends it.
    PParticleInfo info;
    info.life = 1.0f;
    // With 0/10/0 over 1 s the hold ends at 0.1 s, so the zero-length fade-out is reached around
    // frame 10, within the 12 allowed.
    info.phasePercent = {0, 10, 0};
    PParticleSprite* particle = carry(info);
    for (int frame = 0; frame < 12 && root.getChildCount() > 0; ++frame) {
        root.updateTree(0.01f);
        // Phase 2 is the fade-out.
        if (root.getChildCount() > 0 && particle->getPhase() == 2) {
            EXPECT_EQ(particle->getAlpha(), 0);
        }
    }
    EXPECT_EQ(root.getChildCount(), 0u);
}

TEST_F(PParticleSpriteTest, AccelerationAndWobbleMoveIt)
{
    PParticleInfo info;
    info.x = 200;
    info.y = 200;
    info.ay = 100;
    info.life = 2.0f;
    info.phasePercent = {0, 100, 0};
    PParticleSprite* falling = carry(info);
    // The second particle copies the first one's settings without the downward acceleration.
    info.ay = 0;
    // A sine wobble of one cycle per second: back where it began after a second.
    info.wobbleFrequency = 1.0f;
    info.wobbleAmplitude = 100.0f;
    // moveTypeX 2 applies the wobble along x.
    info.moveTypeX = 2;
    PParticleSprite* wobbling = carry(info);
    int32_t widest = 0;
    for (int frame = 0; frame < 100; ++frame) {
        root.updateTree(0.01f);
        // widest tracks the largest rightward offset seen.
        widest = std::max(widest, wobbling->getX() - 200);
    }
    // Half of a times t squared, in steps: about 50 pixels.
    EXPECT_NEAR(falling->getY(), 250, 2);
    EXPECT_EQ(falling->getX(), 200);
    EXPECT_NEAR(wobbling->getX(), 200, 1);
    // 100 / pi at its widest.
    EXPECT_NEAR(widest, 32, 2);
}

} // namespace
