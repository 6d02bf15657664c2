/*
 * Checks the life of a gate sprite under a parent: it waits out its start delay, plays an intro
 * animation, stays open for its given time, plays an end animation and is then removed by its
 * parent. The fixture writes all three animations with the same two 100 ms frames, so the intro
 * and the end each last 0.2 s, and lifetime measures how long the parent keeps a child.
 */
#include "runeplay/sprites/PGateSprite.h"

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/jt_dirtytiles.h"
#include "tests/support/SpriteFixtures.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestScreen.h"

namespace
{

class PGateSpriteTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(KZDirtyTiles::create(20, 15));
        // Two frames of 100 ms each: 0.2 s a loop.
        for (const char* name : {"gateIntro", "gate", "gateEnd"})
            WriteAnim(files.dir(), std::string("res/gate/") + name, 40, 30, "frameCount=2;\nframeDelay=100;\n",
                      [](int32_t, int32_t) { return SolidPixel(0x8080FF); });
    }
    void TearDown() override
    {
        // Dropping the manager here means animations loaded in one test cannot still count as
        // loaded in the next.
        KZAnimDataMgr::destroyInstance();
        KZDirtyTiles::destroy();
    }

    // Seconds until the gate removes itself, in frames of dt.
    static float lifetime(KZSprite& parent, PGateSprite* gate, float dt)
    {
        float t = 0.0f;
        while (parent.getChildCount() > 0 && t < 60.0f) {
            parent.updateTree(dt);
            t += dt;
            (void)gate;
        }
        return t;
    }

    TestFS files;
    TestScreen screen;
};

TEST_F(PGateSpriteTest, AGateOpensStaysOpenClosesAndGoes)
{
    KZSprite map;
    PGateSprite* gate = map.addChild(std::make_unique<PGateSprite>(5.0f, 0.0f), 0);
    gate->show();
    EXPECT_EQ(gate->getWidth(), 20);
    EXPECT_FALSE(gate->getImage()->isShown());
    map.updateTree(0.01f);
    EXPECT_EQ(gate->getGateState(), PGateSprite::GATE_OPENING);
    EXPECT_TRUE(gate->getImage()->isShown());
    EXPECT_EQ(gate->getImage()->getAnimData(), KZAnimDataMgr::getInstance()->getByName("gateIntro"));
    // Gives back the use taken by getByName in the comparison above, so the later isLoaded check
    // sees only the gate's own uses.
    KZAnimDataMgr::getInstance()->release("gateIntro");
    // Intro 0.2 s, open 5 s, end 0.2 s.
    const float t = lifetime(map, gate, 0.01f) + 0.01f;
    EXPECT_GT(t, 5.35f);
    EXPECT_LT(t, 5.6f);
    EXPECT_FALSE(KZAnimDataMgr::getInstance()->isLoaded("gate")) << "the gate gave its animations back";
}

TEST_F(PGateSpriteTest, AStartDelayPutsTheOpeningOff)
{
    KZSprite map;
    PGateSprite* gate = map.addChild(std::make_unique<PGateSprite>(1.0f, 2.0f), 0);
    map.updateTree(1.0f);
    map.updateTree(0.9f);
    EXPECT_EQ(gate->getGateState(), PGateSprite::GATE_WAITING);
    const float t = lifetime(map, gate, 0.01f);
    // A 1.9 s wait leaves 0.1 s of delay, followed by 0.2 s of intro, 1 s open and 0.2 s of end,
    // about 1.5 s in all.
    EXPECT_GT(t, 1.3f);
    EXPECT_LT(t, 1.7f);
}

} // namespace
