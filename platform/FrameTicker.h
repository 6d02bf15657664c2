#pragma once
#include <cstdint>

// A repeating timer on the millisecond tick count: it fires at its start and
// then every interval. Ticks missed while the program was busy are dropped,
// never made up in a burst.
class FrameTicker
{
  public:
    FrameTicker(uint32_t intervalMs, uint32_t now);

    // Milliseconds until the next tick; 0 when one is due.
    uint32_t waitTime(uint32_t now) const;
    // True when a tick is due; the next one is then the first of the
    // interval's steps that lies after now.
    bool take(uint32_t now);

  private:
    uint32_t m_interval;
    uint32_t m_next;
};
