/*
 * Plays sounds through one global device and its primary buffer, which init creates and shutdown
 * releases; g_soundReady gates every load. loadSound decodes a whole Ogg file into a static
 * buffer. A path containing ".mov" is read whole and decoded as WAV or Ogg according to its bytes.
 * loadStream keeps a decoder open behind a buffer split into two halves. play adds a stream to
 * g_soundStreams, and update then refills whichever half is not sounding. A static sound asked to
 * play while it already sounds gets a duplicate buffer in g_soundCopies, which update frees once
 * it is silent.
 */
#include "kzlib/jt_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <list>
#include <new>
#include <vector>

#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZOggStream.h"
#include "kzlib/KZWaveFile.h"
#include "platform/Win32Services.h"
#include "platform/backend/macDirectSound.h"

namespace
{

// Whole sounds above this size are refused: a file cannot make the game
// allocate without bound.
constexpr size_t SOUND_MAX_BYTES = 256u << 20;

// Both stay null until init succeeds, and are reset again when it fails or at shutdown.
std::unique_ptr<macDirectSound> g_directSound;
std::unique_ptr<macDirectSoundBuffer> g_primaryBuffer;
bool g_soundReady = false;
// Duplicates made so that one static sound can overlap itself; owned here, and released by update
// once silent.
std::list<std::unique_ptr<macDirectSoundBuffer>> g_soundCopies;
// Streams being played; release takes a record off before it goes away.
std::list<SDBUFFER*> g_soundStreams;

void LogUndefinedError(int line)
{
    KZLog::error(KZLog::getErrorDescription(), line, __FILE__);
}

void LogError(int line, const char* format, const std::string& path)
{
    // The room for format plus path covers the "%s" it replaces; snprintf cuts off anything
    // longer.
    std::vector<char> text(std::strlen(format) + path.size() + 1);
    std::snprintf(text.data(), text.size(), format, path.c_str());
    KZLog::error(text.data(), line, __FILE__);
}

// A sound that stays silent because of its file leaves one line naming it.
void LogUnusableSound(int line, const std::string& path)
{
    KZLog::warning(line, __FILE__, "Sound file could not be loaded (%s): %s",
                   KZFS::getInstance()->whyUnusable(path).c_str(), path.c_str());
}

WaveFormat PcmFormat(int channels, uint32_t rate, int bitsPerSample)
{
    // Example: 2 channels, 22050 Hz, 16 bits give blockAlign 2 * 2 = 4 and avgBytesPerSec 88200.
    WaveFormat format;
    format.formatTag = WAVE_FORMAT_PCM;
    format.channels = static_cast<uint16_t>(channels);
    format.samplesPerSec = rate;
    format.blockAlign = static_cast<uint16_t>(channels * (bitsPerSample / 8));
    format.avgBytesPerSec = rate * format.blockAlign;
    format.bitsPerSample = static_cast<uint16_t>(bitsPerSample);
    format.extraSize = 0;
    return format;
}

// Each control flag is requested only when asked for. The new buffer goes into the record only on
// success, so a failure leaves the earlier buffer where it was.
bool CreateBuffer(SDBUFFER& record, uint32_t bytes, const WaveFormat& format, bool volumeControl, bool panControl,
                  bool frequencyControl)
{
    SoundBufferDesc desc;
    desc.flags = (volumeControl ? DSBCAPS_CTRLVOLUME : 0) | (panControl ? DSBCAPS_CTRLPAN : 0) |
                 (frequencyControl ? DSBCAPS_CTRLFREQUENCY : 0);
    desc.bufferBytes = bytes;
    desc.format = &format;
    std::unique_ptr<macDirectSoundBuffer> buffer;
    if (g_directSound->CreateSoundBuffer(&desc, buffer, nullptr) != DS_OK) {
        LogUndefinedError(__LINE__);
        return false;
    }
    record.buffer = std::move(buffer);
    return true;
}

bool CopyIntoBuffer(SDBUFFER& record, const std::vector<uint8_t>& pcm)
{
    void* first = nullptr;
    void* second = nullptr;
    uint32_t firstBytes = 0;
    uint32_t secondBytes = 0;
    const uint32_t size = static_cast<uint32_t>(pcm.size());
    // A lock that succeeds but gives no pointer for non-empty data also counts as a failure.
    if (record.buffer->Lock(0, size, &first, &firstBytes, &second, &secondBytes, 0) != DS_OK || (size > 0 && !first)) {
        LogUndefinedError(__LINE__);
        return false;
    }
    // Only the first locked region is filled, with at most firstBytes of the samples.
    std::memcpy(first, pcm.data(), std::min(firstBytes, size));
    record.buffer->Unlock(first, firstBytes, second, secondBytes);
    return true;
}

// Puts a whole decoded sound into a new buffer of the record.
bool BufferWholeSound(SDBUFFER& record, const std::vector<uint8_t>& pcm, const WaveFormat& format, bool volumeControl,
                      bool panControl, bool frequencyControl, const std::string& path)
{
    // Size is recorded before the buffer exists and stays set even if creation fails.
    record.size = static_cast<uint32_t>(pcm.size());
    if (!CreateBuffer(record, record.size, format, volumeControl, panControl, frequencyControl)) {
        record.buffer.reset();
        LogError(__LINE__, "Could not create sound buffer for file %s", path);
        return false;
    }
    if (!CopyIntoBuffer(record, pcm)) {
        record.buffer.reset();
        return false;
    }
    return true;
}

// Decodes a whole Ogg Vorbis stream; false on a decode error, a cut-off
// stream or a sound too large to hold.
bool DecodeAll(KZOggStream& stream, std::vector<uint8_t>& pcm)
{
    // Reads block by block until a read gives 0. The limit is checked before each append, so pcm
    // never grows past SOUND_MAX_BYTES.
    std::vector<uint8_t> block(SOUND_DECODE_BLOCK);
    for (;;) {
        const size_t got = stream.read(block.data(), block.size());
        if (got == 0) {
            break;
        }
        if (pcm.size() + got > SOUND_MAX_BYTES) {
            return false;
        }
        pcm.insert(pcm.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
    }
    // Data already decoded is thrown away when the stream failed or was cut off.
    return !stream.failed() && !stream.truncated();
}

// Reads a whole file of the virtual file system; false when it is missing,
// empty or too large.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    KZFS* fs = KZFS::getInstance();
    KZFSFile* file = fs->open(path, false);
    if (!file) {
        return false;
    }
    // The size comes from seeking to the end. The file is closed on every path once it is open.
    fs->seekFrom(file, 0, KZFSAbstract::SEEK_FROM_END);
    const int32_t size = fs->tell(file);
    fs->seek(file, 0);
    // A tell of 0 or less refuses empty files and failed tells alike.
    bool ok = size > 0 && static_cast<size_t>(size) <= SOUND_MAX_BYTES;
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        ok = fs->read(file, bytes.data(), static_cast<uint32_t>(size)) == static_cast<uint32_t>(size);
    }
    fs->close(file);
    return ok;
}

