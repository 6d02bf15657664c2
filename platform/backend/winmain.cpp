/*
 * Runs the game in one SDL window, with all run state held in one global shell that the event
 * handlers, the frame step and WMQuit read and set. ShellMain makes the window and starts the
 * game. It then either runs a fixed count of frames or waits on the frame timer, pumping events
 * before each frame. Events become shell actions and messages for the game's input entry. Quitting
 * takes two steps: WMQuit only hides the window and sets the flag, and the loop then drains the
 * last events and closes the game before the window is destroyed.
 */
#include "platform/backend/winmain.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/FrameTicker.h"
#include "platform/PlatformServices.h"
#include "platform/Win32Services.h"
#include "platform/WinMsg.h"
#include "platform/backend/PngEncode.h"
#include "platform/backend/SDLAlertService.h"
#include "platform/backend/SDLEventTranslator.h"
#include "platform/backend/SDLGLWindow.h"
#include "platform/backend/macDirectDraw.h"

namespace
{

struct Shell {
    const ShellGame* game = nullptr;
    std::unique_ptr<SDLGLWindow> window;
    // GameInit has succeeded.
    bool started = false;
    // The application has lost the focus at least once.
    bool wasDeactivated = false;
    // WMQuit has run: no more frames; the loop closes the game.
    bool quit = false;
    int exitCode = 0;
};

Shell g_shell;

void showLastError()
{
    const std::string text = g_shell.game->lastErrorText ? g_shell.game->lastErrorText() : std::string();
    MessageBox(nullptr, text, "Error", MB_ICONEXCLAMATION);
}

void handleAction(ShellAction action)
{
    const ShellGame& game = *g_shell.game;
    switch (action) {
    case ShellAction::Close:
        WMQuit();
        break;
    case ShellAction::Redraw:
        if (g_shell.started && !g_shell.quit && game.redraw)
            game.redraw();
        break;
    case ShellAction::Deactivated:
        if (g_shell.started) {
            g_shell.wasDeactivated = true;
            if (game.deactivate)
                game.deactivate();
        }
        break;
    case ShellAction::Activated:
        // The first focus a new window gets is no return to the game.
        if (g_shell.started && g_shell.wasDeactivated && game.activate)
            game.activate();
        break;
    case ShellAction::None:
        break;
    }
}

void pumpEvents(const SDLEventTranslator& translator)
{
    // A window destroyed from outside is closed like any other.
    if (g_shell.window && !g_shell.quit && g_shell.window->isLost()) {
        if (g_shell.game->debug)
            g_shell.game->debug("The game window was destroyed from outside");
        handleAction(ShellAction::Close);
    }
    SDL_Event event;
    std::vector<WinMsg> messages;
    while (SDL_PollEvent(&event)) {
        // The text typed by a key press follows it as an event of its own.
        SDL_Event typed;
        const char* text = nullptr;
        // The next event is only peeked at, and is taken off the queue only when it is text input.
        // That way a key and its text reach the translator together and the text is not translated
        // a second time. The text pointer refers to typed, which lives until the messages are
        // sent.
        if (event.type == SDL_KEYDOWN && SDL_PeepEvents(&typed, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            typed.type == SDL_TEXTINPUT && SDL_PeepEvents(&typed, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1)
            text = typed.text.text;
        messages.clear();
        const ShellAction action =
            translator.translate(event, static_cast<uint16_t>(SDL_GetModState()), text, messages);
        handleAction(action);
        // Messages are sent after the action is handled, so a close has already set the quit flag
        // when they arrive.
        if (g_shell.game->handleMessage)
            for (const WinMsg& msg : messages)
                g_shell.game->handleMessage(nullptr, msg.message, msg.wParam, msg.lParam);
    }
}

void runFrame()
{
    if (g_shell.quit)
        return;
    // A failed frame shows the game's error text and ends the run with code 1.
    if (!g_shell.game->frame()) {
        showLastError();
        g_shell.exitCode = 1;
        WMQuit();
    }
}

bool writeScreenshot(const std::string& path)
{
    macDirectDraw* display = macDirectDraw::current();
    std::vector<uint32_t> pixels;
    int32_t width = 0, height = 0;
    if (!display || !display->ReadScreen(pixels, width, height)) {
        std::fprintf(stderr, "No screen to write to %s\n", path.c_str());
        return false;
    }
    // The screen has no transparency.
    for (uint32_t& pixel : pixels)
        pixel |= 0xFFu;
    std::vector<uint8_t> png;
    if (!EncodePng(pixels.data(), width, height, png)) {
        std::fprintf(stderr, "Could not encode the screen picture\n");
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    file.close();
    // The stream is checked after close, so a failed open, write or final flush is reported here.
    if (!file) {
        std::fprintf(stderr, "Could not write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The window-closed step: the game shuts down while its window still exists,
// then the window goes.
void closeGame()
{
    if (g_shell.game->close)
        g_shell.game->close();
    g_shell.window.reset();
}

} // namespace

void WMQuit()
{
    // Only the first call acts, although a failed start, a failed frame, a close event and the end
    // of a counted run all reach this point.
    if (g_shell.quit)
        return;
    if (g_shell.window)
        g_shell.window->hide();
    // Blocks the caller, polling every 50 ms, until the game allows the stop.
    if (g_shell.game && g_shell.game->canQuit)
        while (!g_shell.game->canQuit())
            Sleep(50);
    if (g_shell.game && g_shell.game->debug)
        g_shell.game->debug("Begin of WMQuit()");
    g_shell.quit = true;
}

bool ShellIsQuitting()
{
    return g_shell.quit;
}

int ShellMain(const ShellGame& game, const ShellOptions& options)
{
    // The state is reset so that a second run starts with no flags left from an earlier one.
    g_shell = Shell{};
    g_shell.game = &game;
    PlatformServices::setAlerts(std::make_unique<SDLAlertService>(options.interactiveAlerts));

    const std::string title = game.getWindowTitle ? game.getWindowTitle() : std::string();
    g_shell.window = SDLGLWindow::create(title, SHELL_WINDOW_WIDTH, SHELL_WINDOW_HEIGHT);
    if (!g_shell.window) {
        MessageBox(nullptr, "The game window could not be created.", "Error", MB_ICONEXCLAMATION);
        return 1;
    }
    // A game that nobody can see runs for ever: without a display it only
    // runs when asked for a headless run.
    if (SDLGLWindow::onHeadlessDriver() && !SDLGLWindow::driverChosen() && options.frames == 0) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "No display could be opened (%s%s%s).\n"
                     "Start the game from a desktop, or run it headless, for example:\n"
                     "  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy runeplay --frames 300 --screenshot shot.png\n",
                     display && *display ? "the display " : "DISPLAY is not set", display && *display ? display : "",
                     display && *display ? " cannot be reached" : "");
        g_shell.window.reset();
        g_shell.game = nullptr;
        return 1;
    }
    const SDLEventTranslator translator(g_shell.window.get(), g_shell.window->windowId(), SHELL_WINDOW_WIDTH,
                                        SHELL_WINDOW_HEIGHT);

    // A game that failed to start still goes through the quit and close steps, so its close entry
    // runs before the window is destroyed.
    if (!game.init(g_shell.window.get())) {
        showLastError();
        WMQuit();
        closeGame();
        g_shell.game = nullptr;
        return 1;
    }
    g_shell.started = true;
    g_shell.window->show();

    // In the counted mode frames run back to back. A quit from a frame or an event ends the loop
    // early and skips the screenshot.
    if (options.frames > 0) {
        for (int32_t frame = 0; frame < options.frames && !g_shell.quit; ++frame) {
            pumpEvents(translator);
            runFrame();
        }
        if (!g_shell.quit && !options.screenshotPath.empty() && !writeScreenshot(options.screenshotPath))
            g_shell.exitCode = 1;
        WMQuit();
    } else {
        FrameTicker ticker(SHELL_FRAME_INTERVAL_MS, GetTickCount());
        while (!g_shell.quit) {
            const uint32_t wait = ticker.waitTime(GetTickCount());
            // Waits out the rest of the frame interval but wakes early on any event, so input is
            // handled between frames.
            if (wait > 0)
                SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
            pumpEvents(translator);
            if (!g_shell.quit && ticker.take(GetTickCount()))
                runFrame();
        }
    }
    // Drain what the last frame left, so the input entry sees the closing events.
    pumpEvents(translator);
    closeGame();
    const int code = g_shell.exitCode;
    g_shell.game = nullptr;
    return code;
}
