/*
 * Tests the high-score window over its three tables: adventure, survival and longest words.
 * writeTables saves a score file with the given entries and counts, then builds a fresh SHighScore
 * from it and hands it to state. open is called with a table, a rank to mark (−1 for none) and a
 * flag that is true after a game's results. The helpers read the five rows of three texts, the tab
 * frames, and where the highlight stands. The tests check the layout, the number formats, tab
 * switching and wrapping, the single-table flow after a game, and showing tables the game holds
 * when the file can no longer be read.
 */
#include "runeplay/screens/WHighScoreWin.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/progress/SHighScore.h"
#include "runeplay/progress/SMapProgress.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/progress/TScoreFile.h"
#include "runeplay/windows/WButtonBarWin.h"
#include "tests/runeplay/screens/ScreenTestSupport.h"

namespace
{

// A full-screen pad with a 400 x 300 face in its middle.
constexpr int32_t FACE_X = 320 - 200;
// The face's top-left is (120, 94).
constexpr int32_t FACE_Y = 240 - 150 + 4;
constexpr int32_t FACE_W = 400;
constexpr int32_t FACE_H = 300;
// The first row's text is at y 94 + 66 + 2 = 162.
constexpr int32_t ROW0_Y = FACE_Y + FACE_H * 4 / 18 + 2;
constexpr int32_t TAB_W = 60;
constexpr int32_t TAB_H = 20;
// The tabs hang from the face's bottom edge, at y 392.
constexpr int32_t TAB_Y = FACE_Y + FACE_H - 2;

struct Row {
    std::string name;
    std::string where;
    std::string score;
};

class WHighScoreWinTest : public ScreenTest
{
  protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        writeImage("defaultResultPad", 640, 480, COLOUR_NAVY);
        writeImage("highScoreFace", FACE_W, FACE_H, COLOUR_GREY);
        writeImage("guiScreenHeadHiScores", 200, 40, COLOUR_YELLOW);
        for (const char* tab : {"tabAdventure", "tabSurvival", "tabLongWord"})
            writeImage(tab, TAB_W, TAB_H, COLOUR_GREEN, 2);
        for (const char* pad : {"padTabAdventureSingle", "padTabSurvivalSingle", "padTabLongWordSingle"})
            writeImage(pad, TAB_W, TAB_H, COLOUR_CYAN);
        writeImage("guiHiScoreHiLight", 380, 20, COLOUR_RED);
        for (const char* head :
             {"textMapHiScore", "textNameHiScore", "textScoreHiScore", "textLongWordHiScore", "guiHiScoreBGHeadLevel"})
            writeImage(head, 40, 12, COLOUR_MAGENTA);
        writeImage("guiHiScoresStar", 8, 8, COLOUR_YELLOW, 2);
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        // records outlives the base teardown because state->highScore points into it.
        records.reset();
    }

    // Writes the score file, entries given best first, then reads it.
    void writeTables(const std::vector<SHighScoreEntry>& adventure, const std::vector<SHighScoreEntry>& survival,
                     const std::vector<SHighScoreEntry>& words)
    {
        KZPropertySet set;
        const std::vector<SHighScoreEntry>* tables[] = {&adventure, &survival, &words};
        const char* counts[] = {"TotalAdv", "TotalSur", "TotalLongWord"};
        for (int table = 0; table < 3; ++table) {
            for (size_t slot = 0; slot < tables[table]->size(); ++slot)
                TScoreFile::writeEntry(set, table, static_cast<int32_t>(slot), (*tables[table])[slot], true);
            // Each table's total is stored under its own key beside the entries.
            set.setInt(counts[table], static_cast<int32_t>(tables[table]->size()));
        }
        // ASSERT here returns only from this helper, and records is then left unset.
        ASSERT_TRUE(set.save("/save/highScore.kzs", g_scoreFileKey));
        // The SHighScore is built after the save, so it sees these tables.
        records = std::make_unique<SHighScore>();
        state->highScore = records.get();
    }

