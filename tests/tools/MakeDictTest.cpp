// Runs the dictionary builder on a small word list and WordNet folder and
// reads its output back through the dictionary.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "kzlib/KZDict.h"
#include "kzlib/KZLog.h"
#include "tests/support/TestFS.h"

namespace
{

struct Synset {
    std::vector<std::string> lemmas;
    std::string gloss;
};

// Writes index.<pos>, data.<pos> and <pos>.exc for one part of speech; the
// synset offsets are the byte offsets of the data lines.
void WritePos(TempDir& dir, const std::string& pos, const std::vector<Synset>& synsets, const std::string& exc)
{
    std::string data = "  1 licence text of the data file  \n";
    std::map<std::string, std::vector<size_t>> index;
    for (const Synset& s : synsets) {
        char head[64];
        std::snprintf(head, sizeof(head), "%08zu 05 %c %02zu", data.size(), pos[0], s.lemmas.size());
        std::string line = head;
        for (const std::string& l : s.lemmas) {
            index[l].push_back(data.size());
            line += " " + l + " 0";
        }
        data += line + " 000 | " + s.gloss + "  \n";
    }
    std::string indexText = "  1 licence text of the index file  \n";
    for (const auto& [lemma, offsets] : index) {
        indexText += lemma + " " + pos[0] + " " + std::to_string(offsets.size()) + " 1 @ " +
                     std::to_string(offsets.size()) + " 0";
        for (size_t o : offsets) {
            char number[16];
            std::snprintf(number, sizeof(number), " %08zu", o);
            indexText += number;
        }
        indexText += "  \n";
    }
    dir.write("wn/data." + pos, data);
    dir.write("wn/index." + pos, indexText);
    dir.write("wn/" + pos + ".exc", exc);
}

std::string RunBuilder(TempDir& dir, const std::string& out)
{
    std::string command = std::string("\"") + KZ_MAKEDICT + "\" --out \"" + dir.folder() + out + "\" --words \"" +
                          dir.folder() + "words.txt\" --wordnet \"" + dir.folder() + "wn\" --swear \"" + dir.folder() +
                          "swear.txt\" > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::string all;
    for (const char* name : {"/dic/si.kzi", "/dic/wi.kzi", "/dic/wd.kzd", "/dic/sd.kzd", "/res/keywords.dat"})
        all += dir.read(out + name) + "|";
    return all;
}

class MakeDictTest : public ::testing::Test
{
  protected:
    MakeDictTest()
    {
        KZLog::reset();
        TempDir& dir = files.dir();
        dir.write("words.txt", "zebra\ncats\nCat\nmice\nrun\nruns\ncat\nit's\nbad\nhound\nmouse\nlong\ncat\n");
        dir.write("swear.txt", "bad\r\nhound\r\n");
        const std::string longGloss(450, 'x');
        WritePos(dir, "noun",
                 {
                     {{"cat", "true_cat"}, "feline mammal; \"the cat purred\""},
                     {{"mouse"}, "small rodent"},
                     {{"hound"}, "hunting dog"},
                     {{"zebra"}, "striped horse"},
                     {{"run"}, "a score in baseball"},
                     {{"long"}, "a " + longGloss},
                     {{"cat"}, "a whip"},
                 },
                 "mice mouse\n");
        WritePos(dir, "verb", {{{"run"}, "move fast by using one's feet"}, {{"cat"}, "beat with a whip"}}, "");
        WritePos(dir, "adj", {{{"long"}, "primarily temporal sense"}}, "");
        WritePos(dir, "adv", {}, "");
        dir.write("wn/cntlist.rev", "cat%1:05:00:: 1 20\nhound%1:05:00:: 1 30\nzebra%1:05:00:: 1 2\n"
                                    "run%1:04:00:: 1 5\nrun%2:38:00:: 1 50\nmouse%1:05:00:: 1 12\n");
        dir.write("out/res/additionaldefs.txt", "");
        dir.write("out/res/swearlist.dat", "bad\r\nhound\r\n");
    }

    TestFS files;
};

} // namespace

TEST_F(MakeDictTest, BuildsTheDictionaryFromTheWordListAndWordNet)
{
    std::string first = RunBuilder(files.dir(), "out");
    EXPECT_EQ(RunBuilder(files.dir(), "again"), first) << "same input, same bytes";

    files.fs().mountLocal("/", files.dir().folder() + "out/", false);
    KZDict dict;
    ASSERT_TRUE(KZLog::getLastErrorText().empty()) << KZLog::getLastErrorText();
    std::vector<std::string> words;
    for (int32_t i = 0; i < dict.getWordCount(); ++i)
        words.emplace_back(dict.getWord(i));
    EXPECT_EQ(words, (std::vector<std::string>{"bad", "cat", "cats", "hound", "long", "mice", "mouse", "run", "runs",
                                               "zebra"}));

    KZDictDefinition d;
    dict.lookupDefinitions(d, "cat");
    EXPECT_EQ(d.definitions[DICTTYPE_NOUN], (std::vector<std::string>{"feline mammal", "a whip"}));
    EXPECT_EQ(d.definitions[DICTTYPE_VERB], (std::vector<std::string>{"beat with a whip"}));
    KZDictDefinition inflected;
    dict.lookupDefinitions(inflected, "cats");
    EXPECT_EQ(inflected.definitions, d.definitions) << "a plural carries its lemma's senses";
    dict.lookupDefinitions(d, "mice");
    EXPECT_EQ(d.definitions[DICTTYPE_NOUN], (std::vector<std::string>{"small rodent"}));
    dict.lookupDefinitions(d, "runs");
    EXPECT_EQ(d.definitions[DICTTYPE_VERB], (std::vector<std::string>{"move fast by using one's feet"}));
    EXPECT_EQ(d.definitions[DICTTYPE_NOUN], (std::vector<std::string>{"a score in baseball"}));
    dict.lookupDefinitions(d, "long");
    ASSERT_EQ(d.definitions[DICTTYPE_NOUN].size(), 1u);
    EXPECT_LE(d.definitions[DICTTYPE_NOUN][0].size(), 399u);
    EXPECT_TRUE(d.definitions[DICTTYPE_NOUN][0].ends_with("...")) << "an over-long gloss is cut, not dropped";
    EXPECT_EQ(d.definitions[DICTTYPE_ADJECTIVE].size(), 1u);

    // Common nouns of 4 to 11 letters: not "cat" (short), "hound" (a swear
    // word here), "zebra" (rare) or "run" (mostly a verb).
    std::string keywords = files.dir().read("out/res/keywords.dat");
    EXPECT_EQ(keywords, std::string("\x01\0\0\0mouse\0\0\0\0\0\0\0", 16));
}
