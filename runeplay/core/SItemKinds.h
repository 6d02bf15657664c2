#pragma once
#include <cstdint>

// Items the player keeps and uses from the play screen's item buttons.
constexpr int32_t U_ITEM_MAGIC_TILE = 0;
constexpr int32_t U_ITEM_CLEAR = 1;
constexpr int32_t U_ITEM_HAMMER = 2;
constexpr int32_t U_ITEM_HINT = 3;
constexpr int32_t U_ITEM_COUNT = 4;

// The pet bonus counts (the pet-bonus table's item numbers and the profile's
// bonus record) go hammer, clear, magic tile, hint hat: the order in which
// the world-unlock screen lists them.
constexpr int32_t PET_BONUS_HAMMER = 0;
constexpr int32_t PET_BONUS_CLEAR = 1;
constexpr int32_t PET_BONUS_MAGIC_TILE = 2;
constexpr int32_t PET_BONUS_HINT = 3;

// The pet bonus slot of a usable item.
constexpr int32_t PetBonusSlot(int32_t item)
{
    switch (item) {
    case U_ITEM_MAGIC_TILE:
        return PET_BONUS_MAGIC_TILE;
    case U_ITEM_HAMMER:
        return PET_BONUS_HAMMER;
    default:
        return item;
    }
}

// The usable item of a pet bonus slot (the two orders swap two items, so
// the same swap leads back).
constexpr int32_t PetBonusItem(int32_t slot)
{
    return PetBonusSlot(slot);
}

// Items that act at once when found.
constexpr int32_t EF_ITEM_STAMINA_PLUS = 0;
constexpr int32_t EF_ITEM_STAMINA_PAUSE = 1;
constexpr int32_t EF_ITEM_ORB = 2;
constexpr int32_t EF_ITEM_COUNT = 3;
