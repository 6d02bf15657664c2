#pragma once
#include <string>
#include <vector>

#include "tools/dict/DictSenses.h"
#include "tools/dict/DictText.h"

// The keywords of the keyword puzzle.
namespace Dict
{
constexpr size_t MAKEDICT_KEYWORD_MIN = 4;
constexpr size_t MAKEDICT_KEYWORD_MAX = 11;
// Tagged occurrences in the sense-tagged corpus that make a noun "common".
constexpr int MAKEDICT_KEYWORD_MIN_COUNT = 10;

// Nouns of 4 to 11 letters that the sense-tagged corpus mostly meets as nouns
// and at least MAKEDICT_KEYWORD_MIN_COUNT times, with a real noun sense and
// no swear word anywhere inside them.
std::vector<std::string> ChooseKeywords(const std::string& wordnet, const std::vector<std::string>& words,
                                        const SenseRules& rules, const WordSet& swear);
} // namespace Dict
