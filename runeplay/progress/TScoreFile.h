#pragma once
#include <cstdint>
#include <string>

#include "runeplay/progress/SHighScoreEntry.h"

class KZPropertySet;

// Entry keys "<table>.<slot>:<field>" shared by the two score files.
class TScoreFile
{
  public:
    // Fields missing or not readable keep their new-entry values.
    static SHighScoreEntry readEntry(const KZPropertySet& set, int32_t table, int32_t slot, bool withMapId);
    static void writeEntry(KZPropertySet& set, int32_t table, int32_t slot, const SHighScoreEntry& entry,
                           bool withMapId);
    // A count key within 0..max; a missing or damaged count reads 0, one
    // beyond max reads max (logged).
    static int32_t readCount(const KZPropertySet& set, const std::string& name, int32_t max);
};
