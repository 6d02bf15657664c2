/*
 * Checks that a black fade sprite moves its overlay's alpha in a straight line from a start value
 * to an end value over a given time at any frame rate, lands exactly on the end value, can be
 * restarted, and dims what lies beneath it. Each test builds its fades through the fixture, which
 * gives an animation sprite named blackFade to the fade as its overlay and places the fade under
 * the shared root, so every step is driven by root.updateTree.
 */
#include "runeplay/sprites/PFadeBlackSprite.h"

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "tests/runeplay/sprites/SpriteTestKit.h"

namespace
{

class PFadeBlackSpriteTest : public SpriteTest
{
  protected:
    PFadeBlackSprite* fade(int from, int to, float seconds)
    {
        auto overlay = std::make_unique<KZAnimSprite>("blackFade");
        PFadeBlackSprite* sprite =
            root.addChild(std::make_unique<PFadeBlackSprite>(std::move(overlay), from, to, seconds), 0);
        sprite->show();
        return sprite;
    }
};

TEST_F(PFadeBlackSpriteTest, ReachesItsEndInTheStatedTimeAtAnyFrameRate)
{
    const struct {
        int from, to;
        float seconds;
        int fps;
    } cases[] = {
        {0, 255, 0.5f, 30},
        {0, 255, 0.5f, 60},
        {0, 255, 0.5f, 100},
        {0, 190, 1.0f, 100},
        {255, 0, 0.5f, 100},
        {0, 160, 0.5f, 30},
        {190, 0, 1.0f, 60},
        // One alpha step per second: less than one unit per frame.
        {0, 10, 10.0f, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to << " in " << c.seconds << " s at " << c.fps);
        PFadeBlackSprite* sprite = fade(c.from, c.to, c.seconds);
        EXPECT_EQ(sprite->getOverlay()->getAlpha(), c.from);
        const float dt = 1.0f / static_cast<float>(c.fps);
        // The fade's length rounded to whole frames: 0.5 s at 30 fps gives 15, so 14 updates run
        // here and the 15th follows after the check that the fade is still active.
        const int frames = static_cast<int>(c.seconds * static_cast<float>(c.fps) + 0.5f);
        for (int frame = 1; frame < frames; ++frame) {
            root.updateTree(dt);
            if (frame == frames / 2) {
                // The straight-line value at the middle frame: for 0 to 255 in 0.5 s at 30 fps,
                // frame 7 is at 0.233 s, which gives 255 x 0.467, about 119.
                const float expected = c.from + (c.to - c.from) * (frame * dt) / c.seconds;
                EXPECT_NEAR(sprite->getOverlay()->getAlpha(), expected, 1.5f);
            }
        }
        EXPECT_TRUE(sprite->isActive()) << "not before its time";
        root.updateTree(dt);
        // A sum of float steps can fall just short of the fade's length, so this tiny extra step
        // makes sure the end is passed.
        root.updateTree(0.0001f);
        EXPECT_FALSE(sprite->isActive());
        EXPECT_EQ(sprite->getOverlay()->getAlpha(), c.to);
        sprite->kill();
        // A zero-length update lets the root delete the killed fade before the next case builds
        // its own.
        root.updateTree(0.0f);
    }
}

TEST_F(PFadeBlackSpriteTest, EqualAlphasAndNoTimeEndWithoutStallingOrDividingByZero)
{
    PFadeBlackSprite* equal = fade(120, 120, 0.5f);
    PFadeBlackSprite* instant = fade(0, 200, 0.0f);
    root.updateTree(0.01f);
    EXPECT_FALSE(instant->isActive());
    EXPECT_EQ(instant->getOverlay()->getAlpha(), 200);
    for (int frame = 0; frame < 60; ++frame)
        root.updateTree(0.01f);
    EXPECT_FALSE(equal->isActive());
    EXPECT_EQ(equal->getOverlay()->getAlpha(), 120);

    // A finished fade restarts with other values.
    instant->start(200, 0, 0.2f);
    EXPECT_TRUE(instant->isActive());
    EXPECT_EQ(instant->getOverlay()->getAlpha(), 200);
    for (int frame = 0; frame < 25; ++frame)
        root.updateTree(0.01f);
    EXPECT_FALSE(instant->isActive());
    EXPECT_EQ(instant->getOverlay()->getAlpha(), 0);
}

TEST_F(PFadeBlackSpriteTest, DarkensTheScreenUnderIt)
{
    WriteSolidAnim(files.dir(), "res/pics/blackFade", 64, 32, 1, 0x000000);
    root.show();
    fade(0, 128, 1.0f);
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0xFFFF, nullptr, 255);
    root.drawTree(KZScreen::getBackBuffer(), nullptr);
    // 0xFFFF is white in RGB565 and expands to F8 FC F8 in eight-bit channels.
    EXPECT_EQ(TestScreen::drawn(10, 10) >> 8, 0xF8FCF8u) << "clear at the start";
    for (int frame = 0; frame < 100; ++frame)
        root.updateTree(0.01f);
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0xFFFF, nullptr, 255);
    root.drawTree(KZScreen::getBackBuffer(), nullptr);
    // Half of 0xF8 red, in steps of 8.
    const uint32_t dimmedRed = TestScreen::drawn(10, 10) >> 24;
    EXPECT_NEAR(static_cast<int>(dimmedRed), 0xF8 / 2, 8);
    EXPECT_EQ(TestScreen::drawn(70, 10) >> 8, 0xF8FCF8u) << "outside the overlay";
}

} // namespace
