/*
 * Makes sound buffers on one audio device, opened at construction and shared with every buffer
 * made here, so the device lives as long as any buffer holds it. CreateSoundBuffer sizes a
 * buffer's sample store from its description: data already in the device's format is the clip
 * itself, and other data keeps the written bytes beside a converted clip. DuplicateSoundBuffer
 * shares an existing store instead. Either way the new buffer then takes a voice of its own from
 * the device.
 */
#include "platform/backend/macDirectSound.h"

#include <new>

#include "platform/backend/AudioConverter.h"

namespace
{
// Larger buffers are refused rather than risking the process on one sound.
constexpr uint32_t SOUNDBUFFER_MAX_BYTES = 512u << 20;
} // namespace

// When m_device is null, every buffer made below ends without a voice.
macDirectSound::macDirectSound() : m_device(AudioDevice::open()) {}

macDirectSound::~macDirectSound() = default;

int32_t macDirectSound::SetCooperativeLevel(void*, uint32_t)
{
    return DS_OK;
}

int32_t macDirectSound::CreateSoundBuffer(const SoundBufferDesc* description,
                                          std::unique_ptr<macDirectSoundBuffer>& buffer, void*)
{
    // The buffer is made before any check, so the caller gets an object back whatever the result.
    buffer.reset(new macDirectSoundBuffer(m_device));
    if (!description) {
        return DSERR_NOCHANNEL;
    }
    macDirectSoundBuffer& b = *buffer;
    b.m_bufferBytes = description->bufferBytes;
    if (description->format) {
        b.m_format = *description->format;
        b.m_headerRate = SoundHeaderRate(b.m_format.samplesPerSec);
    }
    if (b.m_bufferBytes > 0) {
        if (!description->format || !IsPlayableFormat(b.m_format)) {
            return DSERR_UNSUPPORTED;
        }
        if (!m_device) {
            return DSERR_OUTOFVOICES;
        }
        if (b.m_bufferBytes > SOUNDBUFFER_MAX_BYTES) {
            return DSERR_OUTOFVOICES;
        }
        try {
            auto data = std::make_shared<macDirectSoundBuffer::SoundData>();
            data->direct = IsDeviceFormat(b.m_format, m_device->rate());
            if (data->direct) {
                // Direct data is held as 16-bit samples, rounded up: 1001 bytes give 501 samples.
                data->clip.samples.assign((b.m_bufferBytes + 1) / 2, 0);
            } else {
                // The kept bytes start as silence, which is 0x80 for unsigned 8-bit samples and 0
                // otherwise. The clip holds two samples per converted frame.
                data->source.assign(b.m_bufferBytes, b.m_format.bitsPerSample == 8 ? 0x80 : 0);
                data->clip.samples.assign(ConvertedFrames(b.m_format, b.m_bufferBytes, m_device->rate()) * 2, 0);
            }
            b.m_data = std::move(data);
        } catch (const std::bad_alloc&) {
            return DSERR_OUTOFVOICES;
        }
    }
    // A buffer of zero bytes gets no data but still gets a voice.
    if (!m_device) {
        return DSERR_OUTOFVOICES;
    }
    b.m_voice = m_device->openVoice();
    return b.m_voice >= 0 ? DS_OK : DSERR_OUTOFVOICES;
}

int32_t macDirectSound::DuplicateSoundBuffer(const macDirectSoundBuffer* source,
                                             std::unique_ptr<macDirectSoundBuffer>& buffer)
{
    buffer.reset(new macDirectSoundBuffer(m_device));
    if (!source) {
        return DSERR_NOCHANNEL;
    }
    macDirectSoundBuffer& b = *buffer;
    b.m_format = source->m_format;
    b.m_headerRate = source->m_headerRate;
    b.m_bufferBytes = source->m_bufferBytes;
    // The store is shared, not copied, so bytes written through either buffer reach both.
    b.m_data = source->m_data;
    b.m_sharesData = true;
    // A copy sounds like its source: same volume and pan.
    b.m_volume = source->m_volume;
    b.m_volumeLevel = source->m_volumeLevel;
    b.m_panLevel = source->m_panLevel;
    if (!m_device) {
        return DSERR_OUTOFVOICES;
    }
    b.m_voice = m_device->openVoice();
    return b.m_voice >= 0 ? DS_OK : DSERR_OUTOFVOICES;
}

int32_t macDirectSound::Release()
{
    return DS_OK;
}
