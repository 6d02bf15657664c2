// Scoring a submission: letter values, the items under the tiles, the
// long-word bonus and the word multipliers, against totals worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kzlib/KZDict.h"
#include "runeplay/states/FloatingEffects.h"
#include "runeplay/states/SGSExit.h"
#include "runeplay/states/SGSNormal.h"
#include "runeplay/states/SGSSubmitPre.h"
#include "runeplay/states/SGSSubmitPreBonus.h"
#include "runeplay/states/SGSSubmitPreOffland.h"
#include "runeplay/states/SGSSubmitPreTotal.h"
#include "tests/runeplay/states/StateFixture.h"

namespace
{

using statetest::StateTest;

using statetest::Item;
using statetest::ScoringMap;
struct Placement {
    // Laid starting at cell (x, y), down a column when down is true, else along the row.
    const char* text;
    int32_t x, y;
    bool down;
};
struct Scored {
    const char* text;
    int32_t score;
    // The lines shown for the word, each ending in a newline; empty when nothing applies.
    const char* labels;
};
struct ScoreCase {
    const char* name;
    std::vector<Item> items;
    std::vector<Placement> placements;
    std::vector<Scored> words;
    int32_t total;
    // Items given: magic tiles, clears, hammers, hint hats.
    std::array<int32_t, U_ITEM_COUNT> given;
    // Seconds of freeze from freeze items alone.
    float freeze;
};

// Item kinds placed under the tiles with ScoringMap.
constexpr int32_t W2 = 1, L2 = 2, W3 = 3, L3 = 4, COIN = 5, MAGIC = 6, CLEAR = 7, HINT = 8, FREEZE = 9, HAMMER = 10;

class ScoringTest : public StateTest
{
  protected:
    // Normal play on the map, with the hero standing by the begin gate.
    SGameState& playOn(const std::string& name)
    {
        SGameState& g = play(GAME_MODE_ADVENTURE, name);
        g.stateMachine.changeState(std::make_unique<SGSNormal>(-1));
        return g;
    }
    // Null once the current child state is no longer a submission.
    SGSSubmitPre* submission() { return dynamic_cast<SGSSubmitPre*>(game->stateMachine.getChild()); }
};

TEST_F(ScoringTest, EachBoardScoresWhatItsLettersItemsAndBonusesAddUpTo)
{
    const std::vector<ScoreCase> cases = {
        {"plain letters", {}, {{"CAT", 4, 1, false}}, {{"CAT", 5, ""}}, 5, {}, 0},
        {"2x letter under Q", {{4, 1, L2}}, {{"QAT", 4, 1, false}}, {{"QAT", 20, "*2 Letter *1\n"}}, 20, {}, 0},
        {"3x letter under Z", {{4, 1, L3}}, {{"ZAP", 4, 1, false}}, {{"ZAP", 31, "*3 Letter *1\n"}}, 31, {}, 0},
        {"3x word on five letters", {{6, 1, W3}}, {{"TABLE", 4, 1, false}}, {{"TABLE", 21, "*3 Word *1\n"}}, 21, {}, 0},
        {"2x and 3x word multiply",
         {{4, 1, W2}, {7, 1, W3}},
         {{"CATS", 4, 1, false}},
         {{"CATS", 36, "*2 Word *1\n*3 Word *1\n"}},
         36,
         {},
         0},
        {"two 2x word", {{4, 1, W2}, {5, 1, W2}}, {{"CATS", 4, 1, false}}, {{"CATS", 24, "*2 Word *2\n"}}, 24, {}, 0},
        {"a coin under A", {{5, 1, COIN}}, {{"BAT", 4, 1, false}}, {{"BAT", 15, "Coin *1\n"}}, 15, {}, 0},
        {"a hint hat under J",
         {{4, 1, HINT}},
         {{"JAB", 4, 1, false}},
         {{"JAB", 13, "Hint Hat *9\n"}},
         13,
         {0, 0, 0, 9},
         0},
        {"magic tile and clear",
         {{4, 1, CLEAR}, {6, 1, MAGIC}},
         {{"CAT", 4, 1, false}},
         {{"CAT", 5, "Magic Tile *1\nClear *3\n"}},
         5,
         {1, 3, 0, 0},
         0},
        {"freeze on two tiles",
         {{4, 1, FREEZE}, {6, 1, FREEZE}},
         {{"TAT", 4, 1, false}},
         {{"TAT", 3, "Freeze Gauge *2\n"}},
         3,
         {},
         20.0f},
        {"five tiles earn no bonus", {}, {{"TABLE", 4, 1, false}}, {{"TABLE", 7, ""}}, 7, {}, 0},
        {"six tiles", {}, {{"PLANET", 4, 1, false}}, {{"PLANET", 20, "Long Word Bonus +12\n"}}, 20, {}, 0},
        {"ten tiles", {}, {{"CHARACTERS", 4, 1, false}}, {{"CHARACTERS", 38, "Long Word Bonus +20\n"}}, 38, {}, 0},
        {"seven tiles on a 3x word",
         {{4, 1, W3}},
         {{"PLANETS", 4, 1, false}},
         {{"PLANETS", 69, "*3 Word *1\nLong Word Bonus +14\n"}},
         69,
         {},
         0},
        {"a shared tile on a 2x word doubles both words",
         {{5, 1, W2}},
         {{"AT", 4, 1, false}, {"O", 5, 2, true}},
         {{"AT", 4, "*2 Word *1\n"}, {"TO", 4, "*2 Word *1\n"}},
         8,
         {},
         0},
        {"a shared tile on a 2x letter doubles the first word only",
         {{5, 1, L2}},
         {{"AT", 4, 1, false}, {"O", 5, 2, true}},
         {{"AT", 3, "*2 Letter *1\n"}, {"TO", 2, ""}},
         5,
         {},
         0},
        {"two hammers in two words",
         {{5, 1, HAMMER}, {4, 3, HAMMER}},
         {{"BE", 4, 1, false}, {"KA", 4, 3, false}},
         {{"BE", 4, "Hammer *1\n"}, {"KA", 6, "Hammer *5\n"}},
         10,
         {0, 0, 6, 0},
         0},
    };
    // The two-letter words plus every placed word in lower case. Sorting first lets std::unique
    // remove every duplicate, not only neighbours.
    std::vector<std::string> dictionary = {"at", "to"};
    for (const ScoreCase& c : cases)
        for (const Placement& p : c.placements)
            dictionary.push_back(KZDict::toLower(p.text));
    std::sort(dictionary.begin(), dictionary.end());
    dictionary.erase(std::unique(dictionary.begin(), dictionary.end()), dictionary.end());
    writeDictionary(dictionary);

    int32_t n = 0;
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds and plays its own map, so items used up in one case cannot affect the
        // next.
        const std::string name = "score" + std::to_string(n++);
        buildMap(name, ScoringMap(c.items));
        SGameState& g = playOn(name);
        const int32_t magicBefore = g.magicTileState->getUsableMagicTiles();
        for (int32_t item = 0; item < U_ITEM_COUNT; ++item)
            button(item)->setCount(0);
        for (const Placement& p : c.placements)
            lay(p.text, p.x, p.y, p.down);
        frame();
        ASSERT_TRUE(g.wordTable->canSubmit());
        g.submit();
        // By the island stage every word has been scored.
        ASSERT_GT(runUntil([this]() { return inState("SGSSubmitIsland"); }), 0) << statePath();
        const std::vector<SFoundWord*>& words = submission()->getWords();
        ASSERT_EQ(words.size(), c.words.size());
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(words[i]->text, c.words[i].text);
            EXPECT_EQ(words[i]->score, c.words[i].score) << words[i]->text;
            EXPECT_EQ(words[i]->labels, c.words[i].labels) << words[i]->text;
        }
        // Added stamina pauses the drain for a fifth of its seconds as well.
        EXPECT_NEAR(g.gaugeSprite->getFreezeTime(), c.freeze + static_cast<float>(c.total) / 5.0f, 1e-4f);
        EXPECT_EQ(g.scoreSprite->getRealScore(), c.total);
        // The points text shows the last word's score only.
        EXPECT_EQ(submission()->getScoreText(), PointsText(c.words.back().score));
        EXPECT_GT(untilNormal(), 0);
        // Magic tiles have no button, so they are counted as the change in usable tiles.
        EXPECT_EQ(g.magicTileState->getUsableMagicTiles() - magicBefore, c.given[U_ITEM_MAGIC_TILE]);
        for (int32_t item = U_ITEM_CLEAR; item < U_ITEM_COUNT; ++item)
            EXPECT_EQ(button(item)->getCount(), c.given[static_cast<size_t>(item)]) << "item " << item;
        // Every item under the tiles is used up.
        for (const Item& item : c.items)
            EXPECT_EQ(GetItemKindAt(*g.mapState, item.x, item.y), 0) << item.x << "," << item.y;
        // Ends this case's game before the next map is built.
        endGame();
    }
}

