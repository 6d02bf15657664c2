// Checks the shipped texts: the tips, the pets, the map names and the
// credits hold every key the game reads and no stray one, in plain ASCII
// that the bitmap fonts can draw, short enough for the balloons and panels
// that show them. One of the few tests that read data/.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kzlib/KZLog.h"
#include "kzlib/KZPropertySet.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TestFS.h"
#include "tests/tools/GenTestSupport.h"
#include "tools/gen/GenFile.h"

namespace
{

std::string Key(const char* pattern, int a, int b = 0)
{
    char key[64];
    std::snprintf(key, sizeof key, pattern, a, b);
    return key;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('^'); end != std::string::npos; end = text.find('^', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// A text the game shows: there, printable ASCII (the fonts draw ' ' to '~'),
// without blanks at either end, and each "^" line within the length limit.
// withBreaks false: the shower does not turn "^" into a line break.
void ExpectText(const std::string& text, size_t maxLineLength, bool withBreaks = false)
{
    ASSERT_FALSE(text.empty());
    for (char c : text)
        EXPECT_TRUE(c >= ' ' && c <= '~') << "character " << static_cast<int>(static_cast<unsigned char>(c));
    const std::vector<std::string> lines = withBreaks ? Lines(text) : std::vector<std::string>{text};
    if (!withBreaks) {
        EXPECT_EQ(text.find('^'), std::string::npos) << text;
    }
    for (const std::string& line : lines) {
        EXPECT_FALSE(line.empty()) << text;
        EXPECT_LE(line.size(), maxLineLength) << line;
        if (!line.empty()) {
            EXPECT_NE(line.front(), ' ') << line;
            EXPECT_NE(line.back(), ' ') << line;
        }
    }
}

// The committed data folder at "/" of a fresh file system, read as the game
// reads it.
class GameDataTextsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        KZLog::reset();
        folder.fs().mountLocal("/", (GenTest::SourceDir() / "data").string() + "/", false);
    }
    void TearDown() override { KZLog::reset(); }

    // Loads the file; the engine must read every line without a complaint.
    void load(KZPropertySet& set, const std::string& path)
    {
        ReportCapture reports;
        ASSERT_TRUE(set.load(path, "")) << path;
        EXPECT_TRUE(reports.texts().empty()) << path << ": " << reports.texts().front();
    }

    // The file's keys must be exactly the ones the game reads: a stray key
    // is a typo or a number out of range.
    static void expectKeys(const std::string& path, const std::set<std::string>& expected)
    {
        std::string text;
        ASSERT_TRUE(GenFile::readText(GenTest::SourceDir() / "data" / path.substr(1), text)) << path;
        std::set<std::string> found;
        for (const auto& [key, value] : GenTest::Properties(text))
            found.insert(key);
        for (const std::string& key : expected)
            EXPECT_EQ(found.count(key), 1u) << path << " lacks " << key;
        for (const std::string& key : found)
            EXPECT_EQ(expected.count(key), 1u) << path << " has the stray key " << key;
    }

    TestFS folder;
};

TEST_F(GameDataTextsTest, EveryTipIsThereAndFitsTheBalloon)
{
    KZPropertySet tips;
    load(tips, "/res/const/tips.kzc");
    std::set<std::string> keys;
    std::set<std::string> texts;
    for (int tip = 0; tip <= 50; ++tip) {
        SCOPED_TRACE(tip);
        const std::string key = std::to_string(tip);
        keys.insert(key);
        ASSERT_TRUE(tips.hasProperty(key));
        const std::string text = tips.getString(key);
        // The balloon wraps a tip at 290 pixels, about 41 characters a line;
        // tip 40 points at a map cell in a narrow balloon. Line breaks before
        // the text leave room for a tall icon (GameDataArtTest).
        ExpectText(text.substr(std::min(text.find_first_not_of('^'), text.size())), tip == 40 ? 100 : 150, true);
        EXPECT_LE(text.size(), tip == 40 ? 100u : 150u);
        EXPECT_TRUE(texts.insert(text).second) << "tip " << tip << " repeats another";
    }
    expectKeys("/res/const/tips.kzc", keys);
}

TEST_F(GameDataTextsTest, EveryPetHasNamePictureDescriptionAndThanks)
{
    KZPropertySet pets;
    load(pets, "/res/const/petData.kzc");
    std::set<std::string> keys, names, pictures;
    for (int pet = 0; pet <= 20; ++pet) {
        SCOPED_TRACE(pet);
        for (const char* pattern : {"%d.PetName", "%d.FileName", "%d.Detail", "%d.Thanks%d"}) {
            const int lines = std::string(pattern).find("Thanks") != std::string::npos ? 3 : 1;
            for (int line = 0; line < lines; ++line) {
                keys.insert(Key(pattern, pet, line));
                EXPECT_TRUE(pets.hasProperty(Key(pattern, pet, line))) << Key(pattern, pet, line);
            }
        }
        // The pet book's list line is 160 pixels wide.
        const std::string name = pets.getString(Key("%d.PetName", pet));
        ExpectText(name, 10);
        EXPECT_TRUE(names.insert(name).second) << name << " names two pets";

        // Pictures follow one scheme, so the art can be made from the list.
        const std::string picture = pets.getString(Key("%d.FileName", pet));
        const std::string prefix = Key("petBook%02d", pet);
        ASSERT_GT(picture.size(), prefix.size()) << picture;
        EXPECT_EQ(picture.compare(0, prefix.size(), prefix), 0) << picture;
        EXPECT_TRUE(picture[prefix.size()] >= 'A' && picture[prefix.size()] <= 'Z') << picture;
        for (char c : picture)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << picture;
        EXPECT_TRUE(pictures.insert(picture).second) << picture;

        // The book pages a description by six lines of about 23 characters.
        const std::string detail = pets.getString(Key("%d.Detail", pet));
        ExpectText(detail, 400);
        EXPECT_NE(detail.find(name), std::string::npos) << "the description names its pet";

        // The thanks balloon does not wrap: each line is shown as it stands.
        std::set<std::string> thanks;
        for (int line = 0; line < 3; ++line) {
            const std::string text = pets.getString(Key("%d.Thanks%d", pet, line));
            ExpectText(text, 36);
            EXPECT_TRUE(thanks.insert(text).second) << text;
        }
    }
    expectKeys("/res/const/petData.kzc", keys);
}

TEST_F(GameDataTextsTest, EveryMapAndThemeHasNameAndDescription)
{
    KZPropertySet details;
    load(details, "/res/const/mapDetail.kzc");
    struct Group {
        const char* name;
        const char* description;
        int count;
    };
    const Group groups[] = {{"%dName", "%dDescription", 48}, {"%d.surName", "%d.surDescription", 6}};
    std::set<std::string> keys;
    for (const Group& group : groups) {
        std::set<std::string> names;
        for (int map = 0; map < group.count; ++map) {
            SCOPED_TRACE(Key(group.name, map));
            keys.insert(Key(group.name, map));
            keys.insert(Key(group.description, map));
            ASSERT_TRUE(details.hasProperty(Key(group.name, map)));
            ASSERT_TRUE(details.hasProperty(Key(group.description, map)));
            // Both are wrapped at 200 pixels; the name must stay one line.
            const std::string name = details.getString(Key(group.name, map));
            ExpectText(name, 20);
            EXPECT_TRUE(names.insert(name).second) << name << " names two maps";
            ExpectText(details.getString(Key(group.description, map)), 100);
        }
    }
    expectKeys("/res/const/mapDetail.kzc", keys);
}

TEST_F(GameDataTextsTest, CreditsFillTheFourBlocksAndNameEveryLicence)
{
    KZPropertySet credits;
    load(credits, "/res/const/credits.kzc");
    std::set<std::string> keys;
    // The screen has room for three lines in the first block and one in the
    // others.
    const std::map<std::string, size_t> blocks = {
        {"programming", 3}, {"graphics", 1}, {"music", 1}, {"voiceActing", 1}};
    for (const auto& [block, lines] : blocks) {
        SCOPED_TRACE(block);
        keys.insert(block);
        ASSERT_TRUE(credits.hasProperty(block));
        const std::string names = credits.getString(block);
        ExpectText(names, 42, true);
        EXPECT_EQ(Lines(names).size(), lines);
    }
    keys.insert("notice.count");
    const int notices = credits.getInt("notice.count");
    EXPECT_GE(notices, 1);
    std::set<std::string> packages;
    for (int notice = 0; notice < notices; ++notice) {
        SCOPED_TRACE(notice);
        for (const char* field : {"name", "use", "licence", "package"}) {
            const std::string key = "notice." + std::to_string(notice) + "." + field;
            keys.insert(key);
            ASSERT_TRUE(credits.hasProperty(key)) << key;
            ExpectText(credits.getString(key), 80);
        }
        EXPECT_TRUE(packages.insert(credits.getString("notice." + std::to_string(notice) + ".package")).second);
    }
    expectKeys("/res/const/credits.kzc", keys);

    // The screen credits the data and the speech the game is made with, and
    // WordNet's licence wants its own notice where its data goes.
    std::string shown;
    for (const auto& [block, lines] : blocks)
        shown += credits.getString(block) + "^";
    for (const char* name : {"SCOWL word list", "WordNet 3.0 (c) 2006 Princeton University", "eSpeak NG"})
        EXPECT_NE(shown.find(name), std::string::npos) << name;
}

} // namespace
