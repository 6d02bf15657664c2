#include "platform/backend/SdlAudioDevice.h"

#include <SDL.h>

#include <atomic>

namespace
{
// 11.6 ms of sound a period. SDL waits out the period in play when the device
// closes, so longer ones make every exit of the game slower.
constexpr int DEVICE_PERIOD_FRAMES = 512;
// Far more than the game plays at once (16 copies of a sound at most).
constexpr int DEVICE_MAX_VOICES = 4096;

std::atomic<bool> g_deviceOpen{false};
} // namespace

void SdlAudioDevice::mixInto(void* device, uint8_t* stream, int bytes)
{
    static_cast<SdlAudioDevice*>(device)->mix(reinterpret_cast<int16_t*>(stream),
                                              static_cast<size_t>(bytes) / (2 * sizeof(int16_t)));
}

std::shared_ptr<AudioDevice> SdlAudioDevice::open(std::string& error)
{
    if (g_deviceOpen.exchange(true)) {
        error = "the audio device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        g_deviceOpen = false;
        return nullptr;
    }
    std::shared_ptr<SdlAudioDevice> device(new SdlAudioDevice(AUDIO_DEVICE_RATE));
    SDL_AudioSpec wanted{};
    wanted.freq = AUDIO_DEVICE_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = DEVICE_PERIOD_FRAMES;
    wanted.callback = mixInto;
    wanted.userdata = device.get();
    // No format changes allowed: SDL converts for the hardware when it must.
    device->m_deviceId = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device->m_deviceId == 0) {
        error = SDL_GetError();
        // The destructor closes the subsystem and gives the device back.
        return nullptr;
    }
    SDL_PauseAudioDevice(device->m_deviceId, 0);
    error.clear();
    return device;
}

SdlAudioDevice::SdlAudioDevice(int rate) : AudioMixer(rate, DEVICE_MAX_VOICES) {}

SdlAudioDevice::~SdlAudioDevice()
{
    if (m_deviceId != 0) {
        SDL_CloseAudioDevice(m_deviceId);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
}
