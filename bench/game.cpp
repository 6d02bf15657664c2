// Cost of one frame of a running game next to the 10 ms frame budget (goal:
// under 0.2 ms): the game-play state's rule work of normal play (play time,
// the evaluation of a busy board, the gauge test and the Sbooky timer), the
// game's own update, and the update of its sprites (map view, gauge, held
// tile, item icons). Nothing is drawn. Beside it, the same frame on an empty
// board, and the busy frame with the hero walking a submitted row (his AI,
// walk and sprite updated as normal play updates them).

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/BusyBoard.h"
#include "kzlib/KZRandom.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/world/SPlayerAIState.h"

namespace
{

constexpr float FRAME_SECONDS = 0.01f;
// The hero walks the middle submitted row of the busy board towards the end
// island; once he stops he starts again from its left end.
constexpr int32_t WALK_ROW = 8;
constexpr int32_t WALK_TO_X = 33;
constexpr int32_t WALK_TO_Y = 11;

const char* GameConstants()
{
    return "adventure.gaugeMaxLevel=120000;\nadventure.gaugeLevelPerPixel=1000;\n"
           "adventure.gaugeDrainSpeed=1000.0;\nadventure.gaugeDrainSpeedAdd=0;\n"
           "adventure.gaugeDrainSpeedLevelAdd=100;\ncoInBlockX=13;\ncoInBlockY=16;\n";
}

// Normal play's per-frame rule work without the windows; the hero's when
// asked.
class SGSNormalStandIn : public KZState<SStateMachine, SGSNormalStandIn>
{
  public:
    static const char* className() { return "SGSNormal"; }
    SGSNormalStandIn(SGameState& game, bool hero) : game(game), hero(hero) {}
    void onEnter() override { game.gaugeSprite->startDrain(); }
    void onUpdate(float dt) override
    {
        game.usedTime += dt;
        if (hero && game.playerAIState) {
            SPlayerAIState& pello = *game.playerAIState;
            if (pello.getState() != PLAYERSTATE_WALK) {
                pello.placeAt(busyboard::ROW_LEFT, WALK_ROW);
                pello.walkTo(WALK_TO_X, WALK_TO_Y);
            }
            pello.update(dt, 1);
            walking += pello.getState() == PLAYERSTATE_WALK ? 1 : 0;
        }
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

    int64_t walking = 0;

  private:
    SGameState& game;
    bool hero;
    float sbookyTimer = 5.0f;
};

void RunFrames(benchmark::State& state, bool busy, bool hero = false)
{
    busyboard::World world(GameConstants());
    if (!world.problem().empty()) {
        state.SkipWithError(world.problem().c_str());
        return;
    }
    SGameState game(GAME_MODE_ADVENTURE, "busy");
    world.state().gameState = &game;
    SGameStateFactory factory;
    SGSNormalStandIn* normal = nullptr;
    factory.begin = [&game, &normal, hero](int32_t) {
        auto stand = std::make_unique<SGSNormalStandIn>(game, hero);
        normal = stand.get();
        return stand;
    };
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
    int64_t frames = 0;
    for (auto _ : state) {
        game.update(FRAME_SECONDS);
        root.updateTree(FRAME_SECONDS);
        benchmark::DoNotOptimize(game.wordTable->canSubmit());
        ++frames;
    }
    if (busy && !game.wordTable->canSubmit())
        state.SkipWithError("the busy board was not submittable");
    if (hero) {
        // The share of timed frames in which he was under way.
        state.counters["walking"] = frames && normal ? static_cast<double>(normal->walking) / frames : 0.0;
        if (!normal || normal->walking == 0)
            state.SkipWithError("the hero never walked");
    }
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

void BM_GameFrameBusyBoardHeroWalking(benchmark::State& state)
{
    RunFrames(state, true, true);
}

} // namespace

BENCHMARK(BM_GameFrameBusyBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameBusyBoardHeroWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameEmptyBoard)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunInterleavedBenchmarks(argc, argv);
}
