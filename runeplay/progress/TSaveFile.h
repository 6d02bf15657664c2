#pragma once
#include <string>

// Save texts as the property sets see them: a text kept in the preferences
// under the path wins over the file of that path in the game data.
class TSaveFile
{
  public:
    enum Source { SOURCE_NONE, SOURCE_PREFERENCES, SOURCE_FILE };

    // Whether loading the path would find a text.
    static bool exists(const std::string& path);
    // The stored bytes loading would read, and where they came from.
    static Source readRaw(const std::string& path, std::string& text);
    // Removes the text from the preferences and the file from the file system.
    static void remove(const std::string& path);
    // Moves an unreadable save out of the way, byte for byte, to
    // path + ".unreadable-<local time>" in the preferences, so that nothing
    // ever writes over it. Returns the new path; empty when the copy could not
    // be stored, in which case the original is left where it was.
    static std::string setAside(const std::string& path);
};
