// Checks the shipped pictures against what the game's code needs of them
// (frame counts it indexes, sizes it lays out, anchors it aligns) and the
// type tables, ground index and background files against the pictures they
// name. One of the few tests that read data/.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZSingleton.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"
#include "tests/tools/GenTestSupport.h"
#include "tools/gen/GenFile.h"

namespace fs = std::filesystem;

namespace
{

struct Anim {
    int frames = 0;
    int width = 0; // of one frame
    int height = 0;
    int anchorX = 0, anchorY = 0;
};

class GameDataArtTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const fs::path data = GenTest::SourceDir() / "data";
        ASSERT_TRUE(fs::exists(data / "res/common/fonts/arial.kfn"))
            << "data/ is not built: run the build (its data target) first";
        KZLog::reset();
        files.fs().mountLocal("/", data.string() + "/", false);
        std::vector<std::string> paths;
        KZSingleton<KZFS>::getInstance()->listFilesRecursive(paths, "/", "kad");
        for (const std::string& path : paths)
            kads[KZFS::getBaseName(path)] = path;
    }
    void TearDown() override { KZLog::reset(); }

    // The animation of a name as the engine would cut it; frames 0 when missing.
    Anim anim(const std::string& name)
    {
        Anim a;
        auto it = kads.find(name);
        if (it == kads.end())
            return a;
        KZPropertySet kad(it->second, "");
        std::vector<uint8_t> png;
        EXPECT_TRUE(GenFile::readBytes(
            GenTest::SourceDir() / "data" / (KZFS::removeExtension(it->second).substr(1) + ".png"), png));
        GenTest::Picture picture = GenTest::Decode(png);
        a.frames = kad.getIntDefault("frameCount", 1);
        a.width = a.frames > 0 ? picture.width / a.frames : 0;
        a.height = picture.height;
        a.anchorX = kad.getIntDefault("anchorX", 0);
        a.anchorY = kad.getIntDefault("anchorY", 0);
        return a;
    }

    TestPlatform platform;
    TestFS files;
    ReportCapture reports; // a missing or malformed key is reported here
    std::map<std::string, std::string> kads;
};

} // namespace

