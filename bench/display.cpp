// Cost of one frame of the screen: every dirty tile redrawn with a screen
// full of sprites, and a frame with a tenth of the tiles dirty, each drawn,
// presented and finished on the real GL path (SDL's offscreen driver when no
// other is chosen). Measured in the same run next to their floor: a bare
// program that uploads a whole 640 x 480 picture, draws it and swaps, which
// no frame that shows a new picture can beat. Goals: a tenth-dirty frame
// under 0.8 ms and a full redraw under 1.2 ms, within twice the floor.

#include <SDL.h>
#include <SDL_opengl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/GLFloor.h"
#include "kzlib/KZSurface.h"
#include "kzlib/jt_dirtytiles.h"
#include "kzlib/jt_screen.h"
#include "platform/backend/NullGLWindow.h"
#include "platform/backend/SDLGLWindow.h"
#include "platform/backend/macDirectDraw.h"

namespace
{

constexpr int32_t W = 640;
constexpr int32_t H = 480;

struct Sprite {
    KZSurface image;
    int32_t x = 0;
    int32_t y = 0;
};

// A play screen: an opaque background, 120 letter tiles of 27 x 32 with
// see-through corners, and 12 larger figures of 96 x 96 with soft edges.
struct Scene {
    KZSurface background;
    std::vector<Sprite> sprites;

    Scene()
    {
        KZSurface::create(&background, W, H);
        KZSurface::lock(&background);
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x)
                background.pixels[y * W + x] =
                    (static_cast<uint32_t>(x) << 24) | (static_cast<uint32_t>(y) << 16) | 0x80FF;
        KZSurface::unlock(&background);
        std::mt19937 random(7);
        for (int i = 0; i < 132; ++i) {
            const bool tile = i < 120;
            Sprite s;
            const int32_t w = tile ? 27 : 96;
            const int32_t h = tile ? 32 : 96;
            KZSurface::create(&s.image, w, h);
            KZSurface::lock(&s.image);
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) {
                    const int32_t edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
                    const uint32_t alpha = edge == 0 ? 0 : edge < 4 ? 96 : 255;
                    s.image.pixels[y * w + x] = (0xC08040u << 8) | alpha;
                }
            KZSurface::unlock(&s.image);
            s.x = tile ? (i % 20) * 32 + 2 : static_cast<int32_t>(random() % (W - w));
            s.y = tile ? (i / 20) * 40 + 200 : static_cast<int32_t>(random() % (H - h));
            sprites.push_back(std::move(s));
        }
    }

    // What the window tree does for one dirty rectangle.
    void draw(const KZRect& clip)
    {
        KZSurface* back = KZScreen::getBackBuffer();
        KZSurface::blit(back, &background, 0, 0, nullptr, &clip, KZBLIT_COPY, 255);
        for (Sprite& s : sprites) {
            const KZRect bounds{s.x, s.y, s.x + s.image.width, s.y + s.image.height};
            if (KZDirtyTiles::rectsOverlap(bounds, clip))
                KZSurface::blit(back, &s.image, s.x, s.y, nullptr, &clip, KZBLIT_ALPHA, 255);
        }
    }
};

class Screen
{
  public:
    explicit Screen(bool gl)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (gl)
            m_sdl = SDLGLWindow::create("bench", W, H);
        GLWindow* window = m_sdl ? static_cast<GLWindow*>(m_sdl.get()) : &m_null;
        KZScreen::init(0, 0);
        m_ok = KZScreen::enterWindowed(window, W, H, 16) && KZDirtyTiles::create(20, 15);
    }
    ~Screen()
    {
        KZDirtyTiles::destroy();
        KZScreen::shutdown();
    }
    bool ok() const { return m_ok; }

    // One frame as the frame loop runs it, waited for until GL has finished.
    void frame(Scene& scene)
    {
        KZDirtyTiles::beginCollect();
        KZRect r;
        while (KZDirtyTiles::nextRect(r))
            scene.draw(r);
        KZDirtyTiles::present();
        KZDirtyTiles::endFrame();
        KZScreen::getDisplay()->Finish();
    }

  private:
    NullGLWindow m_null;
    std::unique_ptr<SDLGLWindow> m_sdl;
    bool m_ok = false;
};

void MarkTenth()
{
    static std::vector<std::pair<int32_t, int32_t>> tiles = [] {
        std::mt19937 random(3);
        std::vector<std::pair<int32_t, int32_t>> t;
        for (int i = 0; i < 30; ++i)
            t.emplace_back(static_cast<int32_t>(random() % 20), static_cast<int32_t>(random() % 15));
        return t;
    }();
    for (const auto& [c, r] : tiles)
        KZDirtyTiles::markRect(c * 32 + 1, r * 32 + 1, c * 32 + 31, r * 32 + 31);
}

void RunFrames(benchmark::State& state, bool gl, bool full)
{
    Screen screen(gl);
    if (!screen.ok()) {
        state.SkipWithError("no screen");
        return;
    }
    Scene scene;
    KZDirtyTiles::markAll();
    screen.frame(scene); // first frame loads every texture
    for (auto _ : state) {
        if (full)
            KZDirtyTiles::markAll();
        else
            MarkTenth();
        screen.frame(scene);
    }
}

// The anchor of memory speed: one copy of the game's 640 x 480 frame of
// 16-bit pixels.
void BM_MemcpyFrame16(benchmark::State& state)
{
    std::vector<uint16_t> a(W * H, 1), b(W * H);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * sizeof(uint16_t));
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}

// The floor: a bare SDL2 + GL program that uploads a whole 640 x 480
// picture, draws it over the window and swaps, waiting until GL is done.
void BM_UploadDrawSwapFloor(benchmark::State& state)
{
    glfloor::DrawSwap(state, W, H, true);
}

// One opaque 640 x 480 picture copied into the back buffer and shown: the
// engine's cost of one full-screen pass that reaches the window.
void BM_FullScreenCopyShownGL(benchmark::State& state)
{
    Screen screen(true);
    Scene scene;
    for (auto _ : state) {
        KZSurface::blit(KZScreen::getBackBuffer(), &scene.background, 0, 0, nullptr, nullptr, KZBLIT_COPY, 255);
        KZScreen::blitToScreen(nullptr);
        KZScreen::getDisplay()->Finish();
    }
}

// Nothing redrawn: the whole unchanged back buffer presented again, and
// waited for (what a window's expose costs).
void BM_PresentUnchangedGL(benchmark::State& state)
{
    Screen screen(true);
    Scene scene;
    KZDirtyTiles::markAll();
    screen.frame(scene);
    for (auto _ : state) {
        KZScreen::blitToScreen(nullptr);
        KZScreen::getDisplay()->Finish();
    }
}

void BM_FullRedrawGL(benchmark::State& state)
{
    RunFrames(state, true, true);
}
void BM_TenthDirtyGL(benchmark::State& state)
{
    RunFrames(state, true, false);
}
void BM_FullRedrawMemory(benchmark::State& state)
{
    RunFrames(state, false, true);
}
void BM_TenthDirtyMemory(benchmark::State& state)
{
    RunFrames(state, false, false);
}

} // namespace

BENCHMARK(BM_MemcpyFrame16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UploadDrawSwapFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FullScreenCopyShownGL)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PresentUnchangedGL)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FullRedrawGL)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TenthDirtyGL)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FullRedrawMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenthDirtyMemory)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunInterleavedBenchmarks(argc, argv);
}
