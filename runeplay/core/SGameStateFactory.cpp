/*
 * Fills a factory with one lambda per top-level game-play state, each building a new state object
 * on the heap and handing it back as the state machine's base pointer. A game copies these
 * defaults and may replace any entry with its own maker.
 */
#include "runeplay/core/SGameStateFactory.h"

#include "runeplay/states/SGSBegin.h"
#include "runeplay/states/SGSExtraState.h"
#include "runeplay/states/SGSGameOver.h"
#include "runeplay/states/SGSGameTipState.h"
#include "runeplay/states/SGSNormal.h"
#include "runeplay/states/SGSSubmitPre.h"
#include "runeplay/states/SGSSurvivalBegin.h"
#include "runeplay/states/SGSUseHammer.h"
#include "runeplay/states/SGSUseHintHat.h"

SGameStateFactory SGameStateFactory::defaults()
{
    SGameStateFactory factory;
    factory.begin = [](int32_t mode) -> SGameStatePtr { return std::make_unique<SGSBegin>(mode); };
    factory.survivalBegin = [](int32_t level) -> SGameStatePtr { return std::make_unique<SGSSurvivalBegin>(level); };
    factory.submitPre = []() -> SGameStatePtr { return std::make_unique<SGSSubmitPre>(); };
    factory.gameOver = []() -> SGameStatePtr { return std::make_unique<SGSGameOver>(); };
    factory.gameTip = [](int32_t tip) -> SGameStatePtr { return std::make_unique<SGSGameTipState>(tip); };
    factory.extra = [](int32_t kind, int32_t pause) -> SGameStatePtr {
        return std::make_unique<SGSExtraState>(kind, pause);
    };
    // Normal play is always built with -1, whatever the caller; the play screen's own switch to a
    // fresh normal play takes this same path.
    factory.normal = []() -> SGameStatePtr { return std::make_unique<SGSNormal>(-1); };
    factory.useHammer = [](int32_t x, int32_t y, int32_t flag) -> SGameStatePtr {
        return std::make_unique<SGSUseHammer>(x, y, flag);
    };
    factory.useHintHat = [](int32_t x, int32_t y, int32_t flag) -> SGameStatePtr {
        return std::make_unique<SGSUseHintHat>(x, y, flag);
    };
    return factory;
}
