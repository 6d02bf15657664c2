/*
 * Checks the map high-score table against its saved form. The tests cover a first-run file written
 * only when no save exists, entries kept per mode and map number, replacement only by a strictly
 * higher score, and refusal of maps outside the tables. The fixture reads and writes the
 * preferences entry named by the save path plus a colon, which is where SMapHighScore reads its
 * text. Fresh SMapHighScore objects are built to see what a later start would read back.
 */
#include "runeplay/progress/SMapHighScore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kzlib/KZPropertySet.h"
#include "runeplay/progress/SMapProgress.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/TSaveAlerts.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

// The preferences key for this file is this path followed by a colon; the stored and store helpers
// add the colon.
const char* const PATH = "/save/mapHighScore.kzs";

class SMapHighScoreTest : public ::testing::Test
{
  protected:
    SMapHighScoreTest() { TSaveAlerts::newGame(); }
    std::optional<std::string> stored() { return platform.preferences().read(std::string(PATH) + ":"); }
    void store(const std::string& text) { platform.preferences().write(std::string(PATH) + ":", text); }

    // usedTime is fixed at 12.5 so a round trip can be checked with EXPECT_FLOAT_EQ in the reload
    // test.
    static SMapProgress result(int32_t score, int32_t level, const std::string& word)
    {
        SMapProgress record;
        record.totalScore = score;
        record.usedTime = 12.5f;
        record.surLevel = level;
        record.longestWord = word;
        return record;
    }

    TestPlatform platform;
    TestFS files;
};

TEST_F(SMapHighScoreTest, FirstRunFileIsWrittenOnlyWhenNoSaveExists)
{
    ASSERT_TRUE(SMapHighScore::writeDefaultsIfMissing());
    // The defaults hold both totals at 0, and a fresh instance then reads a blank entry for map 0
    // and an adventure count of 0.
    KZPropertySet set(PATH, "");
    EXPECT_EQ(set.getInt("advTotal"), 0);
    EXPECT_EQ(set.getInt("surTotal"), 0);
    SMapHighScore scores;
    EXPECT_EQ(*scores.getEntry(0, 0), SHighScoreEntry());
    EXPECT_EQ(scores.loadTotals(0), 0);

    // An existing save, even one holding a single entry, blocks the defaults, and its score stays
    // readable.
    store("advTotal=1;\n0.0:Score=40;\n");
    EXPECT_FALSE(SMapHighScore::writeDefaultsIfMissing());
    EXPECT_EQ(SMapHighScore().getEntry(0, 0)->score, 40);

    // A save found only in the TestFS folder also counts as existing, and no preferences entry is
    // written in its place.
    platform.preferences().remove(std::string(PATH) + ":");
    files.dir().write("save/mapHighScore.kzs", "advTotal=1;\n0.0:Score=41;\n");
    EXPECT_FALSE(SMapHighScore::writeDefaultsIfMissing());
    EXPECT_FALSE(stored().has_value());
}

TEST_F(SMapHighScoreTest, ResultsAreKeptUnderTheirMapNumbers)
{
    ASSERT_TRUE(SMapHighScore::writeDefaultsIfMissing());
    SPlayerProfile ada("Ada");
    // save is not given a map; it takes the profile's current map for the mode, so Ada is on
    // adventure map 5 and survival map 3.
    ada.setCurrentMapId(5, 0);
    ada.setCurrentMapId(3, 1);
    {
        SMapHighScore scores;
        SMapProgress adventure = result(300, 0, "MAPLE");
        SMapProgress survival = result(900, 7, "SURVIVE");
        EXPECT_EQ(scores.save(&ada, &adventure, 0), 1);
        EXPECT_EQ(scores.save(&ada, &survival, 1), 1);
        // After a save the totals read back as 48 and 6, the adventure and survival sizes getEntry
        // accepts; the unknown mode 2 gives -1.
        EXPECT_EQ(scores.loadTotals(0), 48);
        EXPECT_EQ(scores.loadTotals(1), 6);
        EXPECT_EQ(scores.loadTotals(2), -1);
        KZPropertySet set(PATH, "");
        // Keys are mode.map:Field, and 0.47 is the last adventure entry, so 0.48 must not exist.
        EXPECT_TRUE(set.hasProperty("0.47:Score"));
        EXPECT_TRUE(set.hasProperty("1.5:surLevel"));
        EXPECT_FALSE(set.hasProperty("0.48:Score"));
    }
    // A later start reads all 54, the survival level included.
    SMapHighScore scores;
    const SHighScoreEntry* adventure = scores.getEntry(5, 0);
    ASSERT_NE(adventure, nullptr);
    EXPECT_EQ(adventure->profileName, "Ada");
    EXPECT_EQ(adventure->score, 300);
    EXPECT_EQ(adventure->longestWord, "MAPLE");
    EXPECT_FLOAT_EQ(adventure->usedTime, 12.5f);
    const SHighScoreEntry* survival = scores.getEntry(3, 1);
    EXPECT_EQ(survival->score, 900);
    EXPECT_EQ(survival->surLevel, 7);
    for (int map = 0; map < MAPHIGHSCORE_ADV_MAPS; ++map) {
        if (map != 5) {
            EXPECT_EQ(scores.getEntry(map, 0)->score, 0) << map;
        }
    }
    EXPECT_EQ(scores.getEntry(5, 1)->score, 0);

    // Saving again keeps the survival level it read.
    SPlayerProfile bo("Bo");
    bo.setCurrentMapId(5, 0);
    SMapProgress low = result(1, 0, "A");
    // Bo's 1 loses to Ada's 300 on map 5, so save returns 0, yet the file is rewritten and still
    // carries map 3's survival level 7 read at load.
    EXPECT_EQ(scores.save(&bo, &low, 0), 0);
    EXPECT_EQ(KZPropertySet(PATH, "").getInt("1.3:surLevel"), 7);
}

