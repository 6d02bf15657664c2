#pragma once
// Runs the registered benchmarks with repetitions in random interleaving, so
// that peers measured in the same run share the machine's load alike.
// Flags given on the command line come after these and win.

#include <benchmark/benchmark.h>

#include <vector>

inline int RunInterleavedBenchmarks(int argc, char** argv)
{
    std::vector<char*> args = {argv[0]};
    static char repetitions[] = "--benchmark_repetitions=6";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.push_back(repetitions);
    args.push_back(interleave);
    args.push_back(aggregates);
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
