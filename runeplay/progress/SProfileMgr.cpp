/*
 * Loads, repairs and saves the players: one list file naming every player and the selection, and
 * for each player a progress file and a flags file whose paths come from fileStem. Each public
 * call rereads the list through readList, which, when the list is damaged, keeps a copy aside,
 * drops names that have no files and lists again the players found in the save folder. loadProfile
 * reads both of a player's files with loadSave, parses them into ProgressData and FlagsData,
 * builds the current SPlayerProfile from them and rewrites any file it set aside. saveProfile and
 * saveUnlocks write the profile back through store, which refuses guarded paths.
 */
#include "runeplay/progress/SProfileMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "kzlib/KZLog.h"
#include "kzlib/KZProperty.h"
#include "kzlib/KZPropertySet.h"
#include "platform/PlatformServices.h"
#include "platform/Win32Services.h"
#include "runeplay/core/TSaveKey.h"
#include "runeplay/core/gamemain.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/TSaveAlerts.h"
#include "runeplay/progress/TSaveFile.h"

namespace
{

const char* const LIST_PATH = "/save/profileMgr.kzs";
const char* const UNLOCKPET_PATH = "/res/const/unlockPet.kzc";
const char* const ADVITEM_PATH = "/res/const/advItem.kzc";
// The name that checkTestVersion registers.
const char* const TEST_PROFILE_NAME = "fnfdnn39912";

// A damaged list cannot make the manager walk further than this.
constexpr int32_t PROFILE_LIST_MAX = 64;
// Starting items and pet bonuses are small; a damaged data file cannot give more.
constexpr int32_t ITEM_COUNT_MAX = 99;
// Stems longer than PROFILE_STEM_MAX are cut to PROFILE_STEM_PREFIX characters before the hash is
// appended.
constexpr size_t PROFILE_STEM_MAX = 64;
constexpr size_t PROFILE_STEM_PREFIX = 48;

// Builds keys with the number first, as in "3Name" or "0.story"; the other overload puts it last,
// as in "petUnlock.2".
std::string key(int32_t number, const char* suffix)
{
    return std::to_string(number) + suffix;
}

std::string key(const char* prefix, int32_t number)
{
    return prefix + std::to_string(number);
}

// Returns false both for a missing key and for text that textToInt does not accept, so that
// callers fall back to their own default.
bool readInt(const KZPropertySet& set, const std::string& name, int32_t& value)
{
    return set.hasProperty(name) && KZProperty::textToInt(set.getString(name), value);
}

bool readFloat(const KZPropertySet& set, const std::string& name, float& value)
{
    return set.hasProperty(name) && KZProperty::textToFloat(set.getString(name), value);
}

// Reads one key after another: a key that is missing or does not convert
// takes its default (-1 for a number, 0 for a flag) and is counted.
struct KeyReader {
    const KZPropertySet& set;
    int missing = 0;

    // For example, a "TotalAdvMap" whose text is no number returns -1 and raises missing by one.
    int32_t number(const std::string& name, int32_t fallback = -1)
    {
        int32_t value = 0;
        if (readInt(set, name, value))
            return value;
        ++missing;
        return fallback;
    }
    float decimal(const std::string& name)
    {
        float value = 0;
        if (readFloat(set, name, value))
            return value;
        ++missing;
        return -1.0f;
    }
    // Any nonzero number reads 1, so a stored 5 becomes a set flag. The fallback is returned as it
    // is given.
    int32_t flag(const std::string& name, int32_t fallback = 0)
    {
        int32_t value = 0;
        if (readInt(set, name, value))
            return value != 0 ? 1 : 0;
        ++missing;
        return fallback;
    }
    // A missing key gives an empty string, which parseProgress treats as no stored name.
    std::string text(const std::string& name)
    {
        if (set.hasProperty(name))
            return set.getString(name);
        ++missing;
        return {};
    }
};

// Logs and clamps only values that are out of range. For example, a missing currAdvMapID reads -1
// through KeyReader and comes back as 0 with a warning, and a stored 60 becomes PROFILE_ADV_MAPS -
// 1.
int32_t clampLogged(int32_t value, int32_t low, int32_t high, const char* what, const std::string& path)
{
    if (value >= low && value <= high)
        return value;
    KZLog::warning(__LINE__, __FILE__, "%s %d of %s is outside %d..%d", what, value, path.c_str(), low, high);
    return std::clamp(value, low, high);
}

// What the progress file holds.
struct ProgressData {
    int32_t currAdvMapID = 0;
    int32_t currSurMapID = 0;
    std::vector<SMapProgress> advMaps;
    std::vector<SMapProgress> surMaps;
};

// What the flags file holds. Without a file every flag reads 0 and every tip read.
struct FlagsData {
    int32_t storySeen[PROFILE_STORIES] = {};
    int32_t petUnlock[PROFILE_WORLDS] = {};
    int32_t readItemTip = 0;
    // This table is not zeroed here; the constructor fills every entry with 1.
    int32_t itemTip[PROFILE_TIPS];
    int32_t advUnlockId[PROFILE_ITEM_KINDS] = {};
    int32_t petTypeUnlock[PROFILE_PETS] = {};
    int32_t surFirstHelp = 0;
    int32_t advFirstHelp = 0;

