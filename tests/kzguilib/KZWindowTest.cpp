/*
 * Checks KZWindow's own behavior inside a live window system. It covers hit testing, front-to-back
 * child order and lookup, layout of added children, moves carried down to children, notifications
 * held by detached windows, show, hide and enable propagation, deferred close and raise, and tree
 * queries. Every window is a ProbeWindow from the fixture, so each handler call and each deletion
 * lands in the journal. The tests call processMessages or update wherever the tested effect is
 * deferred until then.
 */
#include "kzguilib/KZWindow.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kzguilib/WindowTestSupport.h"

using Entries = std::vector<std::string>;

namespace
{

class KZWindowTest : public WindowTest
{
};

TEST_F(KZWindowTest, HitTestCountsTheTopRowAndLeftColumnButNotTheFarEdges)
{
    // The window covers x 10..29 and y 10..29, so the points at 30 and at 9 fall outside it.
    KZWindow window(10, 10, 20, 20);
    struct Case {
        int32_t x, y;
        bool inside;
    };
    const std::array<Case, 8> cases{{
        {10, 10, true},  // top-left corner
        {10, 11, true},  // left column
        {29, 29, true},  // bottom-right pixel
        {30, 11, false}, // right edge is exclusive
        {10, 30, false}, // bottom edge is exclusive
        {9, 15, false},
        {15, 9, false},
        {20, 10, true}, // top row
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(window.hitTest(c.x, c.y), c.inside);
    }
}

TEST_F(KZWindowTest, NewestChildIsFrontmostAndFoundFirst)
{
    ProbeWindow* parent = add("parent", 0, 0, 100, 100);
    ProbeWindow* first = add("first", 10, 10, 50, 50, parent);
    ProbeWindow* second = add("second", 20, 20, 50, 50, parent);

    ASSERT_EQ(parent->getChildren().size(), 2u);
    EXPECT_EQ(parent->getChildren().front().get(), second);
    EXPECT_TRUE(parent->isFirstChild(second->getId()));
    EXPECT_TRUE(second->isFrontmost());
    EXPECT_FALSE(first->isFrontmost());

    struct Case {
        int32_t x, y, expected;
    };
    // Here first covers 10..59 and second covers 20..69. So (30,30) lies in both and resolves to
    // the newer second, (15,15) lies only in first, (65,65) only in second, and (90,5) only in
    // parent.
    const std::array<Case, 5> cases{{
        {30, 30, second->getId()}, // overlap: the newer one
        {15, 15, first->getId()},
        {65, 65, second->getId()},
        {90, 5, parent->getId()},
        {150, 150, 0}, // the window system covers the rest
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(ws().findWindowAt(c.x, c.y), c.expected);
    }

    // A hidden window and its children are not found; the window behind is.
    second->hide();
    EXPECT_EQ(ws().findWindowAt(30, 30), first->getId());
    parent->hide();
    EXPECT_EQ(ws().findWindowAt(30, 30), 0);
}

TEST_F(KZWindowTest, FindMouseTargetSkipsWindowsThatRefuseTheMouse)
{
    struct NoMouse : ProbeWindow {
        using ProbeWindow::ProbeWindow;
        bool acceptsMouse() const override { return false; }
    };
    ProbeWindow* back = add("back", 0, 0, 50, 50);
    auto front = std::make_unique<NoMouse>(m_journal, "front", 0, 0, 50, 50);
    KZWindow* frontRaw = front.get();
    ws().addChild(std::move(front));

    // A plain lookup still returns the front window, but the mouse lookup skips it because it
    // refuses the mouse.
    EXPECT_EQ(ws().findWindowAt(10, 10), frontRaw->getId());
    EXPECT_EQ(ws().findMouseTarget(10, 10), back->getId());
}

TEST_F(KZWindowTest, LayoutPlacesChildrenAddedLater)
{
    struct Case {
        int32_t mode;
        int32_t secondX, secondY;
    };
    // First child 30 x 20 at (105, 55); spacing 5.
    const std::array<Case, 3> cases{{
        {1, 105, 80}, {2, 140, 55}, {0, 7, 7}, // free: where it was made
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        ProbeWindow* box = add("box", 100, 50, 200, 200);
        box->setLayout(c.mode);
        ProbeWindow* first = add("first", 7, 7, 30, 20, box);
        ProbeWindow* second = add("second", 7, 7, 30, 20, box);
        if (c.mode != 0) {
            EXPECT_EQ(first->getX(), 105);
            EXPECT_EQ(first->getY(), 55);
        }
        EXPECT_EQ(second->getX(), c.secondX);
        EXPECT_EQ(second->getY(), c.secondY);
        // Closing box and running update deletes it along with its children, so each mode starts
        // from an empty tree.
        box->close();
        ws().update(0.0f);
    }
}

TEST_F(KZWindowTest, MovesCarryFollowingChildrenAlong)
{
    ProbeWindow* parent = add("parent", 10, 10, 100, 100);
    ProbeWindow* follower = add("follower", 20, 20, 10, 10, parent);
    ProbeWindow* grandchild = add("grandchild", 25, 25, 2, 2, follower);
    ProbeWindow* stayer = add("stayer", 30, 30, 10, 10, parent);
    stayer->setFollowParentMove(false);

    // The parent moves by (5,-5) and then by +10 in x, a total of (15,-5). The follower goes from
    // (20,20) to (35,15), and the grandchild rides along from (25,25) to (40,20). The stayer keeps
    // (30,30).
    parent->setPosition(15, 5);
    parent->moveX(10);
    EXPECT_EQ(follower->getX(), 35);
    EXPECT_EQ(follower->getY(), 15);
    EXPECT_EQ(grandchild->getX(), 40);
    EXPECT_EQ(grandchild->getY(), 20);
    EXPECT_EQ(stayer->getX(), 30);
    EXPECT_EQ(stayer->getY(), 30);
}

TEST_F(KZWindowTest, NotificationsOfADetachedWindowWaitUntilItIsAttached)
{
    ProbeWindow* watcher = add("watcher", 500, 500, 10, 10);
    ws().processMessages();
    m_journal.clear();
    // Away from the resting mouse, so no enter notification joins in.
    auto box = probe("box", 200, 200, 10, 10);
    auto inner = probe("inner", 200, 200, 5, 5);
    box->setValue(3);
    inner->setText("x");
    box->addChild(std::move(inner));
    box->setWidth(20);
    // Two notifications wait on box itself after the value change, the added child and the width
    // change.
    EXPECT_EQ(box->pendingNotificationCount(), 2u);
    ws().processMessages();
    // While box is detached, processing delivers none of its notifications.
    EXPECT_TRUE(m_journal.of("watcher.").empty());

    m_journal.clear();
    ws().addChild(std::move(box));
    ws().processMessages();
    // Children's notifications first, then the window's own in order, then
    // shown.
    EXPECT_EQ(m_journal.of("watcher."),
              (Entries{"watcher.text(inner)", "watcher.value(box)", "watcher.resized(box)", "watcher.shown(box)"}));
    // Hearing a value notification leaves the watcher's own value untouched.
    EXPECT_EQ(watcher->getValue(), 0);
}

TEST_F(KZWindowTest, WindowAddedUnderTheRestingMouseIsEnteredAtOnce)
{
    moveTo(40, 40);
    // The resting mouse at (40,40) lies within the new window's 30..49, so the window is flagged
    // mouse-over during add. The enter notification arrives with the next processing.
    ProbeWindow* window = add("window", 30, 30, 20, 20);
    EXPECT_TRUE(window->isMouseOver());
    ws().processMessages();
    EXPECT_TRUE(m_journal.has("window.enter(window)"));
    EXPECT_TRUE(window->isTopmost());

    // A window added away from the mouse gets neither the flag nor an enter.
    ProbeWindow* away = add("away", 100, 100, 20, 20);
    ws().processMessages();
    EXPECT_FALSE(away->isMouseOver());
    EXPECT_FALSE(m_journal.has("window.enter(away)"));
}

TEST_F(KZWindowTest, ShowHideAndEnableNotifyOnlyWhileAttached)
{
    ProbeWindow* watcher = add("watcher", 500, 500, 10, 10);
    ProbeWindow* box = add("box", 0, 0, 10, 10);
    ProbeWindow* inner = add("inner", 0, 0, 5, 5, box);
    ProbeWindow* hiddenInner = add("hiddenInner", 0, 0, 5, 5, box);
    hiddenInner->hide();
    ws().processMessages();
    m_journal.clear();

    // Hiding the parent makes inner invisible in the tree, but inner's own shown flag stays set.
    box->hide();
    EXPECT_FALSE(inner->isVisibleInTree());
    EXPECT_TRUE(inner->isShown());
    box->show();
    ws().processMessages();
    // Showing again re-announces each child that is itself visible.
    EXPECT_EQ(m_journal.of("watcher."), (Entries{"watcher.shown(box)", "watcher.shown(inner)"}));

    m_journal.clear();
    // Disabling box announces itself and both children, including the hidden one. The children's
    // own enabled flags stay set.
    box->disable();
    ws().processMessages();
    EXPECT_EQ(m_journal.of("watcher."),
              (Entries{"watcher.disabled(box)", "watcher.disabled(hiddenInner)", "watcher.disabled(inner)"}));
    EXPECT_FALSE(inner->isEnabledInTree());
    EXPECT_TRUE(inner->isEnabled());

    m_journal.clear();
    // A detached window queues nothing for hide, show or disable.
    auto detached = probe("detached", 0, 0, 5, 5);
    detached->hide();
    detached->show();
    detached->disable();
    EXPECT_EQ(detached->pendingNotificationCount(), 0u);
    (void)watcher;
}

TEST_F(KZWindowTest, CloseFromInsideItsOwnUpdateDeletesItInTheSameFrame)
{
    ProbeWindow* first = add("first", 0, 0, 10, 10);
    ProbeWindow* second = add("second", 0, 0, 10, 10);
    add("child", 0, 0, 5, 5, second);
    // second is frontmost, so it updates first.
    second->whenUpdated = [](ProbeWindow& self) { self.close(); };
    (void)first;

    m_journal.clear();
    // Here second is frontmost, so it updates first and its child updates after it. Closing second
    // from inside its own update deletes it and its child before first is updated, all within this
    // single call.
    ws().update(0.01f);
    EXPECT_EQ(m_journal.entries(),
              (Entries{"second.update", "child.update", "second.deleted", "child.deleted", "first.update"}));
    ASSERT_EQ(ws().getChildren().size(), 1u);
    EXPECT_EQ(ws().getChildren().front().get(), first);

    // Hidden and disabled windows are updated all the same.
    first->hide();
    first->disable();
    m_journal.clear();
    ws().update(0.01f);
    EXPECT_EQ(m_journal.entries(), (Entries{"first.update"}));
}

TEST_F(KZWindowTest, ClosingAllWindowsEmptiesTheTree)
{
    add("a", 0, 0, 10, 10);
    add("b", 0, 0, 10, 10);
    EXPECT_TRUE(ws().hasWindows());
    // Closing is deferred, so the windows remain until the next update deletes them.
    ws().closeAllWindows();
    EXPECT_TRUE(ws().hasWindows());
    ws().update(0.0f);
    EXPECT_FALSE(ws().hasWindows());
}

TEST_F(KZWindowTest, BringToFrontRaisesWhenTheNextMessagePasses)
{
    ProbeWindow* back = add("back", 0, 0, 10, 10);
    ProbeWindow* front = add("front", 0, 0, 10, 10);
    ProbeWindow* inner = add("inner", 0, 0, 5, 5, back);
    add("innerFront", 0, 0, 5, 5, back);

    // Raising inner also raises its parent back within the window system, once the next message
    // has been processed.
    inner->bringToFront();
    // Deferred: nothing moves while a message may be walking the lists.
    EXPECT_EQ(ws().getChildren().front().get(), front);
    ws().postUserMessage(nullptr, 1);
    ws().processMessages();
    EXPECT_EQ(ws().getChildren().front().get(), back);
    EXPECT_EQ(back->getChildren().front().get(), inner);
    EXPECT_TRUE(inner->isFrontmost());

    // A parent that keeps its order.
    back->setRaiseChildren(false);
    KZWindow* innerFront = back->getChildren().back().get();
    innerFront->bringToFront();
    ws().postUserMessage(nullptr, 1);
    ws().processMessages();
    EXPECT_EQ(back->getChildren().front().get(), inner);
}

TEST_F(KZWindowTest, BringToFrontAndDoModalOnADetachedWindowAreHarmless)
{
    auto lone = probe("lone", 0, 0, 10, 10);
    auto child = probe("child", 0, 0, 5, 5);
    KZWindow* childRaw = child.get();
    lone->addChild(std::move(child));
    // The detached window has no parent to raise it within, and the call must not fail.
    lone->bringToFront();
    childRaw->bringToFront();
    EXPECT_EQ(lone->getChildren().front().get(), childRaw);

    // Even a detached window can be pushed on the modal stack, and destroying it takes it back
    // off.
    lone->doModal();
    EXPECT_EQ(ws().getTopModal(), lone.get());
    // Deleting it takes it off the stack: nothing is left dangling.
    lone.reset();
    EXPECT_EQ(ws().getTopModal(), nullptr);
}

TEST_F(KZWindowTest, TreeQueries)
{
    ProbeWindow* a = add("a", 0, 0, 10, 10);
    ProbeWindow* b = add("b", 0, 0, 10, 10, a);
    ProbeWindow* c = add("c", 0, 0, 10, 10, b);
    ProbeWindow* other = add("other", 50, 50, 10, 10);
    auto detached = probe("detached", 0, 0, 1, 1);

    EXPECT_TRUE(a->containsId(c->getId()));
    EXPECT_FALSE(b->containsId(a->getId()));
    EXPECT_FALSE(a->containsId(other->getId()));
    EXPECT_TRUE(a->isAncestorOf(c));
    // The window counts as its own ancestor, and the window system is the ancestor of every
    // attached window.
    EXPECT_TRUE(c->isAncestorOf(c));
    EXPECT_FALSE(c->isAncestorOf(a));
    EXPECT_TRUE(ws().isAncestorOf(c));
    EXPECT_FALSE(ws().isAncestorOf(detached.get()));
    EXPECT_TRUE(c->isAttached());
    EXPECT_FALSE(detached->isAttached());
    EXPECT_FALSE(detached->isVisibleInTree());

    // Selecting b records it as its parent's selected child, and deselecting it clears that
    // record.
    b->select();
    EXPECT_EQ(a->getSelectedChild(), b);
    b->deselect();
    EXPECT_EQ(a->getSelectedChild(), nullptr);
    a->hideChildren();
    EXPECT_FALSE(b->isShown());
    a->showChildren();
    EXPECT_TRUE(b->isShown());
}

TEST_F(KZWindowTest, IdsAreUniqueAndTheWindowSystemIsZero)
{
    // Each construction takes the next id, one more than the last, while the window system itself
    // keeps id 0.
    KZWindow one;
    KZWindow two;
    EXPECT_GT(one.getId(), 1);
    EXPECT_EQ(two.getId(), one.getId() + 1);
    EXPECT_EQ(ws().getId(), 0);
}

} // namespace
