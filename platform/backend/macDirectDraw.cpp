/*
 * Implements the display object: it keeps the game window, creates the GL context when the primary
 * surface is made, and holds the screen's picture in one of three forms. With GL compositing the
 * picture is a framebuffer target; when composing in memory with GL it is pixel words plus a
 * texture updated from queued dirty rectangles; without GL it is pixel words handed to the
 * window's showFrame. Surfaces register in m_surfaces and call back into ensureScreen,
 * screenPixelsChanged and screenChanged; showScreen then puts the picture into the window, scaled
 * to a viewport. SetCooperativeLevel and SetCompositing must come before the primary surface, and
 * the first back buffer or present fixes the picture's size.
 */
#include "platform/backend/macDirectDraw.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/backend/GLApi.h"
#include "platform/backend/GLContextSetup.h"
#include "platform/backend/GLRenderTarget.h"
#include "platform/backend/GLWindow.h"
#include "platform/backend/PictureViewport.h"
#include "platform/backend/PixelBlend.h"
#include "platform/backend/TextureAtlas.h"
#include "platform/backend/TextureBlitter.h"
#include "platform/backend/macDirectDrawSurface.h"

namespace
{

// Larger sides come only from damaged files or callers' slips.
constexpr uint32_t MAX_SURFACE_SIDE = 16384;

// The newest instance; only its own destructor clears it, so destroying an older instance leaves a
// newer one current.
macDirectDraw* g_display = nullptr;

} // namespace

macDirectDraw::macDirectDraw()
{
    g_display = this;
}

macDirectDraw::~macDirectDraw()
{
    // GL objects go first, while surfaces still point here and the atlas still exists to take back
    // their blocks; then surfaces are cut loose so their destructors do not touch this object's
    // set.
    dropGL();
    for (macDirectDrawSurface* surface : m_surfaces)
        surface->m_display = nullptr;
    // Uses m_window, which is why the window must outlive this object.
    if (m_fullScreen)
        RestoreDisplayMode();
    if (g_display == this)
        g_display = nullptr;
}

macDirectDraw* macDirectDraw::current()
{
    return g_display;
}

void macDirectDraw::SetCompositing(Compositing compositing)
{
    // Compositing is read only in createPrimary; the context can outlive a released primary, so an
    // owned context also locks the choice.
    if (!m_primary && !m_contextOwned)
        m_compositing = compositing;
}

int32_t macDirectDraw::GetDisplayMode(SurfaceDesc* desc)
{
    // Width, height, pitch and refresh rate are written only when the window reports a mode;
    // otherwise the caller's values stay. The pixel format is always the same 32-bit layout.
    if (!desc)
        return DDERR_INVALIDPARAMS;
    desc->size = sizeof(SurfaceDesc);
    desc->flags = DDSD_REFRESHRATE | DDSD_PIXELFORMAT | DDSD_ALPHABITDEPTH | DDSD_PITCH | DDSD_WIDTH | DDSD_HEIGHT;
    ScreenMode mode;
    if (m_window && m_window->getScreenMode(mode)) {
        desc->width = static_cast<uint32_t>(mode.width);
        desc->height = static_cast<uint32_t>(mode.height);
        desc->pitch = mode.pitch;
        if (mode.refreshRate > 0)
            desc->refreshRate = static_cast<uint32_t>(mode.refreshRate);
    }
    desc->pixelFormat.size = sizeof(PixelFormat);
    desc->pixelFormat.flags = DDPF_RGB;
    desc->pixelFormat.bitCount = 32;
    desc->pixelFormat.redMask = PIXEL_RED_MASK;
    desc->pixelFormat.greenMask = PIXEL_GREEN_MASK;
    desc->pixelFormat.blueMask = PIXEL_BLUE_MASK;
    desc->pixelFormat.alphaMask = PIXEL_ALPHA_MASK;
    return DD_OK;
}

// On success with a primary present, the picture is shown again at once so it is scaled to the new
// window size.
int32_t macDirectDraw::SetDisplayMode(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t)
{
    if (!m_window || !m_window->setFullScreen(true))
        return DDERR_GENERIC;
    m_fullScreen = true;
    if (m_primary)
        showScreen();
    return DD_OK;
}

// Returns success without asking the window when it is already windowed.
int32_t macDirectDraw::RestoreDisplayMode()
{
    if (!m_fullScreen)
        return DD_OK;
    if (!m_window || !m_window->setFullScreen(false))
        return DDERR_GENERIC;
    m_fullScreen = false;
    if (m_primary)
        showScreen();
    return DD_OK;
}

