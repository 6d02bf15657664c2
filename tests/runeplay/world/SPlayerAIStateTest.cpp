/*
 * Drives SPlayerAIState, the hero's controller, on a loaded map through whole commands, frame by
 * frame. A command (walk, warp, arrival, departure, help pet, admire, win, game over, idle) sets a
 * state and raises the command flag. Each frame updates the map sprite's tree before the hero's
 * own update, until the flag drops. The fixture writes the constants, animations and player config
 * before loading the exit map, and owns the hero through ai. The tests follow the hero by his
 * cell, his sprite's anchor and red pixels drawn on a black screen. In mode 1 the hero ignores
 * every command that would move him.
 */
#include "runeplay/world/SPlayerAIState.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runeplay/core/SKeywordPuzzle.h"
#include "runeplay/sprites/PPlayerSprite.h"
#include "runeplay/world/SEmitterDataMgr.h"
#include "runeplay/world/SPlayerControlAction.h"
#include "tests/runeplay/world/HeroFixture.h"
#include "tests/runeplay/world/MapFixture.h"
#include "tests/support/ReportCapture.h"

namespace
{

// Sixty frames of DT make one second, which the arrival's frame bounds rely on.
constexpr float DT = 1.0f / 60.0f;
using Cell = std::pair<int32_t, int32_t>;

// The exit map of the world tests: the hero starts at (0, 3), left of the
// begin gate at (3, 3); the end gate's approach cell is (8, 3).
class SPlayerAIStateTest : public worldtest::MapTest
{
  protected:
    void SetUp() override
    {
        MapTest::SetUp();
        // The critical-pose test shows the mark set here at work: a gauge of 19 gives the critical
        // pose, 20 does not.
        files.dir().write("res/const/constants.kzc",
                          std::string(worldtest::FixtureConstants()) + "advCriticalGauge=20;\n");
        // g_const points at constants owned by the fixture, so it stays valid until the fixture
        // goes.
        constants = std::make_unique<SConstants>();
        g_const = constants.get();
        herotest::WriteHeroAnims(files.dir());
        herotest::WriteGateAnims(files.dir());
        files.dir().write("res/const/playerConfig.kzc", herotest::PlayerConfig());
        // The idle countdowns are reset both here and in TearDown, so no test inherits them from
        // the one before.
        SPlayerControlAction::resetIdleCountdowns();
        // The map is loaded last, once every file it may read has been written.
        ASSERT_TRUE(map->loadMap(buildMap("exit", worldtest::ExitMapSource())));
    }
    void TearDown() override
    {
        // The hero goes before the map fixture tears down, and keywordPuzzle is cleared because
        // one test points it at a puzzle on its own stack.
        ai.reset();
        state.keywordPuzzle = nullptr;
        MapTest::TearDown();
        SEmitterDataMgr::destroyInstance();
        SPlayerControlAction::resetIdleCountdowns();
    }

    // The hero on the map, as the map window puts him there.
    void makeHero(int32_t mode = 0)
    {
        ai = std::make_unique<SPlayerAIState>(map.get(), sprite.get(), mode);
        // The hero's sprite is handed into the map sprite's tree, with his cell row as the second
        // argument, and shown.
        sprite->addChild(ai->takeSprite(), ai->getCellY())->show();
    }

    void frame(int32_t allowIdle = 1)
    {
        // The tree is updated before the hero, both by the same DT.
        sprite->updateTree(DT);
        ai->update(DT, allowIdle);
    }

    // Frames until the condition holds; -1 when it did not within max.
    int32_t runUntil(const std::function<bool()>& done, int32_t max = 2000)
    {
        // Counting starts at 1, so the result is the number of frames run, including the one after
        // which the condition held.
        for (int32_t i = 1; i <= max; ++i) {
            frame();
            if (done())
                return i;
        }
        return -1;
    }

    // Settled means both that no command is running and that the state is idle.
    bool settled() const { return ai->getCommandFlag() == 0 && ai->getState() == PLAYERSTATE_IDLE; }

    // Replaces the walk table: '#' may be walked, anything else not.
    void carve(const std::array<const char*, 6>& rows)
    {
        // The walk table is 12 x 6, and here '#' marks the walkable cells, the reverse of the '.'
        // used in the SMoveTable tests.
        for (int32_t y = 0; y < 6; ++y)
            for (int32_t x = 0; x < 12; ++x) {
                if (rows[static_cast<size_t>(y)][x] == '#')
                    map->moveTable->markWalkable(x, y);
                else
                    map->moveTable->clearCell(x, y);
            }
    }

