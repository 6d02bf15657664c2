#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "tools/dict/DictText.h"
#include "tools/dict/DictWordNet.h"

// Word forms: the bases of which English spelling makes a word a plural,
// verb form, comparative or superlative.
namespace Dict
{
// The bases the detachment rules of one part of speech give "word", where
// English spelling makes it a regular form of them. "listed" is the word
// list (a word in -er is a comparative only beside its superlative in -est);
// bases of one or two letters are taken only from "shortWords".
std::vector<std::string> RegularBases(const std::string& word, size_t posIndex, const PartOfSpeech& pos,
                                      const WordSet& listed, const WordSet& shortWords);
} // namespace Dict
