#pragma once
#include <cstdint>

// Number of items of each usable kind that the released world pets add to a game.
constexpr int PETUNLOCK_ITEM_KINDS = 4;

struct SPetUnlockInfo {
    int32_t itemBonus[PETUNLOCK_ITEM_KINDS] = {0, 0, 0, 0};

    bool operator==(const SPetUnlockInfo&) const = default;
};
