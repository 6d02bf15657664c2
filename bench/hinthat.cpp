// Cost of the hint hat's search next to its goal of 5 ms: a full rack of ten
// letters and a busy board (three submitted rows crossed by four submitted
// columns), the hint asked at the top of a column with eight free cells to
// its right, against a dictionary of 40 000 words that all have a
// definition. The player waits for it once per hat. Beside it, the
// dictionary's own search with the same letters and length, and the first
// word only, as the map window asks before it takes a hat.

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <set>

#include "bench/BenchMain.h"
#include "bench/BusyBoard.h"
#include "kzlib/KZDict.h"
#include "platform/ResourceFolder.h"
#include "runeplay/core/SGameState.h"
#include "runeplay/states/HintSearch.h"

namespace
{

constexpr double GOAL_US = 5000.0;
constexpr int32_t HINT_X = 20;
constexpr int32_t HINT_Y = 4;
const char* const RACK = "ESTRANOLID";

const char* GameConstants()
{
    return "adventure.gaugeMaxLevel=120000;\nadventure.gaugeLevelPerPixel=1000;\n"
           "adventure.gaugeDrainSpeed=1000.0;\nadventure.gaugeDrainSpeedAdd=0;\n"
           "adventure.gaugeDrainSpeedLevelAdd=100;\ncoInBlockX=13;\ncoInBlockY=16;\n";
}

void Put(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The board's words and 40 000 random others, each with one noun sense.
void WriteDefinedDictionary(const busyboard::fs::path& root)
{
    std::set<std::string> words = {busyboard::RowWord()};
    for (int32_t c : busyboard::COLUMNS)
        words.insert(busyboard::ColumnWord(c));
    std::mt19937 random(11);
    while (words.size() < 40000) {
        std::string w(3 + random() % 8, 'a');
        for (char& ch : w)
            ch = static_cast<char>('a' + random() % 26);
        words.insert(w);
    }
    std::string wi, wd, si, sd;
    Put(wi, static_cast<uint32_t>(words.size()));
    Put(si, static_cast<uint32_t>(words.size()));
    uint32_t sense = 0;
    for (const std::string& w : words) {
        wi.push_back(static_cast<char>(w.size()));
        wi += w;
        Put(wi, static_cast<uint32_t>(wd.size()));
        wd += std::string("\x01\x00\x00\x00", 4);
        Put(wd, sense++);
        Put(si, static_cast<uint32_t>(sd.size()));
        const std::string text = "A word.";
        sd.push_back('\x7f');
        sd.push_back(static_cast<char>(text.size()));
        sd.push_back('\0');
        sd += text;
    }
    busyboard::WriteFile(root / "dic/wi.kzi", wi);
    busyboard::WriteFile(root / "dic/wd.kzd", wd);
    busyboard::WriteFile(root / "dic/si.kzi", si);
    busyboard::WriteFile(root / "dic/sd.kzd", sd);
}

// The busy board with its columns submitted too, a full rack, and the hint's
// cell; empty when all is ready.
struct HintBoard {
    busyboard::World world{GameConstants()};
    std::unique_ptr<KZDict> dict;
    std::unique_ptr<SGameState> game;

    std::string setUp()
    {
        if (!world.problem().empty())
            return world.problem();
        WriteDefinedDictionary(busyboard::fs::path(ResourceFolder::get()));
        dict = std::make_unique<KZDict>();
        world.state().dict = dict.get();
        game = std::make_unique<SGameState>(GAME_MODE_ADVENTURE, "busy");
        world.state().gameState = game.get();
        const std::string problem = busyboard::LayBusyBoard(*game->wordTable);
        if (!problem.empty())
            return problem;
        game->wordTable->submit();
        game->wordTable->clearSubmittedTiles();
        for (const char* letter = RACK; *letter; ++letter)
            if (game->wordBar->addTile(busyboard::Tile(static_cast<char>(*letter + 32))))
                return "the rack is not ten slots long";
        std::string word;
        int32_t direction = -1;
        if (!FindHint(HINT_X, HINT_Y, 0, word, direction) || direction != HINT_RIGHT)
            return "no hint at the column's top";
        return std::string();
    }
    ~HintBoard()
    {
        world.state().gameState = nullptr;
        game.reset();
    }
};

void Report(benchmark::State& state)
{
    state.counters["goal_us"] = GOAL_US;
}

void BM_HintHatOnBusyBoard(benchmark::State& state)
{
    HintBoard board;
    const std::string problem = board.setUp();
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    std::string word;
    int32_t direction = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindHint(HINT_X, HINT_Y, 0, word, direction));
    state.SetLabel(word);
    Report(state);
}

// The map window's test before it takes a hat: the first word will do.
void BM_HintHatFirstWordOnly(benchmark::State& state)
{
    HintBoard board;
    const std::string problem = board.setUp();
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    std::string word;
    int32_t direction = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindHint(HINT_X, HINT_Y, 1, word, direction));
    state.SetLabel(word);
    Report(state);
}

// The peer: the dictionary's search alone, with the same letters and length.
void BM_DictionarySearchAlone(benchmark::State& state)
{
    HintBoard board;
    const std::string problem = board.setUp();
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    std::string letters(1, static_cast<char>(busyboard::ColumnWord(HINT_X)[0]));
    for (const char* letter = RACK; *letter; ++letter)
        letters.push_back(static_cast<char>(*letter + 32));
    for (auto _ : state)
        benchmark::DoNotOptimize(board.dict->findWords(letters.c_str(), 8, false));
    Report(state);
}

} // namespace

BENCHMARK(BM_HintHatOnBusyBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HintHatFirstWordOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DictionarySearchAlone)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunInterleavedBenchmarks(argc, argv);
}