TEST_F(GameDataArtTest, PicturesHaveTheFramesAndSizesTheCodeUses)
{
    struct Case {
        const char* name;
        int minFrames;     // the code shows frames up to minFrames - 1
        int width, height; // 0: any
    };
    const std::array<Case, 22> cases = {{
        {"playerIdleCastBlock", 14, 96, 80}, // the stone bursts on frame 13
        {"playerDead", 39, 96, 80},          // and on frame 38
        {"keywordUITileChar", 26, 0, 0},     // frame n is letter A + n
        {"keywordUITileSolChar", 26, 0, 0},
        {"nameOfWorld_ABC", 8, 0, 0}, // the level letter: map number mod 8
        {"iconEffectItem", 3, 0, 0},  // one frame per effect item
        {"iconUsableItem", 4, 0, 0},  // one frame per usable item
        {"emptyTile00", 2, 26, 26},   // a tile's look variant 0 or 1
        {"emptyTile05", 2, 26, 26},
        {"tileFlowerHammer", 3, 26, 26}, // hammer looks 0 to 2
        {"tileFireHammer", 3, 26, 26},
        {"decorBlockGlow", 6, 0, 0},     // one frame per world
        {"chestTreasureEarth", 2, 0, 0}, // a chest waits on frame 1
        {"chestOrbFire", 2, 0, 0},
        {"wordBarTileEmpty", 1, 26, 26}, // inside the 27 x 32 tile sprite, on the
                                         // 26-pixel pitch
        {"greenTileEmpty", 1, 26, 26},
        {"magicTileEmpty", 1, 26, 26},
        {"magicTileStar", 1, 26, 26},
        {"tileGreenMagicTile", 1, 26, 26},
        {"groundEarth", 1, 78, 234}, // 3 x 9 cells of blockWidth x tileHeight
        {"groundFire", 1, 78, 234},
        {"blackFade", 1, 640, 480},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Anim a = anim(c.name);
        EXPECT_GE(a.frames, c.minFrames);
        if (c.width > 0) {
            EXPECT_EQ(a.width, c.width);
            EXPECT_EQ(a.height, c.height);
        }
    }
}

TEST_F(GameDataArtTest, HeroMotionsShareFrameAndAnchor)
{
    // Switching motions keeps the anchor still, and the stone burst is placed
    // at a fixed offset of the frame: every motion needs the same frame.
    int motions = 0;
    for (const auto& [name, path] : kads) {
        if (name.rfind("player", 0) != 0)
            continue;
        SCOPED_TRACE(name);
        Anim a = anim(name);
        EXPECT_EQ(a.width, 96);
        EXPECT_EQ(a.height, 80);
        EXPECT_EQ(a.anchorX, 52);
        EXPECT_EQ(a.anchorY, 78);
        ++motions;
    }
    EXPECT_EQ(motions, 39); // 40 ids, two of which share "playerIdleRight"
}

TEST_F(GameDataArtTest, MessageBoxPiecesTile)
{
    // The frame repeats its borders at the fill tile's pitch.
    Anim fill = anim("msgBoxBG");
    ASSERT_GT(fill.frames, 0);
    EXPECT_EQ(anim("msgBoxBorderHorTop").width, fill.width);
    EXPECT_EQ(anim("msgBoxBorderHorBottom").width, fill.width);
    EXPECT_EQ(anim("msgBoxBorderVerL").height, fill.height);
    EXPECT_EQ(anim("msgBoxBorderVerR").height, fill.height);
    EXPECT_EQ(anim("msgBoxBorderVerL").width, anim("msgBoxBorderTopL").width);
    EXPECT_EQ(anim("msgBoxBorderHorTop").height, anim("msgBoxBorderTopL").height);
}

TEST_F(GameDataArtTest, TypeTablesNameExistingPictures)
{
    struct Table {
        const char* file;
        int minCount;
        bool markerAtZero;
    };
    const std::array<Table, 9> tables = {{
        {"/res/types/decorTypes.kzd", 14, true}, // 0 start, 1 block, 5 post, 13 tip
        {"/res/types/olItemTypes.kzd", 12, false},
        {"/res/types/entityBeginTypes.kzd", 7, true},
        {"/res/types/entityEndTypes.kzd", 2, true},
        {"/res/types/entityTreasureChestTypes.kzd", 1, false},
        {"/res/types/entityOrbChestTypes.kzd", 1, false},
        {"/res/types/entityPetTypes.kzd", 16, true},
        {"/res/types/entityFreeIsland.kzd", 2, true},
        {"/res/types/entityOfflandDecor.kzd", 1, false},
    }};
    for (const Table& t : tables) {
        SCOPED_TRACE(t.file);
        KZPropertySet set(t.file, "");
        const int count = set.getInt("idCount");
        EXPECT_GE(count, t.minCount);
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            const std::string n = std::to_string(i) + ".";
            for (const char* key : {"imageResource", "imageResource2", "imageResource3", "imageResource4"}) {
                ASSERT_TRUE(set.hasProperty(n + key)) << key;
                const std::string image = set.getString(n + key);
                EXPECT_TRUE(image.empty() || kads.count(image)) << key << " " << image;
            }
            EXPECT_FALSE(set.getString(n + "imageResource").empty());
            for (const char* key : {"baseWidth", "baseHeight"}) {
                EXPECT_GE(set.getInt(n + key), 1) << key;
                EXPECT_LE(set.getInt(n + key), 3) << key;
            }
            EXPECT_TRUE(set.hasProperty(n + "basePosX") && set.hasProperty(n + "basePosY"));
            EXPECT_TRUE(set.hasProperty(n + "canPutTileAndWalk"));
        }
        if (t.markerAtZero) {
            EXPECT_EQ(set.getString("0.imageResource"), "decorMarker");
        }
    }
    // Pets 1 to 15 and the keyword maps' begin gates 1 to 6 show a jar with
    // its wobble, and carry a name for the messages.
    for (const auto& [file, last] :
         {std::pair{"/res/types/entityPetTypes.kzd", 15}, std::pair{"/res/types/entityBeginTypes.kzd", 6}}) {
        KZPropertySet set(file, "");
        for (int i = 1; i <= last; ++i) {
            SCOPED_TRACE(std::string(file) + " " + std::to_string(i));
            const std::string n = std::to_string(i) + ".";
            EXPECT_FALSE(set.getString(n + "imageResource2").empty());
            EXPECT_FALSE(set.getString(n + "imageResource4").empty());
            EXPECT_FALSE(set.getStringDefault(n + "entityName", "").empty());
            EXPECT_EQ(anim(set.getString(n + "imageResource2")).width, anim(set.getString(n + "imageResource4")).width);
        }
    }
    EXPECT_TRUE(reports.texts().empty()) << reports.texts().front();
}