    FlagsData() { std::fill(std::begin(itemTip), std::end(itemTip), 1); }
};

// Every field a record can have. Both level fields are listed, so in either mode a record counts
// as present when it holds either one.
const char* const RECORD_FIELDS[] = {":TotalScore", ":UsedTime", ":LongestWord", ":complete", ":surLevel"};

// Records are found by the map id in their keys, so a list whose first
// record belongs to map 1 comes back as it was saved. A record any of whose
// keys is left is kept, its lost keys at their defaults.
void parseRecords(KeyReader& keys, const char* prefix, int32_t maps, int32_t mode, int32_t total,
                  std::vector<SMapProgress>& out, const std::string& path)
{
    // Walks every possible map id instead of trusting the stored total, so records saved with gaps
    // come back in id order. For example, keys for mapAdvID0 and mapAdvID4 give two records, with
    // mapId 0 and 4.
    for (int32_t id = 0; id < maps; ++id) {
        const std::string base = prefix + std::to_string(id);
        const char* levelField = mode == 0 ? ":complete" : ":surLevel";
        const bool present = std::any_of(std::begin(RECORD_FIELDS), std::end(RECORD_FIELDS),
                                         [&](const char* field) { return keys.set.hasProperty(base + field); });
        if (!present)
            continue;
        SMapProgress record;
        record.mapId = id;
        record.totalScore = keys.number(base + ":TotalScore");
        record.usedTime = keys.decimal(base + ":UsedTime");
        record.longestWord = keys.text(base + ":LongestWord");
        // A missing completed flag reads 0; a missing survival level reads -1 and is raised to 0.
        if (mode == 0)
            record.complete = keys.flag(base + levelField);
        else
            record.surLevel = std::max(keys.number(base + levelField), 0);
        out.push_back(record);
    }
    // The stored total only feeds this warning. A missing total reads -1, so it never matches the
    // number of records found.
    if (static_cast<int32_t>(out.size()) != total)
        KZLog::warning(__LINE__, __FILE__, "%s lists %d records of %s but holds %d", path.c_str(), total, prefix,
                       static_cast<int>(out.size()));
}

void parseProgress(const KZPropertySet& set, const std::string& name, const std::string& path, ProgressData& out)
{
    KeyReader keys{set};
    // A different stored name is only logged: the file is read as the requested player's, and
    // loadProfile gives the profile the requested name.
    const std::string stored = keys.text("playerName");
    if (!stored.empty() && !SProfileMgr::sameName(stored, name))
        KZLog::warning(__LINE__, __FILE__, "%s names the player \"%s\"; it is read as %s's", path.c_str(),
                       stored.c_str(), name.c_str());
    out.currAdvMapID = clampLogged(keys.number("currAdvMapID"), 0, PROFILE_ADV_MAPS - 1, "currAdvMapID", path);
    out.currSurMapID = clampLogged(keys.number("currSurMapID"), 0, PROFILE_SUR_MAPS - 1, "currSurMapID", path);
    // The totals are read here only to be compared with the records found; they never limit them.
    parseRecords(keys, "mapAdvID", PROFILE_ADV_MAPS, 0, keys.number("TotalAdvMap"), out.advMaps, path);
    parseRecords(keys, "mapSurID", PROFILE_SUR_MAPS, 1, keys.number("TotalSurMap"), out.surMaps, path);
    if (keys.missing > 0)
        KZLog::warning(__LINE__, __FILE__, "%s: %d keys were missing or no numbers and read as their defaults",
                       path.c_str(), keys.missing);
}

void parseFlags(const KZPropertySet& set, const std::string& path, FlagsData& out)
{
    KeyReader keys{set};
    for (int32_t i = 0; i < PROFILE_STORIES; ++i)
        out.storySeen[i] = keys.flag(key(i, ".story"));
    for (int32_t i = 0; i < PROFILE_WORLDS; ++i)
        out.petUnlock[i] = keys.flag(key("petUnlock.", i));
    out.readItemTip = keys.flag("readItemTip");
    for (int32_t i = 0; i < PROFILE_ITEM_KINDS; ++i)
        out.advUnlockId[i] = keys.flag(key("advUnlockId.", i));
    for (int32_t i = 0; i < PROFILE_PETS; ++i)
        out.petTypeUnlock[i] = keys.flag(key("petTypeUnlock.", i));
    out.surFirstHelp = keys.flag("surFirstHelp");
    out.advFirstHelp = keys.flag("advFirstHelp");
    // Flags missing before the tips are counted apart from tips; the warning then reports every
    // missing key, tips included.
    const int missingFlags = keys.missing;
    // Tips added after a save was written read as read.
    for (int32_t i = 0; i < PROFILE_TIPS; ++i)
        out.itemTip[i] = keys.flag(key(i, ".itemTip"), 1);
    if (missingFlags > 0 || keys.missing > missingFlags)
        KZLog::warning(__LINE__, __FILE__, "%s: %d keys were missing or no numbers and read as their defaults",
                       path.c_str(), keys.missing);
}

// Decides which keys belong in a progress file. "TotalSurMap" and "mapSurID2:surLevel" pass.
// "mapAdvID:complete" fails because the colon directly follows the prefix, and "mapAdvID3" fails
// because it has no colon. The part from the colon on must be one of RECORD_FIELDS.
bool isProgressKey(const std::string& name)
{
    static const std::set<std::string> plain = {"playerName", "currAdvMapID", "currSurMapID", "TotalAdvMap",
                                                "TotalSurMap"};
    if (plain.count(name))
        return true;
    for (const char* prefix : {"mapAdvID", "mapSurID"}) {
        const size_t length = std::strlen(prefix);
        if (name.compare(0, length, prefix) != 0)
            continue;
        const size_t colon = name.find(':');
        if (colon == std::string::npos || colon == length)
            return false;
        const std::string field = name.substr(colon);
        return std::any_of(std::begin(RECORD_FIELDS), std::end(RECORD_FIELDS),
                           [&](const char* known) { return field == known; });
    }
    return false;
}

// A new player's flags: every flag false, every tip unread, and readItemTip true. isFlagsKey
// builds its key set from this function, so a key added here is accepted on load at once.
void fillNewFlags(KZPropertySet& set)
{
    for (int32_t i = 0; i < PROFILE_STORIES; ++i)
        set.setBool(key(i, ".story"), false);
    set.setBool("readItemTip", true);
    for (int32_t i = 0; i < PROFILE_WORLDS; ++i)
        set.setBool(key("petUnlock.", i), false);
    for (int32_t i = 0; i < PROFILE_TIPS; ++i)
        set.setBool(key(i, ".itemTip"), false);
    for (int32_t i = 0; i < PROFILE_ITEM_KINDS; ++i)
        set.setBool(key("advUnlockId.", i), false);
    for (int32_t i = 0; i < PROFILE_PETS; ++i)
        set.setBool(key("petTypeUnlock.", i), false);
    set.setBool("surFirstHelp", false);
    set.setBool("advFirstHelp", false);
}

bool isFlagsKey(const std::string& name)
{
    // The keys a new player's flags file holds, so the two never drift apart.
    static const KZPropertySet* const known = [] {
        // Built on the first call and kept for the rest of the program; later calls only look keys
        // up.
        static KZPropertySet flags;
        fillNewFlags(flags);
        return &flags;
    }();
    return known->hasProperty(name);
}

// Only the player name and each record's longest word are text values in a progress file.
bool isProgressText(const std::string& name)
{
    return name == "playerName" || name.ends_with(":LongestWord");
}

// Each kind pairs the test of which keys a file may hold with the test of which of them hold text;
// a flags file holds no text.
const TSaveFile::Kind PROGRESS_FILE{isProgressKey, isProgressText};
const TSaveFile::Kind FLAGS_FILE{isFlagsKey, TSaveFile::holdsNoText};

enum LoadResult { LOAD_MISSING, LOAD_OK, LOAD_DAMAGED, LOAD_UNREADABLE };

// A player's file read with the key in use or the other one, whichever
// gives more of the file's own lines, so that switching "encryptSaves" does
// not make the saves written before unreadable. A damaged file, or an old
// one without its check that does not read whole, gives what its lines
// still hold; a file that holds none of its lines is unreadable.
LoadResult loadSave(const std::string& path, const std::string& saveKey, const std::string& otherKey,
                    const TSaveFile::Kind& kind, KZPropertySet& out, std::string& problem)
{
    TSaveFile::Contents contents = TSaveFile::read(path);
    if (contents.state == TSaveFile::STATE_MISSING)
        return LOAD_MISSING;
    out.clear();
    TSaveFile::Parsed parsed = TSaveFile::parse(contents.text, saveKey, kind, out);
    bool other = false;
    // When every line is one of the file's own, the key fits.
    if (parsed.names.empty() || parsed.otherLines > 0) {
        // The other key is tried only when the first one recognised no key at all or met lines
        // that are not the file's own. It wins only with strictly more names, so a tie keeps the
        // key in use.
        KZPropertySet set;
        TSaveFile::Parsed tried = TSaveFile::parse(contents.text, otherKey, kind, set);
        if (tried.names.size() > parsed.names.size()) {
            parsed = std::move(tried);
            other = true;
            // The text is parsed again into a cleared out, so that out holds only what the winning
            // key read.
            out.clear();
            TSaveFile::parse(contents.text, otherKey, kind, out);
        }
    }
    TSaveFile::acceptOnlyWhole(contents, path, parsed);
    problem = contents.problem;
    // No recognised key under either key. loadProfile then keeps the defaults, as for a missing
    // file, but still sets the file aside.
    if (parsed.names.empty()) {
        if (problem.empty())
            problem = path + " holds nothing a save of its kind holds";
        return LOAD_UNREADABLE;
    }
    if (other)
        KZLog::warning(__LINE__, __FILE__, "%s was read with the other save key", path.c_str());
    return contents.state == TSaveFile::STATE_DAMAGED ? LOAD_DAMAGED : LOAD_OK;
}

struct ProfileList {
    std::vector<std::string> names;
    std::string selected;
    int32_t testVersion = 0;

