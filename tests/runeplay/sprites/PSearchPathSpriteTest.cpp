/*
 * Tests a map marker sprite that is placed at, or walked to, a point. Depending on the anchor mode
 * given at construction, that point is a corner, the centre or an edge of the 20 x 30 picture.
 * moveTo puts the marker on the start point at once and sets a velocity of the set speed towards
 * the target. Each tree update then steps the marker until it stops exactly on the target, and
 * finishMove ends a move early on the target. The walk helper counts updates until isMoving turns
 * false.
 */
#include "runeplay/sprites/PSearchPathSprite.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "tests/runeplay/sprites/SpriteTestKit.h"

namespace
{

class PSearchPathSpriteTest : public SpriteTest
{
  protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        WriteSolidAnim(files.dir(), "res/pics/guiMapMarker", 20, 30, 1, 0xFF0000);
    }

    PSearchPathSprite* make(int32_t anchor)
    {
        auto sprite = std::make_unique<PSearchPathSprite>("guiMapMarker", anchor);
        sprite->setSpeed(70.0f);
        sprite->show();
        return root.addChild(std::move(sprite), 0);
    }

    // Updates until the move ends; the number of updates, or -1 after far
    // too many.
    int walk(PSearchPathSprite* sprite, float dt)
    {
        // i starts at 1, so a move that ends in its first update returns 1; 9999 updates without
        // stopping give -1.
        for (int i = 1; i < 10000; ++i) {
            root.updateTree(dt);
            if (!sprite->isMoving())
                return i;
        }
        return -1;
    }
};

TEST_F(PSearchPathSpriteTest, EachAnchorModePlacesItsPointOfThePicture)
{
    struct Case {
        int32_t mode;
        int32_t left;
        int32_t top;
    };
    // A 20 x 30 marker anchored at (100, 200).
    const std::array<Case, 5> cases{{{0, 90, 185}, {1, 100, 200}, {2, 90, 200}, {3, 90, 170}, {7, 5, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PSearchPathSprite* sprite = make(c.mode);
        // Half the width is 10 and the height 30. Mode 0 centres the picture at (90, 185), 1 is
        // top-left (100, 200), 2 top-centre (90, 200) and 3 bottom-centre (90, 170). Mode 7 moves
        // nothing, leaving the (5, 6) set here.
        sprite->setPosition(5, 6);
        sprite->placeAt(100, 200);
        EXPECT_EQ(sprite->getX(), c.left);
        EXPECT_EQ(sprite->getY(), c.top);
        EXPECT_EQ(sprite->getMarker()->getX(), c.left) << "the marker follows";
        EXPECT_FALSE(sprite->isMoving());
    }
}

TEST_F(PSearchPathSpriteTest, WalksAtItsSpeedAndStopsExactlyOnTheTarget)
{
    PSearchPathSprite* sprite = make(SEARCHPATH_ANCHOR_BOTTOMCENTRE);
    // From (100, 200) to (160, 120) is 60 right and 80 up, 100 pixels in all, so speed 70 splits
    // into 42 and -56. The bottom-centre anchor puts the top-left at (90, 170) at once and at
    // (150, 90) on arrival.
    sprite->moveTo(100, 200, 160, 120);
    EXPECT_TRUE(sprite->isMoving());
    EXPECT_NEAR(sprite->getVelocityX(), 42.0f, 0.01f);
    EXPECT_NEAR(sprite->getVelocityY(), -56.0f, 0.01f);
    EXPECT_EQ(sprite->getX(), 90);
    EXPECT_EQ(sprite->getY(), 170);

    // 100 pixels at 70 per second: about 1.43 s.
    const int updates = walk(sprite, 0.01f);
    EXPECT_GE(updates, 140);
    EXPECT_LE(updates, 145);
    EXPECT_EQ(sprite->getX(), 150);
    EXPECT_EQ(sprite->getY(), 90);

    // A long step that runs past the target ends on it as well.
    sprite->moveTo(160, 120, 100, 200);
    // One 5 s update would carry the marker 350 pixels, far past the 100 still to go; the marker
    // ends on the target within that update.
    EXPECT_EQ(walk(sprite, 5.0f), 1);
    EXPECT_EQ(sprite->getX(), 90);
    EXPECT_EQ(sprite->getY(), 170);
}

TEST_F(PSearchPathSpriteTest, MovesAlongAnAxisOrOntoItsOwnPointEndOnTheTarget)
{
    struct Case {
        const char* name;
        int32_t toX;
        int32_t toY;
        float vx;
        float vy;
    };
    // From (100, 100): without a difference on an axis the old split divided
    // zero by zero and the marker never arrived.
    const std::array<Case, 5> cases{{{"right", 170, 100, 70, 0},
                                     {"left", 30, 100, -70, 0},
                                     {"down", 100, 170, 0, 70},
                                     {"up", 100, 30, 0, -70},
                                     {"nowhere", 100, 100, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PSearchPathSprite* sprite = make(SEARCHPATH_ANCHOR_TOPLEFT);
        // Each move is 70 pixels along one axis, so the whole speed goes to the axis that changes.
        sprite->moveTo(100, 100, c.toX, c.toY);
        EXPECT_FALSE(std::isnan(sprite->getVelocityX()));
        EXPECT_FALSE(std::isnan(sprite->getVelocityY()));
        EXPECT_FLOAT_EQ(sprite->getVelocityX(), c.vx);
        EXPECT_FLOAT_EQ(sprite->getVelocityY(), c.vy);
        const int updates = walk(sprite, 0.01f);
        ASSERT_NE(updates, -1);
        if (c.vx == 0 && c.vy == 0)
            EXPECT_EQ(updates, 1) << "arrives at once";
        else
            EXPECT_NEAR(updates, 100, 2) << "70 pixels at 70 per second";
        EXPECT_EQ(sprite->getX(), c.toX);
        EXPECT_EQ(sprite->getY(), c.toY);
    }
}

TEST_F(PSearchPathSpriteTest, FinishMoveJumpsToTheTarget)
{
    PSearchPathSprite* sprite = make(SEARCHPATH_ANCHOR_CENTRE);
    sprite->moveTo(0, 0, 300, 400);
    root.updateTree(0.1f);
    ASSERT_TRUE(sprite->isMoving());
    // After 0.1 s the marker has gone 7 of the 500 pixels. finishMove puts the centre anchor on
    // (300, 400), which makes the top-left (290, 385).
    sprite->finishMove();
    EXPECT_FALSE(sprite->isMoving());
    EXPECT_EQ(sprite->getX(), 290);
    EXPECT_EQ(sprite->getY(), 385);
    root.updateTree(0.1f);
    EXPECT_EQ(sprite->getX(), 290) << "no step after the end";
}

} // namespace
