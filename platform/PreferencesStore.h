#pragma once
#include <optional>
#include <string>

// Keeps one text under a key, byte for byte. A failed write leaves the
// previous value in place.
class PreferencesStore
{
  public:
    virtual ~PreferencesStore() = default;
    virtual std::optional<std::string> read(const std::string& key) = 0;
    virtual bool write(const std::string& key, const std::string& value) = 0;
    virtual bool remove(const std::string& key) = 0;
    // Why the last failed write failed, naming the file or folder; empty
    // when the store cannot say.
    virtual std::string lastFailure() const { return {}; }
};