    // Matches through sameName, so ASCII case is ignored; returns the index of the first match, or
    // -1.
    int find(const std::string& name) const
    {
        for (size_t i = 0; i < names.size(); ++i) {
            if (SProfileMgr::sameName(names[i], name))
                return static_cast<int>(i);
        }
        return -1;
    }
};

// "12Name" passes. "Name" fails because no digit leads, "12" fails because nothing follows the
// digits, and "1SelectName" fails because the rest must be exactly "Name".
bool isListKey(const std::string& name)
{
    if (name == "Total" || name == "SelectName" || name == "testVersion")
        return true;
    const size_t digits = name.find_first_not_of("0123456789");
    return digits > 0 && digits != std::string::npos && name.compare(digits, std::string::npos, "Name") == 0;
}

// Every key ending in "Name" holds text: the numbered names and SelectName.
bool isListText(const std::string& name)
{
    return name.ends_with("Name");
}

const TSaveFile::Kind LIST_FILE{isListKey, isListText};

// A damaged list keeps every valid name it still holds: without a count the
// names are counted, and a selection that names no listed profile falls back
// to the first.
ProfileList parseList(const KZPropertySet& set)
{
    ProfileList list;
    int32_t total = 0;
    // A negative Total is treated like a missing one or one that does not convert.
    bool counted = readInt(set, "Total", total) && total >= 0;
    if (!counted) {
        KZLog::warning(__LINE__, __FILE__, "%s has no valid Total; its names are counted", LIST_PATH);
        total = 0;
        // Counting stops at the first gap. For example, keys 0Name, 1Name and 3Name give a total
        // of 2, so 3Name is not read.
        while (total < PROFILE_LIST_MAX && set.hasProperty(key(total, "Name")))
            ++total;
    }
    // A stored Total above the cap is cut to PROFILE_LIST_MAX entries.
    total = std::min(total, PROFILE_LIST_MAX);
    for (int32_t i = 0; i < total; ++i) {
        std::string name = key(i, "Name");
        // Under a stored Total a gap is skipped, and reading goes on past it.
        if (!set.hasProperty(name))
            continue;
        std::string value = set.getString(name);
        // For duplicates by sameName, the first occurrence is kept. Invalid names are dropped, and
        // the warning gives only the entry number.
        if (!SProfileMgr::isValidName(value) || list.find(value) >= 0) {
            KZLog::warning(__LINE__, __FILE__, "%s: entry %d is skipped", LIST_PATH, i);
            continue;
        }
        list.names.push_back(value);
    }
    // The selection takes the listed spelling of the match, so "ANN" selects a listed "Ann".
    int selected = set.hasProperty("SelectName") ? list.find(set.getString("SelectName")) : -1;
    if (selected >= 0)
        list.selected = list.names[selected];
    else if (!list.names.empty())
        list.selected = list.names.front();
    int32_t testVersion = 0;
    if (readInt(set, "testVersion", testVersion))
        list.testVersion = testVersion;
    return list;
}

// Clamps every count taken from a data file to 0..ITEM_COUNT_MAX, so a damaged value cannot go
// negative or grow large.
int32_t readItemCount(const KZPropertySet& set, const std::string& name)
{
    return std::clamp(set.getInt(name), 0, ITEM_COUNT_MAX);
}

// A 64-bit hash that mixes in each byte with an xor and a multiply; fileStem uses it only to tell
// long stems apart.
uint64_t hashName(const std::string& text)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Changes only ASCII capitals; every other byte is kept, including those of multibyte characters.
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

struct SProfileMgrPrivate {
    SProfileMgr* owner;
    std::unique_ptr<SPlayerProfile> current;
    std::string saveKey;
    // Damaged saves of which no copy could be kept aside: never written over.
    std::vector<std::string> guardedPaths;
    // The damaged list was kept aside this game.
    bool listKeptAside = false;
    TSaveAlerts alerts;

