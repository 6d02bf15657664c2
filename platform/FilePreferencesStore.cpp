#include "platform/FilePreferencesStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace
{

// File names stay well below the usual 255-byte limit.
constexpr size_t kChunk = 200;

std::string encodeKey(const std::string& key)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(key.size() * 3);
    for (unsigned char c : key) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool writeAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void syncFolder(const fs::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FilePreferencesStore::FilePreferencesStore(fs::path folder) : m_folder(std::move(folder)) {}

fs::path FilePreferencesStore::defaultFolder()
{
    if (const char* dir = std::getenv("RUNEPLAY_PREFS_DIR"); dir && *dir)
        return fs::path(dir);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "runeplay" / "preferences";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "runeplay" / "preferences";
    return fs::path("runeplay-preferences");
}

fs::path FilePreferencesStore::pathForKey(const std::string& key) const
{
    // '.' is always encoded, so the ".d" and ".pref" suffixes never clash with
    // an encoded name and no component can be "." or "..".
    std::string encoded = encodeKey(key);
    fs::path path = m_folder;
    while (encoded.size() > kChunk) {
        path /= encoded.substr(0, kChunk) + ".d";
        encoded.erase(0, kChunk);
    }
    return path / (encoded + ".pref");
}

std::optional<std::string> FilePreferencesStore::read(const std::string& key)
{
    std::ifstream in(pathForKey(key), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string value((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return value;
}

bool FilePreferencesStore::fail(const std::string& what, const fs::path& where, int error)
{
    m_lastFailure = what + " " + where.string() + ": " + std::strerror(error);
    return false;
}

bool FilePreferencesStore::write(const std::string& key, const std::string& value)
{
    fs::path target = pathForKey(key);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec)
        return fail("could not create the folder", target.parent_path(), ec.value());

    std::string tmpName = target.string() + ".tmp.XXXXXX";
    int fd = ::mkstemp(tmpName.data());
    if (fd < 0)
        return fail("could not write in the folder", target.parent_path(), errno);
    bool ok = writeAll(fd, value) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(tmpName.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tmpName.c_str());
        return fail("could not write", target, error);
    }
    syncFolder(target.parent_path());
    m_lastFailure.clear();
    return true;
}

bool FilePreferencesStore::remove(const std::string& key)
{
    std::error_code ec;
    return fs::remove(pathForKey(key), ec);
}
