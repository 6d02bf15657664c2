/*
 * Exercises the macDirectDraw display and its surfaces without a graphics card. Image surfaces are
 * made through the fixture's display and read or written through the address a Lock hands out. A
 * screen is opened on a NullGLWindow whose primary and back buffer live in memory, and tests check
 * what Blt, GetDC and presenting to the primary produce. Surface pixels are 32-bit words with
 * alpha in the low byte, while fill colours and drawing ports put alpha in the top byte. A window
 * must be given through SetCooperativeLevel before a primary can be made.
 */
#include "platform/backend/macDirectDraw.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

#include "platform/backend/NullGLWindow.h"
#include "platform/backend/macDirectDrawSurface.h"

namespace
{

// Builds a request for a surface of the given size; DDSD_CAPS is added only when caps is not zero,
// so Desc(w, h) asks for a plain image and Desc(w, h, DDSCAPS_BACKBUFFER) for a back buffer.
SurfaceDesc Desc(uint32_t width, uint32_t height, uint32_t caps = 0)
{
    SurfaceDesc desc{};
    desc.size = sizeof desc;
    desc.flags = DDSD_WIDTH | DDSD_HEIGHT | (caps ? DDSD_CAPS : 0);
    desc.width = width;
    desc.height = height;
    desc.caps = caps;
    return desc;
}

// A zeroed effects block with only its size set, so each test fills in just the fields its blit
// reads.
BltFx Fx()
{
    BltFx fx{};
    fx.size = sizeof fx;
    return fx;
}

class DirectDrawTest : public testing::Test
{
  protected:
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void; if creation fails, the returned pointer is empty.
    std::unique_ptr<macDirectDrawSurface> image(uint32_t width, uint32_t height)
    {
        std::unique_ptr<macDirectDrawSurface> surface;
        const SurfaceDesc desc = Desc(width, height);
        EXPECT_EQ(display.CreateSurface(&desc, surface, nullptr), DD_OK);
        return surface;
    }

    // Lock fills desc.pixels with the start of the whole picture; the lock is given back at once
    // and only that address is kept, which the tests then read and write directly.
    static uint32_t* pixels(macDirectDrawSurface& surface)
    {
        SurfaceDesc desc{};
        desc.size = sizeof desc;
        EXPECT_EQ(surface.Lock(nullptr, &desc, 0, nullptr), DD_OK);
        surface.Unlock(nullptr);
        return static_cast<uint32_t*>(desc.pixels);
    }

    // Filling width × height words covers the whole picture because image rows are packed: pitch
    // is width × 4 bytes, 28 for the 7-wide surface in the first test.
    static void paint(macDirectDrawSurface& surface, uint32_t word)
    {
        uint32_t* p = pixels(surface);
        std::fill_n(p, surface.GetWidth() * surface.GetHeight(), word);
    }

    // Opens the screen on a null window: primary and back buffer in memory.
    void openScreen(int32_t width = 64, int32_t height = 48)
    {
        // The content size is set before SetCooperativeLevel and CreateSurface. The primary is
        // then requested by caps alone, with no size, and the back buffer is given the same width
        // and height explicitly.
        window.setContentSize(width, height);
        ASSERT_EQ(display.SetCooperativeLevel(&window, DDSCL_NORMAL), DD_OK);
        SurfaceDesc primaryDesc{};
        primaryDesc.size = sizeof primaryDesc;
        primaryDesc.flags = DDSD_CAPS;
        primaryDesc.caps = DDSCAPS_PRIMARYSURFACE;
        ASSERT_EQ(display.CreateSurface(&primaryDesc, primary, nullptr), DD_OK);
        const SurfaceDesc backDesc = Desc(width, height, DDSCAPS_BACKBUFFER);
        ASSERT_EQ(display.CreateSurface(&backDesc, back, nullptr), DD_OK);
    }

