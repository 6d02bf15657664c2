/*
 * Maps a knob's place between two stops onto the map sprite's sideways scroll. The constructor
 * fixes the knob width from the share of map columns in view, the travel left for it, and a scale
 * in map pixels per knob pixel times 1000. drag clamps the knob and scrolls the map by d times
 * scale / 1000, while syncToMap and moveByMapPixels go the other way and move only the knob. Wheel
 * and page keys turn map pixels into knob pixels first and then call drag, so they share its
 * clamping and its adventure-mode position sync.
 */
#include "runeplay/windows/WSliderBar.h"

#include "kzlib/KZBarSprite.h"
#include "kzlib/KZInput.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/world/SMapState.h"
#include "runeplay/world/SPlayerAIState.h"

namespace
{

constexpr int32_t WHEEL_STEP = 120;
constexpr int32_t CELLS_PER_WHEEL_STEP = 2;

// Reads a field of the global constants through a member pointer and gives 0 while they are
// absent, so every size derived from it drops to 0 instead of reading through null.
int32_t Constant(int32_t SConstants::*field)
{
    return g_const ? g_const->*field : 0;
}

SGameState* Game()
{
    return g_state ? g_state->gameState : nullptr;
}

} // namespace

struct WSliderBarData {
    explicit WSliderBarData(WSliderBar* owner) : owner(owner) {}

    PMapSprite* mapSprite() const { return mapState ? mapState->getMapSprite() : nullptr; }
    int32_t mapWidth() const { return mapState ? mapState->mapIndexWidth : 0; }
    // Map pixels the view can scroll; 0 when the map is not wider than it.
    int32_t scrollRange() const
    {
        // Example: a map 40 columns wide with capWidth 20 and blockWidth 32 leaves 20 hidden
        // columns, 640 map pixels.
        const int32_t hidden = mapWidth() - Constant(&SConstants::capWidth);
        return hidden > 0 ? hidden * Constant(&SConstants::blockWidth) : 0;
    }
    // Knob pixels for map pixels, 0 while the map cannot scroll.
    int32_t knobPixelsFor(int32_t mapPixels) const
    {
        const int32_t range = scrollRange();
        // The 64-bit product keeps travel times map pixels from overflowing; with travel 200 and
        // range 640, 640 map pixels give 200 knob pixels.
        return range > 0 ? static_cast<int32_t>(static_cast<int64_t>(travel) * mapPixels / range) : 0;
    }

    WSliderBar* owner;
    // Map pixels per knob pixel times 1000, fixed by the constructor.
    int32_t scale = 0;
    // Knob pixels between the stops, never below 1, so divisions by it stay defined.
    int32_t travel = 1;
    int32_t knobHeight = 0;
    SMapState* mapState = nullptr;
    // Owned by the back layer.
    KZBarSprite* knob = nullptr;
};

WSliderBar::WSliderBar(SMapState* mapState) : pm(std::make_unique<WSliderBarData>(this))
{
    pm->mapState = mapState;
    auto knob = std::make_unique<KZBarSprite>("guiFrameSlideBar");
    knob->setFollowParentSize(1);
    knob->show();
    pm->knobHeight = knob->getHeight();
    pm->knob = getBackLayer()->addChild(std::move(knob), 0);

    const int32_t capWidth = Constant(&SConstants::capWidth);
    const int32_t boundWidth = Constant(&SConstants::slideBarBoundWidth);
    const int32_t minWidth = Constant(&SConstants::slideBarMinWidth);
    const int32_t width = pm->mapWidth();
    // A map not wider than the view shows all of it: the knob fills the track.
    int32_t share = width > capWidth ? capWidth * 1000 / width : 1000;
    if (share > 999)
        share = 1000;
    int32_t knobWidth = boundWidth * share / 1000;
    // The knob never shrinks below the minimum, however wide the map.
    if (knobWidth <= minWidth)
        knobWidth = minWidth;
    pm->travel = boundWidth - knobWidth;
    // A knob that fills the track leaves travel 0; 1 keeps the scale division valid.
    if (pm->travel < 1)
        pm->travel = 1;
    // Scale is 0 when the map cannot scroll, which syncToMap and moveByMapPixels test for.
    pm->scale = static_cast<int32_t>(static_cast<int64_t>(pm->scrollRange()) * 1000 / pm->travel);

    setPosition(Constant(&SConstants::slideBarX), Constant(&SConstants::slideBarY));
    setWidth(knobWidth);
    setHeight(pm->knobHeight);
    pm->knob->setPosition(getX(), getY());
    pm->knob->setSize(knobWidth, pm->knobHeight);
}

