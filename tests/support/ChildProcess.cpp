/*
 * Starts the real programs for the run tests and copies the shipped game data for them. SpawnChild
 * builds its own argv and environment arrays and hands them to posix_spawn with stdout and stderr
 * redirected to one file. FinishChild then polls for the exit, and kills and reaps the child once
 * the time limit runs out.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

pid_t SpawnChild(const std::vector<std::string>& args, const std::vector<std::string>& set,
                 const std::vector<std::string>& dropped, const std::filesystem::path& output)
{
    if (args.empty())
        return -1;
    // Copies are made so that data() gives writable char pointers that stay valid until the spawn.
    std::vector<std::string> argStore = args;
    std::vector<char*> argv;
    for (std::string& arg : argStore)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    // Entries in `set` come first and are never filtered. The dropped prefixes apply only to the
    // inherited environment.
    std::vector<std::string> env = set;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool keep = true;
        for (const std::string& prefix : dropped)
            keep = keep && entry.rfind(prefix, 0) != 0;
        if (keep)
            env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Order matters: fd 1 is opened on the file first, then duplicated onto fd 2 so that errors
    // land in the same file.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    // argv[0] is used as the path directly, with no PATH search.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

int FinishChild(pid_t pid, int seconds)
{
    if (pid < 0)
        return -1;
    int status = 0;
    // Polls every 10 ms, seconds times 100 times. For example, 5 seconds gives 500 polls.
    for (int waited = 0; waited < seconds * 100; ++waited) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0)
            return -1;
        usleep(10'000);
    }
    // Reaping after the kill keeps the child from lingering as a zombie.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

bool CopyBuiltGameData(const std::filesystem::path& to)
{
    const char* source = std::getenv("KZ_SOURCE_DIR");
    if (!source) {
        ADD_FAILURE() << "KZ_SOURCE_DIR is not set";
        return false;
    }
    const std::filesystem::path shipped = std::filesystem::path(source) / "data";
    // When the data has not been built, this returns false without failing the test.
    if (!std::filesystem::exists(shipped / "res/common/screens/logos/KZLogo.kad"))
        return false;
    std::filesystem::copy(shipped, to, std::filesystem::copy_options::recursive);
    std::filesystem::remove(to / "error.log");
    return true;
}
