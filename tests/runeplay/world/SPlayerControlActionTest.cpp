/*
 * Tests the hero's control action by driving it one frame at a time against a hero sprite built
 * from written animations and a written player config. The fixture's frame() advances the sprite
 * tree, calls doAction, and reports the animation that step started. run and startFrames gather
 * those reports over many frames. The idle countdowns are reset through the class rather than one
 * action, and they outlive an action, so SetUp, TearDown and each table case reset them before a
 * new hero is built. Cases cover config reading and clamping, the standing, casting and seated
 * idle bands, the explicit actions, warps, pet help, arrival and waiting on a running animation.
 */
#include "runeplay/world/SPlayerControlAction.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kzlib/KZSoundMgr.h"
#include "runeplay/sprites/PPlayerSprite.h"
#include "tests/runeplay/sprites/SpriteTestKit.h"
#include "tests/runeplay/world/HeroFixture.h"
#include "tests/support/ReportCapture.h"

namespace
{

using Anims = std::vector<int32_t>;
// Sixty of these make one second, which the arrival test counts on: 58 frames come to about 0.97 s
// and show nothing, and 62 pass a full second.
constexpr float DT = 1.0f / 60.0f;

class SPlayerControlActionTest : public SpriteTest
{
  protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        // The grid constants are in place before makeHero builds a hero and puts it on a cell.
        useConstants("blockWidth=26;\nblockHeight=22;\nmapPosX=140;\nmapPosY=88;\n");
        // The countdowns are reached through the class, not one action, so a previous test's
        // counts would otherwise carry into this one.
        SPlayerControlAction::resetIdleCountdowns();
        root.show();
    }
    void TearDown() override
    {
        action.reset();
        SpriteTest::TearDown();
        // The sound manager is destroyed so that sounds played in one test stay out of the next
        // test's report.
        KZSoundMgr::destroyInstance();
        SPlayerControlAction::resetIdleCountdowns();
    }

    // The hero with the configuration given; animations of one frame but
    // those named in `longer`.
    void makeHero(const std::map<std::string, int32_t>& config = {}, const std::map<std::string, int32_t>& longer = {})
    {
        // One-frame animations end within a single updateTree, which lets frame() see a restart of
        // the same animation as a new start.
        herotest::WriteHeroAnims(files.dir(), 1, longer);
        // The config is written before the action is built, because the first test reads every key
        // straight after makeHero.
        files.dir().write("res/const/playerConfig.kzc", herotest::PlayerConfig(config));
        // The root takes ownership; `hero` is only a pointer into the tree, so after killChildren
        // it is stale until makeHero sets it again.
        hero = root.addChild(std::make_unique<PPlayerSprite>(KZRect{0, 0, 640, 480}), 0);
        hero->setCell(3, 2, 0);
        hero->show();
        action = std::make_unique<SPlayerControlAction>(hero);
    }

    // One frame: the animations advance, then the action takes its step.
    // The animation the step started, or -1.
    int32_t frame()
    {
        // The tree advances first, so an animation started by the last step has ended before
        // doAction decides what to play next.
        root.updateTree(DT);
        const int32_t before = hero->currentAnimation;
        const bool wasRunning = hero->isAnimationRunning(0.0f);
        action->doAction(DT);
        // A step counts as starting an animation when it changes the current one or restarts one
        // that had stopped; the second case is how the same one-frame critical pose shows up three
        // times in a row.
        const bool started = hero->currentAnimation != before || (!wasRunning && hero->isAnimationRunning(0.0f));
        return started ? hero->currentAnimation : -1;
    }

    // Runs `frames` frames and keeps, in order, each animation a step started; silent frames add
    // nothing.
    Anims run(int32_t frames)
    {
        Anims started;
        for (int32_t i = 0; i < frames; ++i)
            if (const int32_t anim = frame(); anim >= 0)
                started.push_back(anim);
        return started;
    }

