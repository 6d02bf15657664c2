// Builds the game's dictionary files from a plain word list (one word a line)
// and the WordNet database, keeping only the words a word-game player takes
// (tools/dict/DictSenses.h), and writes them (tools/dict/DictFiles.h). The
// same inputs always give the same bytes.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "tools/dict/DictFiles.h"
#include "tools/dict/DictKeywords.h"
#include "tools/dict/DictLists.h"
#include "tools/dict/DictSenses.h"
#include "tools/dict/DictSwear.h"

using namespace Dict;

namespace
{

// Paths from the command line. words and wordnet have defaults, out is required by ParseOptions,
// and the rest stay empty unless given; each is passed unchanged to its loader.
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
    std::string everydaySenses;
    std::string rareSenses;
    std::string notForms;
    std::string notKeywords;
    std::string addedWords;
    std::string out;
};

// Prints the usage and returns 2, which main hands back as the exit status for bad arguments.
int Usage()
{
    std::cerr << "usage: makedict --out <folder> [--words <word list>] [--wordnet <WordNet folder>]"
                 " [--swear <hand-kept swear words>] [--definitions <additional definitions>]"
                 " [--short <short-word list>] [--novowel <no-vowel list>] [--names <list of names>]"
                 " [--shortforms <list of short forms>] [--rudesenses <list of senses left out>]"
                 " [--everyday <list of everyday senses kept>] [--raresenses <list of senses a player does not mean>]"
                 " [--notforms <list of words that are no forms>]"
                 " [--notkeywords <list of words that are never keywords>]"
                 " [--added <everyday words the word list lacks>]\n";
    return 2;
}

// Every option takes a value. An option left without one at the end, an unknown option, or a
// missing --out makes parsing fail. If an option is given twice, the last value wins.
bool ParseOptions(int argc, char** argv, Options& opt)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Checked before the read of the value, so a trailing option can never read past argv.
        if (i + 1 >= argc)
            return false;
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
        else if (arg == "--everyday")
            opt.everydaySenses = value;
        else if (arg == "--raresenses")
            opt.rareSenses = value;
        else if (arg == "--notforms")
            opt.notForms = value;
        else if (arg == "--notkeywords")
            opt.notKeywords = value;
        else if (arg == "--added")
            opt.addedWords = value;
        else
            return false;
    }
    // --out is the only required option.
    return !opt.out.empty();
}

// An added word is there to be played and read: a kept word, no swear
// word, with a meaning to show.
bool AddedWordsShown(const std::string& path, const WordSet& added, const KeptWords& kept, const WordSet& swear,
                     const WordSet& defined)
{
    // Every added word is checked and each failing one reported before the result comes back, so
    // one run lists all of them.
    bool ok = true;
    for (const std::string& word : added) {
        // The binary search needs kept.words sorted; kept.senses runs parallel to it, so the same
        // index finds the word's senses.
        auto it = std::lower_bound(kept.words.begin(), kept.words.end(), word);
        bool shown = it != kept.words.end() && *it == word && !swear.count(word);
        // A hand-written definition is enough; otherwise at least one of the kept sense entries
        // must be non-empty.
        if (shown && !defined.count(word)) {
            const WordSenses& senses = kept.senses[static_cast<size_t>(it - kept.words.begin())];
            shown = std::any_of(senses.begin(), senses.end(), [](const auto& type) { return !type.empty(); });
        }
        if (!shown) {
            std::cerr << "makedict: " << path << ": \"" << word << "\" has no meaning to show\n";
            ok = false;
        }
    }
    return ok;
}

} // namespace

