/*
 * Tests the history book, a modal window that lists the game's words newest first and shows the
 * selected word's definition. The fixture supplies the history, `makeBook` and the lines a
 * definition page holds. The word list pages fifteen lines at a time; the definition pages by that
 * line count, and arrows or keys turn either kind of page. Each test opens the book and processes
 * messages before checking, because key presses and clicks only act once the window system handles
 * them.
 */
#include "runeplay/screens/WBookHistoryWin.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/screens/WBookPetWin.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WWordButton.h"
#include "tests/runeplay/screens/BookScreenTestSupport.h"
#include "tests/support/ReportCapture.h"

namespace
{

// Engine key code the book takes as a second close key beside Escape.
constexpr int32_t KEY_F5 = 133;
// Nine lines once split at '\n' (blank ones included), so at four lines a page it needs three
// pages, at eight two, and at nine one. CAT_TEXT is four lines.
const char* const BARK_TEXT = "BARK\n\nNoun\n- the sound a dog makes\n- the outer layer of a \ntree trunk\n\nVerb\n"
                              "- to make a dog sound\n";
const char* const CAT_TEXT = "CAT\n\nNoun\n- a small furry pet\n";

class WBookHistoryWinTest : public BookScreenTest
{
  protected:
    // Processing messages lets the open take effect before the test looks at the book.
    WBookHistoryWin* openBook()
    {
        book = makeBook();
        book->open();
        ws().processMessages();
        return book;
    }

    // Posts a single down or up event, so a test can hold a key between the two.
    void engineKey(int32_t keyCode, int32_t action)
    {
        KZInputEvent event;
        event.device = INPUTDEV_KEYBOARD;
        event.code = keyCode;
        event.action = action;
        ws().postInputMessage(event);
        ws().processMessages();
    }

    // Collects only lines visible in the window tree, which is the current list page, top to
    // bottom.
    std::vector<std::string> wordsShown() const
    {
        std::vector<std::string> words;
        for (int32_t i = 0; i < book->getLineCount(); ++i) {
            if (book->getLine(i)->isVisibleInTree())
                words.push_back(book->getLine(i)->getWord());
        }
        return words;
    }

    // An empty string when nothing is selected, as with an empty history.
    std::string selectedWord() const { return book->getSelectedLine() ? book->getSelectedLine()->getWord() : ""; }

    // A history of words W00 (oldest) to W<count - 1>.
    void numberedHistory(int count)
    {
        history.clear();
        for (int i = 0; i < count; ++i)
            history.push_back((i < 10 ? "W0" : "W") + std::to_string(i));
    }

