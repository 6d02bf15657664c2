#pragma once
#include <string>

// Finds the game's resource folder (data/), mounted by the engine at "/".
// Order: a folder given with set() or "--data <folder>", $RUNEPLAY_DATA, then
// a "data" folder beside the executable or up to three folders above it,
// then "data" in the current folder.
class ResourceFolder
{
  public:
    // Absolute path ending in '/'.
    static std::string get();
    static void set(const std::string& folder);
    // Takes "--data <folder>" or "--data=<folder>"; false when the option
    // names a folder that does not exist.
    static bool setFromArguments(int argc, char** argv);
    static void reset();
    // Folder of the running executable, ending in '/'.
    static std::string executableFolder();
};
