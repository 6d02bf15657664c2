#include "tools/dict/DictKeywords.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "tools/dict/DictSwear.h"

namespace Dict
{

namespace
{

// Endings that make a word of a stem, and forms of a word ("dangerously" is
// "danger", "ous" and "ly").
constexpr std::array<std::string_view, 52> ENDINGS = {
    "s",     "es",   "e",    "y",    "ed",   "d",    "ing",  "er",   "ers",   "est", "or",  "ist", "ism",
    "ment",  "ness", "ship", "hood", "dom",  "ance", "ence", "ancy", "ency",  "ant", "ent", "ion", "ation",
    "ition", "al",   "ial",  "ian",  "ic",   "ical", "ity",  "ive",  "ative", "ize", "ise", "ous", "ious",
    "ful",   "less", "ly",   "ish",  "like", "ward", "able", "ible", "ry",    "ery", "age", "ure", "ee"};

// Whether "rest" is made of endings only.
bool IsEndings(std::string_view rest)
{
    if (rest.empty())
        return true;
    return std::any_of(ENDINGS.begin(), ENDINGS.end(), [&](std::string_view ending) {
        return rest.starts_with(ending) && IsEndings(rest.substr(ending.size()));
    });
}

// A stem of a keyword, and whether it came from a final y ("happy" is
// "happ", which takes "iness").
struct Stem {
    std::string letters;
    bool fromY = false;
};

// The stems of a keyword: itself, without a final e or y, and without one
// ending; four letters at least.
std::vector<Stem> Stems(std::string_view keyword)
{
    std::vector<Stem> stems = {{std::string(keyword)}};
    for (std::string_view ending : ENDINGS) {
        if (keyword.size() >= ending.size() + 4 && keyword.ends_with(ending))
            stems.push_back({std::string(keyword.substr(0, keyword.size() - ending.size())), ending == "y"});
    }
    return stems;
}

// Whether "word" is "stem" with endings, after a doubled last consonant
// ("shopping") or the i of a final y ("happiness").
bool IsBuiltOn(std::string_view word, const Stem& stem)
{
    // A final e goes before an ending that starts with a vowel ("rating"),
    // a final y becomes i ("cities").
    std::string_view letters = stem.letters;
    if (letters.size() > 1 && (letters.back() == 'e' || letters.back() == 'y')) {
        std::string_view shorter = letters.substr(0, letters.size() - 1);
        std::string_view rest = word.starts_with(shorter) ? word.substr(shorter.size()) : std::string_view();
        if (letters.back() == 'e' && !rest.empty() && IsVowel(rest[0]) && rest[0] != 'y' && IsEndings(rest))
            return true;
        if (letters.back() == 'y' && rest.starts_with("i") && IsEndings(rest.substr(1)))
            return true;
    }
    if (!word.starts_with(stem.letters))
        return false;
    std::string_view rest = word.substr(stem.letters.size());
    if (IsEndings(rest))
        return true;
    if (!rest.empty() && rest[0] == stem.letters.back() && !IsVowel(rest[0]) && IsEndings(rest.substr(1)))
        return true;
    return stem.fromY && rest.starts_with("i") && IsEndings(rest.substr(1));
}

} // namespace

bool GivesAway(std::string_view clue, std::string_view keyword, const std::vector<std::string>& words)
{
    std::string lower(clue);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    const std::vector<Stem> stems = Stems(keyword);
    for (std::string_view word : Words(lower)) {
        // A form or derived word of the keyword ("marching", "dangerous",
        // "hungry" of "hunger"), or a compound of it ("fireplace").
        if (std::any_of(stems.begin(), stems.end(), [&](const Stem& stem) { return IsBuiltOn(word, stem); }))
            return true;
        if (word.size() >= keyword.size() + 3 && word.starts_with(keyword) &&
            std::binary_search(words.begin(), words.end(), word.substr(keyword.size())))
            return true;
        // The keyword is built on the clue word: "prison" in the clues of
        // "prisoner", "stair" in those of "stairs".
        if (word.size() >= 4 && keyword.starts_with(word) && IsEndings(keyword.substr(word.size())))
            return true;
    }
    return false;
}

std::vector<std::string> ChooseKeywords(const KeywordInputs& in, KeywordCounts& result)
{
    // A keyword needs a sense of its own in lower case, not one of a name.
    const WordSet noNames;
    const SenseRules lowerCase{in.rules.nouns, noNames, in.rules.shortForms};
    std::vector<std::string> keywords;
    const std::vector<std::string>& words = in.kept.words;
    for (const auto& [lemma, nounCounts] : in.pos[0].tagCounts) {
        int asNoun = std::accumulate(nounCounts.begin(), nounCounts.end(), 0);
        int asOther = 0;
        for (size_t p = 1; p < in.pos.size(); ++p)
            asOther += TagTotal(in.pos[p], lemma);
        if (!IsPlainWord(lemma) || asNoun < MAKEDICT_KEYWORD_MIN_COUNT || asNoun <= asOther)
            continue;
        if (lemma.size() < MAKEDICT_KEYWORD_MIN || lemma.size() > MAKEDICT_KEYWORD_MAX)
            continue;
        if (ContainsSwearWord(lemma, in.swear))
            continue;
        auto noun = in.rules.nouns.index.find(lemma);
        if (noun == in.rules.nouns.index.end() ||
            std::none_of(noun->second.begin(), noun->second.end(),
                         [&](uint32_t offset) { return IsRealSense(in.rules.nouns, offset, lemma, lowerCase); }))
            continue;
        auto word = std::lower_bound(words.begin(), words.end(), lemma);
        if (word == words.end() || *word != lemma)
            continue;
        if (in.unfit.count(lemma)) {
            ++result.unfit;
            continue;
        }
        // Every clue the puzzle can show: the word's senses, then its
        // hand-written definition.
        std::vector<std::string> clues;
        const WordSenses& senses = in.kept.senses[static_cast<size_t>(word - words.begin())];
        for (size_t p = 0; p < senses.size(); ++p) {
            for (uint32_t offset : senses[p])
                clues.push_back(GlossAt(in.pos[p], offset));
        }
        if (auto hand = in.handWritten.find(lemma); hand != in.handWritten.end())
            clues.push_back(hand->second);
        if (std::any_of(clues.begin(), clues.end(),
                        [&](const std::string& clue) { return GivesAway(clue, lemma, words); })) {
            ++result.givenAway;
            continue;
        }
        keywords.push_back(lemma);
    }
    return keywords;
}

} // namespace Dict
