/*
 * Tests the input script runner. Parsing rejects malformed commands and accepts comments and blank
 * lines. beforeFrame is then driven with explicit time points, showing that each input command
 * posts its events into the KZInput queue in a frame of its own, that waits and conditions hold
 * later commands back, and that a timed-out condition fails the run and requests a quit. The
 * fixture resets the input queue, g_quitRequested and the log around each test, and takeEvents
 * drains the queue so each check sees only what the last frame posted.
 */
#include "runeplay/screens/TInputScript.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "kzlib/KZInput.h"
#include "kzlib/KZLog.h"
#include "runeplay/core/gamemain.h"
#include "tests/support/TestFS.h"

namespace
{

using Clock = TInputScript::Clock;

class TInputScriptTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Reset, init and enable, in that order, leave an empty queue that accepts events.
        KZInput::reset();
        KZInput::init();
        KZInput::enable();
        g_quitRequested = 0;
        KZLog::reset();
    }
    void TearDown() override
    {
        KZInput::reset();
        g_quitRequested = 0;
        KZLog::reset();
    }

    std::vector<KZInputEvent> takeEvents()
    {
        std::vector<KZInputEvent> events;
        KZInputEvent event;
        while (KZInput::popEvent(event))
            events.push_back(event);
        return events;
    }

    // The error log goes to the test's folder.
    TestFS files;
    // Taken once; every later time is an offset from it, so the tests do not depend on real time
    // passing.
    Clock::time_point start = Clock::now();
};

TEST_F(TInputScriptTest, RefusesLinesThatAreNoCommands)
{
    const std::array<const char*, 15> bad{"jump 3",
                                          "key NOSUCHKEY",
                                          "wait",
                                          "click 10",
                                          "type",
                                          "move -1 5",
                                          "press nothing",
                                          "press",
                                          "play sideways",
                                          "playto mainmenu",
                                          "item wand",
                                          "give 0 hint",
                                          "give 2 feathers",
                                          "keywhile ESCAPE",
                                          "keywhile NOSUCHKEY scores"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        TInputScript script;
        // The valid "wait 1" comes first, so the failure can only come from the bad line.
        EXPECT_FALSE(script.parse(std::string("wait 1\n") + line + "\n"));
    }
    TInputScript script;
    // Blank lines, a trailing comment and a double space are all accepted.
    EXPECT_TRUE(script.parse("# a comment\n\nkey ENTER  # and one here\nquit\n"));
    TInputScript tasks;
    // One line of each task command, all in a valid form.
    EXPECT_TRUE(tasks.parse("press credits\nplay magic\nplayto keyword 90\nitem hammer\nkeyword miss\n"
                            "give 2 hint\nthrough gameover 240\nkeywhile ESCAPE highscores 10\n"));
}

TEST_F(TInputScriptTest, EachInputTakesAFrameAndWaitsHoldTheRestBack)
{
    TInputScript script;
    std::vector<std::string> shots;
    bool ready = false;
    script.setConditionTest([&ready](const std::string& name) { return name == "mainmenu" && ready; });
    script.setScreenWriter([&shots](const std::string& path) {
        shots.push_back(path);
        return true;
    });
    ASSERT_TRUE(script.parse("until mainmenu 5\nkey A\ntype Hi\nwait 0.5\nclick 10 20\nshot a.png\nquit\n"));

    script.beforeFrame(start);
    EXPECT_TRUE(takeEvents().empty()) << "waiting for the condition";
    ready = true;
    // The condition holds at this frame, but the next command waits one more frame.
    script.beforeFrame(start + std::chrono::seconds(1));
    EXPECT_TRUE(takeEvents().empty()) << "a frame to settle first";
    // The key's down and up come in the same frame.
    script.beforeFrame(start + std::chrono::seconds(1));
    std::vector<KZInputEvent> events = takeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].code, 'A');
    EXPECT_EQ(events[0].action, INPUTACTION_DOWN);
    EXPECT_EQ(events[1].action, INPUTACTION_UP);

    // One character event per letter of "Hi", both in one frame.
    script.beforeFrame(start + std::chrono::seconds(1));
    events = takeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].action, INPUTACTION_CHAR);
    EXPECT_EQ(events[0].code, 'H');
    EXPECT_EQ(events[1].code, 'i');

    script.beforeFrame(start + std::chrono::milliseconds(1200));
    script.beforeFrame(start + std::chrono::milliseconds(1400));
    // Whether the half second counts from the 1000 ms frame or the 1200 ms frame, 1400 ms is still
    // too early and 1800 ms is past it.
    EXPECT_TRUE(takeEvents().empty()) << "half a second to wait";
    script.beforeFrame(start + std::chrono::milliseconds(1800));
    events = takeEvents();
    ASSERT_EQ(events.size(), 3u);
    // Only the third event of the click is checked for the position.
    EXPECT_EQ(events[2].x, 10);
    EXPECT_EQ(events[2].y, 20);

    script.beforeFrame(start + std::chrono::seconds(2));
    // By this frame the shot has gone through the screen writer and the quit has set
    // g_quitRequested.
    EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
    EXPECT_EQ(g_quitRequested, 1);
    EXPECT_TRUE(script.isFinished());
    EXPECT_FALSE(script.hasFailed());
}

