/*
 * Supplies the resource manager's load and unload steps for emitter descriptions. The name index
 * is built once in the constructor, and every resource is unloaded in the destructor.
 */
#include "runeplay/world/SEmitterDataMgr.h"

#include "kzlib/KZLog.h"

SEmitterDataMgr::SEmitterDataMgr()
{
    buildIndex();
}

SEmitterDataMgr::~SEmitterDataMgr()
{
    unloadAllResources();
}

std::unique_ptr<const SEmitterData> SEmitterDataMgr::loadResource(const std::string& name)
{
    // Read without a file, a description would burst for ever.
    if (!isIndexed(name)) {
        KZLog::report(__LINE__, __FILE__, "Resource not found: [%s]", name.c_str());
        return nullptr;
    }
    auto data = std::make_unique<SEmitterData>();
    const std::string path = getPath(name);
    // A name in the index whose file cannot be read also gives null, and the partly filled record
    // is freed on return.
    if (!data->read(path)) {
        KZLog::report(__LINE__, __FILE__, "Emitter description not readable: %s", path.c_str());
        return nullptr;
    }
    return data;
}

void SEmitterDataMgr::unloadResource(std::unique_ptr<const SEmitterData> resource)
{
    resource.reset();
}
