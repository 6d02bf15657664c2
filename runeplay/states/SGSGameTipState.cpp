#include "runeplay/states/SGSGameTipState.h"

#include <algorithm>

#include "runeplay/core/SConstants.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/SGSNormal.h"
#include "runeplay/windows/WMessageBoxWin.h"

namespace
{

// The word effects rise from 50 pixels above the map's middle: a tip on the
// map starts this far below it.
constexpr int32_t TIP_BELOW_MIDDLE = 8;

} // namespace

struct SGSGameTipState::Data {
    int32_t tipId = 0;
    int32_t step = 0;
};

SGSGameTipState::SGSGameTipState(int32_t tipId) : pm(std::make_unique<Data>())
{
    pm->tipId = tipId;
}

SGSGameTipState::~SGSGameTipState() = default;

int32_t SGSGameTipState::getStep() const
{
    return pm->step;
}

bool SGSGameTipState::showTipOnMap(int32_t tipId)
{
    WMessageBoxWin* box = CurrentMessageBox();
    if (!box || !box->showHowToPlay(0, 0, tipId))
        return false;
    if (g_const) {
        const int32_t x = g_const->mapPosX + (g_const->blockWidth * g_const->capWidth) / 2 - box->getWidth() / 2;
        // Below the middle, where the word effects ("Go!", praise) that
        // rise above it stay in sight; never past the map's bottom.
        const int32_t bottom = g_const->mapPosY + g_const->blockHeight * g_const->capHeight;
        const int32_t middle = g_const->mapPosY + (g_const->blockHeight * g_const->capHeight) / 2;
        const int32_t y = std::max(g_const->mapPosY, std::min(middle + TIP_BELOW_MIDDLE, bottom - box->getHeight()));
        box->setPosition(x, y);
    }
    return true;
}

void SGSGameTipState::onUpdate(float dt)
{
    UpdateHero(dt, 0);
    if (pm->step == 0) {
        SPlayScreen* screen = CurrentPlayScreen();
        WMessageBoxWin* box = CurrentMessageBox();
        if (pm->tipId == TIP_AT_CURSOR && screen && box)
            box->showTipAtCell(screen->getCursorX(), screen->getCursorY(), pm->tipId);
        else
            showTipOnMap(pm->tipId);
        pm->step = 1;
    } else if (pm->step == 1) {
        if (IsMessageBoxOpen() || !parent)
            return;
        pm->step = 2;
        parent->changeState(std::make_unique<SGSNormal>(-1));
    }
}