    // The frames (from 1) at which a step started an animation.
    std::vector<int32_t> startFrames(int32_t frames)
    {
        std::vector<int32_t> at;
        // Counting from 1 makes the results read as draw numbers: a countdown of 3 gives 3, 6, 9
        // and 12 over twelve frames.
        for (int32_t i = 1; i <= frames; ++i)
            if (frame() >= 0)
                at.push_back(i);
        return at;
    }

    bool imageShown()
    {
        // The whole tree is drawn on black; any pixel that is not black means the hero's image was
        // drawn.
        DrawOnBlack(root);
        Snapshot shot;
        return !shot.boundsOfAllBut(0x000000).isEmpty();
    }

    PPlayerSprite* hero = nullptr;
    std::unique_ptr<SPlayerControlAction> action;
};

TEST_F(SPlayerControlActionTest, ReadsTheSeventeenKeysInTheirOrder)
{
    // Each key gets its position plus one, so the loop below catches any two keys read into the
    // wrong slot.
    makeHero({{"SMILE_POP", 1},
              {"BLINK_POP", 2},
              {"CAST_POP", 3},
              {"CAST_BREAD_POP", 4},
              {"CAST_STONE_POP", 5},
              {"CHEW_BREAD_POP", 6},
              {"THINK_POP", 7},
              {"GET_UP_POP", 8},
              {"SLEEP_POP", 9},
              {"SMILE_RANGE", 10},
              {"BLINK_RANGE", 11},
              {"READ_RANGE", 12},
              {"CAST_RANGE", 13},
              {"SLEEP_RANGE", 14},
              {"SLEEP_LOOP_RANGE", 15},
              {"GET_UP_RANGE", 16},
              {"SIT_DOWN_RANGE", 17}});
    for (int32_t key = 0; key < PLAYERCONFIG_COUNT; ++key)
        EXPECT_EQ(action->getConfig(key), key + 1) << key;
    EXPECT_EQ(action->getAction(), PLAYERACTION_IDLE);
    EXPECT_EQ(action->getIdleMode(), PLAYERIDLE_READY);

    // A file by its path; a missing key reads -1.
    files.dir().write("res/other.kzc", "SMILE_POP=42;\n");
    // Loading a second file replaces the whole table, which is why a key absent from it reads -1
    // rather than keeping 17.
    action->loadConfig("/res/other.kzc", 1);
    EXPECT_EQ(action->getConfig(PLAYERCONFIG_SMILE_POP), 42);
    EXPECT_EQ(action->getConfig(PLAYERCONFIG_SIT_DOWN_RANGE), -1);
}

TEST_F(SPlayerControlActionTest, ValuesBeyondAMillionAreKeptToIt)
{
    // Counted down from the lowest int, the sit-down countdown would overflow.
    makeHero({{"SIT_DOWN_RANGE", -2147483647 - 1}, {"SMILE_RANGE", 2147483647}, {"SMILE_POP", -5}});
    // The lowest int comes back as -1000000 and the highest as 1000000; a value inside the range,
    // such as -5, passes unchanged.
    EXPECT_EQ(action->getConfig(PLAYERCONFIG_SIT_DOWN_RANGE), -1000000);
    EXPECT_EQ(action->getConfig(PLAYERCONFIG_SMILE_RANGE), 1000000);
    EXPECT_EQ(action->getConfig(PLAYERCONFIG_SMILE_POP), -5);
    // Fifty idle frames then run on the clamped values; the test only needs them to complete.
    run(50);
}

