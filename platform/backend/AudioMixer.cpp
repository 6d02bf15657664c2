/*
 * Mixes voices in software: each slot holds a clip, position, loop flag and per-side levels,
 * guarded by one mutex that mix() also takes. mix() sums every playing voice into 32-bit
 * accumulators and soft-limits each sum back into 16 bits.
 */
#include "platform/backend/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int16_t AudioSoftLimit(int32_t sum)
{
    // INT32_MIN has no positive counterpart, so it maps to INT32_MAX instead of overflowing on
    // negation.
    const int32_t magnitude = sum < 0 ? (sum == INT32_MIN ? INT32_MAX : -sum) : sum;
    if (magnitude <= AUDIO_LIMIT_THRESHOLD) {
        return static_cast<int16_t>(sum);
    }
    // x / (1 + x) rises with slope 1 from the threshold and stays below 1.
    constexpr double range = AUDIO_LIMIT_CEILING - AUDIO_LIMIT_THRESHOLD;
    const double over = (magnitude - AUDIO_LIMIT_THRESHOLD) / range;
    // An excess equal to the whole range gives over 1 and lands at threshold + range / 2; larger
    // sums approach the ceiling without reaching it.
    const auto limited = static_cast<int32_t>(AUDIO_LIMIT_THRESHOLD + range * over / (1.0 + over));
    return static_cast<int16_t>(sum < 0 ? -limited : limited);
}

AudioMixer::AudioMixer(int rate, int maxVoices) : m_rate(rate), m_maxVoices(maxVoices) {}

AudioMixer::Voice* AudioMixer::voiceAt(int voice)
{
    // Callers hold m_mutex; out-of-range numbers and closed slots both give null.
    if (voice < 0 || static_cast<size_t>(voice) >= m_voices.size() || !m_voices[voice].inUse) {
        return nullptr;
    }
    return &m_voices[voice];
}

int AudioMixer::openVoice()
{
    std::lock_guard lock(m_mutex);
    // Reuses the lowest closed slot before growing, so numbers freed by closeVoice are handed out
    // again.
    for (size_t i = 0; i < m_voices.size(); ++i) {
        if (!m_voices[i].inUse) {
            m_voices[i] = Voice{};
            m_voices[i].inUse = true;
            return static_cast<int>(i);
        }
    }
    if (static_cast<int>(m_voices.size()) >= m_maxVoices) {
        return -1;
    }
    m_voices.push_back(Voice{});
    m_voices.back().inUse = true;
    return static_cast<int>(m_voices.size() - 1);
}

void AudioMixer::closeVoice(int voice)
{
    // Declared before the lock guard so it is destroyed after the unlock, keeping the clip's
    // release outside the mutex mix() waits on.
    std::shared_ptr<const AudioClip> last;
    std::lock_guard lock(m_mutex);
    if (Voice* v = voiceAt(voice)) {
        // A clip whose last holder is the voice is freed after the unlock.
        last = std::move(v->clip);
        *v = Voice{};
    }
}

bool AudioMixer::start(int voice, std::shared_ptr<const AudioClip> clip, bool loop)
{
    std::lock_guard lock(m_mutex);
    Voice* v = voiceAt(voice);
    if (!v || !clip) {
        return false;
    }
    // The old clip moves into the parameter and is released when the function returns, after the
    // lock guard is gone.
    clip.swap(v->clip);
    v->loop = loop;
    v->position = 0;
    // An empty clip is accepted but never plays, yet start still returns true.
    v->playing = v->clip->frames() > 0;
    return true;
}

void AudioMixer::halt(int voice)
{
    std::lock_guard lock(m_mutex);
    if (Voice* v = voiceAt(voice)) {
        v->playing = false;
    }
}

bool AudioMixer::isPlaying(int voice)
{
    std::lock_guard lock(m_mutex);
    const Voice* v = voiceAt(voice);
    return v && v->playing;
}

size_t AudioMixer::position(int voice)
{
    std::lock_guard lock(m_mutex);
    const Voice* v = voiceAt(voice);
    return v ? v->position : 0;
}

void AudioMixer::setLevels(int voice, int left, int right)
{
    std::lock_guard lock(m_mutex);
    if (Voice* v = voiceAt(voice)) {
        v->left = std::clamp(left, 0, AUDIO_LEVEL_FULL);
        v->right = std::clamp(right, 0, AUDIO_LEVEL_FULL);
    }
}

void AudioMixer::write(AudioClip& clip, size_t firstFrame, const int16_t* samples, size_t frames)
{
    std::lock_guard lock(m_mutex);
    if (firstFrame >= clip.frames()) {
        return;
    }
    // Clipped to the clip's end: a 100-frame clip, firstFrame 90 and 20 frames asked copies 10.
    frames = std::min(frames, clip.frames() - firstFrame);
    std::memcpy(clip.samples.data() + firstFrame * 2, samples, frames * 2 * sizeof(int16_t));
}

void AudioMixer::mix(int16_t* out, size_t frames)
{
    std::lock_guard lock(m_mutex);
    m_sum.assign(frames * 2, 0);
    for (Voice& v : m_voices) {
        if (!v.inUse || !v.playing) {
            continue;
        }
        const int16_t* data = v.clip->samples.data();
        const size_t total = v.clip->frames();
        // A side at level 0 adds nothing at all, so a silenced sound is
        // exact digital silence.
        for (size_t f = 0; f < frames && v.playing; ++f) {
            // Integer scaling truncates toward zero: sample 1001 at level 128 adds 500.
            m_sum[f * 2] += data[v.position * 2] * v.left / AUDIO_LEVEL_FULL;
            m_sum[f * 2 + 1] += data[v.position * 2 + 1] * v.right / AUDIO_LEVEL_FULL;
            // A one-shot voice stops at its last frame and adds nothing to the rest of the buffer;
            // a looping one restarts at frame 0 within the same buffer.
            if (++v.position == total) {
                if (v.loop) {
                    v.position = 0;
                } else {
                    v.playing = false;
                }
            }
        }
    }
    for (size_t i = 0; i < frames * 2; ++i) {
        out[i] = AudioSoftLimit(m_sum[i]);
    }
}

int AudioMixer::openVoices() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.inUse; }));
}

int AudioMixer::playingVoices() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(
        std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.inUse && v.playing; }));
}
