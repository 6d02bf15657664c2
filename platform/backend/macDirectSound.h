#pragma once
#include <cstdint>
#include <memory>

#include "platform/backend/AudioDevice.h"
#include "platform/backend/DirectSoundTypes.h"
#include "platform/backend/macDirectSoundBuffer.h"

// The sound device: opens the audio output and makes buffers on it. Without
// an output every buffer is made without a voice (DSERR_OUTOFVOICES).
class macDirectSound
{
  public:
    macDirectSound();
    ~macDirectSound();
    macDirectSound(const macDirectSound&) = delete;
    macDirectSound& operator=(const macDirectSound&) = delete;

    int32_t SetCooperativeLevel(void* window, uint32_t level);
    // The out buffer is set also when the result is DSERR_OUTOFVOICES.
    int32_t CreateSoundBuffer(const SoundBufferDesc* description, std::unique_ptr<macDirectSoundBuffer>& buffer,
                              void* outer);
    int32_t DuplicateSoundBuffer(const macDirectSoundBuffer* source, std::unique_ptr<macDirectSoundBuffer>& buffer);
    int32_t Release();

    bool hasOutput() const { return m_device != nullptr; }

  private:
    std::shared_ptr<AudioDevice> m_device;
};
