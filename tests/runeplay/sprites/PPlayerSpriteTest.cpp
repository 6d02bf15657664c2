/*
 * Tests the hero sprite: its anchor on a map cell across animations of different sizes, which
 * animations restart when requested again, facing, the stone burst and spell sparks tied to some
 * animations, hit testing and resource release. SetUp writes each hero animation as a solid red
 * strip whose frame n has blue component n, so frameAt reads the current frame from a single
 * pixel. Stone bursts are green and sparks blue, which keeps the three apart on screen. The board
 * constants make cells 26 by 22 with the map origin at (140, 88).
 */
#include "runeplay/sprites/PPlayerSprite.h"

#include <gtest/gtest.h>

#include "tests/runeplay/sprites/SpriteTestKit.h"

namespace
{

constexpr uint32_t HERO_RED = 0xFF0000;
constexpr uint32_t SPARK_BLUE = 0x0000FF;
constexpr uint32_t STONE_GREEN = 0x00FF00;

// One row per hero animation: image size, frame count, the anchor inside the image and a frame
// delay in ms, which only the fall sets.
struct HeroLook {
    const char* name;
    int32_t w, h, frames, anchorX, anchorY, delay;
};

// Hero animations of different sizes and anchors; frame n is red + n.
constexpr HeroLook LOOKS[] = {
    {"playerIdleRight", 20, 30, 1, 10, 28, 0},    {"playerWalkRight", 24, 34, 4, 14, 31, 0},
    {"playerWalkLeft", 24, 34, 4, 9, 31, 0},      {"playerIdleCastBlock", 30, 40, 16, 15, 37, 0},
    {"playerDead", 36, 26, 40, 20, 24, 50},       {"playerPetRight02", 28, 32, 2, 12, 30, 0},
    {"playerSitDownRight", 22, 24, 3, 11, 22, 0}, {"playerTurnUpLeft", 20, 30, 2, 10, 28, 0},
};

class PPlayerSpriteTest : public SpriteTest
{
  protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        // These give the cell size and map origin that setCell turns into screen positions.
        useConstants("blockWidth=26;\nblockHeight=22;\nmapPosX=140;\nmapPosY=88;\n");
        for (const HeroLook& look : LOOKS)
            WriteSolidAnim(files.dir(), std::string("res/common/game/player/") + look.name, look.w, look.h, look.frames,
                           0xFF0000,
                           "anchorX=" + std::to_string(look.anchorX) + ";\nanchorY=" + std::to_string(look.anchorY) +
                               ";\nframeDelay=" + std::to_string(look.delay) + ";\n");
        // The burst runs 3 frames of 100 ms each.
        WriteSolidAnim(files.dir(), "res/common/game/fx/stoneExplode", 8, 8, 3, 0x00FF00, "frameDelay=100;\n");
        WriteSolidAnim(files.dir(), "res/common/game/fx/fxSpark", 2, 2, 1, 0x0000FF);
        // Sparks that stay near the emitter for a second.
        for (const char* name : {"castMagic", "magicBase"})
            WriteEmitter(files.dir(), name,
                         {{"generateType", "0"},
                          {"releaseRate", "50.0"},
                          {"particleCount", "5"},
                          {"emitterWidth", "10"},
                          {"emitterHeight", "12"},
                          {"shape", "1"},
                          {"velocityGen", "5"},
                          {"radius", "5"},
                          {"particleName.0", "fxSpark"}});
        root.show();
    }

    PPlayerSprite* hero(const KZRect& clip = KZRect{0, 0, 640, 480})
    {
        PPlayerSprite* sprite = root.addChild(std::make_unique<PPlayerSprite>(clip), 0);
        sprite->show();
        return sprite;
    }

    static const HeroLook& look(const char* name)
    {
        for (const HeroLook& l : LOOKS)
            if (std::string(l.name) == name)
                return l;
        // An unknown name falls back to the first entry.
        return LOOKS[0];
    }

    // The hero's frame as drawn at (x, y): its blue component.
    int32_t frameAt(int32_t x, int32_t y)
    {
        DrawOnBlack(root);
        // Subtracting HERO_RED leaves the blue part, which is the frame index on a hero pixel.
        return static_cast<int32_t>(TestScreen::drawn(x, y) >> 8) - static_cast<int32_t>(HERO_RED);
    }

