/*
 * Shows the result screen after an adventure map or a survival game: a heading and hero picture by
 * mode, the score, time and longest word, a completion panel for fully finished maps, and record
 * badges. setResultText fills the texts, enters the result into the high scores, shows the window
 * modally and starts the step timer. onUpdate waits RESULT_RECORD_DELAY, then on a later frame
 * fades in a badge for each new record and keeps a sparkle replaying over them. Ok or Enter opens
 * the world-unlock screen when the window is selected; otherwise it leaves, and returnToMap saves
 * any unsaved map record, hands control back through the MapChoice callbacks and closes the parent
 * play window.
 */
#include "runeplay/screens/WReBriefingWin.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/progress/SHighScore.h"
#include "runeplay/progress/SMapHighScore.h"
#include "runeplay/progress/SMapProgress.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/screens/WBookHistoryWin.h"
#include "runeplay/screens/WUnlockWorldWin.h"
#include "runeplay/sprites/PStarGroupSprite.h"
#include "runeplay/windows/WButtonBarWin.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/world/SMapState.h"

namespace
{

constexpr const char* RESULT_FONT = "txtHighScores";
constexpr const char* OK_BAR = "buttonBarSmall";
constexpr const char* OK_FONT_STILL = "txtButtonSmallStill";
constexpr const char* OK_FONT_OVER = "txtButtonSmallOver";
constexpr int32_t OK_WIDTH = 70;
// Length of the screen transition on leaving, in seconds; badges and highlights fade in over
// BADGE_FADE_SECONDS instead.
constexpr float FADE_SECONDS = 0.2f;
constexpr float BADGE_FADE_SECONDS = 0.8f;
// Adventure maps are numbered 0 to 47 with eight per world, which gives six worlds.
constexpr int32_t MAPS_PER_WORLD = 8;
constexpr int32_t ADVENTURE_MAPS = 48;
constexpr int32_t PANEL_X = 56;
// The records panel sits at COMPLETION_Y when no completion panel shows, and moves down to
// RECORDS_Y_WITH_COMPLETION when one does.
constexpr int32_t COMPLETION_Y = 252;
constexpr int32_t RECORDS_Y_WITH_COMPLETION = 292;
constexpr int32_t TEXT_X = 88;
constexpr int32_t SCORE_Y = 127;
constexpr int32_t TIME_Y = 172;
constexpr int32_t WORD_Y = 211;
constexpr int32_t SPARKLE_X = 83;
constexpr int32_t SPARKLE_Y = 294;
// The score panel's rows stop this far inside its edges; "points" keeps
// clear of the row's end.
constexpr int32_t SCORE_ROW_INSET = 14;
constexpr int32_t POINTS_MARGIN = 10;
// The no-pets badge stands in the free corner above Pello.
constexpr int32_t NO_PETS_X = 398;
constexpr int32_t NO_PETS_Y = 204;
// Heading and Pello of a finished map, then of a survival game that ended.
constexpr const char* HEAD_IMAGES[2] = {"guiScreenHeadClearResult", "guiScreenHeadGameOverResult"};
constexpr const char* HERO_IMAGES[2] = {"guiPellanClearResult", "guiPellanGameOverResult"};
// Indexed by the RESULT_BADGE_* values; packBadges gives badges free slots in this same order.
constexpr const char* BADGE_IMAGES[WReBriefingWin::RESULT_BADGE_COUNT] = {
    "guiHiScoreNewHighScore", "guiHiScoreNewLongestWord", "guiHiScoreNewMapRecord"};
// Screen positions of the three badge slots, top to bottom. packBadges assigns them by slot, not
// by badge, so a badge takes the x of whatever slot it lands in.
constexpr int32_t SLOT_X[WReBriefingWin::RESULT_BADGE_COUNT] = {83, 83, 88};
constexpr int32_t SLOT_Y[WReBriefingWin::RESULT_BADGE_COUNT] = {294, 329, 363};

KZAnimSprite* AddSprite(KZSprite* parent, const std::string& image, int32_t x, int32_t y, int32_t z)
{
    auto sprite = std::make_unique<KZAnimSprite>(image);
    sprite->setPosition(x, y);
    sprite->show();
    return parent->addChild(std::move(sprite), z);
}

KZTextSprite* AddText(KZSprite* parent, const std::string& text, int32_t x, int32_t y, int32_t z)
{
    auto sprite = std::make_unique<KZTextSprite>(RESULT_FONT);
    sprite->setText(text);
    sprite->setPosition(x, y);
    sprite->show();
    return parent->addChild(std::move(sprite), z);
}

void ShowIf(KZSprite* sprite, bool shown)
{
    if (shown)
        sprite->show();
    else
        sprite->hide();
}

// Null when the global state, its profile manager or a current profile is missing.
SPlayerProfile* CurrentProfile()
{
    SProfileMgr* profiles = g_state ? g_state->profileMgr : nullptr;
    return profiles ? profiles->getCurrentProfile() : nullptr;
}

// Pets in jars on the running game's map.
int32_t PetsOnMap()
{
    const SGameState* game = g_state ? g_state->gameState : nullptr;
    return game && game->mapState ? game->mapState->getPetCount() : 0;
}

// Mode 1 picks the game-over look; every other mode, such as 0 or 2, picks the cleared-map look.
size_t LookOfMode(int32_t mode)
{
    return mode == 1 ? 1 : 0;
}

} // namespace

