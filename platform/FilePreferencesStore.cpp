#include "platform/FilePreferencesStore.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace
{

// File names stay well below the usual 255-byte limit.
constexpr size_t kChunk = 200;

// ";save-check 1 length=<decimal> crc32=<8 lower-case hex digits>\n"
const std::string kCheckStart = ";save-check 1 length=";
const std::string kCheckCrc = " crc32=";
constexpr size_t kLengthDigitsMax = 10;

const std::string kValueSuffix = ".pref";
const std::string kFolderSuffix = ".d";
const std::string kTemporaryMark = ".tmp.";
// mkstemp fills in six letters or digits.
constexpr size_t kTemporaryLetters = 6;
// The start-up's trial write is named as a cut-short write of a key no save
// uses, so that one left by a crash is cleared away like those.
const std::string kProbeName = "write-check";
// A lock file kept aside takes the first free one of this many names.
constexpr int kAsideNamesMax = 100;

constexpr std::array<uint32_t, 256> makeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

uint32_t crc32(const std::string& data)
{
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : data)
        c = kCrcTable[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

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

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The key of an encoded name; false for a name no key encodes to.
bool decodeKey(const std::string& encoded, std::string& key)
{
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            key += encoded[i];
            continue;
        }
        if (i + 2 >= encoded.size() || hexValue(encoded[i + 1]) < 0 || hexValue(encoded[i + 2]) < 0)
            return false;
        key += static_cast<char>(hexValue(encoded[i + 1]) * 16 + hexValue(encoded[i + 2]));
        i += 2;
    }
    return true;
}

bool isEncodedByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '%';
}

bool isLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A folder of a long key: one whole chunk of an encoded key and ".d".
bool isChunkFolderName(const std::string& name)
{
    return name.size() == kChunk + kFolderSuffix.size() && name.ends_with(kFolderSuffix) &&
           std::all_of(name.begin(), name.begin() + kChunk, isEncodedByte);
}

// "<encoded>.pref.tmp.XXXXXX", as write() names its temporary files.
bool isTemporaryName(const std::string& name)
{
    const std::string mark = kValueSuffix + kTemporaryMark;
    const size_t at = name.find(mark);
    if (at == 0 || at == std::string::npos || name.size() != at + mark.size() + kTemporaryLetters)
        return false;
    return std::all_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(at), isEncodedByte) &&
           std::all_of(name.end() - kTemporaryLetters, name.end(), isLetterOrDigit);
}

// The whole file: 0, or the error that stopped the read.
int readAll(const fs::path& path, std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    bytes.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return error;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return 0;
}

// Errors by which a file system says it does not do a thing at all.
bool isRefusal(int error)
{
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP || error == EPERM;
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

// Whether the file starts with a check line: a change of any one byte in
// it, a newline among them, still leaves it recognised, so it can never pass
// as an old file. Its fixed start is compared byte by byte; a change after
// it leaves the start and "crc32=" as they were.
bool looksLikeCheckLine(const std::string& bytes)
{
    const size_t compared = std::min(bytes.size(), kCheckStart.size());
    size_t differing = 0;
    for (size_t i = 0; i < compared; ++i)
        differing += bytes[i] != kCheckStart[i] ? 1 : 0;
    if (differing <= (bytes.size() < kCheckStart.size() ? 0u : 1u))
        return true;
    const std::string first = bytes.substr(0, bytes.find('\n'));
    return first.find("save-check") != std::string::npos || first.find("crc32=") != std::string::npos;
}

// " (<the error's text>)", said after what failed.
std::string why(int error)
{
    return std::string(" (") + std::strerror(error) + ")";
}

std::string byteCount(size_t count)
{
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

} // namespace

FilePreferencesStore::FilePreferencesStore(fs::path folder) : m_folder(std::move(folder)) {}

FilePreferencesStore::~FilePreferencesStore()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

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
        path /= encoded.substr(0, kChunk) + kFolderSuffix;
        encoded.erase(0, kChunk);
    }
    return path / (encoded + kValueSuffix);
}

std::string FilePreferencesStore::encodeFile(const std::string& value)
{
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(crc32(value)));
    return kCheckStart + std::to_string(value.size()) + kCheckCrc + crc + "\n" + value;
}

