/*
 * Tests for the hangman keyword dialog. Each test builds the dialog on a test screen from
 * generated images, a monospace font, a constants string and a dictionary fixture, then drives it
 * with clicks, engine keys and timed frames. The fixture's helpers attach the window, load a
 * keyword into the shared puzzle and the window, and open the dialog with an orb count and an
 * attempt flag. Each one then waits for the fade-in to end. The puzzle and window keep used
 * letters, hints and definitions across opens until startKeyword gives a new keyword, and several
 * tests depend on that carry-over.
 */
#include "runeplay/windows/WHangManWin.h"

#include <array>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZDict.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZSurface.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SKeywordPuzzle.h"
#include "runeplay/sprites/PHangManSprite.h"
#include "runeplay/windows/WButtonWin.h"
#include "tests/runeplay/core/DictFixture.h"
#include "tests/runeplay/screens/ScreenTestSupport.h"
#include "tests/support/MonoFont.h"
#include "tests/support/ReportCapture.h"

namespace
{

// The board: 500 x 360, so the dialog stands at (70, 60) of the screen.
constexpr int32_t BOARD_W = 500;
constexpr int32_t BOARD_H = 360;
constexpr int32_t WIN_X = 320 - BOARD_W / 2;
constexpr int32_t WIN_Y = 240 - BOARD_H / 2;
// Letter grid of the board, 9 x 3 cells of 28 pixels.
constexpr int32_t GRID_X = 231;
constexpr int32_t GRID_Y = 290;
constexpr int32_t CELL = 28;
constexpr int32_t TILE_W = 20;
// Alpha the board shows right after open; the fade-in climbs from here by 5 per 0.02-second frame,
// as the alpha test counts.
constexpr int32_t FADE_ALPHA = 128;
// Not a multiple of 5 steps from FADE_ALPHA: the last opening step would pass it.
constexpr int32_t FULL_ALPHA = 202;
// A colour of its own, so a pixel check can tell a solution tile from a green found tile or a grey
// empty one.
constexpr uint32_t SOLUTION_RED = 0xF80000;

class WHangManWinTest : public ScreenTest
{
  protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The select constants equal GRID_X, GRID_Y and CELL, so letterCell aims where the window
        // hit-tests; wordHistoryMeanLine=2 makes two definition lines fill a page, which the
        // paging test needs to reach "1/2" with three definitions.
        setConstants("fullAlpha=" + std::to_string(FULL_ALPHA) + ";\nfadeAlpha=" + std::to_string(FADE_ALPHA) +
                     ";\nhangManSelectX=231;\nhangManSelectY=290;\nhangManSelectWidth=28;\n"
                     "hangManSelectHeight=28;\nmagicPadNumColumChar=9;\nmagicPadNumRowChar=3;\n"
                     "wordHistoryMeanLine=2;\nbeginIndex=-1;\n");
        WriteMonoFont(files.dir(), "txtDictionary", GLYPH_WIDTH, LINE_HEIGHT);
        writeImage("keywordUIBG", BOARD_W, BOARD_H, COLOUR_NAVY);
        writeImage("keywordUITileEmpty", TILE_W, 24, COLOUR_GREY);
        writeImage("keywordUITileChar", TILE_W, 24, COLOUR_GREEN, 26);
        writeImage("keywordUITileSolChar", TILE_W, 24, SOLUTION_RED, 26);
        writeImage("keywordUIX", CELL, CELL, COLOUR_MAROON);
        writeImage("keywordUISmallOrb", 16, 16, COLOUR_YELLOW);
        writeImage("keywordUIBrokenOrb", 16, 16, COLOUR_GREY);
        writeImage("hangHintBTReady", 40, 30, COLOUR_GREEN);
        writeImage("hangHintBTDisable", 40, 30, COLOUR_GREY);
        writeImage("hangHintBTOver", 40, 30, COLOUR_YELLOW);
        for (const char* arrow :
             {"wordHistoryArrowL", "wordHistoryArrowR", "wordHistoryArrowOverL", "wordHistoryArrowOverR"})
            writeImage(arrow, 16, 16, COLOUR_CYAN);
        writeImage("wordFinal", 30, 30, COLOUR_MAGENTA);
        writeImage("blackFade", 640, 480, 0);
        // The outcome tests check that the won and lost outcomes load these two images one frame
        // after the last guess.
        writeImage("WordCorrect", 100, 40, COLOUR_GREEN);
        writeImage("WordIncorrect", 100, 40, COLOUR_RED);

