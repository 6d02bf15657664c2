/*
 * Tests in-memory Ogg decoding. Data that is not a complete stream is refused at open and then
 * yields no bytes. A tone made by the test helpers decodes to exactly the bytes of its 16-bit
 * samples, with channel count and rate reported and neither failure nor truncation flagged.
 */
#include "kzlib/KZOggStream.h"

#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/SoundFixtures.h"

namespace
{

TEST(KZOggStreamTest, MemoryWithoutAStreamIsRefused)
{
    // Read from an empty file, the source must not copy from its missing data.
    const std::array<std::vector<uint8_t>, 3> cases = {std::vector<uint8_t>{}, std::vector<uint8_t>{'O', 'g', 'g', 'S'},
                                                       std::vector<uint8_t>(200, 0x5A)};
    // The cases are empty input, only the four capture bytes of a page header, and filler with no
    // page header at all.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        KZOggStream stream;
        EXPECT_FALSE(stream.openMemory(cases[i]));
        uint8_t block[64];
        EXPECT_EQ(stream.read(block, sizeof block), 0u);
    }
}

TEST(KZOggStreamTest, AToneInMemoryDecodesWhole)
{
    const std::vector<int16_t> tone = MakeTone(22050, 1, 2205, 440.0, 8000);
    const std::string ogg = EncodeOgg(tone, 1, 22050);
    KZOggStream stream;
    ASSERT_TRUE(stream.openMemory(std::vector<uint8_t>(ogg.begin(), ogg.end())));
    EXPECT_EQ(stream.channels(), 1);
    EXPECT_EQ(stream.rate(), 22050u);
    std::vector<uint8_t> pcm(8192);
    size_t total = 0;
    // read returns 0 at the end of the stream, which ends the loop; the total is then compared
    // with two bytes per sample.
    while (size_t got = stream.read(pcm.data(), pcm.size()))
        total += got;
    EXPECT_EQ(total, tone.size() * sizeof(int16_t));
    EXPECT_FALSE(stream.failed());
    EXPECT_FALSE(stream.truncated());
}

} // namespace
