/*
 * Holds one process-wide instance of each platform service, built as the real implementation on
 * first use unless a setter installed another first. Each getter returns a reference into its
 * global, so a later setter destroys the object that earlier references point to; callers should
 * not keep such references across a replacement.
 */
#include "platform/PlatformServices.h"

#include "platform/ConsoleAlertService.h"
#include "platform/FilePreferencesStore.h"
#include "platform/FilesystemFolderLister.h"
#include "platform/MonotonicClock.h"

namespace
{

std::unique_ptr<AlertService> g_alerts;
std::unique_ptr<PreferencesStore> g_preferences;
std::unique_ptr<Clock> g_clock;
std::unique_ptr<FolderLister> g_folders;

} // namespace

AlertService& PlatformServices::alerts()
{
    if (!g_alerts)
        g_alerts = std::make_unique<ConsoleAlertService>();
    return *g_alerts;
}

PreferencesStore& PlatformServices::preferences()
{
    // Installing null through setPreferences empties this pointer, so the next call builds a fresh
    // file store over the default folder.
    if (!g_preferences)
        g_preferences = std::make_unique<FilePreferencesStore>(FilePreferencesStore::defaultFolder());
    return *g_preferences;
}

Clock& PlatformServices::clock()
{
    if (!g_clock)
        g_clock = std::make_unique<MonotonicClock>();
    return *g_clock;
}

FolderLister& PlatformServices::folders()
{
    if (!g_folders)
        g_folders = std::make_unique<FilesystemFolderLister>();
    return *g_folders;
}

void PlatformServices::setAlerts(std::unique_ptr<AlertService> service)
{
    g_alerts = std::move(service);
}
void PlatformServices::setPreferences(std::unique_ptr<PreferencesStore> service)
{
    g_preferences = std::move(service);
}
void PlatformServices::setClock(std::unique_ptr<Clock> service)
{
    g_clock = std::move(service);
}
void PlatformServices::setFolders(std::unique_ptr<FolderLister> service)
{
    g_folders = std::move(service);
}
