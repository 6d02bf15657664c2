/*
 * Keeps its state in KZResourceLoaderData behind pm. Registering a manager or a folder lists the
 * matching resource names at once into names, which is kept at the same index as managers.
 * beginLoading starts the stopwatch and the first manager. Each loadNext then gets one name or,
 * past a manager's last name, moves on through prepareManager, which marks the load done after the
 * last manager. Every get is recorded in fetched so unloadAll can release exactly those uses.
 */
#include "kzlib/KZResourceLoader.h"

#include <utility>
#include <vector>

#include "kzlib/KZLog.h"
#include "kzlib/KZResourceManagerBase.h"
#include "kzlib/KZTimer.h"

struct KZResourceLoaderData {
    int32_t loadedCount = 0;
    bool started = false;
    bool done = false;
    KZTimer stopwatch{};
    std::vector<std::string> folders;
    std::vector<KZResourceManagerBase*> managers;
    // The resource names of each manager, folder by folder, listed once when
    // the manager or the folder is registered.
    std::vector<std::vector<std::string>> names;
    size_t currentManager = 0;
    size_t currentName = 0;
    // What loadNext fetched, in order, so unloadAll gives back exactly those
    // uses even after an interrupted load or a changed file tree.
    std::vector<std::pair<KZResourceManagerBase*, std::string>> fetched;
};

KZResourceLoader::KZResourceLoader() : pm(std::make_unique<KZResourceLoaderData>()) {}

KZResourceLoader::~KZResourceLoader() = default;

void KZResourceLoader::addFolder(const std::string& folder)
{
    pm->folders.push_back(folder);
    // Folders added after managers are listed into every manager's names too, so the order of the
    // two kinds of call does not matter.
    for (size_t i = 0; i < pm->managers.size(); ++i)
        pm->managers[i]->listResources(pm->names[i], folder);
}

void KZResourceLoader::addManager(KZResourceManagerBase* manager)
{
    if (!manager)
        return;
    pm->managers.push_back(manager);
    std::vector<std::string>& names = pm->names.emplace_back();
    for (const std::string& folder : pm->folders)
        manager->listResources(names, folder);
}

void KZResourceLoader::beginLoading()
{
    KZTimer::start(pm->stopwatch);
    pm->started = true;
    pm->done = false;
    pm->currentManager = 0;
    prepareManager();
}

void KZResourceLoader::prepareManager()
{
    // With no managers registered, beginLoading ends the load at once.
    if (pm->currentManager >= pm->managers.size()) {
        pm->done = true;
        KZLog::debug(__LINE__, __FILE__, "Loading took %f seconds",
                     static_cast<double>(KZTimer::elapsed(pm->stopwatch)));
        return;
    }
    pm->currentName = 0;
}

void KZResourceLoader::loadNext()
{
    if (!pm->started || pm->done)
        return;
    // Moving on takes a call of its own, so a manager with no names costs one step without loading
    // anything.
    if (pm->currentName >= pm->names[pm->currentManager].size()) {
        ++pm->currentManager;
        prepareManager();
        return;
    }
    // The use that get takes keeps the resource loaded until unloadAll.
    KZResourceManagerBase* manager = pm->managers[pm->currentManager];
    const std::string& name = pm->names[pm->currentManager][pm->currentName];
    manager->get(name);
    pm->fetched.emplace_back(manager, name);
    ++pm->loadedCount;
    ++pm->currentName;
}

int32_t KZResourceLoader::getTotalCount() const
{
    size_t total = 0;
    for (const std::vector<std::string>& names : pm->names)
        total += names.size();
    return static_cast<int32_t>(total);
}

int32_t KZResourceLoader::getLoadedCount() const
{
    return pm->loadedCount;
}

bool KZResourceLoader::isDone() const
{
    return pm->done;
}

void KZResourceLoader::unloadAll()
{
    std::vector<std::pair<KZResourceManagerBase*, std::string>> fetched;
    // The list is emptied before the releases, so a second unloadAll releases nothing.
    fetched.swap(pm->fetched);
    for (const auto& [manager, name] : fetched)
        manager->release(name);
}
