// Sound files from outside: Ogg Vorbis and WAV decoding must reject or
// decode anything without reading out of bounds or growing without limit.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kzlib/KZOggStream.h"
#include "kzlib/KZWaveFile.h"

namespace
{
constexpr size_t FUZZ_MAX_DECODED = 1 << 22;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    if (IsWaveFile(bytes)) {
        WaveFormat format;
        std::vector<uint8_t> samples;
        ReadWaveFile(bytes, format, samples);
        return 0;
    }
    KZOggStream stream;
    if (!stream.openMemory(std::move(bytes))) {
        return 0;
    }
    std::vector<uint8_t> block(65536);
    size_t total = 0;
    while (total < FUZZ_MAX_DECODED) {
        const size_t got = stream.read(block.data(), block.size());
        if (got == 0) {
            break;
        }
        total += got;
    }
    stream.truncated();
    return 0;
}
