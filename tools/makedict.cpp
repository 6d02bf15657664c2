// Builds the game's dictionary files from a plain word list (one word a line)
// and the WordNet database:
//   <out>/dic/si.kzi  sense index      <out>/dic/wi.kzi  word index
//   <out>/dic/sd.kzd  sense data       <out>/dic/wd.kzd  word data
//   <out>/res/keywords.dat  keyword-puzzle words
// The same inputs always give the same bytes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
constexpr size_t MAKEDICT_KEYWORD_MIN = 4;
constexpr size_t MAKEDICT_KEYWORD_MAX = 11;
// Tagged occurrences in the sense-tagged corpus that make a noun "common".
constexpr int MAKEDICT_KEYWORD_MIN_COUNT = 10;

constexpr std::array<const char*, 4> POS_NAMES = {"noun", "verb", "adj", "adv"};

struct Options {
    std::string words = "/usr/share/dict/american-english";
    std::string wordnet = "/usr/share/wordnet";
    std::string swearList;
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
struct PartOfSpeech {
    std::map<std::string, std::vector<uint32_t>, std::less<>> index;
    std::map<std::string, std::vector<std::string>, std::less<>> exceptions;
    std::string data;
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
    return ReadFile(folder + "/data." + name, pos.data);
}

// WordNet's detachment rules, per part of speech: suffix and its replacement.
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
         {"ies", "y"}},
        {{"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}},
        {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}},
        {},
    }};
    return rules[pos];
}

// Synsets of a word: its own senses, then those of the base forms the
// exception list gives; when neither exists, those of the base forms the
// detachment rules give, so that inflected forms carry their lemma's senses.
// Rule bases of one or two letters are mostly abbreviations ("was" -> "wa")
// and are left out.
std::vector<uint32_t> SynsetsOf(const std::string& word, size_t posIndex, const PartOfSpeech& pos)
{
    std::vector<uint32_t> result;
    auto addLemma = [&](std::string_view lemma) {
        auto it = pos.index.find(lemma);
        if (it == pos.index.end())
            return;
        for (uint32_t offset : it->second) {
            if (std::find(result.begin(), result.end(), offset) == result.end())
                result.push_back(offset);
        }
    };
    addLemma(word);
    if (auto it = pos.exceptions.find(word); it != pos.exceptions.end()) {
        for (const std::string& base : it->second)
            addLemma(base);
    }
    if (result.empty()) {
        for (const auto& [suffix, ending] : DetachmentRules(posIndex)) {
            if (word.size() > suffix.size() && word.ends_with(suffix)) {
                std::string base = word.substr(0, word.size() - suffix.size());
                base += ending;
                if (base.size() >= 3)
                    addLemma(base);
            }
        }
    }
    if (result.size() > MAKEDICT_MAX_SENSES)
        result.resize(MAKEDICT_MAX_SENSES);
    return result;
}

// The definition part of a synset's gloss: examples (from the first quoted
// part on) are dropped, and an over-long text is cut at a blank.
std::string GlossAt(const PartOfSpeech& pos, uint32_t offset)
{
    if (offset >= pos.data.size())
        return {};
    size_t end = pos.data.find('\n', offset);
    if (end == std::string::npos)
        end = pos.data.size();
    std::string_view line(pos.data.data() + offset, end - offset);
    size_t bar = line.find(" | ");
    if (bar == std::string_view::npos)
        return {};
    std::string_view gloss = line.substr(bar + 3);
    size_t example = gloss.find("; \"");
    if (example != std::string_view::npos)
        gloss = gloss.substr(0, example);
    while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == ';' || gloss.back() == '\r'))
        gloss.remove_suffix(1);
    std::string text(gloss);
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

std::set<std::string> LoadSwearList(const std::string& path)
{
    std::set<std::string> swear;
    std::string text;
    if (path.empty() || !ReadFile(path, text))
        return swear;
    for (std::string_view line : Lines(text)) {
        std::string word(line);
        std::transform(word.begin(), word.end(), word.begin(),
                       [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
        if (!word.empty())
            swear.insert(word);
    }
    return swear;
}

// Nouns of 4 to 11 letters that the sense-tagged corpus mostly meets as nouns
// and at least MAKEDICT_KEYWORD_MIN_COUNT times.
std::vector<std::string> ChooseKeywords(const std::string& wordnet, const std::vector<std::string>& words,
                                        const PartOfSpeech& nouns, const std::set<std::string>& swear)
{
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
        if (swear.count(lemma) || !nouns.index.count(lemma))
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
                 " [--swear <swear list>]\n";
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
        else
            return Usage();
    }
    if (opt.out.empty())
        return Usage();

    std::string listText;
    if (!ReadFile(opt.words, listText))
        return 1;
    std::vector<std::string> words;
    for (std::string_view line : Lines(listText)) {
        if (IsPlainWord(line))
            words.emplace_back(line);
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());

    std::array<PartOfSpeech, 4> pos;
    for (size_t p = 0; p < pos.size(); ++p) {
        if (!LoadPartOfSpeech(opt.wordnet, POS_NAMES[p], pos[p]))
            return 1;
    }

    // Senses are numbered in order of first use; identical word records are
    // stored once.
    std::map<std::pair<size_t, uint32_t>, uint32_t> senseNumbers;
    std::vector<std::pair<size_t, uint32_t>> senses;
    std::map<std::string, uint32_t> recordOffsets;
    std::string wordData;
    std::string wordIndex;
    PutU32(wordIndex, static_cast<uint32_t>(words.size()));
    size_t defined = 0;
    for (const std::string& word : words) {
        std::string record(4, '\0');
        for (size_t p = 0; p < pos.size(); ++p) {
            std::vector<uint32_t> synsets = SynsetsOf(word, p, pos[p]);
            record[p] = static_cast<char>(synsets.size());
            for (uint32_t offset : synsets) {
                auto [it, added] = senseNumbers.emplace(std::make_pair(p, offset), senses.size());
                if (added)
                    senses.emplace_back(p, offset);
                PutU32(record, it->second);
            }
        }
        if (record.size() > 4)
            ++defined;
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

    std::set<std::string> swear = LoadSwearList(opt.swearList);
    std::vector<std::string> keywords = ChooseKeywords(opt.wordnet, words, pos[0], swear);
    std::string keywordData;
    PutU32(keywordData, static_cast<uint32_t>(keywords.size()));
    for (const std::string& k : keywords) {
        keywordData += k;
        keywordData.append(12 - k.size(), '\0');
    }

    std::filesystem::path out(opt.out);
    bool ok = WriteFile(out / "dic" / "si.kzi", senseIndex) && WriteFile(out / "dic" / "wi.kzi", wordIndex) &&
              WriteFile(out / "dic" / "wd.kzd", wordData) && WriteFile(out / "dic" / "sd.kzd", senseData) &&
              WriteFile(out / "res" / "keywords.dat", keywordData);
    if (!ok)
        return 1;
    std::cout << "makedict: " << words.size() << " words (" << defined << " defined), " << senses.size() << " senses, "
              << keywords.size() << " keywords\n";
    return 0;
}
