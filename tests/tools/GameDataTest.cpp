// Checks the shipped data folder: every resource name the code asks for is
// there once, every generated picture, font and sound reads back whole, and
// the settings files carry what the start-up and the game read. One of the
// few tests that read data/.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

#include "tests/tools/GenTestSupport.h"
#include "tools/gen/GenFile.h"
#include "tools/gen/GenVorbis.h"

namespace fs = std::filesystem;

namespace
{

fs::path SourceDir()
{
    const char* dir = std::getenv("KZ_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path(".");
}

fs::path DataDir()
{
    return SourceDir() / "data";
}

std::string Read(const fs::path& path)
{
    std::string text;
    EXPECT_TRUE(GenFile::readText(path, text)) << path;
    return text;
}

std::map<std::string, std::string> ReadProperties(const fs::path& path)
{
    return GenTest::Properties(Read(path));
}

// Definition files of one extension by resource name (the file name without
// its last extension), each with every path it was found at.
std::map<std::string, std::vector<fs::path>> Definitions(const std::string& extension)
{
    std::map<std::string, std::vector<fs::path>> out;
    for (const auto& item : fs::recursive_directory_iterator(DataDir()))
        if (item.is_regular_file() && item.path().extension() == extension)
            out[item.path().stem().string()].push_back(item.path());
    return out;
}

bool IsInt(const std::string& text)
{
    int ignored;
    return GenManifest::parseInt(text, ignored);
}

class GameDataTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!fs::exists(DataDir() / "res/common/fonts/arial.kfn"))
            FAIL() << "data/ is not built: run the build (its data target) first";
    }
};

} // namespace

TEST_F(GameDataTest, EveryNameTheCodeAsksForIsThereOnce)
{
    const std::map<std::string, std::string> extensions = {{"anim", ".kad"}, {"font", ".kfn"}, {"sound", ".ksn"}};
    std::map<std::string, std::map<std::string, std::vector<fs::path>>> found;
    for (const auto& [kind, extension] : extensions) {
        found[kind] = Definitions(extension);
        // The engine indexes by name alone: two files of one name shadow each other.
        for (const auto& [name, paths] : found[kind])
            EXPECT_EQ(paths.size(), 1u) << kind << " " << name << " is defined more than once";
    }
    std::istringstream list(Read(SourceDir() / "tools/gamedata/names.list"));
    std::string line;
    int names = 0;
    while (std::getline(list, line)) {
        std::istringstream words(line);
        std::string kind, name;
        if (!(words >> kind) || kind[0] == '#')
            continue;
        ASSERT_TRUE(words >> name) << line;
        ASSERT_EQ(extensions.count(kind), 1u) << "unknown kind in names.list: " << line;
        EXPECT_EQ(found[kind].count(name), 1u) << kind << " " << name << " is missing from data/";
        ++names;
    }
    EXPECT_GT(names, 0);
}

TEST_F(GameDataTest, AnimationsReadBack)
{
    auto anims = Definitions(".kad");
    ASSERT_FALSE(anims.empty());
    for (const auto& [name, paths] : anims) {
        SCOPED_TRACE(paths[0].string());
        auto kad = ReadProperties(paths[0]);
        ASSERT_EQ(kad["fileType"], "png");
        fs::path image = paths[0];
        image.replace_extension(".png");
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(GenFile::readBytes(image, bytes));
        GenTest::Picture picture = GenTest::Decode(bytes);
        int frames = kad.count("frameCount") ? std::stoi(kad["frameCount"]) : 1;
        ASSERT_GE(frames, 1);
        EXPECT_GT(picture.height, 0);
        EXPECT_EQ(picture.width % frames, 0);
        EXPECT_GT(picture.width / frames, 0);
        for (const char* key : {"frameDelay", "anchorX", "anchorY", "loopBeginFrame"})
            EXPECT_TRUE(kad.count(key) == 0 || IsInt(kad[key])) << key;
        EXPECT_LT(std::stoi(kad["loopBeginFrame"]), frames);
        int own = 0;
        while (kad.count("frameDelay." + std::to_string(own)))
            ++own;
        EXPECT_LE(own, frames);
        for (const auto& [key, value] : kad) {
            if (key.rfind("frameDelay.", 0) == 0) {
                EXPECT_LT(std::stoi(key.substr(11)), own) << "a gap before " << key;
            }
        }
    }
}

