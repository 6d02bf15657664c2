#pragma once
#include "platform/ManualClock.h"
#include "platform/MemoryPreferencesStore.h"
#include "platform/ScriptedAlertService.h"

// Installs the test services (scripted alerts, in-memory preferences, a manual
// clock) for the lifetime of the object and puts the real ones back after.
class TestPlatform
{
  public:
    TestPlatform();
    ~TestPlatform();
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    ScriptedAlertService& alerts() { return *m_alerts; }
    MemoryPreferencesStore& preferences() { return *m_preferences; }
    ManualClock& clock() { return *m_clock; }

  private:
    ScriptedAlertService* m_alerts;
    MemoryPreferencesStore* m_preferences;
    ManualClock* m_clock;
};
