/*
 * Keeps exactly one child of a group chosen, remembered by id, and reports that choice through the
 * group's own text and value. A child announces itself by calling onSelected with its id; the
 * group looks the id up among its children, deselects the previous choice, records the new id and
 * copies the child's text and either its id or its value. Index-based methods walk the children in
 * list order, and stepping moves to the next enabled child, wrapping round.
 */
#include "kzguilib/KZButtonGroup.h"

#include <utility>

KZButtonGroup::KZButtonGroup(bool reportById) : m_reportById(reportById) {}

void KZButtonGroup::addChild(std::unique_ptr<KZWindow> child)
{
    if (!child)
        return;
    if (getChildren().empty())
        child->select();
    KZWindow::addChild(std::move(child));
}

void KZButtonGroup::onSelected(int32_t source)
{
    KZWindow* child = nullptr;
    for (const auto& c : getChildren()) {
        if (c->getId() == source) {
            child = c.get();
            break;
        }
    }
    // An unknown id, or the child already chosen, changes nothing and sends no notification.
    if (!child || child->getId() == m_selectedChild)
        return;
    if (KZWindow* previous = chosenChild())
        previous->deselect();
    m_selectedChild = child->getId();
    setText(child->getText());
    setValue(m_reportById ? child->getId() : child->getValue());
}

KZWindow* KZButtonGroup::childAt(int32_t index) const
{
    if (index < 0)
        return nullptr;
    for (const auto& child : getChildren()) {
        // Post-decrement counts the children down: index 2 returns the third child in the list.
        if (index-- == 0)
            return child.get();
    }
    return nullptr;
}

KZWindow* KZButtonGroup::chosenChild() const
{
    if (m_selectedChild == -1)
        return nullptr;
    for (const auto& child : getChildren()) {
        if (child->getId() == m_selectedChild)
            return child.get();
    }
    return nullptr;
}

void KZButtonGroup::selectIndex(int32_t index)
{
    if (KZWindow* child = childAt(index))
        child->select();
}

int32_t KZButtonGroup::getSelectedIndex() const
{
    int32_t index = 0;
    for (const auto& child : getChildren()) {
        if (child->getId() == m_selectedChild)
            return index;
        ++index;
    }
    // With no match the result equals the child count, which selectStepping reads as "nothing
    // chosen".
    return index;
}

bool KZButtonGroup::isEnabledAt(int32_t index) const
{
    const KZWindow* child = childAt(index);
    return child && child->isEnabled();
}

void KZButtonGroup::selectNext()
{
    selectStepping(1);
}

void KZButtonGroup::selectPrevious()
{
    selectStepping(-1);
}

void KZButtonGroup::selectStepping(int32_t step)
{
    int32_t count = static_cast<int32_t>(getChildren().size());
    int32_t position = getSelectedIndex();
    // This also covers a group with no children, where count is 0 and the modulo below would
    // divide by zero.
    if (position >= count)
        return;
    // Once round at most: back on the chosen child when it is the only
    // enabled one.
    for (int32_t tries = 0; tries < count; ++tries) {
        // Adding count keeps the result non-negative for a backward step: from position 0 of 3, (0
        // - 1 + 3) % 3 is 2, the last child.
        position = (position + step + count) % count;
        if (isEnabledAt(position)) {
            selectIndex(position);
            return;
        }
    }
}
