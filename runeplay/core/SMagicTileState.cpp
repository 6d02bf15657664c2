/*
 * Counts the usable magic tiles and keeps an optional display in step with them. Taking a tile
 * makes a fresh blank magic cell and lowers the count; returning one deletes it and raises the
 * count. Each change is passed to the display when one is set.
 */
#include "runeplay/core/SMagicTileState.h"

#include "kzlib/KZLog.h"

struct SMagicTileState::Data {
    int32_t count = 0;
    CountDisplay display;
};

SMagicTileState::SMagicTileState() : pm(std::make_unique<Data>()) {}

SMagicTileState::~SMagicTileState() = default;

void SMagicTileState::setCountDisplay(CountDisplay display)
{
    pm->display = std::move(display);
}

std::unique_ptr<SWordCell> SMagicTileState::takeTile()
{
    // No tile while the count is 0 or less.
    if (pm->count <= 0)
        return nullptr;
    auto cell = std::make_unique<SWordCell>();
    cell->letter = ' ';
    cell->type = WORDCELL_MAGICTILE;
    --pm->count;
    showCount();
    return cell;
}

std::unique_ptr<SWordCell> SMagicTileState::returnTile(std::unique_ptr<SWordCell> tile)
{
    if (!tile)
        return nullptr;
    // A rack tile would be lost here and counted as a magic tile.
    // clang-format off
    if (!KZ_ASSERT(tile->type==WORDCELL_MAGICTILE, "Wordcell not magictile!"))
        return tile;
    // clang-format on
    ++pm->count;
    showCount();
    return nullptr;
}

int32_t SMagicTileState::getUsableMagicTiles() const
{
    return pm->count;
}

void SMagicTileState::setCount(int32_t count)
{
    pm->count = count;
    showCount();
}

void SMagicTileState::addCount(int32_t delta)
{
    pm->count += delta;
    // Unlike setCount, the display's return replaces the count: a display that returns 10 for 11
    // turns 9 plus 2 into 10.
    if (pm->display)
        pm->count = pm->display(pm->count);
}

void SMagicTileState::showCount()
{
    if (pm->display)
        pm->display(pm->count);
}
