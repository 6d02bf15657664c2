#pragma once
// Starting the real programs from the run tests.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// Starts the program args[0] with the arguments as a child process. Its
// environment is `set` on top of this process's own, less the variables
// that start with one of `dropped` (name and "=", or a name prefix); its
// output and errors go to the file `output`. The child's process id, or -1.
pid_t SpawnChild(const std::vector<std::string>& args, const std::vector<std::string>& set,
                 const std::vector<std::string>& dropped, const std::filesystem::path& output);

// Waits for the child to end: its exit code, or -1 after a crash or when it
// ran past `seconds` (then it is killed).
int FinishChild(pid_t pid, int seconds);

// Copies the source tree's built game data (the data target) to `to`,
// without an earlier run's error log. False when there is none to copy; a
// missing KZ_SOURCE_DIR also fails the test.
bool CopyBuiltGameData(const std::filesystem::path& to);
