#pragma once
#include <filesystem>

#include "platform/PreferencesStore.h"

// One file per key below a folder. Keys are percent-encoded into file names
// (every byte but letters, digits, '-' and '_'), so no key can name a path
// outside the folder; long keys are split into nested folders, never hashed,
// so two keys never share a file. Writes go to a temporary file that is
// flushed and renamed over the old one.
class FilePreferencesStore : public PreferencesStore
{
  public:
    explicit FilePreferencesStore(std::filesystem::path folder);

    std::optional<std::string> read(const std::string& key) override;
    bool write(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;
    std::string lastFailure() const override { return m_lastFailure; }

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path pathForKey(const std::string& key) const;

    // $RUNEPLAY_PREFS_DIR, else $XDG_DATA_HOME/runeplay/preferences, else
    // ~/.local/share/runeplay/preferences.
    static std::filesystem::path defaultFolder();

  private:
    bool fail(const std::string& what, const std::filesystem::path& where, int error);

    std::filesystem::path m_folder;
    std::string m_lastFailure;
};
