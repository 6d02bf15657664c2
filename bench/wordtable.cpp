// Cost of evaluating a busy board next to the 10 ms frame budget (goal: under
// 0.5 ms): 20 placed tiles in four column words crossing three submitted
// rows, one of them reaching a locked island, checked against a dictionary
// of 40 000 words. Normal play evaluates the board every frame. Beside it,
// the dictionary checks of the same four words alone.

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/BusyBoard.h"

namespace
{

void ReportBudget(benchmark::State& state)
{
    state.counters["budget_us"] = busyboard::FRAME_BUDGET_MS * 1000.0;
    state.counters["goal_us"] = 500.0;
}

void BM_EvaluateBusyBoard(benchmark::State& state)
{
    busyboard::World world;
    if (!world.problem().empty()) {
        state.SkipWithError(world.problem().c_str());
        return;
    }
    SMapState map;
    if (!map.loadMap("/res/maps/busy.kzm")) {
        state.SkipWithError("the map did not load");
        return;
    }
    SWordTable table(map.mapIndexWidth, map.mapIndexHeight);
    table.setLinks({&map, nullptr, nullptr, nullptr, 0});
    const std::string problem = busyboard::LayBusyBoard(table);
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    for (auto _ : state) {
        table.evaluate();
        benchmark::DoNotOptimize(table.canSubmit());
    }
    state.counters["found_words"] = static_cast<double>(table.getFoundWords().size());
    ReportBudget(state);
}

// The peer: only the four dictionary checks an evaluation makes.
void BM_DictionaryChecksAlone(benchmark::State& state)
{
    busyboard::World world;
    if (!world.problem().empty()) {
        state.SkipWithError(world.problem().c_str());
        return;
    }
    std::vector<std::string> words;
    for (int32_t c : busyboard::COLUMNS)
        words.push_back(busyboard::ColumnWord(c));
    const KZDict& dict = *world.state().dict;
    for (auto _ : state) {
        for (const std::string& word : words)
            benchmark::DoNotOptimize(dict.isWord(word.c_str()));
    }
    ReportBudget(state);
}

} // namespace

BENCHMARK(BM_EvaluateBusyBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DictionaryChecksAlone)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunInterleavedBenchmarks(argc, argv);
}
