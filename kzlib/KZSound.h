#pragma once
#include <cstdint>
#include <string>

#include "kzlib/jt_sound.h"

// A named sound: its "ksn" definition and the sound file beside it, played in
// the engine's units (volume 0..1000, pan -1000..1000) with fades. Its volume
// is scaled by its group's volume in the sound manager.
class KZSound
{
  public:
    // Reads the definition and loads the sound file of the same name (".mov"
    // in a music folder, else ".ogg").
    explicit KZSound(const std::string& definitionPath);
    virtual ~KZSound();
    KZSound(const KZSound&) = delete;
    KZSound& operator=(const KZSound&) = delete;

    bool play();
    bool stop();
    bool pause();
    bool isPlaying();
    bool setVolume(int volume);
    int getVolume() const { return m_volume; }
    bool setPan(int pan);
    bool setFrequency(int frequency);
    // 0 when the value cannot be read.
    int getPan();
    int getFrequency();

    // A fade of that many seconds from silence to full volume or back; a
    // fade-out stops the sound at its end. Neither starts playing.
    void fadeIn(float seconds);
    void fadeOut(float seconds);
    void updateFade(float elapsed);

    int32_t groupId() const { return m_groupId; }
    bool isLooping() const { return m_looping; }
    bool isStreaming() const { return m_streaming; }
    bool isFading() const { return m_fading; }
    bool hasBuffer() const { return m_buffer.buffer != nullptr; }
    // Sound output is applied as volume x group volume / 1000.
    bool applyVolume();

  private:
    SDBUFFER m_buffer;
    int32_t m_groupId = 0;
    int32_t m_volume = 1000;
    bool m_frequencyControl = false;
    bool m_panControl = false;
    bool m_looping = false;
    bool m_streaming = false;
    bool m_fading = false;
    bool m_fadeIn = false;
    float m_fadeTime = 0;
    float m_fadeElapsed = 0;
};
