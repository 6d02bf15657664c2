#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "kzlib/KZResourceEntry.h"
#include "kzlib/KZResourceManagerBase.h"
#include "kzlib/KZSingleton.h"

// A manager of one kind of named resource (T is a pointer to its class, to a
// const class when every user shares one record that none may change). The
// definition files of the kind are found by extension anywhere below "/" and
// named by their file name; a resource is loaded on its first get and unloaded
// when its last use is released.
//
// A concrete manager derives from KZSingleton<itself> and from this template,
// implements loadResource, unloadResource and getExtension, calls buildIndex
// in its constructor and unloadAllResources in its destructor.
template <class T> class KZResourceManager : public KZResourceManagerBase
{
    static_assert(std::is_pointer_v<T>, "the resource type is a pointer to the resource class");

  public:
    using Resource = std::remove_pointer_t<T>;
    using Entry = KZResourceEntry<T>;

    KZResourceManager() = default;
    KZResourceManager(const KZResourceManager&) = delete;
    KZResourceManager& operator=(const KZResourceManager&) = delete;
    // Resources still loaded are dropped without unloadResource, which the
    // concrete part can no longer answer; see unloadAllResources.
    virtual ~KZResourceManager() = default;

    // Resources may be handed out read-only (T a pointer to const): the
    // untyped access of the loader only counts uses.
    void* get(std::string name) override { return const_cast<void*>(static_cast<const void*>(getByName(name))); }

    void release(const std::string& name) override
    {
        auto it = resources.find(name);
        if (it == resources.end()) {
            KZLog::report(__LINE__, __FILE__, "Trying to release a non-existant resource: %s", name.c_str());
            return;
        }
        Entry& entry = *it->second;
        --entry.useCount;
        if (entry.useCount == 0 && entry.keepLoaded == 0) {
            std::unique_ptr<Entry> owned = std::move(it->second);
            resources.erase(it);
            unloadResource(std::move(owned->resource));
        }
    }

    void listResources(std::vector<std::string>& out, const std::string& folder) override
    {
        std::vector<std::string> paths;
        KZSingleton<KZFS>::getInstance()->listFilesRecursive(paths, folder, getExtension());
        for (const std::string& path : paths)
            out.push_back(KZFS::getBaseName(path));
    }

    // The resource of that name with one more use; loads it on first use. An
    // entry is made even when the load failed, so gets and releases balance.
    T getByName(const std::string& name)
    {
        auto it = resources.find(name);
        if (it != resources.end()) {
            ++it->second->useCount;
            return it->second->resource.get();
        }
        auto entry = std::make_unique<Entry>();
        entry->name = name;
        entry->useCount = 1;
        entry->keepLoaded = 0;
        entry->resource = loadResource(name);
        T resource = entry->resource.get();
        resources.emplace(name, std::move(entry));
        return resource;
    }

    // The definition file's virtual path of a resource name.
    std::string getPath(const std::string& name)
    {
        if (!index.hasProperty(name)) {
            KZLog::report(__LINE__, __FILE__, "Resource not found: [%s]", name.c_str());
            KZLog::warning(__LINE__, __FILE__, "No %s file for the resource \"%s\"", getExtension(), name.c_str());
        }
        index.setComment(name, "used");
        return index.getString(name);
    }

    // Indexes every definition file of this kind below "/". Of two files with
    // the same name the one whose path sorts last wins, so the choice does not
    // depend on the order in which a disk or an archive lists its files.
    void buildIndex()
    {
        index.clear();
        std::vector<std::string> paths;
        KZSingleton<KZFS>::getInstance()->listFilesRecursive(paths, "/", getExtension());
        std::sort(paths.begin(), paths.end());
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
        for (const std::string& path : paths) {
            std::string name = KZFS::getBaseName(path);
            if (index.hasProperty(name))
                KZLog::report(__LINE__, __FILE__, "Duplicate resource found: [%s] and [%s]",
                              index.getString(name).c_str(), path.c_str());
            index.setValue(name, path);
        }
        indexPath = std::string("/") + getExtension() + ".kri";
    }

    // Uses outstanding on a loaded resource; 0 when it is not loaded.
    int32_t getUseCount(const std::string& name) const
    {
        auto it = resources.find(name);
        return it == resources.end() ? 0 : it->second->useCount;
    }
    bool isLoaded(const std::string& name) const { return resources.count(name) != 0; }
    size_t getLoadedCount() const { return resources.size(); }
    bool isIndexed(const std::string& name) const { return index.hasProperty(name); }
    const std::string& getIndexPath() const { return indexPath; }

  protected:
    // Makes a new resource from the definition file getPath(name).
    virtual std::unique_ptr<Resource> loadResource(const std::string& name) = 0;
    // Takes a resource back; it is destroyed when the pointer goes.
    virtual void unloadResource(std::unique_ptr<Resource> resource) = 0;
    // Extension of the definition files, without the dot.
    virtual const char* getExtension() const = 0;

    // Unloads every resource still loaded, whatever its use count. Concrete
    // managers call it first thing in their destructor.
    void unloadAllResources()
    {
        while (!resources.empty()) {
            auto it = resources.begin();
            std::unique_ptr<Entry> owned = std::move(it->second);
            resources.erase(it);
            unloadResource(std::move(owned->resource));
        }
    }

  private:
    std::map<std::string, std::unique_ptr<Entry>> resources;
    // Resource name -> definition path; never saved.
    KZPropertySet index;
    std::string indexPath;
};
