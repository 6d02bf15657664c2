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
        // The preferences' copy had no check line to verify (it was written
        // before checks): it is a save only when it reads whole as one, which
        // acceptOnlyWhole decides.
        bool unchecked = false;
    };

    // The lines a save of one kind holds: the names it holds and, of them,
    // those that hold a text rather than a number.
    struct Kind {
        bool (*isKey)(const std::string& name);
        bool (*isText)(const std::string& name);
    };
    // isText of a kind whose lines all hold numbers.
    static bool holdsNoText(const std::string& name);

    // What parse read of a text.
    struct Parsed {
        // The names read, in file order.
        std::vector<std::string> names;
        // Lines that are not the kind's, and the number of the first (from 1).
        int otherLines = 0;
        int firstOther = 0;
        // The text ends inside a line.
        bool cut = false;

        bool whole() const { return otherLines == 0 && !cut; }
    };

    static Contents read(const std::string& path);
    // Whether loading the path would find anything, whole or damaged.
    static bool exists(const std::string& path);
    // Adds to the set every line of the text that, deciphered with the key,
    // is one of the kind's lines as its writer writes them: "name=value;"
    // (a tab and a comment may follow) with one of the kind's names, a value
    // without control bytes or ';', and a number for a name that holds one.
    // Every other line is skipped and counted.
    static Parsed parse(const std::string& text, const std::string& key, const Kind& kind, KZPropertySet& set);
    // A text without its check line is taken as an old save only when all of
    // it reads as one; otherwise it turns damaged, its problem naming the
    // first line that does not.
    static void acceptOnlyWhole(Contents& contents, const std::string& path, const Parsed& parsed);
    // The text of the file of the path in the game data; false when none.
    static bool readGameData(const std::string& path, std::string& text);
    // Removes the text from the preferences and the file from the file system.
    static void remove(const std::string& path);

    // Where setAside kept a save: its new path, or empty and why not.
    struct Aside {
        std::string path;
        std::string why;
    };
    // Keeps a damaged or unreadable save, as it is, under path +
    // ".unreadable-<local time>", so that nothing ever writes over it. The
    // save stays in place until the caller's next write replaces it in one
    // step, so a crash in between leaves the damaged save to be found again;
    // a copy with the same bytes already kept is named instead of a new one.
    // When none can be kept (logged), path is empty and why says why.
    static Aside setAside(const std::string& path);
};
