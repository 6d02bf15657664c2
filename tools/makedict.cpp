// Builds the game's dictionary files from a plain word list (one word a line)
// and the WordNet database, keeping only the words a word-game player takes
// (KeepWord below):
//   <out>/dic/si.kzi  sense index      <out>/dic/wi.kzi  word index
//   <out>/dic/sd.kzd  sense data       <out>/dic/wd.kzd  word data
//   <out>/res/keywords.dat  keyword-puzzle words
//   <out>/res/swearlist.dat  swear words, from the hand-kept list and its forms
// The same inputs always give the same bytes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

constexpr size_t MAKEDICT_MAX_WORD = 63;
constexpr size_t MAKEDICT_MAX_TEXT = 399;
constexpr size_t MAKEDICT_MAX_SENSES = 255;
// A line of the swear list is read with at most 50 characters, CR LF included.
constexpr size_t MAKEDICT_MAX_SWEAR_WORD = 48;
constexpr size_t MAKEDICT_KEYWORD_MIN = 4;
constexpr size_t MAKEDICT_KEYWORD_MAX = 11;
// Tagged occurrences in the sense-tagged corpus that make a noun "common".
constexpr int MAKEDICT_KEYWORD_MIN_COUNT = 10;

constexpr std::array<const char*, 4> POS_NAMES = {"noun", "verb", "adj", "adv"};
constexpr size_t MAKEDICT_ADJECTIVES = 2;

struct Options {
    std::string words = "/usr/share/dict/american-english";
    std::string wordnet = "/usr/share/wordnet";
    std::string swearList;
    std::string definitions;
    std::string shortWords;
    std::string noVowelWords;
    std::string names;
    std::string shortForms;
    std::string rudeSenses;
    std::string out;
};

bool ReadFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "makedict: cannot read " << path << "\n";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

