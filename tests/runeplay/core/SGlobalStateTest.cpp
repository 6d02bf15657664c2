/*
 * Tests that building an SGlobalState creates its managers, loads the tile animations and fonts
 * into its tile look, writes default score files only when none are saved, draws word cells in the
 * look of their type, and paints tile sprites only while it lives. The fixture writes five
 * solid-colour tile animations and four mono fonts, each with its own ink, so a single pixel read
 * back shows which animation or font drew it. The destructor clears g_state and destroys the font,
 * animation and sound manager singletons, so each test loads its resources afresh.
 */
#include "runeplay/core/SGlobalState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZDict.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZSoundMgr.h"
#include "kzlib/KZSurface.h"
#include "runeplay/core/SWordCell.h"
#include "runeplay/sprites/PTileSprite.h"
#include "tests/runeplay/core/DictFixture.h"
#include "tests/support/MonoFont.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestScreen.h"

namespace
{

// Each tile animation is filled with one of the first five colours and each font draws in one of
// the four INK values. All nine differ, so a pixel compared against them names its source.
constexpr uint32_t RACK = 0xC00000;
constexpr uint32_t GREEN = 0x00C000;
constexpr uint32_t MAGIC = 0x0000C0;
constexpr uint32_t STAR = 0xC0C000;
constexpr uint32_t GREEN_MAGIC = 0x00C0C0;
constexpr uint32_t INK_RACK = 0x101010;
constexpr uint32_t INK_GREEN = 0x202020;
constexpr uint32_t INK_MAGIC = 0x303030;
constexpr uint32_t INK_MAGIC_GREEN = 0x404040;

class SGlobalStateTest : public ::testing::Test
{
  protected:
    SGlobalStateTest()
    {
        KZLog::reset();
        // Each name becomes res/anim/<name>, a 27 by 32 animation filled with its colour.
        const std::pair<const char*, uint32_t> tiles[] = {{"wordBarTileEmpty", RACK},
                                                          {"greenTileEmpty", GREEN},
                                                          {"magicTileEmpty", MAGIC},
                                                          {"magicTileStar", STAR},
                                                          {"tileGreenMagicTile", GREEN_MAGIC}};
        for (const auto& [name, colour] : tiles)
            WriteAnim(files.dir(), std::string("res/anim/") + name, 27, 32, "",
                      [colour = colour](int32_t, int32_t) { return SolidPixel(colour); });
        // The highlighted magic font is wider than the one that measures.
        WriteMonoFont(files.dir(), "txtRack", 6, 8, INK_RACK);
        WriteMonoFont(files.dir(), "txtGreen", 6, 8, INK_GREEN);
        WriteMonoFont(files.dir(), "txtMagicTile", 6, 8, INK_MAGIC);
        WriteMonoFont(files.dir(), "txtMagicTile02", 10, 8, INK_MAGIC_GREEN);
        // The dictionary holds the single word "cat" and no keywords, so the start-up test can
        // check that the dictionary was read.
        WriteDictFixture(files.dir(), {{"cat", {}}}, {});
    }
    ~SGlobalStateTest() override
    {
        // Clearing g_state keeps a pointer to a state that no longer exists from reaching later
        // tests.
        g_state = nullptr;
        KZFontMgr::destroyInstance();
        KZAnimDataMgr::destroyInstance();
        KZSoundMgr::destroyInstance();
        KZLog::reset();
    }

