/*
 * Checks how KZState chains of parent and child states enter, update, exit and are deleted. Each
 * test state writes to a shared journal of strings, and the test compares that journal with the
 * expected order. Node is the test state for the levels below Root. Its scripted action runs
 * inside onUpdate, so a test can call changeState on a parent or on itself while the chain is
 * being updated. Root has empty actions, so only Node lines reach the journal. The tests show that
 * a replaced state exits and its successor enters at once, while deletion waits for the end of a
 * parent's update or for the root's destructor.
 */
#include "kzlib/KZState.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Journal = std::vector<std::string>;

// A state of depth Level below a parent of class P; it records its actions
// in a journal under its label and runs a scripted action in onUpdate.
template <class P, int Level> class Node : public KZState<P, Node<P, Level>>
{
  public:
    using Action = std::function<void(Node&)>;

    // The journal is held by reference and written to in the destructor. Each test therefore
    // declares its Journal before the Root that owns the nodes, so the vector is still alive when
    // the chain is deleted.
    Node(Journal& journal, std::string label, Action action = {})
        : journal(journal), label(std::move(label)), action(std::move(action))
    {
    }
    ~Node() override { journal.push_back("delete " + label); }

    // The name is picked by Level, so Top, Middle and Deep report "Top", "Middle" and "Deep". The
    // exit test's getPath result is joined from these names.
    static const char* className()
    {
        static const char* names[] = {"Root", "Top", "Middle", "Deep"};
        return names[Level];
    }

    // Logs getTime at entry so the tests can check that a newly entered state starts at zero.
    void onEnter() override { journal.push_back("enter " + label + " t=" + std::to_string(this->getTime())); }
    void onUpdate(float) override
    {
        journal.push_back("update " + label);
        // An empty std::function throws std::bad_function_call when called, so states built
        // without an action only log their update.
        if (action)
            action(*this);
    }
    void onExit() override { journal.push_back("exit " + label); }

    Journal& journal;
    std::string label;
    Action action;
};

// Root is its own parent type. Its empty actions keep the journal free of root lines.
class Root : public KZState<Root, Root>
{
  public:
    static const char* className() { return "Root"; }
    void onEnter() override {}
    void onUpdate(float) override {}
    void onExit() override {}
};

using Top = Node<Root, 1>;
using Middle = Node<Top, 2>;
using Deep = Node<Middle, 3>;

TEST(KZStateTest, StateReplacingItselfFinishesItsUpdateAndDiesAtTheEndOfTheParentsUpdate)
{
    Journal journal;
    Root root;
    // Called outside any update, this enters "first" immediately; that enter line is cleared just
    // below.
    root.changeState(std::make_unique<Top>(journal, "first", [&](Top& self) {
        // Replaces the running state from inside its own onUpdate. The expected journal shows
        // "exit first" and "enter second" happen within this call, before the action goes on.
        self.getParent()->changeState(std::make_unique<Top>(journal, "second"));
        // Still alive and usable after asking for its own replacement.
        journal.push_back("after change " + self.label);
        if (!self.getChild())
            self.changeState(std::make_unique<Middle>(journal, "child of first"));
    }));
    journal.clear();

    // The one update runs first's action. The child added after the replacement is still entered
    // and updated in this frame, because first's update continues down its own chain.
    root.update(0.1f);
    const Journal expected{
        "update first",
        "exit first",
        "enter second t=0.000000",
        "after change first",
        "enter child of first t=0.000000",
        "update child of first",
        // The replaced state goes first, then the child it still owns.
        "delete first",
        "delete child of first",
    };
    EXPECT_EQ(journal, expected);
    // The retired list is emptied at the end of the update that retired the state.
    EXPECT_EQ(root.getRetiredCount(), 0u);

    journal.clear();
    root.update(0.1f);
    // Only second runs now: it has no action, and first and its child were deleted in the previous
    // frame.
    EXPECT_EQ(journal, (Journal{"update second"}));
}