struct WReBriefingWinData {
    explicit WReBriefingWinData(WReBriefingWin* o) : owner(o) {}

    int32_t enterResult();
    int32_t saveMapRecord();
    void showRecords();
    void packBadges();
    void moveSparkle();
    void openUnlockScreen();
    void leave();
    void showLookOfMode();
    int32_t worldToUnlock() const;
    WBookHistoryWin* dictionaryBook() const;

    WReBriefingWin* owner;
    KZAnimSprite* pad = nullptr;
    // By mode: [0] a finished map, [1] a survival game that ended.
    std::array<KZAnimSprite*, 2> heads{};
    std::array<KZAnimSprite*, 2> heroes{};
    KZAnimSprite* scorePanel = nullptr;
    KZAnimSprite* completionPanel = nullptr;
    KZAnimSprite* recordsPanel = nullptr;
    PStarGroupSprite* stars = nullptr;
    // Seconds since the current step began. stepEntered is 1 only for the update right after a
    // step change, so showRecords runs once.
    float stepTimer = 0.0f;
    int32_t stepEntered = 0;
    KZAnimSprite* scoreHighlight = nullptr;
    KZAnimSprite* wordHighlight = nullptr;
    KZTextSprite* scoreText = nullptr;
    KZTextSprite* timeText = nullptr;
    KZTextSprite* wordText = nullptr;
    KZTextSprite* pointsText = nullptr;
    KZAnimSprite* starStamp = nullptr;
    KZTextSprite* completedText = nullptr;
    KZAnimSprite* noPetsBadge = nullptr;
    std::array<KZAnimSprite*, WReBriefingWin::RESULT_BADGE_COUNT> badges{};
    KZAnimSprite* sparkle = nullptr;
    // Number of badges packBadges placed; it also sets the sparkle's vertical range.
    int32_t slotsUsed = 0;
    WButtonWin* dictionaryButton = nullptr;
    WButtonBarWin* okButton = nullptr;
    WUnlockWorldWin* unlockScreen = nullptr;
    int32_t usedSeconds = 0;
    int32_t score = 0;
    std::string longestWord;
    // Set to 1 by setResultText; until then onUpdate does nothing and returnToMap does not save a
    // map record.
    int32_t shown = 0;
    SMapProgress result;
    int32_t mode = 0;
    int32_t step = WReBriefingWin::RESULT_STEP_WAITING;
    // Vertical shift of the badge slots and the sparkle: 0 while the completion panel shows,
    // negative when the slots move up into its place.
    int32_t badgeOffset = 0;
    // The map record is written once, in the first frame after the delay or
    // before leaving, whichever comes first; its outcome is kept.
    bool mapRecordSaved = false;
    int32_t mapRecordResult = 0;
    // Set by the first returnToMap; nothing here clears it, so later calls return at once.
    bool leaving = false;
    WReBriefingWin::MapChoice mapChoice;
};

