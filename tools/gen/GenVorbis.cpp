/*
 * Converts interleaved float samples into an Ogg Vorbis byte stream with libvorbis' VBR encoder,
 * and reads such a stream back into interleaved floats with libvorbisfile. Encoding first writes
 * the three header packets onto pages of their own. It then feeds the audio in chunks and drains
 * blocks, packets and pages into one output vector until the end-of-stream page appears. Decoding
 * reads the in-memory vector through a cursor and a read callback; with no seek callback,
 * libvorbisfile reads the stream once from front to back.
 */
#include "tools/gen/GenVorbis.h"

#include <algorithm>
#include <cstring>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

namespace
{

// Copies the page header and then its body, the order in which an Ogg page is laid out in a
// stream.
void Append(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Read cursor over a borrowed byte vector; offset never passes bytes->size(), because ReadMemory
// copies at most the bytes left.
struct MemoryStream {
    const std::vector<uint8_t>* bytes;
    size_t offset;
};

// fread-style callback that returns whole elements. Example: size 1 and count 4096 with 100 bytes
// left copies 100 and returns 100; at the end it returns 0, which ends the data for libvorbisfile.
size_t ReadMemory(void* to, size_t size, size_t count, void* source)
{
    auto* m = static_cast<MemoryStream*>(source);
    size_t wanted = size * count;
    size_t left = m->bytes->size() - m->offset;
    size_t n = std::min(wanted, left);
    std::memcpy(to, m->bytes->data() + m->offset, n);
    m->offset += n;
    // The size check keeps a zero element size from dividing by zero.
    return size ? n / size : 0;
}

} // namespace

namespace GenVorbis
{

std::vector<uint8_t> encode(const std::vector<float>& samples, int channels, int rate, float quality, uint32_t serial)
{
    std::vector<uint8_t> out;
    // Only mono and stereo are taken, and the samples must split into whole frames; otherwise the
    // empty vector means failure.
    if (channels < 1 || channels > 2 || samples.size() % static_cast<size_t>(channels) != 0)
        return out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The mask clears the top bit, so the serial stays non-negative after the cast to int.
    ogg_stream_init(&stream, static_cast<int>(serial & 0x7fffffff));

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing the header packets here forces them onto their own pages, so the audio packets
    // start on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        Append(out, page);

    // Example: 10000 stereo samples give 5000 frames, fed as chunks of 4096 and 904, then a final
    // pass with n = 0.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t chunk = 4096;
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        size_t n = std::min(chunk, frames - done);
        if (n == 0) {
            // Writing zero frames tells the encoder the input has ended, so it emits the remaining
            // blocks and marks the last packet end-of-stream.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        // Drains every block that is ready, then every packet the bitrate manager releases, then
        // every full page.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page))
                        ended = true;
                }
            }
        }
        // After the end is signalled the loop stops even if no end-of-stream page has come out
        // yet; the flush below writes what the stream still holds.
        if (n == 0)
            ended = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        Append(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// Fills channels, rate and interleaved samples from a whole stream; returns false if the bytes do
// not open as Vorbis or a read fails.
bool decode(const std::vector<uint8_t>& bytes, int& channels, int& rate, std::vector<float>& samples)
{
    MemoryStream stream{&bytes, 0};
    OggVorbis_File file;
    // Only the read callback is given; with no seek, libvorbisfile treats the source as
    // unseekable, and with no close it never tries to close the vector.
    ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0)
        return false;
    vorbis_info* info = ov_info(&file, -1);
    channels = info->channels;
    rate = static_cast<int>(info->rate);
    samples.clear();
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Each call returns up to 4096 frames per channel in planar buffers, 0 at the end of the
        // stream, and a negative value on an error.
        long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&file);
            return false;
        }
        if (n == 0)
            break;
        // Interleaves the planar frames again, in the same layout encode takes.
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                samples.push_back(pcm[c][i]);
    }
    ov_clear(&file);
    return true;
}

} // namespace GenVorbis
