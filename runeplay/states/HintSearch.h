#pragma once
#include <cstdint>
#include <string>

// Hint directions: along the row to the right, or down the column.
constexpr int32_t HINT_RIGHT = 0;
constexpr int32_t HINT_DOWN = 1;

// The hammer may break the cell: the board holds a submitted cell there.
bool CanUseHammerAt(int32_t x, int32_t y);

// A dictionary word that starts with the letter of the submitted cell at
// (x, y) and goes on with letters of the rack, laid rightwards or downwards
// over free water. firstOnly takes the first word found instead of the
// longest. The word (lower case) and the direction are written only on
// success.
bool FindHint(int32_t x, int32_t y, int32_t firstOnly, std::string& word, int32_t& direction);
