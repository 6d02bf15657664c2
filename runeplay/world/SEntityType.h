#pragma once
#include <cstdint>
#include <string>

// One type of map entity: its pictures, its footprint on the grid and where
// its picture sits relative to its handle cell (the footprint's bottom-right
// cell). Read from one of the type tables (SEntityTypeData).
struct SEntityType {
    // The type's index in its table: the type id.
    int32_t id = 0;
    std::string entityName;
    std::string imageResource;
    // Pets and the begin gate of a keyword map: the pot; decorations: an
    // overlay (empty: none).
    std::string imageResource2;
    // The pot's overlay.
    std::string imageResource3;
    // The pot's action, played now and then while the pet is held.
    std::string imageResource4;
    int32_t baseWidth = 0;
    int32_t baseHeight = 0;
    int32_t basePosX = 0;
    int32_t basePosY = 0;
    int32_t canPutTileAndWalk = 0;
};
