/*
 * Runs the keyword-guessing dialog over the play screen. setKeyword loads a word onto the
 * PHangManSprite board and clears the letter and hint state, and open starts an attempt with a
 * number of orbs and makes the window modal. The handlers pass letters, hint requests and page
 * turns to WHangManWinData, the private struct behind pm that holds every game value of the
 * dialog. While busy is set, input is ignored and onUpdate runs the phases: opening, won or lost,
 * a wait, then closing. Each busy frame also copies the board's alpha onto the buttons so they
 * fade with it.
 */
#include "runeplay/windows/WHangManWin.h"

#include <algorithm>
#include <array>

#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SConstants.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SGlobalState.h"
#include "runeplay/core/SKeywordPuzzle.h"
#include "runeplay/core/TUtility.h"
#include "runeplay/sprites/PFadeBlackSprite.h"
#include "runeplay/sprites/PHangManSprite.h"
#include "runeplay/sprites/PObjectiveSprite.h"
#include "runeplay/sprites/PParticleSprite.h"
#include "runeplay/windows/WButtonWin.h"

namespace
{

constexpr int32_t LETTER_COUNT = 26;
// The click test always splits the letter grid into 9 x 3 cells.
constexpr int32_t GRID_COLUMNS = 9;
constexpr int32_t GRID_ROWS = 3;
// Upper bound handed to the hint button's counter through setMax.
constexpr int32_t HINT_MAX = 6;
// A hint costs two orbs and must leave one.
constexpr int32_t HINT_COST = 2;
constexpr int32_t HINT_MIN_ORBS = HINT_COST + 1;
// Wrapping width passed to TUtility::getDefinitionText together with the clue font.
constexpr int32_t DEFINITION_WIDTH = 120;
// Alpha added to the board each opening frame.
constexpr int32_t OPEN_STEP = 5;
// Alpha removed each closing frame, so the closing fade is faster than the opening one.
constexpr int32_t CLOSE_STEP = 8;
constexpr float WORD_EFFECT_SECONDS = 2.5f;
constexpr float RESULT_WAIT_SECONDS = 2.5f;
constexpr float FADE_IN_SECONDS = 0.5f;
constexpr float FADE_OUT_SECONDS = 1.0f;
constexpr const char* DEFINITION_FONT = "txtDictionary";
// The clues start below the hint hat that stands over the clue page's
// corner, so that no line of them is hidden under it.
constexpr int32_t CLUE_GAP = 8;

// Returns a default-constructed SConstants when g_const is null, so callers can read fields
// without checking; the static fallback lives for the whole program.
const SConstants& Constants()
{
    static const SConstants none;
    return g_const ? *g_const : none;
}

// Null when there is no global state or it holds no keyword puzzle; guessLetter and the lost phase
// check for that.
SKeywordPuzzle* Puzzle()
{
    return g_state ? g_state->keywordPuzzle : nullptr;
}

void PlaySound(const char* name)
{
    KZSoundMgr::getInstance()->playSound(name);
}

// The pressed look reuses the still image, so only hovering changes the arrow's picture;
// fitToImage sizes the button to that image.
std::unique_ptr<WButtonWin> MakeArrow(const std::string& still, const std::string& over)
{
    auto arrow = std::make_unique<WButtonWin>(still, 0, "");
    arrow->setStateImage(over, WButtonWin::BUTTON_LOOK_OVER, 0, 0);
    arrow->setStateImage(still, WButtonWin::BUTTON_LOOK_PRESSED, 0, 0);
    arrow->fitToImage();
    return arrow;
}

} // namespace

struct WHangManWinData {
    explicit WHangManWinData(WHangManWin* o) : owner(o) {}

    void guessLetter(const std::string& letter);
    void useHint();
    void showPage(int32_t p);
    void refreshPageLabel();
    void nextPage();
    void previousPage();
    void clampHints(int32_t orbCount);
    void showWordEffect(std::unique_ptr<KZAnimSprite> word, float seconds);
    // The board and the hint button's icon at alpha a; the arrows follow in
    // the frame's update.
    void setBoardAlpha(int32_t a);
    void shareBoardAlpha();
    // Events count only for ids inside this window, and only while no opening, result or closing
    // sequence is running.
    bool accepts(int32_t id) const { return owner->containsId(id) && busy == 0; }