        // EGG has three one-line definitions, SKY none.
        DictFixtureEntry egg{"egg", {}};
        // Three senses give EGG three hints and three definition lines; SKY, with none, can never
        // offer a hint.
        egg.senses[0] = {"first", "second", "third"};
        WriteDictFixture(files.dir(), {egg, {"sky", {}}}, {"egg"});
        dict = std::make_unique<KZDict>();
        // Hooked into the shared state before any window is attached; dict stays owned here and is
        // reset only after the base TearDown has run.
        state->dict = dict.get();
        state->keywordPuzzle = &puzzle;
    }
    void TearDown() override
    {
        // Base teardown runs first, so anything it dismantles can still reach state->dict before
        // the dictionary is freed.
        ScreenTest::TearDown();
        dict.reset();
    }

    // A fresh puzzle on the keyword, given to the window as the play window does.
    void startKeyword(const std::string& word)
    {
        // One '@' per letter hides the whole word, and the missing letters start as the full word
        // with repeats: for EGG a single G guess leaves "E".
        puzzle.setShownWord(std::string(word.size(), '@'));
        puzzle.setHiddenWord(word);
        puzzle.setMissingLetters(word);
        // Setting the keyword clears the window's used letters, hints and definitions, as the
        // paging test checks after switching to SKY.
        window->setKeyword(word);
    }

    // The window, its keyword set, after the opening sequence.
    void makeWindow(const std::string& word = "EGG")
    {
        window = attach(std::make_unique<WHangManWin>());
        startKeyword(word);
    }
    // A nonzero lastAttempt marks the final attempt, which shows the final mark and a solution on
    // loss. The pump delivers the open, then up to 100 frames (2 seconds) run until the fade-in
    // stops; the ASSERT turns a stalled fade into a failure rather than a test that goes on with a
    // busy window.
    void openAndWait(int32_t orbs, int32_t lastAttempt = 0)
    {
        window->open(orbs, lastAttempt);
        pump();
        for (int i = 0; i < 100 && window->isBusy(); ++i)
            frame(0.02f);
        ASSERT_FALSE(window->isBusy());
    }
    void runToClose()
    {
        // Capped at 400 frames of 0.02 s (8 seconds) so a window that never closes ends the loop,
        // leaving the caller's visibility check to fail.
        for (int i = 0; i < 400 && window->isVisibleInTree(); ++i)
            frame(0.02f);
    }
    // Centre of the grid cell of a letter, on the screen.
    static std::pair<int32_t, int32_t> letterCell(char letter)
    {
        // Letters fill the 9-column grid row by row and must be uppercase: G has index 6, so
        // column 6 and row 0, giving (70+231+168+14, 60+290+14) = (483, 364); Z has index 25, so
        // column 7 and row 2.
        const int32_t index = letter - 'A';
        return {WIN_X + GRID_X + (index % 9) * CELL + CELL / 2, WIN_Y + GRID_Y + (index / 9) * CELL + CELL / 2};
    }
    void clickLetter(char letter)
    {
        const auto [x, y] = letterCell(letter);
        click(x, y);
    }
    int32_t hintCount() const { return window->getHintButton()->getCount(); }

    std::unique_ptr<KZDict> dict;
    SKeywordPuzzle puzzle;
    WHangManWin* window = nullptr;
};

