#include "runeplay/progress/SHighScore.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "platform/Win32Services.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/progress/SMapProgress.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/TSaveAlerts.h"
#include "runeplay/progress/TSaveFile.h"
#include "runeplay/progress/TScoreFile.h"

namespace
{

const char* const HIGHSCORE_PATH = "/save/highScore.kzs";
const char* const COUNT_KEYS[HIGHSCORE_TABLES] = {"TotalAdv", "TotalSur", "TotalLongWord"};
const char* const DEFAULT_WORDS[HIGHSCORE_SLOTS] = {"GARMENT", "GRAVE", "GIVE", "GUN", "GO"};
const int32_t DEFAULT_SCORES[HIGHSCORE_SLOTS] = {2000, 1000, 500, 100, 50};
const char* const DEFAULT_NAME = "KelzoPlay";

using Table = std::array<SHighScoreEntry, HIGHSCORE_SLOTS>;

SHighScoreEntry candidateOf(const std::string& name, const SMapProgress& result)
{
    SHighScoreEntry entry;
    entry.profileName = name;
    entry.longestWord = result.longestWord;
    entry.mapId = result.mapId;
    entry.score = result.totalScore;
    entry.usedTime = result.usedTime;
    entry.surLevel = result.surLevel;
    return entry;
}

// Walks the slots best first; a win swaps, and the entry pushed down goes on
// as the candidate for the slots below. Slots from count on are empty: an
// entry pushed down always takes one, a new result only by the rule. Returns
// the first slot won, and grows count when a slot was won.
template <typename Wins> int32_t insert(Table& table, int32_t& count, SHighScoreEntry candidate, Wins wins)
{
    int32_t rank = -1;
    for (int32_t slot = 0; slot < HIGHSCORE_SLOTS; ++slot) {
        if (rank != -1 && slot >= count) {
            table[slot] = candidate;
            break;
        }
        if (wins(table[slot], candidate)) {
            std::swap(table[slot], candidate);
            if (rank == -1)
                rank = slot;
        }
    }
    if (rank != -1 && count < HIGHSCORE_SLOTS)
        ++count;
    return rank;
}

bool isScoreKey(const std::string& name)
{
    return std::find(std::begin(COUNT_KEYS), std::end(COUNT_KEYS), name) != std::end(COUNT_KEYS) ||
           TScoreFile::isEntryKey(name);
}

const TSaveFile::Kind SCORE_FILE{isScoreKey, TScoreFile::isTextKey};

// The table the game starts with, before any game was played.
Table firstRunTable()
{
    Table table;
    for (int32_t slot = 0; slot < HIGHSCORE_SLOTS; ++slot) {
        SHighScoreEntry& entry = table[slot];
        entry.mapId = 25 - 5 * slot;
        entry.profileName = DEFAULT_NAME;
        entry.usedTime = static_cast<float>(50 - 10 * slot);
        entry.surLevel = 10 - 2 * slot;
        entry.longestWord = DEFAULT_WORDS[slot];
        entry.score = DEFAULT_SCORES[slot];
    }
    return table;
}

} // namespace

struct SHighScoreData {
    SHighScore* owner;
    Table tables[HIGHSCORE_TABLES];
    // Valid slots of each table as last read or written.
    int32_t counts[HIGHSCORE_TABLES] = {};
    int32_t newLongWordRank = -1;
    int32_t newScoreRank = -1;
    // No copy of the damaged file could be kept aside: it is never written over.
    bool guarded = false;
    TSaveAlerts alerts;

    // Reads the file into the set; true when it was damaged and set aside.
    bool load(KZPropertySet& set)
    {
        return TScoreFile::loadOrSetAside(HIGHSCORE_PATH, set, SCORE_FILE, "The high scores", "The high-score tables",
                                          guarded, alerts);
    }

    void fill(KZPropertySet& set, int32_t table) const
    {
        for (int32_t slot = 0; slot < counts[table]; ++slot)
            TScoreFile::writeEntry(set, table, slot, tables[table][slot], true);
        set.setInt(COUNT_KEYS[table], counts[table]);
    }

    bool save(const KZPropertySet& set)
    {
        return TScoreFile::saveUnlessGuarded(HIGHSCORE_PATH, set, guarded, "the high scores");
    }

    // Reads the file for an update; when it turned out damaged, the tables
    // in memory stand in for it.
    void loadForUpdate(KZPropertySet& set)
    {
        if (!load(set))
            return;
        set.clear();
        for (int32_t table = 0; table < HIGHSCORE_TABLES; ++table)
            fill(set, table);
    }
};

SHighScore::SHighScore() : pm(std::make_unique<SHighScoreData>())
{
    pm->owner = this;
    KZPropertySet set;
    const bool damaged = pm->load(set);
    for (int32_t table = 0; table < HIGHSCORE_TABLES; ++table) {
        if (!damaged) {
            const int32_t count = TScoreFile::readCount(set, COUNT_KEYS[table], HIGHSCORE_SLOTS);
            pm->counts[table] = count;
            for (int32_t slot = 0; slot < count; ++slot)
                pm->tables[table][slot] = TScoreFile::readEntry(set, table, slot, true);
            continue;
        }
        // A slot that lost any field is dropped, never shown blank; a table
        // of which nothing is left is the first-run one again.
        const int32_t count = TScoreFile::salvageCount(set, COUNT_KEYS[table], table, HIGHSCORE_SLOTS);
        int32_t kept = 0;
        for (int32_t slot = 0; slot < count; ++slot)
            if (TScoreFile::isWholeEntry(set, table, slot, true))
                pm->tables[table][kept++] = TScoreFile::readEntry(set, table, slot, true);
        if (kept == 0) {
            pm->tables[table] = firstRunTable();
            kept = HIGHSCORE_SLOTS;
        }
        pm->counts[table] = kept;
    }
    // What was saved from a damaged file is written at once in a new one.
    if (damaged && !pm->guarded) {
        KZPropertySet fresh;
        for (int32_t table = 0; table < HIGHSCORE_TABLES; ++table)
            pm->fill(fresh, table);
        pm->save(fresh);
    }
}

