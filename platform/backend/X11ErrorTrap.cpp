#include "platform/backend/X11ErrorTrap.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace
{

std::atomic<unsigned long> g_window{0};
std::atomic<bool> g_lost{false};
bool g_installed = false;

int OnXError(Display* display, XErrorEvent* error)
{
    const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
    const unsigned long window = g_window.load();
    if (gone && window != 0 && error->resourceid == window) {
        g_lost = true;
        return 0;
    }
    // Other windows that went away (the window manager's frames around a
    // full-screen window that is closing) are nothing to report.
    if (gone)
        return 0;
    // Anything else is reported and survived: no X error is worth the
    // settings of a whole session.
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error (request %d.%d, resource 0x%lx): %s\n", error->request_code, error->minor_code,
                 error->resourceid, text);
    return 0;
}

} // namespace

namespace X11ErrorTrap
{

void install(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    g_window = static_cast<unsigned long>(info.info.x11.window);
    g_lost = false;
    if (!g_installed) {
        XSetErrorHandler(OnXError);
        g_installed = true;
    }
}

bool windowLost()
{
    return g_lost.load();
}

void forget()
{
    g_window = 0;
    g_lost = false;
}

} // namespace X11ErrorTrap