    TestPlatform platform;
    TestFS files;
    TestScreen screen;
};

TEST_F(SGlobalStateTest, StartUpCreatesEveryManagerAndTakesTheTileLooks)
{
    auto state = std::make_unique<SGlobalState>();
    EXPECT_NE(state->tileLook, nullptr);
    EXPECT_NE(state->windowsRoot, nullptr);
    EXPECT_NE(state->profileMgr, nullptr);
    EXPECT_NE(state->gameMapMgr, nullptr);
    EXPECT_NE(state->highScore, nullptr);
    EXPECT_NE(state->mapHighScore, nullptr);
    EXPECT_NE(state->storyMgr, nullptr);
    EXPECT_NE(state->itemMgr, nullptr);
    EXPECT_NE(state->forceData, nullptr);
    EXPECT_NE(state->keywordPuzzle, nullptr);
    EXPECT_NE(state->soundState, nullptr);
    ASSERT_NE(state->dict, nullptr);
    EXPECT_TRUE(state->dict->isWord("cat"));
    EXPECT_NE(state->groundTypeData, nullptr);
    EXPECT_NE(state->entityTypeData, nullptr);
    EXPECT_NE(state->worldTypeData, nullptr);
    // Start-up leaves the game state, the background state and the game window empty.
    EXPECT_EQ(state->gameState, nullptr);
    EXPECT_EQ(state->bgState, nullptr);
    EXPECT_EQ(state->windowsRoot->gameWin, nullptr);
    const STileLook& look = *state->tileLook;
    for (const KZAnimData* anim : {look.wordBarTileEmpty, look.greenTileEmpty, look.magicTileEmpty, look.magicTileStar,
                                   look.tileGreenMagicTile}) {
        ASSERT_NE(anim, nullptr);
        EXPECT_TRUE(anim->hasFrames());
    }
    for (const KZFont* font : {look.txtRack, look.txtGreen, look.txtMagicTile, look.txtMagicTile02})
        EXPECT_NE(font, nullptr);
    // Resetting here destroys the state inside the test body, before the fixture tears down the
    // singletons it used.
    state.reset();
}

// A score table already saved (the preferences hold it) is never replaced by
// the first-run tables; without one both files get their defaults.
TEST_F(SGlobalStateTest, ScoreFileDefaultsAreWrittenOnlyWhenNothingIsSaved)
{
    {
        // The first state lives only in this block, so it is gone before the score files are read.
        SGlobalState state;
    }
    KZPropertySet scores("/save/highScore.kzs", g_scoreFileKey);
    EXPECT_EQ(scores.getInt("TotalAdv"), 5);
    EXPECT_EQ(scores.getInt("1.0:Score"), 2000);
    EXPECT_EQ(scores.getString("2.4:LongestWord"), "GO");
    KZPropertySet maps("/save/mapHighScore.kzs", g_scoreFileKey);
    EXPECT_EQ(maps.getInt("advTotal"), 0);
    EXPECT_TRUE(maps.hasProperty("surTotal"));

    // Changed and saved values make both files look already saved, and the second state below must
    // keep them.
    scores.setInt("1.0:Score", 7777);
    ASSERT_TRUE(scores.save("/save/highScore.kzs", g_scoreFileKey));
    maps.setInt("advTotal", 3);
    ASSERT_TRUE(maps.save("/save/mapHighScore.kzs", g_scoreFileKey));
    {
        SGlobalState state;
    }
    EXPECT_EQ(KZPropertySet("/save/highScore.kzs", g_scoreFileKey).getInt("1.0:Score"), 7777);
    EXPECT_EQ(KZPropertySet("/save/mapHighScore.kzs", g_scoreFileKey).getInt("advTotal"), 3);
}

// One drawing case. tile is the colour expected on the tile's body and ink the colour expected
// inside the letter; 0 in tile means nothing is drawn there.
struct TileCase {
    const char* name;
    char letter;
    int32_t type;
    bool highlighted;
    uint32_t tile;
    uint32_t ink; // 0: no letter
};

TEST_F(SGlobalStateTest, TilesAreDrawnInTheLookOfTheirType)
{
    SGlobalState state;
    // Highlighted rack tiles and blanks share the green look. A magic tile with no letter shows
    // the star, and highlighted magic tiles show the green-magic look. A submitted cell draws
    // nothing.
    const TileCase cases[] = {
        {"rack letter", 'A', WORDCELL_WORDBAR, false, RACK, INK_RACK},
        {"rack letter, highlighted", 'A', WORDCELL_WORDBAR, true, GREEN, INK_GREEN},
        {"blank without a letter", ' ', WORDCELL_BLANK, false, RACK, 0},
        {"blank with a letter, highlighted", 'E', WORDCELL_BLANK, true, GREEN, INK_GREEN},
        {"magic tile without a letter", ' ', WORDCELL_MAGICTILE, false, STAR, 0},
        {"magic tile with a letter", 'B', WORDCELL_MAGICTILE, false, MAGIC, INK_MAGIC},
        {"magic tile without a letter, highlighted", ' ', WORDCELL_MAGICTILE, true, GREEN_MAGIC, 0},
        {"magic tile with a letter, highlighted", 'B', WORDCELL_MAGICTILE, true, GREEN_MAGIC, INK_MAGIC_GREEN},
        {"submitted cell", 'A', WORDCELL_SUBMITTED, false, 0, 0},
    };
    KZSurface target;
    // 40 by 40 holds a 27 by 32 tile drawn at (5, 5), with room around it for the background
    // pixel.
    ASSERT_TRUE(KZSurface::create(&target, 40, 40));
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing before each case keeps the previous case's pixels from passing for this one.
        KZSurface::clear(&target, 0, nullptr);
        SWordCell cell;
        cell.letter = c.letter;
        cell.type = c.type;
        state.drawTileLetter(&target, 5, 5, &cell, c.highlighted);
        // (0, 0) lies outside a tile drawn at (5, 5), so it holds the cleared background. That
        // colour is expected wherever a case draws nothing.
        const uint32_t none = SurfacePixel(target, 0, 0);
        // Shifting right by 8 drops the low byte, so the result compares directly with the 24-bit
        // colour constants.
        auto rgb = [&](int32_t x, int32_t y) { return SurfacePixel(target, x, y) >> 8; };
        // (6, 30) is offset (1, 25) inside the tile, below the letter, so only the tile colour
        // shows there.
        EXPECT_EQ(rgb(6, 30), c.tile ? c.tile : none >> 8);
        // The letter: 6 pixels wide, measured so, centred on x + 13 from y + 2.
        EXPECT_EQ(rgb(5 + 11, 5 + 4), c.ink ? c.ink : (c.tile ? c.tile : none >> 8));
        // A 6-pixel letter centred on x + 13 spans x + 10 to x + 15, so x + 9 is tile colour and x
        // + 11 is ink.
        EXPECT_EQ(rgb(5 + 9, 5 + 4), c.tile ? c.tile : none >> 8) << "left of the letter";
        // The 10-pixel highlighted font starts at the same x + 10 because the narrow font did the
        // measuring, so it spans x + 10 to x + 19 and still inks x + 18.
        if (c.ink == INK_MAGIC_GREEN) {
            EXPECT_EQ(rgb(5 + 18, 5 + 4), INK_MAGIC_GREEN) << "the wider font runs on to the right";
        }
    }
    KZSurface::destroy(&target);
}

TEST_F(SGlobalStateTest, TileSpritesArePaintedWithTheLooksWhileTheStateLives)
{
    // The sprite is created before the state, so its painting depends on the state living at the
    // time of each setTile, not at the sprite's creation.
    PTileSprite sprite;
    auto state = std::make_unique<SGlobalState>();
    sprite.setTile('A', WORDCELL_WORDBAR, 0);
    EXPECT_EQ(SurfacePixel(*sprite.getSurface(), 1, 30) >> 8, RACK);
    // With 1 as the third argument, the magic tile takes the green-magic look, as highlighted
    // magic tiles do in drawTileLetter.
    sprite.setTile('A', WORDCELL_MAGICTILE, 1);
    EXPECT_EQ(SurfacePixel(*sprite.getSurface(), 1, 30) >> 8, GREEN_MAGIC);
    state.reset();
    sprite.setTile('A', WORDCELL_WORDBAR, 0);
    EXPECT_NE(SurfacePixel(*sprite.getSurface(), 1, 30) >> 8, RACK) << "nobody paints after it is gone";
}

} // namespace