bool IsPlainWord(std::string_view w)
{
    if (w.empty() || w.size() > MAKEDICT_MAX_WORD)
        return false;
    return std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// One part of speech of WordNet: lemma -> synset offsets in sense order,
// inflected form -> base forms, and the data file the offsets point into.
// The hand-written definitions of this part of speech follow WordNet's own
// lines in "data", from "handWritten" on (AddHandWritten).
struct PartOfSpeech {
    std::map<std::string, std::vector<uint32_t>, std::less<>> index;
    std::map<std::string, std::vector<std::string>, std::less<>> exceptions;
    std::string data;
    size_t handWritten = 0;
};

bool LoadPartOfSpeech(const std::string& folder, const char* name, PartOfSpeech& pos)
{
    std::string text;
    if (!ReadFile(folder + "/index." + name, text))
        return false;
    for (std::string_view line : Lines(text)) {
        if (line.empty() || line[0] == ' ')
            continue;
        std::vector<std::string_view> f = Fields(line);
        // lemma pos synset_cnt p_cnt [ptr...] sense_cnt tagsense_cnt offsets...
        if (f.size() < 4)
            continue;
        size_t synsets = std::stoul(std::string(f[2]));
        size_t pointers = std::stoul(std::string(f[3]));
        size_t first = 4 + pointers + 2;
        if (f.size() < first + synsets)
            continue;
        std::vector<uint32_t>& offsets = pos.index[std::string(f[0])];
        for (size_t i = 0; i < synsets; ++i)
            offsets.push_back(static_cast<uint32_t>(std::stoul(std::string(f[first + i]))));
    }
    if (!ReadFile(folder + "/" + name + ".exc", text))
        return false;
    for (std::string_view line : Lines(text)) {
        std::vector<std::string_view> f = Fields(line);
        if (f.size() < 2)
            continue;
        std::vector<std::string>& bases = pos.exceptions[std::string(f[0])];
        for (size_t i = 1; i < f.size(); ++i)
            bases.emplace_back(f[i]);
    }
    if (!ReadFile(folder + "/data." + name, pos.data))
        return false;
    pos.handWritten = pos.data.size();
    return true;
}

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

// The data line of a synset, from its offset to the end of the line.
std::string_view SynsetLine(const PartOfSpeech& pos, uint32_t offset)
{
    if (offset >= pos.data.size())
        return {};
    size_t end = pos.data.find('\n', offset);
    if (end == std::string::npos)
        end = pos.data.size();
    return std::string_view(pos.data.data() + offset, end - offset);
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool IsVowel(char c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

bool IsSubsequence(std::string_view part, std::string_view whole)
{
    size_t at = 0;
    for (char c : whole) {
        if (at < part.size() && part[at] == c)
            ++at;
    }
    return at == part.size();
}

using WordSet = std::set<std::string, std::less<>>;

// What decides whether a synset counts as a sense of a word (IsRealSense):
// the nouns, among which are the usage domains of offensive words, and the
// hand-written lists of words that WordNet only writes as names and of short
// forms that are written, not said.
struct SenseRules {
    const PartOfSpeech& nouns;
    const WordSet& names;
    const WordSet& shortForms;
};

// A number of a WordNet data line: decimal counts and offsets, hexadecimal
// word counts.
bool ParseNumber(std::string_view text, int base, size_t& value)
{
    if (text.empty() || text.size() > 9)
        return false;
    value = 0;
    for (char c : text) {
        int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : base;
        if (digit >= base)
            return false;
        value = value * static_cast<size_t>(base) + static_cast<size_t>(digit);
    }
    return true;
}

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

bool ParseSynset(const PartOfSpeech& pos, uint32_t offset, Synset& synset)
{
    std::string_view line = SynsetLine(pos, offset);
    size_t bar = line.find(" | ");
    if (bar == std::string_view::npos)
        return false;
    synset.gloss = line.substr(bar + 3);
    std::vector<std::string_view> f = Fields(line.substr(0, bar));
    size_t count = 0;
    if (f.size() < 4 || !ParseNumber(f[3], 16, count) || f.size() < 5 + 2 * count)
        return false;
    synset.type = f[2];
    synset.forms.clear();
    for (size_t i = 0; i < count; ++i) {
        std::string_view form = f[4 + 2 * i];
        synset.forms.push_back(form.substr(0, form.find('(')));
    }
    size_t at = 4 + 2 * count;
    size_t pointers = 0;
    if (!ParseNumber(f[at], 10, pointers) || f.size() < at + 1 + 4 * pointers)
        return false;
    synset.pointers.clear();
    for (size_t i = 0; i < pointers; ++i) {
        size_t target = 0;
        std::string_view targetType = f[at + 3 + 4 * i];
        // Only noun targets are looked at (usage domains); others keep 0.
        if (targetType == "n" && !ParseNumber(f[at + 2 + 4 * i], 10, target))
            return false;
        synset.pointers.emplace_back(f[at + 1 + 4 * i], target);
    }
    return true;
}

bool HasPointer(const Synset& synset, std::string_view symbol)
{
    return std::any_of(synset.pointers.begin(), synset.pointers.end(),
                       [symbol](const auto& p) { return p.first == symbol; });
}

// The definition part of a gloss, without its examples, which follow a
// semicolon with or without a blank ("responsive;\"an alert mind\"").
std::string_view Definition(std::string_view gloss)
{
    size_t example = std::min(gloss.find("; \""), gloss.find(";\""));
    if (example != std::string_view::npos)
        gloss = gloss.substr(0, example);
    while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == ';' || gloss.back() == '\r'))
        gloss.remove_suffix(1);
    while (!gloss.empty() && gloss.front() == ' ')
        gloss.remove_prefix(1);
    return gloss;
}

// The words of a text in lower case, in order.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !(text[i] >= 'a' && text[i] <= 'z'))
            ++i;
        size_t start = i;
        while (i < text.size() && text[i] >= 'a' && text[i] <= 'z')
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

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

// How a synset writes a word.
enum class Written { Not, Lower, Name, Other };

Written HowWritten(std::string_view form, std::string_view lemma)
{
    if (form.size() != lemma.size() || form.find('.') != std::string_view::npos)
        return Written::Not;
    size_t capitals = 0;
    for (size_t i = 0; i < form.size(); ++i) {
        if (Lower(form[i]) != lemma[i])
            return Written::Not;
        capitals += form[i] >= 'A' && form[i] <= 'Z';
    }
    if (capitals == 0)
        return Written::Lower;
    return capitals == 1 && form[0] >= 'A' && form[0] <= 'Z' && form.size() >= 3 ? Written::Name : Written::Other;
}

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
// - -s follows no s, x, z or sh (those take -es: "kisses", "boxes");
// - -es follows only s, x, z, ch, sh and o ("tapes" is of "tape");
// - a word of one syllable that ends in one vowel and one consonant doubles
//   it before -ed, -ing, -er and -est ("petted", "hopped", "bigger": WordNet
//   lists those among its exceptions, and the rules undo a doubled one).
bool IsRegularForm(std::string_view suffix, std::string_view ending, std::string_view base, bool doubled)
{
    if (!ending.empty())
        return true;
    if (suffix == "s")
        return !(base.ends_with("s") || base.ends_with("x") || base.ends_with("z") || base.ends_with("sh"));
    if (suffix == "es")
        return base.ends_with("s") || base.ends_with("x") || base.ends_with("z") || base.ends_with("ch") ||
               base.ends_with("sh") || base.ends_with("o");
    return doubled || !DoublesLastConsonant(base);
}

// The bases the detachment rules of one part of speech give "word", where
// English spelling makes it a regular form of them (the rules of SynsetsOf
// below). Only the adjectives' rules end in -er ("er", "ier").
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
            IsRegularForm(suffix, ending, base, doubled))
            bases.push_back(base);
    }
    return bases;
}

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

