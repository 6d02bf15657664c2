/*
 * Tests the objective pad sprite and its target counter. Each test writes solid-colour images and
 * fonts into a temporary resource tree, loads a small map, draws the sprite tree onto a cleared
 * back buffer and reads pixel colours back. Every pad, label, world name and letter frame has its
 * own colour, so one sampled pixel shows both which picture was chosen and where it landed. The
 * fixture puts the profile manager and keyword puzzle into shared state in SetUp and clears them
 * in TearDown after the pads are gone. Any hook or shown word has to be set before makePad, which
 * draws once straight away.
 */
#include "runeplay/sprites/PObjectiveSprite.h"

#include <gtest/gtest.h>

#include <string>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/core/SKeywordPuzzle.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/progress/SProfileMgr.h"
#include "runeplay/sprites/PTargetCountSprite.h"
#include "tests/runeplay/world/MapFixture.h"
#include "tests/support/SpriteFixtures.h"

namespace
{

// Each pad and label gets a distinct colour, so a sampled pixel names the image that covers it.
constexpr uint32_t EXIT_PAD = 0x00A000;
constexpr uint32_t KEYWORD_PAD = 0x0000A0;
constexpr uint32_t SURVIVAL_PAD = 0xA0A000;
constexpr uint32_t SURVIVAL_LABEL = 0xA000A0;
constexpr uint32_t LEVEL_LABEL = 0x00A0A0;

// World w (1 to 6) draws its name in red 0x20 x w.
uint32_t WorldColour(int32_t w)
{
    // For example, world 3 gives (0x60 << 16) | 0x10 = 0x600010.
    return (static_cast<uint32_t>(0x20 * w) << 16) | 0x10;
}

// Frame f of the level letters is 0x004000 + f.
constexpr uint32_t LETTER = 0x004000;

void WriteSolid(const TempDir& dir, const std::string& name, int32_t w, int32_t h, int32_t frames, uint32_t rgb)
{
    // The strip is frames times w wide, and column x belongs to frame x / w, so each frame is
    // drawn in rgb plus its index; with LETTER, frame 3 reads back as LETTER + 3.
    WriteAnim(dir, "res/common/gui/" + name, w * frames, h, "frameCount=" + std::to_string(frames) + ";\n",
              [w, rgb](int32_t x, int32_t) { return SolidPixel(rgb + static_cast<uint32_t>(x / w)); });
}

// The keyword map has 3 + 2 orbs; the exit map two pets on its islands.
const char* KeywordMap()
{
    return "world swamp\nobjective keyword\ngrid\n"
           "............\nAAAA....BBBB\nAAAA....BBBB\nAAAA....BBBB\n............\n............\nend\n"
           "marks\n............\n.....s......\n............\n...b.......c\n............\n............\nend\n"
           "island A goal=b orbs=3\nisland B goal=c orbs=2\n"
           "entity s decor start\nentity b begin 1\nentity c orbchest 1\n";
}

const char* PetMap()
{
    // Two 'p' marks place the two pets the exit test counts as "0/2", and world ice is the one the
    // exit test expects as the third.
    return "world ice\nobjective exit\ngrid\n"
           "............\nAAAA....BBBB\nAAAA....BBBB\nAAAA....BBBB\n............\n............\nend\n"
           "marks\n............\n.p...s...p..\n............\n...b.......e\n............\n............\nend\n"
           "island A goal=b\nisland B goal=e\n"
           "entity s decor start\nentity b begin 1\nentity e end 1\nentity p pet 1\n";
}

class PObjectiveSpriteTest : public worldtest::MapTest
{
  protected:
    void SetUp() override
    {
        MapTest::SetUp();
        // Pad backgrounds are 110 by 200, so a pad's centre lies 55 right of its left edge, which
        // the centring checks below rely on.
        WriteSolid(files.dir(), "leftPadExit", 110, 200, 1, EXIT_PAD);
        WriteSolid(files.dir(), "leftPadHangMan", 110, 200, 1, KEYWORD_PAD);
        WriteSolid(files.dir(), "leftPadSurvival", 110, 200, 1, SURVIVAL_PAD);
        WriteSolid(files.dir(), "leftPadSurvivalMode", 40, 10, 1, SURVIVAL_LABEL);
        WriteSolid(files.dir(), "leftPadTextLevel", 30, 10, 1, LEVEL_LABEL);
        // All six world names are written, but only the one the pad picks is loaded, as the
        // resource test checks.
        for (int32_t w = 1; w <= 6; ++w)
            WriteSolid(files.dir(), "nameOfWorld_World0" + std::to_string(w), 30, 10, 1, WorldColour(w));
        // Eight 10-pixel frames in one strip; the frame shown gives the level's place within its
        // world.
        WriteSolid(files.dir(), "nameOfWorld_ABC", 10, 10, 8, LETTER);
        WriteFont(files.dir(), "txtScore");
        WriteFont(files.dir(), "txtHangManPad");
        // A registered profile gives getCurrentProfile something to return when the exit test sets
        // the current map.
        ASSERT_TRUE(profiles.registerProfile("Pip"));
        state.profileMgr = &profiles;
        state.keywordPuzzle = &puzzle;
        root.show();
    }
    void TearDown() override
    {
        // Killing the children and updating the tree once destroys the pads, so they give their
        // images back before the shared pointers are cleared.
        root.killChildren();
        root.updateTree(0.0f);
        state.profileMgr = nullptr;
        state.keywordPuzzle = nullptr;
        MapTest::TearDown();
    }

