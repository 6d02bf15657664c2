/*
 * Checks KZButtonGroup, a window whose children act as one choice. makeGroup builds a parent, then
 * the group, then one probe child per value. It processes messages so the first child's selection
 * reaches the group, and then clears the journal. The tests pick children with select,
 * selectIndex, selectNext and selectPrevious, and process messages after each so the group sees
 * the change. They then read back the value, the text and the list index, where positions count in
 * the group's child list, newest child first.
 */
#include "kzguilib/KZButtonGroup.h"

#include <array>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kzguilib/WindowTestSupport.h"

using Entries = std::vector<std::string>;

namespace
{

class KZButtonGroupTest : public WindowTest
{
  protected:
    // A group under a watching parent, with one child per value; the first
    // value's child is added first and so ends last in the list.
    KZButtonGroup* makeGroup(bool reportById, const std::vector<int32_t>& values)
    {
        // A new parent is made on each call, so loops close the previous one and run update(0)
        // before calling again.
        parent = add("parent", 0, 0, 300, 300);
        auto owned = std::make_unique<KZButtonGroup>(reportById);
        KZButtonGroup* group = owned.get();
        m_journal.name(group->getId(), "group");
        parent->addChild(std::move(owned));
        // children keeps add order, the reverse of the group's list: of three children,
        // children[i] sits at list index 2 - i.
        children.clear();
        for (int32_t value : values) {
            std::string name = "c" + std::to_string(value);
            auto child = probe(name, 0, 0, 10, 10);
            child->setValue(value);
            child->setText("text " + std::to_string(value));
            children.push_back(child.get());
            group->addChild(std::move(child));
        }
        // Lets the first child's selection reach the group, then empties the journal so each test
        // sees only what it causes.
        ws().processMessages();
        m_journal.clear();
        return group;
    }

    ProbeWindow* parent = nullptr;
    std::vector<ProbeWindow*> children;
};

TEST_F(KZButtonGroupTest, ReportsTheChoiceByValueOrById)
{
    for (bool byId : {false, true}) {
        SCOPED_TRACE(byId ? "by id" : "by value");
        KZButtonGroup* group = makeGroup(byId, {10, 20, 30});
        ProbeWindow* twenty = children[1];
        twenty->select();
        ws().processMessages();
        // children[1] holds 20 and, of three, sits in the middle, so its list index is 1 in either
        // order.
        EXPECT_EQ(group->getValue(), byId ? twenty->getId() : 20);
        EXPECT_EQ(group->getText(), "text 20");
        EXPECT_EQ(group->getSelectedIndex(), 1);
        EXPECT_FALSE(children[0]->isSelected());
        EXPECT_TRUE(twenty->isSelected());
        // The parent learns the choice from the group's own notifications.
        EXPECT_TRUE(m_journal.has("parent.text(group)"));
        EXPECT_TRUE(m_journal.has("parent.value(group)"));
        // Closing and update(0) delete this tree before the next pass builds another one.
        parent->close();
        ws().update(0.0f);
    }
}

TEST_F(KZButtonGroupTest, FirstChildIsChosenWhenItsSelectionArrives)
{
    KZButtonGroup* group = makeGroup(false, {10, 20, 30});
    EXPECT_TRUE(children[0]->isSelected());
    EXPECT_FALSE(children[1]->isSelected());
    EXPECT_FALSE(children[2]->isSelected());
    EXPECT_EQ(group->getValue(), 10);
    EXPECT_EQ(group->getText(), "text 10");
    // Newest child first in the list: the first one added is last.
    EXPECT_EQ(group->getSelectedIndex(), 2);
    // Three children make 0 to 2 the valid range, so 3 and -1 are refused.
    EXPECT_TRUE(group->isEnabledAt(0));
    EXPECT_FALSE(group->isEnabledAt(3));
    EXPECT_FALSE(group->isEnabledAt(-1));
}

TEST_F(KZButtonGroupTest, SelectNextAndPreviousWrapPastDisabledChildren)
{
    struct Case {
        const char* name;
        int32_t chosen;
        std::set<int32_t> disabled;
        int32_t step;
        int32_t expected;
    };
    // Positions in list order of a four-child group.
    const std::array<Case, 8> cases{{
        {"next", 1, {}, 1, 2},
        {"next wraps past a disabled first", 3, {0}, 1, 1},
        {"previous", 2, {}, -1, 1},
        {"previous wraps past a disabled last", 0, {3}, -1, 2},
        {"next skips a run", 0, {1, 2}, 1, 3},
        {"only the chosen one enabled", 2, {0, 1, 3}, 1, 2},
        {"nothing enabled", 2, {0, 1, 2, 3}, 1, 2},
        {"nothing enabled backwards", 1, {0, 1, 2, 3}, -1, 1},
    }};
    // Values 1 to 4 land in list order 4, 3, 2, 1. Trace "previous wraps past a disabled last":
    // from 0, previous wraps to 3, which is disabled, so it moves on to 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KZButtonGroup* group = makeGroup(false, {1, 2, 3, 4});
        group->selectIndex(c.chosen);
        ws().processMessages();
        ASSERT_EQ(group->getSelectedIndex(), c.chosen);
        // Enabling runs after the choice, so the chosen child may itself be disabled. In "nothing
        // enabled" the step finds no other child and keeps 2.
        int32_t position = 0;
        for (const auto& child : group->getChildren())
            child->setEnabled(c.disabled.count(position++) == 0);
        if (c.step > 0)
            group->selectNext();
        else
            group->selectPrevious();
        ws().processMessages();
        EXPECT_EQ(group->getSelectedIndex(), c.expected);
        int32_t selectedCount = 0;
        for (const auto& child : group->getChildren())
            selectedCount += child->isSelected() ? 1 : 0;
        // Whatever the step does, exactly one child stays selected.
        EXPECT_EQ(selectedCount, 1);
        parent->close();
        ws().update(0.0f);
    }
}

TEST_F(KZButtonGroupTest, WithoutAChoiceStepsLeaveItAlone)
{
    // Never attached: the first child's selection never reaches the group.
    KZButtonGroup detached(false);
    // With no choice the index reads as the child count, here 2, one past the end.
    detached.addChild(probe("x", 0, 0, 1, 1));
    detached.addChild(probe("y", 0, 0, 1, 1));
    EXPECT_EQ(detached.getSelectedIndex(), 2);
    detached.selectNext();
    detached.selectPrevious();
    EXPECT_EQ(detached.getSelectedIndex(), 2);

    // The chosen child closed and deleted: no choice, and no stale pointer
    // when the next one is chosen.
    KZButtonGroup* group = makeGroup(false, {1, 2, 3});
    children[0]->close();
    ws().update(0.0f);
    // Deleting value 1 leaves two children, so 2 again means no choice, and stepping keeps it.
    EXPECT_EQ(group->getSelectedIndex(), 2);
    group->selectNext();
    ws().processMessages();
    EXPECT_EQ(group->getSelectedIndex(), 2);
    // Index 0 is the newest child, value 3; index 5 is out of range and leaves it chosen.
    group->selectIndex(0);
    ws().processMessages();
    EXPECT_EQ(group->getValue(), 3);
    group->selectIndex(5);
    ws().processMessages();
    EXPECT_EQ(group->getValue(), 3);
}

} // namespace
