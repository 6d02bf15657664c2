#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runeplay/progress/SHighScoreEntry.h"

class SPlayerProfile;
struct SMapProgress;
struct SHighScoreData;

constexpr int32_t HIGHSCORE_TABLES = 3;
constexpr int32_t HIGHSCORE_SLOTS = 5;
constexpr int32_t HIGHSCORE_TABLE_ADVENTURE = 0;
constexpr int32_t HIGHSCORE_TABLE_SURVIVAL = 1;
constexpr int32_t HIGHSCORE_TABLE_LONGWORD = 2;

// The game-wide records in "/save/highScore.kzs": the five best adventure
// results, the five best survival results and the five longest words.
class SHighScore
{
  public:
    SHighScore();
    ~SHighScore();
    SHighScore(const SHighScore&) = delete;
    SHighScore& operator=(const SHighScore&) = delete;

    // Writes the first-run tables when loading would find no text, looking
    // where loading looks (the preferences, then the file). True when written.
    static bool writeDefaultsIfMissing();

    // Enters a finished game (mode 0 adventure, 1 survival) and rewrites the
    // file; the slot won, -1 for none.
    int32_t addResult(const SPlayerProfile* profile, const SMapProgress* result, int32_t mode);
    // Enters the game's longest word under the player's name; the slot won or -1.
    int32_t addLongestWord(const SPlayerProfile* profile, const SMapProgress* result);
    // Table 0 for table 0, table 1 for any other value.
    SHighScoreEntry getEntry(int32_t slot, int32_t table) const;
    SHighScoreEntry getLongWordEntry(int32_t slot) const;
    // Valid slots of table 0 or 1 (0 to 5), as the game holds them: as read
    // at start, or recovered from a damaged file, and as entered since; -1
    // for another table.
    int32_t loadTotals(int32_t table) const;
    // Valid slots of the longest-word table, likewise.
    int32_t getLongWordTotal() const;
    int32_t getNewScoreRank() const;
    int32_t getNewLongWordRank() const;
    void clearNewRanks();

  private:
    std::unique_ptr<SHighScoreData> pm;
};