TEST_F(WHangManWinTest, BuiltHiddenAndCentredWithItsControlsOnTheBoard)
{
    makeWindow();
    // A new window stays hidden until open, and it already holds the three EGG definitions before
    // any hint is used.
    EXPECT_FALSE(window->isShown());
    EXPECT_EQ(window->getX(), WIN_X);
    EXPECT_EQ(window->getY(), WIN_Y);
    EXPECT_EQ(window->getWidth(), BOARD_W);
    EXPECT_EQ(window->getBoard()->getX(), WIN_X);
    EXPECT_EQ(window->getHintButton()->getX(), WIN_X + 21);
    EXPECT_EQ(window->getHintButton()->getY(), WIN_Y + 40);
    EXPECT_EQ(window->getHintButton()->getToolTip(), "Enter");
    EXPECT_EQ(window->getPageBackButton()->getX(), WIN_X + 57);
    EXPECT_EQ(window->getPageNextButton()->getX(), WIN_X + 127);
    EXPECT_EQ(window->getPageNextButton()->getY(), WIN_Y + 317);
    EXPECT_EQ(window->getDefinitionText()->getX(), WIN_X + 30);
    // The clues start 8 pixels below the 30-pixel hint button.
    EXPECT_EQ(window->getDefinitionText()->getY(), WIN_Y + 40 + 30 + 8);
    EXPECT_EQ(window->getPageText()->getText(), "1/1");
    EXPECT_FALSE(window->getFinalMark()->isShown());
    EXPECT_EQ(window->getDefinitionCount(), 3);
}

TEST_F(WHangManWinTest, LettersByClickAndKeyRevealTheKeywordAndWrongOnesBreakOrbs)
{
    makeWindow();
    // Opened without waiting, so the next key lands during the fade-in and must be dropped.
    window->open(5, 0);
    pump();
    EXPECT_TRUE(window->isVisibleInTree());
    EXPECT_EQ(ws().getTopModal(), window);
    // Input waits for the board to fade in.
    pressEngineKey('Z');
    EXPECT_EQ(window->getOrbs(), 5);
    EXPECT_FALSE(window->isLetterUsed('Z'));

    for (int i = 0; i < 100 && window->isBusy(); ++i)
        frame(0.02f);
    ASSERT_FALSE(window->isBusy());

    clickLetter('G');
    // A single G reveals both of EGG's Gs at once and costs no orb.
    EXPECT_EQ(puzzle.getShownWord(), "@GG");
    EXPECT_EQ(puzzle.getMissingLetters(), "E");
    EXPECT_TRUE(window->isLetterUsed('G'));
    EXPECT_EQ(window->getOrbs(), 5);

    {
        ReportCapture reports;
        pressEngineKey('Z');
        EXPECT_TRUE(reports.contains("[keywordWrong]"));
    }
    EXPECT_EQ(window->getOrbs(), 4);
    EXPECT_EQ(window->getBoard()->getOrbCount(), 4);
    {
        // A letter tried before costs nothing and sounds nothing.
        ReportCapture reports;
        pressEngineKey('Z');
        clickLetter('G');
        EXPECT_FALSE(reports.contains("[keywordWrong]"));
        EXPECT_FALSE(reports.contains("[keywordCorrect]"));
    }
    EXPECT_EQ(window->getOrbs(), 4);

    // A click beside the grid guesses nothing.
    click(WIN_X + GRID_X - 5, WIN_Y + GRID_Y + 5);
    EXPECT_EQ(window->getOrbs(), 4);

    ReportCapture reports;
    // E is the last missing letter, so this guess wins; the window stays busy while it plays out
    // the ending.
    pressEngineKey('E');
    EXPECT_TRUE(reports.contains("[keywordComplete]"));
    EXPECT_TRUE(reports.contains("[keywordCorrect]"));
    EXPECT_EQ(puzzle.getMissingLetters(), "");
    EXPECT_TRUE(window->isBusy());
    EXPECT_EQ(window->getPhase(), WHangManWin::PHASE_WON);

    // One frame lets the won ending load its image.
    frame(0.02f);
    EXPECT_TRUE(KZAnimDataMgr::getInstance()->isLoaded("WordCorrect"));
    // Keys are ignored until the window has closed.
    pressEngineKey('Q');
    EXPECT_FALSE(window->isLetterUsed('Q'));
    runToClose();
    EXPECT_FALSE(window->isVisibleInTree());
    EXPECT_EQ(ws().getTopModal(), nullptr);
    EXPECT_EQ(window->getPhase(), WHangManWin::PHASE_IDLE);
}