TEST_F(SPlayerControlActionTest, EachStandingBandPlaysItsAnimationWhenItsCountdownRunsOut)
{
    // Each row gives a config, the animation left current at the end and the period, in frames, at
    // which a step starts it.
    const struct {
        const char* name;
        std::map<std::string, int32_t> config;
        int32_t animation;
        int32_t every;
    } cases[] = {
        {"smile every third draw", {{"SMILE_POP", 99}, {"SMILE_RANGE", 3}}, PLAYERANIM_IDLE_RIGHT_SMILE, 3},
        {"blink every second draw", {{"BLINK_POP", 99}, {"BLINK_RANGE", 2}}, PLAYERANIM_IDLE_RIGHT_BLINK, 2},
        {"blink every draw", {{"BLINK_POP", 99}, {"BLINK_RANGE", 1}}, PLAYERANIM_IDLE_RIGHT_BLINK, 1},
        // A range of 0 fires at every draw rather than never.
        {"smile with a range of 0", {{"SMILE_POP", 99}, {"SMILE_RANGE", 0}}, PLAYERANIM_IDLE_RIGHT_SMILE, 1},
        {"plain idle", {}, PLAYERANIM_IDLE_RIGHT, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SPlayerControlAction::resetIdleCountdowns();
        // Killing the old hero and updating the tree once clears the previous case's sprite before
        // makeHero adds a new one.
        root.killChildren();
        root.updateTree(0.0f);
        makeHero(c.config);
        std::vector<int32_t> expected;
        // The expected draws are the multiples of the period up to 12; a period of 1 expects all
        // twelve.
        for (int32_t f = c.every; f <= 12; f += c.every)
            expected.push_back(f);
        EXPECT_EQ(startFrames(12), expected);
        EXPECT_EQ(hero->currentAnimation, c.animation);
        // Right after frame 12 started an animation, the action counts as busy and the idle mode
        // has moved to standing.
        EXPECT_TRUE(action->isBusy());
        EXPECT_EQ(action->getIdleMode(), PLAYERIDLE_STANDING);
    }
}

TEST_F(SPlayerControlActionTest, TheIdleSpellEndsInAStoneOrInBread)
{
    // Only CAST_BREAD_POP and the starting facing differ between rows; the bread pop alone decides
    // which ending follows the think step.
    const struct {
        const char* name;
        int32_t breadPop;
        int32_t facing;
        Anims expected;
    } cases[] = {
        {"stone",
         -1,
         PLAYERFACING_RIGHT,
         // The stone step plays nothing, then the next spell begins.
         {PLAYERANIM_IDLE_RIGHT, PLAYERANIM_IDLE_CAST, PLAYERANIM_IDLE_CAST_THINK, PLAYERANIM_IDLE_CAST_BLOCK,
          PLAYERANIM_IDLE_RIGHT}},
        {"bread",
         99,
         PLAYERFACING_RIGHT,
         {PLAYERANIM_IDLE_RIGHT, PLAYERANIM_IDLE_CAST, PLAYERANIM_IDLE_CAST_THINK, PLAYERANIM_IDLE_CAST_BREAD,
          PLAYERANIM_IDLE_CAST_CHEW, PLAYERANIM_IDLE_CAST_BREAD_END}},
        {"stone, facing left first",
         -1,
         PLAYERFACING_LEFT,
         {PLAYERANIM_TURN_RIGHT, PLAYERANIM_IDLE_CAST, PLAYERANIM_IDLE_CAST_THINK, PLAYERANIM_IDLE_CAST_BLOCK,
          PLAYERANIM_IDLE_RIGHT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SPlayerControlAction::resetIdleCountdowns();
        root.killChildren();
        root.updateTree(0.0f);
        // A CAST_RANGE of 1 brings the spell on the frame after the first idle draw, so six frames
        // cover one whole spell.
        makeHero({{"CAST_POP", 99},
                  {"CAST_RANGE", 1},
                  {"THINK_POP", -1},
                  {"CAST_BREAD_POP", c.breadPop},
                  {"CHEW_BREAD_POP", -1}});
        // Facing left, the first step turns right instead of playing the plain idle, and the spell
        // follows as before.
        hero->facing = c.facing;
        EXPECT_EQ(run(6), c.expected);
    }
}

TEST_F(SPlayerControlActionTest, SeatedHeReadsSleepsAndGetsUp)
{
    const struct {
        const char* name;
        std::map<std::string, int32_t> config;
        Anims expected;
    } cases[] = {
        {"dozes off and wakes to read on",
         {{"SIT_DOWN_RANGE", 2}, {"SLEEP_POP", 100}, {"SLEEP_RANGE", 1}, {"SLEEP_LOOP_RANGE", 1}},
         {PLAYERANIM_IDLE_RIGHT, PLAYERANIM_IDLE_RIGHT, PLAYERANIM_SIT_DOWN_RIGHT, PLAYERANIM_SIT_READ,
          PLAYERANIM_SIT_READ_ALONG, PLAYERANIM_BEGIN_SLEEP, PLAYERANIM_SLEEP_LOOP, PLAYERANIM_SLEEP_LOOP,
          PLAYERANIM_SLEEP_LOOP, PLAYERANIM_SIT_READ_ALONG}},
        {"reads, then stands up and sits down again",
         {{"SIT_DOWN_RANGE", 1}, {"SLEEP_POP", 0}, {"GET_UP_RANGE", 1}},
         {PLAYERANIM_IDLE_RIGHT, PLAYERANIM_SIT_DOWN_RIGHT, PLAYERANIM_SIT_READ, PLAYERANIM_SIT_READ_ALONG,
          PLAYERANIM_SIT_READ_ALONG, PLAYERANIM_SIT_READ_ALONG, PLAYERANIM_GET_UP_RIGHT, PLAYERANIM_IDLE_RIGHT,
          PLAYERANIM_SIT_DOWN_RIGHT, PLAYERANIM_SIT_READ, PLAYERANIM_SIT_READ_ALONG}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SPlayerControlAction::resetIdleCountdowns();
        root.killChildren();
        root.updateTree(0.0f);
        makeHero(c.config);
        // In the first row a sit-down range of 2 gives two standing draws, then sitting, reading,
        // sleep and a return to reading; in the second, a sleep pop of 0 keeps him awake until the
        // get-up range sends him up and then down again.
        EXPECT_EQ(run(11), c.expected);
        EXPECT_EQ(action->getIdleMode(), PLAYERIDLE_SEATED);
    }
}

TEST_F(SPlayerControlActionTest, TheCountdownsCarryOverToTheNextHeroUnlessReset)
{
    // A smile range of 3 puts the smile on the third draw, so the first two frames start nothing.
    makeHero({{"SMILE_POP", 99}, {"SMILE_RANGE", 3}});
    EXPECT_EQ(startFrames(2), std::vector<int32_t>{});
    // A new game: the smile countdown goes on where it was.
    action = std::make_unique<SPlayerControlAction>(hero);
    // The new action's first frame is the third draw overall, so the shared countdown fires at
    // once.
    EXPECT_EQ(startFrames(1), std::vector<int32_t>{1});
    // An action that asks for fresh countdowns.
    action->admire();
    // Three frames let the admire play and hand back to idle.
    run(3);
    ASSERT_EQ(action->getAction(), PLAYERACTION_IDLE);
    // After admire the countdown starts again from 3, so the smile returns on the third draw
    // rather than earlier.
    EXPECT_EQ(startFrames(3), std::vector<int32_t>{3});
}

TEST_F(SPlayerControlActionTest, ActionsPlayTheirAnimationsAndSettle)
{
    // Each row sets the facing, starts one action through its member pointer and gives the frames
    // to run, the animations expected, and the action and busy state it must end in.
    const struct {
        const char* name;
        int32_t facing;
        std::function<void(SPlayerControlAction&)> start;
        int32_t frames;
        Anims expected;
        int32_t endAction;
        bool endBusy;
    } cases[] = {
        {"walk left facing right",
         PLAYERFACING_RIGHT,
         &SPlayerControlAction::walkLeft,
         4,
         {PLAYERANIM_TURN_LEFT, PLAYERANIM_WALK_LEFT},
         PLAYERACTION_WALK_LEFT,
         false},
        {"walk left facing down",
         PLAYERFACING_DOWN,
         &SPlayerControlAction::walkLeft,
         4,
         {PLAYERANIM_WALK_LEFT},
         PLAYERACTION_WALK_LEFT,
         false},
        {"walk left facing up",
         PLAYERFACING_UP,
         &SPlayerControlAction::walkLeft,
         4,
         {PLAYERANIM_UP_TO_LEFT, PLAYERANIM_WALK_LEFT},
         PLAYERACTION_WALK_LEFT,
         false},
        {"walk right facing left",
         PLAYERFACING_LEFT,
         &SPlayerControlAction::walkRight,
         4,
         {PLAYERANIM_TURN_RIGHT, PLAYERANIM_WALK_RIGHT},
         PLAYERACTION_WALK_RIGHT,
         false},
        {"walk right facing up",
         PLAYERFACING_UP,
         &SPlayerControlAction::walkRight,
         4,
         {PLAYERANIM_UP_TO_RIGHT, PLAYERANIM_WALK_RIGHT},
         PLAYERACTION_WALK_RIGHT,
         false},
        {"walk right facing down",
         PLAYERFACING_DOWN,
         &SPlayerControlAction::walkRight,
         4,
         {PLAYERANIM_WALK_RIGHT},
         PLAYERACTION_WALK_RIGHT,
         false},
        {"walk up facing left",
         PLAYERFACING_LEFT,
         &SPlayerControlAction::walkUp,
         4,
         {PLAYERANIM_TURN_UP_LEFT, PLAYERANIM_WALK_UP},
         PLAYERACTION_WALK_UP,
         false},
        {"walk up facing down",
         PLAYERFACING_DOWN,
         &SPlayerControlAction::walkUp,
         4,
         {PLAYERANIM_TURN_UP_RIGHT, PLAYERANIM_WALK_UP},
         PLAYERACTION_WALK_UP,
         false},
        {"walk down facing left",
         PLAYERFACING_LEFT,
         &SPlayerControlAction::walkDown,
         4,
         {PLAYERANIM_TURN_DOWN_LEFT, PLAYERANIM_WALK_DOWN},
         PLAYERACTION_WALK_DOWN,
         false},
        {"walk down facing up",
         PLAYERFACING_UP,
         &SPlayerControlAction::walkDown,
         4,
         {PLAYERANIM_TURN_DOWN_RIGHT, PLAYERANIM_WALK_DOWN},
         PLAYERACTION_WALK_DOWN,
         false},
        {"admire, then idle",
         PLAYERFACING_RIGHT,
         &SPlayerControlAction::admire,
         3,
         {PLAYERANIM_ADMIRE},
         PLAYERACTION_IDLE,
         false},
        {"critical pose again and again",
         PLAYERFACING_RIGHT,
         &SPlayerControlAction::critical,
         4,
         {PLAYERANIM_CRITICAL, PLAYERANIM_CRITICAL, PLAYERANIM_CRITICAL},
         PLAYERACTION_CRITICAL,
         true},
        {"stand facing right",
         PLAYERFACING_RIGHT,
         &SPlayerControlAction::stand,
         4,
         {PLAYERANIM_IDLE_RIGHT_ALT, PLAYERANIM_IDLE_RIGHT_ALT, PLAYERANIM_IDLE_RIGHT_ALT},
         PLAYERACTION_STAND,
         true},
        {"stand facing left", PLAYERFACING_LEFT, &SPlayerControlAction::stand, 3, {}, PLAYERACTION_STAND, false},
        {"turn to idle facing left",
         PLAYERFACING_LEFT,
         &SPlayerControlAction::turnToIdle,
         3,
         {PLAYERANIM_TURN_RIGHT, PLAYERANIM_IDLE_RIGHT},
         PLAYERACTION_IDLE,
         true},
        {"turn to idle facing up",
         PLAYERFACING_UP,
         &SPlayerControlAction::turnToIdle,
         3,
         {PLAYERANIM_UP_TO_RIGHT, PLAYERANIM_IDLE_RIGHT},
         PLAYERACTION_IDLE,
         true},
        {"die, then nothing",
         PLAYERFACING_RIGHT,
         &SPlayerControlAction::die,
         4,
         {PLAYERANIM_DEAD},
         PLAYERACTION_NONE,
         false},
        {"enter the portal facing right",
         PLAYERFACING_RIGHT,
         &SPlayerControlAction::enterPortal,
         5,
         {PLAYERANIM_TURN_UP_RIGHT, PLAYERANIM_WALK_UP_WARP},
         PLAYERACTION_NONE,
         false},
        {"enter the portal facing left",
         PLAYERFACING_LEFT,
         &SPlayerControlAction::enterPortal,
         5,
         {PLAYERANIM_TURN_UP_LEFT, PLAYERANIM_WALK_UP_WARP},
         PLAYERACTION_NONE,
         false},
    };
    // One hero serves every row; each row first puts him back into standing idle, so no row
    // depends on how the previous one ended.
    makeHero();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Standing idle: most actions first get ready, which plays nothing.
        hero->showImage();
        action->startIdle();
        // One frame of idle lets startIdle take effect before the facing is forced.
        run(1);
        hero->facing = c.facing;
        c.start(*action);
        EXPECT_TRUE(action->isBusy()) << "a new action is busy until its first step";
        EXPECT_EQ(run(c.frames), c.expected);
        EXPECT_EQ(action->getAction(), c.endAction);
        EXPECT_EQ(action->isBusy(), c.endBusy);
        // Only the portal and the fall take the hero away.
        EXPECT_EQ(imageShown(), c.endAction != PLAYERACTION_NONE);
    }
}

TEST_F(SPlayerControlActionTest, CheeringEndsInOneOfTheTwoWinsThenIdle)
{
    makeHero();
    action->win();
    const Anims played = run(3);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0], PLAYERANIM_WIN);
    // Which of the two win poses follows the cheer is not fixed, so either is accepted.
    EXPECT_TRUE(played[1] == PLAYERANIM_WIN_TYPE_1 || played[1] == PLAYERANIM_WIN_TYPE_2) << played[1];
    EXPECT_EQ(action->getAction(), PLAYERACTION_IDLE);
    EXPECT_FALSE(action->isBusy());
}

TEST_F(SPlayerControlActionTest, TheWarpPlaysItsHalvesWithTheirSounds)
{
    makeHero();
    ReportCapture reports;
    action->beginWarp();
    EXPECT_EQ(run(1), Anims{PLAYERANIM_BEGIN_WARP});
    // The phase reads 4 while the warp runs and 1 once it is finished; only these values are
    // checked.
    EXPECT_EQ(action->getPhase(), 4);
    EXPECT_TRUE(action->isBusy());
    // On the next frame the one-frame begin animation is over: busy clears, but the phase stays
    // until finishWarp.
    run(1);
    EXPECT_FALSE(action->isBusy());
    EXPECT_EQ(action->getPhase(), 4);
    action->finishWarp();
    EXPECT_EQ(run(2), Anims{PLAYERANIM_END_WARP});
    EXPECT_EQ(action->getPhase(), 1);
    EXPECT_FALSE(action->isBusy());
    // Each half plays its own sound, in order, and nothing else sounds.
    EXPECT_EQ(herotest::SoundsPlayed(reports), (std::vector<std::string>{"actionBeginWarp", "actionFinishWarp"}));
}

TEST_F(SPlayerControlActionTest, HelpingAPetCallsOnceAndCastsOnAndOn)
{
    makeHero();
    ReportCapture reports;
    action->helpPet();
    EXPECT_EQ(run(1), Anims{PLAYERANIM_PET_RIGHT_01});
    const std::vector<std::string> sounds = herotest::SoundsPlayed(reports);
    ASSERT_EQ(sounds.size(), 2u);
    // Either of two voices may play, and it sounds before the help sound.
    EXPECT_TRUE(sounds[0] == "voiceAyhah" || sounds[0] == "voiceYah") << sounds[0];
    EXPECT_EQ(sounds[1], "actionHelpPet");
    EXPECT_TRUE(action->isBusy());

    // After the first cast the second one starts again each frame without further sound, and busy
    // clears.
    EXPECT_EQ(run(3), (Anims{PLAYERANIM_PET_RIGHT_02, PLAYERANIM_PET_RIGHT_02, PLAYERANIM_PET_RIGHT_02}));
    EXPECT_FALSE(action->isBusy());
    EXPECT_EQ(herotest::SoundsPlayed(reports).size(), 2u);
}

TEST_F(SPlayerControlActionTest, TheArrivalShowsTheHeroAfterASecond)
{
    makeHero();
    hero->hideImage();
    action->arrive();
    // At a DT of 1/60 s, 58 frames are short of a second, so nothing plays and the hero stays
    // hidden.
    EXPECT_EQ(run(58), Anims{});
    EXPECT_FALSE(imageShown());
    EXPECT_TRUE(action->isBusy());
    // Four more frames carry the time past one second; the walk-down warp starts within them and
    // shows the hero.
    EXPECT_EQ(run(4), Anims{PLAYERANIM_WALK_DOWN_WARP});
    EXPECT_TRUE(imageShown());
    EXPECT_FALSE(action->isBusy());
}

TEST_F(SPlayerControlActionTest, ASeatedHeroGetsUpBeforeHeWalks)
{
    const struct {
        const char* name;
        void (SPlayerControlAction::*start)();
        Anims expected;
    } cases[] = {
        {"left: up, turn, walk",
         &SPlayerControlAction::walkLeft,
         {PLAYERANIM_GET_UP_RIGHT, PLAYERANIM_TURN_LEFT, PLAYERANIM_WALK_LEFT}},
        {"right: up, walk", &SPlayerControlAction::walkRight, {PLAYERANIM_GET_UP_RIGHT, PLAYERANIM_WALK_RIGHT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SPlayerControlAction::resetIdleCountdowns();
        root.killChildren();
        root.updateTree(0.0f);
        // A sit-down range of 1 with a sleep pop of 0 gets him seated within five frames.
        makeHero({{"SIT_DOWN_RANGE", 1}, {"SLEEP_POP", 0}});
        run(5);
        ASSERT_EQ(hero->facing, PLAYERFACING_SEATED);
        (action.get()->*c.start)();
        // Getting up leaves him facing right, so walking left needs a turn and walking right does
        // not.
        EXPECT_EQ(run(4), c.expected);
        // Walking takes him out of the seated idle mode back to ready.
        EXPECT_EQ(action->getIdleMode(), PLAYERIDLE_READY);
    }
}

TEST_F(SPlayerControlActionTest, ANewActionWaitsForTheRunningAnimation)
{
    // Only the plain right idle runs five frames; every other animation runs one.
    makeHero({}, {{"playerIdleRight", 5}});
    // Facing down, turnToIdle goes straight to the plain idle with no turn.
    hero->facing = PLAYERFACING_DOWN;
    action->turnToIdle();
    EXPECT_EQ(run(1), Anims{PLAYERANIM_IDLE_RIGHT});
    action->walkLeft();
    // Four more frames of the plain idle, then the turn.
    EXPECT_EQ(run(4), Anims{});
    EXPECT_TRUE(action->isBusy());
    // The turn starts on the fifth frame after walkLeft, once the five-frame idle begun before it
    // has run out.
    EXPECT_EQ(run(1), Anims{PLAYERANIM_TURN_LEFT});
}

} // namespace
