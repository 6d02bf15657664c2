// Reading every file of a tree through the archive against reading the same
// files from the host folder.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/BenchTree.h"
#include "kzlib/KZFS.h"
#include "kzlib/KZFSArchive.h"
#include "kzpak/PackArchive.h"
#include "platform/ResourceFolder.h"

namespace
{

struct Setup {
    // The tree is made before the body runs. PackMain then packs it, and the archive at
    // /packed.kpk is mounted at /kpk/; any failure aborts.
    Setup() : tree(60, 50)
    {
        ResourceFolder::set(tree.root());
        KZSingleton<KZFS>::destroyInstance();
        if (PackMain("kzpak") != 0)
            std::abort();
        auto archive = std::make_unique<KZFSArchive>("/kpk/", "/packed.kpk");
        if (!archive->isValid())
            std::abort();
        KZSingleton<KZFS>::getInstance()->mount(std::move(archive));
    }
    BenchTree tree;
};

// Built once on first call and shared by both benchmarks.
Setup& setup()
{
    static Setup instance;
    return instance;
}

void readEverything(benchmark::State& state, const std::string& prefix)
{
    KZFS& fs = *KZSingleton<KZFS>::getInstance();
    std::vector<char> buffer(8192);
    uint64_t total = 0;
    for (auto _ : state) {
        for (const std::string& path : setup().tree.files()) {
            KZFSFile* file = fs.open(prefix + path, false);
            // Reads in 8 KiB chunks until read returns 0.
            while (uint32_t got = fs.read(file, buffer.data(), static_cast<uint32_t>(buffer.size())))
                total += got;
            fs.close(file);
        }
    }
    // total must equal the iterations times the tree's size; a mismatch skips the run instead of
    // reporting a rate on wrong data.
    if (total != state.iterations() * setup().tree.bytes())
        state.SkipWithError("bytes read differ from the tree");
    state.SetBytesProcessed(static_cast<int64_t>(total));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * setup().tree.files().size()));
}

void BM_ReadHostFolder(benchmark::State& state)
{
    readEverything(state, "");
}
BENCHMARK(BM_ReadHostFolder)->Unit(benchmark::kMillisecond)->MinTime(1);

void BM_ReadArchive(benchmark::State& state)
{
    // File paths start with a slash, so "/kpk" + "/res/group0/set0/file0.dat" names that file
    // inside the mount.
    readEverything(state, "/kpk");
}
BENCHMARK(BM_ReadArchive)->Unit(benchmark::kMillisecond)->MinTime(1);

} // namespace

int main(int argc, char** argv)
{
    return RunInterleavedBenchmarks(argc, argv);
}
