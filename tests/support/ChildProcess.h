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
