/*
 * Mixes only on demand: render asks the shared mixer for a number of stereo frames.
 */
#include "platform/backend/TestAudioDevice.h"

TestAudioDevice::TestAudioDevice(int rate, int maxVoices) : AudioMixer(rate, maxVoices) {}

std::vector<int16_t> TestAudioDevice::render(size_t frames)
{
    std::vector<int16_t> out(frames * 2);
    mix(out.data(), frames);
    return out;
}