    WHighScoreWin* makeWindow()
    {
        window = attach(std::make_unique<WHighScoreWin>());
        return window;
    }

    std::vector<Row> rows() const
    {
        std::vector<Row> out;
        // Always reads five rows, filled or not.
        for (int32_t row = 0; row < 5; ++row)
            out.push_back({window->getRowText(row, 0)->getText(), window->getRowText(row, 1)->getText(),
                           window->getRowText(row, 2)->getText()});
        return out;
    }

    void expectRows(const std::vector<Row>& expected)
    {
        std::vector<Row> shown = rows();
        for (size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            // Rows past the expected ones must be empty in every column.
            const Row want = i < expected.size() ? expected[i] : Row{};
            EXPECT_EQ(shown[i].name, want.name);
            EXPECT_EQ(shown[i].where, want.where);
            EXPECT_EQ(shown[i].score, want.score);
        }
    }

    // The current tab shows its first frame, the others their last.
    void expectTabs(int32_t current)
    {
        EXPECT_EQ(window->getCurrentTab(), current);
        for (int32_t tab = 0; tab < 3; ++tab) {
            EXPECT_TRUE(window->getTab(tab)->isVisible()) << tab;
            EXPECT_EQ(window->getTab(tab)->getFrame(), tab == current ? 0 : 1) << tab;
            // The single-table pads stay hidden while the tabs are in use.
            EXPECT_FALSE(window->getSinglePad(tab)->isVisible()) << tab;
        }
    }

    bool highlightedAt(int32_t row) const
    {
        const KZAnimSprite* mark = window->getHighlight();
        // Rows after the first are FACE_H × 3 / 20 = 45 pixels apart plus 1. Row 1 is at 162 + 45
        // + 1 = 208, so its mark is at 199.
        const int32_t y = row == 0 ? ROW0_Y : ROW0_Y + FACE_H * 3 * row / 20 + 1;
        return mark->isVisible() && mark->getY() == y - 9;
    }

    SHighScoreEntry entry(const std::string& name, int32_t score, int32_t mapId, int32_t level,
                          const std::string& word = "")
    {
        SHighScoreEntry e;
        e.profileName = name;
        e.score = score;
        e.mapId = mapId;
        // surLevel is shown plus one, so a level of 11 shows as "12".
        e.surLevel = level;
        e.longestWord = word;
        return e;
    }

    std::unique_ptr<SHighScore> records;
    WHighScoreWin* window = nullptr;
};

