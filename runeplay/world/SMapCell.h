#pragma once
#include <cstdint>

struct KZSurface;

// One cell of the island map.
struct SMapCell {
    // Ground tile (page * 10000 + slot); -1 is water.
    int32_t groundTypeId = -1;
    int32_t islandId = -1;
    // The entity whose footprint covers the cell.
    int32_t baseForEntityId = -1;
    // The entity whose handle (bottom-right footprint cell) this is.
    int32_t handleForEntityId = -1;
    int32_t fillMark = 0;

    // Draws the cell's ground at (x, y) with the global ground types;
    // nothing for water or a ground id without a tile.
    void draw(KZSurface* target, int32_t x, int32_t y, int32_t flags) const;
};
