#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dict/DictForms.h"
#include "tools/dict/DictText.h"
#include "tools/dict/DictWordNet.h"

// The hand-kept lists of tools/gamedata/dict/ and the hand-written
// definitions, read and checked against their rules.
namespace Dict
{
// Calls "entry" with each line of a hand-kept list that holds more than a
// comment, without the comment that "#" starts and the blanks before it, and
// with its number from 1; false when the list cannot be read or an entry is
// refused (every entry is tried, so that all faults are reported). No list
// given is an empty one.
bool ForEachEntry(const std::string& path, const std::function<bool(size_t, std::string_view)>& entry);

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

// A list of WordNet senses (the senses left out, the everyday senses kept):
// "<n, v, a or r> <synset offset> <first word> [<word>...]" a line. With no
// more words the line names the sense for every word of the synset; the
// words after the first name it for those only.
bool LoadSenseList(const std::string& path, const WordNet& pos, SenseList& senses);

// The list of words that are no form of a base the rules give them: "<word>
// <base>" a line. The base must be one that BasesOf gives the word (among
// "listed", the word list), so that a slip cannot name another.
bool LoadNotForms(const std::string& path, const WordNet& pos, const WordSet& listed, const WordSet& shortWords,
                  NotForms& notForms);

// A hand-written definition: "word; type; text" a line.
struct HandDefinition {
    std::string word;
    std::string type;
    std::string text;
};

// The hand-written definitions, and their words in "words". The game reads
// a later line for a word in place of an earlier one, and so does this.
bool LoadDefinitions(const std::string& path, WordSet& words, std::vector<HandDefinition>& definitions);

// The type of a hand-written definition (0 to 7: noun to interjection) where
// it is that of a function word, which the word is mostly used as: a
// pronoun, preposition, conjunction or interjection, a modal verb or a
// question adverb; -1 for any other.
int FunctionType(const HandDefinition& d);

// Makes each hand-written noun, verb, adjective or adverb definition a synset
// of its own after WordNet's.
void AddHandWritten(const std::vector<HandDefinition>& definitions, WordNet& pos);
} // namespace Dict
