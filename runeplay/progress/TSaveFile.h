#pragma once
#include <string>
#include <vector>

class KZPropertySet;

// Save texts as the property sets see them: a text kept in the preferences
// under the path wins over the file of that path in the game data.
class TSaveFile
{
  public:
    enum State { STATE_MISSING, STATE_WHOLE, STATE_DAMAGED };

    // What loading a path finds.
    struct Contents {
        State state = STATE_MISSING;
        // Whole: the text; damaged: what could still be read of it.
        std::string text;
        // Damaged: what is wrong, naming the file.
        std::string problem;
        // The preferences' copy had no check to verify (written before checks).
        bool unchecked = false;
    };

    static Contents read(const std::string& path);
    // Whether loading the path would find anything, whole or damaged.
    static bool exists(const std::string& path);
    // Adds the properties of a stored text to the set, each line deciphered
    // with the key, by the line rules of a property-set load; a damaged line
    // is skipped, the others are kept. The names read, in file order.
    static std::vector<std::string> parse(const std::string& text, const std::string& key, KZPropertySet& set);
    // Removes the text from the preferences and the file from the file system.
    static void remove(const std::string& path);
    // Moves a damaged or unreadable save out of the way, as it is, to
    // path + ".unreadable-<local time>", so that nothing ever writes over
    // it. Returns the new path; empty when it could not be moved, in which
    // case the original is left where it was.
    static std::string setAside(const std::string& path);
};