    WBookHistoryWin* book = nullptr;
};

// The history is stored oldest first and shown reversed, with the newest line selected and marked.
// Rows start at the book's corner (174, 116) plus 46 and step 15 pixels down.
TEST_F(WBookHistoryWinTest, ShowsTheDefinitionsOfTheGamesWordsNewestFirst)
{
    history = {"CAT", "BARK", "QUIZ"};
    openBook();
    EXPECT_TRUE(book->isVisibleInTree());
    EXPECT_EQ(ws().getTopModal(), book);
    EXPECT_EQ(wordsShown(), (std::vector<std::string>{"QUIZ", "BARK", "CAT"}));
    EXPECT_EQ(selectedWord(), "QUIZ");
    EXPECT_TRUE(book->getLine(0)->getMarker()->isVisible());
    EXPECT_FALSE(book->getLine(1)->getMarker()->isVisible());
    // The lines stand in one column, 15 pixels apart.
    for (int32_t row = 0; row < 3; ++row) {
        EXPECT_EQ(book->getLine(row)->getX(), 174 + 46);
        EXPECT_EQ(book->getLine(row)->getY(), 116 + 46 + 15 * row);
    }

    // A word the dictionary does not know says so.
    const std::vector<std::string> quiz = linesOf(book->getDefinitionText()->getText());
    ASSERT_GE(quiz.size(), 2u);
    EXPECT_EQ(quiz[0], "QUIZ");
    EXPECT_EQ(quiz[1].rfind("- Sorry, this dictionary", 0), 0u) << quiz[1];
    EXPECT_NE(book->getDefinitionText()->getText().find("definition of this word."), std::string::npos);

    const struct {
        int32_t line;
        const char* text;
    } cases[] = {{1, BARK_TEXT}, {2, CAT_TEXT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        clickOn(book->getLine(c.line));
        EXPECT_EQ(book->getSelectedLine(), book->getLine(c.line));
        EXPECT_EQ(book->getDefinitionText()->getText(), c.text);
        EXPECT_EQ(book->getDefinitionPageNumber()->getText(), "1/1");
        EXPECT_EQ(book->getListPageNumber()->getText(), "1/1");
        // The marker moves with the selection.
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(book->getLine(i)->getMarker()->isVisible(), i == c.line) << i;
    }
}

TEST_F(WBookHistoryWinTest, DefinitionPagesTurnBothWays)
{
    setDefinitionLines(4);
    history = {"BARK"};
    openBook();
    const struct {
        int32_t key;
        const char* page;
        const char* text;
    } steps[] = {
        {0, "1/3", "BARK\n\nNoun\n- the sound a dog makes\n"},
        {KZKEY_RIGHT, "2/3", "- the outer layer of a \ntree trunk\n\nVerb\n"},
        {KZKEY_RIGHT, "3/3", "- to make a dog sound\n"},
        {KZKEY_RIGHT, "3/3", "- to make a dog sound\n"},
        {KZKEY_LEFT, "2/3", "- the outer layer of a \ntree trunk\n\nVerb\n"},
        {KZKEY_LEFT, "1/3", "BARK\n\nNoun\n- the sound a dog makes\n"},
        {KZKEY_LEFT, "1/3", "BARK\n\nNoun\n- the sound a dog makes\n"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.page) + " after key " + std::to_string(step.key));
        if (step.key)
            pressEngineKey(step.key);
        EXPECT_EQ(book->getDefinitionPageNumber()->getText(), step.page);
        EXPECT_EQ(book->getDefinitionText()->getText(), step.text);
        EXPECT_EQ(selectedWord(), "BARK");
    }
    // The arrows turn the pages as the keys do.
    clickOn(book->getDefinitionForwardArrow());
    EXPECT_EQ(book->getDefinitionPageNumber()->getText(), "2/3");
    clickOn(book->getDefinitionBackArrow());
    EXPECT_EQ(book->getDefinitionPageNumber()->getText(), "1/3");
}

// CAT's four lines take one page at 4 and two at 3. At 1 they take four. BARK's nine take one page
// at 9 and two at 8. A count of zero or below falls back to `BOOK_DEFAULT_DEFINITION_LINES` and
// shows the whole text on one page.
TEST_F(WBookHistoryWinTest, DefinitionPageCountFollowsTheLinesPerPage)
{
    const struct {
        int32_t linesPerPage;
        const char* word;
        const char* pages;
    } cases[] = {
        {4, "CAT", "1/1"},  // four lines: exactly one page
        {3, "CAT", "1/2"},  // one line more than a page
        {9, "BARK", "1/1"}, //
        {8, "BARK", "1/2"}, //
        {1, "CAT", "1/4"},  // a line a page
        {0, "BARK", "1/1"}, // no usable count: twelve lines a page, no division by zero
        {-3, "CAT", "1/1"}, //
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " at " + std::to_string(c.linesPerPage) + " lines a page");
        setDefinitionLines(c.linesPerPage);
        history = {c.word};
        openBook();
        EXPECT_EQ(book->getDefinitionPageNumber()->getText(), c.pages);
        if (c.linesPerPage <= 0) {
            EXPECT_EQ(book->getDefinitionLinesPerPage(), WBookHistoryWin::BOOK_DEFAULT_DEFINITION_LINES);
            EXPECT_EQ(book->getDefinitionText()->getText(), std::string(c.word) == "BARK" ? BARK_TEXT : CAT_TEXT);
        }
        // The book is closed and a frame run so the next case opens a new one.
        book->close();
        frame(0.0f);
    }
}

