/*
 * Breaks the submitted cell at the stored position, with its sound, when the hammer may be used
 * there, then at once returns the parent machine to normal play whether or not anything broke.
 */
#include "runeplay/states/SGSUseHammer.h"

#include "runeplay/core/SGameState.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/HintSearch.h"
#include "runeplay/states/SGSNormal.h"

struct SGSUseHammer::Data {
    int32_t x = 0;
    int32_t y = 0;
    int32_t flag = 0;
};

SGSUseHammer::SGSUseHammer(int32_t x, int32_t y, int32_t flag) : pm(std::make_unique<Data>())
{
    pm->x = x;
    pm->y = y;
    pm->flag = flag;
}

SGSUseHammer::~SGSUseHammer() = default;

void SGSUseHammer::onEnter()
{
    SGameState* game = CurrentGame();
    if (game && CanUseHammerAt(pm->x, pm->y)) {
        game->wordTable->removeSubmittedCell(pm->x, pm->y);
        PlayGameSound("gameUseHammer");
    }
    if (parent)
        parent->changeState(std::make_unique<SGSNormal>(-1));
}
