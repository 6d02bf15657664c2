/*
 * Plays a buffer's samples on one voice of the shared audio device and turns the volume and pan
 * scales into device levels. A writer locks a byte range, writes it and unlocks it. For direct
 * data the locked bytes are the clip itself; otherwise Unlock converts the kept bytes and copies
 * only the frames behind the written ranges into the clip. Positions read back from the voice are
 * turned into bytes of the buffer's data.
 */
#include "platform/backend/macDirectSoundBuffer.h"

#include <algorithm>

#include "platform/backend/AudioConverter.h"

namespace
{
constexpr int PAN_LEVEL_CENTER = 128;

struct HeaderRate {
    uint32_t samplesPerSec;
    uint32_t rate;
};
constexpr HeaderRate HEADER_RATES[] = {
    {8000, 0x1F400000},  {11025, 0x2B110000}, {11127, 0x2B7745D1}, {16000, 0x3E800000},
    {22050, 0x56220000}, {22254, 0x56EE8BA3}, {44100, 0xAC440000}, {48000, 0xBB800000},
};
} // namespace

uint32_t SoundHeaderRate(uint32_t samplesPerSec)
{
    for (const HeaderRate& entry : HEADER_RATES) {
        if (entry.samplesPerSec == samplesPerSec) {
            return entry.rate;
        }
    }
    return 0;
}

macDirectSoundBuffer::macDirectSoundBuffer(std::shared_ptr<AudioDevice> device) : m_device(std::move(device)) {}

macDirectSoundBuffer::~macDirectSoundBuffer()
{
    Release();
}

uint8_t* macDirectSoundBuffer::dataBytes() const
{
    if (!m_data) {
        return nullptr;
    }
    if (m_data->direct) {
        return reinterpret_cast<uint8_t*>(m_data->clip.samples.data());
    }
    return m_data->source.data();
}

// Direct data uses four bytes a frame. Other data scales the clip frames from the device rate to
// the format rate, then caps the result at the buffer size. For example, 44100 clip frames on a
// 44100 device give 22050 bytes for mono 8-bit data at 22050.
uint32_t macDirectSoundBuffer::framesToBytes(size_t clipFrames) const
{
    if (!m_data || m_data->direct) {
        return static_cast<uint32_t>(clipFrames * 2 * sizeof(int16_t));
    }
    const uint64_t frameBytes = static_cast<uint64_t>(m_format.channels) * (m_format.bitsPerSample / 8);
    const uint64_t frames = clipFrames * static_cast<uint64_t>(m_format.samplesPerSec) / m_device->rate();
    return static_cast<uint32_t>(std::min<uint64_t>(frames * frameBytes, m_bufferBytes));
}

void macDirectSoundBuffer::sendLevels()
{
    if (m_voice < 0) {
        return;
    }
    int left = m_volumeLevel;
    int right = m_volumeLevel;
    if (m_panLevel != PAN_LEVEL_CENTER) {
        // A panned buffer keeps its volume: the pan shares it between the sides.
        left = m_volumeLevel * (AUDIO_LEVEL_FULL - m_panLevel) / AUDIO_LEVEL_FULL;
        right = m_volumeLevel * m_panLevel / AUDIO_LEVEL_FULL;
    }
    m_device->setLevels(m_voice, left, right);
}

int32_t macDirectSoundBuffer::Play(uint32_t, uint32_t, uint32_t flags)
{
    if (m_voice < 0) {
        return DSERR_NOCHANNEL;
    }
    if (m_device->isPlaying(m_voice)) {
        return DSERR_CHANNELBUSY;
    }
    m_looping = (flags & DSBPLAY_LOOPING) != 0;
    sendLevels();
    if (!m_data) {
        return DS_OK;
    }
    // The aliasing pointer shares ownership of the whole store, so the clip stays alive while the
    // device plays it even after every buffer has dropped its data.
    const std::shared_ptr<const AudioClip> clip(m_data, &m_data->clip);
    return m_device->start(m_voice, clip, m_looping) ? DS_OK : DSERR_NOCHANNEL;
}

int32_t macDirectSoundBuffer::Stop()
{
    if (m_voice < 0) {
        return DSERR_NOCHANNEL;
    }
    m_device->halt(m_voice);
    return DS_OK;
}

int32_t macDirectSoundBuffer::SetCurrentPosition(uint32_t position)
{
    // Only a rewind to 0 of a playing buffer has an effect: the voice restarts with the current
    // loop setting. Any other position is ignored.
    if (m_voice >= 0 && position == 0 && m_data && m_device->isPlaying(m_voice)) {
        m_device->halt(m_voice);
        m_device->start(m_voice, std::shared_ptr<const AudioClip>(m_data, &m_data->clip), m_looping);
    }
    return DS_OK;
}

int32_t macDirectSoundBuffer::GetCurrentPosition(uint32_t* playPosition, uint32_t* writePosition)
{
    if (m_voice < 0) {
        return DSERR_NOCHANNEL;
    }
    const uint32_t position = m_data ? framesToBytes(m_device->position(m_voice)) : 0;
    if (playPosition) {
        *playPosition = position;
    }
    if (writePosition) {
        *writePosition = position;
    }
    return DS_OK;
}

int32_t macDirectSoundBuffer::GetStatus(uint32_t* status)
{
    if (!status) {
        return DSERR_NOCHANNEL;
    }
    *status = 0;
    if (m_voice >= 0 && m_device->isPlaying(m_voice)) {
        *status = DSBSTATUS_PLAYING | (m_looping ? DSBSTATUS_LOOPING : 0);
    }
    return DS_OK;
}

