#pragma once
#include "platform/Clock.h"

// CLOCK_MONOTONIC in milliseconds; sleeps with nanosleep.
class MonotonicClock : public Clock
{
  public:
    uint32_t milliseconds() override;
    void sleep(uint32_t ms) override;
};
