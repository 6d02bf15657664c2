// The settings, the profile manager and both score tables started on
// damaged copies of a real save folder: each must start, name the damaged
// file, keep it on disk as it was, go on with what could still be read and
// write over nothing. And the start-up on save folders that cannot be used
// or hold what is not the game's.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kzlib/KZPropertySet.h"
#include "platform/FilePreferencesStore.h"
#include "platform/PlatformServices.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/TSaveKey.h"
#include "runeplay/core/gamemain.h"
#include "runeplay/progress/SHighScore.h"
#include "runeplay/progress/SMapHighScore.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/progress/TSaveAlerts.h"
#include "runeplay/progress/TSaveFolder.h"
#include "tests/runeplay/progress/ProfileTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/Unprivileged.h"

namespace fs = std::filesystem;

namespace
{

// Builds one master save folder per test, then starts the game's loading path on copies of it that
// have been damaged or made odd. For each start, the tests check the alerts, the error log, the
// copies kept aside and the bytes of every other file. A fixture store installed through
// PlatformServices, the global g_options pointing at the fixture's options, and
// TSaveAlerts::newGame before each start make up the state shared by all starts. Keys passed to
// the store are the save paths below with ":" appended. Other tests fork a child that is killed at
// each numbered store step. Some run as an unprivileged user, and some refuse renames, links,
// copies or writes, to cover folders and files that cannot be used.
const std::string LIST = "/save/profileMgr.kzs";
const std::string HIGHSCORE = "/save/highScore.kzs";
const std::string MAPSCORES = "/save/mapHighScore.kzs";
const std::string SETTINGS = "/save/options.kzs";
// The constructor writes these into the test file folder. The settings cases expect their
// sfxVolume of 1000 when the saved value of 300 cannot be read.
const char* const FIRST_RUN_SETTINGS = "fullScreen=0;\nsfxVolume=1000;\nmusicVolume=1000;\nencryptSaves=1;\n";
// buildMaster saves a result for maps 0 to 5, with scores 100 to 105 and words WORD0 to WORD5.
constexpr int32_t MAPS_PLAYED = 6;

// Reads the whole file in binary. A file that cannot be opened gives an empty string, because the
// stream yields no characters.
std::string bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    // The stream lives only for this statement, so the file is closed on return. trunc makes
    // shorter contents, such as a cut or an empty file, replace every old byte.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every file below the folder and its bytes.
std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    // Keys are paths relative to the folder, and directories are skipped. A folder put in place of
    // a file is therefore absent from the map, and comparing two maps shows changed or removed
    // files.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = bytesOf(entry.path());
    return files;
}

// The tests treat constructing these three as the game's load: alerts and salvage checks are read
// right after construction.
struct Managers {
    SProfileMgr profiles;
    SHighScore scores;
    SMapHighScore maps;
};

struct Case {
    const char* name;
    // The save damaged, and what is done to its file.
    std::string path;
    // Receives the damaged file's on-disk path, as mapped by the store from the case's key.
    std::function<void(const fs::path& file)> damage;
    // Empty when the file must read as sound; else a word the one alert holds.
    const char* alertNames;
    // Runs on the freshly started managers while they are still alive. It checks what was
    // recovered.
    std::function<void(Managers&)> salvaged;
};

class DamagedSaveFolderTest : public ::testing::Test
{
  protected:
    // Each test starts with a fresh alert game, encrypted saves and the first-run settings in the
    // test file folder.
    DamagedSaveFolderTest()
    {
        TSaveAlerts::newGame();
        options.setInt("encryptSaves", 1);
        g_options = &options;
        files.dir().write("save/options.kzs", FIRST_RUN_SETTINGS);
    }
    ~DamagedSaveFolderTest() override
    {
        // options is a member, so the global pointer would dangle after the fixture dies. The
        // installed store is dropped too, so the next test cannot reach this one's folder.
        g_options = nullptr;
        PlatformServices::setPreferences(nullptr);
    }

    FilePreferencesStore& useFolder(const fs::path& folder)
    {
        // Ownership passes to PlatformServices. The returned reference stays valid only until the
        // next useFolder call or the destructor replaces the store.
        auto store = std::make_unique<FilePreferencesStore>(folder);
        FilePreferencesStore& installed = *store;
        PlatformServices::setPreferences(std::move(store));
        return installed;
    }

    // Two players with every field saved, Ada selected, and both score
    // tables holding results, as a game leaves them.
    void buildMaster()
    {
        // Every save written below goes into the master folder.
        useFolder(master);
        KZPropertySet settings;
        settings.setInt("sfxVolume", 300);
        settings.setInt("encryptSaves", 1);
        // Only the master's settings hold sfxVolume 300. The settings cases use that to tell a
        // real read from the first-run 1000.
        ASSERT_TRUE(settings.save(SETTINGS, ""));
        ASSERT_TRUE(SHighScore::writeDefaultsIfMissing());
        ASSERT_TRUE(SMapHighScore::writeDefaultsIfMissing());
        Managers m;
        // Bo is created first and Ada second. createProfile makes the new player current, so Ada
        // ends up selected. The versions 5 and 9 stamp progress and flags so bothPlayersListed can
        // tell the players apart.
        for (const auto& [name, version] : {std::pair<const char*, int32_t>{"Bo", 5}, {"Ada", 9}}) {
            ASSERT_TRUE(m.profiles.createProfile(name));
            ProfileTest::SetProgress(*m.profiles.getCurrentProfile(), version);
            ProfileTest::SetFlags(*m.profiles.getCurrentProfile(), version);
            ASSERT_TRUE(m.profiles.saveProfile());
            ASSERT_TRUE(m.profiles.saveUnlocks());
        }
        // Taken after both players are saved. damageCases copies it, so buildMaster must run
        // before damageCases.
        adaExpected = ProfileTest::Describe(*m.profiles.getCurrentProfile());
        // A bare profile object named Ada is enough to credit score entries. It is not loaded from
        // the manager.
        SPlayerProfile player("Ada");
        for (int32_t map = 0; map < MAPS_PLAYED; ++map) {
            SMapProgress result;
            result.totalScore = 100 + map;
            result.longestWord = "WORD" + std::to_string(map);
            // Each map is credited as map id map, and the save is expected to return 1 for every
            // one of the six.
            player.setCurrentMapId(map, 0);
            ASSERT_EQ(m.maps.save(&player, &result, 0), 1);
        }
        SMapProgress best;
        best.totalScore = 9000;
        best.longestWord = "LANTERNS";
        // 9000 lands at index 0 of table 0. The garbled-table cases later expect to find it there.
        ASSERT_EQ(m.scores.addResult(&player, &best, 0), 0);
        ASSERT_EQ(m.scores.addLongestWord(&player, &best), 0);
        // Building the master must raise no alert, so every alert seen later comes from the
        // damage.
        ASSERT_TRUE(platform.alerts().shown().empty());
    }

