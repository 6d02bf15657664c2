// Games on the shipped maps with the shipped dictionary, played headless by
// the real game-play states: the rack is drawn with a fixed seed, the words
// that bridge the gaps are found in the dictionary among the rack's letters,
// and the board, score, gauge and hero are followed through the submission.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "kzlib/KZRandom.h"
#include "kzlib/KZTextSprite.h"
#include "runeplay/sprites/PPlayerSprite.h"
#include "tests/runeplay/states/ShippedGameSupport.h"
#include "tests/runeplay/states/StateFixture.h"

namespace
{

using statetest::StateTest;
using namespace shippedgame;

class ShippedMapGameTest : public StateTest
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(MountShippedData(files.fs())) << "the data target has not run";
        StateTest::SetUp();
    }

    // The game through its opening, with a rack drawn from the seed.
    SGameState& begin(int32_t mode, const std::string& map)
    {
        KZRandom::seed(SEED);
        SGameState& g = play(mode, map);
        g.start();
        EXPECT_GT(untilNormal(), 0) << statePath();
        g.wordBar->refill(true);
        return g;
    }

    // Lays the rack's tiles of a word found in the dictionary across the
    // gap and submits it; the word laid.
    std::string bridge(SGameState& g, const Gap& gap)
    {
        const std::string word = WordFromRack(*state.dict, *g.wordBar, static_cast<size_t>(gap.length));
        EXPECT_FALSE(word.empty()) << "no word of " << gap.length << " letters in the rack";
        for (int32_t i = 0; i < static_cast<int32_t>(word.size()); ++i) {
            const auto [x, y] = gap.cell(i);
            std::unique_ptr<SWordCell> tile = g.wordBar->takeTileByLetter(word[static_cast<size_t>(i)]);
            EXPECT_NE(tile, nullptr);
            EXPECT_EQ(g.wordTable->placeTile(std::move(tile), x, y), nullptr) << word << " at " << x << "," << y;
        }
        frame();
        EXPECT_TRUE(g.wordTable->canSubmit()) << word;
        g.submit();
        return word;
    }

    // A player who thinks a while: normal play drains the gauge.
    void think(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += statetest::DT)
            frame();
    }
};

