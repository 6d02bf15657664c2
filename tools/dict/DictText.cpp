/*
 * Text helpers for the dictionary builder: reading a whole file, splitting it into lines and
 * blank-separated fields, picking out lower-case words, and a few character tests and a number
 * parser. The views that Lines, Fields and Words return point into the text they are given, so
 * that text must outlive them.
 */
#include "tools/dict/DictText.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

namespace Dict
{

bool ReadFile(const std::string& path, std::string& bytes)
{
    // Binary mode keeps each CR byte as it is, and Lines then strips it from the line end.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "makedict: cannot read " << path << "\n";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        // A final LF ends the loop with no empty last line. Inner empty lines stay: "a\n\nb" gives
        // "a", "", "b". Empty text gives no lines.
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        // Only the space character splits fields, so a tab stays inside a field. Leading, trailing
        // or repeated blanks never produce an empty field.
        while (i < line.size() && line[i] == ' ')
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

bool IsPlainWord(std::string_view w)
{
    if (w.empty() || w.size() > MAKEDICT_MAX_WORD)
        return false;
    return std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        // Anything outside a to z splits words and is dropped: "Don't" gives "on" and "t".
        while (i < text.size() && !(text[i] >= 'a' && text[i] <= 'z'))
            ++i;
        size_t start = i;
        while (i < text.size() && text[i] >= 'a' && text[i] <= 'z')
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

char Lower(char c)
{
    // ASCII only: 32 is the distance from 'A' to 'a', and every other byte is returned unchanged.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool IsVowel(char c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

bool IsSubsequence(std::string_view part, std::string_view whole)
{
    size_t at = 0;
    // Greedy matching is enough for this: "ace" in "abcde" matches a, then c, then e, so the
    // result is true.
    for (char c : whole) {
        if (at < part.size() && part[at] == c)
            ++at;
    }
    return at == part.size();
}

bool ParseNumber(std::string_view text, int base, size_t& value)
{
    // Upper-case hex digits map to "base" and are rejected. "1f" in base 16 gives 1*16+15 = 31. On
    // failure, "value" keeps whatever it had reached so far.
    if (text.empty() || text.size() > 9)
        return false;
    value = 0;
    for (char c : text) {
        int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : base;
        if (digit >= base)
            return false;
        value = value * static_cast<size_t>(base) + static_cast<size_t>(digit);
    }
    return true;
}

} // namespace Dict
