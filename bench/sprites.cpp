// Cost of the sprite layer per frame, next to the 10 ms frame budget: a tree
// of 500 animated sprites updated and redrawn where they changed, the same
// tree fully redrawn, and a 1 KB text drawn in a bitmap font. Drawing goes
// through the real GL path (SDL's offscreen driver when no other is chosen),
// or the in-memory back end for comparison.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kzlib/KZAnimDataMgr.h"
#include "kzlib/KZAnimSprite.h"
#include "kzlib/KZFS.h"
#include "kzlib/KZFont.h"
#include "kzlib/KZFontMgr.h"
#include "kzlib/KZSprite.h"
#include "kzlib/KZSurface.h"
#include "kzlib/KZTextSprite.h"
#include "kzlib/jt_dirtytiles.h"
#include "kzlib/jt_screen.h"
#include "platform/ResourceFolder.h"
#include "platform/backend/NullGLWindow.h"
#include "platform/backend/PngEncode.h"
#include "platform/backend/SDLGLWindow.h"

namespace
{

// Screen size, used for the window, the root sprite and the range of sprite positions.
constexpr int32_t W = 640;
constexpr int32_t H = 480;
constexpr double FRAME_BUDGET_MS = 10.0;
constexpr int SPRITE_COUNT = 500;

namespace fs = std::filesystem;

// Creates any missing parent folders and writes the bytes unchanged; the temporary stream closes
// at the end of the statement.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void WritePng(const fs::path& path, int32_t width, int32_t height, uint32_t (*pixel)(int32_t, int32_t))
{
    // Pixels are stored row by row at index y * width + x; in a 128-wide image, pixel (3, 2) is
    // index 259.
    std::vector<uint32_t> words(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            words[static_cast<size_t>(y) * width + x] = pixel(x, y);
    std::vector<uint8_t> png;
    EncodePng(words.data(), width, height, png);
    WriteFile(path, std::string(png.begin(), png.end()));
}

// A resource folder with a four-frame 32 x 32 animation with soft edges and
// a font of the 95 printable characters, 8 x 12 each.
class Resources
{
  public:
    // The root is named by process id and cleared first, so leftovers from an earlier process with
    // the same id do not mix in; the four frames of the animation sit side by side in one 128 x 32
    // image.
    Resources()
    {
        m_root = fs::temp_directory_path() / ("kz-bench-sprites-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        WriteFile(m_root / "error.log", "");
        WriteFile(m_root / "res/anim/spark.kad", "fileType=png;\nframeCount=4;\nframeDelay=80;\n");
        WritePng(m_root / "res/anim/spark.png", 128, 32, [](int32_t x, int32_t y) {
            const int32_t fx = x % 32;
            // edge is the distance to the nearest border of the pixel's own frame. At x = 35, y =
            // 10, fx is 3, edge is 3 and the low byte is 96; a border pixel gets 0 and anything
            // four or more pixels inside gets 255.
            const int32_t edge = std::min(std::min(fx, 31 - fx), std::min(y, 31 - y));
            const uint32_t alpha = edge == 0 ? 0 : edge < 4 ? 96 : 255;
            // The top byte changes per frame (0x30, 0x70, 0xB0, 0xF0), so every frame differs from
            // the others.
            return (static_cast<uint32_t>(0x40 * (x / 32) + 0x30) << 24) | 0x8040u << 8 | alpha;
        });
        // Entry i maps character code 32 + i to the 8 x 12 cell at posX 8 * i in one strip; entry
        // 1 is code 33 at posX 8.
        std::string kfn = "idCount=95;\nimageResource=glyphs;\n";
        for (int i = 0; i < 95; ++i) {
            const std::string n = std::to_string(i) + ".";
            kfn += n + "char=" + std::to_string(32 + i) + ";\n" + n + "posX=" + std::to_string(8 * i) + ";\n" + n +
                   "posY=0;\n" + n + "sizeX=8;\n" + n + "sizeY=12;\n" + n + "abcA=0;\n" + n + "abcB=7;\n" + n +
                   "abcC=1;\n";
        }
        WriteFile(m_root / "res/fonts/mono.kfn", kfn);
        WriteFile(m_root / "res/fonts/glyphs.kad", "fileType=png;\n");
        WritePng(m_root / "res/fonts/glyphs.png", 8 * 95, 12, [](int32_t x, int32_t y) {
            // Every glyph a ring of ink with see-through inside and around.
            const int32_t gx = x % 8;
            // Columns 1 and 6 carry ink on rows 2 to 9, and rows 2 and 9 carry it on columns 2 to
            // 5; gx 1 at row 5 is ink, gx 3 at row 5 is not.
            const bool ink = (gx == 1 || gx == 6) ? (y > 1 && y < 10) : (y == 2 || y == 9) && gx > 1 && gx < 6;
            return ink ? 0xF0F0F0FFu : 0u;
        });
        // As in the save folder, the file system singleton is rebuilt after the folder is set.
        ResourceFolder::set(m_root.string() + "/");
        KZSingleton<KZFS>::destroyInstance();
        KZSingleton<KZFS>::getInstance();
    }
    // The font and animation managers are destroyed before the file system and the folder they
    // loaded from go away.
    ~Resources()
    {
        KZFontMgr::destroyInstance();
        KZAnimDataMgr::destroyInstance();
        KZSingleton<KZFS>::destroyInstance();
        ResourceFolder::reset();
        fs::remove_all(m_root);
    }

  private:
    fs::path m_root;
};

class Screen
{
  public:
    // setenv with overwrite 0 picks the offscreen driver only when SDL_VIDEODRIVER is unset; with
    // gl false the null window is used instead.
    explicit Screen(bool gl)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (gl)
            m_sdl = SDLGLWindow::create("bench", W, H);
        GLWindow* window = m_sdl ? static_cast<GLWindow*>(m_sdl.get()) : &m_null;
        KZScreen::init(0, 0);
        // ok needs the SDL window when GL was asked for, a windowed screen and the dirty-tile
        // grid; callers skip when it is false.
        m_ok = (!gl || m_sdl) && KZScreen::enterWindowed(window, W, H, 16) && KZDirtyTiles::create(20, 15);
        // The probe is created even when setup failed, so the destructor can always destroy it.
        KZSurface::create(&m_probe, 1, 1);
    }
    ~Screen()
    {
        KZSurface::destroy(&m_probe);
        KZDirtyTiles::destroy();
        KZScreen::shutdown();
    }
    bool ok() const { return m_ok; }

    // Draws the dirty rectangles through the tree and presents them, as the
    // frame loop does; reading a pixel back waits until GL has finished.
    void frame(KZSprite& root)
    {
        KZDirtyTiles::beginCollect();
        KZRect r;
        while (KZDirtyTiles::nextRect(r)) {
            // Each dirty rectangle is filled before the tree is drawn clipped to it, so a sprite
            // that has moved on leaves nothing behind.
            KZSurface::fillRect(KZScreen::getBackBuffer(), 0, &r, 255);
            root.drawTree(KZScreen::getBackBuffer(), &r);
        }
        KZDirtyTiles::present();
        KZDirtyTiles::endFrame();
        finish();
    }
    void finish()
    {
        const KZRect one{0, 0, 1, 1};
        // Copies one back-buffer pixel into the probe; frame calls this after presenting.
        KZSurface::blit(&m_probe, KZScreen::getBackBuffer(), 0, 0, &one, nullptr, KZBLIT_COPY, 255);
    }

  private:
    NullGLWindow m_null;
    std::unique_ptr<SDLGLWindow> m_sdl;
    KZSurface m_probe;
    bool m_ok = false;
};

// 500 sprites over the screen, each with its own phase, so that about one in
// eight changes frame in a 10 ms frame.
std::unique_ptr<KZSprite> MakeTree()
{
    // The root covers the whole screen and carries every sprite as a child.
    auto root = std::make_unique<KZSprite>();
    root->setSize(W, H);
    root->show();
    // A fixed seed gives the same layout and phases on every run, so figures compare between runs.
    std::mt19937 random(11);
    for (int i = 0; i < SPRITE_COUNT; ++i) {
        auto* sprite = root->addChild(std::make_unique<KZAnimSprite>("spark"), static_cast<int>(random() % 8));
        // The range keeps each 32 x 32 sprite fully on screen: x runs from 0 to 607 and y from 0
        // to 447.
        sprite->setPosition(static_cast<int>(random() % (W - 32)), static_cast<int>(random() % (H - 32)));
        sprite->setFrame(static_cast<int>(random() % 4));
        // An advance of 0 to 79 ms against the 80 ms frame delay spreads the frame changes over
        // time.
        sprite->advance(static_cast<float>(random() % 80) / 1000.0f);
        sprite->show();
    }
    return root;
}

// Printed beside each time: the frame budget the figure is measured against.
void ReportBudget(benchmark::State& state)
{
    // Reported as 10000 microseconds, the unit the benchmarks print in.
    state.counters["budget_us"] = FRAME_BUDGET_MS * 1000.0;
}

void RunTree(benchmark::State& state, bool gl, bool full)
{
    Resources resources;
    Screen screen(gl);
    if (!screen.ok()) {
        state.SkipWithError("no screen");
        return;
    }
    std::unique_ptr<KZSprite> root = MakeTree();
    // Marking everything dirty makes the untimed first frame draw the whole tree.
    KZDirtyTiles::markAll();
    screen.frame(*root); // the first frame loads every texture
    for (auto _ : state) {
        // Each iteration advances 10 ms, one frame budget; with full set the whole screen is
        // redrawn instead of only what changed.
        root->updateTree(0.01f);
        if (full)
            KZDirtyTiles::markAll();
        screen.frame(*root);
    }
    ReportBudget(state);
}

// Only the update is measured: nothing is drawn, and ok is not checked because this path never
// uses the screen.
void BM_TreeUpdateOnly(benchmark::State& state)
{
    Resources resources;
    Screen screen(false);
    std::unique_ptr<KZSprite> root = MakeTree();
    for (auto _ : state)
        root->updateTree(0.01f);
    ReportBudget(state);
}

void RunText(benchmark::State& state, bool gl)
{
    Resources resources;
    Screen screen(gl);
    if (!screen.ok()) {
        state.SkipWithError("no screen");
        return;
    }
    std::string text;
    // Every 64th character is a newline and the rest are codes 32 + (i * 7) % 95; i = 1 gives code
    // 39. The loop stops at exactly 1024 characters.
    for (int i = 0; text.size() < 1024; ++i)
        text += static_cast<char>(i % 64 == 63 ? '\n' : 32 + (i * 7) % 95);
    text.resize(1024);
    KZFont* font = KZFontMgr::getInstance()->getByName("mono");
    const KZRect whole{0, 0, W, H};
    // One untimed draw first, as the tree's first frame is untimed.
    font->drawText(KZScreen::getBackBuffer(), 0, 0, text, &whole, KZBLIT_ALPHA, 255);
    for (auto _ : state) {
        font->drawText(KZScreen::getBackBuffer(), 0, 0, text, &whole, KZBLIT_ALPHA, 255);
        benchmark::DoNotOptimize(font->getTextWidth(text));
        screen.finish();
    }
    // The font is released before the Resources destructor destroys the font manager.
    KZFontMgr::getInstance()->release("mono");
    ReportBudget(state);
}

void BM_TreeFrameGL(benchmark::State& state)
{
    RunTree(state, true, false);
}
void BM_TreeFullRedrawGL(benchmark::State& state)
{
    RunTree(state, true, true);
}
void BM_TreeFrameMemory(benchmark::State& state)
{
    RunTree(state, false, false);
}
void BM_TreeFullRedrawMemory(benchmark::State& state)
{
    RunTree(state, false, true);
}
void BM_Text1KBGL(benchmark::State& state)
{
    RunText(state, true);
}
void BM_Text1KBMemory(benchmark::State& state)
{
    RunText(state, false);
}

} // namespace

BENCHMARK(BM_TreeUpdateOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeFrameGL)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeFullRedrawGL)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeFrameMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeFullRedrawMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Text1KBGL)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Text1KBMemory)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
