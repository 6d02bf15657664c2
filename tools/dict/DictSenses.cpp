#include "tools/dict/DictSenses.h"

#include <algorithm>
#include <iostream>
#include <map>

#include "tools/dict/DictForms.h"
#include "tools/dict/DictLists.h"

namespace Dict
{
namespace
{

// Whether a definition calls its synset an offensive word, after a label in
// brackets and an article: "obscene terms for ...", "vulgar slang for ...",
// "(offensive slang) offensive term for ...", "an offensive and insulting
// term for ...". A qualified label ("often derogatory term", "(sometimes
// offensive) a homeless boy") does not.
bool CallsItselfOffensive(std::string_view definition)
{
    if (definition.starts_with("(")) {
        size_t close = definition.find(')');
        definition = close == std::string_view::npos ? std::string_view() : definition.substr(close + 1);
    }
    std::vector<std::string_view> words = Words(definition);
    size_t i = 0;
    while (i < words.size() && IsOneOf(words[i], {"a", "an", "extremely"}))
        ++i;
    if (i >= words.size() || !IsOneOf(words[i], {"offensive", "obscene", "vulgar"}))
        return false;
    ++i;
    if (i + 1 < words.size() && words[i] == "and")
        i += 2;
    return i < words.size() &&
           IsOneOf(words[i], {"term", "terms", "name", "names", "word", "words", "expression", "slang"});
}

// Whether WordNet marks a synset as an offensive word: a usage-domain pointer
// (";u") to "ethnic slur" or "obscenity"; or to "disparagement" when the
// gloss calls the synset a term or name ("offensive term for a lesbian", "a
// disparaging term for an Asian person") rather than describing something
// ("the trait of being effeminate (derogatory of a man)", "(sometimes
// offensive) a homeless boy"); or a gloss that calls it an offensive word
// without a pointer ("obscene terms for female genitals").
bool IsOffensive(const Synset& synset, const PartOfSpeech& nouns)
{
    std::string_view definition = Definition(synset.gloss);
    if (CallsItselfOffensive(definition))
        return true;
    for (const auto& [symbol, target] : synset.pointers) {
        Synset domain;
        if (symbol != ";u" || !ParseSynset(nouns, static_cast<uint32_t>(target), domain) || domain.forms.empty())
            continue;
        if (domain.forms[0] == "ethnic_slur" || domain.forms[0] == "obscenity")
            return true;
        std::vector<std::string_view> words = Words(definition);
        if (domain.forms[0] == "disparagement" && std::any_of(words.begin(), words.end(), [](std::string_view w) {
                return IsOneOf(w, {"term", "terms", "name", "names"});
            }))
            return true;
    }
    return false;
}

} // namespace

// Whether a synset gives "word" a sense the way the list of names takes it:
// written with a capital first letter, as a kind of thing ("Zen", "Druid")
// rather than one person, place or event (an instance: "Quine", "Ankara").
bool IsNameSense(const Synset& synset, std::string_view word)
{
    return !HasPointer(synset, "@i") && std::any_of(synset.forms.begin(), synset.forms.end(), [word](auto form) {
        return HowWritten(form, word) == Written::Name;
    });
}

// Whether "word" stands in lower case in a noun synset as the start of a
// longer name of it ("min" of "minute", "corp" of "corporation").
bool IsClippedName(const Synset& synset, std::string_view word)
{
    if (synset.type != "n" || std::none_of(synset.forms.begin(), synset.forms.end(),
                                           [word](auto form) { return HowWritten(form, word) == Written::Lower; }))
        return false;
    return std::any_of(synset.forms.begin(), synset.forms.end(), [word](std::string_view form) {
        std::string name;
        for (char c : form) {
            if (c != '_' && c != '-')
                name.push_back(Lower(c));
        }
        return name.size() > word.size() && name.starts_with(word);
    });
}

// Whether a synset is a sense of the lower-case word "lemma" rather than of
// a name, an abbreviation or a symbol spelt the same way, or an offensive
// word. It is not when:
// - the synset writes the word with capitals ("DD", "HP", "Be", "Fe") or a
//   full stop ("Inc."); a capital first letter only is taken for a word on
//   the list of names, as a kind of thing (IsNameSense: "Zen", "Druid"),
//   never as one person or place ("Quine", "Everglades");
// - its gloss says it is an abbreviation;
// - the word is a Roman numeral of a number synset ("xx" beside "20");
// - the word is a short form inside a longer name of the synset: without
//   vowels after its first letter ("km" of "kilometer", "amt" of "amount"),
//   or a written short form of the list of short forms ("min" of "minute");
// - WordNet marks the synset as an offensive word (IsOffensive).
bool IsRealSense(const PartOfSpeech& pos, uint32_t offset, std::string_view lemma, const SenseRules& rules)
{
    Synset synset;
    if (!ParseSynset(pos, offset, synset))
        return false;
    if (synset.gloss.starts_with("abbreviation for") || synset.gloss.starts_with("an abbreviation for"))
        return false;
    bool written = false;
    bool numeral = false;
    std::vector<std::string> others;
    for (std::string_view form : synset.forms) {
        switch (HowWritten(form, lemma)) {
        case Written::Lower:
            written = true;
            continue;
        case Written::Name:
            written = written || (rules.names.count(lemma) && IsNameSense(synset, lemma));
            continue;
        case Written::Other:
            continue;
        case Written::Not:
            break;
        }
        if (std::all_of(form.begin(), form.end(), [](char c) { return c >= '0' && c <= '9'; }))
            numeral = true;
        std::string name;
        for (char c : form) {
            if (c != '_' && c != '-')
                name.push_back(Lower(c));
        }
        others.push_back(name);
    }
    if (!written)
        return false;
    if (numeral && lemma.find_first_not_of("ivxlcdm") == std::string_view::npos)
        return false;
    if (!lemma.empty() && std::none_of(lemma.begin() + 1, lemma.end(), IsVowel)) {
        for (const std::string& name : others) {
            if (name.size() > lemma.size() && name[0] == lemma[0] && !name.starts_with(lemma) &&
                IsSubsequence(lemma, name))
                return false;
        }
    }
    if (rules.shortForms.count(lemma) && IsClippedName(synset, lemma))
        return false;
    return !IsOffensive(synset, rules.nouns);
}

namespace
{

// Whether a gloss names its synset a comparative or superlative form.
bool NamesForm(std::string_view gloss)
{
    return gloss.starts_with("(comparative of") || gloss.starts_with("(superlative of");
}

// A sense found for a word: its synset, the lemma it comes from (the word
// itself or a base of which it is a form) and how often the tagged texts met
// that lemma in it.
struct FoundSense {
    uint32_t offset = 0;
    std::string_view lemma;
    int count = 0;
    // A comparative's or superlative's own sense that WordNet writes as such
    // ("best": "(superlative of 'good') having the most positive
    // qualities"), which comes first.
    bool namesForm = false;
    // Whether the word is a lemma of the synset itself, and how often the
    // tagged texts met it there.
    bool own = false;
    int ownCount = 0;
};

using FoundSenses = std::array<std::vector<FoundSense>, 4>;

// Synsets of a word that count (IsRealSense): those of the base forms the
// exception list gives and of the base forms the detachment rules give where
// English spelling makes the word a form of them (IsRegularForm), so that
// inflected forms carry their lemma's senses ("chummed" with its doubled
// consonant too), and the word's own. An ending in -er also makes nouns of
// doers and things (setter, shutter, westerner), so a word in -er is taken
// for a comparative only when the word list also holds the superlative in
// -est of the same stem (longer and longest, commoner and commonest, happier
// and happiest), as it does for the adjectives compared that way.
// Rule bases of one or two letters are mostly abbreviations ("was" -> "wa")
// and are taken only from the short-word list ("ads" -> "ad").
// A hand-written pronoun ("formOfNone") is no form of another word, its own
// forms having lines of their own (he, him, his; it, its), so it takes only
// its own senses: "his" is no plural of the noun "hi"; "mine" keeps its own.
// Other hand-written words may be forms ("concerning" of "concern", the
// interjection "cheers" of "cheer") and keep their bases' senses.
// The senses stand in the order of their tagged counts, most met first, so
// that a form's own rare entry does not hide its base ("eyes" is the organ
// of sight before it is an opinion); at equal counts the base's senses come
// first and each lemma's keep WordNet's order. A comparative's own sense that
// names it as such comes before all ("best", "worse").
std::vector<FoundSense> SynsetsOf(const std::string& word, size_t posIndex, const SenseInputs& in, bool formOfNone)
{
    const PartOfSpeech& pos = in.pos[posIndex];
    const WordSet& listed = in.candidates;
    std::vector<FoundSense> result;
    auto addLemma = [&](std::string_view lemma) {
        auto it = pos.index.find(lemma);
        if (it == pos.index.end())
            return;
        for (size_t i = 0; i < it->second.size(); ++i) {
            uint32_t offset = it->second[i];
            if (lemma == word && offset >= pos.handWritten)
                continue;
            int count = TagCount(pos, it->first, i);
            auto same = std::find_if(result.begin(), result.end(), [&](const auto& s) { return s.offset == offset; });
            if (same == result.end() && IsRealSense(pos, offset, lemma, in.rules)) {
                result.push_back({offset, it->first, count, lemma == word && NamesForm(RawGloss(pos, offset))});
                same = result.end() - 1;
            } else if (same != result.end()) {
                same->count = std::max(same->count, count);
            }
            if (same != result.end() && lemma == word) {
                same->own = true;
                same->ownCount = count;
            }
        }
    };
    std::vector<std::string> bases;
    if (!formOfNone)
        bases = BasesOf(word, posIndex, pos, listed, in.shortWords, in.notForms);
    for (const std::string& base : bases)
        addLemma(base);
    addLemma(word);
    // A verb that WordNet has only in a phrase: "doled" and "dole" show
    // "dole out".
    if (posIndex == MAKEDICT_VERBS && !formOfNone) {
        bases.push_back(word);
        for (const std::string& base : bases) {
            for (const std::string& phrase : PhrasalVerbs(base, pos))
                addLemma(phrase);
        }
    }
    // A plural that WordNet has as a noun of its own is weighed on its own
    // count, MAKEDICT_FORM_RATIO times over, against its base's, which counts
    // every form of the base: "glasses" are spectacles and "masses" the
    // common people, while "eyes" stay the organ of sight.
    const bool plural = posIndex == 0 && !bases.empty();
    auto weight = [&](const FoundSense& s) {
        return plural && s.own && s.ownCount >= MAKEDICT_EVIDENCE ? std::max(s.count, s.ownCount * MAKEDICT_FORM_RATIO)
                                                                  : s.count;
    };
    std::stable_sort(result.begin(), result.end(), [&](const auto& a, const auto& b) {
        return a.namesForm != b.namesForm ? a.namesForm : weight(a) > weight(b);
    });
    if (result.size() > MAKEDICT_MAX_SENSES)
        result.resize(MAKEDICT_MAX_SENSES);
    return result;
}

// Leaves out the senses of a list (rude ones: sexual, or offensive where
// WordNet sets no mark, "come" as semen, "tart" as a prostitute; rare ones a
// player does not mean), each for the words the list names it for, when the
// word has any other sense to show, a hand-written definition included, so
// that the first meaning a player reads is an ordinary one. A word that has
// no other keeps them. Returns whether it left one out.
bool DropListedSenses(FoundSenses& senses, const SenseList& list, bool handWritten)
{
    bool other = handWritten;
    bool dropped = false;
    for (size_t p = 0; p < senses.size(); ++p) {
        for (const FoundSense& s : senses[p]) {
            bool listed = ListsSense(list, p, s.offset, s.lemma);
            other = other || !listed;
            dropped = dropped || listed;
        }
    }
    if (!other || !dropped)
        return false;
    for (size_t p = 0; p < senses.size(); ++p)
        std::erase_if(senses[p], [&](const FoundSense& s) { return ListsSense(list, p, s.offset, s.lemma); });
    return true;
}

// How often the tagged texts met each word type of a word's senses: all of
// them, or with "own" only where the word itself is the synset's lemma.
std::array<int, 4> UseByType(const FoundSenses& senses, bool own)
{
    std::array<int, 4> use{};
    for (size_t p = 0; p < senses.size(); ++p) {
        for (const FoundSense& s : senses[p])
            use[p] += own ? (s.own ? s.ownCount : 0) : s.count;
    }
    return use;
}

// The type a play opens with, when the tagged texts give no evidence for it
// beside a later type they met (MAKEDICT_EVIDENCE times or more), is left
// out so that the later one opens: a type they never met ("unseen" as the
// spiritual world, before the adjective met 5 times), or one a form has
// only from its base while the word itself is a lemma of the later type
// met at least a MAKEDICT_FORM_RATIO-th as often as the base's type ("willing"
// has the verb of "will", met 10 times, and is an adjective met 23 times;
// "said" keeps "say", met 2,167 times). Only the opening type goes, so the
// word book keeps a type that a play does not open with. Returns how many
// senses it left out.
size_t DropUntaggedOpening(FoundSenses& senses, std::string_view word, const SenseList& everyday)
{
    const std::array<int, 4> use = UseByType(senses, false);
    const std::array<int, 4> own = UseByType(senses, true);
    size_t dropped = 0;
    for (size_t p = 0; p + 1 < senses.size(); ++p) {
        if (senses[p].empty())
            continue;
        bool ownSenses = std::any_of(senses[p].begin(), senses[p].end(), [](const FoundSense& s) { return s.own; });
        bool weaker = false;
        for (size_t q = p + 1; q < senses.size(); ++q) {
            if (senses[q].empty())
                continue;
            weaker = weaker || (use[p] == 0 && use[q] >= MAKEDICT_EVIDENCE) ||
                     (!ownSenses && own[q] >= MAKEDICT_EVIDENCE && own[q] * MAKEDICT_FORM_RATIO >= use[p]);
        }
        if (!weaker || (p == 0 && word.ends_with("ing") && ownSenses))
            return dropped;
        size_t before = senses[p].size();
        std::erase_if(senses[p], [&](const FoundSense& s) { return !ListsSense(everyday, p, s.offset, s.lemma); });
        dropped += before - senses[p].size();
        if (!senses[p].empty())
            return dropped;
    }
    return dropped;
}

// The word types come in a fixed order, noun first, and a play shows the
// first sense of the first type that has one; so a word type that the tagged
// texts met MAKEDICT_RARE_RATIO times less often than a later type in common
// use, met MAKEDICT_COMMON_USE times or more, is left out ("have" as a rich
// person, "see" as a bishop's seat, "small" as the small of the back, "are"
// as a unit of area, "found" as food and lodging). So is
// a sense of a function word's own WordNet entry that the texts never met,
// where its hand-written type comes later ("at" as a monetary unit, "thus"
// as a resin, "may" as a shrub); the senses it has as a form of another word
// stay ("shucks", to remove the husks). An -ing noun of the word's own names
// the act or its result and stays ("walking", "saying", "being"), as do the
// everyday senses of the kept list ("treat" as something choice to eat).
// Returns how many it left out.
size_t DropRareTypes(FoundSenses& senses, std::string_view word, int functionType, const SenseList& everyday)
{
    const std::array<int, 4> use = UseByType(senses, false);
    size_t dropped = 0;
    for (size_t p = 0; p < senses.size(); ++p) {
        int later =
            p + 1 < use.size() ? *std::max_element(use.begin() + static_cast<std::ptrdiff_t>(p) + 1, use.end()) : 0;
        bool function = functionType > static_cast<int>(p);
        dropped += std::erase_if(senses[p], [&](const FoundSense& s) {
            if (p == 0 && s.lemma == word && word.ends_with("ing"))
                return false;
            bool rare = (later >= MAKEDICT_COMMON_USE && use[p] * MAKEDICT_RARE_RATIO < later) ||
                        (function && s.count == 0 && s.lemma == word);
            return rare && !ListsSense(everyday, p, s.offset, s.lemma);
        });
    }
    return dropped;
}

// Whether the game takes a word: words of one or two letters only from the
// short-word list; words with a hand-written definition; words without a
// vowel only from the no-vowel list; any other word when WordNet gives it a
// real sense (IsRealSense, SynsetsOf), itself or as an inflected form. Words
// in -ly without one may still come in as adverbs (AdverbSynsets).
bool KeepWord(const std::string& word, bool hasSenses, const WordSet& shortWords, const WordSet& noVowelWords,
              const WordSet& defined)
{
    if (word.size() <= 2)
        return shortWords.count(word) > 0;
    if (defined.count(word))
        return true;
    if (HasNoVowel(word))
        return noVowelWords.count(word) > 0;
    return hasSenses;
}

// The adjective a word in -ly is the regular adverb of, tried from the most
// particular ending on: basic -> basically, happy -> happily, full -> fully,
// true -> truly, gentle -> gently, then bizarre -> bizarrely. The adjective
// must be a kept word with an adjective sense of its own (IsRealSense), so
// that an abbreviation or a word of another kind brings nothing back; the
// adverb carries those senses, as an inflected form carries its lemma's.
std::vector<FoundSense> AdverbSynsets(const std::string& word, const PartOfSpeech& adjectives, const WordSet& kept,
                                      const SenseRules& rules)
{
    static const std::array<std::pair<std::string_view, std::string_view>, 6> endings = {{
        {"ically", "ic"},
        {"ily", "y"},
        {"lly", "ll"},
        {"uly", "ue"},
        {"ly", "le"},
        {"ly", ""},
    }};
    std::vector<FoundSense> result;
    for (const auto& [suffix, ending] : endings) {
        if (word.size() <= suffix.size() || !word.ends_with(suffix))
            continue;
        std::string base = word.substr(0, word.size() - suffix.size());
        base += ending;
        auto it = adjectives.index.find(base);
        if (!kept.count(base) || it == adjectives.index.end())
            continue;
        for (size_t i = 0; i < it->second.size(); ++i) {
            if (IsRealSense(adjectives, it->second[i], base, rules))
                result.push_back({it->second[i], it->first, TagCount(adjectives, it->first, i)});
        }
        if (!result.empty())
            break;
    }
    if (result.size() > MAKEDICT_MAX_SENSES)
        result.resize(MAKEDICT_MAX_SENSES);
    return result;
}

} // namespace

// First the words the game takes on their own; then the adverbs in -ly that
// WordNet lacks, which need their adjective kept.
bool ChooseWords(const SenseInputs& in, KeptWords& result)
{
    auto offsetsOf = [](const FoundSenses& senses) {
        WordSenses offsets;
        for (size_t p = 0; p < senses.size(); ++p) {
            for (const FoundSense& s : senses[p])
                offsets[p].push_back(s.offset);
        }
        return offsets;
    };
    std::map<std::string, WordSenses, std::less<>> keptSynsets;
    WordSet kept;
    WordSet dropped;
    bool listsDefined = true;
    for (const std::string& word : in.candidates) {
        FoundSenses senses;
        bool hasSenses = false;
        for (size_t p = 0; p < in.pos.size(); ++p) {
            senses[p] = SynsetsOf(word, p, in, in.pronouns.count(word) > 0);
            hasSenses = hasSenses || !senses[p].empty();
        }
        if (!KeepWord(word, hasSenses, in.shortWords, in.noVowelWords, in.defined)) {
            dropped.insert(word);
            continue;
        }
        if (!hasSenses && !in.defined.count(word)) {
            // Only a listed word gets here; the game shows a definition for each.
            std::cerr << "makedict: the listed word \"" << word << "\" has no definition\n";
            listsDefined = false;
        }
        kept.insert(word);
        if (in.swear.count(word)) {
            senses = {};
        } else {
            result.rudeDropped += DropListedSenses(senses, in.rude, in.defined.count(word) > 0);
            result.rareListed += DropListedSenses(senses, in.rare, in.defined.count(word) > 0);
            auto function = in.functionTypes.find(word);
            result.rareDropped +=
                DropRareTypes(senses, word, function == in.functionTypes.end() ? -1 : function->second, in.everyday);
            result.openingDropped += DropUntaggedOpening(senses, word, in.everyday);
        }
        keptSynsets.emplace(word, offsetsOf(senses));
    }
    if (!listsDefined)
        return false;
    for (const std::string& word : dropped) {
        FoundSenses senses;
        senses[MAKEDICT_ADJECTIVES] = AdverbSynsets(word, in.pos[MAKEDICT_ADJECTIVES], kept, in.rules);
        if (senses[MAKEDICT_ADJECTIVES].empty() || !KeepWord(word, true, in.shortWords, in.noVowelWords, in.defined) ||
            in.swear.count(word))
            continue;
        result.rudeDropped += DropListedSenses(senses, in.rude, false);
        result.rareListed += DropListedSenses(senses, in.rare, false);
        keptSynsets.emplace(word, offsetsOf(senses));
        ++result.adverbs;
    }
    for (auto& [word, synsets] : keptSynsets) {
        result.words.push_back(word);
        result.senses.push_back(std::move(synsets));
    }
    return true;
}

} // namespace Dict
