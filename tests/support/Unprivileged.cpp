/*
 * Picks an unprivileged user (the caller itself when not root, else "nobody") and uses it to hand
 * files over, to run a test body in a forked child, or to wrap a command line in setpriv.
 */
#include "tests/support/Unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"

namespace fs = std::filesystem;

bool FindUnprivilegedUser(UnprivilegedUser& user)
{
    // A non-root caller already lacks privileges, so its own effective ids are used.
    if (geteuid() != 0) {
        user = {geteuid(), getegid()};
        return true;
    }
    const passwd* nobody = getpwnam("nobody");
    if (!nobody)
        return false;
    user = {nobody->pw_uid, nobody->pw_gid};
    return true;
}

void GiveToUnprivileged(const fs::path& path)
{
    UnprivilegedUser user;
    // Only root can change owners; anyone else owns the files already.
    if (geteuid() != 0 || !FindUnprivilegedUser(user))
        return;
    auto give = [&](const fs::path& one) {
        // lchown changes a symbolic link itself, not its target.
        if (::lchown(one.c_str(), user.uid, user.gid) != 0)
            ADD_FAILURE() << "could not hand " << one << " over";
    };
    give(path);
    std::error_code ec;
    // symlink_status keeps a link to a folder from being descended.
    if (fs::is_directory(fs::symlink_status(path, ec)))
        for (const auto& entry : fs::recursive_directory_iterator(path, ec))
            give(entry.path());
}

int RunUnprivileged(const std::function<void()>& body, int seconds)
{
    UnprivilegedUser user;
    if (!FindUnprivilegedUser(user))
        return -1;
    // Flushing first keeps buffered output from being written by both parent and child.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // Groups and gid are dropped before uid, since after setuid they can no longer be changed;
        // the last check catches a drop that left root. Exit code 100 becomes -1.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0 || geteuid() == 0))
            _exit(100);
        body();
        std::fflush(nullptr);
        // _exit skips the exit handlers and static destructors the child shares with the parent;
        // the code carries the child's test result.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    const int code = FinishChild(child, seconds);
    // Every other code, 100 included, is reported as -1.
    return code == 0 || code == 1 ? code : -1;
}

std::vector<std::string> AsUnprivileged(const std::vector<std::string>& args)
{
    UnprivilegedUser user;
    if (geteuid() != 0 || !FindUnprivilegedUser(user))
        return args;
    std::vector<std::string> out{"/usr/bin/setpriv", "--reuid=" + std::to_string(user.uid),
                                 "--regid=" + std::to_string(user.gid), "--clear-groups", "--"};
    out.insert(out.end(), args.begin(), args.end());
    return out;
}

fs::path CopyProgramFor(const fs::path& from, const fs::path& folder)
{
    const fs::path to = folder / from.filename();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    // Mode 0755, so the other user can read and run the copy.
    fs::permissions(to, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
    return to;
}
