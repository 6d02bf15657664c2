/*
 * Reads CLOCK_MONOTONIC as wrapping 32-bit milliseconds and sleeps with nanosleep.
 */
#include "platform/MonotonicClock.h"

#include <cerrno>
#include <ctime>

uint32_t MonotonicClock::milliseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

void MonotonicClock::sleep(uint32_t ms)
{
    timespec req{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    // On EINTR nanosleep stores the time still left in req, so the loop sleeps only the remainder.
    while (nanosleep(&req, &req) != 0 && errno == EINTR) {
    }
}