TEST_F(ShippedMapGameTest, AWordAcrossTheFirstAdventureGapTakesTheHeroToTheNextIsland)
{
    SGameState& g = begin(GAME_MODE_ADVENTURE, ListedMap("0Map"));
    const Cell start{g.playerAIState->getCellX(), g.playerAIState->getCellY()};
    const int32_t home = g.mapState->getCellIslandId(start.first, start.second);
    ASSERT_GE(home, 0) << "the hero stands on his begin island";
    const std::vector<Gap> route = Route(g, home, 1 - home);
    ASSERT_EQ(route.size(), 1u) << "one gap between the two islands";
    const Gap gap = route[0];

    // Where he opens the gate of the island across the gap.
    const SMapEntity* gate = g.mapState->getEntity(g.mapState->islands[static_cast<size_t>(gap.to)]->actionEntityId);
    ASSERT_NE(gate, nullptr);
    Cell goal{gate->indexX, gate->indexY};
    ASSERT_TRUE(g.playerAIState->getActionPoint(goal.first, goal.second));
    ASSERT_EQ(g.mapState->getCellIslandId(goal.first, goal.second), gap.to);

    think(3.0f);
    const int32_t gaugeBefore = g.gaugeSprite->getCurrent();
    EXPECT_LT(gaugeBefore, g.gaugeSprite->getCapacity()) << "thinking drains the gauge";
    const std::string word = bridge(g, gap);
    ASSERT_EQ(stateName(), "SGSSubmitPre");

    // The hero walks from the cell he stood on over the new tiles to the
    // cell from which he opens the next island's gate, one pixel a frame.
    std::vector<Cell> cells{start};
    int32_t walking = 0, moving = 0;
    int32_t lastX = g.playerAIState->sprite->getAnchorX(), lastY = g.playerAIState->sprite->getAnchorY();
    visited.clear();
    ASSERT_GT(runUntil([&]() {
                  if (g.playerAIState->getState() == PLAYERSTATE_WALK) {
                      ++walking;
                      const Cell c{g.playerAIState->getCellX(), g.playerAIState->getCellY()};
                      if (cells.back() != c)
                          cells.push_back(c);
                      const int32_t x = g.playerAIState->sprite->getAnchorX();
                      const int32_t y = g.playerAIState->sprite->getAnchorY();
                      moving += x != lastX || y != lastY;
                      lastX = x;
                      lastY = y;
                  }
                  return !screenFake->results.empty();
              }),
              0)
        << statePath();
    EXPECT_EQ(visited,
              (std::vector<std::string>{"SGSSubmitPre", "SGSSubmitPreTotal", "SGSSubmitIslandWarp", "SGSExit"}));

    // The board: the word's tiles are ground now, the rack was refilled.
    for (int32_t i = 0; i < gap.length; ++i) {
        const auto [x, y] = gap.cell(i);
        const SWordCell* cell = g.wordTable->getSubmittedCell(x, y);
        ASSERT_NE(cell, nullptr) << x << "," << y;
        EXPECT_EQ(cell->letter, word[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(g.wordTable->getPlacedCount(), 0);
    EXPECT_EQ(g.wordTable->countRackTiles(), 0);
    EXPECT_EQ(g.wordTable->getWordHistory(), std::vector<std::string>{word});

    // Score and gauge.
    EXPECT_GT(g.scoreSprite->getRealScore(), 0);
    ASSERT_EQ(screenFake->results.size(), 1u);
    EXPECT_EQ(screenFake->results[0].totalScore, g.scoreSprite->getRealScore());
    EXPECT_EQ(screenFake->results[0].longestWord, word);
    EXPECT_GT(g.gaugeSprite->getCurrent(), gaugeBefore) << "the new island refills the gauge";

    // The walk: a shortest way of single steps, over the word's first tile,
    // to where he opens the gate of the word's island.
    EXPECT_EQ(cells.back(), goal);
    int32_t pixels = 0;
    for (size_t i = 1; i < cells.size(); ++i) {
        const int32_t dx = std::abs(cells[i].first - cells[i - 1].first);
        const int32_t dy = std::abs(cells[i].second - cells[i - 1].second);
        EXPECT_EQ(dx + dy, 1) << "a single step at " << i;
        pixels += dx * g_const->blockWidth + dy * g_const->blockHeight;
    }
    EXPECT_EQ(static_cast<int32_t>(cells.size()) - 1,
              std::abs(goal.first - start.first) + std::abs(goal.second - start.second))
        << "no detour";
    EXPECT_NE(std::find(cells.begin(), cells.end(), gap.cell(0)), cells.end()) << "over the new tiles";
    // At 60 pixels a second he moves a pixel a frame; he may stop a frame
    // at each cell, and waits for his animation to end before the first step
    // and at a turn, never more than two seconds in all.
    EXPECT_NEAR(moving, pixels, static_cast<int32_t>(cells.size())) << "frames in which he moved";
    EXPECT_GE(walking, moving);
    EXPECT_LE(walking, moving + 120) << "frames of the walk";
}

TEST_F(ShippedMapGameTest, WordsToTheFirstSurvivalCheckPointScrollItToTheLeftAndBeginTheNextLevel)
{
    solveKeywords = true;
    SGameState& g = begin(GAME_MODE_SURVIVAL, ListedMap("0.surMap"));
    ASSERT_EQ(g.getSurvivalLevel(), 0);
    int32_t checkPoint = -1;
    for (size_t i = 0; i < g.mapState->islands.size(); ++i) {
        if (g.mapState->islands[i]->checkPoint != -1)
            checkPoint = static_cast<int32_t>(i);
    }
    ASSERT_GE(checkPoint, 0) << "the first level's segment came in";
    const int32_t checkPointColumn = g.mapState->getIslandFirstColumn(checkPoint);
    const std::vector<Gap> route = Route(g, 0, checkPoint);
    ASSERT_FALSE(route.empty()) << "words lead from the begin island to the check point";

    think(2.0f);
    const int32_t gaugeBefore = g.gaugeSprite->getCurrent();
    EXPECT_LT(gaugeBefore, g.gaugeSprite->getCapacity());
    std::vector<std::string> words;
    int32_t score = 0;
    for (size_t i = 0; i < route.size(); ++i) {
        SCOPED_TRACE(i);
        words.push_back(bridge(g, route[i]));
        visited.clear();
        if (i + 1 == route.size()) {
            ASSERT_GT(runUntil([this]() { return stateName() == "SGSSurvivalBegin"; }), 0) << statePath();
            ASSERT_GT(untilNormal(), 0) << statePath();
            break;
        }
        ASSERT_GT(untilNormal(), 0) << statePath();
        // Before the check point: the tiles are ground, points were won and
        // the board stayed where it was.
        EXPECT_EQ(visited.front(), "SGSSubmitPre");
        for (int32_t c = 0; c < route[i].length; ++c)
            EXPECT_NE(g.wordTable->getSubmittedCell(route[i].cell(c).first, route[i].cell(c).second), nullptr);
        EXPECT_GT(g.scoreSprite->getRealScore(), score);
        score = g.scoreSprite->getRealScore();
        EXPECT_EQ(g.getSurvivalLevel(), 0);
        EXPECT_EQ(g.mapState->getIslandFirstColumn(checkPoint), checkPointColumn);
    }
    // The check point: its keyword was played, the board scrolled it to the
    // left edge and the next level began with its own segment.
    EXPECT_EQ(visited, (std::vector<std::string>{"SGSSubmitPre", "SGSSubmitPreTotal", "SGSSubmitIslandWarp",
                                                 "SGSNormal", "SGSSurvivalBegin", "SGSNormal"}));
    EXPECT_GT(route.size(), 1u) << "a stepping island on the way";
    ASSERT_EQ(screenFake->keywordOpenings.size(), 1u);
    EXPECT_EQ(g.getSurvivalLevel(), 1);
    EXPECT_EQ(g.objectiveSprite->levelText->getText(), "2");
    EXPECT_EQ(g.mapState->getIslandFirstColumn(checkPoint), 0) << "the check point's island at the left edge";
    EXPECT_GT(g.scoreSprite->getRealScore(), score);
    EXPECT_GT(g.gaugeSprite->getCurrent(), gaugeBefore);
    EXPECT_EQ(g.wordTable->getWordHistory(), words);
    bool nextCheckPoint = false;
    for (size_t i = 0; i < g.mapState->islands.size(); ++i)
        nextCheckPoint |= static_cast<int32_t>(i) != checkPoint && g.mapState->islands[i]->checkPoint != -1;
    EXPECT_TRUE(nextCheckPoint) << "the next segment brought the next check point";
}

// The third map of every world opens with the stone gate: on the first play
// the rune stone breaks once the hero has come through (its picture stops
// on the broken stump, with the top flying apart and a burst centred on it,
// all at full strength and long enough to be seen, even when the player
// closes the island's balloons at once, as this one does) and fades away
// before the first word; a replay shows no burst and only lets the standing
// stone fade.
TEST_F(ShippedMapGameTest, TheStoneGateOfEveryWorldBurstsOnTheFirstPlayAndFadesBeforeTheFirstWord)
{
    for (int32_t world = 0; world < 6; ++world) {
        for (const bool firstPlay : {true, false}) {
            const std::string name = ListedMap(std::to_string(world * 8 + 2) + "Map");
            SCOPED_TRACE(name + (firstPlay ? " first play" : " replay"));
            choice.current = firstPlay;
            KZRandom::seed(SEED);
            SGameState& g = play(GAME_MODE_ADVENTURE, name);
            const SMapEntity* gate = g.mapState->getBeginEntity();
            ASSERT_NE(gate, nullptr);
            ASSERT_EQ(gate->typeId, 7) << "a stone gate";
            ASSERT_NE(gate->sprite, nullptr);
            KZAnimSprite& stone = *gate->sprite;
            const size_t children = stone.getChildCount();
            g.start();

            // Nothing bursts while the hero is still on his way in; the
            // stone stands (its first frame is the stump it leaves).
            ASSERT_GT(runUntil([&]() { return g.playerAIState->getCommandFlag(); }), 0);
            EXPECT_EQ(stone.getChildCount(), children);
            EXPECT_TRUE(stone.isPlaying());
            EXPECT_GE(stone.getFrame(), 1) << "standing";
            int32_t burstFrames = 0, brokenFrames = 0, standingFrames = 0, wholeDuringBurst = 0;
            bool shownWithBurst = false;
            int32_t faintest = 255, offCentre = 0;
            ASSERT_GT(runUntil([&]() {
                          if (stone.getChildCount() > children) {
                              if (burstFrames++ == 0) {
                                  stone.forEachChild([&](KZSprite& child) {
                                      offCentre = std::max({offCentre,
                                                            std::abs(2 * child.getX() + child.getWidth() -
                                                                     (2 * stone.getX() + stone.getWidth())),
                                                            std::abs(2 * child.getY() + child.getHeight() -
                                                                     (2 * stone.getY() + stone.getHeight()))});
                                  });
                              }
                              shownWithBurst |= stone.isShown();
                              faintest = std::min(faintest, stone.getAlpha());
                              wholeDuringBurst += stone.isPlaying() || stone.getFrame() != 0;
                          }
                          if (stone.isShown() && stone.getAlpha() == 255) {
                              brokenFrames += !stone.isPlaying() && stone.getFrame() == 0;
                              standingFrames += stone.isPlaying() && stone.getFrame() >= 1;
                          }
                          return stateName() == "SGSNormal";
                      }),
                      0)
                << statePath();
            if (firstPlay) {
                EXPECT_TRUE(shownWithBurst) << "the stone is seen as it bursts";
                EXPECT_EQ(faintest, 255) << "the stone and its burst at full strength";
                EXPECT_LE(offCentre, 1) << "the burst centred on the stone";
                EXPECT_GE(static_cast<float>(burstFrames) * statetest::DT, 1.0f) << "a burst long enough to be seen";
                EXPECT_EQ(wholeDuringBurst, 0) << "the stone lies broken under its burst";
                EXPECT_GE(brokenFrames, burstFrames);
            } else {
                EXPECT_EQ(burstFrames, 0) << "a replay does not burst the stone";
                EXPECT_EQ(brokenFrames, 0) << "nor breaks it";
                EXPECT_GT(standingFrames, 0);
            }
            // Faded away by the time the first word may be laid.
            think(1.0f);
            EXPECT_FALSE(stone.isShown()) << "the stone fades away";
            EXPECT_EQ(stone.getChildCount(), children) << "the burst has ended";
            endGame();
        }
    }
}

} // namespace
