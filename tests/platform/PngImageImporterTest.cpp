#include "platform/backend/PngImageImporter.h"

#include <gtest/gtest.h>
#include <vector>

#include "platform/backend/PngEncode.h"

namespace
{

uint32_t Crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// IHDR's width sits at bytes 16..19, the chunk's CRC at 29..32.
void SetWidth(std::vector<uint8_t>& png, uint32_t width)
{
    for (int i = 0; i < 4; ++i)
        png[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
    const uint32_t crc = Crc32(&png[12], 17);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
}

std::vector<uint8_t> Encoded(const std::vector<uint32_t>& pixels, int32_t width, int32_t height)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(EncodePng(pixels.data(), width, height, bytes));
    return bytes;
}

TEST(PngImageImporterTest, ColoursAndAlphaArriveInTheDrawingPort)
{
    const std::vector<uint32_t> pixels{0xFF0000FF, 0x00FF0080, 0x0000FF00, 0x12345678, 0xFFFFFFFF, 0x00000000};
    const std::vector<uint8_t> png = Encoded(pixels, 3, 2);
    auto importer = ImageImporter::find(png.data(), png.size());
    ASSERT_TRUE(importer);
    EXPECT_EQ(importer->width(), 3);
    EXPECT_EQ(importer->height(), 2);
    // A port wider than the picture: rows must land at the port's pitch.
    std::vector<uint32_t> port(4 * 2, 0xDEADBEEF);
    ASSERT_TRUE(importer->draw(DrawingPort{port.data(), 4, 2, 16}));
    const std::vector<uint32_t> expected{0xFFFF0000, 0x8000FF00, 0x000000FF, 0xDEADBEEF,
                                         0x78123456, 0xFFFFFFFF, 0x00000000, 0xDEADBEEF};
    EXPECT_EQ(port, expected);
}

TEST(PngImageImporterTest, RefusesWhatIsNotAPictureItCanRead)
{
    const std::vector<uint8_t> text{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '!'};
    EXPECT_FALSE(ImageImporter::find(text.data(), text.size()));
    EXPECT_FALSE(ImageImporter::find(nullptr, 0));

    std::vector<uint8_t> png = Encoded(std::vector<uint32_t>(64 * 64, 0x808080FF), 64, 64);
    // Cut in the middle of the picture data: the header reads, drawing fails.
    std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    auto importer = ImageImporter::find(cut.data(), cut.size());
    ASSERT_TRUE(importer);
    std::vector<uint32_t> port(64 * 64);
    EXPECT_FALSE(importer->draw(DrawingPort{port.data(), 64, 64, 256}));
    // A port smaller than the picture is refused.
    importer = ImageImporter::find(png.data(), png.size());
    ASSERT_TRUE(importer);
    std::vector<uint32_t> small(32 * 32);
    EXPECT_FALSE(importer->draw(DrawingPort{small.data(), 32, 32, 128}));

    // A header claiming a picture too large is refused before decoding.
    EXPECT_TRUE(ImageImporter::find(png.data(), png.size()));
    SetWidth(png, 65536);
    EXPECT_FALSE(ImageImporter::find(png.data(), png.size()));
    SetWidth(png, 100);
    EXPECT_TRUE(ImageImporter::find(png.data(), png.size())); // the header itself is sound
}

} // namespace
