// Dictionary speed and size on the shipped dictionary files: word checks
// against a hash set of the same words, heap of the loaded dictionary against
// the hash set and the raw word list, and the hint search on a full rack.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "kzlib/KZDict.h"
#include "kzlib/KZFS.h"

namespace
{

size_t HeapInUse()
{
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

struct Fixture {
    std::unique_ptr<KZDict> dict;
    std::unique_ptr<std::unordered_set<std::string>> hashSet;
    std::vector<std::string> queries;
    size_t dictBytes = 0;
    size_t hashSetBytes = 0;
    size_t rawListBytes = 0;

    Fixture()
    {
        KZFS::getInstance();
        size_t before = HeapInUse();
        dict = std::make_unique<KZDict>();
        dictBytes = HeapInUse() - before;

        std::vector<std::string> words;
        for (int32_t i = 0; i < dict->getWordCount(); ++i) {
            words.emplace_back(dict->getWord(i));
            rawListBytes += words.back().size() + 1;
        }
        before = HeapInUse();
        hashSet = std::make_unique<std::unordered_set<std::string>>(words.begin(), words.end());
        hashSetBytes = HeapInUse() - before;

        // Half words of the index, half near misses (one letter changed).
        std::mt19937 random(12345);
        for (int i = 0; i < (1 << 16) && !words.empty(); ++i) {
            std::string w = words[random() % words.size()];
            if (i % 2) {
                w[random() % w.size()] = static_cast<char>('a' + random() % 26);
                if (hashSet->count(w))
                    w += "q";
            }
            queries.push_back(std::move(w));
        }
    }
};

Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

void SetSizes(benchmark::State& state)
{
    Fixture& f = Data();
    state.counters["words"] = static_cast<double>(f.dict->getWordCount());
    state.counters["dict_KiB"] = static_cast<double>(f.dictBytes) / 1024.0;
    state.counters["hashset_KiB"] = static_cast<double>(f.hashSetBytes) / 1024.0;
    state.counters["rawlist_KiB"] = static_cast<double>(f.rawListBytes) / 1024.0;
}

void BM_DictIsWord(benchmark::State& state)
{
    Fixture& f = Data();
    size_t i = 0;
    size_t found = 0;
    for (auto _ : state) {
        found += f.dict->isWord(f.queries[i].c_str());
        i = (i + 1) & (f.queries.size() - 1);
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    SetSizes(state);
}
BENCHMARK(BM_DictIsWord);

void BM_HashSetContains(benchmark::State& state)
{
    Fixture& f = Data();
    size_t i = 0;
    size_t found = 0;
    for (auto _ : state) {
        found += f.hashSet->count(f.queries[i]);
        i = (i + 1) & (f.queries.size() - 1);
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_HashSetContains);

// The board letter and a full rack of eight tiles.
void BM_FindWords(benchmark::State& state)
{
    Fixture& f = Data();
    const bool firstOnly = state.range(0) != 0;
    const std::array<const char*, 4> racks = {"seatinglr", "traindoes", "pquickstr", "eaeiouaes"};
    size_t letters = 0;
    for (auto _ : state) {
        for (const char* rack : racks) {
            std::string word = f.dict->findWords(rack, 9, firstOnly);
            letters += word.size();
        }
    }
    benchmark::DoNotOptimize(letters);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * racks.size()));
}
BENCHMARK(BM_FindWords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
