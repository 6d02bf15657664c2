/*
 * Keeps high-score entries in a KZPropertySet under keys "<table>.<slot>:<field>" and moves score
 * files between disk and that set. readEntry and writeEntry build every key through entryKey.
 * readCount and salvageCount bound how many slots a table claims, and isEntryKey, isTextKey and
 * isWholeEntry judge the names a parsed file holds. loadOrSetAside and saveUnlessGuarded share the
 * caller's guarded flag: the load sets it when a damaged file could not be moved aside, and every
 * later save given that flag leaves the file untouched.
 */
#include "runeplay/progress/TScoreFile.h"

#include <algorithm>
#include <vector>

#include "kzlib/KZLog.h"
#include "kzlib/KZProperty.h"
#include "kzlib/KZPropertySet.h"
#include "platform/Win32Services.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/progress/TSaveAlerts.h"
#include "runeplay/progress/TSaveFile.h"

namespace
{

// The six fields of an entry. salvageCount, isEntryKey and isWholeEntry go by this list alone, so
// a field that readEntry and writeEntry handle but this list lacks is neither salvaged nor
// recognised.
const char* const FIELDS[] = {"LongestWord", "MapID", "ProfileName", "Score", "UsedTime", "surLevel"};

std::string entryKey(int32_t table, int32_t slot, const char* field)
{
    // For example, table 2, slot 5 and "Score" give "2.5:Score".
    return std::to_string(table) + "." + std::to_string(slot) + ":" + field;
}

void readInt(const KZPropertySet& set, const std::string& name, int32_t& value)
{
    // A missing key leaves value as the caller set it, so the entry keeps its default; a key that
    // is there but does not read as a number is reported.
    if (set.hasProperty(name) && !KZProperty::textToInt(set.getString(name), value))
        KZLog::report(__LINE__, __FILE__, "Property %s is not a number", name.c_str());
}

} // namespace

SHighScoreEntry TScoreFile::readEntry(const KZPropertySet& set, int32_t table, int32_t slot, bool withMapId)
{
    SHighScoreEntry entry;
    entry.longestWord = set.getStringDefault(entryKey(table, slot, "LongestWord"), "");
    // Without withMapId, mapId keeps the value a new SHighScoreEntry gives it.
    if (withMapId)
        readInt(set, entryKey(table, slot, "MapID"), entry.mapId);
    entry.profileName = set.getStringDefault(entryKey(table, slot, "ProfileName"), "");
    readInt(set, entryKey(table, slot, "Score"), entry.score);
    std::string time = entryKey(table, slot, "UsedTime");
    // UsedTime is the one float field, so it is read through textToFloat under the same rule as
    // readInt.
    if (set.hasProperty(time) && !KZProperty::textToFloat(set.getString(time), entry.usedTime))
        KZLog::report(__LINE__, __FILE__, "Property %s is not a number", time.c_str());
    readInt(set, entryKey(table, slot, "surLevel"), entry.surLevel);
    return entry;
}

void TScoreFile::writeEntry(KZPropertySet& set, int32_t table, int32_t slot, const SHighScoreEntry& entry,
                            bool withMapId)
{
    set.setValue(entryKey(table, slot, "LongestWord"), entry.longestWord);
    if (withMapId)
        set.setInt(entryKey(table, slot, "MapID"), entry.mapId);
    set.setValue(entryKey(table, slot, "ProfileName"), entry.profileName);
    set.setInt(entryKey(table, slot, "Score"), entry.score);
    set.setFloat(entryKey(table, slot, "UsedTime"), entry.usedTime);
    set.setInt(entryKey(table, slot, "surLevel"), entry.surLevel);
}

int32_t TScoreFile::readCount(const KZPropertySet& set, const std::string& name, int32_t max)
{
    int32_t count = 0;
    // A missing or unreadable count means an empty table and is not logged.
    if (!set.hasProperty(name) || !KZProperty::textToInt(set.getString(name), count))
        return 0;
    // For example, with max 10 a stored 14 is logged and read as 10, and a stored -3 is logged and
    // read as 0.
    if (count < 0 || count > max) {
        KZLog::warning(__LINE__, __FILE__, "Score count %s = %d is outside 0..%d", name.c_str(), count, max);
        return std::clamp(count, 0, max);
    }
    return count;
}

int32_t TScoreFile::salvageCount(const KZPropertySet& set, const std::string& name, int32_t table, int32_t max)
{
    int32_t count = 0;
    // A readable count of 0 or more is taken as it is, only capped at max and without a warning;
    // anything else falls through to the scan.
    if (set.hasProperty(name) && KZProperty::textToInt(set.getString(name), count) && count >= 0)
        return std::min(count, max);
    count = 0;
    // Every slot below max and every field are checked, so the result is one past the highest slot
    // with any key, gaps included: keys in slots 0 and 3 only, with max 10, give 4.
    for (int32_t slot = 0; slot < max; ++slot) {
        for (const char* field : FIELDS) {
            if (set.hasProperty(entryKey(table, slot, field)))
                count = slot + 1;
        }
    }
    return count;
}

