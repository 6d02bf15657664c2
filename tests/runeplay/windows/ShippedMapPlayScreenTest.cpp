// The play screen on the first shipped map, with the shipped layout, art,
// fonts and dictionary, driven through the engine's input queue: a word the
// seeded rack makes is laid across the first gap by mouse and keys and
// submitted with Enter, every item button acts where the layout puts it, and
// the screen after placing the word looks as its reference picture. With
// KZ_UPDATE_REFERENCE=1 in the environment the picture test writes the
// reference instead (look at it before committing it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZInput.h"
#include "kzlib/KZRandom.h"
#include "kzlib/KZSurface.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_screen.h"
#include "runeplay/core/SKeywordPuzzle.h"
#include "runeplay/core/SMagicTileState.h"
#include "runeplay/core/SWordBar.h"
#include "runeplay/sprites/PObjectiveSprite.h"
#include "runeplay/sprites/PTargetCountSprite.h"
#include "runeplay/sprites/PTileSprite.h"
#include "runeplay/windows/WButtonWin.h"
#include "runeplay/windows/WHangManWin.h"
#include "runeplay/windows/WMagicTilePad.h"
#include "runeplay/windows/WMapWin.h"
#include "runeplay/world/SGroundTypeData.h"
#include "tests/runeplay/states/ShippedGameSupport.h"
#include "tests/runeplay/windows/PlayScreenFixture.h"
#include "tests/runeplay/windows/ScreenReference.h"

namespace
{

namespace fs = std::filesystem;
using namespace playtest;
using namespace screenref;
using namespace shippedgame;

std::string Sorted(std::string s)
{
    std::sort(s.begin(), s.end());
    return s;
}

class ShippedMapPlayScreenTest : public PlayScreenTest
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(MountShippedData(files.fs())) << "the data target has not run";
        PlayScreenTest::SetUp();
        // The tiles and islands in their shipped looks.
        ground = std::make_unique<SGroundTypeData>();
        state.groundTypeData = ground.get();
        look.take();
        state.tileLook = &look;
        PTileSprite::setTileDrawer(
            [this](KZSurface* target, int32_t x, int32_t y, char letter, int32_t type, int32_t highlight) {
                state.drawTileLetter(target, x, y, letter, type, highlight != 0);
            });
    }
    void TearDown() override
    {
        KZWindowSystem::destroyInstance();
        state.tileLook = nullptr;
        state.groundTypeData = nullptr;
        ground.reset();
        PlayScreenTest::TearDown();
    }

    // The first adventure map with a rack drawn from the seed, and the gap
    // between its two islands with the word the rack lays across it.
    void openFirstMap()
    {
        KZRandom::seed(SEED);
        openScreen(GAME_MODE_ADVENTURE, "", ListedMap("0Map"));
        play().wordBar->refill(true);
        const std::vector<Gap> route = Route(play(), 0, 1);
        ASSERT_EQ(route.size(), 1u);
        gap = route[0];
        word = WordFromRack(*state.dict, *play().wordBar, static_cast<size_t>(gap.length));
        ASSERT_FALSE(word.empty());
    }

    // Screen points of the shipped layout: the middle of a map cell, of a
    // rack slot and of a control placed by its constants.
    std::pair<int32_t, int32_t> cell(Cell c)
    {
        int32_t x = 0, y = 0;
        play().mapSprite->cellToScreen(c.first, c.second, &x, &y);
        return {x + g_const->blockWidth / 2, y + g_const->blockHeight / 2};
    }
    std::pair<int32_t, int32_t> slot(size_t i)
    {
        const int32_t tile = g_const->blockWidth;
        return {g_const->constants.getInt("wordBarPosX") + static_cast<int32_t>(i) * tile + tile / 2,
                g_const->constants.getInt("wordBarPosY") + tile / 2};
    }
    std::pair<int32_t, int32_t> control(const std::string& name)
    {
        const KZPropertySet& c = g_const->constants;
        return {c.getInt(name + "PosX") + c.getInt(name + "PosWidth") / 2,
                c.getInt(name + "PosY") + c.getInt(name + "PosHeight") / 2};
    }
    size_t slotOf(char letter) { return rack().find(letter); }
    // The pixels that are not plain paper where the left pad's target count
    // of the map stands (drawn without the count), for its own text and for
    // the widest count, with a border around it.
    static constexpr int32_t COUNT_CLEARANCE = 3;
    int32_t countOffPaper(const std::string& map)
    {
        const KZFont* font = KZFontMgr::getInstance()->getByName("txtScore");
        EXPECT_NE(font, nullptr);
        if (!font)
            return -1;
        KZRandom::seed(SEED);
        openScreen(GAME_MODE_ADVENTURE, "", ListedMap(map));
        PTargetCountSprite* count = play().objectiveSprite->targetCount;
        EXPECT_TRUE(count->isShown());
        const int32_t width = std::max(font->getTextWidth(count->getText()), font->getTextWidth("13/13"));
        // The count's box and a clear border of a few pixels around it.
        const KZRect rect{count->getX() - COUNT_CLEARANCE, count->getY() - COUNT_CLEARANCE,
                          count->getX() + width + COUNT_CLEARANCE,
                          count->getY() + font->getLineHeight() + COUNT_CLEARANCE};
        count->hide();
        const std::vector<uint32_t> shot = shootScreen();
        int32_t off = 0;
        for (int32_t y = rect.top; y < rect.bottom; ++y)
            for (int32_t x = rect.left; x < rect.right; ++x) {
                const uint32_t rgb = shot[static_cast<size_t>(y) * WIDTH + x];
                off += (rgb >> 16) < 200 || ((rgb >> 8) & 0xFF) < 200 || (rgb & 0xFF) < 180;
            }
        KZFontMgr::getInstance()->release("txtScore");
        return off;
    }
    void clickAt(std::pair<int32_t, int32_t> p) { click(p.first, p.second); }

    std::unique_ptr<SGroundTypeData> ground;
    STileLook look;
    Gap gap;
    std::string word;
};

