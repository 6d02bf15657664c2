/*
 * Loads, checks, removes and sets aside save texts. A path's text is looked up first in the
 * platform preferences store, and only if it is absent there in the game data file system. read
 * reports a text as whole, damaged or missing. An old unchecked preferences text must then pass
 * parse and acceptOnlyWhole to stay whole. parse splits a text into lines, deciphers each with the
 * key, and admits only lines the kind's writer could have produced, counting the rest. setAside
 * copies a save to a new name inside the store it came from, reusing an earlier copy with
 * identical contents.
 */
#include "runeplay/progress/TSaveFile.h"

#include <algorithm>

#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "platform/PlatformServices.h"
#include "platform/PreferencesStore.h"
#include "platform/Win32Services.h"

namespace
{

// Saves kept aside within one second take the first free one of these names.
constexpr int SETASIDE_NAMES_MAX = 100;

// Property sets keep a path's text under the path and an empty key name.
std::string preferencesKey(const std::string& path)
{
    return path + ":";
}

bool isPlainByte(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes below 0x20 and the byte 0x7F count as control bytes; bytes 0x80 and up pass.
    return u >= 0x20 && u != 0x7F;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number as the property set writes one: "-12", "0.5", "1e+06".
bool isNumber(const std::string& text)
{
    // Traced on "-1.5e+3": the minus is skipped, 1 is read, then .5, e and + are skipped, 3 is
    // read, and reaching the end gives true. "1.", ".5" and "+1" all fail.
    size_t at = text.size() > 0 && text[0] == '-' ? 1 : 0;
    auto digits = [&] {
        const size_t start = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        return at > start;
    };
    if (!digits())
        return false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!digits())
            return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (!digits())
            return false;
    }
    return at == text.size();
}

// One deciphered line as the kind's writer writes it.
bool readLine(const std::string& line, const TSaveFile::Kind& kind, std::string& name, std::string& value)
{
    const size_t equals = line.find('=');
    // A name is required, so '=' at position 0 fails, as does no '=' at all; the value may hold
    // '=' because only the first one splits.
    if (equals == 0 || equals == std::string::npos)
        return false;
    const size_t semicolon = line.find(';', equals + 1);
    if (semicolon == std::string::npos)
        return false;
    name = line.substr(0, equals);
    value = line.substr(equals + 1, semicolon - equals - 1);
    const std::string comment = line.substr(semicolon + 1);
    // Example: "score=12;\tfirst try" gives name score, value 12 and comment "\tfirst try"; a
    // space right after ';' fails the comment rule.
    const bool plain = std::all_of(line.begin(), line.end(), [](char c) { return isPlainByte(c) || c == '\t'; });
    return plain && name[0] != ' ' && name.find_first_of(";\t") == std::string::npos &&
           value.find('\t') == std::string::npos && (comment.empty() || comment[0] == '\t') && kind.isKey(name) &&
           (kind.isText(name) || isNumber(value));
}

} // namespace

bool TSaveFile::holdsNoText(const std::string&)
{
    return false;
}

bool TSaveFile::readGameData(const std::string& path, std::string& text)
{
    KZFS& fs = *KZSingleton<KZFS>::getInstance();
    if (!fs.exists(path))
        return false;
    KZFSFile* file = fs.open(path, false);
    if (!file)
        return false;
    // Cleared only once the file is open, so a path that is absent or fails to open leaves the
    // caller's text as it was.
    text.clear();
    char buffer[4096];
    for (;;) {
        // Reads 4096-byte chunks, appending each, until read returns 0.
        uint32_t count = fs.read(file, buffer, sizeof buffer);
        if (count == 0)
            break;
        text.append(buffer, count);
    }
    fs.close(file);
    return true;
}

TSaveFile::Contents TSaveFile::read(const std::string& path)
{
    Contents contents;
    PreferencesStore::Entry entry = PlatformServices::preferences().inspect(preferencesKey(path));
    switch (entry.state) {
    case PreferencesStore::Entry::State::Whole:
    case PreferencesStore::Entry::State::Unchecked:
        contents.state = STATE_WHOLE;
        // Unchecked texts are reported whole here; the caller must parse them and pass the result
        // to acceptOnlyWhole.
        contents.unchecked = entry.state == PreferencesStore::Entry::State::Unchecked;
        contents.text = std::move(entry.text);
        return contents;
    case PreferencesStore::Entry::State::Damaged:
        // Never the game data's copy in its place: that is not this save.
        contents.state = STATE_DAMAGED;
        contents.text = std::move(entry.text);
        contents.problem = std::move(entry.problem);
        return contents;
    case PreferencesStore::Entry::State::Missing:
        break;
    }
    // The game data's file is read by the rules of any data file.
    if (readGameData(path, contents.text))
        contents.state = STATE_WHOLE;
    return contents;
}