TEST_F(GameDataArtTest, GroundPagesAndBackgroundsNameExistingPictures)
{
    KZPropertySet ground("/res/types/groundTypeIndex.kzd", "");
    ASSERT_EQ(ground.getInt("idCount"), 6); // one page per world, used as the world's page
    for (int p = 0; p < 6; ++p) {
        Anim a = anim(ground.getString(std::to_string(p) + ".image"));
        EXPECT_EQ(a.width, 78) << p;
        EXPECT_EQ(a.height, 234) << p;
    }
    std::vector<std::string> bgs;
    KZSingleton<KZFS>::getInstance()->listFilesRecursive(bgs, "/res/bg/", "kzc");
    EXPECT_EQ(bgs.size(), 6u);
    for (const std::string& path : bgs) {
        SCOPED_TRACE(path);
        KZPropertySet bg(path, "");
        const int total = bg.getInt("total");
        ASSERT_GE(total, 1);
        // The first layer covers the whole 18 x 16 view of 26 x 22 blocks.
        Anim sea = anim(bg.getString("0.Name"));
        EXPECT_EQ(sea.width, 18 * 26);
        EXPECT_EQ(sea.height, 16 * 22);
        for (int i = 0; i < total; ++i) {
            const std::string n = std::to_string(i) + ".";
            EXPECT_EQ(kads.count(bg.getString(n + "Name")), 1u) << i;
            EXPECT_GE(bg.getInt(n + "indexX"), 0);
            EXPECT_LT(bg.getInt(n + "indexX") + anim(bg.getString(n + "Name")).width / 26, 19);
        }
    }
    KZPropertySet fx("/res/const/bgFxLayer.kzc", "");
    for (int g = 0; g < 6; ++g) {
        const int n = fx.getInt(std::to_string(g) + ".totalGroup");
        EXPECT_GT(n, 0);
        std::set<int> types;
        for (int e = 0; e < n; ++e) {
            const std::string k = std::to_string(g) + "." + std::to_string(e) + ".";
            EXPECT_EQ(kads.count(fx.getString(k + "fxName")), 1u) << k;
            types.insert(fx.getInt(k + "fxType"));
            EXPECT_LE(fx.getInt(k + "fxMinLoop"), fx.getInt(k + "fxMaxLoop"));
        }
        EXPECT_EQ(types, (std::set<int>{0, 1, 2})) << g;
    }
    EXPECT_TRUE(reports.texts().empty()) << reports.texts().front();
}

// ---- the windows' and screens' pictures ---------------------------------------

namespace
{

GenTest::Picture FirstFrame(const std::map<std::string, std::string>& kads, const std::string& name, int frameWidth)
{
    GenTest::Picture picture;
    auto it = kads.find(name);
    if (it == kads.end())
        return picture;
    std::vector<uint8_t> png;
    EXPECT_TRUE(GenFile::readBytes(
        GenTest::SourceDir() / "data" / (KZFS::removeExtension(it->second).substr(1) + ".png"), png));
    picture = GenTest::Decode(png);
    return picture.crop(0, 0, frameWidth, picture.height);
}

} // namespace