// A music file is decoded by what it holds, whatever its name says.
bool LoadMovie(SDBUFFER& record, const std::string& path, bool volumeControl, bool panControl, bool frequencyControl)
{
    // A missing file is logged twice: once as a report and once as the one-line warning naming the
    // file.
    if (!KZFS::getInstance()->exists(path)) {
        KZLog::report(__LINE__, __FILE__, "Could not open OGG file: %s", path.c_str());
        LogUnusableSound(__LINE__, path);
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        LogUnusableSound(__LINE__, path);
        return false;
    }
    WaveFormat format;
    std::vector<uint8_t> pcm;
    // Checked by its header bytes; anything that is not WAV is tried as Ogg, which always decodes
    // to 16-bit samples.
    if (IsWaveFile(bytes)) {
        if (!ReadWaveFile(bytes, format, pcm)) {
            LogUnusableSound(__LINE__, path);
            return false;
        }
    } else {
        KZOggStream stream;
        // The bytes move into the stream and are not used again here.
        if (!stream.openMemory(std::move(bytes)) || !DecodeAll(stream, pcm)) {
            LogUnusableSound(__LINE__, path);
            return false;
        }
        format = PcmFormat(stream.channels(), stream.rate(), 16);
    }
    if (!BufferWholeSound(record, pcm, format, volumeControl, panControl, frequencyControl, path)) {
        return false;
    }
    // Marked as a movie only on success; after a failure loadSound's SDBUFFER_STATIC stays.
    record.type = SDBUFFER_MOVIE;
    return true;
}

