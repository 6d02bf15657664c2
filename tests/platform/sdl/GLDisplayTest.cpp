/*
 * Checks the GL-backed display on an offscreen SDL window: image blits into the back buffer,
 * colour fills, blends, presenting to the window and full-screen scaling. Each GLDisplayTest case
 * runs twice, with blits composed by GL and composed in memory, and reads the back buffer through
 * an opaque blit into an image, so both ways are judged on the same words. Blends are also
 * compared with a Screen on a NullGLWindow, which does not draw with GL. The last tests check how
 * Automatic compositing follows the renderer and how attaching GL treats software renderers.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

#include "platform/backend/GLContextSetup.h"
#include "platform/backend/NullGLWindow.h"
#include "platform/backend/SDLGLWindow.h"
#include "platform/backend/macDirectDraw.h"
#include "platform/backend/macDirectDrawSurface.h"

namespace
{

// The back buffer and every readBack image are W × H, so whole-screen checks index y × W + x.
constexpr int32_t W = 640;
constexpr int32_t H = 480;

// The primary is requested by caps alone, so its 0 × 0 size is not read; every other request also
// carries width and height, with caps 0 for a plain image.
SurfaceDesc Desc(uint32_t width, uint32_t height, uint32_t caps = 0)
{
    SurfaceDesc desc{};
    desc.size = sizeof desc;
    desc.flags = caps == DDSCAPS_PRIMARYSURFACE ? DDSD_CAPS : DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.width = width;
    desc.height = height;
    desc.caps = caps;
    return desc;
}

// Only the address from Lock is kept; the lock is returned before the address is used.
uint32_t* Pixels(macDirectDrawSurface& surface)
{
    SurfaceDesc desc{};
    desc.size = sizeof desc;
    EXPECT_EQ(surface.Lock(nullptr, &desc, 0, nullptr), DD_OK);
    surface.Unlock(nullptr);
    return static_cast<uint32_t*>(desc.pixels);
}

// Red is x and green is y in their low bytes, blue is (7x + 3y) mod 256 and alpha is opaque:
// Gradient(1, 2) is 0x01020DFF. Neighbouring pixels differ, so a blit shifted by one shows.
uint32_t Gradient(int32_t x, int32_t y)
{
    return (static_cast<uint32_t>(x & 0xFF) << 24) | (static_cast<uint32_t>(y & 0xFF) << 16) |
           (static_cast<uint32_t>((x * 7 + y * 3) & 0xFF) << 8) | 0xFF;
}

// Compares the four bytes separately: 0x10203040 and 0x11203040 are near within 1, 0x10203040 and
// 0x12203040 are not.
bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// One screen: a display on a window with its primary surface and back buffer.
struct Screen {
    // The compositing choice is set before SetCooperativeLevel and the surfaces, since once the
    // screen exists a new choice has no effect, as GLCompositingTest shows.
    explicit Screen(GLWindow& window, macDirectDraw::Compositing compositing = macDirectDraw::Compositing::Automatic)
        : window(window)
    {
        display.SetCompositing(compositing);
        EXPECT_EQ(display.SetCooperativeLevel(&window, DDSCL_NORMAL), DD_OK);
        const SurfaceDesc primaryDesc = Desc(0, 0, DDSCAPS_PRIMARYSURFACE);
        EXPECT_EQ(display.CreateSurface(&primaryDesc, primary, nullptr), DD_OK);
        const SurfaceDesc backDesc = Desc(W, H, DDSCAPS_BACKBUFFER);
        EXPECT_EQ(display.CreateSurface(&backDesc, back, nullptr), DD_OK);
    }

    std::unique_ptr<macDirectDrawSurface> image(int32_t width, int32_t height)
    {
        std::unique_ptr<macDirectDrawSurface> surface;
        const SurfaceDesc desc = Desc(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
        EXPECT_EQ(display.CreateSurface(&desc, surface, nullptr), DD_OK);
        return surface;
    }

    // argb has alpha in the top byte; a null rect fills the whole back buffer.
    void fill(uint32_t argb, const RECT* rect = nullptr)
    {
        BltFx fx{};
        fx.size = sizeof fx;
        fx.fillColor = argb;
        EXPECT_EQ(back->Blt(rect, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    }

    // The back buffer, read back through a blit into an image.
    std::vector<uint32_t> readBack()
    {
        auto shot = image(W, H);
        EXPECT_EQ(shot->Blt(nullptr, back.get(), nullptr, DDBLT_OPAQUE, nullptr), DD_OK);
        const uint32_t* p = Pixels(*shot);
        return std::vector<uint32_t>(p, p + W * H);
    }

    // The window is only referenced, so it must outlive the Screen; surfaces are destroyed before
    // the display.
    GLWindow& window;
    macDirectDraw display;
    std::unique_ptr<macDirectDrawSurface> primary;
    std::unique_ptr<macDirectDrawSurface> back;
};

// Every case runs with the blits drawn by GL and composed in memory: the
// pictures must not depend on where they are put together.
class GLDisplayTest : public testing::TestWithParam<macDirectDraw::Compositing>
{
  protected:
    void SetUp() override
    {
        window = SDLGLWindow::create("test", W, H);
        ASSERT_TRUE(window) << "no offscreen GL window";
        screen = std::make_unique<Screen>(*window, GetParam());
        // Both parameters draw with GL; only the GL parameter also composes with it.
        ASSERT_TRUE(screen->display.DrawsWithGL());
        ASSERT_EQ(screen->display.ComposesWithGL(), GetParam() == macDirectDraw::Compositing::GL);
    }
    void TearDown() override
    {
        // The screen goes first: it refers to the window and its surfaces were made on it.
        screen.reset();
        window.reset();
    }

    std::unique_ptr<SDLGLWindow> window;
    std::unique_ptr<Screen> screen;
};

TEST_P(GLDisplayTest, GradientThroughTheTexturesComesBackEqual)
{
    struct Case {
        const char* name;
        int32_t width, height;
        RECT dest;
        RECT source;
    };
    const std::array<Case, 8> cases{{
        {"full screen, two tiles with a short tail", W, H, {0, 0, W, H}, {0, 0, W, H}},
        {"one pixel", 1, 1, {5, 7, 6, 8}, {0, 0, 1, 1}},
        {"one tile, partly used", 100, 50, {10, 20, 110, 70}, {0, 0, 100, 50}},
        {"three tiles across, one row deep", 513, 3, {100, 200, 613, 203}, {0, 0, 513, 3}},
        {"tail tile only", W, H, {0, 0, 40, H}, {600, 0, W, H}},
        {"a part crosses the tile seam", W, H, {7, 9, 207, 109}, {400, 300, 600, 400}},
        {"clipped at the top left", 100, 50, {-10, -5, 90, 45}, {0, 0, 100, 50}},
        {"clipped at the bottom right", 100, 50, {600, 450, 700, 500}, {0, 0, 100, 50}},
    }};
    // Every screen pixel is checked exactly: inside the clipped destination it must equal the
    // gradient at the matching source point, elsewhere the fill 0xFF102030, read back as
    // 0x102030FF. For the case clipped at the top left, screen (0, 0) maps to source (0 + 10, 0 +
    // 5) = (10, 5).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = screen->image(c.width, c.height);
        uint32_t* s = Pixels(*source);
        for (int32_t y = 0; y < c.height; ++y)
            for (int32_t x = 0; x < c.width; ++x)
                s[y * c.width + x] = Gradient(x, y);
        // The background is refilled for each case so earlier cases leave nothing behind.
        screen->fill(0xFF102030);
        ASSERT_EQ(screen->back->Blt(&c.dest, source.get(), &c.source, DDBLT_OPAQUE, nullptr), DD_OK);
        const std::vector<uint32_t> got = screen->readBack();
        int wrong = 0;
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x) {
                const int32_t sx = c.source.left + x - c.dest.left;
                const int32_t sy = c.source.top + y - c.dest.top;
                const bool inside = x >= c.dest.left && x < c.dest.right && y >= c.dest.top && y < c.dest.bottom &&
                                    sx >= 0 && sy >= 0 && sx < c.width && sy < c.height;
                const uint32_t expected = inside ? Gradient(sx, sy) : 0x102030FF;
                wrong += got[y * W + x] != expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_P(GLDisplayTest, ChangedPixelsAreLoadedAgainBeforeTheNextDraw)
{
    auto source = screen->image(4, 4);
    std::fill_n(Pixels(*source), 16, 0x112233FFu);
    ASSERT_EQ(screen->back->Blt(nullptr, source.get(), nullptr, DDBLT_OPAQUE, nullptr), DD_OK);
    std::fill_n(Pixels(*source), 16, 0xAABBCCFFu); // Lock + Unlock mark it changed
    // The same image is drawn again after its pixels changed, so anything kept from the first draw
    // must not be reused as it was.
    ASSERT_EQ(screen->back->Blt(nullptr, source.get(), nullptr, DDBLT_OPAQUE, nullptr), DD_OK);
    EXPECT_EQ(screen->readBack()[0], 0xAABBCCFFu);
}

TEST_P(GLDisplayTest, ReleasedSurfacesGiveTheirTexturesBack)
{
    // Blocks held before any image is drawn, so the checks below count only the images' own
    // blocks.
    const int32_t before = screen->display.LiveTextureBlocks();
    if (!screen->display.ComposesWithGL()) {
        // Composed in memory, images never need textures.
        auto image = screen->image(W, H);
        ASSERT_EQ(screen->back->Blt(nullptr, image.get(), nullptr, DDBLT_OPAQUE, nullptr), DD_OK);
        EXPECT_EQ(screen->display.LiveTextureBlocks(), 0);
        return;
    }
    std::vector<std::unique_ptr<macDirectDrawSurface>> images;
    for (int i = 0; i < 5; ++i) {
        images.push_back(screen->image(W, H)); // two texture tiles each
        ASSERT_EQ(screen->back->Blt(nullptr, images.back().get(), nullptr, DDBLT_OPAQUE, nullptr), DD_OK);
    }
    // 5 images × 2 blocks = 10 blocks are held once all five are drawn.
    EXPECT_EQ(screen->display.LiveTextureBlocks(), before + 10);
    // Release frees an image's blocks at once, before the object is destroyed: 10 − 2 = 8.
    images[0]->Release();
    EXPECT_EQ(screen->display.LiveTextureBlocks(), before + 8);
    // Destroying the images, the released one included, returns the rest.
    images.clear();
    EXPECT_EQ(screen->display.LiveTextureBlocks(), before);
    // Textures are made on first use only.
    auto unused = screen->image(64, 64);
    EXPECT_EQ(screen->display.LiveTextureBlocks(), before);
}

TEST_P(GLDisplayTest, BlendsMatchTheMemoryScreenWithinRounding)
{
    // The memory screen uses the default Automatic compositing on a window without GL.
    NullGLWindow nullWindow;
    Screen memory(nullWindow);
    ASSERT_FALSE(memory.display.DrawsWithGL());

    // The steps do not overlap: GL and the processor each round a blend by up
    // to one, so stacked blends could part by more.
    struct Step {
        const char* name;
        uint32_t flags;
        uint32_t alpha;
        RECT dest;
    };
    const std::array<Step, 5> steps{{
        {"per-pixel alpha", 0, 255, {0, 0, 64, 64}},
        {"constant opacity", DDBLT_ALPHACONST, 100, {70, 16, 134, 80}},
        {"constant opacity 0", DDBLT_ALPHACONST, 0, {140, 0, 204, 64}},
        {"additive alpha", DDBLT_ALPHAADD, 255, {210, 10, 274, 74}},
        {"plain copy of transparent pixels", DDBLT_OPAQUE, 255, {300, 300, 364, 364}},
    }};
    // The same fills and blits run on both screens. The alpha-0 background reads back as opaque
    // 0x405060FF; the half-red fill blends; the alpha-0 green patch {500,100,520,120} sits beside
    // it, not over it, and reads back as 0x00FF00FF at (510, 110).
    for (Screen* s : {screen.get(), &memory}) {
        s->fill(0x00405060); // alpha 0 counts as opaque
        const RECT half{400, 100, 500, 200};
        s->fill(0x80FF0000, &half);
        const RECT clear{500, 100, 520, 120};
        s->fill(0x0000FF00, &clear);
        for (const Step& step : steps) {
            auto source = s->image(64, 64);
            uint32_t* p = Pixels(*source);
            // Colours come from Gradient(4x, 4y) with the alpha byte replaced by (4x + y) mod 256,
            // so the 64 × 64 tile spans many alphas; pixel (1, 2) has alpha 6.
            for (int32_t y = 0; y < 64; ++y)
                for (int32_t x = 0; x < 64; ++x)
                    p[y * 64 + x] = (Gradient(x * 4, y * 4) & 0xFFFFFF00u) | static_cast<uint32_t>((x * 4 + y) & 0xFF);
            BltFx fx{};
            fx.size = sizeof fx;
            fx.alphaDestConst = step.alpha;
            ASSERT_EQ(s->back->Blt(&step.dest, source.get(), nullptr, step.flags, &fx), DD_OK);
        }
    }
    const std::vector<uint32_t> gl = screen->readBack();
    const std::vector<uint32_t> mem = memory.readBack();
    int far = 0;
    for (size_t i = 0; i < gl.size(); ++i) {
        // far counts every pixel apart by more than 1 in any byte, but only the first ten are
        // reported; && stops the count for pixels that are near.
        if (!Near(gl[i], mem[i], 1) && far++ < 10)
            ADD_FAILURE() << "pixel " << i % W << "," << i / W << std::hex << " gl " << gl[i] << " memory " << mem[i];
    }
    EXPECT_EQ(far, 0);
    EXPECT_EQ(gl[0], 0x405060FFu);
    EXPECT_EQ(gl[510 + 110 * W], 0x00FF00FFu);
}

TEST_P(GLDisplayTest, PresentOfAPartChangesOnlyThatPartOfTheWindow)
{
    // With frame capture on, capturedFrame holds what the window last showed.
    window->setFrameCapture(true);
    screen->fill(0xFF0000FF);
    // Blue 0xFF0000FF in fill order reads 0x0000FFFF from the window; the later yellow 0xFFFFFF00
    // reads 0xFFFF00FF.
    ASSERT_EQ(screen->primary->Blt(nullptr, screen->back.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
    ASSERT_EQ(window->capturedWidth(), W);
    EXPECT_EQ(window->capturedFrame()[W * H - 1], 0x0000FFFFu);

    screen->fill(0xFFFFFF00);
    const RECT part{32, 64, 96, 96};
    // Only the 64 × 32 rectangle {32,64,96,96} is presented; the captured frame and ReadScreen
    // must both stay blue everywhere else, so each pixel can count as wrong twice.
    ASSERT_EQ(screen->primary->Blt(&part, screen->back.get(), &part, DDBLT_WAIT, nullptr), DD_OK);
    const std::vector<uint32_t>& frame = window->capturedFrame();
    std::vector<uint32_t> picture;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(screen->display.ReadScreen(picture, w, h));
    int wrong = 0;
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            const bool inside = x >= 32 && x < 96 && y >= 64 && y < 96;
            const uint32_t expected = inside ? 0xFFFF00FFu : 0x0000FFFFu;
            wrong += frame[y * W + x] != expected;
            wrong += picture[y * W + x] != expected;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_P(GLDisplayTest, FullScreenScalesThePictureIntoTheWindow)
{
    window->setFrameCapture(true);
    const RECT left{0, 0, W / 2, H};
    screen->fill(0xFF00FF00);
    screen->fill(0xFFFF0000, &left);
    ASSERT_EQ(screen->primary->Blt(nullptr, screen->back.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
    if (screen->display.SetDisplayMode(W, H, 16, 0, 0) != DD_OK)
        GTEST_SKIP() << "this video driver has no full screen";
    EXPECT_TRUE(screen->display.IsFullScreen());
    int32_t dw = 0, dh = 0;
    // The captured frame has the drawable's size, not 640 × 480, so the picture was scaled into
    // it; OR-ing 0xFF below ignores the alpha byte of the sampled pixels.
    window->getDrawableSize(dw, dh);
    ASSERT_EQ(window->capturedWidth(), dw);
    const std::vector<uint32_t>& frame = window->capturedFrame();
    // Quarter and three-quarter points of the window's middle row.
    EXPECT_EQ(frame[(dh / 2) * dw + dw / 4] | 0xFF, 0xFF0000FFu);
    EXPECT_EQ(frame[(dh / 2) * dw + dw * 3 / 4] | 0xFF, 0x00FF00FFu);
    // A point just right of the window's centre maps back into the 640 × 480 picture within 2
    // pixels of its centre.
    int32_t x = dw / 2 + 1, y = dh / 2;
    window->mapToPicture(x, y, W, H);
    EXPECT_NEAR(x, W / 2, 2);
    EXPECT_NEAR(y, H / 2, 2);
    EXPECT_EQ(screen->display.RestoreDisplayMode(), DD_OK);
    EXPECT_FALSE(screen->display.IsFullScreen());
}

// Runs every GLDisplayTest case with GL and with Memory compositing, naming each run after its
// parameter.
INSTANTIATE_TEST_SUITE_P(Compositing, GLDisplayTest,
                         testing::Values(macDirectDraw::Compositing::GL, macDirectDraw::Compositing::Memory),
                         [](const testing::TestParamInfo<macDirectDraw::Compositing>& info) {
                             return info.param == macDirectDraw::Compositing::GL ? "GL" : "Memory";
                         });

// With the default Automatic choice, ComposesWithGL is the opposite of RendererIsSoftware for this
// window's renderer.
TEST(GLCompositingTest, ASoftwareRendererComposesInMemoryAGraphicsCardWithGL)
{
    auto window = SDLGLWindow::create("test", W, H);
    ASSERT_TRUE(window) << "no offscreen GL window";
    Screen screen(*window);
    ASSERT_TRUE(screen.display.DrawsWithGL());
    EXPECT_EQ(screen.display.ComposesWithGL(), !RendererIsSoftware(window->rendererName())) << window->rendererName();
    // Too late once the screen exists.
    screen.display.SetCompositing(macDirectDraw::Compositing::GL);
    EXPECT_EQ(screen.display.ComposesWithGL(), !RendererIsSoftware(window->rendererName()));
}

} // namespace

namespace
{

TEST(GLContextTest, SoftwareRenderersAreAcceptedUnlessAccelerationIsRequired)
{
    auto window = SDLGLWindow::create("context", 64, 64);
    ASSERT_TRUE(window);
    std::vector<std::string> messages;
    // The listener captures messages by reference, so it is cleared at the end, before messages
    // goes out of scope.
    SetSetupErrorListener([&](const std::string& message) { messages.push_back(message); });
    GLWindowSetup setup;
    ASSERT_EQ(AttachGLToWindow(window.get(), &setup), DD_OK);
    const bool software = RendererIsSoftware(window->rendererName());
    // A second detach finds no GL on the window and is refused.
    EXPECT_EQ(DetachGLFromWindow(window.get()), DD_OK);
    EXPECT_EQ(DetachGLFromWindow(window.get()), DDERR_INVALIDPARAMS);
    // Only a software renderer can show the refusal: requiring acceleration then fails, leaves no
    // context and reports exactly one message.
    if (software) {
        setup.acceleratedRequired = true;
        EXPECT_EQ(AttachGLToWindow(window.get(), &setup), DDERR_GENERIC);
        EXPECT_FALSE(window->hasContext());
        EXPECT_EQ(messages, std::vector<std::string>{"Renderer check failed"});
    }
    SetSetupErrorListener(nullptr);
}

} // namespace
