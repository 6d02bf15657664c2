// The running game's game-tip rules: each rule's condition raises its tip,
// the condition unmet raises none, and the rules are walked in their order.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "runeplay/core/SGameState.h"
#include "runeplay/core/SItemKinds.h"
#include "runeplay/progress/SPlayerProfile.h"
#include "runeplay/sprites/PObjectiveSprite.h"
#include "runeplay/sprites/PScoreSprite.h"
#include "runeplay/sprites/PTargetCountSprite.h"
#include "runeplay/world/SMapState.h"
#include "tests/runeplay/core/GameFixture.h"

namespace
{

// The fixture's exit map with island B's goal of another kind.
std::string MapWithGoal(const std::string& kind)
{
    // The end entity line must be present; replace at npos would throw std::out_of_range.
    std::string source = worldtest::ExitMapSource();
    const std::string end = "entity e end 1\n";
    source.replace(source.find(end), end.size(), "entity e " + kind + " 1\n");
    return source;
}

// What a rule looks at; a case sets what its rule needs.
struct Situation {
    // By default this is an adventure on map "game" at map id 0, with no score, no items and no
    // tip pending.
    int32_t mode = GAME_MODE_ADVENTURE;
    std::string map = "game";
    int32_t currentMap = 0;
    // -1 keeps the map's own objective; raised only overwrites it when the value is 0 or more.
    int32_t objective = -1;
    int32_t score = 0;
    // One count per item kind, all zero at first, returned by the itemCount hook.
    std::array<int32_t, U_ITEM_COUNT> items{};
    bool pending = false;
    // When the objective sprite has a target count, true sets it to 0 and false sets it to 3.
    bool targetDone = false;
};

// A tip with what makes its rule hold and what breaks it again; a null met means the default
// situation already holds.
struct RuleCase {
    int32_t tip;
    std::function<void(Situation&)> met;
    // Breaks the condition again; null when "not read" is all it asks.
    std::function<void(Situation&)> unmet;
};

class GameTipRulesTest : public gametest::GameTest
{
  protected:
    void SetUp() override
    {
        GameTest::SetUp();
        buildMap("pet", MapWithGoal("pet"));
        buildMap("chest", MapWithGoal("treasure"));
        buildMap("orbs", MapWithGoal("orbchest"));
    }

