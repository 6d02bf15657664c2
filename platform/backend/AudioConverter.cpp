/*
 * Converts PCM buffers into the device's 16-bit stereo layout through an SDL audio stream.
 * ConvertedFrames fixes the output length from the input's size and rate; ConvertToDevice fills
 * exactly that many frames, feeding input in blocks and draining after each, then pushing silence
 * to flush the resampler's held-back tail.
 */
#include "platform/backend/AudioConverter.h"

#include <SDL.h>

#include <algorithm>

namespace
{
constexpr uint32_t CONVERT_MAX_RATE = 384000;
constexpr int CONVERT_BLOCK_BYTES = 1 << 16;
constexpr int CONVERT_MAX_PADS = 8;

SDL_AudioFormat SourceFormat(const WaveFormat& format)
{
    // Eight-bit samples are unsigned, sixteen-bit ones signed in native byte order.
    return format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16SYS;
}

size_t FrameBytes(const WaveFormat& format)
{
    return static_cast<size_t>(format.channels) * (format.bitsPerSample / 8);
}
} // namespace

bool IsPlayableFormat(const WaveFormat& format)
{
    // The bit and channel checks keep FrameBytes non-zero and the rate check keeps samplesPerSec
    // non-zero, so ConvertedFrames never divides by zero.
    return format.formatTag == WAVE_FORMAT_PCM && (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
           format.channels >= 1 && format.channels <= 8 && format.samplesPerSec >= 1 &&
           format.samplesPerSec <= CONVERT_MAX_RATE;
}

bool IsDeviceFormat(const WaveFormat& format, int deviceRate)
{
    return format.formatTag == WAVE_FORMAT_PCM && format.bitsPerSample == 16 && format.channels == 2 &&
           format.samplesPerSec == static_cast<uint32_t>(deviceRate);
}

size_t ConvertedFrames(const WaveFormat& format, size_t bytes, int deviceRate)
{
    if (!IsPlayableFormat(format)) {
        return 0;
    }
    const uint64_t frames = bytes / FrameBytes(format);
    // Whole input frames scaled by the rate ratio in 64 bits: 22050 bytes of 8-bit mono at 22050
    // Hz become 44100 frames.
    return static_cast<size_t>(frames * static_cast<uint64_t>(deviceRate) / format.samplesPerSec);
}

bool ConvertToDevice(const WaveFormat& format, const uint8_t* data, size_t bytes, int deviceRate, size_t frames,
                     std::vector<int16_t>& out)
{
    if (!IsPlayableFormat(format)) {
        return false;
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(SourceFormat(format), static_cast<Uint8>(format.channels),
                                                 static_cast<int>(format.samplesPerSec), AUDIO_S16SYS, 2, deviceRate);
    if (!stream) {
        return false;
    }
    // Zero-filled first, so frames the stream never delivers stay silent.
    out.assign(frames * 2, 0);
    const size_t outBytes = out.size() * sizeof(int16_t);
    size_t got = 0;
    bool ok = true;
    auto drain = [&]() {
        while (got < outBytes) {
            const int n = SDL_AudioStreamGet(stream, reinterpret_cast<uint8_t*>(out.data()) + got,
                                             static_cast<int>(std::min<size_t>(outBytes - got, CONVERT_BLOCK_BYTES)));
            if (n <= 0) {
                // A negative count is an SDL error and fails the conversion; zero only means
                // nothing is ready yet.
                ok = ok && n == 0;
                break;
            }
            got += static_cast<size_t>(n);
        }
    };
    bytes -= bytes % FrameBytes(format);
    // Stops feeding once the output is full, which cuts longer input.
    for (size_t done = 0; ok && done < bytes && got < outBytes;) {
        const size_t n = std::min<size_t>(bytes - done, CONVERT_BLOCK_BYTES);
        ok = SDL_AudioStreamPut(stream, data + done, static_cast<int>(n)) == 0;
        done += n;
        drain();
    }
    // The resampler holds back the last frames until it sees what follows:
    // silence after the data lets them out, so the clip keeps its length.
    const std::vector<uint8_t> silence(CONVERT_BLOCK_BYTES - CONVERT_BLOCK_BYTES % FrameBytes(format),
                                       format.bitsPerSample == 8 ? 0x80 : 0);
    // Each silence block is whole frames (6-channel 16-bit: 65536 - 65536 % 12 = 65532 bytes);
    // after eight blocks any still-missing frames stay zero and the result remains true.
    for (int pad = 0; ok && got < outBytes && pad < CONVERT_MAX_PADS; ++pad) {
        ok = SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0;
        drain();
    }
    SDL_FreeAudioStream(stream);
    return ok;
}