    // The second key loadSave tries: the TSaveKey key when saveKey is empty, otherwise an empty
    // one.
    std::string otherKey() const { return saveKey.empty() ? TSaveKey::get() : std::string(); }

    bool isGuarded(const std::string& path) const
    {
        return std::find(guardedPaths.begin(), guardedPaths.end(), path) != guardedPaths.end();
    }

    // Keeps a copy of a damaged save aside; guards it when none can be kept.
    TSaveFile::Aside setAside(const std::string& path)
    {
        // A path is guarded only when no copy could be made. It stays guarded until loadProfile,
        // createProfile or deleteProfile erases it.
        TSaveFile::Aside aside = TSaveFile::setAside(path);
        if (aside.path.empty() && !isGuarded(path))
            guardedPaths.push_back(path);
        return aside;
    }

    // Writes a set unless its path is guarded. A failed write is logged only when firstFailureOf
    // allows it for that path, but it is always passed to cannotSave; in both cases the caller
    // gets false.
    bool store(const KZPropertySet& set, const std::string& path, const std::string& key)
    {
        if (isGuarded(path)) {
            if (TSaveAlerts::firstFailureOf(path))
                KZLog::warning(__LINE__, __FILE__, "%s is not saved: its damaged save is kept in place", path.c_str());
            return false;
        }
        if (set.save(path, key))
            return true;
        const std::string why = LastPreferencesFailure();
        if (TSaveAlerts::firstFailureOf(path))
            KZLog::warning(__LINE__, __FILE__, "Could not save %s: %s", path.c_str(), TSaveAlerts::reason(why).c_str());
        TSaveAlerts::cannotSave(why);
        return false;
    }

    // Rewrites the whole list with the names numbered from 0 in list order, so removed entries
    // leave no gaps, and sets Total to their count. The list is stored with an empty key, matching
    // how readList parses it.
    bool writeList(const ProfileList& list)
    {
        KZPropertySet set;
        for (size_t i = 0; i < list.names.size(); ++i)
            set.setValue(key(static_cast<int32_t>(i), "Name"), list.names[i]);
        set.setValue("SelectName", list.selected);
        set.setInt("testVersion", list.testVersion);
        set.setInt("Total", static_cast<int32_t>(list.names.size()));
        return store(set, LIST_PATH, "");
    }

    // A missing list is an empty one. A damaged one is kept aside once,
    // and what it still names, with every player found from the save
    // files, makes the new list.
    ProfileList readList()
    {
        TSaveFile::Contents contents = TSaveFile::read(LIST_PATH);
        if (contents.state == TSaveFile::STATE_MISSING)
            return {};
        KZPropertySet set;
        // The list is parsed only with the empty key; unlike the players' files, it is not tried
        // with a second key.
        const TSaveFile::Parsed parsed = TSaveFile::parse(contents.text, "", LIST_FILE, set);
        TSaveFile::acceptOnlyWhole(contents, LIST_PATH, parsed);
        ProfileList list = parseList(set);
        const bool unreadable = parsed.names.empty();
        // An intact list is used as parsed. Repair starts only when TSaveFile marked the list
        // damaged or nothing in it was recognised.
        if (contents.state != TSaveFile::STATE_DAMAGED && !unreadable)
            return list;
        // A name a damaged byte changed would list a player with no saves:
        // only names with files stay, and the files list the others again.
        std::erase_if(list.names, [](const std::string& name) {
            return !TSaveFile::exists(SProfileMgr::progressPath(name)) &&
                   !TSaveFile::exists(SProfileMgr::flagsPath(name));
        });
        if (list.find(list.selected) < 0)
            list.selected = list.names.empty() ? std::string() : list.names.front();
        // A guarded list is repaired in memory on each read, without listing players again from
        // their files, and it is never set aside or rewritten.
        if (isGuarded(LIST_PATH))
            return list;
        // Kept aside once a game; a list still damaged after that is one
        // whose repair could not be saved, and is read as repaired.
        if (listKeptAside) {
            addUnlistedPlayers(list);
            return list;
        }
        // When setAside fails it guards the list, so later reads stop at the guard check instead
        // of trying again.
        const TSaveFile::Aside aside = setAside(LIST_PATH);
        listKeptAside = !aside.path.empty();
        KZLog::warning(__LINE__, __FILE__, "The player list is damaged (%s); kept as %s",
                       contents.problem.empty() ? "it names no player" : contents.problem.c_str(),
                       aside.path.empty() ? LIST_PATH : aside.path.c_str());
        if (aside.path.empty())
            alerts.once("list-damaged", "The list of players was damaged, and it could not be set aside (" + aside.why +
                                            ").\nIt is left as it is, and the list is not saved in this game: "
                                            "no player can be added or removed.");
        else
            alerts.once("list-damaged", "The list of players was damaged.\nIt has been kept safe, and every player "
                                        "whose saved game was found is listed again.");
        // The repaired list is written over the damaged one only after a copy of that file exists.
        if (!aside.path.empty()) {
            addUnlistedPlayers(list);
            writeList(list);
        }
        return list;
    }

