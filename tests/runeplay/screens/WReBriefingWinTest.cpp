/*
 * Tests the result screen shown after a map in adventure (mode 0) or survival (mode 1). It checks
 * the score, word and time texts, and the wait of half a second before new records are saved and
 * their badges appear. It checks how the badges are packed into slots, the heading and hero
 * picture, the way back to the map through the MapChoice callbacks, the world unlock screen, and
 * the dictionary book. SetUp fills every high-score table, puts the map bests at 500 and sets the
 * player's current maps. makeScreen builds the dictionary book and then the screen inside the play
 * window, with callbacks that log each way back into calls. finish stores a result in the profile
 * the way a played map would.
 */
#include "runeplay/screens/WReBriefingWin.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZSurface.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/progress/SHighScore.h"
#include "runeplay/progress/SMapHighScore.h"
#include "runeplay/progress/SMapProgress.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/TScoreFile.h"
#include "runeplay/screens/WBookHistoryWin.h"
#include "runeplay/screens/WUnlockWorldWin.h"
#include "runeplay/windows/WButtonBarWin.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WWordButton.h"
#include "tests/runeplay/screens/BookScreenTestSupport.h"
#include "tests/runeplay/states/ShippedGameSupport.h"
#include "tests/runeplay/windows/ScreenReference.h"
#include "tests/support/ReportCapture.h"

namespace
{

// Width of the three face images; MID_H is the middle image's height, which also sets how far the
// badges move up when the completion panel is hidden.
constexpr int32_t FACE_W = 480;
constexpr int32_t MID_H = 30;
constexpr int32_t BADGE_W = 160;
constexpr int32_t BADGE_H = 30;
// The player's map: the eighth and last of world 0.
constexpr int32_t LAST_MAP_OF_WORLD = 7;
constexpr int32_t SURVIVAL_THEME = 2;
// The stored best of both maps: a score of 600 beats it and 100 does not.
constexpr int32_t MAP_BEST = 500;

class WReBriefingWinTest : public BookScreenTest
{
  protected:
    void SetUp() override
    {
        BookScreenTest::SetUp();
        writeImage("defaultResultPad", 640, 480, COLOUR_NAVY);
        writeImage("guiScreenHeadClearResult", 200, 40, COLOUR_YELLOW);
        writeImage("guiScreenHeadGameOverResult", 200, 40, COLOUR_BLUE);
        writeImage("guiPellanClearResult", 100, 150, COLOUR_GREEN);
        writeImage("guiPellanGameOverResult", 100, 150, COLOUR_MAROON);
        writeImage("reBriefingFace", FACE_W, 130, COLOUR_GREY);
        writeImage("reBriefingFaceMid", FACE_W, MID_H, COLOUR_CYAN);
        writeImage("reBriefingFaceDown", FACE_W, 110, COLOUR_GREY);
        writeImage("guiHiScoreHiLight", 400, 20, COLOUR_RED);
        writeImage("defaultPadStarSmall", 30, 30, COLOUR_YELLOW, 3);
        writeImage("defaultPadNoPetsLeftBehind", 60, 20, COLOUR_MAGENTA);
        writeImage("guiHiScoreNewHighScore", BADGE_W, BADGE_H, COLOUR_RED);
        writeImage("guiHiScoreNewLongestWord", BADGE_W, BADGE_H, COLOUR_GREEN);
        writeImage("guiHiScoreNewMapRecord", BADGE_W, BADGE_H, COLOUR_MAGENTA);
        writeImage("leftPadDicBook", 40, 40, COLOUR_GREEN);
        writeImage("leftPadDicBookOver", 40, 40, COLOUR_YELLOW);
        writeImage("leftPadFeather", 20, 30, COLOUR_BLUE);
        writeImage("guiHiScoresStar", 8, 8, COLOUR_YELLOW, 2);
        writeImage("addDecor04Crystal02", 20, 20, COLOUR_CYAN, 2);
        writeImage("defaultPadStarBig", 160, 140, COLOUR_YELLOW);
        writeImage("defaultPadStarBigBlink", 10, 10, COLOUR_RED, 2);
        // Hammer, clear, magic tile, hint hat: the pet bonus order.
        files.dir().write("res/const/unlockPet.kzc", "0.0.petUnlock=0;\n0.1.petUnlock=1;\n0.2.petUnlock=2;\n"
                                                     "0.3.petUnlock=3;\n");

        // Full tables: scores 1000 to 5000, words of five letters.
        KZPropertySet set;
        // Each table holds five entries scoring 5000 down to 1000 with the five-letter word TABLE,
        // so 9000 makes a new high score and 600 does not, and LONGESTWORD or ELEPHANTS beat TABLE
        // while CAT does not.
        for (int32_t slot = 0; slot < 5; ++slot) {
            SHighScoreEntry entry{"Bea", "TABLE", 5000 - 1000 * slot, slot, 60.0f, slot};
            for (int32_t table = 0; table < 3; ++table)
                TScoreFile::writeEntry(set, table, slot, entry, true);
        }
        // The counts mark every table as holding five entries.
        for (const char* count : {"TotalAdv", "TotalSur", "TotalLongWord"})
            set.setInt(count, 5);
        // The file is written before SHighScore is created, so the new object reads these full
        // tables.
        ASSERT_TRUE(set.save("/save/highScore.kzs", g_scoreFileKey));
        records = std::make_unique<SHighScore>();
        mapRecords = std::make_unique<SMapHighScore>();
        mapRecords->getEntry(LAST_MAP_OF_WORLD, 0)->score = MAP_BEST;
        mapRecords->getEntry(SURVIVAL_THEME, 1)->score = MAP_BEST;
        // The state keeps raw pointers to these tables; TearDown releases them only after the base
        // teardown has run.
        state->highScore = records.get();
        state->mapHighScore = mapRecords.get();

        SPlayerProfile* player = profiles->getCurrentProfile();
        // The player's current map is 7 in adventure and 2 in survival, matching the maps that
        // finish writes to.
        player->setCurrentMapId(LAST_MAP_OF_WORLD, 0);
        player->setCurrentMapId(SURVIVAL_THEME, 1);
    }