// When a MapChoice addResult callback is set, it does all the entering and its return is passed
// on. Otherwise the score goes into the high-score table for the current profile and mode, and the
// longest word into its word table. Returns the score's place, or -1 when the records or the
// profile are missing.
int32_t WReBriefingWinData::enterResult()
{
    if (mapChoice.addResult)
        return mapChoice.addResult(result);
    SHighScore* records = g_state ? g_state->highScore : nullptr;
    const SPlayerProfile* profile = CurrentProfile();
    if (!records || !profile) {
        KZLog::warning(__LINE__, __FILE__, "The result of map %d is not entered: no records or player", result.mapId);
        return -1;
    }
    const int32_t place = records->addResult(profile, &result, mode);
    records->addLongestWord(profile, &result);
    return place;
}

// The flag is set before the checks, so a failed save is not retried either; its result, 0 on
// failure, is returned to every later call.
int32_t WReBriefingWinData::saveMapRecord()
{
    if (mapRecordSaved)
        return mapRecordResult;
    mapRecordSaved = true;
    SMapHighScore* mapRecords = g_state ? g_state->mapHighScore : nullptr;
    SPlayerProfile* profile = CurrentProfile();
    if (!mapRecords || !profile) {
        KZLog::warning(__LINE__, __FILE__, "The map record of map %d is not saved: no records or player", result.mapId);
        return mapRecordResult = 0;
    }
    // The profile's record of its map holds this game's outcome; the result
    // itself stands in when the profile has none.
    const SMapProgress* record = profile->getMapRecord(profile->getCurrentMap(mode), mode);
    mapRecordResult = mapRecords->save(profile, record ? record : &result, mode);
    return mapRecordResult;
}

// A record counts when the table reports a rank other than -1 for the new score or the new word,
// or when the map-record save returns non-zero. With no record, the step turns to
// RESULT_STEP_NO_RECORD and nothing is shown. Otherwise each earned badge fades in, the score and
// word rows get their highlights, the sparkle plays once with a sound, and the badges are packed
// into slots.
void WReBriefingWinData::showRecords()
{
    SHighScore* records = g_state ? g_state->highScore : nullptr;
    const int32_t scorePlace = records ? records->getNewScoreRank() : -1;
    const int32_t wordPlace = records ? records->getNewLongWordRank() : -1;
    const int32_t mapRecord = saveMapRecord();
    if (scorePlace == -1 && wordPlace == -1 && mapRecord == 0) {
        step = WReBriefingWin::RESULT_STEP_NO_RECORD;
        stepTimer = 0.0f;
        stepEntered = 1;
        return;
    }
    auto fadeIn = [](KZAnimSprite* sprite) {
        sprite->show();
        sprite->fadeIn(BADGE_FADE_SECONDS);
    };
    if (scorePlace != -1) {
        fadeIn(badges[WReBriefingWin::RESULT_BADGE_HIGH_SCORE]);
        fadeIn(scoreHighlight);
    }
    if (wordPlace != -1) {
        fadeIn(badges[WReBriefingWin::RESULT_BADGE_LONGEST_WORD]);
        fadeIn(wordHighlight);
    }
    if (mapRecord != 0)
        fadeIn(badges[WReBriefingWin::RESULT_BADGE_MAP_RECORD]);
    sparkle->show();
    sparkle->setLoops(1);
    sparkle->play();
    KZSoundMgr::getInstance()->playSound("gameGetItem");
    packBadges();
}

// Fills slots top down with the shown badges, in badge order. Without the completion panel the
// slots move up by its height plus 16: with a 30-pixel panel the offset is -46, and a lone
// longest-word badge lands in slot 0 at 83, 248.
void WReBriefingWinData::packBadges()
{
    slotsUsed = 0;
    badgeOffset = completionPanel->isShown() ? 0 : -(completionPanel->getHeight() + 16);
    for (KZAnimSprite* badge : badges) {
        if (!badge->isShown())
            continue;
        badge->setPosition(SLOT_X[slotsUsed], SLOT_Y[slotsUsed] + badgeOffset);
        ++slotsUsed;
    }
}