// WordNet quotes a word as `word'; the game's fonts hold plain quotes only,
// so the opening one becomes "'" too. A backtick with no closing quote is
// the grave accent itself ("a mark (`) placed above a vowel"), which cannot
// be shown as it is meant: it goes with its brackets.
std::string PlainQuotes(std::string text)
{
    for (size_t at = text.find('`'); at != std::string::npos; at = text.find('`', at)) {
        if (text.find('\'', at + 1) < text.find('`', at + 1)) {
            text[at] = '\'';
            continue;
        }
        size_t from = at;
        size_t to = at + 1;
        if (from > 0 && text[from - 1] == '(' && to < text.size() && text[to] == ')') {
            --from;
            ++to;
            if (to < text.size() && text[to] == ' ')
                ++to;
        }
        text.erase(from, to - from);
        at = from;
    }
    return text;
}

// The definition part of a synset's gloss as a player reads it: examples
// dropped (Definition), WordNet's quotes made plain, the underscores that
// join the words of a lemma ("in_an_arch_manner") made blanks, and an
// over-long text cut at a blank.
std::string GlossAt(const PartOfSpeech& pos, uint32_t offset)
{
    std::string_view line = SynsetLine(pos, offset);
    size_t bar = line.find(" | ");
    if (bar == std::string_view::npos)
        return {};
    std::string text = PlainQuotes(std::string(Definition(line.substr(bar + 3))));
    std::replace(text.begin(), text.end(), '_', ' ');
    if (text.size() > MAKEDICT_MAX_TEXT) {
        size_t cut = text.rfind(' ', MAKEDICT_MAX_TEXT - 3);
        if (cut == std::string::npos || cut == 0)
            cut = MAKEDICT_MAX_TEXT - 3;
        text = text.substr(0, cut);
        while (!text.empty() && (text.back() == ',' || text.back() == ';' || text.back() == ' '))
            text.pop_back();
        text += "...";
    }
    return text;
}

void PutU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            std::cerr << "makedict: cannot write " << temp << "\n";
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::cerr << "makedict: cannot write " << path << ": " << ec.message() << "\n";
        return false;
    }
    return true;
}

// The lines of a hand-kept list into "text", each without the comment that
// "#" starts and the blanks before it; none where no list is given. False
// when it cannot be read.
bool ReadList(const std::string& path, std::string& text, std::vector<std::string_view>& lines)
{
    if (!path.empty() && !ReadFile(path, text))
        return false;
    lines = Lines(text);
    for (std::string_view& line : lines) {
        line = line.substr(0, line.find('#'));
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
    }
    return true;
}

// A hand-written word list: one word a line. Every entry must be a plain
// lower-case word that "fits" says belongs there.
bool LoadWordList(const std::string& path, bool (*fits)(std::string_view), const char* what, WordSet& words)
{
    std::string text;
    std::vector<std::string_view> lines;
    if (!ReadList(path, text, lines))
        return false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (line.empty())
            continue;
        if (!IsPlainWord(line) || !fits(line)) {
            std::cerr << "makedict: " << path << ":" << i + 1 << ": \"" << line << "\" is not " << what << "\n";
            return false;
        }
        words.emplace(line);
    }
    return true;
}

bool IsShortWord(std::string_view w)
{
    return w.size() <= 2;
}

bool HasNoVowel(std::string_view w)
{
    return w.size() >= 3 && std::none_of(w.begin(), w.end(), IsVowel);
}

bool IsLongWord(std::string_view w)
{
    return w.size() >= 3;
}

bool IsAnyWord(std::string_view)
{
    return true;
}

