/*
 * Runs the word history book, a modal window with two pages. The left page lists the words of a
 * history source, newest first, in pages of WWordButton lines; the right page shows the selected
 * word's dictionary entry split into pages. WBookHistoryWinData holds all the state, and
 * WBookHistoryWin forwards clicks and keys to it. Keys not bound to a button end in a simulated
 * click on the cursor line through onLeftMouseDown. setWordHistorySource is expected before open,
 * which reloads the list and runs the window modally. buildDefinitionText prefixes the entry with
 * "N:", the last page index, which takePageCount strips off again.
 */
#include "runeplay/screens/WBookHistoryWin.h"

#include <cctype>
#include <cstdlib>
#include <utility>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZDict.h"
#include "kzlib/KZDictDefinition.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/TUtility.h"
#include "runeplay/screens/WBookPetWin.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WWordButton.h"

namespace
{

// Font of the list lines and of the definition text.
constexpr const char* BOOK_FONT = "txtDictionary";
// Marker image each word line shows.
constexpr const char* BOOK_MARKER = "wordHistoryBookArrow";
// Entry text when the dictionary has no definition; its wrapped lines count toward the page total.
constexpr const char* MISSING_DEFINITION = "- Sorry, this dictionary does not have the definition of this word. \n";
// Key code that closes the book, as Escape does.
constexpr int32_t KEY_F5 = 133;
// Offset of the first list line from the window's corner.
constexpr int32_t LINE_X = 46;
constexpr int32_t LINE_Y = 46;

// Creates a shown sprite and hands it to parent; the caller keeps only a plain pointer.
KZAnimSprite* AddSprite(KZSprite* parent, const std::string& image, int32_t z)
{
    auto sprite = std::make_unique<KZAnimSprite>(image);
    sprite->show();
    return parent->addChild(std::move(sprite), z);
}

KZTextSprite* AddText(KZSprite* parent, int32_t x, int32_t y, int32_t z)
{
    auto sprite = std::make_unique<KZTextSprite>(BOOK_FONT);
    sprite->setPosition(x, y);
    sprite->show();
    return parent->addChild(std::move(sprite), z);
}

void PlaySound(const char* name)
{
    KZSoundMgr::getInstance()->playSound(name);
}

// With an over image, hovering shows it and pressing falls back to the normal image; with none,
// the button keeps its defaults. fitToImage then sizes the button to its picture.
std::unique_ptr<WButtonWin> MakeBookButton(const std::string& image, const std::string& overImage)
{
    auto button = std::make_unique<WButtonWin>(image, 0, "");
    if (!overImage.empty()) {
        button->setStateImage(overImage, WButtonWin::BUTTON_LOOK_OVER, 0, 0);
        button->setStateImage(image, WButtonWin::BUTTON_LOOK_PRESSED, 0, 0);
    }
    button->fitToImage();
    return button;
}

// Lines per definition page from the constants, or BOOK_DEFAULT_DEFINITION_LINES when there are no
// constants or the value is not positive.
int32_t DefinitionLinesFromConstants()
{
    const int32_t lines = g_const ? g_const->wordHistoryMeanLine : 0;
    if (lines > 0)
        return lines;
    // A count of 0 would divide every page computation by zero.
    KZLog::warning(__LINE__, __FILE__, "wordHistoryMeanLine is %d; the book shows %d lines a page", lines,
                   WBookHistoryWin::BOOK_DEFAULT_DEFINITION_LINES);
    return WBookHistoryWin::BOOK_DEFAULT_DEFINITION_LINES;
}

} // namespace

// State behind WBookHistoryWin. The sprite and button pointers are plain pointers to children of
// the window. Pages are counted from 0 and shown from 1.
struct WBookHistoryWinData {
    explicit WBookHistoryWinData(WBookHistoryWin* o) : owner(o) {}

    WButtonWin* addButton(const std::string& image, const std::string& overImage, int32_t dx, int32_t dy);
    void addWords(const std::vector<std::string>& history);
    void showListPage();
    void turnList(int32_t delta);
    void updateDisplay();
    void showDefinitionPage();
    void setPageNumbers();
    void deselectAll(bool refresh);
    void pressButton(WButtonWin* button);
    void pressLine(WWordButton* line);
    void commonKeyStep();
    // cursor may stand at lines.size() just after Down on the last line, until commonKeyStep pulls
    // it back.
    bool hasCursorLine() const { return cursor >= 0 && cursor < static_cast<int32_t>(lines.size()); }

