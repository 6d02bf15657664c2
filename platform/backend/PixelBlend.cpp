#include "platform/backend/PixelBlend.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

// The colour bytes of a pixel word spread into three 16-bit lanes (blue,
// green, red), so that one 64-bit multiply-add blends all three at once.
inline uint64_t Spread(uint32_t w)
{
    return ((w >> 8) & 0xFFu) | (w & 0xFF0000u) | (uint64_t{w >> 24} << 32);
}

// (d x (255 - a) + s x a) / 255, rounded, per colour; alpha byte 0. Exact
// Div255 in every lane: no lane can overflow into the next.
inline uint32_t Mix(uint32_t d, uint32_t s, uint32_t a)
{
    constexpr uint64_t LANES = 0x000000FF00FF00FFull;
    uint64_t x = Spread(d) * (255 - a) + Spread(s) * a + 0x0000008000800080ull;
    x = ((x + ((x >> 8) & LANES)) >> 8) & LANES;
    return static_cast<uint32_t>(((x & 0xFFu) << 8) | (x & 0xFF0000u) | ((x >> 8) & 0xFF000000u));
}

// One row of words with the alpha byte forced to 255.
void OpaqueCopyRow(uint32_t* d, const uint32_t* s, int32_t width)
{
    int32_t x = 0;
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(0xFF);
    for (; x + 4 <= width; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                         _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x)), opaque));
#endif
    for (; x < width; ++x)
        d[x] = s[x] | 0xFF;
}

// One row blended by the source's alpha onto an opaque result, as Mix does
// it word by word; four words at a time where the processor allows.
void BlendRow(uint32_t* d, const uint32_t* s, int32_t width)
{
    int32_t x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBytes = _mm_set1_epi32(0xFF);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    for (; x + 4 <= width; x += 4) {
        const __m128i sw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const __m128i alphas = _mm_and_si128(sw, alphaBytes);
        const int allOpaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alphaBytes)) == 0xFFFF;
        if (allOpaque) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sw);
            continue;
        }
        __m128i dw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(dw, alphaBytes));
            continue;
        }
        // Each word's alpha in all four 16-bit lanes of its pixel.
        __m128i a = _mm_or_si128(alphas, _mm_slli_epi32(alphas, 16));
        const __m128i aLo = _mm_unpacklo_epi32(a, a);
        const __m128i aHi = _mm_unpackhi_epi32(a, a);
        const __m128i sLo = _mm_unpacklo_epi8(sw, zero), sHi = _mm_unpackhi_epi8(sw, zero);
        const __m128i dLo = _mm_unpacklo_epi8(dw, zero), dHi = _mm_unpackhi_epi8(dw, zero);
        __m128i lo = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(dLo, _mm_sub_epi16(full, aLo)), _mm_mullo_epi16(sLo, aLo)), half);
        __m128i hi = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(dHi, _mm_sub_epi16(full, aHi)), _mm_mullo_epi16(sHi, aHi)), half);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(_mm_packus_epi16(lo, hi), alphaBytes));
    }
#endif
    for (; x < width; ++x) {
        const uint32_t sw = s[x];
        const uint32_t sa = sw & 0xFF;
        if (sa == 255)
            d[x] = sw;
        else if (sa == 0)
            d[x] |= 0xFF;
        else
            d[x] = Mix(d[x], sw, sa) | 0xFF;
    }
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
    // One loop per operation: the common ones (copies, blends at full
    // opacity) then run without a choice per pixel.
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* d = dst + static_cast<std::ptrdiff_t>(y) * dstPitch;
        const uint32_t* s = src + static_cast<std::ptrdiff_t>(y) * srcPitch;
        switch (op) {
        case PixelOp::OpaqueCopy:
            OpaqueCopyRow(d, s, width);
            break;
        case PixelOp::Blend:
        case PixelOp::OpaqueBlend:
            if (k == 0) {
                for (int32_t x = 0; x < width; ++x)
                    d[x] |= 0xFF;
            } else if (k == 255) {
                BlendRow(d, s, width);
            } else {
                for (int32_t x = 0; x < width; ++x) {
                    const uint32_t sw = s[x];
                    const uint32_t a = (sw & 0xFF) * k;
                    d[x] = (a == 0 ? d[x] : MixScaled(d[x], sw, sw & 0xFF, k)) | 0xFF;
                }
            }
            break;
        case PixelOp::BlendAdd:
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t sw = s[x];
                const uint32_t sa = sw & 0xFF;
                const uint32_t dw = d[x];
                const uint32_t alpha = std::min<uint32_t>(255, (dw & 0xFF) + sa);
                d[x] = (sa == 255 ? (sw & 0xFFFFFF00u) : Mix(dw, sw, sa)) | alpha;
            }
            break;
        case PixelOp::Copy:
            break;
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
