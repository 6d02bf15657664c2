/*
 * Shows the adventure, survival and longest-word tables on a result pad. The constructor makes
 * every sprite once: three rows by three text columns, tab pictures, single-table pads, five
 * column heads and a highlight bar, all placed as fractions of the face picture. open and
 * openLongWordTab choose between browsing with all tabs and one table offered alone. They decide
 * whether a new entry gets the highlight, then fill rows from the SHighScore records. Key and
 * click handlers reselect and refill the current tab after every event. close fades out and clears
 * the records' new-entry ranks.
 */
#include "runeplay/screens/WHighScoreWin.h"

#include <algorithm>
#include <array>
#include <string>

#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/progress/SHighScore.h"
#include "runeplay/sprites/PStarGroupSprite.h"
#include "runeplay/windows/WButtonBarWin.h"

namespace
{

constexpr const char* ROW_FONT = "txtHighScores";
// Indexed by tab: 0 adventure, 1 survival, 2 longest word.
constexpr const char* TAB_IMAGES[WHighScoreWin::HIGHSCORE_TAB_COUNT] = {"tabAdventure", "tabSurvival", "tabLongWord"};
constexpr const char* SINGLE_PAD_IMAGES[WHighScoreWin::HIGHSCORE_TAB_COUNT] = {
    "padTabAdventureSingle", "padTabSurvivalSingle", "padTabLongWordSingle"};
// Indexed by the HEAD_ constants in the header, so this order must match them.
constexpr const char* HEAD_IMAGES[5] = {"textMapHiScore", "textNameHiScore", "textScoreHiScore", "textLongWordHiScore",
                                        "guiHiScoreBGHeadLevel"};
constexpr int32_t TAB_LONGWORD = 2;
// Map ids 0 to 47 print as world-letter; for example id 13 gives 13/8+1 = 2 and 'A'+13%8 = 'F', so
// "2-F".
constexpr int32_t ADVENTURE_MAPS = 48;
constexpr float CLOSE_FADE_SECONDS = 0.2f;

// Z orders in the back layer.
constexpr int32_t Z_PAD = 0;
constexpr int32_t Z_STARS = 1;
constexpr int32_t Z_FACE = 2;
constexpr int32_t Z_OTHERS = 3;

KZAnimSprite* AddSprite(KZSprite* layer, const std::string& image, int32_t z)
{
    auto sprite = std::make_unique<KZAnimSprite>(image);
    sprite->show();
    return layer->addChild(std::move(sprite), z);
}

void ShowIf(KZSprite* sprite, bool shown)
{
    if (shown)
        sprite->show();
    else
        sprite->hide();
}

// Points on the border count as outside, so the shared edge of two adjacent tabs selects neither.
bool StrictlyInside(const KZSprite* sprite, int32_t x, int32_t y)
{
    return x > sprite->getX() && x < sprite->getX() + sprite->getWidth() && y > sprite->getY() &&
           y < sprite->getY() + sprite->getHeight();
}

// Null when there is no global state; every caller checks for that before use.
SHighScore* Records()
{
    return g_state ? g_state->highScore : nullptr;
}

// Modes other than 0 and 1 go to the longest-word tab.
int32_t TabOfMode(int32_t mode)
{
    if (mode == 0)
        return 0;
    if (mode == 1)
        return 1;
    return TAB_LONGWORD;
}

} // namespace

struct WHighScoreWinData {
    explicit WHighScoreWinData(WHighScoreWin* o) : owner(o) {}

    int32_t rowY(int32_t row) const;
    void selectTab(int32_t tab, bool singleTable);
    int32_t hitTestTabs(int32_t x, int32_t y);
    void showColumnHeads(int32_t tab);
    void selectTabOfMode(int32_t mode, bool singleTable) { selectTab(TabOfMode(mode), singleTable); }
    void fillTab(int32_t tab);
    void fillScoreTab(int32_t mode);
    void fillLongWordTab();
    void clearRows();
    void placeScoreColumn(int32_t x);
    void alignScoresRight();
    // Where the scores and their heading end; where the longest words and
    // their heading start.
    int32_t scoreRight() const;
    // With a face 360 wide, words start 200 px right of the face's left edge.
    int32_t wordX() const { return face->getX() + face->getWidth() * 10 / 18; }
    void showHighlightAt(int32_t row);
    void close();

