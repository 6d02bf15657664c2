/*
 * Runs ShellMain under TestPlatform with a RecordingGame whose callbacks log every call to
 * journal, then checks the order of init, frames, activation, quit and close, and the exit code.
 * Headless runs a fixed number of frames with alerts written to stderr. A test's script runs
 * inside each frame, so it can push SDL events or call WMQuit mid-frame and see when the shell
 * reacts.
 */
#include "platform/backend/winmain.h"

#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/WinMsg.h"
#include "platform/backend/SDLGLWindow.h"
#include "tests/support/TestPlatform.h"

namespace
{

// A game that records what the shell asks of it; its frame runs a script.
class RecordingGame
{
  public:
    // The callbacks capture this, so the RecordingGame must stay in place and outlive the
    // ShellMain call.
    RecordingGame()
    {
        game.getWindowTitle = [] { return std::string("Shell Test"); };
        game.init = [this](GLWindow* window) {
            journal.push_back("init");
            auto* sdl = dynamic_cast<SDLGLWindow*>(window);
            // Kept so pushWindowEvent can address the shell's own window; it stays 0 until init
            // has run.
            windowId = sdl ? sdl->windowId() : 0;
            title = sdl ? SDL_GetWindowTitle(sdl->sdlWindow()) : "";
            return initResult;
        };
        game.frame = [this] {
            ++frames;
            journal.push_back("frame " + std::to_string(frames));
            // Without a script every frame succeeds; frames counts from 1.
            return script ? script(frames) : 1;
        };
        game.close = [this] { journal.push_back("close"); };
        game.activate = [this] {
            journal.push_back("activate");
            return 1;
        };
        game.deactivate = [this] {
            journal.push_back("deactivate");
            return 1;
        };
        // Post-decrement refuses quitting for the first canQuitAfter calls, e.g. 2 gives 0, 0, 1.
        game.canQuit = [this] { return canQuitAfter-- <= 0 ? 1 : 0; };
        game.handleMessage = [this](void*, uint32_t message, uint32_t wParam, int32_t lParam) {
            messages.push_back({0, message, wParam, lParam});
            return 1;
        };
        game.redraw = [this] { journal.push_back("redraw"); };
        // A fixed error text, so the failure tests can find "[Error] frame broke" on stderr.
        game.lastErrorText = [] { return std::string("frame broke"); };
        game.debug = [this](const char* text) { journal.push_back(text); };
    }

    void push(const SDL_Event& event)
    {
        // SDL_PushEvent takes a non-const pointer, so a copy is pushed.
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
    }
    void pushWindowEvent(uint8_t what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId;
        event.window.event = what;
        push(event);
    }

