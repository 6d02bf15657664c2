/*
 * Checks that SStateMachine reports the className of its top-level state as the current state
 * name, and builds the state's path from the machine name and that class name. SGSTestPlay is a
 * state with empty hooks, only there to be entered.
 */
#include "runeplay/core/SStateMachine.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

class SGSTestPlay : public KZState<SStateMachine, SGSTestPlay>
{
  public:
    static const char* className() { return "SGSTestPlay"; }
    void onEnter() override {}
    void onUpdate(float) override {}
    void onExit() override {}
};

TEST(SStateMachineTest, CurrentStateNameIsTheTopLevelStatesClassName)
{
    SStateMachine machine;
    // Before any state is entered, the name is empty.
    EXPECT_EQ(machine.getCurrentStateName(), "");
    machine.changeState(std::make_unique<SGSTestPlay>());
    EXPECT_EQ(machine.getCurrentStateName(), "SGSTestPlay");
    EXPECT_EQ(machine.getPath(), "/SStateMachine/SGSTestPlay");
    EXPECT_EQ(machine.getChild()->getParent(), &machine);
}

} // namespace