    void TearDown() override
    {
        BookScreenTest::TearDown();
        records.reset();
        mapRecords.reset();
    }

    // The play window with its dictionary book and result screen.
    WReBriefingWin* makeScreen(int32_t mode)
    {
        makeBook();
        auto owned = std::make_unique<WReBriefingWin>(mode);
        WReBriefingWin::MapChoice link;
        // The callbacks read choice and chosenMapCurrent when they are called, so a test can
        // change them before acting.
        link.currentChoice = [this] { return choice; };
        link.isChosenMapCurrent = [this] { return chosenMapCurrent; };
        link.open = [this](int32_t m) { calls.push_back("open " + std::to_string(m)); };
        link.requestWalkToNextMap = [this] { calls.push_back("walk"); };
        link.showAtCurrentMap = [this](int32_t m) { calls.push_back("show " + std::to_string(m)); };
        owned->setMapChoice(std::move(link));
        screen = owned.get();
        // The play window owns the screen, so when the play window closes and is removed, the
        // screen goes with it.
        playWindow->addChild(std::move(owned));
        ws().processMessages();
        return screen;
    }

    // The game's result, as the profile holds it after the map.
    SMapProgress finish(int32_t mode, int32_t score, const std::string& word, int32_t complete, float seconds = 100)
    {
        SMapProgress result;
        result.totalScore = score;
        result.longestWord = word;
        result.usedTime = seconds;
        result.complete = complete;
        result.mapId = mode == 0 ? LAST_MAP_OF_WORLD : SURVIVAL_THEME;
        // Survival results carry level 3, adventure results level 0.
        result.surLevel = mode == 0 ? 0 : 3;
        SPlayerProfile* player = profiles->getCurrentProfile();
        const int32_t map = player->getCurrentMap(mode);
        while (player->getMapRecordCount(mode) <= map)
            player->addMapRecord(SMapProgress{}, mode);
        *player->getMapRecord(map, mode) = result;
        return result;
    }

    // Past the half-second wait, and the frame after it.
    void waitForRecords()
    {
        frame(0.3f);
        frame(0.3f);
        frame(0.01f);
    }

    // The best score of a map as the saved file holds it.
    static int32_t savedMapBest(int32_t map, int32_t mode) { return SMapHighScore().getEntry(map, mode)->score; }