    // Gives an empty string when no log exists, so callers can search it without checking first.
    std::string log() { return files.dir().exists("error.log") ? files.dir().read("error.log") : ""; }

    std::vector<Case> damageCases() const;
    fs::path damagedCopy(const Case& c, const std::string& name, std::string& damaged);
    static std::vector<std::string> keptAside(FilePreferencesStore& store, const Case& c);
    void startOnDamage(const Case& c, const std::string& name);

    // Starts as the game does: the settings, the first-run score files where
    // there are none, then the managers.
    std::unique_ptr<Managers> startGame()
    {
        // The return values are ignored. A start must go on even when a step reports trouble.
        GameLoadSettings(options);
        SHighScore::writeDefaultsIfMissing();
        SMapHighScore::writeDefaultsIfMissing();
        return std::make_unique<Managers>();
    }

    KZPropertySet options;
    TestPlatform platform;
    TestFS files;
    TempDir temp;
    // temp is declared before master, so it is constructed first. This member initializer depends
    // on temp.path() already being valid.
    fs::path master = temp.path() / "master";
    std::string adaExpected;
};

std::string cutTo(const std::string& bytes, double share)
{
    // Truncates toward zero. For example, 1000 bytes with share 0.6 keeps the first 600.
    return bytes.substr(0, static_cast<size_t>(static_cast<double>(bytes.size()) * share));
}

std::string garbleMiddle(std::string bytes, size_t count)
{
    // Changes up to count bytes starting at the middle and stops at the end. For 100 bytes and a
    // count of 40, bytes 50 to 89 change. b*7+13 is never congruent to b modulo 256, because 6b
    // would have to equal the odd 243, so every byte touched really changes.
    for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + count && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] * 7 + 13);
    return bytes;
}

std::string zeroStart(std::string bytes, size_t count)
{
    // The count is clamped to the size, so a file shorter than count becomes all NUL bytes.
    std::fill_n(bytes.begin(), std::min(count, bytes.size()), '\0');
    return bytes;
}

// The file as a store without its check wrote it.
std::string withoutCheck(const std::string& bytes)
{
    // Keeps what follows the first newline. With no newline, find gives npos and npos + 1 wraps to
    // 0, so the whole string comes back unchanged.
    return bytes.substr(bytes.find('\n') + 1);
}

// A player's file enciphered again with another key (a check of its own).
std::function<void(const fs::path&)> rekeyed(const std::string& key)
{
    return [key](const fs::path& file) {
        // Each line of the entry's text is decoded with the game's own key. It is then
        // re-enciphered with key, or left plain when key is empty, and encodeFile adds a fresh
        // check. The file is therefore sound as a file, and only its lines differ.
        PreferencesStore::Entry entry = FilePreferencesStore::decodeFile(bytesOf(file), file.string());
        std::string text;
        size_t start = 0;
        while (start < entry.text.size()) {
            size_t end = entry.text.find('\n', start);
            const std::string line = KZPropertySet::decodeLine(entry.text.substr(start, end - start), TSaveKey::get());
            text += (key.empty() ? line : KZPropertySet::encodeLine(line, key)) + "\n";
            start = end + 1;
        }
        writeBytes(file, FilePreferencesStore::encodeFile(text));
    };
}

void adaWhole(Managers& m, const std::string& expected)
{
    // An ASSERT failure returns from this helper only. The caller's remaining checks still run.
    ASSERT_TRUE(m.profiles.loadProfile("Ada"));
    EXPECT_EQ(ProfileTest::Describe(*m.profiles.getCurrentProfile()), expected);
}

void bothPlayersListed(Managers& m)
{
    // The list must still hold exactly the two master players.
    EXPECT_EQ(m.profiles.getProfileCount(), 2);
    // checkNewName shows whether a name is listed. Ada's expected answer depends on whether the
    // salvaged list kept her as the selection.
    EXPECT_EQ(m.profiles.checkNewName("Ada"),
              m.profiles.getSelectedName() == "Ada" ? PROFILENAME_SELECTED : PROFILENAME_EXISTS);
    EXPECT_NE(m.profiles.checkNewName("Bo"), PROFILENAME_ACCEPTED);
    // Bo's progress and flags carry version 5 and Ada's progress carries 9. After this helper
    // returns, Ada is the current profile again.
    ASSERT_TRUE(m.profiles.loadProfile("Bo"));
    EXPECT_EQ(ProfileTest::ProgressVersion(*m.profiles.getCurrentProfile()), 5);
    EXPECT_EQ(ProfileTest::FlagsVersion(*m.profiles.getCurrentProfile()), 5);
    ASSERT_TRUE(m.profiles.loadProfile("Ada"));
    EXPECT_EQ(ProfileTest::ProgressVersion(*m.profiles.getCurrentProfile()), 9);
}

