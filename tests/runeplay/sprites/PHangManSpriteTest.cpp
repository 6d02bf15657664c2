/*
 * Checks the hangman board by giving each picture a solid colour, with frame i of a multi-frame
 * picture drawn as its base colour plus i, so one sampled pixel names both the picture and the
 * frame. SetUp writes the layout constants, the board pictures, the orb burst emitter and the
 * circle bursts into the test file tree. board() hangs a shown sprite at (50, 40) under root, so
 * every expected screen point is that offset plus a board position. Dirty-tile marks show whether
 * a call asked for a redraw, and the picture and emitter use counts show that bursts end and
 * pictures are given back.
 */
#include "runeplay/sprites/PHangManSprite.h"

#include <gtest/gtest.h>

#include "kzlib/KZAnimSprite.h"
#include "tests/runeplay/sprites/SpriteTestKit.h"

namespace
{

// The colours differ so a sampled pixel identifies one picture; the two 26-frame tile pictures add
// the frame index to their base.
constexpr uint32_t BOARD_BLUE = 0x000040;
constexpr uint32_t EMPTY_GREY = 0x808080;
constexpr uint32_t LETTER_BASE = 0x404000; // + frame
constexpr uint32_t SOLUTION_BASE = 0x800000;
constexpr uint32_t CROSS_RED = 0xFF0000;

// Reads every pending dirty rectangle out of the collector, so AnyDirty afterwards sees only marks
// made by later calls.
void ClearDirty()
{
    KZDirtyTiles::beginCollect();
    KZRect r;
    while (KZDirtyTiles::nextRect(r)) {
    }
}

// Scans the whole 20 x 15 tile grid; with the 32-pixel tiles used below, that covers a 640 x 480
// screen.
bool AnyDirty()
{
    for (int32_t row = 0; row < 15; ++row)
        for (int32_t column = 0; column < 20; ++column)
            if (KZDirtyTiles::isMarked(column, row))
                return true;
    return false;
}

class PHangManSpriteTest : public SpriteTest
{
  protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        // The cross grid starts at (231, 290) on the board, its cells are 28 square, and nine
        // letters fill a row, so letter n sits at column n % 9, row n / 9.
        useConstants("hangManSelectX=231;\nhangManSelectY=290;\nhangManSelectWidth=28;\nhangManSelectHeight=28;\n"
                     "magicPadNumColumChar=9;\n");
        const std::string kw = "res/common/game/keyword/";
        // The background's 500 x 380 becomes the board's own size, as the first test checks.
        WriteSolidAnim(files.dir(), kw + "keywordUIBG", 500, 380, 1, BOARD_BLUE);
        WriteSolidAnim(files.dir(), kw + "keywordUITileEmpty", 20, 24, 1, EMPTY_GREY);
        WriteSolidAnim(files.dir(), kw + "keywordUITileChar", 20, 24, 26, LETTER_BASE);
        WriteSolidAnim(files.dir(), kw + "keywordUITileSolChar", 20, 24, 26, SOLUTION_BASE);
        WriteSolidAnim(files.dir(), kw + "keywordUIX", 28, 28, 1, CROSS_RED);
        WriteSolidAnim(files.dir(), kw + "keywordUISmallOrb", 16, 16, 1, 0xFFFF00);
        WriteSolidAnim(files.dir(), kw + "keywordUIBrokenOrb", 24, 20, 1, 0x804000);
        WriteSolidAnim(files.dir(), kw + "hangmanCircleBurst01", 30, 30, 2, 0x00FF00);
        WriteSolidAnim(files.dir(), kw + "hangmanCircleBurst02", 30, 30, 2, 0x00FF80);
        WriteSolidAnim(files.dir(), "res/common/game/fx/fxSparkle", 2, 2, 1, 0xFFFFFF);
        // Each broken orb starts one burst of this emitter; its use count is how the tests see
        // live bursts.
        WriteEmitter(files.dir(), "brokeOrb", {{"particleCount", "6"}, {"particleName.0", "fxSparkle"}});
        root.show();
    }

    PHangManSprite* board()
    {
        // Added at depth 0 and placed at (50, 40) relative to the root.
        PHangManSprite* sprite = root.addChild(std::make_unique<PHangManSprite>(), 0);
        sprite->setPosition(50, 40);
        sprite->show();
        return sprite;
    }
};

