// Cost of one frame of a running game next to the 10 ms frame budget (goal:
// under 0.2 ms): the game-play state's rule work of normal play (play time,
// the evaluation of a busy board, the gauge test and the Sbooky timer), the
// game's own update, and the update of its sprites (map view, gauge, held
// tile, item icons). Nothing is drawn. The hero is not part of this program.
// Beside it, the same frame on an empty board.

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/BusyBoard.h"
#include "kzlib/KZRandom.h"
#include "runeplay/core/SGameState.h"

namespace
{

constexpr float FRAME_SECONDS = 0.01f;

const char* GameConstants()
{
    return "adventure.gaugeMaxLevel=120000;\nadventure.gaugeLevelPerPixel=1000;\n"
           "adventure.gaugeDrainSpeed=1000.0;\nadventure.gaugeDrainSpeedAdd=0;\n"
           "adventure.gaugeDrainSpeedLevelAdd=100;\ncoInBlockX=13;\ncoInBlockY=16;\n";
}

// Normal play's per-frame rule work, without the hero and the windows.
class SGSNormalStandIn : public KZState<SStateMachine, SGSNormalStandIn>
{
  public:
    static const char* className() { return "SGSNormal"; }
    explicit SGSNormalStandIn(SGameState& game) : game(game) {}
    void onEnter() override { game.gaugeSprite->startDrain(); }
    void onUpdate(float dt) override
    {
        game.usedTime += dt;
        game.wordTable->evaluate();
        // The benchmark never ends: an empty gauge is filled again.
        if (game.gaugeSprite->isEmpty())
            game.gaugeSprite->refill();
        sbookyTimer -= dt;
        if (sbookyTimer <= 0.0f) {
            sbookyTimer = 5.0f + static_cast<float>(KZRandom::next(10));
            game.mapState->animateSbookies(1);
        }
    }
    void onExit() override {}

  private:
    SGameState& game;
    float sbookyTimer = 5.0f;
};

void RunFrames(benchmark::State& state, bool busy)
{
    busyboard::World world(GameConstants());
    if (!world.problem().empty()) {
        state.SkipWithError(world.problem().c_str());
        return;
    }
    SGameState game(GAME_MODE_ADVENTURE, "busy");
    world.state().gameState = &game;
    SGameStateFactory factory;
    factory.begin = [&game](int32_t) { return std::make_unique<SGSNormalStandIn>(game); };
    game.setStateFactory(factory);
    if (busy) {
        const std::string problem = busyboard::LayBusyBoard(*game.wordTable);
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    // The play window's sprite tree.
    KZSprite root;
    root.setSize(640, 480);
    root.show();
    SGameState::Sprites sprites = game.takeSprites();
    root.addChild(std::move(sprites.map), 1);
    root.addChild(std::move(sprites.gauge), 2);
    root.addChild(std::move(sprites.heldTile), 3);
    root.addChild(std::move(sprites.hintIcon), 4);
    root.addChild(std::move(sprites.hammerIcon), 5);
    game.start();
    if (game.stateMachine.getCurrentStateName() != "SGSNormal") {
        state.SkipWithError("normal play did not start");
        return;
    }
    for (auto _ : state) {
        game.update(FRAME_SECONDS);
        root.updateTree(FRAME_SECONDS);
        benchmark::DoNotOptimize(game.wordTable->canSubmit());
    }
    if (busy && !game.wordTable->canSubmit())
        state.SkipWithError("the busy board was not submittable");
    state.counters["budget_us"] = busyboard::FRAME_BUDGET_MS * 1000.0;
    state.counters["goal_us"] = 200.0;
    world.state().gameState = nullptr;
}

void BM_GameFrameBusyBoard(benchmark::State& state)
{
    RunFrames(state, true);
}

void BM_GameFrameEmptyBoard(benchmark::State& state)
{
    RunFrames(state, false);
}

} // namespace

BENCHMARK(BM_GameFrameBusyBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameEmptyBoard)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunInterleavedBenchmarks(argc, argv);
}
