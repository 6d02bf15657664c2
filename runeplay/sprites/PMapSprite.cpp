/*
 * Draws and scrolls the island map of the running game. Each map row has its own surface that is
 * width cells wide. drawCell repaints one cell into its row and marks its screen rectangle dirty,
 * and draw blits every row shifted left by the scroll. The scroll is kept as a column plus a pixel
 * offset. scrollBy clamps it and moves every child by the same amount, while centerOn only sets a
 * target that update approaches a little each frame. Layout sizes are read from g_const on each
 * call, and the linked SMapState supplies cell drawing and hooks.
 */
#include "runeplay/sprites/PMapSprite.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "kzlib/KZSurface.h"
#include "kzlib/jt_dirtytiles.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/sprites/PBgFxLayer.h"
#include "runeplay/sprites/PBgSprite.h"
#include "runeplay/world/SMapState.h"

namespace
{

// Smooth-scroll speed in pixels per second, used by update.
constexpr float MAP_SCROLL_SPEED = 800.0f;
constexpr int32_t EFFECT_LAYERS = 3;
// For effect layer types 0, 1 and 2: the wait passed to each PBgFxLayer and its z among the
// children. The background sits at z -2, below all three.
constexpr float EFFECT_WAIT[EFFECT_LAYERS] = {1.25f, 15.25f, 15.25f};
constexpr int32_t EFFECT_Z[EFFECT_LAYERS] = {-1, 0, 100};

struct Layout {
    int32_t capWidth = 0;
    int32_t capHeight = 0;
    int32_t blockWidth = 0;
    int32_t blockHeight = 0;
    int32_t tileHeight = 0;
    int32_t drawOffset = 0;
    int32_t mapPosX = 0;
    int32_t mapPosY = 0;
};

// Every field stays 0 when g_const is null, so callers that divide by blockWidth or blockHeight
// check them first.
Layout GetLayout()
{
    Layout l;
    if (g_const) {
        l.capWidth = g_const->capWidth;
        l.capHeight = g_const->capHeight;
        l.blockWidth = g_const->blockWidth;
        l.blockHeight = g_const->blockHeight;
        l.tileHeight = g_const->tileHeight;
        l.drawOffset = g_const->drawOffset;
        l.mapPosX = g_const->mapPosX;
        l.mapPosY = g_const->mapPosY;
    }
    return l;
}

} // namespace

struct PMapSpriteData {
    std::vector<KZSurface> rows;
    PBgSprite* background = nullptr;
    PBgFxLayer* effectLayers[EFFECT_LAYERS] = {};
    int32_t scrollColumn = 0;
    int32_t scrollOffset = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t scrolling = 0;
    int32_t targetColumn = 0;
    int32_t scrollDirection = 1;
    // Scroll pixels of past frames not yet taken as whole pixels.
    float scrollCarry = 0.0f;
    SMapState* mapState = nullptr;

    // The scroll in pixels. For example, column 3 and offset 10 with 32-pixel blocks give 106.
    int32_t scrollPixels(const Layout& l) const { return scrollColumn * l.blockWidth + scrollOffset; }

    // Each row surface is width * blockWidth wide and tileHeight tall, one per map row.
    void createRows(const Layout& l)
    {
        rows.clear();
        rows.resize(static_cast<size_t>(height));
        // New surfaces are transparent: every cell shows the background.
        for (KZSurface& row : rows)
            KZSurface::create(&row, width * l.blockWidth, l.tileHeight);
    }
};

PMapSprite::PMapSprite(int32_t width, int32_t height, int32_t effectGroup) : pm(std::make_unique<PMapSpriteData>())
{
    const Layout l = GetLayout();
    pm->width = std::max(width, 0);
    pm->height = std::max(height, 0);
    pm->createRows(l);

    // The background follows the map's moves and lies below the effect layers.
    auto background = std::make_unique<PBgSprite>(g_state ? g_state->bgState : nullptr);
    background->setPosition(getX(), getY());
    background->show();
    background->setFollowParentMove(1);
    pm->background = addChild(std::move(background), -2);

    // The clip of the effect layers is the view rectangle on the screen: capWidth x capHeight
    // cells, starting from the map position.
    const KZRect clip{l.mapPosX, l.mapPosY, l.mapPosX + l.capWidth * l.blockWidth,
                      l.mapPosY + l.capHeight * l.blockHeight};
    for (int32_t type = 0; type < EFFECT_LAYERS; ++type) {
        auto layer = std::make_unique<PBgFxLayer>(type, effectGroup, EFFECT_WAIT[type]);
        layer->show();
        // Only types 0 and 1 get the view size; type 2 keeps its own.
        if (type < 2)
            layer->setSize(l.capWidth * l.blockWidth, l.capHeight * l.blockHeight);
        layer->setPosition(getX(), getY());
        layer->setClipRect(clip);
        layer->setMapSprite(this);
        layer->start();
        pm->effectLayers[type] = addChild(std::move(layer), EFFECT_Z[type]);
    }
}

