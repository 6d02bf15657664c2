// The play screen as the player sees it after placing a word, drawn into the
// in-memory screen and compared with a reference picture. With
// KZ_UPDATE_REFERENCE=1 in the environment the test writes the reference
// instead (look at it before committing it).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZSurface.h"
#include "kzlib/jt_screen.h"
#include "platform/backend/ImageImporter.h"
#include "platform/backend/PngEncode.h"
#include "runeplay/windows/WMapWin.h"
#include "runeplay/world/SGroundTypeData.h"
#include "tests/runeplay/windows/PlayScreenFixture.h"
#include "tests/support/SpriteFixtures.h"

namespace
{

namespace fs = std::filesystem;
using namespace playtest;

constexpr int32_t WIDTH = 640;
constexpr int32_t HEIGHT = 480;
// Per colour component: the 16-bit screen rounds, blends may differ by a step.
constexpr int32_t TOLERANCE = 8;
// Share of the pixels allowed beyond the tolerance, per mille.
constexpr int32_t OUTLIERS_PER_MILLE = 2;

fs::path ReferencePath()
{
    const char* source = std::getenv("KZ_SOURCE_DIR");
    return fs::path(source ? source : ".") / "tests/runeplay/windows/reference/playscreen.png";
}

// The back buffer as 0xRRGGBB words, top row first.
std::vector<uint32_t> BackBufferPicture()
{
    std::vector<uint32_t> rgb(static_cast<size_t>(WIDTH) * HEIGHT);
    KZSurface* back = KZScreen::getBackBuffer();
    EXPECT_TRUE(KZSurface::lock(back));
    for (int32_t y = 0; y < HEIGHT; ++y)
        for (int32_t x = 0; x < WIDTH; ++x)
            rgb[static_cast<size_t>(y) * WIDTH + x] = back->pixels[y * (back->pitch / 4) + x] >> 8;
    KZSurface::unlock(back);
    return rgb;
}

bool ReadReference(const fs::path& path, std::vector<uint32_t>& rgb)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto importer = ImageImporter::find(bytes.data(), bytes.size());
    if (!importer || importer->width() != WIDTH || importer->height() != HEIGHT)
        return false;
    std::vector<uint32_t> argb(static_cast<size_t>(WIDTH) * HEIGHT);
    if (!importer->draw(DrawingPort{argb.data(), WIDTH, HEIGHT, WIDTH * 4}))
        return false;
    rgb.resize(argb.size());
    for (size_t i = 0; i < argb.size(); ++i)
        rgb[i] = argb[i] & 0xFFFFFF;
    return true;
}

bool WritePicture(const fs::path& path, const std::vector<uint32_t>& rgb)
{
    std::vector<uint32_t> words(rgb.size());
    for (size_t i = 0; i < rgb.size(); ++i)
        words[i] = (rgb[i] << 8) | 0xFF;
    std::vector<uint8_t> png;
    if (!EncodePng(words.data(), WIDTH, HEIGHT, png))
        return false;
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file);
}

bool Near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int32_t ca = static_cast<int32_t>((a >> shift) & 0xFF);
        const int32_t cb = static_cast<int32_t>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > TOLERANCE)
            return false;
    }
    return true;
}

class PlayScreenPictureTest : public PlayScreenTest
{
  protected:
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        // Island ground in green, the gates in red and blue.
        WriteAnim(files.dir(), "res/ground/groundPage0", 78, 234, "",
                  [](int32_t, int32_t) { return SolidPixel(0x00A000); });
        std::string index = "idCount=6;\n";
        for (int page = 0; page < 6; ++page)
            index += std::to_string(page) + ".image=groundPage0;\n";
        files.dir().write("res/types/groundTypeIndex.kzd", index);
        ground = std::make_unique<SGroundTypeData>();
        state.groundTypeData = ground.get();
        WriteAnim(files.dir(), "res/anim/beginGate", 52, 44, "", [](int32_t, int32_t) { return SolidPixel(0xF80000); });
        WriteAnim(files.dir(), "res/anim/endGate", 52, 44, "", [](int32_t, int32_t) { return SolidPixel(0x0000F8); });

        KZAnimDataMgr* anims = KZAnimDataMgr::getInstance();
        KZFontMgr* fonts = KZFontMgr::getInstance();
        look.wordBarTileEmpty = anims->getByName("wordBarTileEmpty");
        look.greenTileEmpty = anims->getByName("greenTileEmpty");
        look.magicTileEmpty = anims->getByName("magicTileEmpty");
        look.magicTileStar = anims->getByName("magicTileStar");
        look.tileGreenMagicTile = anims->getByName("tileGreenMagicTile");
        look.txtRack = fonts->getByName("txtRack");
        look.txtGreen = fonts->getByName("txtGreen");
        look.txtMagicTile = fonts->getByName("txtMagicTile");
        look.txtMagicTile02 = fonts->getByName("txtMagicTile02");
        state.tileLook = &look;
    }
    void TearDown() override
    {
        KZWindowSystem::destroyInstance();
        state.tileLook = nullptr;
        state.groundTypeData = nullptr;
        ground.reset();
        PlayScreenTest::TearDown();
    }

    std::unique_ptr<SGroundTypeData> ground;
    STileLook look;
};

TEST_F(PlayScreenPictureTest, AfterPlacingAWordTheScreenLooksAsItsReference)
{
    openScreen(GAME_MODE_ADVENTURE, "SBTAE");
    layWord("BATS", 4, 2);
    ASSERT_TRUE(play().wordTable->canSubmit());
    // As normal play shows it.
    screen_->showCursor();
    screen_->setCursor(7, 2, 1);
    screen_->updateCursorTarget();
    moveTo(600, 300);
    frame(0.01f);

    const KZRect whole{0, 0, WIDTH, HEIGHT};
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
    ws().draw(KZScreen::getBackBuffer(), &whole);
    const std::vector<uint32_t> shot = BackBufferPicture();

    // What the player must see, whatever the reference: the placed word in
    // the green looks of a word that can be submitted, over the water
    // between the islands.
    const uint32_t green = shot[static_cast<size_t>(CellY(2)) * WIDTH + CellX(4) - 8];
    EXPECT_EQ(green, 0x00C000u);
    EXPECT_EQ(shot[static_cast<size_t>(CellY(2)) * WIDTH + CellX(1)], 0x00A000u) << "island ground";

    const fs::path reference = ReferencePath();
    const char* update = std::getenv("KZ_UPDATE_REFERENCE");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(WritePicture(reference, shot));
        GTEST_SKIP() << "reference written to " << reference;
    }
    std::vector<uint32_t> expected;
    ASSERT_TRUE(ReadReference(reference, expected)) << "no reference picture at " << reference;
    int32_t outliers = 0;
    int32_t firstX = -1, firstY = -1;
    for (int32_t y = 0; y < HEIGHT; ++y) {
        for (int32_t x = 0; x < WIDTH; ++x) {
            const size_t i = static_cast<size_t>(y) * WIDTH + x;
            if (!Near(shot[i], expected[i])) {
                if (outliers++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
    }
    if (outliers > WIDTH * HEIGHT * OUTLIERS_PER_MILLE / 1000) {
        const fs::path actual = files.dir().path() / "playscreen-actual.png";
        WritePicture(actual, shot);
        ADD_FAILURE() << outliers << " pixels differ from the reference, the first at (" << firstX << ", " << firstY
                      << "); the picture drawn is " << actual;
    }
}

} // namespace
