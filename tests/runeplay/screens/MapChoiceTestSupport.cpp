/*
 * Builds the map-choice fixture. Helper functions place 48 map spots in two rows of 24 and six
 * theme spots on one line, and GuideMapText turns those places into the guide-map file. SetUp
 * writes the fonts, pictures, guide map, map texts, map lists, story and default score files, then
 * makes the records and registers them and the windows root in g_state. makePlayer rebuilds the
 * profile "Pello", makeMapChoice adds the screen to the window system and the root, and settle
 * runs frames until the screen is still. TearDown removes the windows before the records they
 * reach.
 */
#include "tests/runeplay/screens/MapChoiceTestSupport.h"

#include "runeplay/progress/SMapProgress.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/screens/WAdventureMapWin.h"
#include "tests/support/MonoFont.h"

// Column from the map's place in its row of 24: map 23 is at 40 + 20 * 23 = 500, and map 25 is at
// 60.
int32_t SpotX(int32_t map)
{
    return 40 + 20 * (map % 24);
}

// Maps 0 to 23 lie on y 120 and maps 24 to 47 on y 200.
int32_t SpotY(int32_t map)
{
    return 120 + 80 * (map / 24);
}

// Theme 0 is at x 60 and theme 5 at 60 + 450 = 510.
int32_t ThemeX(int32_t theme)
{
    return 60 + 90 * theme;
}

// Every theme lies on the same line, so the theme number is not used.
int32_t ThemeY(int32_t)
{
    return 380;
}

std::string GuideMapText()
{
    std::string text = "TotalPoint=" + std::to_string(GUIDE_POINTS) + ";\n";
    // As the old data had it: the point of the last map's spot.
    text += "TotalMapID=94;\n";
    // Two points for each map, 48 * 2 = GUIDE_POINTS. Map 3's spot is point 6 at (100, 120) with
    // State 0. Its dot is point 7 at (110, 150) with State 1, and "mapID:3=6" ties the map to its
    // spot.
    for (int32_t map = 0; map < 48; ++map) {
        const std::string spot = std::to_string(2 * map);
        const std::string dot = std::to_string(2 * map + 1);
        text += spot + "X=" + std::to_string(SpotX(map)) + ";\n" + spot + "Y=" + std::to_string(SpotY(map)) + ";\n";
        text += spot + "State=0;\n";
        text +=
            dot + "X=" + std::to_string(SpotX(map) + 10) + ";\n" + dot + "Y=" + std::to_string(SpotY(map) + 30) + ";\n";
        text += dot + "State=1;\n";
        text += "mapID:" + std::to_string(map) + "=" + spot + ";\n";
    }
    // Each theme spot names the picture testSpot<t> that SetUp writes.
    for (int32_t theme = 0; theme < 6; ++theme) {
        const std::string t = std::to_string(theme);
        text += t + ".BigDotName=testSpot" + t + ";\n";
        text += t + ".BigDotX=" + std::to_string(ThemeX(theme)) + ";\n";
        text += t + ".BigDotY=" + std::to_string(ThemeY(theme)) + ";\n";
    }
    return text;
}

void MapChoiceTest::SetUp()
{
    ScreenTest::SetUp();
    // adventureCustomMapId equals the number of maps the guide map defines, 0 to 47.
    setConstants("fullAlpha=255;\nfadeAlpha=160;\ndefaultPad3x4PosX=100;\ndefaultPad3x4PosY=60;\n"
                 "mapDescriptionWidth=240;\nadventureCustomMapId=48;\n");
    for (const char* font : {"txtDictionary", "txtSplashName"})
        WriteMonoFont(files.dir(), font, GLYPH_WIDTH, LINE_HEIGHT);

    writeImage("adventureMapBG", 640, 480, COLOUR_NAVY);
    writeImage("guiMapFlag", 10, 10, COLOUR_RED);
    for (const char* button : {"guiMapBtPlay01", "guiMapBtPlay02", "buttonMainMenuMapStill", "buttonMainMenuMapOver",
                               "guiMapBtHiScores01", "guiMapBtHiScores02", "guiMapBtStory01", "guiMapBtStory02"})
        writeImage(button, 24, 20, COLOUR_GREEN);
    writeImage("smallDotPathMap", DOT_SIZE, DOT_SIZE, COLOUR_YELLOW);
    writeImage("guiMapMarker", MARKER_W, MARKER_H, COLOUR_RED);
    writeImage("guiMapBigArrow", 10, 8, COLOUR_RED);
    writeImage("guiMapPatternBGPottery", 200, 40, COLOUR_GREY);
    writeImage("guiMapMode", 40, 12, COLOUR_CYAN, 2);
    writeImage("guiMapBeginningItem", 180, 20, COLOUR_GREY);
    // 8 * 32 + 4 = 260 pixels wide.
    writeImage("subLevelMapPadBG", 8 * 32 + 4, 36, COLOUR_GREY);
    // Theme pictures are numbered 0 to 5, but the pot buttons are numbered 1 to 6 and come in four
    // looks each.
    for (int32_t i = 0; i < 6; ++i) {
        writeImage("testSpot" + std::to_string(i), SPOT_SIZE, SPOT_SIZE, COLOUR_MAGENTA, 3);
        writeImage("guiBigSpotBlink" + std::to_string(i), 30, 30, COLOUR_BLUE, 3);
        for (const char* look : {"Still", "Over", "Disable", "Grow"})
            writeImage("buttonPot" + std::to_string(i + 1) + "Map" + look, 40, 30, COLOUR_BLUE);
    }
    files.dir().write("res/const/guideMap.kzc", GuideMapText());
    std::string details;
    // Map keys have no dot ("5Name=Map 5"), while theme keys do ("2.surName=Theme 2").
    for (int32_t map = 0; map < 48; ++map)
        details += std::to_string(map) + "Name=Map " + std::to_string(map) + ";\n" + std::to_string(map) +
                   "Description=About map " + std::to_string(map) + ".;\n";
    for (int32_t theme = 0; theme < 6; ++theme)
        details += std::to_string(theme) + ".surName=Theme " + std::to_string(theme) + ";\n" + std::to_string(theme) +
                   ".surDescription=About theme " + std::to_string(theme) + ".;\n";
    files.dir().write("res/const/mapDetail.kzc", details);
    std::string lists;
    // Map m's list is "adv<m>" and theme t's list is "sur<t>".
    for (int32_t map = 0; map < 48; ++map)
        lists += std::to_string(map) + "Map=adv" + std::to_string(map) + ";\n";
    for (int32_t theme = 0; theme < 6; ++theme)
        lists += std::to_string(theme) + ".surMap=sur" + std::to_string(theme) + ";\n";
    files.dir().write("res/const/mapMgr.kzc", lists);
    // Story 0 opens at map 0, story 1 at map 8.
    files.dir().write("res/const/storyPlot.kzc",
                      "totalWorld=2;\n0.activeWorldID=0;\n0.totalLine=2;\n0.0.picName=storyCover;\n0.0.totalText=0;\n"
                      "0.1.picName=storyPage;\n0.1.totalText=1;\n0.1.0.text=Once upon a time.;\n"
                      "1.activeWorldID=8;\n1.totalLine=1;\n1.0.picName=storyPage;\n1.0.totalText=1;\n"
                      "1.0.0.text=The swamp.;\n");
    // The score files as a first run leaves them.
    SHighScore::writeDefaultsIfMissing();
    SMapHighScore::writeDefaultsIfMissing();

    // The records are made only after every file they might read has been written.
    maps = std::make_unique<SGameMapMgr>();
    highScores = std::make_unique<SHighScore>();
    mapHighScores = std::make_unique<SMapHighScore>();
    story = std::make_unique<SStoryMgr>();
    sound = std::make_unique<SSoundState>();
    // `root` is a member, so the pointer in the state lives as long as the fixture.
    state->windowsRoot = &root;
    state->gameMapMgr = maps.get();
    state->highScore = highScores.get();
    state->mapHighScore = mapHighScores.get();
    state->storyMgr = story.get();
    state->soundState = sound.get();
}

