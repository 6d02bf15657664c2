#pragma once
#include <sys/stat.h>

#include <filesystem>
#include <functional>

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
// without the line (written before it existed) are given as unchecked: the
// reader, who knows their format, decides whether they read whole.
class FilePreferencesStore : public PreferencesStore
{
  public:
    // What claiming the folder found.
    enum class Claim {
        // This program holds the folder.
        Taken,
        // Another program holds it.
        InUse,
        // Not a folder, or one that cannot be made or entered: nothing can
        // be read or saved there.
        Unusable,
        // Its saves can be read, but nothing can be written in it: a file
        // made there could not be written and flushed as a save is.
        ReadOnly,
        // Usable, but no lock can be taken on it.
        Unlocked,
    };

    // Ways of keeping a file aside that the store takes as refused by the
    // file system, as some file systems refuse them; for tests.
    struct Refusals {
        bool renameFlag = false;
        bool link = false;
        bool copy = false;
        bool lock = false;
    };

    explicit FilePreferencesStore(std::filesystem::path folder);
    ~FilePreferencesStore() override;
    FilePreferencesStore(const FilePreferencesStore&) = delete;
    FilePreferencesStore& operator=(const FilePreferencesStore&) = delete;

    std::optional<std::string> read(const std::string& key) override;
    bool write(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;
    std::string lastFailure() const override { return m_lastFailure; }
    Entry inspect(const std::string& key) override;
    bool keepCopy(const std::string& from, const std::string& to) override;
    bool sameContents(const std::string& first, const std::string& second) override;
    std::vector<std::string> keys() override;

    // Takes the advisory lock on the folder's lock file for the life of the
    // store, so that one program at a time writes in the folder; the kernel
    // drops it when the holder ends, however it ends. A lock file that is
    // no file is kept aside like a damaged save (lockKeptAs names it) and
    // the lock taken on a fresh one; a regular file there is never moved.
    // Whether saves can be written is judged by making a file in the folder,
    // whatever the lock file allows. For every result but Taken and InUse,
    // lastFailure says why.
    Claim claimFolder();
    // Where a lock file that was no file was kept; empty when none was.
    const std::string& lockKeptAs() const { return m_lockKeptAs; }
    // Removes what this store's own writes leave behind when cut short: the
    // temporary files beside its value files, in its folder and the folders
    // of its long keys. Nothing while the folder is not claimed: another
    // program may be writing them. The number removed.
    int removeStaleTemporaries();

    void refuseForTesting(const Refusals& refused) { m_refused = refused; }
    // Where a test can stop or kill the store: before each step that makes
    // a write lasting or visible, and between the look at a lock file that
    // is no file and its move.
    enum class Step { Sync, Rename, Link, LockChecked };
    void onStepForTesting(std::function<void(Step)> hook) { m_stepHook = std::move(hook); }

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
    void step(Step reached)
    {
        if (m_stepHook)
            m_stepHook(reached);
    }
    void syncFolder(const std::filesystem::path& folder);
    // Writes the bytes to the new file, flushes and closes it: 0 or the error.
    int writeFlushClose(int fd, const std::string& bytes);
    // Each gives 0 or the error, and never writes over anything at target.
    int moveWithoutReplacing(const std::filesystem::path& source, const std::filesystem::path& target);
    int linkWithoutReplacing(const std::filesystem::path& source, const std::filesystem::path& target);
    // A copy read back and compared; nothing is left at target on failure.
    int copyWithoutReplacing(const std::filesystem::path& source, const std::filesystem::path& target);
    // Opens and locks the lock file, keeping aside one that is no file:
    // 0, LOCK_IN_USE, or the error with problem saying what failed.
    int takeLock(std::string& problem);
    // Moves aside the lock file that is no file, as looked at in checked,
    // unless another copy of the game has put a fresh one there since.
    int keepLockAside(const struct stat& checked);
    // Makes, writes, flushes and removes a file in the folder: 0 or the error.
    int probeWrite();

    static constexpr int LOCK_IN_USE = -1;

    std::filesystem::path m_folder;
    std::string m_lastFailure;
    std::string m_lockKeptAs;
    Refusals m_refused;
    std::function<void(Step)> m_stepHook;
    int m_lockFd = -1;
};