TEST_F(ShippedMapPlayScreenTest, AWordIsLaidAcrossTheFirstGapByMouseAndKeysAndSubmittedWithEnter)
{
    openFirstMap();
    const std::string drawn = rack();

    // The first letter by a click on its rack tile and one on the cell.
    const size_t first = slotOf(word[0]);
    clickAt(slot(first));
    ASSERT_TRUE(play().isHoldingTile());
    EXPECT_EQ(play().getWordCellPicked()->letter, word[0]);
    clickAt(cell(gap.cell(0)));
    EXPECT_FALSE(play().isHoldingTile());
    EXPECT_EQ(placed(gap.cell(0).first, gap.cell(0).second), word[0]);
    EXPECT_EQ(rack()[first], '.');

    // Lifted back by dragging it onto the rack, then laid again.
    const auto [fromX, fromY] = cell(gap.cell(0));
    drag(fromX, fromY, slot(first).first, slot(first).second);
    EXPECT_EQ(placed(gap.cell(0).first, gap.cell(0).second), '.');
    EXPECT_EQ(rack(), drawn);
    clickAt(slot(first));
    clickAt(cell(gap.cell(0)));
    ASSERT_EQ(placed(gap.cell(0).first, gap.cell(0).second), word[0]);

    // The shuffle button mixes the rest of the rack.
    const std::string before = rack();
    clickAt(control("shuffleButton"));
    EXPECT_EQ(Sorted(rack()), Sorted(before));
    EXPECT_NE(rack(), before);

    // The other letters by their keys at the cursor, moved on by the arrow.
    for (size_t i = 1; i < word.size(); ++i) {
        tapKey(gap.down ? KZKEY_DOWN : KZKEY_RIGHT);
        EXPECT_EQ(screen_->getCursorX(), gap.cell(static_cast<int32_t>(i)).first);
        EXPECT_EQ(screen_->getCursorY(), gap.cell(static_cast<int32_t>(i)).second);
        tapKey(word[i]);
        EXPECT_EQ(placed(gap.cell(static_cast<int32_t>(i)).first, gap.cell(static_cast<int32_t>(i)).second), word[i]);
    }
    frame(0.01f);
    ASSERT_TRUE(play().wordTable->canSubmit()) << word;

    tapKey(KZKEY_ENTER);
    EXPECT_EQ(events, std::vector<std::string>{"submit"});
    EXPECT_EQ(submitted, std::vector<std::string>{word});
    EXPECT_NE(play().wordTable->getSubmittedCell(gap.cell(0).first, gap.cell(0).second), nullptr);
}