    // Whether a colour is drawn anywhere.
    bool drawnAnywhere(uint32_t rgb)
    {
        DrawOnBlack(root);
        Snapshot shot;
        for (int32_t y = 0; y < 480; ++y)
            for (int32_t x = 0; x < 640; ++x)
                if (shot.rgb(x, y) == rgb)
                    return true;
        return false;
    }
};

TEST_F(PPlayerSpriteTest, AnchorStaysOnItsCellAcrossAnimationsOfOtherSizes)
{
    PPlayerSprite* pello = hero();
    // Column 3, row 2, the map scrolled by 10 pixels.
    pello->setCell(3, 2, -10);
    // Column 3 × 26 + 140 + half a cell (13) + 4 - 10 scroll = 225; the row gives 2 × 22 + 88 + 11
    // + 4 = 147.
    const int32_t anchorX = 3 * 26 + 140 + 13 + 4 - 10;
    const int32_t anchorY = 2 * 22 + 88 + 11 + 4;
    // The sprite's z equals the row given to setCell.
    EXPECT_EQ(pello->getZ(), 2);

    const struct {
        int32_t id;
        const char* name;
    } steps[] = {{PLAYERANIM_IDLE_RIGHT, "playerIdleRight"},
                 {PLAYERANIM_WALK_RIGHT, "playerWalkRight"},
                 {PLAYERANIM_WALK_LEFT, "playerWalkLeft"},
                 {PLAYERANIM_IDLE_CAST_BLOCK, "playerIdleCastBlock"},
                 {PLAYERANIM_DEAD, "playerDead"},
                 {PLAYERANIM_SIT_DOWN_RIGHT, "playerSitDownRight"},
                 {PLAYERANIM_IDLE_RIGHT_ALT, "playerIdleRight"},
                 {PLAYERANIM_PET_RIGHT_02, "playerPetRight02"},
                 {PLAYERANIM_IDLE_RIGHT, "playerIdleRight"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        pello->setAnimation(step.id);
        EXPECT_EQ(pello->getAnchorX(), anchorX);
        EXPECT_EQ(pello->getAnchorY(), anchorY);
        const HeroLook& l = look(step.name);
        EXPECT_EQ(pello->getWidth(), l.w);
        EXPECT_EQ(pello->getHeight(), l.h);
        pello->hideImage();
        pello->showImage();
        DrawOnBlack(root);
        Snapshot shot;
        // Only the hero's own red: sparks of the spell are blue.
        KZRect image{640, 480, 0, 0};
        for (int32_t y = 0; y < 480; ++y)
            for (int32_t x = 0; x < 640; ++x)
                if ((shot.rgb(x, y) & 0xFF0000) == HERO_RED) {
                    image.left = std::min(image.left, x);
                    image.top = std::min(image.top, y);
                    image.right = std::max(image.right, x + 1);
                    image.bottom = std::max(image.bottom, y + 1);
                }
        // The image is drawn at the shared anchor minus the animation's own anchor, so the anchor
        // stays on the cell whatever the size.
        EXPECT_EQ(image, (KZRect{anchorX - l.anchorX, anchorY - l.anchorY, anchorX - l.anchorX + l.w,
                                 anchorY - l.anchorY + l.h}));
    }
}

TEST_F(PPlayerSpriteTest, AWalkThatPlaysGoesOnAndEveryOtherAnimationRestarts)
{
    PPlayerSprite* pello = hero();
    pello->setCell(5, 5, 0);
    pello->setAnimation(PLAYERANIM_WALK_RIGHT);
    // Samples 2 pixels inside the image's top-left corner.
    const int32_t x = pello->getX() + 2;
    const int32_t y = pello->getY() + 2;
    root.updateTree(0.01f);
    root.updateTree(0.01f);
    // With no frame delay, two 10 ms updates advance to frame 2.
    EXPECT_EQ(frameAt(x, y), 2);
    // A looping walk never reports itself as running.
    EXPECT_FALSE(pello->isAnimationRunning(0.01f)) << "a walk loops";
    pello->setAnimation(PLAYERANIM_WALK_RIGHT);
    // Asking again for the walk that is playing keeps its frame.
    EXPECT_EQ(frameAt(x, y), 2);

    pello->setAnimation(PLAYERANIM_SIT_DOWN_RIGHT);
    root.updateTree(0.01f);
    EXPECT_TRUE(pello->isAnimationRunning(0.01f));
    pello->setAnimation(PLAYERANIM_SIT_DOWN_RIGHT);
    // A repeated sit-down restarts at frame 0.
    EXPECT_EQ(frameAt(pello->getX() + 2, pello->getY() + 2), 0);
    for (int frame = 0; frame < 5; ++frame)
        root.updateTree(0.01f);
    // Its 3 frames finish within 5 updates.
    EXPECT_FALSE(pello->isAnimationRunning(0.01f)) << "played once";
}

TEST_F(PPlayerSpriteTest, FacingFollowsTheAnimation)
{
    PPlayerSprite* pello = hero();
    EXPECT_EQ(pello->facing, PLAYERFACING_RIGHT);
    const struct {
        int32_t id;
        int32_t facing;
    } steps[] = {{PLAYERANIM_WALK_LEFT, PLAYERFACING_LEFT},        {PLAYERANIM_IDLE_CAST, PLAYERFACING_LEFT},
                 {PLAYERANIM_TURN_UP_LEFT, PLAYERFACING_UP},       {PLAYERANIM_DEAD, PLAYERFACING_UP},
                 {PLAYERANIM_SIT_DOWN_RIGHT, PLAYERFACING_SEATED}, {PLAYERANIM_WALK_DOWN_WARP, PLAYERFACING_DOWN},
                 {PLAYERANIM_IDLE_RIGHT_ALT, PLAYERFACING_RIGHT}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.id);
        pello->setAnimation(step.id);
        EXPECT_EQ(pello->currentAnimation, step.id);
        EXPECT_EQ(pello->facing, step.facing);
    }
    // 40 and -1 are out of range and leave the current animation as it was.
    pello->setAnimation(40);
    pello->setAnimation(-1);
    EXPECT_EQ(pello->currentAnimation, PLAYERANIM_IDLE_RIGHT_ALT);
}

