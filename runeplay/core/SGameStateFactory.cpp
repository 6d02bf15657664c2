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
    // WIRE: SGSNormal::SGSNormal(-1).
    // WIRE: SGSUseHammer::SGSUseHammer(x, y, itemFlag).
    // WIRE: SGSUseHintHat::SGSUseHintHat(x, y, itemFlag).
    return factory;
}