// The damaged saves of a folder built by buildMaster, each with what must
// still be read after the start.
std::vector<Case> DamagedSaveFolderTest::damageCases() const
{
    const std::string adaProgress = SProfileMgr::progressPath("Ada");
    const std::string adaFlags = SProfileMgr::flagsPath("Ada");
    // Copied out of the fixture so the lambdas capture the value, not this.
    const std::string expected = adaExpected;
    // Replaces the save with an empty directory of the same name, so the read fails on the kind of
    // entry rather than on its bytes.
    auto makeFolder = [](const fs::path& file) {
        fs::remove(file);
        fs::create_directories(file);
    };
    return {
        {"a progress file cut short", adaProgress, [](const fs::path& f) { writeBytes(f, cutTo(bytesOf(f), 0.6)); },
         "Ada",
         [](Managers& m) {
             const SPlayerProfile* ada = m.profiles.getCurrentProfile();
             // A cut at 60% keeps the start of the file, so the version held in the first record
             // is still read.
             EXPECT_EQ(ProfileTest::ProgressVersion(*ada), 9) << "the first record lies before the cut";
             EXPECT_EQ(ProfileTest::FlagsVersion(*ada), 9);
         }},
        {"a progress file garbled in the middle", adaProgress,
         [](const fs::path& f) { writeBytes(f, garbleMiddle(bytesOf(f), 40)); }, "Ada",
         [](Managers& m) {
             const SPlayerProfile* ada = m.profiles.getCurrentProfile();
             EXPECT_EQ(ProfileTest::ProgressVersion(*ada), 9);
             // At least one map record from before the garbled middle is expected to survive.
             EXPECT_GE(ada->getMapRecordCount(0), 1);
             EXPECT_EQ(ProfileTest::FlagsVersion(*ada), 9);
         }},
        {"a byte flipped in the list's name line", LIST,
         [](const fs::path& f) {
             std::string bytes = bytesOf(f);
             // Offset 6 of "0Name=Bo" is the B, so the listed name becomes "Co" on disk and the
             // file no longer matches its check. The salvage must still list both players.
             bytes[bytes.find("0Name=Bo") + 6] = 'C';
             writeBytes(f, bytes);
         },
         "list of players",
         [](Managers& m) {
             EXPECT_EQ(m.profiles.getSelectedName(), "Ada");
             bothPlayersListed(m);
         }},
        {"a folder in place of the list", LIST, makeFolder, "list of players", bothPlayersListed},
        {"a folder in place of a progress file", adaProgress, makeFolder, "Ada",
         [](Managers& m) {
             const SPlayerProfile* ada = m.profiles.getCurrentProfile();
             // Ada's progress cannot be read at all, so she has no map records. Her flags file is
             // read on its own.
             EXPECT_EQ(ada->getMapRecordCount(0), 0);
             EXPECT_EQ(ProfileTest::FlagsVersion(*ada), 9) << "the flags file is whole";
         }},
        {"an empty flags file", adaFlags, [](const fs::path& f) { writeBytes(f, ""); }, "Ada",
         [](Managers& m) { EXPECT_EQ(ProfileTest::ProgressVersion(*m.profiles.getCurrentProfile()), 9); }},
        {"an empty high-score file", HIGHSCORE, [](const fs::path& f) { writeBytes(f, ""); }, "high-score",
         [](Managers& m) {
             // Nothing left of them: the first-run tables.
             EXPECT_EQ(m.scores.getEntry(0, 0).score, 2000);
             EXPECT_EQ(m.scores.getEntry(0, 0).profileName, "KelzoPlay");
             // The first-run high-score table for index 0 reports 5 entries.
             EXPECT_EQ(m.scores.loadTotals(0), 5);
             EXPECT_EQ(m.maps.getEntry(0, 0)->score, 100);
         }},
        {"a high-score file garbled in the middle", HIGHSCORE,
         [](const fs::path& f) { writeBytes(f, garbleMiddle(bytesOf(f), 40)); }, "high-score",
         [](Managers& m) {
             // garbleMiddle leaves the first half of the file, which holds the top entry,
             // untouched.
             EXPECT_EQ(m.scores.getEntry(0, 0).score, 9000) << "the first entries lie before the damage";
             EXPECT_EQ(m.scores.getEntry(0, 0).profileName, "Ada");
         }},
        {"map scores garbled in the middle", MAPSCORES,
         [](const fs::path& f) { writeBytes(f, garbleMiddle(bytesOf(f), 40)); }, "best scores of the maps",
         [](Managers& m) {
             // The map 0 best of 100 by Ada comes from buildMaster's first saved map result.
             EXPECT_EQ(m.maps.getEntry(0, 0)->score, 100);
             EXPECT_EQ(m.maps.getEntry(0, 0)->profileName, "Ada");
         }},
        {"a progress file of an unknown cipher key", adaProgress, rekeyed("qwerty"), "Ada",
         [](Managers& m) {
             const SPlayerProfile* ada = m.profiles.getCurrentProfile();
             EXPECT_EQ(ada->getMapRecordCount(0), 0);
             EXPECT_EQ(ProfileTest::FlagsVersion(*ada), 9);
         }},
        {"a progress file of the other cipher key", adaProgress, rekeyed(""), "",
         [expected](Managers& m) { adaWhole(m, expected); }},
        {"an old progress file without the check", adaProgress,
         [](const fs::path& f) { writeBytes(f, withoutCheck(bytesOf(f))); }, "",
         [expected](Managers& m) { adaWhole(m, expected); }},
        {"an old high-score file without the check", HIGHSCORE,
         [](const fs::path& f) { writeBytes(f, withoutCheck(bytesOf(f))); }, "",
         [](Managers& m) { EXPECT_EQ(m.scores.getLongWordEntry(0).longestWord, "LANTERNS"); }},
        {"zeros over the high-score file's check line", HIGHSCORE,
         [](const fs::path& f) { writeBytes(f, zeroStart(bytesOf(f), 70)); }, "high-score",
         [](Managers& m) {
             // The first entry lost its word with the check line: it is
             // dropped, and the next one moves up, never shown blank.
             EXPECT_EQ(m.scores.getEntry(0, 0).score, 2000);
             EXPECT_EQ(m.scores.getEntry(0, 0).profileName, "KelzoPlay");
             EXPECT_EQ(m.scores.getLongWordEntry(0).longestWord, "LANTERNS");
         }},
        {"zeros over a progress file's check line", adaProgress,
         [](const fs::path& f) { writeBytes(f, zeroStart(bytesOf(f), 70)); }, "Ada",
         [](Managers& m) { EXPECT_EQ(ProfileTest::FlagsVersion(*m.profiles.getCurrentProfile()), 9); }},
        {"an old progress file garbled in the middle", adaProgress,
         [](const fs::path& f) { writeBytes(f, garbleMiddle(withoutCheck(bytesOf(f)), 40)); }, "Ada",
         [](Managers& m) {
             const SPlayerProfile* ada = m.profiles.getCurrentProfile();
             EXPECT_EQ(ProfileTest::ProgressVersion(*ada), 9);
             EXPECT_GE(ada->getMapRecordCount(0), 1);
             EXPECT_EQ(ProfileTest::FlagsVersion(*ada), 9);
         }},
        {"an old settings file garbled in the middle", SETTINGS,
         [](const fs::path& f) { writeBytes(f, garbleMiddle(withoutCheck(bytesOf(f)), 10)); }, "settings",
         [this](Managers&) { EXPECT_EQ(options.getInt("sfxVolume"), 1000) << "the first-run settings"; }},
        {"zeros over the settings' check line", SETTINGS,
         [](const fs::path& f) { writeBytes(f, zeroStart(bytesOf(f), 50)); }, "settings",
         [this](Managers&) { EXPECT_EQ(options.getInt("sfxVolume"), 1000) << "the first-run settings"; }},
        {"an old settings file without the check", SETTINGS,
         [](const fs::path& f) { writeBytes(f, withoutCheck(bytesOf(f))); }, "",
         [this, expected](Managers& m) {
             // The check-less settings still give the master's 300. No alert is raised and Ada
             // stays whole.
             EXPECT_EQ(options.getInt("sfxVolume"), 300);
             adaWhole(m, expected);
         }},
        {"an old high-score file garbled in the middle", HIGHSCORE,
         [](const fs::path& f) { writeBytes(f, garbleMiddle(withoutCheck(bytesOf(f)), 40)); }, "high-score",
         [](Managers& m) {
             EXPECT_EQ(m.scores.getEntry(0, 0).score, 9000);
             EXPECT_EQ(m.scores.getEntry(0, 0).profileName, "Ada");
         }},
    };
}

