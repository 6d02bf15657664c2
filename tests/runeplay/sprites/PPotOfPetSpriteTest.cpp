/*
 * Tests the pet pot sprite: where its main image and overlay stand, the random idle actions it
 * switches to and back from, the free animation that release starts, and the lookup of call names
 * by pet number. SetUp creates a 20 by 15 dirty-tile grid and writes three solid images. TearDown
 * destroys the sound manager, the anim manager and the grid, so every test starts with nothing
 * loaded. Actions begin at random, so tests seed KZRandom and use waitForAction to update in whole
 * seconds until one starts.
 */
#include "runeplay/sprites/PPotOfPetSprite.h"

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/jt_dirtytiles.h"
#include "tests/support/SpriteFixtures.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestScreen.h"

namespace
{

const KZRect CLIP{0, 0, 640, 480};

class PPotOfPetSpriteTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(KZDirtyTiles::create(20, 15));
        // 60 pixels across 2 frames makes each frame 30 wide, which getWidth reports.
        WriteAnim(files.dir(), "res/pot/potMain", 60, 30, "frameCount=2;\nframeDelay=100;\nanchorX=15;\nanchorY=25;\n",
                  [](int32_t, int32_t) { return SolidPixel(0x804000); });
        WriteAnim(files.dir(), "res/pot/potAction", 90, 30, "frameCount=3;\nframeDelay=100;\n",
                  [](int32_t, int32_t) { return SolidPixel(0x408000); });
        WriteAnim(files.dir(), "res/pot/potOverlay", 10, 10, "anchorX=4;\nanchorY=6;\n",
                  [](int32_t, int32_t) { return SolidPixel(0xFFFFFF); });
    }
    void TearDown() override
    {
        KZSoundMgr::destroyInstance();
        KZAnimDataMgr::destroyInstance();
        KZDirtyTiles::destroy();
    }

    // Returns the manager's data pointer to compare with the sprite's, and releases the use
    // getByName took so that use counts stay as they were.
    static KZAnimData* data(const char* name)
    {
        KZAnimData* d = KZAnimDataMgr::getInstance()->getByName(name);
        KZAnimDataMgr::getInstance()->release(name);
        return d;
    }

    // Runs whole seconds until the pot starts an action that pleases the
    // test; false when none came.
    template <class Pred> static bool waitForAction(KZSprite& parent, PPotOfPetSprite* pot, Pred wanted)
    {
        // Up to 3000 updates of just over a second each.
        for (int second = 0; second < 3000; ++second) {
            parent.updateTree(1.01f);
            if (pot->isActionPlaying() && wanted(*pot->getMainSprite()))
                return true;
        }
        return false;
    }

    TestFS files;
    TestScreen screen;
};

TEST_F(PPotOfPetSpriteTest, APotStandsOnItsAnchorWithItsOverlay)
{
    PPotOfPetSprite pet(1, 100, 200, "potMain", "potOverlay", "potAction", 3, CLIP);
    EXPECT_EQ(pet.getX(), 100);
    // The main image is offset by its anchor of 15, 25.
    EXPECT_EQ(pet.getMainSprite()->getX(), 100 - 15);
    EXPECT_EQ(pet.getMainSprite()->getY(), 200 - 25);
    EXPECT_EQ(pet.getWidth(), 30);
    ASSERT_NE(pet.getOverlaySprite(), nullptr);
    // With mode 1 the overlay sits at x + 4 and is shown; the gate pot below puts it at x - 4 and
    // hides it.
    EXPECT_EQ(pet.getOverlaySprite()->getX(), 104);
    EXPECT_TRUE(pet.getOverlaySprite()->isShown());
    EXPECT_FALSE(pet.getMainSprite()->isPlaying());

    PPotOfPetSprite gate(0, 100, 200, "potMain", "potOverlay", "potAction", 5, CLIP);
    EXPECT_EQ(gate.getOverlaySprite()->getX(), 96);
    EXPECT_FALSE(gate.getOverlaySprite()->isShown());

    // Empty names give a pot with no overlay and no action.
    PPotOfPetSprite plain(1, 0, 0, "potMain", "", "", 3, CLIP);
    EXPECT_EQ(plain.getOverlaySprite(), nullptr);
}

TEST_F(PPotOfPetSpriteTest, IdleActionsPlayAndSwitchBackAndGiveEveryUseBack)
{
    // A fixed seed makes the wait repeat the same way every run.
    KZRandom::seed(11);
    {
        KZSprite map;
        PPotOfPetSprite* pot =
            map.addChild(std::make_unique<PPotOfPetSprite>(1, 50, 50, "potMain", "", "potAction", 3, CLIP), 0);
        ASSERT_TRUE(waitForAction(map, pot, [](KZAnimSprite&) { return true; }));
        EXPECT_EQ(pot->getMainSprite()->getAnimData(), data("potAction"));
        // Steps of 0.05 s, up to 100 s, until the action finishes.
        for (int frame = 0; frame < 2000 && pot->isActionPlaying(); ++frame)
            map.updateTree(0.05f);
        EXPECT_FALSE(pot->isActionPlaying());
        EXPECT_EQ(pot->getMainSprite()->getAnimData(), data("potMain"));
        // Back on the main image, held once.
        EXPECT_EQ(KZAnimDataMgr::getInstance()->getUseCount("potMain"), 1);
    }
    // Destroying the map at the end of the scope releases both images.
    EXPECT_FALSE(KZAnimDataMgr::getInstance()->isLoaded("potMain"));
    EXPECT_FALSE(KZAnimDataMgr::getInstance()->isLoaded("potAction"));
}

