#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/AudioDevice.h"
#include "platform/backend/DirectSoundTypes.h"

// One sound buffer: its samples and one voice of the audio device that plays
// them. Duplicates share the samples; the last buffer holding them frees them.
class macDirectSoundBuffer
{
  public:
    ~macDirectSoundBuffer();
    macDirectSoundBuffer(const macDirectSoundBuffer&) = delete;
    macDirectSoundBuffer& operator=(const macDirectSoundBuffer&) = delete;

    int32_t Play(uint32_t reserved, uint32_t priority, uint32_t flags);
    int32_t Stop();
    int32_t SetCurrentPosition(uint32_t position);
    // Play and write cursors in bytes of the buffer's data.
    int32_t GetCurrentPosition(uint32_t* playPosition, uint32_t* writePosition);
    int32_t GetStatus(uint32_t* status);
    int32_t SetVolume(int32_t volume);
    int32_t GetVolume(int32_t* volume);
    int32_t SetPan(int32_t pan);
    int32_t GetPan(int32_t* pan);
    int32_t SetFrequency(uint32_t frequency);
    // Samples per second of the buffer's format.
    int32_t GetFrequency(uint32_t* frequency);
    int32_t SetFormat(const WaveFormat* format);
    int32_t Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
                 uint32_t* secondBytes, uint32_t flags);
    int32_t Unlock(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes);
    int32_t Restore();
    int32_t Release();

    const WaveFormat& format() const { return m_format; }
    int volumeLevel() const { return m_volumeLevel; }
    int panLevel() const { return m_panLevel; }
    bool sharesData() const { return m_sharesData; }

  private:
    friend class macDirectSound;

    // Samples shared by a buffer and its duplicates. When the buffer's format
    // is the device's, the clip is the buffer's data itself; otherwise the
    // buffer's own samples are kept beside the converted clip.
    struct SoundData {
        bool direct = true;
        std::vector<uint8_t> source;
        AudioClip clip;
    };

    explicit macDirectSoundBuffer(std::shared_ptr<AudioDevice> device);
    uint8_t* dataBytes() const;
    void sendLevels();
    uint32_t framesToBytes(size_t clipFrames) const;

    WaveFormat m_format;
    uint32_t m_headerRate = 0;
    std::shared_ptr<AudioDevice> m_device;
    int m_voice = -1;
    uint32_t m_bufferBytes = 0;
    std::shared_ptr<SoundData> m_data;
    int32_t m_volume = DSBVOLUME_MAX;
    int m_volumeLevel = AUDIO_LEVEL_FULL;
    int m_panLevel = 128;
    bool m_looping = false;
    bool m_sharesData = false;
};

// The 16.16 rate of the sound header for a rate of the table, else 0.
uint32_t SoundHeaderRate(uint32_t samplesPerSec);