TEST_F(PHangManSpriteTest, KeywordTilesAreCentredAndLettersShowOnlyWhereFound)
{
    PHangManSprite* sprite = board();
    EXPECT_EQ(sprite->getWidth(), 500);
    EXPECT_EQ(sprite->getHeight(), 380);
    sprite->setWord("APPLE");
    // 357 - 5 x 20 / 2 = 307 on the board, which stands at (50, 40).
    const int32_t left = 50 + 307;
    // The tile row starts 47 pixels below the board's top edge.
    const int32_t top = 40 + 47;
    DrawOnBlack(root);
    {
        Snapshot shot;
        // The pixel just left of the first tile is still background, so the row begins exactly at
        // 307.
        EXPECT_EQ(shot.rgb(left - 1, top + 5), BOARD_BLUE);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(shot.rgb(left + 20 * i + 10, top + 12), EMPTY_GREY);
        // Five 20-pixel tiles end at left + 99, so left + 100 is background again.
        EXPECT_EQ(shot.rgb(left + 100, top + 5), BOARD_BLUE);
    }

    ClearDirty();
    // '@' marks a position not yet found, so a word made only of them changes nothing and asks for
    // no redraw.
    sprite->showLetters("@@@@@");
    EXPECT_FALSE(AnyDirty());
    // Characters without a letter frame are left out (they once drew any frame).
    sprite->showLetters("a?{@\xC9");
    EXPECT_FALSE(AnyDirty());
    sprite->showLetters("A@P@E");
    // The first tile's middle, (367, 97), lies in dirty tile (11, 3).
    EXPECT_TRUE(KZDirtyTiles::isMarked((left + 10) / 32, (top + 10) / 32));
    DrawOnBlack(root);
    Snapshot shot;
    EXPECT_EQ(shot.rgb(left + 10, top + 12), LETTER_BASE + 0);
    // The second position is '@', so its empty tile stays.
    EXPECT_EQ(shot.rgb(left + 30, top + 12), EMPTY_GREY);
    EXPECT_EQ(shot.rgb(left + 50, top + 12), LETTER_BASE + ('P' - 'A'));
    EXPECT_EQ(shot.rgb(left + 90, top + 12), LETTER_BASE + ('E' - 'A'));
}

TEST_F(PHangManSpriteTest, SolutionShowsTheLettersStillHiddenAndCrossesMarkTriedLetters)
{
    PHangManSprite* sprite = board();
    sprite->setWord("APPLE");
    sprite->showLetters("A@@@E");
    // Positions already found keep their letter frames; only the hidden ones take the solution
    // frames, as the pixel checks below show.
    sprite->showSolution("@PPL@");
    sprite->markLetterUsed('A');
    sprite->markLetterUsed('K');
    // '[' is the character after 'Z', outside the 26 letters.
    sprite->markLetterUsed('[');
    DrawOnBlack(root);
    Snapshot shot;
    const int32_t left = 50 + 307;
    const int32_t top = 40 + 47;
    EXPECT_EQ(shot.rgb(left + 10, top + 12), LETTER_BASE + 0);
    EXPECT_EQ(shot.rgb(left + 30, top + 12), SOLUTION_BASE + ('P' - 'A'));
    EXPECT_EQ(shot.rgb(left + 70, top + 12), SOLUTION_BASE + ('L' - 'A'));
    EXPECT_EQ(shot.rgb(left + 90, top + 12), LETTER_BASE + ('E' - 'A'));
    // A is cell 0 of the 9-column grid, K cell 10: column 1, row 1.
    EXPECT_EQ(shot.rgb(50 + 231, 40 + 290), CROSS_RED);
    // The cross is 28 wide, so 27 pixels past K's cell origin (231 + 28, 290 + 28) is its last
    // pixel.
    EXPECT_EQ(shot.rgb(50 + 231 + 28 + 27, 40 + 290 + 28 + 27), CROSS_RED);
    // Cell 1, the untried B, shows the background.
    EXPECT_EQ(shot.rgb(50 + 231 + 28, 40 + 290), BOARD_BLUE);

    // A new keyword clears the crosses.
    sprite->setWord("GO");
    DrawOnBlack(root);
    // drawn() returns the pixel with 8 extra low bits; shifting them off leaves the RGB compared
    // here.
    EXPECT_EQ(TestScreen::drawn(50 + 231, 40 + 290) >> 8, BOARD_BLUE);
}