TEST_F(GameDataArtTest, WindowPicturesHaveTheFramesAndSizesTheWindowsUse)
{
    struct Case {
        const char* name;
        int minFrames;     // the code shows frames up to minFrames - 1
        int width, height; // 0: any
    };
    const std::array<Case, 38> cases = {{
        // frame n is the letter A + n, drawn into the 22 x 26 cells of the letter pad
        {"rightClickMiniTile", 26, 22, 26},
        {"rightClickMiniMagicTile", 26, 22, 26},
        {"rightClickMiniTileDisable", 26, 22, 26},
        {"windowHiLightMagicTile", 1, 22, 26}, // one cell of the magic-tile pad's grid
        {"magicTileUIPopup", 2, 0, 0},         // plays once as it opens
        // the map cursor: 0 a free cell, 1 land or a tile, from 2 the item animation; over one cell
        {"iconPointTile", 3, 26, 26},
        {"hintIcon", 2, 0, 0},   // frame 1 where a word can start
        {"iconHammer", 3, 0, 0}, // frame 1 over a submitted tile, the blow from frame 2
        // item buttons sized by the layout constants (44 x 44, 28 x 28, the book 100 x 80)
        {"iconHammerStill", 1, 44, 44},
        {"iconClearDisable", 1, 44, 44},
        {"iconMagicTileOver", 1, 44, 44},
        {"iconHintHit", 1, 44, 44},
        {"iconShuffleStill", 1, 28, 28},
        {"iconSubmitHit", 1, 28, 28},
        {"leftPadDicBook", 1, 100, 80},
        {"leftPadDicBookOver", 1, 100, 80},
        // sub-level tiles: a random frame 0 to 2 of the world's tile; the inactive tile the same size
        {"emptyTile00", 3, 26, 26},
        {"emptyTile05", 3, 26, 26},
        {"guiMapTileInactive", 1, 26, 26},
        // the map's frame pieces between the map view and the screen's edge of the frame
        {"frameTop", 1, 471, 9},
        {"frameLeft", 1, 6, 364},
        {"frameRight", 1, 6, 364},
        {"frameBottom", 1, 471, 6},
        // full-screen pictures
        {"gameUIBG", 1, 640, 480},
        {"splashBG", 1, 640, 480},
        {"adventureMapBG", 1, 640, 480},
        {"defaultResultPad", 1, 640, 480},
        {"storyBG", 1, 640, 480},
        {"storyCover", 1, 640, 480},
        {"storyTheEnd", 1, 640, 480},
        // frames chosen by number: the mode sign, the tabs (0 current, last the others), spots, stamp
        {"guiMapMode", 2, 0, 0},
        {"tabAdventure", 2, 0, 0},
        {"tabSurvival", 2, 0, 0},
        {"tabLongWord", 2, 0, 0},
        {"guiMapBigDot0", 2, 0, 0},
        {"guiBigSpotBlink5", 2, 0, 0},
        {"defaultPadStarSmall", 2, 0, 0}, // game tip 48 shows frame 1
        {"splashOwlBlink", 2, 24, 12},    // over the owl's eyes
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Anim a = anim(c.name);
        EXPECT_GE(a.frames, c.minFrames);
        if (c.width > 0) {
            EXPECT_EQ(a.width, c.width);
            EXPECT_EQ(a.height, c.height);
        }
    }
}

TEST_F(GameDataArtTest, WindowPiecesFitTheWindowsThatPlaceThem)
{
    // Dialog pads: nine pieces of one size; the 4 x 3 pad stands at (192, 144).
    const char* pieces[] = {"defaultPadBGTopL",    "defaultPadBGTopMid",     "defaultPadBGTopR",
                            "defaultPadBGMidL",    "defaultPadBGMidMid",     "defaultPadBGMidR",
                            "defaultPadBGBottomL", "defaultPadBGBBottomMid", "defaultPadBGBottomR"};
    const Anim cell = anim(pieces[0]);
    ASSERT_GT(cell.frames, 0);
    for (const char* piece : pieces) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(anim(piece).width, cell.width);
        EXPECT_EQ(anim(piece).height, cell.height);
    }
    EXPECT_LE(192 + 4 * cell.width, 640);
    EXPECT_LE(144 + 3 * cell.height, 480);
    // The in-game menu: six 180-pixel bars pad height / 7 apart, inside its 4 x 4 pad and clear of its frame
    // (a quarter of a cell each side).
    const int menuH = 4 * cell.height;
    EXPECT_LE(180 + cell.width / 2, 4 * cell.width);
    EXPECT_LE(5 * (menuH / 7) + anim("buttonBarBigL").height + cell.height / 2, menuH);
    EXPECT_LT(anim("buttonBarBigL").height, menuH / 7); // a gap between the bars
    // The question's buttons (80 wide) in a 3 x 2 pad, a quarter and three quarters across.
    EXPECT_LE(3 * 3 * cell.width / 4 + 40, 3 * cell.width);
    EXPECT_LE(3 * 2 * cell.height / 4 + anim("buttonBarSmallL").height / 2, 2 * cell.height);
    // Bar pieces of one bar share their height.
    for (const char* bar : {"buttonBarSmall", "buttonBarBig", "guiFrameSlideBar"}) {
        SCOPED_TRACE(bar);
        const int h = anim(std::string(bar) + "L").height;
        EXPECT_GT(h, 0);
        EXPECT_EQ(anim(std::string(bar) + "Mid").height, h);
        EXPECT_EQ(anim(std::string(bar) + "R").height, h);
    }
    // The right-click pad holds the 9 x 3 grid of 22 x 26 from (14, 8) and the clear button at (190, 54).
    const Anim pad = anim("newPadRightClick");
    EXPECT_GE(pad.width, 14 + 198);
    EXPECT_GE(pad.height, 8 + 78);
    EXPECT_GE(pad.width, 190 + anim("rackClearStill").width);
    EXPECT_GE(pad.height, 54 + anim("rackClearStill").height);
    EXPECT_GE(anim("magicTileUIPopup").width, 14 + 198);
    EXPECT_GE(anim("magicTileUIPopup").height, 8 + 78);
    // The hammer strikes with the point 42, 40 of its frame.
    EXPECT_GT(anim("iconHammer").width, 42);
    EXPECT_GT(anim("iconHammer").height, 40);
    // The help pages at (23, 69) of the 8 x 6 pad, above the buttons at 8/9 of its height. The page number
    // stands right-aligned at the Next button, 2 pixels over it: the picture is clear under it.
    KZPropertySet pageFont("/res/common/fonts/txtHowToPlayPage.kfn", "");
    const int pageLine = pageFont.getInt("0.sizeY");
    ASSERT_GT(pageLine, 0);
    int numberWidth = 0;
    for (char ch : std::string("2/2")) {
        const std::string glyph = std::to_string(ch - ' ');
        numberWidth +=
            pageFont.getInt(glyph + ".abcA") + pageFont.getInt(glyph + ".abcB") + pageFont.getInt(glyph + ".abcC");
    }
    const int nextRight = 8 * cell.width * 6 / 7 - 4 + 70;
    const int numberLeft = nextRight - numberWidth - 2 - 23;
    const int numberTop = 6 * cell.height * 8 / 9 - pageLine - 2 - 69;
    for (const char* page :
         {"How2PlayAdventure01", "How2PlayAdventure02", "How2PlaySurvival01", "How2PlaySurvival02"}) {
        SCOPED_TRACE(page);
        const Anim a = anim(page);
        EXPECT_LE(23 + a.width, 8 * cell.width - 23);
        EXPECT_LE(69 + a.height, 6 * cell.height * 8 / 9);
        const GenTest::Picture p = FirstFrame(kads, page, a.width);
        ASSERT_EQ(p.height, a.height);
        int covered = 0;
        for (int y = std::max(0, numberTop); y < p.height; ++y)
            for (int x = std::max(0, numberLeft); x < p.width; ++x)
                covered += p.at(x, y)[3] > 64 ? 1 : 0;
        EXPECT_EQ(covered, 0) << "the page number would stand on the picture";
    }
    // Story pictures at (234, 97), above the text line at y 330.
    for (const char* picture : {"storyIsles", "storyPello", "storyFinal", "storyHome"}) {
        SCOPED_TRACE(picture);
        EXPECT_LE(97 + anim(picture).height, 330);
        EXPECT_LE(234 + anim(picture).width, 640);
    }
    // Pet pictures centred on (308, 119) of the book, inside the frame at (234, 60).
    const Anim frame = anim("guiDictBgPet");
    for (const char* pet : {"petBook00Frog", "petBook20Dragon", "emptyPic"}) {
        SCOPED_TRACE(pet);
        const Anim a = anim(pet);
        EXPECT_GE(308 - a.width / 2, 234);
        EXPECT_LE(308 - a.width / 2 + a.width, 234 + frame.width);
        EXPECT_GE(119 - a.height / 2, 60);
        EXPECT_LE(119 - a.height / 2 + a.height, 60 + frame.height);
    }
    // Eight sub-level tiles at (tile width + 6) apart, 2 in, on their pad.
    const Anim tile = anim("emptyTile00");
    EXPECT_LE(2 + 7 * (tile.width + 6) + tile.width, anim("subLevelMapPadBG").width);
    // Six world buttons from x 640 / 19, overlapping, left of the map texts at x 325.
    const Anim pot = anim("buttonPot1MapStill");
    EXPECT_LE(640 / 19 + 5 * ((pot.width * 7) / 8 - 3) + pot.width, 325);
    // The dictionary book's word lines (from 46, 160 wide) stay on its left page.
    EXPECT_LE(46 + 160, anim("wordHistoryBookBG").width / 2 + 6);
}

