#include "tools/dict/DictForms.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace Dict
{
namespace
{

// WordNet's detachment rules, per part of speech: suffix and its replacement,
// with "children" and the "ied" and "ier"/"iest" of words ending in "y"
// ("schoolchildren", "readied", "stickier").
const std::vector<std::pair<std::string_view, std::string_view>>& DetachmentRules(size_t pos)
{
    static const std::array<std::vector<std::pair<std::string_view, std::string_view>>, 4> rules = {{
        {{"s", ""},
         {"ses", "s"},
         {"xes", "x"},
         {"zes", "z"},
         {"ches", "ch"},
         {"shes", "sh"},
         {"men", "man"},
         {"children", "child"},
         {"ies", "y"}},
        {{"s", ""},
         {"ies", "y"},
         {"es", "e"},
         {"es", ""},
         {"ed", "e"},
         {"ed", ""},
         {"ied", "y"},
         {"ing", "e"},
         {"ing", ""}},
        {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}, {"ier", "y"}, {"iest", "y"}},
        {},
    }};
    return rules[pos];
}

// Whether the letter at "i" is said as a vowel: a, e, i, o and u, but not
// the u of "qu" ("quit"); y after a consonant ("shy", "gym"), not before a
// vowel ("yet") or after one ("play").
bool IsVowelAt(std::string_view word, size_t i)
{
    char c = word[i];
    if (c == 'y')
        return i > 0 && !IsVowelAt(word, i - 1);
    if (c == 'u' && i > 0 && word[i - 1] == 'q')
        return false;
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// Whether a word of one syllable ends in one vowel and one consonant, which
// its regular forms in -ed, -ing, -er and -est double ("stopped", "bigger").
// W, x and y are never doubled, c becomes ck ("picnicked"), h stays single,
// and s may in American spelling ("bused", "busing").
bool DoublesLastConsonant(std::string_view word)
{
    size_t n = word.size();
    if (n < 2 || IsVowelAt(word, n - 1) || IsOneOf(word.substr(n - 1), {"c", "h", "s", "w", "x", "y"}) ||
        !IsVowelAt(word, n - 2))
        return false;
    for (size_t i = 0; i + 2 < n; ++i) {
        if (IsVowelAt(word, i))
            return false;
    }
    return true;
}

// Whether "word" may be the regular spelling of "base" with a detachment
// rule's "suffix" in place of its "ending". Undoing the letters alone would
// take "peter" for a form of "pet", "hoped" of "hop" and "tapes" of "tap";
// English spelling does not, where it writes that form otherwise:
// - -s follows no s, x, z or sh (those take -es: "kisses", "boxes"), nor a
//   verb's consonant and y ("dries", not "drys");
// - -es follows only s, x, z, ch, sh and o ("tapes" is of "tape");
// - a word of one syllable that ends in one vowel and one consonant doubles
//   it before -ed, -ing, -er and -est ("petted", "hopped", "bigger": WordNet
//   lists those among its exceptions, and the rules undo a doubled one).
bool IsRegularForm(std::string_view suffix, std::string_view ending, std::string_view base, bool doubled, bool verb)
{
    if (!ending.empty())
        return true;
    // A verb in a consonant and y takes -ies ("dries"); a noun may keep its y
    // ("the drys", "standbys").
    if (suffix == "s" && verb && base.size() >= 2 && base.back() == 'y' && !IsVowel(base[base.size() - 2]))
        return false;
    if (suffix == "s")
        return !(base.ends_with("s") || base.ends_with("x") || base.ends_with("z") || base.ends_with("sh"));
    if (suffix == "es")
        return base.ends_with("s") || base.ends_with("x") || base.ends_with("z") || base.ends_with("ch") ||
               base.ends_with("sh") || base.ends_with("o");
    return doubled || !DoublesLastConsonant(base);
}

} // namespace

bool IsNoFormOf(const NotForms& notForms, std::string_view word, std::string_view base)
{
    auto it = notForms.find(word);
    return it != notForms.end() && it->second.count(base);
}

// Only the adjectives' rules end in -er ("er", "ier").
std::vector<std::string> RegularBases(const std::string& word, size_t posIndex, const PartOfSpeech& pos,
                                      const WordSet& listed, const WordSet& shortWords)
{
    std::vector<std::string> bases;
    bool comparative = word.ends_with("er") && listed.count(word.substr(0, word.size() - 2) + "est");
    for (const auto& [suffix, ending] : DetachmentRules(posIndex)) {
        if (word.size() <= suffix.size() || !word.ends_with(suffix) || (suffix.ends_with("er") && !comparative))
            continue;
        std::string base = word.substr(0, word.size() - suffix.size());
        base += ending;
        // A doubled last consonant: "chummed" -> "chum".
        size_t n = base.size();
        bool doubled = ending.empty() && suffix != "s" && n >= 4 && base[n - 1] == base[n - 2] &&
                       !IsVowel(base[n - 1]) && !pos.index.count(base);
        if (doubled)
            base.pop_back();
        if ((base.size() >= 3 || (base.size() == 2 && shortWords.count(base))) &&
            IsRegularForm(suffix, ending, base, doubled, posIndex == MAKEDICT_VERBS))
            bases.push_back(base);
    }
    return bases;
}

std::vector<std::string> PrefixedIrregularBases(const std::string& word, const PartOfSpeech& verbs)
{
    static const std::array<std::string_view, 15> prefixes = {
        "counter", "inter", "over", "under", "out", "fore", "with", "dis", "mis", "re", "un", "up", "be", "co", "pre"};
    std::vector<std::string> bases;
    if (verbs.exceptions.count(word))
        return bases;
    for (std::string_view prefix : prefixes) {
        if (word.size() <= prefix.size() + 2 || !word.starts_with(prefix))
            continue;
        auto it = verbs.exceptions.find(word.substr(prefix.size()));
        if (it == verbs.exceptions.end())
            continue;
        for (const std::string& base : it->second) {
            std::string verb = std::string(prefix) + base;
            if (verbs.index.count(verb) && std::find(bases.begin(), bases.end(), verb) == bases.end())
                bases.push_back(verb);
        }
    }
    return bases;
}

std::vector<std::string> BasesOf(const std::string& word, size_t posIndex, const PartOfSpeech& pos,
                                 const WordSet& listed, const WordSet& shortWords, const NotForms& notForms)
{
    std::vector<std::string> bases;
    if (auto it = pos.exceptions.find(word); it != pos.exceptions.end())
        bases = it->second;
    if (posIndex == MAKEDICT_VERBS) {
        for (std::string& base : PrefixedIrregularBases(word, pos))
            bases.push_back(std::move(base));
    }
    const bool lemma = pos.index.count(word) > 0;
    for (std::string& base : RegularBases(word, posIndex, pos, listed, shortWords)) {
        if (!lemma || listed.count(base))
            bases.push_back(std::move(base));
    }
    std::erase_if(bases, [&](const std::string& base) { return IsNoFormOf(notForms, word, base); });
    return bases;
}

std::vector<std::string> PhrasalVerbs(std::string_view verb, const PartOfSpeech& verbs)
{
    static const std::array<std::string_view, 17> particles = {"about", "along", "apart",   "around",   "aside", "away",
                                                               "back",  "down",  "forth",   "in",       "off",   "on",
                                                               "out",   "over",  "through", "together", "up"};
    std::vector<std::string> phrases;
    if (verb.empty() || verbs.index.count(verb))
        return phrases;
    const std::string start = std::string(verb) + "_";
    for (auto it = verbs.index.lower_bound(start); it != verbs.index.end() && it->first.starts_with(start); ++it) {
        if (std::find(particles.begin(), particles.end(), std::string_view(it->first).substr(start.size())) !=
            particles.end())
            phrases.push_back(it->first);
    }
    return phrases;
}

} // namespace Dict