TEST_F(GameDataTest, BarPiecesMatch)
{
    auto anims = Definitions(".kad");
    int bars = 0;
    auto height = [&](const std::string& name) {
        fs::path image = anims[name][0];
        image.replace_extension(".png");
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(GenFile::readBytes(image, bytes));
        return GenTest::Decode(bytes).height;
    };
    for (const auto& [name, paths] : anims) {
        if (name.size() <= 3 || name.compare(name.size() - 3, 3, "Mid") != 0)
            continue;
        std::string base = name.substr(0, name.size() - 3);
        if (!anims.count(base + "L") || !anims.count(base + "R"))
            continue;
        ++bars;
        EXPECT_EQ(height(base + "L"), height(name)) << base;
        EXPECT_EQ(height(base + "R"), height(name)) << base;
    }
    EXPECT_GT(bars, 0);
}

TEST_F(GameDataTest, FontsReadBack)
{
    auto fonts = Definitions(".kfn");
    auto anims = Definitions(".kad");
    ASSERT_FALSE(fonts.empty());
    for (const auto& [name, paths] : fonts) {
        SCOPED_TRACE(paths[0].string());
        auto kfn = ReadProperties(paths[0]);
        std::string imageName = kfn["imageResource"];
        ASSERT_EQ(anims.count(imageName), 1u) << "no glyph picture " << imageName;
        fs::path image = anims[imageName][0];
        image.replace_extension(".png");
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(GenFile::readBytes(image, bytes));
        GenTest::Picture picture = GenTest::Decode(bytes);
        int count = std::stoi(kfn["idCount"]);
        ASSERT_GT(count, 0);
        std::set<int> chars;
        std::set<int> heights;
        for (int i = 0; i < count; ++i) {
            std::string n = std::to_string(i) + ".";
            auto get = [&](const char* key) { return std::stoi(kfn.at(n + key)); };
            chars.insert(get("char"));
            heights.insert(get("sizeY"));
            EXPECT_GE(get("posX"), 0);
            EXPECT_GE(get("posY"), 0);
            EXPECT_LE(get("posX") + get("sizeX"), picture.width) << i;
            EXPECT_LE(get("posY") + get("sizeY"), picture.height) << i;
            EXPECT_GT(get("abcA") + get("abcB") + get("abcC"), 0) << i;
        }
        EXPECT_EQ(static_cast<int>(chars.size()), count);
        for (int c = ' '; c <= '~'; ++c)
            EXPECT_EQ(chars.count(c), 1u) << "no glyph for " << static_cast<char>(c);
        EXPECT_EQ(heights.size(), 1u);
    }
}

TEST_F(GameDataTest, SoundsReadBack)
{
    auto sounds = Definitions(".ksn");
    ASSERT_FALSE(sounds.empty());
    for (const auto& [name, paths] : sounds) {
        SCOPED_TRACE(paths[0].string());
        auto ksn = ReadProperties(paths[0]);
        for (const char* key : {"groupId", "looping", "streaming", "panControl", "frequencyControl"})
            EXPECT_TRUE(IsInt(ksn[key])) << key;
        // Where the engine looks for the sound's data.
        std::string virtualPath = "/" + fs::relative(paths[0], DataDir()).generic_string();
        fs::path data = paths[0];
        data.replace_extension(virtualPath.find("music/") != std::string::npos ? ".mov" : ".ogg");
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(GenFile::readBytes(data, bytes)) << data;
        int channels = 0, rate = 0;
        std::vector<float> samples;
        ASSERT_TRUE(GenVorbis::decode(bytes, channels, rate, samples));
        EXPECT_EQ(rate, 44100);
        EXPECT_GT(samples.size(), 1000u);
    }
}