    // A fresh hero on the walk table; the one before goes, while the table
    // keeps his last search.
    void newHeroOn(const std::array<const char*, 6>& rows)
    {
        if (ai) {
            // The old sprite is killed and the tree updated with zero time before ai is released,
            // so no time passes for the rest of the map.
            ai->sprite->kill();
            sprite->updateTree(0.0f);
            ai.reset();
        }
        makeHero();
        carve(rows);
    }

    // Adds the step to the hero's cell to moves (R, L, D or U) when he
    // left the cell at.
    void trackMove(std::string& moves, Cell& at) const
    {
        const Cell now{ai->getCellX(), ai->getCellY()};
        if (now == at)
            return;
        // The x change is tested first, so a move in both directions at once would be recorded as
        // R or L only.
        moves += now.first > at.first ? "R" : now.first < at.first ? "L" : now.second > at.second ? "D" : "U";
        at = now;
    }

    bool imageShown()
    {
        DrawOnBlack();
        // Every second pixel of the 640 x 480 screen is sampled, and the top three bytes of each
        // are compared with 0xFF0000; the first match returns true.
        for (int32_t y = 0; y < 480; y += 2)
            for (int32_t x = 0; x < 640; x += 2)
                if (TestScreen::drawn(x, y) >> 8 == 0xFF0000)
                    return true;
        return false;
    }

    void DrawOnBlack()
    {
        // The back buffer is filled with colour 0 and the whole tree drawn over it, so any drawn
        // hero pixel stands out.
        KZSurface::fillRect(KZScreen::getBackBuffer(), 0, nullptr, 255);
        sprite->drawTree(KZScreen::getBackBuffer(), nullptr);
    }

    // Where the anchor of a hero standing on the cell is.
    static Cell anchorOf(int32_t x, int32_t y) { return {140 + x * 26 + 13 + 4, 88 + y * 22 + 11 + 4}; }
    Cell anchor() const { return {ai->sprite->getAnchorX(), ai->sprite->getAnchorY()}; }

