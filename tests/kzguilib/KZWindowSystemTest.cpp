/*
 * Exercises how the window system routes input and delivers notifications, using the WindowTest
 * fixture. Simulated platform messages go through the engine's input queue and become posted input
 * messages. They are dispatched in processMessages, and each test then reads the journal of what
 * every probe heard. The cases cover click pairing, enter/leave and topmost tracking, dragging,
 * the modal stack, keyboard targeting, user messages, messages posted during dispatch, and
 * teardown. Most tests clear the journal after setup so that only the step under test is compared.
 */
#include "kzguilib/KZWindowSystem.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZInput.h"
#include "tests/kzguilib/WindowTestSupport.h"

using Entries = std::vector<std::string>;

namespace
{

// Platform key codes of the keys used here.
constexpr uint32_t MACKEY_A = 0x00;
constexpr uint32_t MACKEY_HOME = 0x73;

// The window pair used by the routing tests, with the mouse parked away from all of them before
// each test body runs.
class KZWindowSystemTest : public WindowTest
{
  protected:
    // parent (0,0)-(100,100) holding a (10,10)-(30,30) and b (50,10)-(70,30);
    // the watcher lies far from the mouse and hears every notification.
    void buildPair()
    {
        // The watcher sits far from every point the tests click or move to, so its entries show
        // what was broadcast rather than what it was hit by.
        watcher = add("watcher", 600, 400, 10, 10);
        parent = add("parent", 0, 0, 100, 100);
        a = add("a", 10, 10, 20, 20, parent);
        b = add("b", 50, 10, 20, 20, parent);
        // The window system's own first enter is behind us.
        moveTo(300, 300);
        m_journal.clear();
    }

