#include "kzlib/KZTimer.h"

#include <ctime>

#include "platform/Win32Services.h"

namespace
{

// 1 January 2000 in seconds since 1 January 1970.
constexpr int64_t TIMER_EPOCH_2000 = 946684800;

} // namespace

int KZTimer::init()
{
    return 1;
}

int KZTimer::start(KZTimer& timer)
{
    timer.high = 0;
    timer.low = timeGetTime();
    return 0;
}

float KZTimer::elapsed(const KZTimer& timer)
{
    // Read as unsigned: a stopwatch never runs backwards, and the tick count
    // wraps after about 49.7 days.
    uint32_t ticks = static_cast<uint32_t>(TickDifference(timeGetTime(), timer.low));
    return static_cast<float>(static_cast<double>(static_cast<float>(ticks)) / 1000.0);
}

int16_t KZTimer::daysSince2000()
{
    int64_t seconds = static_cast<int64_t>(std::time(nullptr));
    return static_cast<int16_t>((seconds - TIMER_EPOCH_2000) / 86400);
}