TEST_F(WHangManWinTest, TheWonWordStandsInTheMiddle)
{
    // Without a game the word is centred on the dialog, 50 pixels up.
    makeWindow();
    openAndWait(5);
    pressEngineKey('G');
    pressEngineKey('E');
    ASSERT_EQ(window->getPhase(), WHangManWin::PHASE_WON);
    for (int i = 0; i < 5; ++i)
        frame(0.02f);
    KZSurface* back = KZScreen::getBackBuffer();
    KZSurface::fillRect(back, 0, nullptr, 255);
    ws().draw(back, nullptr);
    const uint32_t middle = TestScreen::drawn(WIN_X + BOARD_W / 2, WIN_Y + BOARD_H / 2 - 50) >> 8;
    EXPECT_GT((middle >> 8) & 0xFF, 0x80u) << "the green word";
}

TEST_F(WHangManWinTest, TheBoardFadesToExactlyFullAlphaAndBackToNothing)
{
    makeWindow();
    // One orb, so the single wrong guess later loses at once and starts the fade-out.
    window->open(1, 0);
    pump();
    EXPECT_EQ(window->getBoard()->getAlpha(), FADE_ALPHA);
    // Fourteen steps of 5 reach 198, the fifteenth stops at the bound, not at 203.
    for (int i = 0; i < 14; ++i)
        frame(0.02f);
    EXPECT_EQ(window->getBoard()->getAlpha(), FADE_ALPHA + 14 * 5);
    EXPECT_TRUE(window->isBusy());
    frame(0.02f);
    EXPECT_EQ(window->getBoard()->getAlpha(), FULL_ALPHA);
    EXPECT_FALSE(window->isBusy());
    for (WButtonWin* button : {window->getHintButton(), window->getPageBackButton(), window->getPageNextButton()})
        EXPECT_EQ(button->getBackLayer()->getAlpha(), FULL_ALPHA);

    pressEngineKey('Z');
    EXPECT_EQ(window->getOrbs(), 0);
    EXPECT_EQ(window->getPhase(), WHangManWin::PHASE_LOST);
    // Starts above any alpha so the first fade-out frame always passes the non-increasing check.
    int32_t previous = 255;
    for (int i = 0; i < 400 && window->isVisibleInTree(); ++i) {
        frame(0.02f);
        const int32_t alpha = window->getBoard()->getAlpha();
        EXPECT_LE(alpha, previous);
        EXPECT_GE(alpha, 0);
        previous = alpha;
    }
    EXPECT_EQ(window->getBoard()->getAlpha(), 0);
    EXPECT_EQ(window->getHintButton()->getBackLayer()->getAlpha(), 0);
    EXPECT_FALSE(window->isVisibleInTree());
}

TEST_F(WHangManWinTest, ALostLastAttemptShowsTheMissingLettersAsTheSolution)
{
    makeWindow();
    // Two orbs on the last attempt: G is right and X and Y each break an orb, so the third key
    // ends it lost.
    openAndWait(2, 1);
    EXPECT_TRUE(window->getFinalMark()->isShown());
    pressEngineKey('G');
    pressEngineKey('X');
    pressEngineKey('Y');
    EXPECT_EQ(window->getPhase(), WHangManWin::PHASE_LOST);
    frame(0.02f);
    EXPECT_TRUE(KZAnimDataMgr::getInstance()->isLoaded("WordIncorrect"));
    // Tiles of EGG start at 357 - 3 x 20 / 2 on the board, 47 down: the E
    // was never found, the Gs were.
    KZSurface* picture = window->getBoard()->getSurface();
    const int32_t left = 357 - 3 * TILE_W / 2;
    EXPECT_EQ(SurfacePixel(*picture, left + 5, 47 + 5), Opaque(SOLUTION_RED));
    // The second tile is a G found by the guess, so it keeps the green found-letter image, not the
    // solution red.
    EXPECT_EQ(SurfacePixel(*picture, left + TILE_W + 5, 47 + 5), Opaque(COLOUR_GREEN));
    runToClose();
    EXPECT_FALSE(window->isVisibleInTree());
    // The loss shows the solution only on the board; the puzzle still lacks the E.
    EXPECT_EQ(puzzle.getMissingLetters(), "E");

    // Not the last attempt: no solution.
    startKeyword("EGG");
    openAndWait(1, 0);
    EXPECT_FALSE(window->getFinalMark()->isShown());
    pressEngineKey('X');
    frame(0.02f);
    EXPECT_EQ(SurfacePixel(*window->getBoard()->getSurface(), left + 5, 47 + 5), Opaque(COLOUR_GREY));
}

