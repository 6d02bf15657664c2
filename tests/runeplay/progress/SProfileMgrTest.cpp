/*
 * Drives SProfileMgr through the test platform's preferences store and file folder. The tests
 * cover the player list, the enciphered per-player progress and flags files, the name rules,
 * recovery from damaged or missing saves, and the unlock tables read from data files. The fixture
 * turns encryption on through a local options set that g_options points at for the life of each
 * test. Helpers read stored text, count its lines and fill a profile with versioned values. Most
 * tests save through one manager and then build a second one to see what a later start loads.
 * Several tests swap in a FilePreferencesStore on a temporary folder to check real files on disk.
 */
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/progress/TSaveAlerts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "kzlib/KZPropertySet.h"
#include "platform/FilePreferencesStore.h"
#include "platform/PlatformServices.h"
#include "runeplay/core/TSaveKey.h"
#include "runeplay/core/gamemain.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "tests/runeplay/progress/ProfileTestSupport.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace fs = std::filesystem;

namespace
{

// The list is written as plain text even with encryptSaves on.
const char* const LIST = "/save/profileMgr.kzs";

class SProfileMgrTest : public ::testing::Test
{
  protected:
    // The manager reads encryptSaves through g_options, so tests change the setting on this
    // member; the destructor clears the pointer before options is destroyed.
    SProfileMgrTest()
    {
        TSaveAlerts::newGame();
        options.setInt("encryptSaves", 1);
        g_options = &options;
    }
    ~SProfileMgrTest() override { g_options = nullptr; }

