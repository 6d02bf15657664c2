#pragma once
#include <cstdint>
#include <memory>
#include <string>

class KZResourceManagerBase;
struct KZResourceLoaderData;

// Preloads every resource of the registered managers that lies in the
// registered folders, one resource per call of loadNext, and gives all those
// uses back with unloadAll.
class KZResourceLoader
{
  public:
    KZResourceLoader();
    virtual ~KZResourceLoader();
    KZResourceLoader(const KZResourceLoader&) = delete;
    KZResourceLoader& operator=(const KZResourceLoader&) = delete;

    void addFolder(const std::string& folder);
    // The manager is not owned and must outlive the loader's use of it.
    void addManager(KZResourceManagerBase* manager);

    void beginLoading();
    // One step: loads one resource, or moves on to the next manager. Does
    // nothing once loading is done.
    void loadNext();

    int32_t getTotalCount() const;
    int32_t getLoadedCount() const;
    bool isDone() const;

    // Gives back the one use that loading took of every resource it fetched.
    void unloadAll();

  private:
    void prepareManager();

    std::unique_ptr<KZResourceLoaderData> pm;
};