    std::unique_ptr<SHighScore> records;
    std::unique_ptr<SMapHighScore> mapRecords;
    WReBriefingWin* screen = nullptr;
    std::vector<std::string> calls;
    int32_t choice = 0;
    bool chosenMapCurrent = false;
};

struct ResultCase {
    const char* name;
    int32_t mode;
    int32_t score;
    const char* word;
    int32_t complete;
    bool highScore;
    bool longestWord;
    bool mapRecord;
};

// gtest prints a failing case by its name through this overload.
void PrintTo(const ResultCase& c, std::ostream* out)
{
    *out << c.name;
}

class WReBriefingWinRecordsTest : public WReBriefingWinTest, public ::testing::WithParamInterface<ResultCase>
{
};

TEST_P(WReBriefingWinRecordsTest, RecordsAndBadgesFollowTheResult)
{
    const ResultCase& c = GetParam();
    makeScreen(c.mode);
    ReportCapture reports;
    screen->setResultText(finish(c.mode, c.score, c.word, c.complete), c.mode);
    EXPECT_TRUE(screen->isVisibleInTree());
    EXPECT_EQ(ws().getTopModal(), screen);
    EXPECT_EQ(screen->getScoreText()->getText(),
              "Score" + std::string(15 - std::to_string(c.score).size(), ' ') + std::to_string(c.score));
    EXPECT_EQ(screen->getLongestWordText()->getText(), std::string("Longest word      ") + c.word);
    EXPECT_TRUE(screen->getPointsText()->isVisible());

    // The completion panel only for a completed adventure map.
    const bool completed = c.mode == 0 && c.complete;
    EXPECT_EQ(screen->getCompletionPanel()->isVisible(), completed);
    EXPECT_EQ(screen->getStarStamp()->isVisible(), completed);
    EXPECT_EQ(screen->getCompletedText()->isVisible(), completed);
    // The fixture runs no game: a map without pets.
    EXPECT_FALSE(screen->getNoPetsBadge()->isVisible());
    // The records panel sits 40 pixels lower when the completion panel is shown.
    EXPECT_EQ(screen->getRecordsPanel()->getY(), completed ? 292 : 252);

    // Nothing before half a second.
    frame(0.3f);
    // At 0.4 seconds the screen is still waiting: no badge, no item report, and no map record
    // saved.
    frame(0.1f);
    EXPECT_EQ(screen->getStep(), WReBriefingWin::RESULT_STEP_WAITING);
    for (int32_t badge = 0; badge < 3; ++badge)
        EXPECT_FALSE(screen->getBadge(badge)->isVisible());
    EXPECT_FALSE(reports.contains("[gameGetItem]"));
    EXPECT_FALSE(screen->isMapRecordSaved());

    waitForRecords();
    const bool any = c.highScore || c.longestWord || c.mapRecord;
    // Without any new record the screen takes the no-record step instead of the records step.
    EXPECT_EQ(screen->getStep(), any ? WReBriefingWin::RESULT_STEP_RECORDS : WReBriefingWin::RESULT_STEP_NO_RECORD);
    EXPECT_EQ(screen->getBadge(0)->isVisible(), c.highScore);
    EXPECT_EQ(screen->getBadge(1)->isVisible(), c.longestWord);
    EXPECT_EQ(screen->getBadge(2)->isVisible(), c.mapRecord);
    EXPECT_EQ(screen->getScoreHighlight()->isVisible(), c.highScore);
    EXPECT_EQ(screen->getWordHighlight()->isVisible(), c.longestWord);
    EXPECT_EQ(screen->getSparkle()->isVisible(), any);
    EXPECT_EQ(reports.contains("[gameGetItem]"), any);
    // A new high score takes the first entry of the mode's table; a new longest word takes the
    // first entry of the long-word table.
    EXPECT_EQ(records->getEntry(0, c.mode).score == c.score, c.highScore);
    EXPECT_EQ(records->getLongWordEntry(0).longestWord == c.word, c.longestWord);
    const int32_t map = c.mode == 0 ? LAST_MAP_OF_WORLD : SURVIVAL_THEME;
    EXPECT_EQ(mapRecords->getEntry(map, c.mode)->score, c.mapRecord ? c.score : MAP_BEST);
    // The per-map file is written in every case.
    EXPECT_EQ(savedMapBest(map, c.mode), c.mapRecord ? c.score : MAP_BEST);

    // The badges shown are packed into the first slots, moved up when the
    // completion panel is hidden.
    if (any) {
        // With the completion panel hidden the badges move up by 30 + 16 = 46 pixels.
        const int32_t offset = completed ? 0 : -(MID_H + 16);
        EXPECT_EQ(screen->getBadgeOffset(), offset);
        // The third slot is five pixels further right than the first two.
        const int32_t slotX[] = {83, 83, 88};
        const int32_t slotY[] = {294, 329, 363};
        int32_t slot = 0;
        // In NewMapRecordOnly only badge 2 is shown, so it takes slot 0 at (83, 294 - 46) = (83,
        // 248).
        for (int32_t badge = 0; badge < 3; ++badge) {
            if (!screen->getBadge(badge)->isVisible())
                continue;
            EXPECT_EQ(screen->getBadge(badge)->getX(), slotX[slot]) << badge;
            EXPECT_EQ(screen->getBadge(badge)->getY(), slotY[slot] + offset) << badge;
            ++slot;
        }
        EXPECT_EQ(screen->getSlotsUsed(), slot);
    }
}

// Each instance is named after the name field of its case.
INSTANTIATE_TEST_SUITE_P(Results, WReBriefingWinRecordsTest,
                         ::testing::Values(ResultCase{"EverythingNewOnACompletedMap", 0, 9000, "LONGESTWORD", 1, true,
                                                      true, true},
                                           ResultCase{"NewMapRecordOnly", 0, 600, "CAT", 0, false, false, true},
                                           ResultCase{"NewLongestWordOnly", 0, 100, "ELEPHANTS", 1, false, true, false},
                                           ResultCase{"NothingNew", 0, 100, "CAT", 0, false, false, false},
                                           ResultCase{"SurvivalHighScore", 1, 9000, "CAT", 1, true, false, true}),
                         [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

// A finished map is "Well Done!" with Pello cheering; a survival game that
// ended has a heading and a Pello of its own, whatever the screen was built
// for.
TEST_F(WReBriefingWinTest, TheHeadingAndPelloFitTheMode)
{
    const struct {
        const char* name;
        int32_t builtFor;
        int32_t mode;
        uint32_t heading;
        uint32_t hero;
    } cases[] = {
        {"a finished map", 0, 0, COLOUR_YELLOW, COLOUR_GREEN},
        {"a survival game over", 1, 1, COLOUR_BLUE, COLOUR_MAROON},
        {"a survival result on a screen built for adventure", 0, 1, COLOUR_BLUE, COLOUR_MAROON},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        playWindow = nullptr;
        makeScreen(c.builtFor);
        // Finished adventure maps are marked complete here and survival results are not.
        screen->setResultText(finish(c.mode, 100, "CAT", c.mode == 0 ? 1 : 0), c.mode);
        // The back buffer is cleared first so the pixels read come only from this draw.
        KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
        ws().draw(KZScreen::getBackBuffer(), nullptr);
        const KZAnimSprite* heading = screen->getHeading();
        // The heading is centred on the 640-wide screen at y 480 / 15 = 32.
        EXPECT_EQ(heading->getX(), 320 - heading->getWidth() / 2);
        EXPECT_EQ(heading->getY(), 480 / 15);
        // Shifting the pixel right by 8 leaves the colour to compare with the image written in
        // SetUp: yellow for the clear heading, blue for game over.
        EXPECT_EQ(TestScreen::drawn(heading->getX() + 2, heading->getY() + 2) >> 8, c.heading);
        const KZAnimSprite* hero = screen->getHeroPicture();
        // The hero is sampled near its bottom-left corner: green for the clear picture, maroon for
        // game over.
        EXPECT_EQ(TestScreen::drawn(hero->getX() + 2, hero->getY() + hero->getHeight() - 2) >> 8, c.hero);
        screen->returnToMap();
        // Returning and one frame remove this case's play window before the next case builds its
        // own.
        frame(0.0f);
    }
}

TEST_F(WReBriefingWinTest, TheOnlyBadgeIsDrawnInTheFirstSlotOnceFadedIn)
{
    makeScreen(0);
    // A score of 600 on an incomplete map is a map record only, so one badge is shown with the
    // badges moved up.
    screen->setResultText(finish(0, 600, "CAT", 0), 0);
    waitForRecords();
    // One second of frames gives the badge time to fade in.
    for (int i = 0; i < 10; ++i)
        frame(0.1f);
    // The sparkle wanders over the badges; it is not what is looked at here.
    screen->getSparkle()->hide();
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
    ws().draw(KZScreen::getBackBuffer(), nullptr);
    // The first slot moved up by 46: y 248.
    const int32_t top = 294 - (MID_H + 16);
    EXPECT_EQ(TestScreen::drawn(83 + BADGE_W / 2, top + BADGE_H / 2) >> 8, COLOUR_MAGENTA);
    EXPECT_EQ(TestScreen::drawn(83, top) >> 8, COLOUR_MAGENTA);
    EXPECT_NE(TestScreen::drawn(88 + BADGE_W / 2, 363 + BADGE_H / 2) >> 8, COLOUR_MAGENTA) << "not left unpacked";
    EXPECT_NE(TestScreen::drawn(83 + BADGE_W / 2, top - 1) >> 8, COLOUR_MAGENTA);
}

TEST_F(WReBriefingWinTest, TimeUsedShowsHoursMinutesAndSeconds)
{
    makeScreen(0);
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {3725.0f, "Time used      01:02:05"},
        {59.9f, "Time used      00:00:59"},
        {0.0f, "Time used      00:00:00"},
        {-4.0f, "Time used      00:00:00"},
        {36000.0f + 61.0f, "Time used      10:01:01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        screen->setResultText(finish(0, 100, "CAT", 0, c.seconds), 0);
        // Time is shown as two-digit hours, minutes and seconds: 3725 s is 01:02:05, fractions are
        // dropped, and negative times show as zero.
        EXPECT_EQ(screen->getTimeText()->getText(), c.text);
    }
}

TEST_F(WReBriefingWinTest, OkBeforeTheBadgesStillSavesTheMapRecord)
{
    makeScreen(0);
    screen->setResultText(finish(0, 800, "CAT", 1), 0);
    frame(0.1f);
    ASSERT_FALSE(screen->isMapRecordSaved());
    // OK before the wait has ended still saves the map record, in memory and in the file, before
    // leaving.
    clickOn(screen->getOkButton());
    EXPECT_EQ(mapRecords->getEntry(LAST_MAP_OF_WORLD, 0)->score, 800);
    EXPECT_EQ(savedMapBest(LAST_MAP_OF_WORLD, 0), 800);
    // chosenMapCurrent is false, so the way back only shows the current map.
    EXPECT_EQ(calls, std::vector<std::string>{"show 0"});
    EXPECT_FALSE(screen->isShown());
    EXPECT_TRUE(playWindow->isClosed());
    frame(0.0f);
    EXPECT_TRUE(owner->getChildren().empty()) << "the play window went, with the result screen";
}

TEST_F(WReBriefingWinTest, TheWayBackDependsOnModeAndChosenMap)
{
    const struct {
        const char* name;
        int32_t mode;
        bool chosenMapCurrent;
        bool withResult;
        std::vector<std::string> calls;
    } cases[] = {
        {"adventure on the newest map", 0, true, true, {"open 0", "walk"}},
        {"adventure on an older map", 0, false, true, {"show 0"}},
        {"survival", 1, true, true, {"show 1"}},
        {"survival ended with no score", 1, false, false, {"show 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        playWindow = nullptr;
        calls.clear();
        chosenMapCurrent = c.chosenMapCurrent;
        makeScreen(c.mode);
        if (c.withResult) {
            screen->setResultText(finish(c.mode, 100, "CAT", 0), c.mode);
            // Enter reaches the screen as an engine key and takes the same way back as OK.
            pressEngineKey(KZKEY_ENTER);
        } else {
            screen->returnToMap();
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_TRUE(playWindow->isClosed());
        // A second request changes nothing.
        screen->returnToMap();
        EXPECT_EQ(calls, c.calls);
        frame(0.0f);
        EXPECT_TRUE(owner->getChildren().empty());
    }
}

TEST_F(WReBriefingWinTest, TheWorldUnlockComesAfterTheEighthMapOfAWorld)
{
    chosenMapCurrent = true;
    makeScreen(0);
    // This MapChoice replaces the one makeScreen set and also supplies addResult, whose calls are
    // logged to log instead of calls.
    WReBriefingWin::MapChoice link;
    std::vector<std::string> log;
    link.addResult = [&log](const SMapProgress& result) {
        log.push_back("addResult " + std::to_string(result.totalScore));
        return -1;
    };
    link.currentChoice = [] { return 0; };
    link.isChosenMapCurrent = [] { return true; };
    link.open = [&log](int32_t mode) { log.push_back("open " + std::to_string(mode)); };
    link.requestWalkToNextMap = [&log] { log.push_back("walk"); };
    link.showAtCurrentMap = [&log](int32_t mode) { log.push_back("show " + std::to_string(mode)); };
    screen->setMapChoice(std::move(link));

    // The exit state marks the screen after the eighth map of world 0.
    SPlayerProfile* player = profiles->getCurrentProfile();
    // Each of world 0's eight maps is recorded as completed with 1200; the loop leaves map 7 as
    // the current map.
    for (int32_t map = 0; map < 8; ++map) {
        player->setCurrentMapId(map, 0);
        finish(0, 1200, "CAT", 1);
    }
    screen->setResultText(finish(0, 1200, "CAT", 1), 0);
    screen->setSelected(true);
    // By now addResult has run exactly once, with the score of the result.
    EXPECT_EQ(log, std::vector<std::string>{"addResult 1200"});
    WUnlockWorldWin* unlock = screen->getUnlockScreen();
    EXPECT_FALSE(unlock->isVisibleInTree());

    // ok opens the unlock screen over the result screen.
    clickOn(screen->getOkButton());
    EXPECT_TRUE(unlock->isVisibleInTree());
    EXPECT_TRUE(screen->isVisibleInTree());
    EXPECT_FALSE(screen->isSelected());
    EXPECT_EQ(ws().getTopModal(), unlock);
    // The unlock screen lists the pet bonuses in the order of unlockPet.kzc, with the counts
    // written there.
    EXPECT_EQ(unlock->getLine(2)->getText(), "hammer       x  0");
    EXPECT_EQ(unlock->getLine(3)->getText(), "clear        x  1");
    EXPECT_EQ(unlock->getLine(4)->getText(), "magic Tile   x  2");
    EXPECT_EQ(unlock->getLine(5)->getText(), "hint hat     x  3");
    EXPECT_EQ(log.size(), 1u) << "nothing leaves yet";

    // Enter goes to the unlock screen alone: the way back is taken once.
    pressEngineKey(KZKEY_ENTER);
    EXPECT_FALSE(unlock->isShown());
    // Closing the unlock screen takes the finished map's way back once: open, then walk.
    EXPECT_EQ(log, (std::vector<std::string>{"addResult 1200", "open 0", "walk"}));
    EXPECT_TRUE(playWindow->isClosed());
    frame(0.0f);
    EXPECT_TRUE(owner->getChildren().empty());
}

TEST_F(WReBriefingWinTest, EnterOnAMarkedScreenOpensTheUnlockScreenOfTheFinishedWorld)
{
    choice = -1; // no world chosen: the finished map's world
    makeScreen(0);
    screen->setResultText(finish(0, 100, "CAT", 1), 0);
    screen->setSelected(true);
    // Enter on a marked screen opens the unlock screen instead of leaving, and no callback runs
    // yet.
    pressEngineKey(KZKEY_ENTER);
    EXPECT_TRUE(screen->getUnlockScreen()->isVisibleInTree());
    EXPECT_EQ(screen->getUnlockScreen()->getLine(2)->getText(), "hammer       x  0");
    EXPECT_TRUE(calls.empty());
    // Any key on the unlock screen ends the sequence.
    pressEngineKey('Q');
    EXPECT_EQ(calls, std::vector<std::string>{"show 0"});
}

TEST_F(WReBriefingWinTest, TheDictionaryButtonOpensTheCentredBookAnyNumberOfTimes)
{
    history = {"CAT", "BARK"};
    makeScreen(0);
    screen->setResultText(finish(0, 100, "CAT", 0), 0);
    WBookHistoryWin* book = nullptr;
    // The book is found among the play window's children by its type.
    for (const auto& child : playWindow->getChildren())
        if (auto* found = dynamic_cast<WBookHistoryWin*>(child.get()))
            book = found;
    ASSERT_NE(book, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        clickOn(screen->getDictionaryButton());
        ws().processMessages();
        EXPECT_TRUE(book->isVisibleInTree());
        EXPECT_EQ(ws().getTopModal(), book);
        EXPECT_EQ(book->getX(), 320 - book->getWidth() / 2);
        EXPECT_EQ(book->getY(), 240 - book->getHeight() / 2);
        // The book opens on the last word of the history.
        EXPECT_EQ(book->getSelectedLine()->getWord(), "BARK");
        pressEngineKey(KZKEY_ESCAPE);
        EXPECT_FALSE(book->isVisibleInTree());
        EXPECT_TRUE(screen->isVisibleInTree());
        // Escape closes only the book, and the result screen becomes the top modal again.
        EXPECT_EQ(ws().getTopModal(), screen);
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(WReBriefingWinTest, AWideSparkleStaysOnTheBadges)
{
    // A sparkle wider than the badges leaves no room to wander sideways.
    writeImage("addDecor04Crystal02", BADGE_W + 40, 10, COLOUR_CYAN, 2);
    makeScreen(0);
    // 9000 with LONGESTWORD is a high score, a longest word and a map record, so three slots are
    // used and the badges sit 46 higher.
    screen->setResultText(finish(0, 9000, "LONGESTWORD", 0), 0);
    waitForRecords();
    KZAnimSprite* sparkle = screen->getSparkle();
    ASSERT_TRUE(sparkle->isVisible());
    const int32_t top = 294 + screen->getBadgeOffset();
    int32_t restarts = 0;
    // A restart is counted when the sparkle goes from finished back to not finished.
    bool wasFinished = sparkle->isFinished();
    for (int i = 0; i < 200; ++i) {
        frame(0.05f);
        if (wasFinished && !sparkle->isFinished())
            ++restarts;
        wasFinished = sparkle->isFinished();
        // The sparkle cannot move sideways and stays at the badges' x of 83.
        EXPECT_EQ(sparkle->getX(), 83);
        if (restarts > 0) {
            EXPECT_GE(sparkle->getY(), top);
            // After a restart it lies within the top half of the used slots: from top up to, but
            // not including, top + 30 * 3 / 2 = top + 45.
            EXPECT_LT(sparkle->getY(), top + BADGE_H * screen->getSlotsUsed() / 2);
            EXPECT_TRUE(sparkle->getLoopCount() == 1 || sparkle->getLoopCount() == 2);
        }
    }
    EXPECT_GT(restarts, 2) << "the sparkle was restarted";
}

// The result sheet of a completed map in the shipped pictures, compared
// with its reference picture (KZ_UPDATE_REFERENCE=1 writes it instead).
class WReBriefingWinPictureTest : public WReBriefingWinTest
{
  protected:
    void SetUp() override
    {
        // The shipped data is mounted before the base SetUp runs.
        ASSERT_TRUE(shippedgame::MountShippedData(files.fs())) << "the data target has not run";
        WReBriefingWinTest::SetUp();
    }
};

TEST_F(WReBriefingWinPictureTest, ACompletedMapsSheetLooksAsItsReference)
{
    // The stars around the sheet twinkle where the seed puts them.
    KZRandom::seed(7);
    makeScreen(0);
    screen->setResultText(finish(0, 600, "CAT", 1), 0);
    waitForRecords();
    for (int i = 0; i < 20; ++i)
        frame(0.1f);
    ASSERT_TRUE(screen->getStarStamp()->isShown());
    // The sparkle wanders at random.
    screen->getSparkle()->hide();
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
    ws().draw(KZScreen::getBackBuffer(), nullptr);
    // The back buffer is compared with the reference picture named result-sheet-shipped.
    screenref::ExpectLikeReference(screenref::BackBufferPicture(), "result-sheet-shipped", files.dir().path());
}

// With the shipped pictures and font, "points" ends inside the score row
// (drawn 14 in from the panel's edges) with room to spare, after the score.
TEST_F(WReBriefingWinPictureTest, PointsEndsClearOfTheScoreRowsEnd)
{
    // The shipped font, not the fixture's.
    for (const char* file :
         {"res/fonts/txtHighScores.kfn", "res/fonts/txtHighScoresimg.kad", "res/fonts/txtHighScoresimg.png"})
        ASSERT_TRUE(std::filesystem::remove(files.dir().path() / file)) << file;
    makeScreen(0);
    // A six-digit score gives the widest score text for the check.
    screen->setResultText(finish(0, 999999, "CAT", 1), 0);
    const KZTextSprite* points = screen->getPointsText();
    const KZAnimSprite* panel = screen->getScorePanel();
    ASSERT_TRUE(points->isVisible());
    // The score row ends 14 pixels inside the panel's right edge, and the points text must end at
    // least 8 pixels before it.
    const int32_t rowEnd = panel->getX() + panel->getWidth() - 14;
    EXPECT_LE(points->getX() + points->getWidth(), rowEnd - 8);
    const KZTextSprite* score = screen->getScoreText();
    EXPECT_GT(points->getX(), score->getX() + score->getWidth()) << "after the score";
    EXPECT_EQ(points->getY(), score->getY());
}

} // namespace