    WHighScoreWin* owner;
    // Back-layer sprites; the button is a child window.
    KZAnimSprite* pad = nullptr;
    KZAnimSprite* face = nullptr;
    KZAnimSprite* heading = nullptr;
    // Tab pictures use frame 0 for the selected look and the last frame for the unselected look.
    std::array<KZAnimSprite*, WHighScoreWin::HIGHSCORE_TAB_COUNT> tabs{};
    std::array<KZAnimSprite*, WHighScoreWin::HIGHSCORE_TAB_COUNT> singlePads{};
    KZAnimSprite* highlight = nullptr;
    std::array<KZAnimSprite*, 5> heads{};
    WButtonBarWin* okButton = nullptr;
    // rows[column][row].
    std::array<std::array<KZTextSprite*, WHighScoreWin::HIGHSCORE_ROWS>, 3> rows{};
    PStarGroupSprite* stars = nullptr;
    int32_t currentTab = 0;
    // Tab whose new entry is highlighted, or -1; fillScoreTab shows the bar only when this matches
    // its tab.
    int32_t highlightTab = -1;
    // True while one table is offered alone; the tabs stay hidden and Left and Right do not switch
    // tables.
    bool single = false;
};

// With a face 180 high, row 0 sits 42 px below the face's top and row 1 at 42+27+1 = 70. Row 0
// lacks the extra pixel, so its gap to row 1 is one pixel wider.
int32_t WHighScoreWinData::rowY(int32_t row) const
{
    const int32_t fy = face->getY();
    const int32_t fh = face->getHeight();
    const int32_t first = fy + fh * 4 / 18 + 2;
    if (row <= 0)
        return first;
    return first + fh * 3 * row / 20 + 1;
}

// Every tab goes back to its unselected frame and every single pad is hidden before the choice, so
// nothing is left from an earlier choice. A tab outside 0 to 2 becomes 0.
void WHighScoreWinData::selectTab(int32_t tab, bool singleTable)
{
    for (KZAnimSprite* sprite : tabs)
        sprite->toLastFrame();
    for (KZAnimSprite* sprite : singlePads)
        sprite->hide();
    if (tab < 0 || tab >= WHighScoreWin::HIGHSCORE_TAB_COUNT)
        tab = 0;
    if (singleTable) {
        for (KZAnimSprite* sprite : tabs)
            sprite->hide();
        singlePads[static_cast<size_t>(tab)]->show();
    } else {
        for (KZAnimSprite* sprite : tabs)
            sprite->show();
        tabs[static_cast<size_t>(tab)]->setFrame(0);
    }
    currentTab = tab;
    // The click plays only in browsing, where the tab change is visible.
    if (!singleTable)
        KZSoundMgr::getInstance()->playSound("uiClick");
    showColumnHeads(tab);
}

// Every visible tab under the point becomes current and plays a click. When none is hit the
// current tab stays, so a click elsewhere keeps the table. Hidden tabs, as in single mode, never
// match.
int32_t WHighScoreWinData::hitTestTabs(int32_t x, int32_t y)
{
    for (int32_t tab = 0; tab < WHighScoreWin::HIGHSCORE_TAB_COUNT; ++tab) {
        KZAnimSprite* sprite = tabs[static_cast<size_t>(tab)];
        sprite->toLastFrame();
        if (sprite->isVisible() && StrictlyInside(sprite, x, y)) {
            currentTab = tab;
            KZSoundMgr::getInstance()->playSound("uiClick");
        }
    }
    tabs[static_cast<size_t>(currentTab)]->setFrame(0);
    showColumnHeads(currentTab);
    return currentTab;
}