// The opaque part of a picture: columns x0 to x1 - 1, its lowest row bottom - 1.
struct Solid {
    int x0 = 0, x1 = 0, bottom = 0;
};
Solid SolidPart(const GenTest::Picture& p)
{
    Solid s{p.width, 0, 0};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y)[3] > 128) {
                s.x0 = std::min(s.x0, x);
                s.x1 = std::max(s.x1, x + 1);
                s.bottom = std::max(s.bottom, y + 1);
            }
    return s;
}

TEST_F(GameDataArtTest, TheFiresOfAWonMapStandBesideTheExitGate)
{
    // The exit state puts two fires on the gate's picture at (gate x - fire
    // width + 50, gate y - fire height + 78) and 103 further right: left and
    // right of the arch, their feet on the gate's ground, neither far off.
    const Anim fireAnim = anim("Begin&EndGateFire");
    ASSERT_GT(fireAnim.frames, 0);
    const Solid fire = SolidPart(FirstFrame(kads, "Begin&EndGateFire", fireAnim.width));
    KZPropertySet gates("/res/types/entityEndTypes.kzd", "");
    for (int type = 1; type <= 6; ++type) {
        const std::string name = gates.getString(std::to_string(type) + ".imageResource");
        SCOPED_TRACE(name);
        const Anim gateAnim = anim(name);
        ASSERT_GT(gateAnim.frames, 0);
        const Solid gate = SolidPart(FirstFrame(kads, name, gateAnim.width));
        const int left = 50 - fireAnim.width, right = 153 - fireAnim.width, top = 78 - fireAnim.height;
        const int leftGap = gate.x0 - (left + fire.x1), rightGap = (right + fire.x0) - gate.x1;
        EXPECT_GE(leftGap, 0);
        EXPECT_GE(rightGap, 0);
        EXPECT_LE(leftGap, 20);
        EXPECT_LE(rightGap, 20);
        EXPECT_LE(std::abs(leftGap - rightGap), 3);
        EXPECT_LE(std::abs(top + fire.bottom - gate.bottom), 3) << "the fires' feet and the gate's";
        // The gate stands on its two cells: its middle on the handle cell's left edge.
        EXPECT_EQ(gates.getInt(std::to_string(type) + ".basePosX"), (gate.x0 + gate.x1) / 2);
    }
    EXPECT_TRUE(reports.texts().empty()) << reports.texts().front();
}

