#pragma once
#include <map>
#include <string>

#include "tools/dict/DictSenses.h"
#include "tools/dict/DictText.h"
#include "tools/dict/DictWordNet.h"

// The swear list: the hand-kept swear words and the forms of them that carry
// their rude sense.
namespace Dict
{
// A line of the swear list is read with at most 50 characters, CR LF included.
constexpr size_t MAKEDICT_MAX_SWEAR_WORD = 48;

// The hand-kept swear words, each with a bit for every part of speech whose
// senses of it are rude.
using SwearList = std::map<std::string, unsigned, std::less<>>;
constexpr unsigned MAKEDICT_EVERY_PART = 0xF;

// The hand-kept swear list: "word" a line for a word that is rude in every
// sense, "word noun" (or more parts of speech) for one whose rude sense is of
// those only ("prick noun": to prick is to pierce).
bool LoadSwearList(const std::string& path, SwearList& words);
// A part of speech named for a swear word must be one WordNet gives it.
bool CheckSwearParts(const std::string& path, const SwearList& listed, const WordNet& pos);
// The swear list: the hand-kept swear words, and every form of one of them
// among "words" that carries its rude sense.
WordSet SwearWords(const SwearList& listed, const WordSet& words, const WordNet& pos, const WordSet& shortWords,
                   const NotForms& notForms, const SenseRules& rules, const SenseList& rude);
// "/res/swearlist.dat": one word a line, each line ended by CR LF, which the
// game drops.
std::string SwearListText(const WordSet& swear);
// Whether a swear word stands anywhere inside "word".
bool ContainsSwearWord(std::string_view word, const WordSet& swear);
} // namespace Dict
