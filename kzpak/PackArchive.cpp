#include "kzpak/PackArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "kzlib/KZFS.h"
#include "kzlib/KZFSArchive.h"
#include "kzlib/KZSingleton.h"
#include "kzpak/PackLog.h"
#include "platform/PlatformServices.h"
#include "platform/ResourceFolder.h"

namespace
{

constexpr uint32_t PACK_CHUNKSIZE = 8192;
// Output is gathered before it goes to the archive: one host write per 8 KiB
// chunk costs more than the copying itself.
constexpr size_t PACK_OUTPUTSIZE = 64 * 1024;

struct PackState {
    std::vector<std::unique_ptr<PackEntry>> entries;
    KZFSFile* archive = nullptr;
    uint32_t headerPosition = 0;
    // Bytes written so far, kept here: file positions of the virtual file system are only 32-bit.
    uint64_t position = 0;
    // Contents expected from the walk, to refuse an oversized tree before writing.
    uint64_t expectedData = 0;
    std::string executableName;
    std::string hostRoot;
    std::vector<char> output;
    int rootDescriptor = -1;
    // Host identities of the folders on the walk's current path: a folder link
    // that leads back to one of them would be walked without end.
    std::vector<std::pair<dev_t, ino_t>> walkPath;
};

PackState g_pack;

KZFS& fileSystem()
{
    return *KZSingleton<KZFS>::getInstance();
}

// The tool's own output, logs and executable lie in the root folder; packing
// them would make each run read what it writes.
bool isToolFile(const std::string& path)
{
    static const std::array<const char*, 6> toolFiles = {PACK_ARCHIVEPATH,  PACK_TEMPPATH, "/error.log",
                                                         "/fatalerror.log", "/memory.log", "/memleaks.log"};
    for (const char* name : toolFiles) {
        if (path == name)
            return true;
    }
    return !g_pack.executableName.empty() && path == "/" + g_pack.executableName;
}

std::string hostPath(const std::string& virtualPath)
{
    return g_pack.hostRoot + virtualPath.substr(1);
}

// Size of a file as the host has it now; looked up from the root folder,
// which is cheaper than from the top of the host's tree. False with errno
// set when the file cannot be reached (a broken link, a link loop).
bool hostSize(const std::string& virtualPath, uint64_t& size)
{
    struct stat info;
    if (g_pack.rootDescriptor < 0) {
        errno = EBADF;
        return false;
    }
    if (fstatat(g_pack.rootDescriptor, virtualPath.c_str() + 1, &info, 0) != 0)
        return false;
    size = static_cast<uint64_t>(info.st_size);
    return true;
}

// Identity of the folder a virtual path leads to, links followed.
bool hostFolderId(const std::string& virtualPath, std::pair<dev_t, ino_t>& id)
{
    struct stat info;
    const char* relative = virtualPath == "/" ? "." : virtualPath.c_str() + 1;
    if (g_pack.rootDescriptor < 0 || fstatat(g_pack.rootDescriptor, relative, &info, 0) != 0)
        return false;
    id = {info.st_dev, info.st_ino};
    return true;
}

void putU32(std::string& out, uint32_t value)
{
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 24)};
    out.append(bytes, 4);
}

bool flushOutput()
{
    if (g_pack.output.empty())
        return true;
    bool written =
        fileSystem().write(g_pack.archive, g_pack.output.data(), static_cast<uint32_t>(g_pack.output.size()));
    g_pack.output.clear();
    if (!written)
        ReportError(__LINE__, __FILE__, "Could not write to archive: %s", PACK_TEMPPATH);
    return written;
}

