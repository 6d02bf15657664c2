#pragma once
#include <string>

// One state of a hierarchical state machine. P is the class of the state that
// owns this one as its current child; the root has none (parent stays null).
template <class P> class KZStateBase
{
  public:
    KZStateBase() = default;
    KZStateBase(const KZStateBase&) = delete;
    KZStateBase& operator=(const KZStateBase&) = delete;
    virtual ~KZStateBase() = default;

    virtual std::string getName() = 0;
    // Leaves the state and its current descendants, deepest first.
    virtual void exit() = 0;
    // One frame of the state and of its chain of current children.
    virtual void update(float dt) = 0;
    // "/" and the name of this state and of each current descendant.
    virtual std::string getPath() = 0;
    virtual void onEnter() = 0;
    virtual void onUpdate(float dt) = 0;
    virtual void onExit() = 0;

    void setParent(P* newParent) { parent = newParent; }
    P* getParent() const { return parent; }
    // Seconds this state has been updated, the running update included.
    float getTime() const { return time; }

  protected:
    P* parent = nullptr;
    float time = 0;
};
