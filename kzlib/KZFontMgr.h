/*
 * Combines the singleton and the resource manager templates into one font manager, supplying the
 * load and unload hooks and the extension that the base class declares.
 */
#pragma once
#include <memory>
#include <string>

#include "kzlib/KZFont.h"
#include "kzlib/KZResourceManager.h"
#include "kzlib/KZSingleton.h"

// The bitmap fonts ("kfn" definitions), shared by name.
class KZFontMgr : public KZSingleton<KZFontMgr>, public KZResourceManager<KZFont*>
{
  public:
    KZFontMgr();
    ~KZFontMgr() override;

  protected:
    std::unique_ptr<KZFont> loadResource(const std::string& name) override;
    void unloadResource(std::unique_ptr<KZFont> resource) override;
    const char* getExtension() const override { return "kfn"; }
};
