/*
 * Converts between GenImage and PNG bytes in memory through libpng, using read and write callbacks
 * in place of files. encode flattens the image to 8-bit RGBA and appends the compressed stream to
 * a byte vector. decode reads a PNG of any colour type into 8-bit RGBA rows. Both catch libpng
 * errors with setjmp and destroy the libpng structures on every exit.
 */
#include "tools/gen/GenPng.h"

#include <csetjmp>
#include <cstring>
#include <png.h>

namespace
{

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    // The io pointer is the vector given to png_set_write_fn, so output grows in the order libpng
    // writes it.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

struct ReadCursor {
    const std::vector<uint8_t>* bytes;
    size_t offset;
};

void ReadBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    // Reading past the end raises a libpng error, which longjmps back to decode's setjmp and makes
    // it return false.
    if (cursor->offset + length > cursor->bytes->size())
        png_error(png, "truncated");
    std::memcpy(data, cursor->bytes->data() + cursor->offset, length);
    cursor->offset += length;
}

} // namespace

namespace GenPng
{

std::vector<uint8_t> encode(const GenImage& image)
{
    std::vector<uint8_t> out;
    std::vector<uint8_t> rgba = image.toRgba8();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // libpng reports errors by longjmp to this point, so an empty result means failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    // This is zlib's highest level, trading speed for size.
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    size_t stride = static_cast<size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, rgba.data() + stride * static_cast<size_t>(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool decode(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba)
{
    // Input shorter than the 8-byte signature, or not starting with it, is rejected before libpng
    // is set up.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    ReadCursor cursor{&bytes, 0};
    png_set_read_fn(png, &cursor, ReadBytes);
    png_read_info(png, info);
    // Palette, low-bit gray and tRNS expand to 8 bits, 16-bit samples drop to 8, gray becomes RGB,
    // and an opaque alpha is appended when none exists.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // The transforms take effect here, so the stride of width*4 matches every input.
    png_read_update_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    size_t stride = static_cast<size_t>(width) * 4;
    rgba.assign(stride * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y)
        png_read_row(png, rgba.data() + stride * static_cast<size_t>(y), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace GenPng
