/*
 * Tests for SHighScore, run against the test platform, where the save lives in the preferences
 * under PATH followed by ':'. Index 0 is the adventure table (keys "0." and TotalAdv), 1 the
 * survival table ("1." and TotalSur) and 2 the longest-word table ("2." and TotalLongWord). Most
 * tests first reset the preferences and call writeDefaultsIfMissing, so each case starts from the
 * five first-run entries. They then compare the stored lines of the other tables before and after
 * a change, which shows that an insert touches only its own table.
 */
#include "runeplay/progress/SHighScore.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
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

// Preferences are keyed by this path plus ':', while KZPropertySet(PATH, "") opens the file
// itself, so the tests can check what was really written.
const char* const PATH = "/save/highScore.kzs";

class SHighScoreTest : public ::testing::Test
{
  protected:
    SHighScoreTest() { TSaveAlerts::newGame(); }
    // reset removes the preferences entry, so the next writeDefaultsIfMissing sees no save and
    // writes the defaults again.
    std::optional<std::string> stored() { return platform.preferences().read(std::string(PATH) + ":"); }
    void store(const std::string& text) { platform.preferences().write(std::string(PATH) + ":", text); }
    void reset() { platform.preferences().remove(std::string(PATH) + ":"); }

    // mapId is always 9, so an expected entry built from a result ends with 9.
    static SMapProgress result(int32_t score, float time, int32_t level = 0, const std::string& word = "")
    {
        SMapProgress record;
        record.totalScore = score;
        record.usedTime = time;
        record.surLevel = level;
        record.longestWord = word;
        record.mapId = 9;
        return record;
    }
    // t == 2 reads the longest-word table through its own getter; 0 and 1 pass the mode on to
    // getEntry.
    static std::array<SHighScoreEntry, HIGHSCORE_SLOTS> table(const SHighScore& scores, int32_t t)
    {
        std::array<SHighScoreEntry, HIGHSCORE_SLOTS> out;
        for (int slot = 0; slot < HIGHSCORE_SLOTS; ++slot)
            out[slot] = t == 2 ? scores.getLongWordEntry(slot) : scores.getEntry(slot, t);
        return out;
    }
    // The lines of the stored text whose keys start with the prefix.
    std::string linesOf(const std::string& prefix)
    {
        // With no save this is empty, so every prefix yields "". rfind(prefix, 0) == 0 means the
        // line starts with the prefix. A last line with no '\n' runs to the end of the text and
        // ends the loop.
        std::string text = stored().value_or("");
        std::string out;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            std::string line = text.substr(start, end - start);
            if (line.rfind(prefix, 0) == 0)
                out += line + "\n";
            start = end == std::string::npos ? text.size() : end + 1;
        }
        return out;
    }

    TestPlatform platform;
    TestFS files;
    SPlayerProfile ada{"Ada"};
};

TEST_F(SHighScoreTest, FirstRunTablesAreWrittenOnlyWhenNoSaveExists)
{
    // True means the defaults were written. Slot s holds score 2000, 1000, 500, 100 or 50, mapId
    // 25 - 5s, time 50 - 10s and level 10 - 2s; slot 2, for example, holds 500, map 15, time 30
    // and level 6.
    ASSERT_TRUE(SHighScore::writeDefaultsIfMissing());
    SHighScore scores;
    for (int t = 0; t < HIGHSCORE_TABLES; ++t) {
        SCOPED_TRACE(t);
        auto entries = table(scores, t);
        const char* words[] = {"GARMENT", "GRAVE", "GIVE", "GUN", "GO"};
        const int scoresBySlot[] = {2000, 1000, 500, 100, 50};
        for (int slot = 0; slot < HIGHSCORE_SLOTS; ++slot) {
            EXPECT_EQ(entries[slot].profileName, "KelzoPlay");
            EXPECT_EQ(entries[slot].longestWord, words[slot]);
            EXPECT_EQ(entries[slot].score, scoresBySlot[slot]);
            EXPECT_EQ(entries[slot].mapId, 25 - 5 * slot);
            EXPECT_FLOAT_EQ(entries[slot].usedTime, 50.0f - 10 * slot);
            EXPECT_EQ(entries[slot].surLevel, 10 - 2 * slot);
        }
    }
    EXPECT_EQ(scores.loadTotals(0), 5);
    EXPECT_EQ(scores.loadTotals(1), 5);
    // Only the two score tables report a count here; index 2 gives -1.
    EXPECT_EQ(scores.loadTotals(2), -1);

    // A save in the preferences is never written over.
    store("TotalAdv=1;\n0.0:Score=7;\n");
    EXPECT_FALSE(SHighScore::writeDefaultsIfMissing());
    EXPECT_EQ(*stored(), "TotalAdv=1;\n0.0:Score=7;\n");
    // Nor is a file the game data brings.
    reset();
    // After reset only the game-data file exists. writeDefaultsIfMissing still declines and the
    // preferences stay empty, yet the next SHighScore reads its score of 8.
    files.dir().write("save/highScore.kzs", "TotalAdv=1;\n0.0:Score=8;\n");
    EXPECT_FALSE(SHighScore::writeDefaultsIfMissing());
    EXPECT_FALSE(stored().has_value());
    EXPECT_EQ(SHighScore().getEntry(0, 0).score, 8);
}

