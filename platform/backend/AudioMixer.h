#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/backend/AudioDevice.h"

// Up to -3 dBFS the mix passes unchanged, so sounds keep their levels
// relative to each other; only the loudest peaks are bent.
constexpr int32_t AUDIO_LIMIT_THRESHOLD = 23197;
// The limited mix comes ever closer to -0.5 dBFS and never reaches it,
// however many voices add up: it never clips at full scale (32767).
constexpr int32_t AUDIO_LIMIT_CEILING = 30934;

// The mix of every audio device: voices play clips in place at a level per
// side, and their sum goes through a soft limiter, so that no number of loud
// sounds at once drives the output to full scale (where it would clip).
// The real device mixes from its audio thread; every call is thread safe.
class AudioMixer : public AudioDevice
{
  public:
    AudioMixer(int rate, int maxVoices);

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
    // samples and advances the voices.
    void mix(int16_t* out, size_t frames);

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
    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    std::vector<int32_t> m_sum;
};

// The limiter's curve for one summed sample: unchanged up to the threshold,
// then bending smoothly (no corner in its slope) towards the ceiling.
int16_t AudioSoftLimit(int32_t sum);
