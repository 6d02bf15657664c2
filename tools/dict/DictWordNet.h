#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// WordNet's files as the dictionary builder reads them: per part of speech
// the index (lemma -> synsets), the list of irregular forms and the data
// lines of the synsets, with their glosses made readable.
namespace Dict
{
// The longest definition text the sense data holds.
constexpr size_t MAKEDICT_MAX_TEXT = 399;
// The most senses of one type a word record holds.
constexpr size_t MAKEDICT_MAX_SENSES = 255;

constexpr std::array<const char*, 4> POS_NAMES = {"noun", "verb", "adj", "adv"};
constexpr size_t MAKEDICT_VERBS = 1;
constexpr size_t MAKEDICT_ADJECTIVES = 2;

// One part of speech of WordNet: lemma -> synset offsets in sense order,
// inflected form -> base forms, and the data file the offsets point into.
// The hand-written definitions of this part of speech follow WordNet's own
// lines in "data", from "handWritten" on (AddHandWritten).
struct PartOfSpeech {
    std::map<std::string, std::vector<uint32_t>, std::less<>> index;
    std::map<std::string, std::vector<std::string>, std::less<>> exceptions;
    std::string data;
    size_t handWritten = 0;
    // How often WordNet's sense-tagged texts met a lemma in each of its
    // synsets, in the order of "index" (cntlist.rev); absent when never.
    std::map<std::string, std::vector<int>, std::less<>> tagCounts;
};

using WordNet = std::array<PartOfSpeech, 4>;

// WordNet senses, each by its part of speech (0 to 3) and its synset's
// offset, named for some of the synset's words; for every word where none is
// named.
using SenseList = std::map<std::pair<size_t, uint32_t>, std::set<std::string, std::less<>>>;
// Whether the list names the sense for "lemma".
bool ListsSense(const SenseList& list, size_t pos, uint32_t offset, std::string_view lemma);

// Reads index.<name>, <name>.exc and data.<name> of a WordNet folder.
bool LoadPartOfSpeech(const std::string& folder, const char* name, PartOfSpeech& pos);

// Reads the tagged counts of cntlist.rev into each part of speech (adjective
// satellites count as adjectives).
bool LoadTagCounts(const std::string& folder, WordNet& pos);
// How often the tagged texts met "lemma" in its synset number "sense" (from 0).
int TagCount(const PartOfSpeech& pos, std::string_view lemma, size_t sense);
// How often the tagged texts met "lemma" in all its synsets.
int TagTotal(const PartOfSpeech& pos, std::string_view lemma);

// The data line of a synset, from its offset to the end of the line.
std::string_view SynsetLine(const PartOfSpeech& pos, uint32_t offset);

// A synset's data line taken apart: "offset lex_filenum ss_type w_cnt
// (word lex_id)... p_cnt (symbol offset pos source/target)... | gloss".
struct Synset {
    std::string_view type;
    // The words as written, without an adjective's position marker
    // ("galore(ip)" is "galore").
    std::vector<std::string_view> forms;
    std::vector<std::pair<std::string_view, size_t>> pointers;
    std::string_view gloss;
};

bool ParseSynset(const PartOfSpeech& pos, uint32_t offset, Synset& synset);
bool HasPointer(const Synset& synset, std::string_view symbol);

// How a synset writes a word.
enum class Written { Not, Lower, Name, Other };

Written HowWritten(std::string_view form, std::string_view lemma);
// Whether a synset writes "word" in any case.
bool HoldsWord(const Synset& synset, std::string_view word);

// The gloss of a synset as WordNet writes it, examples included.
std::string_view RawGloss(const PartOfSpeech& pos, uint32_t offset);
// The definition part of a gloss: what comes before its first quoted
// example, where the cut leaves it whole.
std::string_view Definition(std::string_view gloss);
// The definition part of a synset's gloss as a player reads it.
std::string GlossAt(const PartOfSpeech& pos, uint32_t offset);
} // namespace Dict