    PObjectiveSprite* makePad(const char* source, int32_t mode)
    {
        EXPECT_TRUE(map->loadMap(buildMap("pad", source)));
        PObjectiveSprite* pad = root.addChild(std::make_unique<PObjectiveSprite>(map.get()), 0);
        pad->show();
        pad->setMapInfo(map.get(), mode);
        // Filling with 0 first means a pixel the pad leaves untouched cannot match any pad colour.
        KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
        root.drawTree(KZScreen::getBackBuffer(), nullptr);
        return pad;
    }

    // Drops the low byte of the drawn value, leaving the 24-bit RGB that the constants use.
    static uint32_t at(int32_t x, int32_t y) { return TestScreen::drawn(x, y) >> 8; }

    SProfileMgr profiles;
    SKeywordPuzzle puzzle;
    KZSprite root;
};

TEST_F(PObjectiveSpriteTest, AnExitMapShowsItsWorldLevelAndPetsFreed)
{
    profiles.getCurrentProfile()->setCurrentMapId(11, 0);
    PObjectiveSprite* pad = makePad(PetMap(), 0);
    EXPECT_EQ(pad->getObjectiveType(), MAP_OBJ_EXIT);
    // The pad sits at (7, 144), and the pixel offsets below are built from that origin.
    EXPECT_EQ(pad->getX(), 7);
    EXPECT_EQ(pad->getY(), 144);
    EXPECT_EQ(at(10, 150), EXIT_PAD);
    // No choice on the map screen: the map's own world, the ice, third.
    EXPECT_EQ(at(15, 105), WorldColour(3));
    // Map 11 is the fourth of its world.
    EXPECT_EQ(at(13 + 30 + 3 + 5, 105), LETTER + 3);
    // Column 43 lies just past the 30-wide world name that starts at 13; no level label may be
    // drawn there on an exit map.
    EXPECT_NE(at(14 + 29, 105), LEVEL_LABEL);
    // No pet is freed yet, so the counter shows collected over total.
    EXPECT_EQ(pad->targetCount->getText(), "0/2");
    pad->targetCount->setCount(1);
    EXPECT_EQ(pad->targetCount->getText(), "1/2");
}

TEST_F(PObjectiveSpriteTest, TheWorldChosenOnTheMapScreenNamesTheWorld)
{
    // A choice of 4 names world 5: the hook's value plus one is the world drawn.
    map->hooks.currentChoice = [] { return 4; };
    makePad(PetMap(), 0);
    EXPECT_EQ(at(15, 105), WorldColour(5));
}

TEST_F(PObjectiveSpriteTest, AKeywordMapShowsTheWordCentredAndTheOrbsLeft)
{
    puzzle.setShownWord("abc");
    PObjectiveSprite* pad = makePad(KeywordMap(), 0);
    EXPECT_EQ(at(10, 150), KEYWORD_PAD);
    // Three glyphs of 8: 24 wide, so it starts at 7 + 55 (half the pad) - 12 = 50, and each
    // glyph one pixel in.
    EXPECT_EQ(at(51, 228), FONT_RED);
    EXPECT_EQ(at(59, 228), FONT_GREEN);
    EXPECT_EQ(at(67, 228), FONT_BLUE);
    EXPECT_NE(at(75, 228), FONT_BLUE);
    // A keyword map counts down from its total orbs, 3 + 2 = 5.
    EXPECT_EQ(pad->targetCount->getText(), "5/5");
    pad->targetCount->setCount(4);
    // Only the last setCount matters: 4 and then 3 reads "3/5".
    pad->targetCount->setCount(3);
    EXPECT_EQ(pad->targetCount->getText(), "3/5");
    EXPECT_EQ(pad->targetCount->getCount(), 3);

    // The keyword window found a letter.
    puzzle.setShownWord("a");
    // refreshKeyword rereads the puzzle's shown word. One 8-wide glyph now starts at 7 + 55 - 4 =
    // 58, so its red appears at 59 instead of the green of the second letter.
    pad->refreshKeyword();
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
    root.drawTree(KZScreen::getBackBuffer(), nullptr);
    EXPECT_EQ(at(59, 228), FONT_RED);
}

TEST_F(PObjectiveSpriteTest, SurvivalShowsItsPadTheLevelAndTheWordLower)
{
    puzzle.setShownWord("ab");
    PObjectiveSprite* pad = makePad(KeywordMap(), 1);
    // The level text is set by hand to "c", which the test font draws in blue, the colour checked
    // beside the label.
    pad->levelText->setText("c");
    pad->setLevel(2);
    EXPECT_EQ(pad->getLevel(), 2);
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
    root.drawTree(KZScreen::getBackBuffer(), nullptr);
    EXPECT_EQ(at(10, 150), SURVIVAL_PAD);
    // The mode label centred on the pad, 3 below its top.
    EXPECT_EQ(at(7 + 55 - 20, 147), SURVIVAL_LABEL);
    EXPECT_EQ(at(7 + 55 - 21, 147), SURVIVAL_PAD);
    // In survival the level label takes the place of the world name.
    EXPECT_EQ(at(15, 105), LEVEL_LABEL);
    EXPECT_EQ(at(30 + 18 + 2, 108), FONT_BLUE) << "the level number beside its label";
    // The word 16 wide from 7 - 8 + 55, at y 280 on the pad's slot.
    EXPECT_EQ(at(55, 283), FONT_RED);
    // The word has moved down, so nothing red is left on the row the keyword map uses.
    EXPECT_NE(at(55, 228), FONT_RED);
    // Survival hides the target counter.
    EXPECT_FALSE(pad->targetCount->isShown());
}

TEST_F(PObjectiveSpriteTest, TheWorldNameIsGivenBackWithThePad)
{
    KZAnimDataMgr* anims = KZAnimDataMgr::getInstance();
    PObjectiveSprite* pad = makePad(PetMap(), 0);
    // Only the pad's own world name is loaded, with a single use.
    EXPECT_EQ(anims->getUseCount("nameOfWorld_World03"), 1);
    EXPECT_FALSE(anims->isLoaded("nameOfWorld_World01"));
    pad->kill();
    // The kill takes effect on the tree update, which releases the world name.
    root.updateTree(0.0f);
    EXPECT_FALSE(anims->isLoaded("nameOfWorld_World03"));
}

// On a fixture of its own, so the font manager it starts is not left behind
// indexing another test's files.
class PTargetCountSpriteTest : public worldtest::WorldTest
{
  protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        WriteFont(files.dir(), "txtScore");
    }
};

TEST_F(PTargetCountSpriteTest, ShowsWhatIsLeftOrWhatIsDone)
{
    // count is the total, showCollected chooses which number is shown first, after is the value
    // given to setCount and then, for the text, the number still left.
    const struct {
        int32_t count;
        int32_t showCollected;
        const char* first;
        int32_t after;
        const char* then;
    } cases[] = {
        // As the player reads them: no leading zeros.
        {5, 0, "5/5", 3, "3/5"},
        {4, 1, "0/4", 3, "1/4"},
        {0, 1, "0/0", 0, "0/0"},
        {12, 0, "12/12", 0, "0/12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        PTargetCountSprite counter(c.count, c.showCollected);
        // The counter starts at (58, 280) whatever its numbers.
        EXPECT_EQ(counter.getX(), 58);
        EXPECT_EQ(counter.getY(), 280);
        EXPECT_EQ(counter.getText(), c.first);
        counter.setCount(c.after);
        EXPECT_EQ(counter.getText(), c.then);
        EXPECT_EQ(counter.getCount(), c.after);
        EXPECT_EQ(counter.getTotal(), c.count);
    }
}

} // namespace
