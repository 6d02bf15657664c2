#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "tools/dict/DictText.h"
#include "tools/dict/DictWordNet.h"

// Word forms: the bases of which English spelling makes a word a plural,
// verb form, comparative or superlative.
namespace Dict
{
// Words that are no form of a base the rules give them ("seed" is no past
// of "see"): word -> those bases.
using NotForms = std::map<std::string, WordSet, std::less<>>;
bool IsNoFormOf(const NotForms& notForms, std::string_view word, std::string_view base);

// The bases the detachment rules of one part of speech give "word", where
// English spelling makes it a regular form of them. "listed" is the word
// list (a word in -er is a comparative only beside its superlative in -est);
// bases of one or two letters are taken only from "shortWords".
std::vector<std::string> RegularBases(const std::string& word, size_t posIndex, const PartOfSpeech& pos,
                                      const WordSet& listed, const WordSet& shortWords);

// The verbs an irregular form with a prefix is a form of, by the irregular
// form of its base verb: "overate" and "overeaten" of "overeat" as "ate" and
// "eaten" of "eat". Only the verbs WordNet has, and only the usual verb
// prefixes.
std::vector<std::string> PrefixedIrregularBases(const std::string& word, const PartOfSpeech& verbs);

// Every base "word" is a form of in one part of speech: WordNet's irregular
// forms, those of a prefixed verb and the regular bases; a word WordNet
// lists in this part of speech is a form only of a base the word list holds
// too ("genus" is no plural of "genu"), and never of one "notForms" names.
std::vector<std::string> BasesOf(const std::string& word, size_t posIndex, const PartOfSpeech& pos,
                                 const WordSet& listed, const WordSet& shortWords, const NotForms& notForms);

// The phrasal verbs WordNet has for a verb it has only in a phrase: "dole"
// is "dole_out", "peter" is "peter_out"; none where it has the verb itself.
std::vector<std::string> PhrasalVerbs(std::string_view verb, const PartOfSpeech& verbs);
} // namespace Dict