TEST_F(WBookHistoryWinTest, WordListPagesBothWaysWithPageKeysAndArrows)
{
    // Sixteen words at fifteen a page: page 1 holds W15 down to W01, and page 2 holds only W00, in
    // the first row.
    numberedHistory(16);
    openBook();
    ASSERT_EQ(book->getLineCount(), 16);
    EXPECT_EQ(book->getListPageNumber()->getText(), "1/2");
    std::vector<std::string> firstPage;
    for (int i = 15; i >= 1; --i)
        firstPage.push_back((i < 10 ? "W0" : "W") + std::to_string(i));
    EXPECT_EQ(wordsShown(), firstPage);
    EXPECT_EQ(selectedWord(), "W15");

    // Page Down goes on to the older words.
    pressEngineKey(KZKEY_PAGEDOWN);
    EXPECT_EQ(book->getListPageNumber()->getText(), "2/2");
    EXPECT_EQ(wordsShown(), std::vector<std::string>{"W00"});
    EXPECT_EQ(book->getLine(15)->getY(), 116 + 46);
    EXPECT_EQ(selectedWord(), "W00");
    EXPECT_EQ(book->getDefinitionText()->getText().rfind("W00\n", 0), 0u);

    // On the last page Page Down only lights the arrow while the key is held.
    engineKey(KZKEY_PAGEDOWN, INPUTACTION_DOWN);
    EXPECT_EQ(book->getListPageNumber()->getText(), "2/2");
    EXPECT_EQ(book->getListForwardArrow()->getState(), WButtonWin::BUTTON_LOOK_OVER);
    engineKey(KZKEY_PAGEDOWN, INPUTACTION_UP);
    EXPECT_EQ(book->getListForwardArrow()->getState(), WButtonWin::BUTTON_LOOK_READY);

    // Page Up comes back to the newest.
    pressEngineKey(KZKEY_PAGEUP);
    EXPECT_EQ(book->getListPageNumber()->getText(), "1/2");
    EXPECT_EQ(wordsShown(), firstPage);
    EXPECT_EQ(selectedWord(), "W15");
    pressEngineKey(KZKEY_PAGEUP);
    EXPECT_EQ(book->getListPageNumber()->getText(), "1/2");

    // The arrows do the same.
    clickOn(book->getListForwardArrow());
    EXPECT_EQ(book->getListPageNumber()->getText(), "2/2");
    clickOn(book->getListBackArrow());
    EXPECT_EQ(book->getListPageNumber()->getText(), "1/2");
}

TEST_F(WBookHistoryWinTest, UpAndDownWalkTheListAcrossPages)
{
    numberedHistory(16);
    openBook();
    // Fourteen steps down from W15 reach W01, the last line of page 1. The cursor counts from the
    // newest word, so W00 is cursor 15.
    for (int i = 0; i < 14; ++i)
        pressEngineKey(KZKEY_DOWN);
    EXPECT_EQ(selectedWord(), "W01");
    EXPECT_EQ(book->getListPageNumber()->getText(), "1/2");

    // Down on the last line of a page turns to the next page.
    pressEngineKey(KZKEY_DOWN);
    EXPECT_EQ(selectedWord(), "W00");
    EXPECT_EQ(book->getListPageNumber()->getText(), "2/2");
    // Down on the last word keeps it.
    pressEngineKey(KZKEY_DOWN);
    EXPECT_EQ(selectedWord(), "W00");
    EXPECT_EQ(book->getCursor(), 15);
    // Up on the first line of a page turns back and selects its last word.
    pressEngineKey(KZKEY_UP);
    EXPECT_EQ(selectedWord(), "W01");
    EXPECT_EQ(book->getListPageNumber()->getText(), "1/2");
    for (int i = 0; i < 20; ++i)
        pressEngineKey(KZKEY_UP);
    EXPECT_EQ(selectedWord(), "W15");
    EXPECT_EQ(book->getCursor(), 0);
}

// The definition is moved to page 2 first, so a repeated click on the selected line is shown to
// keep the page. A new selection sounds a click and starts its definition at page 1.
TEST_F(WBookHistoryWinTest, PressingALineSelectsItAndOnlyANewSelectionClicks)
{
    setDefinitionLines(4);
    history = {"CAT", "BARK"};
    openBook();
    pressEngineKey(KZKEY_RIGHT);
    EXPECT_EQ(book->getDefinitionPageNumber()->getText(), "2/3");
    {
        ReportCapture reports;
        clickOn(book->getLine(0));
        EXPECT_FALSE(reports.contains("[uiClick]")) << "the selected line again";
        EXPECT_EQ(book->getDefinitionPageNumber()->getText(), "2/3");
    }
    {
        ReportCapture reports;
        clickOn(book->getLine(1));
        EXPECT_TRUE(reports.contains("[uiClick]"));
        EXPECT_EQ(selectedWord(), "CAT");
        EXPECT_EQ(book->getDefinitionPageNumber()->getText(), "1/1");
        EXPECT_EQ(book->getDefinitionText()->getText(), CAT_TEXT);
    }
    {
        ReportCapture reports;
        clickOn(book->getLine(0));
        EXPECT_TRUE(reports.contains("[uiClick]"));
        EXPECT_EQ(book->getDefinitionText()->getText(), "BARK\n\nNoun\n- the sound a dog makes\n");
    }
}

