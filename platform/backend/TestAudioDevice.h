#pragma once
#include <vector>

#include "platform/backend/AudioMixer.h"

// Test output: voices advance only when a test mixes (render), so tests hear
// exact samples at exact times without an audio thread. The mix is the real
// device's own.
class TestAudioDevice : public AudioMixer
{
  public:
    explicit TestAudioDevice(int rate = AUDIO_DEVICE_RATE, int maxVoices = 1024);

    // The next frames of the mix, as interleaved stereo samples.
    std::vector<int16_t> render(size_t frames);
};
