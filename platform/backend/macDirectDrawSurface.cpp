/*
 * Implements the engine's drawing surfaces: image surfaces and in-memory back buffers hold pixel
 * words, a GL back buffer holds a render target, and the primary holds nothing but draws into the
 * display's screen picture. Blt sorts each call: colour fills go to fill, any blit onto the
 * primary is a present into the screen picture followed by a show request, blits onto a back
 * buffer become textured quads or in-memory blends, and blits onto images blend in memory, reading
 * the screen back first when it is the source. Pixel changes set m_changed, and prepareTextures
 * uploads to the texture set only then.
 */
#include "platform/backend/macDirectDrawSurface.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/backend/GLApi.h"
#include "platform/backend/GLRenderTarget.h"
#include "platform/backend/PixelBlend.h"
#include "platform/backend/TextureBlitter.h"
#include "platform/backend/macDirectDraw.h"

namespace
{

// A blit after clipping: w x h pixels from (sx, sy) of the source to (dx, dy)
// of the destination.
struct Span {
    // Destination position, source position, then the shared size, in pixels.
    int32_t dx, dy, sx, sy, w, h;
};

// Clips the source side first, then the destination, moving the other position by the same amount.
// Example: d=-5, s=0, n=20, destSize 100, sourceSize 50 gives s=5, n=15, d=0. Works in int64_t so
// extreme RECT values cannot overflow.
bool ClipAxis(int64_t& d, int64_t& s, int64_t& n, int64_t destSize, int64_t sourceSize)
{
    if (s < 0) {
        d -= s;
        n += s;
        s = 0;
    }
    n = std::min(n, sourceSize - s);
    if (d < 0) {
        s -= d;
        n += d;
        d = 0;
    }
    n = std::min(n, destSize - d);
    return n > 0;
}

// The size is the smaller of the two rectangles; the picture is not scaled.
bool ClipBlit(int32_t destWidth, int32_t destHeight, int32_t sourceWidth, int32_t sourceHeight, const RECT& dest,
              const RECT& source, Span& out)
{
    // Widths and heights are taken in 64 bits so a far-off right minus left cannot overflow.
    int64_t dx = dest.left, dy = dest.top, sx = source.left, sy = source.top;
    int64_t w = std::min<int64_t>(static_cast<int64_t>(dest.right) - dest.left,
                                  static_cast<int64_t>(source.right) - source.left);
    int64_t h = std::min<int64_t>(static_cast<int64_t>(dest.bottom) - dest.top,
                                  static_cast<int64_t>(source.bottom) - source.top);
    if (w <= 0 || h <= 0)
        return false;
    if (!ClipAxis(dx, sx, w, destWidth, sourceWidth) || !ClipAxis(dy, sy, h, destHeight, sourceHeight))
        return false;
    out = Span{static_cast<int32_t>(dx), static_cast<int32_t>(dy), static_cast<int32_t>(sx),
               static_cast<int32_t>(sy), static_cast<int32_t>(w),  static_cast<int32_t>(h)};
    return true;
}

// A picture drawn from its top-left corner is the whole picture cut off at
// the span's end; any other part is drawn as a part.
void DrawSpan(const TextureSet& textures, const Span& span, float alpha, bool blend)
{
    const float x0 = static_cast<float>(span.dx), y0 = static_cast<float>(span.dy);
    const float x1 = x0 + static_cast<float>(span.w), y1 = y0 + static_cast<float>(span.h);
    // Source coordinates passed to the part drawing are in source pixels.
    if (span.sx == 0 && span.sy == 0)
        DrawTextureSet(textures, x0, y0, x1, y1, alpha, blend);
    else
        DrawTextureSetPart(textures, x0, y0, x1, y1, static_cast<float>(span.sx), static_cast<float>(span.sy),
                           static_cast<float>(span.sx + span.w), static_cast<float>(span.sy + span.h), alpha, blend);
}

// An empty result means nothing to draw.
bool ClipRect(const RECT& rect, int32_t width, int32_t height, RECT& out)
{
    out =
        RECT{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width), std::min(rect.bottom, height)};
    return out.left < out.right && out.top < out.bottom;
}