TEST_F(GameDataArtTest, EveryTipsIconStaysAboveItsText)
{
    // The tip balloon writes "\n" + the tip (its "^" made line breaks) from
    // under its top border, a line of the balloon font each; the icon stands
    // centred on the first line (an icon moved up by its lift), or is drawn
    // into the balloon at its point with the unlocked mark at (152, 31). A
    // tip whose icon is taller than a line starts with a "^" for each line
    // it covers: its text begins under the icon (an icon drawn into the
    // balloon may reach the glyphs' first 3 rows, which are blank), and no
    // lower than it needs to.
    struct Icon {
        int tip;
        const char* name;
        int frame;
        int x, y; // drawn at this point; y -1: on the first line
        int lift;
    };
    const std::array<Icon, 33> icons = {{
        {0, "iconHammerHit", 0, 0, -1, 0},
        {7, "freezeItem", 0, 0, -1, 0},
        {8, "mapTileWordX2", 0, 0, -1, 0},
        {9, "mapTileWordX2", 1, 0, -1, 0},
        {10, "mapTileWordX2", 2, 0, -1, 0},
        {11, "mapTileWordX3", 0, 0, -1, 0},
        {12, "offlandItemCoin", 0, 0, -1, 0},
        {13, "dangerDecor", 0, 0, -1, 0},
        {14, "checkPointMileStone", 0, 0, -1, 5},
        {18, "pet00FrogTalk", 0, 0, -1, 0},
        {19, "entityTreasure", 0, 0, -1, 0},
        {22, "hammerItem", 0, 0, -1, 0},
        {23, "clearItem", 0, 0, -1, 0},
        {24, "magictileItem", 0, 0, -1, 0},
        {25, "hintItem", 0, 0, -1, 0},
        {26, "iconHammerStill", 0, 139, 27, 0},
        {27, "iconClearStill", 0, 125, 23, 0},
        {28, "iconMagicTileStill", 0, 137, 22, 0},
        {29, "iconHintStill", 0, 135, 29, 0},
        {30, "buttonPot2MapStill", 0, 140, 17, 0},
        {31, "buttonPot3MapStill", 0, 140, 17, 0},
        {32, "buttonPot4MapStill", 0, 140, 17, 0},
        {33, "buttonPot5MapStill", 0, 140, 17, 0},
        {34, "buttonPot6MapStill", 0, 140, 17, 0},
        {35, "entityOrbChest", 0, 0, -1, 0},
        {36, "leftPadDicBook", 0, 0, -1, 0},
        {38, "freeIslandKey", 0, 0, -1, 0},
        {39, "iconSbooky", 0, 0, -1, 0},
        {41, "GimmickWarpTile", 0, 0, -1, 0},
        {42, "splashBtSurvival01", 0, 0, -1, 0},
        {44, "padRightClickTip", 0, 0, -1, 0},
        {46, "How2PlayLetterScore", 0, 0, -1, 0},
        {48, "defaultPadStarSmall", 1, 0, -1, 0},
    }};
    KZPropertySet tips("/res/const/tips.kzc", "");
    KZPropertySet font("/res/common/fonts/txtMessageBox.kfn", "");
    const int line = font.getInt("0.sizeY");
    ASSERT_GT(line, 0);
    const int top = anim("msgBoxBorderTopL").height;
    // The lowest row of a frame that shows (alpha over a quarter), plus one.
    auto bottomOf = [&](const std::string& name, int frame) {
        const Anim a = anim(name);
        EXPECT_GT(a.frames, frame) << name;
        auto it = kads.find(name);
        if (a.frames <= frame || it == kads.end())
            return 0;
        std::vector<uint8_t> png;
        EXPECT_TRUE(GenFile::readBytes(
            GenTest::SourceDir() / "data" / (KZFS::removeExtension(it->second).substr(1) + ".png"), png));
        const GenTest::Picture p = GenTest::Decode(png).crop(frame * a.width, 0, a.width, a.height);
        int bottom = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.at(x, y)[3] > 64)
                    bottom = y + 1;
        return bottom;
    };
    const int mark = 31 + bottomOf("guiMapUnLocked", 0);
    // An icon on the first line rises this much into the balloon's margin,
    // and keeps above the first row of the text's glyphs.
    constexpr int ICON_RAISE = 4;
    for (const Icon& icon : icons) {
        SCOPED_TRACE("tip " + std::to_string(icon.tip) + ", " + icon.name);
        const std::string text = tips.getString(std::to_string(icon.tip));
        const int breaks = static_cast<int>(text.find_first_not_of('^'));
        ASSERT_GE(breaks, 0);
        const int firstLine = top + (1 + breaks) * line;
        const int bottom = icon.y >= 0 ? std::max(icon.y + bottomOf(icon.name, icon.frame), mark)
                                       : top - icon.lift - ICON_RAISE + bottomOf(icon.name, icon.frame);
        EXPECT_LE(bottom, firstLine + (icon.y >= 0 ? 3 : 0)) << "the icon reaches the text";
        if (breaks > 0) {
            EXPECT_GT(bottom, firstLine - line + 3) << "one line break fewer would do";
        }
    }
    EXPECT_TRUE(reports.texts().empty()) << reports.texts().front();
}

