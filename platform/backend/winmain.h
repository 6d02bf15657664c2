#pragma once
// The application shell: the game window on SDL2, its event loop, the frame
// timer and the quit sequence. The program hands in the game's entry points,
// since the platform layer links nothing of the game.

#include <cstdint>
#include <functional>
#include <string>

class GLWindow;

// The game's entry points and the engine services the shell calls.
struct ShellGame {
    std::function<std::string()> getWindowTitle;
    // Starts the game on the window; 0 when it could not.
    std::function<int(GLWindow*)> init;
    // One frame; 0 when it failed.
    std::function<int()> frame;
    std::function<void()> close;
    std::function<int()> activate;
    std::function<int()> deactivate;
    // Nonzero when the game may stop now.
    std::function<int()> canQuit;
    // The engine's input entry.
    std::function<int(void*, uint32_t, uint32_t, int32_t)> handleMessage;
    // Copies the whole back buffer to the window.
    std::function<void()> redraw;
    std::function<std::string()> lastErrorText;
    std::function<void(const char*)> debug;
};

struct ShellOptions {
    // Above 0: run that many frames one after the other, without waiting
    // for the frame timer, then quit (headless runs and tests).
    int32_t frames = 0;
    // With frames: where the screen's picture after the last frame is
    // written as a PNG file; empty for none.
    std::string screenshotPath;
    // Alerts wait for the player on a desktop; off, they are only written
    // to the error output.
    bool interactiveAlerts = true;
};

// Seconds between two calls of the game's frame function.
constexpr uint32_t SHELL_FRAME_INTERVAL_MS = 25;
// Content size of the game window.
constexpr int32_t SHELL_WINDOW_WIDTH = 640;
constexpr int32_t SHELL_WINDOW_HEIGHT = 480;

// Runs the program: window, start of the game, event loop until the game has
// been closed. 0 after a normal end; 1 when the window could not be made,
// the game could not start, a frame failed or the screenshot could not be
// written.
int ShellMain(const ShellGame& game, const ShellOptions& options);

// Asks the program to end: hides the window, waits until the game may stop
// and sets the quit flag. The game is closed and the window destroyed by the
// event loop once the running frame or event has returned. Later calls do
// nothing.
void WMQuit();

// True once WMQuit has run.
bool ShellIsQuitting();
