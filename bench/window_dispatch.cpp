// Cost of one frame of window messages: 1000 mouse moves posted and
// dispatched through a tree of 200 windows (the busiest screen), next to the
// 10 ms frame budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kzguilib/KZWindow.h"
#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZFS.h"
#include "kzlib/KZInput.h"
#include "platform/ResourceFolder.h"

namespace
{

constexpr int32_t SCREEN_W = 640;
constexpr int32_t SCREEN_H = 480;
constexpr int32_t PADS = 10;
constexpr int32_t BUTTONS = 189; // screen + pads + buttons = 200 windows
constexpr int32_t MOVES_PER_FRAME = 1000;
constexpr double FRAME_BUDGET_MS = 10.0;

// A window that does what a button does with a move: compare the id.
class Button : public KZWindow
{
  public:
    using KZWindow::KZWindow;
    void onMouseMove(int32_t target, int32_t, int32_t, int32_t, int32_t) override
    {
        if (target == getId())
            ++hits;
    }
    void onMouseEnter(int32_t source) override
    {
        if (source == getId())
            ++hits;
    }
    int64_t hits = 0;
};

// Pads in a 5 x 2 grid over the screen, buttons in a grid inside each pad.
int32_t BuildScreen(KZWindowSystem& ws)
{
    auto screen = std::make_unique<KZWindow>(0, 0, SCREEN_W, SCREEN_H);
    int32_t count = 1;
    const int32_t padW = SCREEN_W / 5;
    const int32_t padH = SCREEN_H / 2;
    for (int32_t p = 0; p < PADS; ++p) {
        int32_t px = (p % 5) * padW;
        int32_t py = (p / 5) * padH;
        auto pad = std::make_unique<KZWindow>(px + 2, py + 2, padW - 4, padH - 4);
        ++count;
        int32_t buttons = BUTTONS / PADS + (p < BUTTONS % PADS ? 1 : 0);
        for (int32_t b = 0; b < buttons; ++b) {
            int32_t bx = px + 6 + (b % 4) * 30;
            int32_t by = py + 6 + (b / 4) * 45;
            pad->addChild(std::make_unique<Button>(bx, by, 26, 40));
            ++count;
        }
        screen->addChild(std::move(pad));
    }
    ws.addChild(std::move(screen));
    return count;
}

// A mouse path that sweeps the screen in zigzags, crossing many windows.
std::vector<KZInputEvent> SweepPath()
{
    std::vector<KZInputEvent> path;
    int32_t prevX = 0;
    int32_t prevY = 0;
    for (int32_t i = 0; i < MOVES_PER_FRAME; ++i) {
        KZInputEvent e;
        e.device = INPUTDEV_MOUSE;
        e.action = INPUTACTION_MOVE;
        int32_t row = i / 50;
        int32_t col = i % 50;
        e.x = (row % 2 == 0) ? col * 13 : SCREEN_W - 1 - col * 13;
        e.y = (row * 24 + col) % SCREEN_H;
        e.prevX = prevX;
        e.prevY = prevY;
        prevX = e.x;
        prevY = e.y;
        path.push_back(e);
    }
    return path;
}

// The window system's log lines go to a scratch resource folder, not the
// game's data.
void UseScratchResourceFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kzbench-XXXXXX").string();
    if (char* folder = mkdtemp(pattern.data())) {
        ResourceFolder::set(std::string(folder) + "/");
        KZSingleton<KZFS>::destroyInstance();
    }
}

void BM_MouseMovesThroughBusiestScreen(benchmark::State& state)
{
    UseScratchResourceFolder();
    KZSingleton<KZWindowSystem>::destroyInstance();
    KZWindowSystem& ws = *KZWindowSystem::getInstance();
    int32_t windows = BuildScreen(ws);
    ws.processMessages();
    std::vector<KZInputEvent> path = SweepPath();

    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (const KZInputEvent& e : path)
            ws.postInputMessage(e);
        ws.processMessages();
    }
    std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    double frameMs = state.iterations() ? elapsed.count() / static_cast<double>(state.iterations()) : 0.0;
    state.counters["windows"] = windows;
    state.counters["moves"] = MOVES_PER_FRAME;
    state.counters["frame_ms"] = frameMs;
    state.counters["budget_ms"] = FRAME_BUDGET_MS;
    state.counters["budget_pct"] = 100.0 * frameMs / FRAME_BUDGET_MS;
    KZSingleton<KZWindowSystem>::destroyInstance();
}
// Repeated, for the median: the machine is shared.
BENCHMARK(BM_MouseMovesThroughBusiestScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