// A copy of the master folder with the case's damage done: the damaged
// file, and its bytes (empty for a folder).
fs::path DamagedSaveFolderTest::damagedCopy(const Case& c, const std::string& name, std::string& damaged)
{
    // Each case gets its own folder name. fs::copy would throw on an existing file of the same
    // name.
    const fs::path folder = temp.path() / name;
    fs::copy(master, folder, fs::copy_options::recursive);
    const fs::path file = FilePreferencesStore(folder).pathForKey(c.path + ":");
    c.damage(file);
    // For a folder there are no bytes to compare, and the aside check only tests that a directory
    // was moved.
    damaged = fs::is_directory(file) ? std::string() : bytesOf(file);
    return file;
}

// The copies of the case's save kept aside in the folder.
std::vector<std::string> DamagedSaveFolderTest::keptAside(FilePreferencesStore& store, const Case& c)
{
    std::vector<std::string> kept;
    // rfind with position 0 is a prefix test. Only keys starting with the case's path followed by
    // ".unreadable-" count as kept copies.
    for (const std::string& key : store.keys())
        if (key.rfind(c.path + ".unreadable-", 0) == 0)
            kept.push_back(key);
    return kept;
}

// Starts on a copy of the master folder with the case's damage: the game
// starts, says it once, keeps the damaged file aside as it was, writes over
// nothing else and starts again without a word.
void DamagedSaveFolderTest::startOnDamage(const Case& c, const std::string& name)
{
    std::string damaged;
    const fs::path file = damagedCopy(c, name, damaged);
    const fs::path folder = temp.path() / name;
    // The managers read this copy through the installed store, and the returned store is used to
    // find the kept copies afterwards.
    FilePreferencesStore& store = useFolder(folder);
    // Recorded before the start, because the repair moves the damaged entry away from this path.
    const bool dir = fs::is_directory(file);
    // Taken after the damage, so the damaged file's bytes are in the map too.
    const std::map<std::string, std::string> before = snapshot(folder);
    const std::string damagedName = fs::relative(file, folder).string();
    // Alerts, the alert game and the error log are reset, so the checks below see only what this
    // start produced.
    platform.alerts().clear();
    TSaveAlerts::newGame();
    if (files.dir().exists("error.log"))
        fs::remove(files.dir().path() / "error.log");

    {
        // Scoped so the managers are destroyed before the folder is inspected.
        std::unique_ptr<Managers> m = startGame();
        ASSERT_NE(m->profiles.getCurrentProfile(), nullptr);
        c.salvaged(*m);
    }

    const std::vector<std::string> kept = keptAside(store, c);
    // The case expects damage exactly when alertNames is not empty, tested on its first character.
    const bool expectDamage = *c.alertNames != '\0';
    if (expectDamage) {
        ASSERT_EQ(platform.alerts().shown().size(), 1u);
        EXPECT_NE(platform.alerts().shown()[0].text.find(c.alertNames), std::string::npos)
            << platform.alerts().shown()[0].text;
        EXPECT_NE(log().find(c.path), std::string::npos) << log();
        ASSERT_EQ(kept.size(), 1u);
        // The key of the single kept copy maps to its on-disk path, which is compared with the
        // damaged bytes saved before the start.
        const fs::path aside = store.pathForKey(kept[0]);
        if (dir)
            EXPECT_TRUE(fs::is_directory(aside));
        else
            EXPECT_EQ(bytesOf(aside), damaged) << "the damaged original is kept as it was";
    } else {
        EXPECT_TRUE(platform.alerts().shown().empty());
        EXPECT_TRUE(kept.empty());
    }
    // Nothing else was written over: every other file is as it was.
    const std::map<std::string, std::string> after = snapshot(folder);
    for (const auto& [other, bytes] : before) {
        // The damaged file is skipped only when damage is expected, since the repair replaces it.
        // A save that reads as sound, such as an old check-less file, must stay byte for byte as
        // it was.
        if (other == damagedName && expectDamage)
            continue;
        // New files, such as the kept copy, are not checked here, because the loop only walks the
        // files present before the start.
        ASSERT_TRUE(after.count(other)) << other;
        EXPECT_EQ(after.at(other), bytes) << other;
    }
    // Starting again finds everything sound.
    platform.alerts().clear();
    // The second start must see a repaired folder, so no alert is allowed.
    TSaveAlerts::newGame();
    {
        std::unique_ptr<Managers> again = startGame();
        EXPECT_NE(again->profiles.getCurrentProfile(), nullptr);
    }
    EXPECT_TRUE(platform.alerts().shown().empty());
}

