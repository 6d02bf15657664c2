#pragma once
// Part of the scripted-input test hook and the map report, not a player's
// option: the running game as the word finder sees it (the board, the
// islands to head for, the tiles in hand) and the finder over the
// dictionary of the global state.

#include <vector>

#include "runeplay/screens/TWordFinder.h"

class SGameState;

class TPlayBoard
{
  public:
    // The board: land, free water, water no tile may take (decor, a
    // Sbooky) and the submitted letters.
    static TWordFinder::Board snapshot(SGameState& game);
    // Where the next word should lead: in survival the check points; in an
    // adventure the islands with something to do, the exit last.
    static std::vector<int32_t> goals(const SGameState& game);
    static TWordFinder::Rack rack(const SGameState& game);
    // Built once per dictionary; swear words are never laid. Null without
    // a dictionary.
    static const TWordFinder* finder();
};