TEST_F(SHighScoreTest, AdventureResultTakesItsPlaceAtEveryRank)
{
    const struct {
        int32_t score;
        float time;
        int32_t rank;
    } cases[] = {
        {3000, 99, 0}, {2000, 40, 0}, {2000, 50, 1}, {2000, 60, 1}, {1500, 1, 1}, {700, 1, 2}, {500, 25, 2},
        {500, 30, 3},  {200, 1, 3},   {60, 1, 4},    {50, 5, 4},    {50, 10, -1}, {10, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " in " + std::to_string(c.time));
        reset();
        ASSERT_TRUE(SHighScore::writeDefaultsIfMissing());
        SHighScore scores;
        auto before = table(scores, 0);
        // The survival and longest-word lines and their totals, saved to prove this insert leaves
        // them alone.
        std::string others = linesOf("1.") + linesOf("2.") + linesOf("TotalLongWord") + linesOf("TotalSur");
        SMapProgress game = result(c.score, c.time, 3, "OAK");
        EXPECT_EQ(scores.addResult(&ada, &game, 0), c.rank);
        EXPECT_EQ(scores.getNewScoreRank(), c.rank);

        auto after = table(scores, 0);
        for (int slot = 0; slot < HIGHSCORE_SLOTS; ++slot) {
            SHighScoreEntry expected = before[slot];
            // Slots above the rank keep their entries, the rank holds the new one and each lower
            // slot takes the entry above it, so the old slot 4 falls off.
            if (c.rank >= 0 && slot == c.rank)
                expected = SHighScoreEntry{"Ada", "OAK", c.score, 3, c.time, 9};
            else if (c.rank >= 0 && slot > c.rank)
                expected = before[slot - 1];
            EXPECT_EQ(after[slot], expected) << slot;
        }
        // The file says the same, and the other tables are untouched.
        SHighScore reloaded;
        EXPECT_EQ(table(reloaded, 0), after);
        EXPECT_EQ(reloaded.loadTotals(0), 5);
        EXPECT_EQ(linesOf("1.") + linesOf("2.") + linesOf("TotalLongWord") + linesOf("TotalSur"), others);
    }
}