    WBookHistoryWin* owner;
    KZAnimSprite* background = nullptr;
    KZAnimSprite* leftTitle = nullptr;
    KZAnimSprite* rightTitle = nullptr;
    KZTextSprite* definitionText = nullptr;
    KZTextSprite* listPageNumber = nullptr;
    KZTextSprite* definitionPageNumber = nullptr;
    WButtonWin* exitButton = nullptr;
    WButtonWin* petTab = nullptr;
    WButtonWin* listBack = nullptr;
    WButtonWin* listForward = nullptr;
    WButtonWin* definitionBack = nullptr;
    WButtonWin* definitionForward = nullptr;
    int32_t linesPerColumn = WBookHistoryWin::BOOK_LINES_PER_COLUMN;
    // With one column, addWords puts every line in column 0.
    int32_t columns = 1;
    int32_t lineGap = WBookHistoryWin::BOOK_LINE_GAP;
    int32_t columnWidth = WBookHistoryWin::BOOK_COLUMN_WIDTH;
    int32_t listPage = 0;
    int32_t lastListPage = 0;
    int32_t definitionPage = 0;
    int32_t lastDefinitionPage = 0;
    int32_t definitionLines = WBookHistoryWin::BOOK_DEFAULT_DEFINITION_LINES;
    // Child windows, newest word first.
    std::vector<WWordButton*> lines;
    // Whole entry of the selected word, with the page prefix stripped.
    std::string formattedText;
    std::string pageText;
    WWordButton* selected = nullptr;
    // Index in lines of the keyboard cursor.
    int32_t cursor = 0;
    WBookPetWin* petBook = nullptr;
    WBookHistoryWin::HistorySource history;
};

// A button is placed relative to the window's corner at call time, so buttons must be added after
// the window is moved, as the constructor does.
WButtonWin* WBookHistoryWinData::addButton(const std::string& image, const std::string& overImage, int32_t dx,
                                           int32_t dy)
{
    auto button = MakeBookButton(image, overImage);
    WButtonWin* raw = button.get();
    owner->addChild(std::move(button));
    raw->setPosition(owner->getX() + dx, owner->getY() + dy);
    return raw;
}

void WBookHistoryWinData::addWords(const std::vector<std::string>& history)
{
    const int32_t n = static_cast<int32_t>(history.size());
    if (n == static_cast<int32_t>(lines.size()))
        return;
    // A line keeps its text for life, so the list is laid out afresh with the
    // newest word in the first place; the closed lines go at the next update.
    for (WWordButton* line : lines)
        line->close();
    lines.clear();
    selected = nullptr;
    cursor = 0;
    const int32_t perPage = columns * linesPerColumn;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t column = (i / linesPerColumn) % columns;
        const int32_t row = i % linesPerColumn;
        auto line =
            std::make_unique<WWordButton>(BOOK_FONT, owner->getX() + column * columnWidth + LINE_X,
                                          owner->getY() + (lineGap + WBookHistoryWin::BOOK_LINE_HEIGHT) * row + LINE_Y,
                                          column, row, history[static_cast<size_t>(n - 1 - i)], columnWidth,
                                          WBookHistoryWin::BOOK_LINE_HEIGHT, WWordButton::WORD_ALIGN_LEFT);
        // Each line knows its page and shows itself only when listPage matches it.
        line->page = i / perPage;
        line->showOnPage(listPage);
        line->setMarkerImage(BOOK_MARKER);
        line->setFollowParentMove(true);
        lines.push_back(line.get());
        owner->addChild(std::move(line));
    }
    lastListPage = n > 0 ? (n - 1) / perPage : 0;
}

void WBookHistoryWinData::showListPage()
{
    for (WWordButton* line : lines)
        line->showOnPage(listPage);
}