bool writeBytes(const void* data, uint32_t count)
{
    if (g_pack.output.size() + count > PACK_OUTPUTSIZE && !flushOutput())
        return false;
    if (count >= PACK_OUTPUTSIZE) {
        if (fileSystem().write(g_pack.archive, data, count))
            return true;
        ReportError(__LINE__, __FILE__, "Could not write to archive: %s", PACK_TEMPPATH);
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    g_pack.output.insert(g_pack.output.end(), bytes, bytes + count);
    return true;
}

bool writeU32(uint32_t value)
{
    std::string bytes;
    putU32(bytes, value);
    return writeBytes(bytes.data(), 4);
}

// The archive as written must hold exactly what was sent: a failed final flush
// only shows in the size.
bool verifyArchiveSize()
{
    KZFS& fs = fileSystem();
    KZFSFile* archive = fs.open(PACK_TEMPPATH, false);
    if (!archive)
        return false;
    fs.seekFrom(archive, 0, KZFSAbstract::SEEK_FROM_END);
    int32_t size = fs.tell(archive);
    fs.close(archive);
    if (size >= 0 && static_cast<uint64_t>(size) == g_pack.position)
        return true;
    ReportError(__LINE__, __FILE__, "Could not write to archive: %s", PACK_TEMPPATH);
    return false;
}

// Makes the finished temporary archive the archive.
bool replaceArchive()
{
    const std::string from = hostPath(PACK_TEMPPATH);
    const std::string to = hostPath(PACK_ARCHIVEPATH);
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return true;
    ReportError(__LINE__, __FILE__, "Could not write the archive %s: %s", to.c_str(), std::strerror(errno));
    return false;
}

// The host's reason when the temporary archive cannot be made, asked before
// the file system tries, whose own messages do not carry it.
bool canCreate(const std::string& virtualPath)
{
    const std::string host = hostPath(virtualPath);
    const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    ReportError(__LINE__, __FILE__, "Could not write the archive %s: %s", hostPath(PACK_ARCHIVEPATH).c_str(),
                std::strerror(errno));
    return false;
}

} // namespace

bool PackCollectDirectory(const std::string& folder)
{
    KZFS& fs = fileSystem();
    std::pair<dev_t, ino_t> id;
    bool known = hostFolderId(folder, id);
    if (known && std::find(g_pack.walkPath.begin(), g_pack.walkPath.end(), id) != g_pack.walkPath.end()) {
        ReportError(__LINE__, __FILE__, "Folder link leads back into its own path, skipped: %s", folder.c_str());
        return true;
    }
    auto self = std::make_unique<PackEntry>();
    self->path = folder;
    self->isDirectory = true;
    g_pack.entries.push_back(std::move(self));

    std::vector<std::string> files;
    std::vector<std::string> folders;
    fs.listFiles(files, folder, "*");
    fs.listDirectories(folders, folder);
    if (files.empty() && folders.empty()) {
        // An empty listing may hide a folder that cannot be read.
        std::vector<FolderItem> items;
        if (!PlatformServices::folders().list(hostPath(folder), items)) {
            ReportError(__LINE__, __FILE__, "Folder could not be read: %s", folder.c_str());
            return false;
        }
    }

    for (const std::string& path : files) {
        if (isToolFile(path) || KZFS::getExtension(path) == "xls")
            continue;
        uint64_t size = 0;
        if (!hostSize(path, size)) {
            ReportError(__LINE__, __FILE__, "File could not be read: %s (%s)", path.c_str(), std::strerror(errno));
            return false;
        }
        if (size > KZPK_MAXARCHIVESIZE - KZPK_HEADERSIZE) {
            ReportError(__LINE__, __FILE__, "File too large for the archive: %s (%llu bytes, at most %llu fit)",
                        path.c_str(), static_cast<unsigned long long>(size),
                        static_cast<unsigned long long>(KZPK_MAXARCHIVESIZE - KZPK_HEADERSIZE));
            return false;
        }
        g_pack.expectedData += size;
        if (KZPK_HEADERSIZE + g_pack.expectedData > KZPK_MAXARCHIVESIZE) {
            ReportError(__LINE__, __FILE__, "Archive too large at: %s (an archive holds at most %llu bytes)",
                        path.c_str(), static_cast<unsigned long long>(KZPK_MAXARCHIVESIZE));
            return false;
        }
        auto entry = std::make_unique<PackEntry>();
        entry->path = path;
        g_pack.entries.push_back(std::move(entry));
    }
    if (known)
        g_pack.walkPath.push_back(id);
    bool ok = true;
    for (const std::string& sub : folders) {
        if (!PackCollectDirectory(sub)) {
            ok = false;
            break;
        }
    }
    if (known)
        g_pack.walkPath.pop_back();
    return ok;
}

bool PackWriteHeader()
{
    if (!writeBytes(KZPK_MAGIC, sizeof(KZPK_MAGIC)) || !writeU32(KZPK_VERSION))
        return false;
    g_pack.headerPosition = KZPK_INDEXOFFSETPOS;
    if (!writeU32(0))
        return false;
    g_pack.position = KZPK_HEADERSIZE;
    return true;
}