    WHangManWin* owner;
    // Back-layer sprites.
    PFadeBlackSprite* fade = nullptr;
    PHangManSprite* board = nullptr;
    // Child windows.
    WButtonWin* hintButton = nullptr;
    // Children of the board.
    KZTextSprite* definitionText = nullptr;
    KZTextSprite* pageText = nullptr;
    KZAnimSprite* finalMark = nullptr;
    WButtonWin* pageBackButton = nullptr;
    WButtonWin* pageNextButton = nullptr;
    // Number of definitions available for the keyword; hintsUsed never passes it.
    int32_t definitionCount = 0;
    int32_t hintsUsed = 0;
    std::string keyword;
    // Newest first, wrapped, one "\n" per line.
    std::string definitions;
    int32_t page = 0;
    int32_t lastPage = 0;
    // Mouse position relative to the letter grid's origin, saved by onMouseMove for the next
    // click.
    int32_t gridX = 0;
    int32_t gridY = 0;
    // Grid cell found by the last click; indices outside 0 to 25 pick no letter.
    int32_t letterIndex = -1;
    // Whole grid size: cell size times cell count, set in the constructor.
    int32_t gridWidth = 0;
    int32_t gridHeight = 0;
    float timer = 0.0f;
    // One slot per letter, indexed by letter minus 'A'; 1 once that letter has been tried for this
    // keyword.
    std::array<int32_t, LETTER_COUNT> letterUsed{};
    // Nonzero while onUpdate drives a sequence; accepts() then refuses all input.
    int32_t busy = 0;
    int32_t phase = WHangManWin::PHASE_IDLE;
    int32_t lastAttempt = 0;
    // Wrong guesses still allowed; reaching 0 loses the attempt.
    int32_t orbs = 0;
};

