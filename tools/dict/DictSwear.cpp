#include "tools/dict/DictSwear.h"

#include <algorithm>
#include <iostream>

#include "tools/dict/DictForms.h"
#include "tools/dict/DictLists.h"

namespace Dict
{

bool LoadSwearList(const std::string& path, SwearList& words)
{
    return ForEachEntry(path, [&](size_t number, std::string_view line) {
        std::vector<std::string_view> f = Fields(line);
        if (!IsPlainWord(f[0]) || f[0].size() > MAKEDICT_MAX_SWEAR_WORD) {
            std::cerr << "makedict: " << path << ":" << number << ": \"" << f[0]
                      << "\" is not a word of at most 48 letters\n";
            return false;
        }
        unsigned parts = f.size() == 1 ? MAKEDICT_EVERY_PART : 0;
        for (size_t k = 1; k < f.size(); ++k) {
            auto type = std::find(POS_NAMES.begin(), POS_NAMES.end(), f[k]);
            if (type == POS_NAMES.end()) {
                std::cerr << "makedict: " << path << ":" << number << ": \"" << f[k]
                          << "\" is not a part of speech (noun, verb, adj, adv)\n";
                return false;
            }
            parts |= 1u << (type - POS_NAMES.begin());
        }
        words[std::string(f[0])] = parts;
        return true;
    });
}

bool CheckSwearParts(const std::string& path, const SwearList& listed, const WordNet& pos)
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

namespace
{

// Whether WordNet gives "word" a sense of its own that is not rude: one the
// rules take (IsRealSense), not left out, and not one of a swear word's
// synsets ("damning", threatening with damnation, and "craps", the dice
// game, have one; "pissing", whose synset holds "piss", has none).
bool HasInnocentSense(const std::string& word, const WordNet& pos, const SenseRules& rules, const SenseList& rude,
                      const SwearList& listed)
{
    for (size_t p = 0; p < pos.size(); ++p) {
        auto it = pos[p].index.find(word);
        if (it == pos[p].index.end())
            continue;
        for (uint32_t offset : it->second) {
            Synset synset;
            if (offset >= pos[p].handWritten || ListsSense(rude, p, offset, word) ||
                !IsRealSense(pos[p], offset, word, rules) || !ParseSynset(pos[p], offset, synset))
                continue;
            if (std::none_of(listed.begin(), listed.end(),
                             [&](const auto& swear) { return HoldsWord(synset, swear.first); }))
                return true;
        }
    }
    return false;
}

} // namespace

// The swear list: the hand-kept swear words, and every plural, verb form and
// comparative of one of them among "words" that carries its rude sense. The
// form is found as a form finds the word whose senses it carries (WordNet's
// irregular forms and regular endings of BasesOf); it must be a form of
// a part of speech whose sense of the swear word is rude ("cocks" is, but
// "cocked" and "cocking" are of the verb "cock", to tilt), and WordNet must
// give it no innocent sense of its own (HasInnocentSense: "damning"). A word
// that is also a form of an ordinary word of the list is that word's
// ("spiced" is of "spice", not "spic"). The game reads lines of at most
// MAKEDICT_MAX_SWEAR_WORD letters.
WordSet SwearWords(const SwearList& listed, const WordSet& words, const WordNet& pos, const WordSet& shortWords,
                   const NotForms& notForms, const SenseRules& rules, const SenseList& rude)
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
            for (const std::string& base : BasesOf(word, p, pos[p], words, shortWords, notForms)) {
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

std::string SwearListText(const WordSet& swear)
{
    std::string text;
    for (const std::string& word : swear)
        text += word + "\r\n";
    return text;
}

bool ContainsSwearWord(std::string_view word, const WordSet& swear)
{
    return std::any_of(swear.begin(), swear.end(),
                       [word](const std::string& s) { return word.find(s) != std::string_view::npos; });
}

} // namespace Dict