void MapChoiceTest::TearDown()
{
    // Clears the static factory a test may have set, so it does not reach the next test.
    WAdventureMapWin::setGameWinFactory(nullptr);
    // The windows go first, then the records they reach, then the sound
    // manager whose sounds the sound state holds.
    KZSingleton<KZWindowSystem>::destroyInstance();
    // Freed in the reverse of the order in which they were made.
    sound.reset();
    story.reset();
    mapHighScores.reset();
    highScores.reset();
    maps.reset();
    // Runs last; the window system is already gone, and the base clears g_state and the profile
    // manager.
    ScreenTest::TearDown();
}

SPlayerProfile* MapChoiceTest::makePlayer(int32_t adventure, int32_t survival, int32_t currentMap, int32_t theme,
                                          int32_t complete, bool helpSeen)
{
    // If any profile exists, "Pello" is deleted first, so each call starts a fresh one.
    if (profiles->getProfileCount() > 0)
        profiles->deleteProfile("Pello");
    makeProfiles({"Pello"});
    SPlayerProfile* profile = profiles->getCurrentProfile();
    // makePlayer(3, 0, 2, 0, 1) gives maps 0, 1 and 2 scores of 100, 101 and 102, and only map 0
    // is complete.
    for (int32_t m = 0; m < adventure; ++m) {
        SMapProgress record;
        record.mapId = m;
        record.totalScore = 100 + m;
        record.complete = m < complete ? 1 : 0;
        profile->addMapRecord(record, 0);
    }
    for (int32_t t = 0; t < survival; ++t) {
        SMapProgress record;
        record.mapId = t;
        profile->addMapRecord(record, 1);
    }
    // Second argument 0 is adventure and 1 is survival, as in addMapRecord, so `theme` becomes the
    // survival current map.
    profile->setCurrentMapId(currentMap, 0);
    profile->setCurrentMapId(theme, 1);
    if (helpSeen) {
        profile->setFirstHelp(1, 0);
        profile->setFirstHelp(1, 1);
    }
    // No story opens by itself unless a test asks for it.
    for (int32_t s = 0; s < 7; ++s)
        profile->setStorySeen(s, 1);
    // Saves both the profile and the unlocks before the screen is made.
    profiles->saveProfile();
    profiles->saveUnlocks();
    return profile;
}

SPlayerProfile* MapChoiceTest::player()
{
    return profiles->getCurrentProfile();
}

// The root learns of the screen before it is added to the window system, which takes ownership of
// it.
WAdventureMapWin* MapChoiceTest::makeMapChoice()
{
    auto window = std::make_unique<WAdventureMapWin>();
    mapChoice = window.get();
    root.adventureMapWin = mapChoice;
    ws().addChild(std::move(window));
    ws().processMessages();
    return mapChoice;
}

// Each frame advances 0.02 seconds, so the default limit is 40 simulated seconds. The check comes
// after the frame, so at least one frame runs when limit is positive. Reaching the limit returns
// silently, leaving the test to check the state. makeMapChoice must come first, because mapChoice
// is read each frame.
void MapChoiceTest::settle(int32_t limit)
{
    for (int32_t i = 0; i < limit; ++i) {
        frame(0.02f);
        if (!mapChoice->isEntryActive() && !mapChoice->isRevealRunning() && !mapChoice->isWalkRequested())
            return;
    }
}
