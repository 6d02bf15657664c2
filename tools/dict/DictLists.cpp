#include "tools/dict/DictLists.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <iostream>

namespace Dict
{

namespace
{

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

} // namespace

bool ForEachEntry(const std::string& path, const std::function<bool(size_t, std::string_view)>& entry)
{
    std::string text;
    std::vector<std::string_view> lines;
    if (!ReadList(path, text, lines))
        return false;
    bool ok = true;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty() && !entry(i + 1, lines[i]))
            ok = false;
    }
    return ok;
}

bool LoadWordList(const std::string& path, bool (*fits)(std::string_view), const char* what, WordSet& words)
{
    return ForEachEntry(path, [&](size_t number, std::string_view line) {
        if (!IsPlainWord(line) || !fits(line)) {
            std::cerr << "makedict: " << path << ":" << number << ": \"" << line << "\" is not " << what << "\n";
            return false;
        }
        words.emplace(line);
        return true;
    });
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

namespace
{

// Whether some synset of "word" meets "test"; for the rules of the lists of
// names and short forms, which need WordNet.
bool AnySynset(const WordNet& pos, const std::string& word, bool (*test)(const Synset&, std::string_view))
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

} // namespace

bool CheckWordNetList(const std::string& path, const WordSet& words, const WordNet& pos,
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

// A line must name the start of a WordNet synset and its first word, and the
// words after it must be the synset's, so that a slip cannot name another
// sense.
bool LoadSenseList(const std::string& path, const WordNet& pos, SenseList& senses)
{
    return ForEachEntry(path, [&](size_t number, std::string_view line) {
        std::vector<std::string_view> f = Fields(line);
        size_t p = f[0].size() == 1 ? std::string_view("nvar").find(f[0][0]) : std::string_view::npos;
        size_t offset = 0;
        Synset synset;
        bool valid = f.size() >= 3 && p != std::string_view::npos && f[1].size() == 8 &&
                     ParseNumber(f[1], 10, offset) && offset < pos[p].handWritten &&
                     (offset == 0 || pos[p].data[offset - 1] == '\n') &&
                     ParseSynset(pos[p], static_cast<uint32_t>(offset), synset) && !synset.forms.empty() &&
                     HowWritten(synset.forms[0], f[2]) != Written::Not;
        std::set<std::string, std::less<>> words;
        for (size_t k = 3; valid && k < f.size(); ++k) {
            valid = HoldsWord(synset, f[k]);
            words.emplace(f[k]);
        }
        if (!valid) {
            std::cerr << "makedict: " << path << ":" << number << ": \"" << line
                      << "\" is not a WordNet sense of its words\n";
            return false;
        }
        // Two lines for one sense name it for the words of both, or for
        // every word where one of them does.
        auto [it, added] = senses.try_emplace({p, static_cast<uint32_t>(offset)}, words);
        if (added || it->second.empty())
            return true;
        if (words.empty())
            it->second.clear();
        else
            it->second.merge(words);
        return true;
    });
}

bool LoadNotForms(const std::string& path, const WordNet& pos, const WordSet& listed, const WordSet& shortWords,
                  NotForms& notForms)
{
    return ForEachEntry(path, [&](size_t number, std::string_view line) {
        std::vector<std::string_view> f = Fields(line);
        bool given = false;
        for (size_t p = 0; f.size() == 2 && IsPlainWord(f[0]) && p < pos.size(); ++p) {
            const std::string word(f[0]);
            std::vector<std::string> bases = BasesOf(word, p, pos[p], listed, shortWords, {});
            given = given || std::find(bases.begin(), bases.end(), f[1]) != bases.end();
        }
        if (!given) {
            std::cerr << "makedict: " << path << ":" << number << ": \"" << line
                      << "\" is not a word and a base the rules give it\n";
            return false;
        }
        notForms[std::string(f[0])].emplace(f[1]);
        return true;
    });
}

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

namespace
{

constexpr std::array<std::string_view, 8> HAND_TYPES = {"noun", "verb", "adj", "adv", "pro", "prep", "conj", "inter"};
constexpr std::array<std::string_view, 11> MODALS = {"can",   "cannot", "could",  "may",  "might", "must",
                                                     "ought", "shall",  "should", "will", "would"};
constexpr std::array<std::string_view, 4> QUESTION_ADVERBS = {"how", "when", "where", "why"};

bool IsIn(std::string_view word, const auto& words)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

} // namespace

int FunctionType(const HandDefinition& d)
{
    auto type = std::find(HAND_TYPES.begin(), HAND_TYPES.end(), d.type);
    if (type == HAND_TYPES.end() || d.text.empty())
        return -1;
    int number = static_cast<int>(type - HAND_TYPES.begin());
    if (number >= 4 || (d.type == "verb" && IsIn(d.word, MODALS)) ||
        (d.type == "adv" && IsIn(d.word, QUESTION_ADVERBS)))
        return number;
    return -1;
}

// So that the word's inflected forms and regular adverb carry it as they
// carry a WordNet lemma's senses ("selfies", "logins", "rechecked"). The word
// itself does not: the game shows it from the definitions file. Modal verbs
// have no inflected forms ("woulds" is none).
void AddHandWritten(const std::vector<HandDefinition>& definitions, WordNet& pos)
{
    for (const HandDefinition& d : definitions) {
        auto type = std::find(POS_NAMES.begin(), POS_NAMES.end(), d.type);
        if (type == POS_NAMES.end() || d.text.empty() || IsIn(d.word, MODALS))
            continue;
        PartOfSpeech& p = pos[static_cast<size_t>(type - POS_NAMES.begin())];
        char head[32];
        std::snprintf(head, sizeof(head), "%08zu 99 %c 01 ", p.data.size(), "nvar"[type - POS_NAMES.begin()]);
        p.index[d.word].push_back(static_cast<uint32_t>(p.data.size()));
        p.data += head + d.word + " 0 000 | " + d.text + "\n";
    }
}

} // namespace Dict
