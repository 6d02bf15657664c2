// Checks the shipped data folder through the engine's own readers: the file
// system finds every resource name the code asks for, once; every generated
// picture, font and sound definition reads as a property set; every picture
// loads as a surface and every sound loads and plays through the sound
// output layer; the settings files carry what the start-up and the game
// read. One of the few tests that read data/.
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
#include "kzlib/KZSurface.h"
#include "kzlib/jt_sound.h"
#include "platform/backend/TestAudioDevice.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TestScreen.h"
#include "tests/tools/GenTestSupport.h"
#include "tools/gen/GenFile.h"

namespace fs = std::filesystem;

namespace
{

// The data folder mounted at "/" of a fresh file system, with a screen for
// pictures and a test sound output for sounds.
class GameDataTest : public ::testing::Test
{
  protected:
    // The existence check on one generated font file stands in for the whole build of data/, so a
    // missing build fails with one clear message instead of a failure for every resource; the
    // audio factory is installed before KZSoundSystem::init so that init can obtain the shared
    // device which the tests later render from.
    void SetUp() override
    {
        const fs::path data = GenTest::SourceDir() / "data";
        ASSERT_TRUE(fs::exists(data / "res/common/fonts/arial.kfn"))
            << "data/ is not built: run the build (its data target) first";
        // Clearing the log first means the error lines that TearDown inspects come only from this
        // test.
        KZLog::reset();
        // Read-only over the test's own folder, which takes the log.
        testFolder.fs().mountLocal("/", data.string() + "/", false);
        device = std::make_shared<TestAudioDevice>();
        // The lambda holds its own copy of the shared pointer, so every call of the factory
        // returns this same device for as long as the factory stays installed.
        AudioDevice::setFactory([d = device] { return d; });
        ASSERT_EQ(KZSoundSystem::init(nullptr, 2, 44100, 16), 1);
    }
    // The sound system is shut down while its factory is still set, and only then is the factory
    // cleared; any engine error line gathered by errors() fails the test and is printed as the
    // difference from "".
    void TearDown() override
    {
        KZSoundSystem::shutdown();
        AudioDevice::setFactory(nullptr);
        EXPECT_EQ(errors(), "");
        KZLog::reset();
    }

    // Listing and definition loading go through this singleton file system, the one the data
    // folder was mounted on at "/".
    static KZFS& files() { return *KZSingleton<KZFS>::getInstance(); }

    // Virtual paths of the definitions of one extension by resource name.
    static std::map<std::string, std::vector<std::string>> definitions(const std::string& extension)
    {
        // Paths are grouped by base name, so "/res/a/x.kad" and "/res/b/x.kad" both land under "x"
        // and show up as a vector of two.
        std::vector<std::string> paths;
        files().listFilesRecursive(paths, "/", extension);
        std::map<std::string, std::vector<std::string>> out;
        for (const std::string& path : paths)
            out[KZFS::getBaseName(path)].push_back(path);
        return out;
    }

    static std::string readText(const std::string& virtualPath)
    {
        // A virtual path becomes a host path by dropping its leading "/" and joining it to the
        // data folder; a failed read is recorded as a test failure and gives empty text.
        std::string text;
        EXPECT_TRUE(GenFile::readText(GenTest::SourceDir() / "data" / virtualPath.substr(1), text)) << virtualPath;
        return text;
    }

    // Error lines the engine wrote while reading the data.
    std::string errors() const
    {
        std::string lines;
        // Without an error.log the result is "", which is what TearDown expects; with one, only
        // lines starting with "[error@" are kept, since rfind at position 0 is a prefix test.
        if (testFolder.dir().exists("error.log")) {
            std::istringstream log(testFolder.dir().read("error.log"));
            std::string line;
            while (std::getline(log, line))
                if (line.rfind("[error@", 0) == 0)
                    lines += line + "\n";
        }
        return lines;
    }

    TestPlatform platform; // settings come from the files, not from saved preferences
    // Mutable so that the const errors() can reach the folder's accessors.
    mutable TestFS testFolder;
    TestScreen screen;
    std::shared_ptr<TestAudioDevice> device;
};

int Stoi(const KZPropertySet& set, const std::string& name)
{
    // A missing key is recorded as a failure, but getInt's value is still returned, so the
    // caller's range checks run on regardless.
    EXPECT_TRUE(set.hasProperty(name)) << name;
    return set.getInt(name);
}

} // namespace

