#include "runeplay/progress/TSaveFile.h"

#include <ctime>

#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "platform/PlatformServices.h"
#include "platform/Win32Services.h"

namespace
{

// Property sets keep a path's text under the path and an empty key name.
std::string preferencesKey(const std::string& path)
{
    return path + ":";
}

std::string localStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    if (std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts) == 0)
        return "0";
    return text;
}

bool readFile(const std::string& path, std::string& text)
{
    KZFS& fs = *KZSingleton<KZFS>::getInstance();
    if (!fs.exists(path))
        return false;
    KZFSFile* file = fs.open(path, false);
    if (!file)
        return false;
    text.clear();
    char buffer[4096];
    for (;;) {
        uint32_t count = fs.read(file, buffer, sizeof buffer);
        if (count == 0)
            break;
        text.append(buffer, count);
    }
    fs.close(file);
    return true;
}

// One line as a property-set load reads it: "name=value;" and a comment.
// False for a line that holds no property.
bool parseLine(const std::string& line, KZPropertySet& set, std::string& name)
{
    if (line.empty() || line[0] == ';' || line[0] == ' ')
        return false;
    const size_t equals = line.find('=');
    const size_t semicolon = line.find(';');
    if (equals == std::string::npos || semicolon == std::string::npos)
        return false;
    name = line.substr(0, equals);
    set.setValue(name, semicolon > equals ? line.substr(equals + 1, semicolon - equals - 1) : line.substr(equals + 1));
    return true;
}

} // namespace

TSaveFile::Contents TSaveFile::read(const std::string& path)
{
    Contents contents;
    PreferencesStore::Entry entry = PlatformServices::preferences().inspect(preferencesKey(path));
    switch (entry.state) {
    case PreferencesStore::Entry::State::Whole:
    case PreferencesStore::Entry::State::Unchecked:
        contents.state = STATE_WHOLE;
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
    if (readFile(path, contents.text)) {
        contents.state = STATE_WHOLE;
        contents.unchecked = true;
    }
    return contents;
}

bool TSaveFile::exists(const std::string& path)
{
    return read(path).state != STATE_MISSING;
}

std::vector<std::string> TSaveFile::parse(const std::string& text, const std::string& key, KZPropertySet& set)
{
    std::vector<std::string> names;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        std::string name;
        if (parseLine(key.empty() ? line : KZPropertySet::decodeLine(line, key), set, name))
            names.push_back(std::move(name));
    }
    return names;
}

void TSaveFile::remove(const std::string& path)
{
    PlatformServices::preferences().remove(preferencesKey(path));
    KZFS& fs = *KZSingleton<KZFS>::getInstance();
    if (fs.exists(path))
        fs.remove(path);
}

std::string TSaveFile::setAside(const std::string& path)
{
    PreferencesStore& store = PlatformServices::preferences();
    const bool inPreferences = store.inspect(preferencesKey(path)).state != PreferencesStore::Entry::State::Missing;
    std::string text;
    if (!inPreferences && !readFile(path, text))
        return {};
    std::string base = path + ".unreadable-" + localStamp();
    std::string aside = base;
    for (int n = 2; exists(aside); ++n)
        aside = base + "-" + std::to_string(n);
    if (inPreferences) {
        // Moved as it is, whatever it holds: the bytes are never rewritten.
        if (store.rename(preferencesKey(path), preferencesKey(aside)))
            return aside;
        const std::string why = store.lastFailure();
        KZLog::warning(__LINE__, __FILE__, "Could not keep the save %s aside: %s", path.c_str(),
                       why.empty() ? "the preferences store refused it" : why.c_str());
        return {};
    }
    // A save in the game data: the copy is stored before the original goes,
    // so a crash in between leaves two copies, never none.
    if (!WritePrivateProfileString(aside, "", text, nullptr)) {
        KZLog::warning(__LINE__, __FILE__, "Could not keep the save %s aside", path.c_str());
        return {};
    }
    KZSingleton<KZFS>::getInstance()->remove(path);
    return aside;
}
