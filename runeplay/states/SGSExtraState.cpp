#include "runeplay/states/SGSExtraState.h"

#include "kzguilib/KZWindow.h"
#include "kzlib/KZAnimSprite.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/sprites/PFadeBlackSprite.h"
#include "runeplay/states/GamePlayAccess.h"
#include "runeplay/states/SGSNormal.h"

namespace
{

constexpr float FADE_TIME = 0.5f;

} // namespace

struct SGSExtraState::Data {
    PFadeBlackSprite* fade = nullptr;
    int32_t kind = KIND_MENU;
    int32_t pause = 0;
    // The window over the play screen.
    KZWindow* window = nullptr;
};

SGSExtraState::SGSExtraState(int32_t kind, int32_t pause) : pm(std::make_unique<Data>())
{
    pm->kind = kind;
    pm->pause = pause;
}

SGSExtraState::~SGSExtraState()
{
    // The fade lives in the window's layer, which outlives the game.
    if (pm->fade)
        pm->fade->kill();
}

PFadeBlackSprite* SGSExtraState::getFade() const
{
    return pm->fade;
}

void SGSExtraState::onEnter()
{
    const int32_t dark = g_const ? g_const->fadeAlpha : 0;
    auto fade = std::make_unique<PFadeBlackSprite>(std::make_unique<KZAnimSprite>("blackFade"), pm->pause ? dark : 0,
                                                   dark, FADE_TIME);
    fade->show();
    SPlayScreen* screen = CurrentPlayScreen();
    if (screen && pm->kind == KIND_BOOK) {
        screen->openDictionaryBook();
        pm->window = screen->dictionaryBook();
    } else if (screen) {
        pm->window = screen->subMenu();
        if (pm->window)
            pm->window->doModal();
    }
    if (pm->window)
        pm->fade = pm->window->getBackLayer()->addChild(std::move(fade), -1);
    ShowWordBarWindow(false);
    // The cursor lies in the root sprite, over every window: it would stand
    // on the menu or the book. Normal play shows it again.
    if (screen)
        screen->hideCursor();
}

void SGSExtraState::onUpdate(float dt)
{
    UpdateHero(dt, 0);
    if (IsShowing(pm->window) || !parent)
        return;
    ShowWordBarWindow(true);
    if (pm->fade) {
        pm->fade->kill();
        pm->fade = nullptr;
    }
    parent->changeState(std::make_unique<SGSNormal>(-1));
}
