#include "platform/backend/TestAudioDevice.h"

#include <algorithm>
#include <cstring>

TestAudioDevice::TestAudioDevice(int rate, int maxVoices) : m_rate(rate), m_maxVoices(maxVoices) {}

TestAudioDevice::Voice* TestAudioDevice::voiceAt(int voice)
{
    if (voice < 0 || static_cast<size_t>(voice) >= m_voices.size() || !m_voices[voice].inUse) {
        return nullptr;
    }
    return &m_voices[voice];
}

int TestAudioDevice::openVoice()
{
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

void TestAudioDevice::closeVoice(int voice)
{
    if (Voice* v = voiceAt(voice)) {
        *v = Voice{};
    }
}

bool TestAudioDevice::start(int voice, std::shared_ptr<const AudioClip> clip, bool loop)
{
    Voice* v = voiceAt(voice);
    if (!v || !clip) {
        return false;
    }
    v->clip = std::move(clip);
    v->loop = loop;
    v->position = 0;
    v->playing = v->clip->frames() > 0;
    return true;
}

void TestAudioDevice::halt(int voice)
{
    if (Voice* v = voiceAt(voice)) {
        v->playing = false;
    }
}

bool TestAudioDevice::isPlaying(int voice)
{
    const Voice* v = voiceAt(voice);
    return v && v->playing;
}

size_t TestAudioDevice::position(int voice)
{
    const Voice* v = voiceAt(voice);
    return v ? v->position : 0;
}

void TestAudioDevice::setLevels(int voice, int left, int right)
{
    if (Voice* v = voiceAt(voice)) {
        v->left = std::clamp(left, 0, AUDIO_LEVEL_FULL);
        v->right = std::clamp(right, 0, AUDIO_LEVEL_FULL);
    }
}

void TestAudioDevice::write(AudioClip& clip, size_t firstFrame, const int16_t* samples, size_t frames)
{
    if (firstFrame >= clip.frames()) {
        return;
    }
    frames = std::min(frames, clip.frames() - firstFrame);
    std::memcpy(clip.samples.data() + firstFrame * 2, samples, frames * 2 * sizeof(int16_t));
}

std::vector<int16_t> TestAudioDevice::render(size_t frames)
{
    std::vector<int32_t> sum(frames * 2, 0);
    for (Voice& v : m_voices) {
        if (!v.inUse || !v.playing) {
            continue;
        }
        const int16_t* data = v.clip->samples.data();
        const size_t total = v.clip->frames();
        for (size_t f = 0; f < frames && v.playing; ++f) {
            sum[f * 2] += data[v.position * 2] * v.left / AUDIO_LEVEL_FULL;
            sum[f * 2 + 1] += data[v.position * 2 + 1] * v.right / AUDIO_LEVEL_FULL;
            if (++v.position == total) {
                if (v.loop) {
                    v.position = 0;
                } else {
                    v.playing = false;
                }
            }
        }
    }
    std::vector<int16_t> out(frames * 2);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
    }
    return out;
}

int TestAudioDevice::openVoices() const
{
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.inUse; }));
}

int TestAudioDevice::playingVoices() const
{
    return static_cast<int>(
        std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.inUse && v.playing; }));
}
