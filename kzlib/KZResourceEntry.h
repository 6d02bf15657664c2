#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

// One loaded resource of a manager, with its use count. T is a pointer to the
// resource class; the entry owns the resource.
template <class T> class KZResourceEntry
{
  public:
    using Resource = std::remove_pointer_t<T>;

    std::string name;
    // Outstanding gets not yet matched by a release.
    int32_t useCount = 0;
    // While set, the last release keeps the resource loaded.
    int32_t keepLoaded = 0;
    // Null when the manager could not make one.
    std::unique_ptr<Resource> resource;
};