TEST_F(GameDataArtTest, StretchedPiecesRepeatWithoutSeams)
{
    // Edges and middles are repeated cell by cell: each must be the same all along its length.
    struct Case {
        const char* name;
        bool alongX; // repeated side by side (every column the same), else one under another
    };
    const std::array<Case, 9> cases = {{
        {"defaultPadBGTopMid", true},
        {"defaultPadBGBBottomMid", true},
        {"defaultPadBGMidMid", true},
        {"defaultPadBGMidL", false},
        {"defaultPadBGMidR", false},
        {"defaultPadBGMidMid", false},
        {"buttonBarSmallMid", true},
        {"buttonBarBigMid", true},
        {"guiFrameSlideBarMid", true},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Anim a = anim(c.name);
        ASSERT_GT(a.frames, 0);
        GenTest::Picture p = FirstFrame(kads, c.name, a.width);
        EXPECT_TRUE(c.alongX ? p.sameColumns() : p.sameRows());
    }
}

// A freed pet's jar is left open and empty: its free animation ends on a
// picture without the pet, the same for every pet of a world's jars, while
// the held jar's first picture shows its own pet.
TEST_F(GameDataArtTest, AFreedPetsJarEndsOpenAndEmpty)
{
    auto frameOf = [&](const std::string& name, int frame) {
        const Anim a = anim(name);
        auto it = kads.find(name);
        EXPECT_NE(it, kads.end()) << name;
        EXPECT_GT(a.frames, frame) << name;
        std::vector<uint8_t> png;
        if (it == kads.end() || a.frames <= frame)
            return png;
        EXPECT_TRUE(GenFile::readBytes(
            GenTest::SourceDir() / "data" / (KZFS::removeExtension(it->second).substr(1) + ".png"), png));
        const GenTest::Picture p = GenTest::Decode(png).crop(frame * a.width, 0, a.width, a.height);
        return p.rgba;
    };
    const std::array<std::pair<const char*, const char*>, 3> sameWorld{
        {{"potPetFrog", "potPetCat"}, {"potPetPenguin", "potPetSeal"}, {"potPetOwl", "potPetBat"}}};
    for (const auto& [one, other] : sameWorld) {
        SCOPED_TRACE(std::string(one) + " and " + other);
        const int last = anim(one).frames - 1;
        ASSERT_EQ(anim(other).frames - 1, last);
        EXPECT_NE(frameOf(one, 0), frameOf(other, 0)) << "each held jar shows its pet";
        EXPECT_EQ(frameOf(one, last), frameOf(other, last)) << "no pet left in a freed jar";
        EXPECT_NE(frameOf(one, last), frameOf(one, 0)) << "the freed jar is open";
    }
    EXPECT_TRUE(reports.texts().empty()) << reports.texts().front();
}

// The begin state breaks the stone gate by stopping its picture on frame 0
// and laying the top flying apart over it, centred. Frame 0 is the broken
// stump, cut well below the standing stone's top; the map plays the
// standing frames from 1 and passes frame 0 before a frame is seen; the
// flying top covers more than the stone.
TEST_F(GameDataArtTest, TheStoneGateStandsFromFrameOneAndBreaksToItsStump)
{
    const Anim gate = anim("startPadStone"), pieces = anim("stoneGateBreak");
    ASSERT_GE(gate.frames, 2);
    KZPropertySet kad(kads["startPadStone"], "");
    EXPECT_EQ(kad.getIntDefault("loopBeginFrame", 0), 1);
    EXPECT_LT(kad.getIntDefault("frameDelay.0", kad.getIntDefault("frameDelay", 0)), 16) << "under a frame at 60 fps";
    std::vector<uint8_t> png;
    ASSERT_TRUE(GenFile::readBytes(
        GenTest::SourceDir() / "data" / (KZFS::removeExtension(kads["startPadStone"]).substr(1) + ".png"), png));
    const GenTest::Picture strip = GenTest::Decode(png);
    // The first row with a solid pixel (the glow and the sparkles are faint).
    auto top = [&](int frame) {
        const GenTest::Picture p = strip.crop(frame * gate.width, 0, gate.width, gate.height);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.at(x, y)[3] > 200)
                    return y;
        return p.height;
    };
    for (int frame = 1; frame < gate.frames; ++frame)
        EXPECT_GE(top(0) - top(frame), 20) << "frame " << frame << " stands taller than the stump";
    EXPECT_GT(pieces.frames, 1);
    EXPECT_GT(pieces.width, gate.width);
    EXPECT_GT(pieces.height, gate.height);
    EXPECT_TRUE(reports.texts().empty()) << reports.texts().front();
}