bool TSaveFile::exists(const std::string& path)
{
    return read(path).state != STATE_MISSING;
}

TSaveFile::Parsed TSaveFile::parse(const std::string& text, const std::string& key, const Kind& kind,
                                   KZPropertySet& set)
{
    Parsed parsed;
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            // Only a final piece without '\n' counts as cut; a text ending in '\n' ends the loop
            // because start then equals its size.
            parsed.cut = true;
            end = text.size();
        }
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        std::string name, value;
        // Empty lines fall to the else branch and count as other lines. Example: "a=1;\n\nb=2"
        // with both names accepted gives names a and b, otherLines 1, firstOther 2 and cut true.
        if (!line.empty() && readLine(key.empty() ? line : KZPropertySet::decodeLine(line, key), kind, name, value)) {
            set.setValue(name, value);
            parsed.names.push_back(std::move(name));
        } else if (parsed.otherLines++ == 0) {
            parsed.firstOther = number;
        }
    }
    return parsed;
}

void TSaveFile::acceptOnlyWhole(Contents& contents, const std::string& path, const Parsed& parsed)
{
    // Only a whole, unchecked text that parse did not find whole is downgraded; checked, damaged
    // and missing contents are left as they are.
    if (contents.state != STATE_WHOLE || !contents.unchecked || parsed.whole())
        return;
    contents.state = STATE_DAMAGED;
    contents.problem =
        path + " has no check line, and " +
        (parsed.otherLines > 0 ? "its line " + std::to_string(parsed.firstOther) + " is none that such a save holds"
                               : std::string("it ends inside a line"));
}

void TSaveFile::remove(const std::string& path)
{
    // Both copies are removed, because a game data file left behind would be read again once the
    // preferences entry is gone.
    PlatformServices::preferences().remove(preferencesKey(path));
    KZFS& fs = *KZSingleton<KZFS>::getInstance();
    if (fs.exists(path))
        fs.remove(path);
}

TSaveFile::Aside TSaveFile::setAside(const std::string& path)
{
    Aside result;
    PreferencesStore& store = PlatformServices::preferences();
    const std::string key = preferencesKey(path);
    // Decides where the copy comes from: the preferences entry when present, otherwise the game
    // data text read below.
    const bool inPreferences = store.inspect(key).state != PreferencesStore::Entry::State::Missing;
    std::string text;
    if (!inPreferences && !readGameData(path, text)) {
        result.why = "it could not be read";
        KZLog::warning(__LINE__, __FILE__, "Could not keep the save %s aside: %s", path.c_str(), result.why.c_str());
        return result;
    }
    // A repair cut short by a crash finds the save still damaged: the copy
    // it kept then is the one to name, not a second one.
    const std::string asidePrefix = path + ".unreadable-";
    std::vector<std::string> stored = store.keys();
    std::sort(stored.begin(), stored.end());
    for (const std::string& kept : stored) {
        // Sorting makes the first matching copy predictable. Keys are in preferencesKey form, so
        // the trailing ':' is required here and stripped to give the path.
        if (kept.rfind(asidePrefix, 0) != 0 || !kept.ends_with(":"))
            continue;
        const bool same = inPreferences ? store.sameContents(key, kept) : store.read(kept) == text;
        if (same) {
            result.path = kept.substr(0, kept.size() - 1);
            return result;
        }
    }
    const std::string base = UnreadableName(path);
    // Names are base, then base-2 up to base-100. A name already in use is skipped, but the first
    // failed copy ends the loop through the why check, and its reason is reported.
    for (int n = 1; n <= SETASIDE_NAMES_MAX && result.why.empty(); ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        if (exists(aside))
            continue;
        // Kept as it is, whatever it holds, while the save stays in place
        // until the next write replaces it: no moment leaves its name empty.
        const bool kept = inPreferences ? store.keepCopy(key, preferencesKey(aside))
                                        : WritePrivateProfileString(aside, "", text, nullptr);
        if (kept) {
            result.path = aside;
            return result;
        }
        result.why = inPreferences ? store.lastFailure() : LastPreferencesFailure();
        if (result.why.empty())
            result.why = "the preferences store refused it";
    }
    if (result.why.empty())
        result.why = "every name beside it is taken";
    KZLog::warning(__LINE__, __FILE__, "Could not keep the save %s aside: %s", path.c_str(), result.why.c_str());
    return result;
}