TEST_F(TInputScriptTest, KeyWhilePressesOnceASecondUntilTheConditionEnds)
{
    TInputScript script;
    // A screen that takes two presses to close.
    int32_t pressesLeft = 2;
    // The condition stays true until the test has counted two presses down.
    script.setConditionTest([&pressesLeft](const std::string& name) { return name == "scores" && pressesLeft > 0; });
    ASSERT_TRUE(script.parse("keywhile ESCAPE scores 5\nkey A\n"));
    auto escapes = [this] {
        int32_t count = 0;
        for (const KZInputEvent& event : takeEvents())
            count += event.code == KZKEY_ESCAPE && event.action == INPUTACTION_DOWN ? 1 : 0;
        return count;
    };

    script.beforeFrame(start);
    // The first press comes in the very first frame.
    EXPECT_EQ(escapes(), 1);
    script.beforeFrame(start + std::chrono::milliseconds(500));
    EXPECT_EQ(escapes(), 0) << "the first press has a second to show";
    --pressesLeft;
    script.beforeFrame(start + std::chrono::milliseconds(1100));
    // More than a second after the first press, with the screen still open, a second press comes.
    EXPECT_EQ(escapes(), 1);
    --pressesLeft;
    script.beforeFrame(start + std::chrono::milliseconds(1200));
    EXPECT_EQ(escapes(), 0) << "closed: no press more";
    script.beforeFrame(start + std::chrono::milliseconds(1300));
    // With the condition over, the next command runs: 'A' down and up.
    const std::vector<KZInputEvent> events = takeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].code, 'A');
    EXPECT_FALSE(script.hasFailed());

    // A screen that never closes fails the run.
    TInputScript stuck;
    stuck.setConditionTest([](const std::string&) { return true; });
    ASSERT_TRUE(stuck.parse("keywhile ESCAPE scores 2\n"));
    stuck.beforeFrame(start);
    // Three seconds is past the limit of 2 while the condition still holds, so the run fails and
    // logs an error.
    stuck.beforeFrame(start + std::chrono::seconds(3));
    EXPECT_TRUE(stuck.hasFailed());
    EXPECT_NE(KZLog::getLastErrorText().find("scores did not end"), std::string::npos);
}

TEST_F(TInputScriptTest, AConditionThatNeverComesEndsTheRunAsFailed)
{
    TInputScript script;
    script.setConditionTest([](const std::string&) { return false; });
    ASSERT_TRUE(script.parse("until mapchoice 2\nkey ENTER\n"));
    script.beforeFrame(start);
    // One second is still inside the limit of 2, so the run has not failed.
    script.beforeFrame(start + std::chrono::seconds(1));
    EXPECT_FALSE(script.hasFailed());
    script.beforeFrame(start + std::chrono::seconds(3));
    EXPECT_TRUE(script.hasFailed());
    EXPECT_TRUE(script.isFinished());
    EXPECT_EQ(g_quitRequested, 1);
    EXPECT_NE(KZLog::getLastErrorText().find("mapchoice did not come"), std::string::npos);
    // The run failed before reaching "key ENTER", so no event was ever posted.
    EXPECT_TRUE(takeEvents().empty());
}

} // namespace
