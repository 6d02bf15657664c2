#pragma once
#include <string>

// Finds the game's resource folder (data/), mounted by the engine at "/".
// Order: a folder given with set() or "--data <folder>", $RUNEPLAY_DATA, then
// a "data" folder beside the executable or up to three folders above it,
// then "data" in the current folder.
class ResourceFolder
{
  public:
    // Where get() found the folder.
    enum class Origin {
        // set() or the command line.
        Chosen,
        // $RUNEPLAY_DATA.
        Environment,
        // A "data" folder beside the executable or above it.
        BesideProgram,
        // None of those: "data" in the current folder, which may not exist.
        CurrentFolder,
    };
    static Origin origin();
    // The folder a command line's "--data" option names, made absolute; empty
    // when there is none. "--data" without a folder gives "-" so that the
    // caller can say what is missing.
    static std::string argumentFolder(int argc, char** argv);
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
