#pragma once
#include <cstdint>
#include <memory>

#include "kzguilib/KZWindow.h"

// A window whose children are mutually exclusive choices. The group reports
// the choice through its own text and value, so its parent hears of it by the
// text-changed and value-changed notifications.
class KZButtonGroup : public KZWindow
{
  public:
    explicit KZButtonGroup(bool reportById);

    // The first child added is selected at once.
    void addChild(std::unique_ptr<KZWindow> child) override;
    void onSelected(int32_t source) override;

    // Positions count in list order, 0 being the frontmost (newest) child.
    void selectIndex(int32_t index);
    int32_t getSelectedIndex() const;
    bool isEnabledAt(int32_t index) const;
    // Step to the next or previous enabled child, wrapping round; with no
    // choice or no enabled child the choice stays as it is.
    void selectNext();
    void selectPrevious();

  private:
    KZWindow* childAt(int32_t index) const;
    KZWindow* chosenChild() const;
    void selectStepping(int32_t step);

    bool m_reportById;
    // The choice is kept by id: a closed child is deleted by the group's
    // update, and a pointer would outlive it.
    int32_t m_selectedChild = -1;
};
