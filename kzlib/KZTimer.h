#pragma once
#include <cstdint>

// Stopwatch over the platform's millisecond tick count. The record is plain
// data owned by whoever measures.
struct KZTimer {
    uint32_t high = 0;
    uint32_t low = 0; // tick count at the start

    static int init();
    static int start(KZTimer& timer);
    // Seconds since the start; never negative, also across the tick count's wrap.
    static float elapsed(const KZTimer& timer);
    // Whole days since 1 January 2000.
    static int16_t daysSince2000();
};
