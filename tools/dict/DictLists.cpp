#include "tools/dict/DictLists.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>

namespace Dict
{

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

// A line must name the start of a WordNet synset that holds its word, so
// that a slip cannot leave out another sense.
bool LoadRudeSenses(const std::string& path, const WordNet& pos, SenseSet& senses)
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

// So that the word's inflected forms and regular adverb carry it as they
// carry a WordNet lemma's senses ("selfies", "logins", "rechecked"). The word
// itself does not: the game shows it from the definitions file. Modal verbs
// have no inflected forms ("woulds" is none).
void AddHandWritten(const std::vector<HandDefinition>& definitions, WordNet& pos)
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

} // namespace Dict