TEST_F(DamagedSaveFolderTest, ManagersStartNameTheFileKeepItAndGoOnWithWhatCouldBeRead)
{
    buildMaster();
    int number = 0;
    for (const Case& c : damageCases()) {
        SCOPED_TRACE(c.name);
        // The counter gives each case its own copy of the master folder.
        startOnDamage(c, "case" + std::to_string(number++));
    }
}

// A start killed before any one step of its repairs that makes a write
// lasting or visible (each flush, rename and link, in turn): the next start
// finds the damaged save and repairs it again, or finds its repair, and
// keeps one copy of the damaged file aside; the save's own name never
// holds nothing.
TEST_F(DamagedSaveFolderTest, AStartKilledAtAnyStepOfARepairLosesNothing)
{
    buildMaster();
    // These names must match Case names exactly. A name that matches nothing is skipped silently.
    const std::set<std::string> rows{"a progress file cut short",
                                     "an empty flags file",
                                     "a byte flipped in the list's name line",
                                     "a high-score file garbled in the middle",
                                     "map scores garbled in the middle",
                                     "zeros over the settings' check line"};
    int number = 0;
    for (const Case& c : damageCases()) {
        if (!rows.count(c.name))
            continue;
        SCOPED_TRACE(c.name);
        bool finished = false;
        // Step n kills the child just before the store's nth step. When the child instead exits 0,
        // its start took fewer than n steps, so every earlier kill point has been tried and the
        // loop ends. It gives up at step 200.
        for (int step = 1; !finished && step < 200; ++step) {
            SCOPED_TRACE("killed before step " + std::to_string(step));
            // A row of its own: a failed check ends this row only.
            [&] {
                const std::string name = "kill" + std::to_string(number++);
                std::string damaged;
                const fs::path file = damagedCopy(c, name, damaged);
                const fs::path folder = temp.path() / name;
                const pid_t child = fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    // The child opens its own store with the step hook. The parent's installed
                    // store does not see the hook.
                    auto store = std::make_unique<FilePreferencesStore>(folder);
                    int steps = 0;
                    store->onStepForTesting([&](FilePreferencesStore::Step) {
                        if (++steps == step)
                            raise(SIGKILL);
                    });
                    TSaveAlerts::newGame();
                    // The child goes through the full open-then-start path, the same one the
                    // parent retries below.
                    TSaveFolder::open(std::move(store), false);
                    startGame();
                    // _exit skips the test framework's teardown and atexit handlers in the forked
                    // copy.
                    _exit(0);
                }
                const int code = FinishChild(child, 60);
                // Any result other than a clean exit (0) or -1 fails the row. Only 0 ends the
                // loop.
                ASSERT_TRUE(code == 0 || code == -1) << code;
                finished = code == 0;

                platform.alerts().clear();
                TSaveAlerts::newGame();
                testing::internal::CaptureStderr();
                // Whatever the child left half done, the next start must open the folder for play
                // and print nothing to stderr.
                ASSERT_EQ(TSaveFolder::open(folder, false), TSaveFolder::RESULT_PLAY);
                EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
                // A second store on the same folder, used only to inspect the result.
                FilePreferencesStore store(folder);
                {
                    std::unique_ptr<Managers> m = startGame();
                    ASSERT_NE(m->profiles.getCurrentProfile(), nullptr);
                    c.salvaged(*m);
                }
                // Whether the start repaired the save or found an earlier repair, the save's own
                // key must read as whole.
                EXPECT_EQ(store.inspect(c.path + ":").state, PreferencesStore::Entry::State::Whole);
                const std::vector<std::string> kept = keptAside(store, c);
                // Exactly one kept copy must exist, even if a repair ran twice across a kill.
                ASSERT_EQ(kept.size(), 1u);
                EXPECT_EQ(bytesOf(store.pathForKey(kept[0])), damaged);
                // Any leftover temporary name from an interrupted write counts as a failure, in
                // the folder or below it.
                for (const auto& entry : fs::recursive_directory_iterator(folder))
                    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos)
                        << entry.path() << ": a cut-short write is cleared away";
            }();
        }
        EXPECT_TRUE(finished) << "a start runs to its end";
    }
}

