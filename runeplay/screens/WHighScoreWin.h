#pragma once
#include <cstdint>
#include <memory>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class KZTextSprite;
class PStarGroupSprite;
class WButtonBarWin;
struct WHighScoreWinData;

// The three high-score tables of g_state's records (adventure, survival,
// longest words, five entries each) on a page with three tabs. Browsing
// offers all three; after a game one table is offered alone with its new
// entry marked, and a new longest word follows on Enter. Closing clears the
// records' new-entry marks.
class WHighScoreWin : public KZWindow
{
  public:
    static constexpr int32_t HIGHSCORE_ROWS = 5;
    static constexpr int32_t HIGHSCORE_TAB_COUNT = 3;
    // Columns of a row.
    static constexpr int32_t COLUMN_NAME = 0;
    static constexpr int32_t COLUMN_MAP = 1;
    static constexpr int32_t COLUMN_SCORE = 2;
    // Column heads.
    static constexpr int32_t HEAD_MAP = 0;
    static constexpr int32_t HEAD_NAME = 1;
    static constexpr int32_t HEAD_SCORE = 2;
    static constexpr int32_t HEAD_WORD = 3;
    static constexpr int32_t HEAD_LEVEL = 4;

    WHighScoreWin();
    ~WHighScoreWin() override;

    // Mode 0 adventure, 1 survival; newEntry -1 marks nothing.
    void open(int32_t mode, int32_t newEntry, bool single);
    void openLongWordTab(int32_t place);

    int32_t getCurrentTab() const;
    int32_t getHighlightTab() const;
    bool isSingle() const;
    KZTextSprite* getRowText(int32_t row, int32_t column) const;
    KZAnimSprite* getTab(int32_t tab) const;
    KZAnimSprite* getSinglePad(int32_t tab) const;
    KZAnimSprite* getHighlight() const;
    KZAnimSprite* getColumnHead(int32_t head) const;
    KZAnimSprite* getFace() const;
    WButtonBarWin* getOkButton() const;
    PStarGroupSprite* getStars() const;

    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onClick(int32_t source) override;

  private:
    std::unique_ptr<WHighScoreWinData> pm;
};
