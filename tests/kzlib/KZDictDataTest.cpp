// Checks the dictionary files the game ships in data/.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kzlib/KZDict.h"
#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"
#include "platform/ResourceFolder.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempDir.h"

namespace
{

// Words the game keeps out although the word list has them: every sense
// WordNet gives them is a slur or an offensive term, a name that is no kind of
// thing a player would write in lower case, or a written short form.
constexpr auto KEPT_OUT =
    std::to_array<const char*>({"wetback", "wetbacks", "coolie", "coolies", "mickey", "mickeys", "nigger", "redskin",
                                "turd", "corp", "min", "quine", "everglades", "rogers", "wellington", "junkers"});

// The little-endian 32-bit number at "at" of a file's bytes.
uint32_t U32At(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return v;
}

std::string DataFolder()
{
    if (const char* source = std::getenv("KZ_SOURCE_DIR"); source && *source)
        return std::string(source) + "/data/";
    ResourceFolder::reset();
    return ResourceFolder::get();
}

class KZDictDataTest : public ::testing::Test
{
  protected:
    KZDictDataTest()
    {
        ResourceFolder::set(DataFolder());
        KZSingleton<KZFS>::destroyInstance();
        KZLog::reset();
    }
    ~KZDictDataTest() override
    {
        KZSingleton<KZFS>::destroyInstance();
        ResourceFolder::reset();
    }
};

} // namespace

TEST_F(KZDictDataTest, AnswersKnownWords)
{
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();
    EXPECT_GT(dict.getWordCount(), 50000);
    EXPECT_FALSE(dict.isWord("xqzt"));
    EXPECT_FALSE(dict.isWord("Cat"));

    KZDictDefinition d;
    dict.lookupDefinitions(d, "cat");
    ASSERT_FALSE(d.definitions[DICTTYPE_NOUN].empty());
    EXPECT_NE(d.definitions[DICTTYPE_NOUN][0].find("feline"), std::string::npos);

    // Inflected forms are words and carry the senses of their lemma.
    for (const char* w : {"cats", "walked", "running", "bigger"}) {
        SCOPED_TRACE(w);
        EXPECT_TRUE(dict.isWord(w));
        dict.lookupDefinitions(d, w);
        EXPECT_GT(d.count(), 0u);
    }
    dict.lookupDefinitions(d, "and");
    EXPECT_EQ(d.definitions[DICTTYPE_CONJUNCTION].size(), 1u);
    EXPECT_TRUE(dict.isSwearWord("shit"));
    EXPECT_TRUE(dict.isSwearWord("redskin")) << "slurs are on the list too";
}

TEST_F(KZDictDataTest, EveryAdditionalDefinitionIsUsed)
{
    ReportCapture reports;
    KZDict dict;
    EXPECT_FALSE(reports.contains("invalid word type"));
    std::ifstream in(DataFolder() + "res/additionaldefs.txt");
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        SCOPED_TRACE(line);
        std::vector<std::string> parts;
        ASSERT_EQ(KZDict::split(line, "; ", parts, 2), 2);
        ASSERT_EQ(parts.size(), 3u);
        int32_t type = KZDict::getWordType(parts[1]);
        ASSERT_GE(type, 0);
        KZDictDefinition d;
        dict.lookupDefinitions(d, parts[0].c_str());
        ASSERT_TRUE(dict.isWord(parts[0].c_str()));
        ASSERT_FALSE(d.definitions[static_cast<size_t>(type)].empty());
        EXPECT_EQ(d.definitions[static_cast<size_t>(type)].back(), parts[2]);
        ++lines;
    }
    EXPECT_GT(lines, 100);
}

