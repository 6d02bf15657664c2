/*
 * Keeps one SMoveCell per map cell in a flat column-major vector behind a private struct, with
 * setters and getters that check bounds first. findPaths drops the last search and floods outward
 * from the target until every walkable cell joined to it holds a code naming the neighbour it was
 * reached from. getPathLength and isOnPath then read those codes. Hammer marks live in the same
 * cells, are drawn through the global world-type data, and shift with the codes when scrollLeft
 * drops columns.
 */
#include "runeplay/world/SMoveTable.h"

#include <vector>

#include "kzlib/KZRandom.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/sprites/PMapSprite.h"
#include "runeplay/world/SWorldTypeData.h"

struct SMoveTablePrivate {
    int32_t width = 0;
    int32_t height = 0;
    int32_t world = 0;
    PMapSprite* mapSprite = nullptr;
    // Column by column: cell (x, y) is element x * height + y.
    std::vector<SMoveCell> cells;

    // There is no bounds check here, so callers test inTable first. In a table 10 high, cell (2,
    // 3) is element 23.
    SMoveCell& at(int32_t x, int32_t y) { return cells[static_cast<size_t>(x) * height + y]; }
    const SMoveCell& at(int32_t x, int32_t y) const { return cells[static_cast<size_t>(x) * height + y]; }
};

SMoveTable::SMoveTable(int32_t width, int32_t height) : pm(std::make_unique<SMoveTablePrivate>())
{
    // Negative sizes become 0, which makes an empty table. In it inTable is false for every cell,
    // so every setter does nothing and every getter gives its outside value.
    pm->width = width > 0 ? width : 0;
    pm->height = height > 0 ? height : 0;
    pm->cells.assign(static_cast<size_t>(pm->width) * pm->height, SMoveCell{});
}

SMoveTable::~SMoveTable() = default;

int32_t SMoveTable::getWidth() const
{
    return pm->width;
}

int32_t SMoveTable::getHeight() const
{
    return pm->height;
}

bool SMoveTable::inTable(int32_t x, int32_t y) const
{
    return x >= 0 && x < pm->width && y >= 0 && y < pm->height;
}

void SMoveTable::markWalkable(int32_t x, int32_t y)
{
    if (inTable(x, y))
        pm->at(x, y).code = MOVE_WALKABLE;
}

void SMoveTable::clearCell(int32_t x, int32_t y)
{
    if (inTable(x, y))
        pm->at(x, y).code = MOVE_BLOCKED;
}

void SMoveTable::markUnwalkable(int32_t x, int32_t y)
{
    clearCell(x, y);
}

void SMoveTable::markHammered(int32_t x, int32_t y)
{
    if (!inTable(x, y))
        return;
    pm->at(x, y).hammered = 1;
    pm->at(x, y).look = KZRandom::next(3);
}

int32_t SMoveTable::isHammered(int32_t x, int32_t y) const
{
    return inTable(x, y) ? pm->at(x, y).hammered : 0;
}

int32_t SMoveTable::getCode(int32_t x, int32_t y) const
{
    return inTable(x, y) ? pm->at(x, y).code : MOVE_BLOCKED;
}

SMoveCell SMoveTable::getCell(int32_t x, int32_t y) const
{
    return inTable(x, y) ? pm->at(x, y) : SMoveCell{};
}