void RewindStream(SDBUFFER& record)
{
    // The decoder reopens its file from the path, and that is how a stream starts over.
    if (!record.decoder->openFile(record.path)) {
        KZLog::report(__LINE__, __FILE__, "Could not open OGG file: %s", record.path.c_str());
    }
}

size_t DecodeStream(SDBUFFER& record, uint8_t* destination, size_t bytes)
{
    // Movies and records without a decoder give 0, which FillPart takes as the end of the file.
    if (record.type == SDBUFFER_MOVIE || !record.decoder) {
        return 0;
    }
    return record.decoder->read(destination, bytes);
}

// Fills the bytes of one part of a stream buffer: a looping stream starts its
// file again at the end, any other is padded with silence and marked ended.
void FillPart(SDBUFFER& record, uint8_t* part, size_t bytes)
{
    // Example: 1000 bytes are wanted but only 300 remain. Looping: the file restarts and the next
    // pass fills the other 700. Not looping: the stream is rewound, marked ended, and the 700
    // bytes become silence.
    size_t done = 0;
    bool restarted = false;
    while (done < bytes && !record.ended) {
        const size_t got = DecodeStream(record, part + done, bytes - done);
        done += got;
        // Checked before the rewind, so a full read never restarts the file.
        if (done == bytes) {
            break;
        }
        // Rewound even when not looping, so the next play starts at the beginning of the file.
        RewindStream(record);
        // A file that gives nothing even right after a restart would loop for ever.
        if (!record.looping || (restarted && got == 0)) {
            record.ended = true;
        }
        restarted = true;
    }
    if (done < bytes) {
        std::memset(part + done, 0, bytes - done);
    }
}

bool FillStream(SDBUFFER& record, uint32_t offset, uint32_t bytes)
{
    if (record.type == SDBUFFER_MOVIE || !record.buffer) {
        return false;
    }
    // The previous fill already wrote silence, so the buffer is stopped now instead of filled.
    // Still true, so play and update go on normally.
    if (record.drained) {
        record.buffer->Stop();
        return true;
    }
    void* first = nullptr;
    void* second = nullptr;
    uint32_t firstBytes = 0;
    uint32_t secondBytes = 0;
    if (record.buffer->Lock(offset, bytes, &first, &firstBytes, &second, &secondBytes, 0) != DS_OK) {
        LogUndefinedError(__LINE__);
        return false;
    }
    if (record.ended) {
        // The half now playing ends with the stream's last samples: they
        // play out over silence, and the next refill stops the buffer.
        if (first) {
            std::memset(first, 0, firstBytes);
        }
        if (second) {
            std::memset(second, 0, secondBytes);
        }
        record.drained = true;
    } else {
        if (first) {
            FillPart(record, static_cast<uint8_t*>(first), firstBytes);
        }
        if (second) {
            FillPart(record, static_cast<uint8_t*>(second), secondBytes);
        }
    }
    // Unlocked with the exact pointers and sizes the lock gave.
    record.buffer->Unlock(first, firstBytes, second, secondBytes);
    return true;
}

void ForgetStream(SDBUFFER& record)
{
    // Removes every entry for this record, and does nothing if there is none.
    g_soundStreams.remove(&record);
}

macDirectSoundBuffer* TargetBuffer(SDBUFFER* record)
{
    // A null record addresses the primary buffer, which means the global setting.
    return record ? record->buffer.get() : g_primaryBuffer.get();
}

} // namespace

SDBUFFER::SDBUFFER() = default;

