// Checks the dictionary files the game ships in data/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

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
