/*
 * Owns the display, the window pointer, the primary surface, the back buffer and the transition
 * surfaces, all in one global state. init creates the display object; enterWindowed or
 * enterFullScreen then sets the cooperative level, creates any missing surface, reads the pixel
 * format and shows a first full copy of the back buffer. Drawing goes to the back buffer, and
 * blitToScreen or blitSurfaceToScreen copy it to the primary. shutdown releases everything in
 * reverse order, and init calls it first, so a repeated init starts clean.
 */
#include "kzlib/jt_screen.h"

#include <cmath>
#include <memory>

#include "kzlib/KZLog.h"
#include "platform/backend/GLWindow.h"
#include "platform/backend/macDirectDraw.h"

namespace
{

// windowLeft and windowTop hold the last known window position and are reused each time windowed
// mode is entered. Only enterWindowed writes extraBufferCount, and it writes zero.
struct ScreenState {
    std::unique_ptr<macDirectDraw> display;
    GLWindow* window = nullptr;
    int32_t windowLeft = 0;
    int32_t windowTop = 0;
    std::unique_ptr<macDirectDrawSurface> primary;
    KZSurface backBuffer;
    bool windowed = false;
    int32_t bitsPerPixel = 0;
    int32_t extraBufferCount = 0;
    KZScreen::ScreenPixelFormat pixelFormat;
    KZScreen::Transition transition;
};

ScreenState g_screen;

// Logs and returns false, so error paths can return Fail(__LINE__) directly.
bool Fail(int line)
{
    KZLog::error(KZLog::getErrorDescription(), line, __FILE__);
    return false;
}

RECT ToRECT(const KZRect& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

// Finds the lowest set bit as the shift and counts the set bits above it. Example: 0xF800 gives
// shift 11, bits 5 and loss 3, the number of low bits dropped from an 8-bit channel. A zero mask
// returns all zeros, because the first loop would never end.
KZScreen::ChannelFormat AnalyseMask(uint32_t mask)
{
    KZScreen::ChannelFormat channel;
    if (mask == 0)
        return channel;
    while (!((mask >> channel.shift) & 1))
        ++channel.shift;
    while (channel.shift + channel.bits < 32 && ((mask >> (channel.shift + channel.bits)) & 1))
        ++channel.bits;
    channel.loss = 8 - channel.bits;
    channel.mask = mask;
    return channel;
}

// Creates whichever of the primary surface and the back buffer is missing.
bool CreateSurfaces(int32_t width, int32_t height)
{
    // Only a missing surface is created, so a mode switch keeps the existing primary and back
    // buffer. A later call with other sizes keeps the old back buffer and its size.
    if (!g_screen.primary) {
        SurfaceDesc desc{};
        desc.size = sizeof desc;
        desc.flags = DDSD_CAPS;
        desc.caps = DDSCAPS_PRIMARYSURFACE;
        if (g_screen.display->CreateSurface(&desc, g_screen.primary, nullptr) != DD_OK)
            return Fail(__LINE__);
    }
    if (!g_screen.backBuffer.surface) {
        SurfaceDesc desc{};
        desc.size = sizeof desc;
        desc.flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
        desc.caps = DDSCAPS_BACKBUFFER;
        // Negative sizes become 0 instead of wrapping to huge unsigned values.
        desc.width = static_cast<uint32_t>(std::max(width, 0));
        desc.height = static_cast<uint32_t>(std::max(height, 0));
        if (g_screen.display->CreateSurface(&desc, g_screen.backBuffer.surface, nullptr) != DD_OK)
            return Fail(__LINE__);
        // getWidth and getHeight report these, and the dirty tiles and transitions size themselves
        // from them.
        g_screen.backBuffer.width = width;
        g_screen.backBuffer.height = height;
    }
    return true;
}

} // namespace

namespace KZScreen
{

bool init(int32_t windowLeft, int32_t windowTop)
{
    // Releases any earlier surfaces and display and forgets the window before the new display
    // object is made.
    shutdown();
    g_screen.windowLeft = windowLeft;
    g_screen.windowTop = windowTop;
    g_screen.display = std::make_unique<macDirectDraw>();
    return true;
}

bool enterWindowed(GLWindow* window, int32_t width, int32_t height, int32_t bitsPerPixel)
{
    if (!g_screen.display || !window)
        return Fail(__LINE__);
    g_screen.window = window;
    g_screen.bitsPerPixel = bitsPerPixel;
    // A full-screen switch that failed half-way may have left the screen so.
    if (g_screen.display->IsFullScreen() && g_screen.display->RestoreDisplayMode() != DD_OK)
        return Fail(__LINE__);
    // The window stays hidden while it is resized and moved, and is shown only after the first
    // full copy, so it never appears with stale content.
    window->hide();
    window->setContentSize(width, height);
    window->setContentPosition(g_screen.windowLeft, g_screen.windowTop);
    if (g_screen.display->SetCooperativeLevel(window, DDSCL_NORMAL) != DD_OK)
        return Fail(__LINE__);
    if (!CreateSurfaces(width, height))
        return false;
    g_screen.windowed = true;
    if (!detectPixelFormat()) {
        KZLog::errorNoDescription(__LINE__, __FILE__);
        return false;
    }
    // Windowed mode uses a single buffer, so the dirty tiles keep one page.
    g_screen.extraBufferCount = 0;
    blitToScreen(nullptr);
    window->show();
    return true;
}

bool enterFullScreen(GLWindow* window, int32_t width, int32_t height, int32_t bitsPerPixel)
{
    if (!g_screen.display || !window)
        return Fail(__LINE__);
    g_screen.window = window;
    g_screen.bitsPerPixel = bitsPerPixel;
    window->hide();
    // Full screen needs exclusive ownership of the display before the mode can change.
    if (g_screen.display->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE) != DD_OK)
        return Fail(__LINE__);
    if (g_screen.display->SetDisplayMode(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                         static_cast<uint32_t>(bitsPerPixel), 0, 0) != DD_OK)
        return Fail(__LINE__);
    if (!CreateSurfaces(width, height))
        return false;
    if (!detectPixelFormat()) {
        KZLog::errorNoDescription(__LINE__, __FILE__);
        return false;
    }
    blitToScreen(nullptr);
    window->show();
    // Set only on success, so after a failure windowed keeps its earlier value.
    g_screen.windowed = false;
    return true;
}

bool toggleFullScreen()
{
    if (!g_screen.display || !g_screen.window)
        return Fail(__LINE__);
    // Taken from the back buffer, so both directions of the toggle keep the picture size.
    const int32_t width = getWidth();
    const int32_t height = getHeight();
    if (isFullScreen()) {
        if (g_screen.display->RestoreDisplayMode() != DD_OK)
            return Fail(__LINE__);
        return enterWindowed(g_screen.window, width, height, g_screen.bitsPerPixel);
    }
    int32_t left = 0, top = 0;
    // Called for its side effect: it stores the current window position, which enterWindowed
    // reuses if full screen fails or is left later.
    getWindowPosition(left, top);
    if (enterFullScreen(g_screen.window, width, height, g_screen.bitsPerPixel))
        return true;
    // Never leave the player with a hidden window: back to where it was.
    enterWindowed(g_screen.window, width, height, g_screen.bitsPerPixel);
    return false;
}

bool isFullScreen()
{
    return g_screen.display && g_screen.display->IsFullScreen();
}

void getWindowPosition(int32_t& left, int32_t& top)
{
    // The live position is read only in windowed mode; otherwise the remembered one is returned.
    if (g_screen.windowed && g_screen.window && !isFullScreen()) {
        const RECT bounds = g_screen.window->getContentBounds();
        g_screen.windowLeft = bounds.left;
        g_screen.windowTop = bounds.top;
    }
    left = g_screen.windowLeft;
    top = g_screen.windowTop;
}

bool blitToScreen(const KZRect* rect)
{
    return blitSurfaceToScreen(&g_screen.backBuffer, rect);
}

bool blitSurfaceToScreen(KZSurface* surface, const KZRect* rect)
{
    if (!g_screen.primary || !surface || !surface->surface)
        return Fail(__LINE__);
    BltFx fx{};
    fx.size = sizeof fx;
    RECT source{};
    if (rect)
        source = ToRECT(*rect);
    // With a rect, source and destination are the same area. With none in windowed mode, the whole
    // source goes to 0,0 through width,height. With none in full screen, both pointers stay null
    // and the whole surface covers the whole primary.
    RECT dest = source;
    if (!rect && !isFullScreen())
        dest = RECT{0, 0, getWidth(), getHeight()};
    const RECT* destRect = rect || !isFullScreen() ? &dest : nullptr;
    const RECT* sourceRect = rect ? &source : nullptr;
    int32_t result = g_screen.primary->Blt(destRect, surface->surface.get(), sourceRect, DDBLT_WAIT, &fx);
    // A lost primary is restored and the copy is tried once more before it counts as a failure.
    if (result == DDERR_SURFACELOST) {
        g_screen.primary->Restore();
        result = g_screen.primary->Blt(destRect, surface->surface.get(), sourceRect, DDBLT_WAIT, &fx);
    }
    if (result != DD_OK)
        return Fail(__LINE__);
    return true;
}

KZSurface* getBackBuffer()
{
    return &g_screen.backBuffer;
}
int32_t getWidth()
{
    return g_screen.backBuffer.width;
}
int32_t getHeight()
{
    return g_screen.backBuffer.height;
}
int32_t getExtraBufferCount()
{
    return g_screen.extraBufferCount;
}
int flip()
{
    // Reports success without doing anything; endFrame still advances the dirty-tile page after
    // it.
    return 1;
}

void beginTransition(float seconds)
{
    Transition& t = g_screen.transition;
    // The timer starts even when no fade follows.
    KZTimer::start(t.timer);
    t.duration = seconds;
    // A fade of no length ends at once: the next frame is shown as it is.
    if (!(seconds > 0) || !std::isfinite(seconds) || !g_screen.backBuffer.surface) {
        t.active = false;
        return;
    }
    // The fade surfaces are created once at the back buffer's size and reused until destroyed. If
    // either one fails, both are dropped and no fade runs.
    if (!t.created) {
        if (!KZSurface::create(&t.snapshot, getWidth(), getHeight()) ||
            !KZSurface::create(&t.blend, getWidth(), getHeight())) {
            KZSurface::destroy(&t.snapshot);
            KZSurface::destroy(&t.blend);
            t.active = false;
            return;
        }
        t.created = true;
    }
    // Freezes the picture at the start of the fade; present blends each new frame over this copy.
    KZSurface::blit(&t.snapshot, &g_screen.backBuffer, 0, 0, nullptr, nullptr, KZBLIT_ALPHA, 255);
    t.active = true;
}

bool detectPixelFormat()
{
    if (!g_screen.primary)
        return Fail(__LINE__);
    PixelFormat format{};
    format.size = sizeof format;
    if (g_screen.primary->GetPixelFormat(&format) != DD_OK)
        return Fail(__LINE__);
    return applyPixelFormat(format);
}

bool applyPixelFormat(const PixelFormat& format)
{
    ScreenPixelFormat& pf = g_screen.pixelFormat;
    pf.red = AnalyseMask(format.redMask);
    pf.green = AnalyseMask(format.greenMask);
    pf.blue = AnalyseMask(format.blueMask);
    // Whole bytes only: a bitCount of 16 gives 2, and 24 gives 3.
    pf.bytesPerPixel = static_cast<int32_t>(format.bitCount / 8);
    switch (format.bitCount) {
    case 32:
        pf.mode = RGBMODE_32;
        KZLog::info(__LINE__, __FILE__, "Pixel Format was RGBMODE_32.");
        break;
    case 24:
        pf.mode = RGBMODE_24;
        KZLog::info(__LINE__, __FILE__, "Pixel Format was RGBMODE_24.");
        break;
    case 16:
        // 16-bit formats are told apart by their exact masks; any other 16-bit layout is recorded
        // as RGBMODE_16.
        if (format.redMask == 0x7C00 && format.greenMask == 0x3E0 && format.blueMask == 0x1F) {
            pf.mode = RGBMODE_555;
            KZLog::info(__LINE__, __FILE__, "Pixel Format was RGBMODE_555.");
        } else if (format.redMask == 0xF800 && format.greenMask == 0x7E0 && format.blueMask == 0x1F) {
            pf.mode = RGBMODE_565;
            KZLog::info(__LINE__, __FILE__, "Pixel Format was RGBMODE_565.");
        } else {
            pf.mode = RGBMODE_16;
            KZLog::info(__LINE__, __FILE__, "Pixel Format was RGBMODE_16 (other 16bit).");
        }
        break;
    // Other bit counts leave mode at its earlier value; the masks and byte count are still
    // recorded.
    default:
        break;
    }
    return true;
}

void shutdown()
{
    // Release runs in reverse order of creation: fade surfaces, then the primary, then the back
    // buffer, then the display mode and the display object.
    Transition& t = g_screen.transition;
    KZSurface::destroy(&t.snapshot);
    KZSurface::destroy(&t.blend);
    t.created = false;
    t.active = false;
    if (g_screen.primary)
        g_screen.primary->Release();
    g_screen.primary.reset();
    KZSurface::destroy(&g_screen.backBuffer);
    g_screen.windowed = false;
    if (g_screen.display) {
        // Restored whatever the mode, before the display object goes away.
        g_screen.display->RestoreDisplayMode();
        g_screen.display.reset();
    }
    g_screen.window = nullptr;
}

bool lockSurface(macDirectDrawSurface* surface, LockedSurface& out)
{
    if (!surface)
        return Fail(__LINE__);
    SurfaceDesc desc{};
    desc.size = sizeof desc;
    // Locks the whole surface; a lost surface is restored and the lock is tried once more.
    int32_t result = surface->Lock(nullptr, &desc, 0, nullptr);
    if (result == DDERR_SURFACELOST) {
        surface->Restore();
        result = surface->Lock(nullptr, &desc, 0, nullptr);
    }
    if (result != DD_OK)
        return Fail(__LINE__);
    out.pixels = static_cast<uint32_t*>(desc.pixels);
    out.pitch = desc.pitch;
    return true;
}

bool unlockSurface(macDirectDrawSurface* surface)
{
    if (!surface)
        return Fail(__LINE__);
    // Same single retry after a restore as the lock, so a lock and its unlock cope with a lost
    // surface alike.
    int32_t result = surface->Unlock(nullptr);
    if (result == DDERR_SURFACELOST) {
        surface->Restore();
        result = surface->Unlock(nullptr);
    }
    if (result != DD_OK)
        return Fail(__LINE__);
    return true;
}

void beginPresentBatch()
{
    // Without a display both batch calls do nothing, so a present still runs without one.
    if (g_screen.display)
        g_screen.display->BeginPresentBatch();
}

void endPresentBatch()
{
    if (g_screen.display)
        g_screen.display->EndPresentBatch();
}

const ScreenPixelFormat& getPixelFormat()
{
    return g_screen.pixelFormat;
}
Transition& getTransition()
{
    return g_screen.transition;
}
macDirectDraw* getDisplay()
{
    return g_screen.display.get();
}

} // namespace KZScreen
