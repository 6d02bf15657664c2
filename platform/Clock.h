#pragma once
#include <cstdint>

// Millisecond clock and sleep of the platform.
class Clock
{
  public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, wrapping at 2^32.
    virtual uint32_t milliseconds() = 0;
    virtual void sleep(uint32_t ms) = 0;
};