// No bounds check here: callers test listPage against 0 and lastListPage first. The definition
// goes back to its first page.
void WBookHistoryWinData::turnList(int32_t delta)
{
    listPage += delta;
    definitionPage = 0;
    showListPage();
    updateDisplay();
    PlaySound("uiTurnPage");
}

// When the selected line is not on the shown list page, the selection and cursor move to the first
// line of that page. The selected word's entry is then rebuilt, and its page count is taken from
// the prefix before the current definition page is shown.
void WBookHistoryWinData::updateDisplay()
{
    if (selected) {
        if (selected->page != listPage) {
            const int32_t first = listPage * columns * linesPerColumn;
            // A page with no lines keeps the old selection.
            if (first >= 0 && first < static_cast<int32_t>(lines.size())) {
                selected = lines[static_cast<size_t>(first)];
                cursor = first;
            }
        }
        selected->setSelected(true);
        selected->refresh();
        formattedText = WBookHistoryWin::buildDefinitionText(selected->getWord(), WBookHistoryWin::BOOK_COLUMN_WIDTH,
                                                             definitionLines, definitionText->getFont(), false);
        lastDefinitionPage = WBookHistoryWin::takePageCount(formattedText);
        showDefinitionPage();
    }
    setPageNumbers();
}

void WBookHistoryWinData::showDefinitionPage()
{
    // TUtility cuts the page from formattedText at definitionLines lines a page.
    pageText = TUtility::getPageText(definitionPage, formattedText, definitionLines);
    definitionText->setText(pageText);
}

void WBookHistoryWinData::setPageNumbers()
{
    // Pages show one-based, as "1/3" for the first of three.
    listPageNumber->setTextf("%d/%d", listPage + 1, lastListPage + 1);
    definitionPageNumber->setTextf("%d/%d", definitionPage + 1, lastDefinitionPage + 1);
}

void WBookHistoryWinData::deselectAll(bool refresh)
{
    for (WWordButton* line : lines) {
        line->setSelected(false);
        if (refresh)
            line->refresh();
    }
}

// Simulates a click one pixel inside the button's corner, so keys reuse the click handling.
void WBookHistoryWinData::pressButton(WButtonWin* button)
{
    owner->onLeftMouseDown(button->getId(), button->getX() + 1, button->getY() + 1);
}

void WBookHistoryWinData::pressLine(WWordButton* line)
{
    owner->onLeftMouseDown(line->getId(), line->getX() + 1, line->getY() + 1);
}

// Follows a cursor move: turns the list one page when the cursor line lies on another page, then
// clicks that line to select it. One page is enough because Up and Down move the cursor by one
// line.
void WBookHistoryWinData::commonKeyStep()
{
    const int32_t count = static_cast<int32_t>(lines.size());
    if (count == 0)
        return;
    if (cursor >= count) {
        // Down on the last line: back onto it, nothing more.
        cursor = count - 1;
        return;
    }
    if (!hasCursorLine())
        return;
    WWordButton* line = lines[static_cast<size_t>(cursor)];
    if (line->page < listPage)
        turnList(-1);
    else if (line->page > listPage)
        turnList(1);
    pressLine(line);
}

