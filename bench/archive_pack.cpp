// Packing a few thousand files: kzpak against `tar cf` of the same tree.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchMain.h"
#include "bench/BenchTree.h"
#include "kzlib/KZFS.h"
#include "kzpak/PackArchive.h"
#include "platform/ResourceFolder.h"

namespace
{

BenchTree& tree()
{
    // Built on first call and shared by every benchmark here: 60 folders of 50 files, 3000 in all.
    static BenchTree instance(60, 50);
    // Every peer starts from a tree already read into memory.
    static const int warmed = std::system(("cat $(find '" + instance.root() + "' -type f) >/dev/null").c_str());
    (void)warmed;
    return instance;
}

void run(benchmark::State& state, const std::string& command)
{
    for (auto _ : state) {
        // A nonzero exit skips the benchmark and stops the loop at once.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(command.c_str());
            break;
        }
    }
    // Each iteration counts the whole tree's bytes, so the rates of the peers compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tree().bytes()));
    state.counters["files"] = static_cast<double>(tree().files().size());
}

// The tool as users run it, tracking allocator included.
void BM_KzpakProgram(benchmark::State& state)
{
#ifdef KZPAK_BINARY
    // The binary is copied into the tree root and run from there with no arguments.
    std::filesystem::copy_file(KZPAK_BINARY, tree().root() + "kzpak",
                               std::filesystem::copy_options::overwrite_existing);
    run(state, "'" + tree().root() + "kzpak'");
#else
    state.SkipWithError("kzpak not built");
#endif
}
BENCHMARK(BM_KzpakProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

void BM_TarCf(benchmark::State& state)
{
    // The archive goes one level above the root, so tar does not pack its own output.
    std::string out = tree().root() + "../kzbench-pack.tar";
    // The exclusions keep packed.kpk and the kzpak copy made by BM_KzpakProgram out of the tar, so
    // every peer packs the same files.
    run(state, "tar cf '" + out + "' -C '" + tree().root() + "' --exclude=./packed.kpk --exclude=./kzpak .");
    std::remove(out.c_str());
}
BENCHMARK(BM_TarCf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

// The same walk and writer inside this process.
void BM_PackMain(benchmark::State& state)
{
    ResourceFolder::set(tree().root());
    // The KZFS singleton is dropped after the folder changes so it is made anew for this root; at
    // the end it is dropped again and the folder reset, so later code sees neither.
    KZSingleton<KZFS>::destroyInstance();
    for (auto _ : state) {
        if (PackMain("kzpak") != 0) {
            state.SkipWithError("PackMain failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tree().bytes()));
    KZSingleton<KZFS>::destroyInstance();
    ResourceFolder::reset();
}
BENCHMARK(BM_PackMain)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

} // namespace

int main(int argc, char** argv)
{
    return RunInterleavedBenchmarks(argc, argv);
}
