/*
 * Turns the back buffer into one 0xRRGGBB word per pixel, row by row, and compares it with a PNG
 * reference kept in the source tree. With KZ_UPDATE_REFERENCE=1 it writes the reference and skips
 * the test instead. Otherwise it counts the pixels where any channel differs by more than
 * TOLERANCE. It fails when that count passes OUTLIERS_PER_MILLE per thousand pixels, and then
 * writes the drawn picture next to the test's files.
 */
#include "tests/runeplay/windows/ScreenReference.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "kzlib/KZSurface.h"
#include "kzlib/jt_screen.h"
#include "platform/backend/ImageImporter.h"
#include "platform/backend/PngEncode.h"

namespace screenref
{

namespace
{

namespace fs = std::filesystem;

fs::path ReferencePath(const std::string& name)
{
    const char* source = std::getenv("KZ_SOURCE_DIR");
    // Without KZ_SOURCE_DIR the current directory is used: "playscreen" resolves to
    // ./tests/runeplay/windows/reference/playscreen.png.
    return fs::path(source ? source : ".") / "tests/runeplay/windows/reference" / (name + ".png");
}

bool ReadReference(const fs::path& path, std::vector<uint32_t>& rgb)
{
    std::ifstream file(path, std::ios::binary);
    // A missing file reads as no bytes.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto importer = ImageImporter::find(bytes.data(), bytes.size());
    // It returns false when no importer matches the bytes or the size isn't WIDTH x HEIGHT.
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
    // Restores the RGBA layout, with full alpha in the low byte, that BackBufferPicture shifted
    // away.
    for (size_t i = 0; i < rgb.size(); ++i)
        words[i] = (rgb[i] << 8) | 0xFF;
    std::vector<uint8_t> png;
    if (!EncodePng(words.data(), WIDTH, HEIGHT, png))
        return false;
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // True only if the stream is still good after the write.
    return static_cast<bool>(file);
}

bool Near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        // Each of the three colour bytes is checked on its own, so a large difference in one
        // channel fails even if the others match.
        if (std::abs(static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF)) > TOLERANCE)
            return false;
    }
    return true;
}

} // namespace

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

void ExpectLikeReference(const std::vector<uint32_t>& shot, const std::string& name, const fs::path& keepIn)
{
    const fs::path reference = ReferencePath(name);
    const char* update = std::getenv("KZ_UPDATE_REFERENCE");
    if (update && std::string(update) == "1") {
        EXPECT_TRUE(WritePicture(reference, shot));
        // GTEST_SKIP returns from this function, so a freshly written reference is not compared
        // against itself.
        GTEST_SKIP() << "reference written to " << reference;
    }
    std::vector<uint32_t> expected;
    ASSERT_TRUE(ReadReference(reference, expected)) << "no reference picture at " << reference;
    ASSERT_EQ(shot.size(), expected.size());
    int32_t outliers = 0, firstX = -1, firstY = -1;
    for (int32_t y = 0; y < HEIGHT; ++y) {
        for (int32_t x = 0; x < WIDTH; ++x) {
            const size_t i = static_cast<size_t>(y) * WIDTH + x;
            // Counting continues past the first mismatch, but only the first one, in row-major
            // order, has its position kept.
            if (!Near(shot[i], expected[i]) && outliers++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    // Integer division sets the limit, so a few differing pixels are tolerated before the test
    // fails.
    if (outliers > WIDTH * HEIGHT * OUTLIERS_PER_MILLE / 1000) {
        const fs::path actual = keepIn / (name + "-actual.png");
        WritePicture(actual, shot);
        ADD_FAILURE() << outliers << " pixels differ from the reference, the first at (" << firstX << ", " << firstY
                      << "); the picture drawn is " << actual;
    }
}

} // namespace screenref
