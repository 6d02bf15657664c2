/*
 * Tests KZPropertySet, which holds named text properties with optional comments and can bind names
 * to program variables. Loading reads the preferences value stored under the path plus ":" when
 * there is one, and otherwise the file in the test folder; it starts from an empty set even when
 * it fails. Saving writes only to preferences, sorted by name, one "name=value;" line each, with
 * any comment after a tab. A key given to load or save enciphers each line on its own. The
 * fixture's helpers plant text in either source before loading, and stored() reads back what a
 * save wrote.
 */
#include "kzlib/KZPropertySet.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "kzlib/KZStringCrypt.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

class KZPropertySetTest : public ::testing::Test
{
  protected:
    // Loads text from the file "/set.kzc".
    void loadFile(const std::string& text, const std::string& key = "")
    {
        files.dir().write("set.kzc", text);
        EXPECT_TRUE(set.load("/set.kzc", key));
    }

    // Loads text from the preferences value of "/saved.kzs".
    void loadStored(const std::string& text, const std::string& key = "")
    {
        platform.preferences().write("/saved.kzs:", text);
        EXPECT_TRUE(set.load("/saved.kzs", key));
    }

    std::string stored(const std::string& path) { return platform.preferences().read(path + ":").value_or("<none>"); }

    TestPlatform platform;
    TestFS files;
    KZPropertySet set;
};

} // namespace