PreferencesStore::Entry FilePreferencesStore::decodeFile(const std::string& bytes, const std::string& where)
{
    Entry entry;
    auto damaged = [&](const std::string& why, std::string salvage) {
        entry.state = Entry::State::Damaged;
        entry.problem = where + " " + why;
        entry.text = std::move(salvage);
        return entry;
    };
    // Every write puts its check line first, so no whole file is empty.
    if (bytes.empty())
        return damaged("is empty", {});
    if (!looksLikeCheckLine(bytes)) {
        entry.state = Entry::State::Unchecked;
        entry.text = bytes;
        return entry;
    }
    const size_t lineEnd = bytes.find('\n');
    std::string rest = lineEnd == std::string::npos ? std::string() : bytes.substr(lineEnd + 1);
    const std::string line = bytes.substr(0, lineEnd);
    size_t pos = kCheckStart.size();
    size_t digits = 0;
    while (pos + digits < line.size() && line[pos + digits] >= '0' && line[pos + digits] <= '9')
        ++digits;
    const size_t crcAt = pos + digits + kCheckCrc.size();
    bool valid = lineEnd != std::string::npos && line.compare(0, kCheckStart.size(), kCheckStart) == 0 && digits > 0 &&
                 digits <= kLengthDigitsMax && line.compare(pos + digits, kCheckCrc.size(), kCheckCrc) == 0 &&
                 line.size() == crcAt + 8;
    uint32_t crc = 0;
    for (size_t i = crcAt; valid && i < line.size(); ++i) {
        const char c = line[i];
        // Lower-case digits only, as the check line is written.
        const int v = (c >= 'A' && c <= 'F') ? -1 : hexValue(c);
        valid = v >= 0;
        crc = crc * 16 + static_cast<uint32_t>(v);
    }
    if (!valid)
        return damaged("has a damaged check line", std::move(rest));
    const unsigned long long length = std::strtoull(line.substr(pos, digits).c_str(), nullptr, 10);
    if (length != rest.size()) {
        // Said before the bytes are handed on.
        const std::string why = "holds " + byteCount(rest.size()) + " where " + std::to_string(length) +
                                (length == 1 ? " was written" : " were written");
        return damaged(why, std::move(rest));
    }
    if (crc32(rest) != crc)
        return damaged("fails its check: its bytes changed after they were written", std::move(rest));
    entry.state = Entry::State::Whole;
    entry.text = std::move(rest);
    return entry;
}

PreferencesStore::Entry FilePreferencesStore::inspect(const std::string& key)
{
    const fs::path path = pathForKey(key);
    Entry entry;
    auto damaged = [&](const std::string& why) {
        entry.state = Entry::State::Damaged;
        entry.problem = path.string() + " " + why;
        return entry;
    };
    struct stat info {
    };
    if (::stat(path.c_str(), &info) != 0) {
        // A file in place of a folder on the way holds no value either.
        if (errno == ENOENT || errno == ENOTDIR)
            return entry;
        return damaged(std::string("cannot be read: ") + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode))
        return damaged("is not a file");
    std::string bytes;
    if (const int error = readAll(path, bytes))
        return damaged(std::string("could not be read: ") + std::strerror(error));
    return decodeFile(bytes, path.string());
}

