/*
 * Repacks pixel words into RGBA bytes and has libpng's simplified writer compress them into
 * memory, asking for the needed size first.
 */
#include "platform/backend/PngEncode.h"

#include <cstring>
#include <png.h>

bool EncodePng(const uint32_t* pixels, int32_t width, int32_t height, std::vector<uint8_t>& out)
{
    if (!pixels || width <= 0 || height <= 0)
        return false;
    // Four bytes per pixel, red first, so that the PNG_FORMAT_RGBA layout set below matches.
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        bytes[i * 4 + 0] = static_cast<uint8_t>(pixels[i] >> 24);
        bytes[i * 4 + 1] = static_cast<uint8_t>(pixels[i] >> 16);
        bytes[i * 4 + 2] = static_cast<uint8_t>(pixels[i] >> 8);
        bytes[i * 4 + 3] = static_cast<uint8_t>(pixels[i]);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, bytes.data(), 0, nullptr))
        return false;
    out.resize(size);
    // The write reports the bytes it actually used in size, so the second resize cuts out down to
    // that count.
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, bytes.data(), 0, nullptr))
        return false;
    out.resize(size);
    return true;
}
