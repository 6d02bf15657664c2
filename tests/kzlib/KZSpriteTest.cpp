/*
 * Tests KZSprite trees: dirty marking, children following their parent's moves and size, draw
 * order by z, clipping, and the update walk. During that walk, dead children are deleted while
 * sprites re-sort, die or are deleted. Probe logs "u" plus its id on update and "d" plus its id on
 * draw into the fixture's log. It can also run a callback on update, which tests use to change the
 * tree mid-walk. The fixture makes a 20 by 15 dirty-tile grid over a shown 640 by 480 root and
 * clears the root's first dirty runs; takeDirty reads and clears the runs of one frame.
 */
#include "kzlib/KZSprite.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZSurface.h"
#include "kzlib/jt_dirtytiles.h"
#include "kzlib/jt_screen.h"
#include "tests/support/TestScreen.h"

namespace
{

// Records its updates and drawings in a shared log.
class Probe : public KZSprite
{
  public:
    // All probes of a test share one log, so its order is the order of calls across the tree.
    Probe(std::vector<std::string>& log, std::string id) : m_log(log), m_id(std::move(id)) {}
    void update(float /*dt*/) override
    {
        m_log.push_back("u" + m_id);
        if (onUpdate)
            onUpdate();
    }
    void draw(KZSurface* /*target*/, const KZRect* /*clip*/) override { m_log.push_back("d" + m_id); }

    // Runs after the log entry, so anything it triggers is logged after this probe's own entry.
    std::function<void()> onUpdate;

  private:
    std::vector<std::string>& m_log;
    std::string m_id;
};

class KZSpriteTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // 20 by 15 tiles over 640 by 480 pixels makes each tile 32 pixels square.
        ASSERT_TRUE(KZDirtyTiles::create(20, 15));
        root.setSize(640, 480);
        root.show();
        // Showing the root marks it dirty. Clearing here leaves each test with only its own marks.
        takeDirty();
    }

    // The dirty runs of the frame; collecting clears them.
    static std::vector<KZRect> takeDirty()
    {
        std::vector<KZRect> runs;
        KZRect r;
        // beginCollect starts the read, and nextRect then yields one dirty run per call until it
        // returns false.
        KZDirtyTiles::beginCollect();
        while (KZDirtyTiles::nextRect(r))
            runs.push_back(r);
        return runs;
    }

    Probe* addProbe(KZSprite& parent, const std::string& id, int z, bool shown = true)
    {
        // addChild takes ownership and returns the raw pointer. Every probe sits at 40,40 with
        // size 10, inside tile 1,1.
        auto* probe = parent.addChild(std::make_unique<Probe>(log, id), z);
        probe->setRect(40, 40, 10, 10);
        if (shown)
            probe->show();
        return probe;
    }

    void drawAll()
    {
        const KZRect whole{0, 0, 640, 480};
        // The whole screen is the clip, so only the sprites' own rules decide what draws.
        root.drawTree(KZScreen::getBackBuffer(), &whole);
    }

    TestScreen screen;
    std::vector<std::string> log;
    KZSprite root;
};