// The result sheet's completion line: the box "reBriefingFaceMid" at
// (56, 252), the records box at y 292 under it. The star stamp (its last
// frame, at 340, 257) stays inside the completion box; the "No pets left
// behind!" badge (at 398, 204) stands in the free corner right of the score
// box ("reBriefingFace" at 56, 107), on the sheet and off Pello (at 440, 222).
TEST_F(GameDataArtTest, TheResultSheetsBadgesKeepOffTheBoxBorders)
{
    struct Box {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    };
    auto shown = [&](const std::string& name, int frame, int atX, int atY) {
        Box b;
        const Anim a = anim(name);
        auto it = kads.find(name);
        EXPECT_NE(it, kads.end()) << name;
        if (it == kads.end() || a.frames <= frame)
            return b;
        std::vector<uint8_t> png;
        EXPECT_TRUE(GenFile::readBytes(
            GenTest::SourceDir() / "data" / (KZFS::removeExtension(it->second).substr(1) + ".png"), png));
        const GenTest::Picture p = GenTest::Decode(png).crop(frame * a.width, 0, a.width, a.height);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.at(x, y)[3] > 64) {
                    b.x0 = std::min(b.x0, atX + x);
                    b.y0 = std::min(b.y0, atY + y);
                    b.x1 = std::max(b.x1, atX + x + 1);
                    b.y1 = std::max(b.y1, atY + y + 1);
                }
        return b;
    };
    const Box line = shown("reBriefingFaceMid", 0, 56, 252);
    ASSERT_GT(line.y1, line.y0);
    ASSERT_LE(line.y1, 292) << "the boxes overlap";
    const Box star = shown("defaultPadStarSmall", anim("defaultPadStarSmall").frames - 1, 340, 257);
    EXPECT_GT(star.y0, line.y0 + 1);
    EXPECT_LT(star.y1, line.y1 - 1);
    EXPECT_GT(star.x0, line.x0 + 1);
    EXPECT_LT(star.x1, line.x1 - 1);
    const Box pill = shown("defaultPadNoPetsLeftBehind", 0, 398, 204);
    const Box score = shown("reBriefingFace", 0, 56, 107);
    EXPECT_GE(pill.x0, score.x1 + 8) << "clear of the score box";
    EXPECT_LE(pill.x1, 640 - 24) << "inside the sheet's border";
    EXPECT_GE(pill.y1 - pill.y0, 24) << "as tall as a badge";
    // No pixel of the badge over Pello.
    auto picture = [&](const std::string& name) {
        std::vector<uint8_t> png;
        EXPECT_TRUE(GenFile::readBytes(
            GenTest::SourceDir() / "data" / (KZFS::removeExtension(kads.at(name)).substr(1) + ".png"), png));
        return GenTest::Decode(png).crop(0, 0, anim(name).width, anim(name).height);
    };
    const GenTest::Picture hero = picture("guiPellanClearResult");
    const GenTest::Picture badge = picture("defaultPadNoPetsLeftBehind");
    int overPello = 0;
    for (int y = 0; y < badge.height; ++y)
        for (int x = 0; x < badge.width; ++x) {
            const int hx = 398 + x - 440, hy = 204 + y - 222;
            if (badge.at(x, y)[3] > 64 && hx >= 0 && hx < hero.width && hy >= 0 && hy < hero.height &&
                hero.at(hx, hy)[3] > 64)
                ++overPello;
        }
    EXPECT_EQ(overPello, 0);
    EXPECT_TRUE(reports.texts().empty()) << reports.texts().front();
}
