/*
 * Checks the map decorations: nine 4-frame pictures, one per slot, placed at fixed points and
 * hidden until setWorldCount opens worlds, while selectWorld starts one world's decorations and
 * stops and rewinds the others. shown() and playing() gather slot numbers so each check compares
 * whole sets, and run() lets the animations advance. The tests tie world 0 to the flower, 1 to the
 * serpent, 2 to octopus and whale, and 4 to dragon, cloud and rain.
 */
#include "runeplay/sprites/PMapAnimateSprite.h"

#include <array>
#include <gtest/gtest.h>
#include <set>

#include "kzlib/KZAnimSprite.h"
#include "tests/runeplay/sprites/SpriteTestKit.h"

namespace
{

// Slots of the decorations, in the order the sprite makes them.
constexpr int SERPENT = 0, OCTOPUS = 1, FLOWER = 2, DRAGON = 4, WHALE = 5, CLOUD = 7, RAIN = 8;

class PMapAnimateSpriteTest : public SpriteTest
{
  protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        for (const char* name : {"mapSerpent", "mapOctopus", "mapEatFlower", "mapCrystalBlink", "mapAirDragon",
                                 "mapWhale", "mapMountainSteam", "mapCloud", "mapRain"})
            WriteSolidAnim(files.dir(), std::string("res/pics/") + name, 8, 8, 4, 0x00FF00, "frameDelay=10;\n");
        sprite = root.addChild(std::make_unique<PMapAnimateSprite>(), 0);
        sprite->show();
    }

    // Slots shown, and slots playing.
    std::set<int> shown() const
    {
        std::set<int> out;
        for (int slot = 0; slot < MAPANIMATE_DECORATIONS; ++slot)
            if (sprite->getDecoration(slot)->isShown())
                out.insert(slot);
        return out;
    }
    std::set<int> playing() const
    {
        std::set<int> out;
        for (int slot = 0; slot < MAPANIMATE_DECORATIONS; ++slot)
            if (sprite->getDecoration(slot)->isPlaying())
                out.insert(slot);
        return out;
    }
    // Frames run on for a while.
    void run()
    {
        // Five 0.02-second updates, enough to move a playing decoration off frame 0.
        for (int i = 0; i < 5; ++i)
            root.updateTree(0.02f);
    }

    PMapAnimateSprite* sprite = nullptr;
};

TEST_F(PMapAnimateSpriteTest, DecorationsStandAtTheirPlacesHidden)
{
    // Expected (x, y) for slots 0 to 8, in slot order.
    const std::array<std::array<int, 2>, MAPANIMATE_DECORATIONS> places{
        {{88, 154}, {57, 285}, {227, 216}, {176, 329}, {454, 255}, {270, 394}, {477, 142}, {525, 361}, {413, 299}}};
    for (int slot = 0; slot < MAPANIMATE_DECORATIONS; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(sprite->getDecoration(slot)->getX(), places[slot][0]);
        EXPECT_EQ(sprite->getDecoration(slot)->getY(), places[slot][1]);
    }
    EXPECT_TRUE(shown().empty());
    // A new sprite starts with no world opened.
    EXPECT_EQ(sprite->getWorldCount(), 0);
}

TEST_F(PMapAnimateSpriteTest, OpenedWorldsStandStillAndTheChosenOneMoves)
{
    sprite->setWorldCount(2);
    EXPECT_EQ(shown(), (std::set<int>{FLOWER, SERPENT}));
    EXPECT_TRUE(playing().empty());
    // Shown but not played, the flower rests on frame 0.
    EXPECT_EQ(sprite->getDecoration(FLOWER)->getFrame(), 0);

    sprite->selectWorld(1);
    EXPECT_EQ(playing(), (std::set<int>{SERPENT}));
    run();
    EXPECT_NE(sprite->getDecoration(SERPENT)->getFrame(), 0);
    EXPECT_EQ(sprite->getDecoration(FLOWER)->getFrame(), 0);

    // The serpent runs on when its world is chosen again; the flower
    // restarts each time world 0 is chosen.
    const int serpentFrame = sprite->getDecoration(SERPENT)->getFrame();
    sprite->selectWorld(1);
    // Choosing the playing world again leaves the serpent where it was.
    EXPECT_EQ(sprite->getDecoration(SERPENT)->getFrame(), serpentFrame);
    sprite->selectWorld(0);
    run();
    EXPECT_NE(sprite->getDecoration(FLOWER)->getFrame(), 0);
    sprite->selectWorld(0);
    // The flower, by contrast, is rewound to frame 0 and keeps playing.
    EXPECT_EQ(sprite->getDecoration(FLOWER)->getFrame(), 0);
    EXPECT_EQ(playing(), (std::set<int>{FLOWER}));
    EXPECT_EQ(sprite->getDecoration(SERPENT)->getFrame(), 0) << "rewound, still";

    // A world beyond the opened ones plays unseen.
    sprite->selectWorld(4);
    // World 4 lies beyond the two opened, so its decorations play while still hidden.
    EXPECT_EQ(playing(), (std::set<int>{CLOUD, DRAGON, RAIN}));
    EXPECT_EQ(shown(), (std::set<int>{FLOWER, SERPENT}));

    sprite->setWorldCount(6);
    EXPECT_EQ(shown().size(), static_cast<size_t>(MAPANIMATE_DECORATIONS));
    // Opening worlds shows all nine slots and stops every animation.
    EXPECT_TRUE(playing().empty());
    sprite->selectWorld(2);
    // World 2 plays octopus and whale.
    EXPECT_EQ(playing(), (std::set<int>{OCTOPUS, WHALE}));
    sprite->selectWorld(7);
    EXPECT_TRUE(playing().empty()) << "no decorations of a world beyond six";
}

} // namespace
