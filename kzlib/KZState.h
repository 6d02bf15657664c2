#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kzlib/KZStateBase.h"

// A state that may own a current child state. P is the class of its parent,
// S the state class itself, which supplies its name through a static
// className() and its own actions through onEnter, onUpdate and onExit.
//
// A state is never resumed: it is replaced through its parent's changeState
// by a new object. The replaced state is exited at once but deleted only at
// the end of the parent's update, so a state may replace itself from inside
// its own onUpdate and still run to the end of that call.
template <class P, class S> class KZState : public KZStateBase<P>
{
  public:
    using Child = KZStateBase<S>;

    // Neither the current nor the retired children are exited: destruction
    // is not a state change.
    ~KZState() override
    {
        child.reset();
        retired.clear();
    }

    std::string getName() override { return S::className(); }

    void exit() override
    {
        if (child)
            child->exit();
        this->onExit();
    }

    void update(float dt) override
    {
        this->time += dt;
        this->onUpdate(dt);
        // Read after onUpdate: a child installed there runs in this frame,
        // a child that replaced itself in its own update does not run twice.
        if (Child* current = child.get())
            current->update(dt);
        // Moved out first, so that nothing a dying state does can touch the
        // list being emptied.
        std::vector<std::unique_ptr<Child>> doomed = std::move(retired);
        retired.clear();
        doomed.clear();
    }

    std::string getPath() override
    {
        std::string path = "/" + getName();
        if (child)
            path += child->getPath();
        return path;
    }

    // Replaces the current child: the old one is exited now and deleted at
    // the end of this state's next update; the new one is entered at once.
    virtual void changeState(std::unique_ptr<Child> next)
    {
        if (child) {
            child->exit();
            retired.push_back(std::move(child));
        }
        child = std::move(next);
        if (child) {
            child->setParent(static_cast<S*>(this));
            child->onEnter();
        }
    }

    Child* getChild() const { return child.get(); }
    size_t getRetiredCount() const { return retired.size(); }

  protected:
    std::unique_ptr<Child> child;
    std::vector<std::unique_ptr<Child>> retired;
};