// Whether some synset of "word" meets "test"; for the rules of the lists of
// names and short forms, which need WordNet.
bool AnySynset(const std::array<PartOfSpeech, 4>& pos, const std::string& word,
               bool (*test)(const Synset&, std::string_view))
{
    for (const PartOfSpeech& p : pos) {
        auto it = p.index.find(word);
        if (it == p.index.end())
            continue;
        for (uint32_t offset : it->second) {
            Synset synset;
            if (ParseSynset(p, offset, synset) && test(synset, word))
                return true;
        }
    }
    return false;
}

bool CheckWordNetList(const std::string& path, const WordSet& words, const std::array<PartOfSpeech, 4>& pos,
                      bool (*test)(const Synset&, std::string_view), const char* what)
{
    bool ok = true;
    for (const std::string& word : words) {
        if (!AnySynset(pos, word, test)) {
            std::cerr << "makedict: " << path << ": \"" << word << "\" is not " << what << "\n";
            ok = false;
        }
    }
    return ok;
}

// A WordNet sense: the part of speech (0 to 3) and its synset's offset.
using SenseSet = std::set<std::pair<size_t, uint32_t>>;

// Whether a synset writes "word" in any case.
bool HoldsWord(const Synset& synset, std::string_view word)
{
    return std::any_of(synset.forms.begin(), synset.forms.end(),
                       [word](std::string_view form) { return HowWritten(form, word) != Written::Not; });
}

// The senses left out (DropRudeSenses): "<n, v, a or r> <synset offset>
// <word>" a line. A line must name the start of a WordNet synset that holds
// its word, so that a slip cannot leave out another sense.
bool LoadRudeSenses(const std::string& path, const std::array<PartOfSpeech, 4>& pos, SenseSet& senses)
{
    std::string text;
    std::vector<std::string_view> lines;
    if (!ReadList(path, text, lines))
        return false;
    bool ok = true;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string_view> f = Fields(lines[i]);
        if (f.empty())
            continue;
        size_t p = f[0].size() == 1 ? std::string_view("nvar").find(f[0][0]) : std::string_view::npos;
        size_t offset = 0;
        Synset synset;
        if (f.size() != 3 || p == std::string_view::npos || f[1].size() != 8 || !ParseNumber(f[1], 10, offset) ||
            offset >= pos[p].handWritten || (offset > 0 && pos[p].data[offset - 1] != '\n') ||
            !ParseSynset(pos[p], static_cast<uint32_t>(offset), synset) || !HoldsWord(synset, f[2])) {
            std::cerr << "makedict: " << path << ":" << i + 1 << ": \"" << lines[i]
                      << "\" is not a WordNet sense of its word\n";
            ok = false;
            continue;
        }
        senses.emplace(p, static_cast<uint32_t>(offset));
    }
    return ok;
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

// The hand-kept swear words, each with a bit for every part of speech whose
// senses of it are rude.
using SwearList = std::map<std::string, unsigned, std::less<>>;
constexpr unsigned MAKEDICT_EVERY_PART = 0xF;

// The hand-kept swear list: "word" a line for a word that is rude in every
// sense, "word noun" (or more parts of speech) for one whose rude sense is of
// those only ("prick noun": to prick is to pierce).
bool LoadSwearList(const std::string& path, SwearList& words)
{
    std::string text;
    std::vector<std::string_view> lines;
    if (!ReadList(path, text, lines))
        return false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string_view> f = Fields(lines[i]);
        if (f.empty())
            continue;
        if (!IsPlainWord(f[0]) || f[0].size() > MAKEDICT_MAX_SWEAR_WORD) {
            std::cerr << "makedict: " << path << ":" << i + 1 << ": \"" << f[0]
                      << "\" is not a word of at most 48 letters\n";
            return false;
        }
        unsigned parts = f.size() == 1 ? MAKEDICT_EVERY_PART : 0;
        for (size_t k = 1; k < f.size(); ++k) {
            auto type = std::find(POS_NAMES.begin(), POS_NAMES.end(), f[k]);
            if (type == POS_NAMES.end()) {
                std::cerr << "makedict: " << path << ":" << i + 1 << ": \"" << f[k]
                          << "\" is not a part of speech (noun, verb, adj, adv)\n";
                return false;
            }
            parts |= 1u << (type - POS_NAMES.begin());
        }
        words[std::string(f[0])] = parts;
    }
    return true;
}

