#include "tools/dict/DictWordNet.h"

#include <algorithm>
#include <numeric>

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

// A line: "lemma%ss_type:lex_filenum:lex_id:head_word:head_id sense_number
// tag_cnt", the sense number counting the lemma's synsets of its part of
// speech from 1 in the order of the index.
bool LoadTagCounts(const std::string& folder, WordNet& pos)
{
    std::string text;
    if (!ReadFile(folder + "/cntlist.rev", text))
        return false;
    for (std::string_view line : Lines(text)) {
        std::vector<std::string_view> f = Fields(line);
        size_t percent = f.empty() ? std::string_view::npos : f[0].find('%');
        size_t sense = 0;
        size_t count = 0;
        if (f.size() < 3 || percent == std::string_view::npos || percent + 1 >= f[0].size() ||
            !ParseNumber(f[1], 10, sense) || !ParseNumber(f[2], 10, count) || sense == 0)
            continue;
        size_t type = std::string_view("12345").find(f[0][percent + 1]);
        if (type == std::string_view::npos)
            continue;
        PartOfSpeech& p = pos[type == 4 ? MAKEDICT_ADJECTIVES : type];
        std::string_view lemma = f[0].substr(0, percent);
        auto it = p.index.find(lemma);
        if (it == p.index.end() || sense > it->second.size())
            continue;
        std::vector<int>& counts = p.tagCounts[it->first];
        counts.resize(it->second.size(), 0);
        counts[sense - 1] += static_cast<int>(count);
    }
    return true;
}

bool ListsSense(const SenseList& list, size_t pos, uint32_t offset, std::string_view lemma)
{
    auto it = list.find({pos, offset});
    return it != list.end() && (it->second.empty() || it->second.count(lemma));
}

int TagCount(const PartOfSpeech& pos, std::string_view lemma, size_t sense)
{
    auto it = pos.tagCounts.find(lemma);
    return it == pos.tagCounts.end() || sense >= it->second.size() ? 0 : it->second[sense];
}

int TagTotal(const PartOfSpeech& pos, std::string_view lemma)
{
    auto it = pos.tagCounts.find(lemma);
    return it == pos.tagCounts.end() ? 0 : std::accumulate(it->second.begin(), it->second.end(), 0);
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

std::string_view RawGloss(const PartOfSpeech& pos, uint32_t offset)
{
    std::string_view line = SynsetLine(pos, offset);
    size_t bar = line.find(" | ");
    return bar == std::string_view::npos ? std::string_view() : line.substr(bar + 3);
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

namespace
{

// Drops what a cut leaves dangling at the end: blanks, a separator, an
// opening bracket, "e.g." or "as in".
std::string_view TrimDangling(std::string_view text)
{
    for (;;) {
        while (!text.empty() && IsOneOf(text.substr(text.size() - 1), {" ", ";", ":", ",", "(", "\r"}))
            text.remove_suffix(1);
        bool cut = false;
        for (std::string_view tail : {" e.g.", " as in"}) {
            if (text.ends_with(tail)) {
                text.remove_suffix(tail.size());
                cut = true;
            }
        }
        if (!cut)
            return text;
    }
}

// Where the example that the quote at "quote" opens starts: at the
// separator before it, or at the "e.g." before that; npos where no
// separator or "e.g." introduces the quote.
size_t ExampleStart(std::string_view gloss, size_t quote)
{
    std::string_view before = gloss.substr(0, quote);
    while (before.ends_with(' '))
        before.remove_suffix(1);
    bool separated = !before.empty() && IsOneOf(before.substr(before.size() - 1), {";", ",", ":"});
    if (separated)
        before.remove_suffix(1);
    if (before.ends_with("e.g."))
        return before.size() - 4;
    return separated ? before.size() : std::string_view::npos;
}

} // namespace

// WordNet's examples are quoted and introduced by a semicolon, a comma, a
// colon or "e.g.", with or without blanks ("responsive;\"an alert mind\"",
// "reach a goal, e.g., \"make the first team\"", "(e.g., \"he said ...\")").
// The first goes with all after it and what it leaves dangling. The rest is
// the definition, "e.g." and brackets too: a bracket of instances ("particles
// (e.g., smoke or dust) or gases"), an unquoted "e.g." ("pests; e.g.
// cockroaches or rats") and a quoted term ("especially in the phrase \"make
// strides\"") stay. No cut leaves a bracket open or the definition
// mid-sentence, ending on a word that "e.g." followed ("from e.g. \"Hamlet\"
// or the Bible"). A few examples lost their opening quote ("close in;
// darkness enclosed him\"") or their separator (below).
std::string_view Definition(std::string_view gloss)
{
    std::string_view definition = gloss;
    for (size_t quote = gloss.find('"'); quote != std::string_view::npos; quote = gloss.find('"', quote + 1)) {
        size_t start = ExampleStart(gloss, quote);
        if (start == std::string_view::npos)
            continue;
        std::string_view kept = TrimDangling(gloss.substr(0, start));
        std::string_view after = gloss.substr(kept.size());
        after.remove_prefix(std::min(after.find_first_not_of(' '), after.size()));
        if (IsOneOf(after.substr(0, 1), {";", ",", ":", "("}) &&
            std::count(kept.begin(), kept.end(), '(') == std::count(kept.begin(), kept.end(), ')')) {
            definition = kept;
            break;
        }
    }
    gloss = TrimDangling(definition);
    if (std::count(gloss.begin(), gloss.end(), '"') % 2 == 1 && gloss.ends_with('"')) {
        gloss.remove_suffix(1);
        if (size_t last = gloss.rfind("; "); last != std::string_view::npos)
            gloss = gloss.substr(0, last);
        gloss = TrimDangling(gloss);
    }
    // A quoted sentence at the end, after a blank only, is an example too
    // ("woven of worsted yarns \"he wore a worsted suit\""), where nothing
    // introduces it as a term ("as in \"carrot and stick\"").
    if (gloss.ends_with('"')) {
        size_t open = gloss.rfind('"', gloss.size() - 2);
        if (open != std::string_view::npos && open > 0 && gloss[open - 1] == ' ') {
            std::vector<std::string_view> before = Words(gloss.substr(0, open));
            if (!before.empty() && !IsOneOf(before.back(), {"in", "phrase", "expression"}))
                gloss = TrimDangling(gloss.substr(0, open));
        }
    }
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
    std::string_view gloss = RawGloss(pos, offset);
    if (gloss.empty())
        return {};
    std::string text = PlainQuotes(std::string(Definition(gloss)));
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