// Flags are ignored; the window may change freely until a primary surface exists.
int32_t macDirectDraw::SetCooperativeLevel(GLWindow* window, uint32_t /*flags*/)
{
    if (!window)
        return DDERR_INVALIDPARAMS;
    // The context lives on one window; it cannot move to another.
    if (m_primary && window != m_window)
        return DDERR_GENERIC;
    m_window = window;
    return DD_OK;
}

int32_t macDirectDraw::CreateSurface(const SurfaceDesc* desc, std::unique_ptr<macDirectDrawSurface>& out, void*)
{
    // Cleared first so every failure below leaves out empty.
    out.reset();
    if (!desc)
        return DDERR_INVALIDPARAMS;
    std::unique_ptr<macDirectDrawSurface> surface(new (std::nothrow) macDirectDrawSurface);
    if (!surface)
        return DDERR_OUTOFMEMORY;
    surface->m_desc = *desc;
    surface->m_caps = desc->caps;
    // A zero side means the window's content size, e.g. bounds 0,0 to 800,600 give 800 x 600 and a
    // pitch of 3200 bytes.
    if (desc->width == 0 || desc->height == 0) {
        if (!m_window)
            return DDERR_GENERIC;
        const RECT bounds = m_window->getContentBounds();
        surface->m_desc.width = static_cast<uint32_t>(std::max(bounds.right - bounds.left, 0));
        surface->m_desc.height = static_cast<uint32_t>(std::max(bounds.bottom - bounds.top, 0));
    }
    const uint32_t width = surface->m_desc.width;
    const uint32_t height = surface->m_desc.height;
    // Also catches a window with empty content bounds.
    if (width == 0 || height == 0 || width > MAX_SURFACE_SIDE || height > MAX_SURFACE_SIDE)
        return DDERR_INVALIDPARAMS;
    // Pitch is in bytes, four per pixel word; the side limit keeps width * 4 inside int32_t.
    surface->m_desc.pitch = static_cast<int32_t>(width * 4);
    const size_t count = static_cast<size_t>(width) * height;

    // The primary has no pixels of its own; it draws into the display's screen picture.
    if (surface->m_caps & DDSCAPS_PRIMARYSURFACE) {
        const int32_t result = createPrimary();
        if (result != DD_OK)
            return result;
        surface->m_caps |= DDSCAPS_FRONTBUFFER;
    } else if ((surface->m_caps & DDSCAPS_BACKBUFFER) && ComposesWithGL()) {
        // Creating a target may bind another framebuffer, so the cached binding is dropped.
        m_bound = nullptr;
        surface->m_target = GLRenderTarget::create(*m_gl, static_cast<int32_t>(width), static_cast<int32_t>(height));
        if (!surface->m_target)
            return DDERR_OUTOFMEMORY;
        if (!ensureScreen(static_cast<int32_t>(width), static_cast<int32_t>(height)))
            return DDERR_OUTOFMEMORY;
    } else {
        // New pictures start zeroed: transparent in an image, black (and
        // opaque) in a back buffer kept in memory.
        surface->m_pixels.reset(new (std::nothrow) uint32_t[count]());
        if (!surface->m_pixels)
            return DDERR_OUTOFMEMORY;
        if (surface->m_caps & DDSCAPS_BACKBUFFER) {
            // The pixel word's alpha is its low byte, so 0x000000FF is opaque black.
            std::fill_n(surface->m_pixels.get(), count, 0x000000FFu);
            if (!ensureScreen(static_cast<int32_t>(width), static_cast<int32_t>(height)))
                return DDERR_OUTOFMEMORY;
        }
        // Makes the first prepareTextures upload the pixels.
        surface->m_changed = true;
    }
    // Registration happens only on success; on an earlier return the unregistered surface is just
    // destroyed.
    surface->m_display = this;
    m_surfaces.insert(surface.get());
    // Set last, since createPrimary refuses when a primary already exists.
    if (surface->m_caps & DDSCAPS_PRIMARYSURFACE)
        m_primary = surface.get();
    out = std::move(surface);
    return DD_OK;
}