TEST_F(GameDataTest, StartUpFiles)
{
    auto version = ReadProperties(DataDir() / "version.kzs");
    EXPECT_FALSE(version["version"].empty());
    auto pub = ReadProperties(DataDir() / "pubLogo.kzs");
    EXPECT_TRUE(pub["display"] == "0" || pub["display"] == "1");
    for (const char* key : {"bg.R", "bg.G", "bg.B"}) {
        int value = -1;
        EXPECT_TRUE(GenManifest::parseInt(pub[key], value) && value >= 0 && value <= 255) << key;
    }
    auto options = ReadProperties(DataDir() / "save/options.kzs");
    for (const char* key : {"sfxVolume", "musicVolume"}) {
        int value = -1;
        EXPECT_TRUE(GenManifest::parseInt(options[key], value) && value >= 0 && value <= 1000) << key;
    }
    EXPECT_TRUE(options["fullScreen"] == "0" || options["fullScreen"] == "1");
    EXPECT_TRUE(options["encryptSaves"] == "0" || options["encryptSaves"] == "1");
}

namespace
{

struct Rect {
    int x, y, w, h;
    bool inside(const Rect& r) const { return x >= r.x && y >= r.y && x + w <= r.x + r.w && y + h <= r.y + r.h; }
    bool overlaps(const Rect& r) const { return x < r.x + r.w && r.x < x + w && y < r.y + r.h && r.y < y + h; }
};

} // namespace