bool TScoreFile::isEntryKey(const std::string& name)
{
    const size_t dot = name.find('.');
    const size_t colon = name.find(':');
    // The table and the slot each need at least one character, as colon >= dot + 2 requires; for
    // "3.12:Score" dot is 1 and colon 4, so "3", "12" and "Score" are checked. The first '.' and
    // the first ':' are used, so a colon before the dot is rejected.
    if (dot == 0 || dot == std::string::npos || colon == std::string::npos || colon < dot + 2)
        return false;
    auto digits = [&](size_t from, size_t to) {
        return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(from),
                           name.begin() + static_cast<std::ptrdiff_t>(to), [](char c) { return c >= '0' && c <= '9'; });
    };
    // The field must match a name in FIELDS exactly, so "3.1:Scores" is not an entry key.
    const std::string field = name.substr(colon + 1);
    return digits(0, dot) && digits(dot + 1, colon) &&
           std::any_of(std::begin(FIELDS), std::end(FIELDS), [&](const char* known) { return field == known; });
}

bool TScoreFile::isTextKey(const std::string& name)
{
    // Only these two fields hold text; every other field in FIELDS is numeric.
    return name.ends_with(":LongestWord") || name.ends_with(":ProfileName");
}

bool TScoreFile::isWholeEntry(const KZPropertySet& set, int32_t table, int32_t slot, bool withMapId)
{
    return std::all_of(std::begin(FIELDS), std::end(FIELDS), [&](const char* field) {
        // Without withMapId, MapID counts as kept whether or not the set holds it.
        return (!withMapId && std::string(field) == "MapID") || set.hasProperty(entryKey(table, slot, field));
    });
}

bool TScoreFile::loadOrSetAside(const char* path, KZPropertySet& set, const TSaveFile::Kind& kind, const char* what,
                                const std::string& tables, bool& guarded, TSaveAlerts& alerts)
{
    TSaveFile::Contents contents = TSaveFile::read(path);
    // A missing file leaves the set untouched and counts as no damage.
    if (contents.state == TSaveFile::STATE_MISSING)
        return false;
    const TSaveFile::Parsed parsed = TSaveFile::parse(contents.text, g_scoreFileKey, kind, set);
    // The state is tested below only after acceptOnlyWhole has seen the parse result.
    TSaveFile::acceptOnlyWhole(contents, path, parsed);
    // A file read without damage that yielded at least one name is a plain load. A file that
    // yielded no name at all is handled as damaged, even when its state does not say so.
    if (contents.state != TSaveFile::STATE_DAMAGED && !parsed.names.empty())
        return false;
    // Once guarded, a damaged file is neither moved, logged nor told of again, yet it still counts
    // as handled.
    if (guarded)
        return true;
    const TSaveFile::Aside aside = TSaveFile::setAside(path);
    // An empty aside path means the file could not be moved; guarded then stays true in the caller
    // and stops saveUnlessGuarded from writing over it.
    guarded = aside.path.empty();
    // The log names the problem, or that the file holds no score when no problem was given. It
    // also names where the file now is: its own path when it stayed, else the aside path.
    KZLog::warning(__LINE__, __FILE__, "%s are damaged (%s); kept as %s", what,
                   contents.problem.empty() ? "they hold no score" : contents.problem.c_str(),
                   guarded ? path : aside.path.c_str());
    // Both messages go under the one key "damaged".
    if (guarded)
        alerts.once("damaged", tables + " were damaged, and they could not be set aside (" + aside.why +
                                   ").\nThey are left as they are, and no new score is saved in this game.");
    else
        alerts.once("damaged",
                    tables +
                        " were damaged.\nThey have been kept safe, and every score that could still be read stays.");
    return true;
}

bool TScoreFile::saveUnlessGuarded(const char* path, const KZPropertySet& set, bool guarded, const char* what)
{
    // A guarded file is never written; the log line appears only for the path's first failure, as
    // firstFailureOf decides.
    if (guarded) {
        if (TSaveAlerts::firstFailureOf(path))
            KZLog::warning(__LINE__, __FILE__, "%s is not saved: its damaged file is kept in place", path);
        return false;
    }
    // Saved with g_scoreFileKey, the same key the load parses with.
    if (set.save(path, g_scoreFileKey))
        return true;
    // The failure text is fetched right after the failed save.
    const std::string why = LastPreferencesFailure();
    if (TSaveAlerts::firstFailureOf(path))
        KZLog::warning(__LINE__, __FILE__, "Could not save %s %s: %s", what, path, TSaveAlerts::reason(why).c_str());
    // cannotSave is called on every failure; only the log line above is limited to the first.
    TSaveAlerts::cannotSave(why);
    return false;
}