    ShellGame game;
    std::vector<std::string> journal;
    std::vector<WinMsg> messages;
    std::function<int(int)> script;
    int frames = 0;
    int initResult = 1;
    int canQuitAfter = 0;
    uint32_t windowId = 0;
    std::string title;
};

// Non-interactive alerts print and return at once, so a failing run cannot wait for a click.
ShellOptions Headless(int32_t frames)
{
    ShellOptions options;
    options.frames = frames;
    options.interactiveAlerts = false;
    return options;
}

TEST(winmainTest, HeadlessRunDoesItsFramesThenQuitsAndClosesOnce)
{
    TestPlatform platform;
    RecordingGame g;
    EXPECT_EQ(ShellMain(g.game, Headless(3)), 0);
    // "Begin of WMQuit()" arrives through the debug callback and comes before close.
    const std::vector<std::string> expected{"init", "frame 1", "frame 2", "frame 3", "Begin of WMQuit()", "close"};
    EXPECT_EQ(g.journal, expected);
    EXPECT_EQ(g.title, "Shell Test");
}

TEST(winmainTest, ActivationFollowsTheFirstDeactivationOnly)
{
    TestPlatform platform;
    RecordingGame g;
    g.script = [&](int frame) {
        if (frame == 1) {
            g.pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            g.pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            g.pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            g.pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            g.pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        }
        return 1;
    };
    ASSERT_EQ(ShellMain(g.game, Headless(2)), 0);
    // Of the five focus events, the first gain gives no activate because the game was not yet
    // deactivated. After that, each loss and gain alternates.
    const std::vector<std::string> expected{"init",     "frame 1", "deactivate",        "activate", "deactivate",
                                            "activate", "frame 2", "Begin of WMQuit()", "close"};
    // Events a window gets from the system itself (its first focus) may come
    // in too; only the game's calls in order matter.
    std::vector<std::string> calls;
    for (const std::string& line : g.journal)
        if (line != "redraw")
            calls.push_back(line);
    EXPECT_EQ(calls, expected);
}

TEST(winmainTest, CloseBoxQuitsBeforeTheNextFrame)
{
    TestPlatform platform;
    RecordingGame g;
    // Refuses twice; the 100 ms checked below is two 50 ms waits before the third call allows
    // quitting.
    g.canQuitAfter = 2;
    g.script = [&](int frame) {
        if (frame == 2)
            g.pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        return 1;
    };
    EXPECT_EQ(ShellMain(g.game, Headless(10)), 0);
    const std::vector<std::string> expected{"init", "frame 1", "frame 2", "Begin of WMQuit()", "close"};
    EXPECT_EQ(g.journal, expected);
    EXPECT_EQ(platform.clock().totalSlept(), 100u) << "two waits of 50 ms for the game to allow quitting";
}

TEST(winmainTest, QuitFromInsideAFrameClosesTheGameOnlyAfterTheFrameAndOnce)
{
    TestPlatform platform;
    RecordingGame g;
    g.script = [&](int frame) {
        if (frame == 2) {
            // Two WMQuit calls and a close box inside one frame still give one "Begin of
            // WMQuit()". close comes only after the frame has returned.
            WMQuit();
            g.pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
            WMQuit();
            g.journal.push_back("still in frame 2");
        }
        return 1;
    };
    EXPECT_EQ(ShellMain(g.game, Headless(10)), 0);
    const std::vector<std::string> expected{"init", "frame 1", "frame 2", "Begin of WMQuit()", "still in frame 2",
                                            "close"};
    EXPECT_EQ(g.journal, expected);
}

TEST(winmainTest, FailedStartShowsTheErrorClosesTheGameAndExitsWithFailure)
{
    TestPlatform platform;
    RecordingGame g;
    // A failed init skips all frames, still closes, and makes ShellMain return 1.
    g.initResult = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ShellMain(g.game, Headless(5)), 1);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("[Error] frame broke"), std::string::npos) << printed;
    const std::vector<std::string> expected{"init", "Begin of WMQuit()", "close"};
    EXPECT_EQ(g.journal, expected);
}

TEST(winmainTest, FailedFrameShowsTheErrorAndStopsTheFrames)
{
    TestPlatform platform;
    RecordingGame g;
    g.script = [](int frame) { return frame == 2 ? 0 : 1; };
    testing::internal::CaptureStderr();
    EXPECT_EQ(ShellMain(g.game, Headless(5)), 1);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("[Error] frame broke"), std::string::npos) << printed;
    const std::vector<std::string> expected{"init", "frame 1", "frame 2", "Begin of WMQuit()", "close"};
    EXPECT_EQ(g.journal, expected);
}

TEST(winmainTest, TimedLoopCallsTheFrameOnEachTickAndHandsInputOver)
{
    TestPlatform platform;
    RecordingGame g;
    g.script = [&](int frame) {
        if (frame == 1) {
            SDL_Event click{};
            click.type = SDL_MOUSEBUTTONDOWN;
            click.button.windowID = g.windowId;
            click.button.button = SDL_BUTTON_LEFT;
            click.button.x = 12;
            click.button.y = 34;
            g.push(click);
        }
        if (frame == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            g.push(quit);
        }
        // Moves the test clock one frame interval per frame, so the timed loop of the default
        // options finds a frame due on each pass.
        platform.clock().advance(SHELL_FRAME_INTERVAL_MS);
        return 1;
    };
    // Default options set no frame limit; the SDL_QUIT pushed in frame 3 ends the run after
    // exactly 3 frames.
    EXPECT_EQ(ShellMain(g.game, ShellOptions{}), 0);
    EXPECT_EQ(g.frames, 3);
    bool clicked = false;
    for (const WinMsg& m : g.messages)
        clicked |= m.message == WM_LBUTTONDOWN && m.wParam == MK_LBUTTON && m.lParam == ((34 << 16) | 12);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(g.journal.back(), "close");
}

} // namespace
