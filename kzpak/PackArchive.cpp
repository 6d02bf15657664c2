#include "kzpak/PackArchive.h"

#include <array>
#include <filesystem>
#include <memory>
#include <system_error>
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
    static const std::array<const char*, 5> toolFiles = {PACK_ARCHIVEPATH, "/error.log", "/fatalerror.log",
                                                         "/memory.log", "/memleaks.log"};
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

void putU32(std::string& out, uint32_t value)
{
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 24)};
    out.append(bytes, 4);
}

bool writeBytes(const void* data, uint32_t count)
{
    if (fileSystem().write(g_pack.archive, data, count))
        return true;
    ReportError(__LINE__, __FILE__, "Could not write to archive: %s", PACK_ARCHIVEPATH);
    return false;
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
    KZFSFile* archive = fs.open(PACK_ARCHIVEPATH, false);
    if (!archive)
        return false;
    fs.seekFrom(archive, 0, KZFSAbstract::SEEK_FROM_END);
    int32_t size = fs.tell(archive);
    fs.close(archive);
    if (size >= 0 && static_cast<uint64_t>(size) == g_pack.position)
        return true;
    ReportError(__LINE__, __FILE__, "Could not write to archive: %s", PACK_ARCHIVEPATH);
    return false;
}

} // namespace

bool PackCollectDirectory(const std::string& folder)
{
    KZFS& fs = fileSystem();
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
        std::error_code ec;
        uint64_t size = std::filesystem::file_size(hostPath(path), ec);
        if (!ec) {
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
        }
        auto entry = std::make_unique<PackEntry>();
        entry->path = path;
        g_pack.entries.push_back(std::move(entry));
    }
    for (const std::string& sub : folders) {
        if (!PackCollectDirectory(sub))
            return false;
    }
    return true;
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
        if (!source)
            return false;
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
    fs.seek(g_pack.archive, static_cast<int32_t>(g_pack.headerPosition));
    if (!writeU32(indexOffset))
        return false;
    fs.seek(g_pack.archive, static_cast<int32_t>(indexOffset));
    if (!writeBytes(index.data(), static_cast<uint32_t>(index.size())))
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
}

int PackMain(const std::string& executableName)
{
    KZFS& fs = fileSystem();
    g_pack = PackState();
    g_pack.executableName = executableName;
    g_pack.hostRoot = ResourceFolder::get();

    bool ok = PackCollectDirectory("/");
    if (ok) {
        g_pack.archive = fs.create(PACK_ARCHIVEPATH, false);
        ok = g_pack.archive != nullptr;
    }
    bool created = ok;
    ok = ok && PackWriteHeader() && PackWriteData() && PackWriteIndex();
    PackCleanup();
    ok = ok && verifyArchiveSize();
    if (!ok && created)
        fs.remove(PACK_ARCHIVEPATH);
    return ok ? 0 : 1;
}
