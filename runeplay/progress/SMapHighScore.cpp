#include "runeplay/progress/SMapHighScore.h"

#include <algorithm>
#include <vector>

#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "platform/Win32Services.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/progress/SHighScore.h"
#include "runeplay/progress/SMapProgress.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/TSaveAlerts.h"
#include "runeplay/progress/TSaveFile.h"
#include "runeplay/progress/TScoreFile.h"

namespace
{

const char* const MAPHIGHSCORE_PATH = "/save/mapHighScore.kzs";
const char* const COUNT_KEYS[2] = {"advTotal", "surTotal"};
const int32_t MAP_COUNTS[2] = {MAPHIGHSCORE_ADV_MAPS, MAPHIGHSCORE_SUR_MAPS};

bool isMapScoreKey(const std::string& name)
{
    return name == COUNT_KEYS[0] || name == COUNT_KEYS[1] || TScoreFile::isEntryKey(name);
}

const TSaveFile::Kind MAP_SCORE_FILE{isMapScoreKey, TScoreFile::isTextKey};

} // namespace

struct SMapHighScoreData {
    SMapHighScore* owner;
    std::vector<SHighScoreEntry> entries[2] = {std::vector<SHighScoreEntry>(MAPHIGHSCORE_ADV_MAPS),
                                               std::vector<SHighScoreEntry>(MAPHIGHSCORE_SUR_MAPS)};
    // Entries held of each table.
    int32_t counts[2] = {};
    // No copy of the damaged file could be kept aside: it is never written over.
    bool guarded = false;
    TSaveAlerts alerts;

    // Reads the file into the set; true when it was damaged and set aside.
    bool load(KZPropertySet& set)
    {
        return TScoreFile::loadOrSetAside(MAPHIGHSCORE_PATH, set, MAP_SCORE_FILE, "The map scores",
                                          "The best scores of the maps", guarded, alerts);
    }

    // Every entry of both tables, from memory.
    bool save()
    {
        KZPropertySet set;
        for (int32_t table = 0; table < 2; ++table) {
            for (int32_t map = 0; map < MAP_COUNTS[table]; ++map)
                TScoreFile::writeEntry(set, table, map, entries[table][map], false);
            set.setInt(COUNT_KEYS[table], MAP_COUNTS[table]);
            counts[table] = MAP_COUNTS[table];
        }
        return TScoreFile::saveUnlessGuarded(MAPHIGHSCORE_PATH, set, guarded, "the map scores");
    }
};

SMapHighScore::SMapHighScore() : pm(std::make_unique<SMapHighScoreData>())
{
    pm->owner = this;
    KZPropertySet set;
    const bool damaged = pm->load(set);
    for (int32_t table = 0; table < 2; ++table) {
        int32_t count = damaged ? TScoreFile::salvageCount(set, COUNT_KEYS[table], table, MAP_COUNTS[table])
                                : TScoreFile::readCount(set, COUNT_KEYS[table], MAP_COUNTS[table]);
        pm->counts[table] = count;
        // An entry a damaged file did not keep whole is dropped: the map
        // shows no best score rather than a blank one.
        for (int32_t map = 0; map < count; ++map)
            if (!damaged || TScoreFile::isWholeEntry(set, table, map, false))
                pm->entries[table][map] = TScoreFile::readEntry(set, table, map, false);
    }
    // What was saved from a damaged file is written at once in a new one.
    if (damaged && !pm->guarded)
        pm->save();
}

SMapHighScore::~SMapHighScore() = default;

bool SMapHighScore::writeDefaultsIfMissing()
{
    if (TSaveFile::exists(MAPHIGHSCORE_PATH))
        return false;
    KZPropertySet set;
    set.setInt("advTotal", 0);
    set.setInt("surTotal", 0);
    if (!set.save(MAPHIGHSCORE_PATH, g_scoreFileKey)) {
        KZLog::warning(__LINE__, __FILE__, "Could not write the first map scores %s: %s", MAPHIGHSCORE_PATH,
                       TSaveAlerts::reason(LastPreferencesFailure()).c_str());
        return false;
    }
    return true;
}

int32_t SMapHighScore::save(const SPlayerProfile* profile, const SMapProgress* result, int32_t mode)
{
    int32_t replaced = 0;
    if (profile && result && (mode == 0 || mode == 1)) {
        int32_t map = profile->getCurrentMap(mode);
        if (map < 0 || map >= MAP_COUNTS[mode]) {
            KZLog::warning(__LINE__, __FILE__, "No map score for map %d of mode %d", map, mode);
        } else if (result->totalScore > pm->entries[mode][map].score) {
            SHighScoreEntry& entry = pm->entries[mode][map];
            entry.profileName = profile->getName();
            entry.longestWord = result->longestWord;
            entry.score = result->totalScore;
            entry.usedTime = result->usedTime;
            entry.surLevel = result->surLevel;
            replaced = 1;
        }
    }
    // Every key is written from memory; the read only finds a file that was
    // damaged since the start, which must be kept aside first.
    KZPropertySet set;
    pm->load(set);
    pm->save();
    return replaced;
}

SHighScoreEntry* SMapHighScore::getEntry(int32_t map, int32_t table)
{
    int32_t t = table == 0 ? 0 : 1;
    if (map < 0 || map >= MAP_COUNTS[t])
        return nullptr;
    return &pm->entries[t][map];
}

int32_t SMapHighScore::loadTotals(int32_t table) const
{
    if (table != 0 && table != 1)
        return -1;
    return pm->counts[table];
}
