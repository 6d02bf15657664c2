#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Plain text as the dictionary builder reads it: whole files, lines, blank-
// separated fields and lower-case words.
namespace Dict
{
// The longest word the word index holds.
constexpr size_t MAKEDICT_MAX_WORD = 63;

using WordSet = std::set<std::string, std::less<>>;

// False, with a message on stderr, when the file cannot be read.
bool ReadFile(const std::string& path, std::string& bytes);
// Lines without their line ends (LF or CR LF).
std::vector<std::string_view> Lines(std::string_view text);
// The fields of a line, split at runs of blanks.
std::vector<std::string_view> Fields(std::string_view line);
// A word of 1 to MAKEDICT_MAX_WORD letters a to z.
bool IsPlainWord(std::string_view w);
// The words of a text in lower case, in order.
std::vector<std::string_view> Words(std::string_view text);
bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words);
char Lower(char c);
// a, e, i, o, u and y.
bool IsVowel(char c);
// Whether the letters of "part" stand in "whole" in the same order.
bool IsSubsequence(std::string_view part, std::string_view whole);
// A number of a WordNet data line: decimal counts and offsets, hexadecimal
// word counts.
bool ParseNumber(std::string_view text, int base, size_t& value);
} // namespace Dict
