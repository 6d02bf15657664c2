#pragma once
#include <memory>
#include <string>

#include "kzlib/KZResourceManager.h"
#include "kzlib/KZSingleton.h"
#include "runeplay/world/SEmitterData.h"

// The emitter descriptions ("kfx" files anywhere below "/"), loaded by name
// on first use and shared by every user of that name. A name without a
// readable description gives null, and the caller shows no effect. The shared
// record is never changed: a creator that needs other values (an endless
// emitter, say) changes a copy of its own.
class SEmitterDataMgr : public KZSingleton<SEmitterDataMgr>, public KZResourceManager<const SEmitterData*>
{
  public:
    SEmitterDataMgr();
    ~SEmitterDataMgr() override;

  protected:
    std::unique_ptr<const SEmitterData> loadResource(const std::string& name) override;
    void unloadResource(std::unique_ptr<const SEmitterData> resource) override;
    const char* getExtension() const override { return "kfx"; }
};