    std::optional<std::string> stored(const std::string& path) { return platform.preferences().read(path + ":"); }
    void store(const std::string& path, const std::string& text) { platform.preferences().write(path + ":", text); }
    std::string log() { return files.dir().exists("error.log") ? files.dir().read("error.log") : ""; }
    // Lines of a stored text: one per key.
    size_t keyCount(const std::string& path)
    {
        std::string text = stored(path).value_or("");
        // Counting newlines also works on enciphered text: a fresh profile's enciphered progress
        // file still counts 5 lines.
        return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    // A profile with every field set, saved.
    void saveFull(SProfileMgr& mgr, int32_t version)
    {
        // The version seeds the values, so Describe and the version readers can tell one save from
        // another. An ASSERT that fails in this helper ends only the helper, not the calling test.
        SPlayerProfile* profile = mgr.getCurrentProfile();
        ProfileTest::SetProgress(*profile, version);
        ProfileTest::SetFlags(*profile, version);
        ASSERT_TRUE(mgr.saveProfile());
        ASSERT_TRUE(mgr.saveUnlocks());
    }

    KZPropertySet options;
    TestPlatform platform;
    TestFS files;
};

TEST_F(SProfileMgrTest, EmptyListLeavesNoProfileAndTakesAnyFirstName)
{
    SProfileMgr mgr;
    EXPECT_EQ(mgr.getCurrentProfile(), nullptr);
    EXPECT_EQ(mgr.getProfileCount(), 0);
    EXPECT_EQ(mgr.checkNewName("Pello"), PROFILENAME_FIRST);
    // Without a profile nothing is saved and nothing breaks.
    EXPECT_FALSE(mgr.saveProfile());
    EXPECT_FALSE(mgr.saveUnlocks());
    mgr.refreshPetUnlocks();
    EXPECT_EQ(mgr.getAdvItemCount(0, 0), 0);
    // None of the calls above wrote any preferences entry, not even the list.
    EXPECT_TRUE(platform.preferences().values().empty());
}

TEST_F(SProfileMgrTest, CreateListsSelectsAndWritesTwoFreshFiles)
{
    SProfileMgr mgr;
    // Each created profile becomes the current and selected one, so Bo, made last, is current.
    ASSERT_TRUE(mgr.createProfile("Ada"));
    ASSERT_TRUE(mgr.createProfile("Bo"));
    ASSERT_NE(mgr.getCurrentProfile(), nullptr);
    EXPECT_EQ(mgr.getCurrentProfile()->getName(), "Bo");

    // The list keys are Total, one indexed Name per profile, SelectName and testVersion.
    KZPropertySet list(LIST, "");
    EXPECT_EQ(list.getInt("Total"), 2);
    EXPECT_EQ(list.getString("0Name"), "Ada");
    EXPECT_EQ(list.getString("1Name"), "Bo");
    EXPECT_EQ(list.getString("SelectName"), "Bo");
    EXPECT_EQ(list.getInt("testVersion"), 0);
    EXPECT_NE(stored(LIST)->find("Total=2;"), std::string::npos) << "the list is plain";

    // The per-player files are enciphered with the save key.
    std::string progressPath = SProfileMgr::progressPath("Bo");
    // The key name does not appear in the stored text, yet the file reads back with TSaveKey, so
    // it is enciphered.
    EXPECT_EQ(stored(progressPath)->find("playerName"), std::string::npos);
    KZPropertySet progress(progressPath, TSaveKey::get());
    EXPECT_EQ(keyCount(progressPath), 5u);
    EXPECT_EQ(progress.getString("playerName"), "Bo");
    for (const char* key : {"currAdvMapID", "currSurMapID", "TotalAdvMap", "TotalSurMap"})
        EXPECT_EQ(progress.getInt(key), 0) << key;

    std::string flagsPath = SProfileMgr::flagsPath("Bo");
    KZPropertySet flags(flagsPath, TSaveKey::get());
    // A fresh profile has only readItemTip set above zero, so 92 lines show that zero-valued flags
    // are written too.
    EXPECT_EQ(keyCount(flagsPath), 92u);
    EXPECT_EQ(flags.getInt("readItemTip"), 1);
    for (const char* key : {"0.story", "6.story", "petUnlock.5", "50.itemTip", "advUnlockId.3", "petTypeUnlock.20",
                            "surFirstHelp", "advFirstHelp"})
        EXPECT_EQ(flags.getInt(key), 0) << key;
}

TEST_F(SProfileMgrTest, EncryptionOffWritesPlainPlayerFiles)
{
    // Turning encryptSaves off before the manager is built makes both player files readable
    // key=value lines.
    options.setInt("encryptSaves", 0);
    SProfileMgr mgr;
    EXPECT_EQ(mgr.getSaveKey(), "");
    ASSERT_TRUE(mgr.createProfile("Ada"));
    EXPECT_NE(stored(SProfileMgr::progressPath("Ada"))->find("playerName=Ada;"), std::string::npos);
    EXPECT_NE(stored(SProfileMgr::flagsPath("Ada"))->find("readItemTip=1;"), std::string::npos);
}

TEST_F(SProfileMgrTest, EveryFieldComesBackAfterSaveAndLoad)
{
    // Preferences are not cleared between rounds, so the second round's list also holds the first
    // round's profile.
    for (int encrypt : {1, 0}) {
        SCOPED_TRACE(encrypt);
        options.setInt("encryptSaves", encrypt);
        std::string expected;
        {
            // The scope ends the first manager before the second one loads, as a restart would.
            SProfileMgr mgr;
            std::string name = "Ada" + std::to_string(encrypt);
            ASSERT_TRUE(mgr.createProfile(name));
            saveFull(mgr, 1234 + encrypt);
            expected = ProfileTest::Describe(*mgr.getCurrentProfile());
        }
        // The list's selection brings back the profile saved above.
        SProfileMgr again;
        ASSERT_NE(again.getCurrentProfile(), nullptr);
        EXPECT_EQ(ProfileTest::Describe(*again.getCurrentProfile()), expected);
    }
    EXPECT_TRUE(platform.alerts().shown().empty());
}

// Keys are written by map id; a survival list that starts at map 1 must not
// come back as map 0.
TEST_F(SProfileMgrTest, RecordsComeBackUnderTheirMapIds)
{
    {
        SProfileMgr mgr;
        ASSERT_TRUE(mgr.createProfile("Ada"));
        SPlayerProfile* profile = mgr.getCurrentProfile();
        SMapProgress survival;
        survival.mapId = 1;
        survival.totalScore = 700;
        survival.surLevel = 4;
        survival.longestWord = "ISLAND";
        profile->addMapRecord(survival, 1);
        profile->setCurrentMapId(1, 1);
        ASSERT_TRUE(mgr.saveProfile());
    }
    SProfileMgr mgr;
    SPlayerProfile* profile = mgr.getCurrentProfile();
    ASSERT_EQ(profile->getMapRecordCount(1), 1);
    // Survival record index 0 holds map id 1, so the index and the map id differ.
    const SMapProgress* record = profile->getMapRecord(0, 1);
    EXPECT_EQ(record->mapId, 1);
    EXPECT_EQ(record->totalScore, 700);
    EXPECT_EQ(record->surLevel, 4);
    EXPECT_EQ(record->longestWord, "ISLAND");
    EXPECT_EQ(profile->getCurrentMap(1), 1);
}

TEST_F(SProfileMgrTest, SavedAdventureMapStaysWithinTheRecords)
{
    // For each case, the given number of records is added, the current map is set, and saved is
    // the value expected in the file. With 3 records, map 3 is saved as 2, the last record's
    // index; map 1 is kept; with no records, map 5 is saved as 0.
    const struct {
        int records;
        int current;
        int saved;
    } cases[] = {{3, 3, 2}, {3, 1, 1}, {0, 5, 0}};
    options.setInt("encryptSaves", 0);
    SProfileMgr mgr;
    ASSERT_TRUE(mgr.createProfile("Ada"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        // Reloading from the file recreated at the end of the previous case starts with no
        // records.
        mgr.loadProfile("Ada");
        SPlayerProfile* profile = mgr.getCurrentProfile();
        ASSERT_EQ(profile->getMapRecordCount(0), 0);
        for (int i = 0; i < c.records; ++i) {
            SMapProgress record;
            record.mapId = i;
            profile->addMapRecord(record, 0);
        }
        profile->setCurrentMapId(c.current, 0);
        ASSERT_TRUE(mgr.saveProfile());
        EXPECT_EQ(KZPropertySet(SProfileMgr::progressPath("Ada"), "").getInt("currAdvMapID"), c.saved);
        EXPECT_EQ(profile->getCurrentMap(0), c.current) << "memory keeps its value";
        // Back to no records for the next case.
        ASSERT_TRUE(mgr.deleteProfile("Ada"));
        ASSERT_TRUE(mgr.createProfile("Ada"));
    }
}

TEST_F(SProfileMgrTest, NewNameVerdicts)
{
    SProfileMgr mgr;
    for (const char* name : {"Ada", "Bo", "Cy", "Di"})
        ASSERT_TRUE(mgr.createProfile(name));
    // Four profiles leave room for a fifth, and once Ed is added the list is full.
    EXPECT_EQ(mgr.checkNewName("Ed"), PROFILENAME_ACCEPTED);
    ASSERT_TRUE(mgr.createProfile("Ed"));
    // Selection matches case-insensitively and reports the listed spelling.
    ASSERT_TRUE(mgr.setSelectedName("bo"));
    EXPECT_EQ(mgr.getSelectedName(), "Bo");

    // With the list full, listed names and invalid names still get their own verdicts; only the
    // new, valid Flo gets PROFILENAME_FULL. The selected name in any case gives SELECTED rather
    // than EXISTS.
    const struct {
        const char* name;
        int32_t verdict;
    } cases[] = {
        {"Flo", PROFILENAME_FULL},    {"Ada", PROFILENAME_EXISTS},       {"ADA", PROFILENAME_EXISTS},
        {"Bo", PROFILENAME_SELECTED}, {"bO", PROFILENAME_SELECTED},      {"", PROFILENAME_INVALID},
        {"a;b", PROFILENAME_INVALID}, {"tab\tbed", PROFILENAME_INVALID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mgr.checkNewName(c.name), c.verdict);
    }
    // The limit is the dialog's: registration itself takes a sixth.
    EXPECT_TRUE(mgr.registerProfile("Flo"));
    EXPECT_EQ(mgr.getProfileCount(), 6);
}

TEST_F(SProfileMgrTest, NamesThatDifferOnlyInCaseAreOneProfile)
{
    SProfileMgr mgr;
    ASSERT_TRUE(mgr.createProfile("Pello"));
    saveFull(mgr, 77);
    std::string expected = ProfileTest::Describe(*mgr.getCurrentProfile());
    ASSERT_TRUE(mgr.createProfile("Bo"));

    // Stems ignore case, so PELLO would share Pello's files; both create and register refuse it.
    EXPECT_EQ(SProfileMgr::fileStem("PELLO"), SProfileMgr::fileStem("pello"));
    EXPECT_FALSE(mgr.createProfile("PELLO")) << "would write over Pello's saves";
    EXPECT_FALSE(mgr.registerProfile("pello"));
    EXPECT_EQ(mgr.getProfileCount(), 2);

    // Loading by another spelling gives the listed profile, whole.
    ASSERT_TRUE(mgr.loadProfile("pELLO"));
    EXPECT_EQ(ProfileTest::Describe(*mgr.getCurrentProfile()), expected);

    // Delete also matches regardless of case and removes the files stored under the listed
    // profile's paths.
    ASSERT_TRUE(mgr.deleteProfile("PELLO"));
    EXPECT_EQ(mgr.getProfileCount(), 1);
    EXPECT_EQ(mgr.getProfileName(0), "Bo");
    EXPECT_FALSE(stored(SProfileMgr::progressPath("Pello")).has_value());
}

TEST_F(SProfileMgrTest, DeleteRemovesTheFilesFromDiskAndMovesTheSelection)
{
    TempDir folder;
    // Real files in a temporary folder replace the in-memory store, and the raw pointer is kept to
    // look up each key's file path.
    auto disk = std::make_unique<FilePreferencesStore>(folder.path());
    FilePreferencesStore* store = disk.get();
    PlatformServices::setPreferences(std::move(disk));

    SProfileMgr mgr;
    for (const char* name : {"Ada", "Bo", "Cy"}) {
        ASSERT_TRUE(mgr.createProfile(name));
        // The version is each name's first character, so Ada's values carry 'A'.
        saveFull(mgr, static_cast<int32_t>(name[0]));
    }
    // True while either of the two player files still exists on disk.
    auto onDisk = [&](const std::string& name) {
        return fs::exists(store->pathForKey(SProfileMgr::progressPath(name) + ":")) ||
               fs::exists(store->pathForKey(SProfileMgr::flagsPath(name) + ":"));
    };
    ASSERT_TRUE(onDisk("Bo"));

    // The second of three: the others close up, the selection stays.
    ASSERT_TRUE(mgr.deleteProfile("Bo"));
    // Bo's files are gone from disk, not just from the list.
    EXPECT_FALSE(onDisk("Bo"));
    KZPropertySet list(LIST, "");
    EXPECT_EQ(list.getInt("Total"), 2);
    EXPECT_EQ(list.getString("0Name"), "Ada");
    EXPECT_EQ(list.getString("1Name"), "Cy");
    EXPECT_EQ(list.getString("SelectName"), "Cy");
    EXPECT_EQ(mgr.getCurrentProfile()->getName(), "Cy");

    // The selected and current one: both move on to a profile that exists.
    ASSERT_TRUE(mgr.deleteProfile("Cy"));
    EXPECT_FALSE(onDisk("Cy"));
    EXPECT_EQ(mgr.getSelectedName(), "Ada");
    ASSERT_NE(mgr.getCurrentProfile(), nullptr);
    EXPECT_EQ(mgr.getCurrentProfile()->getName(), "Ada");
    // Ada's own saved values come back, so the switch loaded her files.
    EXPECT_EQ(ProfileTest::ProgressVersion(*mgr.getCurrentProfile()), 'A');

    ASSERT_TRUE(mgr.deleteProfile("Ada"));
    EXPECT_FALSE(onDisk("Ada"));
    EXPECT_EQ(mgr.getCurrentProfile(), nullptr);
    EXPECT_EQ(mgr.getProfileCount(), 0);
    EXPECT_FALSE(mgr.saveProfile()) << "nothing comes back";
    EXPECT_FALSE(onDisk("Ada"));
}

TEST_F(SProfileMgrTest, TestVersionRegistersTheTestProfileBeforeTheFirstPlayer)
{
    // With testVersion 1 and no players, checkTestVersion adds a test profile ahead of the first
    // player.
    store(LIST, "Total=0;\ntestVersion=1;\n");
    SProfileMgr mgr;
    ASSERT_EQ(mgr.checkNewName("Ada"), PROFILENAME_FIRST);
    mgr.checkTestVersion();
    ASSERT_TRUE(mgr.createProfile("Ada"));
    KZPropertySet list(LIST, "");
    EXPECT_EQ(list.getInt("Total"), 2);
    EXPECT_EQ(list.getString("0Name"), "fnfdnn39912");
    EXPECT_EQ(list.getString("1Name"), "Ada");
    EXPECT_EQ(list.getString("SelectName"), "Ada");
    // The flag is cleared once used, so a second call adds nothing.
    EXPECT_EQ(list.getInt("testVersion"), 0);
    mgr.checkTestVersion();
    EXPECT_EQ(mgr.getProfileCount(), 2);
}

TEST_F(SProfileMgrTest, DamagedListKeepsTheNamesItHolds)
{
    // No count, no selection: the names are counted and the first selected.
    store(LIST, "0Name=Ada;\n1Name=Bo;\n");
    {
        SProfileMgr mgr;
        ASSERT_NE(mgr.getCurrentProfile(), nullptr);
        EXPECT_EQ(mgr.getCurrentProfile()->getName(), "Ada");
        EXPECT_EQ(mgr.getProfileCount(), 2);
        // Cy is appended after the recovered names, at index 2.
        ASSERT_TRUE(mgr.createProfile("Cy"));
        EXPECT_EQ(mgr.getProfileName(0), "Ada");
        EXPECT_EQ(mgr.getProfileName(1), "Bo");
        EXPECT_EQ(mgr.getProfileName(2), "Cy");
        EXPECT_EQ(mgr.getProfileName(3), "");
        EXPECT_EQ(mgr.getProfileName(-1), "");
    }
    // A huge count and a selection of nobody; Cy, whose files are there,
    // is listed again from them.
    store(LIST, "Total=2000000000;\n0Name=Ada;\n1Name=Bo;\nSelectName=Zed;\n");
    SProfileMgr mgr;
    // A Total of 2000000000 is not trusted: the two listed names plus Cy, found from files, make
    // 3.
    EXPECT_EQ(mgr.getProfileCount(), 3);
    EXPECT_EQ(mgr.getProfileName(2), "Cy");
    // The unknown selection Zed falls back to the first name, and Zed itself cannot be selected.
    EXPECT_EQ(mgr.getSelectedName(), "Ada");
    EXPECT_FALSE(mgr.setSelectedName("Zed"));
}

TEST_F(SProfileMgrTest, ProfileWithoutFilesStartsOnTheFirstMaps)
{
    // Ada is listed but has neither a progress file nor a flags file.
    store(LIST, "Total=1;\n0Name=Ada;\nSelectName=Ada;\n");
    SProfileMgr mgr;
    SPlayerProfile* profile = mgr.getCurrentProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->getCurrentMap(0), 0);
    EXPECT_EQ(profile->getCurrentMap(1), 0);
    EXPECT_EQ(profile->getMapRecordCount(0), 0);
    // Unlike a new profile, whose tips start unread, a profile loaded with no flags file reads tip
    // 0 as read.
    EXPECT_EQ(profile->isItemTipRead(0), 1) << "a missing tip reads as read";
    EXPECT_TRUE(platform.alerts().shown().empty()) << "missing is not unreadable";
}

TEST_F(SProfileMgrTest, NumbersOutsideTheirTablesAreHeldInside)
{
    options.setInt("encryptSaves", 0);
    store(LIST, "Total=1;\n0Name=Ada;\nSelectName=Ada;\n");
    // Every number here is out of range: current maps -1 and 99, totals 100 and -4, a record at id
    // 60 and a survival level of -3.
    store(SProfileMgr::progressPath("Ada"), "playerName=Ada;\ncurrAdvMapID=-1;\ncurrSurMapID=99;\n"
                                            "TotalAdvMap=100;\nTotalSurMap=-4;\n"
                                            "mapAdvID0:TotalScore=5;\nmapAdvID0:UsedTime=1.5;\n"
                                            "mapAdvID0:LongestWord=OAK;\nmapAdvID0:complete=1;\n"
                                            "mapAdvID60:TotalScore=9;\nmapAdvID60:UsedTime=1;\n"
                                            "mapAdvID60:LongestWord=X;\nmapAdvID60:complete=1;\n"
                                            "mapSurID0:TotalScore=5;\nmapSurID0:UsedTime=1;\n"
                                            "mapSurID0:LongestWord=X;\nmapSurID0:surLevel=-3;\n");
    SProfileMgr mgr;
    SPlayerProfile* profile = mgr.getCurrentProfile();
    // -1 is held to 0 and 99 to 5. The record at id 60 is dropped though TotalAdvMap is 100, and
    // the survival record is read despite TotalSurMap -4.
    EXPECT_EQ(profile->getCurrentMap(0), 0);
    EXPECT_EQ(profile->getCurrentMap(1), 5);
    ASSERT_EQ(profile->getMapRecordCount(0), 1);
    EXPECT_EQ(profile->getMapRecord(0, 0)->longestWord, "OAK");
    ASSERT_EQ(profile->getMapRecordCount(1), 1);
    // A surLevel of -3 is read as 0.
    EXPECT_EQ(profile->getMapRecord(0, 1)->surLevel, 0);
    EXPECT_TRUE(platform.alerts().shown().empty());
}

// A damaged save is moved aside byte for byte, reported once to the player
// and in the log, what it still holds goes on in new files, and the other
// profiles go on as before.
TEST_F(SProfileMgrTest, DamagedSaveIsKeptAsideReportedOnceAndNeverWrittenOver)
{
    // The four kinds are a file enciphered with another key, bytes that are not key=value text, an
    // empty text, and a text cut in half that the store flags as damaged.
    enum Damage { UNKNOWN_KEY, GARBAGE, EMPTY, FAILED_CHECK };
    for (bool flagsFile : {false, true}) {
        for (Damage damage : {UNKNOWN_KEY, GARBAGE, EMPTY, FAILED_CHECK}) {
            SCOPED_TRACE(std::string(flagsFile ? "flags " : "progress ") + std::to_string(damage));
            // Removal goes through a std::map copy, so the store's own container is not changed
            // while it is being walked.
            for (const auto& [key, value] : std::map<std::string, std::string>(platform.preferences().values()))
                platform.preferences().remove(key);
            // Each round starts with an empty store and no alerts, so the single alert counted
            // below belongs to this round.
            platform.alerts().clear();
            TSaveAlerts::newGame();

            std::string boExpected;
            {
                SProfileMgr mgr;
                ASSERT_TRUE(mgr.createProfile("Bo"));
                saveFull(mgr, 5);
                boExpected = ProfileTest::Describe(*mgr.getCurrentProfile());
                // Ada is created last, so she is current when the next manager starts, and her
                // damaged file is read at once.
                ASSERT_TRUE(mgr.createProfile("Ada"));
                saveFull(mgr, 9);
            }
            std::string path = flagsFile ? SProfileMgr::flagsPath("Ada") : SProfileMgr::progressPath("Ada");
            std::string damaged;
            if (damage == UNKNOWN_KEY) {
                KZPropertySet set(path, TSaveKey::get());
                // The file is resaved with a key other than TSaveKey, so it is well formed but
                // cannot be read with the game's key.
                set.save(path, "qwerty");
                damaged = *stored(path);
            } else if (damage == GARBAGE) {
                damaged = std::string("\x01\x02garbage\xff\nno=equals\n", 21);
            } else if (damage == FAILED_CHECK) {
                // The store finds it cut short: the first half is all there is.
                damaged = stored(path)->substr(0, stored(path)->size() / 2);
            }
            store(path, damaged);
            // Only the cut-short case is marked, so the store reports its check as failed.
            if (damage == FAILED_CHECK)
                platform.preferences().markDamaged(path + ":");

            SProfileMgr mgr;
            SPlayerProfile* ada = mgr.getCurrentProfile();
            ASSERT_NE(ada, nullptr);
            EXPECT_EQ(ada->getName(), "Ada");
            // Exactly one alert is shown, and it names the player.
            ASSERT_EQ(platform.alerts().shown().size(), 1u);
            EXPECT_NE(platform.alerts().shown()[0].text.find("Ada"), std::string::npos);
            EXPECT_NE(log().find("The save " + path + " of Ada is damaged"), std::string::npos);

            std::string asideKey;
            // The aside copy is found by its key prefix: the save path plus .unreadable-, followed
            // by a suffix the test does not fix.
            for (const auto& [key, value] : platform.preferences().values()) {
                if (key.rfind(path + ".unreadable-", 0) == 0)
                    asideKey = key;
            }
            ASSERT_FALSE(asideKey.empty());
            EXPECT_EQ(platform.preferences().values().at(asideKey), damaged);
            // What could be read is saved again at once, in a new file.
            ASSERT_TRUE(stored(path).has_value());
            // The original path already holds a fresh text, different from the damaged bytes.
            EXPECT_NE(*stored(path), damaged);
            // The readable file of the two still counts; a file cut short
            // keeps what its first half held.
            if (flagsFile)
                EXPECT_EQ(ProfileTest::ProgressVersion(*ada), 9);
            else
                EXPECT_EQ(ProfileTest::FlagsVersion(*ada), 9);
            // Record 0 lies in the first half of the progress text, so a truncated progress file
            // still yields version 9.
            if (damage == FAILED_CHECK && !flagsFile) {
                EXPECT_EQ(ProfileTest::ProgressVersion(*ada), 9) << "record 0 lies in the first half";
            }

            // Saving again leaves the kept one alone; loading again finds
            // nothing wrong.
            EXPECT_TRUE(mgr.saveProfile());
            EXPECT_TRUE(mgr.saveUnlocks());
            EXPECT_EQ(platform.preferences().values().at(asideKey), damaged);
            EXPECT_TRUE(mgr.loadProfile("Ada"));

            // Bo's profile, written before the damage, loads unchanged, and no new alert appears.
            ASSERT_TRUE(mgr.loadProfile("Bo"));
            EXPECT_EQ(ProfileTest::Describe(*mgr.getCurrentProfile()), boExpected);
            EXPECT_EQ(platform.alerts().shown().size(), 1u);
        }
    }
}

// A damaged save that cannot be moved aside stays where it is, and no save
// of this game writes over it.
TEST_F(SProfileMgrTest, ADamagedSaveThatCannotMoveIsNeverWrittenOver)
{
    {
        SProfileMgr mgr;
        ASSERT_TRUE(mgr.createProfile("Ada"));
        saveFull(mgr, 21);
    }
    const std::string path = SProfileMgr::progressPath("Ada");
    const std::string damaged = *stored(path);
    // The file is marked damaged and every write fails while the manager loads, so it cannot be
    // moved aside.
    platform.preferences().markDamaged(path + ":");
    platform.preferences().failWrites(true);
    SProfileMgr mgr;
    // Writes work again from here, yet saveProfile still refuses because the damaged file stayed
    // in place; saveUnlocks writes the undamaged flags file.
    platform.preferences().failWrites(false);
    ASSERT_NE(mgr.getCurrentProfile(), nullptr);
    EXPECT_EQ(ProfileTest::ProgressVersion(*mgr.getCurrentProfile()), 21) << "what it holds is read all the same";
    EXPECT_FALSE(mgr.saveProfile());
    EXPECT_TRUE(mgr.saveUnlocks());
    EXPECT_EQ(platform.preferences().inspect(path + ":").state, PreferencesStore::Entry::State::Damaged);
    EXPECT_EQ(platform.preferences().values().at(path + ":"), damaged);
    EXPECT_NE(log().find("is not saved: its damaged save is kept in place"), std::string::npos);
    EXPECT_EQ(platform.alerts().shown().size(), 1u);
}

// A key lost or changed is one value at its default, not a whole save lost:
// a record whose score line is gone stays, a word that is no number reads
// as the default, and nothing is set aside.
TEST_F(SProfileMgrTest, AMissingOrBrokenKeyReadsItsDefault)
{
    options.setInt("encryptSaves", 0);
    store(LIST, "Total=1;\n0Name=Ada;\nSelectName=Ada;\n");
    // currAdvMapID holds a word, and record 1 has no TotalScore line.
    store(SProfileMgr::progressPath("Ada"), "playerName=Ada;\ncurrAdvMapID=two;\ncurrSurMapID=1;\n"
                                            "TotalAdvMap=2;\nTotalSurMap=0;\n"
                                            "mapAdvID0:TotalScore=50;\nmapAdvID0:UsedTime=1.5;\n"
                                            "mapAdvID0:LongestWord=OAK;\nmapAdvID0:complete=1;\n"
                                            "mapAdvID1:UsedTime=2.5;\n"
                                            "mapAdvID1:LongestWord=ELM;\nmapAdvID1:complete=1;\n");
    // The flags file is written by hand: every story seen, readItemTip set to a word, one unlock,
    // tip 3 unread, and the other tips not written at all.
    KZPropertySet flags;
    for (int i = 0; i < PROFILE_STORIES; ++i)
        flags.setBool(std::to_string(i) + ".story", true);
    flags.setValue("readItemTip", "yes");
    flags.setBool("advUnlockId.2", true);
    flags.setBool("3.itemTip", false);
    ASSERT_TRUE(flags.save(SProfileMgr::flagsPath("Ada"), ""));

    SProfileMgr mgr;
    SPlayerProfile* ada = mgr.getCurrentProfile();
    ASSERT_NE(ada, nullptr);
    // The word two reads as 0.
    EXPECT_EQ(ada->getCurrentMap(0), 0);
    EXPECT_EQ(ada->getCurrentMap(1), 1);
    ASSERT_EQ(ada->getMapRecordCount(0), 2);
    EXPECT_EQ(ada->getMapRecord(0, 0)->totalScore, 50);
    const SMapProgress* second = ada->getMapRecord(1, 0);
    EXPECT_EQ(second->mapId, 1);
    EXPECT_EQ(second->totalScore, -1) << "a lost number reads -1";
    EXPECT_EQ(second->longestWord, "ELM");
    EXPECT_EQ(second->complete, 1);
    for (int i = 0; i < PROFILE_STORIES; ++i)
        EXPECT_EQ(ada->isStorySeen(i), 1);
    EXPECT_EQ(ada->getReadItemTip(), 0) << "a flag that is no number reads 0";
    EXPECT_EQ(ada->getAdvUnlockId(2), 1);
    EXPECT_EQ(ada->getPetUnlock(0), 0);
    EXPECT_EQ(ada->isItemTipRead(3), 0);
    EXPECT_EQ(ada->isItemTipRead(4), 1) << "a lost tip reads as read";
    EXPECT_TRUE(platform.alerts().shown().empty());
    // The defaults are logged, not alerted, and no aside copy is made.
    EXPECT_NE(log().find("read as their defaults"), std::string::npos);
    for (const auto& [key, value] : platform.preferences().values())
        EXPECT_EQ(key.find("unreadable"), std::string::npos) << key;
}

// A player whose list line is lost is listed again from the save files;
// one whose files cannot tell its name is never created over.
TEST_F(SProfileMgrTest, APlayerMissingFromTheListIsFoundAgainAndNeverCreatedOver)
{
    std::string adaExpected;
    {
        SProfileMgr mgr;
        ASSERT_TRUE(mgr.createProfile("Ada"));
        saveFull(mgr, 12);
        adaExpected = ProfileTest::Describe(*mgr.getCurrentProfile());
        ASSERT_TRUE(mgr.createProfile("Bo"));
        saveFull(mgr, 13);
    }
    // The list drops Ada while her files remain.
    store(LIST, "Total=1;\n0Name=Bo;\nSelectName=Bo;\ntestVersion=0;\n");
    {
        SProfileMgr mgr;
        // Ada is found from her files and appended after Bo, and Bo stays selected.
        EXPECT_EQ(mgr.getProfileCount(), 2);
        EXPECT_EQ(mgr.getProfileName(1), "Ada");
        EXPECT_EQ(mgr.getSelectedName(), "Bo");
        EXPECT_EQ(mgr.checkNewName("ada"), PROFILENAME_EXISTS);
        ASSERT_TRUE(mgr.loadProfile("Ada"));
        EXPECT_EQ(ProfileTest::Describe(*mgr.getCurrentProfile()), adaExpected);
    }
    EXPECT_NE(log().find("Ada was missing from the player list"), std::string::npos);

    // Without a name in its progress file Ada cannot be listed again, yet her
    // files still make her name taken until the player agrees to replace them.
    const std::string progress = SProfileMgr::progressPath("Ada");
    const std::string flags = *stored(SProfileMgr::flagsPath("Ada"));
    store(progress, "no player here\n");
    store(LIST, "Total=1;\n0Name=Bo;\nSelectName=Bo;\ntestVersion=0;\n");
    SProfileMgr mgr;
    EXPECT_EQ(mgr.getProfileCount(), 1);
    EXPECT_EQ(mgr.checkNewName("Ada"), PROFILENAME_EXISTS);
    EXPECT_FALSE(mgr.createProfile("Ada"));
    EXPECT_EQ(*stored(progress), "no player here\n");
    EXPECT_EQ(*stored(SProfileMgr::flagsPath("Ada")), flags);
    // Replacing: the dialog deletes first, then creates.
    ASSERT_TRUE(mgr.deleteProfile("Ada"));
    // deleteProfile works by name even though Ada is unlisted, and it frees the name.
    EXPECT_EQ(mgr.checkNewName("Ada"), PROFILENAME_ACCEPTED);
    EXPECT_TRUE(mgr.createProfile("Ada"));
    EXPECT_TRUE(platform.alerts().shown().empty());
}

TEST_F(SProfileMgrTest, SaveWrittenWithTheOtherKeyStillLoads)
{
    std::string expected;
    {
        SProfileMgr mgr;
        ASSERT_TRUE(mgr.createProfile("Ada"));
        saveFull(mgr, 31);
        expected = ProfileTest::Describe(*mgr.getCurrentProfile());
    }
    // The files were enciphered; with encryption now off the manager still reads them and shows no
    // alert.
    options.setInt("encryptSaves", 0);
    SProfileMgr mgr;
    EXPECT_EQ(ProfileTest::Describe(*mgr.getCurrentProfile()), expected);
    EXPECT_TRUE(platform.alerts().shown().empty());
}

TEST_F(SProfileMgrTest, FailedSaveIsReportedAndKeepsThePreviousFile)
{
    SProfileMgr mgr;
    ASSERT_TRUE(mgr.createProfile("Ada"));
    saveFull(mgr, 3);
    std::string progress = *stored(SProfileMgr::progressPath("Ada"));
    std::string flags = *stored(SProfileMgr::flagsPath("Ada"));

    // From here on, every store write fails.
    platform.preferences().failWrites(true);
    ProfileTest::SetProgress(*mgr.getCurrentProfile(), 4);
    ProfileTest::SetFlags(*mgr.getCurrentProfile(), 4);
    // However often it fails, the player is told once.
    for (int round = 0; round < 3; ++round) {
        EXPECT_FALSE(mgr.saveProfile());
        EXPECT_FALSE(mgr.saveUnlocks());
    }
    // Creating Bo fails too while writes fail, and the count and the current profile stay as they
    // were.
    EXPECT_FALSE(mgr.createProfile("Bo"));
    ASSERT_EQ(platform.alerts().shown().size(), 1u);
    EXPECT_NE(platform.alerts().shown()[0].text.find("could not be saved"), std::string::npos);
    EXPECT_NE(log().find("Could not save"), std::string::npos);
    // The failed writes leave the earlier texts in place, byte for byte.
    EXPECT_EQ(*stored(SProfileMgr::progressPath("Ada")), progress);
    EXPECT_EQ(*stored(SProfileMgr::flagsPath("Ada")), flags);
    EXPECT_EQ(mgr.getProfileCount(), 1);
    EXPECT_EQ(mgr.getCurrentProfile()->getName(), "Ada");
}

// Names come from the player: whatever they hold, their files stay in the
// save folder under a bounded, plain name.
TEST_F(SProfileMgrTest, HostileNamesStayInsideTheSaveFolder)
{
    TempDir folder;
    // The store lives in a prefs subfolder, so any stray file written beside it shows up in the
    // folder count at the end.
    auto disk = std::make_unique<FilePreferencesStore>(folder.path() / "prefs");
    PlatformServices::setPreferences(std::move(disk));

    // valid is isValidName's verdict. Separators, dots and high bytes are accepted because they
    // never reach the path. A nul byte, 1000 characters, ';' and a newline are refused, while 64
    // characters pass.
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {"../../etc/passwd", true},
        {"a/b\\c:d", true},
        {"..", true},
        {".", true},
        {std::string("nul\0byte", 8), false},
        {std::string(1000, 'x'), false},
        {std::string(64, 'y'), true},
        {"\xff\xfe\x80 bytes", true},
        {"semi;colon", false},
        {"line\nbreak", false},
        {"Pello", true},
        {"PeLLo", true},
        {"", false},
    };
    std::map<std::string, std::string> stems;
    SProfileMgr mgr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 40));
        std::string stem = SProfileMgr::fileStem(c.name);
        // Whatever the name holds, the stem is short and drawn from a narrow character set, so it
        // can carry no separator or dot.
        EXPECT_LE(stem.size(), 65u);
        EXPECT_TRUE(std::all_of(stem.begin(), stem.end(), [](char ch) {
            return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_' ||
                   (ch >= 'A' && ch <= 'F');
        }));
        std::string path = SProfileMgr::progressPath(c.name);
        // The path is /save/ plus the stem, with exactly two slashes and no parent step.
        EXPECT_EQ(path.rfind("/save/", 0), 0u);
        EXPECT_EQ(std::count(path.begin(), path.end(), '/'), 2);
        EXPECT_EQ(path.find(".."), std::string::npos);

        // Equal stems only for names equal but for case.
        std::string lower;
        for (char ch : c.name)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // A stem seen before must come from the same lowercased name; two different names sharing
        // a stem fail here.
        auto [it, added] = stems.emplace(stem, lower);
        EXPECT_TRUE(added || it->second == lower);

        EXPECT_EQ(SProfileMgr::isValidName(c.name), c.valid);
        // PeLLo counts as listed once Pello exists, so it is not created.
        bool listed =
            mgr.checkNewName(c.name) == PROFILENAME_EXISTS || mgr.checkNewName(c.name) == PROFILENAME_SELECTED;
        EXPECT_EQ(mgr.createProfile(c.name), c.valid && !listed);
        if (c.valid && !listed) {
            saveFull(mgr, 40);
            // Each created profile reloads under its exact spelling, with its saved values.
            ASSERT_TRUE(mgr.loadProfile(c.name));
            EXPECT_EQ(mgr.getCurrentProfile()->getName(), c.name);
            EXPECT_EQ(ProfileTest::ProgressVersion(*mgr.getCurrentProfile()), 40);
        }
    }
    // Two long names that differ only at the end do not share files.
    EXPECT_NE(SProfileMgr::fileStem(std::string(999, 'x') + "a"), SProfileMgr::fileStem(std::string(999, 'x') + "b"));
    // Case alone still maps long names to one stem.
    EXPECT_EQ(SProfileMgr::fileStem(std::string(999, 'x')), SProfileMgr::fileStem(std::string(999, 'X')));

    // Everything written lies below the preferences folder, and nothing else
    // appeared beside it.
    size_t files = 0;
    // Each file's path relative to prefs contains no parent step, so the file lies inside prefs;
    // the last check below shows the folder itself holds only prefs.
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        std::string relative = fs::relative(entry.path(), folder.path() / "prefs").string();
        EXPECT_EQ(relative.find(".."), std::string::npos) << relative;
    }
    EXPECT_GT(files, 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(platform.alerts().shown().empty());
}

