#pragma once
#include <cstdint>
#include <string>

// One map's best result in a player's profile.
struct SMapProgress {
    int32_t totalScore = 0;
    int32_t mapId = -1;
    std::string longestWord;
    float usedTime = 0;
    // Adventure: the map has been completed.
    int32_t complete = 0;
    // Survival: the level reached.
    int32_t surLevel = 0;

    bool operator==(const SMapProgress&) const = default;
};