TEST_F(PPlayerSpriteTest, StoneBurstShowsOncePerPlayOfTheFall)
{
    PPlayerSprite* pello = hero();
    pello->setCell(4, 4, 0);
    KZAnimDataMgr& anims = *KZAnimDataMgr::getInstance();
    // The fall shows each frame for 50 ms: frame 38 lasts five 10 ms frames.
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        // Each play asks for the fall again, which restarts it.
        pello->setAnimation(PLAYERANIM_DEAD);
        int bursts = 0;
        int mostAtOnce = 0;
        // A rise in the burst image's use count marks a new burst.
        int32_t before = anims.getUseCount("stoneExplode");
        for (int frame = 0; frame < 250 && pello->isAnimationRunning(0.01f); ++frame) {
            const int32_t now = anims.getUseCount("stoneExplode");
            bursts += now > before;
            mostAtOnce = std::max(mostAtOnce, now);
            before = now;
            root.updateTree(0.01f);
        }
        EXPECT_FALSE(pello->isAnimationRunning(0.01f));
        EXPECT_EQ(bursts, 1);
        // At most one burst image is ever in use.
        EXPECT_EQ(mostAtOnce, 1);
    }

    // The block cast bursts at its frame 13; the burst stands 32, 16 from the hero's corner.
    pello->setAnimation(PLAYERANIM_IDLE_CAST_BLOCK);
    for (int frame = 0; frame < 13; ++frame) {
        // Each frame queries isAnimationRunning before the update, as the fall loop above does.
        pello->isAnimationRunning(0.01f);
        root.updateTree(0.01f);
    }
    pello->isAnimationRunning(0.01f);
    // Hiding the hero's image leaves only the burst at the sampled point.
    pello->hideImage();
    DrawOnBlack(root);
    // 33, 17 is one pixel inside the burst's 32, 16 offset.
    EXPECT_EQ(TestScreen::drawn(pello->getX() + 33, pello->getY() + 17) >> 8, STONE_GREEN);
}

