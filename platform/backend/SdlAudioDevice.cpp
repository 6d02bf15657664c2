#include "platform/backend/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace
{
// 11.6 ms of sound a chunk. SDL waits out two chunks when the device closes,
// so larger chunks make every exit of the game slower.
constexpr int MIXER_CHUNK_FRAMES = 512;
constexpr int MIXER_FIRST_CHANNELS = 16;
constexpr size_t FRAME_BYTES = 2 * sizeof(int16_t);

std::atomic<bool> g_deviceOpen{false};
} // namespace

struct SdlAudioDevice::Voice {
    bool inUse = false;
    bool loop = false;
    int left = AUDIO_LEVEL_FULL;
    int right = AUDIO_LEVEL_FULL;
    Mix_Chunk chunk{};
    std::shared_ptr<const AudioClip> clip;
    // Bytes the mixer took from the clip since the last start; written by the
    // audio thread.
    std::atomic<uint64_t> bytesMixed{0};
};

namespace
{
void SDLCALL CountMixedBytes(int, void*, int len, void* voice)
{
    static_cast<std::atomic<uint64_t>*>(voice)->fetch_add(static_cast<uint64_t>(len), std::memory_order_relaxed);
}

// The mixer's channel volume has 128 steps and applies to both sides; the
// panning effect scales each side by 0..255 of that.
void ApplyLevels(int channel, int left, int right)
{
    const int loudest = std::max(left, right);
    Mix_Volume(channel, (loudest * MIX_MAX_VOLUME + AUDIO_LEVEL_FULL / 2) / AUDIO_LEVEL_FULL);
    if (left == right || loudest == 0) {
        Mix_SetPanning(channel, 255, 255);
    } else {
        Mix_SetPanning(channel, static_cast<Uint8>((left * 255 + loudest / 2) / loudest),
                       static_cast<Uint8>((right * 255 + loudest / 2) / loudest));
    }
}
} // namespace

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
    // No format changes allowed: SDL converts for the hardware when it must.
    if (Mix_OpenAudioDevice(AUDIO_DEVICE_RATE, AUDIO_S16SYS, 2, MIXER_CHUNK_FRAMES, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_deviceOpen = false;
        return nullptr;
    }
    Mix_AllocateChannels(MIXER_FIRST_CHANNELS);
    error.clear();
    return std::shared_ptr<AudioDevice>(new SdlAudioDevice(AUDIO_DEVICE_RATE));
}

SdlAudioDevice::SdlAudioDevice(int rate) : m_rate(rate) {}

SdlAudioDevice::~SdlAudioDevice()
{
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
}

SdlAudioDevice::Voice* SdlAudioDevice::voiceAt(int voice)
{
    if (voice < 0 || static_cast<size_t>(voice) >= m_voices.size() || !m_voices[voice]->inUse) {
        return nullptr;
    }
    return m_voices[voice].get();
}

int SdlAudioDevice::openVoice()
{
    int voice;
    if (!m_freeVoices.empty()) {
        voice = m_freeVoices.back();
        m_freeVoices.pop_back();
    } else {
        voice = static_cast<int>(m_voices.size());
        const int channels = Mix_AllocateChannels(-1);
        if (voice >= channels && Mix_AllocateChannels(std::max(channels * 2, voice + 1)) <= voice) {
            return -1;
        }
        m_voices.push_back(std::make_unique<Voice>());
    }
    Voice& v = *m_voices[voice];
    v.inUse = true;
    v.loop = false;
    v.left = v.right = AUDIO_LEVEL_FULL;
    v.bytesMixed = 0;
    return voice;
}

void SdlAudioDevice::closeVoice(int voice)
{
    Voice* v = voiceAt(voice);
    if (!v) {
        return;
    }
    halt(voice);
    v->clip.reset();
    v->inUse = false;
    m_freeVoices.push_back(voice);
}

bool SdlAudioDevice::start(int voice, std::shared_ptr<const AudioClip> clip, bool loop)
{
    Voice* v = voiceAt(voice);
    if (!v || !clip) {
        return false;
    }
    // Halting ends the channel's previous play and drops its effects, so the
    // new ones are in place before the first frame is mixed.
    Mix_HaltChannel(voice);
    Mix_UnregisterAllEffects(voice);
    v->clip = std::move(clip);
    v->loop = loop;
    v->bytesMixed = 0;
    if (v->clip->frames() == 0) {
        // The mixer would spin for ever looping an empty chunk.
        return true;
    }
    v->chunk.allocated = 0;
    v->chunk.abuf = reinterpret_cast<Uint8*>(const_cast<int16_t*>(v->clip->samples.data()));
    v->chunk.alen = static_cast<Uint32>(v->clip->frames() * FRAME_BYTES);
    v->chunk.volume = MIX_MAX_VOLUME;
    Mix_RegisterEffect(voice, CountMixedBytes, nullptr, &v->bytesMixed);
    ApplyLevels(voice, v->left, v->right);
    return Mix_PlayChannel(voice, &v->chunk, loop ? -1 : 0) == voice;
}

void SdlAudioDevice::halt(int voice)
{
    if (voiceAt(voice)) {
        Mix_HaltChannel(voice);
    }
}

bool SdlAudioDevice::isPlaying(int voice)
{
    return voiceAt(voice) && Mix_Playing(voice) != 0;
}

size_t SdlAudioDevice::position(int voice)
{
    Voice* v = voiceAt(voice);
    if (!v || !v->clip || v->clip->frames() == 0) {
        return 0;
    }
    const uint64_t frames = v->bytesMixed.load(std::memory_order_relaxed) / FRAME_BYTES;
    const uint64_t total = v->clip->frames();
    return static_cast<size_t>(v->loop ? frames % total : std::min(frames, total));
}

void SdlAudioDevice::setLevels(int voice, int left, int right)
{
    Voice* v = voiceAt(voice);
    if (!v) {
        return;
    }
    v->left = std::clamp(left, 0, AUDIO_LEVEL_FULL);
    v->right = std::clamp(right, 0, AUDIO_LEVEL_FULL);
    if (Mix_Playing(voice)) {
        ApplyLevels(voice, v->left, v->right);
    }
}

void SdlAudioDevice::write(AudioClip& clip, size_t firstFrame, const int16_t* samples, size_t frames)
{
    if (firstFrame >= clip.frames()) {
        return;
    }
    frames = std::min(frames, clip.frames() - firstFrame);
    // Callers rewrite only frames no voice is playing right now (the half of a
    // stream behind the play cursor), so the mixer never reads them mid-copy.
    std::memcpy(clip.samples.data() + firstFrame * 2, samples, frames * FRAME_BYTES);
}
