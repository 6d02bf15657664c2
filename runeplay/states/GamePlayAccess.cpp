/*
 * Reaches the running game, its hero and the play screen's windows through the global g_state.
 * Each link of the chain is tested before it is followed, so every accessor answers null, 0 or a
 * fixed default when a part is missing. The higher helpers build on these. Hero queries go through
 * CurrentHero, the balloon and message-box checks go through CurrentMessageBox, and the hero
 * sprite's position gives the point where balloons open.
 */
#include "runeplay/states/GamePlayAccess.h"

#include "kzguilib/KZWindow.h"
#include "kzlib/KZAnim.h"
#include "kzlib/KZSoundMgr.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SMapChoice.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/sprites/PPlayerSprite.h"
#include "runeplay/windows/WMessageBoxWin.h"
#include "runeplay/windows/WWordBarWin.h"
#include "runeplay/world/SPlayerAIState.h"

namespace
{

constexpr float BALLOON_SCALE = 0.3f;
constexpr int32_t BALLOON_MODE = 0;
constexpr int32_t BALLOON_COLUMNS = 10;
constexpr int32_t BALLOON_ROWS = 3;
constexpr int32_t BALLOON_ANCHORED = 1;

} // namespace

SGameState* CurrentGame()
{
    return g_state ? g_state->gameState : nullptr;
}

SPlayerAIState* CurrentHero()
{
    SGameState* game = CurrentGame();
    // The game holds the hero in a smart pointer. Callers get the bare pointer from get() and do
    // not take ownership.
    return game ? game->playerAIState.get() : nullptr;
}

SPlayScreen* CurrentPlayScreen()
{
    return g_state && g_state->windowsRoot ? g_state->windowsRoot->playScreen : nullptr;
}

SMapChoice* CurrentMapChoice()
{
    return g_state && g_state->windowsRoot ? g_state->windowsRoot->mapChoice : nullptr;
}

SPlayerProfile* CurrentProfile()
{
    return g_state && g_state->profileMgr ? g_state->profileMgr->getCurrentProfile() : nullptr;
}

SSoundState* CurrentSoundState()
{
    return g_state ? g_state->soundState : nullptr;
}

WMessageBoxWin* CurrentMessageBox()
{
    SPlayScreen* screen = CurrentPlayScreen();
    return screen ? screen->messageBox() : nullptr;
}

int32_t CurrentMode()
{
    const SGameState* game = CurrentGame();
    // Without a game the mode reads as adventure, not as an error value.
    return game ? game->mode : GAME_MODE_ADVENTURE;
}

bool IsChosenMapCurrent()
{
    SMapChoice* choice = CurrentMapChoice();
    return choice && choice->isChosenMapCurrent();
}

int32_t ChosenMap()
{
    // The map-choice screen's choice wins. The running game's own choice counts only without that
    // screen, and the result is 0 when neither exists.
    if (SMapChoice* choice = CurrentMapChoice())
        return choice->currentChoice();
    const SGameState* game = CurrentGame();
    return game ? game->getMapChoice() : 0;
}

void PlayGameSound(const std::string& name)
{
    KZSoundMgr::getInstance()->playSound(name);
}

void UpdateHero(float dt, int32_t allowIdle)
{
    if (SPlayerAIState* hero = CurrentHero())
        hero->update(dt, allowIdle);
}

bool IsHeroBusy()
{
    const SPlayerAIState* hero = CurrentHero();
    // A nonzero command flag means the hero is still carrying out a command. A missing hero counts
    // as not busy.
    return hero && hero->getCommandFlag() != 0;
}

int32_t HeroState()
{
    const SPlayerAIState* hero = CurrentHero();
    return hero ? hero->getState() : PLAYERSTATE_NONE;
}

bool IsShowing(const KZWindow* window)
{
    return window && window->isVisibleInTree();
}

bool IsMessageBoxOpen()
{
    return IsShowing(CurrentMessageBox());
}

int32_t HeroX()
{
    const SPlayerAIState* hero = CurrentHero();
    // Without a hero or its sprite both coordinates are 0, so a balloon would open at (0, 0).
    return hero && hero->sprite ? hero->sprite->getX() : 0;
}

int32_t HeroY()
{
    const SPlayerAIState* hero = CurrentHero();
    return hero && hero->sprite ? hero->sprite->getY() : 0;
}

void ShowBalloon(const std::string& text)
{
    if (WMessageBoxWin* box = CurrentMessageBox())
        box->showText(HeroX(), HeroY(), text, BALLOON_SCALE, BALLOON_SCALE, BALLOON_MODE, BALLOON_COLUMNS, BALLOON_ROWS,
                      BALLOON_ANCHORED);
}

bool HasPlayedOut(const KZAnim& anim)
{
    // Missing animation data counts as played out, so callers that wait on it move on.
    return !anim.getAnimData() || anim.isFinished();
}

void ShowWordBarWindow(bool show)
{
    SPlayScreen* screen = CurrentPlayScreen();
    if (KZWindow* bar = screen ? screen->wordBarWindow() : nullptr)
        bar->setVisible(show);
}

void EnableSliderBar(bool enable)
{
    SPlayScreen* screen = CurrentPlayScreen();
    if (KZWindow* slider = screen ? screen->sliderBar() : nullptr)
        slider->setEnabled(enable);
}