TEST_F(KZSpriteTest, NewSpriteDefaultsAndContainsIncludesTopRowAndLeftColumn)
{
    // A new sprite is hidden but active, opaque, and clipped to the full screen.
    KZSprite s;
    EXPECT_FALSE(s.isShown());
    EXPECT_TRUE(s.isActive());
    EXPECT_EQ(s.getAlpha(), 255);
    EXPECT_EQ(s.getClipRect(), (KZRect{0, 0, 640, 480}));
    s.setRect(10, 20, 5, 4);
    // getBounds gives right and bottom as x + width and y + height: 10 + 5 = 15 and 20 + 4 = 24.
    EXPECT_EQ(s.getBounds(), (KZRect{10, 20, 15, 24}));

    struct Case {
        int x, y;
        bool inside;
    };
    // Points on the left and top edges are inside. x = 15 and y = 24 lie just past the sprite and
    // are outside.
    const std::array<Case, 8> cases = {{{10, 20, true},
                                        {12, 20, true},
                                        {10, 22, true},
                                        {14, 23, true},
                                        {15, 22, false},
                                        {12, 24, false},
                                        {9, 22, false},
                                        {12, 19, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(s.contains(c.x, c.y), c.inside);
    }
}

TEST_F(KZSpriteTest, MarksDirtyOnlyOnRealVisibleChanges)
{
    Probe* p = addProbe(root, "a", 0);
    // The probe spans 40..50, which lies in tile 1,1, so the run is 32..64 in both directions.
    EXPECT_EQ(takeDirty(), (std::vector<KZRect>{{32, 32, 64, 64}}));

    // Setting each property to the value it already has marks nothing.
    p->setX(40);
    p->setPosition(40, 40);
    p->setSize(10, 10);
    p->setRect(40, 40, 10, 10);
    p->setAlpha(255);
    p->setFillColor(0);
    p->setFillEnabled(0);
    EXPECT_TRUE(takeDirty().empty());

    p->setX(200);
    // A move marks both the old tile and the new one: x = 200 is in tile column 6, which spans
    // 192..224.
    EXPECT_EQ(takeDirty(), (std::vector<KZRect>{{32, 32, 64, 64}, {192, 32, 224, 64}}));
    // Colour changes matter only while the fill is on.
    p->setFillColor(0x1234);
    EXPECT_TRUE(takeDirty().empty());
    p->setFillEnabled(1);
    // Turning the fill on marks the sprite, and so does a change of alpha.
    EXPECT_EQ(takeDirty().size(), 1u);
    p->setAlpha(100);
    EXPECT_EQ(takeDirty().size(), 1u);

    // Hidden, or under a hidden parent: changes mark nothing.
    p->hide();
    // Hiding marks the area once. A second hide, and any change made while hidden, mark nothing.
    EXPECT_EQ(takeDirty().size(), 1u);
    p->hide();
    p->setX(300);
    p->setAlpha(5);
    EXPECT_TRUE(takeDirty().empty());
    p->show();
    // Hiding the root marks its area. That run is collected here, so only the child's move is
    // being tested.
    root.hide();
    takeDirty();
    p->setPosition(100, 100);
    EXPECT_TRUE(takeDirty().empty());
}

TEST_F(KZSpriteTest, ChildrenFollowMovesAndSizesAsFlagged)
{
    auto* parent = root.addChild(std::make_unique<KZSprite>(), 0);
    // mover and fixed are placed inside the parent, while sized starts at the parent's corner.
    parent->setRect(100, 100, 50, 50);
    auto* mover = parent->addChild(std::make_unique<KZSprite>(), 0);
    mover->setRect(110, 120, 5, 5);
    auto* fixed = parent->addChild(std::make_unique<KZSprite>(), 0);
    fixed->setRect(130, 130, 5, 5);
    fixed->setFollowParentMove(0);
    auto* sized = parent->addChild(std::make_unique<KZSprite>(), 0);
    sized->setRect(100, 100, 7, 3);
    sized->setFollowParentSize(1);

    // Moving the parent by +50 in x and -10 in y moves mover by the same amounts, from 110,120 to
    // 160,110. fixed stays put because follow-move is off.
    parent->setX(150);
    parent->setY(90);
    EXPECT_EQ(mover->getX(), 160);
    EXPECT_EQ(mover->getY(), 110);
    EXPECT_EQ(fixed->getX(), 130);
    parent->setPosition(160, 100);
    EXPECT_EQ(mover->getX(), 170);
    EXPECT_EQ(mover->getY(), 120);

    // Only sized follows size changes; mover keeps its 5 by 5.
    parent->setWidth(80);
    EXPECT_EQ(sized->getWidth(), 80);
    EXPECT_EQ(sized->getHeight(), 3);
    EXPECT_EQ(mover->getWidth(), 5);
    // setRect moves and resizes at once. The parent goes from 160,100 to 0,0, which moves mover
    // from 170,120 to 10,20, and sized takes on 20 by 30.
    parent->setRect(0, 0, 20, 30);
    EXPECT_EQ(sized->getWidth(), 20);
    EXPECT_EQ(sized->getHeight(), 30);
    EXPECT_EQ(mover->getX(), 10);
    EXPECT_EQ(mover->getY(), 20);
}

TEST_F(KZSpriteTest, DrawingOrderFollowsZThenInsertion)
{
    addProbe(root, "3", 3);
    addProbe(root, "0a", 0);
    addProbe(root, "-1", -1);
    Probe* b = addProbe(root, "0b", 0);
    addProbe(root, "0c", 0);
    Probe* hiddenChild = addProbe(*b, "b-child", -5, false);
    addProbe(root, "hidden", 1, false);

    drawAll();
    // Lower z draws first, and equal z draws in insertion order. Hidden sprites, and the hidden
    // child of 0b, are skipped.
    EXPECT_EQ(log, (std::vector<std::string>{"d-1", "d0a", "d0b", "d0c", "d3"}));

    // Setting the same z again puts the sprite above its equal-z siblings.
    log.clear();
    // Re-applying z = 0 moves 0b after 0c. Its newly shown child, at z -5, draws just before 0b.
    b->setZ(0);
    hiddenChild->show();
    drawAll();
    EXPECT_EQ(log, (std::vector<std::string>{"d-1", "d0a", "d0c", "db-child", "d0b", "d3"}));

    // A sprite without a parent keeps its z.
    KZSprite orphan;
    // setZ has no effect on a sprite without a parent, so z stays 0.
    orphan.setZ(7);
    EXPECT_EQ(orphan.getZ(), 0);
}

TEST_F(KZSpriteTest, ParentDrawsFillThenNegativeChildrenThenItselfThenTheRest)
{
    // Pixels show the order: each later layer covers the earlier one.
    auto* parent = root.addChild(std::make_unique<KZSprite>(), 0);
    parent->setRect(0, 0, 30, 10);
    // A red parent covers 0..30, a green child at z -1 covers 10..30, and a blue child at z 0
    // covers 20..30. Each pixel shows the last layer drawn there.
    parent->setFillColor(packRGB565(255, 0, 0));
    parent->setFillEnabled(1);
    parent->show();
    auto* below = parent->addChild(std::make_unique<KZSprite>(), -1);
    below->setRect(10, 0, 20, 10);
    below->setFillColor(packRGB565(0, 255, 0));
    below->setFillEnabled(1);
    below->show();
    auto* above = parent->addChild(std::make_unique<KZSprite>(), 0);
    above->setRect(20, 0, 10, 10);
    above->setFillColor(packRGB565(0, 0, 255));
    above->setFillEnabled(1);
    above->show();
    // Children are not clipped by their parent's rectangle.
    auto* outside = parent->addChild(std::make_unique<KZSprite>(), 0);
    outside->setRect(100, 100, 4, 4);
    outside->setFillColor(0xFFFF);
    outside->setFillEnabled(1);
    outside->show();
    // Nor drawn before they are shown.
    auto* notShown = parent->addChild(std::make_unique<KZSprite>(), 9);
    notShown->setRect(0, 0, 5, 5);
    notShown->setFillEnabled(1);

    drawAll();
    // drawn reads RGBA. Full red in RGB565 widens to 0xF8 in the top byte, and full green to 0xFC.
    EXPECT_EQ(TestScreen::drawn(2, 2), 0xF80000FFu);
    EXPECT_EQ(TestScreen::drawn(12, 2), 0x00FC00FFu);
    EXPECT_EQ(TestScreen::drawn(25, 2), 0x0000F8FFu);
    // outside, far beyond the parent's rectangle, still draws in white.
    EXPECT_EQ(TestScreen::drawn(101, 101), 0xF8FCF8FFu);

    EXPECT_EQ(packRGB565(255, 255, 255), 0xFFFF);
    // packRGB565 keeps the top 5, 6 and 5 bits: 8 >> 3 = 1, 4 >> 2 = 1 and 8 >> 3 = 1 give 0x0800
    // + 0x0020 + 0x0001 = 0x0821.
    EXPECT_EQ(packRGB565(8, 4, 8), 0x0821);
}

TEST_F(KZSpriteTest, OwnDrawingStaysInsideTheClipRectButChildrenStillDraw)
{
    auto* parent = root.addChild(std::make_unique<Probe>(log, "p"), 0);
    parent->setRect(300, 300, 10, 10);
    // The parent at 300,300 lies outside its own clip, so its own draw is skipped, yet its child
    // at 40,40 still draws.
    parent->setClipRect(KZRect{0, 0, 100, 100});
    parent->show();
    addProbe(*parent, "c", 0);
    drawAll();
    EXPECT_EQ(log, (std::vector<std::string>{"dc"}));

    // Dirty rectangles clip as well.
    log.clear();
    // A dirty rectangle away from every sprite draws nothing.
    const KZRect elsewhere{500, 0, 600, 50};
    root.drawTree(KZScreen::getBackBuffer(), &elsewhere);
    EXPECT_TRUE(log.empty());
}

TEST_F(KZSpriteTest, UpdateRemovesDeadChildrenInTheSamePassOrTheNext)
{
    Probe* a = addProbe(root, "a", 0);
    Probe* b = addProbe(root, "b", 1);
    // b is updated between a and c, and it kills itself and c. c is never updated, and both go in
    // this pass, leaving a.
    Probe* c = addProbe(root, "c", 2);
    // b kills itself, c kills the earlier a (deleted next frame) and b kills c
    // before c runs (deleted in this pass).
    b->onUpdate = [&] {
        b->kill();
        c->kill();
    };
    root.updateTree(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"ua", "ub"}));
    EXPECT_EQ(root.getChildCount(), 1u);

    // A dead child stays while its parent is inactive. It goes on the first update after the
    // parent is reactivated.
    a->kill();
    root.deactivate();
    root.updateTree(0.01f);
    EXPECT_EQ(root.getChildCount(), 1u);
    root.setActive(1);
    root.updateTree(0.01f);
    EXPECT_EQ(root.getChildCount(), 0u);

    auto* parent = root.addChild(std::make_unique<KZSprite>(), 0);
    addProbe(*parent, "x", 0);
    addProbe(*parent, "y", 0);
    // killChildren marks every child dead, and one update removes them all.
    parent->killChildren();
    root.updateTree(0.01f);
    EXPECT_EQ(parent->getChildCount(), 0u);
}

