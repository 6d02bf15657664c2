// Checks the dictionary files the game ships in data/.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "kzlib/KZDict.h"
#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"
#include "platform/ResourceFolder.h"
#include "tests/support/ReportCapture.h"

namespace
{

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

TEST_F(KZDictDataTest, HintSearchFindsDefinedWords)
{
    KZDict dict;
    std::string longest = dict.findWords("stranged", 8, false);
    EXPECT_GE(longest.size(), 6u) << longest;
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

// The words a player may lay: real short words are in, each with a meaning
// to show; abbreviations, symbols, Roman numerals and letter names are out.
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
                                                   "gently"});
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
}

TEST_F(KZDictDataTest, NoKeywordHoldsASwearWord)
{
    std::ifstream in(DataFolder() + "res/keywords.dat", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 4u);
    const uint32_t count = static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8 |
                           static_cast<uint8_t>(bytes[2]) << 16 |
                           static_cast<uint32_t>(static_cast<uint8_t>(bytes[3])) << 24;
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
    }
}