TEST_F(PPotOfPetSpriteTest, APotWithoutActionNeverSwitches)
{
    KZSprite map;
    PPotOfPetSprite* pot = map.addChild(std::make_unique<PPotOfPetSprite>(1, 50, 50, "potMain", "", "", 3, CLIP), 0);
    for (int second = 0; second < 50; ++second)
        map.updateTree(1.01f);
    EXPECT_FALSE(pot->isActionPlaying());
    EXPECT_EQ(pot->getMainSprite()->getAnimData(), data("potMain"));
    pot->release();
    // After release the main image plays: the free animation.
    EXPECT_TRUE(pot->getMainSprite()->isPlaying());
}

// However the pot stands when its pet is freed - still, or in the middle of
// a wobble that runs out or loops - the free animation plays to its end
// and its last picture (the open jar, the pet out) stays: never the
// sealed jar of the wobble.
TEST_F(PPotOfPetSpriteTest, AFreedPotEndsOnTheLastPictureOfItsFreeAnimation)
{
    enum class Moment { STILL, FINITE_ACTION, LOOPING_ACTION };
    const struct {
        const char* name;
        int32_t mode;
        Moment moment;
        uint32_t seed;
    } cases[] = {{"a pet's pot standing still", 1, Moment::STILL, 1},
                 {"a pet's pot in a wobble that runs out", 1, Moment::FINITE_ACTION, 5},
                 {"a pet's pot in a looping wobble", 1, Moment::LOOPING_ACTION, 3},
                 {"a begin gate's pot in a wobble", 0, Moment::FINITE_ACTION, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reseeds, so its wait sees the same sequence of actions every run.
        KZRandom::seed(c.seed);
        KZSprite map;
        PPotOfPetSprite* pot = map.addChild(
            std::make_unique<PPotOfPetSprite>(c.mode, 50, 50, "potMain", "potOverlay", "potAction", 0, CLIP), 0);
        if (c.moment == Moment::FINITE_ACTION) {
            // isLoopingForever tells a looping wobble from one that runs out.
            ASSERT_TRUE(waitForAction(map, pot, [](KZAnimSprite& main) { return !main.isLoopingForever(); }));
        } else if (c.moment == Moment::LOOPING_ACTION) {
            ASSERT_TRUE(waitForAction(map, pot, [](KZAnimSprite& main) { return main.isLoopingForever(); }));
        }
        // Releasing in the middle of an action must cut straight back to the main image.
        pot->release();
        EXPECT_FALSE(pot->isActionPlaying());
        EXPECT_EQ(pot->getMainSprite()->getAnimData(), data("potMain"));
        EXPECT_TRUE(pot->isAnimating());
        for (int frame = 0; frame < 200 && pot->isAnimating(); ++frame)
            map.updateTree(0.05f);
        EXPECT_FALSE(pot->isAnimating()) << "the free animation ends";
        // Long after, nothing has switched it back or started a wobble.
        for (int second = 0; second < 30; ++second)
            map.updateTree(1.01f);
        EXPECT_EQ(pot->getMainSprite()->getAnimData(), data("potMain"));
        // Frame 1 is the last of potMain's two frames.
        EXPECT_EQ(pot->getMainSprite()->getFrame(), 1) << "the last picture of the free animation";
        EXPECT_TRUE(pot->getMainSprite()->isShown());
        if (pot->getOverlaySprite()) {
            EXPECT_FALSE(pot->getOverlaySprite()->isShown()) << "the seal is gone";
        }
    }
}

TEST_F(PPotOfPetSpriteTest, TheBeginGatesPotSwitchesBackOnRelease)
{
    KZRandom::seed(5);
    KZSprite map;
    PPotOfPetSprite* pot =
        map.addChild(std::make_unique<PPotOfPetSprite>(0, 50, 50, "potMain", "", "potAction", 5, CLIP), 0);
    ASSERT_TRUE(waitForAction(map, pot, [](KZAnimSprite&) { return true; }));
    pot->release();
    // The gate pot's release switches back to the main image and plays it.
    EXPECT_EQ(pot->getMainSprite()->getAnimData(), data("potMain"));
    EXPECT_TRUE(pot->getMainSprite()->isPlaying());
}

TEST(PPotOfPetSpriteCallTest, PetsCallByTheirNumber)
{
    const struct {
        int32_t pet;
        const char* call;
    } calls[] = {{0, "frog"}, {2, "rat"}, {3, ""}, {15, "owl"}, {20, "dragon"}, {21, ""}, {-1, ""}};
    for (const auto& c : calls)
        EXPECT_STREQ(PPotOfPetSprite::getCallName(c.pet), c.call);
}

} // namespace