// Name always shows, map only for adventure, level only for survival, and score for both. The word
// head replaces score on the longest-word tab.
void WHighScoreWinData::showColumnHeads(int32_t tab)
{
    heads[WHighScoreWin::HEAD_NAME]->show();
    const bool scores = tab == 0 || tab == 1;
    ShowIf(heads[WHighScoreWin::HEAD_WORD], !scores);
    ShowIf(heads[WHighScoreWin::HEAD_SCORE], scores);
    ShowIf(heads[WHighScoreWin::HEAD_MAP], tab == 0);
    ShowIf(heads[WHighScoreWin::HEAD_LEVEL], tab == 1);
}

void WHighScoreWinData::fillTab(int32_t tab)
{
    if (tab == 0 || tab == 1)
        fillScoreTab(tab);
    else
        fillLongWordTab();
}

// Empties all 15 texts, so a table with fewer than five entries leaves blank rows.
void WHighScoreWinData::clearRows()
{
    for (auto& column : rows)
        for (KZTextSprite* text : column)
            text->setText("");
}

void WHighScoreWinData::placeScoreColumn(int32_t x)
{
    for (KZTextSprite* text : rows[WHighScoreWin::COLUMN_SCORE])
        text->setX(x);
}

// Also moves the column back after the longest-word tab has placed it at wordX.
void WHighScoreWinData::alignScoresRight()
{
    // Scores of any length end under the end of their heading.
    const int32_t right = scoreRight();
    for (KZTextSprite* text : rows[WHighScoreWin::COLUMN_SCORE])
        text->setX(right - text->getWidth());
}

int32_t WHighScoreWinData::scoreRight() const
{
    return face->getX() + face->getWidth() * 31 / 36;
}

// Rows outside 0 to 4, including the -1 meaning no new entry, leave the bar as it is.
void WHighScoreWinData::showHighlightAt(int32_t row)
{
    if (row < 0 || row >= WHighScoreWin::HIGHSCORE_ROWS)
        return;
    highlight->setY(rowY(row) - 9);
    highlight->show();
}

// When records is null, count is 0 and the loop never dereferences it. A count above five is cut
// to five.
void WHighScoreWinData::fillScoreTab(int32_t mode)
{
    SHighScore* records = Records();
    int32_t count = records ? records->loadTotals(mode) : 0;
    if (count > WHighScoreWin::HIGHSCORE_ROWS)
        count = WHighScoreWin::HIGHSCORE_ROWS;
    clearRows();
    for (int32_t place = 0; place < count; ++place) {
        const SHighScoreEntry entry = records->getEntry(place, mode);
        rows[WHighScoreWin::COLUMN_NAME][place]->setTextf("%d. %s", place + 1, entry.profileName.c_str());
        KZTextSprite* where = rows[WHighScoreWin::COLUMN_MAP][place];
        if (mode == 0) {
            // A map index from the file that names no map shows nothing.
            if (entry.mapId >= 0 && entry.mapId < ADVENTURE_MAPS)
                where->setTextf("%d-%c", entry.mapId / 8 + 1, static_cast<char>('A' + entry.mapId % 8));
        } else {
            where->setTextf("%d", entry.surLevel + 1);
        }
        // Padded to four characters, then right-aligned by alignScoresRight.
        rows[WHighScoreWin::COLUMN_SCORE][place]->setTextf("%4d", entry.score);
    }
    alignScoresRight();
    highlight->hide();
    // The bar shows only on the table chosen for a highlight, so it disappears when browsing to
    // another tab.
    if (records && highlightTab == TabOfMode(mode))
        showHighlightAt(records->getNewScoreRank());
}

