#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/dict/DictText.h"
#include "tools/dict/DictWordNet.h"

// The hand-kept lists of tools/gamedata/dict/ and the hand-written
// definitions, read and checked against their rules.
namespace Dict
{
// The lines of a hand-kept list into "text", each without the comment that
// "#" starts and the blanks before it; none where no list is given. False
// when it cannot be read.
bool ReadList(const std::string& path, std::string& text, std::vector<std::string_view>& lines);

// A hand-written word list: one word a line. Every entry must be a plain
// lower-case word that "fits" says belongs there.
bool LoadWordList(const std::string& path, bool (*fits)(std::string_view), const char* what, WordSet& words);
// The rules of the lists of short words, of words without a vowel, of names
// and of short forms.
bool IsShortWord(std::string_view w);
bool HasNoVowel(std::string_view w);
bool IsLongWord(std::string_view w);
bool IsAnyWord(std::string_view w);

// Every word of a list must have a synset that meets "test" (IsNameSense,
// IsClippedName); the others are reported as not being "what".
bool CheckWordNetList(const std::string& path, const WordSet& words, const WordNet& pos,
                      bool (*test)(const Synset&, std::string_view), const char* what);

// The senses left out (DropRudeSenses): "<n, v, a or r> <synset offset>
// <word>" a line.
bool LoadRudeSenses(const std::string& path, const WordNet& pos, SenseSet& senses);

// A hand-written definition: "word; type; text" a line.
struct HandDefinition {
    std::string word;
    std::string type;
    std::string text;
};

// The hand-written definitions, and their words in "words". The game reads
// a later line for a word in place of an earlier one, and so does this.
bool LoadDefinitions(const std::string& path, WordSet& words, std::vector<HandDefinition>& definitions);

// Makes each hand-written noun, verb, adjective or adverb definition a synset
// of its own after WordNet's.
void AddHandWritten(const std::vector<HandDefinition>& definitions, WordNet& pos);
} // namespace Dict
