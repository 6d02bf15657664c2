#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "platform/backend/DirectDrawTypes.h"

class GLWindow;
class GLRenderTarget;
class TextureAtlas;
class macDirectDrawSurface;
struct GLApi;

// The display object: display modes of the game window, and the surfaces the
// engine draws with. The primary surface is the GL context on the window; the
// back buffer is a framebuffer object of the screen's size that keeps its
// picture across presents; image surfaces are pixel buffers with textures
// made on first use. On a window that does not draw with GL every picture is
// kept in memory and finished frames go to the window's showFrame.
//
// One per process at a time: the newest is current. The window must outlive
// it. Results are 0 or a negative DDERR_ code.
class macDirectDraw
{
  public:
    // Where pictures are put together. On a software renderer drawing every
    // blit as a GL quad costs several passes over the screen a frame, while
    // the processor composes in memory and GL only shows the finished
    // picture: one upload of what changed, one quad, one swap.
    enum class Compositing {
        // In memory on a software renderer, with GL on a graphics card.
        Automatic,
        Memory,
        GL,
    };

    macDirectDraw();
    ~macDirectDraw();
    macDirectDraw(const macDirectDraw&) = delete;
    macDirectDraw& operator=(const macDirectDraw&) = delete;

    static macDirectDraw* current();

    int32_t GetDisplayMode(SurfaceDesc* desc);
    // Desktop full screen on the window given to SetCooperativeLevel; the
    // size, depth, rate and flags are not needed, the picture is scaled.
    // -1 when the window stays windowed.
    int32_t SetDisplayMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t refreshRate,
                           uint32_t flags);
    int32_t RestoreDisplayMode();
    int32_t SetCooperativeLevel(GLWindow* window, uint32_t flags);
    // On failure out stays empty.
    int32_t CreateSurface(const SurfaceDesc* desc, std::unique_ptr<macDirectDrawSurface>& out, void* outer);

    // Presents made while a batch is open update the screen's picture, which
    // is shown once when the outermost batch closes.
    void BeginPresentBatch();
    void EndPresentBatch();

    // Chosen before the primary surface is made; later calls change nothing.
    void SetCompositing(Compositing compositing);
    // True when blits onto the back buffer are drawn with GL (false on a
    // window without GL and when composing in memory).
    bool ComposesWithGL() const { return m_gl != nullptr && !m_composeInMemory; }

    // The mode actually reached.
    bool IsFullScreen() const { return m_fullScreen; }
    bool DrawsWithGL() const { return m_gl != nullptr; }
    // What the screen shows: the picture of the last presents, top row first.
    bool ReadScreen(std::vector<uint32_t>& out, int32_t& width, int32_t& height);
    // Waits until GL has carried out everything asked of it so far.
    void Finish();
    // Texture blocks held by image surfaces (drawn at least once, not released).
    int32_t LiveTextureBlocks() const;

  private:
    friend class macDirectDrawSurface;

    int32_t createPrimary();
    // The picture behind the primary surface, created at the screen's size.
    bool ensureScreen(int32_t width, int32_t height);
    void screenChanged();
    // A part of the screen's picture in memory changed: it goes to the
    // screen's texture before the next show.
    void screenPixelsChanged(const RECT& rect);
    void showScreen();
    void showScreenTexture(int32_t windowWidth, int32_t windowHeight);
    void bindWindow();
    // Makes the target current for drawing, unless it still is.
    void drawInto(GLRenderTarget& target);
    // Something else bound a framebuffer.
    void forgetBinding() { m_bound = nullptr; }
    void dropGL();

    bool m_fullScreen = false;
    Compositing m_compositing = Compositing::Automatic;
    bool m_composeInMemory = false;
    // The screen's picture as a texture, when composing in memory with GL,
    // and the parts of it still to be uploaded from m_screenPixels. It is
    // drawn as one quad: on a software renderer a first quad costs a third of
    // what a first framebuffer blit does, and later ones no more.
    uint32_t m_screenTexture = 0;
    std::vector<RECT> m_pendingUploads;
    GLWindow* m_window = nullptr;
    std::unique_ptr<GLApi> m_gl;
    std::unique_ptr<TextureAtlas> m_atlas;
    bool m_contextOwned = false;
    macDirectDrawSurface* m_primary = nullptr;
    // The screen's picture: a framebuffer with GL, else pixel words.
    std::unique_ptr<GLRenderTarget> m_screenTarget;
    GLRenderTarget* m_bound = nullptr;
    std::vector<uint32_t> m_screenPixels;
    int32_t m_screenWidth = 0;
    int32_t m_screenHeight = 0;
    int m_batchDepth = 0;
    bool m_showPending = false;
    std::set<macDirectDrawSurface*> m_surfaces;
};