// Builds the book in a fixed order: the background at the layer's origin, then the window moved to
// BOOK_X, BOOK_Y, then every other piece placed from that corner. The height adds the exit
// button's height below the background. The page numbers show "1/1" before any load, and the book
// stays hidden until open.
WBookHistoryWin::WBookHistoryWin() : pm(std::make_unique<WBookHistoryWinData>(this))
{
    pm->definitionLines = DefinitionLinesFromConstants();

    pm->background = AddSprite(getBackLayer(), "wordHistoryBookBG", 0);
    pm->background->setPosition(0, 0);
    setPosition(BOOK_X, BOOK_Y);
    const int32_t x0 = getX();
    const int32_t y0 = getY();

    pm->leftTitle = AddSprite(pm->background, "guiDictTxtWord01", 0);
    // The titles are centred on x 109 and x 308 of the two pages.
    pm->leftTitle->setPosition(x0 + 109 - pm->leftTitle->getWidth() / 2, y0 + 18);
    pm->rightTitle = AddSprite(pm->background, "guiDictTxtWord02", 0);
    pm->rightTitle->setPosition(x0 + 308 - pm->rightTitle->getWidth() / 2, y0 + 18);
    pm->definitionText = AddText(getBackLayer(), x0 + 225, y0 + 57, 1);
    pm->listPageNumber = AddText(getBackLayer(), x0 + 176, y0 + 280, 2);
    pm->definitionPageNumber = AddText(getBackLayer(), x0 + 374, y0 + 280, 2);

    pm->exitButton = pm->addButton("wordHistoryBookExit", "", 351, 306);
    pm->petTab = pm->addButton("guiDictPet", "", 289, 306);
    pm->listBack = pm->addButton("wordHistoryArrowL", "wordHistoryArrowOverL", 56, 288);
    pm->listForward = pm->addButton("wordHistoryArrowR", "wordHistoryArrowOverR", 126, 288);
    pm->definitionBack = pm->addButton("wordHistoryArrowL", "wordHistoryArrowOverL", 253, 288);
    pm->definitionForward = pm->addButton("wordHistoryArrowR", "wordHistoryArrowOverR", 323, 288);

    setWidth(pm->background->getWidth());
    setHeight(pm->background->getHeight() + pm->exitButton->getHeight());

    auto petBook = std::make_unique<WBookPetWin>();
    pm->petBook = petBook.get();
    addChild(std::move(petBook));
    pm->setPageNumbers();
    hide();
}

WBookHistoryWin::~WBookHistoryWin() = default;

void WBookHistoryWin::setWordHistorySource(HistorySource source)
{
    pm->history = std::move(source);
}

void WBookHistoryWin::open()
{
    reload();
    doModal();
}

void WBookHistoryWin::centre()
{
    setPosition(KZScreen::getWidth() / 2 - getWidth() / 2, KZScreen::getHeight() / 2 - getHeight() / 2);
}

// Undoes the pet tab's hiding and rebuilds the list from the history source, using an empty list
// when none is set. It then returns both pages to the start and selects the newest word.
void WBookHistoryWin::reload()
{
    for (WWordButton* line : pm->lines)
        line->show();
    pm->background->invalidate();
    pm->petBook->hide();
    pm->exitButton->show();
    pm->petTab->show();
    pm->pageText.clear();

    pm->addWords(pm->history ? pm->history() : std::vector<std::string>{});

    pm->listPage = 0;
    pm->definitionPage = 0;
    pm->showListPage();
    // Refreshes the page numbers even with no words. With words, the selection then moves to the
    // first line and the display is refreshed again.
    pm->updateDisplay();

    if (!pm->lines.empty()) {
        pm->deselectAll(true);
        pm->selected = pm->lines.front();
        pm->cursor = 0;
        pm->updateDisplay();
    }
}

void WBookHistoryWin::closeBook()
{
    onLeftMouseDown(pm->exitButton->getId(), pm->exitButton->getX() + 1, pm->exitButton->getY() + 1);
    pm->petBook->hide();
}

// Builds the printable entry: the word, then for each word type a blank line, the type name and
// one "- " line per meaning. With firstDefinitionOnly, only the first meaning of each type is
// kept. lineCount tracks the wrapped lines, and the result starts with the last page index and a
// colon; 12 lines at 5 a page give "2:".
std::string WBookHistoryWin::buildDefinitionText(const std::string& word, int32_t width, int32_t linesPerPage,
                                                 const KZFont* font, bool firstDefinitionOnly)
{
    KZDictDefinition definition;
    // Without a dictionary the lookup is skipped, so the missing-definition text is used.
    if (g_state && g_state->dict)
        g_state->dict->lookupDefinitions(definition, KZDict::toLower(word).c_str());

    std::string text = word + "\n";
    int32_t lineCount = 1;
    bool anyDefinition = false;
    for (int32_t type = 0; type < DICTTYPE_COUNT; ++type) {
        const std::vector<std::string>& list = definition.definitions[static_cast<size_t>(type)];
        if (list.empty())
            continue;
        anyDefinition = true;
        text += "\n";
        text += KZDict::getWordTypeName(type, false);
        text += "\n";
        lineCount += 2;
        for (const std::string& meaning : list) {
            std::string line = "- " + meaning;
            lineCount += TUtility::wrapText(line, width, font, 3, 0);
            text += line + "\n";
            if (firstDefinitionOnly)
                break;
        }
    }
    if (!anyDefinition) {
        std::string message = MISSING_DEFINITION;
        lineCount += 1 + TUtility::wrapText(message, width, font, 3, 0);
        text += message;
    }
    return std::to_string(lastPageOf(lineCount, linesPerPage)) + ":" + text;
}