TEST_F(KZPropertySetTest, ParsesLinesOfTheTextFormat)
{
    struct Case {
        const char* line;
        const char* name; // null: no property
        const char* text;
        const char* comment;
        const char* report;
    };
    // The name runs to the first '=' and the value from there to the next ';' or the line's end,
    // with spaces kept. The comment starts after the first ';' with one space or tab skipped, a
    // trailing CR is dropped, and lines beginning with ';' define nothing. "a;b=c" shows that the
    // ';' inside the name still starts the comment. The '=' test comes before the ';' test and the
    // leading-space test after both, as " a1;" reports the missing '='.
    const std::array<Case, 14> cases{{
        {"a=1;", "a", "1", "", nullptr},
        {"a = 1;", "a ", " 1", "", nullptr},
        {"a=b=c;", "a", "b=c", "", nullptr},
        {"=5;", "", "5", "", nullptr},
        {"a=1;\tnote", "a", "1", "note", nullptr},
        {"a=1; note", "a", "1", "note", nullptr},
        {"a=1;note", "a", "1", "note", nullptr},
        {"a=1;\r", "a", "1", "", nullptr},
        {"a=1;\t\tx;y", "a", "1", "\tx;y", nullptr},
        {"a;b=c", "a;b", "c", "b=c", nullptr},
        {"; anything", nullptr, nullptr, nullptr, nullptr},
        {"a=1", nullptr, nullptr, nullptr, "Error in config file /set.kzc at line 1, no ; found. a=1"},
        {" a=1;", nullptr, nullptr, nullptr, "Error in config file /set.kzc at line 1, line began with space."},
        {" a1;", nullptr, nullptr, nullptr, "Error in config file /set.kzc at line 1, no = found.  a1;"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ReportCapture reports;
        loadFile(std::string(c.line) + "\n");
        // Lines that define nothing are checked under both the plain and the space-led name.
        if (!c.name) {
            EXPECT_FALSE(set.hasProperty("a"));
            EXPECT_FALSE(set.hasProperty(" a"));
        } else {
            ASSERT_TRUE(set.hasProperty(c.name));
            EXPECT_EQ(set.getString(c.name), c.text);
            EXPECT_EQ(set.getComment(c.name), c.comment);
        }
        if (c.report)
            EXPECT_TRUE(reports.contains(c.report)) << (reports.texts().empty() ? "" : reports.texts()[0]);
        else
            EXPECT_TRUE(reports.texts().empty());
    }
}

TEST_F(KZPropertySetTest, FileLinesAreCountedAndBadLinesSkipped)
{
    ReportCapture reports;
    // The later definition of a replaces the earlier one along with its comment, and the bad line
    // is reported and skipped without ending the load.
    loadFile("; header\n\na=1;\r\nbad\nb=2;\na=3;\tlater\n");
    EXPECT_TRUE(reports.contains("at line 3, no = found. bad"));
    EXPECT_EQ(set.getInt("a"), 3);
    EXPECT_EQ(set.getComment("a"), "later");
    EXPECT_EQ(set.getInt("b"), 2);
}

TEST_F(KZPropertySetTest, PreferencesComeFirstAndFilesServeAsDefaults)
{
    // The text sits only in a file, since no preferences value exists yet.
    files.dir().write("save/options.kzs", "fullScreen=1;\n");
    ASSERT_TRUE(set.load("/save/options.kzs"));
    EXPECT_TRUE(set.getBool("fullScreen"));

    set.setBool("fullScreen", false);
    // Saving writes the preferences value and leaves the file as it was.
    ASSERT_TRUE(set.save("/save/options.kzs"));
    EXPECT_EQ(stored("/save/options.kzs"), "fullScreen=0;\n");
    EXPECT_EQ(files.dir().read("save/options.kzs"), "fullScreen=1;\n");

    // The constructor loads the path, and the saved preferences value wins over the file.
    KZPropertySet again("/save/options.kzs", "");
    EXPECT_FALSE(again.getBool("fullScreen"));
}

TEST_F(KZPropertySetTest, StoredTextEndsAtAnEmptyLineOrItsLastLineFeed)
{
    // In stored text, an empty line ends the properties and a last line without a line feed is
    // dropped; a file with the same text keeps both lines.
    loadStored("a=1;\n\nb=2;\n");
    EXPECT_TRUE(set.hasProperty("a"));
    EXPECT_FALSE(set.hasProperty("b"));

    loadStored("a=1;\nb=2;");
    EXPECT_TRUE(set.hasProperty("a"));
    EXPECT_FALSE(set.hasProperty("b"));

    loadFile("a=1;\n\nb=2;");
    EXPECT_TRUE(set.hasProperty("a"));
    EXPECT_TRUE(set.hasProperty("b"));
}

TEST_F(KZPropertySetTest, LongLinesAreNeverCut)
{
    std::string longValue(5000, 'v');
    // A 5000-character value survives from both sources, and the line after it in the file is
    // still read on its own.
    loadStored("story=" + longValue + ";\n");
    EXPECT_EQ(set.getString("story"), longValue);
    loadFile("story=" + longValue + ";\tend\nnext=1;\n");
    EXPECT_EQ(set.getString("story"), longValue);
    EXPECT_EQ(set.getComment("story"), "end");
    EXPECT_EQ(set.getInt("next"), 1);
}

TEST_F(KZPropertySetTest, MissingPathLeavesTheSetEmpty)
{
    // The earlier property is gone even though the load fails.
    set.setInt("old", 1);
    ReportCapture reports;
    EXPECT_FALSE(set.load("/nowhere.kzc"));
    EXPECT_FALSE(set.hasProperty("old"));
    EXPECT_TRUE(reports.contains("File not found for opening: /nowhere.kzc"));
    EXPECT_TRUE(reports.contains("Loading property file failed for: /nowhere.kzc"));
}

TEST_F(KZPropertySetTest, AFileThatCannotBeReadEndsTheLoad)
{
    // A folder opens like a file, but every read of it fails without ever
    // reaching the end of a file.
    files.dir().makeFolder("folder.kzc");
    // Whatever the load returns, the set loses what it held before.
    set.setInt("old", 1);
    set.load("/folder.kzc");
    EXPECT_FALSE(set.hasProperty("old"));
}

TEST_F(KZPropertySetTest, SavesInNameOrderWithComments)
{
    // Insertion order is b, a, ab, but the saved text is sorted a, ab, b, and only ab carries a
    // comment.
    set.setValue("b", "2");
    set.setValue("a", "1");
    set.setValue("ab", "x y");
    set.setComment("ab", "the pair");
    ASSERT_TRUE(set.save("/order.kzs"));
    EXPECT_EQ(stored("/order.kzs"), "a=1;\nab=x y;\tthe pair\nb=2;\n");
}

TEST_F(KZPropertySetTest, FailedSaveReportsAndKeepsThePreviousText)
{
    set.setInt("level", 1);
    ASSERT_TRUE(set.save("/save/p.kzsf", "key"));
    std::string before = stored("/save/p.kzsf");

    set.setInt("level", 2);
    // With writes failing, save returns false and the stored text stays as before, so reloading
    // gives level 1 again.
    platform.preferences().failWrites(true);
    ReportCapture reports;
    EXPECT_FALSE(set.save("/save/p.kzsf", "key"));
    EXPECT_TRUE(reports.contains("Saving property file failed for: /save/p.kzsf"));
    EXPECT_EQ(stored("/save/p.kzsf"), before);
    platform.preferences().failWrites(false);

    KZPropertySet reloaded("/save/p.kzsf", "key");
    EXPECT_EQ(reloaded.getInt("level"), 1);
}

TEST_F(KZPropertySetTest, LongPathsNeverShareAStoredText)
{
    // The two paths share their first 107 characters, and each must keep its own preferences
    // value.
    std::string common = "/save/" + std::string(100, 'p');
    KZPropertySet first, second;
    first.setValue("who", "first");
    second.setValue("who", "second");
    ASSERT_TRUE(first.save(common + "/one.kzsf"));
    ASSERT_TRUE(second.save(common + "/two.kzsf"));
    EXPECT_EQ(KZPropertySet(common + "/one.kzsf", "").getString("who"), "first");
    EXPECT_EQ(KZPropertySet(common + "/two.kzsf", "").getString("who"), "second");
}

TEST_F(KZPropertySetTest, EncipheredLinesSurviveEveryByteTheCipherMakes)
{
    // A fixed seed makes every round repeatable.
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> printable(32, 126);
    std::uniform_int_distribution<int> highByte(128, 255);
    int linesWithLineFeed = 0;
    for (int round = 0; round < 300; ++round) {
        // Keys are 1 to 12 characters, drawn from high bytes every third round and from printable
        // ones otherwise.
        std::string key(1 + round % 12, 'k');
        for (char& c : key)
            c = static_cast<char>(round % 3 ? printable(random) : highByte(random));
        KZPropertySet original;
        for (int i = 0; i < 8; ++i) {
            auto word = [&](size_t length) {
                std::string text;
                while (text.size() < length) {
                    char c = static_cast<char>(random() % 4 ? printable(random) : highByte(random));
                    // Names and values exclude '=' and ';' so the line format cannot split them
                    // wrongly.
                    if (c != '=' && c != ';')
                        text += c;
                }
                return text;
            };
            // The "n" and index prefix keeps names distinct and non-empty even when the random
            // part is empty.
            std::string name = "n" + std::to_string(i) + word(random() % 10);
            original.setValue(name, word(random() % 40));
            if (random() % 2)
                original.setComment(name, "c" + word(random() % 20));
            // The line is built the way a save writes it, then enciphered with the same key to
            // count how often the cipher output holds a line feed.
            std::string line = name + "=" + original.getString(name) + ";";
            if (!original.getComment(name).empty())
                line += "\t" + original.getComment(name);
            std::string enciphered = line;
            KZStringCrypt().crypt(enciphered, key);
            linesWithLineFeed += enciphered.find('\n') != std::string::npos;
        }
        // Loading the enciphered save and then saving both sets the same way must give equal
        // texts, so every name, value and comment survived.
        ASSERT_TRUE(original.save("/save/round.kzsf", key));
        KZPropertySet loaded("/save/round.kzsf", key);
        ASSERT_TRUE(loaded.save("/save/copy.kzsf", ""));
        ASSERT_TRUE(original.save("/save/plain.kzsf", ""));
        ASSERT_EQ(stored("/save/copy.kzsf"), stored("/save/plain.kzsf")) << "round " << round;
    }
    // The cipher does put line feeds into lines: the fault is exercised.
    EXPECT_GT(linesWithLineFeed, 100);
}

TEST_F(KZPropertySetTest, LinesWithoutAnEncipheredLineFeedKeepTheirExactForm)
{
    set.setValue("gold", "15");
    // When the enciphered line holds no line feed, the stored text is exactly that line plus one
    // line feed; the ASSERT confirms this case applies to the key.
    ASSERT_TRUE(set.save("/save/k.kzsf", "vorkel"));
    std::string line = "gold=15;";
    KZStringCrypt().crypt(line, "vorkel");
    ASSERT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(stored("/save/k.kzsf"), line + "\n");
}

TEST_F(KZPropertySetTest, EncipheredFilesAreReadLineByLine)
{
    // encodeLine enciphers a single line; the lines are joined with plain line feeds, and the file
    // loader reads them back one line at a time.
    std::string text =
        KZPropertySet::encodeLine("a=1;\tfirst", "key") + "\n" + KZPropertySet::encodeLine("b=two;", "key") + "\n";
    loadFile(text, "key");
    EXPECT_EQ(set.getInt("a"), 1);
    EXPECT_EQ(set.getComment("a"), "first");
    EXPECT_EQ(set.getString("b"), "two");
}

TEST_F(KZPropertySetTest, GettersFollowBindingAndType)
{
    int32_t number = 7;
    float fraction = 0.5f;
    set.setValue("text", "12abc");
    set.setValue("word", "abc");
    set.setValue("flag", "true");
    set.registerInt("int", &number);
    set.registerFloat("float", &fraction);

    ReportCapture reports;
    // Unbound text converts by its leading number, so "12abc" gives 12. Text that does not convert
    // gives -1, and getBool of "true" is false.
    EXPECT_EQ(set.getInt("text"), 12);
    EXPECT_EQ(set.getInt("word"), -1); // does not convert
    EXPECT_FLOAT_EQ(set.getFloat("word"), -1.0f);
    EXPECT_FALSE(set.getBool("flag"));
    // A property bound to one type and read as another gives a fixed value instead of converting:
    // -19999 as int, -1.9999 as float, false as bool. getString still gives the text.
    EXPECT_EQ(set.getInt("int"), 7);
    EXPECT_EQ(set.getInt("float"), -19999);
    EXPECT_FLOAT_EQ(set.getFloat("int"), -1.9999f);
    EXPECT_FALSE(set.getBool("int"));
    EXPECT_EQ(set.getString("float"), "0.5");
    // Missing names give -1, -1.0, false and "UNDEFINED PROPERTY", and each is reported.
    EXPECT_EQ(set.getInt("missing"), -1);
    EXPECT_FLOAT_EQ(set.getFloat("missing"), -1.0f);
    EXPECT_FALSE(set.getBool("missing"));
    EXPECT_EQ(set.getString("missing"), "UNDEFINED PROPERTY");
    EXPECT_TRUE(reports.contains("Trying to get undefined property missing"));
    EXPECT_TRUE(reports.contains("INVALID GET!"));

    reports.clear();
    // The Default getters return the fallback for a missing name without a report, but a type
    // mismatch still yields -19999 rather than the fallback.
    EXPECT_EQ(set.getIntDefault("missing", 5), 5);
    EXPECT_FLOAT_EQ(set.getFloatDefault("missing", 2.5f), 2.5f);
    EXPECT_TRUE(set.getBoolDefault("missing", true));
    EXPECT_EQ(set.getStringDefault("missing", "d"), "d");
    EXPECT_TRUE(reports.texts().empty());
    EXPECT_EQ(set.getIntDefault("float", 5), -19999);
}

TEST_F(KZPropertySetTest, TypedSettersRespectTheBinding)
{
    // Bools are stored as "1", floats with six significant digits, ints in decimal.
    set.setBool("f", true);
    EXPECT_EQ(set.getString("f"), "1");
    set.setFloat("g", 1234567.0f);
    EXPECT_EQ(set.getString("g"), "1.23457e+06");
    set.setInt("i", -42);
    EXPECT_EQ(set.getString("i"), "-42");

    float bound = 1.0f;
    // Binding converts the stored text into the variable, so the six-digit rounding shows up as
    // 1234570.
    set.registerFloat("g", &bound);
    EXPECT_FLOAT_EQ(bound, 1234570.0f);
    // setFloat on a float binding writes through to the variable. setInt and setBool on it are
    // refused with a report and leave it unchanged.
    set.setFloat("g", 3.0f);
    EXPECT_FLOAT_EQ(bound, 3.0f);
    ReportCapture reports;
    set.setInt("g", 9);
    set.setBool("g", true);
    EXPECT_FLOAT_EQ(bound, 3.0f);
    EXPECT_EQ(reports.texts(), (std::vector<std::string>{"INVALID SET!", "INVALID SET!"}));
}

TEST_F(KZPropertySetTest, BindingConvertsTheTextAndUnbindingKeepsTheValue)
{
    set.setValue("greeting", "Hello World");
    EXPECT_EQ(set.getString("greeting"), "Hello World");
    std::string word = "none";
    // A string binding takes only the first word of the text, and later setValue calls skip
    // leading spaces the same way.
    set.registerString("greeting", &word);
    EXPECT_EQ(word, "Hello");
    set.setValue("greeting", "  Bye now");
    EXPECT_EQ(word, "Bye");

    // When the text does not convert, binding leaves the variable as it was; a later convertible
    // setValue updates it.
    set.setValue("count", "x");
    int32_t count = 3;
    set.registerInt("count", &count);
    EXPECT_EQ(count, 3); // the text does not convert
    set.setValue("count", "8");
    EXPECT_EQ(count, 8);
    count = 7;
    // Unbinding turns the variable's current value into the property's text, so later changes to
    // the variable are not seen.
    set.unregisterProperty("count");
    count = 100;
    EXPECT_EQ(set.getString("count"), "7");

    bool fresh = true;
    // Binding a missing name keeps the variable's value and creates the property from it, saved
    // below as "1".
    set.registerBool("fresh", &fresh);
    EXPECT_TRUE(fresh);
    set.setComment("fresh", "kept");
    ASSERT_TRUE(set.save("/b.kzs"));
    // The saved greeting is "Bye", the bound word, not the full text that was set.
    EXPECT_EQ(stored("/b.kzs"), "count=7;\nfresh=1;\tkept\ngreeting=Bye;\n");

    ReportCapture reports;
    // Each call on an undefined name is reported in turn, and getComment returns an empty string.
    set.unregisterProperty("nothing");
    set.setComment("nothing", "x");
    EXPECT_EQ(set.getComment("nothing"), "");
    EXPECT_EQ(reports.texts(), (std::vector<std::string>{"Trying to unregister undefined property nothing",
                                                         "Trying to set comment for undefined property nothing",
                                                         "Trying to get comment for undefined property nothing"}));
}

TEST_F(KZPropertySetTest, BindingAgainConvertsTheStoredTextNotTheOldVariable)
{
    set.setValue("level", "4");
    int32_t first = 0;
    set.registerInt("level", &first);
    EXPECT_EQ(first, 4);
    set.setInt("level", 9);
    EXPECT_EQ(first, 9);

    // The text a bound property holds is the one it had when first bound.
    int32_t second = 0;
    // The second binding converts the text stored when the name was first bound, 4, not the 9 held
    // by the first variable, which keeps its 9.
    set.registerInt("level", &second);
    EXPECT_EQ(second, 4);
    EXPECT_EQ(set.getInt("level"), 4);
    EXPECT_EQ(first, 9);
}

TEST_F(KZPropertySetTest, LoadStartsFromAnEmptySet)
{
    int32_t bound = 5;
    // Loading drops the bound property without touching its variable, and clear empties the set.
    set.registerInt("x", &bound);
    loadFile("y=1;\n");
    EXPECT_FALSE(set.hasProperty("x"));
    EXPECT_EQ(bound, 5);
    set.clear();
    EXPECT_FALSE(set.hasProperty("y"));
}

TEST(KZPropertySetTextTest, TrimSpacesKeepsTabs)
{
    // Only spaces are trimmed: in "  a b \t " the trailing space goes but the tab before it stays.
    // A string of only spaces becomes empty.
    EXPECT_EQ(KZPropertySet::trimSpaces("  a b \t "), "a b \t");
    EXPECT_EQ(KZPropertySet::trimSpaces("   "), "");
}