int32_t macDirectDraw::createPrimary()
{
    if (m_primary || !m_window)
        return DDERR_GENERIC;
    // A primary made again after a release finds its context still there.
    if (m_contextOwned)
        return DD_OK;
    if (!CanUseGL(m_window, m_fullScreen))
        return DDERR_GENERIC;
    GLWindowSetup setup;
    setup.movable = !m_fullScreen;
    if (AttachGLToWindow(m_window, &setup) != DD_OK || !m_window->hasContext()) {
        DetachGLFromWindow(m_window);
        return DDERR_GENERIC;
    }
    m_contextOwned = true;
    // A window without GL drawing keeps the context but gets no GLApi, which sends every picture
    // through memory and showFrame.
    if (m_window->drawsWithGL()) {
        auto gl = std::make_unique<GLApi>();
        if (!gl->load(*m_window)) {
            ReportSetupError("Framebuffer objects are not available");
            DetachGLFromWindow(m_window);
            m_contextOwned = false;
            return DDERR_GENERIC;
        }
        m_gl = std::move(gl);
        // Automatic composes in memory only when the renderer is software, e.g. Automatic on a
        // software renderer gives true, on a graphics card false.
        m_composeInMemory = m_compositing == Compositing::Memory ||
                            (m_compositing == Compositing::Automatic && RendererIsSoftware(m_window->rendererName()));
        m_atlas = std::make_unique<TextureAtlas>();
        // Fixed state for flat 2D quads; blending stays off until a draw asks for it, and modulate
        // lets the vertex colour's alpha act as opacity.
        glDisable(GL_CULL_FACE);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glShadeModel(GL_FLAT);
        glEnable(GL_TEXTURE_2D);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        // The window starts black.
        bindWindow();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        m_window->swapBuffers();
    }
    return DD_OK;
}

bool macDirectDraw::ensureScreen(int32_t width, int32_t height)
{
    // Only the first call sizes the picture; e.g. after a 640 x 480 back buffer, a later 800 x 600
    // request keeps 640 x 480.
    if (m_screenWidth > 0)
        return true;
    if (ComposesWithGL()) {
        m_bound = nullptr;
        m_screenTarget = GLRenderTarget::create(*m_gl, width, height);
        if (!m_screenTarget)
            return false;
    } else {
        // Without a GL framebuffer the picture starts as opaque black words.
        m_screenPixels.assign(static_cast<size_t>(width) * height, 0x000000FFu);
        if (m_gl) {
            FlushQuads();
            m_screenTexture = CreateBlankTexture(width, height);
            if (!m_screenTexture)
                return false;
            // The whole new texture is queued for its first upload.
            m_pendingUploads.assign(1, RECT{0, 0, width, height});
        }
    }
    m_screenWidth = width;
    m_screenHeight = height;
    return true;
}

void macDirectDraw::BeginPresentBatch()
{
    // Batches nest; only the outermost EndPresentBatch shows.
    ++m_batchDepth;
}

void macDirectDraw::EndPresentBatch()
{
    // An unmatched EndPresentBatch at depth 0 is ignored.
    if (m_batchDepth > 0 && --m_batchDepth == 0 && m_showPending)
        showScreen();
}

void macDirectDraw::screenChanged()
{
    if (m_batchDepth > 0)
        m_showPending = true;
    else
        showScreen();
}

void macDirectDraw::screenPixelsChanged(const RECT& rect)
{
    // Only the memory-with-GL path keeps a texture to update; the others need no upload list.
    if (!m_screenTexture)
        return;
    // Many small parts go up as one: a frame's dirty tiles come row by row.
    if (m_pendingUploads.size() >= 64) {
        // At 64 queued rectangles they collapse into their bounding rectangle, so the list never
        // passes 65 entries.
        RECT& all = m_pendingUploads.front();
        for (const RECT& r : m_pendingUploads)
            all = RECT{std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                       std::max(all.bottom, r.bottom)};
        m_pendingUploads.resize(1);
    }
    m_pendingUploads.push_back(rect);
}