TEST_F(PHangManSpriteTest, OrbsBreakFromTheCountDownEachWithItsBurst)
{
    PHangManSprite* sprite = board();
    SEmitterDataMgr& fx = *SEmitterDataMgr::getInstance();
    // resetOrbs(7) shows every orb whole, at the small orb's 16-pixel width.
    sprite->resetOrbs(7);
    for (int i = 0; i < HANGMAN_ORB_COUNT; ++i) {
        EXPECT_TRUE(sprite->getOrb(i)->isShown());
        EXPECT_EQ(sprite->getOrb(i)->getWidth(), 16);
    }
    EXPECT_EQ(fx.getUseCount("brokeOrb"), 0) << "above five nothing breaks";
    sprite->setOrbCount(5);
    EXPECT_EQ(fx.getUseCount("brokeOrb"), 0);

    // Going from five to three breaks two orbs with one burst each; orb 3 is one of them and orb 2
    // stays whole.
    sprite->setOrbCount(3);
    EXPECT_EQ(fx.getUseCount("brokeOrb"), 2);
    // Orb 3 stood at (303, 199): its broken image is centred where it was.
    KZAnimSprite* orb = sprite->getOrb(3);
    EXPECT_EQ(orb->getWidth(), 24);
    // The centre is kept: x 303 plus half of 16 is 311, less half of the broken 24 gives 299; y
    // 199 + 8 - 10 = 197 for the 20-pixel-high broken picture.
    EXPECT_EQ(orb->getX(), 50 + 303 + 8 - 12);
    EXPECT_EQ(orb->getY(), 40 + 199 + 8 - 10);
    EXPECT_EQ(sprite->getOrb(2)->getWidth(), 16);
    root.updateTree(0.01f);
    DrawOnBlack(root);
    // (x + 20, y + 15) lies inside the 24 x 20 broken picture.
    EXPECT_EQ(TestScreen::drawn(orb->getX() + 20, orb->getY() + 15) >> 8, 0x804000u);

    // The bursts end by themselves.
    for (int frame = 0; frame < 300 && fx.getUseCount("brokeOrb") > 0; ++frame)
        root.updateTree(0.01f);
    // The loop above allowed up to 3 seconds of 0.01-second frames and stopped as soon as no burst
    // was live.
    EXPECT_EQ(fx.getUseCount("brokeOrb"), 0);

    // A new attempt with two orbs: the other three stay hidden.
    sprite->resetOrbs(2);
    EXPECT_TRUE(sprite->getOrb(1)->isShown());
    EXPECT_EQ(sprite->getOrb(1)->getWidth(), 16);
    EXPECT_FALSE(sprite->getOrb(2)->isShown());
    EXPECT_FALSE(sprite->getOrb(4)->isShown());
    EXPECT_EQ(fx.getUseCount("brokeOrb"), 0);
}

TEST_F(PHangManSpriteTest, CircleBurstsPlayOnceAndEveryImageIsGivenBack)
{
    KZAnimDataMgr& anims = *KZAnimDataMgr::getInstance();
    {
        PHangManSprite* sprite = board();
        // playCircleBurst takes one use of the first burst picture; both bursts then draw at once,
        // 02 at (323, 69) and 01 at (274, 79) on the board.
        sprite->playCircleBurst();
        EXPECT_EQ(anims.getUseCount("hangmanCircleBurst01"), 1);
        DrawOnBlack(root);
        EXPECT_EQ(TestScreen::drawn(50 + 323, 40 + 69) >> 8, 0x00FF80u);
        EXPECT_EQ(TestScreen::drawn(50 + 274, 40 + 79) >> 8, 0x00FF00u);
        // Both bursts have two frames; five 0.01-second updates end them and give both pictures
        // back.
        for (int frame = 0; frame < 5; ++frame)
            root.updateTree(0.01f);
        EXPECT_EQ(anims.getUseCount("hangmanCircleBurst01"), 0);
        EXPECT_EQ(anims.getUseCount("hangmanCircleBurst02"), 0);

        // Breaking an orb loads the broken-orb picture so the check below covers it too; kill()
        // followed by an update must release every picture the board took.
        sprite->resetOrbs(5);
        sprite->setOrbCount(4);
        sprite->kill();
        root.updateTree(0.0f);
    }
    for (const char* name : {"keywordUIBG", "keywordUITileChar", "keywordUITileEmpty", "keywordUITileSolChar",
                             "keywordUIX", "keywordUISmallOrb", "keywordUIBrokenOrb"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(anims.getUseCount(name), 0);
    }
}

} // namespace