// Opacity wins over opaque, which wins over additive; e.g. OPACITY|OPAQUE gives Blend, and no flag
// gives Blend.
PixelOp ImageOp(uint32_t flags)
{
    if (flags & DDBLT_OPACITY)
        return PixelOp::Blend;
    if (flags & DDBLT_OPAQUE)
        return PixelOp::Copy;
    if (flags & DDBLT_ALPHAADD)
        return PixelOp::BlendAdd;
    return PixelOp::Blend;
}

} // namespace

macDirectDrawSurface::~macDirectDrawSurface()
{
    // Frees everything first, then unregisters; a display already gone has set m_display to null.
    Release();
    if (m_display)
        m_display->m_surfaces.erase(this);
}

// Only pixel-word surfaces lock. The rectangle must lie inside the surface; pixels then points at
// its top-left while pitch stays a whole row.
int32_t macDirectDrawSurface::Lock(const RECT* rect, SurfaceDesc* desc, uint32_t, void*)
{
    if (!desc)
        return DDERR_INVALIDPARAMS;
    if (!m_pixels)
        return DDERR_GENERIC;
    if (rect && (rect->left < 0 || rect->top < 0 || rect->left > rect->right || rect->top > rect->bottom ||
                 rect->right > GetWidth() || rect->bottom > GetHeight()))
        return DDERR_INVALIDPARAMS;
    GetSurfaceDesc(desc);
    if (rect)
        desc->pixels = pixelAt(rect->left, rect->top);
    return DD_OK;
}

int32_t macDirectDrawSurface::Unlock(const RECT*)
{
    // Nothing tracks the lock; every Unlock just marks the pixels for upload.
    m_changed = true;
    return DD_OK;
}

int32_t macDirectDrawSurface::GetSurfaceDesc(SurfaceDesc* desc)
{
    if (!desc)
        return DDERR_INVALIDPARAMS;
    desc->flags = DDSD_LPSURFACE | DDSD_PIXELFORMAT | DDSD_PITCH | DDSD_WIDTH | DDSD_HEIGHT;
    desc->height = m_desc.height;
    desc->width = m_desc.width;
    desc->pitch = m_desc.pitch;
    desc->pixels = m_pixels.get();
    GetPixelFormat(&desc->pixelFormat);
    return DD_OK;
}

int32_t macDirectDrawSurface::GetDC(DrawingPort* port)
{
    if (!port || !m_pixels)
        return DDERR_INVALIDPARAMS;
    uint32_t* p = m_pixels.get();
    const size_t count = static_cast<size_t>(m_desc.width) * m_desc.height;
    // Rotates each word right by 8 bits, moving the low alpha byte to the top: 0x112233FF becomes
    // 0xFF112233. The surface stays in that order until ReleaseDC.
    for (size_t i = 0; i < count; ++i)
        p[i] = (p[i] >> 8) | (p[i] << 24);
    *port = DrawingPort{p, GetWidth(), GetHeight(), m_desc.pitch};
    return DD_OK;
}

int32_t macDirectDrawSurface::ReleaseDC(DrawingPort* port)
{
    // Refuses a port made for other pixels, and since the pointer is cleared below, a second
    // ReleaseDC on the same port.
    if (!port || !m_pixels || port->pixels != m_pixels.get())
        return DDERR_INVALIDPARAMS;
    uint32_t* p = m_pixels.get();
    const size_t count = static_cast<size_t>(m_desc.width) * m_desc.height;
    // The reverse rotation restores the surface's own word order.
    for (size_t i = 0; i < count; ++i)
        p[i] = (p[i] << 8) | (p[i] >> 24);
    port->pixels = nullptr;
    m_changed = true;
    return DD_OK;
}