void macDirectDraw::showScreenTexture(int32_t w, int32_t h)
{
    FlushQuads();
    if (!m_pendingUploads.empty()) {
        glBindTexture(GL_TEXTURE_2D, m_screenTexture);
        // ROW_LENGTH makes each upload step through m_screenPixels by the full screen width; it is
        // reset afterwards because it is global GL state.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, m_screenWidth);
        for (const RECT& r : m_pendingUploads) {
            // Rectangles are clipped to the picture, and empty ones are skipped.
            const RECT c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, m_screenWidth),
                         std::min(r.bottom, m_screenHeight)};
            if (c.left >= c.right || c.top >= c.bottom)
                continue;
            glTexSubImage2D(GL_TEXTURE_2D, 0, c.left, c.top, c.right - c.left, c.bottom - c.top, GL_RGBA,
                            GL_UNSIGNED_INT_8_8_8_8,
                            m_screenPixels.data() + static_cast<std::ptrdiff_t>(c.top) * m_screenWidth + c.left);
        }
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        m_pendingUploads.clear();
    }
    bindWindow();
    const RECT view = PictureViewport(w, h, m_screenWidth, m_screenHeight);
    // Clears only when the viewport leaves bars uncovered.
    if (view.left > 0 || view.top > 0 || view.right < w || view.bottom < h) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Nearest filtering only at one-to-one size, e.g. a 640 x 480 picture in a 640 x 480 viewport;
    // any scaling uses linear.
    const bool exact = view.right - view.left == m_screenWidth && view.bottom - view.top == m_screenHeight;
    const GLint filter = exact ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, m_screenTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    AddQuad(m_screenTexture, false, 1.0f, static_cast<float>(view.left), static_cast<float>(view.top),
            static_cast<float>(view.right), static_cast<float>(view.bottom), 0, 0, 1, 1);
    FlushQuads();
    m_window->swapBuffers();
}

void macDirectDraw::drawInto(GLRenderTarget& target)
{
    // Skips rebinding when the target is already bound; the cache depends on forgetBinding after
    // any other framebuffer use.
    if (m_bound == &target)
        return;
    target.bind();
    m_bound = &target;
}

void macDirectDraw::bindWindow()
{
    // Queued quads are drawn into the previously bound target before switching.
    FlushQuads();
    m_bound = nullptr;
    int32_t w = 0, h = 0;
    m_window->getDrawableSize(w, h);
    m_gl->bindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top-left origin with y growing downwards, the same coordinates surfaces use.
    glOrtho(0, w, h, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void macDirectDraw::showScreen()
{
    // Cleared even on the early return, so a batch never shows twice.
    m_showPending = false;
    if (!m_window || !m_primary || m_screenWidth <= 0)
        return;
    if (!m_gl) {
        m_window->showFrame(m_screenPixels.data(), m_screenWidth, m_screenHeight);
        return;
    }
    int32_t w = 0, h = 0;
    m_window->getDrawableSize(w, h);
    if (m_screenTexture) {
        showScreenTexture(w, h);
        return;
    }
    bindWindow();
    const RECT view = PictureViewport(w, h, m_screenWidth, m_screenHeight);
    // Black bars around a picture that does not fill the window.
    if (view.left > 0 || view.top > 0 || view.right < w || view.bottom < h) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // GL compositing: the framebuffer's picture is drawn into the viewport.
    m_screenTarget->showIn(view, h);
    m_window->swapBuffers();
}

void macDirectDraw::Finish()
{
    if (!m_gl)
        return;
    FlushQuads();
    glFinish();
}

int32_t macDirectDraw::LiveTextureBlocks() const
{
    return m_atlas ? m_atlas->liveBlocks() : 0;
}

bool macDirectDraw::ReadScreen(std::vector<uint32_t>& out, int32_t& width, int32_t& height)
{
    if (m_screenWidth <= 0)
        return false;
    width = m_screenWidth;
    height = m_screenHeight;
    if (!m_screenTarget) {
        out = m_screenPixels;
        return true;
    }
    out.resize(static_cast<size_t>(width) * height);
    // Reading binds the screen framebuffer, so the cached binding is dropped first.
    forgetBinding();
    m_screenTarget->read(RECT{0, 0, width, height}, out.data(), width);
    return true;
}

// Order matters: surfaces' textures return to the atlas before it goes, GL objects go before
// GLApi, and the context is detached last and only if this object attached it.
void macDirectDraw::dropGL()
{
    m_bound = nullptr;
    for (macDirectDrawSurface* surface : m_surfaces)
        surface->dropGL();
    m_screenTarget.reset();
    if (m_screenTexture) {
        FlushQuads();
        GLuint texture = m_screenTexture;
        glDeleteTextures(1, &texture);
        m_screenTexture = 0;
    }
    m_pendingUploads.clear();
    m_atlas.reset();
    m_gl.reset();
    if (m_contextOwned) {
        DetachGLFromWindow(m_window);
        m_contextOwned = false;
    }
}