TEST_F(WHighScoreWinTest, ShowsEachTableInItsRowsAndColumns)
{
    writeTables({entry("Mia", 1200, 9, 0), entry("Pello", 42, 47, 0), entry("Ada", 7, 0, 0)},
                {entry("Bo", 3000, 2, 0), entry("Cy", 900, 10, 11)},
                {entry("Mia", 0, 0, 0, "GARMENTS"), entry("Ada", 0, 0, 0, "OWL")});
    makeWindow();
    EXPECT_FALSE(window->isShown());
    window->open(0, -1, false);
    EXPECT_TRUE(window->isVisibleInTree());
    EXPECT_EQ(window->getFace()->getX(), FACE_X);
    EXPECT_EQ(window->getFace()->getY(), FACE_Y);
    expectTabs(0);
    // Map 9 is the second map of world 2; scores keep four places.
    expectRows({{"1. Mia", "2-B", "1200"}, {"2. Pello", "6-H", "  42"}, {"3. Ada", "1-A", "   7"}});
    // Names start at 120 + 400 / 18 = 142.
    EXPECT_EQ(window->getRowText(0, 0)->getX(), FACE_X + FACE_W / 18);
    EXPECT_EQ(window->getRowText(0, 0)->getY(), ROW0_Y);
    // The map column starts at 120 + 190 = 310, and row 3 is at 162 + 135 + 1 = 298.
    EXPECT_EQ(window->getRowText(3, 1)->getX(), FACE_X + FACE_W * 19 / 40);
    EXPECT_EQ(window->getRowText(3, 1)->getY(), ROW0_Y + FACE_H * 9 / 20 + 1);
    // Scores of any length end at the same x.
    const KZTextSprite* first = window->getRowText(0, 2);
    for (int32_t row = 1; row < 3; ++row)
        EXPECT_EQ(window->getRowText(row, 2)->getX() + window->getRowText(row, 2)->getWidth(),
                  first->getX() + first->getWidth())
            << row;
    // With a rank of −1 nothing is marked.
    EXPECT_FALSE(window->getHighlight()->isVisible());
    EXPECT_TRUE(window->getColumnHead(WHighScoreWin::HEAD_MAP)->isVisible());
    EXPECT_FALSE(window->getColumnHead(WHighScoreWin::HEAD_LEVEL)->isVisible());
    EXPECT_FALSE(window->getColumnHead(WHighScoreWin::HEAD_WORD)->isVisible());

    // Right: survival levels are counted from 1.
    pressKey(MACKEY_RIGHT);
    expectTabs(1);
    expectRows({{"1. Bo", "1", "3000"}, {"2. Cy", "12", " 900"}});
    EXPECT_TRUE(window->getColumnHead(WHighScoreWin::HEAD_LEVEL)->isVisible());
    EXPECT_FALSE(window->getColumnHead(WHighScoreWin::HEAD_MAP)->isVisible());
    EXPECT_TRUE(window->getColumnHead(WHighScoreWin::HEAD_SCORE)->isVisible());

    pressKey(MACKEY_RIGHT);
    expectTabs(2);
    expectRows({{"1. Mia", "", "GARMENTS"}, {"2. Ada", "", "OWL"}});
    // Longest words sit left-aligned at 120 + 222 = 342 instead of ending at the score column's
    // right edge.
    EXPECT_EQ(window->getRowText(0, 2)->getX(), FACE_X + FACE_W * 10 / 18);
    EXPECT_TRUE(window->getColumnHead(WHighScoreWin::HEAD_WORD)->isVisible());
    EXPECT_FALSE(window->getColumnHead(WHighScoreWin::HEAD_SCORE)->isVisible());
    EXPECT_TRUE(window->getColumnHead(WHighScoreWin::HEAD_NAME)->isVisible());

    // The ends wrap both ways.
    pressKey(MACKEY_RIGHT);
    expectTabs(0);
    pressKey(MACKEY_LEFT);
    expectTabs(2);
    pressKey(MACKEY_ESCAPE);
    EXPECT_FALSE(window->isShown());
}

// The rows are the tables the game holds: a score file that turned
// unreadable since the start (and could not be kept aside) shows no empty
// tables, on any tab.
TEST_F(WHighScoreWinTest, ShowsTheTablesHeldWhenTheFileCanNoLongerBeRead)
{
    writeTables({entry("Mia", 1200, 9, 0)}, {entry("Bo", 3000, 2, 0)}, {entry("Ada", 0, 0, 0, "OWL")});
    // Marks the file unreadable after records has loaded it, so the window must show the tables
    // already held.
    platform.preferences().markDamaged("/save/highScore.kzs:");
    makeWindow();
    window->open(0, -1, false);
    expectRows({{"1. Mia", "2-B", "1200"}});
    pressKey(MACKEY_RIGHT);
    expectRows({{"1. Bo", "1", "3000"}});
    pressKey(MACKEY_RIGHT);
    expectRows({{"1. Ada", "", "OWL"}});
}

