#pragma once
#include <map>

#include "platform/PreferencesStore.h"

// Test store: values in memory; writes can be made to fail.
class MemoryPreferencesStore : public PreferencesStore
{
  public:
    std::optional<std::string> read(const std::string& key) override;
    bool write(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;

    void failWrites(bool fail) { m_failWrites = fail; }
    const std::map<std::string, std::string>& values() const { return m_values; }

  private:
    std::map<std::string, std::string> m_values;
    bool m_failWrites = false;
};