// Each reopen rebuilds the lines from the current history, with the newest word first. It returns
// to the first list page, the newest word and definition page 0 whatever page was left open.
TEST_F(WBookHistoryWinTest, ReopeningShowsNewWordsOnTopAndTheCloseKeysHideTheBook)
{
    const int32_t closeKeys[] = {KZKEY_ESCAPE, KEY_F5};
    history = {"CAT", "BARK"};
    book = makeBook();
    for (int32_t key : closeKeys) {
        SCOPED_TRACE(key);
        book->open();
        ws().processMessages();
        ASSERT_TRUE(book->isVisibleInTree());
        pressEngineKey(key);
        EXPECT_FALSE(book->isVisibleInTree());
        EXPECT_EQ(ws().getTopModal(), nullptr);
    }

    // New words come first; the older ones move down a line.
    history = {"CAT", "BARK", "QUIZ", "PLUM"};
    book->open();
    ws().processMessages();
    EXPECT_EQ(wordsShown(), (std::vector<std::string>{"PLUM", "QUIZ", "BARK", "CAT"}));
    EXPECT_EQ(selectedWord(), "PLUM");
    for (int32_t row = 0; row < 4; ++row)
        EXPECT_EQ(book->getLine(row)->getY(), 116 + 46 + 15 * row);
    // After a frame the book still holds exactly the four lines of the current history.
    frame(0.0f);
    EXPECT_EQ(book->getLineCount(), 4);

    // It opens on the first page even when left on another.
    numberedHistory(20);
    book->open();
    pressEngineKey(KZKEY_PAGEDOWN);
    EXPECT_EQ(book->getListPageNumber()->getText(), "2/2");
    clickOn(book->getExitButton());
    EXPECT_FALSE(book->isVisibleInTree());
    book->open();
    EXPECT_EQ(book->getListPageNumber()->getText(), "1/2");
    EXPECT_EQ(selectedWord(), "W19");
    EXPECT_EQ(book->getDefinitionPage(), 0);
}

// With nothing to show both page counters read 1/1, and no key moves the list or closes the book.
TEST_F(WBookHistoryWinTest, AnEmptyHistoryOpensWithNothingToSelect)
{
    history.clear();
    openBook();
    EXPECT_EQ(book->getLineCount(), 0);
    EXPECT_EQ(book->getSelectedLine(), nullptr);
    EXPECT_EQ(book->getDefinitionText()->getText(), "");
    EXPECT_EQ(book->getListPageNumber()->getText(), "1/1");
    EXPECT_EQ(book->getDefinitionPageNumber()->getText(), "1/1");
    for (int32_t key : {KZKEY_UP, KZKEY_DOWN, KZKEY_PAGEDOWN, KZKEY_RIGHT, KZKEY_ENTER})
        pressEngineKey(key);
    EXPECT_EQ(book->getListPageNumber()->getText(), "1/1");
    EXPECT_TRUE(book->isVisibleInTree());
}

// The book starts at x 174 and centres on a 640 × 480 screen, its height including the exit
// button. The lines, exit button, definition text and pet book keep their offsets from its corner,
// for example 46 for the lines and 351 for the exit button.
TEST_F(WBookHistoryWinTest, CentringMovesTheWholeBook)
{
    history = {"CAT"};
    openBook();
    EXPECT_EQ(book->getX(), 174);
    EXPECT_EQ(book->getWidth(), BOOK_W);
    EXPECT_EQ(book->getHeight(), BOOK_H + BOOK_EXIT_H);
    book->centre();
    const int32_t x = 320 - BOOK_W / 2;
    const int32_t y = 240 - (BOOK_H + BOOK_EXIT_H) / 2;
    EXPECT_EQ(book->getX(), x);
    EXPECT_EQ(book->getY(), y);
    EXPECT_EQ(book->getLine(0)->getX(), x + 46);
    EXPECT_EQ(book->getExitButton()->getX(), x + 351);
    EXPECT_EQ(book->getDefinitionText()->getX(), x + 225);
    EXPECT_EQ(book->getPetBook()->getX(), x);
    EXPECT_EQ(book->getPetBook()->getDictionaryTab()->getY(), y + 306);
}

} // namespace
