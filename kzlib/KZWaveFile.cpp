/*
 * Recognises a RIFF WAVE file and pulls out its PCM format and samples. ReadWaveFile walks the
 * chunks from byte 12. It requires an acceptable "fmt " chunk before the first "data" chunk, and
 * it returns at that data chunk. The samples are cut to whole blocks, and 16-bit samples are
 * turned into the host's byte order.
 */
#include "kzlib/KZWaveFile.h"

#include <bit>
#include <cstring>

namespace
{
uint32_t Le32(const uint8_t* p)
{
    // The top byte is widened first, because a byte of 0x80 or more promoted to int and shifted by
    // 24 would overflow.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
} // namespace

bool IsWaveFile(const std::vector<uint8_t>& bytes)
{
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

bool ReadWaveFile(const std::vector<uint8_t>& bytes, WaveFormat& format, std::vector<uint8_t>& samples)
{
    if (!IsWaveFile(bytes)) {
        return false;
    }
    bool haveFormat = false;
    WaveFormat found;
    size_t at = 12;
    // Stops when fewer than 8 header bytes remain. The first test keeps the subtraction from
    // wrapping after an odd-length pad step past the end.
    while (at < bytes.size() && bytes.size() - at >= 8) {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t length = Le32(chunk + 4);
        const size_t body = at + 8;
        // A chunk that claims more bytes than remain fails the whole file.
        if (length > bytes.size() - body) {
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) {
                return false;
            }
            const uint8_t* f = bytes.data() + body;
            found.formatTag = Le16(f);
            found.channels = Le16(f + 2);
            found.samplesPerSec = Le32(f + 4);
            found.avgBytesPerSec = Le32(f + 8);
            found.blockAlign = Le16(f + 12);
            found.bitsPerSample = Le16(f + 14);
            if (found.formatTag != WAVE_FORMAT_PCM || (found.bitsPerSample != 8 && found.bitsPerSample != 16) ||
                found.channels < 1 || found.channels > 8 || found.samplesPerSec == 0 ||
                found.blockAlign != found.channels * found.bitsPerSample / 8) {
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                return false;
            }
            // blockAlign is at least 1 after the format check. A 16-bit stereo file has blockAlign
            // 4, so a length of 1001 keeps 1000 bytes.
            const size_t usable = length - length % found.blockAlign;
            samples.assign(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                           bytes.begin() + static_cast<std::ptrdiff_t>(body + usable));
            // WAVE samples are little-endian, so each pair of bytes is swapped only on a
            // big-endian host.
            if (found.bitsPerSample == 16 && std::endian::native == std::endian::big) {
                for (size_t i = 0; i + 1 < samples.size(); i += 2) {
                    std::swap(samples[i], samples[i + 1]);
                }
            }
            format = found;
            // Only the 16 basic format bytes are read, so no extension size is reported.
            format.extraSize = 0;
            return true;
        }
        // Chunks are padded to an even length.
        at = body + length + (length & 1);
    }
    return false;
}