TEST_F(KZDictDataTest, KeywordsAreCleanNounsOfUpToElevenLetters)
{
    KZDict dict;
    for (int i = 0; i < 200; ++i) {
        std::string keyword = dict.getRandomKeyword();
        SCOPED_TRACE(keyword);
        ASSERT_GE(keyword.size(), 1u);
        ASSERT_LE(keyword.size(), 11u);
        EXPECT_EQ(keyword.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
        EXPECT_FALSE(dict.isSwearWord(keyword.c_str()));
        KZDictDefinition d;
        dict.lookupDefinitions(d, keyword.c_str());
        EXPECT_FALSE(d.definitions[DICTTYPE_NOUN].empty());
    }
}

// The search grows a word only where the nearest search lands on an index
// word that begins with it, which lands before the insertion point as often
// as on it; so how long the longest word found is depends on the index's
// layout, and any change of the word list may move it by a letter.
TEST_F(KZDictDataTest, HintSearchFindsDefinedWords)
{
    KZDict dict;
    std::string longest = dict.findWords("stranged", 8, false);
    EXPECT_GE(longest.size(), 5u) << longest;
    std::string first = dict.findWords("stranged", 8, true);
    EXPECT_FALSE(first.empty());
    for (const std::string& w : {longest, first}) {
        SCOPED_TRACE(w);
        EXPECT_EQ(w[0], 's');
        EXPECT_TRUE(dict.isWord(w.c_str()));
        KZDictDefinition d;
        dict.lookupDefinitions(d, w.c_str());
        EXPECT_GT(d.count(), 0u);
    }
}

// The words a player may lay: real short words and the inflected forms of
// hand-defined words are in, each with a meaning to show; abbreviations,
// symbols, Roman numerals, letter names, slurs and names are out.
TEST_F(KZDictDataTest, TakesRealWordsAndLeavesOutAbbreviations)
{
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();
    const auto valid = std::to_array<const char*>({"an",
                                                   "at",
                                                   "be",
                                                   "go",
                                                   "ox",
                                                   "qi",
                                                   "is",
                                                   "of",
                                                   "up",
                                                   "ax",
                                                   "cat",
                                                   "dog",
                                                   "run",
                                                   "eat",
                                                   "zoo",
                                                   "gym",
                                                   "ugh",
                                                   "nth",
                                                   "hmm",
                                                   "shh",
                                                   "tsk",
                                                   "brr",
                                                   "the",
                                                   "and",
                                                   "how",
                                                   "was",
                                                   "ads",
                                                   "sky",
                                                   "lynx",
                                                   "laws",
                                                   "could",
                                                   "where",
                                                   "cats",
                                                   "stickier",
                                                   "readied",
                                                   "badder",
                                                   "schoolchildren",
                                                   "zen",
                                                   "bizarrely",
                                                   "happily",
                                                   "gently",
                                                   "keywords",
                                                   "selfies",
                                                   "emojis",
                                                   "logins",
                                                   "wikis",
                                                   "hoodies",
                                                   "baristas",
                                                   "coworkers",
                                                   "inboxes",
                                                   "rechecked",
                                                   "multitasking",
                                                   "app",
                                                   "apps",
                                                   "smartphone",
                                                   "smartphones",
                                                   "texted",
                                                   "texting",
                                                   "hashtag",
                                                   "hashtags",
                                                   "logout",
                                                   "username",
                                                   "usernames",
                                                   "dike",
                                                   "gal",
                                                   "xi",
                                                   "pi",
                                                   "druid",
                                                   "druids",
                                                   "mister"});
    for (const char* word : valid) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(dict.isWord(word));
        KZDictDefinition d;
        dict.lookupDefinitions(d, word);
        EXPECT_GT(d.count(), 0u) << "every word the game takes has a meaning to show";
    }
    const auto invalid = std::to_array<const char*>(
        {"hr",  "cc",  "dd",  "dz",  "hp",  "qt",  "xx", "iv",  "km",  "mph", "ml",  "mg",  "kg",  "lb",
         "oz",  "ft",  "yd",  "cf",  "ii",  "ix",  "xv", "xxx", "iii", "vii", "xiv", "bpm", "rpm", "tsp",
         "lbs", "hrs", "dds", "ftp", "etc", "pkg", "es", "em",  "mm",  "b",   "ca",  "fe"});
    for (const char* word : invalid) {
        SCOPED_TRACE(word);
        EXPECT_FALSE(dict.isWord(word));
    }
    for (const char* word : KEPT_OUT) {
        SCOPED_TRACE(word);
        EXPECT_FALSE(dict.isWord(word));
    }
}

