#include "runeplay/progress/SProfileMgr.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "kzlib/KZLog.h"
#include "kzlib/KZProperty.h"
#include "kzlib/KZPropertySet.h"
#include "platform/Win32Services.h"
#include "runeplay/core/TSaveKey.h"
#include "runeplay/core/gamemain.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/TSaveFile.h"

namespace
{

const char* const LIST_PATH = "/save/profileMgr.kzs";
const char* const UNLOCKPET_PATH = "/res/const/unlockPet.kzc";
const char* const ADVITEM_PATH = "/res/const/advItem.kzc";
const char* const TEST_PROFILE_NAME = "fnfdnn39912";
const char* const ALERT_CAPTION = "Saved Game";

// A damaged list cannot make the manager walk further than this.
constexpr int32_t PROFILE_LIST_MAX = 64;
// Starting items and pet bonuses are small; a damaged data file cannot give more.
constexpr int32_t ITEM_COUNT_MAX = 99;
constexpr size_t PROFILE_STEM_MAX = 64;
constexpr size_t PROFILE_STEM_PREFIX = 48;

std::string key(int32_t number, const char* suffix)
{
    return std::to_string(number) + suffix;
}

std::string key(const char* prefix, int32_t number)
{
    return prefix + std::to_string(number);
}

bool readInt(const KZPropertySet& set, const std::string& name, int32_t& value)
{
    return set.hasProperty(name) && KZProperty::textToInt(set.getString(name), value);
}

bool readFloat(const KZPropertySet& set, const std::string& name, float& value)
{
    return set.hasProperty(name) && KZProperty::textToFloat(set.getString(name), value);
}

bool readFlag(const KZPropertySet& set, const std::string& name, int32_t& value)
{
    int32_t number = 0;
    if (!readInt(set, name, number))
        return false;
    value = number != 0 ? 1 : 0;
    return true;
}

int32_t clampLogged(int32_t value, int32_t low, int32_t high, const char* what, const std::string& path)
{
    if (value >= low && value <= high)
        return value;
    KZLog::warning(__LINE__, __FILE__, "%s %d of %s is outside %d..%d", what, value, path.c_str(), low, high);
    return std::clamp(value, low, high);
}

void alertPlayer(const std::string& text)
{
    MessageBox(nullptr, text, ALERT_CAPTION, MB_OK | MB_ICONEXCLAMATION);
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
    int32_t itemTip[PROFILE_TIPS];
    int32_t advUnlockId[PROFILE_ITEM_KINDS] = {};
    int32_t petTypeUnlock[PROFILE_PETS] = {};
    int32_t surFirstHelp = 0;
    int32_t advFirstHelp = 0;

    FlagsData() { std::fill(std::begin(itemTip), std::end(itemTip), 1); }
};

// Records are found by the map id in their keys, so a list whose first
// record belongs to map 1 comes back as it was saved.
bool parseRecords(const KZPropertySet& set, const char* prefix, int32_t maps, int32_t mode, int32_t total,
                  std::vector<SMapProgress>& out, const std::string& path)
{
    for (int32_t id = 0; id < maps; ++id) {
        std::string base = prefix + std::to_string(id);
        if (!set.hasProperty(base + ":TotalScore"))
            continue;
        SMapProgress record;
        record.mapId = id;
        if (!readInt(set, base + ":TotalScore", record.totalScore) ||
            !readFloat(set, base + ":UsedTime", record.usedTime) || !set.hasProperty(base + ":LongestWord"))
            return false;
        record.longestWord = set.getString(base + ":LongestWord");
        if (mode == 0) {
            if (!readFlag(set, base + ":complete", record.complete))
                return false;
        } else {
            if (!readInt(set, base + ":surLevel", record.surLevel))
                return false;
            record.surLevel = std::max(record.surLevel, 0);
        }
        out.push_back(record);
    }
    if (static_cast<int32_t>(out.size()) != total)
        KZLog::warning(__LINE__, __FILE__, "%s lists %d records of %s but holds %d", path.c_str(), total, prefix,
                       static_cast<int>(out.size()));
    return true;
}

bool parseProgress(const KZPropertySet& set, const std::string& name, const std::string& path, ProgressData& out)
{
    // A text read with the wrong key or cut short has no valid name line: it
    // sorts last, so any loss of lines takes it away.
    if (!set.hasProperty("playerName") || !SProfileMgr::sameName(set.getString("playerName"), name))
        return false;
    int32_t totalAdv = 0;
    int32_t totalSur = 0;
    if (!readInt(set, "currAdvMapID", out.currAdvMapID) || !readInt(set, "currSurMapID", out.currSurMapID) ||
        !readInt(set, "TotalAdvMap", totalAdv) || !readInt(set, "TotalSurMap", totalSur))
        return false;
    out.currAdvMapID = clampLogged(out.currAdvMapID, 0, PROFILE_ADV_MAPS - 1, "currAdvMapID", path);
    out.currSurMapID = clampLogged(out.currSurMapID, 0, PROFILE_SUR_MAPS - 1, "currSurMapID", path);
    return parseRecords(set, "mapAdvID", PROFILE_ADV_MAPS, 0, totalAdv, out.advMaps, path) &&
           parseRecords(set, "mapSurID", PROFILE_SUR_MAPS, 1, totalSur, out.surMaps, path);
}

bool parseFlags(const KZPropertySet& set, FlagsData& out)
{
    bool ok = true;
    auto required = [&](const std::string& name, int32_t& value) { ok = ok && readFlag(set, name, value); };
    for (int32_t i = 0; i < PROFILE_STORIES; ++i)
        required(key(i, ".story"), out.storySeen[i]);
    for (int32_t i = 0; i < PROFILE_WORLDS; ++i)
        required(key("petUnlock.", i), out.petUnlock[i]);
    required("readItemTip", out.readItemTip);
    for (int32_t i = 0; i < PROFILE_ITEM_KINDS; ++i)
        required(key("advUnlockId.", i), out.advUnlockId[i]);
    for (int32_t i = 0; i < PROFILE_PETS; ++i)
        required(key("petTypeUnlock.", i), out.petTypeUnlock[i]);
    required("surFirstHelp", out.surFirstHelp);
    required("advFirstHelp", out.advFirstHelp);
    // Tips added after a save was written read as read.
    for (int32_t i = 0; i < PROFILE_TIPS && ok; ++i) {
        std::string name = key(i, ".itemTip");
        if (set.hasProperty(name))
            ok = readFlag(set, name, out.itemTip[i]);
    }
    return ok;
}

enum LoadResult { LOAD_MISSING, LOAD_OK, LOAD_UNREADABLE };

// Tries the key in use, then the other one, so that switching "encryptSaves"
// does not make the saves written before unreadable.
template <typename Parse>
LoadResult loadSave(const std::string& path, const std::string& saveKey, const std::string& otherKey, Parse parse)
{
    if (!TSaveFile::exists(path))
        return LOAD_MISSING;
    for (const std::string* attempt : {&saveKey, &otherKey}) {
        KZPropertySet set;
        set.load(path, *attempt);
        if (parse(set)) {
            if (attempt == &otherKey)
                KZLog::warning(__LINE__, __FILE__, "%s was read with the other save key", path.c_str());
            return LOAD_OK;
        }
    }
    return LOAD_UNREADABLE;
}

struct ProfileList {
    std::vector<std::string> names;
    std::string selected;
    int32_t testVersion = 0;

