/*
 * Runs the game window on SDL2 with an OpenGL context. create starts the video subsystem, sets the
 * pixel format and makes a hidden window; attachGL then adds a context that must reach the asked
 * GL version and, when asked, a hardware renderer. show, hide, resizing, moving and full-screen
 * changes first ask isLost, which reads the X error trap installed in create, and leave a lost
 * window alone. swapBuffers can copy each frame before presenting it, and the destructor drops the
 * context before the window and the subsystem.
 */
#include "platform/backend/SDLGLWindow.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend/GLContextSetup.h"
#include "platform/backend/PictureViewport.h"
#include "platform/backend/X11ErrorTrap.h"

std::unique_ptr<SDLGLWindow> SDLGLWindow::create(const std::string& title, int32_t width, int32_t height)
{
    // SDL counts subsystem starts, so each start here is balanced by one quit: below when the
    // window fails, else in the destructor unless the window was lost.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return nullptr;
    }
    // The pixel format is chosen with the window, so the context's needs are
    // set before it is created.
    SDL_GL_ResetAttributes();
    // Eight bits per colour channel, double buffering and a 2.1 context; attachGL sets the last
    // three again from its setup before it makes the context.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    // ALLOW_HIGHDPI lets the drawable hold more pixels than the window has units, which is why
    // getDrawableSize asks SDL_GL_GetDrawableSize rather than the window size.
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here on isLost reports, through the trap, whether this window was destroyed from
    // outside.
    X11ErrorTrap::install(window);
    return std::unique_ptr<SDLGLWindow>(new SDLGLWindow(window));
}

SDLGLWindow::SDLGLWindow(SDL_Window* window) : m_window(window) {}

SDLGLWindow::~SDLGLWindow()
{
    // The context goes first, while the window it was made current on still exists.
    detachGL();
    // A window destroyed from outside is left to the end of the process: SDL
    // would wait for ever for the server to confirm that it was hidden.
    if (isLost())
        return;
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    X11ErrorTrap::forget();
}

void SDLGLWindow::show()
{
    if (!isLost())
        SDL_ShowWindow(m_window);
}
void SDLGLWindow::hide()
{
    if (!isLost())
        SDL_HideWindow(m_window);
}
bool SDLGLWindow::isShown() const
{
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN) != 0;
}
void SDLGLWindow::setContentSize(int32_t width, int32_t height)
{
    if (!isLost())
        SDL_SetWindowSize(m_window, width, height);
}