    // Lists every player whose progress file is in the save folder but not
    // in the list, by the name the file holds. True when one was added.
    bool addUnlistedPlayers(ProfileList& list)
    {
        // The keys are sorted so players are added in a fixed order. For example, the key
        // "/save/ann.kzsf:" yields the stem "ann" and, with the trailing colon cut off, the path
        // "/save/ann.kzsf".
        std::vector<std::string> keys = PlatformServices::preferences().keys();
        std::sort(keys.begin(), keys.end());
        bool added = false;
        const std::string folder = "/save/";
        const std::string ending = ".kzsf:";
        for (const std::string& stored : keys) {
            if (stored.rfind(folder, 0) != 0 || !stored.ends_with(ending) ||
                stored.size() <= folder.size() + ending.size())
                continue;
            const std::string stem = stored.substr(folder.size(), stored.size() - folder.size() - ending.size());
            // fileStem outputs only letters, digits, '-' and '_', so a stem holding '/', '.' or
            // ':' cannot belong to a player.
            if (stem.find_first_of("/.:") != std::string::npos)
                continue;
            if (std::any_of(list.names.begin(), list.names.end(),
                            [&](const std::string& name) { return SProfileMgr::fileStem(name) == stem; }))
                continue;
            const std::string path = stored.substr(0, stored.size() - 1);
            // The cap is checked only for a file not yet listed, so a full list still skips
            // players that are already listed without a warning.
            if (static_cast<int32_t>(list.names.size()) >= PROFILE_LIST_MAX) {
                KZLog::warning(__LINE__, __FILE__, "The list is full; %s is not listed", path.c_str());
                break;
            }
            KZPropertySet set;
            std::string problem;
            const LoadResult result = loadSave(path, saveKey, otherKey(), PROGRESS_FILE, set, problem);
            const std::string name = set.hasProperty("playerName") ? set.getString("playerName") : std::string();
            // The name inside the file must be valid, lead back to the same stem and be unlisted.
            // A file that fails any of these tests is left alone, so no file can list a player
            // under another file's name.
            if (result == LOAD_MISSING || result == LOAD_UNREADABLE || !SProfileMgr::isValidName(name) ||
                SProfileMgr::fileStem(name) != stem || list.find(name) >= 0) {
                KZLog::warning(__LINE__, __FILE__, "The save %s names no player; it is left as it is", path.c_str());
                continue;
            }
            list.names.push_back(name);
            if (list.selected.empty())
                list.selected = name;
            added = true;
            KZLog::warning(__LINE__, __FILE__, "%s was missing from the player list and is listed again", name.c_str());
        }
        return added;
    }
};

SProfileMgr::SProfileMgr() : pm(std::make_unique<SProfileMgrPrivate>())
{
    pm->owner = this;
    // Without options, or with encryptSaves nonzero, saves use the TSaveKey key; encryptSaves 0
    // leaves the key empty.
    int32_t encrypt = g_options ? g_options->getIntDefault("encryptSaves", 1) : 1;
    if (encrypt != 0)
        pm->saveKey = TSaveKey::get();
    // A player whose list line was lost is found again from the save files.
    ProfileList list = pm->readList();
    if (pm->addUnlistedPlayers(list))
        pm->writeList(list);
    // loadProfileList reads the list again, and so it sees the list written just above.
    loadProfileList();
}

SProfileMgr::~SProfileMgr() = default;

const std::string& SProfileMgr::getSaveKey() const
{
    return pm->saveKey;
}

bool SProfileMgr::isValidName(const std::string& name)
{
    // An empty name fails, as does one longer than PROFILE_NAME_MAX_BYTES; the limit counts bytes,
    // not characters.
    if (name.empty() || name.size() > PROFILE_NAME_MAX_BYTES)
        return false;
    // The list keeps names as property values: a line ends at a control byte
    // and a value at ';'.
    return std::none_of(name.begin(), name.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || c == ';';
    });
}

// The sizes must match first. "Ann" and "ANN" are the same name, but non-ASCII letters compare
// only byte for byte.
bool SProfileMgr::sameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// For example, "Ann B" lowers to "ann b", and its space becomes "_20", giving the stem "ann_20b".
// Names that differ only in ASCII case share a stem, as sameName expects. Since '_' is escaped
// too, no two lowered names share a short stem.
std::string SProfileMgr::fileStem(const std::string& name)
{
    static const char* hex = "0123456789ABCDEF";
    std::string lower;
    for (char c : name)
        lower += lowerAscii(c);
    std::string stem;
    for (unsigned char c : lower) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') {
            stem += static_cast<char>(c);
        } else {
            stem += '_';
            stem += hex[c >> 4];
            stem += hex[c & 15];
        }
    }
    if (stem.size() <= PROFILE_STEM_MAX)
        return stem;
    // One character longer than any plain stem, so the two forms never meet.
    char suffix[20];
    std::snprintf(suffix, sizeof suffix, "-%016llx", static_cast<unsigned long long>(hashName(lower)));
    // The hash covers the whole lowered name, so names whose first 48 stem characters match still
    // get different stems unless their hashes collide.
    return stem.substr(0, PROFILE_STEM_PREFIX) + suffix;
}

std::string SProfileMgr::progressPath(const std::string& name)
{
    return "/save/" + fileStem(name) + ".kzsf";
}

// A player's two files share the stem and differ only in their ending.
std::string SProfileMgr::flagsPath(const std::string& name)
{
    return "/save/" + fileStem(name) + ".lock";
}

// Returns 0 when no player is listed, leaving the current profile as it was. Otherwise it loads
// the selection and returns 1, whatever loadProfile reports.
int32_t SProfileMgr::loadProfileList()
{
    ProfileList list = pm->readList();
    if (list.names.empty())
        return 0;
    loadProfile(list.selected);
    return 1;
}