std::optional<std::string> FilePreferencesStore::read(const std::string& key)
{
    Entry entry = inspect(key);
    if (entry.state == Entry::State::Whole || entry.state == Entry::State::Unchecked)
        return std::move(entry.text);
    return std::nullopt;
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

    std::string tmpName = target.string() + kTemporaryMark + "XXXXXX";
    int fd = ::mkstemp(tmpName.data());
    if (fd < 0)
        return fail("could not write in the folder", target.parent_path(), errno);
    int error = writeFlushClose(fd, encodeFile(value));
    if (error == 0) {
        step(Step::Rename);
        if (::rename(tmpName.c_str(), target.c_str()) != 0)
            error = errno;
    }
    if (error != 0) {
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

int FilePreferencesStore::writeFlushClose(int fd, const std::string& bytes)
{
    bool ok = writeAll(fd, bytes);
    if (ok) {
        step(Step::Sync);
        ok = ::fsync(fd) == 0;
    }
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

void FilePreferencesStore::syncFolder(const fs::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        step(Step::Sync);
        ::fsync(fd);
        ::close(fd);
    }
}

bool FilePreferencesStore::keepCopy(const std::string& from, const std::string& to)
{
    const fs::path source = pathForKey(from);
    const fs::path target = pathForKey(to);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec)
        return fail("could not create the folder", target.parent_path(), ec.value());
    struct stat info {
    };
    int error = ::lstat(source.c_str(), &info) == 0 ? 0 : errno;
    if (error == 0 && S_ISDIR(info.st_mode)) {
        // A folder holds no value, and no write could replace it.
        error = moveWithoutReplacing(source, target);
        if (error == 0 && source.parent_path() != target.parent_path())
            syncFolder(source.parent_path());
    } else if (error == 0) {
        // A second name for the same file, or else a copy: the original
        // stays until a write replaces it.
        error = linkWithoutReplacing(source, target);
        if (isRefusal(error) && S_ISREG(info.st_mode))
            error = copyWithoutReplacing(source, target);
    }
    if (error != 0)
        return fail("could not keep " + source.string() + " as", target, error);
    syncFolder(target.parent_path());
    m_lastFailure.clear();
    return true;
}

bool FilePreferencesStore::sameContents(const std::string& first, const std::string& second)
{
    const fs::path a = pathForKey(first);
    const fs::path b = pathForKey(second);
    struct stat infoA {
    }, infoB{};
    if (::lstat(a.c_str(), &infoA) != 0 || ::lstat(b.c_str(), &infoB) != 0 || !S_ISREG(infoA.st_mode) ||
        !S_ISREG(infoB.st_mode))
        return false;
    if (infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino)
        return true;
    std::string bytesA, bytesB;
    return infoA.st_size == infoB.st_size && readAll(a, bytesA) == 0 && readAll(b, bytesB) == 0 && bytesA == bytesB;
}

int FilePreferencesStore::moveWithoutReplacing(const fs::path& source, const fs::path& target)
{
    if (!m_refused.renameFlag) {
        step(Step::Rename);
        if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return 0;
        if (!isRefusal(errno))
            return errno;
    }
    // The file system does not take the flag (network file systems among
    // them): the same is done another way.
    struct stat info {
    };
    if (::lstat(source.c_str(), &info) != 0)
        return errno;
    if (S_ISDIR(info.st_mode)) {
        // A folder cannot be linked. A rename replaces at most an empty
        // folder, and only one made since this look.
        struct stat there {
        };
        if (::lstat(target.c_str(), &there) == 0)
            return EEXIST;
        if (errno != ENOENT)
            return errno;
        step(Step::Rename);
        return ::rename(source.c_str(), target.c_str()) == 0 ? 0 : errno;
    }
    int error = linkWithoutReplacing(source, target);
    if (isRefusal(error)) {
        if (!S_ISREG(info.st_mode))
            return ENOTSUP;
        error = copyWithoutReplacing(source, target);
    }
    if (error != 0)
        return error;
    if (::unlink(source.c_str()) == 0)
        return 0;
    error = errno;
    ::unlink(target.c_str());
    return error;
}

int FilePreferencesStore::linkWithoutReplacing(const fs::path& source, const fs::path& target)
{
    if (m_refused.link)
        return EPERM;
    // A link is never made over another name.
    step(Step::Link);
    if (::link(source.c_str(), target.c_str()) == 0)
        return 0;
    // Refused by the file system, or too many links: a copy may still do.
    return errno == EMLINK ? EPERM : errno;
}

int FilePreferencesStore::copyWithoutReplacing(const fs::path& source, const fs::path& target)
{
    std::string bytes;
    if (const int error = readAll(source, bytes))
        return error;
    const int fd = m_refused.copy ? -1 : ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return m_refused.copy ? EPERM : errno;
    int error = writeFlushClose(fd, bytes);
    // The copy counts only once it reads back as the original.
    std::string copied;
    if (error == 0 && (error = readAll(target, copied)) == 0 && copied != bytes)
        error = EIO;
    if (error == 0) {
        syncFolder(target.parent_path());
        return 0;
    }
    ::unlink(target.c_str());
    return error;
}

std::vector<std::string> FilePreferencesStore::keys()
{
    std::vector<std::string> out;
    // Each folder is walked with the encoded key its path spells so far: an
    // escape may be split between two folder names.
    std::vector<std::pair<fs::path, std::string>> folders{{m_folder, std::string()}};
    while (!folders.empty()) {
        auto [folder, prefix] = folders.back();
        folders.pop_back();
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code kind;
            if (name.ends_with(kValueSuffix)) {
                std::string key;
                if (decodeKey(prefix + name.substr(0, name.size() - kValueSuffix.size()), key))
                    out.push_back(key);
            } else if (name.ends_with(kFolderSuffix) && it->is_directory(kind)) {
                folders.emplace_back(it->path(), prefix + name.substr(0, name.size() - kFolderSuffix.size()));
            }
        }
    }
    return out;
}