int32_t macDirectDrawSurface::GetPixelFormat(PixelFormat* format)
{
    if (!format)
        return DDERR_INVALIDPARAMS;
    // Size and flags are left as the caller had them.
    format->bitCount = 32;
    format->redMask = PIXEL_RED_MASK;
    format->greenMask = PIXEL_GREEN_MASK;
    format->blueMask = PIXEL_BLUE_MASK;
    format->alphaMask = PIXEL_ALPHA_MASK;
    return DD_OK;
}

int32_t macDirectDrawSurface::Restore()
{
    return DD_OK;
}

void macDirectDrawSurface::Release()
{
    // The surface stays registered; only its pictures and size go.
    dropGL();
    m_pixels.reset();
    m_desc.width = 0;
    m_desc.height = 0;
    m_desc.pitch = 0;
    // Frees the primary slot so createPrimary can run again.
    if (m_display && m_display->m_primary == this)
        m_display->m_primary = nullptr;
}

void macDirectDrawSurface::dropGL()
{
    if (m_textures) {
        // Blocks go back to the atlas only while the display and its atlas exist.
        if (m_display && m_display->m_atlas)
            DestroyTextureSet(*m_textures, *m_display->m_atlas);
        m_textures.reset();
    }
    m_target.reset();
    // The next prepareTextures uploads again from the pixels.
    m_changed = true;
}

bool macDirectDrawSurface::prepareTextures()
{
    // False on a display without GL (no atlas) or a surface without pixels.
    if (!m_display || !m_display->m_atlas || !m_pixels)
        return false;
    const RECT whole{0, 0, GetWidth(), GetHeight()};
    // The texture set covers the whole surface and is made on first use.
    if (!m_textures) {
        if (CreateTextureSet(m_textures, whole, *m_display->m_atlas) != DD_OK)
            return false;
        m_changed = true;
    }
    if (m_changed) {
        UpdateTextureSet(*m_textures, m_pixels.get(), whole, m_desc.pitch);
        m_changed = false;
    }
    return true;
}

// The rectangle must already be clipped; pitch counts pixel words.
bool macDirectDrawSurface::readPicture(const RECT& rect, uint32_t* out, int32_t pitch)
{
    const int32_t w = rect.right - rect.left;
    if (m_caps & DDSCAPS_PRIMARYSURFACE) {
        if (!m_display || m_display->m_screenWidth <= 0)
            return false;
        // A read binds the framebuffer, so the display's cached binding is dropped.
        if (m_display->m_screenTarget) {
            m_display->forgetBinding();
            m_display->m_screenTarget->read(rect, out, pitch);
            return true;
        }
        BlendPixels(out, pitch,
                    m_display->m_screenPixels.data() +
                        static_cast<std::ptrdiff_t>(rect.top) * m_display->m_screenWidth + rect.left,
                    m_display->m_screenWidth, w, rect.bottom - rect.top, PixelOp::Copy, 255);
        return true;
    }
    if (m_target) {
        m_display->forgetBinding();
        m_target->read(rect, out, pitch);
        return true;
    }
    if (!m_pixels)
        return false;
    BlendPixels(out, pitch, pixelAt(rect.left, rect.top), pitchWords(), w, rect.bottom - rect.top, PixelOp::Copy, 255);
    return true;
}