// Rejects anything but one upper-case letter. The letter is revealed first, then a win is checked,
// and only a letter's first try can cost an orb. For example, with 3 orbs a new wrong letter
// leaves 2, clampHints caps the count at 1 and then sets it to 0, and repeating that letter costs
// nothing more.
void WHangManWinData::guessLetter(const std::string& letter)
{
    SKeywordPuzzle* puzzle = Puzzle();
    if (!puzzle || letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z')
        return;
    const bool found = puzzle->revealLetter(letter);
    if (found) {
        board->showLetters(puzzle->getShownWord());
        // Puzzle() returned non-null, so g_state is known to be set here.
        if (g_state->gameState && g_state->gameState->objectiveSprite)
            g_state->gameState->objectiveSprite->refreshKeyword();
    }
    if (puzzle->getMissingLetters().empty()) {
        busy = 1;
        phase = WHangManWin::PHASE_WON;
        PlaySound("keywordComplete");
    }
    // Index stays within 0 to 25 because the letter was checked above.
    const size_t index = static_cast<size_t>(letter[0] - 'A');
    const bool first = letterUsed[index] == 0;
    if (first) {
        letterUsed[index] = 1;
        board->markLetterUsed(letter[0]);
        if (found)
            PlaySound("keywordCorrect");
    }
    if (first && !found) {
        PlaySound("keywordWrong");
        orbs -= 1;
        board->setOrbCount(orbs);
        clampHints(orbs);
        if (orbs <= 0) {
            busy = 1;
            phase = WHangManWin::PHASE_LOST;
        }
    }
    if (found)
        board->playCircleBurst();
}

// Needs an unused definition and at least three orbs. For example, 5 orbs and no hints used become
// 3 orbs and hintsUsed 1, and definition number 1 is fetched.
void WHangManWinData::useHint()
{
    if (hintsUsed >= definitionCount || orbs < HINT_MIN_ORBS)
        return;
    hintsUsed += 1;
    orbs -= HINT_COST;
    board->setOrbCount(orbs);
    hintButton->addCount(-1);

    const std::string text =
        TUtility::getDefinitionText(hintsUsed, keyword, DEFINITION_WIDTH, definitionText->getFont());
    // Prepending keeps the newest definition first, so page 0, shown next, always holds it.
    definitions = text + definitions;
    // The index of the last page holding a line: a text that fills its pages
    // exactly has no empty page after them.
    lastPage = std::max(0, TUtility::countPages(definitions, Constants().wordHistoryMeanLine) - 1);
    page = 0;
    showPage(0);
    refreshPageLabel();
}

void WHangManWinData::showPage(int32_t p)
{
    // Renders page p of the clue text, with the page size taken from wordHistoryMeanLine.
    definitionText->setText(TUtility::getPageText(p, definitions, Constants().wordHistoryMeanLine));
}

void WHangManWinData::refreshPageLabel()
{
    // Pages are shown 1-based: page 0 of lastPage 2 reads "1/3".
    pageText->setTextf("%d/%d", page + 1, lastPage + 1);
}

void WHangManWinData::nextPage()
{
    // At the last page the index stays put and the same page is drawn again.
    page = std::min(page + 1, lastPage);
    showPage(page);
    refreshPageLabel();
}

void WHangManWinData::previousPage()
{
    page = std::max(page - 1, 0);
    showPage(page);
    refreshPageLabel();
}

// The count is capped at one below the orb count, so with 4 orbs a count of 5 drops to 3.
void WHangManWinData::clampHints(int32_t orbCount)
{
    if (hintButton->getCount() > orbCount - 1)
        hintButton->setCount(orbCount - 1);
    // Below three orbs no hint can be bought: the count must not offer one.
    if (orbCount < HINT_MIN_ORBS)
        hintButton->setCount(0);
}

// Word and particle are centred and raised 50 pixels. For example, a map at x 100 and 600 wide
// with a 200-wide word gives x = 100 + 300 - 100 = 300.
void WHangManWinData::showWordEffect(std::unique_ptr<KZAnimSprite> word, float seconds)
{
    // Centred on the map, or on the dialog when no game runs.
    int32_t left = owner->getX();
    int32_t top = owner->getY();
    int32_t width = owner->getWidth();
    int32_t height = owner->getHeight();
    if (g_state && g_state->gameState && g_state->gameState->mapSprite) {
        const PMapSprite* map = g_state->gameState->mapSprite;
        left = map->getX();
        top = map->getY();
        width = map->getWidth();
        height = map->getHeight();
    }
    const int32_t x = left + width / 2 - word->getWidth() / 2;
    const int32_t y = top + height / 2 - word->getHeight() / 2 - 50;
    word->setPosition(x, y);
    word->setFollowParentMove(1);
    word->setLoops(1);

    PParticleInfo info;
    info.x = static_cast<float>(x);
    info.y = static_cast<float>(y);
    // The particle drifts upward for the given lifetime, carrying the word with it as a child.
    info.vy = -20.0f;
    info.life = seconds;
    info.phasePercent = {0, 70, 30};
    info.holdPercent = {100, 100, 0};
    auto particle = std::make_unique<PParticleSprite>(info);
    // Placed before the word is attached: its first step would carry the
    // word along from the corner of the screen.
    particle->setPosition(x, y);
    particle->show();
    word->show();
    particle->addChild(std::move(word), 0);
    // Ownership passes word to particle and particle to the board, at depth 10 so it draws above
    // the clue text at depth 0.
    board->addChild(std::move(particle), 10);
}

void WHangManWinData::setBoardAlpha(int32_t a)
{
    board->setAlpha(a);
    hintButton->getBackLayer()->setAlpha(a);
}

// Runs at the end of every busy onUpdate, so the arrows and the hint button track the board's fade
// in both directions.
void WHangManWinData::shareBoardAlpha()
{
    const int32_t a = board->getAlpha();
    pageBackButton->getBackLayer()->setAlpha(a);
    pageNextButton->getBackLayer()->setAlpha(a);
    hintButton->getBackLayer()->setAlpha(a);
}

// The board is added first so the window can take its size. The window is then centred, and every
// child is placed as an offset from the centred x and y. Finally the window is hidden until open.
WHangManWin::WHangManWin() : pm(std::make_unique<WHangManWinData>(this))
{
    const SConstants& c = Constants();

    auto board = std::make_unique<PHangManSprite>();
    board->setFollowParentSize(1);
    board->setFollowParentMove(1);
    board->show();
    pm->board = getBackLayer()->addChild(std::move(board), 0);

    setWidth(pm->board->getWidth());
    setHeight(pm->board->getHeight());
    setPosition(KZScreen::getWidth() / 2 - getWidth() / 2, KZScreen::getHeight() / 2 - getHeight() / 2);
    const int32_t x = getX();
    const int32_t y = getY();

    pm->gridX = 0;
    pm->gridY = 0;
    pm->letterIndex = c.beginIndex;
    // The grid's cell size and cell counts come from the constants, while the click test splits it
    // by GRID_COLUMNS and GRID_ROWS.
    pm->gridWidth = c.hangManSelectWidth * c.magicPadNumColumChar;
    pm->gridHeight = c.hangManSelectHeight * c.magicPadNumRowChar;
    pm->busy = 0;
    pm->orbs = 0;
    pm->timer = 0.0f;

    // The whole screen dims behind the board; it stays where the screen is.
    auto fade = std::make_unique<PFadeBlackSprite>(std::make_unique<KZAnimSprite>("blackFade"), 0, c.fullAlpha,
                                                   FADE_IN_SECONDS);
    fade->setFollowParentMove(0);
    fade->show();
    // Depth -1 keeps the dimming behind the board at depth 0.
    pm->fade = getBackLayer()->addChild(std::move(fade), -1);

    auto hint = std::make_unique<WButtonWin>("hangHintBTReady", 1, "");
    hint->setToolTip("Enter");
    hint->setStateImage("hangHintBTDisable", WButtonWin::BUTTON_LOOK_UNUSABLE, 0, 0);
    hint->setStateImage("hangHintBTOver", WButtonWin::BUTTON_LOOK_OVER, 0, 0);
    hint->setStateImage("hangHintBTReady", WButtonWin::BUTTON_LOOK_PRESSED, 0, 0);
    hint->fitToImage();
    hint->setPosition(x + 21, y + 40);
    hint->setIconFollowParent(true);
    hint->setMax(HINT_MAX);
    hint->setCounterPosition(hint->getX() + hint->getWidth() / 2, hint->getY() + 2);
    hint->setCounterFollowParent(true);
    // The count is written on the button's picture.
    hint->raiseCounter();
    pm->hintButton = hint.get();
    addChild(std::move(hint));

    auto definition = std::make_unique<KZTextSprite>(DEFINITION_FONT);
    // The clue text is placed relative to the hint button, so moving the button moves the clue
    // block with it.
    definition->setPosition(x + 30, pm->hintButton->getY() + pm->hintButton->getHeight() + CLUE_GAP);
    definition->show();
    pm->definitionText = pm->board->addChild(std::move(definition), 0);
    auto label = std::make_unique<KZTextSprite>(DEFINITION_FONT);
    label->setPosition(x + 169, y + 314);
    label->show();
    pm->pageText = pm->board->addChild(std::move(label), 0);

    auto back = MakeArrow("wordHistoryArrowL", "wordHistoryArrowOverL");
    back->setPosition(x + 57, y + 317);
    back->setIconFollowParent(true);
    pm->pageBackButton = back.get();
    addChild(std::move(back));
    auto next = MakeArrow("wordHistoryArrowR", "wordHistoryArrowOverR");
    next->setPosition(x + 127, y + 317);
    next->setIconFollowParent(true);
    pm->pageNextButton = next.get();
    addChild(std::move(next));

    auto finalMark = std::make_unique<KZAnimSprite>("wordFinal");
    finalMark->setPosition(x + 455, y + 92);
    finalMark->hide();
    pm->finalMark = pm->board->addChild(std::move(finalMark), 0);

    pm->definitionCount = 0;
    pm->hintsUsed = 0;
    pm->page = 0;
    pm->lastPage = 0;
    // Shows "1/1" until the first hint.
    pm->refreshPageLabel();
    hide();
}

WHangManWin::~WHangManWin() = default;

// Orbs and the hint count are left alone; open sets them for each attempt.
void WHangManWin::setKeyword(const std::string& keyword)
{
    pm->board->setWord(keyword);
    pm->letterUsed.fill(0);
    // TUtility::countDefinitions sets how many hints this keyword can give.
    pm->definitionCount = TUtility::countDefinitions(keyword);
    pm->hintsUsed = 0;
    pm->keyword = keyword;
    pm->definitionText->setText("");
    pm->definitions.clear();
    // The pages of the previous keyword's definitions are gone with them.
    pm->page = 0;
    pm->lastPage = 0;
    pm->refreshPageLabel();
}

// The fade goes from 0 to fadeAlpha, and the board starts at fadeAlpha for onUpdate to raise.
void WHangManWin::open(int32_t orbs, int32_t lastAttempt)
{
    const SConstants& c = Constants();
    pm->fade->start(0, c.fadeAlpha, FADE_IN_SECONDS);
    pm->setBoardAlpha(c.fadeAlpha);

    // The count offers the smaller of the definitions left and orbs - 1. For example, 4
    // definitions with 1 used and 3 orbs gives min(3, 2) = 2, which clampHints keeps; with 2 orbs,
    // min(3, 1) = 1 and clampHints then sets 0.
    pm->hintButton->setCount(std::min(pm->definitionCount - pm->hintsUsed, orbs - 1));
    pm->clampHints(orbs);

    // Input stays blocked until the opening fade is done.
    pm->busy = 1;
    pm->phase = PHASE_OPENING;
    pm->lastAttempt = lastAttempt;
    pm->orbs = orbs;
    pm->timer = 0.0f;
    pm->board->resetOrbs(orbs);
    if (lastAttempt)
        pm->finalMark->show();
    else
        pm->finalMark->hide();
    doModal();
}

void WHangManWin::onMouseMove(int32_t, int32_t, int32_t, int32_t x, int32_t y)
{
    // The offsets hangManSelectX and hangManSelectY make the coordinates relative to the letter
    // grid.
    pm->gridX = x - getX() - Constants().hangManSelectX;
    pm->gridY = y - getY() - Constants().hangManSelectY;
}

// Every accepted click with orbs left maps the saved mouse position to a cell and guesses that
// letter. The click's source then picks a hint or a page turn.
void WHangManWin::onClick(int32_t source)
{
    if (!pm->accepts(source))
        return;
    if (pm->orbs > 0) {
        pm->letterIndex =
            TUtility::letterIndexAt(pm->gridX, pm->gridY, pm->gridWidth, pm->gridHeight, GRID_COLUMNS, GRID_ROWS);
        if (pm->letterIndex >= 0 && pm->letterIndex < LETTER_COUNT)
            pm->guessLetter(std::string(1, static_cast<char>('A' + pm->letterIndex)));

        if (source == pm->hintButton->getId()) {
            if (pm->hintButton->getCount() > 0) {
                pm->useHint();
                PlaySound("gameUseHintHat");
            }
        } else if (source == pm->pageBackButton->getId()) {
            pm->previousPage();
        } else if (source == pm->pageNextButton->getId()) {
            pm->nextPage();
        }
    }
    // After a guess or a hint has spent orbs, the count is zeroed below three orbs.
    if (pm->orbs < HINT_MIN_ORBS)
        pm->hintButton->setCount(0);
}

void WHangManWin::onKeyDown(int32_t target, int32_t keyCode)
{
    if (!pm->accepts(target))
        return;
    if (pm->orbs > 0) {
        // Key codes 'A' to 'Z' are taken as letter guesses.
        if (keyCode >= 'A' && keyCode <= 'Z') {
            pm->guessLetter(std::string(1, static_cast<char>(keyCode)));
        } else if (keyCode == KZKEY_ENTER) {
            if (pm->hintButton->getCount() > 0) {
                pm->useHint();
                // Gives the button its hover look as feedback for the key; onKeyUp takes it away.
                pm->hintButton->onMouseEnter(pm->hintButton->getId());
                PlaySound("gameUseHintHat");
            }
        } else if (keyCode == KZKEY_LEFT) {
            pm->previousPage();
            pm->pageBackButton->onMouseEnter(pm->pageBackButton->getId());
        } else if (keyCode == KZKEY_RIGHT) {
            pm->nextPage();
            pm->pageNextButton->onMouseEnter(pm->pageNextButton->getId());
        }
    }
    if (pm->orbs < HINT_MIN_ORBS)
        pm->hintButton->setCount(0);
}

void WHangManWin::onKeyUp(int32_t target, int32_t)
{
    if (!pm->accepts(target))
        return;
    // All three buttons lose the hover look on any key release, whichever key set it.
    pm->pageBackButton->onMouseLeave(pm->pageBackButton->getId());
    pm->pageNextButton->onMouseLeave(pm->pageNextButton->getId());
    pm->hintButton->onMouseLeave(pm->hintButton->getId());
}

// Does nothing while idle. The won and lost phases each run for one frame, to start the word
// effect, and then wait.
void WHangManWin::onUpdate(float dt)
{
    if (!pm->busy)
        return;
    const SConstants& c = Constants();
    switch (pm->phase) {
    case PHASE_OPENING: {
        // Steps stop at the bound instead of passing it.
        const int32_t alpha = pm->board->getAlpha();
        if (alpha < c.fullAlpha)
            pm->setBoardAlpha(std::min(alpha + OPEN_STEP, c.fullAlpha));
        if (pm->board->getAlpha() >= c.fullAlpha) {
            pm->phase = PHASE_IDLE;
            pm->busy = 0;
        }
        break;
    }
    case PHASE_WON:
        pm->showWordEffect(std::make_unique<KZAnimSprite>("WordCorrect"), WORD_EFFECT_SECONDS);
        pm->phase = PHASE_WON_WAIT;
        break;
    case PHASE_LOST:
        pm->showWordEffect(std::make_unique<KZAnimSprite>("WordIncorrect"), WORD_EFFECT_SECONDS);
        // The solution is revealed only when this was the last attempt.
        if (pm->lastAttempt && Puzzle())
            pm->board->showSolution(Puzzle()->getHiddenWord());
        pm->phase = PHASE_LOST_WAIT;
        break;
    case PHASE_WON_WAIT:
    case PHASE_LOST_WAIT:
        pm->timer += dt;
        // Counts frame time until more than 2.5 seconds have passed, then starts the one-second
        // fade-out of the backdrop.
        if (pm->timer > RESULT_WAIT_SECONDS) {
            pm->phase = PHASE_CLOSING;
            pm->timer = 0.0f;
            pm->fade->start(c.fadeAlpha, 0, FADE_OUT_SECONDS);
        }
        break;
    case PHASE_CLOSING: {
        const int32_t alpha = pm->board->getAlpha();
        if (alpha > 0)
            pm->setBoardAlpha(std::max(alpha - CLOSE_STEP, 0));
        // Alpha 5 steps to max(-3, 0) = 0, which ends the phase and hides the window.
        if (pm->board->getAlpha() < 1) {
            pm->phase = PHASE_IDLE;
            pm->busy = 0;
            hide();
        }
        break;
    }
    default:
        break;
    }
    pm->shareBoardAlpha();
}

int32_t WHangManWin::getOrbs() const
{
    return pm->orbs;
}

int32_t WHangManWin::getHintsUsed() const
{
    return pm->hintsUsed;
}

int32_t WHangManWin::getDefinitionCount() const
{
    return pm->definitionCount;
}

int32_t WHangManWin::getPage() const
{
    return pm->page;
}

int32_t WHangManWin::getLastPage() const
{
    return pm->lastPage;
}

int32_t WHangManWin::getPhase() const
{
    return pm->phase;
}

bool WHangManWin::isBusy() const
{
    return pm->busy != 0;
}

// False for any character outside 'A' to 'Z', lower case included.
bool WHangManWin::isLetterUsed(char letter) const
{
    return letter >= 'A' && letter <= 'Z' && pm->letterUsed[static_cast<size_t>(letter - 'A')] != 0;
}

std::string WHangManWin::getKeyword() const
{
    return pm->keyword;
}

std::string WHangManWin::getDefinitions() const
{
    return pm->definitions;
}

PHangManSprite* WHangManWin::getBoard() const
{
    return pm->board;
}

PFadeBlackSprite* WHangManWin::getFade() const
{
    return pm->fade;
}

WButtonWin* WHangManWin::getHintButton() const
{
    return pm->hintButton;
}

WButtonWin* WHangManWin::getPageBackButton() const
{
    return pm->pageBackButton;
}

WButtonWin* WHangManWin::getPageNextButton() const
{
    return pm->pageNextButton;
}

KZTextSprite* WHangManWin::getDefinitionText() const
{
    return pm->definitionText;
}

KZTextSprite* WHangManWin::getPageText() const
{
    return pm->pageText;
}

KZAnimSprite* WHangManWin::getFinalMark() const
{
    return pm->finalMark;
}