// Each head's word fills its picture: over the text columns (names, maps,
// levels, longest words) a head starts where its texts start; over the
// right-aligned scores it ends where they end, in both score tables.
TEST_F(WHighScoreWinTest, EachColumnHeadStandsOverItsValues)
{
    // Heads of the shipped widths; long and short values.
    const struct {
        const char* name;
        int32_t width;
    } heads[] = {{"textNameHiScore", 43},
                 {"textMapHiScore", 32},
                 {"guiHiScoreBGHeadLevel", 38},
                 {"textScoreHiScore", 41},
                 {"textLongWordHiScore", 101}};
    // Rewrites the heads at the given widths, 18 pixels high.
    for (const auto& head : heads)
        writeImage(head.name, head.width, 18, COLOUR_MAGENTA);
    // Values from two characters long up to eleven, to catch heads that line up with only one
    // length.
    writeTables({entry("Mia", 12345, 9, 0), entry("Pello", 42, 47, 0)},
                {entry("Bo", 123456, 2, 0), entry("Cy", 7, 10, 11)},
                {entry("Mia", 0, 0, 0, "CONSEQUENCE"), entry("Ada", 0, 0, 0, "OWL")});
    makeWindow();
    window->open(0, -1, false);
    struct Column {
        int32_t head;
        int32_t column;
        bool right;
    };
    const struct {
        const char* table;
        std::vector<Column> columns;
    } tables[] = {
        {"adventure",
         {{WHighScoreWin::HEAD_NAME, 0, false},
          {WHighScoreWin::HEAD_MAP, 1, false},
          {WHighScoreWin::HEAD_SCORE, 2, true}}},
        {"survival",
         {{WHighScoreWin::HEAD_NAME, 0, false},
          {WHighScoreWin::HEAD_LEVEL, 1, false},
          {WHighScoreWin::HEAD_SCORE, 2, true}}},
        {"longest words", {{WHighScoreWin::HEAD_NAME, 0, false}, {WHighScoreWin::HEAD_WORD, 2, false}}},
    };
    for (int32_t tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tables[tab].table);
        ASSERT_EQ(window->getCurrentTab(), tab);
        for (const Column& c : tables[tab].columns) {
            SCOPED_TRACE(c.head);
            const KZAnimSprite* head = window->getColumnHead(c.head);
            ASSERT_TRUE(head->isVisible());
            for (int32_t row = 0; row < 2; ++row) {
                const KZTextSprite* value = window->getRowText(row, c.column);
                ASSERT_FALSE(value->getText().empty());
                if (c.right)
                    EXPECT_EQ(head->getX() + head->getWidth(), value->getX() + value->getWidth()) << row;
                else
                    EXPECT_EQ(head->getX(), value->getX()) << row;
                // A head's bottom lies above the top of the values under it.
                EXPECT_LT(head->getY() + head->getHeight(), value->getY()) << "over its values";
            }
        }
        // Moves to the next tab for the next pass, which the ASSERT at the top of the loop then
        // checks.
        pressKey(MACKEY_RIGHT);
    }
}

TEST_F(WHighScoreWinTest, NewResultsComeInOrderAndTheMarkFollowsTheNewEntry)
{
    // Empty tables, so only the results added below are listed.
    writeTables({}, {}, {});
    makeProfiles({"Mia"});
    const SPlayerProfile* mia = profiles->getCurrentProfile();
    for (int32_t score : {300, 900, 100, 500}) {
        SMapProgress result;
        result.totalScore = score;
        result.mapId = 3;
        // Entries are added 300, 900, 100, 500, and the table keeps them best first.
        records->addResult(mia, &result, 0);
    }
    makeWindow();
    // The new rank is that of the last result added: 500, at rank 1.
    window->open(0, records->getNewScoreRank(), true);
    expectRows(
        {{"1. Mia", "1-D", " 900"}, {"2. Mia", "1-D", " 500"}, {"3. Mia", "1-D", " 300"}, {"4. Mia", "1-D", " 100"}});
    EXPECT_EQ(window->getHighlightTab(), 0);
    EXPECT_TRUE(highlightedAt(1)) << "500 was the last entered";
    pressKey(MACKEY_ENTER);
    EXPECT_FALSE(window->isShown());
    // Closing clears the new rank.
    EXPECT_EQ(records->getNewScoreRank(), -1);
}

TEST_F(WHighScoreWinTest, AnEmptyTableShowsEmptyRowsAndNoMark)
{
    writeTables({}, {}, {});
    makeWindow();
    // A rank of 0 on an empty table marks nothing.
    window->open(1, 0, false);
    expectRows({});
    EXPECT_FALSE(window->getHighlight()->isVisible());
    EXPECT_EQ(window->getHighlightTab(), -1) << "no new entry to mark";
}

