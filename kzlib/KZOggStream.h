#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct KZFSFile;
struct OggVorbis_File;

// One Ogg Vorbis stream decoded with libvorbisfile, read from a file of the
// virtual file system (so sounds inside archives play) or from memory. The
// source cannot seek: a stream is rewound by opening it again.
class KZOggStream
{
  public:
    KZOggStream();
    ~KZOggStream();
    KZOggStream(const KZOggStream&) = delete;
    KZOggStream& operator=(const KZOggStream&) = delete;

    // False when the file cannot be opened or holds no Ogg Vorbis stream.
    bool openFile(const std::string& path);
    bool openMemory(std::vector<uint8_t> bytes);
    // Closes the decoder and its source.
    void close();

    // The format of the stream's first link.
    int channels() const { return m_channels; }
    uint32_t rate() const { return m_rate; }

    // Decodes up to `bytes` bytes of 16-bit PCM in the machine's byte order.
    // Holes in the data are skipped; the result falls short only at the end
    // of the stream, on a decode error or where the format changes.
    size_t read(uint8_t* destination, size_t bytes);
    // The stream stopped on a decode error or on a change of format.
    bool failed() const { return m_failed; }
    // The data ended before the stream's last page.
    bool truncated() const;

  private:
    bool openDecoder();

    std::unique_ptr<OggVorbis_File> m_decoder;
    KZFSFile* m_file = nullptr;
    std::vector<uint8_t> m_memory;
    size_t m_memoryPosition = 0;
    bool m_open = false;
    bool m_failed = false;
    bool m_ended = false;
    int m_channels = 0;
    uint32_t m_rate = 0;
};