void WReBriefingWinData::moveSparkle()
{
    const KZAnimSprite* first = badges[WReBriefingWin::RESULT_BADGE_HIGH_SCORE];
    // A sparkle wider or taller than the badge area stays at its edge rather
    // than drawing from a range of negative size.
    const int32_t spanX = std::max(0, first->getWidth() - sparkle->getWidth());
    // With 30-pixel badges and three slots used, spanY is 30 * 3 / 2 = 45.
    const int32_t spanY = std::max(0, first->getHeight() * slotsUsed / 2);
    sparkle->setPosition(SPARKLE_X + KZRandom::next(spanX), SPARKLE_Y + badgeOffset + KZRandom::next(spanY));
    // onUpdate moves and replays the sparkle again once this play finishes.
    sparkle->setLoops(1 + KZRandom::next(2));
    sparkle->play();
}

// Sources are tried in order. First the map choice's current choice, when it is not negative. Next
// the result's own adventure map: map 19 gives world 2. Next the profile's current adventure map
// clamped to 0..47: 60 gives world 5. Without a profile, world 0.
int32_t WReBriefingWinData::worldToUnlock() const
{
    const int32_t choice = mapChoice.currentChoice ? mapChoice.currentChoice() : -1;
    if (choice >= 0)
        return choice;
    if (result.mapId >= 0 && result.mapId < ADVENTURE_MAPS)
        return result.mapId / MAPS_PER_WORLD;
    const SPlayerProfile* profile = CurrentProfile();
    return profile ? std::clamp(profile->getCurrentMap(0), 0, ADVENTURE_MAPS - 1) / MAPS_PER_WORLD : 0;
}

// Clears the selection so the next ok or Enter leaves instead of reopening the unlock screen.
void WReBriefingWinData::openUnlockScreen()
{
    unlockScreen->open(worldToUnlock());
    owner->setSelected(false);
}

void WReBriefingWinData::showLookOfMode()
{
    for (size_t look = 0; look < heads.size(); ++look) {
        ShowIf(heads[look], look == LookOfMode(mode));
        ShowIf(heroes[look], look == LookOfMode(mode));
    }
}

// Starts the screen fade before hiding, then hands over to returnToMap.
void WReBriefingWinData::leave()
{
    KZScreen::beginTransition(FADE_SECONDS);
    owner->hide();
    owner->returnToMap();
}

WBookHistoryWin* WReBriefingWinData::dictionaryBook() const
{
    // The play window keeps its dictionary book beside this screen.
    const KZWindow* playWindow = owner->getParent();
    if (!playWindow)
        return nullptr;
    // Returns the first child of the play window that is a WBookHistoryWin; null when there is
    // none or the window has no parent.
    for (const auto& child : playWindow->getChildren()) {
        if (auto* book = dynamic_cast<WBookHistoryWin*>(child.get()))
            return book;
    }
    return nullptr;
}