// Reads and removes the "N:" prefix: "2:cat\n" gives 2 and leaves "cat\n". Text with no colon, a
// leading colon, or anything but digits before the colon is left whole and gives 0. A prefix of 0
// is removed and gives 0.
int32_t WBookHistoryWin::takePageCount(std::string& text)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0)
        return 0;
    for (size_t i = 0; i < colon; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return 0;
    }
    const long value = std::strtol(text.substr(0, colon).c_str(), nullptr, 10);
    text.erase(0, colon + 1);
    return value > 0 && value < INT32_MAX ? static_cast<int32_t>(value) : 0;
}

// Zero-based index of the last page. 11 lines at 5 a page give 11 / 5 = 2, while 10 lines fill
// exactly two pages and give 1. Non-positive input gives 0.
int32_t WBookHistoryWin::lastPageOf(int32_t lineCount, int32_t linesPerPage)
{
    if (linesPerPage <= 0 || lineCount <= 0)
        return 0;
    int32_t last = lineCount / linesPerPage;
    if (lineCount % linesPerPage == 0)
        --last;
    return last;
}

WBookPetWin* WBookHistoryWin::getPetBook() const
{
    return pm->petBook;
}

int32_t WBookHistoryWin::getLineCount() const
{
    return static_cast<int32_t>(pm->lines.size());
}

// Out-of-range indexes give nullptr.
WWordButton* WBookHistoryWin::getLine(int32_t index) const
{
    if (index < 0 || index >= getLineCount())
        return nullptr;
    return pm->lines[static_cast<size_t>(index)];
}

WWordButton* WBookHistoryWin::getSelectedLine() const
{
    return pm->selected;
}

int32_t WBookHistoryWin::getCursor() const
{
    return pm->cursor;
}

int32_t WBookHistoryWin::getListPage() const
{
    return pm->listPage;
}

int32_t WBookHistoryWin::getLastListPage() const
{
    return pm->lastListPage;
}

int32_t WBookHistoryWin::getDefinitionPage() const
{
    return pm->definitionPage;
}

int32_t WBookHistoryWin::getLastDefinitionPage() const
{
    return pm->lastDefinitionPage;
}

int32_t WBookHistoryWin::getDefinitionLinesPerPage() const
{
    return pm->definitionLines;
}

const std::string& WBookHistoryWin::getFormattedText() const
{
    return pm->formattedText;
}

KZTextSprite* WBookHistoryWin::getDefinitionText() const
{
    return pm->definitionText;
}

KZTextSprite* WBookHistoryWin::getListPageNumber() const
{
    return pm->listPageNumber;
}

KZTextSprite* WBookHistoryWin::getDefinitionPageNumber() const
{
    return pm->definitionPageNumber;
}

KZAnimSprite* WBookHistoryWin::getBackground() const
{
    return pm->background;
}

WButtonWin* WBookHistoryWin::getExitButton() const
{
    return pm->exitButton;
}

WButtonWin* WBookHistoryWin::getPetTab() const
{
    return pm->petTab;
}

WButtonWin* WBookHistoryWin::getListBackArrow() const
{
    return pm->listBack;
}

WButtonWin* WBookHistoryWin::getListForwardArrow() const
{
    return pm->listForward;
}

WButtonWin* WBookHistoryWin::getDefinitionBackArrow() const
{
    return pm->definitionBack;
}

WButtonWin* WBookHistoryWin::getDefinitionForwardArrow() const
{
    return pm->definitionForward;
}