// A part of speech named for a swear word must be one WordNet gives it.
bool CheckSwearParts(const std::string& path, const SwearList& listed, const std::array<PartOfSpeech, 4>& pos)
{
    bool ok = true;
    for (const auto& [word, parts] : listed) {
        if (parts == MAKEDICT_EVERY_PART)
            continue;
        for (size_t p = 0; p < pos.size(); ++p) {
            if ((parts & (1u << p)) && !pos[p].index.count(word)) {
                std::cerr << "makedict: " << path << ": \"" << word << "\" has no " << POS_NAMES[p]
                          << " sense in WordNet\n";
                ok = false;
            }
        }
    }
    return ok;
}

// Whether WordNet gives "word" a sense of its own that is not rude: one the
// rules take (IsRealSense), not left out, and not one of a swear word's
// synsets ("damning", threatening with damnation, and "craps", the dice
// game, have one; "pissing", whose synset holds "piss", has none).
bool HasInnocentSense(const std::string& word, const std::array<PartOfSpeech, 4>& pos, const SenseRules& rules,
                      const SenseSet& rude, const SwearList& listed)
{
    for (size_t p = 0; p < pos.size(); ++p) {
        auto it = pos[p].index.find(word);
        if (it == pos[p].index.end())
            continue;
        for (uint32_t offset : it->second) {
            Synset synset;
            if (offset >= pos[p].handWritten || rude.count({p, offset}) || !IsRealSense(pos[p], offset, word, rules) ||
                !ParseSynset(pos[p], offset, synset))
                continue;
            if (std::none_of(listed.begin(), listed.end(),
                             [&](const auto& swear) { return HoldsWord(synset, swear.first); }))
                return true;
        }
    }
    return false;
}

// The swear list: the hand-kept swear words, and every plural, verb form and
// comparative of one of them among "words" that carries its rude sense. The
// form is found as a form finds the word whose senses it carries (WordNet's
// irregular forms, the regular endings of RegularBases); it must be a form of
// a part of speech whose sense of the swear word is rude ("cocks" is, but
// "cocked" and "cocking" are of the verb "cock", to tilt), and WordNet must
// give it no innocent sense of its own (HasInnocentSense: "damning"). A word
// that is also a form of an ordinary word of the list is that word's
// ("spiced" is of "spice", not "spic"). The game reads lines of at most
// MAKEDICT_MAX_SWEAR_WORD letters.
WordSet SwearWords(const SwearList& listed, const WordSet& words, const std::array<PartOfSpeech, 4>& pos,
                   const WordSet& shortWords, const SenseRules& rules, const SenseSet& rude)
{
    WordSet swear;
    for (const auto& [word, parts] : listed)
        swear.insert(word);
    for (const std::string& word : words) {
        if (listed.count(word) || word.size() > MAKEDICT_MAX_SWEAR_WORD)
            continue;
        bool ofRudeSense = false;
        bool ofOrdinaryWord = false;
        for (size_t p = 0; p < pos.size(); ++p) {
            std::vector<std::string> bases = RegularBases(word, p, pos[p], words, shortWords);
            if (auto it = pos[p].exceptions.find(word); it != pos[p].exceptions.end())
                bases.insert(bases.end(), it->second.begin(), it->second.end());
            for (const std::string& base : bases) {
                auto swearWord = listed.find(base);
                if (swearWord != listed.end())
                    ofRudeSense = ofRudeSense || (swearWord->second & (1u << p));
                else
                    ofOrdinaryWord = ofOrdinaryWord || words.count(base);
            }
        }
        if (ofRudeSense && !ofOrdinaryWord && !HasInnocentSense(word, pos, rules, rude, listed))
            swear.insert(word);
    }
    return swear;
}

// "/res/swearlist.dat": one word a line, each line ended by CR LF, which the
// game drops.
std::string SwearListText(const WordSet& swear)
{
    std::string text;
    for (const std::string& word : swear)
        text += word + "\r\n";
    return text;
}

// A hand-written definition: "word; type; text" a line.
struct HandDefinition {
    std::string word;
    std::string type;
    std::string text;
};

// The hand-written definitions, and their words in "words". The game reads
// a later line for a word in place of an earlier one, and so does this.
bool LoadDefinitions(const std::string& path, WordSet& words, std::vector<HandDefinition>& definitions)
{
    if (path.empty())
        return true;
    std::string text;
    if (!ReadFile(path, text))
        return false;
    for (std::string_view line : Lines(text)) {
        size_t separator = line.find("; ");
        if (separator == std::string_view::npos || !IsPlainWord(line.substr(0, separator)))
            continue;
        HandDefinition d{std::string(line.substr(0, separator)), {}, {}};
        std::string_view rest = line.substr(separator + 2);
        if (size_t next = rest.find("; "); next != std::string_view::npos) {
            d.type = rest.substr(0, next);
            d.text = rest.substr(next + 2);
        }
        std::erase_if(definitions, [&](const HandDefinition& old) { return old.word == d.word; });
        words.insert(d.word);
        definitions.push_back(std::move(d));
    }
    return true;
}