int32_t macDirectDrawSurface::fill(const RECT& rect, uint32_t argb)
{
    const bool screen = (m_caps & DDSCAPS_PRIMARYSURFACE) != 0;
    // The primary fills the display's screen picture at its size.
    const int32_t width = screen ? (m_display ? m_display->m_screenWidth : 0) : GetWidth();
    const int32_t height = screen ? (m_display ? m_display->m_screenHeight : 0) : GetHeight();
    RECT r;
    if (!ClipRect(rect, width, height, r))
        return DD_OK;
    const bool whole = r.left == 0 && r.top == 0 && r.right == width && r.bottom == height;

    if (screen || (m_caps & DDSCAPS_BACKBUFFER)) {
        // The screen is opaque; an alpha of 0 counts as opaque.
        uint32_t alpha = argb >> 24;
        // Example: 0x80FF0000 on part of the screen blends at 128; on the whole screen, or with
        // alpha 0, it is drawn at 255.
        if (alpha == 0 || whole)
            alpha = 255;
        GLRenderTarget* target = screen ? m_display->m_screenTarget.get() : m_target.get();
        uint32_t* pixels = screen ? m_display->m_screenPixels.data() : m_pixels.get();
        if (target) {
            const float red = ((argb >> 16) & 0xFF) / 255.0f;
            const float green = ((argb >> 8) & 0xFF) / 255.0f;
            const float blue = (argb & 0xFF) / 255.0f;
            // A whole-target fill is a clear; a part is drawn as a solid quad.
            if (whole) {
                m_display->forgetBinding();
                target->clear(red, green, blue);
            } else {
                m_display->drawInto(*target);
                DrawSolidRect(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
                              static_cast<float>(r.bottom), red, green, blue, alpha / 255.0f);
            }
        } else if (pixels) {
            // The converted colour keeps its colour bytes and takes the chosen alpha in its low
            // byte.
            const uint32_t word = (FillColorToPixel(argb) & 0xFFFFFF00u) | alpha;
            // The row stride is the width, which matches a pitch of width * 4 bytes.
            BlendFillPixels(pixels + static_cast<std::ptrdiff_t>(r.top) * width + r.left, width, r.right - r.left,
                            r.bottom - r.top, word);
            // Queues the rectangle for upload to the screen texture.
            if (screen)
                m_display->screenPixelsChanged(r);
        }
        if (screen)
            m_display->screenChanged();
        return DD_OK;
    }
    if (!m_pixels)
        return DD_OK;
    // Image surfaces take the colour as is, with no blend.
    FillPixels(pixelAt(r.left, r.top), pitchWords(), r.right - r.left, r.bottom - r.top, FillColorToPixel(argb));
    m_changed = true;
    return DD_OK;
}

int32_t macDirectDrawSurface::present(macDirectDrawSurface* source, const RECT* destRect, const RECT* sourceRect)
{
    macDirectDraw* display = m_display;
    if (!display)
        return DD_OK;
    // Nothing is copied without a distinct source holding a picture, but the screen is still shown
    // below.
    if (source && source != this && (source->m_pixels || source->m_target)) {
        // The first present sizes the screen picture to its source.
        if (!display->ensureScreen(source->GetWidth(), source->GetHeight()))
            return DDERR_OUTOFMEMORY;
        const int32_t sw = display->m_screenWidth;
        const int32_t sh = display->m_screenHeight;
        const RECT d = destRect ? *destRect : RECT{0, 0, sw, sh};
        const RECT s = sourceRect ? *sourceRect : RECT{0, 0, source->GetWidth(), source->GetHeight()};
        Span span;
        if (ClipBlit(sw, sh, source->GetWidth(), source->GetHeight(), d, s, span)) {
            if (display->m_screenTarget) {
                // Framebuffer to framebuffer is a direct copy; otherwise the source's textures are
                // drawn without blending.
                if (source->m_target) {
                    display->forgetBinding();
                    display->m_screenTarget->copyFrom(*source->m_target,
                                                      RECT{span.sx, span.sy, span.sx + span.w, span.sy + span.h},
                                                      span.dx, span.dy);
                } else if (source->prepareTextures()) {
                    display->drawInto(*display->m_screenTarget);
                    DrawSpan(*source->m_textures, span, 1.0f, false);
                }
            } else if (source->m_pixels) {
                BlendPixels(display->m_screenPixels.data() + static_cast<std::ptrdiff_t>(span.dy) * sw + span.dx, sw,
                            source->pixelAt(span.sx, span.sy), source->pitchWords(), span.w, span.h,
                            PixelOp::OpaqueCopy, 255);
                display->screenPixelsChanged(RECT{span.dx, span.dy, span.dx + span.w, span.dy + span.h});
            }
        }
    }
    // Runs on every path, so a present without a source shows the current picture again.
    display->screenChanged();
    return DD_OK;
}

