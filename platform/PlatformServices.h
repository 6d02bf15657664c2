#pragma once
#include <memory>

#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "platform/FolderLister.h"
#include "platform/PreferencesStore.h"

// The services in place of the host platform's. Each starts as the real
// implementation on first use; tests and the shell install others.
class PlatformServices
{
  public:
    static AlertService& alerts();
    static PreferencesStore& preferences();
    static Clock& clock();
    static FolderLister& folders();

    // Installing null puts the real implementation back.
    static void setAlerts(std::unique_ptr<AlertService> service);
    static void setPreferences(std::unique_ptr<PreferencesStore> service);
    static void setClock(std::unique_ptr<Clock> service);
    static void setFolders(std::unique_ptr<FolderLister> service);
};
