/*
 * Builds the resource index on construction and unloads all resources on destruction. Each font is
 * loaded from the path found for its name, with spacing 0.
 */
#include "kzlib/KZFontMgr.h"

#include "kzlib/KZLog.h"

KZFontMgr::KZFontMgr()
{
    KZLog::debug(__LINE__, __FILE__, "KZFontMgr init");
    buildIndex();
}

KZFontMgr::~KZFontMgr()
{
    KZLog::debug(__LINE__, __FILE__, "KZFontMgr destroy");
    unloadAllResources();
}

std::unique_ptr<KZFont> KZFontMgr::loadResource(const std::string& name)
{
    return std::make_unique<KZFont>(getPath(name), 0);
}

// Nothing extra is done here. The by-value unique_ptr destroys the font when the function returns.
void KZFontMgr::unloadResource(std::unique_ptr<KZFont> /*resource*/) {}
