#include "platform/backend/PixelBlend.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{

inline uint32_t Mix(uint32_t d, uint32_t s, uint32_t a)
{
    const uint32_t na = 255 - a;
    const uint32_t r = Div255(((d >> 24) & 0xFF) * na + ((s >> 24) & 0xFF) * a);
    const uint32_t g = Div255(((d >> 16) & 0xFF) * na + ((s >> 16) & 0xFF) * a);
    const uint32_t b = Div255(((d >> 8) & 0xFF) * na + ((s >> 8) & 0xFF) * a);
    return (r << 24) | (g << 16) | (b << 8);
}

void CopyRows(uint32_t* dst, int32_t dstPitch, const uint32_t* src, int32_t srcPitch, int32_t width, int32_t height)
{
    for (int32_t y = 0; y < height; ++y)
        std::memmove(dst + static_cast<std::ptrdiff_t>(y) * dstPitch, src + static_cast<std::ptrdiff_t>(y) * srcPitch,
                     static_cast<size_t>(width) * 4);
}

// The same with the opacity a = sourceAlpha x k / 255 kept unrounded.
inline uint32_t MixScaled(uint32_t d, uint32_t s, uint32_t sa, uint32_t k)
{
    constexpr uint32_t FULL = 255 * 255;
    const uint32_t a = sa * k;
    const uint32_t na = FULL - a;
    const uint32_t r = (((d >> 24) & 0xFF) * na + ((s >> 24) & 0xFF) * a + FULL / 2) / FULL;
    const uint32_t g = (((d >> 16) & 0xFF) * na + ((s >> 16) & 0xFF) * a + FULL / 2) / FULL;
    const uint32_t b = (((d >> 8) & 0xFF) * na + ((s >> 8) & 0xFF) * a + FULL / 2) / FULL;
    return (r << 24) | (g << 16) | (b << 8);
}

} // namespace

void BlendPixels(uint32_t* dst, int32_t dstPitch, const uint32_t* src, int32_t srcPitch, int32_t width, int32_t height,
                 PixelOp op, uint32_t constAlpha)
{
    if (width <= 0 || height <= 0)
        return;
    if (op == PixelOp::Copy) {
        CopyRows(dst, dstPitch, src, srcPitch, width, height);
        return;
    }
    const uint32_t k = std::min<uint32_t>(constAlpha, 255);
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* d = dst + static_cast<std::ptrdiff_t>(y) * dstPitch;
        const uint32_t* s = src + static_cast<std::ptrdiff_t>(y) * srcPitch;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t sw = s[x];
            const uint32_t sa = sw & 0xFF;
            switch (op) {
            case PixelOp::OpaqueCopy:
                d[x] = sw | 0xFF;
                break;
            case PixelOp::Blend:
            case PixelOp::OpaqueBlend: {
                const uint32_t a = sa * k;
                if (a == 255 * 255)
                    d[x] = sw | 0xFF;
                else if (a == 0)
                    d[x] |= 0xFF;
                else if (k == 255)
                    d[x] = Mix(d[x], sw, sa) | 0xFF;
                else
                    d[x] = MixScaled(d[x], sw, sa, k) | 0xFF;
                break;
            }
            case PixelOp::BlendAdd: {
                const uint32_t dw = d[x];
                const uint32_t alpha = std::min<uint32_t>(255, (dw & 0xFF) + sa);
                d[x] = (sa == 255 ? (sw & 0xFFFFFF00u) : Mix(dw, sw, sa)) | alpha;
                break;
            }
            case PixelOp::Copy:
                break;
            }
        }
    }
}

void FillPixels(uint32_t* dst, int32_t pitch, int32_t width, int32_t height, uint32_t word)
{
    for (int32_t y = 0; y < height; ++y)
        std::fill_n(dst + static_cast<std::ptrdiff_t>(y) * pitch, std::max(width, 0), word);
}

void BlendFillPixels(uint32_t* dst, int32_t pitch, int32_t width, int32_t height, uint32_t word)
{
    const uint32_t a = word & 0xFF;
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* d = dst + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int32_t x = 0; x < width; ++x)
            d[x] = (a == 255 ? word : Mix(d[x], word, a)) | 0xFF;
    }
}