    int find(const std::string& name) const
    {
        for (size_t i = 0; i < names.size(); ++i) {
            if (SProfileMgr::sameName(names[i], name))
                return static_cast<int>(i);
        }
        return -1;
    }
};

// A missing list is an empty one. A damaged one keeps every valid name it
// still holds: without a count the names are counted, and a selection that
// names no listed profile falls back to the first.
ProfileList readList()
{
    ProfileList list;
    KZPropertySet set;
    if (!set.load(LIST_PATH, ""))
        return list;
    int32_t total = 0;
    bool counted = readInt(set, "Total", total) && total >= 0;
    if (!counted) {
        KZLog::warning(__LINE__, __FILE__, "%s has no valid Total; its names are counted", LIST_PATH);
        total = 0;
        while (total < PROFILE_LIST_MAX && set.hasProperty(key(total, "Name")))
            ++total;
    }
    total = std::min(total, PROFILE_LIST_MAX);
    for (int32_t i = 0; i < total; ++i) {
        std::string name = key(i, "Name");
        if (!set.hasProperty(name))
            continue;
        std::string value = set.getString(name);
        if (!SProfileMgr::isValidName(value) || list.find(value) >= 0) {
            KZLog::warning(__LINE__, __FILE__, "%s: entry %d is skipped", LIST_PATH, i);
            continue;
        }
        list.names.push_back(value);
    }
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

bool writeList(const ProfileList& list)
{
    KZPropertySet set;
    for (size_t i = 0; i < list.names.size(); ++i)
        set.setValue(key(static_cast<int32_t>(i), "Name"), list.names[i]);
    set.setValue("SelectName", list.selected);
    set.setInt("testVersion", list.testVersion);
    set.setInt("Total", static_cast<int32_t>(list.names.size()));
    if (set.save(LIST_PATH, ""))
        return true;
    KZLog::warning(__LINE__, __FILE__, "Could not save the player list %s", LIST_PATH);
    alertPlayer("The list of players could not be saved.\nThe last saved list is kept.");
    return false;
}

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

int32_t readItemCount(const KZPropertySet& set, const std::string& name)
{
    return std::clamp(set.getInt(name), 0, ITEM_COUNT_MAX);
}

uint64_t hashName(const std::string& text)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

struct SProfileMgrPrivate {
    SProfileMgr* owner;
    std::unique_ptr<SPlayerProfile> current;
    std::string saveKey;
    // Unreadable saves that could not be moved aside: never written over.
    std::vector<std::string> guardedPaths;

    std::string otherKey() const { return saveKey.empty() ? TSaveKey::get() : std::string(); }

    bool isGuarded(const std::string& path) const
    {
        return std::find(guardedPaths.begin(), guardedPaths.end(), path) != guardedPaths.end();
    }

    bool store(const KZPropertySet& set, const std::string& path, const std::string& name)
    {
        if (isGuarded(path)) {
            KZLog::warning(__LINE__, __FILE__, "%s is not saved: its unreadable save is kept in place", path.c_str());
            return false;
        }
        if (set.save(path, saveKey))
            return true;
        KZLog::warning(__LINE__, __FILE__, "Could not save %s", path.c_str());
        alertPlayer("The progress of " + name + " could not be saved.\nThe last saved game is kept.");
        return false;
    }
};

SProfileMgr::SProfileMgr() : pm(std::make_unique<SProfileMgrPrivate>())
{
    pm->owner = this;
    int32_t encrypt = g_options ? g_options->getIntDefault("encryptSaves", 1) : 1;
    if (encrypt != 0)
        pm->saveKey = TSaveKey::get();
    loadProfileList();
}

SProfileMgr::~SProfileMgr() = default;

const std::string& SProfileMgr::getSaveKey() const
{
    return pm->saveKey;
}

bool SProfileMgr::isValidName(const std::string& name)
{
    if (name.empty() || name.size() > PROFILE_NAME_MAX_BYTES)
        return false;
    // The list keeps names as property values: a line ends at a control byte
    // and a value at ';'.
    return std::none_of(name.begin(), name.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || c == ';';
    });
}

bool SProfileMgr::sameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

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
    return stem.substr(0, PROFILE_STEM_PREFIX) + suffix;
}