// Start-up on a save folder that cannot be used, or that holds what is not
// the game's: the game starts and plays, says what is wrong once, and
// deletes nothing that is not its own.
TEST_F(DamagedSaveFolderTest, StartUpOnAnOddSaveFolderSaysItOnceAndTouchesNothingNotItsOwn)
{
    buildMaster();
    const std::string adaProgressKey = SProfileMgr::progressPath("Ada") + ":";
    const std::string expected = adaExpected;
    // The name of the lock file inside the save folder. It is used to replace, find and check that
    // file.
    const fs::path lockName = FilePreferencesStore::LOCK_FILE_NAME;
    struct FolderCase {
        const char* name;
        std::function<void(const fs::path& folder)> prepare;
        // Passed to refuseForTesting before the folder is opened.
        FilePreferencesStore::Refusals refused;
        // Empty when nothing is said; else what the one alert says.
        const char* said;
        // Receives the folder path and the started managers once the folder is open.
        std::function<void(const fs::path& folder, Managers&)> check;
    };
    const FolderCase cases[] = {
        {"a plain file as the save folder",
         [](const fs::path& f) { writeBytes(f, "not a folder"); },
         {},
         "Your progress cannot be saved: the save folder ",
         [](const fs::path& f, Managers& m) {
             // The game plays: the first-run tables, and a new player.
             EXPECT_EQ(m.scores.getEntry(0, 0).profileName, "KelzoPlay");
             // A new player can still be made and selected, even though nothing can be stored.
             EXPECT_TRUE(m.profiles.createProfile("Cy"));
             EXPECT_EQ(m.profiles.getSelectedName(), "Cy");
             // The plain file at the folder's path is left with its own bytes.
             EXPECT_EQ(bytesOf(f), "not a folder");
         }},
        {"a lock file that is a folder",
         [&](const fs::path& f) {
             // The lock is replaced by a folder with content, so a kept copy can be told apart by
             // the "inside" entry it still holds.
             fs::remove(f / lockName);
             fs::create_directories(f / lockName / "inside");
         },
         {},
         "",
         [&](const fs::path& f, Managers& m) {
             adaWhole(m, expected);
             // After opening, a real lock file stands in its place.
             EXPECT_TRUE(fs::is_regular_file(f / lockName));
             bool kept = false;
             for (const auto& entry : fs::directory_iterator(f))
                 kept = kept || (entry.path().filename().string().rfind(lockName.string() + ".unreadable-", 0) == 0 &&
                                 fs::is_directory(entry.path() / "inside"));
             EXPECT_TRUE(kept);
             // The lock is held by this game, so a second claim on the folder reports it as in
             // use.
             EXPECT_EQ(FilePreferencesStore(f).claimFolder(), FilePreferencesStore::Claim::InUse);
             EXPECT_NE(log().find("The lock file " + (f / lockName).string() + " was no file"), std::string::npos)
                 << log();
         }},
        {"a user's *.tmp.* files beside the saves",
         [&](const fs::path& f) {
             // User files with ".tmp." in their names, in the folder and below it, must survive
             // the start.
             writeBytes(f / "notes.tmp.txt", "mine");
             fs::create_directories(f / "mystuff");
             writeBytes(f / "mystuff" / "report.tmp.2024", "mine too");
             // Only a leftover named after a save's own file and ".tmp." is the store's own and
             // may be cleared.
             writeBytes(FilePreferencesStore(f).pathForKey(adaProgressKey).string() + ".tmp.Ab12Cd", "half a save");
         },
         {},
         "",
         [&](const fs::path& f, Managers& m) {
             adaWhole(m, expected);
             EXPECT_EQ(bytesOf(f / "notes.tmp.txt"), "mine");
             EXPECT_EQ(bytesOf(f / "mystuff" / "report.tmp.2024"), "mine too");
             EXPECT_FALSE(fs::exists(FilePreferencesStore(f).pathForKey(adaProgressKey).string() + ".tmp.Ab12Cd"));
         }},
        {"a lock that cannot be taken",
         [](const fs::path&) {},
         {false, false, false, true},
         "would not be noticed: the lock file ",
         [&](const fs::path&, Managers& m) {
             adaWhole(m, expected);
             // Even without the lock, saving works as usual.
             EXPECT_TRUE(m.profiles.saveProfile()) << "the game saves as usual";
         }},
    };
    int number = 0;
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A row of its own: a failed check ends this row only.
        [&] {
            const fs::path folder = temp.path() / ("folder" + std::to_string(number++));
            // The plain-file case must not copy the master, so prepare can write a file where the
            // folder would be.
            if (std::string(c.name) != "a plain file as the save folder")
                fs::copy(master, folder, fs::copy_options::recursive);
            c.prepare(folder);
            platform.alerts().clear();
            TSaveAlerts::newGame();
            // The refusals are set on this store before it is handed to TSaveFolder::open.
            auto store = std::make_unique<FilePreferencesStore>(folder);
            store->refuseForTesting(c.refused);
            testing::internal::CaptureStderr();
            const TSaveFolder::Result result = TSaveFolder::open(std::move(store), true);
            const std::string stderrText = testing::internal::GetCapturedStderr();
            ASSERT_EQ(result, TSaveFolder::RESULT_PLAY);
            if (*c.said) {
                ASSERT_EQ(platform.alerts().shown().size(), 1u);
                const std::string told = platform.alerts().shown()[0].text;
                EXPECT_NE(told.find(c.said), std::string::npos) << told;
                EXPECT_NE(told.find(folder.string()), std::string::npos) << told;
                // Whatever alert is shown must also appear word for word on stderr.
                EXPECT_NE(stderrText.find(told), std::string::npos) << stderrText;
            } else {
                EXPECT_TRUE(platform.alerts().shown().empty());
                EXPECT_EQ(stderrText, "");
            }
            std::unique_ptr<Managers> m = startGame();
            c.check(folder, *m);
            // Starting the managers must not add a second alert.
            EXPECT_EQ(platform.alerts().shown().size(), *c.said ? 1u : 0u) << "said once";
        }();
    }
}

