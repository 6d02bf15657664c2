/*
 * Declares the shared manager that loads animations by name through KZResourceManager, with
 * getExtension answering "kad".
 */
#pragma once
#include <memory>
#include <string>

#include "kzlib/KZAnimData.h"
#include "kzlib/KZResourceManager.h"
#include "kzlib/KZSingleton.h"

// The animations ("kad" definitions), shared by name.
class KZAnimDataMgr : public KZSingleton<KZAnimDataMgr>, public KZResourceManager<KZAnimData*>
{
  public:
    KZAnimDataMgr();
    ~KZAnimDataMgr() override;

  protected:
    std::unique_ptr<KZAnimData> loadResource(const std::string& name) override;
    void unloadResource(std::unique_ptr<KZAnimData> resource) override;
    const char* getExtension() const override { return "kad"; }
};