TEST_F(ScoringTest, LetterValuesFollowTheirTable)
{
    const std::string ones = "AEILNORSTU", threes = "BCDGMP", fives = "FHKVWY", nines = "JQXZ";
    for (char c = 'A'; c <= 'Z'; ++c) {
        const int32_t expected = ones.find(c) != std::string::npos     ? 1
                                 : threes.find(c) != std::string::npos ? 3
                                 : fives.find(c) != std::string::npos  ? 5
                                                                       : 9;
        EXPECT_EQ(SGSSubmitPreOffland::getLetterValue(c), expected) << c;
    }
    // Only capital letters have a value; anything else scores 0.
    EXPECT_EQ(SGSSubmitPreOffland::getLetterValue('a'), 0);
    EXPECT_EQ(SGSSubmitPreOffland::getLetterValue(' '), 0);
}

TEST_F(ScoringTest, TheLongWordBonusStartsAtSixTiles)
{
    // Two points per tile from six on: 6 gives 12, 10 gives 20, 12 gives 24, and five or fewer
    // give nothing.
    const std::array<std::pair<int32_t, int32_t>, 6> cases{{{1, 0}, {5, 0}, {6, 12}, {7, 14}, {10, 20}, {12, 24}}};
    for (const auto& [tiles, bonus] : cases)
        EXPECT_EQ(SGSSubmitPreBonus::bonusFor(tiles), bonus) << tiles;
}

