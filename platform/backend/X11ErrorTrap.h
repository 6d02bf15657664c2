#pragma once
#include <cstdint>

struct SDL_Window;

// Xlib ends the whole program on any X error unless a handler is installed.
// A game window destroyed from outside (or a request that races the window
// manager while the window goes away) must instead end as a close does, with
// the settings saved: this handler notes errors about the game window and
// lets the program go on.
namespace X11ErrorTrap
{

// Installs the handler when the window lives on an X server; otherwise does
// nothing. The window's own X id is what "lost" errors are matched against.
void install(SDL_Window* window);
// True once an X request failed because the game window no longer exists.
bool windowLost();
// Forgets the window (before it is destroyed on purpose).
void forget();

} // namespace X11ErrorTrap
