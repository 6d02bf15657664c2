// Dictionary speed and size on the shipped dictionary files: word checks
// against a hash set of the same words, heap of the loaded dictionary against
// the hash set and the raw word list, and the hint search on a full rack next
// to a plain scan of the word list for the same rack.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <array>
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

const std::array<const char*, 4> RACKS = {"seatinglr", "traindoes", "pquickstr", "eaeiouaes"};

// One hint search per iteration: the board letter and a full rack of eight
// tiles, a different rack each time.
void BM_FindWordsOneRack(benchmark::State& state)
{
    Fixture& f = Data();
    const bool firstOnly = state.range(0) != 0;
    size_t letters = 0;
    size_t next = 0;
    for (auto _ : state) {
        std::string word = f.dict->findWords(RACKS[next], 9, firstOnly);
        letters += word.size();
        next = (next + 1) % RACKS.size();
    }
    benchmark::DoNotOptimize(letters);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_FindWordsOneRack)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The peer: the plain way, every word of the list tested against the rack's
// letter counts, one rack per iteration.
void BM_ScanWordListForOneRack(benchmark::State& state)
{
    Fixture& f = Data();
    std::vector<std::string> words;
    for (int32_t i = 0; i < f.dict->getWordCount(); ++i)
        words.emplace_back(f.dict->getWord(i));
    size_t found = 0;
    size_t next = 0;
    for (auto _ : state) {
        std::array<int, 26> have{};
        for (const char* c = RACKS[next]; *c; ++c)
            ++have[static_cast<size_t>(*c - 'a')];
        for (const std::string& word : words) {
            std::array<int, 26> left = have;
            bool fits = true;
            for (char c : word)
                if (c < 'a' || c > 'z' || --left[static_cast<size_t>(c - 'a')] < 0) {
                    fits = false;
                    break;
                }
            found += fits;
        }
        next = (next + 1) % RACKS.size();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ScanWordListForOneRack)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
