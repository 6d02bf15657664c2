#pragma once
#include <filesystem>

#include "platform/PreferencesStore.h"

// One file per key below a folder. Keys are percent-encoded into file names
// (every byte but letters, digits, '-' and '_'), so no key can name a path
// outside the folder; long keys are split into nested folders, never hashed,
// so two keys never share a file. Writes go to a temporary file that is
// flushed and renamed over the old one.
//
// Each file starts with a check line holding the length and the CRC-32 of
// the value that follows; a read verifies it, so a file cut short, garbled
// or replaced by something else reads as damaged, never as a value. Files
// without the line (written before it existed) are read as they are.
class FilePreferencesStore : public PreferencesStore
{
  public:
    // What claiming the folder found.
    enum class Claim { Taken, InUse, Unavailable };

    explicit FilePreferencesStore(std::filesystem::path folder);
    ~FilePreferencesStore() override;
    FilePreferencesStore(const FilePreferencesStore&) = delete;
    FilePreferencesStore& operator=(const FilePreferencesStore&) = delete;

    std::optional<std::string> read(const std::string& key) override;
    bool write(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;
    std::string lastFailure() const override { return m_lastFailure; }
    Entry inspect(const std::string& key) override;
    bool rename(const std::string& from, const std::string& to) override;
    std::vector<std::string> keys() override;

    // Takes the advisory lock on the folder's lock file for the life of the
    // store, so that one program at a time writes in the folder. InUse when
    // another process holds it; Unavailable (lastFailure says why) when the
    // lock file cannot be made. The kernel drops the lock when the holder
    // ends, however it ends.
    Claim claimFolder();
    // Removes the temporary files that writes cut short left behind; only
    // safe while the folder is claimed. The number removed.
    int removeStaleTemporaries();

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path pathForKey(const std::string& key) const;
    std::filesystem::path lockPath() const { return m_folder / LOCK_FILE_NAME; }

    // A file's bytes for a value, and the value and state read back from a
    // file's bytes (where names the file in the problem).
    static std::string encodeFile(const std::string& value);
    static Entry decodeFile(const std::string& bytes, const std::string& where);

    // $RUNEPLAY_PREFS_DIR, else $XDG_DATA_HOME/runeplay/preferences, else
    // ~/.local/share/runeplay/preferences.
    static std::filesystem::path defaultFolder();

    // No encoded key ends in ".lock", so the lock file never meets a value.
    static constexpr const char* LOCK_FILE_NAME = "running.lock";

  private:
    bool fail(const std::string& what, const std::filesystem::path& where, int error);

    std::filesystem::path m_folder;
    std::string m_lastFailure;
    int m_lockFd = -1;
};