TEST_F(WHangManWinTest, TheHintCountOffersOnlyHintsTheOrbsCanPay)
{
    // Each row opens EGG or SKY with a given orb count and expects that many hints on offer; the
    // last row shows that a word without definitions offers none whatever the orbs.
    const struct {
        const char* keyword;
        int32_t orbs;
        int32_t count;
    } cases[] = {
        {"EGG", 1, 0},
        // A hint needs three orbs: two orbs offer none.
        {"EGG", 2, 0},
        {"EGG", 3, 2},
        {"EGG", 5, 3},
        {"SKY", 5, 0},
    };
    makeWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + std::to_string(c.orbs));
        startKeyword(c.keyword);
        openAndWait(c.orbs);
        EXPECT_EQ(hintCount(), c.count);
        EXPECT_EQ(window->getHintButton()->isUsable(), c.count > 0);
        // Enter with no hint on offer changes nothing.
        if (c.count == 0) {
            ReportCapture reports;
            pressEngineKey(KZKEY_ENTER);
            EXPECT_EQ(window->getOrbs(), c.orbs);
            EXPECT_FALSE(reports.contains("[gameUseHintHat]"));
        }
        // Hidden between rows so the next startKeyword and open begin from a closed window.
        window->hide();
    }
}

TEST_F(WHangManWinTest, TheHintCountIsWrittenOnItsButton)
{
    makeWindow();
    openAndWait(5);
    ASSERT_EQ(hintCount(), 3);
    const WButtonWin* button = window->getHintButton();
    KZSurface* back = KZScreen::getBackBuffer();
    KZSurface::fillRect(back, 0, nullptr, 255);
    ws().draw(back, nullptr);
    // The black glyph of the count at the button's top middle, over the
    // green button (both at the board's alpha).
    const int32_t x = button->getX() + button->getWidth() / 2 + 2;
    const uint32_t count = TestScreen::drawn(x, button->getY() + 2 + 4) >> 8;
    const uint32_t picture = TestScreen::drawn(x, button->getY() + 20) >> 8;
    EXPECT_GT((picture >> 8) & 0xFF, 0x80u) << "the green button";
    EXPECT_LT((count >> 8) & 0xFF, 0x40u) << "the count's black ink";
}