TEST_F(GameDataTest, EveryNameTheCodeAsksForIsThereOnce)
{
    // Maps each kind word of names.list to the extension of its definition files.
    const std::map<std::string, std::string> extensions = {{"anim", "kad"}, {"font", "kfn"}, {"sound", "ksn"}};
    std::map<std::string, std::map<std::string, std::vector<std::string>>> found;
    for (const auto& [kind, extension] : extensions) {
        found[kind] = definitions(extension);
        // Resources are indexed by name alone: two files of one name shadow each other.
        for (const auto& [name, paths] : found[kind])
            EXPECT_EQ(paths.size(), 1u) << kind << " " << name << " is defined more than once";
    }
    // names.list holds one "kind name" pair per line; blank lines and lines whose first word
    // starts with '#' are skipped.
    std::string text;
    ASSERT_TRUE(GenFile::readText(GenTest::SourceDir() / "tools/gamedata/names.list", text));
    std::istringstream list(text);
    std::string line;
    int names = 0;
    while (std::getline(list, line)) {
        std::istringstream words(line);
        std::string kind, name;
        if (!(words >> kind) || kind[0] == '#')
            continue;
        ASSERT_TRUE(words >> name) << line;
        // Because the kind is checked here first, the indexing of found below never creates a new,
        // empty kind.
        ASSERT_EQ(extensions.count(kind), 1u) << "unknown kind in names.list: " << line;
        EXPECT_EQ(found[kind].count(name), 1u) << kind << " " << name << " is missing from data/";
        ++names;
    }
    // Guards against a list that was empty or entirely comments, which would otherwise pass with
    // nothing checked.
    EXPECT_GT(names, 0);
}

TEST_F(GameDataTest, PicturesLoadAsSurfaces)
{
    auto anims = definitions("kad");
    ASSERT_FALSE(anims.empty());
    for (const auto& [name, paths] : anims) {
        // Only the first path is used; names defined twice are reported by
        // EveryNameTheCodeAsksForIsThereOnce.
        const std::string& path = paths[0];
        SCOPED_TRACE(path);
        KZPropertySet kad;
        ASSERT_TRUE(kad.load(path));
        ASSERT_EQ(kad.getString("fileType"), "png");
        // A definition without frameCount is a single-frame picture.
        const int frames = kad.getIntDefault("frameCount", 1);
        ASSERT_GE(frames, 1);
        EXPECT_LT(kad.getIntDefault("loopBeginFrame", 0), frames);
        // Counts the frameDelay.N keys from 0 up to the first gap: with frameDelay.0, .1 and .3
        // present, own ends at 2.
        int own = 0;
        while (kad.hasProperty("frameDelay." + std::to_string(own)))
            ++own;
        EXPECT_LE(own, frames);

        // The picture sits beside its definition, sharing its path with a .png extension.
        const std::string image = KZFS::removeExtension(path) + ".png";
        KZSurface surface;
        ASSERT_TRUE(KZSurface::loadImage(&surface, image));
        EXPECT_GT(surface.height, 0);
        // Frames lie side by side in one horizontal strip, so the width must split evenly into
        // frames of at least one pixel.
        EXPECT_EQ(surface.width % frames, 0);
        EXPECT_GT(surface.width / frames, 0);

        // The surface holds the picture's own pixels: alpha everywhere, colour where opaque.
        std::vector<uint8_t> bytes;
        // substr(1) drops the leading "/" of the virtual path so it joins the data folder as a
        // relative path.
        ASSERT_TRUE(GenFile::readBytes(GenTest::SourceDir() / "data" / image.substr(1), bytes));
        GenTest::Picture picture = GenTest::Decode(bytes);
        ASSERT_EQ(picture.width, surface.width);
        ASSERT_EQ(picture.height, surface.height);
        ASSERT_TRUE(KZSurface::lock(&surface));
        int checked = 0;
        // Samples a grid of about 7 rows by 11 columns; a step of at least 1 keeps small pictures
        // from looping forever, e.g. height 5 gives step max(1, 0) = 1 and all 5 rows.
        for (int y = 0; y < surface.height; y += std::max(1, surface.height / 7)) {
            for (int x = 0; x < surface.width; x += std::max(1, surface.width / 11)) {
                // pitch is in bytes, so it is divided by 4 to step whole 32-bit pixels.
                const uint32_t word = surface.pixels[y * (surface.pitch / 4) + x];
                const auto expected = picture.at(x, y);
                // Each word holds red in its top byte, then green, then blue, with alpha in the
                // low byte.
                EXPECT_EQ(static_cast<int>(word & 0xFF), expected[3]) << x << "," << y;
                // Colour is compared only where the pixel is fully opaque; elsewhere just the
                // alpha must match.
                if (expected[3] == 255) {
                    EXPECT_EQ(static_cast<int>(word >> 24), expected[0]) << x << "," << y;
                    EXPECT_EQ(static_cast<int>((word >> 16) & 0xFF), expected[1]) << x << "," << y;
                    EXPECT_EQ(static_cast<int>((word >> 8) & 0xFF), expected[2]) << x << "," << y;
                }
                ++checked;
            }
        }
        // Every surface locked for reading is unlocked before the next picture.
        KZSurface::unlock(&surface);
        EXPECT_GT(checked, 0);
    }
}

