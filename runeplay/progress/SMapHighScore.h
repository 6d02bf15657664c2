#pragma once
#include <cstdint>
#include <memory>

#include "runeplay/progress/SHighScoreEntry.h"

class SPlayerProfile;
struct SMapProgress;
struct SMapHighScoreData;

constexpr int32_t MAPHIGHSCORE_ADV_MAPS = 48;
constexpr int32_t MAPHIGHSCORE_SUR_MAPS = 6;

// The best result ever reached on each map by any player, kept in
// "/save/mapHighScore.kzs": table 0 the adventure maps, table 1 the survival
// maps, each entry under its map number.
class SMapHighScore
{
  public:
    SMapHighScore();
    ~SMapHighScore();
    SMapHighScore(const SMapHighScore&) = delete;
    SMapHighScore& operator=(const SMapHighScore&) = delete;

    // Writes the first-run file ("advTotal" and "surTotal" 0) when loading
    // would find no text, looking where loading looks. True when written.
    static bool writeDefaultsIfMissing();

    // Offers a finished game on the profile's current map of the mode; it
    // replaces the map's entry only with a higher score. The file is
    // rewritten in every case. 1 when the entry was replaced.
    int32_t save(const SPlayerProfile* profile, const SMapProgress* result, int32_t mode);
    // The stored entry of a map: table 0, or table 1 for any other value;
    // null for a map outside the table.
    SHighScoreEntry* getEntry(int32_t map, int32_t table);
    // Entries held of table 0 or 1: "advTotal" or "surTotal" as read at
    // start (or recovered from a damaged file), every map's once saved; -1
    // for another table.
    int32_t loadTotals(int32_t table) const;

  private:
    std::unique_ptr<SMapHighScoreData> pm;
};
