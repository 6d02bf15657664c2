#pragma once
#include <array>
#include <string>
#include <vector>

// Word types: the index into KZDictDefinition::definitions.
constexpr int DICTTYPE_NOUN = 0;
constexpr int DICTTYPE_VERB = 1;
constexpr int DICTTYPE_ADJECTIVE = 2;
constexpr int DICTTYPE_ADVERB = 3;
constexpr int DICTTYPE_PRONOUN = 4;
constexpr int DICTTYPE_PREPOSITION = 5;
constexpr int DICTTYPE_CONJUNCTION = 6;
constexpr int DICTTYPE_INTERJECTION = 7;
constexpr int DICTTYPE_COUNT = 8;

// The result of one definition lookup: the word and its definitions, one
// list per word type.
class KZDictDefinition
{
  public:
    KZDictDefinition() = default;

    // Empties the lists (last first) and the word.
    void clear();
    // Number of definitions over all types.
    size_t count() const;

    std::string word;
    std::array<std::vector<std::string>, DICTTYPE_COUNT> definitions;
};
