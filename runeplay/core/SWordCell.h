#pragma once
#include <cstdint>

// Kinds of letter tile.
constexpr int32_t WORDCELL_WORDBAR = 1;   // a letter from the bag
constexpr int32_t WORDCELL_BLANK = 2;     // a blank from the bag
constexpr int32_t WORDCELL_MAGICTILE = 3; // a magic tile, not from the bag
constexpr int32_t WORDCELL_SUBMITTED = 4; // a submitted cell, owned by the board

// One letter tile. It has exactly one holder at a time (a rack slot, the
// board, the held tile of the running game); found words and sprites only
// point at it.
struct SWordCell {
    char letter = ' ';     // 'A' to 'Z'; ' ' for a blank or magic tile without a letter yet
    int32_t indexX = -1;   // board column, -1 while not on the board
    int32_t indexY = -1;   // board row, -1 while not on the board
    int32_t type = 0;      // WORDCELL_*
    int32_t variant = 0;   // look of the tile: frame 0 or 1 of the world's empty tile
    int32_t submitted = 0; // set once a submission has turned this placed tile into a submitted cell
};
