#include "runeplay/core/SGameStateFactory.h"

SGameStateFactory SGameStateFactory::defaults()
{
    SGameStateFactory factory;
    // WIRE: SGSBegin::SGSBegin(mode).
    // WIRE: SGSSurvivalBegin::SGSSurvivalBegin(level).
    // WIRE: SGSSubmitPre::SGSSubmitPre().
    // WIRE: SGSGameOver::SGSGameOver().
    // WIRE: SGSGameTipState::SGSGameTipState(tip).
    // WIRE: SGSExtraState::SGSExtraState(kind, pause).
    return factory;
}