TEST_F(KZSpriteTest, DeletingAChildDirectlyDetachesItFromItsParent)
{
    Probe* a = addProbe(root, "a", 0);
    Probe* b = addProbe(root, "b", 0);
    Probe* c = addProbe(root, "c", 0);
    // Deleting a child by hand removes it from its parent, so the next walk meets only a and c.
    delete b;
    EXPECT_EQ(root.getChildCount(), 2u);
    root.updateTree(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"ua", "uc"}));

    // Also in the middle of the parent's walk, and z changes during it.
    log.clear();
    bool once = true;
    a->onUpdate = [&] {
        if (!once)
            return;
        once = false;
        // Mid-walk, a deletes c before the walk reaches it and re-sorts itself to z 5. The walk
        // never meets c and does not update a twice.
        delete c;
        a->setZ(5);
    };
    root.updateTree(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"ua"}));
    EXPECT_EQ(root.getChildCount(), 1u);
    a->onUpdate = nullptr;

    // removeChild hands ownership back and clears the parent link. Asking again for a sprite that
    // is no longer a child gives null.
    std::unique_ptr<KZSprite> handed = root.removeChild(a);
    EXPECT_EQ(handed.get(), a);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(root.getChildCount(), 0u);
    EXPECT_EQ(root.removeChild(a), nullptr);
}