    std::unique_ptr<SPlayerAIState> ai;
};

TEST_F(SPlayerAIStateTest, HeStartsHiddenLeftOfTheBeginGate)
{
    makeHero();
    EXPECT_EQ(ai->getState(), PLAYERSTATE_NONE);
    EXPECT_EQ(ai->getCommandFlag(), 0);
    EXPECT_EQ(Cell(ai->getCellX(), ai->getCellY()), Cell(0, 3));
    EXPECT_EQ(anchor(), anchorOf(0, 3));
    EXPECT_EQ(ai->getAction(), PLAYERACTION_IDLE);
    // Before his arrival the hero draws nothing.
    EXPECT_FALSE(imageShown());
    // He may reach above the map, but not beside it.
    EXPECT_EQ(ai->sprite->getClipRect(), (KZRect{140, 0, 140 + 12 * 26, 84 + 6 * 22 + 4}));
}

TEST_F(SPlayerAIStateTest, HeWalksTheRouteOfTheWalkTable)
{
    // Each case gives a walk table, a target, the expected steps as letters, and a frame limit for
    // the walk.
    const struct {
        const char* name;
        std::array<const char*, 6> table;
        Cell target;
        std::string moves;
        int32_t maxFrames;
    } cases[] = {
        {"straight on",
         {"............", "............", "............", "#########...", "............", "............"},
         {11, 3},
         "RRRRRRRR",
         400},
        {"round a bay",
         {"............", "....#####...", "....#...#...", "#####...#...", "............", "............"},
         {11, 3},
         "RRRRUURRRRDD",
         600},
        {"past the goal and back",
         {"............", "............", "............", "#####...###.", "....#.....#.", "....#######."},
         {11, 3},
         "RRRRDDRRRRRRUULL",
         800},
        // He stands on the target already: the walk ends at once.
        {"to his own cell",
         {"............", "............", "............", "#########...", "............", "............"},
         {-1, -1},
         "",
         3},
        // No route leads there: he stays, and the walk still ends.
        {"to a place out of reach",
         {"............", "............", "............", "####....#...", "............", "............"},
         {11, 3},
         "",
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newHeroOn(c.table);
        ai->walkTo(c.target.first, c.target.second);
        // Even the own-cell and out-of-reach walks start as a walk with the flag raised; they end
        // a few frames later.
        EXPECT_EQ(ai->getState(), PLAYERSTATE_WALK);
        EXPECT_EQ(ai->getCommandFlag(), 1);

        std::string moves;
        Cell at{0, 3};
        int32_t frames = 0;
        for (; frames < c.maxFrames && !settled(); ++frames) {
            frame();
            trackMove(moves, at);
        }
        EXPECT_TRUE(settled()) << "still walking after " << frames << " frames";
        EXPECT_EQ(moves, c.moves);
        // Every walk that moves ends at (8,3), the end gate's approach cell, even though the
        // target given is (11,3); a walk that doesn't move leaves him at the start.
        const Cell end = c.moves.empty() ? Cell{0, 3} : Cell{8, 3};
        EXPECT_EQ(at, end);
        EXPECT_EQ(anchor(), anchorOf(end.first, end.second));

        // A pixel a frame, and a few frames at each turn: no time is lost.
        int32_t pixels = 0;
        int32_t turns = 0;
        for (size_t i = 0; i < c.moves.size(); ++i) {
            pixels += c.moves[i] == 'R' || c.moves[i] == 'L' ? 26 : 22;
            turns += i == 0 || c.moves[i] != c.moves[i - 1] ? 1 : 0;
        }
        // Example "RRRRUURRRRDD": 8 x 26 + 4 x 22 = 296 pixels and 4 runs, so the walk may take
        // 296 to 296 + 16 + 4 = 316 frames.
        EXPECT_LE(frames, pixels + 4 * turns + 4) << pixels;
        EXPECT_GE(frames, pixels) << pixels;
    }
}

// On a slow machine a frame lasts up to a quarter second: the hero still
// turns where the route turns, right and down as well as left and up.
TEST_F(SPlayerAIStateTest, LongFramesKeepHimOnTheRoute)
{
    const struct {
        const char* name;
        std::array<const char*, 6> table;
        std::string moves;
    } cases[] = {
        {"round a bay",
         {"............", "....#####...", "....#...#...", "#####...#...", "............", "............"},
         "RRRRUURRRRDD"},
        {"past the goal and back",
         {"............", "............", "............", "#####...###.", "....#.....#.", "....#######."},
         "RRRRDDRRRRRRUULL"},
    };
    // A quarter second covers many pixels in one frame, so these cases check that the turn cells
    // are still met.
    constexpr float LONG_FRAME = 0.25f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newHeroOn(c.table);
        ai->walkTo(11, 3);
        std::string moves;
        Cell at{0, 3};
        for (int32_t frames = 0; frames < 400 && !settled(); ++frames) {
            sprite->updateTree(LONG_FRAME);
            ai->update(LONG_FRAME, 1);
            trackMove(moves, at);
        }
        EXPECT_TRUE(settled());
        EXPECT_EQ(moves, c.moves);
        EXPECT_EQ(anchor(), anchorOf(8, 3));
    }
}

TEST_F(SPlayerAIStateTest, AScrollDuringAWalkNeitherStopsNorShiftsIt)
{
    // The exit map with twelve columns of water more, so that it scrolls.
    std::string source = worldtest::ExitMapSource();
    // Every 12-character line that does not begin with "worl" (the grid rows) gets 12 dots before
    // its newline; at += 12 skips the inserted dots, and the loop's ++at then passes the newline.
    for (size_t at = 0; (at = source.find("\n", at)) != std::string::npos; ++at) {
        const size_t begin = source.rfind('\n', at - 1) + 1;
        if (at - begin == 12 && source.compare(begin, 4, "worl") != 0) {
            source.insert(at, "............");
            at += 12;
        }
    }
    ASSERT_TRUE(map->loadMap(buildMap("wide", source)));
    // 24 columns = the 12 of the exit map plus the 12 inserted.
    ASSERT_EQ(map->mapIndexWidth, 24);
    makeHero();
    carve({"............", "............", "............", "#########...", "............", "............"});
    ai->walkTo(11, 3);
    for (int32_t i = 0; i < 60; ++i)
        frame();
    ASSERT_EQ(ai->getState(), PLAYERSTATE_WALK);
    // The map scrolls smoothly by one column under him, and tells him so.
    sprite->centerOn(8);
    // The test waits until the walk has ended and the scrolling has stopped.
    EXPECT_GT(runUntil([this] { return settled() && !sprite->isScrolling(); }, 400), 0);
    ASSERT_EQ(sprite->getScrollColumn(), 1);
    ASSERT_EQ(sprite->getScrollOffset(), 0);
    EXPECT_EQ(Cell(ai->getCellX(), ai->getCellY()), Cell(8, 3));
    const Cell expected = anchorOf(8, 3);
    // After a scroll of one column he keeps his map cell, while his anchor sits exactly one cell
    // width, 26 pixels, further left.
    EXPECT_EQ(anchor(), Cell(expected.first - 26, expected.second));
}

TEST_F(SPlayerAIStateTest, EachCommandRunsItsCourse)
{
    makeHero();
    const size_t children = sprite->getChildCount();

    // The arrival opens a gate, which is one more child of the map sprite.
    ai->startArrival(-1, -1);
    EXPECT_EQ(ai->getState(), PLAYERSTATE_ARRIVE);
    EXPECT_EQ(ai->getCommandFlag(), 1);
    EXPECT_EQ(sprite->getChildCount(), children + 1) << "a gate opens";
    const int32_t arrival = runUntil([this] { return ai->getCommandFlag() == 0; });
    // At 60 frames a second, the flag drops between the 60th and the 69th frame.
    EXPECT_GE(arrival, 60) << "he waits a second in the gate";
    EXPECT_LT(arrival, 70);
    EXPECT_TRUE(settled());
    EXPECT_TRUE(imageShown());
    EXPECT_EQ(Cell(ai->getCellX(), ai->getCellY()), Cell(0, 3));

    // A warp needs no route: he jumps.
    ai->walkToAndWarp(11, 3);
    EXPECT_EQ(ai->getState(), PLAYERSTATE_WARP);
    EXPECT_GT(runUntil([this] { return settled(); }, 20), 0);
    // The warp ends on (8,3) although (11,3) was asked for, the same cell the walks end on.
    EXPECT_EQ(Cell(ai->getCellX(), ai->getCellY()), Cell(8, 3));
    EXPECT_EQ(anchor(), anchorOf(8, 3));

    ai->startHelpPet(-1, -1);
    EXPECT_EQ(ai->getState(), PLAYERSTATE_HELP_PET);
    EXPECT_GT(runUntil([this] { return ai->getCommandFlag() == 0; }, 20), 0);
    EXPECT_EQ(ai->getAction(), PLAYERACTION_HELP_PET);
    EXPECT_EQ(Cell(ai->getCellX(), ai->getCellY()), Cell(8, 3)) << "he casts where he stands";

    ai->stand();
    frame();
    // The stand pose shows only after a frame has run.
    EXPECT_EQ(ai->getAction(), PLAYERACTION_STAND);

    ai->setIdle();
    EXPECT_EQ(ai->getCommandFlag(), 1);
    frame();
    EXPECT_EQ(ai->getCommandFlag(), 0) << "the idle state clears the flag on its first frame";
    EXPECT_EQ(ai->getAction(), PLAYERACTION_TURN_TO_IDLE);

    ai->startAdmire();
    EXPECT_EQ(ai->getState(), PLAYERSTATE_ADMIRE);
    // While admiring, the flag rises again within 5 frames, then drops within 20.
    EXPECT_GT(runUntil([this] { return ai->getCommandFlag() == 1; }, 5), 0);
    EXPECT_GT(runUntil([this] { return ai->getCommandFlag() == 0; }, 20), 0);
    for (int32_t i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(ai->getCommandFlag(), 0) << "idling on after the admiring";

    ai->startWin();
    EXPECT_EQ(ai->getCommandFlag(), 1);
    EXPECT_GT(runUntil([this] { return settled(); }, 20), 0);

    // Out through a portal on the cell right of him.
    carve({"............", "............", "............", "##########..", "............", "............"});
    // A gate count taken before the departure, after the earlier commands may have left children
    // behind.
    const size_t before = sprite->getChildCount();
    ai->startDeparture(9, 3);
    EXPECT_EQ(sprite->getChildCount(), before + 1) << "a gate opens";
    EXPECT_EQ(ai->getState(), PLAYERSTATE_WALK);
    // The departure walks to the portal cell (9,3), then ends in the portal state with the flag
    // down and the hero no longer drawn.
    EXPECT_GT(runUntil([this] { return ai->getState() == PLAYERSTATE_PORTAL && ai->getCommandFlag() == 0; }, 200), 0);
    EXPECT_EQ(Cell(ai->getCellX(), ai->getCellY()), Cell(9, 3));
    EXPECT_EQ(ai->getAction(), PLAYERACTION_NONE);
    EXPECT_FALSE(imageShown());
}

TEST_F(SPlayerAIStateTest, TheDepartureGateStandsOnItsCell)
{
    makeHero();
    const size_t before = sprite->getChildCount();
    ai->startDeparture(9, 3);
    ASSERT_EQ(sprite->getChildCount(), before + 1);
    // A gate of 16 x 24 centred on cell 9, standing on the cell's middle.
    const int32_t left = 140 + 9 * 26 + 13 - 8 + 2;
    const int32_t bottom = 3 * 22 + 88 + 11;
    sprite->updateTree(DT);
    DrawOnBlack();
    // The gate's top-left and bottom-right pixels are blue, and the pixels just outside either
    // side at the bottom row are not.
    EXPECT_EQ(TestScreen::drawn(left, bottom - 24) >> 8, 0x0000FFu);
    EXPECT_EQ(TestScreen::drawn(left + 15, bottom - 1) >> 8, 0x0000FFu);
    EXPECT_NE(TestScreen::drawn(left - 1, bottom - 1) >> 8, 0x0000FFu);
    EXPECT_NE(TestScreen::drawn(left + 16, bottom - 1) >> 8, 0x0000FFu);
}

TEST_F(SPlayerAIStateTest, TheFallEndsTheGame)
{
    makeHero();
    ai->startArrival(-1, -1);
    runUntil([this] { return settled(); });
    ai->startGameOver();
    // Game over sets the dead state and raises the flag at once; he is hidden once it drops.
    EXPECT_EQ(ai->getState(), PLAYERSTATE_DEAD);
    EXPECT_EQ(ai->getCommandFlag(), 1);
    EXPECT_GT(runUntil([this] { return ai->getCommandFlag() == 0; }, 20), 0);
    EXPECT_EQ(ai->getAction(), PLAYERACTION_NONE);
    EXPECT_FALSE(imageShown());
}

TEST_F(SPlayerAIStateTest, InSurvivalHeOnlyStandsAndActsInPlace)
{
    // In mode 1 he starts out idle, and his clip covers the whole 640 x 480 screen.
    makeHero(1);
    EXPECT_EQ(ai->getState(), PLAYERSTATE_IDLE);
    EXPECT_EQ(ai->sprite->getClipRect(), (KZRect{0, 0, 640, 480}));
    const struct {
        const char* name;
        std::function<void(SPlayerAIState&)> command;
    } cases[] = {
        {"walk", [](SPlayerAIState& h) { h.walkTo(11, 3); }},
        {"warp", [](SPlayerAIState& h) { h.walkToAndWarp(11, 3); }},
        {"arrive", [](SPlayerAIState& h) { h.startArrival(-1, -1); }},
        {"help a pet", [](SPlayerAIState& h) { h.startHelpPet(-1, -1); }},
        {"leave", [](SPlayerAIState& h) { h.startDeparture(9, 3); }},
    };
    const size_t children = sprite->getChildCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh idle whose first frame has cleared the flag.
        ai->setIdle();
        frame();
        c.command(*ai);
        EXPECT_EQ(ai->getCommandFlag(), 0);
        EXPECT_EQ(ai->getState(), PLAYERSTATE_IDLE);
        // The departure and arrival open no gate either.
        EXPECT_EQ(sprite->getChildCount(), children) << "no gate";
    }
    ai->startWin();
    // Winning is still carried out in this mode.
    EXPECT_GT(runUntil([this] { return settled(); }, 20), 0);
}

TEST_F(SPlayerAIStateTest, WithoutABeginGateOrAGoalHeDoesNotWaitForEver)
{
    // A grid with two islands but no gate line, so there is neither a begin entity nor a goal.
    const char* source = "world ice\nobjective exit\ngrid\n"
                         "............\nAAAA....BBBB\nAAAA....BBBB\nAAAA....BBBB\n............\n............\nend\n"
                         "island A\nisland B\n";
    ASSERT_TRUE(map->loadMap(buildMap("bare", source)));
    ASSERT_EQ(map->getBeginEntity(), nullptr);
    const size_t errors = errorLines().size();
    makeHero();
    // Making the hero on this map logs exactly one error line.
    EXPECT_EQ(errorLines().size(), errors + 1);

    ai->startArrival(-1, -1);
    EXPECT_EQ(ai->getCommandFlag(), 0);
    EXPECT_EQ(ai->getState(), PLAYERSTATE_IDLE);

    const struct {
        const char* name;
        Cell cell;
    } targets[] = {{"water", {5, 0}}, {"an island without goal", {9, 2}}, {"outside the map", {40, 40}}};
    for (const auto& t : targets) {
        SCOPED_TRACE(t.name);
        // A fresh capture for each target, so each one must report the missing goal itself.
        ReportCapture reports;
        ai->walkTo(t.cell.first, t.cell.second);
        EXPECT_EQ(ai->getCommandFlag(), 0);
        EXPECT_EQ(ai->getState(), PLAYERSTATE_IDLE);
        ai->walkToAndWarp(t.cell.first, t.cell.second);
        EXPECT_EQ(ai->getCommandFlag(), 0);
        EXPECT_EQ(ai->getState(), PLAYERSTATE_IDLE);
        EXPECT_TRUE(reports.contains("The hero has no goal"));
    }
}

TEST_F(SPlayerAIStateTest, IdleHeShowsTheCriticalPoseWhenTheGameGoesBadly)
{
    SKeywordPuzzle puzzle;
    state.keywordPuzzle = &puzzle;
    // The hooks capture these two by reference, so changing them between frames changes what the
    // hero reads.
    int32_t percent = 100;
    int32_t orbsLeft = 1;
    const struct {
        const char* name;
        int32_t percent;
        int32_t objective;
        const char* missing;
        int32_t orbsLeft;
        int32_t allowIdle;
        int32_t action;
    } cases[] = {
        {"stamina low", 19, MAP_OBJ_EXIT, "", 1, 1, PLAYERACTION_CRITICAL},
        {"stamina at the mark", 20, MAP_OBJ_EXIT, "", 1, 1, PLAYERACTION_IDLE},
        {"no orbs for an unsolved keyword", 80, MAP_OBJ_KEYWORD, "AB", 0, 1, PLAYERACTION_CRITICAL},
        {"orbs left for the keyword", 80, MAP_OBJ_KEYWORD, "AB", 2, 1, PLAYERACTION_IDLE},
        {"keyword solved", 80, MAP_OBJ_KEYWORD, "", 0, 1, PLAYERACTION_IDLE},
        {"no orbs on an exit map", 80, MAP_OBJ_EXIT, "AB", 0, 1, PLAYERACTION_IDLE},
    };
    makeHero();
    ai->hooks.gaugePercent = [&percent] { return percent; };
    ai->hooks.targetCount = [&orbsLeft] { return orbsLeft; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Standing, then idling, each followed by a frame, so each case starts from the plain idle
        // pose before the new values are read on the next frame.
        ai->stand();
        frame();
        ai->setIdle();
        frame();
        percent = c.percent;
        map->mapObjectiveType = c.objective;
        puzzle.setMissingLetters(c.missing);
        orbsLeft = c.orbsLeft;
        frame(c.allowIdle);
        // Low stamina alone gives the pose; on a keyword map, missing letters with no orbs left
        // give it too, while orbs left, a solved keyword, or an exit map do not.
        EXPECT_EQ(ai->getAction(), c.action);
    }

    // Without idling allowed he keeps what he does, pose or idle.
    percent = 10;
    map->mapObjectiveType = MAP_OBJ_EXIT;
    frame(1);
    ASSERT_EQ(ai->getAction(), PLAYERACTION_CRITICAL);
    percent = 80;
    // With idling not allowed, the pose he has stays, whichever way the gauge moves.
    frame(0);
    EXPECT_EQ(ai->getAction(), PLAYERACTION_CRITICAL);
    frame(1);
    EXPECT_EQ(ai->getAction(), PLAYERACTION_IDLE);
    percent = 10;
    frame(0);
    EXPECT_EQ(ai->getAction(), PLAYERACTION_IDLE);
}

TEST_F(SPlayerAIStateTest, HeTurnsTranslucentOverTheCursorCell)
{
    makeHero();
    // Over the cursor's cell his alpha drops to 160; over another cell it is back at 255.
    ai->fadeIfCovering(0, 3, 1);
    EXPECT_EQ(ai->sprite->getAlpha(), 160);
    ai->fadeIfCovering(5, 0, 1);
    EXPECT_EQ(ai->sprite->getAlpha(), 255);
    ai->fadeIfCovering(0, 3, 1);
    ai->fadeIfCovering(-1, -1, 0);
    EXPECT_EQ(ai->sprite->getAlpha(), 255);
    // Only a faded hero is made opaque again.
    ai->sprite->setAlpha(100);
    // Alpha 100 is left as it is: only the faded value 160 is restored to 255.
    ai->fadeIfCovering(-1, -1, 0);
    EXPECT_EQ(ai->sprite->getAlpha(), 100);
}

} // namespace