SDBUFFER::~SDBUFFER()
{
    // Every record leaves the stream list before it dies, so update never reaches a freed record.
    ForgetStream(*this);
}

namespace KZSoundSystem
{

int32_t volumeToBackEnd(int volume)
{
    // Kept to the engine's range first: volume x 10000 must not overflow.
    const int v = std::clamp(volume, 0, 1000) * 10000 / 1000;
    // Scaled to 0 to 10000, then put on a log curve. Example: 500 gives 5000, then 2500 *
    // log10(5000) - 10000 = -752.6, truncated to -752. 1000 gives 0, and 0 gives DSBVOLUME_MIN.
    if (v <= 1) {
        return DSBVOLUME_MIN;
    }
    if (v > 10000) {
        return DSBVOLUME_MAX;
    }
    return static_cast<int32_t>(2500.0 * std::log10(static_cast<double>(static_cast<float>(v))) - 10000.0);
}

int32_t panToBackEnd(int pan)
{
    // Scaled to -10000 to 10000, and each side uses the same log curve as volume, counted from the
    // far edge. -500 gives 5000 from full left and so -752; 500 gives +752. 0 is centre, and ±1000
    // is full right or full left.
    const int v = std::clamp(pan, -1000, 1000) * 10000 / 1000;
    if (v < 0) {
        if (v + 10000 < 2) {
            return DSBPAN_LEFT;
        }
        return static_cast<int32_t>(2500.0 * std::log10(static_cast<double>(static_cast<float>(v + 10000))) - 10000.0);
    }
    if (v < 2) {
        return DSBPAN_CENTER;
    }
    if (10000 - v < 2) {
        return DSBPAN_RIGHT;
    }
    return -static_cast<int32_t>(2500.0 * std::log10(static_cast<double>(static_cast<float>(10000 - v))) - 10000.0);
}

int init(void* window, int channels, int samplesPerSecond, int bitsPerSample)
{
    // Once ready, further calls return 1 and change nothing.
    if (g_soundReady) {
        return 1;
    }
    g_directSound = std::make_unique<macDirectSound>();
    // Each step runs only if the one before it succeeded; the primary buffer takes the format
    // given here.
    bool ok = g_directSound->SetCooperativeLevel(window, DSSCL_EXCLUSIVE) == DS_OK;
    if (ok) {
        SoundBufferDesc desc;
        desc.flags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLVOLUME;
        ok = g_directSound->CreateSoundBuffer(&desc, g_primaryBuffer, nullptr) == DS_OK;
    }
    if (ok) {
        const WaveFormat format = PcmFormat(channels, static_cast<uint32_t>(samplesPerSecond), bitsPerSample);
        ok = g_primaryBuffer->SetFormat(&format) == DS_OK;
    }
    if (!ok) {
        // Without a device the game goes on silent; the player is told so
        // once, in words, not as an undefined error.
        static bool silenceTold = false;
        // The warning is given at most once per process, however often init fails.
        if (!g_directSound->hasOutput()) {
            if (!silenceTold) {
                const std::string why = AudioDevice::lastOpenError();
                KZLog::warning(__LINE__, __FILE__, "No audio device was found%s%s%s: the game runs without sound",
                               why.empty() ? "" : " (", why.c_str(), why.empty() ? "" : ")");
            }
            silenceTold = true;
        } else {
            LogUndefinedError(__LINE__);
        }
        // Dropped on failure, so isReady stays false and TargetBuffer finds no primary buffer.
        g_primaryBuffer.reset();
        g_directSound.reset();
        return 0;
    }
    g_soundReady = true;
    return 1;
}

bool isReady()
{
    return g_soundReady;
}

int update()
{
    // A copy is released as soon as it no longer plays.
    for (auto it = g_soundCopies.begin(); it != g_soundCopies.end();) {
        uint32_t status = 0;
        (*it)->GetStatus(&status);
        if (status & DSBSTATUS_PLAYING) {
            ++it;
        } else {
            (*it)->Release();
            it = g_soundCopies.erase(it);
        }
    }
    // A stream that is not playing is only taken off the list, and its record stays loaded for a
    // later play. Every listed record has a buffer, because release takes the record off the list
    // before freeing it.
    for (auto it = g_soundStreams.begin(); it != g_soundStreams.end();) {
        SDBUFFER& record = **it;
        uint32_t status = 0;
        uint32_t position = 0;
        record.buffer->GetStatus(&status);
        record.buffer->GetCurrentPosition(&position, nullptr);
        if (!(status & DSBSTATUS_PLAYING)) {
            it = g_soundStreams.erase(it);
            continue;
        }
        // The half not sounding is refilled. Example: with size 8000, play filled 0 to 4000 and
        // set nextHalf 1; while the position is below 4000, 4000 to 8000 is filled. Once the
        // position passes 4000, 0 to 4000 is filled again.
        const uint32_t half = record.size / 2;
        if (record.nextHalf == 1 && position < half) {
            FillStream(record, half, half);
            record.nextHalf = 0;
        } else if (record.nextHalf == 0 && position > half) {
            FillStream(record, 0, half);
            record.nextHalf = 1;
        }
        ++it;
    }
    return 1;
}

int loadSound(SDBUFFER& record, const std::string& path, bool volumeControl, bool panControl, bool frequencyControl)
{
    // Any earlier sound of the record is freed, and its fields reset even when the system is not
    // ready.
    release(record);
    record.type = SDBUFFER_STATIC;
    record.ended = false;
    record.nextHalf = 0;
    record.size = 0;
    if (!g_soundReady) {
        return 0;
    }
    // ".mov" anywhere in the path chooses the content-sniffing loader.
    if (path.find(".mov") != std::string::npos) {
        return LoadMovie(record, path, volumeControl, panControl, frequencyControl) ? 1 : 0;
    }
    if (!KZFS::getInstance()->exists(path)) {
        KZLog::report(__LINE__, __FILE__, "Could not open OGG file: %s", path.c_str());
        LogUnusableSound(__LINE__, path);
        return 0;
    }
    KZOggStream stream;
    std::vector<uint8_t> pcm;
    // The whole file is decoded at once; any error or cut-off stream gives 0 and no buffer.
    if (!stream.openFile(path) || !DecodeAll(stream, pcm)) {
        LogUnusableSound(__LINE__, path);
        return 0;
    }
    stream.close();
    const WaveFormat format = PcmFormat(stream.channels(), stream.rate(), 16);
    return BufferWholeSound(record, pcm, format, volumeControl, panControl, frequencyControl, path) ? 1 : 0;
}

int loadStream(SDBUFFER& record, const std::string& path, uint32_t bufferBytes, bool volumeControl, bool panControl,
               bool frequencyControl)
{
    // The decoder stays open for the life of the record, because update decodes as it plays.
    release(record);
    record.type = SDBUFFER_STREAM;
    record.nextHalf = 0;
    record.ended = false;
    record.path = path;
    if (!g_soundReady) {
        return 0;
    }
    record.decoder = std::make_unique<KZOggStream>();
    if (!record.decoder->openFile(path)) {
        KZLog::report(__LINE__, __FILE__, "Could not open OGG file: %s", path.c_str());
        record.decoder.reset();
        return 0;
    }
    const WaveFormat format = PcmFormat(record.decoder->channels(), record.decoder->rate(), 16);
    // Two halves of whole sample frames.
    record.size = bufferBytes - bufferBytes % (2u * format.blockAlign);
    // Example: 10001 bytes of 16-bit stereo, with blockAlign 4, give 10001 - 10001 % 8 = 10000, so
    // halves of 5000 bytes, or 1250 frames. Requests below 2 * blockAlign give size 0, which is
    // refused.
    if (record.size == 0 || !CreateBuffer(record, record.size, format, volumeControl, panControl, frequencyControl)) {
        record.buffer.reset();
        record.decoder.reset();
        LogError(__LINE__, "Could not create sound buffer for file %s", path);
        return 0;
    }
    return 1;
}

int play(SDBUFFER& record, bool loop)
{
    if (!record.buffer) {
        return 0;
    }
    uint32_t status = 0;
    record.buffer->GetStatus(&status);
    const bool playing = (status & DSBSTATUS_PLAYING) != 0;
    if (record.type == SDBUFFER_MOVIE) {
        // A movie already sounding is left as it is, and the loop flag is ignored.
        if (!playing && record.buffer->Play(0, 0, loop ? DSBPLAY_LOOPING : 0) != DS_OK) {
            LogUndefinedError(__LINE__);
            return 0;
        }
        return 1;
    }
    // FillPart reads this flag when the file runs out.
    record.looping = loop;
    if (record.type == SDBUFFER_STREAM) {
        if (playing) {
            return 1;
        }
        record.ended = false;
        record.drained = false;
        // Only the first half is filled; update fills the second right after, since the position
        // starts below it.
        if (!FillStream(record, 0, record.size / 2)) {
            KZLog::error("Error reading data from sound file", __LINE__, __FILE__);
            return 0;
        }
        // The buffer always loops, because it is a ring that the halves refill; the looping field
        // decides whether the file does.
        if (record.buffer->Play(0, 0, DSBPLAY_LOOPING) != DS_OK) {
            LogUndefinedError(__LINE__);
            return 0;
        }
        record.nextHalf = 1;
        // Forgotten first, so a record that is replayed is never listed twice.
        ForgetStream(record);
        g_soundStreams.push_back(&record);
        return 1;
    }
    if (!playing) {
        int32_t result = record.buffer->Play(0, 0, loop ? DSBPLAY_LOOPING : 0);
        if (result == DSERR_BUFFERLOST) {
            record.buffer->Restore();
            result = record.buffer->Play(0, 0, loop ? DSBPLAY_LOOPING : 0);
        }
        if (result != DS_OK) {
            LogUndefinedError(__LINE__);
            return 0;
        }
        return 1;
    }
    if (loop) {
        // Already sounding, and it goes on by itself.
        return 1;
    }
    // Past the limit the call reports success without another copy sounding.
    if (static_cast<int>(g_soundCopies.size()) >= SOUND_MAX_COPIES) {
        return 1;
    }
    std::unique_ptr<macDirectSoundBuffer> copy;
    if (g_directSound->DuplicateSoundBuffer(record.buffer.get(), copy) != DS_OK || copy->Play(0, 0, 0) != DS_OK) {
        LogUndefinedError(__LINE__);
        return 0;
    }
    g_soundCopies.push_back(std::move(copy));
    return 1;
}

int stop(SDBUFFER& record)
{
    if (!record.buffer) {
        return 0;
    }
    // Stopped and set back to the start, so the next play begins at position 0.
    if (record.buffer->Stop() != DS_OK || record.buffer->SetCurrentPosition(0) != DS_OK) {
        LogUndefinedError(__LINE__);
        return 0;
    }
    // A stream also reopens its file and clears its end flags, so playback restarts from the
    // beginning of the file.
    if (record.type == SDBUFFER_STREAM && record.decoder) {
        RewindStream(record);
        record.ended = false;
        record.drained = false;
    }
    return 1;
}

int pause(SDBUFFER& record)
{
    if (!record.buffer) {
        return 0;
    }
    // Unlike stop, the position is kept. update drops a paused stream from the list, and the next
    // play adds it again.
    if (record.buffer->Stop() != DS_OK) {
        LogUndefinedError(__LINE__);
        return 0;
    }
    return 1;
}

bool isPlaying(SDBUFFER& record)
{
    if (!record.buffer) {
        return false;
    }
    uint32_t status = 0;
    record.buffer->GetStatus(&status);
    return (status & DSBSTATUS_PLAYING) != 0;
}

int setVolume(int volume, SDBUFFER* record)
{
    macDirectSoundBuffer* buffer = TargetBuffer(record);
    if (!buffer) {
        return 0;
    }
    if (buffer->SetVolume(volumeToBackEnd(volume)) != DS_OK) {
        LogUndefinedError(__LINE__);
        return 0;
    }
    return 1;
}

int setPan(int pan, SDBUFFER* record)
{
    macDirectSoundBuffer* buffer = TargetBuffer(record);
    // Movies accept no pan, so a movie record gives 0 here.
    if (!buffer || (record && record->type == SDBUFFER_MOVIE)) {
        return 0;
    }
    if (buffer->SetPan(panToBackEnd(pan)) != DS_OK) {
        LogUndefinedError(__LINE__);
        return 0;
    }
    return 1;
}

int setFrequency(int frequency, SDBUFFER* record)
{
    // A null record asks for no buffer, so the call succeeds without doing anything.
    if (!record) {
        return 1;
    }
    if (!record->buffer || record->type == SDBUFFER_MOVIE || frequency < 0) {
        return 0;
    }
    if (record->buffer->SetFrequency(static_cast<uint32_t>(frequency)) != DS_OK) {
        LogUndefinedError(__LINE__);
        return 0;
    }
    return 1;
}

int getVolume(int& volume, SDBUFFER* record)
{
    macDirectSoundBuffer* buffer = TargetBuffer(record);
    int32_t value = 0;
    if (!buffer || buffer->GetVolume(&value) != DS_OK) {
        return 0;
    }
    // Linear back to the engine's range: 0 gives 1000, and -10000 gives 0.
    volume = (value * 1000 + 10000000) / 10000;
    return 1;
}

int getPan(int& pan, SDBUFFER* record)
{
    macDirectSoundBuffer* buffer = TargetBuffer(record);
    int32_t value = 0;
    if (!buffer || (record && record->type == SDBUFFER_MOVIE) || buffer->GetPan(&value) != DS_OK) {
        return 0;
    }
    // Linear: 752 gives 75.
    pan = value * 1000 / 10000;
    return 1;
}

int getFrequency(int& frequency, SDBUFFER* record)
{
    macDirectSoundBuffer* buffer = TargetBuffer(record);
    uint32_t value = 0;
    if (!buffer || (record && record->type == SDBUFFER_MOVIE) || buffer->GetFrequency(&value) != DS_OK) {
        return 0;
    }
    frequency = static_cast<int>(value);
    return 1;
}

int release(SDBUFFER& record)
{
    // Taken off the stream list before its buffer goes, for update's sake. Type, size and path
    // stay as they were, and the result is always 0.
    ForgetStream(record);
    record.decoder.reset();
    if (record.buffer) {
        record.buffer->Stop();
        record.buffer->Release();
        record.buffer.reset();
    }
    return 0;
}

void shutdown()
{
    // One-shot copies may finish, but shutdown does not wait for ever.
    const uint32_t start = GetTickCount();
    // Polls every 10 ms until no copy plays or SOUND_SHUTDOWN_WAIT_MS has passed.
    for (;;) {
        const bool anyPlaying = std::any_of(g_soundCopies.begin(), g_soundCopies.end(), [](const auto& copy) {
            uint32_t status = 0;
            copy->GetStatus(&status);
            return (status & DSBSTATUS_PLAYING) != 0;
        });
        if (!anyPlaying || TickDifference(GetTickCount(), start) >= static_cast<int32_t>(SOUND_SHUTDOWN_WAIT_MS)) {
            break;
        }
        Sleep(10);
    }
    // Any copy still sounding after the wait is stopped.
    for (auto& copy : g_soundCopies) {
        copy->Stop();
        copy->Release();
    }
    g_soundCopies.clear();
    if (g_primaryBuffer) {
        g_primaryBuffer->Release();
        g_primaryBuffer.reset();
    }
    if (g_directSound) {
        g_directSound->Release();
        g_directSound.reset();
    }
    // Records made after this would reach for the device just released.
    g_soundReady = false;
}

int copyCount()
{
    // Copies still held, as counted before update prunes the silent ones.
    return static_cast<int>(g_soundCopies.size());
}

int streamCount()
{
    // Streams currently listed for refilling.
    return static_cast<int>(g_soundStreams.size());
}

} // namespace KZSoundSystem
