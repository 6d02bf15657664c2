#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/AudioMixer.h"

// The real output: an SDL audio device whose thread pulls the mix.
class SdlAudioDevice : public AudioMixer
{
  public:
    // Null (with the reason in error) when no device could be opened. Only
    // one device is open at a time.
    static std::shared_ptr<AudioDevice> open(std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  private:
    explicit SdlAudioDevice(int rate);
    static void mixInto(void* device, uint8_t* stream, int bytes);

    uint32_t m_deviceId = 0;
};
