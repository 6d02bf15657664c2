/*
 * Builds short-lived overlays by making a text or animation the child of a particle sprite and
 * adding the shown particle to the front layer of a window. CreateParticleAt is the shared step.
 * It writes the start point and the standard life into the caller's PParticleInfo, then builds the
 * particle from it. ShowFloatingText and ShowPointsText use it for texts over the play window.
 * ShowWordEffect fills its own record, with a life chosen by the caller, and places the effect
 * over the map window.
 */
#include "runeplay/states/FloatingEffects.h"

#include "kzguilib/KZWindow.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SPlayScreen.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/sprites/PParticleSprite.h"
#include "runeplay/states/GamePlayAccess.h"

namespace
{

constexpr float FLOATING_TEXT_SPEED = -25.0f;
constexpr float WORD_EFFECT_SPEED = -20.0f;
constexpr int32_t WORD_EFFECT_RAISE = 50;

} // namespace

std::unique_ptr<PParticleSprite> CreateParticleAt(int32_t x, int32_t y, PParticleInfo& info)
{
    // The record is filled in place, so afterwards the caller sees the position and
    // FLOATING_TEXT_LIFE in it. Fields the caller set beforehand, such as speeds, are kept.
    info.x = static_cast<float>(x);
    info.y = static_cast<float>(y);
    info.life = FLOATING_TEXT_LIFE;
    return std::make_unique<PParticleSprite>(info);
}

std::unique_ptr<PParticleSprite> CreateCellParticle(int32_t cellX, int32_t cellY, int32_t textWidth,
                                                    PParticleInfo& info)
{
    SGameState* game = CurrentGame();
    if (!game || !game->mapSprite || !g_const)
        return nullptr;
    int32_t x = 0;
    int32_t y = 0;
    game->mapSprite->cellToScreen(cellX, cellY, &x, &y);
    // This is the map's right edge in screen pixels. For example, mapPosX 100, capWidth 10 and
    // blockWidth 40 give 500. A text 80 wide at x 460 would end at 540, so it moves to 420. The
    // right test comes first, so a text wider than the map ends flush right even if it then starts
    // left of mapPosX.
    const int32_t rightEdge = g_const->mapPosX + g_const->capWidth * g_const->blockWidth;
    if (x + textWidth > rightEdge)
        x = rightEdge - textWidth;
    else if (x < g_const->mapPosX)
        x = g_const->mapPosX;
    return CreateParticleAt(x, y, info);
}

void ShowFloatingText(int32_t x, int32_t y, const std::string& fontName, const std::string& text)
{
    SPlayScreen* screen = CurrentPlayScreen();
    KZWindow* window = screen ? screen->playWindow() : nullptr;
    if (!window)
        return;
    auto label = std::make_unique<KZTextSprite>(fontName);
    label->setText(text);
    PParticleInfo info;
    info.vy = FLOATING_TEXT_SPEED;
    info.phasePercent = {45, 40, 15};
    info.holdPercent = {0, 100, 100};
    std::unique_ptr<PParticleSprite> particle = CreateParticleAt(x, y, info);
    // The particle's origin, where it starts.
    particle->setPosition(x, y);
    label->setPosition(x, y);
    label->show();
    particle->addChild(std::move(label), 0);
    particle->show();
    window->getFrontLayer()->addChild(std::move(particle), 0);
}

std::string PointsText(int32_t value)
{
    // Only the plus is added, because std::to_string already writes the minus. So 7 gives "+7", 0
    // gives "+0" and -5 gives "-5".
    return (value < 0 ? "" : "+") + std::to_string(value);
}

void ShowPointsText(int32_t x, int32_t y, const std::string& fontName, int32_t value)
{
    ShowFloatingText(x, y, fontName, PointsText(value));
}

int32_t ShowWordEffect(std::unique_ptr<KZAnimSprite> effect, float seconds)
{
    SGameState* game = CurrentGame();
    SPlayScreen* screen = CurrentPlayScreen();
    KZWindow* mapWindow = screen ? screen->mapWindow() : nullptr;
    // Without a game, a map sprite or a map window nothing is shown. The effect is destroyed when
    // its unique_ptr leaves scope, and the result is still 1.
    if (!effect || !game || !game->mapSprite || !mapWindow)
        return 1;
    const PMapSprite* map = game->mapSprite;
    // Centres the effect on the map and lifts it by WORD_EFFECT_RAISE. A map at x 40 that is 600
    // wide, with an effect 200 wide, gives x = 40 + 300 - 100 = 240.
    const int32_t x = map->getX() + map->getWidth() / 2 - effect->getWidth() / 2;
    const int32_t y = map->getY() + map->getHeight() / 2 - effect->getHeight() / 2 - WORD_EFFECT_RAISE;
    effect->setFollowParentMove(1);
    effect->setLoops(1);
    PParticleInfo info;
    info.x = static_cast<float>(x);
    info.y = static_cast<float>(y);
    info.vy = WORD_EFFECT_SPEED;
    info.life = seconds;
    info.phasePercent = {0, 70, 30};
    info.holdPercent = {100, 100, 0};
    auto particle = std::make_unique<PParticleSprite>(info);
    particle->setPosition(x, y);
    particle->show();
    effect->setPosition(x, y);
    effect->show();
    particle->addChild(std::move(effect), 0);
    mapWindow->getFrontLayer()->addChild(std::move(particle), 0);
    return 1;
}
