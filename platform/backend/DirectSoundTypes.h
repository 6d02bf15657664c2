#pragma once
// Records, flags and result codes shared by the engine's sound module and the
// DirectSound-style sound back end.

#include <cstdint>

// Results of the back end's operations.
constexpr int32_t DS_OK = 0;
constexpr int32_t DSERR_CHANNELBUSY = -1;   // play refused: the buffer is still playing
constexpr int32_t DSERR_UNSUPPORTED = -2;   // not supported (also: a format the device cannot play)
constexpr int32_t DSERR_NOCHANNEL = -50;    // the buffer has no voice, or a rate outside the table
constexpr int32_t DSERR_OUTOFVOICES = -108; // no voice could be made
constexpr int32_t DSERR_BUFFERLOST = -150;  // the buffer's memory was lost and must be restored

// SoundBufferDesc flags.
constexpr uint32_t DSBCAPS_PRIMARYBUFFER = 0x01;
constexpr uint32_t DSBCAPS_CTRLFREQUENCY = 0x20;
constexpr uint32_t DSBCAPS_CTRLPAN = 0x40;
constexpr uint32_t DSBCAPS_CTRLVOLUME = 0x80;

// macDirectSoundBuffer::Play flags.
constexpr uint32_t DSBPLAY_LOOPING = 0x1;

// macDirectSoundBuffer::GetStatus bits.
constexpr uint32_t DSBSTATUS_PLAYING = 0x1;
constexpr uint32_t DSBSTATUS_LOOPING = 0x4;

// macDirectSound::SetCooperativeLevel levels.
constexpr uint32_t DSSCL_NORMAL = 1;
constexpr uint32_t DSSCL_EXCLUSIVE = 3;

// Volume and pan in hundredths of a decibel.
constexpr int32_t DSBVOLUME_MIN = -10000;
constexpr int32_t DSBVOLUME_MAX = 0;
constexpr int32_t DSBPAN_LEFT = -10000;
constexpr int32_t DSBPAN_CENTER = 0;
constexpr int32_t DSBPAN_RIGHT = 10000;

constexpr uint16_t WAVE_FORMAT_PCM = 1;

// The PCM format of a buffer's samples (16-bit samples in the machine's byte
// order, or unsigned 8-bit samples).
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

// The description of a buffer to create.
struct SoundBufferDesc {
    uint32_t size = sizeof(SoundBufferDesc);
    uint32_t flags = 0;
    uint32_t bufferBytes = 0;
    uint32_t reserved = 0;
    const WaveFormat* format = nullptr;
};