FilePreferencesStore::Claim FilePreferencesStore::claimFolder()
{
    if (m_lockFd >= 0)
        return Claim::Taken;
    const std::string folder = "the save folder " + m_folder.string();
    std::error_code made;
    fs::create_directories(m_folder, made);
    struct stat info {
    };
    if (::stat(m_folder.c_str(), &info) != 0) {
        m_lastFailure = folder + " cannot be made" + why(made ? made.value() : errno);
        return Claim::Unusable;
    }
    if (!S_ISDIR(info.st_mode)) {
        m_lastFailure = folder + " is not a folder";
        return Claim::Unusable;
    }
    if (::access(m_folder.c_str(), R_OK | X_OK) != 0) {
        m_lastFailure = folder + " cannot be entered" + why(errno);
        return Claim::Unusable;
    }
    std::string lockProblem;
    const int locked = takeLock(lockProblem);
    if (locked == LOCK_IN_USE)
        return Claim::InUse;
    if (const int error = probeWrite()) {
        // Nothing is written here: no other copy needs keeping out.
        if (m_lockFd >= 0)
            ::close(m_lockFd);
        m_lockFd = -1;
        m_lastFailure = "nothing can be written in " + folder + why(error);
        return Claim::ReadOnly;
    }
    if (locked != 0) {
        m_lastFailure = lockProblem;
        return Claim::Unlocked;
    }
    return Claim::Taken;
}

int FilePreferencesStore::takeLock(std::string& problem)
{
    const fs::path path = lockPath();
    const std::string lockFile = "the lock file " + path.string();
    struct stat checked {
    };
    if (::lstat(path.c_str(), &checked) == 0 && !S_ISREG(checked.st_mode)) {
        if (const int error = keepLockAside(checked)) {
            problem = lockFile + " is no file and cannot be moved aside" + why(error);
            return error;
        }
    }
    // Close-on-exec: a program started from the game must not hold the lock on.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        const int error = errno;
        problem = lockFile + " cannot be opened" + why(error);
        return error;
    }
    struct flock lock {
    };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // A lock of the open file itself, not of the process: no other close of
    // the file can drop it.
    const int result = m_refused.lock ? -1 : ::fcntl(fd, F_OFD_SETLK, &lock);
    if (result != 0) {
        const int error = m_refused.lock ? ENOLCK : errno;
        ::close(fd);
        if (error == EAGAIN || error == EACCES)
            return LOCK_IN_USE;
        problem = lockFile + " cannot be locked" + why(error);
        return error;
    }
    m_lockFd = fd;
    return 0;
}

int FilePreferencesStore::keepLockAside(const struct stat& checked)
{
    step(Step::LockChecked);
    const fs::path path = lockPath();
    // Copies of the game starting together take turns here: each looks
    // again in its turn, so none moves the fresh lock file another made
    // since its first look. Where the folder takes no such lock, the look
    // again must find the very thing first looked at.
    const int folderFd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int turn = -1;
    if (folderFd >= 0) {
        do
            turn = ::flock(folderFd, LOCK_EX);
        while (turn != 0 && errno == EINTR);
    }
    struct stat now {
    };
    int error = 0;
    if (::lstat(path.c_str(), &now) != 0) {
        // Gone since: another copy moved it.
        error = errno == ENOENT ? 0 : errno;
    } else if (S_ISREG(now.st_mode)) {
        // Another copy's fresh lock file: never moved.
    } else if (turn != 0 && (now.st_dev != checked.st_dev || now.st_ino != checked.st_ino)) {
        error = EAGAIN;
    } else {
        // A trailing slash moves only a folder, whatever came there since.
        const fs::path source = S_ISDIR(now.st_mode) ? fs::path(path.string() + "/") : path;
        const std::string base = UnreadableName(path.string());
        for (int n = 1; n <= kAsideNamesMax; ++n) {
            const fs::path aside = n == 1 ? base : base + "-" + std::to_string(n);
            error = moveWithoutReplacing(source, aside);
            if (error == 0) {
                syncFolder(m_folder);
                m_lockKeptAs = aside.string();
                break;
            }
            if (error != EEXIST && error != ENOTEMPTY)
                break;
        }
    }
    if (folderFd >= 0)
        ::close(folderFd);
    return error;
}

int FilePreferencesStore::probeWrite()
{
    std::string name = (m_folder / (kProbeName + kValueSuffix + kTemporaryMark + "XXXXXX")).string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return errno;
    const int error = writeFlushClose(fd, "save check\n");
    ::unlink(name.c_str());
    return error;
}

int FilePreferencesStore::removeStaleTemporaries()
{
    if (m_lockFd < 0)
        return 0;
    int removed = 0;
    std::vector<fs::path> folders{m_folder};
    while (!folders.empty()) {
        const fs::path folder = folders.back();
        folders.pop_back();
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code kind;
            const fs::file_status status = it->symlink_status(kind);
            if (kind)
                continue;
            if (fs::is_directory(status) && isChunkFolderName(name)) {
                folders.push_back(it->path());
            } else if (fs::is_regular_file(status) && isTemporaryName(name)) {
                std::error_code gone;
                if (fs::remove(it->path(), gone))
                    ++removed;
            }
        }
    }
    return removed;
}