bool SProfileMgr::loadProfile(const std::string& requested)
{
    if (!isValidName(requested)) {
        KZLog::warning(__LINE__, __FILE__, "No profile can be named \"%s\"", requested.c_str());
        return false;
    }
    ProfileList list = pm->readList();
    int listed = list.find(requested);
    // The listed spelling wins, so "ann" loads a listed "Ann" under that name. A valid name that
    // is not listed is loaded as given, from its files or from defaults.
    std::string name = listed >= 0 ? list.names[listed] : requested;
    std::string progressFile = progressPath(name);
    std::string flagsFile = flagsPath(name);
    // The guards are cleared so that a file damaged earlier is examined afresh instead of staying
    // unwritable.
    std::erase(pm->guardedPaths, progressFile);
    std::erase(pm->guardedPaths, flagsFile);

    ProgressData progress;
    FlagsData flags;
    struct Part {
        // Refers to the path strings above, which live until the function returns.
        const std::string& path;
        LoadResult result;
        std::string problem;
    };
    Part parts[2] = {{progressFile, LOAD_MISSING, {}}, {flagsFile, LOAD_MISSING, {}}};
    {
        KZPropertySet set;
        parts[0].result = loadSave(progressFile, pm->saveKey, pm->otherKey(), PROGRESS_FILE, set, parts[0].problem);
        // A missing or unreadable file leaves the defaults of ProgressData or FlagsData: map 0 in
        // each mode, no records, flags at 0 and every tip read.
        if (parts[0].result == LOAD_OK || parts[0].result == LOAD_DAMAGED)
            parseProgress(set, name, progressFile, progress);
    }
    {
        KZPropertySet set;
        parts[1].result = loadSave(flagsFile, pm->saveKey, pm->otherKey(), FLAGS_FILE, set, parts[1].problem);
        if (parts[1].result == LOAD_OK || parts[1].result == LOAD_DAMAGED)
            parseFlags(set, flagsFile, flags);
    }

    // A damaged file is kept aside and what it still held goes on; the new
    // files are written at once, so that a game quit now keeps it.
    bool salvaged = false;
    bool lost = false;
    bool rewrite[2] = {false, false};
    std::string notKept;
    for (int i = 0; i < 2; ++i) {
        if (parts[i].result != LOAD_DAMAGED && parts[i].result != LOAD_UNREADABLE)
            continue;
        const bool nothing = parts[i].result == LOAD_UNREADABLE;
        (nothing ? lost : salvaged) = true;
        const TSaveFile::Aside aside = pm->setAside(parts[i].path);
        // A file is rewritten only when its copy was kept; otherwise setAside has guarded it, and
        // store will refuse it.
        rewrite[i] = !aside.path.empty();
        // Only the first reason a copy failed goes into the message.
        if (aside.path.empty() && notKept.empty())
            notKept = aside.why;
        KZLog::warning(__LINE__, __FILE__, "The save %s of %s is damaged (%s); %s; kept as %s", parts[i].path.c_str(),
                       name.c_str(), parts[i].problem.c_str(),
                       nothing ? "nothing in it could be read" : "what could still be read goes on",
                       aside.path.empty() ? parts[i].path.c_str() : aside.path.c_str());
    }
    // One message per player and game, keyed by stem. Its wording is chosen in this order: no copy
    // could be kept, something was salvaged, or nothing could be read.
    if (salvaged || lost) {
        const std::string goesOn =
            salvaged ? name + " goes on with what could still be read" : name + " goes on from a fresh start";
        const std::string text =
            !notKept.empty() ? "The saved game of " + name + " was damaged, and it could not be set aside (" + notKept +
                                   ").\nIt is left as it is: " + goesOn + ", but the progress of " + name +
                                   " is not saved in this game."
            : salvaged
                ? "The saved game of " + name + " was damaged.\nIt has been kept safe, and " + goesOn + "."
                : "The saved game of " + name + " could not be read.\nIt has been kept safe, and " + goesOn + ".";
        pm->alerts.once("damaged " + fileStem(name), text);
    }

    // The profile is built and made current before any rewrite, because saveProfile and
    // saveUnlocks write whichever profile is current.
    auto profile = std::make_unique<SPlayerProfile>(name);
    profile->setCurrentMapId(progress.currAdvMapID, 0);
    profile->setCurrentMapId(progress.currSurMapID, 1);
    for (const SMapProgress& record : progress.advMaps)
        profile->addMapRecord(record, 0);
    for (const SMapProgress& record : progress.surMaps)
        profile->addMapRecord(record, 1);
    for (int32_t i = 0; i < PROFILE_STORIES; ++i)
        profile->setStorySeen(i, flags.storySeen[i]);
    for (int32_t i = 0; i < PROFILE_WORLDS; ++i)
        profile->setPetUnlock(i, flags.petUnlock[i]);
    profile->setReadItemTip(flags.readItemTip);
    for (int32_t i = 0; i < PROFILE_TIPS; ++i)
        profile->setItemTipRead(i, flags.itemTip[i]);
    for (int32_t i = 0; i < PROFILE_ITEM_KINDS; ++i)
        profile->setAdvUnlockId(i, flags.advUnlockId[i]);
    for (int32_t i = 0; i < PROFILE_PETS; ++i)
        profile->setPetTypeUnlock(i, flags.petTypeUnlock[i]);
    profile->setFirstHelp(flags.surFirstHelp, 1);
    profile->setFirstHelp(flags.advFirstHelp, 0);
    pm->current = std::move(profile);
    // The pet bonuses depend on the petUnlock flags set just above.
    refreshPetUnlocks();
    if (rewrite[0])
        saveProfile();
    if (rewrite[1])
        saveUnlocks();
    // True only when neither file was damaged or unreadable; missing files count as a clean load.
    return !salvaged && !lost;
}

