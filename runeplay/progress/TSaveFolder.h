#pragma once
#include <filesystem>
#include <memory>

class FilePreferencesStore;

// The save folder of a game, claimed at start-up before anything reads or
// writes a save, so that one copy of the game at a time plays on it.
class TSaveFolder
{
  public:
    enum Result { RESULT_PLAY, RESULT_IN_USE };

    // Claims the folder and installs the store the game saves through.
    // Another copy holding it is said, and nothing is installed: the game
    // must end. Whatever else is wrong is said once, naming the folder, on
    // the error output and, with windowAlerts, in an alert, and the game
    // plays on: on a folder that cannot be used with its saves kept for this
    // run only, on one that cannot be written with the saves it holds read
    // and this run's kept in memory, on one that cannot be locked as usual.
    static Result open(const std::filesystem::path& folder, bool windowAlerts);
    // The same with the store to claim through.
    static Result open(std::unique_ptr<FilePreferencesStore> store, bool windowAlerts);
};
