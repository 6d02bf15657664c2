#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <vector>

// Keeps one text under a key, byte for byte. A failed write leaves the
// previous value in place.
class PreferencesStore
{
  public:
    // What a read found under a key.
    struct Entry {
        enum class State {
            Missing,
            // Written with its check and found as written.
            Whole,
            // Written before stores carried a check: nothing to verify.
            Unchecked,
            // Failed its check, could not be opened or is no value at all.
            Damaged,
        };
        State state = State::Missing;
        // Whole and Unchecked: the value. Damaged: what could still be read.
        std::string text;
        // Damaged: what is wrong, naming the file.
        std::string problem;
    };

    virtual ~PreferencesStore() = default;
    // The value; none when it is missing or damaged.
    virtual std::optional<std::string> read(const std::string& key) = 0;
    virtual bool write(const std::string& key, const std::string& value) = 0;
    virtual bool remove(const std::string& key) = 0;
    // Why the last failed write failed, naming the file or folder; empty
    // when the store cannot say.
    virtual std::string lastFailure() const { return {}; }

    // A read that tells a damaged value from a missing one.
    virtual Entry inspect(const std::string& key)
    {
        Entry entry;
        if (std::optional<std::string> value = read(key)) {
            entry.state = Entry::State::Whole;
            entry.text = std::move(*value);
        }
        return entry;
    }
    // Keeps what is stored under one key, as it is (damaged or not), also
    // under another key that holds nothing yet, while the first stays as it
    // was: a write over the first then replaces it in one step and loses
    // nothing. What holds no value at all (a folder) is moved instead, as no
    // write could replace it. False when nothing was kept.
    virtual bool keepCopy(const std::string& from, const std::string& to) = 0;
    // Whether two keys hold the same stored bytes.
    virtual bool sameContents(const std::string& first, const std::string& second) = 0;
    // Every key that holds something, damaged or not.
    virtual std::vector<std::string> keys() = 0;
};

// The name a damaged save at path is kept aside under, stamped with the local
// date and time ("<path>.unreadable-20261215-042721"); a second one in the
// same second takes "-2", "-3"... after it.
inline std::string UnreadableName(const std::string& path)
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    if (std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts) == 0)
        return path + ".unreadable-0";
    return path + ".unreadable-" + text;
}
