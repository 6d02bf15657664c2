// Drives the real program headless with scripted input from the logos to the
// main menu, through a new player's name to the map choice, and compares
// its screens with reference pictures. The pictures and fonts of these
// screens are replaced by fixed test pictures, so that the references stay
// true whatever the game's art looks like; KZ_UPDATE_REFERENCES=1 writes new
// references from a run.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "platform/FilePreferencesStore.h"
#include "platform/backend/ImageImporter.h"
#include "platform/backend/PngEncode.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace
{

namespace fs = std::filesystem;

// Filled by ReadPicture with width * height words, so that two pictures of one size can be
// compared index by index in CountDiffering.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    // 0xAARRGGBB, top row first.
    std::vector<uint32_t> pixels;
};

// Reads the whole file into memory and lets ImageImporter::find choose a decoder from its bytes;
// false when no importer recognises them, otherwise whatever draw reports.
bool ReadPicture(const fs::path& path, Picture& out)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto importer = ImageImporter::find(bytes.data(), bytes.size());
    if (!importer)
        return false;
    out.width = importer->width();
    out.height = importer->height();
    // The buffer is zero-filled first, and the row stride given to the port is width * 4 bytes
    // because each pixel is one 32-bit word.
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
    return importer->draw(DrawingPort{out.pixels.data(), out.width, out.height, out.width * 4});
}

// Pixels of which a colour component differs by more than the tolerance.
int32_t CountDiffering(const Picture& a, const Picture& b, int tolerance)
{
    // Only the three low bytes (shifts 0, 8 and 16) are compared, so alpha never counts, and the
    // break counts a pixel once however many of its components differ. For example, 0xFF102030
    // against 0xFF10202A differs by 6 in the low byte, which is within a tolerance of 8, so it is
    // not counted. The loop indexes b by a's size, so expectLikeReference asserts equal sizes
    // before calling.
    int32_t count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8) {
            const int ca = static_cast<int>((a.pixels[i] >> shift) & 0xFF);
            const int cb = static_cast<int>((b.pixels[i] >> shift) & 0xFF);
            if (std::abs(ca - cb) > tolerance) {
                ++count;
                break;
            }
        }
    return count;
}

