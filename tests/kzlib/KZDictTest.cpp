/*
 * Tests the dictionary reader. Each test builds the binary index and data files in memory, writes
 * them with the text resources into a test directory, and checks what a newly created KZDict
 * reports. Build lays out the four dictionary files from word entries, and Nouns and Keywords
 * produce common inputs. Every test calls install before it creates the KZDict it checks, and a
 * second install is followed by a second KZDict. The cases cover exact and nearest lookup, merged
 * additional definitions, separator splitting, permutation hint search, swear and keyword lists,
 * and damaged or absent files, with KZLog error text checked where loading should complain.
 */
#include "kzlib/KZDict.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>

#include "kzlib/KZDic.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZRandom.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

// Appends v in little-endian order. For example, 0x01020304 becomes the bytes 04 03 02 01. Every
// count, offset and sense number that Build and Keywords write goes through this function.
void PutU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// One word of a test dictionary and its noun, verb, adjective and adverb senses.
struct Entry {
    std::string word;
    // Build writes the four list sizes in this array order, and the test for type order reads them
    // back as DICTTYPE_NOUN through DICTTYPE_ADVERB, so index 0 is the noun list.
    std::array<std::vector<std::string>, 4> senses;
};

// The four binary files of a dictionary, each sense stored once per use.
struct DictFiles {
    // si holds the sense count and the offset of each sense in sd. wi holds the word count, then
    // for each word a length byte, the letters and its offset in wd. wd holds four sense counts
    // per word, then one 4-byte sense number per sense. sd holds each text behind a 0x7f byte and
    // a 2-byte length.
    std::string si, wi, wd, sd;
};

// Words are written in the order given and are not sorted, so callers pass them already sorted.
// The out-of-order case shows that the reader rejects words that break this order. Sense numbers
// count up across all words, so the first word's first sense is 0.
DictFiles Build(const std::vector<Entry>& entries)
{
    DictFiles f;
    std::vector<uint32_t> senseOffsets;
    PutU32(f.wi, static_cast<uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        f.wi.push_back(static_cast<char>(e.word.size()));
        f.wi += e.word;
        // The record offset is taken before the word's counts are added, so it points at the first
        // of its four count bytes.
        PutU32(f.wi, static_cast<uint32_t>(f.wd.size()));
        for (const auto& list : e.senses)
            f.wd.push_back(static_cast<char>(list.size()));
        for (const auto& list : e.senses) {
            for (const std::string& text : list) {
                PutU32(f.wd, static_cast<uint32_t>(senseOffsets.size()));
                senseOffsets.push_back(static_cast<uint32_t>(f.sd.size()));
                f.sd.push_back('\x7f');
                // The length takes two bytes, low byte first. A 400-byte text is therefore stored
                // as 0x90 0x01.
                f.sd.push_back(static_cast<char>(text.size() & 0xFF));
                f.sd.push_back(static_cast<char>(text.size() >> 8));
                f.sd += text;
            }
        }
    }
    PutU32(f.si, static_cast<uint32_t>(senseOffsets.size()));
    for (uint32_t o : senseOffsets)
        PutU32(f.si, o);
    return f;
}

// Words with one noun sense each ("<word> n").
std::vector<Entry> Nouns(std::initializer_list<const char*> words)
{
    std::vector<Entry> entries;
    for (const char* w : words)
        entries.push_back({w, {{{std::string(w) + " n"}, {}, {}, {}}}});
    return entries;
}

// Each keyword becomes a 12-byte record after the 4-byte count. Longer words are cut to 12 bytes
// and shorter ones are padded with zero bytes, so an 11-letter word still ends in a zero while a
// 12-letter one has none.
std::string Keywords(const std::vector<std::string>& words)
{
    std::string out;
    PutU32(out, static_cast<uint32_t>(words.size()));
    for (const std::string& w : words) {
        std::string record = w.substr(0, 12);
        record.resize(12, '\0');
        out += record;
    }
    return out;
}

