#pragma once
#include <map>
#include <set>

#include "platform/PreferencesStore.h"

// Values in memory, for this run only: the store of tests, where writes can
// be made to fail and values marked damaged, and of a game whose save folder
// cannot be used, which plays on without saving.
class MemoryPreferencesStore : public PreferencesStore
{
  public:
    std::optional<std::string> read(const std::string& key) override;
    bool write(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;
    Entry inspect(const std::string& key) override;
    bool rename(const std::string& from, const std::string& to) override;
    std::vector<std::string> keys() override;

    void failWrites(bool fail) { m_failWrites = fail; }
    // A damaged value reads as missing and inspects as damaged, its text
    // given as what could be read; the next write makes it whole.
    void markDamaged(const std::string& key) { m_damaged.insert(key); }
    const std::map<std::string, std::string>& values() const { return m_values; }

  private:
    std::map<std::string, std::string> m_values;
    std::set<std::string> m_damaged;
    bool m_failWrites = false;
};