// Each item button where the shipped layout puts it, used with one item.
TEST_F(ShippedMapPlayScreenTest, EveryItemButtonActsWhereTheLayoutPutsIt)
{
    openFirstMap();
    WGameWin& screen = *screen_;
    play().magicTileState->setCount(1);
    screen.clearButton->setCount(1);
    screen.hammerButton->setCount(1);
    screen.hintButton->setCount(1);

    // The Clear item draws a new rack over the tiles laid.
    clickAt(slot(slotOf(word[0])));
    clickAt(cell(gap.cell(0)));
    ASSERT_EQ(placed(gap.cell(0).first, gap.cell(0).second), word[0]);
    clickAt(control("clearButton"));
    EXPECT_EQ(screen.clearButton->getCount(), 0);
    EXPECT_EQ(placed(gap.cell(0).first, gap.cell(0).second), '.');
    EXPECT_EQ(rack().find('.'), std::string::npos) << rack();

    // The magic tile goes on a cell and takes the letter picked on its pad.
    clickAt(control("magicTileButton"));
    ASSERT_TRUE(play().isHoldingTile());
    EXPECT_EQ(play().getWordCellPicked()->type, WORDCELL_MAGICTILE);
    // Placed at once after the clicks above: its release is no double click
    // that would submit and close the pad.
    clickAt(cell(gap.cell(0)));
    EXPECT_FALSE(play().isHoldingTile());
    EXPECT_EQ(placed(gap.cell(0).first, gap.cell(0).second), ' ');
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(play().getRefusedSubmits(), 0);
    WMagicTilePad* pad = screen.mapWin->getMagicTilePad();
    ASSERT_TRUE(pad->isShown());
    tapKey(word[0]);
    EXPECT_FALSE(pad->isShown());
    EXPECT_EQ(placed(gap.cell(0).first, gap.cell(0).second), word[0]);
    EXPECT_EQ(play().wordTable->getTileAt(gap.cell(0).first, gap.cell(0).second)->type, WORDCELL_MAGICTILE);

    // Hammer and hint hat go into the hand, and a right click puts them away.
    struct Held {
        const char* button;
        std::function<bool()> inHand;
    };
    for (const Held& item : {Held{"hammerButton", [this]() { return play().isHammerMode(); }},
                             Held{"hintButton", [this]() { return play().isHintIconVisible(); }}}) {
        SCOPED_TRACE(item.button);
        clickAt(control(item.button));
        EXPECT_TRUE(item.inHand());
        rightClick(cell({gap.x, 0}).first, cell({gap.x, 0}).second);
        EXPECT_FALSE(item.inHand());
    }
    EXPECT_EQ(screen.hammerButton->getCount(), 1) << "nothing was broken";
    EXPECT_EQ(screen.hintButton->getCount(), 1);
}

// The keyword window over the shipped map: a letter key reveals the letter
// of the shipped keyword.
TEST_F(ShippedMapPlayScreenTest, TheKeywordWindowRevealsALetterOfItsKeyword)
{
    openFirstMap();
    SKeywordPuzzle puzzle;
    state.keywordPuzzle = &puzzle;
    const std::string keyword = puzzle.newKeyword();
    ASSERT_GE(keyword.size(), 2u) << "a keyword of the shipped list";
    screen_->setKeyword(keyword);
    screen_->openKeyword(5, 0);
    ASSERT_TRUE(screen_->keywordWindow()->isVisibleInTree());
    WHangManWin* hangMan = screen_->hangManWin;
    ASSERT_NE(hangMan, nullptr);
    for (int i = 0; i < 200 && hangMan->isBusy(); ++i)
        frame(0.05f);
    const char letter = keyword[1];
    tapKey(letter);
    EXPECT_TRUE(hangMan->isLetterUsed(letter));
    const std::string shown = puzzle.getShownWord();
    for (size_t i = 0; i < keyword.size(); ++i)
        EXPECT_EQ(shown[i] == letter, keyword[i] == letter) << shown << " of " << keyword;
    EXPECT_EQ(puzzle.getMissingLetters().find(letter), std::string::npos);
    EXPECT_EQ(hangMan->getOrbs(), 5) << "a right letter costs no orb";
    state.keywordPuzzle = nullptr;
}