    // Members are destroyed in reverse order: back and primary first, then the display, then the
    // window, so here no surface outlives the display and the display never outlives its window.
    NullGLWindow window;
    macDirectDraw display;
    std::unique_ptr<macDirectDrawSurface> primary;
    std::unique_ptr<macDirectDrawSurface> back;
};

TEST_F(DirectDrawTest, NewImageSurfacesAreZeroedAndDescribeThemselves)
{
    // 7 × 5 pixels at 4 bytes each: pitch 7 × 4 = 28 and 35 words in all, every one zero when new.
    auto surface = image(7, 5);
    ASSERT_TRUE(surface);
    SurfaceDesc desc{};
    desc.size = sizeof desc;
    ASSERT_EQ(surface->Lock(nullptr, &desc, 0, nullptr), DD_OK);
    EXPECT_EQ(desc.width, 7u);
    EXPECT_EQ(desc.height, 5u);
    EXPECT_EQ(desc.pitch, 28);
    EXPECT_EQ(desc.pixelFormat.bitCount, 32u);
    // A pixel word holds red in its top byte and alpha in its bottom byte.
    EXPECT_EQ(desc.pixelFormat.redMask, 0xFF000000u);
    EXPECT_EQ(desc.pixelFormat.alphaMask, 0x000000FFu);
    const uint32_t* p = static_cast<uint32_t*>(desc.pixels);
    EXPECT_TRUE(std::all_of(p, p + 35, [](uint32_t w) { return w == 0; }));

    // Rectangles are left, top, right, bottom with right and bottom excluded; locking {2,1,4,3}
    // points at row 1, column 2, which is word 1 × 7 + 2 = 9 from the start.
    const RECT part{2, 1, 4, 3};
    SurfaceDesc partDesc{};
    ASSERT_EQ(surface->Lock(&part, &partDesc, 0, nullptr), DD_OK);
    EXPECT_EQ(static_cast<uint32_t*>(partDesc.pixels), p + 7 + 2);
    // A right edge of 8 passes the width of 7, so the lock is refused rather than clipped.
    const RECT outside{5, 0, 8, 1};
    EXPECT_EQ(surface->Lock(&outside, &partDesc, 0, nullptr), DDERR_INVALIDPARAMS);
}

TEST_F(DirectDrawTest, CreateSurfaceRefusesBadRequestsAndLeavesOutEmpty)
{
    std::unique_ptr<macDirectDrawSurface> surface;
    // A width of 70000 is refused as a bad parameter, not clipped, and the out pointer stays
    // empty.
    const SurfaceDesc huge = Desc(70000, 10);
    EXPECT_EQ(display.CreateSurface(&huge, surface, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_FALSE(surface);
    // Width 0 means the window's size, and there is no window yet.
    const SurfaceDesc empty = Desc(0, 10);
    EXPECT_EQ(display.CreateSurface(&empty, surface, nullptr), DDERR_GENERIC);
    EXPECT_FALSE(surface);
    EXPECT_EQ(display.CreateSurface(nullptr, surface, nullptr), DDERR_INVALIDPARAMS);

    ASSERT_EQ(display.SetCooperativeLevel(&window, DDSCL_NORMAL), DD_OK);
    window.setContentSize(320, 200);
    // Height 10 was asked for, yet the surface takes the whole 320 × 200 content size: a zero
    // width replaces both sides. The size is read at CreateSurface, after setContentSize.
    ASSERT_EQ(display.CreateSurface(&empty, surface, nullptr), DD_OK);
    EXPECT_EQ(surface->GetWidth(), 320);
    EXPECT_EQ(surface->GetHeight(), 200);
}

TEST_F(DirectDrawTest, PrimarySurfaceFailuresAreReported)
{
    SurfaceDesc desc{};
    desc.size = sizeof desc;
    desc.flags = DDSD_CAPS;
    desc.caps = DDSCAPS_PRIMARYSURFACE;
    std::unique_ptr<macDirectDrawSurface> surface;
    EXPECT_EQ(display.CreateSurface(&desc, surface, nullptr), DDERR_GENERIC); // no window
    EXPECT_FALSE(surface);

    ASSERT_EQ(display.SetCooperativeLevel(&window, DDSCL_NORMAL), DD_OK);
    // Each failure switch is cleared before the next is tried, so every refusal has a single
    // cause.
    window.setGLMissing(true);
    EXPECT_EQ(display.CreateSurface(&desc, surface, nullptr), DDERR_GENERIC);
    EXPECT_FALSE(surface);
    window.setGLMissing(false);
    window.setContextRefused(true);
    EXPECT_EQ(display.CreateSurface(&desc, surface, nullptr), DDERR_GENERIC);
    EXPECT_FALSE(surface);
    // A refused context is not left attached to the window.
    EXPECT_FALSE(window.hasContext());
    window.setContextRefused(false);
    ASSERT_EQ(display.CreateSurface(&desc, surface, nullptr), DD_OK);
    EXPECT_TRUE(surface->GetCaps() & DDSCAPS_FRONTBUFFER);
    // With DDSCL_NORMAL the setup handed to the window is movable and does not require
    // acceleration.
    EXPECT_TRUE(window.lastSetup().movable);
    EXPECT_FALSE(window.lastSetup().acceleratedRequired);
    // One screen per display.
    std::unique_ptr<macDirectDrawSurface> second;
    EXPECT_EQ(display.CreateSurface(&desc, second, nullptr), DDERR_GENERIC);
}

TEST_F(DirectDrawTest, FullScreenFlagFollowsTheModeReached)
{
    EXPECT_EQ(display.SetDisplayMode(640, 480, 16, 0, 0), DDERR_GENERIC); // no window yet
    ASSERT_EQ(display.SetCooperativeLevel(&window, DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE), DD_OK);
    // Exclusive full screen is asked for, but the window refuses it: the mode change fails and
    // neither the display nor the window is left marked as full screen.
    window.setFullScreenRefused(true);
    EXPECT_EQ(display.SetDisplayMode(640, 480, 16, 0, 0), DDERR_GENERIC);
    EXPECT_FALSE(display.IsFullScreen());
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_EQ(display.RestoreDisplayMode(), DD_OK); // nothing to restore

    window.setFullScreenRefused(false);
    EXPECT_EQ(display.SetDisplayMode(640, 480, 16, 0, 0), DD_OK);
    EXPECT_TRUE(display.IsFullScreen());
    EXPECT_TRUE(window.isFullScreen());
    // Once the window accepts, display and window agree on the full-screen flag, and
    // RestoreDisplayMode clears both.
    EXPECT_EQ(display.RestoreDisplayMode(), DD_OK);
    EXPECT_FALSE(display.IsFullScreen());
    EXPECT_FALSE(window.isFullScreen());
}

TEST_F(DirectDrawTest, DisplayModeDescribesTheMainScreen)
{
    SurfaceDesc desc{};
    desc.size = sizeof desc;
    // Pre-set so the check below can tell an untouched field from one the display wrote.
    desc.refreshRate = 77;
    ASSERT_EQ(display.SetCooperativeLevel(&window, DDSCL_NORMAL), DD_OK);
    // The fourth ScreenMode field is the refresh rate; 0 here, 75 in the second mode below.
    window.setScreenMode(ScreenMode{1280, 1024, 5120, 0});
    ASSERT_EQ(display.GetDisplayMode(&desc), DD_OK);
    EXPECT_EQ(desc.flags, 0x4108Eu);
    EXPECT_EQ(desc.width, 1280u);
    EXPECT_EQ(desc.height, 1024u);
    EXPECT_EQ(desc.pitch, 5120);
    EXPECT_EQ(desc.refreshRate, 77u); // the screen gave none
    EXPECT_EQ(desc.pixelFormat.flags, DDPF_RGB);
    // Blue sits in the third byte, between red at the top and alpha at the bottom, matching the
    // surface layout.
    EXPECT_EQ(desc.pixelFormat.blueMask, 0x0000FF00u);
    window.setScreenMode(ScreenMode{800, 600, 3200, 75});
    ASSERT_EQ(display.GetDisplayMode(&desc), DD_OK);
    EXPECT_EQ(desc.refreshRate, 75u);
}

TEST_F(DirectDrawTest, ColourFillOfAnImageConvertsAndStaysInsideTheRectangle)
{
    auto surface = image(6, 4);
    BltFx fx = Fx();
    fx.fillColor = 0xFF000000; // opaque black
    const RECT r{1, 1, 6, 4};  // touches the right and bottom edges
    // {1,1,6,4} covers x 1..5 and y 1..3, 5 × 3 = 15 pixels. The fill colour is alpha-first, so
    // opaque black 0xFF000000 lands as 0x000000FF once alpha moves to the low byte.
    ASSERT_EQ(surface->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    const uint32_t* p = pixels(*surface);
    int filled = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && y >= 1;
            EXPECT_EQ(p[y * 6 + x], inside ? 0x000000FFu : 0u) << x << "," << y;
            filled += inside;
        }
    EXPECT_EQ(filled, 15);

    // On an image the fill replaces rather than blends: the half-transparent 0x80F8FCF8 is stored
    // as 0xF8FCF880, its 0x80 alpha simply moved to the bottom byte.
    fx.fillColor = 0x80F8FCF8;
    ASSERT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    EXPECT_EQ(pixels(*surface)[0], 0xF8FCF880u);
    // A colour fill takes its colour from the effects block; without one the blit is refused.
    EXPECT_EQ(surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, nullptr), DDERR_INVALIDPARAMS);
}

// One clipping case: both rectangles, the blit flags and the constant alpha passed in
// alphaDestConst.
struct ImageBlitCase {
    const char* name;
    RECT dest;
    RECT source;
    uint32_t flags;
    uint32_t alpha;
    // Expected 4 x 3 destination, as source pixel indexes (-1: untouched).
    std::array<int, 12> from;
};

TEST_F(DirectDrawTest, ImageBlitsClipToBothSurfacesWithoutScaling)
{
    // Source 3 x 2 opaque pixels numbered 1..6 in red; destination 4 x 3.
    const std::array<ImageBlitCase, 6> cases{{
        {"whole source at the origin",
         {0, 0, 3, 2},
         {0, 0, 3, 2},
         DDBLT_OPAQUE,
         255,
         {0, 1, 2, -1, 3, 4, 5, -1, -1, -1, -1, -1}},
        {"past the right and bottom edges",
         {2, 2, 5, 4},
         {0, 0, 3, 2},
         DDBLT_OPAQUE,
         255,
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 1}},
        {"negative destination shifts the source",
         {-2, -1, 1, 1},
         {0, 0, 3, 2},
         DDBLT_OPAQUE,
         255,
         {5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"source rectangle outside the source is clipped",
         {1, 0, 4, 3},
         {-1, 1, 2, 4},
         DDBLT_OPAQUE,
         255,
         {-1, -1, 3, 4, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"smaller destination rectangle limits the copy",
         {0, 0, 1, 1},
         {1, 0, 3, 2},
         DDBLT_OPAQUE,
         255,
         {1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"nothing when the rectangles miss",
         {4, 0, 7, 2},
         {0, 0, 3, 2},
         DDBLT_OPAQUE,
         255,
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    }};
    // Clipping trims both rectangles by the same amount and never scales. Dest {-2,-1,1,1} loses
    // two columns and one row, so screen pixel (0,0) takes source (2,1), index 5; source
    // {-1,1,2,4} loses one column and keeps only row 1, so its copy starts at dest x 2 with pixels
    // 3 and 4; a 1 × 1 dest takes only the first pixel of {1,0,3,2}, index 1.
    for (const ImageBlitCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = image(3, 2);
        auto dest = image(4, 3);
        uint32_t* s = pixels(*source);
        // Source pixel i is opaque with red i + 1, so every pixel differs and a wrong index shows.
        for (uint32_t i = 0; i < 6; ++i)
            s[i] = ((i + 1) << 24) | 0xFF;
        // The background has alpha 0 in its low byte; with DDBLT_OPAQUE a copied pixel replaces it
        // outright, so the expected words are the source words unchanged.
        paint(*dest, 0xEEEEEE00);
        BltFx fx = Fx();
        fx.alphaDestConst = c.alpha;
        ASSERT_EQ(dest->Blt(&c.dest, source.get(), &c.source, c.flags, &fx), DD_OK);
        const uint32_t* d = pixels(*dest);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(d[i], c.from[i] < 0 ? 0xEEEEEE00u : s[c.from[i]]) << "pixel " << i;
    }
}

TEST_F(DirectDrawTest, ImageBlitFlagsChooseTheBlend)
{
    struct Case {
        const char* name;
        uint32_t flags;
        uint32_t alpha;
        uint32_t expected;
    };
    // Source: red at alpha 128; destination: blue at alpha 64.
    const std::array<Case, 7> cases{{
        {"copy replaces, alpha too", DDBLT_OPAQUE, 255, 0xFF000080},
        {"plain blend makes it opaque", 0, 255, 0x80007FFF},
        // Between images the constant alpha is not used.
        {"constant alpha 0 still blends by the source", DDBLT_ALPHACONST, 0, 0x80007FFF},
        {"constant alpha 255 blends by the source", DDBLT_ALPHACONST, 255, 0x80007FFF},
        {"an opacity scales the source alpha", DDBLT_OPAQUE | DDBLT_OPACITY, 0, 0x0000FFFF},
        {"a full opacity blends by the source", DDBLT_OPAQUE | DDBLT_OPACITY, 255, 0x80007FFF},
        {"add sums the alphas", DDBLT_ALPHAADD, 255, 0x80007FC0},
    }};
    // Worked plain blend: red 255 × 128 / 255 = 0x80, blue 255 × 127 / 255 = 0x7F, and the
    // result's alpha becomes 0xFF. An opacity of 0 scales the source away, leaving opaque blue
    // 0x0000FFFF; DDBLT_ALPHAADD blends the colours alike but sums the alphas, 128 + 64 = 0xC0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = image(1, 1);
        auto dest = image(1, 1);
        // Each case gets fresh 1 × 1 surfaces, so no result carries into the next case.
        pixels(*source)[0] = 0xFF000080;
        pixels(*dest)[0] = 0x0000FF40;
        BltFx fx = Fx();
        fx.alphaDestConst = c.alpha;
        ASSERT_EQ(dest->Blt(nullptr, source.get(), nullptr, c.flags, &fx), DD_OK);
        EXPECT_EQ(pixels(*dest)[0], c.expected) << std::hex << pixels(*dest)[0];
    }
}

TEST_F(DirectDrawTest, DrawingPortHoldsAlphaFirstAndTurnsBack)
{
    auto surface = image(2, 1);
    uint32_t* p = pixels(*surface);
    p[0] = 0x11223344;
    p[1] = 0xAABBCCDD;
    DrawingPort port{};
    // GetDC rotates each word right by one byte: 0x11223344 becomes 0x44112233, alpha first.
    // ReleaseDC rotates back, so 0xFF102030 written into the port ends as 0x102030FF and the
    // untouched first pixel returns as it was.
    ASSERT_EQ(surface->GetDC(&port), DD_OK);
    EXPECT_EQ(port.pixels[0], 0x44112233u);
    EXPECT_EQ(port.pixels[1], 0xDDAABBCCu);
    EXPECT_EQ(port.width, 2);
    port.pixels[1] = 0xFF102030; // opaque, as an importer draws it
    ASSERT_EQ(surface->ReleaseDC(&port), DD_OK);
    EXPECT_EQ(p[0], 0x11223344u);
    EXPECT_EQ(p[1], 0x102030FFu);
}

TEST_F(DirectDrawTest, ReleaseFreesThePictureAndLeavesAnEmptySurface)
{
    auto surface = image(8, 8);
    // Release empties the surface in place: the object lives on with width 0, Lock fails with
    // DDERR_GENERIC, and blits to or from it still return DD_OK.
    surface->Release();
    EXPECT_EQ(surface->GetWidth(), 0);
    SurfaceDesc desc{};
    EXPECT_EQ(surface->Lock(nullptr, &desc, 0, nullptr), DDERR_GENERIC);
    auto other = image(2, 2);
    EXPECT_EQ(other->Blt(nullptr, surface.get(), nullptr, DDBLT_OPAQUE, nullptr), DD_OK);
    EXPECT_EQ(surface->Blt(nullptr, other.get(), nullptr, DDBLT_OPAQUE, nullptr), DD_OK);
}

TEST_F(DirectDrawTest, SurfacesOutliveTheirDisplay)
{
    std::unique_ptr<macDirectDrawSurface> surface;
    {
        // current() reports the most recently built display, not the fixture's, while inner lives;
        // once inner is destroyed it reports nullptr rather than the fixture's display.
        macDirectDraw inner;
        EXPECT_EQ(macDirectDraw::current(), &inner);
        const SurfaceDesc desc = Desc(2, 2);
        ASSERT_EQ(inner.CreateSurface(&desc, surface, nullptr), DD_OK);
    }
    EXPECT_EQ(macDirectDraw::current(), nullptr);
    // The surface made by inner keeps its pixels and can be copied by a surface of the fixture's
    // display after inner is gone.
    pixels(*surface)[0] = 0xFFFFFFFF;
    auto copy = image(2, 2);
    EXPECT_EQ(copy->Blt(nullptr, surface.get(), nullptr, DDBLT_OPAQUE, nullptr), DD_OK);
    EXPECT_EQ(pixels(*copy)[0], 0xFFFFFFFFu);
}

TEST_F(DirectDrawTest, BackBufferInMemoryBlendsLikeTheScreen)
{
    // On the back buffer, blits and fills behave as on a screen: results are blended over it and
    // its alpha stays 0xFF.
    openScreen(4, 1);
    auto source = image(4, 1);
    uint32_t* s = pixels(*source);
    s[0] = 0xFF000000; // transparent red
    s[1] = 0xFF000080; // half red
    s[2] = 0x00FF00FF; // green
    s[3] = 0x0000FF80; // half blue
    BltFx fx = Fx();
    fx.fillColor = 0x00FFFFFF; // alpha 0 counts as opaque
    // The whole screen becomes white, 0xFFFFFFFF.
    ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    // Plain blend over white: transparent red leaves white; half red gives red 128 + 127 = 0xFF
    // and green and blue 255 × 127 / 255 = 0x7F, hence 0xFF7F7FFF; opaque green replaces; half
    // blue gives 0x7F7FFFFF.
    ASSERT_EQ(back->Blt(nullptr, source.get(), nullptr, 0, nullptr), DD_OK);
    auto readBack = image(4, 1);
    // The back buffer is read by an opaque blit into an image; r keeps pointing at readBack's
    // pixels, so it shows each later read.
    ASSERT_EQ(readBack->Blt(nullptr, back.get(), nullptr, DDBLT_OPAQUE, nullptr), DD_OK);
    const uint32_t* r = pixels(*readBack);
    EXPECT_EQ(r[0], 0xFFFFFFFFu);
    EXPECT_EQ(r[1], 0xFF7F7FFFu);
    EXPECT_EQ(r[2], 0x00FF00FFu);
    EXPECT_EQ(r[3], 0x7F7FFFFFu);

    // An opaque copy takes the source colours, yet transparent red 0xFF000000 shows as 0xFF0000FF
    // and half blue as 0x0000FFFF: the screen's alpha is forced to 0xFF.
    ASSERT_EQ(back->Blt(nullptr, source.get(), nullptr, DDBLT_OPAQUE, nullptr), DD_OK);
    ASSERT_EQ(readBack->Blt(nullptr, back.get(), nullptr, DDBLT_OPAQUE, nullptr), DD_OK);
    EXPECT_EQ(r[0], 0xFF0000FFu); // replaced, and the screen stays opaque
    EXPECT_EQ(r[3], 0x0000FFFFu);

    const RECT part{1, 0, 3, 1};
    fx.fillColor = 0x80000000; // half black over part of the screen
    // Unlike on an image, a fill with non-zero alpha blends here: half black over red gives 255 ×
    // 127 / 255 = 0x7F, so 0x7F0000FF, and over green 0x007F00FF; pixels 0 and 3 lie outside
    // {1,0,3,1}.
    ASSERT_EQ(back->Blt(&part, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    ASSERT_EQ(readBack->Blt(nullptr, back.get(), nullptr, DDBLT_OPAQUE, nullptr), DD_OK);
    EXPECT_EQ(r[0], 0xFF0000FFu);
    EXPECT_EQ(r[1], 0x7F0000FFu);
    EXPECT_EQ(r[2], 0x007F00FFu);
    EXPECT_EQ(r[3], 0x0000FFFFu);
}

TEST_F(DirectDrawTest, PresentShowsOnlyTheRectangleAndBatchesShowOnce)
{
    openScreen(8, 4);
    BltFx fx = Fx();
    fx.fillColor = 0xFFFF0000;
    ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    // Presenting is a blit from the back buffer into the primary; the fill colour 0xFFFF0000 shows
    // in the window as 0xFF0000FF.
    ASSERT_EQ(primary->Blt(nullptr, back.get(), nullptr, DDBLT_WAIT, &fx), DD_OK);
    const int framesBefore = window.frameCount();
    EXPECT_EQ(window.framePixel(7, 3), 0xFF0000FFu);

    fx.fillColor = 0xFF00FF00;
    ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    const RECT a{0, 0, 2, 1};
    const RECT b{4, 2, 6, 4};
    // Between BeginPresentBatch and EndPresentBatch the presents gather: the window gets no frame
    // until the end, then one frame showing both rectangles over the earlier red.
    display.BeginPresentBatch();
    ASSERT_EQ(primary->Blt(&a, back.get(), &a, DDBLT_WAIT, nullptr), DD_OK);
    ASSERT_EQ(primary->Blt(&b, back.get(), &b, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_EQ(window.frameCount(), framesBefore);
    display.EndPresentBatch();
    EXPECT_EQ(window.frameCount(), framesBefore + 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inA = x < 2 && y < 1;
            const bool inB = x >= 4 && x < 6 && y >= 2;
            EXPECT_EQ(window.framePixel(x, y), inA || inB ? 0x00FF00FFu : 0xFF0000FFu) << x << "," << y;
        }
    std::vector<uint32_t> screen;
    int32_t w = 0, h = 0;
    // ReadScreen returns the same words the window last showed.
    ASSERT_TRUE(display.ReadScreen(screen, w, h));
    EXPECT_EQ(screen, window.frame());

    // Reading the primary gives what the screen shows, not the back buffer.
    auto shot = image(8, 4);
    ASSERT_EQ(shot->Blt(nullptr, primary.get(), nullptr, DDBLT_OPAQUE, nullptr), DD_OK);
    EXPECT_EQ(pixels(*shot)[7], 0xFF0000FFu);
    EXPECT_EQ(pixels(*shot)[0], 0x00FF00FFu);
}

TEST_F(DirectDrawTest, PresentingAnImageShowsThatImage)
{
    openScreen(4, 2);
    auto picture = image(4, 2);
    paint(*picture, 0x123456FF);
    // An image can be presented straight to the primary without passing through the back buffer;
    // its words appear unchanged in the window frame.
    ASSERT_EQ(primary->Blt(nullptr, picture.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_EQ(window.framePixel(3, 1), 0x123456FFu);
}

} // namespace
