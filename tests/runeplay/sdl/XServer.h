// A virtual X display for the tests that show the game in a real window.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

// A real X server for one test (Xvfb), with a window manager when one is
// installed: closing and destroying the game window as a desktop does.
class XServer
{
  public:
    // Starts Xvfb with -displayfd 3, so the server picks a free display number itself and writes
    // it to descriptor 3, which is the pipe's write end. On any failure m_display stays null and
    // ok() is false. A server that did start keeps its pid in m_server, so the destructor still
    // ends it.
    XServer()
    {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's descriptor 3 becomes the pipe's write end, where -displayfd 3 writes the
        // number. Stderr is discarded so the server's messages stay out of the test output.
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args{"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        // posix_spawnp looks Xvfb up on PATH and passes the test's own environment unchanged.
        const bool started = posix_spawnp(&m_server, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the write end is closed here. If Xvfb exits without writing, the
        // read below then sees end of file instead of blocking forever.
        close(pipeFds[1]);
        if (!started) {
            m_server = -1;
            close(pipeFds[0]);
            return;
        }
        std::string number;
        char c = 0;
        // Reads up to the first newline; for example "99\n" gives the display name ":99".
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeFds[0]);
        // An empty number leaves m_name empty and no display opened, so ok() reports false.
        if (number.empty())
            return;
        m_name = ":" + number;
        m_display = XOpenDisplay(m_name.c_str());
        if (m_display)
            IgnoreVanishedWindows();
        startWindowManager();
    }
    // Closes the client connection first, then sends SIGTERM to and reaps the window manager
    // before the server it runs on. A pid of -1 marks a process that never started.
    ~XServer()
    {
        if (m_display)
            XCloseDisplay(m_display);
        for (pid_t pid : {m_manager, m_server})
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
    }

    bool ok() const { return m_display != nullptr; }
    bool hasWindowManager() const { return m_manager > 0; }
    const std::string& name() const { return m_name; }
    Display* display() const { return m_display; }

    // The top-level window of that process named so, waiting up to 30 s.
    Window findWindow(pid_t pid, const std::string& title)
    {
        // 300 tries 100 ms apart make the 30 s; the whole window tree is searched again on each
        // try.
        for (int i = 0; i < 300; ++i) {
            if (const Window found = search(DefaultRootWindow(m_display), pid, title))
                return found;
            usleep(100'000);
        }
        return 0;
    }

    // Brings the window to the front with the keyboard focus, as a click does.
    void activate(Window window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // from a pager: always obeyed
        event.xclient.data.l[1] = CurrentTime;
        // Sent to the root window with the substructure masks, the way EWMH client messages reach
        // a window manager; without a manager nothing acts on it.
        XSendEvent(m_display, DefaultRootWindow(m_display), False, SubstructureNotifyMask | SubstructureRedirectMask,
                   &event);
        XFlush(m_display);
    }

    // What a window manager sends when the player closes the window.
    void askToClose(Window window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        // The protocol's first data word carries the WM_DELETE_WINDOW atom; the event goes
        // straight to the game's window, so no event mask is needed.
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XFlush(m_display);
    }

    // What another program (xdotool windowclose) does.
    void destroy(Window window)
    {
        XDestroyWindow(m_display, window);
        // XSync waits until the server has handled the destroy before returning.
        XSync(m_display, False);
    }

  private:
    // The search walks windows that the game and the window manager may
    // destroy meanwhile; Xlib's default handler would end the test program on
    // the BadWindow that follows. Other errors go to the handler before.
    static void IgnoreVanishedWindows()
    {
        // The handler is process-wide, so it is installed only once even when several XServer
        // objects exist. The statics let the non-capturing lambda, which converts to a plain
        // function pointer, reach the handler it replaced.
        static XErrorHandler before = nullptr;
        static bool set = false;
        if (set)
            return;
        set = true;
        before = XSetErrorHandler([](Display* display, XErrorEvent* error) -> int {
            if (error->error_code == BadWindow)
                return 0;
            return before ? before(display, error) : 0;
        });
    }

    void startWindowManager()
    {
        // The window manager gets the new display in DISPLAY and every other variable of the
        // test's environment unchanged.
        std::vector<std::string> env{"DISPLAY=" + m_name};
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("DISPLAY=", 0) != 0)
                env.push_back(*e);
        std::vector<char*> envp;
        for (std::string& entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // A writable array, because posix_spawnp takes argv as non-const char*.
        char name[] = "openbox";
        char* argv[] = {name, nullptr};
        if (posix_spawnp(&m_manager, "openbox", &actions, nullptr, argv, envp.data()) != 0)
            m_manager = -1;
        posix_spawn_file_actions_destroy(&actions);
        if (m_manager <= 0)
            return;
        // Managing once it names itself on the root window.
        const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
        // Polls up to 100 times 50 ms, so at most 5 s, for the root window's
        // _NET_SUPPORTING_WM_CHECK property holding a window. After that the constructor goes on
        // with the manager counted as running.
        for (int i = 0; i < 100; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* value = nullptr;
            if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), check, 0, 1, False, XA_WINDOW, &type,
                                   &format, &count, &after, &value) == Success &&
                value) {
                XFree(value);
                if (count > 0)
                    return;
            }
            usleep(50'000);
        }
    }

    // Depth first: a child matches when its WM_NAME equals the title and its _NET_WM_PID equals
    // pid. Otherwise its own subtree is searched before the next sibling. Returns 0 when nothing
    // matches.
    Window search(Window parent, pid_t pid, const std::string& title)
    {
        Window root = 0, up = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, parent, &root, &up, &children, &count))
            return 0;
        Window found = 0;
        const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
        for (unsigned int i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(m_display, children[i], &name) && name) {
                Atom type = 0;
                int format = 0;
                unsigned long n = 0, after = 0;
                unsigned char* value = nullptr;
                if (title == name &&
                    XGetWindowProperty(m_display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n,
                                       &after, &value) == Success &&
                    value && n == 1 && static_cast<pid_t>(*reinterpret_cast<long*>(value)) == pid)
                    found = children[i];
                if (value)
                    XFree(value);
                XFree(name);
            }
            // Also reached for children without a name, since the titled window may sit below an
            // unnamed frame.
            if (!found)
                found = search(children[i], pid, title);
        }
        if (children)
            XFree(children);
        return found;
    }

    pid_t m_server = -1;
    pid_t m_manager = -1;
    std::string m_name;
    Display* m_display = nullptr;
};
