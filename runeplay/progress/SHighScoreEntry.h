#pragma once
#include <cstdint>
#include <string>

// One recorded result of a score table.
struct SHighScoreEntry {
    std::string profileName;
    std::string longestWord;
    int32_t score = 0;
    int32_t surLevel = 0;
    float usedTime = 0;
    int32_t mapId = -1;

    bool operator==(const SHighScoreEntry&) const = default;
};