void WriteText(const fs::path& path, const std::string& text)
{
    // The parent folders are made first, so text can be written into folders the copied data does
    // not have yet, such as res/runtest.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A test picture: each frame filled with the colour, framed by a line of a
// darker shade so that a picture one pixel off shows. Pixel words are
// 0xRRGGBBAA.
void WriteFixturePicture(const fs::path& folder, const std::string& name, int32_t width, int32_t height, int32_t frames,
                         uint32_t rgb)
{
    // All frames sit side by side in one strip width * frames wide and height tall, so word (x, y)
    // is at y * width * frames + x.
    std::vector<uint32_t> words(static_cast<size_t>(width) * frames * height);
    // Halves each channel, and the mask clears the bit each channel takes from its neighbour; for
    // example, 0x3060A0 becomes 0x183050.
    const uint32_t dark = (rgb >> 1) & 0x7F7F7F;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width * frames; ++x) {
            // The border is drawn around each frame, not around the whole strip, because fx is the
            // column inside its own frame.
            const int32_t fx = x % width;
            const bool edge = fx == 0 || y == 0 || fx == width - 1 || y == height - 1;
            // Shifting the 0xRRGGBB colour left by 8 and adding 0xFF gives an opaque 0xRRGGBBAA
            // word.
            words[static_cast<size_t>(y) * width * frames + x] = ((edge ? dark : rgb) << 8) | 0xFF;
        }
    std::vector<uint8_t> png;
    // When encoding fails, ASSERT_TRUE ends this function early, and no .png or .kad file is
    // written.
    ASSERT_TRUE(EncodePng(words.data(), width * frames, height, png));
    fs::create_directories(folder);
    std::ofstream(folder / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The .kad text next to the .png gives the frame count; the files are named name.png and
    // name.kad.
    WriteText(folder / (name + ".kad"), "fileType=png;\nframeCount=" + std::to_string(frames) + ";\nframeDelay=100;\n");
}

// A font of solid glyphs, 6 x 12, in the ink colour.
void WriteFixtureFont(const fs::path& folder, const std::string& name, uint32_t ink)
{
    // One solid 6 × 12 picture, named after the font plus "img", serves every glyph; each glyph
    // entry below points at its top-left corner.
    WriteFixturePicture(folder, name + "img", 6, 12, 1, ink);
    std::string kfn;
    int count = 0;
    // Covers the printable characters 32 to 126, which makes 95 entries numbered from 0, the
    // number that idCount reports.
    for (int c = 32; c < 127; ++c, ++count) {
        const std::string n = std::to_string(count) + ".";
        // Each glyph's abcA, abcB and abcC values add up to 6; the space (32) has abcB 6 and abcC
        // 0, and every other character has abcB 5 and abcC 1.
        kfn += n + "char=" + std::to_string(c) + ";\n" + n + "posX=0;\n" + n + "posY=0;\n" + n + "sizeX=6;\n" + n +
               "sizeY=12;\n" + n + "abcA=0;\n" + n + "abcB=" + std::to_string(c == 32 ? 6 : 5) + ";\n" + n +
               "abcC=" + std::to_string(c == 32 ? 0 : 1) + ";\n";
    }
    // imageResource names the picture written above, so the .kfn and its image must share this
    // name.
    WriteText(folder / (name + ".kfn"),
              "idCount=" + std::to_string(count) + ";\n" + kfn + "imageResource=" + name + "img;\n");
}

// One fixture picture as WriteFixturePicture draws it; when frames is more than 1, the frames lie
// side by side.
struct FixtureImage {
    const char* name;
    int32_t width;
    int32_t height;
    int32_t frames;
    uint32_t rgb;
};

// Every picture the main menu and the map choice show in these runs. The
// tiles keep a look variant drawn at random, so every look of a tile is the
// same here.
const std::vector<FixtureImage>& FixtureImages()
{
    // Built once on the first call by the lambda; later calls return the same list.
    static const std::vector<FixtureImage> images = [] {
        std::vector<FixtureImage> list = {
            {"splashBG", 640, 480, 1, 0x3060A0},
            {"splashOwl", 100, 80, 1, 0x806040},
            {"splashOwlBlink", 30, 12, 1, 0x604020},
            {"splashBtAdventure01", 110, 50, 1, 0x40A040},
            {"splashBtAdventure02", 110, 50, 1, 0xE0E040},
            {"splashBtSurvival01", 110, 50, 1, 0x40A080},
            {"splashBtSurvival02", 110, 50, 1, 0xE0C040},
            {"splashBtSurvival03", 110, 50, 1, 0x808080},
            {"splashBtOption01", 110, 40, 1, 0x40A0C0},
            {"splashBtOption02", 110, 40, 1, 0xE0A040},
            {"splashBtHiScores01", 100, 40, 1, 0x4080C0},
            {"splashBtHiScores02", 100, 40, 1, 0xE08040},
            {"splashBtQuit01", 100, 40, 1, 0xA04040},
            {"splashBtQuit02", 100, 40, 1, 0xE06040},
            {"splashBtPlayerCreate01", 120, 40, 1, 0x6040A0},
            {"splashBtPlayerCreate02", 120, 40, 1, 0xE040A0},
            {"adventureMapBG", 640, 480, 1, 0x2080A0},
            {"guiMapFlag", 20, 24, 1, 0xC02020},
            {"guiMapBtPlay01", 90, 40, 1, 0x20A020},
            {"guiMapBtPlay02", 90, 40, 1, 0x60E060},
            {"buttonMainMenuMapStill", 100, 36, 1, 0xA0A020},
            {"buttonMainMenuMapOver", 100, 36, 1, 0xE0E060},
            {"guiMapBtHiScores01", 90, 36, 1, 0x2020A0},
            {"guiMapBtHiScores02", 90, 36, 1, 0x6060E0},
            {"guiMapBtStory01", 24, 60, 1, 0xA020A0},
            {"guiMapBtStory02", 24, 60, 1, 0xE060E0},
            {"smallDotPathMap", 6, 6, 1, 0xF0F0F0},
            {"guiMapMarker", 16, 24, 1, 0xF04000},
            {"guiMapBigArrow", 16, 12, 1, 0xF0A000},
            {"guiMapPatternBGPottery", 260, 56, 1, 0x705030},
            {"guiMapMode", 120, 30, 2, 0x50C0C0},
            {"guiMapBeginningItem", 180, 24, 1, 0x909090},
            {"subLevelMapPadBG", 260, 40, 1, 0x504030},
            {"guiMapLocked", 16, 16, 1, 0x303030},
            {"guiMapTileInactive", 26, 32, 3, 0x707070},
            {"guiMapIconStar", 10, 10, 1, 0xF0F000},
            {"iconIdentifiedMarker", 12, 12, 1, 0xF00000},
            {"mapSerpent", 40, 30, 1, 0x30A030},
            {"mapOctopus", 40, 30, 1, 0xA030A0},
            {"mapEatFlower", 40, 30, 1, 0xF080A0},
            {"mapCrystalBlink", 40, 30, 1, 0x80F0F0},
            {"mapAirDragon", 40, 30, 1, 0xC0C0F0},
            {"mapWhale", 40, 30, 1, 0x3050A0},
            {"mapMountainSteam", 40, 30, 1, 0xD0D0D0},
            {"mapCloud", 40, 30, 1, 0xF0F0F0},
            {"mapRain", 40, 30, 1, 0x6080F0},
        };
        // The world colours are indexed by world 0 to 5 and shared by that world's spot, big spot,
        // empty tile and pot buttons.
        static const std::array<uint32_t, 6> worldColours{0x40C040, 0x408040, 0x80C0F0, 0xC080F0, 0xF0F0A0, 0xF06020};
        // Static because FixtureImage keeps only a const char*, so the built names must outlive
        // the list. The reserve of 60 covers the 42 names pushed here (6 worlds × 7), so the
        // vector never reallocates; a move could change a short string's c_str pointer.
        static std::vector<std::string> names;
        names.reserve(60);
        for (int32_t i = 0; i < 6; ++i) {
            names.push_back("runSpot" + std::to_string(i));
            list.push_back({names.back().c_str(), 14, 14, 2, worldColours[i]});
            names.push_back("guiBigSpotBlink" + std::to_string(i));
            list.push_back({names.back().c_str(), 30, 30, 2, worldColours[i]});
            names.push_back("emptyTile0" + std::to_string(i));
            list.push_back({names.back().c_str(), 26, 32, 3, worldColours[i]});
            for (const char* look : {"Still", "Over", "Disable", "Grow"}) {
                names.push_back("buttonPot" + std::to_string(i + 1) + "Map" + look);
                // The Disable look is the same grey for all six worlds; the other looks take the
                // world's colour.
                const uint32_t shade = std::string(look) == "Disable" ? 0x606060 : worldColours[i];
                list.push_back({names.back().c_str(), 44, 48, 1, shade});
            }
        }
        return list;
    }();
    return images;
}

// Nine fonts, each written by WriteFixtureFont in ink 0x101010 along with a picture named after it
// plus "img".
constexpr std::array<const char*, 9> FIXTURE_FONTS = {"txtSplashName", "txtDictionary", "txtDefaultPad",
                                                      "txtEarth",      "txtSwamp",      "txtOcean",
                                                      "txtCrystal",    "txtSky",        "txtFire"};

// Map m's spot: eight to a row, a row a world.
std::string RunGuideMap()
{
    // 96 points, because each of the 48 maps has a spot point (2m, State 0) and a dot point (2m +
    // 1, State 1).
    std::string text = "TotalPoint=96;\nTotalMapID=96;\n";
    for (int32_t map = 0; map < 48; ++map) {
        // Each row is shifted 10 further right. For example, map 9 is in row 1, column 1: x = 60 +
        // 30 + 10 = 100 and y = 150 + 45 = 195, and its dot is at (115, 203).
        const int32_t x = 60 + 30 * (map % 8) + 10 * (map / 8);
        const int32_t y = 150 + 45 * (map / 8);
        const std::string spot = std::to_string(2 * map);
        const std::string dot = std::to_string(2 * map + 1);
        text += spot + "X=" + std::to_string(x) + ";\n" + spot + "Y=" + std::to_string(y) + ";\n" + spot + "State=0;\n";
        text += dot + "X=" + std::to_string(x + 15) + ";\n" + dot + "Y=" + std::to_string(y + 8) + ";\n" + dot +
                "State=1;\n";
        // Links map m to its spot point 2m.
        text += "mapID:" + std::to_string(map) + "=" + spot + ";\n";
    }
    for (int32_t theme = 0; theme < 6; ++theme) {
        const std::string t = std::to_string(theme);
        // The six big dots use the runSpot fixtures along y = 420; theme 5, for example, is at x =
        // 80 + 450 = 530.
        text += t + ".BigDotName=runSpot" + t + ";\n" + t + ".BigDotX=" + std::to_string(80 + 90 * theme) + ";\n" + t +
                ".BigDotY=420;\n";
    }
    return text;
}

// Each test gets a fresh temporary folder holding its own copy of the data and a save folder, so
// runs never touch the source tree or each other.
class MenuRunTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const char* source = std::getenv("KZ_SOURCE_DIR");
        // Without KZ_SOURCE_DIR, the assertion fails SetUp and the test body does not run.
        ASSERT_NE(source, nullptr);
        sourceDir = source;
        const fs::path shipped = sourceDir / "data";
        if (!fs::exists(shipped / "res/common/screens/logos/KZLogo.kad"))
            GTEST_SKIP() << "the game's pictures are not built (the data target)";
        data = temp.path() / "data";
        // The whole data tree is copied, so the replacements below change only this test's copy.
        fs::copy(shipped, data, fs::copy_options::recursive);
        // The log from an earlier build is removed, so the tests' "[error@" check reads only this
        // run.
        fs::remove(data / "error.log");
        // Only the path is set here; the folder itself is not made before the game runs.
        prefs = temp.path() / "prefs";
        replaceScreenResources();
    }

    // The test's own pictures, fonts, guide map and map texts in place of
    // the game's.
    void replaceScreenResources()
    {
        std::vector<std::string> replaced;
        for (const FixtureImage& image : FixtureImages())
            replaced.push_back(image.name);
        for (const char* font : FIXTURE_FONTS) {
            replaced.push_back(font);
            replaced.push_back(std::string(font) + "img");
        }
        std::vector<fs::path> stale;
        // Every .kad or .kfn anywhere in the copied data whose stem is a replaced name is removed,
        // so each such name is left only with the copy written under res/runtest. The game's .png
        // files stay.
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            const std::string ext = entry.path().extension().string();
            if ((ext == ".kad" || ext == ".kfn") &&
                std::find(replaced.begin(), replaced.end(), entry.path().stem().string()) != replaced.end())
                stale.push_back(entry.path());
        }
        // Removal waits until the walk is over, so the directory iterator never sees files vanish
        // under it.
        for (const fs::path& path : stale)
            fs::remove(path);
        const fs::path folder = data / "res/runtest";
        for (const FixtureImage& image : FixtureImages())
            WriteFixturePicture(folder, image.name, image.width, image.height, image.frames, image.rgb);
        for (const char* font : FIXTURE_FONTS)
            WriteFixtureFont(folder, font, 0x101010);
        // The fixed guide map and 48 map texts replace the game's, to match the 48 maps laid out
        // by RunGuideMap.
        WriteText(data / "res/const/guideMap.kzc", RunGuideMap());
        std::string details;
        for (int32_t map = 0; map < 48; ++map)
            details += std::to_string(map) + "Name=Test Map " + std::to_string(map) + ";\n" + std::to_string(map) +
                       "Description=A map to test the map choice with.;\n";
        WriteText(data / "res/const/mapDetail.kzc", details);
    }

    // Runs the game with the script; its exit code, or -1.
    int run(const std::string& script, const fs::path& output)
    {
        const fs::path scriptPath = temp.path() / "input.txt";
        WriteText(scriptPath, script);
        // Each run passes --frames 30000; the script's own timeouts are given on its until lines.
        const std::vector<std::string> args{RUNEPLAY_EXE, "--data", data.string(), "--frames", "30000"};
        const pid_t pid =
            SpawnChild(args,
                       {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "RUNEPLAY_PREFS_DIR=" + prefs.string(),
                        "RUNEPLAY_INPUT_SCRIPT=" + scriptPath.string()},
                       {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "RUNEPLAY_"}, output);
        // -1 when the child could not be started.
        if (pid < 0)
            return -1;
        int status = 0;
        // waitpid blocks with no time limit. The result is also -1 when the wait fails or the
        // child ended by a signal rather than by exiting.
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    // The screenshot against its reference: at most 1 pixel in 500 off by
    // more than 8 in a component (the screen passes 16-bit colour), or the
    // share given, per mille, where stars twinkle at random.
    void expectLikeReference(const fs::path& shot, const std::string& reference, int32_t perMille = 2)
    {
        const fs::path referencePath = sourceDir / "tests/runeplay/sdl/reference" / reference;
        // With KZ_UPDATE_REFERENCES=1, the shot overwrites the reference in the source tree and
        // nothing is compared.
        if (const char* update = std::getenv("KZ_UPDATE_REFERENCES"); update && std::string(update) == "1") {
            fs::copy_file(shot, referencePath, fs::copy_options::overwrite_existing);
            return;
        }
        Picture actual, expected;
        // A failed ASSERT leaves this function at once, so the later checks never read an empty
        // picture.
        ASSERT_TRUE(ReadPicture(shot, actual)) << shot;
        ASSERT_TRUE(ReadPicture(referencePath, expected)) << referencePath;
        ASSERT_EQ(actual.width, expected.width);
        ASSERT_EQ(actual.height, expected.height);
        const int32_t differing = CountDiffering(actual, expected, 8);
        // The limit is the pixel count times perMille / 1000, rounded down; for a 640 × 480 shot
        // that is 614 pixels at 2 and 4608 at 15.
        if (differing > actual.width * actual.height * perMille / 1000) {
            // The failing shot is copied outside the test's folder, under the reference's name, so
            // it can be looked at after the run.
            const fs::path kept = fs::temp_directory_path() / ("runeplay-" + reference);
            fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
            ADD_FAILURE() << reference << ": " << differing << " pixels differ; the run's picture is kept as " << kept;
        }
    }

    // sourceDir comes from KZ_SOURCE_DIR, data is the copy the game runs on, and prefs is handed
    // to it as RUNEPLAY_PREFS_DIR.
    fs::path sourceDir;
    TempDir temp;
    fs::path data;
    fs::path prefs;
};