TEST_F(SHighScoreTest, SurvivalTiesPutTheLowerLevelFirst)
{
    const struct {
        int32_t level;
        int32_t rank;
    } cases[] = {{7, 1}, {8, 2}, {9, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        reset();
        ASSERT_TRUE(SHighScore::writeDefaultsIfMissing());
        SHighScore scores;
        std::string adventure = linesOf("0.") + linesOf("TotalAdv");
        SMapProgress game = result(1000, 1, c.level);
        EXPECT_EQ(scores.addResult(&ada, &game, 1), c.rank);
        EXPECT_EQ(scores.getEntry(c.rank, 1).surLevel, c.level);
        EXPECT_EQ(scores.getEntry(c.rank, 1).profileName, "Ada");
        EXPECT_EQ(linesOf("0.") + linesOf("TotalAdv"), adventure);
    }
}

// Counts follow the slots really filled: the first result of an empty file
// is kept, a result without a place adds no empty row, and the table never
// passes five, whatever the file says.
TEST_F(SHighScoreTest, CountsFollowTheSlotsFilled)
{
    // No save exists here, so the tables start empty rather than holding the defaults.
    SHighScore scores;
    SMapProgress first = result(100, 5);
    EXPECT_EQ(scores.addResult(&ada, &first, 0), 0);
    EXPECT_EQ(scores.loadTotals(0), 1);
    EXPECT_EQ(SHighScore().getEntry(0, 0).score, 100);

    SMapProgress nothing = result(0, 5);
    // A score of 0 in an empty slot finds no place, and the count stays 1.
    EXPECT_EQ(scores.addResult(&ada, &nothing, 0), -1);
    EXPECT_EQ(scores.loadTotals(0), 1);
    EXPECT_EQ(scores.loadTotals(1), 0);

    // Six results fill the table with 100, 60, 50, 40 and 30, so slot 4 holds 30 and no sixth slot
    // is written.
    for (int32_t score : {10, 20, 30, 40, 50, 60}) {
        SMapProgress game = result(score, 1);
        scores.addResult(&ada, &game, 0);
    }
    EXPECT_EQ(scores.loadTotals(0), 5);
    EXPECT_FALSE(KZPropertySet(PATH, "").hasProperty("0.5:Score"));
    EXPECT_EQ(SHighScore().getEntry(4, 0).score, 30);

    // A stored result of score 0 pushed down is kept, not lost to an empty slot.
    store("TotalAdv=2;\n0.0:Score=100;\n0.0:ProfileName=Bo;\n0.1:Score=0;\n0.1:UsedTime=5;\n0.1:ProfileName=Cy;\n");
    SHighScore zero;
    SMapProgress middle = result(50, 1);
    EXPECT_EQ(zero.addResult(&ada, &middle, 0), 1);
    EXPECT_EQ(zero.getEntry(2, 0).profileName, "Cy");
    EXPECT_EQ(zero.loadTotals(0), 3);

    // Too many slots in the file: five are read and written.
    store("TotalAdv=9;\nTotalLongWord=-3;\n0.5:Score=999;\n0.0:Score=5;\n");
    SHighScore many;
    EXPECT_EQ(many.loadTotals(0), 5);
    SMapProgress game = result(7, 1);
    EXPECT_EQ(many.addResult(&ada, &game, 0), 0);
    KZPropertySet file(PATH, "");
    EXPECT_EQ(file.getInt("TotalAdv"), 5);
    EXPECT_EQ(file.getInt("0.5:Score"), 999) << "left as it was, never read";
}

TEST_F(SHighScoreTest, LongestWordsTakeAPlaceOnlyWhenLonger)
{
    const struct {
        const char* word;
        int32_t rank;
    } cases[] = {{"ISLANDERS", 0}, {"GARDENS", 1}, {"TREE", 3}, {"GO", -1}, {"", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        reset();
        ASSERT_TRUE(SHighScore::writeDefaultsIfMissing());
        SHighScore scores;
        std::string scoreTables = linesOf("0.") + linesOf("1.") + linesOf("TotalAdv") + linesOf("TotalSur");
        SMapProgress game = result(5, 1, 0, c.word);
        EXPECT_EQ(scores.addLongestWord(&ada, &game), c.rank);
        EXPECT_EQ(scores.getNewLongWordRank(), c.rank);
        if (c.rank >= 0) {
            EXPECT_EQ(scores.getLongWordEntry(c.rank).longestWord, c.word);
            EXPECT_EQ(scores.getLongWordEntry(c.rank).profileName, "Ada");
            EXPECT_EQ(SHighScore().getLongWordEntry(c.rank).longestWord, c.word);
        }
        // Any insert pushes GO out, leaving GUN last.
        EXPECT_EQ(scores.getLongWordEntry(4).longestWord, c.rank >= 0 ? "GUN" : "GO");
        EXPECT_EQ(linesOf("0.") + linesOf("1.") + linesOf("TotalAdv") + linesOf("TotalSur"), scoreTables);
    }
    SHighScore scores;
    // After clearNewRanks both ranks read -1.
    scores.clearNewRanks();
    EXPECT_EQ(scores.getNewScoreRank(), -1);
    EXPECT_EQ(scores.getNewLongWordRank(), -1);
}

TEST_F(SHighScoreTest, NoPlayerNoRecordOrAnUnknownModeEntersNothing)
{
    ASSERT_TRUE(SHighScore::writeDefaultsIfMissing());
    std::string before = *stored();
    SHighScore scores;
    SMapProgress game = result(5000, 1, 0, "ENORMOUSLY");
    // A missing player, a missing record or mode 2 each return -1, and the stored text stays byte
    // for byte the same.
    EXPECT_EQ(scores.addResult(nullptr, &game, 0), -1);
    EXPECT_EQ(scores.addResult(&ada, nullptr, 0), -1);
    EXPECT_EQ(scores.addResult(&ada, &game, 2), -1);
    EXPECT_EQ(scores.addLongestWord(nullptr, &game), -1);
    EXPECT_EQ(*stored(), before);
    // An out-of-range slot gives a default-constructed entry, and mode 7 reads the same as mode 1.
    EXPECT_EQ(scores.getEntry(-1, 0), SHighScoreEntry());
    EXPECT_EQ(scores.getEntry(5, 0), SHighScoreEntry());
    EXPECT_EQ(scores.getEntry(0, 7), scores.getEntry(0, 1));
    EXPECT_EQ(scores.getLongWordEntry(9), SHighScoreEntry());
}

} // namespace

namespace
{

// The stored text less the lines whose keys are named.
std::string without(const std::string& text, std::initializer_list<const char*> keys)
{
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // The length includes the '\n', so kept lines keep their terminators and join back
        // unchanged.
        const std::string line = text.substr(start, end - start + 1);
        start = end == std::string::npos ? text.size() : end + 1;
        bool dropped = false;
        for (const char* key : keys)
            dropped = dropped || line.rfind(std::string(key) + "=", 0) == 0;
        if (!dropped)
            out += line;
    }
    return out;
}

} // namespace