TEST_F(ScoringTest, PraiseFollowsTheLongestWordAndTheFirstPraisedLength)
{
    const std::array<std::pair<int32_t, const char*>, 8> table{{{4, ""},
                                                                {5, ""},
                                                                {6, "wordGood"},
                                                                {7, "wordGreat"},
                                                                {8, "wordSuperb"},
                                                                {9, "wordExcellent"},
                                                                {10, "wordIncredible"},
                                                                {14, "wordUnbelievable"}}};
    for (const auto& [tiles, name] : table)
        EXPECT_STREQ(SGSSubmitPreTotal::praiseName(tiles), name) << tiles;
    // A higher first praised length leaves the shorter long words unpraised;
    // a lower one praises nothing below six.
    g_const->beginLongWordCount = 8;
    EXPECT_STREQ(SGSSubmitPreTotal::praiseName(7), "");
    EXPECT_STREQ(SGSSubmitPreTotal::praiseName(8), "wordSuperb");
    // A first praised length of 3 still praises nothing below six.
    g_const->beginLongWordCount = 3;
    EXPECT_STREQ(SGSSubmitPreTotal::praiseName(5), "");
    EXPECT_STREQ(SGSSubmitPreTotal::praiseName(6), "wordGood");
}

TEST_F(ScoringTest, TheHerosPraiseAtTheExitFollowsTheScore)
{
    // The text changes at 500, 2500 and 5000. Between 500 and 2499 it changes once more, at a
    // score these rows do not pin down.
    const std::array<std::pair<int32_t, const char*>, 7> table{{{0, "Pello:\n Nice job!"},
                                                                {499, "Pello:\n Nice job!"},
                                                                {500, "Pello:\n Great job!"},
                                                                {2499, "Pello:\n Wonderful job!"},
                                                                {2500, "Pello:\n Fantastic job!!"},
                                                                {4999, "Pello:\n Fantastic job!!"},
                                                                {5000, "Pello:\n Amazing job!!!"}}};
    for (const auto& [score, text] : table)
        EXPECT_STREQ(SGSExit::praiseFor(score), text) << score;
}

TEST_F(ScoringTest, PointsKeepTheirOwnSign)
{
    // A plus sign is added for zero and above; negative points keep their minus.
    EXPECT_EQ(PointsText(42), "+42");
    EXPECT_EQ(PointsText(0), "+0");
    EXPECT_EQ(PointsText(-5), "-5");
}

} // namespace
