// Launch: the game started with its data until its first loading frame is on
// the screen, next to a bare SDL2 + GL program until its first (cleared)
// frame is, both started the same way in the same run on a real X server
// (Xvfb) that is watched for the first picture. Goals: the game's first
// loading frame under 300 ms ("goal_ms") and within 1.5 times the bare
// program. Both are also timed to their end ("to_end_ms"),
// which for the game includes more loading frames, saving its settings and
// closing the sound device.

#include <fcntl.h>
#include <signal.h>

#include <SDL.h>
#include <SDL_opengl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchMain.h"

extern char** environ;

namespace
{

namespace fs = std::filesystem;

std::string g_self;

// The bare program: window, context, one cleared frame shown, gone.
int BareFirstFrame()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    // The window is on the screen before its first frame, as the game's is.
    SDL_PumpEvents();
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context)
        return 1;
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    // Left on the screen a moment, as a game's first frame is, so that the
    // watcher sees it.
    SDL_Delay(50);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// A bare X server for the run, its root window black, watched through a
// connection of its own.
class Screen
{
  public:
    Screen()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args{"Xvfb",        "-displayfd", "3",   "-screen", "0",
                                      "1024x768x24", "-nolisten",  "tcp", "-br"};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&m_server, "Xvfb", &actions, nullptr, argv.data(), environ) != 0)
            m_server = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (m_server > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty()) {
            name = ":" + number;
            m_display = XOpenDisplay(name.c_str());
        }
    }
    ~Screen()
    {
        if (m_display)
            XCloseDisplay(m_display);
        if (m_server > 0) {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
    }
    bool ok() const { return m_display != nullptr; }

    // True once a pixel near the top left corner of a centred 640 x 480
    // window (where the game's loading screen has its patterned background)
    // is no longer black. One pixel: the probe must be quick.
    bool showsAPicture()
    {
        XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), 192 + 8, 144 + 8, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return false;
        const bool shown = (XGetPixel(image, 0, 0) & 0xFFFFFF) != 0;
        XDestroyImage(image);
        return shown;
    }

    std::string name;

  private:
    pid_t m_server = -1;
    Display* m_display = nullptr;
};

struct Timing {
    double firstPicture = -1;
    double end = -1;
};

// Seconds from starting the program to the first picture on the screen and
// to its end; negative when it could not run or failed.
Timing TimeRun(Screen& screen, std::vector<std::string> args, const std::vector<std::string>& extraEnv)
{
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env(extraEnv);
    env.push_back("DISPLAY=" + screen.name);
    env.push_back("SDL_VIDEODRIVER=x11");
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Timing timing;
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return timing;
    int status = 0;
    bool ended = false;
    while (!ended) {
        if (timing.firstPicture < 0 && screen.showsAPicture())
            timing.firstPicture = since();
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended)
            usleep(200);
    }
    timing.end = since();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        timing = Timing{};
    return timing;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args, const std::vector<std::string>& env,
             double goalMs = 0)
{
    static Screen screen;
    if (!screen.ok()) {
        state.SkipWithError("no Xvfb to show the windows on");
        return;
    }
    double toEnd = 0;
    for (auto _ : state) {
        const Timing timing = TimeRun(screen, args, env);
        if (timing.firstPicture < 0) {
            state.SkipWithError("the program did not run or showed nothing");
            return;
        }
        state.SetIterationTime(timing.firstPicture);
        toEnd += timing.end;
    }
    state.counters["to_end_ms"] = 1000.0 * toEnd / static_cast<double>(state.iterations());
    if (goalMs > 0)
        state.counters["goal_ms"] = goalMs;
}

void BM_BareSdlGlFirstFrame(benchmark::State& state)
{
    Measure(state, {g_self, "--bare-first-frame"}, {});
}

void BM_GameFirstLoadingFrame(benchmark::State& state)
{
    const fs::path data = fs::path(KZ_SOURCE_DIR) / "data";
    if (!fs::exists(data / "res/common")) {
        state.SkipWithError("the game's data is not built (the data target)");
        return;
    }
    // No saved settings: every run places its window in the middle.
    const fs::path prefs = fs::temp_directory_path() / "runeplay-bench-launch";
    fs::remove_all(prefs);
    // Loading frames go on after the first, so that it stays to be seen.
    Measure(state, {RUNEPLAY_EXE, "--data", data.string(), "--frames", "20"},
            {"SDL_AUDIODRIVER=dummy", "RUNEPLAY_PREFS_DIR=" + prefs.string()}, 300.0);
    fs::remove_all(prefs);
}

} // namespace

BENCHMARK(BM_BareSdlGlFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GameFirstLoadingFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--bare-first-frame") == 0)
        return BareFirstFrame();
    g_self = fs::canonical("/proc/self/exe").string();
    return RunInterleavedBenchmarks(argc, argv);
}