void WHighScoreWinData::fillLongWordTab()
{
    SHighScore* records = Records();
    const int32_t count = records ? std::clamp(records->getLongWordTotal(), 0, WHighScoreWin::HIGHSCORE_ROWS) : 0;
    clearRows();
    for (int32_t place = 0; place < count; ++place) {
        const SHighScoreEntry entry = records->getLongWordEntry(place);
        rows[WHighScoreWin::COLUMN_NAME][place]->setTextf("%d. %s", place + 1, entry.profileName.c_str());
        rows[WHighScoreWin::COLUMN_SCORE][place]->setTextf("%s", entry.longestWord.c_str());
    }
    placeScoreColumn(wordX());
    highlight->hide();
    // Unlike the score tables, this check uses only the records' rank and not highlightTab.
    if (records && records->getNewLongWordRank() != -1)
        showHighlightAt(records->getNewLongWordRank());
}

// Clearing the new ranks means a later open finds no entry to mark; the stars stop while the
// window is hidden.
void WHighScoreWinData::close()
{
    KZScreen::beginTransition(CLOSE_FADE_SECONDS);
    owner->hide();
    if (SHighScore* records = Records())
        records->clearNewRanks();
    stars->stopAll();
}

// The window sits at the origin with the pad's size. Every other sprite is placed from the face
// picture, which is centred 4 px below the pad's middle.
WHighScoreWin::WHighScoreWin() : pm(std::make_unique<WHighScoreWinData>(this))
{
    KZSprite* back = getBackLayer();
    pm->pad = AddSprite(back, "defaultResultPad", Z_PAD);
    pm->pad->setFollowParentMove(1);
    setPosition(0, 0);
    setWidth(pm->pad->getWidth());
    setHeight(pm->pad->getHeight());

    auto stars = std::make_unique<PStarGroupSprite>();
    stars->show();
    pm->stars = back->addChild(std::move(stars), Z_STARS);

    pm->face = AddSprite(back, "highScoreFace", Z_FACE);
    pm->face->setFollowParentMove(1);
    pm->face->setPosition(getWidth() / 2 - pm->face->getWidth() / 2, getHeight() / 2 - pm->face->getHeight() / 2 + 4);
    const int32_t fx = pm->face->getX();
    const int32_t fy = pm->face->getY();
    const int32_t fw = pm->face->getWidth();
    const int32_t fh = pm->face->getHeight();

    auto ok = std::make_unique<WButtonBarWin>("buttonBarSmall", "txtButtonSmallStill", 70);
    ok->setLabel("ok", WButtonBarWin::BAR_LOOK_NORMAL);
    ok->setStateLook("buttonBarSmall", "txtButtonSmallOver", WButtonBarWin::BAR_LOOK_OVER, 0);
    ok->setStateLook("buttonBarSmall", "txtButtonSmallStill", WButtonBarWin::BAR_LOOK_PRESSED, 0);
    pm->okButton = ok.get();
    addChild(std::move(ok));
    pm->okButton->setFollowParentMove(true);
    // With a pad 600 by 450, the button lands at 480 and 390-4 = 386.
    pm->okButton->setPosition(pm->pad->getX() + pm->pad->getWidth() * 12 / 15,
                              pm->pad->getY() + pm->pad->getHeight() * 13 / 15 - 4);
    pm->okButton->setSelectedLook(false);

    pm->heading = AddSprite(back, "guiScreenHeadHiScores", Z_OTHERS);
    // The title is centred on the screen, not the pad, at a fifteenth of the screen height.
    pm->heading->setPosition(KZScreen::getWidth() / 2 - pm->heading->getWidth() / 2, KZScreen::getHeight() / 15);

    for (auto& column : pm->rows) {
        for (KZTextSprite*& text : column) {
            auto sprite = std::make_unique<KZTextSprite>(ROW_FONT);
            sprite->show();
            text = back->addChild(std::move(sprite), Z_OTHERS);
        }
    }
    for (int32_t row = 0; row < HIGHSCORE_ROWS; ++row) {
        const int32_t y = pm->rowY(row);
        pm->rows[COLUMN_NAME][row]->setPosition(fx + fw / 18, y);
        pm->rows[COLUMN_MAP][row]->setPosition(fx + fw * 19 / 40, y);
        // The score x is provisional; every fill moves this column by right alignment or to wordX.
        pm->rows[COLUMN_SCORE][row]->setPosition(fx + fw * 14 / 18, y);
    }

    for (int32_t tab = 0; tab < HIGHSCORE_TAB_COUNT; ++tab) {
        KZAnimSprite* sprite = AddSprite(back, TAB_IMAGES[tab], Z_OTHERS);
        // Stopped so the frames do not play; selectTab and hitTestTabs set them as the selected
        // look.
        sprite->stop();
        if (tab == 0) {
            // The first tab hangs from the face's bottom-left, overlapping it by 2 px; each later
            // tab starts at the previous tab's right edge.
            sprite->setPosition(fx, fy + fh - 2);
        } else {
            const KZAnimSprite* before = pm->tabs[static_cast<size_t>(tab) - 1];
            sprite->setPosition(before->getX() + before->getWidth(), before->getY());
        }
        pm->tabs[static_cast<size_t>(tab)] = sprite;
    }
    for (int32_t tab = 0; tab < HIGHSCORE_TAB_COUNT; ++tab) {
        KZAnimSprite* sprite = AddSprite(back, SINGLE_PAD_IMAGES[tab], Z_OTHERS);
        sprite->stop();
        // Every single pad covers the first tab's spot and stands in for the whole tab row.
        sprite->setPosition(pm->tabs[0]->getX(), pm->tabs[0]->getY());
        pm->singlePads[static_cast<size_t>(tab)] = sprite;
    }

    // Each head's word fills its picture: the heads of the text columns
    // start where their texts start, the score head ends where the scores
    // end.
    for (int32_t head = 0; head < 5; ++head)
        pm->heads[static_cast<size_t>(head)] = AddSprite(back, HEAD_IMAGES[head], Z_OTHERS);
    // Centres each head on a line fh/14+4 below the face's top; with fh 180 that is 16 px.
    auto headY = [&](const KZAnimSprite* h) { return fy + fh / 14 - h->getHeight() / 2 + 4; };
    KZAnimSprite* name = pm->heads[HEAD_NAME];
    name->setPosition(fx + fw / 18, headY(name));
    KZAnimSprite* map = pm->heads[HEAD_MAP];
    map->setPosition(fx + fw * 19 / 40, headY(map));
    KZAnimSprite* level = pm->heads[HEAD_LEVEL];
    // Map and level share an x because showColumnHeads never shows both.
    level->setPosition(fx + fw * 19 / 40, headY(level));
    KZAnimSprite* score = pm->heads[HEAD_SCORE];
    score->setPosition(pm->scoreRight() - score->getWidth(), headY(score));
    KZAnimSprite* word = pm->heads[HEAD_WORD];
    word->setPosition(pm->wordX(), headY(word));

    pm->highlight = AddSprite(back, "guiHiScoreHiLight", Z_FACE);
    // Centred on the face and placed 9 px above row 0, the same offset showHighlightAt uses.
    pm->highlight->setPosition(fx + fw / 2 - pm->highlight->getWidth() / 2, pm->rowY(0) - 9);

    pm->currentTab = 0;
    pm->highlightTab = -1;
    pm->single = false;
    hide();
}

