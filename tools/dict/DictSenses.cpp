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

// Synsets of a word that count (IsRealSense): its own, then those of the
// base forms the exception list gives; when neither gives one, those of the
// base forms the detachment rules give where English spelling makes the word
// a form of them (IsRegularForm), so that inflected forms carry their
// lemma's senses ("chummed" with its doubled consonant too). An ending in
// -er also makes nouns of doers and things (setter, shutter, westerner), so
// a word in -er is taken for a comparative only when the word list also
// holds the superlative in -est of the same stem (longer and longest,
// commoner and commonest, happier and happiest), as it does for the
// adjectives compared that way.
// Rule bases of one or two letters are mostly abbreviations ("was" -> "wa")
// and are taken only from the short-word list ("ads" -> "ad").
// A hand-written pronoun ("formOfNone") is no form of another word, its own
// forms having lines of their own (he, him, his; it, its), so it takes only
// its own senses: "his" is no plural of the noun "hi"; "mine" keeps its own.
// Other hand-written words may be forms ("concerning" of "concern", the
// interjection "cheers" of "cheer") and keep their bases' senses.
std::vector<uint32_t> SynsetsOf(const std::string& word, size_t posIndex, const PartOfSpeech& pos,
                                const WordSet& listed, const WordSet& shortWords, const SenseRules& rules,
                                bool formOfNone)
{
    std::vector<uint32_t> result;
    auto addLemma = [&](std::string_view lemma) {
        auto it = pos.index.find(lemma);
        if (it == pos.index.end())
            return;
        for (uint32_t offset : it->second) {
            if (lemma == word && offset >= pos.handWritten)
                continue;
            if (std::find(result.begin(), result.end(), offset) == result.end() &&
                IsRealSense(pos, offset, lemma, rules))
                result.push_back(offset);
        }
    };
    addLemma(word);
    if (auto it = pos.exceptions.find(word); it != pos.exceptions.end() && !formOfNone) {
        for (const std::string& base : it->second)
            addLemma(base);
    }
    if (result.empty() && !formOfNone) {
        for (const std::string& base : RegularBases(word, posIndex, pos, listed, shortWords))
            addLemma(base);
    }
    if (result.size() > MAKEDICT_MAX_SENSES)
        result.resize(MAKEDICT_MAX_SENSES);
    return result;
}

// Leaves out a word's rude senses (sexual, or offensive where WordNet sets no
// mark: "come" as semen, "tart" as a prostitute) when it has any other sense
// to show, a hand-written definition included, so that the first meaning a
// player reads is an ordinary one. A word that has no other keeps them.
// Returns whether it left one out.
bool DropRudeSenses(std::array<std::vector<uint32_t>, 4>& synsets, const SenseSet& rude, bool handWritten)
{
    bool other = handWritten;
    bool dropped = false;
    for (size_t p = 0; p < synsets.size(); ++p) {
        for (uint32_t offset : synsets[p]) {
            bool listed = rude.count({p, offset}) > 0;
            other = other || !listed;
            dropped = dropped || listed;
        }
    }
    if (!other || !dropped)
        return false;
    for (size_t p = 0; p < synsets.size(); ++p)
        std::erase_if(synsets[p], [&](uint32_t offset) { return rude.count({p, offset}) > 0; });
    return true;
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
std::vector<uint32_t> AdverbSynsets(const std::string& word, const PartOfSpeech& adjectives, const WordSet& kept,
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
    std::vector<uint32_t> result;
    for (const auto& [suffix, ending] : endings) {
        if (word.size() <= suffix.size() || !word.ends_with(suffix))
            continue;
        std::string base = word.substr(0, word.size() - suffix.size());
        base += ending;
        auto it = adjectives.index.find(base);
        if (!kept.count(base) || it == adjectives.index.end())
            continue;
        for (uint32_t offset : it->second) {
            if (IsRealSense(adjectives, offset, base, rules))
                result.push_back(offset);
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
    std::map<std::string, WordSenses, std::less<>> keptSynsets;
    WordSet kept;
    WordSet dropped;
    bool listsDefined = true;
    for (const std::string& word : in.candidates) {
        WordSenses synsets;
        bool hasSenses = false;
        for (size_t p = 0; p < in.pos.size(); ++p) {
            synsets[p] =
                SynsetsOf(word, p, in.pos[p], in.candidates, in.shortWords, in.rules, in.pronouns.count(word) > 0);
            hasSenses = hasSenses || !synsets[p].empty();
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
        if (in.swear.count(word))
            synsets = {};
        else
            result.rudeDropped += DropRudeSenses(synsets, in.rude, in.defined.count(word) > 0);
        keptSynsets.emplace(word, std::move(synsets));
    }
    if (!listsDefined)
        return false;
    for (const std::string& word : dropped) {
        WordSenses synsets;
        synsets[MAKEDICT_ADJECTIVES] = AdverbSynsets(word, in.pos[MAKEDICT_ADJECTIVES], kept, in.rules);
        if (synsets[MAKEDICT_ADJECTIVES].empty() || !KeepWord(word, true, in.shortWords, in.noVowelWords, in.defined) ||
            in.swear.count(word))
            continue;
        result.rudeDropped += DropRudeSenses(synsets, in.rude, false);
        keptSynsets.emplace(word, std::move(synsets));
        ++result.adverbs;
    }
    for (auto& [word, synsets] : keptSynsets) {
        result.words.push_back(word);
        result.senses.push_back(std::move(synsets));
    }
    return true;
}

} // namespace Dict
