/*
 * Reads a manifest in which each non-blank line is a data path followed by key=value tokens, and
 * offers small parsers for the values. parse splits each line with Tokenize, checks the path and
 * the keys, and appends one GenManifestEntry per line along with its line number. An entry then
 * answers lookups by key and by the last component of its path. An error names the line and stops
 * the parse at once.
 */
#include "tools/gen/GenManifest.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

std::string GenManifestEntry::get(const std::string& key, const std::string& fallback) const
{
    auto it = fields.find(key);
    return it == fields.end() ? fallback : it->second;
}

std::string GenManifestEntry::name() const
{
    // The name is the component after the final '/'. A path ending in '/' gives an empty name,
    // which parse rejects.
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool GenManifestEntry::onlyKeys(const std::vector<std::string>& allowed, std::string& unknown) const
{
    // Reports the first field, in the map's own order, whose key is not allowed.
    for (const auto& field : fields) {
        bool known = false;
        for (const std::string& key : allowed)
            known = known || key == field.first;
        if (!known) {
            unknown = field.first;
            return false;
        }
    }
    return true;
}

namespace
{

// Splits one line into tokens; false on an unterminated quote.
bool Tokenize(const std::string& line, std::vector<std::string>& tokens)
{
    // Spaces separate tokens. A '#' where a token would start ends the line, while a '#' inside a
    // token is kept.
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i >= line.size() || line[i] == '#')
            return true;
        std::string token;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            // Quotes may start anywhere in a token and are removed: a="b c"d reads as a=b cd.
            // Inside quotes a backslash takes the next character literally, and "" yields an empty
            // piece.
            if (line[i] == '"') {
                ++i;
                bool closed = false;
                while (i < line.size()) {
                    char c = line[i++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    if (c == '\\' && i < line.size())
                        c = line[i++];
                    token += c;
                }
                if (!closed)
                    return false;
            } else {
                token += line[i++];
            }
        }
        tokens.push_back(token);
    }
    return true;
}

} // namespace

namespace GenManifest
{

bool parse(const std::string& text, std::vector<GenManifestEntry>& out, std::string& error)
{
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A trailing carriage return is dropped, so CRLF files read like LF ones.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> tokens;
        if (!Tokenize(line, tokens)) {
            error = "line " + std::to_string(number) + ": unterminated quote";
            return false;
        }
        if (tokens.empty())
            continue;
        GenManifestEntry entry;
        entry.line = number;
        entry.path = tokens[0];
        // The path must come first and must contain no '=', be non-empty, not start with '/',
        // contain no "..", and not end in '/'.
        if (entry.path.find('=') != std::string::npos || entry.path.empty() || entry.path[0] == '/' ||
            entry.path.find("..") != std::string::npos || entry.name().empty()) {
            error = "line " + std::to_string(number) + ": expected a data path first, found '" + entry.path + "'";
            return false;
        }
        for (size_t i = 1; i < tokens.size(); ++i) {
            size_t eq = tokens[i].find('=');
            // Each further token needs a non-empty key before its first '='. The value may be
            // empty, and a repeated key fails.
            if (eq == std::string::npos || eq == 0) {
                error = "line " + std::to_string(number) + ": expected key=value, found '" + tokens[i] + "'";
                return false;
            }
            std::string key = tokens[i].substr(0, eq);
            if (!entry.fields.emplace(key, tokens[i].substr(eq + 1)).second) {
                error = "line " + std::to_string(number) + ": key '" + key + "' given twice";
                return false;
            }
        }
        // Entries from earlier lines stay in out even when a later line fails.
        out.push_back(std::move(entry));
    }
    return true;
}

bool parseInt(const std::string& text, int& out)
{
    if (text.empty())
        return false;
    // errno is cleared so that a range error from strtol can be seen. end must reach the end of
    // the string, so trailing characters fail, while leading spaces are skipped by strtol. Values
    // beyond ±1e9 are rejected, so the cast to int keeps them exact.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < -1000000000L || value > 1000000000L)
        return false;
    out = static_cast<int>(value);
    return true;
}

bool parseFloat(const std::string& text, float& out)
{
    if (text.empty())
        return false;
    // The same checks as parseInt but without a range limit. Anything strtof reads, such as 1e3 or
    // 0.5, is accepted.
    errno = 0;
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    if (errno != 0 || *end != '\0')
        return false;
    out = value;
    return true;
}

bool parseSize(const std::string& text, int& width, int& height)
{
    // Splits at the first 'x', as in 32x16; both sides must parse as integers.
    size_t x = text.find('x');
    return x != std::string::npos && parseInt(text.substr(0, x), width) && parseInt(text.substr(x + 1), height);
}

bool parsePair(const std::string& text, int& a, int& b)
{
    // Splits at the first comma, so "3,4" gives 3 and 4; both sides must parse as integers.
    size_t comma = text.find(',');
    return comma != std::string::npos && parseInt(text.substr(0, comma), a) && parseInt(text.substr(comma + 1), b);
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    // Every separator ends a part, so "a,,b" gives a, an empty part and b, and an empty text gives
    // one empty part.
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

} // namespace GenManifest