// Builds every sprite once, hidden parts included; setResultText only shows, hides, moves and
// refills them for each result.
WReBriefingWin::WReBriefingWin(int32_t mode) : pm(std::make_unique<WReBriefingWinData>(this))
{
    pm->mode = mode;
    KZSprite* layer = getBackLayer();
    pm->pad = AddSprite(layer, "defaultResultPad", 0, 0, 0);
    // Covers the screen from its top-left corner at the pad's size.
    setPosition(0, 0);
    setWidth(pm->pad->getWidth());
    setHeight(pm->pad->getHeight());

    auto stars = std::make_unique<PStarGroupSprite>();
    stars->show();
    pm->stars = layer->addChild(std::move(stars), 1);

    pm->scorePanel = AddSprite(layer, "reBriefingFace", PANEL_X, 107, 2);
    pm->completionPanel = AddSprite(layer, "reBriefingFaceMid", PANEL_X, COMPLETION_Y, 2);
    pm->recordsPanel = AddSprite(layer, "reBriefingFaceDown", PANEL_X, RECORDS_Y_WITH_COMPLETION, 2);
    for (size_t look = 0; look < pm->heads.size(); ++look) {
        pm->heroes[look] = AddSprite(layer, HERO_IMAGES[look], 440, 222, 2);
        KZAnimSprite* head = AddSprite(layer, HEAD_IMAGES[look], 0, 0, 3);
        // Headings are centred across the screen, a fifteenth of its height from the top.
        head->setPosition(KZScreen::getWidth() / 2 - head->getWidth() / 2, KZScreen::getHeight() / 15);
        pm->heads[look] = head;
    }
    pm->showLookOfMode();

    pm->scoreText = AddText(layer, "", TEXT_X, SCORE_Y, 3);
    pm->pointsText = AddText(layer, "points", 0, SCORE_Y, 3);
    // Right-aligned in the score row: with the panel at 56, 300 wide, and a 50-pixel text, x = 356
    // - 14 - 10 - 50 = 282.
    pm->pointsText->setX(pm->scorePanel->getX() + pm->scorePanel->getWidth() - SCORE_ROW_INSET - POINTS_MARGIN -
                         pm->pointsText->getWidth());
    pm->timeText = AddText(layer, "", TEXT_X, TIME_Y, 3);
    pm->wordText = AddText(layer, "", TEXT_X, WORD_Y, 3);
    pm->completedText = AddText(layer, "100% Completed Map", TEXT_X, COMPLETION_Y, 3);
    for (int32_t badge = 0; badge < RESULT_BADGE_COUNT; ++badge)
        pm->badges[static_cast<size_t>(badge)] = AddSprite(layer, BADGE_IMAGES[badge], SLOT_X[badge], SLOT_Y[badge], 3);

    pm->scoreHighlight = AddSprite(pm->scorePanel, "guiHiScoreHiLight", 0, 0, 0);
    pm->scoreHighlight->setPosition(pm->scorePanel->getWidth() / 2 - pm->scoreHighlight->getWidth() / 2 + PANEL_X,
                                    SCORE_Y - 10);
    pm->wordHighlight = AddSprite(pm->scorePanel, "guiHiScoreHiLight", pm->scoreHighlight->getX(), WORD_Y - 12, 0);
    pm->noPetsBadge = AddSprite(pm->completedText, "defaultPadNoPetsLeftBehind", NO_PETS_X, NO_PETS_Y, 0);
    pm->starStamp = AddSprite(pm->completionPanel, "defaultPadStarSmall", 340, 257, 1);
    // Held on its last frame, so the stamp appears already finished.
    pm->starStamp->toLastFrame();
    pm->starStamp->stop();
    pm->sparkle = AddSprite(layer, "addDecor04Crystal02", SPARKLE_X, SPARKLE_Y, 10);

    auto dictionary = std::make_unique<WButtonWin>("leftPadDicBook", 0, "");
    dictionary->setStateImage("leftPadDicBookOver", WButtonWin::BUTTON_LOOK_OVER, 0, 0);
    dictionary->fitToImage();
    pm->dictionaryButton = dictionary.get();
    addChild(std::move(dictionary));
    pm->dictionaryButton->setPosition(379, 307);
    pm->dictionaryButton->setStateImage("leftPadFeather", WButtonWin::BUTTON_LOOK_OVERLAY, 379, 307 + 5);

    auto ok = std::make_unique<WButtonBarWin>(OK_BAR, OK_FONT_STILL, OK_WIDTH);
    ok->setLabel("ok", WButtonBarWin::BAR_LOOK_NORMAL);
    ok->setStateLook(OK_BAR, OK_FONT_OVER, WButtonBarWin::BAR_LOOK_OVER, 0);
    ok->setStateLook(OK_BAR, OK_FONT_STILL, WButtonBarWin::BAR_LOOK_PRESSED, 0);
    ok->refreshLabels();
    ok->setSelectedLook(false);
    pm->okButton = ok.get();
    addChild(std::move(ok));
    // The ok bar sits at 12/15 of the pad width and 13/15 of its height, 4 pixels higher.
    pm->okButton->setPosition(pm->pad->getX() + pm->pad->getWidth() * 12 / 15,
                              pm->pad->getY() + pm->pad->getHeight() * 13 / 15 - 4);

    auto unlock = std::make_unique<WUnlockWorldWin>();
    pm->unlockScreen = unlock.get();
    addChild(std::move(unlock));
    hide();
}

WReBriefingWin::~WReBriefingWin() = default;

void WReBriefingWin::setMapChoice(MapChoice link)
{
    pm->mapChoice = std::move(link);
}

