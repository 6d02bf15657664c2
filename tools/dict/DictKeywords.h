#pragma once
#include <map>
#include <string>
#include <string_view>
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

// What the choice of keywords reads.
struct KeywordInputs {
    const KeptWords& kept;
    const WordNet& pos;
    const SenseRules& rules;
    const WordSet& swear;
    // The hand-written definition of a word, which the puzzle shows as a
    // clue too.
    const std::map<std::string, std::string, std::less<>>& handWritten;
    // The hand-kept list of words that are never keywords.
    const WordSet& unfit;
};

// Keywords left out, for the builder's summary.
struct KeywordCounts {
    size_t givenAway = 0;
    size_t unfit = 0;
};

// Nouns of 4 to 11 letters that the sense-tagged corpus mostly meets as nouns
// and at least MAKEDICT_KEYWORD_MIN_COUNT times, with a real noun sense and
// no swear word anywhere inside them, whose clues do not give them away and
// that are not on the hand-kept list of words unfit for the puzzle.
std::vector<std::string> ChooseKeywords(const KeywordInputs& in, KeywordCounts& counts);

// Whether a clue gives a keyword away: it holds the keyword, a form of it
// (-s, -es, -ed, -ing, -er, with the spelling changes they bring), a word
// built on its stem ("marching" for "march", "dangerous" for "danger"), the
// word it is built on itself ("prison" for "prisoner") or a compound of it
// with another of "words", sorted ("fireplace" for "fire").
bool GivesAway(std::string_view clue, std::string_view keyword, const std::vector<std::string>& words);
} // namespace Dict
