/*
 * Keeps the next due tick and, when it is taken, moves it forward by whole intervals past now, so
 * missed ticks are skipped rather than fired together.
 */
#include "platform/FrameTicker.h"

#include "platform/Win32Services.h"

// A zero interval becomes 1, so take never divides by zero.
FrameTicker::FrameTicker(uint32_t intervalMs, uint32_t now) : m_interval(intervalMs ? intervalMs : 1), m_next(now) {}

uint32_t FrameTicker::waitTime(uint32_t now) const
{
    const int32_t left = TickDifference(m_next, now);
    return left > 0 ? static_cast<uint32_t>(left) : 0;
}

bool FrameTicker::take(uint32_t now)
{
    const int32_t late = TickDifference(now, m_next);
    if (late < 0)
        return false;
    // Example: interval 16, next 100, now 135: late is 35, 35 / 16 = 2, so next becomes 100 + 3 *
    // 16 = 148.
    m_next += (static_cast<uint32_t>(late) / m_interval + 1) * m_interval;
    return true;
}
