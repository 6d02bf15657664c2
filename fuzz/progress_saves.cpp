// Save texts of the player progress: the profile list, a progress file, a
// flags file, the high-score tables and the map scores, each fed to its
// loader. Nothing may crash, what the game saves it reads back, and a
// second save and load change nothing.
//
// Input: byte 0 chooses the file (value % 5) and, with bit 3, whether a
// player's file is read as plain text instead of enciphered; the text follows.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "kzlib/KZPropertySet.h"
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
    auto store = std::make_unique<MemoryPreferencesStore>();
    g_store = store.get();
    PlatformServices::setPreferences(std::move(store));
    auto alerts = std::make_unique<ScriptedAlertService>();
    g_alerts = alerts.get();
    PlatformServices::setAlerts(std::move(alerts));
    return true;
}

void resetStore()
{
    std::map<std::string, std::string> values = g_store->values();
    for (const auto& entry : values)
        g_store->remove(entry.first);
    g_alerts->clear();
    std::filesystem::remove(g_folder + "error.log");
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void profileList(const std::string& text)
{
    g_store->write("/save/profileMgr.kzs:", text);
    SProfileMgr mgr;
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
    g_store->write("/save/profileMgr.kzs:", "Total=1;\n0Name=Ada;\nSelectName=Ada;\n");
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
    g_store->write(path + ":", stored);
    SProfileMgr mgr;
    check(mgr.getCurrentProfile() != nullptr);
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
    g_store->write("/save/highScore.kzs:", text);
    SHighScore scores;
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
    g_store->write("/save/mapHighScore.kzs:", text);
    SMapHighScore scores;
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
    resetStore();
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
