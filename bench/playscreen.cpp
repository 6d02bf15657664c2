// Cost of one frame of the play screen next to the 10 ms frame budget (goal:
// under 1 ms): the mouse drags a rack tile across the map of the busy board
// (its move through the input queue and the window tree, the held tile
// following it, the map cursor and the letter pad tracking it), the game's
// frame with the board judged as normal play does, and the redraw of what
// changed, presented to the in-memory back end. Beside it, the same frame
// with the whole screen redrawn.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/BusyBoard.h"
#include "kzguilib/KZWindowSystem.h"
#include "kzlib/KZInput.h"
#include "kzlib/jt_dirtytiles.h"
#include "platform/backend/PngEncode.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/core/SWordBar.h"
#include "runeplay/windows/WGameWin.h"

namespace
{

namespace fs = std::filesystem;

constexpr float FRAME_SECONDS = 0.01f;
constexpr int32_t MAP_LEFT = 140;
constexpr int32_t MAP_RIGHT = 140 + 18 * 26 - 1;
constexpr int32_t DRAG_Y = 88 + 3 * 22 + 11;
constexpr int32_t RACK_X = 200;
constexpr int32_t RACK_Y = 450;
constexpr int32_t STEP = 7;

const char* PlayConstants()
{
    return "adventure.gaugeMaxLevel=120000;\nadventure.gaugeLevelPerPixel=1000;\n"
           "adventure.gaugeDrainSpeed=1000.0;\nadventure.gaugeDrainSpeedAdd=0;\n"
           "adventure.gaugeDrainSpeedLevelAdd=100;\ncoInBlockX=13;\ncoInBlockY=16;\nclickTime=0.25;\n"
           "wordBarPosX=200;\nwordBarPosY=450;\nslideBarX=150;\nslideBarY=444;\nslideBarBoundWidth=440;\n"
           "slideBarMinWidth=40;\nmagicPadSelectX=14;\nmagicPadSelectY=8;\nmagicPadSelectWidth=22;\n"
           "magicPadSelectHeight=26;\nmagicPadNumRowChar=3;\nmagicPadNumColumChar=9;\n"
           "shuffleButtonPosX=400;\nshuffleButtonPosY=450;\nshuffleButtonPosWidth=28;\nshuffleButtonPosHeight=28;\n"
           "hammerButtonPosX=130;\nhammerButtonPosY=4;\nhammerButtonPosWidth=44;\nhammerButtonPosHeight=40;\n"
           "clearButtonPosX=180;\nclearButtonPosY=4;\nclearButtonPosWidth=44;\nclearButtonPosHeight=40;\n"
           "magicTileButtonPosX=230;\nmagicTileButtonPosY=4;\nmagicTileButtonPosWidth=44;\n"
           "magicTileButtonPosHeight=40;\nhintButtonPosX=280;\nhintButtonPosY=4;\nhintButtonPosWidth=44;\n"
           "hintButtonPosHeight=40;\nsubmitButtonPosX=508;\nsubmitButtonPosY=49;\nsubmitButtonPosWidth=28;\n"
           "submitButtonPosHeight=28;\nleftPadBookPosX=14;\nleftPadBookPosY=360;\nleftPadBookPosWidth=100;\n"
           "leftPadBookPosHeight=80;\n";
}

// Opaque pictures under the names the play screen asks for, so that the
// frame draws what the game draws.
void WritePictures(const fs::path& root)
{
    struct Picture {
        const char* name;
        int32_t width, height, frames;
        uint32_t rgb;
    };
    const Picture pictures[] = {
        {"gameUIBG", 640, 480, 1, 0x203040},        {"frameTop", 480, 8, 1, 0x806040},
        {"frameBottom", 480, 8, 1, 0x806040},       {"frameLeft", 8, 360, 1, 0x806040},
        {"frameRight", 8, 360, 1, 0x806040},        {"iconPointTile", 26, 26, 4, 0xF8FC00},
        {"iconHammer", 40, 40, 4, 0xC0C0C0},        {"hintIcon", 30, 30, 2, 0x00FCF8},
        {"magicTileUIPopup", 226, 94, 1, 0x400080}, {"newPadRightClick", 226, 94, 1, 0x808080},
        {"wordBarTileEmpty", 26, 26, 1, 0xE0C080},  {"greenTileEmpty", 26, 26, 1, 0x00C000},
        {"iconShuffleStill", 28, 28, 1, 0x00A000},  {"iconHammerStill", 44, 40, 1, 0xC0C0C0},
        {"iconClearStill", 44, 40, 1, 0x0000F8},    {"iconMagicTileStill", 44, 40, 1, 0xF800F8},
        {"iconHintStill", 44, 40, 1, 0x00FCF8},     {"iconSubmitStill", 28, 28, 1, 0xF80000},
        {"leftPadDicBook", 100, 80, 1, 0x804000},   {"leftPadMenuBTStill", 40, 20, 1, 0x008080},
        {"guiFrameSlideBarL", 4, 8, 1, 0xF8F8F8},   {"guiFrameSlideBarMid", 4, 8, 1, 0xF8F8F8},
        {"guiFrameSlideBarR", 4, 8, 1, 0xF8F8F8},   {"groundPage0", 78, 234, 1, 0x00A000},
    };
    for (const Picture& p : pictures) {
        const int32_t width = p.width * p.frames;
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * p.height, (p.rgb << 8) | 0xFF);
        std::vector<uint8_t> png;
        EncodePng(pixels.data(), width, p.height, png);
        const bool ground = std::string(p.name).rfind("ground", 0) == 0;
        const fs::path base = root / (ground ? "res/ground" : "res/anim") / p.name;
        busyboard::WriteFile(base.string() + ".png", std::string(png.begin(), png.end()));
        busyboard::WriteFile(base.string() + ".kad", "fileType=png;\nframeCount=" + std::to_string(p.frames) + ";\n");
    }
    busyboard::WriteFile(root / "res/types/groundTypeIndex.kzd", "idCount=1;\n0.image=groundPage0;\n");
}