int32_t macDirectSoundBuffer::SetVolume(int32_t volume)
{
    // Outside the range the level formula wraps (-20000 would play at full).
    m_volume = std::clamp(volume, DSBVOLUME_MIN, DSBVOLUME_MAX);
    // A volume of 0 gives 256, -5000 gives 128 and -10000 gives 0.
    m_volumeLevel = ((m_volume * 256) + 2560000) / 10000 & 0x1FF;
    sendLevels();
    return DS_OK;
}

int32_t macDirectSoundBuffer::GetVolume(int32_t* volume)
{
    if (!volume) {
        return DSERR_NOCHANNEL;
    }
    *volume = m_volume;
    return DS_OK;
}

int32_t macDirectSoundBuffer::SetPan(int32_t pan)
{
    pan = std::clamp(pan, DSBPAN_LEFT, DSBPAN_RIGHT);
    // Maps -10000 to 0, 0 to 128, 5000 to 192 and 10000 to 256. The voice receives the new pan at
    // the next Play or SetVolume.
    m_panLevel = pan == DSBPAN_CENTER ? PAN_LEVEL_CENTER : ((pan * 256) + 2560000) / 20000 & 0x1FF;
    return DS_OK;
}

int32_t macDirectSoundBuffer::GetPan(int32_t* pan)
{
    if (!pan) {
        return DSERR_NOCHANNEL;
    }
    *pan = m_panLevel * 20000 / 256 - 10000;
    return DS_OK;
}

int32_t macDirectSoundBuffer::SetFrequency(uint32_t)
{
    return DS_OK;
}

int32_t macDirectSoundBuffer::GetFrequency(uint32_t* frequency)
{
    if (!frequency || m_format.samplesPerSec == 0) {
        return DSERR_NOCHANNEL;
    }
    *frequency = m_format.samplesPerSec;
    return DS_OK;
}

int32_t macDirectSoundBuffer::SetFormat(const WaveFormat*)
{
    return DS_OK;
}

int32_t macDirectSoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
                                   uint32_t* secondBytes, uint32_t)
{
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0;
    uint32_t n2 = 0;
    uint8_t* data = dataBytes();
    if (data && m_bufferBytes > 0) {
        // A lock never reaches past the buffer, whatever the count asked.
        bytes = std::min(bytes, m_bufferBytes);
        // With a 1000-byte buffer, offset 800 and a count of 300 give 200 bytes at offset 800 and
        // 100 bytes at the start.
        if (offset < m_bufferBytes) {
            p1 = data + offset;
            if (bytes < m_bufferBytes - offset) {
                n1 = bytes;
            } else {
                n1 = m_bufferBytes - offset;
                p2 = data;
                n2 = bytes - n1;
            }
        } else {
            // An offset past the end leaves the first part empty and puts the whole count at the
            // start of the buffer.
            p1 = data + m_bufferBytes - 1;
            p2 = data;
            n2 = bytes;
        }
    }
    if (first) {
        *first = p1;
    }
    if (firstBytes) {
        *firstBytes = n1;
    }
    if (second) {
        *second = p2;
    }
    if (secondBytes) {
        *secondBytes = n2;
    }
    return DS_OK;
}

int32_t macDirectSoundBuffer::Unlock(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes)
{
    // For direct data the locked bytes were the clip itself, so nothing is left to copy.
    if (!m_data || m_data->direct) {
        return DS_OK;
    }
    const uint8_t* data = m_data->source.data();
    const size_t sourceBytes = m_data->source.size();
    std::vector<int16_t> converted;
    // The whole kept source is converted again on each unlock, sized to the clip's frame count.
    if (!ConvertToDevice(m_format, data, sourceBytes, m_device->rate(), m_data->clip.frames(), converted)) {
        return DSERR_UNSUPPORTED;
    }
    const uint64_t frameBytes = static_cast<uint64_t>(m_format.channels) * (m_format.bitsPerSample / 8);
    const uint64_t sourceFrames = sourceBytes / frameBytes;
    const uint64_t clipFrames = m_data->clip.frames();
    if (sourceFrames == 0) {
        return DS_OK;
    }
    // Only the frames written are copied in: a stream's other half is playing.
    auto copyRange = [&](const void* part, uint32_t partBytes) {
        const auto* p = static_cast<const uint8_t*>(part);
        if (!p || partBytes == 0 || p < data || p >= data + sourceBytes) {
            return;
        }
        const uint64_t begin = static_cast<uint64_t>(p - data);
        const uint64_t end = std::min<uint64_t>(begin + partBytes, sourceBytes);
        // Source frames map to clip frames by the ratio of the two frame counts. The first frame
        // rounds down and the last rounds up, so partly covered frames are copied too: the first
        // 100 of 1000 source frames cover clip frames 0 to 200 of 2000.
        const uint64_t firstFrame = begin / frameBytes * clipFrames / sourceFrames;
        const uint64_t lastFrame =
            std::min(clipFrames, ((end + frameBytes - 1) / frameBytes * clipFrames + sourceFrames - 1) / sourceFrames);
        if (lastFrame > firstFrame) {
            m_device->write(m_data->clip, firstFrame, converted.data() + firstFrame * 2, lastFrame - firstFrame);
        }
    };
    copyRange(first, firstBytes);
    copyRange(second, secondBytes);
    return DS_OK;
}

int32_t macDirectSoundBuffer::Restore()
{
    return DS_OK;
}

int32_t macDirectSoundBuffer::Release()
{
    // The voice is closed only once; the destructor calls Release again, and the second call finds
    // no voice.
    if (m_voice >= 0) {
        m_device->closeVoice(m_voice);
        m_voice = -1;
    }
    // Only this buffer's share of the store is dropped; duplicates and a playing clip keep it
    // alive.
    m_data.reset();
    return DS_OK;
}