WSliderBar::~WSliderBar() = default;

int32_t WSliderBar::getScale() const
{
    return pm->scale;
}

int32_t WSliderBar::getTravel() const
{
    return pm->travel;
}

int32_t WSliderBar::getKnobHeight() const
{
    return pm->knobHeight;
}

KZBarSprite* WSliderBar::getKnob() const
{
    return pm->knob;
}

void WSliderBar::drag(int32_t d)
{
    const int32_t left = Constant(&SConstants::slideBarX);
    const int32_t x = getX() + d;
    if (x <= left)
        setX(left);
    else if (x >= left + pm->travel)
        setX(left + pm->travel);
    else
        setX(x);
    if (PMapSprite* map = pm->mapSprite())
        map->scrollBy(static_cast<int32_t>(static_cast<int64_t>(d) * pm->scale / 1000));
    SGameState* game = Game();
    // In adventure mode the player AI's position is brought in line with the new scroll.
    if (game && game->mode == GAME_MODE_ADVENTURE && game->playerAIState)
        game->playerAIState->syncPosition();
}

void WSliderBar::syncToMap()
{
    const int32_t left = Constant(&SConstants::slideBarX);
    const PMapSprite* map = pm->mapSprite();
    // A map that cannot scroll keeps the knob on its left stop.
    if (!map || pm->scale <= 0) {
        setX(left);
        return;
    }
    const int32_t column = map->getScrollColumn();
    const int32_t offset = map->getScrollOffset();
    const int32_t pixels = column * Constant(&SConstants::blockWidth) + offset;
    // Example: column 10, offset 0 and blockWidth 32 give 320 pixels, which at scale 3200 puts the
    // knob 100 pixels from the left stop.
    int32_t x = left + static_cast<int32_t>(static_cast<int64_t>(pixels) * 1000 / pm->scale);
    // Both ends exact, whatever the rounding.
    if (column == 0 && offset == 0)
        x = left;
    else if (column == pm->mapWidth() - Constant(&SConstants::capWidth) && offset == 0)
        x = left + pm->travel;
    setX(x);
}

void WSliderBar::moveByMapPixels(int32_t n)
{
    const int32_t left = Constant(&SConstants::slideBarX);
    const PMapSprite* map = pm->mapSprite();
    if (!map || pm->scale <= 0) {
        setX(left);
        return;
    }
    // The map is not read for its pixels here: n is converted straight to knob pixels and added to
    // the knob's place.
    const int32_t x = getX() + static_cast<int32_t>(static_cast<int64_t>(n) * 1000 / pm->scale);
    const int32_t column = map->getScrollColumn();
    // The knob falls to the left stop when the map's column is 0, and snaps to the right stop once
    // the column is the last one that scrolling reaches.
    if (x > left && column != 0) {
        const bool atEnd = pm->mapWidth() - column == Constant(&SConstants::capWidth);
        setX(x < left + pm->travel && !atEnd ? x : left + pm->travel);
    } else {
        setX(left);
    }
}

void WSliderBar::onMouseMove(int32_t, int32_t prevX, int32_t, int32_t x, int32_t)
{
    // Only a pressed knob follows the mouse, by the horizontal change since the last move.
    if (isEnabledInTree() && isPressed())
        drag(x - prevX);
}

void WSliderBar::onMouseValue(int32_t, int32_t value)
{
    SGameState* game = Game();
    if (!game || !game->isNormalPlay())
        return;
    // A wheel value of WHEEL_STEP moves CELLS_PER_WHEEL_STEP cells, with the sign turned: -120
    // with blockWidth 32 gives +64 map pixels.
    const int32_t mapPixels = -((value * Constant(&SConstants::blockWidth) * CELLS_PER_WHEEL_STEP) / WHEEL_STEP);
    drag(pm->knobPixelsFor(mapPixels));
}

void WSliderBar::onKeyDown(int32_t, int32_t keyCode)
{
    SGameState* game = Game();
    if (!game || !game->isNormalPlay())
        return;
    // A page key moves half a view of map pixels: blockWidth 32 and capWidth 20 give 320.
    const int32_t half = (Constant(&SConstants::blockWidth) * Constant(&SConstants::capWidth)) / 2;
    if (keyCode == KZKEY_PAGEDOWN)
        drag(pm->knobPixelsFor(half));
    else if (keyCode == KZKEY_PAGEUP)
        drag(pm->knobPixelsFor(-half));
}
