#pragma once
#include <map>
#include <string>
#include <vector>

// One line of a generator manifest: a data path (relative to data/, without
// extension) followed by key=value fields. Values with blanks are quoted
// ("..." with \" and \\ as escapes); '#' starts a comment outside quotes.
struct GenManifestEntry {
    std::string path;
    int line = 0;
    std::map<std::string, std::string> fields;

    bool has(const std::string& key) const { return fields.count(key) != 0; }
    std::string get(const std::string& key, const std::string& fallback = "") const;
    // The resource name: the last part of the path.
    std::string name() const;
    // False with the first key that is not in the list.
    bool onlyKeys(const std::vector<std::string>& allowed, std::string& unknown) const;
};

namespace GenManifest
{
// False with "line N: ..." in error on the first malformed line.
bool parse(const std::string& text, std::vector<GenManifestEntry>& out, std::string& error);

// Value helpers; each gives false for text that is not wholly of its form.
bool parseInt(const std::string& text, int& out);
bool parseFloat(const std::string& text, float& out);
// "64x32"
bool parseSize(const std::string& text, int& width, int& height);
// "3,-2"
bool parsePair(const std::string& text, int& a, int& b);
// "a,b,c" or "a|b|c" by the separator given.
std::vector<std::string> split(const std::string& text, char separator);
} // namespace GenManifest
