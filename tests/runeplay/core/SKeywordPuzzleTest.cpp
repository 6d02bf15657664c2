/*
 * Tests SKeywordPuzzle, which draws a keyword from the dictionary it reaches through g_state and
 * tracks three strings. The shown word has '@' in each place still covered. The hidden word holds
 * the letters still covered, with '@' where a letter was uncovered. The missing letters are the
 * hidden word with its '@' marks taken out. The fixture uses an SGlobalState built with the Empty
 * tag, gives it only a dictionary, and points g_state at it.
 */
#include "runeplay/core/SKeywordPuzzle.h"

#include <gtest/gtest.h>
#include <memory>

#include "kzlib/KZDict.h"
#include "kzlib/KZLog.h"
#include "runeplay/core/SGlobalState.h"
#include "tests/runeplay/core/DictFixture.h"
#include "tests/support/TestFS.h"
#include "tests/support/TestPlatform.h"

namespace
{

class SKeywordPuzzleTest : public ::testing::Test
{
  protected:
    SKeywordPuzzleTest() { KZLog::reset(); }
    // g_state points at this fixture's state, so it must be cleared before that state is
    // destroyed.
    ~SKeywordPuzzleTest() override { g_state = nullptr; }

    // The dictionary fixture gets no words, only the given keywords, and g_state is set only after
    // the dictionary exists.
    void useKeywords(const std::vector<std::string>& keywords)
    {
        WriteDictFixture(files.dir(), {}, keywords);
        dict = std::make_unique<KZDict>();
        state.dict = dict.get();
        g_state = &state;
    }

    TestPlatform platform;
    TestFS files;
    std::unique_ptr<KZDict> dict;
    SGlobalState state{SGlobalState::Empty{}};
    SKeywordPuzzle puzzle;
};

TEST_F(SKeywordPuzzleTest, ANewPuzzleHidesTheWholeKeyword)
{
    useKeywords({"letter"});
    // The keyword comes back in upper case, and every place of it starts hidden.
    EXPECT_EQ(puzzle.newKeyword(), "LETTER");
    EXPECT_EQ(puzzle.getShownWord(), "@@@@@@");
    EXPECT_EQ(puzzle.getHiddenWord(), "LETTER");
    EXPECT_EQ(puzzle.getMissingLetters(), "LETTER");
}

TEST_F(SKeywordPuzzleTest, RevealingUncoversEveryPlaceOfALetterOnce)
{
    useKeywords({"letter"});
    puzzle.newKeyword();
    const struct {
        const char* letter;
        bool found;
        const char* shown;
        const char* hidden;
        const char* missing;
    } steps[] = {
        {"T", true, "@@TT@@", "LE@@ER", "LEER"},   {"T", false, "@@TT@@", "LE@@ER", "LEER"}, // already uncovered
        {"Q", false, "@@TT@@", "LE@@ER", "LEER"},                                            // not in the keyword
        {"@", false, "@@TT@@", "LE@@ER", "LEER"},                                            // the mask is no letter
        {"e", false, "@@TT@@", "LE@@ER", "LEER"},  {"", false, "@@TT@@", "LE@@ER", "LEER"},
        {"ER", false, "@@TT@@", "LE@@ER", "LEER"}, {"E", true, "@ETTE@", "L@@@@R", "LR"},
        {"R", true, "@ETTER", "L@@@@@", "L"},      {"L", true, "LETTER", "@@@@@@", ""},
        {"@", false, "LETTER", "@@@@@@", ""},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.letter);
        EXPECT_EQ(puzzle.revealLetter(s.letter), s.found);
        EXPECT_EQ(puzzle.getShownWord(), s.shown);
        EXPECT_EQ(puzzle.getHiddenWord(), s.hidden);
        EXPECT_EQ(puzzle.getMissingLetters(), s.missing);
    }
}

TEST_F(SKeywordPuzzleTest, TheStringsCanBeRestored)
{
    // The strings are set directly, with no keyword drawn, and revealLetter works on them as
    // given.
    puzzle.setShownWord("@A@");
    puzzle.setHiddenWord("C@T");
    puzzle.setMissingLetters("CT");
    EXPECT_TRUE(puzzle.revealLetter("C"));
    EXPECT_EQ(puzzle.getShownWord(), "CA@");
    EXPECT_EQ(puzzle.getMissingLetters(), "T");
}

TEST_F(SKeywordPuzzleTest, WithoutKeywordsThePuzzleIsEmpty)
{
    useKeywords({});
    EXPECT_EQ(puzzle.newKeyword(), "");
    EXPECT_EQ(puzzle.getShownWord(), "");
    // Without a global state, newKeyword still returns an empty string.
    g_state = nullptr;
    EXPECT_EQ(puzzle.newKeyword(), "");
}

} // namespace