TEST_F(PPlayerSpriteTest, TheSpellEmitsOnlyWhileHelpingAPetAndLeavesTheSharedDescriptionAlone)
{
    PPlayerSprite* pello = hero();
    pello->setCell(6, 6, 0);
    // 0.3 s of idling, during which no spark may appear.
    for (int frame = 0; frame < 30; ++frame)
        root.updateTree(0.01f);
    EXPECT_FALSE(drawnAnywhere(SPARK_BLUE)) << "quiet until the spell";

    pello->setAnimation(PLAYERANIM_PET_RIGHT_02);
    // Far beyond the five of the description: the hero's copies stream.
    for (int frame = 0; frame < 30; ++frame)
        root.updateTree(0.01f);
    EXPECT_TRUE(drawnAnywhere(SPARK_BLUE));
    pello->hideImage();
    EXPECT_TRUE(drawnAnywhere(SPARK_BLUE)) << "the image alone hides";
    EXPECT_FALSE(drawnAnywhere(HERO_RED));
    pello->showImage();

    // Another pet animation stops the emission, and 1.5 s lets the remaining sparks die.
    pello->setAnimation(PLAYERANIM_PET_RIGHT_01);
    for (int frame = 0; frame < 150; ++frame)
        root.updateTree(0.01f);
    EXPECT_FALSE(drawnAnywhere(SPARK_BLUE)) << "stopped, and the last sparks are gone";

    SEmitterDataMgr& manager = *SEmitterDataMgr::getInstance();
    EXPECT_EQ(manager.getByName("castMagic")->particleCount, 5);
    EXPECT_EQ(manager.getByName("magicBase")->particleCount, 5);
    // Gives back the uses taken by the two getByName calls.
    manager.release("castMagic");
    manager.release("magicBase");
}

TEST_F(PPlayerSpriteTest, ContainsIsStrictlyInsideTheImage)
{
    PPlayerSprite* pello = hero();
    pello->setAnchorX(100);
    pello->setAnchorY(200, 3);
    // playerIdleRight: 20 x 30 from (90, 172).
    EXPECT_EQ(pello->getX(), 90);
    EXPECT_EQ(pello->getY(), 172);
    EXPECT_TRUE(pello->contains(91, 173));
    EXPECT_TRUE(pello->contains(109, 201));
    // The image's first column and row count as outside, while its last ones (109 and 201) count
    // as inside.
    EXPECT_FALSE(pello->contains(90, 180));
    EXPECT_FALSE(pello->contains(100, 172));
    EXPECT_FALSE(pello->contains(110, 180));
    EXPECT_FALSE(pello->contains(100, 202));
}

TEST_F(PPlayerSpriteTest, EveryResourceIsGivenBackAndAMissingAnimationEndsAtOnce)
{
    KZAnimDataMgr& anims = *KZAnimDataMgr::getInstance();
    SEmitterDataMgr& fx = *SEmitterDataMgr::getInstance();
    {
        KZSprite parent;
        PPlayerSprite& pello = *parent.addChild(std::make_unique<PPlayerSprite>(KZRect{0, 0, 640, 480}), 0);
        pello.setAnimation(PLAYERANIM_WALK_RIGHT);
        pello.setAnimation(PLAYERANIM_IDLE_RIGHT);
        // Switching released the walk, and asking for idle twice takes no second use.
        pello.setAnimation(PLAYERANIM_IDLE_RIGHT);
        EXPECT_EQ(anims.getUseCount("playerIdleRight"), 1);
        EXPECT_EQ(anims.getUseCount("playerWalkRight"), 0);
        // "playerWin" has no picture: the hero's action must not wait for it.
        pello.setAnimation(PLAYERANIM_WIN);
        parent.updateTree(0.01f);
        EXPECT_FALSE(pello.isAnimationRunning(0.01f));
        // The live sprite holds castMagic once.
        EXPECT_EQ(fx.getUseCount("castMagic"), 1);
    }
    EXPECT_EQ(anims.getUseCount("playerIdleRight"), 0);
    EXPECT_EQ(anims.getUseCount("playerWin"), 0);
    EXPECT_EQ(fx.getUseCount("castMagic"), 0);
    EXPECT_EQ(fx.getUseCount("magicBase"), 0);

    // Never switched: the image gives its first animation back itself.
    {
        // A sprite destroyed without ever switching.
        PPlayerSprite pello(KZRect{0, 0, 640, 480});
    }
    EXPECT_EQ(anims.getUseCount("playerIdleRight"), 0);
}

} // namespace
