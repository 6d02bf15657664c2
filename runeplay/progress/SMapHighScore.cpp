#include "runeplay/progress/SMapHighScore.h"

#include <vector>

#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/progress/SHighScore.h"
#include "runeplay/progress/SMapProgress.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/TSaveFile.h"
#include "runeplay/progress/TScoreFile.h"

namespace
{

const char* const MAPHIGHSCORE_PATH = "/save/mapHighScore.kzs";
const char* const COUNT_KEYS[2] = {"advTotal", "surTotal"};
const int32_t MAP_COUNTS[2] = {MAPHIGHSCORE_ADV_MAPS, MAPHIGHSCORE_SUR_MAPS};

} // namespace

struct SMapHighScoreData {
    SMapHighScore* owner;
    std::vector<SHighScoreEntry> entries[2] = {std::vector<SHighScoreEntry>(MAPHIGHSCORE_ADV_MAPS),
                                               std::vector<SHighScoreEntry>(MAPHIGHSCORE_SUR_MAPS)};
};

SMapHighScore::SMapHighScore() : pm(std::make_unique<SMapHighScoreData>())
{
    pm->owner = this;
    KZPropertySet set(MAPHIGHSCORE_PATH, g_scoreFileKey);
    for (int32_t table = 0; table < 2; ++table) {
        int32_t count = TScoreFile::readCount(set, COUNT_KEYS[table], MAP_COUNTS[table]);
        for (int32_t map = 0; map < count; ++map)
            pm->entries[table][map] = TScoreFile::readEntry(set, table, map, false);
    }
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
        KZLog::warning(__LINE__, __FILE__, "Could not write the first map scores %s", MAPHIGHSCORE_PATH);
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
    KZPropertySet set(MAPHIGHSCORE_PATH, g_scoreFileKey);
    for (int32_t table = 0; table < 2; ++table) {
        for (int32_t map = 0; map < MAP_COUNTS[table]; ++map)
            TScoreFile::writeEntry(set, table, map, pm->entries[table][map], false);
        set.setInt(COUNT_KEYS[table], MAP_COUNTS[table]);
    }
    if (!set.save(MAPHIGHSCORE_PATH, g_scoreFileKey))
        KZLog::warning(__LINE__, __FILE__, "Could not save the map scores %s", MAPHIGHSCORE_PATH);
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
    KZPropertySet set(MAPHIGHSCORE_PATH, g_scoreFileKey);
    return TScoreFile::readCount(set, COUNT_KEYS[table], MAP_COUNTS[table]);
}