TEST(KZStateTest, TwoChangesInOneFrameEnterExitAndDeleteTheFirstWithoutUpdatingIt)
{
    Journal journal;
    Root root;
    root.changeState(std::make_unique<Top>(journal, "old", [&](Top& self) {
        // The second change retires "short-lived" before it is ever updated. The expected journal
        // shows both retired states deleted in the order they were retired.
        self.getParent()->changeState(std::make_unique<Top>(journal, "short-lived"));
        self.getParent()->changeState(std::make_unique<Top>(journal, "final"));
    }));
    journal.clear();

    root.update(0.02f);
    const Journal expected{
        "update old",
        "exit old",
        "enter short-lived t=0.000000",
        "exit short-lived",
        "enter final t=0.000000",
        "delete old",
        "delete short-lived",
    };
    EXPECT_EQ(journal, expected);
}

TEST(KZStateTest, ChangeBetweenFramesExitsAtOnceAndDeletesAtTheNextUpdate)
{
    Journal journal;
    Root root;
    root.changeState(std::make_unique<Top>(journal, "a"));
    EXPECT_EQ(journal, (Journal{"enter a t=0.000000"}));

    journal.clear();
    // Outside an update, the old state exits at once but is held as retired (count 1) until the
    // next update.
    root.changeState(std::make_unique<Top>(journal, "b"));
    EXPECT_EQ(journal, (Journal{"exit a", "enter b t=0.000000"}));
    EXPECT_EQ(root.getRetiredCount(), 1u);

    journal.clear();
    root.update(0.01f);
    // The new state is updated before the retired one is deleted.
    EXPECT_EQ(journal, (Journal{"update b", "delete a"}));
    EXPECT_EQ(root.getRetiredCount(), 0u);
}

TEST(KZStateTest, ExitRunsTheExitActionsDeepestFirst)
{
    Journal journal;
    Root root;
    root.changeState(std::make_unique<Top>(journal, "top"));
    // The cast is sound because the line above put a Top there.
    auto* top = static_cast<Top*>(root.getChild());
    top->changeState(std::make_unique<Middle>(journal, "middle"));
    auto* middle = static_cast<Middle*>(top->getChild());
    middle->changeState(std::make_unique<Deep>(journal, "deep"));
    EXPECT_EQ(root.getPath(), "/Root/Top/Middle/Deep");

    journal.clear();
    // Root's own onExit is empty, so only the three Node lines appear.
    root.exit();
    EXPECT_EQ(journal, (Journal{"exit deep", "exit middle", "exit top"}));
}

TEST(KZStateTest, TimeIsZeroOnEnterAndCountsEveryUpdateIncludingTheRunningOne)
{
    Journal journal;
    Root root;
    std::vector<float> seen;
    // The time read inside onUpdate already includes that frame's step: 0.25 after the first
    // update, then 0.25 + 0.5 = 0.75.
    root.changeState(std::make_unique<Top>(journal, "timed", [&](Top& self) { seen.push_back(self.getTime()); }));
    root.update(0.25f);
    root.update(0.5f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0], 0.25f);
    EXPECT_FLOAT_EQ(seen[1], 0.75f);
    // The root sums the same steps as its child.
    EXPECT_FLOAT_EQ(root.getTime(), 0.75f);
}

TEST(KZStateTest, DestroyingTheRootDeletesTheChainAndRetiredStatesWithoutExitActions)
{
    Journal journal;
    {
        Root root;
        // "replaced" goes to the retired list, and no update runs before the scope ends to delete
        // it.
        root.changeState(std::make_unique<Top>(journal, "replaced"));
        root.changeState(std::make_unique<Top>(journal, "top"));
        auto* top = static_cast<Top*>(root.getChild());
        top->changeState(std::make_unique<Middle>(journal, "middle"));
        journal.clear();
    }
    // The order of deletion is not checked, only that three deletes and no exit lines happen.
    ASSERT_EQ(journal.size(), 3u);
    for (const std::string& line : journal)
        EXPECT_EQ(line.rfind("delete ", 0), 0u) << line;
    EXPECT_NE(std::find(journal.begin(), journal.end(), "delete replaced"), journal.end());
}

} // namespace
