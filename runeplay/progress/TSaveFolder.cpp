/*
 * Opens a save folder as the game's preferences store at startup and decides, from the claim the
 * folder store reports, whether the game may play. A folder in use by another copy stops the game
 * with RESULT_IN_USE and installs nothing. An unusable or read-only folder installs a memory
 * store, with the folder store beneath it only when the folder is readable. An unlocked folder
 * plays on with a warning, and a taken folder first clears temporaries left by an earlier run.
 * Problems go to the error output and are shown at most once a game through TSaveAlerts.
 */
#include "runeplay/progress/TSaveFolder.h"

#include <cstdio>
#include <string>

#include "kzlib/KZLog.h"
#include "platform/FilePreferencesStore.h"
#include "platform/MemoryPreferencesStore.h"
#include "platform/PlatformServices.h"
#include "platform/Win32Services.h"
#include "runeplay/progress/TSaveAlerts.h"

namespace
{

// Said once a game: on the error output, and in an alert where there is a
// window to show it; later alerts of the kind are not shown again.
void tell(const std::string& kind, const std::string& text, bool windowAlerts)
{
    // Without windows the kind is still marked as told, so a later alert of that kind stays silent
    // for this game.
    std::fprintf(stderr, "%s\n", text.c_str());
    if (windowAlerts)
        TSaveAlerts::game().once(kind, text);
    else
        TSaveAlerts::game().told(kind);
}

} // namespace

TSaveFolder::Result TSaveFolder::open(const std::filesystem::path& folder, bool windowAlerts)
{
    return open(std::make_unique<FilePreferencesStore>(folder), windowAlerts);
}

TSaveFolder::Result TSaveFolder::open(std::unique_ptr<FilePreferencesStore> store, bool windowAlerts)
{
    const FilePreferencesStore::Claim claim = store->claimFolder();
    // Checked before the switch, so a lock file kept aside is logged whatever the claim turns out
    // to be.
    if (!store->lockKeptAs().empty())
        KZLog::warning(__LINE__, __FILE__, "The lock file %s was no file; it is kept as %s", store->lockPath().c_str(),
                       store->lockKeptAs().c_str());
    switch (claim) {
    case FilePreferencesStore::Claim::InUse: {
        const std::string text = "The game is already running with the save folder\n" + store->folder().string() +
                                 "\nOnly one copy can play at a time with one save folder.";
        std::fprintf(stderr, "%s\n", text.c_str());
        if (windowAlerts)
            MessageBox(nullptr, text, "Already Running", MB_OK | MB_ICONSTOP);
        // Returns without setPreferences, so no store is installed and the folder store is
        // destroyed when it goes out of scope.
        return RESULT_IN_USE;
    }
    case FilePreferencesStore::Claim::Unusable:
    case FilePreferencesStore::Claim::ReadOnly: {
        // This run's saves, a new player among them, are kept in memory:
        // over the saves found there when they can be read.
        const bool readable = claim == FilePreferencesStore::Claim::ReadOnly;
        KZLog::warning(__LINE__, __FILE__,
                       readable ? "Nothing can be saved: %s" : "The saves are kept for this run only: %s",
                       store->lastFailure().c_str());
        tell(TSaveAlerts::CANNOT_SAVE,
             "Your progress cannot be saved: " + store->lastFailure() +
                 (readable ? ".\nThe game plays on with the saves found there, but nothing of this game is saved."
                           : ".\nThe game plays on, but nothing of this game is saved."),
             windowAlerts);
        PlatformServices::setPreferences(
            std::make_unique<MemoryPreferencesStore>(readable ? std::move(store) : nullptr));
        return RESULT_PLAY;
    }
    case FilePreferencesStore::Claim::Unlocked:
        KZLog::warning(__LINE__, __FILE__, "The save folder is not locked: %s", store->lastFailure().c_str());
        tell("lock",
             "A second copy of the game started on the save folder\n" + store->folder().string() +
                 "\nwould not be noticed: " + store->lastFailure() +
                 ".\nThe game plays on and saves; play one copy at a time.",
             windowAlerts);
        break;
    case FilePreferencesStore::Claim::Taken:
        if (const int removed = store->removeStaleTemporaries(); removed > 0)
            KZLog::warning(__LINE__, __FILE__, "Removed %d unfinished save files left by an earlier run", removed);
        break;
    }
    PlatformServices::setPreferences(std::move(store));
    return RESULT_PLAY;
}