// Normal play's board work, without the hero.
class SGSNormalStandIn : public KZState<SStateMachine, SGSNormalStandIn>
{
  public:
    static const char* className() { return "SGSNormal"; }
    void onEnter() override {}
    void onUpdate(float) override
    {
        if (g_state && g_state->gameState)
            g_state->gameState->wordTable->evaluate();
    }
    void onExit() override {}
};

int32_t MouseParam(int32_t x, int32_t y)
{
    return static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF));
}

void Redraw(KZWindowSystem& ws)
{
    KZRect rect;
    KZDirtyTiles::beginCollect();
    while (KZDirtyTiles::nextRect(rect))
        ws.draw(KZScreen::getBackBuffer(), &rect);
    KZDirtyTiles::present();
    KZDirtyTiles::endFrame();
}

void RunFrames(benchmark::State& state, bool fullRedraw)
{
    busyboard::World world(PlayConstants());
    if (!world.problem().empty()) {
        state.SkipWithError(world.problem().c_str());
        return;
    }
    // The world's folder (BusyBoard.h names it after the process).
    WritePictures(fs::temp_directory_path() / ("kz-bench-board-" + std::to_string(::getpid())));
    SWindowsRoot windows;
    world.state().windowsRoot = &windows;
    KZInput::reset();
    KZInput::init();
    KZInput::enable();
    KZWindowSystem::destroyInstance();
    KZWindowSystem& ws = *KZWindowSystem::getInstance();

    SGameStateFactory states;
    states.begin = [](int32_t) { return std::make_unique<SGSNormalStandIn>(); };
    auto window = std::make_unique<WGameWin>(GAME_MODE_ADVENTURE, "busy", states);
    WGameWin* screen = window.get();
    ws.addChild(std::move(window));
    SGameState& game = *screen->getGame();
    const std::string problem = busyboard::LayBusyBoard(*game.wordTable);
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    screen->showCursor();

    auto post = [](uint32_t message, int32_t x, int32_t y) {
        KZInput::handleMessage(nullptr, message, 0, MouseParam(x, y));
    };
    auto frame = [&ws]() {
        KZInputEvent event;
        while (KZInput::popEvent(event))
            ws.postInputMessage(event);
        ws.processMessages();
        ws.update(FRAME_SECONDS);
        Redraw(ws);
    };
    // A tile of the rack in hand, dragged from then on.
    post(WM_MOUSEMOVE, RACK_X + 13, RACK_Y + 13);
    post(WM_LBUTTONDOWN, RACK_X + 13, RACK_Y + 13);
    frame();
    KZDirtyTiles::markAll();
    frame();
    if (!game.isHoldingTile()) {
        state.SkipWithError("no tile in hand");
        return;
    }

    int32_t x = MAP_LEFT;
    int32_t step = STEP;
    for (auto _ : state) {
        x += step;
        if (x > MAP_RIGHT || x < MAP_LEFT) {
            step = -step;
            x += 2 * step;
        }
        post(WM_MOUSEMOVE, x, DRAG_Y);
        if (fullRedraw)
            KZDirtyTiles::markAll();
        frame();
    }
    if (!game.isHoldingTile())
        state.SkipWithError("the tile was let go");
    state.counters["budget_us"] = busyboard::FRAME_BUDGET_MS * 1000.0;
    state.counters["goal_us"] = 1000.0;
    KZWindowSystem::destroyInstance();
    KZInput::reset();
    world.state().windowsRoot = nullptr;
}

void BM_PlayFrameDraggingATile(benchmark::State& state)
{
    RunFrames(state, false);
}

void BM_PlayFrameFullRedraw(benchmark::State& state)
{
    RunFrames(state, true);
}

} // namespace

BENCHMARK(BM_PlayFrameDraggingATile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameFullRedraw)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunInterleavedBenchmarks(argc, argv);
}
