// Survival games over many levels: the check-point cycle as it repeats, and
// what a long game leaves behind on the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runeplay/core/SItemKinds.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/sprites/PGaugeSprite.h"
#include "runeplay/sprites/PMapSprite.h"
#include "tests/runeplay/states/ShippedGameSupport.h"
#include "tests/runeplay/states/SurvivalFixture.h"

namespace
{

// The fixture's words, one for every gap up to 16 cells: A...AT.
constexpr int32_t LONGEST_GAP = 16;
std::string WordOfLength(int32_t length)
{
    return std::string(static_cast<size_t>(length - 1), 'A') + "T";
}
std::vector<std::string> Words()
{
    std::vector<std::string> words;
    for (int32_t n = 2; n <= LONGEST_GAP; ++n) {
        std::string word = WordOfLength(n);
        std::transform(word.begin(), word.end(), word.begin(), [](char c) { return static_cast<char>(c - 'A' + 'a'); });
        words.push_back(word);
    }
    return words;
}

class SurvivalCycleTest : public statetest::SurvivalTest
{
  protected:
    void SetUp() override
    {
        SurvivalTest::SetUp();
        buildSurvival(Words());
    }

    SGameState& begin()
    {
        SGameState& g = startSurvival();
        EXPECT_GT(untilNormal(), 0) << statePath();
        return g;
    }

    // Words from the island at the left edge to the level's check point,
    // then frames until the next level plays; each frame calls watch.
    void reachCheckPoint(
        SGameState& g, const std::function<void()>& watch = [] {})
    {
        const SMapState& map = *g.mapState;
        int32_t from = -1;
        for (int32_t y = 0; y < map.mapIndexHeight && from < 0; ++y)
            from = map.getCellIslandId(0, y);
        int32_t to = -1;
        for (size_t i = 0; i < map.islands.size(); ++i)
            if (map.islands[i]->checkPoint != -1 && static_cast<int32_t>(i) != from)
                to = static_cast<int32_t>(i);
        ASSERT_GE(from, 0);
        ASSERT_GE(to, 0) << "the level's segment brought its check point";
        const std::vector<shippedgame::Gap> route = shippedgame::Route(g, from, to, LONGEST_GAP);
        ASSERT_FALSE(route.empty());
        for (size_t i = 0; i < route.size(); ++i) {
            const shippedgame::Gap& gap = route[i];
            submitWord(WordOfLength(gap.length), gap.x, gap.y, gap.down);
            const bool last = i + 1 == route.size();
            // The check point: the next level begins, then its play.
            if (last) {
                ASSERT_GT(runUntil([&]() {
                              watch();
                              return stateName() == "SGSSurvivalBegin";
                          }),
                          0)
                    << statePath();
            }
            ASSERT_GT(runUntil([&]() {
                          watch();
                          return stateName() == "SGSNormal";
                      }),
                      0)
                << statePath();
        }
    }
};

// Every tile of a submitted word bursts on the map; over a long game the
// bursts end and the map keeps only the children its entities need.
TEST_F(SurvivalCycleTest, TheBurstsOfALongGameEndOnTheMap)
{
    solveKeywords = true;
    SGameState& g = begin();
    const size_t atStart = g.mapSprite->getChildCount();
    constexpr int32_t LEVELS = 8;
    std::vector<size_t> afterLevel;
    for (int32_t level = 0; level < LEVELS; ++level) {
        SCOPED_TRACE(level);
        reachCheckPoint(g);
        if (HasFatalFailure())
            return;
        afterLevel.push_back(g.mapSprite->getChildCount());
    }
    EXPECT_EQ(g.getSurvivalLevel(), LEVELS);
    // A post and a start marker come with each level and go with the
    // columns scrolled away; the bursts of some 50 tiles are gone.
    for (size_t count : afterLevel)
        EXPECT_LE(count, atStart + 4) << ::testing::PrintToString(afterLevel);
}

// A player who never solves the keyword: every third check point is the
// keyword's last try, the try after it brings a new keyword, the unsolved
// keyword queues its tip, and no bonus items come.
TEST_F(SurvivalCycleTest, UnsolvedKeywordsEndOnEveryThirdCheckPoint)
{
    player()->setItemTipRead(37, 0);
    player()->setAdvUnlockId(U_ITEM_HAMMER, 1);
    SGameState& g = begin();
    for (int32_t level = 0; level < 6; ++level) {
        SCOPED_TRACE(level);
        reachCheckPoint(g);
        if (HasFatalFailure())
            return;
        if (level == 0) {
            EXPECT_TRUE(player()->isTipPending(37));
            // Read: it does not come again.
            player()->setTipPending(37, 0);
            player()->setItemTipRead(37, 1);
        }
    }
    std::vector<int32_t> lastTries;
    for (const auto& opening : screenFake->keywordOpenings) {
        EXPECT_EQ(opening.orbs, 5);
        lastTries.push_back(opening.last);
    }
    EXPECT_EQ(lastTries, (std::vector<int32_t>{0, 0, 1, 0, 0, 1}));
    // The first try and the one after the last try draw a keyword.
    EXPECT_EQ(screenFake->keywords.size(), 2u);
    EXPECT_EQ(button(U_ITEM_HAMMER)->getCount(), 0);
}

// A solved keyword: a gauge that cannot grow any more gives three of each
// found item instead of growing; one that can grows and gives two.
TEST_F(SurvivalCycleTest, ASolvedKeywordGrowsTheGaugeOrGivesAThirdItem)
{
    const struct {
        const char* name;
        bool full;
        int32_t items;
        bool grows;
    } cases[] = {
        {"gauge at its largest", true, 3, false},
        {"gauge that can grow", false, 2, true},
    };
    solveKeywords = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player()->setAdvUnlockId(U_ITEM_HAMMER, 1);
        player()->setAdvUnlockId(U_ITEM_CLEAR, 1);
        SGameState& g = begin();
        button(U_ITEM_HAMMER)->setCount(0);
        button(U_ITEM_CLEAR)->setCount(0);
        if (c.full) {
            g.gaugeSprite->extend(1000);
            ASSERT_GT(runUntil([&]() { return !g.gaugeSprite->isExtending(); }), 0);
            ASSERT_TRUE(g.gaugeSprite->isAtMaximum());
        }
        const int32_t capacity = g.gaugeSprite->getCapacity();
        const size_t openings = screenFake->keywordOpenings.size();
        reachCheckPoint(g);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(screenFake->keywordOpenings.size(), openings + 1);
        EXPECT_EQ(button(U_ITEM_HAMMER)->getCount(), c.items);
        EXPECT_EQ(button(U_ITEM_CLEAR)->getCount(), c.items);
        EXPECT_EQ(g.gaugeSprite->getCapacity() > capacity, c.grows) << capacity;
        endGame();
    }
}

} // namespace
