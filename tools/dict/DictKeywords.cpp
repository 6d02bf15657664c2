#include "tools/dict/DictKeywords.h"

#include <algorithm>
#include <map>

#include "tools/dict/DictSwear.h"

namespace Dict
{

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

} // namespace Dict