WHighScoreWin::~WHighScoreWin() = default;

// The tab is chosen before highlightTab is set. The fill runs last so it can read highlightTab. A
// mark needs both a pending rank in the records and a newEntry other than -1.
void WHighScoreWin::open(int32_t mode, int32_t newEntry, bool single)
{
    show();
    bringToFront();
    pm->single = single;
    pm->selectTabOfMode(mode, single);
    pm->highlightTab = -1;
    SHighScore* records = Records();
    if (records && records->getNewScoreRank() != -1 && newEntry != -1)
        pm->highlightTab = TabOfMode(mode);
    pm->fillScoreTab(mode);
}

// Always single. The highlight follows the same rule as open, with place in the role of newEntry.
void WHighScoreWin::openLongWordTab(int32_t place)
{
    show();
    bringToFront();
    pm->single = true;
    pm->selectTab(TAB_LONGWORD, true);
    pm->highlightTab = -1;
    SHighScore* records = Records();
    if (records && records->getNewLongWordRank() != -1 && place != -1)
        pm->highlightTab = TAB_LONGWORD;
    pm->fillLongWordTab();
}

int32_t WHighScoreWin::getCurrentTab() const
{
    return pm->currentTab;
}

int32_t WHighScoreWin::getHighlightTab() const
{
    return pm->highlightTab;
}