TEST_F(GameDataTest, BarPiecesMatch)
{
    auto anims = definitions("kad");
    int bars = 0;
    // Loads a piece's picture and gives its height, recording a failure if the picture does not
    // load.
    auto height = [&](const std::string& name) {
        KZSurface surface;
        EXPECT_TRUE(KZSurface::loadImage(&surface, KZFS::removeExtension(anims[name][0]) + ".png")) << name;
        return surface.height;
    };
    for (const auto& [name, paths] : anims) {
        // Only names ending in "Mid" that are longer than "Mid" start a bar, so the base name is
        // never empty.
        if (name.size() <= 3 || name.compare(name.size() - 3, 3, "Mid") != 0)
            continue;
        const std::string base = name.substr(0, name.size() - 3);
        // A Mid piece counts as a bar only when both its L and R caps exist; otherwise it is
        // skipped.
        if (!anims.count(base + "L") || !anims.count(base + "R"))
            continue;
        ++bars;
        EXPECT_EQ(height(base + "L"), height(name)) << base;
        EXPECT_EQ(height(base + "R"), height(name)) << base;
    }
    EXPECT_GT(bars, 0);
}

TEST_F(GameDataTest, FontsReadWhole)
{
    auto fonts = definitions("kfn");
    auto anims = definitions("kad");
    ASSERT_FALSE(fonts.empty());
    for (const auto& [name, paths] : fonts) {
        SCOPED_TRACE(paths[0]);
        KZPropertySet kfn;
        ASSERT_TRUE(kfn.load(paths[0]));
        // The font's glyphs come from a picture resource named here, which must be defined exactly
        // once.
        const std::string imageName = kfn.getString("imageResource");
        ASSERT_EQ(anims.count(imageName), 1u) << "no glyph picture " << imageName;
        KZSurface image;
        ASSERT_TRUE(KZSurface::loadImage(&image, KZFS::removeExtension(anims[imageName][0]) + ".png"));
        const int count = kfn.getInt("idCount");
        ASSERT_GT(count, 0);
        std::set<int> chars;
        std::set<int> heights;
        for (int i = 0; i < count; ++i) {
            // Glyph keys are numbered from 0, as "0.char", "0.posX" and so on up to idCount - 1.
            const std::string n = std::to_string(i) + ".";
            auto get = [&](const char* key) { return Stoi(kfn, n + key); };
            chars.insert(get("char"));
            heights.insert(get("sizeY"));
            EXPECT_GE(get("posX"), 0);
            EXPECT_GE(get("posY"), 0);
            // Each glyph's rectangle must lie wholly inside the glyph picture.
            EXPECT_LE(get("posX") + get("sizeX"), image.width) << i;
            EXPECT_LE(get("posY") + get("sizeY"), image.height) << i;
            // The three widths together give the glyph's advance, which must be positive.
            EXPECT_GT(get("abcA") + get("abcB") + get("abcC"), 0) << i;
        }
        // Equal sizes mean no character code is defined twice.
        EXPECT_EQ(static_cast<int>(chars.size()), count);
        // Every printable ASCII character, space (32) through '~' (126), needs a glyph.
        for (int c = ' '; c <= '~'; ++c)
            EXPECT_EQ(chars.count(c), 1u) << "no glyph for " << static_cast<char>(c);
        // The engine takes the line height from the last glyph: all are one line high.
        EXPECT_EQ(heights.size(), 1u);
    }
}