// Runs once for each result before the screen is used. It resets the once-per-result map-record
// flag, hides whatever an earlier result showed, and restarts the step sequence after doModal.
void WReBriefingWin::setResultText(const SMapProgress& result, int32_t mode)
{
    pm->mode = mode;
    pm->showLookOfMode();
    pm->result = result;
    pm->mapRecordSaved = false;
    pm->mapRecordResult = 0;

    pm->scoreHighlight->hide();
    pm->wordHighlight->hide();
    pm->pointsText->hide();
    pm->starStamp->hide();
    pm->completedText->hide();
    pm->stepEntered = 0;

    // Completion shows only for adventure (mode 0) maps flagged complete; survival never shows it.
    const bool completed = mode == 0 && result.complete != 0;
    ShowIf(pm->completionPanel, completed);
    pm->recordsPanel->setY(completed ? RECORDS_Y_WITH_COMPLETION : COMPLETION_Y);

    // A used time below 0 would print as a negative clock.
    pm->usedSeconds = result.usedTime > 0.0f ? static_cast<int32_t>(result.usedTime) : 0;
    pm->score = result.totalScore;
    pm->longestWord = result.longestWord;
    // The score is right-justified in 15 columns after the word Score.
    pm->scoreText->setTextf("Score%15d", pm->score);
    pm->wordText->setTextf("Longest word      %s", pm->longestWord.c_str());
    // 3725.6 seconds truncates to 3725 and prints 01:02:05; hours are not wrapped, so 100 hours
    // print as 100.
    pm->timeText->setTextf("Time used      %02d:%02d:%02d", pm->usedSeconds / 3600, (pm->usedSeconds / 60) % 60,
                           pm->usedSeconds % 60);

    // The returned place is not used here; showRecords later asks the table for the new ranks.
    pm->enterResult();

    pm->scorePanel->show();
    pm->pointsText->show();
    for (KZAnimSprite* badge : pm->badges)
        badge->hide();
    pm->sparkle->stop();
    pm->sparkle->hide();

    if (completed) {
        pm->starStamp->show();
        pm->completedText->show();
    }
    // Every objective reached frees every pet: said only where there were.
    ShowIf(pm->noPetsBadge, completed && PetsOnMap() > 0);

    // The window is shown modally first. shown and the step are reset after that, so onUpdate
    // counts the delay from zero.
    doModal();
    pm->shown = 1;
    pm->step = RESULT_STEP_WAITING;
    pm->stepTimer = 0.0f;
    pm->badgeOffset = 0;
}

// In adventure, when the chosen map is the current one, the map screen opens in mode 0 and asks to
// walk on to the next map; otherwise the map is shown at the current map. Survival always shows
// the current map in mode 1. Each callback is skipped when unset.
void WReBriefingWin::returnToMap()
{
    if (pm->leaving)
        return;
    pm->leaving = true;
    pm->stars->stopAll();
    // "ok" may come before the record was saved: it must not be lost.
    if (pm->shown)
        pm->saveMapRecord();
    const MapChoice& link = pm->mapChoice;
    if (pm->mode == 0) {
        if (link.isChosenMapCurrent && link.isChosenMapCurrent()) {
            if (link.open)
                link.open(0);
            if (link.requestWalkToNextMap)
                link.requestWalkToNextMap();
        } else if (link.showAtCurrentMap) {
            link.showAtCurrentMap(0);
        }
    } else if (link.showAtCurrentMap) {
        link.showAtCurrentMap(1);
    }
    // The play window goes, and this screen with it.
    KZWindow* playWindow = getParent();
    // The live window-system instance is never closed here; any other parent is.
    if (playWindow && playWindow != KZWindowSystem::getLiveInstance())
        playWindow->close();
}

int32_t WReBriefingWin::getMode() const
{
    return pm->mode;
}

int32_t WReBriefingWin::getStep() const
{
    return pm->step;
}

bool WReBriefingWin::isShownResult() const
{
    return pm->shown != 0;
}

bool WReBriefingWin::isMapRecordSaved() const
{
    return pm->mapRecordSaved;
}

int32_t WReBriefingWin::getSlotsUsed() const
{
    return pm->slotsUsed;
}

int32_t WReBriefingWin::getBadgeOffset() const
{
    return pm->badgeOffset;
}

KZAnimSprite* WReBriefingWin::getPad() const
{
    return pm->pad;
}

KZAnimSprite* WReBriefingWin::getHeading() const
{
    return pm->heads[LookOfMode(pm->mode)];
}

