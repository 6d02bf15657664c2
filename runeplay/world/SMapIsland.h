#pragma once
#include <array>
#include <cstdint>
#include <string>

// An island of the map: the ground cells with its id, its goal and what it
// gives when reached.
struct SMapIsland {
    int32_t islandId = -1;
    // The goal entity (gate, chest, pet, free-island marker); -1: none.
    int32_t actionEntityId = -1;
    int32_t orbCount = 0;
    // Least and greatest item counts, in usable-item order.
    std::array<int32_t, 4> minItemCount{};
    std::array<int32_t, 4> maxItemCount{};
    // 1 until a submitted word has reached the island.
    int32_t locked = 1;
    // Check-point number of an island appended in survival mode, else -1.
    int32_t checkPoint = -1;
    // The island's two dialogue files.
    std::string converFile1;
    std::string converFile2;
};