TEST_F(SMapHighScoreTest, OnlyAHigherScoreReplacesTheEntryButTheFileIsRewritten)
{
    SPlayerProfile ada("Ada");
    SPlayerProfile bo("Bo");
    SMapHighScore scores;
    SMapProgress first = result(300, 0, "FIRST");
    ASSERT_EQ(scores.save(&ada, &first, 0), 1);
    // With the stored text removed, the check below shows that a save writes the file again even
    // when it replaces nothing.
    platform.preferences().remove(std::string(PATH) + ":");
    SMapProgress equal = result(300, 0, "EQUAL");
    // An equal score does not replace the entry, so the first holder keeps the map.
    EXPECT_EQ(scores.save(&bo, &equal, 0), 0);
    EXPECT_EQ(scores.getEntry(0, 0)->profileName, "Ada");
    ASSERT_TRUE(stored().has_value());
    EXPECT_EQ(KZPropertySet(PATH, "").getString("0.0:ProfileName"), "Ada");
    SMapProgress better = result(301, 0, "BETTER");
    EXPECT_EQ(scores.save(&bo, &better, 0), 1);
    EXPECT_EQ(scores.getEntry(0, 0)->profileName, "Bo");
}

TEST_F(SMapHighScoreTest, MapsOutsideTheTablesAreRefused)
{
    // advTotal 1000 and surTotal -2 do not size the tables: index 47 is read, 48 and -1 are not,
    // and survival stops before 6.
    store("advTotal=1000;\nsurTotal=-2;\n0.47:Score=5;\n");
    SMapHighScore scores;
    EXPECT_EQ(scores.getEntry(47, 0)->score, 5);
    EXPECT_EQ(scores.getEntry(48, 0), nullptr);
    EXPECT_EQ(scores.getEntry(-1, 0), nullptr);
    EXPECT_EQ(scores.getEntry(6, 1), nullptr);
    // For getEntry, mode 9 lands on the survival table, yet save with mode 2 below is refused.
    EXPECT_EQ(scores.getEntry(5, 9), scores.getEntry(5, 1));

    SPlayerProfile ada("Ada");
    SMapProgress game = result(999, 1, "OUT");
    // Current maps -1 and 48 lie outside the adventure table; save returns 0 for them, for mode 2
    // and for a null profile.
    for (int32_t map : {-1, 48}) {
        ada.setCurrentMapId(map, 0);
        EXPECT_EQ(scores.save(&ada, &game, 0), 0);
    }
    EXPECT_EQ(scores.save(&ada, &game, 2), 0);
    EXPECT_EQ(scores.save(nullptr, &game, 0), 0);
    // The stored 1000 does not come back; the adventure count reads 48.
    EXPECT_EQ(scores.loadTotals(0), 48);
}

} // namespace

// An entry of a damaged file that lost any of its fields is dropped: the map
// shows no best score rather than a blank name.
TEST_F(SMapHighScoreTest, AnEntryHalfRecoveredFromADamagedFileIsDropped)
{
    // Entry 2 has all five fields while entry 3 lacks ProfileName; markDamaged makes the store
    // report this text as damaged.
    store("advTotal=48;\nsurTotal=6;\n"
          "0.2:LongestWord=OAK;\n0.2:ProfileName=Ada;\n0.2:Score=70;\n0.2:UsedTime=3;\n0.2:surLevel=0;\n"
          "0.3:LongestWord=ELM;\n0.3:Score=90;\n0.3:UsedTime=4;\n0.3:surLevel=0;\n");
    platform.preferences().markDamaged(std::string(PATH) + ":");
    SMapHighScore scores;
    EXPECT_EQ(scores.getEntry(2, 0)->profileName, "Ada");
    EXPECT_EQ(scores.getEntry(2, 0)->score, 70);
    EXPECT_EQ(*scores.getEntry(3, 0), SHighScoreEntry());
}
