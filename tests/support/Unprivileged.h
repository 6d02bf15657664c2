#pragma once
// A part of a test run as a user without privileges, so that what file
// permissions forbid stays forbidden when the tests run as root (as CI
// runs them): root as "nobody", anyone else as themself.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct UnprivilegedUser {
    uid_t uid = 0;
    gid_t gid = 0;
};

// The user the unprivileged parts run as; false when root finds no "nobody".
bool FindUnprivilegedUser(UnprivilegedUser& user);

// Hands the file or folder, and all below it, to that user (for root; for
// anyone else they are theirs already). Its folders become enterable by it.
void GiveToUnprivileged(const std::filesystem::path& path);

// Runs the body in a forked child as that user and waits for it: 0 when
// every check of the body passed, 1 when one failed, -1 when the child
// could not drop its privileges, crashed, or ran past `seconds` (killed).
int RunUnprivileged(const std::function<void()>& body, int seconds);

// The arguments that start the program args[0] as that user.
std::vector<std::string> AsUnprivileged(const std::vector<std::string>& args);

// A copy of the program at `from` in the folder, which that user can run
// wherever the build lies (a clone in a private home folder, say).
std::filesystem::path CopyProgramFor(const std::filesystem::path& from, const std::filesystem::path& folder);
