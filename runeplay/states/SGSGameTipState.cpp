#include "runeplay/states/SGSGameTipState.h"

#include "runeplay/core/SConstants.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/SGSNormal.h"
#include "runeplay/windows/WMessageBoxWin.h"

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
        const int32_t y = g_const->mapPosY + (g_const->blockHeight * g_const->capHeight) / 2 - box->getHeight() / 2;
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