// A folder the player may not enter: said once, and the game plays on.
// Run as a user without privileges: root enters every folder.
TEST_F(DamagedSaveFolderTest, AFolderThatCannotBeEnteredIsSaidOnceAndTheGamePlaysOn)
{
    buildMaster();
    // Ownership lets the unprivileged child reach the temp tree and write the error log.
    GiveToUnprivileged(temp.path());
    GiveToUnprivileged(files.dir().path());
    // With mode 0 the master folder cannot be entered by the unprivileged user, who the test
    // assumes is not root.
    ASSERT_EQ(chmod(master.c_str(), 0), 0);
    // The body runs as the unprivileged user with a time limit of 120. Its result must be 0 for
    // the test to pass.
    EXPECT_EQ(RunUnprivileged(
                  [&] {
                      ASSERT_EQ(TSaveFolder::open(master, true), TSaveFolder::RESULT_PLAY);
                      ASSERT_EQ(platform.alerts().shown().size(), 1u);
                      EXPECT_NE(platform.alerts().shown()[0].text.find("the save folder " + master.string() +
                                                                       " cannot be entered"),
                                std::string::npos)
                          << platform.alerts().shown()[0].text;
                      std::unique_ptr<Managers> m = startGame();
                      EXPECT_TRUE(m->profiles.createProfile("Cy"));
                      EXPECT_EQ(platform.alerts().shown().size(), 1u);
                  },
                  120),
              0);
    // The mode is restored so the master can be read below and removed with the temp folder.
    chmod(master.c_str(), 0755);
    // Cy was created in the child, but no progress file for Cy may exist.
    EXPECT_EQ(FilePreferencesStore(master).read(SProfileMgr::progressPath("Cy") + ":"), std::nullopt)
        << "nothing was saved there";
}

// A folder that can be read but not written, empty or holding saves (its
// lock file writable, as a restore can leave it): said once at start, its
// saves read, and a new player made and played for this game, all without
// a change in the folder. Run as a user without privileges.
TEST_F(DamagedSaveFolderTest, AFolderThatCannotBeWrittenTakesANewPlayerForThisGame)
{
    buildMaster();
    const std::string expected = adaExpected;
    const struct {
        const char* name;
        bool saves;
    } cases[] = {{"an empty folder", false}, {"a folder of saves, its lock file writable", true}};
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A row of its own: a failed check ends this row only.
        [&] {
            const fs::path folder = temp.path() / ("readonly" + std::to_string(number++));
            if (c.saves) {
                fs::copy(master, folder, fs::copy_options::recursive);
                // An empty lock file is written while the folder is still writable.
                std::ofstream(folder / FilePreferencesStore::LOCK_FILE_NAME) << "";
            } else {
                fs::create_directories(folder);
            }
            GiveToUnprivileged(temp.path());
            GiveToUnprivileged(files.dir().path());
            if (c.saves)
                chmod((folder / FilePreferencesStore::LOCK_FILE_NAME).c_str(), 0666);
            // Mode 0555 lets the folder be listed and read, but no entry can be created, renamed
            // or removed in it.
            ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
            // Taken as the test's own user before the run. The folder must be byte for byte the
            // same afterwards.
            const std::map<std::string, std::string> before = snapshot(folder);
            platform.alerts().clear();
            TSaveAlerts::newGame();
            EXPECT_EQ(RunUnprivileged(
                          [&] {
                              testing::internal::CaptureStderr();
                              const TSaveFolder::Result result = TSaveFolder::open(folder, true);
                              // stderr is captured only to keep it off the test output. Its text
                              // is not checked.
                              testing::internal::GetCapturedStderr();
                              ASSERT_EQ(result, TSaveFolder::RESULT_PLAY);
                              ASSERT_EQ(platform.alerts().shown().size(), 1u);
                              const std::string told = platform.alerts().shown()[0].text;
                              EXPECT_NE(told.find("cannot be saved: nothing can be written in the save folder " +
                                                  folder.string()),
                                        std::string::npos)
                                  << told;
                              std::unique_ptr<Managers> m = startGame();
                              if (c.saves)
                                  adaWhole(*m, expected);
                              ASSERT_TRUE(m->profiles.createProfile("Cy"));
                              EXPECT_EQ(m->profiles.getSelectedName(), "Cy");
                              ASSERT_TRUE(m->profiles.loadProfile("Cy"));
                              SMapProgress played;
                              played.totalScore = 321;
                              // The map score is accepted for this game even though the folder
                              // cannot be written.
                              EXPECT_EQ(m->maps.save(m->profiles.getCurrentProfile(), &played, 0), 1);
                              EXPECT_TRUE(m->profiles.saveProfile());
                              EXPECT_EQ(platform.alerts().shown().size(), 1u) << "said once";
                          },
                          120),
                      0);
            // Writable again, so the snapshot and the later cleanup can enter it.
            chmod(folder.c_str(), 0755);
            EXPECT_EQ(snapshot(folder), before) << "nothing in the folder changed";
        }();
    }
}