TEST_F(WHangManWinTest, HintsCostTwoOrbsAndAddDefinitionsNewestFirst)
{
    makeWindow();
    openAndWait(5);
    EXPECT_EQ(hintCount(), 3);
    {
        ReportCapture reports;
        // The click costs two orbs (5 to 3) and shows the first definition; newer ones are added
        // above it.
        clickOn(window->getHintButton());
        EXPECT_TRUE(reports.contains("[gameUseHintHat]"));
    }
    EXPECT_EQ(window->getOrbs(), 3);
    EXPECT_EQ(window->getBoard()->getOrbCount(), 3);
    EXPECT_EQ(window->getHintsUsed(), 1);
    EXPECT_EQ(hintCount(), 2);
    EXPECT_EQ(window->getDefinitionText()->getText(), "(n.) first\n");

    // Enter takes the second hint, 3 to 1 orb, and puts its line on top.
    pressEngineKey(KZKEY_ENTER);
    EXPECT_EQ(window->getOrbs(), 1);
    // The hint leaves one orb: none is offered after it.
    EXPECT_EQ(hintCount(), 0);
    EXPECT_EQ(window->getDefinitionText()->getText(), "(n.) second\n(n.) first\n");
    EXPECT_EQ(window->getHintButton()->getState(), WButtonWin::BUTTON_LOOK_UNUSABLE);

    // A wrong guess with one orb ends the attempt lost.
    pressEngineKey('X');
    EXPECT_EQ(window->getPhase(), WHangManWin::PHASE_LOST);
    runToClose();

    // The next attempt on the same keyword goes on where this one stopped.
    openAndWait(5);
    EXPECT_TRUE(window->isLetterUsed('X'));
    EXPECT_EQ(hintCount(), 1);
    pressEngineKey(KZKEY_ENTER);
    EXPECT_EQ(window->getHintsUsed(), 3);
    EXPECT_EQ(window->getOrbs(), 3);
    EXPECT_EQ(hintCount(), 0);
    // No definition is left: Enter does nothing more.
    pressEngineKey(KZKEY_ENTER);
    EXPECT_EQ(window->getOrbs(), 3);
}

TEST_F(WHangManWinTest, PagesHoldTheDefinitionsWithoutAnEmptyPageAfterThem)
{
    makeWindow();
    openAndWait(5);
    // Two hints give two lines, exactly one page of wordHistoryMeanLine=2.
    pressEngineKey(KZKEY_ENTER);
    pressEngineKey(KZKEY_ENTER);
    // Two lines fill one page of two exactly: there is no second page.
    EXPECT_EQ(window->getLastPage(), 0);
    EXPECT_EQ(window->getPageText()->getText(), "1/1");
    // Right on the last page stays put rather than wrapping.
    pressEngineKey(KZKEY_RIGHT);
    EXPECT_EQ(window->getPage(), 0);
    EXPECT_EQ(window->getDefinitionText()->getText(), "(n.) second\n(n.) first\n");

    pressEngineKey('X');
    runToClose();
    openAndWait(5);
    // The third hint makes three lines, so two pages, newest first: page 1 holds third and second,
    // page 2 holds first.
    clickOn(window->getHintButton());
    EXPECT_EQ(window->getPageText()->getText(), "1/2");
    EXPECT_EQ(window->getDefinitionText()->getText(), "(n.) third\n(n.) second\n");

    const struct {
        WButtonWin* arrow;
        int32_t key;
        const char* label;
        const char* text;
    } steps[] = {
        {window->getPageNextButton(), 0, "2/2", "(n.) first\n"},
        {nullptr, KZKEY_RIGHT, "2/2", "(n.) first\n"},
        {window->getPageBackButton(), 0, "1/2", "(n.) third\n(n.) second\n"},
        {nullptr, KZKEY_LEFT, "1/2", "(n.) third\n(n.) second\n"},
        {nullptr, KZKEY_RIGHT, "2/2", "(n.) first\n"},
    };
    // Each step pages by arrow click or key; the repeated Right and Left steps show that the page
    // stops at both ends.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.label);
        if (step.arrow)
            clickOn(step.arrow);
        else
            pressEngineKey(step.key);
        EXPECT_EQ(window->getPageText()->getText(), step.label);
        EXPECT_EQ(window->getDefinitionText()->getText(), step.text);
    }

    // A new keyword starts with no definitions and no pages.
    window->hide();
    startKeyword("SKY");
    EXPECT_EQ(window->getPageText()->getText(), "1/1");
    EXPECT_EQ(window->getDefinitionText()->getText(), "");
    EXPECT_EQ(window->getHintsUsed(), 0);
    EXPECT_FALSE(window->isLetterUsed('X'));
    openAndWait(5);
    // With no definitions there is only page 0, and Right leaves it there.
    pressEngineKey(KZKEY_RIGHT);
    EXPECT_EQ(window->getPage(), 0);
}

} // namespace
