/*
 * Chooses the audio output under one mutex guarding the factory and the last error together, so
 * open() and lastOpenError() see a matching pair.
 */
#include "platform/backend/AudioDevice.h"

#include <mutex>

#include "platform/backend/SdlAudioDevice.h"

namespace
{
std::mutex g_factoryMutex;
AudioDevice::Factory g_factory;
std::string g_lastOpenError;
} // namespace

std::shared_ptr<AudioDevice> AudioDevice::open()
{
    std::lock_guard lock(g_factoryMutex);
    std::shared_ptr<AudioDevice> device;
    if (g_factory) {
        // Runs with the mutex held, so the factory must not call open, lastOpenError or
        // setFactory, which wait on the same lock.
        device = g_factory();
        g_lastOpenError = device ? "" : "no audio device";
    } else {
        device = SdlAudioDevice::open(g_lastOpenError);
    }
    return device;
}

std::string AudioDevice::lastOpenError()
{
    std::lock_guard lock(g_factoryMutex);
    return g_lastOpenError;
}

void AudioDevice::setFactory(Factory factory)
{
    std::lock_guard lock(g_factoryMutex);
    g_factory = std::move(factory);
}
