#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/backend/DirectDrawTypes.h"

class GLRenderTarget;
class macDirectDraw;
struct TextureSet;

// A surface of the display back end, made by macDirectDraw::CreateSurface.
// Its kind follows its caps: the primary surface (the screen), the back
// buffer (all drawing goes there) or an image surface (pixel words in
// memory, drawn with textures loaded from them when they changed).
class macDirectDrawSurface
{
  public:
    ~macDirectDrawSurface();
    macDirectDrawSurface(const macDirectDrawSurface&) = delete;
    macDirectDrawSurface& operator=(const macDirectDrawSurface&) = delete;

    // Nothing is really locked: the pixel words stay where they are. Only
    // surfaces with pixel memory can be locked.
    int32_t Lock(const RECT* rect, SurfaceDesc* desc, uint32_t flags, void* event);
    // Marks the pixels changed.
    int32_t Unlock(const RECT* rect);
    int32_t GetSurfaceDesc(SurfaceDesc* desc);
    // A drawing target over the pixels in alpha, red, green, blue order, for
    // the image importer; ReleaseDC turns the words back.
    int32_t GetDC(DrawingPort* port);
    int32_t ReleaseDC(DrawingPort* port);
    int32_t GetPixelFormat(PixelFormat* format);
    int32_t Restore();
    // Frees the pixels, textures and framebuffer; the surface is then empty.
    void Release();
    // Called on the destination. Rectangles are clipped to both surfaces and
    // the picture is never scaled.
    int32_t Blt(const RECT* destRect, macDirectDrawSurface* source, const RECT* sourceRect, uint32_t flags,
                const BltFx* fx);

    uint32_t GetCaps() const { return m_caps; }
    int32_t GetWidth() const { return static_cast<int32_t>(m_desc.width); }
    int32_t GetHeight() const { return static_cast<int32_t>(m_desc.height); }

  private:
    friend class macDirectDraw;
    macDirectDrawSurface() = default;

    bool isScreenPicture() const { return (m_caps & (DDSCAPS_BACKBUFFER | DDSCAPS_FRONTBUFFER)) != 0; }
    int32_t pitchWords() const { return static_cast<int32_t>(m_desc.width); }
    uint32_t* pixelAt(int32_t x, int32_t y) const
    {
        return m_pixels.get() + static_cast<std::ptrdiff_t>(y) * pitchWords() + x;
    }
    int32_t fill(const RECT& rect, uint32_t argb);
    int32_t present(macDirectDrawSurface* source, const RECT* destRect, const RECT* sourceRect);
    // Copies a part of a screen picture (back buffer or primary) into words.
    bool readPicture(const RECT& rect, uint32_t* out, int32_t pitch);
    // Loads the textures from the pixels when these changed.
    bool prepareTextures();
    void dropGL();

    macDirectDraw* m_display = nullptr;
    SurfaceDesc m_desc{};
    uint32_t m_caps = 0;
    std::unique_ptr<uint32_t[]> m_pixels;
    std::unique_ptr<TextureSet> m_textures;
    std::unique_ptr<GLRenderTarget> m_target;
    bool m_changed = false;
};
