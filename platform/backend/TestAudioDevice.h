#pragma once
#include <memory>
#include <vector>

#include "platform/backend/AudioDevice.h"

// Test output: voices advance only when a test mixes (render), so tests hear
// exact samples at exact times without an audio thread.
class TestAudioDevice : public AudioDevice
{
  public:
    explicit TestAudioDevice(int rate = AUDIO_DEVICE_RATE, int maxVoices = 1024);

    int rate() const override { return m_rate; }
    int openVoice() override;
    void closeVoice(int voice) override;
    bool start(int voice, std::shared_ptr<const AudioClip> clip, bool loop) override;
    void halt(int voice) override;
    bool isPlaying(int voice) override;
    size_t position(int voice) override;
    void setLevels(int voice, int left, int right) override;
    void write(AudioClip& clip, size_t firstFrame, const int16_t* samples, size_t frames) override;

    // Mixes the next frames of every playing voice into interleaved stereo
    // samples, clipped to 16 bits, and advances the voices.
    std::vector<int16_t> render(size_t frames);

    int openVoices() const;
    int playingVoices() const;

  private:
    struct Voice {
        bool inUse = false;
        bool playing = false;
        bool loop = false;
        int left = AUDIO_LEVEL_FULL;
        int right = AUDIO_LEVEL_FULL;
        size_t position = 0;
        std::shared_ptr<const AudioClip> clip;
    };
    Voice* voiceAt(int voice);

    int m_rate;
    int m_maxVoices;
    std::vector<Voice> m_voices;
};
