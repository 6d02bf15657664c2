// Checks the shipped pictures against what the game's code needs of them
// (frame counts it indexes, sizes it lays out, anchors it aligns) and the
// type tables, ground index and background files against the pictures they
// name. One of the few tests that read data/.
#include <array>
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
        {"playerIdleCastBlock", 14, 96, 80},                                  // the stone bursts on frame 13
        {"playerDead", 39, 96, 80},                                           // and on frame 38
        {"keywordUITileChar", 26, 0, 0},                                      // frame n is letter A + n
        {"keywordUITileSolChar", 26, 0, 0},  {"nameOfWorld_ABC", 8, 0, 0},    // the level letter: map number mod 8
        {"iconEffectItem", 3, 0, 0},                                          // one frame per effect item
        {"iconUsableItem", 4, 0, 0},                                          // one frame per usable item
        {"emptyTile00", 2, 26, 26},                                           // a tile's look variant 0 or 1
        {"emptyTile05", 2, 26, 26},          {"tileFlowerHammer", 3, 26, 26}, // hammer looks 0 to 2
        {"tileFireHammer", 3, 26, 26},       {"decorBlockGlow", 6, 0, 0},     // one frame per world
        {"chestTreasureEarth", 2, 0, 0},                                      // a chest waits on frame 1
        {"chestOrbFire", 2, 0, 0},           {"wordBarTileEmpty", 1, 26, 26}, // inside the 27 x 32 tile sprite, on the
                                                                              // 26-pixel pitch
        {"greenTileEmpty", 1, 26, 26},       {"magicTileEmpty", 1, 26, 26},   {"magicTileStar", 1, 26, 26},
        {"tileGreenMagicTile", 1, 26, 26},   {"groundEarth", 1, 78, 234}, // 3 x 9 cells of blockWidth x tileHeight
        {"groundFire", 1, 78, 234},          {"blackFade", 1, 640, 480},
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
