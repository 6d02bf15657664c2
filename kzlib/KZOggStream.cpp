/*
 * Runs libvorbisfile over one of two sources through ov_callbacks: a file of the engine's file
 * system, or a byte vector the stream owns. Both callback sets refuse to seek, so the library
 * reads each source straight through. openFile and openMemory first close any earlier stream, then
 * pass the source to ov_open_callbacks and then to openDecoder, which records the first link's
 * channels and rate. read decodes until the requested byte count, checking each chunk's format
 * against those values. close clears the decoder, which runs the source's close callback.
 */
#include "kzlib/KZOggStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

#include "kzlib/KZFS.h"

namespace
{

size_t ReadFile(void* buffer, size_t size, size_t count, void* source)
{
    // The file system takes a uint32_t byte count, so a zero size and any product above that range
    // are refused. For example, a size of 4 with a count of 2^31 returns 0.
    if (size == 0 || count > UINT32_MAX / size) {
        return 0;
    }
    auto* file = static_cast<KZFSFile*>(source);
    const uint32_t got = file->fileSystem->read(file, buffer, static_cast<uint32_t>(size * count));
    return got / size;
}

// The source is read front to back only.
int SeekNever(void*, ogg_int64_t, int)
{
    return -1;
}

int CloseFile(void* source)
{
    KZFS::getInstance()->close(static_cast<KZFSFile*>(source));
    return 1;
}

long TellFile(void* source)
{
    auto* file = static_cast<KZFSFile*>(source);
    return file->fileSystem->tell(file);
}

struct MemorySource {
    // Points at the stream's own m_memory and m_memoryPosition. ov_clear in close deletes this
    // record through CloseMemory before m_memory is cleared.
    const std::vector<uint8_t>* bytes;
    size_t* position;
};

size_t ReadMemory(void* buffer, size_t size, size_t count, void* source)
{
    auto* memory = static_cast<MemorySource*>(source);
    if (size == 0) {
        return 0;
    }
    // Only whole elements are copied: with 10 bytes left and a size of 4, n is at most 2 and 8
    // bytes are copied.
    const size_t left = memory->bytes->size() - *memory->position;
    const size_t n = std::min(count, left / size);
    // An empty file has no data to copy from, not even nothing.
    if (n > 0)
        std::memcpy(buffer, memory->bytes->data() + *memory->position, n * size);
    *memory->position += n * size;
    return n;
}

int CloseMemory(void* source)
{
    delete static_cast<MemorySource*>(source);
    return 0;
}

long TellMemory(void* source)
{
    return static_cast<long>(*static_cast<MemorySource*>(source)->position);
}

constexpr ov_callbacks FILE_CALLBACKS = {ReadFile, SeekNever, CloseFile, TellFile};
constexpr ov_callbacks MEMORY_CALLBACKS = {ReadMemory, SeekNever, CloseMemory, TellMemory};

} // namespace

KZOggStream::KZOggStream() = default;

KZOggStream::~KZOggStream()
{
    close();
}

bool KZOggStream::openFile(const std::string& path)
{
    close();
    KZFSFile* file = KZFS::getInstance()->open(path, false);
    if (!file) {
        return false;
    }
    m_decoder = std::make_unique<OggVorbis_File>();
    // On failure the library leaves the source open: it is still ours.
    if (ov_open_callbacks(file, m_decoder.get(), nullptr, 0, FILE_CALLBACKS) != 0) {
        KZFS::getInstance()->close(file);
        m_decoder.reset();
        return false;
    }
    m_file = file;
    return openDecoder();
}

bool KZOggStream::openMemory(std::vector<uint8_t> bytes)
{
    close();
    m_memory = std::move(bytes);
    m_memoryPosition = 0;
    auto* source = new MemorySource{&m_memory, &m_memoryPosition};
    m_decoder = std::make_unique<OggVorbis_File>();
    if (ov_open_callbacks(source, m_decoder.get(), nullptr, 0, MEMORY_CALLBACKS) != 0) {
        // As with a file source, the library leaves a source it failed to open with the caller, so
        // the record is deleted here.
        delete source;
        m_decoder.reset();
        m_memory.clear();
        return false;
    }
    return openDecoder();
}

bool KZOggStream::openDecoder()
{
    const vorbis_info* info = ov_info(m_decoder.get(), -1);
    // A stream reporting no channels or no rate is closed, which also releases its source.
    if (!info || info->channels < 1 || info->rate < 1) {
        close();
        return false;
    }
    m_channels = info->channels;
    m_rate = static_cast<uint32_t>(info->rate);
    m_open = true;
    m_failed = false;
    m_ended = false;
    return true;
}

void KZOggStream::close()
{
    if (m_decoder) {
        // Closes the source through the close callback.
        ov_clear(m_decoder.get());
        m_decoder.reset();
    }
    m_file = nullptr;
    m_memory.clear();
    m_memoryPosition = 0;
    // m_failed and m_ended keep their values after close; openDecoder clears them on the next
    // successful open.
    m_open = false;
}

size_t KZOggStream::read(uint8_t* destination, size_t bytes)
{
    size_t done = 0;
    const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
    while (m_open && !m_ended && !m_failed && done < bytes) {
        // ov_read takes an int length, so a larger request is split across loop turns.
        const int ask = static_cast<int>(std::min<size_t>(bytes - done, INT_MAX));
        int link = 0;
        const long got =
            ov_read(m_decoder.get(), reinterpret_cast<char*>(destination + done), ask, bigEndian, 2, 1, &link);
        if (got == OV_HOLE) {
            // A hole adds no bytes and the loop tries again.
            continue;
        }
        if (got < 0) {
            m_failed = true;
            break;
        }
        if (got == 0) {
            m_ended = true;
            break;
        }
        const vorbis_info* info = ov_info(m_decoder.get(), -1);
        if (!info || info->channels != m_channels || static_cast<uint32_t>(info->rate) != m_rate) {
            // A chained link in another format cannot go into the same buffer.
            m_failed = true;
            break;
        }
        done += static_cast<size_t>(got);
    }
    return done;
}

bool KZOggStream::truncated() const
{
    // A read that returned 0 set m_ended. If the Ogg stream state has not seen its end-of-stream
    // page at that point, the data stopped early.
    return m_open && m_ended && !m_decoder->os.e_o_s;
}