class KZDictTest : public ::testing::Test
{
  protected:
    // Clears the log so that error text from an earlier test cannot satisfy or fail this test's
    // checks.
    KZDictTest() { KZLog::reset(); }

    // Writes all seven resource files. By default the additional definitions and swear list are
    // empty and the keyword list holds a zero count, so only the dictionary files vary unless a
    // test passes more.
    void install(const DictFiles& f, const std::string& additional = "", const std::string& swear = "",
                 const std::string& keywords = Keywords({}))
    {
        files.dir().write("dic/si.kzi", f.si);
        files.dir().write("dic/wi.kzi", f.wi);
        files.dir().write("dic/wd.kzd", f.wd);
        files.dir().write("dic/sd.kzd", f.sd);
        files.dir().write("res/additionaldefs.txt", additional);
        files.dir().write("res/swearlist.dat", swear);
        files.dir().write("res/keywords.dat", keywords);
    }

    TestPlatform platform;
    TestFS files;
};

// Returns a copy of the list for one word type. The type is cast to size_t to index the
// definitions array.
std::vector<std::string> Definitions(const KZDict& dict, const char* word, int type)
{
    KZDictDefinition d;
    dict.lookupDefinitions(d, word);
    return d.definitions[static_cast<size_t>(type)];
}

using Texts = std::vector<std::string>;

} // namespace

TEST_F(KZDictTest, FindsWordsAndPrefixesCaseSensitively)
{
    install(Build(Nouns({"ca", "cat", "cats", "dog"})));
    KZDict dict;
    ASSERT_EQ(dict.getWordCount(), 4);
    for (const char* w : {"ca", "cat", "cats", "dog"}) {
        SCOPED_TRACE(w);
        EXPECT_TRUE(dict.isWord(w));
    }
    for (const char* w : {"c", "catsx", "do", "Cat", "CAT", "", "zzz", "a"}) {
        SCOPED_TRACE(w);
        EXPECT_FALSE(dict.isWord(w));
        EXPECT_EQ(dict.findIndex(w), -1);
    }
    // Offsets of the word data records: 4 count bytes and 4 per sense each.
    EXPECT_EQ(dict.findIndex("ca"), 0);
    // "ca" takes 4 count bytes plus 4 for its one sense, so "cat" starts at 8, "cats" at 16 and
    // "dog" at 24.
    EXPECT_EQ(dict.findIndex("cat"), 8);
    EXPECT_EQ(dict.findIndex("dog"), 24);
}