void SMoveTable::findPaths(int32_t targetX, int32_t targetY)
{
    // Direction and target codes from the last search fall back to walkable, while blocked cells
    // stay blocked. This happens even when the target is then rejected below, which leaves no
    // route at all.
    for (SMoveCell& cell : pm->cells) {
        if (cell.code > MOVE_BLOCKED)
            cell.code = MOVE_WALKABLE;
    }
    if (targetX == -1 || targetY == -1 || !inTable(targetX, targetY))
        return;
    if (pm->at(targetX, targetY).code == MOVE_BLOCKED)
        return;
    pm->at(targetX, targetY).code = MOVE_TARGET;

    // The same sweep, column by column and top to bottom, as often as it
    // still gives a cell a direction: a route that winds left or up gains
    // only a step or so per sweep, and a fixed number of sweeps can leave
    // reachable cells without one.
    const int32_t w = pm->width;
    const int32_t h = pm->height;
    bool changed = true;
    while (changed) {
        changed = false;
        for (int32_t x = 0; x < w; ++x) {
            for (int32_t y = 0; y < h; ++y) {
                // Only cells already on a route spread (codes 3 to 7); blocked and walkable cells
                // do not. A cell given a code earlier in this sweep spreads in the same sweep when
                // it lies to the right or below.
                if (pm->at(x, y).code <= 2)
                    continue;
                // Only a neighbour that is still walkable is claimed, so the first cell to reach
                // it keeps it. Each change turns one walkable cell into a direction, which is why
                // the loop ends. Each code names the step back toward the giver: the cell right of
                // (x, y) gets MOVE_LEFT.
                auto give = [&](int32_t nx, int32_t ny, int32_t code) {
                    SMoveCell& n = pm->at(nx, ny);
                    if (n.code == MOVE_WALKABLE) {
                        n.code = code;
                        changed = true;
                    }
                };
                if (x + 1 < w)
                    give(x + 1, y, MOVE_LEFT);
                if (x - 1 >= 0)
                    give(x - 1, y, MOVE_RIGHT);
                if (y + 1 < h)
                    give(x, y + 1, MOVE_UP);
                if (y - 1 >= 0)
                    give(x, y - 1, MOVE_DOWN);
            }
        }
    }
}

int32_t SMoveTable::getPathLength(int32_t x, int32_t y) const
{
    int32_t count = 0;
    // A route never revisits a cell, so it is no longer than the table.
    const int64_t limit = static_cast<int64_t>(pm->width) * pm->height;
    // With the target at (2, 2) in an open table, (2, 3) gets UP and (3, 3) gets LEFT. From (3, 3)
    // the walk goes to (2, 3), then to (2, 2), whose target code ends it at 2. A walkable or
    // blocked cell, or leaving the table, also ends the walk with the steps taken so far.
    while (inTable(x, y) && count < limit) {
        switch (pm->at(x, y).code) {
        case MOVE_UP:
            --y;
            break;
        case MOVE_DOWN:
            ++y;
            break;
        case MOVE_LEFT:
            --x;
            break;
        case MOVE_RIGHT:
            ++x;
            break;
        default:
            return count;
        }
        ++count;
    }
    return count;
}

bool SMoveTable::isOnPath(int32_t x, int32_t y) const
{
    const int32_t code = getCode(x, y);
    // The target cell itself does not count as on the path.
    return code >= MOVE_UP && code <= MOVE_RIGHT;
}

void SMoveTable::setWorld(int32_t world)
{
    pm->world = world;
}

void SMoveTable::setMapSprite(PMapSprite* sprite)
{
    pm->mapSprite = sprite;
}

void SMoveTable::drawHammerMark(KZSurface* target, int32_t px, int32_t py, int32_t x, int32_t y) const
{
    if (!inTable(x, y) || !pm->at(x, y).hammered || !g_state || !g_state->worldTypeData)
        return;
    g_state->worldTypeData->drawHammerMark(target, px, py, pm->at(x, y).look, pm->world);
}

void SMoveTable::scrollLeft(int32_t n)
{
    if (n <= 0)
        return;
    const int32_t w = pm->width;
    const int32_t h = pm->height;
    // Columns are copied in rising order, so column c + n is read before it is overwritten. An n
    // at or beyond the width clears every column.
    for (int32_t c = 0; c < w; ++c) {
        for (int32_t y = 0; y < h; ++y)
            pm->at(c, y) = c + n < w ? pm->at(c + n, y) : SMoveCell{};
    }
    if (!pm->mapSprite)
        return;
    // The whole table is redrawn through the map sprite, not only the new columns.
    for (int32_t c = 0; c < w; ++c) {
        for (int32_t y = 0; y < h; ++y)
            pm->mapSprite->drawCell(c, y);
    }
}
