#pragma once
#include <map>
#include <memory>
#include <set>

#include "platform/PreferencesStore.h"

// Values in memory, for this run only: the store of tests, where writes can
// be made to fail and values marked damaged, and of a game whose save folder
// cannot be used, which plays on without saving. Over a folder that can be
// read but not written, it reads what the folder holds until this run
// writes or removes a key, and writes nothing there.
class MemoryPreferencesStore : public PreferencesStore
{
  public:
    explicit MemoryPreferencesStore(std::unique_ptr<PreferencesStore> below = nullptr);

    std::optional<std::string> read(const std::string& key) override;
    bool write(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;
    std::string lastFailure() const override { return m_lastFailure; }
    Entry inspect(const std::string& key) override;
    // Of a key only the folder below holds, no copy can be kept (lastFailure
    // says why): nothing can be written there.
    bool keepCopy(const std::string& from, const std::string& to) override;
    bool sameContents(const std::string& first, const std::string& second) override;
    std::vector<std::string> keys() override;

    void failWrites(bool fail) { m_failWrites = fail; }
    // A damaged value reads as missing and inspects as damaged, its text
    // given as what could be read; the next write makes it whole.
    void markDamaged(const std::string& key) { m_damaged.insert(key); }
    const std::map<std::string, std::string>& values() const { return m_values; }

  private:
    // Whether the key is one this run has not written or removed.
    bool fromBelow(const std::string& key) const;

    std::map<std::string, std::string> m_values;
    std::set<std::string> m_damaged;
    std::unique_ptr<PreferencesStore> m_below;
    // Keys of the store below that this run removed.
    std::set<std::string> m_removed;
    std::string m_lastFailure;
    bool m_failWrites = false;
};
