/*
 * Installs scripted alerts, in-memory preferences and a manual clock starting at 1000 as the
 * platform services, which take ownership of them.
 */
#include "tests/support/TestPlatform.h"

#include <memory>

#include "platform/PlatformServices.h"

TestPlatform::TestPlatform()
{
    auto alerts = std::make_unique<ScriptedAlertService>();
    auto preferences = std::make_unique<MemoryPreferencesStore>();
    auto clock = std::make_unique<ManualClock>(1000);
    // The raw pointers behind the accessors are taken before the moves, which leave the
    // unique_ptrs empty.
    m_alerts = alerts.get();
    m_preferences = preferences.get();
    m_clock = clock.get();
    PlatformServices::setAlerts(std::move(alerts));
    PlatformServices::setPreferences(std::move(preferences));
    PlatformServices::setClock(std::move(clock));
}

TestPlatform::~TestPlatform()
{
    PlatformServices::setAlerts(nullptr);
    PlatformServices::setPreferences(nullptr);
    PlatformServices::setClock(nullptr);
}