void SDLGLWindow::centre()
{
    if (isLost())
        return;
    // SDL_GetWindowDisplayIndex gives a negative value on failure; that case centres on display 0.
    const int display = std::max(SDL_GetWindowDisplayIndex(m_window), 0);
    SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void SDLGLWindow::setContentPosition(int32_t left, int32_t top)
{
    if (!isLost())
        SDL_SetWindowPosition(m_window, left, top);
}

RECT SDLGLWindow::getContentBounds()
{
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    SDL_GetWindowSize(m_window, &w, &h);
    // Position and size are in window units: a window at (100, 50) of 640 x 480 gives {100, 50,
    // 740, 530}.
    return RECT{x, y, x + w, y + h};
}

bool SDLGLWindow::getMousePosition(int32_t& x, int32_t& y)
{
    // Global, so that the answer does not depend on the window having the focus.
    int globalX = 0, globalY = 0, left = 0, top = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    SDL_GetWindowPosition(m_window, &left, &top);
    // Mouse at global (300, 200) with the window at (100, 50) gives (200, 150); the result can be
    // negative or beyond the window, and the call never fails.
    x = globalX - left;
    y = globalY - top;
    return true;
}

bool SDLGLWindow::getScreenMode(ScreenMode& mode)
{
    const int display = std::max(SDL_GetWindowDisplayIndex(m_window), 0);
    SDL_DisplayMode current;
    if (SDL_GetDesktopDisplayMode(display, &current) != 0)
        return false;
    mode.width = current.w;
    mode.height = current.h;
    // Bytes per row from the desktop format, at least one byte per pixel: 1920 wide at 4 bytes
    // gives 7680.
    mode.pitch = current.w * std::max<int32_t>(SDL_BYTESPERPIXEL(current.format), 1);
    mode.refreshRate = current.refresh_rate;
    return true;
}

bool SDLGLWindow::setFullScreen(bool on)
{
    if (isLost())
        return false;
    // FULLSCREEN_DESKTOP keeps the desktop's video mode and stretches the window over the display
    // instead of switching modes.
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "SDL full screen: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

bool SDLGLWindow::isFullScreen() const
{
    // SDL's desktop full-screen flag includes this bit, so both kinds of full screen count.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SDLGLWindow::canUseGL(bool /*fullScreen*/)
{
    // The window was made for GL, so the library is loaded when it exists.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_OPENGL) != 0;
}

bool SDLGLWindow::attachGL(const GLWindowSetup& setup)
{
    // A second attach keeps the existing context and ignores the new setup.
    if (m_context)
        return true;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, setup.doubleBuffered ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, setup.majorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, setup.minorVersion);
    SDL_GLContext context = SDL_GL_CreateContext(m_window);
    if (!context) {
        ReportSetupError("Could not create context");
        ReportSetupError(SDL_GetError());
        return false;
    }
    if (SDL_GL_MakeCurrent(m_window, context) != 0) {
        ReportSetupError(SDL_GetError());
        SDL_GL_DeleteContext(context);
        return false;
    }
    // Stored before the checks so that detachGL can make the context uncurrent and delete it when
    // a check fails.
    m_context = context;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    // Versions compare as major * 10 + minor: "2.1 Mesa" reads as 21 and passes a 2.1 request,
    // "1.4" reads as 14 and fails it.
    if (!version || std::sscanf(version, "%d.%d", &major, &minor) != 2 ||
        major * 10 + minor < setup.majorVersion * 10 + setup.minorVersion) {
        ReportSetupError("OpenGL not installed");
        detachGL();
        return false;
    }
    // rendererName reads GL_RENDERER from the context just made current.
    if (setup.acceleratedRequired && RendererIsSoftware(rendererName())) {
        ReportSetupError("Renderer check failed");
        detachGL();
        return false;
    }
    // Presents must not wait for a display refresh: the frame loop paces itself.
    SDL_GL_SetSwapInterval(0);
    return true;
}

void SDLGLWindow::detachGL()
{
    if (!m_context)
        return;
    // Waits for all queued drawing before the context is released.
    glFinish();
    SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    m_context = nullptr;
}

void* SDLGLWindow::getProcAddress(const char* name)
{
    return SDL_GL_GetProcAddress(name);
}

std::string SDLGLWindow::rendererName()
{
    // GL queries need a current context, so without one the name is empty.
    if (!m_context)
        return std::string();
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

void SDLGLWindow::getDrawableSize(int32_t& width, int32_t& height)
{
    int w = 0, h = 0;
    // In pixels, which on a high-DPI display exceed the window's size in units.
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    width = w;
    height = h;
}

void SDLGLWindow::swapBuffers()
{
    if (!m_context)
        return;
    // The back buffer is read before the swap, as its contents are not defined afterwards.
    if (m_capture) {
        int32_t w = 0, h = 0;
        getDrawableSize(w, h);
        // One word per pixel: 640 x 480 takes 307200 words.
        std::vector<uint32_t> rows(static_cast<size_t>(w) * h);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, rows.data());
        m_captured.resize(rows.size());
        // GL returns the bottom row first; the copy flips it, so with h = 480 captured row 0 comes
        // from read row 479.
        for (int32_t y = 0; y < h; ++y)
            std::memcpy(&m_captured[static_cast<size_t>(y) * w], &rows[static_cast<size_t>(h - 1 - y) * w],
                        static_cast<size_t>(w) * 4);
        m_capturedWidth = w;
        m_capturedHeight = h;
    }
    SDL_GL_SwapWindow(m_window);
}

bool SDLGLWindow::onHeadlessDriver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    // Names of SDL's two video drivers that show nothing on a display.
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool SDLGLWindow::driverChosen()
{
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // Unset and empty both count as no choice.
    return chosen && *chosen;
}

bool SDLGLWindow::isLost() const
{
    return X11ErrorTrap::windowLost();
}

uint32_t SDLGLWindow::windowId() const
{
    return SDL_GetWindowID(m_window);
}

void SDLGLWindow::mapToPicture(int32_t& x, int32_t& y, int32_t pictureWidth, int32_t pictureHeight) const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    // Uses the window size in units, the same units SDL's mouse events carry.
    WindowToPicture(w, h, pictureWidth, pictureHeight, x, y);
}
