/*
 * Test clock whose time changes only through sleep, advance or set; only sleep also adds to the
 * 64-bit total of time slept.
 */
#pragma once
#include "platform/Clock.h"

// Test clock: time moves only when advanced or slept.
class ManualClock : public Clock
{
  public:
    explicit ManualClock(uint32_t start = 0) : m_now(start) {}
    uint32_t milliseconds() override { return m_now; }
    void sleep(uint32_t ms) override
    {
        m_now += ms;
        m_slept += ms;
    }

    void advance(uint32_t ms) { m_now += ms; }
    void set(uint32_t now) { m_now = now; }
    uint64_t totalSlept() const { return m_slept; }

  private:
    uint32_t m_now;
    uint64_t m_slept = 0;
};