TEST_F(SProfileMgrTest, PetBonusesAndStartingItemsComeFromTheDataWithinBounds)
{
    files.dir().write("res/const/unlockPet.kzc", "0.0.petUnlock=2;\n1.0.petUnlock=3;\n1.1.petUnlock=-5;\n"
                                                 "2.2.petUnlock=7;\n0.3.petUnlock=1;\n1.3.petUnlock=500;\n");
    SProfileMgr mgr;
    ASSERT_TRUE(mgr.createProfile("Ada"));
    SPlayerProfile* profile = mgr.getCurrentProfile();

    // Locked kinds give nothing, without reading the starting-item file.
    {
        ReportCapture reports;
        // The item file is written only after this block, so no report may mention it.
        EXPECT_EQ(mgr.getAdvItemCount(3, 2), 0);
        EXPECT_FALSE(reports.contains("advItem"));
    }
    files.dir().write("res/const/advItem.kzc", "3.2item=4;\n3.1item=-2;\n");
    // Kinds 1 and 2 are unlocked, so (3, 2) reads 4 from the 3.2item key.
    profile->setAdvUnlockId(1, 1);
    profile->setAdvUnlockId(2, 1);
    EXPECT_EQ(mgr.getAdvItemCount(3, 2), 4);
    EXPECT_EQ(mgr.getAdvItemCount(3, 1), 0) << "never a negative count";
    EXPECT_EQ(mgr.getAdvItemCount(9, 2), 0) << "a missing key is no items";
    EXPECT_EQ(mgr.getAdvItemCount(-1, 2), 0);
    EXPECT_EQ(mgr.getAdvItemCount(3, 4), 0);

    profile->setPetUnlock(0, 1);
    profile->setPetUnlock(1, 1);
    // The unlocks are saved before the reload below, which reads the flags file, so the two world
    // unlocks survive it.
    ASSERT_TRUE(mgr.saveUnlocks());
    mgr.refreshPetUnlocks();
    // Bonuses per kind come from unlocked worlds 0 and 1: kind 0 is 2 + 3 = 5, kind 1's -5 gives
    // 0, kind 2's 7 lies in locked world 2, and kind 3's 1 + 500 is held at 100.
    const int32_t expected[] = {5, 0, 0, 100};
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_EQ(profile->getPetUnlockInfo()->itemBonus[kind], expected[kind]) << kind;

    // Loading recomputes them.
    ASSERT_TRUE(mgr.loadProfile("Ada"));
    EXPECT_EQ(mgr.getCurrentProfile()->getPetUnlockInfo()->itemBonus[0], 5);

    // A world's own bonuses, unlocked or not.
    SPetUnlockInfo world2 = mgr.getPetUnlockInfo(2);
    EXPECT_EQ(world2.itemBonus[2], 7);
    EXPECT_EQ(world2.itemBonus[0], 0);
    EXPECT_EQ(mgr.getPetUnlockInfo(6), SPetUnlockInfo());
}

} // namespace