TEST_F(GameDataTest, SoundsLoadAndPlay)
{
    auto sounds = definitions("ksn");
    ASSERT_FALSE(sounds.empty());
    for (const auto& [name, paths] : sounds) {
        const std::string& path = paths[0];
        SCOPED_TRACE(path);
        KZPropertySet ksn;
        ASSERT_TRUE(ksn.load(path));
        // All five keys must be present even where the engine would fall back to a default.
        for (const char* key : {"groupId", "looping", "streaming", "panControl", "frequencyControl"})
            EXPECT_TRUE(ksn.hasProperty(key)) << key;
        // Where the engine looks for the sound's data.
        const bool music = path.find("music/") != std::string::npos;
        // Music is read from a .mov file, every other sound from an .ogg file.
        const std::string data = KZFS::removeExtension(path) + (music ? ".mov" : ".ogg");
        // Music belongs to group 1 and every other sound to group 0.
        EXPECT_EQ(ksn.getInt("groupId"), music ? 1 : 0);
        SDBUFFER record;
        // The third argument is passed as true for every sound here, whatever the definition's
        // streaming key says.
        ASSERT_EQ(
            KZSoundSystem::loadSound(record, data, true, ksn.getBool("panControl"), ksn.getBool("frequencyControl")),
            1);
        EXPECT_GT(record.size, 4000u);
        ASSERT_EQ(KZSoundSystem::play(record, ksn.getBool("looping")), 1);
        // 4410 frames is a tenth of a second at 44100 Hz, long enough to reach a peak above 3000
        // of the 32767 full scale.
        const std::vector<int16_t> mixed = device->render(4410);
        int peak = 0;
        for (int16_t s : mixed)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000);
        // Stopping comes before releasing, so the record's data is never freed while it is still
        // playing.
        KZSoundSystem::stop(record);
        KZSoundSystem::release(record);
    }
}

TEST_F(GameDataTest, StartUpFiles)
{
    KZPropertySet version("/version.kzs", "");
    // The empty default turns a missing version key into a failure.
    EXPECT_FALSE(version.getStringDefault("version", "").empty());
    KZPropertySet pub("/pubLogo.kzs", "");
    EXPECT_TRUE(pub.hasProperty("display"));
    // The logo screen's background colour parts must each fit a byte, 0 to 255.
    for (const char* key : {"bg.R", "bg.G", "bg.B"}) {
        const int value = Stoi(pub, key);
        EXPECT_TRUE(value >= 0 && value <= 255) << key;
    }
    KZPropertySet options("/save/options.kzs", "");
    for (const char* key : {"sfxVolume", "musicVolume"}) {
        const int value = Stoi(options, key);
        EXPECT_TRUE(value >= 0 && value <= 1000) << key;
    }
    EXPECT_TRUE(options.hasProperty("fullScreen"));
    // The default of false makes a missing encryptSaves key fail as well as one set off.
    EXPECT_TRUE(options.getBoolDefault("encryptSaves", false));
}

namespace
{

// Extents are half-open: inside allows shared edges, and overlaps is strict, so {0,0,10,10} and
// {10,0,5,5} only touch, since 10 < 10 is false.
struct Rect {
    int x, y, w, h;
    bool inside(const Rect& r) const { return x >= r.x && y >= r.y && x + w <= r.x + r.w && y + h <= r.y + r.h; }
    bool overlaps(const Rect& r) const { return x < r.x + r.w && r.x < x + w && y < r.y + r.h && r.y < y + h; }
};

} // namespace

