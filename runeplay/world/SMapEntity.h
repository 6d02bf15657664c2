#pragma once
#include <cstdint>

class KZAnimSprite;
class PPotOfPetSprite;

// Something standing on the island map: a gate, chest, pet, marker,
// decoration or floating item. Its sprites belong to the map sprite.
struct SMapEntity {
    int32_t id = -1;
    // Index in the type table of its kind.
    int32_t typeId = -1;
    // ENTITY_* kind.
    int32_t entityType = 0;
    // The handle cell (the footprint's bottom-right cell).
    int32_t indexX = -1;
    int32_t indexY = -1;
    KZAnimSprite* sprite = nullptr;
    // Pets and the begin gate of a keyword map only.
    PPotOfPetSprite* potSprite = nullptr;
};
