#pragma once
#include <cstdint>

// Items the player keeps and uses from the play screen's item buttons.
constexpr int32_t U_ITEM_MAGIC_TILE = 0;
constexpr int32_t U_ITEM_CLEAR = 1;
constexpr int32_t U_ITEM_HAMMER = 2;
constexpr int32_t U_ITEM_HINT = 3;
constexpr int32_t U_ITEM_COUNT = 4;

// Items that act at once when found.
constexpr int32_t EF_ITEM_STAMINA_PLUS = 0;
constexpr int32_t EF_ITEM_STAMINA_PAUSE = 1;
constexpr int32_t EF_ITEM_ORB = 2;
constexpr int32_t EF_ITEM_COUNT = 3;
