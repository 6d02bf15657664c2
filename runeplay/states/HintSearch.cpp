/*
 * Works on the game's word table and map. CanUseHammerAt tests for a submitted cell. FindHint
 * picks a direction from the start cell's neighbours and measures how many free cells follow in
 * it. It then asks the dictionary for a word made of the start letter plus the rack letters that
 * fits that room.
 */
#include "runeplay/states/HintSearch.h"

#include <vector>

#include "kzlib/KZDict.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/states/GamePlayAccess.h"

bool CanUseHammerAt(int32_t x, int32_t y)
{
    const SGameState* game = CurrentGame();
    return game && game->wordTable && game->wordTable->getSubmittedCell(x, y) != nullptr;
}

bool FindHint(int32_t x, int32_t y, int32_t firstOnly, std::string& word, int32_t& direction)
{
    const SGameState* game = CurrentGame();
    if (!game || !game->wordTable || !game->mapState || !game->wordBar || !g_state->dict || !g_const)
        return false;
    const SWordTable& table = *game->wordTable;
    const SMapState& map = *game->mapState;
    const SWordCell* start = table.getSubmittedCell(x, y);
    if (!start)
        return false;

    // "occupied" means a submitted cell or a placed tile. "blocked" means offland decor or a map
    // cell that is not empty. "freeCell" means the game allows a tile there and there is no
    // offland decor.
    auto occupied = [&](int32_t cx, int32_t cy) {
        return table.getSubmittedCell(cx, cy) != nullptr || table.getTileAt(cx, cy) != nullptr;
    };
    auto blocked = [&](int32_t cx, int32_t cy) { return map.isOnOfflandDecor(cx, cy) || !map.isEmptyCell(cx, cy); };
    auto freeCell = [&](int32_t cx, int32_t cy) { return game->canPlace(cx, cy) && !map.isOnOfflandDecor(cx, cy); };

    int32_t dir = HINT_RIGHT;
    // A filled cell to the left or right turns the search downwards. Filled cells on both axes
    // give no hint.
    if (occupied(x - 1, y) || occupied(x + 1, y)) {
        if (occupied(x, y - 1) || occupied(x, y + 1))
            return false;
        dir = HINT_DOWN;
    }
    int32_t n = 0;
    if (dir == HINT_RIGHT) {
        for (int32_t cx = x + 1; cx < map.mapIndexWidth && freeCell(cx, y); ++cx)
            ++n;
        // A cell walled in on both sides below a hammered one may still grow
        // downwards.
        if (n == 0 && map.moveTable && map.moveTable->isHammered(x, y - 1) && blocked(x - 1, y) && blocked(x + 1, y) &&
            !occupied(x, y + 1))
            dir = HINT_DOWN;
    }
    if (dir == HINT_DOWN) {
        for (int32_t cy = y + 1; cy < map.mapIndexHeight && freeCell(x, cy); ++cy)
            ++n;
    }
    // n counts the free cells after the start cell, stopping at the map edge or the first cell
    // that cannot take a tile. A count of 0 leaves no room.
    if (n == 0)
        return false;

    std::vector<char> letters;
    letters.push_back(start->letter);
    const int32_t slots = g_const->wordBarCount;
    for (int32_t slot = 0; slot < slots; ++slot) {
        const char letter = game->wordBar->getLetterAt(slot);
        if (letter != '\0' && letter != ' ')
            letters.push_back(letter);
    }
    // The start letter goes first, then the rack letters with blank slots left out. A closing null
    // lets lowerInPlace and findWords read the letters as a C string.
    letters.push_back('\0');
    KZDict::lowerInPlace(letters.data());

    // In survival a rightward word is cut to capWidth columns. For example, with capWidth 10, x 7
    // and 5 free cells, n becomes 3.
    if (game->mode == GAME_MODE_SURVIVAL && dir == HINT_RIGHT && n > g_const->capWidth - x)
        n = g_const->capWidth - x;
    const std::string found = g_state->dict->findWords(letters.data(), n, firstOnly != 0);
    // An empty result means no word fits, and word and direction stay as they were.
    if (found.empty())
        return false;
    word = found;
    direction = dir;
    return true;
}