std::string SProfileMgr::progressPath(const std::string& name)
{
    return "/save/" + fileStem(name) + ".kzsf";
}

std::string SProfileMgr::flagsPath(const std::string& name)
{
    return "/save/" + fileStem(name) + ".lock";
}

int32_t SProfileMgr::loadProfileList()
{
    ProfileList list = readList();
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
    ProfileList list = readList();
    int listed = list.find(requested);
    std::string name = listed >= 0 ? list.names[listed] : requested;
    std::string progressFile = progressPath(name);
    std::string flagsFile = flagsPath(name);
    std::erase(pm->guardedPaths, progressFile);
    std::erase(pm->guardedPaths, flagsFile);

    ProgressData progress;
    LoadResult progressResult = loadSave(progressFile, pm->saveKey, pm->otherKey(), [&](const KZPropertySet& set) {
        progress = ProgressData();
        return parseProgress(set, name, progressFile, progress);
    });
    if (progressResult != LOAD_OK)
        progress = ProgressData();
    FlagsData flags;
    LoadResult flagsResult = loadSave(flagsFile, pm->saveKey, pm->otherKey(), [&](const KZPropertySet& set) {
        flags = FlagsData();
        return parseFlags(set, flags);
    });
    if (flagsResult != LOAD_OK)
        flags = FlagsData();

    bool readable = true;
    for (const std::string* path : {&progressFile, &flagsFile}) {
        if ((path == &progressFile ? progressResult : flagsResult) != LOAD_UNREADABLE)
            continue;
        readable = false;
        std::string aside = TSaveFile::setAside(*path);
        if (aside.empty())
            pm->guardedPaths.push_back(*path);
        KZLog::warning(__LINE__, __FILE__, "The save %s of %s could not be read; kept as %s", path->c_str(),
                       name.c_str(), aside.empty() ? path->c_str() : aside.c_str());
    }
    if (!readable)
        alertPlayer("The saved game of " + name + " could not be read.\nIt has been kept safe, and " + name +
                    " goes on from a fresh start.");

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
    refreshPetUnlocks();
    return readable;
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
    if (advCount == 0)
        currAdv = 0;
    else if (currAdv == advCount)
        currAdv = advCount - 1;
    set.setInt("currAdvMapID", currAdv);
    // Records are keyed by their map id; one outside the maps could never be read back.
    auto writeRecords = [&](int32_t mode, const char* prefix, int32_t maps) {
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
    set.setInt("currSurMapID", profile->getCurrentMap(1));
    set.setInt("TotalSurMap", writeRecords(1, "mapSurID", PROFILE_SUR_MAPS));
    return pm->store(set, progressPath(profile->getName()), profile->getName());
}

bool SProfileMgr::saveUnlocks()
{
    SPlayerProfile* profile = pm->current.get();
    if (!profile) {
        KZLog::warning(__LINE__, __FILE__, "No current profile to save");
        return false;
    }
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
    return pm->store(set, flagsPath(profile->getName()), profile->getName());
}

bool SProfileMgr::createProfile(const std::string& name)
{
    if (!isValidName(name)) {
        KZLog::warning(__LINE__, __FILE__, "A profile cannot be named \"%s\"", name.c_str());
        return false;
    }
    if (readList().find(name) >= 0) {
        KZLog::warning(__LINE__, __FILE__, "A profile named %s exists already", name.c_str());
        return false;
    }
    // The files come first: until the list names the profile, a crash leaves
    // no half-made player behind.
    KZPropertySet flags;
    fillNewFlags(flags);
    KZPropertySet progress;
    progress.setValue("playerName", name);
    progress.setInt("currAdvMapID", 0);
    progress.setInt("currSurMapID", 0);
    progress.setInt("TotalAdvMap", 0);
    progress.setInt("TotalSurMap", 0);
    std::erase(pm->guardedPaths, flagsPath(name));
    std::erase(pm->guardedPaths, progressPath(name));
    if (!pm->store(flags, flagsPath(name), name) || !pm->store(progress, progressPath(name), name))
        return false;
    return registerProfile(name);
}

bool SProfileMgr::registerProfile(const std::string& name)
{
    if (!isValidName(name)) {
        KZLog::warning(__LINE__, __FILE__, "A profile cannot be named \"%s\"", name.c_str());
        return false;
    }
    ProfileList list = readList();
    // A fresh object in place of a listed player would save over its progress.
    if (list.find(name) >= 0) {
        KZLog::warning(__LINE__, __FILE__, "A profile named %s exists already", name.c_str());
        return false;
    }
    list.names.push_back(name);
    list.selected = name;
    list.testVersion = 0;
    if (!writeList(list))
        return false;
    pm->current = std::make_unique<SPlayerProfile>(name);
    return true;
}

bool SProfileMgr::deleteProfile(const std::string& name)
{
    ProfileList list = readList();
    bool wasSelected = sameName(list.selected, name);
    std::erase_if(list.names, [&](const std::string& listed) { return sameName(listed, name); });
    if (wasSelected)
        list.selected = list.names.empty() ? std::string() : list.names.front();
    list.testVersion = 0;
    if (!writeList(list))
        return false;
    TSaveFile::remove(progressPath(name));
    TSaveFile::remove(flagsPath(name));
    std::erase(pm->guardedPaths, progressPath(name));
    std::erase(pm->guardedPaths, flagsPath(name));
    // A deleted player must not stay current: its next save would bring its files back.
    if (pm->current && sameName(pm->current->getName(), name)) {
        if (list.names.empty())
            pm->current.reset();
        else
            loadProfile(list.selected);
    }
    return true;
}

bool SProfileMgr::setSelectedName(const std::string& name)
{
    ProfileList list = readList();
    int listed = list.find(name);
    if (listed < 0) {
        KZLog::warning(__LINE__, __FILE__, "No profile named %s to select", name.c_str());
        return false;
    }
    list.selected = list.names[listed];
    return writeList(list);
}

std::string SProfileMgr::getProfileName(int32_t index)
{
    ProfileList list = readList();
    if (index < 0 || static_cast<size_t>(index) >= list.names.size())
        return {};
    return list.names[index];
}

int32_t SProfileMgr::getProfileCount()
{
    return static_cast<int32_t>(readList().names.size());
}

std::string SProfileMgr::getSelectedName()
{
    return readList().selected;
}

int32_t SProfileMgr::checkNewName(const std::string& name)
{
    if (!isValidName(name))
        return PROFILENAME_INVALID;
    ProfileList list = readList();
    if (list.names.empty())
        return PROFILENAME_FIRST;
    if (sameName(list.selected, name))
        return PROFILENAME_SELECTED;
    if (list.find(name) >= 0)
        return PROFILENAME_EXISTS;
    if (static_cast<int32_t>(list.names.size()) >= PROFILE_MAX_COUNT)
        return PROFILENAME_FULL;
    return PROFILENAME_ACCEPTED;
}

void SProfileMgr::checkTestVersion()
{
    if (readList().testVersion == 1)
        registerProfile(TEST_PROFILE_NAME);
}

SPlayerProfile* SProfileMgr::getCurrentProfile()
{
    return pm->current.get();
}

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

int32_t SProfileMgr::getAdvItemCount(int32_t map, int32_t kind)
{
    SPlayerProfile* profile = pm->current.get();
    if (!profile || kind < 0 || kind >= PROFILE_ITEM_KINDS || !profile->getAdvUnlockId(kind))
        return 0;
    if (map < 0 || map >= PROFILE_ADV_MAPS) {
        KZLog::warning(__LINE__, __FILE__, "No starting items for map %d", map);
        return 0;
    }
    KZPropertySet data(ADVITEM_PATH, "");
    return readItemCount(data, std::to_string(map) + "." + std::to_string(kind) + "item");
}
