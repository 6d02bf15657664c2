#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kzguilib/KZWindow.h"

class KZAnimSprite;
class KZFont;
class KZTextSprite;
class WBookPetWin;
class WButtonWin;
class WWordButton;
struct WBookHistoryWinData;

// The dictionary book of the play screen: the words submitted in the running
// game, newest first, fifteen to a page on the left; the selected word's
// definitions, grouped by word type and paged, on the right. A tab turns to
// the pet book, a child window over the same place. The book acts on the
// press of the left button and closes by hiding itself; whoever opened it
// watches for that.
class WBookHistoryWin : public KZWindow
{
  public:
    // The running game's submitted words in the order of their first
    // submission, each once.
    using HistorySource = std::function<std::vector<std::string>()>;

    static constexpr int32_t BOOK_LINES_PER_COLUMN = 15;
    static constexpr int32_t BOOK_COLUMN_WIDTH = 160;
    static constexpr int32_t BOOK_LINE_HEIGHT = 14;
    static constexpr int32_t BOOK_LINE_GAP = 1;
    static constexpr int32_t BOOK_X = 174;
    static constexpr int32_t BOOK_Y = 116;
    // Lines per definition page when the constants offer no usable count.
    static constexpr int32_t BOOK_DEFAULT_DEFINITION_LINES = 12;

    // Hidden, at (174, 116), with the pet book as its child and no lines.
    WBookHistoryWin();
    ~WBookHistoryWin() override;

    // WGameWin hands over its running game's history.
    void setWordHistorySource(HistorySource source);

    // Reload, then shown modally.
    void open();
    // In the middle of the screen; the pet book moves along.
    void centre();
    // The dictionary pages in view, rebuilt from the word history, on the
    // first list page with the newest word selected.
    void reload();
    // The whole book closes: the pet book's exit and close keys.
    void closeBook();

    // "%d:" (the last page index for linesPerPage lines a page) followed by
    // the word, its definitions by word type, each wrapped to width in the
    // font, or a message when the dictionary of g_state has none.
    static std::string buildDefinitionText(const std::string& word, int32_t width, int32_t linesPerPage,
                                           const KZFont* font, bool firstDefinitionOnly);
    // Takes the "%d:" prefix off text and returns the number (0 when there
    // is none to read).
    static int32_t takePageCount(std::string& text);
    // The last page index of a text of lineCount lines, linesPerPage a page.
    static int32_t lastPageOf(int32_t lineCount, int32_t linesPerPage);

    // What the screens and tests read.
    WBookPetWin* getPetBook() const;
    int32_t getLineCount() const;
    WWordButton* getLine(int32_t index) const;
    WWordButton* getSelectedLine() const;
    // Index of the line under the keyboard cursor; the line count when past
    // the last line.
    int32_t getCursor() const;
    int32_t getListPage() const;
    int32_t getLastListPage() const;
    int32_t getDefinitionPage() const;
    int32_t getLastDefinitionPage() const;
    int32_t getDefinitionLinesPerPage() const;
    const std::string& getFormattedText() const;
    KZTextSprite* getDefinitionText() const;
    KZTextSprite* getListPageNumber() const;
    KZTextSprite* getDefinitionPageNumber() const;
    KZAnimSprite* getBackground() const;
    WButtonWin* getExitButton() const;
    WButtonWin* getPetTab() const;
    WButtonWin* getListBackArrow() const;
    WButtonWin* getListForwardArrow() const;
    WButtonWin* getDefinitionBackArrow() const;
    WButtonWin* getDefinitionForwardArrow() const;

    void onLeftMouseDown(int32_t target, int32_t x, int32_t y) override;
    void onKeyDown(int32_t target, int32_t keyCode) override;
    void onKeyUp(int32_t target, int32_t keyCode) override;

  private:
    std::unique_ptr<WBookHistoryWinData> pm;
};