TEST_F(KZDictTest, NearestSearchStopsAtTheInsertionPointOrJustBefore)
{
    install(Build(Nouns({"b", "d", "f", "h", "j"})));
    KZDict dict;
    struct Case {
        const char* word;
        int32_t position;
    };
    // For the five words at indexes 0 to 4, a word that is present gives its own index. "c" gives
    // 1, which is its insertion point. "e" would be inserted at 2 but gives 1, one slot earlier.
    // "k" follows "j" and gives 4.
    const std::array<Case, 9> cases = {{
        {"b", 0},
        {"f", 2},
        {"j", 4},
        {"a", 0},
        {"c", 1},
        {"e", 1},
        {"g", 3},
        {"i", 4},
        {"k", 4},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(dict.findNearest(c.word), c.position);
    }
}

TEST_F(KZDictTest, EmptyAndOneWordIndexesStayInsideTheArray)
{
    {
        install(Build({}));
        KZDict dict;
        EXPECT_EQ(dict.getWordCount(), 0);
        EXPECT_FALSE(dict.isWord("a"));
        EXPECT_EQ(dict.findIndex("a"), -1);
        // With no words the nearest position is 0. In the one-word case below, "zz" gives 1, one
        // past the only word.
        EXPECT_EQ(dict.findNearest("a"), 0);
        EXPECT_EQ(dict.findWords("ab", 2, false), "");
    }
    install(Build(Nouns({"mm"})));
    KZDict dict;
    EXPECT_TRUE(dict.isWord("mm"));
    EXPECT_FALSE(dict.isWord("zz"));
    EXPECT_FALSE(dict.isWord("aa"));
    EXPECT_EQ(dict.findNearest("zz"), 1);
    EXPECT_EQ(dict.findWords("zm", 2, false), "");
    EXPECT_EQ(dict.findWords("mm", 2, false), "mm");
}

TEST_F(KZDictTest, DefinitionsComeInTypeOrderThenTheAdditionalOne)
{
    std::vector<Entry> entries = {
        {"fast", {{{"a time without food"}, {"abstain from food", "eat little"}, {"quick"}, {"quickly"}}}},
        {"up", {{{}, {"raise"}, {}, {}}}},
    };
    // Each line reads "word; type; text" and adds one definition after the data-file senses of
    // that type.
    install(Build(entries), "up; prep; to a higher place\nfast; adv; old line\nfast; adj; firm; fixed\n");
    KZDict dict;
    KZDictDefinition d;
    dict.lookupDefinitions(d, "fast");
    EXPECT_EQ(d.word, "fast");
    EXPECT_EQ(d.definitions[DICTTYPE_NOUN], Texts{"a time without food"});
    EXPECT_EQ(d.definitions[DICTTYPE_VERB], (Texts{"abstain from food", "eat little"}));
    // The later line for "fast" replaced the earlier one; its "; " stays in the text.
    EXPECT_EQ(d.definitions[DICTTYPE_ADJECTIVE], (Texts{"quick", "firm; fixed"}));
    EXPECT_EQ(d.definitions[DICTTYPE_ADVERB], Texts{"quickly"});
    // The count adds up to 6: 1 noun, 2 verb, 2 adjective and 1 adverb definition. The replaced
    // adverb line adds nothing.
    EXPECT_EQ(d.count(), 6u);

    dict.lookupDefinitions(d, "up");
    EXPECT_EQ(d.definitions[DICTTYPE_VERB], Texts{"raise"});
    EXPECT_EQ(d.definitions[DICTTYPE_PREPOSITION], Texts{"to a higher place"});
    // The count is 2: one verb from the data files plus the preposition from the additional file.
    EXPECT_EQ(d.count(), 2u);

    d.clear();
    EXPECT_EQ(d.word, "");
    EXPECT_EQ(d.count(), 0u);
}

TEST_F(KZDictTest, AdditionalDefinitionLinesKeepEveryLetter)
{
    // Line feeds only, carriage returns too, and a last line without a line end.
    install(Build(Nouns({"ah", "oh", "so", "yo"})),
            "oh; inter; surprise\nah; inter; relief\r\nso; conj; therefore\nyo; inter; hey");
    KZDict dict;
    // The results for "ah" and "yo" show that a trailing carriage return is dropped without taking
    // a letter, and that the last line is read without a line end.
    EXPECT_EQ(Definitions(dict, "oh", DICTTYPE_INTERJECTION), Texts{"surprise"});
    EXPECT_EQ(Definitions(dict, "ah", DICTTYPE_INTERJECTION), Texts{"relief"});
    EXPECT_EQ(Definitions(dict, "so", DICTTYPE_CONJUNCTION), Texts{"therefore"});
    EXPECT_EQ(Definitions(dict, "yo", DICTTYPE_INTERJECTION), Texts{"hey"});
}

TEST_F(KZDictTest, BadAdditionalDefinitionsAddNothing)
{
    ReportCapture reports;
    // From left to right, the lines have an unknown type, no text separator, empty text, a word
    // not in the index, and an empty word. Only the first of these is checked for a report.
    install(Build(Nouns({"aa", "bb", "cc", "dd"})),
            "aa; thing; unknown type\nbb; noun\ncc; noun; \nzz; noun; not in the index\n; noun; no word\n");
    KZDict dict;
    EXPECT_TRUE(reports.contains("invalid word type: word <aa> type <thing>"));
    for (const char* w : {"aa", "bb", "cc"}) {
        SCOPED_TRACE(w);
        KZDictDefinition d;
        dict.lookupDefinitions(d, w);
        EXPECT_EQ(d.count(), 1u) << "only the sense of the data files";
    }
    KZDictDefinition d;
    dict.lookupDefinitions(d, "zz");
    EXPECT_EQ(d.word, "zz");
    // A word that is not found still has its name stored in the result, with no definitions.
    EXPECT_EQ(d.count(), 0u);
}

TEST_F(KZDictTest, SplitCountsSeparatorsAndKeepsNonEmptyParts)
{
    struct Case {
        const char* text;
        int32_t maxSeparators;
        int32_t count;
        Texts parts;
    };
    // The return value counts the separators used, and parts are appended after what the vector
    // already holds. A leading separator yields nothing. An empty middle part stops the split, so
    // "a; ; b" keeps "; b" whole. A trailing empty part is dropped. A limit keeps the rest whole
    // as the last part, and a limit of 0 adds no parts. The separator must match exactly, so "a;b"
    // does not split.
    const std::array<Case, 9> cases = {{
        {"a; b; c", -1, 2, {"a", "b", "c"}},
        {"abc", -1, 0, {}},
        {"; a; b", -1, 0, {}},
        {"a; ; b", -1, 1, {"a", "; b"}},
        {"a; b; ", -1, 2, {"a", "b"}},
        {"a; b; c; d", 2, 2, {"a", "b", "c; d"}},
        {"noun; x; y", 1, 1, {"noun", "x; y"}},
        {"a; b", 0, 0, {}},
        {"a;b", -1, 0, {}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Texts parts{"kept"};
        EXPECT_EQ(KZDict::split(c.text, "; ", parts, c.maxSeparators), c.count);
        Texts expected{"kept"};
        expected.insert(expected.end(), c.parts.begin(), c.parts.end());
        EXPECT_EQ(parts, expected);
    }
}

TEST(KZDictNames, WordTypeNamesAndCaseHelpers)
{
    // Types 0 to 7 have names. Type 8 and type -1 both fall back to "Unknown", in the short form
    // too.
    const std::array<std::array<const char*, 2>, 10> names = {{
        {"Noun", "(n.)"},
        {"Verb", "(v.)"},
        {"Adjective", "(adj.)"},
        {"Adverb", "(adv.)"},
        {"Pronoun", "(pro.)"},
        {"Preposition", "(prep.)"},
        {"Conjunction", "(conj.)"},
        {"Interjection", "(inter.)"},
        {"Unknown", "Unknown"},
        {"Unknown", "Unknown"},
    }};
    const std::array<int32_t, 10> types = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1};
    for (size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(types[i]);
        EXPECT_STREQ(KZDict::getWordTypeName(types[i], false), names[i][0]);
        EXPECT_STREQ(KZDict::getWordTypeName(types[i], true), names[i][1]);
    }
    EXPECT_EQ(KZDict::toLower("AbC-Z1"), "abc-z1");
    EXPECT_EQ(KZDict::toUpper("AbC-z1"), "ABC-Z1");
    char text[] = "HeLLo [Z]@\xC4";
    KZDict::lowerInPlace(text);
    // Only ASCII capitals change. The brackets, '@' and the byte above 0x7F stay as they were.
    EXPECT_STREQ(text, "hello [z]@\xC4");
}

TEST_F(KZDictTest, HintSearchVisitsPermutationsInLetterOrder)
{
    // x fixed first: xy, xyz (xy is a prefix of an index word), xz, xzy.
    install(Build(Nouns({"xy", "xyz", "xz", "xzy"})));
    KZDict dict;
    // With true, the first word found is returned. With false, the longest word is kept.
    EXPECT_EQ(dict.findWords("xyz", 3, true), "xy");
    EXPECT_EQ(dict.findWords("xyz", 3, false), "xzy") << "the later of two equally long words wins";
    EXPECT_EQ(dict.findWords("xzy", 3, false), "xyz");
    EXPECT_EQ(dict.findWords("xyz", 2, false), "xz") << "maxLength bounds the length";
    EXPECT_EQ(dict.findWords("xyz", 9, false), "xzy");
    // Permutations never move the first letter, so "yxz" cannot reach words that start with 'x'. A
    // single letter gives no result.
    EXPECT_EQ(dict.findWords("yxz", 3, false), "") << "the first letter always leads";
    EXPECT_EQ(dict.findWords("x", 3, false), "");
}

TEST_F(KZDictTest, HintSearchExtendsOnlyWhereTheNearestWordContinues)
{
    // The nearest search for "ae" stops at "ad", so "aex" is never tried.
    install(Build(Nouns({"ab", "ad", "aex", "af", "ah"})));
    KZDict dict;
    // "ae" is missing and gives index 1, "ad", one slot before its insertion point.
    EXPECT_EQ(dict.findNearest("ae"), 1);
    EXPECT_EQ(dict.findWords("aex", 3, false), "");
    EXPECT_EQ(dict.findWords("axe", 3, false), "");

    install(Build(Nouns({"aab", "ab", "aex"})));
    KZDict second;
    EXPECT_EQ(second.findWords("aex", 3, false), "aex");
    // Equal letters are tried separately.
    EXPECT_EQ(second.findWords("aab", 3, true), "aab");
    EXPECT_EQ(second.findWords("aba", 3, true), "ab");
    EXPECT_EQ(second.findWords("aba", 3, false), "aab");
}

TEST_F(KZDictTest, HintSearchSkipsUndefinedAndSwearWords)
{
    std::vector<Entry> entries = Nouns({"ab", "abc", "abd", "ad"});
    entries[1].senses[0].clear(); // "abc" has no definition
    install(Build(entries), "", "abd\r\n");
    KZDict dict;
    EXPECT_TRUE(dict.isSwearWord("abd"));
    // "abc" has no senses and "abd" is on the swear list, so both are passed over for "ab" and
    // "ad".
    EXPECT_EQ(dict.findWords("abc", 3, false), "ab");
    EXPECT_EQ(dict.findWords("abd", 3, false), "ad");
    // maxLength 3 stops the search before the four letters can form a longer word.
    EXPECT_EQ(dict.findWords("abcd", 3, true), "ab");

    // A word defined only by an additional definition counts as defined.
    entries[0].senses[0].clear();
    install(Build(entries), "ab; pro; a pronoun\n");
    KZDict second;
    // This second install passes no swear list, so only the definition check decides here.
    EXPECT_EQ(second.findWords("abc", 3, true), "ab");
}

TEST_F(KZDictTest, SwearListKeepsEveryLetter)
{
    // The list mixes line feed and carriage return line ends, includes an empty line, and ends on
    // a line without a line end. Matching is exact and case-sensitive, and a prefix or the empty
    // string does not count.
    install(Build({}), "", "darn\nheck\r\nx\n\nlongword");
    KZDict dict;
    for (const char* w : {"darn", "heck", "x", "longword"}) {
        SCOPED_TRACE(w);
        EXPECT_TRUE(dict.isSwearWord(w));
    }
    for (const char* w : {"dar", "he", "", "Darn"}) {
        SCOPED_TRACE(w);
        EXPECT_FALSE(dict.isSwearWord(w));
    }
}

TEST_F(KZDictTest, KeywordDrawSkipsSwearWords)
{
    install(Build({}), "", "darn\n", Keywords({"darn", "elevenchars", "apple"}));
    KZDict dict;
    std::set<std::string> seen;
    // 200 draws are taken so that both usable keywords appear in the set. The swear word is never
    // returned.
    for (int i = 0; i < 200; ++i)
        seen.insert(dict.getRandomKeyword());
    EXPECT_EQ(seen, (std::set<std::string>{"apple", "elevenchars"}));
}

TEST_F(KZDictTest, KeywordDrawGivesUpOnUnusableLists)
{
    std::string noZero = Keywords({"ok"});
    // The 12 bytes of the only record are replaced with 12 letters, so the record has no
    // terminating zero.
    noZero.replace(4, 12, "twelvelettrs");
    std::string bigCount = Keywords({"zebra"});
    // The count byte claims 9 records, but the file holds only one.
    bigCount[0] = '\x09';
    struct Case {
        const char* name;
        std::string keywords;
        std::string expected;
    };
    const std::array<Case, 6> cases = {{
        {"no keywords", Keywords({}), ""},
        {"only swear words", Keywords({"darn", "darn"}), ""},
        {"record without a zero byte", noZero, ""},
        {"empty record", Keywords({""}), ""},
        {"count past the end", bigCount, "zebra"},
        {"short file", std::string("\x01\x00", 2), ""},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install(Build({}), "", "darn\n", c.keywords);
        KZDict dict;
        // The log is cleared after construction, so the check below sees only what the draw itself
        // logs. A failed draw returns "" and logs an error. The oversized count still yields
        // "zebra" with no error line.
        KZLog::reset();
        EXPECT_EQ(dict.getRandomKeyword(), c.expected);
        EXPECT_EQ(KZLog::getLastErrorText().empty(), !c.expected.empty());
    }
}

TEST_F(KZDictTest, MalformedFilesLoseOnlyTheirBadRecords)
{
    const std::vector<Entry> entries = {
        {"ant", {{{"insect"}, {}, {}, {}}}},
        {"bee", {{{"buzzer", "honey maker"}, {}, {}, {}}}},
        {"cow", {{{"cattle"}, {"intimidate"}, {}, {}}}},
    };
    const DictFiles good = Build(entries);
    // Gives the position of a sense's offset in si: 4 count bytes, then 4 bytes for each sense.
    // For example, sense 1 sits at byte 8.
    auto senseAt = [](size_t sense) { return 4 + 4 * sense; };
    struct Case {
        const char* name;
        std::function<void(DictFiles&)> damage;
        std::vector<size_t> definitions; // per word: definitions left, or none (-1) when not a word
        bool errorLine;
    };
    const size_t NONE = static_cast<size_t>(-1);
    // The senses are numbered as follows: ant 0, bee 1 and 2, cow 3 and 4, five in all. A
    // shortened sense index keeps offsets 0 to 3 only and loses cow's verb. A cut to the sense
    // data breaks the last text, which is also cow's.
    const std::vector<Case> cases = {
        {"intact", [](DictFiles&) {}, {1, 2, 2}, false},
        {"sense count past the end", [](DictFiles& f) { f.si[0] = 9; }, {1, 2, 2}, true},
        {"sense index cut short", [](DictFiles& f) { f.si.resize(4 + 4 * 4); }, {1, 2, 1}, true},
        {"sense number past the index",
         [](DictFiles& f) {
             f.wd[4] = '\x05'; // ant's sense 0 becomes sense 5
         },
         {0, 2, 2},
         false},
        {"text longer than 399",
         [&](DictFiles& f) {
             // Only the low byte of the offset is read, which is enough here because sd is far
             // smaller than 256 bytes at this point.
             uint32_t o = static_cast<uint8_t>(f.si[senseAt(1)]);
             f.sd[o + 1] = static_cast<char>(400 & 0xFF);
             f.sd[o + 2] = static_cast<char>(400 >> 8);
             f.sd += std::string(400, ' ');
         },
         {1, 1, 2},
         false},
        {"text past the end of the sense data", [](DictFiles& f) { f.sd.resize(f.sd.size() - 3); }, {1, 2, 1}, false},
        {"sense offset past the end", [&](DictFiles& f) { f.si[senseAt(0) + 3] = '\x7f'; }, {0, 2, 2}, false},
        {"word count past the end", [](DictFiles& f) { f.wi[0] = 7; }, {1, 2, 2}, true},
        {"word record cut short", [](DictFiles& f) { f.wi.resize(f.wi.size() - 2); }, {1, 2, NONE}, true},
        {"empty word",
         [](DictFiles& f) {
             // Inserts a zero length byte and a zero offset as a new first record, and raises the
             // word count to 4 to match.
             f.wi.insert(4, std::string(5, '\0'));
             f.wi[0] = 4;
         },
         {1, 2, 2},
         true},
        {"word longer than 63",
         [](DictFiles& f) {
             f.wi.insert(4, "\x40" + std::string(64, 'a') + std::string(4, '\0'));
             f.wi[0] = 4;
         },
         {1, 2, 2},
         true},
        {"word out of order",
         [](DictFiles& f) {
             // Byte 13 is the first letter of "bee", because "ant" fills bytes 4 to 11. The new
             // word "aee" sorts before "ant", so it breaks the order and is dropped.
             f.wi[13] = 'a'; // "aee" after "ant"
         },
         {1, NONE, 2},
         true},
        {"data offset past the end",
         [](DictFiles& f) {
             f.wi[8] = '\x7f'; // ant's record offset
         },
         {NONE, 2, 2},
         true},
        {"word record past the end of the data",
         [](DictFiles& f) {
             // Cow's record is the last 12 bytes of wd, so size minus 11 is its verb count byte.
             f.wd[f.wd.size() - 11] = '\x7f'; // cow claims 127 verb senses
         },
         {1, 2, 0},
         false},
        {"sense index missing", [](DictFiles& f) { f.si = "missing"; }, {0, 0, 0}, true},
        {"word index missing", [](DictFiles& f) { f.wi = "missing"; }, {NONE, NONE, NONE}, true},
        {"word data missing", [](DictFiles& f) { f.wd = "missing"; }, {NONE, NONE, NONE}, true},
        {"sense data missing", [](DictFiles& f) { f.sd = "missing"; }, {0, 0, 0}, true},
        {"empty files", [](DictFiles& f) { f.si = f.wi = f.wd = f.sd = ""; }, {NONE, NONE, NONE}, true},
    };
    const std::array<const char*, 3> words = {"ant", "bee", "cow"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DictFiles f = good;
        c.damage(f);
        install(f);
        for (const char* name : {"dic/si.kzi", "dic/wi.kzi", "dic/wd.kzd", "dic/sd.kzd"}) {
            // A file whose content is "missing" is deleted after install writes it, so that case
            // tests an absent file rather than a short one.
            if (files.dir().read(name) == "missing")
                std::filesystem::remove(files.dir().path() / name);
        }
        // The log is cleared before construction, so here the loading errors themselves decide
        // errorLine.
        KZLog::reset();
        KZDict dict;
        for (size_t i = 0; i < words.size(); ++i) {
            SCOPED_TRACE(words[i]);
            KZDictDefinition d;
            dict.lookupDefinitions(d, words[i]);
            if (c.definitions[i] == NONE) {
                EXPECT_FALSE(dict.isWord(words[i]));
            } else {
                EXPECT_TRUE(dict.isWord(words[i]));
                EXPECT_EQ(d.count(), c.definitions[i]);
            }
        }
        EXPECT_EQ(!KZLog::getLastErrorText().empty(), c.errorLine) << KZLog::getLastErrorText();
    }
}

TEST_F(KZDictTest, MissingResourceFilesGiveAnEmptyDictionaryAndErrorLines)
{
    // Nothing is installed, so every resource file is absent from the test directory.
    KZDict dict;
    EXPECT_EQ(dict.getWordCount(), 0);
    EXPECT_FALSE(dict.isWord("cat"));
    EXPECT_FALSE(dict.isSwearWord("darn"));
    EXPECT_EQ(dict.findWords("cat", 3, false), "");
    KZDictDefinition d;
    dict.lookupDefinitions(d, "cat");
    EXPECT_EQ(d.count(), 0u);
    // After construction, the last error logged names the swear list.
    EXPECT_NE(KZLog::getLastErrorText().find("/res/swearlist.dat"), std::string::npos);
    EXPECT_EQ(dict.getRandomKeyword(), "");
    // The keyword file is read by the draw itself, which then logs its own path as the last error.
    EXPECT_NE(KZLog::getLastErrorText().find("/res/keywords.dat"), std::string::npos);
}
