/*
 * Tests KZSurface's static picture functions (create, blit, fill, clear, image loading and
 * run-length images) against a TestScreen display back end. Pixels read back through lock or
 * SurfacePixel are 32-bit words with red in the top byte and alpha in the bottom byte. clear takes
 * its colour with alpha in the top byte, as the conversions in the blend test show. The fixture
 * keeps a TestScreen alive, and the file tests add a TestFS so that image loading and the
 * run-length functions go through KZFS. One test without the fixture shows that create fails
 * without a display.
 */
#include "kzlib/KZSurface.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "kzlib/KZFS.h"
#include "platform/backend/PngEncode.h"
#include "tests/support/ArchiveImage.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestScreen.h"

namespace
{

// Source pixel (x, y) as a recognisable opaque word.
uint32_t Numbered(int32_t x, int32_t y)
{
    // For example, (3, 2) gives 0x030200FF. The 100 x 50 sources keep x and y within a byte.
    return (static_cast<uint32_t>(x) << 24) | (static_cast<uint32_t>(y) << 16) | 0xFF;
}

void Number(KZSurface& surface)
{
    // ASSERT in a void helper only returns from Number, so the calling test goes on with an
    // unnumbered picture.
    ASSERT_TRUE(KZSurface::lock(&surface));
    for (int32_t y = 0; y < surface.height; ++y)
        for (int32_t x = 0; x < surface.width; ++x)
            surface.pixels[y * (surface.pitch / 4) + x] = Numbered(x, y);
    KZSurface::unlock(&surface);
}

class KZSurfaceTest : public testing::Test
{
  protected:
    // Supplies the display that create needs; KZSurfaceNoScreenTest leaves it out.
    TestScreen screen;
};

TEST_F(KZSurfaceTest, CreateGivesAZeroedPictureAndReplacesWhatTheRecordHeld)
{
    KZSurface s;
    EXPECT_TRUE(s.isEmpty());
    // A fresh picture must come back with every word 0.
    ASSERT_TRUE(KZSurface::create(&s, 5, 3, 1, 0));
    EXPECT_EQ(s.width, 5);
    EXPECT_EQ(s.height, 3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(SurfacePixel(s, x, y), 0u);
    // A second create on the same record replaces the 5 x 3 picture.
    ASSERT_TRUE(KZSurface::create(&s, 2, 2));
    EXPECT_EQ(s.width, 2);
    KZSurface::destroy(&s);
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(s.width, 0);
    EXPECT_FALSE(KZSurface::create(&s, 100000, 2)); // refused by the back end
    EXPECT_TRUE(s.isEmpty());
    // A side of 0 is no picture, not the window's size.
    for (const auto& [w, h] : std::array<std::pair<int32_t, int32_t>, 3>{{{0, 4}, {4, 0}, {-1, 4}}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        ASSERT_TRUE(KZSurface::create(&s, 2, 2));
        // A failed create empties the record it was given, unlike a failed loadImage further down.
        EXPECT_FALSE(KZSurface::create(&s, w, h));
        EXPECT_TRUE(s.isEmpty());
        EXPECT_EQ(s.width, 0);
    }
    EXPECT_FALSE(KZSurface::create(nullptr, 2, 2));
}

TEST(KZSurfaceNoScreenTest, CreateWithoutADisplayFails)
{
    ReportCapture reports;
    KZSurface s;
    EXPECT_FALSE(KZSurface::create(&s, 4, 4));
    EXPECT_TRUE(s.isEmpty());
    // The failure is reported, and ReportCapture catches the text.
    EXPECT_TRUE(reports.contains("No display"));
}

// KZRect is read as left, top, right, bottom, with right and bottom exclusive, as the inside test
// in the blit loop uses it.
struct ClipCase {
    const char* name;
    int32_t x, y;
    bool hasSource;
    KZRect source;
    bool hasClip;
    KZRect clip;
    // Where the first drawn source pixel lands and what is drawn.
    KZRect drawn;
    int32_t firstSourceX, firstSourceY;
};

TEST_F(KZSurfaceTest, BlitClipsAndShiftsWithoutScaling)
{
    // Worked cases: the 100 x 50 source drawn at x = -10 loses its first 10 columns, so columns 0
    // to 90 show source column 10 onward. A source rectangle starting at (-4, -2) skips the part
    // outside the source and moves the drawing by the same 4 and 2. A rectangle from 90 to 130
    // shrinks to the 10 columns the source has. Drawn at y = 478, only 2 rows fit.
    const std::array<ClipCase, 7> cases{{
        {"left of the destination", -10, 20, false, {}, false, {}, {0, 20, 90, 70}, 10, 0},
        {"clip rectangle cuts the bottom right",
         300,
         230,
         false,
         {},
         true,
         {0, 0, 320, 240},
         {300, 230, 320, 240},
         0,
         0},
        {"source rectangle", 5, 6, true, {10, 20, 30, 25}, false, {}, {5, 6, 25, 11}, 10, 20},
        {"source rectangle past the source's left and top",
         0,
         0,
         true,
         {-4, -2, 10, 10},
         false,
         {},
         {4, 2, 14, 12},
         0,
         0},
        {"source rectangle past the source's right", 0, 0, true, {90, 0, 130, 5}, false, {}, {0, 0, 10, 5}, 90, 0},
        {"clip inside the picture", 0, 0, false, {}, true, {40, 10, 60, 20}, {40, 10, 60, 20}, 40, 10},
        {"below the destination", 0, 478, false, {}, false, {}, {0, 478, 100, 480}, 0, 0},
    }};
    KZSurface source;
    ASSERT_TRUE(KZSurface::create(&source, 100, 50));
    Number(source);
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        KZSurface dest;
        // A new zeroed destination for each case makes any nonzero word outside the drawn area an
        // error.
        ASSERT_TRUE(KZSurface::create(&dest, 640, 480));
        KZSurface::blit(&dest, &source, c.x, c.y, c.hasSource ? &c.source : nullptr, c.hasClip ? &c.clip : nullptr,
                        KZBLIT_COPY, 255);
        ASSERT_TRUE(KZSurface::lock(&dest));
        int wrong = 0;
        for (int32_t y = 0; y < 480; ++y)
            for (int32_t x = 0; x < 640; ++x) {
                const bool inside = x >= c.drawn.left && x < c.drawn.right && y >= c.drawn.top && y < c.drawn.bottom;
                const uint32_t expected =
                    inside ? Numbered(c.firstSourceX + x - c.drawn.left, c.firstSourceY + y - c.drawn.top) : 0;
                // Counting mismatches gives one failure per case instead of one per pixel.
                wrong += dest.pixels[y * 640 + x] != expected;
            }
        KZSurface::unlock(&dest);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(KZSurfaceTest, BlitDrawsNothingOutsideOrInAnUnknownMode)
{
    KZSurface source, dest;
    ASSERT_TRUE(KZSurface::create(&source, 10, 10));
    ASSERT_TRUE(KZSurface::create(&dest, 20, 20));
    Number(source);
    const KZRect clip{0, 0, 10, 10};
    // Drawn at x = 10, the 10-wide source lies wholly to the right of a clip that ends at 10.
    KZSurface::blit(&dest, &source, 10, 0, nullptr, &clip, KZBLIT_COPY, 255); // only touches the clip
    KZSurface::blit(&dest, &source, 0, 0, nullptr, nullptr, 3, 255);
    // Drawn at x = -10, the 10-wide source ends at column 0.
    KZSurface::blit(&dest, &source, -10, 0, nullptr, nullptr, KZBLIT_COPY, 255);
    KZSurface empty;
    // An empty source and an empty destination both draw nothing.
    KZSurface::blit(&dest, &empty, 0, 0, nullptr, nullptr, KZBLIT_COPY, 255);
    KZSurface::blit(&empty, &source, 0, 0, nullptr, nullptr, KZBLIT_COPY, 255);
    ASSERT_TRUE(KZSurface::lock(&dest));
    EXPECT_TRUE(std::all_of(dest.pixels, dest.pixels + 400, [](uint32_t w) { return w == 0; }));
    KZSurface::unlock(&dest);
}

TEST_F(KZSurfaceTest, BlendModesOnImagesAndOnTheBackBuffer)
{
    struct Case {
        const char* name;
        bool ontoBackBuffer;
        int32_t mode;
        int32_t alpha;
        uint32_t dest;
        uint32_t source;
        uint32_t expected;
    };
    // Worked numbers: alpha 0x80 red over opaque blue gives 0xFF * 128/255 ≈ 0x80 red and 0x7F
    // blue, with an opaque result. Additive onto an image sums the alphas 0x80 + 0x80 and caps
    // them at 0xFF. On the back buffer, opacity 51 draws opaque black over white as 255 * (1 -
    // 51/255) = 0xCC. Copy onto the back buffer stays opaque even from an alpha-0 source.
    const std::array<Case, 10> cases{{
        {"image, copy replaces", false, KZBLIT_COPY, 255, 0x0000FFFF, 0xFF000080, 0xFF000080},
        {"image, alpha blends to opaque", false, KZBLIT_ALPHA, 255, 0x0000FFFF, 0xFF000080, 0x80007FFF},
        // Onto an image the opacity is not applied, in whole or in part.
        {"image, alpha ignores the opacity", false, KZBLIT_ALPHA, 0, 0x0000FFFF, 0xFF0000FF, 0xFF0000FF},
        {"image, alpha ignores half opacity", false, KZBLIT_ALPHA, 128, 0x0000FFFF, 0xFF000080, 0x80007FFF},
        {"image, opaque source stays exact", false, KZBLIT_ALPHA, 255, 0x00000000, 0xFFFFFFFF, 0xFFFFFFFF},
        {"image, additive keeps transparency", false, KZBLIT_ADDITIVE, 255, 0x00000000, 0x00000000, 0x00000000},
        {"image, additive sums alphas", false, KZBLIT_ADDITIVE, 255, 0x00000080, 0xFF000080, 0x800000FF},
        {"back buffer, copy replaces", true, KZBLIT_COPY, 255, 0x0000FFFF, 0xFF000000, 0xFF0000FF},
        {"back buffer, opacity scales", true, KZBLIT_ALPHA, 51, 0xFFFFFFFF, 0x000000FF, 0xCCCCCCFF},
        {"back buffer, additive blends", true, KZBLIT_ADDITIVE, 255, 0x000000FF, 0xFF000080, 0x800000FF},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KZSurface source, image;
        ASSERT_TRUE(KZSurface::create(&source, 1, 1));
        ASSERT_TRUE(KZSurface::lock(&source));
        source.pixels[0] = c.source;
        KZSurface::unlock(&source);
        KZSurface* dest = c.ontoBackBuffer ? KZScreen::getBackBuffer() : &image;
        if (c.ontoBackBuffer) {
            const KZRect one{7, 9, 8, 10};
            // Moves the word to alpha-first order, forces it opaque and clears only the pixel at
            // (7, 9).
            KZSurface::clear(dest, (c.dest >> 8) | 0xFF000000u, &one);
        } else {
            ASSERT_TRUE(KZSurface::create(&image, 1, 1));
            // Rotates the bottom alpha byte to the top, so 0x0000FFFF becomes 0xFF0000FF.
            KZSurface::clear(&image, (c.dest >> 8) | (c.dest << 24), nullptr);
        }
        const int32_t x = c.ontoBackBuffer ? 7 : 0;
        const int32_t y = c.ontoBackBuffer ? 9 : 0;
        KZSurface::blit(dest, &source, x, y, nullptr, nullptr, c.mode, c.alpha);
        const uint32_t got = c.ontoBackBuffer ? TestScreen::drawn(7, 9) : SurfacePixel(image, 0, 0);
        EXPECT_EQ(got, c.expected) << std::hex << got;
    }
}

TEST_F(KZSurfaceTest, BlitWithOpacityShiftsTheSourceWhenClipped)
{
    KZSurface source, dest;
    ASSERT_TRUE(KZSurface::create(&source, 8, 1));
    ASSERT_TRUE(KZSurface::create(&dest, 8, 1));
    Number(source);
    const KZRect clip{3, 0, 6, 1};
    // Drawn at x = 1, destination column n shows source column n - 1. The clip from 3 to 6 leaves
    // columns 2 and 6 untouched.
    EXPECT_TRUE(KZSurface::blitWithOpacity(&dest, &source, 255, 1, 0, nullptr, &clip));
    EXPECT_EQ(SurfacePixel(dest, 2, 0), 0u);
    EXPECT_EQ(SurfacePixel(dest, 3, 0), Numbered(2, 0));
    EXPECT_EQ(SurfacePixel(dest, 5, 0), Numbered(4, 0));
    EXPECT_EQ(SurfacePixel(dest, 6, 0), 0u);

    // Half opacity of white over black, opaque result.
    KZSurface::clear(&source, 0xFFFFFFFF, nullptr);
    KZSurface::clear(&dest, 0xFF000000, nullptr);
    EXPECT_TRUE(KZSurface::blitWithOpacity(&dest, &source, 128, 0, 0, nullptr, nullptr));
    // Each channel becomes 255 * 128/255 ≈ 0x80 and alpha stays 0xFF.
    EXPECT_EQ(SurfacePixel(dest, 0, 0), 0x808080FFu);
}

TEST_F(KZSurfaceTest, FillRectConvertsTheEngineColour)
{
    KZSurface s;
    ASSERT_TRUE(KZSurface::create(&s, 4, 4));
    // The expected words show the engine colour expanding as 5, 6 and 5 bits shifted up: 0xFFFF
    // gives 0xF8 for red and blue and 0xFC for green, with opacity 255 as alpha 0xFF.
    KZSurface::fillRect(&s, 0xFFFF, nullptr, 255);
    EXPECT_EQ(SurfacePixel(s, 3, 3), 0xF8FCF8FFu);
    const KZRect part{1, 1, 3, 4};
    KZSurface::fillRect(&s, 0x0000, &part, 255); // opaque black stays opaque black
    EXPECT_EQ(SurfacePixel(s, 1, 1), 0x000000FFu);
    EXPECT_EQ(SurfacePixel(s, 2, 3), 0x000000FFu);
    EXPECT_EQ(SurfacePixel(s, 3, 1), 0xF8FCF8FFu);
    EXPECT_EQ(SurfacePixel(s, 1, 0), 0xF8FCF8FFu);
    // On an image, opacity 0 becomes alpha 0 and the colour is kept.
    KZSurface::fillRect(&s, 0xF800, &part, 0); // see-through red
    EXPECT_EQ(SurfacePixel(s, 1, 1), 0xF8000000u);
    KZSurface::clear(&s, 0, nullptr);
    EXPECT_EQ(SurfacePixel(s, 3, 3), 0u);

    // 0x001F lands as 0xF8 in the blue byte.
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0x001F, nullptr, 255);
    EXPECT_EQ(TestScreen::drawn(639, 479), 0x0000F8FFu);
    const KZRect corner{0, 0, 2, 2};
    KZSurface::fillRect(KZScreen::getBackBuffer(), 0xF800, &corner, 0); // alpha 0 counts as opaque there
    EXPECT_EQ(TestScreen::drawn(1, 1), 0xF80000FFu);
    EXPECT_EQ(TestScreen::drawn(2, 2), 0x0000F8FFu);
}

TEST_F(KZSurfaceTest, CreateFromPlanes)
{
    // The colour plane holds three bytes per pixel and the alpha plane one. Pixel 0 is 10, 20, 30
    // with alpha 0, giving 0x0A141E00.
    const std::array<uint8_t, 6> colour{10, 20, 30, 40, 50, 60};
    const std::array<uint8_t, 2> alpha{0, 200};
    KZSurface s;
    ASSERT_TRUE(KZSurface::createFromPlanes(&s, KZImagePlanes{colour.data(), alpha.data(), 2, 1}));
    EXPECT_EQ(SurfacePixel(s, 0, 0), 0x0A141E00u);
    EXPECT_EQ(SurfacePixel(s, 1, 0), 0x28323CC8u);
    // Without an alpha plane the pixels are opaque. At 1 x 2, the second colour triple 40, 50, 60
    // lands at (0, 1).
    ASSERT_TRUE(KZSurface::createFromPlanes(&s, KZImagePlanes{colour.data(), nullptr, 1, 2}));
    EXPECT_EQ(SurfacePixel(s, 0, 1), 0x28323CFFu);
    // A missing colour plane is refused.
    EXPECT_FALSE(KZSurface::createFromPlanes(&s, KZImagePlanes{nullptr, nullptr, 1, 1}));
}

class KZSurfaceFileTest : public KZSurfaceTest
{
  protected:
    // ASSERT here only ends the helper. The PNG goes into the test directory under a name without
    // the leading slash.
    void writePng(const std::string& name, const std::vector<uint32_t>& pixels, int32_t width, int32_t height)
    {
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodePng(pixels.data(), width, height, png));
        files.dir().write(name, std::string(png.begin(), png.end()));
    }

    TestFS files;
};

TEST_F(KZSurfaceFileTest, LoadImageReadsThePictureThroughTheFileSystem)
{
    writePng("res/pic.png", {0xFF000080, 0x00FF00FF, 0x0000FF00, 0x11223344, 0xFFFFFFFF, 0x000000FF}, 3, 2);
    KZSurface s;
    // Written as "res/pic.png" in the directory, the file is read through KZFS as "/res/pic.png".
    ASSERT_TRUE(KZSurface::loadImage(&s, "/res/pic.png"));
    EXPECT_EQ(s.width, 3);
    EXPECT_EQ(s.height, 2);
    EXPECT_EQ(SurfacePixel(s, 0, 0), 0xFF000080u);
    EXPECT_EQ(SurfacePixel(s, 2, 0), 0x0000FF00u);
    EXPECT_EQ(SurfacePixel(s, 0, 1), 0x11223344u);
    EXPECT_EQ(SurfacePixel(s, 2, 1), 0x000000FFu);
}

TEST_F(KZSurfaceFileTest, LoadImageReadsPicturesInsideAnArchive)
{
    const std::vector<uint32_t> pixels{0x102030FF, 0x40506070};
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(pixels.data(), 2, 1, png));
    ArchiveImage archive;
    archive.addFolder("/");
    archive.addFolder("/packed/");
    archive.addFile("/packed/pic.png", std::string(png.begin(), png.end()));
    files.dir().write("game.kpk", archive.bytes());
    // Mounting the archive at the root makes "/packed/pic.png" resolve inside it.
    ASSERT_TRUE(files.fs().mountArchive("/", "/game.kpk"));
    KZSurface s;
    ASSERT_TRUE(KZSurface::loadImage(&s, "/packed/pic.png"));
    EXPECT_EQ(s.width, 2);
    EXPECT_EQ(SurfacePixel(s, 1, 0), 0x40506070u);
}

TEST_F(KZSurfaceFileTest, LoadImageFailuresLeaveTheRecordAsItWas)
{
    files.dir().write("res/text.png", "not a picture at all");
    writePng("res/big.png", std::vector<uint32_t>(4, 0xFFFFFFFF), 2, 2);
    KZSurface s;
    ASSERT_TRUE(KZSurface::create(&s, 7, 7));
    // Keeps the back-end surface so the checks can see that a failed load neither replaces it nor
    // changes the size.
    macDirectDrawSurface* held = s.surface.get();
    // The cases are a missing file, bytes that are not a picture, a picture that was written but
    // is named without the leading slash, and an empty path.
    for (const char* path : {"/res/missing.png", "/res/text.png", "res/big.png", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(KZSurface::loadImage(&s, path));
        EXPECT_EQ(s.surface.get(), held);
        EXPECT_EQ(s.width, 7);
    }
}

TEST_F(KZSurfaceFileTest, AnImageThatStaysAbsentLeavesOneLineNamingItsFile)
{
    std::vector<uint8_t> png;
    // Halving a 64 x 64 encoding cuts the picture data short. Writing a file inside "folder.png"
    // makes that path a folder.
    ASSERT_TRUE(EncodePng(std::vector<uint32_t>(64 * 64, 0x336699FF).data(), 64, 64, png));
    files.dir().write("res/half.png",
                      std::string(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)));
    files.dir().write("res/folder.png/inside.txt", "x");
    struct Case {
        const char* path;
        const char* why;
    };
    const std::array<Case, 3> cases{{
        {"/res/gone.png", "missing"},
        {"/res/folder.png", "a folder"},
        {"/res/half.png", "damaged or cut short"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The log may not exist before the first case. Only text added by this case is checked.
        const std::string before = files.dir().exists("error.log") ? files.dir().read("error.log") : "";
        KZSurface s;
        EXPECT_FALSE(KZSurface::loadImage(&s, c.path));
        const std::string added = files.dir().read("error.log").substr(before.size());
        EXPECT_EQ(added.find("[warning@KZSurface.cpp:"), 0u) << added;
        EXPECT_NE(added.find(std::string("(") + c.why + "): " + c.path + "\n"), std::string::npos) << added;
        // Exactly one new line per failed load.
        EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1);
    }
}

TEST_F(KZSurfaceFileTest, RunLengthImageRoundTrip)
{
    // Row 0: transparent, opaque, opaque, half, transparent; row 1: one opaque.
    const std::array<uint16_t, 10> colour{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::array<uint8_t, 10> alpha{0, 255, 255, 128, 0, 255, 0, 0, 0, 0};
    KZRunLengthImage image;
    // A null rectangle means the whole 5 x 2 image.
    ASSERT_TRUE(KZSurface::buildRunLengthImage(&image, KZImage16{colour.data(), alpha.data(), 5, 2}, nullptr));
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 2);
    const std::vector<uint8_t> row0{0, 0, 0, 1,   0, 0, 0, 2, 0, 2, 0, 3, 0, 0, 0, 1,
                                    0, 4, 0, 128, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<uint8_t> row1{0, 0, 0, 0, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> expected = row0;
    expected.insert(expected.end(), row1.begin(), row1.end());
    EXPECT_EQ(image.data, expected);
    // rowOffsets holds each row's starting byte in data, so row 1 starts right after row 0's 32
    // bytes.
    EXPECT_EQ(image.rowOffsets, (std::vector<uint32_t>{0, static_cast<uint32_t>(row0.size())}));

    KZFS& fs = files.fs();
    // The written file is closed before the same path is opened for reading.
    KZFSFile* out = fs.create("/image.rle", false);
    ASSERT_TRUE(out);
    ASSERT_TRUE(KZSurface::saveRunLengthImage(image, out));
    fs.close(out);
    KZFSFile* in = fs.open("/image.rle", false);
    ASSERT_TRUE(in);
    KZRunLengthImage loaded;
    ASSERT_TRUE(KZSurface::loadRunLengthImage(&loaded, in));
    fs.close(in);
    EXPECT_EQ(loaded.data, image.data);
    EXPECT_EQ(loaded.rowOffsets, image.rowOffsets);
    EXPECT_EQ(loaded.width, 5);

    KZImage16 noAlpha{colour.data(), nullptr, 5, 2};
    const KZRect part{1, 1, 3, 2};
    // The rectangle covers columns 1 and 2 of row 1, so only colours 7 and 8 are taken, and with
    // no alpha plane both are treated as opaque.
    ASSERT_TRUE(KZSurface::buildRunLengthImage(&image, noAlpha, &part));
    EXPECT_EQ(image.data, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 2, 0, 7, 0, 8, 0, 0, 0, 0}));
    KZSurface::freeRunLengthImage(&image);
    // Freeing empties the data and zeroes the size.
    EXPECT_TRUE(image.data.empty());
    EXPECT_EQ(image.height, 0);
}

TEST_F(KZSurfaceFileTest, DamagedRunLengthFilesAreRefused)
{
    // Appends v big-endian, so 1 becomes 00 00 00 01.
    auto u32 = [](std::string& s, uint32_t v) {
        for (int i = 3; i >= 0; --i)
            s.push_back(static_cast<char>(v >> (8 * i)));
    };
    // A sound file: 1 x 1, one opaque pixel.
    std::string good;
    // good is six words, four literal bytes and a final word. The damaged cases below edit it by
    // byte index.
    u32(good, 1);
    u32(good, 1);
    u32(good, 0);
    u32(good, 16);
    u32(good, 0);
    u32(good, 1);
    good += std::string("\x00\x05\x00\x00", 4);
    u32(good, 0);
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
    };
    std::string hugeSide;
    u32(hugeSide, 100000);
    u32(hugeSide, 1);
    std::string badOffset = good;
    // Index 11 is the lowest byte of the third word, which turns 0 into 40.
    badOffset[11] = 40;
    // Keeps the first three words and makes the fourth 0xFFFFFFF0, with nothing after it.
    std::string hugeData = good.substr(0, 12);
    u32(hugeData, 0xFFFFFFF0u);
    std::string runTooLong = good;
    // Index 23 is the lowest byte of the sixth word.
    runTooLong[23] = 2; // two opaque pixels in a one-pixel row
    const std::array<Case, 6> cases{{
        {"sound", good, true},
        {"truncated", good.substr(0, good.size() - 3), false},
        {"side too large", hugeSide, false},
        {"row offset past the data", badOffset, false},
        {"data size too large", hugeData, false},
        {"runs longer than the row", runTooLong, false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.dir().write("bad.rle", c.bytes);
        KZFSFile* in = files.fs().open("/bad.rle", false);
        ASSERT_TRUE(in);
        KZRunLengthImage image;
        EXPECT_EQ(KZSurface::loadRunLengthImage(&image, in), c.loads);
        files.fs().close(in);
        if (!c.loads) {
            // A refused file leaves the image with height 0.
            EXPECT_EQ(image.height, 0);
        }
    }
}

} // namespace
