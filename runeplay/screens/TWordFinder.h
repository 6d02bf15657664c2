#pragma once
// Part of the scripted-input test hook, not a player's option: finds a word
// that the rack can lay on the board as a bridge toward a goal island, the
// way a player would look for one.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class TWordFinder
{
  public:
    // Longer runs are never tried.
    static constexpr int32_t MAX_WORD_LETTERS = 15;
    // Candidate runs looked at in one search, best first.
    static constexpr int32_t MAX_CANDIDATES = 600;

    enum CellKind : uint8_t {
        CELL_WATER,     // free water: a tile may go here
        CELL_BLOCKED,   // water no tile may take (decor, a Sbooky)
        CELL_LAND,      // island ground or rock
        CELL_SUBMITTED, // a submitted letter
    };

    // A snapshot of the board, cell (x, y) at x + y * width.
    struct Board {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint8_t> kind;
        // Letters of submitted cells, 'A' to 'Z'.
        std::vector<char> letter;
        // The island of a land cell; -1 for none.
        std::vector<int32_t> island;
        // The hero may stand on the land cell.
        std::vector<uint8_t> walkable;
        // By island id: the hero can get there already.
        std::vector<uint8_t> reachable;

        // Every cell water, no island reachable.
        void resize(int32_t w, int32_t h);
        bool inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
        size_t at(int32_t x, int32_t y) const { return static_cast<size_t>(y) * width + x; }
        bool isReachableLand(int32_t x, int32_t y) const;
        bool isLandOf(int32_t x, int32_t y, const std::vector<int32_t>& islands) const;
    };

    // The tiles the player holds: letter tiles of the rack (upper case),
    // blank tiles and magic tiles.
    struct Rack {
        std::string letters;
        int32_t blanks = 0;
        int32_t magicTiles = 0;
    };

    enum Source { FROM_RACK, FROM_BLANK, FROM_MAGIC };
    struct Tile {
        int32_t x = 0;
        int32_t y = 0;
        char letter = 0;
        Source source = FROM_RACK;
    };
    struct Placement {
        // The whole run in upper case, submitted letters included.
        std::string word;
        int32_t x = 0;
        int32_t y = 0;
        bool horizontal = true;
        // The new tiles in reading order.
        std::vector<Tile> tiles;
        bool reachesGoal = false;
        // Words it forms across the run (upper case).
        std::vector<std::string> crossWords;

        // Names the placement for a list of refused ones.
        std::string key() const;
    };

    struct Options {
        // Magic tiles may stand in for missing letters.
        bool allowMagic = false;
        // One tile must be a magic tile (the script uses the item).
        bool forceMagic = false;
        // Placements (by key) the board has refused already.
        std::set<std::string> refused;
    };

    // isWord answers for any lower-case word; words lists the lower-case
    // words to choose from (others are skipped).
    TWordFinder(const std::vector<std::string_view>& words, std::function<bool(const std::string&)> isWord);

    // The best placement toward the goal islands: one that reaches one of
    // them with the fewest tiles, else one that brings the bridge closest.
    bool find(const Board& board, const Rack& rack, const std::vector<int32_t>& goals, const Options& options,
              Placement& out) const;

    size_t wordCount() const;

  private:
    struct Run;
    bool fillRun(const Board& board, const Rack& rack, const Run& run, const Options& options, Placement& out) const;

    // By length, lower case.
    std::vector<std::vector<std::string>> byLength;
    std::function<bool(const std::string&)> isWord;
};