    ProbeWindow* watcher = nullptr;
    ProbeWindow* parent = nullptr;
    ProbeWindow* a = nullptr;
    ProbeWindow* b = nullptr;
};

TEST_F(KZWindowSystemTest, LogsItsLifeAndEmptiesEverythingOnDestruction)
{
    add("window", 0, 0, 10, 10);
    // The user message is still queued when the instance is destroyed, and the test expects it
    // never to be dispatched while the window is still deleted.
    ws().postUserMessage(nullptr, 7);
    KZSingleton<KZWindowSystem>::destroyInstance();
    EXPECT_EQ(KZWindowSystem::getLiveInstance(), nullptr);
    EXPECT_TRUE(m_journal.has("window.deleted"));
    EXPECT_FALSE(m_journal.has("window.user(7)"));
    // The error log is read from the fixture's temporary folder and must hold both the init line
    // and the destroy line.
    std::string log = m_files.dir().read("error.log");
    EXPECT_NE(log.find("KZWindowSystem init"), std::string::npos);
    EXPECT_NE(log.find("KZWindowSystem destroy"), std::string::npos);
}

TEST_F(KZWindowSystemTest, ClickNeedsPressAndReleaseOnTheSameWindow)
{
    buildPair();
    struct Case {
        const char* name;
        int32_t pressX, pressY, releaseX, releaseY;
        bool right;
        Entries clicks;
    };
    // Here a spans x 10..29 and b spans x 50..69, both with y 10..29. A click is heard only when
    // press and release fall in the same window: (15,15) to (20,20) stays in a, while (15,15) to
    // (55,15) crosses into b and yields nothing. The parent case uses (40,50) and (45,60), inside
    // parent but outside both children.
    const std::array<Case, 6> cases{{
        {"on a", 15, 15, 20, 20, false, {"watcher.click(a)"}},
        {"a to b", 15, 15, 55, 15, false, {}},
        {"b to a", 55, 15, 15, 15, false, {}},
        {"on the parent", 40, 50, 45, 60, false, {"watcher.click(parent)"}},
        {"right on a", 15, 15, 15, 15, true, {"watcher.rightClick(a)"}},
        {"right a to parent", 15, 15, 40, 50, true, {}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_journal.clear();
        press(c.pressX, c.pressY, c.right);
        release(c.releaseX, c.releaseY, c.right);
        // The fragment "lick(" matches both click and rightClick entries. Because every window
        // hears the notification, only the watcher's copies are kept.
        Entries clicks = m_journal.with("lick(");
        Entries heard;
        for (const auto& entry : clicks) {
            if (entry.rfind("watcher.", 0) == 0)
                heard.push_back(entry);
        }
        EXPECT_EQ(heard, c.clicks);
        // Whatever the case, the release must leave no window marked as pressed.
        for (const KZWindow* w :
             {static_cast<KZWindow*>(parent), static_cast<KZWindow*>(a), static_cast<KZWindow*>(b)}) {
            EXPECT_FALSE(w->isPressed());
            EXPECT_FALSE(w->isRightPressed());
        }
    }
}

TEST_F(KZWindowSystemTest, ReleasePostsEnterThenClickThenTheEnclosingEnters)
{
    buildPair();
    // No move precedes this press, so the mouse is still recorded at the parked (300,300).
    press(15, 15);
    EXPECT_TRUE(a->isPressed());
    EXPECT_FALSE(parent->isPressed());
    // Every window whose hit test holds hears the press, with a as target.
    EXPECT_EQ(m_journal.with("leftDown"), (Entries{"a.leftDown(a)", "parent.leftDown(a)"}));

    m_journal.clear();
    release(15, 15);
    // A count of zero shows that the enter and click notifications posted while handling the
    // release were dispatched within the same pump.
    EXPECT_EQ(ws().queuedMessageCount(), 0u);
    EXPECT_EQ(m_journal.of("watcher."), (Entries{"watcher.leftUp(a)", "watcher.enter(a)", "watcher.click(a)",
                                                 "watcher.enter(parent)", "watcher.enter(ws)"}));
    // The release itself reaches every window, inside or not.
    EXPECT_EQ(m_journal.with("leftUp"),
              (Entries{"a.leftUp(a)", "b.leftUp(a)", "parent.leftUp(a)", "watcher.leftUp(a)"}));
    // The press raised a inside its parent on its way up.
    EXPECT_EQ(parent->getChildren().front().get(), a);
}

// After the move to (15,15), a is the topmost window under the mouse while parent is also flagged
// mouse-over, and the window system records the position.
TEST_F(KZWindowSystemTest, MovesPostEnterAndLeaveAndReachEveryWindow)
{
    buildPair();
    moveTo(15, 15);
    EXPECT_EQ(m_journal.of("watcher."),
              (Entries{"watcher.move(a 15,15)", "watcher.enter(a)", "watcher.enter(parent)"}));
    EXPECT_TRUE(a->isMouseOver());
    EXPECT_TRUE(a->isTopmost());
    EXPECT_TRUE(parent->isMouseOver());
    EXPECT_FALSE(parent->isTopmost());
    EXPECT_EQ(ws().getMouseX(), 15);
    EXPECT_EQ(ws().getMouseY(), 15);

    // Moving inside a window posts nothing new.
    m_journal.clear();
    moveTo(16, 16);
    EXPECT_EQ(m_journal.with("enter").size() + m_journal.with("leave").size(), 0u);

    // From a to b: b stands before a in the list, so its enter comes first.
    m_journal.clear();
    // Only the watcher's view is compared, so the order below is the order in which the
    // notifications were dispatched.
    moveTo(55, 15);
    EXPECT_EQ(m_journal.of("watcher."), (Entries{"watcher.move(b 55,15)", "watcher.enter(b)", "watcher.leave(a)"}));
    EXPECT_FALSE(a->isMouseOver());
    EXPECT_FALSE(a->isTopmost());
}

TEST_F(KZWindowSystemTest, TopmostFollowsTreeChangesMadeAfterPosting)
{
    buildPair();
    // A move to (15,15), inside a, is posted directly rather than through pump so that the tree
    // can change between posting and dispatch.
    KZInputEvent move{INPUTDEV_MOUSE, INPUTACTION_MOVE, 0, 0, 15, 15, 300, 300};
    ws().postInputMessage(move);
    a->hide(); // after the target was chosen, before the move is dispatched
    // Dispatch must go by the tree as it is now: a is hidden, so parent becomes topmost and a
    // loses mouse-over.
    ws().processMessages();
    EXPECT_TRUE(parent->isTopmost());
    EXPECT_FALSE(a->isMouseOver());

    a->show();
    // At (10,10), b covers the same pixels as a and stands in front. After the move, b is topmost
    // while a still counts as being under the mouse.
    b->setPosition(10, 10); // now b covers a
    moveTo(16, 16);
    EXPECT_TRUE(b->isTopmost());
    EXPECT_FALSE(a->isTopmost());
    EXPECT_TRUE(a->isMouseOver());
}

// The handle starts at (10,10) and the press is at (15,15). The move to (25,20) shifts it by
// (10,5) to (20,15). The move to (100,100) shifts it by a further (75,80) to (95,95), even though
// the mouse is now far outside its old rectangle.
TEST_F(KZWindowSystemTest, DraggableWindowFollowsTheHeldMouseEvenOutsideIt)
{
    ProbeWindow* handle = add("handle", 10, 10, 20, 20);
    handle->setDraggable(true);
    moveTo(15, 15);
    press(15, 15);
    moveTo(25, 20);
    moveTo(100, 100); // far outside the window's old rectangle
    EXPECT_EQ(handle->getX(), 95);
    EXPECT_EQ(handle->getY(), 95);
    release(100, 100);
    // Once the button is released, moves no longer carry the window, so x stays at 95.
    moveTo(120, 120);
    EXPECT_EQ(handle->getX(), 95);
}

TEST_F(KZWindowSystemTest, ModalWindowBlocksInputButNotNotifications)
{
    buildPair();
    ProbeWindow* dialog = add("dialog", 200, 200, 100, 100);
    ProbeWindow* ok = add("ok", 210, 210, 20, 20, dialog);
    dialog->hide();
    // Calling doModal on a hidden window shows it and puts it on top of the modal stack.
    dialog->doModal();
    EXPECT_EQ(ws().getTopModal(), dialog);
    EXPECT_TRUE(dialog->isShown());
    // Processing here flushes the notifications caused by showing the dialog, before the journal
    // is cleared.
    ws().processMessages();

    m_journal.clear();
    // The click, the move and the key all target windows outside the dialog, and none of the four
    // outsiders may log anything.
    click(15, 15);
    moveTo(16, 16);
    keyDown(MACKEY_A);
    for (const char* outsider : {"watcher.", "parent.", "a.", "b."}) {
        SCOPED_TRACE(outsider);
        EXPECT_TRUE(m_journal.of(outsider).empty());
    }
    EXPECT_FALSE(a->isPressed());
    // The key still arrives, at the dialog with ok as its target.
    EXPECT_TRUE(m_journal.has("dialog.keyDown(ok 65)"));

    m_journal.clear();
    // Value notifications and user messages pass the modal filter, so all six windows hear both of
    // them.
    a->setValue(5);
    ws().postUserMessage(a, 9);
    ws().processMessages();
    for (const char* window : {"watcher", "parent", "a", "b", "dialog", "ok"}) {
        SCOPED_TRACE(window);
        EXPECT_TRUE(m_journal.has(std::string(window) + ".value(a)"));
        EXPECT_TRUE(m_journal.has(std::string(window) + ".user(9)"));
    }

    m_journal.clear();
    // The point (215,215) lies inside ok, so the dialog hears a click from ok.
    click(215, 215);
    EXPECT_TRUE(m_journal.has("dialog.click(ok)"));

    // Hiding the modal window pops it off the stack, and input reaches the other windows again.
    dialog->hide();
    EXPECT_EQ(ws().getTopModal(), nullptr);
    m_journal.clear();
    click(15, 15);
    EXPECT_TRUE(m_journal.has("watcher.click(a)"));
    (void)ok;
}

TEST_F(KZWindowSystemTest, HiddenOrDeletedModalWindowLeavesTheStackWhereverItSits)
{
    ProbeWindow* lower = add("lower", 0, 0, 50, 50);
    ProbeWindow* upper = add("upper", 100, 100, 50, 50);
    lower->doModal();
    upper->doModal();
    ASSERT_EQ(ws().modalDepth(), 2u);

    // Here lower is not the top of the stack, yet hiding it still takes it out, leaving upper
    // alone.
    lower->hide();
    EXPECT_EQ(ws().modalDepth(), 1u);
    EXPECT_EQ(ws().getTopModal(), upper);
    upper->hide();
    EXPECT_EQ(ws().getTopModal(), nullptr);

    // Closed and deleted while lower on the stack: once the top goes, input
    // must not be filtered through a deleted window.
    lower->doModal();
    upper->doModal();
    // The close only marks lower; it is deleted during the following update.
    lower->close();
    ws().update(0.0f);
    EXPECT_TRUE(m_journal.has("lower.deleted"));
    // With lower already gone, hiding upper must empty the stack. Showing upper again must then
    // let a plain click through.
    upper->hide();
    EXPECT_EQ(ws().getTopModal(), nullptr);
    upper->show();
    m_journal.clear();
    click(120, 120);
    EXPECT_TRUE(m_journal.has("upper.click(upper)"));

    // A modal window deleted with its parent goes too.
    ProbeWindow* holder = add("holder", 300, 300, 50, 50);
    ProbeWindow* dialog = add("dialog", 300, 300, 10, 10, holder);
    dialog->doModal();
    // Closing holder also deletes its child dialog, and that deletion takes the dialog off the
    // modal stack.
    holder->close();
    ws().update(0.0f);
    EXPECT_EQ(ws().modalDepth(), 0u);
}

TEST_F(KZWindowSystemTest, KeyboardGoesToTheDeepestFrontmostVisibleWindow)
{
    ProbeWindow* back = add("back", 0, 0, 10, 10);
    ProbeWindow* backChild = add("backChild", 0, 0, 10, 10, back);
    ProbeWindow* front = add("front", 0, 0, 10, 10);
    ProbeWindow* frontChild = add("frontChild", 0, 0, 10, 10, front);

    struct Case {
        const char* name;
        std::function<void()> arrange;
        int32_t expected;
    };
    // The cases run in order, and each arrangement stays in effect for the cases after it. So
    // "front hidden" is checked with frontChild still refusing keys, and in "all refuse" front
    // accepts keys but is still hidden, which leaves 0.
    const std::array<Case, 4> cases{{
        {"deepest of the frontmost", [] {}, frontChild->getId()},
        {"child refuses keys", [&] { frontChild->acceptsKeys = false; }, front->getId()},
        {"front hidden", [&] { front->hide(); }, backChild->getId()},
        {"all refuse", [&] { backChild->acceptsKeys = back->acceptsKeys = false; }, 0},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_EQ(ws().findKeyboardTarget(), c.expected);
    }
}

TEST_F(KZWindowSystemTest, KeysReachEnabledVisibleWindowsWithTheTargetId)
{
    ProbeWindow* back = add("back", 0, 0, 10, 10);
    ProbeWindow* field = add("field", 0, 0, 10, 10);
    // Here field is the newer window, so it stands in front and takes the keyboard.
    EXPECT_TRUE(field->isKeyboardTarget());
    EXPECT_FALSE(back->isKeyboardTarget());
    ws().processMessages();
    m_journal.clear();

    // The repeat adds no entry of its own. Each enabled, visible window hears keyDown, keyUp and
    // char, each with field as the target.
    keyDown(MACKEY_HOME);
    keyRepeat(MACKEY_HOME);
    keyUp(MACKEY_HOME);
    typeChar('q');
    EXPECT_EQ(m_journal.of("field."),
              (Entries{"field.keyDown(field 148)", "field.keyUp(field 148)", "field.char(field 113)"}));
    EXPECT_EQ(m_journal.of("back."),
              (Entries{"back.keyDown(field 148)", "back.keyUp(field 148)", "back.char(field 113)"}));

    // A disabled target stays the target but hears nothing.
    field->disable();
    ws().processMessages();
    m_journal.clear();
    keyDown(MACKEY_HOME);
    EXPECT_TRUE(m_journal.of("field.").empty());
    // The disabled field hears nothing, yet back still hears the key with field as its target.
    EXPECT_EQ(m_journal.of("back."), (Entries{"back.keyDown(field 148)"}));
}

TEST_F(KZWindowSystemTest, UserMessagesReachHiddenAndDisabledWindows)
{
    ProbeWindow* hidden = add("hidden", 0, 0, 10, 10);
    ProbeWindow* disabled = add("disabled", 0, 0, 10, 10);
    add("inner", 0, 0, 10, 10, hidden);
    hidden->hide();
    disabled->disable();
    // The message names disabled as its target, yet hidden, hidden's child inner and disabled all
    // hear it.
    ws().postUserMessage(disabled, 42);
    ws().processMessages();
    EXPECT_TRUE(m_journal.has("hidden.user(42)"));
    EXPECT_TRUE(m_journal.has("inner.user(42)"));
    EXPECT_TRUE(m_journal.has("disabled.user(42)"));
}

TEST_F(KZWindowSystemTest, MessagesPostedWhileDispatchingRunInTheSameCall)
{
    // When clicked on itself, Echo raises its own value during dispatch. This posts a value
    // notification in the middle of processMessages.
    struct Echo : ProbeWindow {
        using ProbeWindow::ProbeWindow;
        void onClick(int32_t source) override
        {
            ProbeWindow::onClick(source);
            if (source == getId())
                setValue(getValue() + 1);
        }
    };
    auto echo = std::make_unique<Echo>(m_journal, "echo", 0, 0, 10, 10);
    Echo* raw = echo.get();
    ws().addChild(std::move(echo));
    click(5, 5);
    // The empty queue and the value entry show that the notification posted during the click was
    // handled in the same processMessages call.
    EXPECT_EQ(ws().queuedMessageCount(), 0u);
    EXPECT_EQ(raw->getValue(), 1);
    EXPECT_TRUE(m_journal.has("echo.value(echo)"));
}

TEST_F(KZWindowSystemTest, MouseValueEventsReachEveryEnabledWindow)
{
    add("a", 0, 0, 10, 10);
    add("b", 100, 100, 10, 10);
    // The amount travels in the high 16 bits of the third argument: 3 << 16 = 196608 is read back
    // as the value 3.
    KZInput::handleMessage(nullptr, 0, static_cast<uint32_t>(3) << 16, 0);
    pump();
    // Both enabled windows hear the event, and the journal shows a as its target.
    EXPECT_EQ(m_journal.with("wheel").size(), 2u);
    EXPECT_TRUE(m_journal.has("a.wheel(a 3)"));
}

TEST_F(KZWindowSystemTest, InputMessagesCarryTheirTarget)
{
    ProbeWindow* w = add("w", 10, 10, 10, 10);
    struct Case {
        KZInputEvent event;
        int32_t target;
    };
    KZInputEvent mouseOn{INPUTDEV_MOUSE, INPUTACTION_MOVE, 0, 0, 12, 12, 0, 0};
    KZInputEvent mouseOff{INPUTDEV_MOUSE, INPUTACTION_MOVE, 0, 0, 50, 50, 0, 0};
    KZInputEvent key{INPUTDEV_KEYBOARD, INPUTACTION_DOWN, 0, 'A', 0, 0, 0, 0};
    KZInputEvent pad{INPUTDEV_CONTROLLER, INPUTACTION_DOWN, 0, 1, 0, 0, 0, 0};
    // The move to (12,12) falls inside w (10..19), so its target is w. The move to (50,50) falls
    // on the window system, id 0. The key goes to w as the only window. The controller event must
    // reach w not at all.
    const std::array<Case, 4> cases{{{mouseOn, w->getId()}, {mouseOff, 0}, {key, w->getId()}, {pad, 0}}};
    for (const Case& c : cases) {
        m_journal.clear();
        ws().postInputMessage(c.event);
        ws().processMessages();
        if (c.event.device == INPUTDEV_CONTROLLER) {
            EXPECT_TRUE(m_journal.of("w.").empty());
            continue;
        }
        ASSERT_FALSE(m_journal.of("w.").empty());
        // Only the first entry w received is checked, and it must name the case's target, which is
        // "ws" for the off-window move.
        EXPECT_NE(m_journal.of("w.").front().find("(" + m_journal.nameOf(c.target)), std::string::npos);
    }
}

} // namespace
