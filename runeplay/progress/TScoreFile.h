#pragma once
#include <cstdint>
#include <string>

#include "runeplay/progress/SHighScoreEntry.h"
#include "runeplay/progress/TSaveFile.h"

class KZPropertySet;
class TSaveAlerts;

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
    // For what a damaged file still holds: the count when it is readable,
    // else one past the last slot that kept any of its keys (at most max).
    static int32_t salvageCount(const KZPropertySet& set, const std::string& name, int32_t table, int32_t max);
    // Whether a name is one of the entry keys "<table>.<slot>:<field>", and
    // whether it holds a text rather than a number.
    static bool isEntryKey(const std::string& name);
    static bool isTextKey(const std::string& name);
    // Whether a damaged file kept every field of the entry.
    static bool isWholeEntry(const KZPropertySet& set, int32_t table, int32_t slot, bool withMapId);
    // Reads the file's lines of the kind into the set. A damaged file, an
    // old one (no check line) that does not read whole, or one that holds
    // none of the kind's keys is kept aside (TSaveFile::setAside), logged as
    // "<what> are damaged" and told once as damaged <tables>; the set then
    // holds what it still held, and the result is true; the caller's save
    // then replaces it. When it cannot be kept aside, guarded
    // turns true, the player is told that the tables are not saved in this
    // game, and it is not reported again.
    static bool loadOrSetAside(const char* path, KZPropertySet& set, const TSaveFile::Kind& kind, const char* what,
                               const std::string& tables, bool& guarded, TSaveAlerts& alerts);

    // Saves the set unless guarded (its damaged file stays in place). A save
    // that fails is logged as "Could not save <what>" once a game, and the
    // game's one alert that its progress cannot be saved is shown if it was
    // not yet.
    static bool saveUnlessGuarded(const char* path, const KZPropertySet& set, bool guarded, const char* what);
};
