/*
 * Reports the name of the current top-level game-play state, if any.
 */
#include "runeplay/core/SStateMachine.h"

std::string SStateMachine::getCurrentStateName()
{
    return child ? child->getName() : std::string();
}
