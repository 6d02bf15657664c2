#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runeplay/core/SWordCell.h"

// A word the board found in a row or a column: its tiles in reading order
// (placed tiles and submitted cells; the board owns both). The score fields
// belong to the submission.
struct SFoundWord {
    std::vector<SWordCell*> tiles;
    int32_t connected = 0;
    int32_t valid = 0;
    // Upper case; set at submission.
    std::string text;
    int32_t score = 0;
    int32_t multiplier = 0;
    std::string labels;
};
