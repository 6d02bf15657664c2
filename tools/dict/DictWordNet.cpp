#include "tools/dict/DictWordNet.h"

#include <algorithm>

#include "tools/dict/DictText.h"

namespace Dict
{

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

std::string_view SynsetLine(const PartOfSpeech& pos, uint32_t offset)
{
    if (offset >= pos.data.size())
        return {};
    size_t end = pos.data.find('\n', offset);
    if (end == std::string::npos)
        end = pos.data.size();
    return std::string_view(pos.data.data() + offset, end - offset);
}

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

bool HoldsWord(const Synset& synset, std::string_view word)
{
    return std::any_of(synset.forms.begin(), synset.forms.end(),
                       [word](std::string_view form) { return HowWritten(form, word) != Written::Not; });
}

// The examples follow a semicolon with or without a blank
// ("responsive;\"an alert mind\"").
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

namespace
{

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

} // namespace

// Examples dropped (Definition), WordNet's quotes made plain, the underscores
// that join the words of a lemma ("in_an_arch_manner") made blanks, and an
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

} // namespace Dict