// Runs the stages in an order each later one depends on: word list and hand lists, candidates,
// WordNet with the hand definitions, the sense lists, swear words, word choice, keywords, then
// writing. A failed stage returns 1, bad arguments 2.
int main(int argc, char** argv)
{
    Options opt;
    if (!ParseOptions(argc, argv, opt))
        return Usage();

    std::string listText;
    // The word list is read whole here and split into lines further down.
    if (!ReadFile(opt.words, listText))
        return 1;
    WordSet shortWords;
    WordSet noVowelWords;
    WordSet defined;
    WordSet names;
    WordSet shortForms;
    WordSet notKeywords;
    WordSet addedWords;
    SwearList swearListed;
    std::vector<HandDefinition> definitions;
    // Each list is loaded with a check applied to its words and the phrase that describes what the
    // check wants.
    if (!LoadWordList(opt.shortWords, IsShortWord, "a word of one or two letters", shortWords) ||
        !LoadWordList(opt.noVowelWords, HasNoVowel, "a word of three letters or more without a vowel", noVowelWords) ||
        !LoadWordList(opt.names, IsLongWord, "a word of three letters or more", names) ||
        !LoadWordList(opt.shortForms, IsAnyWord, "a plain word", shortForms) ||
        !LoadWordList(opt.notKeywords, IsLongWord, "a word of three letters or more", notKeywords) ||
        !LoadWordList(opt.addedWords, IsLongWord, "a word of three letters or more", addedWords) ||
        !LoadSwearList(opt.swearList, swearListed) || !LoadDefinitions(opt.definitions, defined, definitions))
        return 1;
    // The hand-written lists and definitions may add words the list lacks.
    WordSet candidates(shortWords.begin(), shortWords.end());
    candidates.insert(noVowelWords.begin(), noVowelWords.end());
    candidates.insert(defined.begin(), defined.end());
    candidates.insert(addedWords.begin(), addedWords.end());
    // Only lines that IsPlainWord accepts from the main list become candidates.
    for (std::string_view line : Lines(listText)) {
        if (IsPlainWord(line))
            candidates.emplace(line);
    }

    WordNet pos;
    // One load per part of speech; POS_NAMES supplies the name at the same index.
    for (size_t p = 0; p < pos.size(); ++p) {
        if (!LoadPartOfSpeech(opt.wordnet, POS_NAMES[p], pos[p]))
            return 1;
    }
    if (!LoadTagCounts(opt.wordnet, pos))
        return 1;
    // The hand definitions are merged in only after all WordNet parts are loaded.
    AddHandWritten(definitions, pos);
    SenseList rude;
    SenseList everyday;
    SenseList rare;
    NotForms notForms;
    // These checks look words up in pos, so they must run after WordNet and the hand definitions
    // are in.
    if (!CheckWordNetList(opt.names, names, pos, IsNameSense, "a kind of thing WordNet writes as a name") ||
        !CheckWordNetList(opt.shortForms, shortForms, pos, IsClippedName, "the start of a longer name in WordNet") ||
        !CheckSwearParts(opt.swearList, swearListed, pos) || !LoadSenseList(opt.rudeSenses, pos, rude) ||
        !LoadSenseList(opt.everydaySenses, pos, everyday) || !LoadSenseList(opt.rareSenses, pos, rare) ||
        !LoadNotForms(opt.notForms, pos, candidates, shortWords, notForms))
        return 1;
    // The rules take the first part of speech together with the names and short forms lists.
    const SenseRules rules{pos[0], names, shortForms};
    WordSet pronouns;
    std::map<std::string, int, std::less<>> functionTypes;
    // Pronouns are the hand definitions of type "pro"; functionTypes records FunctionType wherever
    // it is non-negative, and when a word has several such definitions the last one's value stays.
    for (const HandDefinition& d : definitions) {
        if (d.type == "pro")
            pronouns.insert(d.word);
        if (FunctionType(d) >= 0)
            functionTypes[d.word] = FunctionType(d);
    }
    // A swear word stays playable where the word list has it, but shows no
    // meaning anywhere: it keeps no senses, and none may be written for it.
    const WordSet swear = SwearWords(swearListed, candidates, pos, shortWords, notForms, rules, rude);
    // Every swear word with a hand definition is reported before the run fails, not just the
    // first.
    bool swearUndefined = true;
    for (const HandDefinition& d : definitions) {
        if (swear.count(d.word)) {
            std::cerr << "makedict: the swear word \"" << d.word << "\" has a hand-written definition\n";
            swearUndefined = false;
        }
    }
    if (!swearUndefined)
        return 1;

    KeptWords kept;
    const SenseInputs inputs{pos,   rules,    candidates, shortWords, noVowelWords, defined,      pronouns,
                             swear, notForms, rude,       rare,       everyday,     functionTypes};
    if (!ChooseWords(inputs, kept))
        return 1;
    // Runs after ChooseWords, because it checks the words ChooseWords kept.
    if (!AddedWordsShown(opt.addedWords, addedWords, kept, swear, defined))
        return 1;
    std::map<std::string, std::string, std::less<>> handWritten;
    // If one word has several definitions, the later one replaces the earlier in this map.
    for (const HandDefinition& d : definitions)
        handWritten[d.word] = d.text;
    KeywordCounts keywordCounts;
    const KeywordInputs keywordInputs{kept, pos, rules, swear, handWritten, notKeywords};
    // keywordCounts comes back filled with how many keywords were dropped and why, for the summary
    // below.
    std::vector<std::string> keywords = ChooseKeywords(keywordInputs, keywordCounts);
    FileCounts counts;
    // counts is filled while writing and used only in the summary.
    if (!WriteDictionary(opt.out, pos, kept, keywords, swear, counts))
        return 1;
    // The swear forms count is the total minus the hand-listed ones; this relies on SwearWords
    // keeping every listed word.
    std::cout << "makedict: " << kept.words.size() << " words of " << candidates.size() << " kept ("
              << counts.withSenses << " with WordNet senses, " << kept.adverbs
              << " of them adverbs in -ly by their adjective), " << counts.senses << " senses (" << rude.size()
              << " rude ones left out of " << kept.rudeDropped << " words, " << kept.rareDropped
              << " left out as rare beside a later word type, " << kept.openingDropped
              << " of an opening type without evidence beside a later one, " << rare.size()
              << " listed as rare ones left out of " << kept.rareListed << " words), " << keywords.size()
              << " keywords (" << keywordCounts.givenAway << " left out as their clues give them away, "
              << keywordCounts.unfit << " as unfit), " << swear.size() << " swear words ("
              << swear.size() - swearListed.size() << " of them forms of the listed ones)\n";
    return 0;
}