// A damaged save that no way can set aside (the file system refuses the
// rename flag, links and copies) stays as it is and is never written over,
// and the player is told the truth: it is not saved in this game, and why.
TEST_F(DamagedSaveFolderTest, ADamagedSaveThatCannotBeKeptAsideIsNeverWrittenOverAndToldAsSuch)
{
    buildMaster();
    const struct {
        std::string path;
        const char* names;
        std::function<void(Managers&)> save;
    } cases[] = {
        {SProfileMgr::progressPath("Ada"), "Ada", [](Managers& m) { EXPECT_FALSE(m.profiles.saveProfile()); }},
        {HIGHSCORE, "high-score",
         [](Managers& m) {
             SPlayerProfile player("Ada");
             SMapProgress result;
             result.totalScore = 99999;
             // The score of 99999 enters the table held in memory, even though that table cannot
             // be saved.
             m.scores.addResult(&player, &result, 0);
             // The tables shown are those held, never counts re-read from
             // the file that could not be read.
             EXPECT_EQ(m.scores.getEntry(0, 0).score, 99999);
             // The totals come from the held table, which has at least two entries after the add.
             EXPECT_GE(m.scores.loadTotals(0), 2);
             EXPECT_GE(m.scores.getLongWordTotal(), 1);
             EXPECT_EQ(m.scores.getLongWordEntry(0).longestWord, "LANTERNS");
         }},
        {MAPSCORES, "best scores of the maps",
         [](Managers& m) {
             SPlayerProfile player("Ada");
             SMapProgress result;
             result.totalScore = 99999;
             m.maps.save(&player, &result, 0);
         }},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A row of its own: a failed check ends this row only.
        [&] {
            const fs::path folder = temp.path() / ("case" + std::to_string(number++));
            fs::copy(master, folder, fs::copy_options::recursive);
            FilePreferencesStore& store = useFolder(folder);
            // Renames with the flag, links and copies are refused, so the damaged save has no way
            // to be set aside.
            store.refuseForTesting({true, true, true, false});
            const fs::path file = store.pathForKey(c.path + ":");
            // The damage is done after the store is installed and before the managers are built,
            // so their loading sees it.
            const std::string damaged = garbleMiddle(bytesOf(file), 40);
            writeBytes(file, damaged);
            platform.alerts().clear();
            TSaveAlerts::newGame();
            {
                // The managers are built directly, without startGame, so the settings and default
                // tables are not rewritten.
                Managers m;
                c.save(m);
            }
            ASSERT_EQ(platform.alerts().shown().size(), 1u);
            const std::string told = platform.alerts().shown()[0].text;
            EXPECT_NE(told.find(c.names), std::string::npos) << told;
            // The alert must name the file it could not keep and the system's reason, and say the
            // save lives only in this game.
            EXPECT_NE(told.find("could not be set aside (could not keep " + file.string()), std::string::npos) << told;
            EXPECT_NE(told.find("Operation not permitted"), std::string::npos) << told;
            EXPECT_NE(told.find("saved in this game"), std::string::npos) << told;
            // The alert must never claim that the save was kept safe.
            EXPECT_EQ(told.find("kept safe"), std::string::npos) << told;
            // The damaged bytes are never written over.
            EXPECT_EQ(bytesOf(file), damaged);
            EXPECT_NE(log().find(c.path + " is not saved: its damaged"), std::string::npos) << log();
        }();
    }
}

// Saves that cannot be written are told once a game, whatever the number
// of files that failed: the settings', the profiles' and both score
// tables'. The log names each file once.
TEST_F(DamagedSaveFolderTest, SavesThatFailAreToldOnceAGame)
{
    // No useFolder call here, so the managers use the fixture platform's own preferences, whose
    // writes fail from the next line on.
    Managers m;
    ASSERT_TRUE(m.profiles.createProfile("Ada"));
    platform.preferences().failWrites(true);
    // The settings, saved from the options screen, are told like the others.
    EXPECT_FALSE(GameSaveSettings());
    ASSERT_EQ(platform.alerts().shown().size(), 1u);
    SPlayerProfile player("Ada");
    SMapProgress result;
    result.totalScore = 10;
    // Four rounds of every kind of save, each with a new score. None of them may add a second
    // alert.
    for (int i = 0; i < 4; ++i) {
        ++result.totalScore;
        m.profiles.saveProfile();
        m.profiles.saveUnlocks();
        m.scores.addResult(&player, &result, 0);
        m.scores.addLongestWord(&player, &result);
        m.maps.save(&player, &result, 0);
        GameSaveSettings();
    }
    ASSERT_EQ(platform.alerts().shown().size(), 1u);
    EXPECT_NE(platform.alerts().shown()[0].text.find("could not be saved"), std::string::npos)
        << platform.alerts().shown()[0].text;
    // One line a file, however often it failed.
    for (const std::string& path :
         {SProfileMgr::progressPath("Ada"), SProfileMgr::flagsPath("Ada"), HIGHSCORE, MAPSCORES, SETTINGS}) {
        size_t lines = 0;
        std::istringstream text(log());
        // Counts the lines that mention both "Could not save" and this path. Each of the five
        // files must be logged exactly once.
        for (std::string line; std::getline(text, line);)
            lines += line.find("Could not save") != std::string::npos && line.find(path) != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1u) << path << "\n" << log();
    }
}

} // namespace
