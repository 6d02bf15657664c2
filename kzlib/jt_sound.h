#pragma once
// The engine's low-level sound module: sound output on the DirectSound-style
// back end, whole sounds and double-buffered streams decoded from Ogg Vorbis,
// overlapping plays through duplicated buffers, and the per-frame update.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/macDirectSoundBuffer.h"

class KZOggStream;

constexpr int32_t SDBUFFER_STATIC = 0;
constexpr int32_t SDBUFFER_STREAM = 1;
// A sound of a music folder, decoded from its content (Ogg Vorbis or WAV).
constexpr int32_t SDBUFFER_MOVIE = 100;

// At most this many duplicates of one-shot sounds play at once.
constexpr int SOUND_MAX_COPIES = 16;
// Bytes decoded per step of a whole-sound load.
constexpr uint32_t SOUND_DECODE_BLOCK = 131072;
// Longest wait of shutdown for playing duplicates to end.
constexpr uint32_t SOUND_SHUTDOWN_WAIT_MS = 2000;

// One sound's buffer record.
struct SDBUFFER {
    SDBUFFER();
    ~SDBUFFER();
    SDBUFFER(const SDBUFFER&) = delete;
    SDBUFFER& operator=(const SDBUFFER&) = delete;

    std::unique_ptr<macDirectSoundBuffer> buffer;
    int32_t type = SDBUFFER_STATIC;
    // Decoder of a stream.
    std::unique_ptr<KZOggStream> decoder;
    // Bytes of PCM data (static) or of the buffer (stream).
    uint32_t size = 0;
    // A stream reached its end and the rest of the buffer holds silence.
    bool ended = false;
    // An ended stream's last samples are playing and the other half is silent.
    bool drained = false;
    // Half of a stream buffer to fill next: 0 first, 1 second.
    int32_t nextHalf = 0;
    bool looping = false;
    // Virtual path of a stream's file.
    std::string path;
};

namespace KZSoundSystem
{

// Results: 1 for success, 0 for failure, unless said otherwise.
int init(void* window, int channels, int samplesPerSecond, int bitsPerSample);
bool isReady();
int update();
int loadSound(SDBUFFER& record, const std::string& path, bool volumeControl, bool panControl, bool frequencyControl);
int loadStream(SDBUFFER& record, const std::string& path, uint32_t bufferBytes, bool volumeControl, bool panControl,
               bool frequencyControl);
int play(SDBUFFER& record, bool loop);
int stop(SDBUFFER& record);
int pause(SDBUFFER& record);
bool isPlaying(SDBUFFER& record);
// Engine units: volume 0..1000, pan -1000..1000, frequency in samples per
// second. A null record means the primary buffer.
int setVolume(int volume, SDBUFFER* record);
int setPan(int pan, SDBUFFER* record);
int setFrequency(int frequency, SDBUFFER* record);
int getVolume(int& volume, SDBUFFER* record);
int getPan(int& pan, SDBUFFER* record);
int getFrequency(int& frequency, SDBUFFER* record);
// Always 0.
int release(SDBUFFER& record);
void shutdown();

// Engine volume and pan in hundredths of a decibel, as the back end takes them.
int32_t volumeToBackEnd(int volume);
int32_t panToBackEnd(int pan);

// Live duplicates of overlapping plays and streams being played.
int copyCount();
int streamCount();

} // namespace KZSoundSystem