int32_t macDirectDrawSurface::Blt(const RECT* destRect, macDirectDrawSurface* source, const RECT* sourceRect,
                                  uint32_t flags, const BltFx* fx)
{
    // These flags read fx, so it must be given.
    if ((flags & (DDBLT_COLORFILL | DDBLT_ALPHACONST | DDBLT_OPACITY)) && !fx)
        return DDERR_INVALIDPARAMS;
    if (flags & DDBLT_COLORFILL)
        return fill(destRect ? *destRect : RECT{0, 0, GetWidth(), GetHeight()}, fx->fillColor);
    if (m_caps & DDSCAPS_PRIMARYSURFACE)
        return present(source, destRect, sourceRect);
    if (!source || source == this)
        return DDERR_INVALIDPARAMS;

    int32_t sourceWidth = source->GetWidth();
    int32_t sourceHeight = source->GetHeight();
    // A primary source is measured by the screen picture, since the primary has no size of its
    // own.
    if ((source->m_caps & DDSCAPS_PRIMARYSURFACE) && source->m_display) {
        sourceWidth = source->m_display->m_screenWidth;
        sourceHeight = source->m_display->m_screenHeight;
    }
    const RECT d = destRect ? *destRect : RECT{0, 0, GetWidth(), GetHeight()};
    const RECT s = sourceRect ? *sourceRect : RECT{0, 0, sourceWidth, sourceHeight};
    Span span;
    if (!ClipBlit(GetWidth(), GetHeight(), sourceWidth, sourceHeight, d, s, span))
        return DD_OK;
    // The constant is clamped, e.g. 300 becomes 255; without ALPHACONST or OPACITY it is 255.
    const uint32_t constant =
        (flags & (DDBLT_ALPHACONST | DDBLT_OPACITY)) ? std::min<uint32_t>(fx->alphaDestConst, 255) : 255;
    // The constant alpha is an opacity on the back buffer only; between image
    // surfaces only an explicit opacity (a cross-fade) uses it.
    const uint32_t imageAlpha = (flags & DDBLT_OPACITY) ? constant : 255;
    // Opacity overrides the opaque flag.
    const bool opaque = (flags & DDBLT_OPAQUE) && !(flags & DDBLT_OPACITY);
    const uint32_t alpha = constant;

    if (m_caps & DDSCAPS_BACKBUFFER) {
        // The back buffer cannot take the screen's picture as its source.
        if (source->isScreenPicture())
            return DDERR_INVALIDPARAMS;
        if (m_target) {
            // A source without textures draws nothing and still reports success.
            if (!source->prepareTextures())
                return DD_OK;
            m_display->drawInto(*m_target);
            DrawSpan(*source->m_textures, span, alpha / 255.0f, !opaque);
        } else if (m_pixels && source->m_pixels) {
            BlendPixels(pixelAt(span.dx, span.dy), pitchWords(), source->pixelAt(span.sx, span.sy),
                        source->pitchWords(), span.w, span.h, opaque ? PixelOp::OpaqueCopy : PixelOp::OpaqueBlend,
                        alpha);
        }
        return DD_OK;
    }

    if (!m_pixels)
        return DD_OK;
    uint32_t* dest = pixelAt(span.dx, span.dy);
    if (source->isScreenPicture()) {
        // The screen's part is read into a packed buffer w pixels wide, then blended like any
        // image.
        std::vector<uint32_t> picture(static_cast<size_t>(span.w) * span.h);
        if (!source->readPicture(RECT{span.sx, span.sy, span.sx + span.w, span.sy + span.h}, picture.data(), span.w))
            return DDERR_GENERIC;
        BlendPixels(dest, pitchWords(), picture.data(), span.w, span.w, span.h, ImageOp(flags), imageAlpha);
    } else {
        if (!source->m_pixels)
            return DD_OK;
        BlendPixels(dest, pitchWords(), source->pixelAt(span.sx, span.sy), source->pitchWords(), span.w, span.h,
                    ImageOp(flags), imageAlpha);
    }
    // Marks the image for upload before its next draw.
    m_changed = true;
    return DD_OK;
}
