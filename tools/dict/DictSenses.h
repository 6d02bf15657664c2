#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dict/DictForms.h"
#include "tools/dict/DictText.h"
#include "tools/dict/DictWordNet.h"

// The senses a word shows: which synsets count as senses of a lower-case
// word, which words the game takes, and the senses each of them keeps.
namespace Dict
{
// A later word type in common use: met this many times in the tagged texts.
constexpr int MAKEDICT_COMMON_USE = 20;
// An earlier word type is rare beside it when the later type was met this
// many times as often.
constexpr int MAKEDICT_RARE_RATIO = 20;
// The fewest tagged uses of a word type that tell it is in use where an
// earlier type has none of its own (DropUntaggedOpening).
constexpr int MAKEDICT_EVIDENCE = 3;
// A form's own use against its base's, which counts every form of the base:
// the base may be met this many times as often and still give way.
constexpr int MAKEDICT_FORM_RATIO = 12;

// What decides whether a synset counts as a sense of a word (IsRealSense):
// the nouns, among which are the usage domains of offensive words, and the
// hand-written lists of words that WordNet only writes as names and of short
// forms that are written, not said.
struct SenseRules {
    const PartOfSpeech& nouns;
    const WordSet& names;
    const WordSet& shortForms;
};

// Whether a synset gives "word" a sense the way the list of names takes it.
bool IsNameSense(const Synset& synset, std::string_view word);
// Whether "word" stands in lower case in a noun synset as the start of a
// longer name of it ("min" of "minute", "corp" of "corporation").
bool IsClippedName(const Synset& synset, std::string_view word);
// Whether a synset is a sense of the lower-case word "lemma".
bool IsRealSense(const PartOfSpeech& pos, uint32_t offset, std::string_view lemma, const SenseRules& rules);

// A word's senses, per part of speech.
using WordSenses = std::array<std::vector<uint32_t>, 4>;

// What the choice of words and their senses reads.
struct SenseInputs {
    const WordNet& pos;
    const SenseRules& rules;
    // The word list with the words of the hand-kept lists.
    const WordSet& candidates;
    const WordSet& shortWords;
    const WordSet& noVowelWords;
    // Words with a hand-written definition, and the pronouns among them.
    const WordSet& defined;
    const WordSet& pronouns;
    const WordSet& swear;
    const NotForms& notForms;
    const SenseList& rude;
    // The senses a player does not mean, left out like the rude ones.
    const SenseList& rare;
    // The everyday senses that stay although they are rare (DropRareTypes).
    const SenseList& everyday;
    // The function words among the hand-written words, each with the type
    // of its definition (0 to 7: noun to interjection).
    const std::map<std::string, int, std::less<>>& functionTypes;
};

// The words the game takes, in ascending order, with their senses.
struct KeptWords {
    std::vector<std::string> words;
    std::vector<WordSenses> senses;
    // Words that lost a rude sense, and words that lost a sense of the list
    // of rare senses.
    size_t rudeDropped = 0;
    size_t rareListed = 0;
    // Senses left out as rare beside a later type (DropRareTypes), and those
    // of an opening type without evidence (DropUntaggedOpening).
    size_t rareDropped = 0;
    size_t openingDropped = 0;
    // Adverbs in -ly kept by their adjective.
    size_t adverbs = 0;
};

// False, with a message, when a word of a hand-kept list has no definition.
bool ChooseWords(const SenseInputs& in, KeptWords& kept);
} // namespace Dict