PMapSprite::~PMapSprite()
{
    if (pm->mapState)
        pm->mapState->detachMapSprite();
    for (KZSurface& row : pm->rows)
        KZSurface::destroy(&row);
}

void PMapSprite::setMapState(SMapState* mapState)
{
    pm->mapState = mapState;
}

SMapState* PMapSprite::getMapState() const
{
    return pm->mapState;
}

void PMapSprite::setMapWidth(int32_t width)
{
    // The rows are rebuilt empty at the new width. The height, scroll column and scroll offset
    // stay as they were, so cells must be drawn again to fill the rows.
    for (KZSurface& row : pm->rows)
        KZSurface::destroy(&row);
    pm->width = std::max(width, 0);
    pm->createRows(GetLayout());
}

int32_t PMapSprite::getMapWidth() const
{
    return pm->width;
}

int32_t PMapSprite::getMapHeight() const
{
    return pm->height;
}

int32_t PMapSprite::getScrollColumn() const
{
    return pm->scrollColumn;
}

int32_t PMapSprite::getScrollOffset() const
{
    return pm->scrollOffset;
}

bool PMapSprite::screenToCell(int32_t screenX, int32_t screenY, int32_t* cellX, int32_t* cellY) const
{
    const Layout l = GetLayout();
    if (!(screenX >= getX() && screenX < getX() + getWidth() && screenY > getY() && screenY < getY() + getHeight()))
        return false;
    // Zero block sizes from a missing g_const give false. Otherwise the x adds the scroll before
    // dividing. With blockWidth 32, scrollColumn 2, scrollOffset 10 and a point 50 pixels right of
    // the sprite's left, the column is 2 + 60 / 32 = 3. The y drops drawOffset first.
    if (l.blockWidth <= 0 || l.blockHeight <= 0)
        return false;
    *cellX = pm->scrollColumn + (screenX + pm->scrollOffset - getX()) / l.blockWidth;
    *cellY = (screenY - getY() - l.drawOffset) / l.blockHeight;
    return true;
}

void PMapSprite::cellToScreen(int32_t cellX, int32_t cellY, int32_t* screenX, int32_t* screenY) const
{
    // The inverse of screenToCell for a cell's corner: both the scroll in whole columns and the
    // pixel offset are taken off.
    const Layout l = GetLayout();
    *screenX = (cellX - pm->scrollColumn) * l.blockWidth + getX() - pm->scrollOffset;
    *screenY = cellY * l.blockHeight + l.drawOffset + getY();
}

void PMapSprite::drawCell(int32_t x, int32_t y)
{
    SMapState* map = pm->mapState;
    // Ignores calls without a map state and calls for cells outside width x height.
    if (!map || x < 0 || x >= pm->width || y < 0 || y >= pm->height)
        return;
    const Layout l = GetLayout();
    KZSurface& row = pm->rows[static_cast<size_t>(y)];
    const int32_t px = x * l.blockWidth;
    const KZRect cell{px, 0, px + l.blockWidth, l.tileHeight};
    // Transparent: the row blit shows the background there.
    KZSurface::clear(&row, 0, &cell);
    // A missing isBoardCellFree hook counts as free. A cell that is empty and free gets only the
    // hammer mark, and only when a move table exists. Any other cell gets its ground, then the
    // board hook's drawing on top.
    const bool boardFree = !map->hooks.isBoardCellFree || map->hooks.isBoardCellFree(x, y);
    if (map->isEmptyCell(x, y) && boardFree) {
        if (map->moveTable)
            map->moveTable->drawHammerMark(&row, px, 0, x, y);
    } else {
        map->drawCellGround(&row, px, 0, x, y);
        if (map->hooks.drawBoardCell)
            map->hooks.drawBoardCell(&row, px, 0, x, y);
    }
    // The dirty rectangle is in screen coordinates, so the scroll is subtracted; the same cell
    // marks a different rectangle after the view moves.
    const int32_t left = getX() + px - pm->scrollPixels(l);
    const int32_t top = getY() + y * l.blockHeight;
    KZDirtyTiles::markRect(left, top, left + l.blockWidth, top + l.tileHeight);
}

void PMapSprite::redraw()
{
    // Rebuilds the background for the current bgState and map width, then repaints every cell,
    // including rows that setMapWidth left empty.
    resetBackground();
    pm->background->setY(getY() + 4);
    for (int32_t x = 0; x < pm->width; ++x)
        for (int32_t y = 0; y < pm->height; ++y)
            drawCell(x, y);
}

