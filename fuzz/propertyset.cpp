// Property-set text parser: arbitrary text loaded from the preferences and
// from a file, with and without a key, then saved and loaded again; and a set
// built from the input saved and loaded back, which must come back whole.
//
// Input: byte 0 chooses the store (bit 0: preferences, else file) and the key
// length (bits 1-4); the key bytes follow, then the text.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "kzlib/KZPropertySet.h"
#include "platform/MemoryPreferencesStore.h"
#include "platform/PlatformServices.h"
#include "platform/ResourceFolder.h"

namespace
{

std::string g_folder;
MemoryPreferencesStore* g_store = nullptr;

void removeFolder()
{
    std::filesystem::remove_all(g_folder);
}

bool setUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kzfuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    g_folder = pattern + "/";
    std::atexit(removeFolder);
    ResourceFolder::set(g_folder);
    auto store = std::make_unique<MemoryPreferencesStore>();
    g_store = store.get();
    PlatformServices::setPreferences(std::move(store));
    return true;
}

std::string without(const std::string& text, char dropped)
{
    std::string out;
    for (char c : text) {
        if (c != dropped)
            out += c;
    }
    return out;
}

// Any text: nothing may crash, also when the result is saved and read again.
void parseAnything(const std::string& text, const std::string& key, bool fromPreferences)
{
    KZPropertySet set;
    if (fromPreferences) {
        g_store->write("/fuzz.kzs:", text);
        set.load("/fuzz.kzs", key);
    } else {
        g_store->remove("/fuzz.kzc:");
        std::ofstream(g_folder + "fuzz.kzc", std::ios::binary | std::ios::trunc) << text;
        set.load("/fuzz.kzc", key);
    }
    set.save("/again.kzs", key);
    KZPropertySet again("/again.kzs", key);
    again.getInt("a");
    again.getFloat("a");
    again.getBool("a");
    again.getString("a");
}

// Properties that the format can hold must come back exactly.
void roundTrip(const std::string& text, const std::string& key)
{
    std::map<std::string, std::pair<std::string, std::string>> expected;
    KZPropertySet set;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = without(text.substr(start, end - start), '\0');
        start = end + 1;
        size_t equals = line.find('=');
        std::string name = line.substr(0, equals);
        std::string rest = equals == std::string::npos ? std::string() : line.substr(equals + 1);
        size_t semicolon = rest.find(';');
        std::string value = rest.substr(0, semicolon);
        std::string comment = semicolon == std::string::npos ? std::string() : rest.substr(semicolon + 1);
        name = without(name, ';');
        if (name.empty() || name[0] == ' ')
            name = "n" + name;
        if (!comment.empty() && comment[0] == '\r')
            comment.clear();
        set.setValue(name, value);
        set.setComment(name, comment);
        expected[name] = {value, comment};
    }
    if (!set.save("/round.kzs", key))
        std::abort();
    KZPropertySet loaded("/round.kzs", key);
    for (const auto& [name, entry] : expected) {
        if (!loaded.hasProperty(name) || loaded.getString(name) != entry.first ||
            loaded.getComment(name) != entry.second)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = setUp();
    (void)ready;
    if (size < 1)
        return 0;
    bool fromPreferences = data[0] & 1;
    size_t keyLength = (data[0] >> 1) & 15;
    if (size < 1 + keyLength)
        return 0;
    std::string key(reinterpret_cast<const char*>(data + 1), keyLength);
    std::string text(reinterpret_cast<const char*>(data + 1 + keyLength), size - 1 - keyLength);
    parseAnything(text, key, fromPreferences);
    roundTrip(text, key);
    return 0;
}