KZAnimSprite* WReBriefingWin::getHeroPicture() const
{
    return pm->heroes[LookOfMode(pm->mode)];
}

KZAnimSprite* WReBriefingWin::getScorePanel() const
{
    return pm->scorePanel;
}

KZAnimSprite* WReBriefingWin::getCompletionPanel() const
{
    return pm->completionPanel;
}

KZAnimSprite* WReBriefingWin::getRecordsPanel() const
{
    return pm->recordsPanel;
}

KZAnimSprite* WReBriefingWin::getScoreHighlight() const
{
    return pm->scoreHighlight;
}

KZAnimSprite* WReBriefingWin::getWordHighlight() const
{
    return pm->wordHighlight;
}

KZAnimSprite* WReBriefingWin::getStarStamp() const
{
    return pm->starStamp;
}

KZAnimSprite* WReBriefingWin::getNoPetsBadge() const
{
    return pm->noPetsBadge;
}

KZAnimSprite* WReBriefingWin::getBadge(int32_t badge) const
{
    if (badge < 0 || badge >= RESULT_BADGE_COUNT)
        return nullptr;
    return pm->badges[static_cast<size_t>(badge)];
}

KZAnimSprite* WReBriefingWin::getSparkle() const
{
    return pm->sparkle;
}

KZTextSprite* WReBriefingWin::getScoreText() const
{
    return pm->scoreText;
}

KZTextSprite* WReBriefingWin::getTimeText() const
{
    return pm->timeText;
}

KZTextSprite* WReBriefingWin::getLongestWordText() const
{
    return pm->wordText;
}

KZTextSprite* WReBriefingWin::getPointsText() const
{
    return pm->pointsText;
}

KZTextSprite* WReBriefingWin::getCompletedText() const
{
    return pm->completedText;
}

PStarGroupSprite* WReBriefingWin::getStars() const
{
    return pm->stars;
}

WButtonWin* WReBriefingWin::getDictionaryButton() const
{
    return pm->dictionaryButton;
}

WButtonBarWin* WReBriefingWin::getOkButton() const
{
    return pm->okButton;
}

WUnlockWorldWin* WReBriefingWin::getUnlockScreen() const
{
    return pm->unlockScreen;
}

void WReBriefingWin::onKeyDown(int32_t target, int32_t keyCode)
{
    if (keyCode != KZKEY_ENTER)
        return;
    // The unlock screen answers its own keys, then hides; the same Enter
    // reaches this screen right after and must not leave a second time.
    if (pm->unlockScreen->containsId(target))
        return;
    // Selected means the unlock screen is still to come. Otherwise Enter leaves, but only once the
    // unlock screen is no longer visible.
    if (isSelected())
        pm->openUnlockScreen();
    else if (!pm->unlockScreen->isVisibleInTree())
        pm->leave();
}

void WReBriefingWin::onClick(int32_t source)
{
    if (source == pm->dictionaryButton->getId()) {
        // Opens and centres the play window's dictionary book; nothing happens when there is none.
        if (WBookHistoryWin* book = pm->dictionaryBook()) {
            book->open();
            book->centre();
        }
    } else if (source == pm->okButton->getId()) {
        // Ok does the same as Enter, but it leaves without checking whether the unlock screen is
        // visible.
        if (isSelected())
            pm->openUnlockScreen();
        else
            pm->leave();
    }
}

// After RESULT_RECORD_DELAY the step turns to RESULT_STEP_RECORDS, and the records appear on the
// following update, not the same one. Once showRecords has shown the sparkle, it is moved and
// replayed each time its play finishes.
void WReBriefingWin::onUpdate(float dt)
{
    if (!pm->shown)
        return;
    pm->stepTimer += dt;
    if (pm->step == RESULT_STEP_WAITING) {
        if (pm->stepTimer < RESULT_RECORD_DELAY)
            return;
        pm->step = RESULT_STEP_RECORDS;
        pm->stepTimer = 0.0f;
        pm->stepEntered = 1;
    } else if (pm->step == RESULT_STEP_RECORDS && pm->stepEntered) {
        pm->stepEntered = 0;
        pm->showRecords();
    }
    if (pm->sparkle->isShown() && pm->sparkle->isFinished())
        pm->moveSparkle();
}
