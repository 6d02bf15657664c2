#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class KZTextSprite;
class PStarGroupSprite;
class WButtonBarWin;
class WButtonWin;
class WUnlockWorldWin;
struct SMapProgress;
struct WReBriefingWinData;

// The result screen that closes a finished map or an ended survival game
// (each with its heading and Pello): score, time and longest word, the
// completion stamp of an adventure map (with the no-pets badge on a map that
// had pets), and badges for a new high score, longest word and map record.
// It enters the result into the record tables, offers the dictionary book,
// and its ok leaves the play screen for the map choice, through the
// world-unlock screen when the map completed a world (the window's selected
// flag). It lives as a child of the play window, beside the play window's
// dictionary book, and closes the play window when it leaves.
class WReBriefingWin : public KZWindow
{
  public:
    static constexpr int32_t RESULT_BADGE_HIGH_SCORE = 0;
    static constexpr int32_t RESULT_BADGE_LONGEST_WORD = 1;
    static constexpr int32_t RESULT_BADGE_MAP_RECORD = 2;
    static constexpr int32_t RESULT_BADGE_COUNT = 3;
    static constexpr int32_t RESULT_STEP_WAITING = 0;
    static constexpr int32_t RESULT_STEP_RECORDS = 1;
    static constexpr int32_t RESULT_STEP_NO_RECORD = 2;
    static constexpr float RESULT_RECORD_DELAY = 0.5f;

    // What the screen asks of the map-choice screen. An empty addResult
    // enters the result into the high-score tables of g_state directly; the
    // others, when empty, do nothing.
    struct MapChoice {
        // Enters the result into the high-score and longest-word tables;
        // the place of the new score, -1 for none.
        std::function<int32_t(const SMapProgress& result)> addResult;
        // The chosen world (adventure) or theme (survival), -1 for none.
        std::function<int32_t()> currentChoice;
        // The profile's current map is the newest revealed one.
        std::function<bool()> isChosenMapCurrent;
        std::function<void(int32_t mode)> open;
        std::function<void()> requestWalkToNextMap;
        std::function<void(int32_t mode)> showAtCurrentMap;
    };

    // Hidden until a result is set. The mode (0 adventure, 1 survival) is the
    // running game's: it decides the way back when the screen is left
    // without a result.
    // WGameWin passes its running game's mode.
    explicit WReBriefingWin(int32_t mode = 0);
    ~WReBriefingWin() override;

    // WGameWin links the map choice of g_state->windowsRoot (currentChoice,
    // isChosenMapCurrent, showAtCurrentMap; the rest waits for the map-choice
    // screen, marked there).
    void setMapChoice(MapChoice link);

    // Fills the screen, enters the result into the high-score tables and
    // shows the window modally; the badges follow after half a second.
    void setResultText(const SMapProgress& result, int32_t mode);
    // Back to the map choice, closing the play window; at most once. The map
    // record is saved first when the screen has not saved it yet.
    void returnToMap();

    // What tests and the game read.
    int32_t getMode() const;
    int32_t getStep() const;
    bool isShownResult() const;
    bool isMapRecordSaved() const;
    int32_t getSlotsUsed() const;
    int32_t getBadgeOffset() const;
    KZAnimSprite* getPad() const;
    // The heading and Pello of the mode: a finished map's, or those of a
    // survival game that ended.
    KZAnimSprite* getHeading() const;
    KZAnimSprite* getHeroPicture() const;
    KZAnimSprite* getScorePanel() const;
    KZAnimSprite* getCompletionPanel() const;
    KZAnimSprite* getRecordsPanel() const;
    KZAnimSprite* getScoreHighlight() const;
    KZAnimSprite* getWordHighlight() const;
    KZAnimSprite* getStarStamp() const;
    KZAnimSprite* getNoPetsBadge() const;
    KZAnimSprite* getBadge(int32_t badge) const;
    KZAnimSprite* getSparkle() const;
    KZTextSprite* getScoreText() const;
    KZTextSprite* getTimeText() const;
    KZTextSprite* getLongestWordText() const;
    KZTextSprite* getPointsText() const;
    KZTextSprite* getCompletedText() const;
    PStarGroupSprite* getStars() const;
    WButtonWin* getDictionaryButton() const;
    WButtonBarWin* getOkButton() const;
    WUnlockWorldWin* getUnlockScreen() const;

    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onClick(int32_t source) override;
    void onUpdate(float dt) override;

  private:
    std::unique_ptr<WReBriefingWinData> pm;
};