TEST_F(KZSpriteTest, ForEachChildVisitsTheChildrenInZOrderAndSurvivesRemovals)
{
    Probe* a = addProbe(root, "a", 3);
    Probe* b = addProbe(root, "b", -1);
    Probe* c = addProbe(root, "c", 3);
    addProbe(*a, "grandchild", 0);
    std::vector<KZSprite*> seen;
    // forEachChild visits direct children only, ordered by z and then insertion: b (-1), a (3), c
    // (3).
    root.forEachChild([&seen](KZSprite& child) { seen.push_back(&child); });
    EXPECT_EQ(seen, (std::vector<KZSprite*>{b, a, c})) << "children only, in z order";

    // A child deleted during the walk is not met; the rest are.
    seen.clear();
    root.forEachChild([&](KZSprite& child) {
        seen.push_back(&child);
        // a is deleted while b is being visited, so a is never met; c still is.
        if (&child == b)
            delete a;
    });
    EXPECT_EQ(seen, (std::vector<KZSprite*>{b, c}));
    EXPECT_EQ(root.getChildCount(), 2u);
    root.updateTree(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"ub", "uc"}));
}

TEST_F(KZSpriteTest, SpritesReSortedDuringTheWalkAreUpdatedOncePerFrame)
{
    // Sprites that re-sort themselves by row every frame, as moving
    // characters do, land behind entries the walk has yet to reach.
    Probe* walker = addProbe(root, "w", 1);
    Probe* climber = addProbe(root, "c", 2);
    addProbe(root, "x", 100);
    // Bounded, so the test ends even when the walk keeps meeting them.
    int walkerSteps = 0, climberSteps = 0;
    // walker re-applies its own z, and climber raises its z by 2. Both move behind entries the
    // walk has not yet reached, yet each is updated only once per frame.
    walker->onUpdate = [&] {
        if (++walkerSteps < 10)
            walker->setZ(walker->getZ());
    };
    climber->onUpdate = [&] {
        if (++climberSteps < 10)
            climber->setZ(climber->getZ() + 2);
    };
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        log.clear();
        root.updateTree(0.01f);
        EXPECT_EQ(log, (std::vector<std::string>{"uw", "uc", "ux"}));
    }
    // Two frames of +2 take climber from z 2 to z 6.
    EXPECT_EQ(climber->getZ(), 6);
    EXPECT_EQ(root.getChildCount(), 3u);

    // Re-sorted and killed in one update: still deleted in that pass.
    climber->onUpdate = [&] {
        // Re-sorting and killing in the same update still deletes the sprite in that pass.
        climber->setZ(9);
        climber->kill();
    };
    root.updateTree(0.01f);
    EXPECT_EQ(root.getChildCount(), 2u);
}