bool WHighScoreWin::isSingle() const
{
    return pm->single;
}

// Column runs from COLUMN_NAME to COLUMN_SCORE and row from 0 to 4; anything else returns null.
KZTextSprite* WHighScoreWin::getRowText(int32_t row, int32_t column) const
{
    if (row < 0 || row >= HIGHSCORE_ROWS || column < 0 || column > COLUMN_SCORE)
        return nullptr;
    return pm->rows[static_cast<size_t>(column)][static_cast<size_t>(row)];
}

KZAnimSprite* WHighScoreWin::getTab(int32_t tab) const
{
    return tab >= 0 && tab < HIGHSCORE_TAB_COUNT ? pm->tabs[static_cast<size_t>(tab)] : nullptr;
}

KZAnimSprite* WHighScoreWin::getSinglePad(int32_t tab) const
{
    return tab >= 0 && tab < HIGHSCORE_TAB_COUNT ? pm->singlePads[static_cast<size_t>(tab)] : nullptr;
}

KZAnimSprite* WHighScoreWin::getHighlight() const
{
    return pm->highlight;
}

KZAnimSprite* WHighScoreWin::getColumnHead(int32_t head) const
{
    return head >= 0 && head < 5 ? pm->heads[static_cast<size_t>(head)] : nullptr;
}

KZAnimSprite* WHighScoreWin::getFace() const
{
    return pm->face;
}

WButtonBarWin* WHighScoreWin::getOkButton() const
{
    return pm->okButton;
}

PStarGroupSprite* WHighScoreWin::getStars() const
{
    return pm->stars;
}

void WHighScoreWin::onKeyDown(int32_t target, int32_t keyCode)
{
    if (!containsId(target))
        return;
    SHighScore* records = Records();
    switch (keyCode) {
    case KZKEY_ENTER:
    case KZKEY_ESCAPE:
        // A pending new longest word comes next after a marked score table, instead of closing.
        // highlightTab is cleared so the next Enter closes.
        if (records && records->getNewLongWordRank() != -1 && pm->highlightTab != -1 &&
            pm->highlightTab != TAB_LONGWORD) {
            openLongWordTab(records->getNewLongWordRank());
            pm->highlightTab = -1;
        } else {
            pm->close();
            pm->single = false;
        }
        break;
    case KZKEY_LEFT:
        if (!pm->single)
            pm->currentTab = pm->currentTab == 0 ? HIGHSCORE_TAB_COUNT - 1 : pm->currentTab - 1;
        break;
    case KZKEY_RIGHT:
        if (!pm->single)
            pm->currentTab = pm->currentTab == HIGHSCORE_TAB_COUNT - 1 ? 0 : pm->currentTab + 1;
        break;
    default:
        break;
    }
    // Runs after every key, handled or not. After a close, single is already false, so the hidden
    // window falls back to the browsing layout.
    pm->selectTab(pm->currentTab, pm->single);
    pm->fillTab(pm->currentTab);
}

void WHighScoreWin::onClick(int32_t source)
{
    // Clicks elsewhere in the game leave the tables alone.
    if (!containsId(source))
        return;
    // There is no return after close, so the click still reaches the tab hit-test below.
    if (source == pm->okButton->getId())
        pm->close();
    const KZWindowSystem* ws = KZWindowSystem::getInstance();
    pm->fillTab(pm->hitTestTabs(ws->getMouseX(), ws->getMouseY()));
}