// Selects a clicked word line, then acts on the clicked button. Any press while a line is
// selected, arrow presses included, deselects every line and lets updateDisplay re-select it and
// rebuild the entry. Arrow presses do nothing on the first or last page.
void WBookHistoryWin::onLeftMouseDown(int32_t target, int32_t, int32_t)
{
    // Presses elsewhere in the game, and the pet pages' own, are not ours.
    if (!containsId(target) || pm->petBook->containsId(target))
        return;

    for (size_t i = 0; i < pm->lines.size(); ++i) {
        WWordButton* line = pm->lines[i];
        if (line->getId() != target)
            continue;
        // A new line starts its entry on page 1 and clicks; pressing the selected line again makes
        // no sound.
        if (line != pm->selected) {
            pm->selected = line;
            pm->cursor = static_cast<int32_t>(i);
            pm->definitionPage = 0;
            PlaySound("uiClick");
        }
        break;
    }
    if (pm->selected) {
        pm->deselectAll(true);
        pm->updateDisplay();
    }

    if (target == pm->exitButton->getId()) {
        // Lines are deselected without a redraw because the window hides at once.
        pm->deselectAll(false);
        hide();
    } else if (target == pm->listBack->getId()) {
        if (pm->listPage > 0)
            pm->turnList(-1);
    } else if (target == pm->listForward->getId()) {
        if (pm->listPage < pm->lastListPage)
            pm->turnList(1);
    } else if (target == pm->definitionBack->getId()) {
        if (pm->definitionPage > 0) {
            --pm->definitionPage;
            pm->showDefinitionPage();
            pm->setPageNumbers();
            PlaySound("uiTurnPage");
        }
    } else if (target == pm->definitionForward->getId()) {
        if (pm->definitionPage < pm->lastDefinitionPage) {
            ++pm->definitionPage;
            pm->showDefinitionPage();
            pm->setPageNumbers();
            PlaySound("uiTurnPage");
        }
    } else if (target == pm->petTab->getId()) {
        // The pet pages take over; reload brings the list and buttons back.
        pm->petBook->open();
        pm->petTab->hide();
        pm->exitButton->hide();
        for (WWordButton* line : pm->lines)
            line->hide();
        PlaySound("uiTurnPage");
    }
}

// Arrow and page keys give their button the hover look, then press it, and return. Escape and F5
// hide the book but break instead, so they, Up, Down and every other key end in commonKeyStep,
// which clicks the cursor line.
void WBookHistoryWin::onKeyDown(int32_t target, int32_t keyCode)
{
    if (!containsId(target) || pm->petBook->containsId(target))
        return;
    const int32_t count = static_cast<int32_t>(pm->lines.size());
    switch (keyCode) {
    case KZKEY_ESCAPE:
    case KEY_F5:
        hide();
        break;
    case KZKEY_SPACE:
        pm->pressButton(pm->petTab);
        return;
    case KZKEY_PAGEUP:
        // Page Up goes back to the newer words, Page Down on to the older.
        pm->listBack->onMouseEnter(pm->listBack->getId());
        pm->pressButton(pm->listBack);
        return;
    case KZKEY_PAGEDOWN:
        pm->listForward->onMouseEnter(pm->listForward->getId());
        pm->pressButton(pm->listForward);
        return;
    case KZKEY_LEFT:
        pm->definitionBack->onMouseEnter(pm->definitionBack->getId());
        pm->pressButton(pm->definitionBack);
        return;
    case KZKEY_RIGHT:
        pm->definitionForward->onMouseEnter(pm->definitionForward->getId());
        pm->pressButton(pm->definitionForward);
        return;
    case KZKEY_UP:
        if (count > 0 && pm->cursor > 0)
            --pm->cursor;
        break;
    case KZKEY_DOWN:
        // Down may reach count, one past the last line; commonKeyStep then pulls the cursor back
        // without a click.
        if (count > 0 && pm->cursor < count)
            ++pm->cursor;
        break;
    default:
        break;
    }
    pm->commonKeyStep();
}

// Drops the hover look that the keys gave the four arrows.
void WBookHistoryWin::onKeyUp(int32_t target, int32_t)
{
    if (!containsId(target) || pm->petBook->containsId(target))
        return;
    for (WButtonWin* arrow : {pm->listBack, pm->listForward, pm->definitionBack, pm->definitionForward})
        arrow->onMouseLeave(arrow->getId());
}