TEST_F(KZSpriteTest, TimedFadeLowersAlphaOverTheSubtreeThenHides)
{
    auto* s = root.addChild(std::make_unique<KZSprite>(), 0);
    auto* child = s->addChild(std::make_unique<KZSprite>(), 0);
    s->show();
    child->show();
    // A 1 s fade runs over four 0.25 s steps. 255 * 0.75 = 191.25, 255 * 0.5 = 127.5 and 255 *
    // 0.25 = 63.75 round down to 191, 127 and 63, and the child gets the same values.
    s->fadeAndHide(1.0f);
    const std::array<int, 3> alphas = {191, 127, 63};
    for (int expected : alphas) {
        root.updateTree(0.25f);
        EXPECT_EQ(s->getAlpha(), expected);
        EXPECT_EQ(child->getAlpha(), expected);
        EXPECT_TRUE(s->isShown());
    }
    // At the end, the sprite is hidden and keeps its last alpha, 63, rather than 0. Hiding does
    // not kill it.
    root.updateTree(0.25f);
    EXPECT_FALSE(s->isShown());
    EXPECT_EQ(s->getAlpha(), 63);
    EXPECT_FALSE(s->isDead());

    // A fade of 0 ends on the first update without touching alpha.
    s->show();
    s->setAlpha(200);
    // A zero-length fade hides the sprite on the first update and leaves alpha at 200.
    s->fadeAndHide(0.0f);
    root.updateTree(0.01f);
    EXPECT_FALSE(s->isShown());
    EXPECT_EQ(s->getAlpha(), 200);
    // At the end of a kill fade the parent deletes the sprite in that pass.
    s->show();
    s->fadeAndKill(0.5f);
    // 0.4 s into a 0.5 s kill fade, the sprite remains. The update that reaches 0.5 s deletes it.
    root.updateTree(0.4f);
    EXPECT_EQ(root.getChildCount(), 1u);
    root.updateTree(0.1f);
    EXPECT_EQ(root.getChildCount(), 0u);
}

TEST_F(KZSpriteTest, AlphaIsKeptWithinItsRange)
{
    KZSprite s;
    // Alpha is clamped to the range 0..255.
    s.setAlpha(-51);
    EXPECT_EQ(s.getAlpha(), 0);
    s.setAlpha(300);
    EXPECT_EQ(s.getAlpha(), 255);
}

} // namespace