SHighScore::~SHighScore() = default;

bool SHighScore::writeDefaultsIfMissing()
{
    if (TSaveFile::exists(HIGHSCORE_PATH))
        return false;
    KZPropertySet set;
    set.setInt("TotalAdv", HIGHSCORE_SLOTS);
    set.setInt("TotalLongWord", HIGHSCORE_SLOTS);
    set.setInt("TotalSur", HIGHSCORE_SLOTS);
    const Table table = firstRunTable();
    for (int32_t t = 0; t < HIGHSCORE_TABLES; ++t)
        for (int32_t slot = 0; slot < HIGHSCORE_SLOTS; ++slot)
            TScoreFile::writeEntry(set, t, slot, table[slot], true);
    if (!set.save(HIGHSCORE_PATH, g_scoreFileKey)) {
        KZLog::warning(__LINE__, __FILE__, "Could not write the first high scores %s: %s", HIGHSCORE_PATH,
                       TSaveAlerts::reason(LastPreferencesFailure()).c_str());
        return false;
    }
    return true;
}

int32_t SHighScore::addResult(const SPlayerProfile* profile, const SMapProgress* result, int32_t mode)
{
    pm->newScoreRank = -1;
    if (!profile || !result || (mode != 0 && mode != 1)) {
        KZLog::warning(__LINE__, __FILE__, "A result of mode %d without player or record is not entered", mode);
        return -1;
    }
    // The longest-word table goes back as it was read.
    KZPropertySet set;
    pm->loadForUpdate(set);
    int32_t counts[2] = {TScoreFile::readCount(set, COUNT_KEYS[0], HIGHSCORE_SLOTS),
                         TScoreFile::readCount(set, COUNT_KEYS[1], HIGHSCORE_SLOTS)};
    SHighScoreEntry candidate = candidateOf(profile->getName(), *result);
    if (mode == 0) {
        pm->newScoreRank =
            insert(pm->tables[0], counts[0], candidate, [](const SHighScoreEntry& slot, const SHighScoreEntry& c) {
                return slot.score < c.score || (slot.score == c.score && slot.usedTime > c.usedTime);
            });
    } else {
        // On an equal score the lower survival level comes first.
        pm->newScoreRank =
            insert(pm->tables[1], counts[1], candidate, [](const SHighScoreEntry& slot, const SHighScoreEntry& c) {
                return slot.score < c.score || (slot.score == c.score && slot.surLevel > c.surLevel);
            });
    }
    for (int32_t table = 0; table < 2; ++table) {
        pm->counts[table] = counts[table];
        pm->fill(set, table);
    }
    pm->save(set);
    return pm->newScoreRank;
}

int32_t SHighScore::addLongestWord(const SPlayerProfile* profile, const SMapProgress* result)
{
    pm->newLongWordRank = -1;
    if (!profile || !result) {
        KZLog::warning(__LINE__, __FILE__, "A longest word without player or record is not entered");
        return -1;
    }
    KZPropertySet set;
    pm->loadForUpdate(set);
    int32_t count = TScoreFile::readCount(set, COUNT_KEYS[2], HIGHSCORE_SLOTS);
    // An equally long word does not push out an older one.
    pm->newLongWordRank = insert(pm->tables[2], count, candidateOf(profile->getName(), *result),
                                 [](const SHighScoreEntry& slot, const SHighScoreEntry& c) {
                                     return slot.longestWord.size() < c.longestWord.size();
                                 });
    pm->counts[2] = count;
    pm->fill(set, 2);
    pm->save(set);
    return pm->newLongWordRank;
}

SHighScoreEntry SHighScore::getEntry(int32_t slot, int32_t table) const
{
    if (slot < 0 || slot >= HIGHSCORE_SLOTS)
        return {};
    return pm->tables[table == 0 ? 0 : 1][slot];
}

SHighScoreEntry SHighScore::getLongWordEntry(int32_t slot) const
{
    if (slot < 0 || slot >= HIGHSCORE_SLOTS)
        return {};
    return pm->tables[2][slot];
}

int32_t SHighScore::loadTotals(int32_t table) const
{
    if (table != 0 && table != 1)
        return -1;
    // Never read again from the file: one that could not be read would
    // show the tables empty.
    return pm->counts[table];
}

int32_t SHighScore::getLongWordTotal() const
{
    return pm->counts[HIGHSCORE_TABLE_LONGWORD];
}

int32_t SHighScore::getNewScoreRank() const
{
    return pm->newScoreRank;
}

int32_t SHighScore::getNewLongWordRank() const
{
    return pm->newLongWordRank;
}

void SHighScore::clearNewRanks()
{
    pm->newScoreRank = -1;
    pm->newLongWordRank = -1;
}