TEST_F(GameDataTest, ConstantsHoldEveryKeyAndFitTheScreen)
{
    KZPropertySet c("/res/const/constants.kzc", "");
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
    // Keeps the list's length fixed, so a key dropped or added by mistake is noticed.
    ASSERT_EQ(ints.size(), 89u);
    // Bound as the game binds them: each value arrives in its field.
    std::map<std::string, int32_t> fields;
    for (const std::string& key : ints) {
        EXPECT_TRUE(c.hasProperty(key)) << key;
        // registerInt is expected to write the current value at once; a field still holding the
        // sentinel means the key is missing or not an integer.
        fields[key] = -77777;
        c.registerInt(key, &fields[key]);
        EXPECT_NE(fields[key], -77777) << key << " is not an integer";
    }
    // The -1 start fails the positivity check if registerFloat leaves the value untouched.
    float clickTime = -1;
    c.registerFloat("clickTime", &clickTime);
    EXPECT_GT(clickTime, 0.0f);
    for (const std::string mode : {"adventure.", "survival."}) {
        for (const char* key : {"gaugeMaxLevel", "gaugeLevelPerPixel", "gaugeDrainSpeedAdd", "gaugeDrainSpeedLevelAdd"})
            EXPECT_GE(Stoi(c, mode + key), 0) << mode << key;
        EXPECT_GT(c.getFloat(mode + "gaugeDrainSpeed"), 0.0f) << mode;
        // A positive gaugeLevelPerPixel is required because it divides gaugeMaxLevel further down.
        EXPECT_GT(c.getInt(mode + "gaugeLevelPerPixel"), 0) << mode;
    }
    // Bound keys are read from their fields; any other key, such as the PosX names of the buttons,
    // is read through Stoi, which flags it when missing.
    auto I = [&](const std::string& key) { return fields.count(key) ? fields[key] : Stoi(c, key); };

    const Rect screenRect{0, 0, 640, 480};
    // The map is drawn drawOffset above its grid, so its box starts that much higher and is that
    // much taller: mapPosY 40 and drawOffset 8 give a top of 32 and a height of rows times
    // blockHeight plus 8.
    const Rect map{I("mapPosX"), I("mapPosY") - I("drawOffset"), I("capWidth") * I("blockWidth"),
                   I("capHeight") * I("blockHeight") + I("drawOffset")};
    EXPECT_TRUE(map.inside(screenRect));
    const Rect rack{I("wordBarPosX"), I("wordBarPosY"), I("wordBarCount") * I("blockWidth"), I("tileHeight")};
    EXPECT_TRUE(rack.inside(screenRect));
    EXPECT_FALSE(rack.overlaps(map));
    EXPECT_LE(I("wordBarCount"), 16);
    // A rack tile must be tall enough for a block together with its draw offset.
    EXPECT_GE(I("tileHeight"), I("blockHeight") + I("drawOffset"));

    std::vector<Rect> controls;
    // Each control is checked against the map, the rack and every control placed before it, which
    // covers every pair exactly once.
    for (const std::string name : {"shuffleButton", "hammerButton", "clearButton", "magicTileButton", "submitButton",
                                   "hintButton", "leftPadBook"}) {
        SCOPED_TRACE(name);
        const Rect r{I(name + "PosX"), I(name + "PosY"), I(name + "PosWidth"), I(name + "PosHeight")};
        EXPECT_TRUE(r.inside(screenRect));
        EXPECT_FALSE(r.overlaps(map));
        EXPECT_FALSE(r.overlaps(rack));
        for (const Rect& other : controls)
            EXPECT_FALSE(r.overlaps(other));
        controls.push_back(r);
    }
    // The gauge is the middle plus one head on each side, centred on gaugeMidPosX: with a middle
    // of 250 and heads of 10 it is 270 wide and starts 135 left of centre, and it is as high as
    // the gauge frame, 26.
    const int gaugeWidth = I("gaugeMaxWidth") + 2 * I("gaugeHeadWidth");
    const Rect gauge{I("gaugeMidPosX") - gaugeWidth / 2, I("gaugeMidPosY"), gaugeWidth, 26};
    EXPECT_TRUE(gauge.inside(screenRect));
    EXPECT_FALSE(gauge.overlaps(map));
    EXPECT_FALSE(gauge.overlaps(rack));
    for (const Rect& r : controls)
        EXPECT_FALSE(gauge.overlaps(r));
    // The starting stamina fits the gauge.
    for (const std::string mode : {"adventure.", "survival."})
        EXPECT_LE(I(mode + "gaugeMaxLevel") / I(mode + "gaugeLevelPerPixel"), I("gaugeMaxWidth")) << mode;

    // The slide bar lies wholly below the map's box.
    EXPECT_GE(I("slideBarY"), map.y + map.h);
    EXPECT_LE(I("slideBarX") + I("slideBarBoundWidth"), 640);
    EXPECT_LT(I("slideBarMinWidth"), I("slideBarBoundWidth"));
    // The pads' hit tests divide their grids into 9 columns and 3 rows.
    EXPECT_EQ(I("magicPadNumColumChar"), 9);
    EXPECT_EQ(I("magicPadNumRowChar"), 3);
    // Each star position is tested as a one-pixel box, so it must lie on the 640 by 480 screen.
    for (int i = 0; i < 10; ++i) {
        const std::string s = "star" + std::to_string(i);
        EXPECT_TRUE((Rect{I(s + "X"), I(s + "Y"), 1, 1}.inside(screenRect))) << s;
    }
    // Entities under a placed tile take fadeAlpha - 95.
    EXPECT_GE(I("fadeAlpha"), 95);
    EXPECT_LE(I("fullAlpha"), 255);
    // The auto-tab column must lie before the last column of the map.
    EXPECT_LT(I("surSubmitAutoTab"), I("capWidth") - 1);
}