void PMapSprite::scrollBy(int32_t dx)
{
    const Layout l = GetLayout();
    if (l.blockWidth <= 0)
        return;
    const int32_t old = pm->scrollPixels(l);
    int32_t now = old + dx;
    // The largest scroll shows the last capWidth columns: width 30, capWidth 10 and blockWidth 32
    // give 640. When the map is narrower than the view, this limit is negative, and the max below
    // brings the scroll back to 0.
    const int32_t limit = (pm->width - l.capWidth) * l.blockWidth;
    if (now > limit)
        now = limit;
    else if (now < 0)
        now = 0;
    now = std::max(now, 0);
    // Splits the pixels back into a column and an offset: 150 with 32-pixel blocks is column 4,
    // offset 22.
    pm->scrollColumn = now / l.blockWidth;
    pm->scrollOffset = now % l.blockWidth;
    // Invalidates even when the clamp leaves the position unchanged; the children move only on a
    // real change.
    if (dx != 0)
        invalidate();
    if (now == old)
        return;
    // Every child, including the background and the effect layers, moves by old - now, opposite to
    // the scroll. A scroll from 100 to 150 moves each child 50 pixels left.
    forEachChild([&](KZSprite& child) { child.setX(child.getX() - now + old); });
}

void PMapSprite::centerOn(int32_t column)
{
    const Layout l = GetLayout();
    // A map no wider than the view never scrolls, and the call changes nothing.
    if (pm->width <= l.capWidth)
        return;
    pm->scrolling = 1;
    // With capWidth 10, width 30 and column 20, the target is 20 - 5 - 1 = 14. It is clamped to 0
    // through 20 so the view never passes either end. Only the target is set here; update does the
    // moving.
    pm->targetColumn = std::clamp(column - l.capWidth / 2 - 1, 0, pm->width - l.capWidth);
    const int32_t d = pm->targetColumn - pm->scrollColumn;
    if (d != 0)
        pm->scrollDirection = d / std::abs(d);
}

bool PMapSprite::isScrolling() const
{
    return pm->scrolling != 0;
}

int32_t PMapSprite::getTargetColumn() const
{
    return pm->targetColumn;
}

void PMapSprite::resetBackground()
{
    // Rebuilds the background from the current global bgState (or none) across the sprite's bounds
    // and the map width.
    pm->background->setBgState(g_state ? g_state->bgState : nullptr);
    pm->background->build(getBounds(), pm->width);
}

void PMapSprite::scrollBackground(int32_t columns)
{
    pm->background->scroll(columns);
}

PBgSprite* PMapSprite::getBackground() const
{
    return pm->background;
}

PBgFxLayer* PMapSprite::getEffectLayer(int32_t type) const
{
    return type >= 0 && type < EFFECT_LAYERS ? pm->effectLayers[type] : nullptr;
}

void PMapSprite::update(float dt)
{
    if (!pm->scrolling)
        return;
    const Layout l = GetLayout();
    const int32_t rest = pm->targetColumn * l.blockWidth - pm->scrollPixels(l);
    // The direction follows the rest every frame: a view moved past the
    // target meanwhile (or started off a column) turns back to it instead of
    // running on to the map's end.
    if (rest != 0)
        pm->scrollDirection = rest > 0 ? 1 : -1;
    // Fractions of a pixel carry over between frames. At 60 frames a second, a frame adds about
    // 13.3 pixels: 13 are moved now and 0.3 are kept for the next frame.
    pm->scrollCarry += dt * MAP_SCROLL_SPEED;
    const int32_t whole = static_cast<int32_t>(pm->scrollCarry);
    pm->scrollCarry -= static_cast<float>(whole);
    int32_t step = whole * pm->scrollDirection;
    // The last step lands exactly on the target column and ends the scroll. Clearing the carry
    // lets the next scroll start fresh.
    if (std::abs(step) >= std::abs(rest)) {
        step = rest;
        pm->scrolling = 0;
        pm->scrollCarry = 0.0f;
    }
    scrollBy(step);
    // The syncHero hook runs after every step, the last one included.
    if (pm->mapState && pm->mapState->hooks.syncHero)
        pm->mapState->hooks.syncHero();
}

void PMapSprite::draw(KZSurface* target, const KZRect* clip)
{
    const Layout l = GetLayout();
    // Rows are spaced blockHeight apart from the sprite's top and shifted left by the scroll; the
    // clip limits each blit.
    const int32_t x = getX() - pm->scrollPixels(l);
    for (int32_t r = 0; r < pm->height; ++r)
        KZSurface::blit(target, &pm->rows[static_cast<size_t>(r)], x, getY() + r * l.blockHeight, nullptr, clip,
                        KZBLIT_ALPHA, 255);
}