// The clue page of the keyword window: on every page the clues start below
// the hint hat that stands over the page's corner, and end above the page
// arrows.
TEST_F(ShippedMapPlayScreenTest, TheCluesStartClearOfTheHintHatOnEveryPage)
{
    openFirstMap();
    SKeywordPuzzle puzzle;
    state.keywordPuzzle = &puzzle;
    puzzle.setHiddenWord("HEAD");
    puzzle.setShownWord("@@@@");
    puzzle.setMissingLetters("HEAD");
    screen_->setKeyword("HEAD");
    WHangManWin* hangMan = screen_->hangManWin;
    ASSERT_NE(hangMan, nullptr);
    ASSERT_GE(hangMan->getDefinitionCount(), 6) << "a keyword of many senses";
    // Orbs for six hints, each a definition more on the pages.
    screen_->openKeyword(13, 0);
    for (int i = 0; i < 200 && hangMan->isBusy(); ++i)
        frame(0.05f);
    const WButtonWin* hat = hangMan->getHintButton();
    while (hat->getCount() > 0) {
        const int32_t before = hangMan->getHintsUsed();
        tapKey(KZKEY_ENTER);
        ASSERT_EQ(hangMan->getHintsUsed(), before + 1);
    }
    ASSERT_GE(hangMan->getLastPage(), 1) << "clues on more than one page";

    const KZTextSprite* clues = hangMan->getDefinitionText();
    const KZRect hatRect{hat->getX(), hat->getY(), hat->getX() + hat->getWidth(), hat->getY() + hat->getHeight()};
    for (int32_t page = 0; page <= hangMan->getLastPage(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        ASSERT_EQ(hangMan->getPage(), page);
        ASSERT_FALSE(clues->getText().empty());
        const KZRect text{clues->getX(), clues->getY(), clues->getX() + clues->getWidth(),
                          clues->getY() + clues->getHeight()};
        EXPECT_GE(text.top, hatRect.bottom) << "the first line starts below the hat";
        EXPECT_FALSE(text.left < hatRect.right && hatRect.left < text.right && text.top < hatRect.bottom &&
                     hatRect.top < text.bottom)
            << "no line under the hat";
        EXPECT_LE(text.bottom, hangMan->getPageBackButton()->getY()) << "the last line above the arrows";
        tapKey(KZKEY_RIGHT);
    }
    state.keywordPuzzle = nullptr;
}

// The left pad's target count stands on plain paper: off its label, off its
// icon and inside the pad, for the count shown and for the widest one.
TEST_F(ShippedMapPlayScreenTest, ThePetsFreedCountKeepsOffItsLabel)
{
    EXPECT_EQ(countOffPaper("1Map"), 0) << "pixels of label, icon or rim under the count";
}

// The keyword map of the first world counts its 13 orbs.
TEST_F(ShippedMapPlayScreenTest, TheOrbCountKeepsOffItsLabel)
{
    EXPECT_EQ(countOffPaper("7Map"), 0) << "pixels of label, icon or rim under the count";
}

// ---- the picture ----------------------------------------------------------

TEST_F(ShippedMapPlayScreenTest, AfterPlacingAWordTheScreenLooksAsItsReference)
{
    openFirstMap();
    for (size_t i = 0; i < word.size(); ++i) {
        screen_->setCursor(gap.cell(static_cast<int32_t>(i)).first, gap.cell(static_cast<int32_t>(i)).second, 1);
        tapKey(word[i]);
    }
    frame(0.01f);
    ASSERT_TRUE(play().wordTable->canSubmit());
    const std::vector<uint32_t> shot = shootScreen();

    // Whatever the reference: the placed word stands in the green look of a
    // word that can be submitted, unlike the water beside it.
    const auto [wx, wy] = cell(gap.cell(0));
    const auto [waterX, waterY] = cell({gap.x, gap.y - 2});
    const uint32_t tile = shot[static_cast<size_t>(wy) * WIDTH + wx - 8];
    EXPECT_GT((tile >> 8) & 0xFF, (tile >> 16) & 0xFF) << std::hex << tile << " is more green than red";
    EXPECT_NE(tile, shot[static_cast<size_t>(waterY) * WIDTH + waterX - 8]);

    ExpectLikeReference(shot, "playscreen-shipped", files.dir().path());
}

// The survival screen of the first theme with an 11-letter keyword partly
// found on the left pad: hidden letters as small tiles, inside the pad.
TEST_F(ShippedMapPlayScreenTest, TheSurvivalScreenWithALongKeywordLooksAsItsReference)
{
    SKeywordPuzzle puzzle;
    state.keywordPuzzle = &puzzle;
    KZRandom::seed(SEED);
    openScreen(GAME_MODE_SURVIVAL, "", ListedMap("0.surMap"));
    play().wordBar->refill(true);
    puzzle.setHiddenWord("MEASUREMENT");
    puzzle.setShownWord("M@@SU@@M@@T");
    ASSERT_NE(play().objectiveSprite, nullptr);
    play().objectiveSprite->refreshKeyword();
    ExpectLikeReference(shootScreen(), "playscreen-survival", files.dir().path());
    state.keywordPuzzle = nullptr;
}

} // namespace

namespace
{

// The survival play screen of the first theme as it opens: its map, the
// pads of a survival game (the keyword pad, the level) and a rack dealt
// from the seed.
TEST_F(ShippedMapPlayScreenTest, TheSurvivalScreenLooksAsItsReference)
{
    KZRandom::seed(SEED);
    openScreen(GAME_MODE_SURVIVAL, "", ListedMap("0.surMap"));
    play().wordBar->refill(true);
    const std::vector<uint32_t> shot = shootScreen();
    ExpectLikeReference(shot, "survival-shipped", files.dir().path());
}

} // namespace