// What a damaged file no longer holds comes back as the first-run tables,
// and a slot that lost any of its fields is dropped, never shown blank.
TEST_F(SHighScoreTest, DamagedTablesComeBackAsTheFirstRunOnesWithoutBlankSlots)
{
    ASSERT_TRUE(SHighScore::writeDefaultsIfMissing());
    const std::string firstRun = *stored();
    // The first-run tables, read once, are the expected result of every damaged load below.
    std::array<std::array<SHighScoreEntry, HIGHSCORE_SLOTS>, HIGHSCORE_TABLES> expected;
    {
        SHighScore scores;
        for (int t = 0; t < HIGHSCORE_TABLES; ++t)
            expected[t] = table(scores, t);
    }

    // Nothing of it can be read.
    store(std::string("\x01\x02 no score here\xff\n", 18));
    platform.preferences().markDamaged(std::string(PATH) + ":");
    {
        SHighScore scores;
        for (int t = 0; t < HIGHSCORE_TABLES; ++t) {
            SCOPED_TRACE(t);
            EXPECT_EQ(table(scores, t), expected[t]);
        }
    }
    // The unreadable save is reported in exactly one alert.
    EXPECT_EQ(platform.alerts().shown().size(), 1u);

    // Slot 1 of the adventure table lost its name and score: the slots
    // below move up, and the table counts four.
    store(without(firstRun, {"0.1:ProfileName", "0.1:Score"}));
    platform.preferences().markDamaged(std::string(PATH) + ":");
    SHighScore scores;
    const auto adventure = table(scores, 0);
    EXPECT_EQ(adventure[0], expected[0][0]);
    for (int slot = 1; slot < HIGHSCORE_SLOTS - 1; ++slot)
        EXPECT_EQ(adventure[slot], expected[0][slot + 1]) << slot;
    // The emptied last slot reads as a default entry, not as a first-run one.
    EXPECT_EQ(adventure[4], SHighScoreEntry());
    EXPECT_EQ(scores.loadTotals(0), 4);
    // The damage to the adventure table leaves the survival table as it was.
    EXPECT_EQ(table(scores, 1), expected[1]);
}
