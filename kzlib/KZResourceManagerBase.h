#pragma once
#include <string>
#include <vector>

// What the resource loader needs of every resource manager, whatever the kind
// of resource it holds.
class KZResourceManagerBase
{
  public:
    // Takes one use of the named resource, loading it on first use.
    virtual void* get(std::string name) = 0;
    // Gives one use back; the last one unloads the resource.
    virtual void release(const std::string& name) = 0;
    // Appends the names of this kind's resources found below the folder.
    virtual void listResources(std::vector<std::string>& out, const std::string& folder) = 0;

  protected:
    // Managers are never deleted through this base.
    ~KZResourceManagerBase() = default;
};