    // A game in that situation with every tip read but those given, which
    // are also pending when the situation says so; the tip raised, -1 for
    // none.
    int32_t raised(const Situation& s, const std::vector<int32_t>& unread)
    {
        // The map id is always stored under adventure mode, even when the case plays survival.
        player()->setCurrentMapId(s.currentMap, GAME_MODE_ADVENTURE);
        // Captures s by value, so the hook still works after raised returns, until the next call
        // replaces it.
        hooks.itemCount = [s](int32_t item) { return s.items[static_cast<size_t>(item)]; };
        // The objective, score and target count are changed after start, just before the tips are
        // checked.
        SGameState& g = makeGame(s.mode, s.map);
        g.start();
        if (s.objective >= 0)
            g.mapState->mapObjectiveType = s.objective;
        if (s.score > 0)
            g.scoreSprite->addScore(s.score, 1);
        if (g.objectiveSprite->targetCount)
            g.objectiveSprite->targetCount->setCount(s.targetDone ? 0 : 3);
        // First every tip is marked read and none pending. Then only the listed tips are made
        // unread, and pending if the situation says so. setReadItemTip(1) turns tips on.
        for (int32_t tip = 0; tip < PROFILE_TIPS; ++tip) {
            player()->setItemTipRead(tip, 1);
            player()->setTipPending(tip, 0);
        }
        for (int32_t tip : unread) {
            player()->setItemTipRead(tip, 0);
            player()->setTipPending(tip, s.pending ? 1 : 0);
        }
        player()->setReadItemTip(1);
        // Cleared so that only what checkGameTips asks for is counted.
        events.clear();
        const bool entered = g.checkGameTips();
        if (events.empty()) {
            EXPECT_FALSE(entered);
            return -1;
        }
        EXPECT_TRUE(entered);
        EXPECT_EQ(events.size(), 1u);
        // Events look like "tip N": substr(4) drops "tip " and stoi gives N, so "tip 26" gives 26.
        return std::stoi(events.back().substr(4));
    }
};

// Small setters that the rule table combines.
void Pending(Situation& s)
{
    s.pending = true;
}
void NotPending(Situation& s)
{
    s.pending = false;
}
void Scored(Situation& s)
{
    s.score = 10;
}
void NoScore(Situation& s)
{
    s.score = 0;
}
std::function<void(Situation&)> OnMap(int32_t map)
{
    return [map](Situation& s) { s.currentMap = map; };
}
// Gives two of the item and can also pick the mode.
std::function<void(Situation&)> Holding(int32_t item, int32_t mode = GAME_MODE_ADVENTURE)
{
    return [item, mode](Situation& s) {
        s.items[static_cast<size_t>(item)] = 2;
        s.mode = mode;
    };
}
std::function<void(Situation&)> Without(int32_t item)
{
    return [item](Situation& s) { s.items[static_cast<size_t>(item)] = 0; };
}
std::function<void(Situation&)> MapFile(const char* name)
{
    return [name](Situation& s) { s.map = name; };
}

TEST_F(GameTipRulesTest, EachRuleRaisesItsTipWhenItsConditionHolds)
{
    const auto survival = [](Situation& s) { s.mode = GAME_MODE_SURVIVAL; };
    const auto adventure = [](Situation& s) { s.mode = GAME_MODE_ADVENTURE; };
    const auto exitMap = [](Situation& s) { s.objective = MAP_OBJ_EXIT; };
    const auto keywordMap = [](Situation& s) { s.objective = MAP_OBJ_KEYWORD; };
    // Runs a, then b, on the same situation, for rules that need two conditions.
    const auto both = [](auto a, auto b) {
        return [a, b](Situation& s) {
            a(s);
            b(s);
        };
    };
    // Listed in the order the game checks them. Each unmet runs on the situation its met left
    // behind, so it only has to undo one part: for tip 16, survival replaces the adventure mode
    // while the exit objective stays.
    const std::vector<RuleCase> rules = {
        {26, Holding(U_ITEM_HAMMER), Without(U_ITEM_HAMMER)},
        {27, Holding(U_ITEM_CLEAR), Without(U_ITEM_CLEAR)},
        {28, Holding(U_ITEM_MAGIC_TILE), Without(U_ITEM_MAGIC_TILE)},
        {29, Holding(U_ITEM_HINT), Without(U_ITEM_HINT)},
        {20, Scored, NoScore},
        {15, nullptr, nullptr},
        {46, OnMap(2), OnMap(3)},
        {16, both(adventure, exitMap), survival},
        {17, both(adventure, keywordMap), exitMap},
        {36, Scored, NoScore},
        {18, MapFile("pet"), MapFile("game")},
        {19, MapFile("chest"), MapFile("game")},
        {35, MapFile("orbs"), MapFile("game")},
        {44, OnMap(4), OnMap(5)},
        {45, OnMap(10), OnMap(11)},
        {5, Pending, NotPending},
        {40, nullptr, nullptr},
        {41, Pending, NotPending},
        {22, Pending, NotPending},
        {23, Pending, NotPending},
        {24, Pending, NotPending},
        {50, OnMap(12), OnMap(13)},
        {25, Pending, NotPending},
        {0, Holding(U_ITEM_HAMMER), Without(U_ITEM_HAMMER)},
        {49, Holding(U_ITEM_HAMMER), Without(U_ITEM_HAMMER)},
        {1, Holding(U_ITEM_CLEAR), Without(U_ITEM_CLEAR)},
        {2, Holding(U_ITEM_MAGIC_TILE), survival},
        {3, Holding(U_ITEM_HINT), Without(U_ITEM_HINT)},
        {6, both(survival, Pending), adventure},
        {47, OnMap(1), OnMap(0)},
        {7, Pending, NotPending},
        {8, Pending, NotPending},
        {9, Pending, NotPending},
        {10, Pending, NotPending},
        {11, Pending, NotPending},
        {12, Pending, NotPending},
        {13, Pending, NotPending},
        {38, Pending, NotPending},
        {39, Pending, NotPending},
        {48,
         [](Situation& s) {
             s.pending = true;
             s.currentMap = 2;
             s.targetDone = true;
         },
         [](Situation& s) { s.targetDone = false; }},
    };
    // Fails if a case is dropped from or added to the table.
    ASSERT_EQ(rules.size(), 40u) << "41 rules, one of them the switch";
    for (const RuleCase& rule : rules) {
        SCOPED_TRACE(rule.tip);
        // Each rule starts from a fresh situation, so one rule's settings never carry over to the
        // next.
        Situation s;
        if (rule.met)
            rule.met(s);
        // Only this rule's tip is unread, so no earlier rule can answer first.
        EXPECT_EQ(raised(s, {rule.tip}), rule.tip);
        if (rule.unmet) {
            rule.unmet(s);
            // With the same single tip unread, the broken condition must raise no tip at all.
            EXPECT_EQ(raised(s, {rule.tip}), -1);
        }
    }
}

// Everything at once on map 2 of an adventure: the tips come one by one in
// the rules' order as each is read.
TEST_F(GameTipRulesTest, TheFirstRuleThatHoldsWins)
{
    Situation s;
    s.currentMap = 2;
    s.objective = MAP_OBJ_EXIT;
    s.score = 10;
    // Assigning four values sets items 0 to 3 to one each and leaves the rest at zero.
    s.items = {1, 1, 1, 1};
    s.pending = true;
    s.targetDone = true;
    std::vector<int32_t> unread;
    for (int32_t tip = 0; tip < PROFILE_TIPS; ++tip)
        unread.push_back(tip);
    std::vector<int32_t> order;
    // Each round sees every tip still unread, and the tip it raises is removed from unread, so the
    // next round shows the next rule that holds. The 60-round cap ends the loop even if tips keep
    // being raised.
    for (int32_t shown = raised(s, unread); shown != -1 && order.size() < 60; shown = raised(s, unread)) {
        order.push_back(shown);
        std::erase(unread, shown);
    }
    // 31 tips. Rules this situation cannot meet never appear: 17 needs a keyword map, the map-file
    // and map-id rules need other maps, and 6 needs survival.
    EXPECT_EQ(order, (std::vector<int32_t>{26, 27, 28, 29, 20, 15, 46, 16, 36, 5,  40, 41, 22, 23, 24, 25,
                                           0,  49, 1,  2,  3,  7,  8,  9,  10, 11, 12, 13, 38, 39, 48}));
}

} // namespace