bool SProfileMgr::saveProfile()
{
    SPlayerProfile* profile = pm->current.get();
    if (!profile) {
        KZLog::warning(__LINE__, __FILE__, "No current profile to save");
        return false;
    }
    KZPropertySet set;
    set.setValue("playerName", profile->getName());
    int32_t advCount = profile->getMapRecordCount(0);
    int32_t currAdv = profile->getCurrentMap(0);
    // Keeps the stored adventure map within what the records allow. With no records it is 0, and a
    // current map equal to the record count is written one lower: for example, 3 records with
    // current 3 store 2.
    if (advCount == 0)
        currAdv = 0;
    else if (currAdv == advCount)
        currAdv = advCount - 1;
    set.setInt("currAdvMapID", currAdv);
    // Records are keyed by their map id; one outside the maps could never be read back.
    auto writeRecords = [&](int32_t mode, const char* prefix, int32_t maps) {
        // Counts distinct map ids: two records of map 2 count once, and the later record's values
        // overwrite the earlier one's keys.
        std::vector<bool> written(maps, false);
        int32_t count = 0;
        for (int32_t i = 0; i < profile->getMapRecordCount(mode); ++i) {
            const SMapProgress* record = profile->getMapRecord(i, mode);
            if (record->mapId < 0 || record->mapId >= maps) {
                KZLog::warning(__LINE__, __FILE__, "A %s record of map %d is not saved", prefix, record->mapId);
                continue;
            }
            if (!written[record->mapId])
                ++count;
            written[record->mapId] = true;
            std::string base = prefix + std::to_string(record->mapId);
            set.setInt(base + ":TotalScore", record->totalScore);
            set.setFloat(base + ":UsedTime", record->usedTime);
            set.setValue(base + ":LongestWord", record->longestWord);
            if (mode == 0)
                set.setBool(base + ":complete", record->complete != 0);
            else
                set.setInt(base + ":surLevel", record->surLevel);
        }
        return count;
    };
    set.setInt("TotalAdvMap", writeRecords(0, "mapAdvID", PROFILE_ADV_MAPS));
    // The survival current map is written as it is held, without the adjustment made for
    // adventure.
    set.setInt("currSurMapID", profile->getCurrentMap(1));
    set.setInt("TotalSurMap", writeRecords(1, "mapSurID", PROFILE_SUR_MAPS));
    // Stored under the profile's own name with the manager's key; a guarded path is not written.
    return pm->store(set, progressPath(profile->getName()), pm->saveKey);
}

bool SProfileMgr::saveUnlocks()
{
    SPlayerProfile* profile = pm->current.get();
    if (!profile) {
        KZLog::warning(__LINE__, __FILE__, "No current profile to save");
        return false;
    }
    // Writes every flag as a boolean under the same keys fillNewFlags creates, so isFlagsKey
    // accepts all of them on load. Pending tips are not written.
    KZPropertySet set;
    for (int32_t i = 0; i < PROFILE_STORIES; ++i)
        set.setBool(key(i, ".story"), profile->isStorySeen(i) != 0);
    for (int32_t i = 0; i < PROFILE_WORLDS; ++i)
        set.setBool(key("petUnlock.", i), profile->getPetUnlock(i) != 0);
    set.setBool("readItemTip", profile->getReadItemTip() != 0);
    for (int32_t i = 0; i < PROFILE_TIPS; ++i)
        set.setBool(key(i, ".itemTip"), profile->isItemTipRead(i) != 0);
    for (int32_t i = 0; i < PROFILE_ITEM_KINDS; ++i)
        set.setBool(key("advUnlockId.", i), profile->getAdvUnlockId(i) != 0);
    for (int32_t i = 0; i < PROFILE_PETS; ++i)
        set.setBool(key("petTypeUnlock.", i), profile->getPetTypeUnlock(i) != 0);
    set.setBool("surFirstHelp", profile->getFirstHelp(1) != 0);
    set.setBool("advFirstHelp", profile->getFirstHelp(0) != 0);
    return pm->store(set, flagsPath(profile->getName()), pm->saveKey);
}

bool SProfileMgr::createProfile(const std::string& name)
{
    if (!isValidName(name)) {
        KZLog::warning(__LINE__, __FILE__, "A profile cannot be named \"%s\"", name.c_str());
        return false;
    }
    if (pm->readList().find(name) >= 0) {
        KZLog::warning(__LINE__, __FILE__, "A profile named %s exists already", name.c_str());
        return false;
    }
    // Files of that name whose player is not listed are a player the list
    // lost: only deleting it first (the player is asked) makes room.
    if (TSaveFile::exists(progressPath(name)) || TSaveFile::exists(flagsPath(name))) {
        KZLog::warning(__LINE__, __FILE__, "Saved files of a player named %s exist already", name.c_str());
        return false;
    }
    // The files come first: until the list names the profile, a crash leaves
    // two fresh files, which the next start lists.
    KZPropertySet flags;
    fillNewFlags(flags);
    KZPropertySet progress;
    progress.setValue("playerName", name);
    progress.setInt("currAdvMapID", 0);
    progress.setInt("currSurMapID", 0);
    progress.setInt("TotalAdvMap", 0);
    progress.setInt("TotalSurMap", 0);
    // A guard left from an earlier damaged file of this name would otherwise block both writes.
    std::erase(pm->guardedPaths, flagsPath(name));
    std::erase(pm->guardedPaths, progressPath(name));
    // Flags are written before progress. If the second write fails, the first file stays behind
    // and the player is not listed.
    if (!pm->store(flags, flagsPath(name), pm->saveKey) || !pm->store(progress, progressPath(name), pm->saveKey))
        return false;
    return registerProfile(name);
}

bool SProfileMgr::registerProfile(const std::string& name)
{
    if (!isValidName(name)) {
        KZLog::warning(__LINE__, __FILE__, "A profile cannot be named \"%s\"", name.c_str());
        return false;
    }
    ProfileList list = pm->readList();
    // A fresh object in place of a listed player would save over its progress.
    if (list.find(name) >= 0) {
        KZLog::warning(__LINE__, __FILE__, "A profile named %s exists already", name.c_str());
        return false;
    }
    list.names.push_back(name);
    list.selected = name;
    // Registering stores testVersion 0, which clears the flag that checkTestVersion acts on.
    list.testVersion = 0;
    if (!pm->writeList(list))
        return false;
    // The new current profile is a fresh object; it is not loaded from the files that
    // createProfile wrote.
    pm->current = std::make_unique<SPlayerProfile>(name);
    return true;
}