// A word that has an offensive or a wrong sense beside a real one shows only
// the real one; a word shown with a name's sense that is not its own (tho as
// a language, dis as a god, ops as a goddess) is out or shows a real sense.
// The pronoun "his" is no plural of the greeting "hi".
TEST_F(KZDictDataTest, ShowsOnlyTheWordsOwnSenses)
{
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();
    struct Case {
        const char* word;
        const char* wrong;
    };
    const auto cases = std::to_array<Case>({
        {"dike", "lesbian"},
        {"dikes", "lesbian"},
        {"gal", "quarts"},
        {"fig", "diagram"},
        {"tho", "Tai"},
        {"dis", "god"},
        {"ops", "goddess"},
        {"his", "greeting"},
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        if (!dict.isWord(c.word))
            continue;
        KZDictDefinition d;
        dict.lookupDefinitions(d, c.word);
        EXPECT_GT(d.count(), 0u);
        for (const auto& senses : d.definitions) {
            for (const std::string& sense : senses)
                EXPECT_EQ(sense.find(c.wrong), std::string::npos) << sense;
        }
    }
    EXPECT_TRUE(dict.isWord("dike"));
    EXPECT_TRUE(dict.isWord("gal"));
}

// An inflected form shows its base's senses only where English spelling
// makes it a form of that base, and a word in -er only as a comparative
// beside its superlative: "hoped" is no form of "hop", "peter" none of "pet",
// and "northerner" no comparative of "northern"; "longer" is both a noun and
// the comparative of "long". Real comparatives and forms stay.
TEST_F(KZDictDataTest, InflectedFormsFollowEnglishSpelling)
{
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();
    struct Case {
        const char* word;
        size_t type;
        // A sense of that type the word shows, or none of that type.
        const char* shown;
        const char* wrong;
    };
    const auto cases = std::to_array<Case>({
        {"bigger", DICTTYPE_ADJECTIVE, "large or big", nullptr},
        {"hotter", DICTTYPE_ADJECTIVE, "physical heat", nullptr},
        {"stopped", DICTTYPE_VERB, "come to a halt", nullptr},
        {"quieter", DICTTYPE_ADJECTIVE, "free of noise", nullptr},
        {"simpler", DICTTYPE_ADJECTIVE, "few parts", nullptr},
        {"happier", DICTTYPE_ADJECTIVE, "joy", nullptr},
        {"greater", DICTTYPE_ADJECTIVE, "size or importance", nullptr},
        {"later", DICTTYPE_ADJECTIVE, "subsequent", nullptr},
        // Its own noun, a person with a strong desire, is a rare homograph
        // beside the adjective in common use.
        {"longer", DICTTYPE_NOUN, nullptr, "strong desire"},
        {"longer", DICTTYPE_ADJECTIVE, "temporal", nullptr},
        {"commoner", DICTTYPE_NOUN, "holds no title", nullptr},
        {"commoner", DICTTYPE_ADJECTIVE, "community", nullptr},
        {"waters", DICTTYPE_VERB, "supply with water", nullptr},
        {"bused", DICTTYPE_VERB, "by bus", nullptr},
        {"hoped", DICTTYPE_VERB, "expect and wish", "jump"},
        {"staring", DICTTYPE_VERB, "fixed eyes", "asterisk"},
        {"tapes", DICTTYPE_NOUN, "recording", "strike lightly"},
        {"tapes", DICTTYPE_VERB, "attach with tape", "strike lightly"},
        {"cutest", DICTTYPE_ADJECTIVE, "attractive", "sharp edge"},
        {"northerner", DICTTYPE_NOUN, "inhabitant of the North", nullptr},
        {"northerner", DICTTYPE_ADJECTIVE, nullptr, nullptr},
        {"westerner", DICTTYPE_ADJECTIVE, nullptr, nullptr},
        {"setter", DICTTYPE_ADJECTIVE, nullptr, nullptr},
        // Kept by a hand-written definition when WordNet lacks the base.
        {"caped", DICTTYPE_ADJECTIVE, "wearing a cape", "restrict"},
        {"franchisees", DICTTYPE_NOUN, "licensed to sell", nullptr},
        {"tared", DICTTYPE_VERB, "empty container", "coat with tar"},
        // A hand-written pronoun is no form of another word and keeps only
        // its own senses; other hand-written words may be forms.
        {"his", DICTTYPE_NOUN, nullptr, "greeting"},
        {"mine", DICTTYPE_NOUN, "excavation", nullptr},
        {"cheers", DICTTYPE_NOUN, "shout of approval", nullptr},
        {"shucks", DICTTYPE_VERB, "remove from the shell", nullptr},
        {"concerning", DICTTYPE_VERB, "be relevant to", nullptr},
        {"regarding", DICTTYPE_VERB, "deem to be", nullptr},
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_TRUE(dict.isWord(c.word));
        KZDictDefinition d;
        dict.lookupDefinitions(d, c.word);
        const std::vector<std::string>& senses = d.definitions[c.type];
        if (!c.shown) {
            EXPECT_TRUE(senses.empty()) << senses.front();
        } else {
            EXPECT_TRUE(std::any_of(senses.begin(), senses.end(),
                                    [&](const std::string& s) { return s.find(c.shown) != std::string::npos; }));
        }
        if (!c.wrong)
            continue;
        for (const auto& all : d.definitions) {
            for (const std::string& sense : all)
                EXPECT_EQ(sense.find(c.wrong), std::string::npos) << sense;
        }
    }
    // No sense of "pet": "peter" is the verb of "peter out".
    KZDictDefinition peter;
    dict.lookupDefinitions(peter, "peter");
    ASSERT_FALSE(peter.definitions[DICTTYPE_VERB].empty());
    EXPECT_EQ(peter.definitions[DICTTYPE_VERB].front(), "end weakly");
    EXPECT_EQ(peter.count(), peter.definitions[DICTTYPE_VERB].size());
}

namespace
{

// Every sense text the dictionary stores, read from its sense index and data.
void ReadStoredSenses(std::vector<std::string>& senses)
{
    const std::string index = ReadText(DataFolder() + "dic/si.kzi");
    const std::string data = ReadText(DataFolder() + "dic/sd.kzd");
    ASSERT_GE(index.size(), 4u);
    const uint32_t count = U32At(index, 0);
    ASSERT_EQ(index.size(), 4 + 4 * static_cast<size_t>(count));
    ASSERT_GT(count, 40000u);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = U32At(index, 4 + 4 * static_cast<size_t>(i));
        ASSERT_LE(at + 3, data.size());
        const size_t length =
            static_cast<uint8_t>(data[at + 1]) | static_cast<size_t>(static_cast<uint8_t>(data[at + 2])) << 8;
        ASSERT_LE(at + 3 + length, data.size());
        senses.push_back(data.substr(at + 3, length));
    }
}

} // namespace

// Every sense the dictionary stores is shown for some word, so none may be
// one that WordNet labels as a slur or an offensive term.
TEST_F(KZDictDataTest, StoresNoOffensiveSense)
{
    std::vector<std::string> senses;
    ASSERT_NO_FATAL_FAILURE(ReadStoredSenses(senses));
    const auto labels = std::to_array<const char*>({"(ethnic slur)", "offensive term", "offensive name", "obscene term",
                                                    "obscene word", "vulgar slang", "vulgar term"});
    for (const std::string& text : senses) {
        for (const char* label : labels)
            EXPECT_EQ(text.find(label), std::string::npos) << text;
    }
}

// WordNet quotes a word as `word'; a player reads plain quotes.
TEST_F(KZDictDataTest, ShowsWordNetsQuotesAsPlainQuotes)
{
    std::vector<std::string> senses;
    ASSERT_NO_FATAL_FAILURE(ReadStoredSenses(senses));
    for (const std::string& text : senses)
        EXPECT_EQ(text.find('`'), std::string::npos) << text;

    KZDict dict;
    KZDictDefinition d;
    dict.lookupDefinitions(d, "aged");
    const std::vector<std::string>& adjectives = d.definitions[DICTTYPE_ADJECTIVE];
    EXPECT_TRUE(std::any_of(adjectives.begin(), adjectives.end(), [](const std::string& s) {
        return s.find("('aged' is pronounced as two syllables)") != std::string::npos;
    }));
}

// Rude words that WordNet does not mark stay playable where the index has
// them, but are swear words, so that no hint offers them and nothing defines
// them; so are their forms that carry the rude sense. Ordinary words whose
// common sense is innocent are no swear words and keep their meanings, and so
// do the forms of a swear word's innocent senses (pricked, to pierce; cocked,
// tilted) and forms with an innocent sense of their own (damning, craps).
TEST_F(KZDictDataTest, RudeWordsAreSwearWordsWithoutDefinitions)
{
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();
    struct Case {
        const char* word;
        bool swear;
    };
    const auto cases = std::to_array<Case>({
        {"cocksucker", true}, {"cocksuckers", true}, {"squaw", true},    {"squaws", true},    {"coon", true},
        {"coons", true},      {"chink", true},       {"chinks", true},   {"gringo", true},    {"gringos", true},
        {"gyp", true},        {"gypped", true},      {"bugger", true},   {"bullshit", true},  {"hooker", true},
        {"clit", true},       {"boner", true},       {"mulatto", true},  {"shitting", true},  {"bitching", true},
        {"ass", true},        {"whores", true},      {"pricks", true},   {"cocks", true},     {"boobs", true},
        {"pussies", true},    {"dykes", true},       {"fags", true},     {"retards", true},   {"retarded", true},
        {"raped", true},      {"crapped", true},     {"butt", false},    {"knob", false},     {"slope", false},
        {"spook", false},     {"nip", false},        {"dike", false},    {"raccoon", false},  {"chin", false},
        {"pricked", false},   {"pricking", false},   {"cocked", false},  {"cocking", false},  {"damning", false},
        {"craps", false},     {"retarding", false},  {"chinked", false}, {"chinking", false}, {"dyked", false},
        {"dyking", false},    {"fagged", false},     {"fagging", false}, {"boobed", false},   {"boobing", false},
        {"pussier", false},   {"pussiest", false},
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(dict.isSwearWord(c.word), c.swear);
        EXPECT_TRUE(dict.isWord(c.word));
        KZDictDefinition d;
        dict.lookupDefinitions(d, c.word);
        EXPECT_EQ(d.count() == 0, c.swear);
    }
    // No swear word in the index shows a meaning.
    for (int32_t i = 0; i < dict.getWordCount(); ++i) {
        const std::string word(dict.getWord(i));
        if (!dict.isSwearWord(word.c_str()))
            continue;
        SCOPED_TRACE(word);
        KZDictDefinition d;
        dict.lookupDefinitions(d, word.c_str());
        EXPECT_EQ(d.count(), 0u);
    }
}

TEST_F(KZDictDataTest, NoKeywordHoldsASwearWord)
{
    const std::string bytes = ReadText(DataFolder() + "res/keywords.dat");
    ASSERT_GE(bytes.size(), 4u);
    const uint32_t count = U32At(bytes, 0);
    ASSERT_EQ(bytes.size(), 4 + 12 * static_cast<size_t>(count));
    ASSERT_GT(count, 500u);

    std::vector<std::string> swear;
    std::ifstream list(DataFolder() + "res/swearlist.dat");
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            swear.push_back(line);
    }
    ASSERT_GT(swear.size(), 20u);

    KZDict dict;
    for (uint32_t i = 0; i < count; ++i) {
        const std::string keyword(bytes.c_str() + 4 + 12 * static_cast<size_t>(i));
        SCOPED_TRACE(keyword);
        EXPECT_TRUE(dict.isWord(keyword.c_str()));
        for (const std::string& s : swear)
            EXPECT_EQ(keyword.find(s), std::string::npos) << "holds " << s;
        for (const char* out : KEPT_OUT)
            EXPECT_NE(keyword, out);
    }
}

namespace
{

// The first meaning the game shows after a play: the first sense of the
// first word type that has one; empty for a word without a meaning.
std::string FirstMeaning(const KZDict& dict, const char* word)
{
    KZDictDefinition d;
    dict.lookupDefinitions(d, word);
    for (const auto& senses : d.definitions) {
        if (!senses.empty())
            return senses.front();
    }
    return {};
}

// Every sense a word shows, of every type.
std::vector<std::string> AllMeanings(const KZDict& dict, const char* word)
{
    KZDictDefinition d;
    dict.lookupDefinitions(d, word);
    std::vector<std::string> all;
    for (const auto& senses : d.definitions)
        all.insert(all.end(), senses.begin(), senses.end());
    return all;
}

// Whether a meaning is about sex or prostitution, or calls itself offensive.
bool IsRude(const std::string& sense)
{
    static const auto marks = std::to_array<const char*>({"sexual", "genital", "semen", "spermatozoa", "penis",
                                                          "clitoris", "vulva", "orgasm", "copulat", "intercourse",
                                                          "prostitut", "fellatio", "foreplay", "virile", "offensive"});
    return std::any_of(marks.begin(), marks.end(),
                       [&](const char* mark) { return sense.find(mark) != std::string::npos; });
}

} // namespace

// Common words that have an ordinary sense show it first after a play, where
// WordNet's order put a sexual or offensive one first, and show no such sense
// anywhere; nor do the keywords whose clue pages showed one. A word whose
// only sense is such keeps it.
TEST_F(KZDictDataTest, CommonWordsShowOnlyOrdinaryMeanings)
{
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();
    struct Case {
        const char* word;
        // Part of the first meaning the game shows after a play: that of
        // the first word type that has one. Null for a word whose clue pages
        // showed such a sense when it was a keyword.
        const char* first;
    };
    const auto cases = std::to_array<Case>({
        {"come", "move toward"},
        {"comes", "move toward"},
        {"tart", "pie"},
        {"tit", "birds"},
        {"kissing", "with the lips"},
        {"hugging", "in your arms"},
        {"screwed", "screw"},
        {"screwing", "screw"},
        {"mated", "together"},
        {"stud", "ornament"},
        {"naughty", "behaved"},
        {"colored", "color"},
        {"luscious", "taste"},
        {"hunk", "large piece"},
        {"toying", "carelessly"},
        {"head", nullptr},
        {"blow", nullptr},
        {"button", nullptr},
        {"seed", nullptr},
        {"congress", nullptr},
        {"relation", nullptr},
        {"couple", nullptr},
        {"pair", nullptr},
        {"jazz", nullptr},
        {"score", nullptr},
        {"violation", nullptr},
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const std::vector<std::string> all = AllMeanings(dict, c.word);
        ASSERT_FALSE(all.empty());
        if (c.first) {
            EXPECT_NE(all.front().find(c.first), std::string::npos) << all.front();
        }
        for (const std::string& sense : all)
            EXPECT_FALSE(IsRude(sense)) << sense;
    }
    KZDictDefinition semen;
    dict.lookupDefinitions(semen, "semen");
    ASSERT_EQ(semen.definitions[DICTTYPE_NOUN].size(), 1u);
    EXPECT_TRUE(IsRude(semen.definitions[DICTTYPE_NOUN][0]));
}

// The marks of WordNet's files never reach the screen: the underscores that
// join a lemma's words, blanks around a gloss, and examples glued on with
// ';"'.
TEST_F(KZDictDataTest, ShowsGlossesWithoutWordNetsFileMarks)
{
    std::vector<std::string> senses;
    ASSERT_NO_FATAL_FAILURE(ReadStoredSenses(senses));
    for (const std::string& text : senses) {
        EXPECT_EQ(text.find('_'), std::string::npos) << text;
        EXPECT_EQ(text.find(";\""), std::string::npos) << text;
        EXPECT_TRUE(!text.empty() && text.front() != ' ' && text.back() != ' ') << '"' << text << '"';
    }
    KZDict dict;
    KZDictDefinition d;
    dict.lookupDefinitions(d, "archly");
    const std::vector<std::string>& adverbs = d.definitions[DICTTYPE_ADVERB];
    EXPECT_NE(std::find(adverbs.begin(), adverbs.end(), "in an arch manner; with playful slyness or roguishness"),
              adverbs.end());
    dict.lookupDefinitions(d, "alert");
    const std::vector<std::string>& adjectives = d.definitions[DICTTYPE_ADJECTIVE];
    EXPECT_NE(std::find(adjectives.begin(), adjectives.end(), "mentally perceptive and responsive"), adjectives.end());
}

// The meaning a player reads after a play is what the word means every day:
// a plural, verb form or comparative shows its base's common senses before
// its own rare ones, a rare sense of an earlier type does not hide the type
// the word is used as, and a function word shows its hand-written meaning.
TEST_F(KZDictDataTest, ShowsTheEverydayMeaningFirst)
{
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();
    struct Case {
        const char* word;
        const char* first;
    };
    const auto cases = std::to_array<Case>({
        {"eyes", "organ of sight"},
        {"legs", "limb"},
        {"shoes", "footwear"},
        {"flies", "insects"},
        {"clocks", "timepiece"},
        {"days", "rotation on its axis"},
        {"higher", "greater than normal"},
        {"are", "quality of being"},
        {"does", "engage in"},
        {"won", "winner"},
        {"sent", "cause to go"},
        {"found", "come upon"},
        {"shook", "back and forth"},
        {"sharper", "clearly defined"},
        {"have", "possess"},
        {"see", "perceive by sight"},
        {"go", "change location"},
        {"small", "below average"},
        {"tall", "vertical dimension"},
        {"read", "interpret something"},
        {"says", "express in words"},
        {"thus", "logical conclusion"},
        {"at", "in or near a place"},
        {"may", "something is possible"},
        {"why", "for what reason"},
        {"max", "the most"},
        // Rare senses of the hand-kept list.
        {"ace", "playing cards"},
        {"crush", "crowd"},
        {"resist", "resistance"},
        {"previous", "preceding"},
        // Everyday senses kept beside a verb in common use.
        {"treat", "choice to eat"},
        {"saw", "tool"},
        {"felt", "fabric"},
        // Definitions go on after their instances in brackets.
        {"cloud", "visible"},
        {"highland", "elevated (e.g., mountainous) land"},
        {"windsock", "direction of the wind"},
        {"recording", "has been recorded"},
        // An opening type the tagged texts never met, or that a form has
        // only from a base met far less than its own later type.
        {"unseen", "not observed"},
        {"willing", "disposed or inclined"},
        {"appealing", "attract interest"},
        // A plural that is a noun of its own, weighed on its own count.
        {"masses", "common people"},
        // Untagged or barely tagged senses of the hand-kept list.
        {"bonus", "additional payment"},
        {"stews", "food prepared by stewing"},
        {"glows", "light"},
        {"pate", "minced"},
        {"formal", "established forms"},
        {"churl", "uncouth"},
        {"van", "truck"},
        {"but", "contrast"},
        // Words that only look like a form of another word.
        {"stamina", "enduring strength"},
        {"winnings", "something won"},
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const std::string first = FirstMeaning(dict, c.word);
        EXPECT_NE(first.find(c.first), std::string::npos) << first;
    }
}

// Drug street names and the slurs and disparaging names that WordNet leaves
// unmarked are no meaning of an everyday word; the list of senses left out
// takes a sense only from the words rude in it, so the breast and the nipple
// keep the body, and the mating of farm animals stays.
TEST_F(KZDictDataTest, LeavesOutUnfitSensesOfEverydayWords)
{
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();
    struct Case {
        const char* word;
        // Part of a meaning the word must not show, or must show.
        const char* part;
        bool shown;
    };
    const auto cases = std::to_array<Case>({
        {"go", "street name", false},
        {"goes", "street name", false},
        {"rope", "street name", false},
        {"snow", "street name", false},
        {"coke", "street name", false},
        {"acid", "street name", false},
        {"crack", "cocaine", false},
        {"frog", "French descent", false},
        {"cracker", "poor White", false},
        {"dog", "unattractive unpleasant girl", false},
        {"broad", "slang term for a woman", false},
        {"shrimp", "small people", false},
        {"pox", "venereal", false},
        {"clap", "venereal", false},
        {"fall", "lose one's chastity", false},
        {"fallen", "chastity", false},
        {"purity", "chastity", false},
        {"breast", "milk-secreting glandular organs", true},
        {"bosom", "milk-secreting glandular organs", true},
        {"nipple", "projection of a mammary gland", true},
        {"tit", "mammary gland", false},
        {"mate", "the partner of an animal", true},
        {"supporter", "support for the genitals", true},
        {"chase", "pursue someone sexually or romantically", true},
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const std::vector<std::string> all = AllMeanings(dict, c.word);
        ASSERT_FALSE(all.empty());
        const bool shown = std::any_of(all.begin(), all.end(),
                                       [&](const std::string& s) { return s.find(c.part) != std::string::npos; });
        EXPECT_EQ(shown, c.shown);
    }
    const std::string crabs = FirstMeaning(dict, "crabs");
    EXPECT_EQ(crabs.find("pubic"), std::string::npos) << crabs;
}

// A definition holds no example: WordNet's quoted ones, which follow a
// semicolon, a comma, a colon or "e.g.", are cut, and none ends in what the
// cut leaves. The rest of a definition stays whole: none stops mid-sentence
// or with a bracket open at an unquoted "e.g." or a bracket of instances.
TEST_F(KZDictDataTest, DefinitionsHoldNoExamples)
{
    std::vector<std::string> senses;
    ASSERT_NO_FATAL_FAILURE(ReadStoredSenses(senses));
    for (const std::string& text : senses) {
        for (const char* start : {"; \"", ", \"", ": \"", ":\"", "e.g. \"", "e.g., \""})
            EXPECT_EQ(text.find(start), std::string::npos) << text;
        for (const char* end : {"e.g.", "e.g", " as in", ":", ",", ";", "("})
            EXPECT_FALSE(text.ends_with(end)) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '"') % 2, 0) << text;
        int open = 0;
        for (char c : text) {
            open += c == '(' ? 1 : c == ')' ? -1 : 0;
            if (open < 0)
                break;
        }
        EXPECT_EQ(open, 0) << "brackets that do not pair up: " << text;
    }
    KZDict dict;
    for (const char* word : {"make", "push", "cow", "enclose"}) {
        SCOPED_TRACE(word);
        for (const std::string& sense : AllMeanings(dict, word))
            EXPECT_EQ(sense.find('"'), std::string::npos) << sense;
    }
}

// Everyday words that the word list or WordNet lack are words with a
// meaning: the forms of verbs WordNet has only in a phrase, the irregular
// forms of prefixed verbs, and hand-written or added words with their forms.
TEST_F(KZDictDataTest, TakesEverydayWordsTheSourcesLack)
{
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();
    for (const char* word :
         {"doled",     "meted",       "cooped",   "psyched",   "juiced",    "chickened",  "petered",
          "pepped",    "maxed",       "cordoned", "overate",   "overeaten", "teddy",      "teddies",
          "superhero", "superheroes", "hotdog",   "cellphone", "wifi",      "yay",        "haha",
          "nana",      "auntie",      "aunties",  "showcased", "sleepover", "sleepovers", "bubblegum"}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(dict.isWord(word));
        EXPECT_FALSE(FirstMeaning(dict, word).empty());
    }
    EXPECT_NE(FirstMeaning(dict, "doled").find("small portions"), std::string::npos);
    EXPECT_NE(FirstMeaning(dict, "overate").find("overeat"), std::string::npos);
}

namespace
{

// The keywords of the shipped list.
std::vector<std::string> ReadKeywords()
{
    const std::string bytes = ReadText(DataFolder() + "res/keywords.dat");
    std::vector<std::string> keywords;
    if (bytes.size() < 4)
        return keywords;
    const uint32_t count = U32At(bytes, 0);
    for (uint32_t i = 0; i < count && 4 + 12 * static_cast<size_t>(i) + 12 <= bytes.size(); ++i)
        keywords.emplace_back(bytes.c_str() + 4 + 12 * static_cast<size_t>(i));
    return keywords;
}

// The plain forms of a word: -s, -es, -ed, -ing, -er, with a final e
// dropped, a final y made i and a last consonant doubled.
std::vector<std::string> PlainForms(const std::string& word)
{
    std::vector<std::string> stems = {word, word + word.back()};
    if (word.ends_with("e") || word.ends_with("y"))
        stems.push_back(word.substr(0, word.size() - 1));
    if (word.ends_with("y"))
        stems.push_back(word.substr(0, word.size() - 1) + "i");
    std::vector<std::string> forms = {word};
    for (const std::string& stem : stems) {
        for (const char* ending : {"s", "es", "ed", "d", "ing", "er", "ers"})
            forms.push_back(stem + ending);
    }
    return forms;
}

} // namespace

// The keyword puzzle shows a keyword's meanings as clues: none holds the
// keyword or a plain form of it, and no keyword is a word a family game
// keeps out of the puzzle. The list stays long enough to vary.
TEST_F(KZDictDataTest, KeywordsAreFairAndFitForAFamily)
{
    const std::vector<std::string> keywords = ReadKeywords();
    EXPECT_GT(keywords.size(), 400u);
    KZDict dict;
    for (const std::string& keyword : keywords) {
        SCOPED_TRACE(keyword);
        const std::vector<std::string> forms = PlainForms(keyword);
        for (const std::string& clue : AllMeanings(dict, keyword.c_str())) {
            std::string lower = KZDict::toLower(clue);
            for (char& c : lower) {
                if (c < 'a' || c > 'z')
                    c = ' ';
            }
            std::istringstream words(lower);
            for (std::string w; words >> w;)
                EXPECT_EQ(std::find(forms.begin(), forms.end(), w), forms.end()) << clue;
        }
    }
    for (const char* unfit : {"opium", "cigarette", "drug", "whisky", "beer", "murder", "corpse", "hell", "chicken",
                              "gold", "coffee", "apartment", "father", "prisoner", "stairs", "march"}) {
        SCOPED_TRACE(unfit);
        EXPECT_EQ(std::find(keywords.begin(), keywords.end(), unfit), keywords.end());
    }
}

// Debian's small American word list holds the words most people know; the
// game refuses few of its lower-case words (Roman numerals, letters and
// abbreviations, informal spellings such as "gonna", rare variant spellings
// and plurals of adjectives).
TEST_F(KZDictDataTest, RefusesFewWordsOfTheSmallWordList)
{
    std::ifstream list("/usr/share/dict/american-english-small");
    if (!list)
        GTEST_SKIP() << "wamerican-small is not installed";
    KZDict dict;
    size_t words = 0;
    std::vector<std::string> refused;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
            continue;
        ++words;
        if (!dict.isWord(line.c_str()))
            refused.push_back(line);
    }
    EXPECT_GT(words, 30000u);
    EXPECT_LT(refused.size(), 700u);
    for (const char* known : {"showcased", "scapegoated", "gusted", "friended", "giggly", "councilor", "trapdoor"})
        EXPECT_EQ(std::find(refused.begin(), refused.end(), known), refused.end()) << known;
}