TEST_F(MenuRunTest, ANewPlayerNamesThemselfAndReachesTheMapChoice)
{
    const fs::path menuShot = temp.path() / "main-menu.png";
    const fs::path mapShot = temp.path() / "map-choice.png";
    const std::string script = "until mainmenu 120\n"
                               "until namedialog 10\n"
                               "type Pello\n"
                               "key ENTER\n"
                               "wait 1.5\n"
                               "shot " +
                               menuShot.string() +
                               "\n"
                               "key ENTER        # Adventure, chosen from the start\n"
                               "until story 10   # the first story opens by itself\n"
                               "key ESCAPE\n"
                               "until help 10    # then the first how-to-play pages\n"
                               "key ESCAPE\n"
                               "until mapchoice 20\n"
                               "wait 1.0\n"
                               "shot " +
                               mapShot.string() +
                               "\n"
                               "key ESCAPE       # back to the title\n"
                               "until mainmenu 10\n"
                               "quit\n";
    const fs::path out = temp.path() / "out.txt";
    // On a non-zero exit, or -1, the program's output is shown with the failure.
    ASSERT_EQ(run(script, out), 0) << ReadText(out);
    const std::string log = ReadText(data / "error.log");
    // Any line tagged "[error@" in the game's log fails the test, even when the screens match.
    EXPECT_EQ(log.find("[error@"), std::string::npos) << log;

    expectLikeReference(menuShot, "main-menu.png");
    expectLikeReference(mapShot, "map-choice.png");

    // The new player is saved, selected, on the first map.
    FilePreferencesStore store(prefs);
    // Keys are read with the trailing colon, in the form the store uses.
    const auto list = store.read("/save/profileMgr.kzs:");
    ASSERT_TRUE(list.has_value());
    EXPECT_NE(list->find("0Name=Pello;"), std::string::npos) << *list;
    EXPECT_NE(list->find("SelectName=Pello;"), std::string::npos) << *list;
    // The player's own save file, named after the lower-cased name.
    EXPECT_TRUE(store.read("/save/pello.kzsf:").has_value());
}