TEST_F(WHighScoreWinTest, AfterAGameTheNewSurvivalScoreThenTheNewLongestWord)
{
    // The stored survival levels 4 and 1 show as "5" and "2".
    writeTables({}, {entry("Bo", 3000, 2, 4), entry("Cy", 200, 2, 1)}, {entry("Bo", 0, 0, 0, "GARMENTS")});
    makeProfiles({"Mia"});
    SMapProgress result;
    result.totalScore = 800;
    result.surLevel = 2;
    result.longestWord = "WONDERFUL";
    // 800 places between 3000 and 200, at rank 1; the new longest word goes in at rank 0.
    const int32_t place = records->addResult(profiles->getCurrentProfile(), &result, 1);
    ASSERT_EQ(place, 1);
    ASSERT_EQ(records->addLongestWord(profiles->getCurrentProfile(), &result), 0);

    makeWindow();
    window->open(1, place, true);
    // After a game only the single pad for this table shows, and the tabs are hidden.
    EXPECT_TRUE(window->isSingle());
    EXPECT_TRUE(window->getSinglePad(1)->isVisible());
    for (int32_t tab = 0; tab < 3; ++tab)
        EXPECT_FALSE(window->getTab(tab)->isVisible());
    expectRows({{"1. Bo", "5", "3000"}, {"2. Mia", "3", " 800"}, {"3. Cy", "2", " 200"}});
    EXPECT_TRUE(highlightedAt(1));

    // Single: no other table can be chosen.
    pressKey(MACKEY_LEFT);
    pressKey(MACKEY_RIGHT);
    EXPECT_EQ(window->getCurrentTab(), 1);
    EXPECT_TRUE(highlightedAt(1));

    // In single mode the first Enter moves on to the longest-word table with its own mark instead
    // of closing.
    pressKey(MACKEY_ENTER);
    EXPECT_TRUE(window->isVisibleInTree());
    EXPECT_EQ(window->getCurrentTab(), 2);
    EXPECT_TRUE(window->getSinglePad(2)->isVisible());
    expectRows({{"1. Mia", "", "WONDERFUL"}, {"2. Bo", "", "GARMENTS"}});
    EXPECT_TRUE(highlightedAt(0));

    // The second Enter closes the window and clears both new ranks.
    pressKey(MACKEY_ENTER);
    EXPECT_FALSE(window->isShown());
    EXPECT_EQ(records->getNewScoreRank(), -1);
    EXPECT_EQ(records->getNewLongWordRank(), -1);

    // A later browse marks nothing.
    window->open(1, -1, false);
    EXPECT_FALSE(window->getHighlight()->isVisible());
    expectTabs(1);
}

TEST_F(WHighScoreWinTest, ClicksOnTheTabsSwitchTablesAndOkCloses)
{
    writeTables({entry("Mia", 10, 0, 0)}, {entry("Bo", 20, 0, 0)}, {entry("Ada", 0, 0, 0, "OWL")});
    makeWindow();
    window->open(0, -1, false);
    // Tabs lie side by side, TAB_W apart, starting at the face's left edge.
    EXPECT_EQ(window->getTab(1)->getX(), FACE_X + TAB_W);
    EXPECT_EQ(window->getTab(2)->getY(), TAB_Y);

    // The centre of the third tab, at (270, 402).
    click(FACE_X + 2 * TAB_W + TAB_W / 2, TAB_Y + TAB_H / 2);
    expectTabs(2);
    expectRows({{"1. Ada", "", "OWL"}});
    // Outside the tabs: the table stays.
    click(FACE_X + 10, FACE_Y + 10);
    expectTabs(2);
    click(FACE_X + TAB_W + TAB_W / 2, TAB_Y + TAB_H / 2);
    expectTabs(1);
    expectRows({{"1. Bo", "1", "  20"}});

    clickOn(window->getOkButton());
    EXPECT_FALSE(window->isShown());
}

} // namespace
