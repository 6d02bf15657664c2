/*
 * Creates each animation from its resolved path. The index is built at construction and everything
 * is unloaded at destruction.
 */
#include "kzlib/KZAnimDataMgr.h"

#include "kzlib/KZLog.h"

KZAnimDataMgr::KZAnimDataMgr()
{
    KZLog::debug(__LINE__, __FILE__, "KZAnimDataMgr init");
    buildIndex();
}

KZAnimDataMgr::~KZAnimDataMgr()
{
    KZLog::debug(__LINE__, __FILE__, "KZAnimDataMgr destroyed");
    unloadAllResources();
}

std::unique_ptr<KZAnimData> KZAnimDataMgr::loadResource(const std::string& name)
{
    return std::make_unique<KZAnimData>(getPath(name));
}

// Nothing to do: the unique_ptr parameter deletes the data when it goes out of scope.
void KZAnimDataMgr::unloadResource(std::unique_ptr<KZAnimData> /*resource*/) {}