bool SProfileMgr::deleteProfile(const std::string& name)
{
    ProfileList list = pm->readList();
    bool wasSelected = sameName(list.selected, name);
    // Every listed spelling of the name is removed, matched by sameName.
    std::erase_if(list.names, [&](const std::string& listed) { return sameName(listed, name); });
    if (wasSelected)
        list.selected = list.names.empty() ? std::string() : list.names.front();
    list.testVersion = 0;
    // Files are removed only after the shorter list is stored; a failed list write leaves
    // everything in place.
    if (!pm->writeList(list))
        return false;
    TSaveFile::remove(progressPath(name));
    TSaveFile::remove(flagsPath(name));
    std::erase(pm->guardedPaths, progressPath(name));
    std::erase(pm->guardedPaths, flagsPath(name));
    // A deleted player must not stay current: its next save would bring its files back.
    if (pm->current && sameName(pm->current->getName(), name)) {
        // When players remain, the new selection becomes current through loadProfile.
        if (list.names.empty())
            pm->current.reset();
        else
            loadProfile(list.selected);
    }
    return true;
}

bool SProfileMgr::setSelectedName(const std::string& name)
{
    ProfileList list = pm->readList();
    int listed = list.find(name);
    if (listed < 0) {
        KZLog::warning(__LINE__, __FILE__, "No profile named %s to select", name.c_str());
        return false;
    }
    list.selected = list.names[listed];
    return pm->writeList(list);
}

std::string SProfileMgr::getProfileName(int32_t index)
{
    ProfileList list = pm->readList();
    if (index < 0 || static_cast<size_t>(index) >= list.names.size())
        return {};
    return list.names[index];
}

// Each of these lookups reads the list afresh, so any of them can trigger the repair of a damaged
// list.
int32_t SProfileMgr::getProfileCount()
{
    return static_cast<int32_t>(pm->readList().names.size());
}

std::string SProfileMgr::getSelectedName()
{
    return pm->readList().selected;
}

// The checks run in this order. With an empty list but files of that name on disk, the result is
// PROFILENAME_EXISTS, not FIRST. A name that matches the selection reports SELECTED before EXISTS.
int32_t SProfileMgr::checkNewName(const std::string& name)
{
    if (!isValidName(name))
        return PROFILENAME_INVALID;
    ProfileList list = pm->readList();
    // Saved files of an unlisted player count as that player: replacing
    // them is asked for first.
    const bool files = TSaveFile::exists(progressPath(name)) || TSaveFile::exists(flagsPath(name));
    if (list.names.empty() && !files)
        return PROFILENAME_FIRST;
    if (sameName(list.selected, name))
        return PROFILENAME_SELECTED;
    if (list.find(name) >= 0 || files)
        return PROFILENAME_EXISTS;
    // Fullness is checked only for a name not already taken, and against PROFILE_MAX_COUNT rather
    // than the list cap.
    if (static_cast<int32_t>(list.names.size()) >= PROFILE_MAX_COUNT)
        return PROFILENAME_FULL;
    return PROFILENAME_ACCEPTED;
}

void SProfileMgr::checkTestVersion()
{
    // registerProfile stores testVersion 0, so once it succeeds later calls do nothing. It also
    // makes the fixed profile current.
    if (pm->readList().testVersion == 1)
        registerProfile(TEST_PROFILE_NAME);
}

SPlayerProfile* SProfileMgr::getCurrentProfile()
{
    return pm->current.get();
}

// Each kind's bonus is the sum over the worlds whose pets are unlocked. For example, worlds 0 and
// 2 unlocked, with kind 1 counts of 3 and 5, give itemBonus[1] = 8. The keys read as
// "world.kind.petUnlock", such as "2.1.petUnlock".
void SProfileMgr::refreshPetUnlocks()
{
    SPlayerProfile* profile = pm->current.get();
    if (!profile)
        return;
    KZPropertySet data(UNLOCKPET_PATH, "");
    SPetUnlockInfo* info = profile->getPetUnlockInfo();
    for (int32_t kind = 0; kind < PROFILE_ITEM_KINDS; ++kind) {
        int32_t sum = 0;
        for (int32_t world = 0; world < PROFILE_WORLDS; ++world) {
            if (profile->getPetUnlock(world))
                sum += readItemCount(data, std::to_string(world) + "." + std::to_string(kind) + ".petUnlock");
        }
        info->itemBonus[kind] = sum;
    }
}

// The counts one world's pets would give, whether or not they are unlocked; a world out of range
// gives all zeros.
SPetUnlockInfo SProfileMgr::getPetUnlockInfo(int32_t world)
{
    SPetUnlockInfo info;
    if (world < 0 || world >= PROFILE_WORLDS)
        return info;
    KZPropertySet data(UNLOCKPET_PATH, "");
    for (int32_t kind = 0; kind < PROFILE_ITEM_KINDS; ++kind)
        info.itemBonus[kind] = readItemCount(data, std::to_string(world) + "." + std::to_string(kind) + ".petUnlock");
    return info;
}

// Gives nothing unless the current profile has the kind unlocked. For example, map 5 and kind 2
// read the key "5.2item", clamped to 0..ITEM_COUNT_MAX.
int32_t SProfileMgr::getAdvItemCount(int32_t map, int32_t kind)
{
    SPlayerProfile* profile = pm->current.get();
    if (!profile || kind < 0 || kind >= PROFILE_ITEM_KINDS || !profile->getAdvUnlockId(kind))
        return 0;
    // Only a bad map is logged; a bad or locked kind returns 0 without a warning.
    if (map < 0 || map >= PROFILE_ADV_MAPS) {
        KZLog::warning(__LINE__, __FILE__, "No starting items for map %d", map);
        return 0;
    }
    KZPropertySet data(ADVITEM_PATH, "");
    return readItemCount(data, std::to_string(map) + "." + std::to_string(kind) + "item");
}
