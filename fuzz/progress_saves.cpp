// Save texts of the player progress: the profile list, a progress file, a
// flags file, the high-score tables and the map scores, each fed to its
// loader. Nothing may crash, what the game saves it reads back, and a
// second save and load change nothing.
//
// Input: byte 0 chooses the file (value % 5); with bit 3 a player's file is
// read as plain text instead of enciphered; with bit 4 the text is the file
// itself in a real store folder (its check line, or none, and whatever
// damage), where a damaged file must be kept aside byte for byte. The text
// follows.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "kzlib/KZPropertySet.h"
#include "platform/FilePreferencesStore.h"
#include "platform/MemoryPreferencesStore.h"
#include "platform/PlatformServices.h"
#include "platform/ResourceFolder.h"
#include "platform/ScriptedAlertService.h"
#include "runeplay/core/TSaveKey.h"
#include "runeplay/progress/SHighScore.h"
#include "runeplay/progress/SMapHighScore.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "tests/runeplay/progress/ProfileTestSupport.h"

namespace
{

std::string g_folder;
MemoryPreferencesStore* g_store = nullptr;
ScriptedAlertService* g_alerts = nullptr;
// Set while the input is a file of a real store.
FilePreferencesStore* g_files = nullptr;

void removeFolder()
{
    std::filesystem::remove_all(g_folder);
}

bool setUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kzfuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    g_folder = pattern + "/";
    std::atexit(removeFolder);
    ResourceFolder::set(g_folder);
    auto alerts = std::make_unique<ScriptedAlertService>();
    g_alerts = alerts.get();
    PlatformServices::setAlerts(std::move(alerts));
    return true;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// A fresh store for each input: in memory, or a real folder.
void resetStore(bool files)
{
    g_alerts->clear();
    std::filesystem::remove(g_folder + "error.log");
    g_files = nullptr;
    if (files) {
        std::filesystem::remove_all(g_folder + "prefs");
        auto store = std::make_unique<FilePreferencesStore>(g_folder + "prefs");
        g_files = store.get();
        g_store = nullptr;
        PlatformServices::setPreferences(std::move(store));
        return;
    }
    auto store = std::make_unique<MemoryPreferencesStore>();
    g_store = store.get();
    PlatformServices::setPreferences(std::move(store));
}

// A value stored as the game stores it.
void storeValue(const std::string& path, const std::string& text)
{
    PlatformServices::preferences().write(path + ":", text);
}

// The bytes under test: a value of the memory store, or the file itself.
void placeInput(const std::string& path, const std::string& bytes)
{
    if (!g_files) {
        g_store->write(path + ":", bytes);
        return;
    }
    const std::filesystem::path file = g_files->pathForKey(path + ":");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A file of the real store that was damaged is still on disk, byte for
// byte, under a name of its own.
void checkKeptAside(const std::string& path, const std::string& bytes)
{
    if (!g_files || FilePreferencesStore::decodeFile(bytes, path).state != PreferencesStore::Entry::State::Damaged)
        return;
    bool kept = false;
    for (const std::string& key : g_files->keys()) {
        if (key.rfind(path + ".unreadable-", 0) != 0)
            continue;
        std::ifstream in(g_files->pathForKey(key), std::ios::binary);
        kept = kept || std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) == bytes;
    }
    check(kept);
}

void profileList(const std::string& text)
{
    placeInput("/save/profileMgr.kzs", text);
    SProfileMgr mgr;
    checkKeptAside("/save/profileMgr.kzs", text);
    int32_t count = mgr.getProfileCount();
    check(count >= 0 && count <= 64);
    for (int32_t i = 0; i < count; ++i)
        check(SProfileMgr::isValidName(mgr.getProfileName(i)));
    if (count > 0)
        check(mgr.getCurrentProfile() != nullptr);
    mgr.createProfile("Fuzz");
    if (count > 0)
        mgr.deleteProfile(mgr.getProfileName(0));
    check(mgr.getProfileCount() >= 0);
}

// A player file as the game finds it.
void playerFile(const std::string& text, bool flags, bool plain)
{
    storeValue("/save/profileMgr.kzs", "Total=1;\n0Name=Ada;\nSelectName=Ada;\n");
    std::string path = flags ? SProfileMgr::flagsPath("Ada") : SProfileMgr::progressPath("Ada");
    std::string stored;
    if (plain) {
        stored = text;
    } else {
        // Each line enciphered as the game stores it.
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            stored += KZPropertySet::encodeLine(line, TSaveKey::get()) + "\n";
            start = end == std::string::npos ? text.size() : end + 1;
        }
    }
    placeInput(path, g_files && !plain ? FilePreferencesStore::encodeFile(stored) : stored);
    SProfileMgr mgr;
    check(mgr.getCurrentProfile() != nullptr);
    if (plain)
        checkKeptAside(path, stored);
    // The first save may round the times; from then on a save and a load
    // change nothing, and what the game wrote it always reads.
    check(mgr.saveProfile() && mgr.saveUnlocks());
    check(mgr.loadProfile("Ada"));
    std::string saved = ProfileTest::Describe(*mgr.getCurrentProfile());
    check(mgr.saveProfile() && mgr.saveUnlocks());
    check(mgr.loadProfile("Ada"));
    check(ProfileTest::Describe(*mgr.getCurrentProfile()) == saved);
}

void highScores(const std::string& text)
{
    placeInput("/save/highScore.kzs", text);
    SHighScore scores;
    checkKeptAside("/save/highScore.kzs", text);
    check(scores.loadTotals(0) >= 0 && scores.loadTotals(0) <= HIGHSCORE_SLOTS);
    SPlayerProfile player("Ada");
    SMapProgress result;
    result.totalScore = 700;
    result.longestWord = "LANTERN";
    scores.addResult(&player, &result, 0);
    scores.addResult(&player, &result, 1);
    scores.addLongestWord(&player, &result);
    SHighScore again;
    for (int32_t table = 0; table < 2; ++table) {
        check(again.loadTotals(table) >= 1 && again.loadTotals(table) <= HIGHSCORE_SLOTS);
        for (int32_t slot = 0; slot < HIGHSCORE_SLOTS; ++slot)
            check(again.getEntry(slot, table) == scores.getEntry(slot, table));
    }
    for (int32_t slot = 0; slot < HIGHSCORE_SLOTS; ++slot)
        check(again.getLongWordEntry(slot) == scores.getLongWordEntry(slot));
}

void mapScores(const std::string& text)
{
    placeInput("/save/mapHighScore.kzs", text);
    SMapHighScore scores;
    checkKeptAside("/save/mapHighScore.kzs", text);
    SPlayerProfile player("Ada");
    player.setCurrentMapId(47, 0);
    SMapProgress result;
    result.totalScore = 700;
    scores.save(&player, &result, 0);
    SMapHighScore again;
    for (int32_t table = 0; table < 2; ++table) {
        for (int32_t map = 0; map < (table == 0 ? MAPHIGHSCORE_ADV_MAPS : MAPHIGHSCORE_SUR_MAPS); ++map)
            check(*again.getEntry(map, table) == *scores.getEntry(map, table));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = setUp();
    (void)ready;
    if (size < 1)
        return 0;
    resetStore((data[0] & 16) != 0);
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    bool plain = (data[0] & 8) != 0;
    switch (data[0] % 5) {
    case 0:
        profileList(text);
        break;
    case 1:
        playerFile(text, false, plain);
        break;
    case 2:
        playerFile(text, true, plain);
        break;
    case 3:
        highScores(text);
        break;
    default:
        mapScores(text);
        break;
    }
    return 0;
}