TEST_F(MenuRunTest, TheTitleScreensDialogsAndTheFirstPagesLookAsTheirReferences)
{
    // Each screen a moment after it opened, its fade over; the credits and
    // the high scores have stars twinkling at random around their frames
    // (about 1800 pixels at most).
    const std::vector<std::pair<std::string, int32_t>> shots{
        {"options.png", 2}, {"credits.png", 15}, {"high-scores.png", 15}, {"story.png", 2}, {"how-to-play.png", 2}};
    // Builds a script line that saves the screen into the test's folder under that name, which is
    // also the reference's name.
    auto shot = [this](const std::string& name) { return "shot " + (temp.path() / name).string() + "\n"; };
    // The credits are opened from the options screen, so two ESCAPEs lead back to the main menu
    // before the high scores.
    const std::string script = "until mainmenu 120\n"
                               "until namedialog 10\n"
                               "type Pello\n"
                               "key ENTER\n"
                               "wait 1.0\n"
                               "press options\n"
                               "until options 10\n"
                               "wait 1.0\n" +
                               shot("options.png") +
                               "press credits\n"
                               "until credits 10\n"
                               "wait 1.0\n" +
                               shot("credits.png") +
                               "key ESCAPE\n"
                               "wait 1.0\n"
                               "key ESCAPE\n"
                               "until mainmenu 10\n"
                               "press scores\n"
                               "until scores 10\n"
                               "wait 1.0\n" +
                               shot("high-scores.png") +
                               "key ESCAPE\n"
                               "until mainmenu 10\n"
                               "press adventure\n"
                               "until story 10\n"
                               "wait 1.0\n" +
                               shot("story.png") +
                               "key ESCAPE\n"
                               "until help 10\n"
                               "wait 1.0\n" +
                               shot("how-to-play.png") +
                               "key ESCAPE\n"
                               "until mapchoice 20\n"
                               "quit\n";
    const fs::path out = temp.path() / "out.txt";
    ASSERT_EQ(run(script, out), 0) << ReadText(out);
    const std::string log = ReadText(data / "error.log");
    EXPECT_EQ(log.find("[error@"), std::string::npos) << log;
    for (const auto& [name, perMille] : shots) {
        // Labels any failure in the comparison with the screen's name.
        SCOPED_TRACE(name);
        expectLikeReference(temp.path() / name, name, perMille);
    }
}

} // namespace