bool PackWriteData()
{
    KZFS& fs = fileSystem();
    std::vector<char> buffer(PACK_CHUNKSIZE);
    for (const auto& entry : g_pack.entries) {
        if (entry->isDirectory)
            continue;
        entry->offset = static_cast<uint32_t>(g_pack.position);
        KZFSFile* source = fs.open(entry->path, false);
        if (!source) {
            uint64_t size = 0;
            ReportError(__LINE__, __FILE__, "File could not be read: %s (%s)", entry->path.c_str(),
                        hostSize(entry->path, size) ? "it could not be opened" : std::strerror(errno));
            return false;
        }
        uint64_t copied = 0;
        bool ok = true;
        for (;;) {
            uint32_t got = fs.read(source, buffer.data(), PACK_CHUNKSIZE);
            if (got == 0)
                break;
            // A file that grew since the walk still may not overrun the format.
            if (g_pack.position + got > KZPK_MAXARCHIVESIZE) {
                ReportError(__LINE__, __FILE__, "Archive too large at: %s (an archive holds at most %llu bytes)",
                            entry->path.c_str(), static_cast<unsigned long long>(KZPK_MAXARCHIVESIZE));
                ok = false;
                break;
            }
            if (!writeBytes(buffer.data(), got)) {
                ok = false;
                break;
            }
            g_pack.position += got;
            copied += got;
            // A short read is the end or a failure (eof tells which): reading on would only ask the host again.
            if (got < PACK_CHUNKSIZE)
                break;
        }
        if (ok && !fs.eof(source)) {
            ReportError(__LINE__, __FILE__, "File could not be read: %s", entry->path.c_str());
            ok = false;
        }
        fs.close(source);
        if (!ok)
            return false;
        entry->size = static_cast<uint32_t>(copied);
    }
    return true;
}

bool PackWriteIndex()
{
    std::string index;
    putU32(index, static_cast<uint32_t>(g_pack.entries.size()));
    for (const auto& entry : g_pack.entries) {
        putU32(index, static_cast<uint32_t>(entry->path.size()));
        index += entry->path;
        putU32(index, entry->isDirectory ? 1 : 0);
        putU32(index, entry->offset);
        putU32(index, entry->size);
    }
    if (g_pack.position + index.size() > KZPK_MAXARCHIVESIZE) {
        ReportError(__LINE__, __FILE__,
                    "Archive too large: the index does not fit (an archive holds at most %llu bytes)",
                    static_cast<unsigned long long>(KZPK_MAXARCHIVESIZE));
        return false;
    }

    KZFS& fs = fileSystem();
    uint32_t indexOffset = static_cast<uint32_t>(g_pack.position);
    if (!flushOutput())
        return false;
    fs.seek(g_pack.archive, static_cast<int32_t>(g_pack.headerPosition));
    if (!writeU32(indexOffset) || !flushOutput())
        return false;
    fs.seek(g_pack.archive, static_cast<int32_t>(indexOffset));
    if (!writeBytes(index.data(), static_cast<uint32_t>(index.size())) || !flushOutput())
        return false;
    g_pack.position += index.size();
    return true;
}

void PackCleanup()
{
    if (g_pack.archive) {
        fileSystem().close(g_pack.archive);
        g_pack.archive = nullptr;
    }
    g_pack.entries.clear();
    g_pack.output.clear();
}

int PackMain(const std::string& executableName)
{
    KZFS& fs = fileSystem();
    g_pack = PackState();
    g_pack.output.reserve(PACK_OUTPUTSIZE);
    g_pack.executableName = executableName;
    g_pack.hostRoot = ResourceFolder::get();

    g_pack.rootDescriptor = ::open(g_pack.hostRoot.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    bool ok = PackCollectDirectory("/");
    if (g_pack.rootDescriptor >= 0)
        ::close(g_pack.rootDescriptor);
    g_pack.rootDescriptor = -1;
    if (ok && canCreate(PACK_TEMPPATH)) {
        g_pack.archive = fs.create(PACK_TEMPPATH, false);
        ok = g_pack.archive != nullptr;
    } else {
        ok = false;
    }
    ok = ok && PackWriteHeader() && PackWriteData() && PackWriteIndex();
    PackCleanup();
    ok = ok && verifyArchiveSize() && replaceArchive();
    if (!ok && fs.exists(PACK_TEMPPATH))
        fs.remove(PACK_TEMPPATH);
    return ok ? 0 : 1;
}
