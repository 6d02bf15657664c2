/*
 * Locates the resource folder by searching, on every call, a chosen folder, an environment
 * variable, folders around the executable and finally the current folder; get() and origin() each
 * repeat that whole search. The command-line helpers either report the "--data" folder or install
 * it as the chosen one, which wins over the rest until reset().
 */
#include "platform/ResourceFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace
{

std::string g_folder;

std::string withSlash(const fs::path& p)
{
    std::string s = p.string();
    if (s.empty() || s.back() != '/')
        s += '/';
    return s;
}

std::string absoluteFolder(const fs::path& p)
{
    std::error_code ec;
    // An error from either call falls back to the path as given, still ending in '/'.
    fs::path abs = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return withSlash(ec ? p : abs);
}

fs::path exeDir()
{
    std::error_code ec;
    // When the executable's link under /proc cannot be read, the current folder stands in for the
    // executable's folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return fs::current_path(ec);
    return exe.parent_path();
}

} // namespace

std::string ResourceFolder::executableFolder()
{
    return withSlash(exeDir());
}

namespace
{

struct Found {
    std::string folder;
    ResourceFolder::Origin origin;
};

Found find()
{
    if (!g_folder.empty())
        return {g_folder, ResourceFolder::Origin::Chosen};
    std::error_code ec;
    if (const char* env = std::getenv("RUNEPLAY_DATA"); env && *env)
        return {absoluteFolder(env), ResourceFolder::Origin::Environment};
    fs::path base = exeDir();
    // Tries base and then up to three parents, four folders in all, stopping early at the root,
    // whose parent is itself.
    for (int up = 0; up <= 3; ++up) {
        fs::path candidate = base / "data";
        if (fs::is_directory(candidate, ec))
            return {absoluteFolder(candidate), ResourceFolder::Origin::BesideProgram};
        if (base.parent_path() == base)
            break;
        base = base.parent_path();
    }
    return {absoluteFolder(fs::current_path(ec) / "data"), ResourceFolder::Origin::CurrentFolder};
}

} // namespace

std::string ResourceFolder::get()
{
    return find().folder;
}

ResourceFolder::Origin ResourceFolder::origin()
{
    return find().origin;
}

std::string ResourceFolder::argumentFolder(int argc, char** argv)
{
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Later options win: "--data a --data b" gives b's absolute path.
        if (arg == "--data")
            folder = i + 1 < argc ? absoluteFolder(argv[++i]) : "-";
        else if (arg.rfind("--data=", 0) == 0)
            folder = arg.size() > 7 ? absoluteFolder(std::string(arg.substr(7))) : "-";
    }
    return folder;
}

void ResourceFolder::set(const std::string& folder)
{
    g_folder = absoluteFolder(folder);
}

void ResourceFolder::reset()
{
    g_folder.clear();
}

bool ResourceFolder::setFromArguments(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string folder;
        if (arg == "--data" && i + 1 < argc)
            folder = argv[++i];
        else if (arg.rfind("--data=", 0) == 0)
            folder = std::string(arg.substr(7));
        else
            continue;
        std::error_code ec;
        // Stops at the first option naming no folder, keeping any folder an earlier option set;
        // "--data=" with nothing after it fails here, while a trailing "--data" without a folder
        // is skipped.
        if (!fs::is_directory(folder, ec))
            return false;
        set(folder);
    }
    return true;
}
