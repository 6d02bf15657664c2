#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/AudioDevice.h"

// The real output: SDL audio through SDL2_mixer, one mixer channel per voice.
// Clips are played in place; the mixer sums the channels with clipping.
class SdlAudioDevice : public AudioDevice
{
  public:
    // Null (with the reason in error) when no device could be opened. Only
    // one device is open at a time.
    static std::shared_ptr<AudioDevice> open(std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int rate() const override { return m_rate; }
    int openVoice() override;
    void closeVoice(int voice) override;
    bool start(int voice, std::shared_ptr<const AudioClip> clip, bool loop) override;
    void halt(int voice) override;
    bool isPlaying(int voice) override;
    size_t position(int voice) override;
    void setLevels(int voice, int left, int right) override;
    void write(AudioClip& clip, size_t firstFrame, const int16_t* samples, size_t frames) override;

  private:
    struct Voice;
    explicit SdlAudioDevice(int rate);
    Voice* voiceAt(int voice);

    int m_rate;
    std::vector<std::unique_ptr<Voice>> m_voices;
    std::vector<int> m_freeVoices;
};