// Makes each hand-written noun, verb, adjective or adverb definition a synset
// of its own after WordNet's, so that the word's inflected forms and regular
// adverb carry it as they carry a WordNet lemma's senses ("selfies", "logins",
// "rechecked"). The word itself does not: the game shows it from the
// definitions file. Modal verbs have no inflected forms ("woulds" is none).
void AddHandWritten(const std::vector<HandDefinition>& definitions, std::array<PartOfSpeech, 4>& pos)
{
    static const std::array<std::string_view, 10> modals = {"can",   "could", "may",    "might", "must",
                                                            "ought", "shall", "should", "will",  "would"};
    for (const HandDefinition& d : definitions) {
        auto type = std::find(POS_NAMES.begin(), POS_NAMES.end(), d.type);
        if (type == POS_NAMES.end() || d.text.empty() ||
            std::find(modals.begin(), modals.end(), d.word) != modals.end())
            continue;
        PartOfSpeech& p = pos[static_cast<size_t>(type - POS_NAMES.begin())];
        char head[32];
        std::snprintf(head, sizeof(head), "%08zu 99 %c 01 ", p.data.size(), "nvar"[type - POS_NAMES.begin()]);
        p.index[d.word].push_back(static_cast<uint32_t>(p.data.size()));
        p.data += head + d.word + " 0 000 | " + d.text + "\n";
    }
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

bool ContainsSwearWord(std::string_view word, const WordSet& swear)
{
    return std::any_of(swear.begin(), swear.end(),
                       [word](const std::string& s) { return word.find(s) != std::string_view::npos; });
}

// Nouns of 4 to 11 letters that the sense-tagged corpus mostly meets as nouns
// and at least MAKEDICT_KEYWORD_MIN_COUNT times, with a real noun sense and
// no swear word anywhere inside them.
std::vector<std::string> ChooseKeywords(const std::string& wordnet, const std::vector<std::string>& words,
                                        const SenseRules& rules, const WordSet& swear)
{
    // A keyword needs a sense of its own in lower case, not one of a name.
    const WordSet noNames;
    const SenseRules lowerCase{rules.nouns, noNames, rules.shortForms};
    std::vector<std::string> keywords;
    std::string text;
    if (!ReadFile(wordnet + "/cntlist.rev", text))
        return keywords;
    std::map<std::string, std::pair<int, int>, std::less<>> counts;
    for (std::string_view line : Lines(text)) {
        std::vector<std::string_view> f = Fields(line);
        if (f.size() < 3)
            continue;
        size_t percent = f[0].find('%');
        if (percent == std::string_view::npos || percent + 1 >= f[0].size())
            continue;
        std::string_view lemma = f[0].substr(0, percent);
        if (!IsPlainWord(lemma))
            continue;
        int count = std::stoi(std::string(f[2]));
        auto& c = counts[std::string(lemma)];
        if (f[0][percent + 1] == '1')
            c.first += count;
        else
            c.second += count;
    }
    for (const auto& [lemma, c] : counts) {
        if (c.first < MAKEDICT_KEYWORD_MIN_COUNT || c.first <= c.second)
            continue;
        if (lemma.size() < MAKEDICT_KEYWORD_MIN || lemma.size() > MAKEDICT_KEYWORD_MAX)
            continue;
        if (ContainsSwearWord(lemma, swear))
            continue;
        auto noun = rules.nouns.index.find(lemma);
        if (noun == rules.nouns.index.end() ||
            std::none_of(noun->second.begin(), noun->second.end(),
                         [&](uint32_t offset) { return IsRealSense(rules.nouns, offset, lemma, lowerCase); }))
            continue;
        if (!std::binary_search(words.begin(), words.end(), lemma))
            continue;
        keywords.push_back(lemma);
    }
    return keywords;
}

int Usage()
{
    std::cerr << "usage: makedict --out <folder> [--words <word list>] [--wordnet <WordNet folder>]"
                 " [--swear <hand-kept swear words>] [--definitions <additional definitions>]"
                 " [--short <short-word list>] [--novowel <no-vowel list>] [--names <list of names>]"
                 " [--shortforms <list of short forms>] [--rudesenses <list of senses left out>]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc)
            return Usage();
        std::string value = argv[++i];
        if (arg == "--out")
            opt.out = value;
        else if (arg == "--words")
            opt.words = value;
        else if (arg == "--wordnet")
            opt.wordnet = value;
        else if (arg == "--swear")
            opt.swearList = value;
        else if (arg == "--definitions")
            opt.definitions = value;
        else if (arg == "--short")
            opt.shortWords = value;
        else if (arg == "--novowel")
            opt.noVowelWords = value;
        else if (arg == "--names")
            opt.names = value;
        else if (arg == "--shortforms")
            opt.shortForms = value;
        else if (arg == "--rudesenses")
            opt.rudeSenses = value;
        else
            return Usage();
    }
    if (opt.out.empty())
        return Usage();

    std::string listText;
    if (!ReadFile(opt.words, listText))
        return 1;
    WordSet shortWords;
    WordSet noVowelWords;
    WordSet defined;
    WordSet names;
    WordSet shortForms;
    SwearList swearListed;
    std::vector<HandDefinition> definitions;
    if (!LoadWordList(opt.shortWords, IsShortWord, "a word of one or two letters", shortWords) ||
        !LoadWordList(opt.noVowelWords, HasNoVowel, "a word of three letters or more without a vowel", noVowelWords) ||
        !LoadWordList(opt.names, IsLongWord, "a word of three letters or more", names) ||
        !LoadWordList(opt.shortForms, IsAnyWord, "a plain word", shortForms) ||
        !LoadSwearList(opt.swearList, swearListed) || !LoadDefinitions(opt.definitions, defined, definitions))
        return 1;
    // The hand-written lists and definitions may add words the list lacks.
    WordSet candidates(shortWords.begin(), shortWords.end());
    candidates.insert(noVowelWords.begin(), noVowelWords.end());
    candidates.insert(defined.begin(), defined.end());
    for (std::string_view line : Lines(listText)) {
        if (IsPlainWord(line))
            candidates.emplace(line);
    }

    std::array<PartOfSpeech, 4> pos;
    for (size_t p = 0; p < pos.size(); ++p) {
        if (!LoadPartOfSpeech(opt.wordnet, POS_NAMES[p], pos[p]))
            return 1;
    }
    AddHandWritten(definitions, pos);
    SenseSet rude;
    if (!CheckWordNetList(opt.names, names, pos, IsNameSense, "a kind of thing WordNet writes as a name") ||
        !CheckWordNetList(opt.shortForms, shortForms, pos, IsClippedName, "the start of a longer name in WordNet") ||
        !CheckSwearParts(opt.swearList, swearListed, pos) || !LoadRudeSenses(opt.rudeSenses, pos, rude))
        return 1;
    const SenseRules rules{pos[0], names, shortForms};
    WordSet pronouns;
    for (const HandDefinition& d : definitions) {
        if (d.type == "pro")
            pronouns.insert(d.word);
    }
    // A swear word stays playable where the word list has it, but shows no
    // meaning anywhere: it keeps no senses, and none may be written for it.
    const WordSet swear = SwearWords(swearListed, candidates, pos, shortWords, rules, rude);
    bool swearUndefined = true;
    for (const HandDefinition& d : definitions) {
        if (swear.count(d.word)) {
            std::cerr << "makedict: the swear word \"" << d.word << "\" has a hand-written definition\n";
            swearUndefined = false;
        }
    }
    if (!swearUndefined)
        return 1;

    // First the words the game takes on their own; then the adverbs in -ly
    // that WordNet lacks, which need their adjective kept.
    std::map<std::string, std::array<std::vector<uint32_t>, 4>, std::less<>> keptSynsets;
    size_t rudeDropped = 0;
    WordSet kept;
    WordSet dropped;
    bool listsDefined = true;
    for (const std::string& word : candidates) {
        std::array<std::vector<uint32_t>, 4> synsets;
        bool hasSenses = false;
        for (size_t p = 0; p < pos.size(); ++p) {
            synsets[p] = SynsetsOf(word, p, pos[p], candidates, shortWords, rules, pronouns.count(word) > 0);
            hasSenses = hasSenses || !synsets[p].empty();
        }
        if (!KeepWord(word, hasSenses, shortWords, noVowelWords, defined)) {
            dropped.insert(word);
            continue;
        }
        if (!hasSenses && !defined.count(word)) {
            // Only a listed word gets here; the game shows a definition for each.
            std::cerr << "makedict: the listed word \"" << word << "\" has no definition\n";
            listsDefined = false;
        }
        kept.insert(word);
        if (swear.count(word))
            synsets = {};
        else
            rudeDropped += DropRudeSenses(synsets, rude, defined.count(word) > 0);
        keptSynsets.emplace(word, std::move(synsets));
    }
    if (!listsDefined)
        return 1;
    size_t adverbs = 0;
    for (const std::string& word : dropped) {
        std::array<std::vector<uint32_t>, 4> synsets;
        synsets[MAKEDICT_ADJECTIVES] = AdverbSynsets(word, pos[MAKEDICT_ADJECTIVES], kept, rules);
        if (synsets[MAKEDICT_ADJECTIVES].empty() || !KeepWord(word, true, shortWords, noVowelWords, defined) ||
            swear.count(word))
            continue;
        rudeDropped += DropRudeSenses(synsets, rude, false);
        keptSynsets.emplace(word, std::move(synsets));
        ++adverbs;
    }
    std::vector<std::string> words;
    std::vector<std::array<std::vector<uint32_t>, 4>> wordSynsets;
    for (auto& [word, synsets] : keptSynsets) {
        words.push_back(word);
        wordSynsets.push_back(std::move(synsets));
    }

    // Senses are numbered in order of first use; identical word records are
    // stored once.
    std::map<std::pair<size_t, uint32_t>, uint32_t> senseNumbers;
    std::vector<std::pair<size_t, uint32_t>> senses;
    std::map<std::string, uint32_t> recordOffsets;
    std::string wordData;
    std::string wordIndex;
    PutU32(wordIndex, static_cast<uint32_t>(words.size()));
    size_t withSenses = 0;
    for (size_t w = 0; w < words.size(); ++w) {
        const std::string& word = words[w];
        std::string record(4, '\0');
        for (size_t p = 0; p < pos.size(); ++p) {
            const std::vector<uint32_t>& synsets = wordSynsets[w][p];
            record[p] = static_cast<char>(synsets.size());
            for (uint32_t offset : synsets) {
                auto [it, added] = senseNumbers.emplace(std::make_pair(p, offset), senses.size());
                if (added)
                    senses.emplace_back(p, offset);
                PutU32(record, it->second);
            }
        }
        if (record.size() > 4)
            ++withSenses;
        auto [it, added] = recordOffsets.emplace(record, static_cast<uint32_t>(wordData.size()));
        if (added)
            wordData += record;
        wordIndex.push_back(static_cast<char>(word.size()));
        wordIndex += word;
        PutU32(wordIndex, it->second);
    }

    std::string senseIndex;
    std::string senseData;
    PutU32(senseIndex, static_cast<uint32_t>(senses.size()));
    for (const auto& [p, offset] : senses) {
        std::string text = GlossAt(pos[p], offset);
        PutU32(senseIndex, static_cast<uint32_t>(senseData.size()));
        senseData.push_back(static_cast<char>(p));
        senseData.push_back(static_cast<char>(text.size() & 0xFF));
        senseData.push_back(static_cast<char>(text.size() >> 8));
        senseData += text;
    }

    std::vector<std::string> keywords = ChooseKeywords(opt.wordnet, words, rules, swear);
    std::string keywordData;
    PutU32(keywordData, static_cast<uint32_t>(keywords.size()));
    for (const std::string& k : keywords) {
        keywordData += k;
        keywordData.append(12 - k.size(), '\0');
    }

    std::filesystem::path out(opt.out);
    bool ok = WriteFile(out / "dic" / "si.kzi", senseIndex) && WriteFile(out / "dic" / "wi.kzi", wordIndex) &&
              WriteFile(out / "dic" / "wd.kzd", wordData) && WriteFile(out / "dic" / "sd.kzd", senseData) &&
              WriteFile(out / "res" / "keywords.dat", keywordData) &&
              WriteFile(out / "res" / "swearlist.dat", SwearListText(swear));
    if (!ok)
        return 1;
    std::cout << "makedict: " << words.size() << " words of " << candidates.size() << " kept (" << withSenses
              << " with WordNet senses, " << adverbs << " of them adverbs in -ly by their adjective), " << senses.size()
              << " senses (" << rude.size() << " rude ones left out of " << rudeDropped << " words), "
              << keywords.size() << " keywords, " << swear.size() << " swear words ("
              << swear.size() - swearListed.size() << " of them forms of the listed ones)\n";
    return 0;
}
