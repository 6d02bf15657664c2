/*
 * Recognises PNG data by its signature. open reads only the header and checks the size against the
 * limits, while draw decodes the pixels into a caller's port. The importer keeps a pointer to the
 * caller's bytes and no copy of them, so the bytes must stay alive from open until draw.
 */
#include "platform/backend/PngImageImporter.h"

#include <cstring>
#include <png.h>
#include <vector>

// Gives an importer only when the signature matches and open accepts the header; otherwise null.
std::unique_ptr<ImageImporter> ImageImporter::find(const uint8_t* data, size_t size)
{
    if (PngImageImporter::recognises(data, size)) {
        auto importer = std::make_unique<PngImageImporter>();
        if (importer->open(data, size))
            return importer;
    }
    return nullptr;
}

bool PngImageImporter::recognises(const uint8_t* data, size_t size)
{
    return data && size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool PngImageImporter::open(const uint8_t* data, size_t size)
{
    if (!recognises(data, size))
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return false;
    // The product is taken in 64 bits. A 16384x16384 picture passes each side limit, but its
    // 268435456 pixels exceed MAX_PIXELS, so it is refused.
    const bool fits = image.width > 0 && image.height > 0 && image.width <= MAX_SIDE && image.height <= MAX_SIDE &&
                      static_cast<int64_t>(image.width) * image.height <= MAX_PIXELS;
    png_image_free(&image);
    if (!fits)
        return false;
    m_data = data;
    m_size = size;
    m_width = static_cast<int32_t>(image.width);
    m_height = static_cast<int32_t>(image.height);
    return true;
}

bool PngImageImporter::draw(const DrawingPort& port)
{
    // The pitch counts bytes, at least four per pixel of the port's width, and the port must be at
    // least the picture's size.
    if (!m_data || !port.pixels || port.width < m_width || port.height < m_height || port.pitch < port.width * 4)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, m_data, m_size))
        return false;
    // The header is read again from the stored bytes, and a size different from the one open saw
    // fails.
    if (static_cast<int32_t>(image.width) != m_width || static_cast<int32_t>(image.height) != m_height) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    for (int32_t y = 0; y < m_height; ++y) {
        const uint8_t* in = bytes.data() + static_cast<size_t>(y) * m_width * 4;
        // Each output word holds alpha in the top byte, then red, green and blue.
        uint32_t* out = port.pixels + static_cast<size_t>(y) * (port.pitch / 4);
        for (int32_t x = 0; x < m_width; ++x, in += 4)
            out[x] = (uint32_t{in[3]} << 24) | (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
    }
    return true;
}