TEST_F(GameDataTest, ConstantsHoldEveryKeyAndFitTheScreen)
{
    auto c = ReadProperties(DataDir() / "res/const/constants.kzc");
    const std::vector<std::string> ints = {"capWidth",
                                           "capHeight",
                                           "wordBarCount",
                                           "mapPosX",
                                           "mapPosY",
                                           "blockWidth",
                                           "blockHeight",
                                           "tileHeight",
                                           "beginIndex",
                                           "wordBarPosX",
                                           "wordBarPosY",
                                           "clearButtonPaintX",
                                           "clearButtonPaintY",
                                           "clearButtonNumX",
                                           "clearButtonNumY",
                                           "magicTileButtonPaintX",
                                           "magicTileButtonPaintY",
                                           "magicTileButtonNumX",
                                           "magicTileButtonNumY",
                                           "hintButtonPaintX",
                                           "hintButtonPaintY",
                                           "hintButtonNumX",
                                           "hintButtonNumY",
                                           "submitButtonPaintX",
                                           "submitButtonPaintY",
                                           "drawOffset",
                                           "slideBarX",
                                           "slideBarY",
                                           "slideBarBoundWidth",
                                           "slideBarMinWidth",
                                           "gaugeMaxWidth",
                                           "gaugeHeadWidth",
                                           "gaugeMidPosX",
                                           "gaugeMidPosY",
                                           "magicPadSelectX",
                                           "magicPadSelectY",
                                           "magicPadSelectWidth",
                                           "magicPadSelectHeight",
                                           "magicPadNumRowChar",
                                           "magicPadNumColumChar",
                                           "hangManSelectX",
                                           "hangManSelectY",
                                           "hangManSelectWidth",
                                           "hangManSelectHeight",
                                           "leftPadBookPaintX",
                                           "leftPadBookPaintY",
                                           "wordHistoryMeanLine",
                                           "coInBlockX",
                                           "coInBlockY",
                                           "featherInkMapX",
                                           "featherInkMapY",
                                           "star0X",
                                           "star0Y",
                                           "star1X",
                                           "star1Y",
                                           "star2X",
                                           "star2Y",
                                           "star3X",
                                           "star3Y",
                                           "star4X",
                                           "star4Y",
                                           "star5X",
                                           "star5Y",
                                           "star6X",
                                           "star6Y",
                                           "star7X",
                                           "star7Y",
                                           "star8X",
                                           "star8Y",
                                           "star9X",
                                           "star9Y",
                                           "mapDescriptionWidth",
                                           "defaultPad3x4PosX",
                                           "defaultPad3x4PosY",
                                           "fadeAlpha",
                                           "fullAlpha",
                                           "beginLongWordCount",
                                           "hammerButtonPosX",
                                           "hammerButtonPosY",
                                           "hammerButtonPosWidth",
                                           "hammerButtonPosHeight",
                                           "hammerButtonPaintX",
                                           "hammerButtonPaintY",
                                           "hammerButtonNumX",
                                           "hammerButtonNumY",
                                           "advCriticalGauge",
                                           "surSubmitAutoTab",
                                           "surCheckPointLength",
                                           "adventureCustomMapId"};
    ASSERT_EQ(ints.size(), 89u);
    for (const std::string& key : ints)
        EXPECT_TRUE(IsInt(c[key])) << key;
    float f = 0;
    EXPECT_TRUE(GenManifest::parseFloat(c["clickTime"], f) && f > 0) << "clickTime";
    for (const char* mode : {"adventure.", "survival."}) {
        for (const char* key : {"gaugeMaxLevel", "gaugeLevelPerPixel", "gaugeDrainSpeedAdd", "gaugeDrainSpeedLevelAdd"})
            EXPECT_TRUE(IsInt(c[std::string(mode) + key])) << mode << key;
        EXPECT_TRUE(GenManifest::parseFloat(c[std::string(mode) + "gaugeDrainSpeed"], f) && f > 0) << mode;
    }
    auto I = [&](const std::string& key) { return std::stoi(c.at(key)); };

    const Rect screen{0, 0, 640, 480};
    const Rect map{I("mapPosX"), I("mapPosY") - I("drawOffset"), I("capWidth") * I("blockWidth"),
                   I("capHeight") * I("blockHeight") + I("drawOffset")};
    EXPECT_TRUE(map.inside(screen));
    const Rect rack{I("wordBarPosX"), I("wordBarPosY"), I("wordBarCount") * I("blockWidth"), I("tileHeight")};
    EXPECT_TRUE(rack.inside(screen));
    EXPECT_FALSE(rack.overlaps(map));
    EXPECT_LE(I("wordBarCount"), 16);
    EXPECT_GE(I("tileHeight"), I("blockHeight") + I("drawOffset"));

    std::vector<Rect> controls;
    for (const char* name : {"shuffleButton", "hammerButton", "clearButton", "magicTileButton", "submitButton",
                             "hintButton", "leftPadBook"}) {
        SCOPED_TRACE(name);
        std::string n = name;
        Rect r{I(n + "PosX"), I(n + "PosY"), I(n + "PosWidth"), I(n + "PosHeight")};
        EXPECT_TRUE(r.inside(screen));
        EXPECT_FALSE(r.overlaps(map));
        EXPECT_FALSE(r.overlaps(rack));
        for (const Rect& other : controls)
            EXPECT_FALSE(r.overlaps(other));
        controls.push_back(r);
    }
    int gaugeWidth = I("gaugeMaxWidth") + 2 * I("gaugeHeadWidth");
    const Rect gauge{I("gaugeMidPosX") - gaugeWidth / 2, I("gaugeMidPosY"), gaugeWidth, 26};
    EXPECT_TRUE(gauge.inside(screen));
    EXPECT_FALSE(gauge.overlaps(map));
    EXPECT_FALSE(gauge.overlaps(rack));
    for (const Rect& r : controls)
        EXPECT_FALSE(gauge.overlaps(r));
    for (const char* mode : {"adventure.", "survival."})
        EXPECT_LE(I(std::string(mode) + "gaugeMaxLevel") / I(std::string(mode) + "gaugeLevelPerPixel"),
                  I("gaugeMaxWidth"))
            << mode;

    EXPECT_GE(I("slideBarY"), map.y + map.h);
    EXPECT_LE(I("slideBarX") + I("slideBarBoundWidth"), 640);
    EXPECT_LT(I("slideBarMinWidth"), I("slideBarBoundWidth"));
    // The pads' hit tests divide their grids into 9 columns and 3 rows.
    EXPECT_EQ(I("magicPadNumColumChar"), 9);
    EXPECT_EQ(I("magicPadNumRowChar"), 3);
    for (int i = 0; i < 10; ++i) {
        std::string s = "star" + std::to_string(i);
        EXPECT_TRUE((Rect{I(s + "X"), I(s + "Y"), 1, 1}.inside(screen))) << s;
    }
    EXPECT_GE(I("fadeAlpha"), 95);
    EXPECT_LE(I("fullAlpha"), 255);
    EXPECT_LT(I("surSubmitAutoTab"), I("capWidth") - 1);
}
