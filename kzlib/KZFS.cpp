/*
 * Routes every virtual-path operation to the mounted file systems held in one list, newest mount
 * first. Path-based calls (open, exists, listings) ask the mounts in that order, and create,
 * append and remove consider only writable mounts. Per-file calls skip the list and go to the file
 * system named in the record that open, create or append handed out. Mounts can be added at any
 * time and shadow earlier ones from then on, so an archive mounted at "/" hides loose files of the
 * same name in the resource folder.
 */
#include "kzlib/KZFS.h"

#include <algorithm>

#include "kzlib/KZFSArchive.h"
#include "kzlib/KZFSLocal.h"
#include "kzlib/KZLog.h"
#include "platform/ResourceFolder.h"

KZFS::KZFS()
{
    // Mounted first, so this resource-folder mount is asked after any mount added later.
    mountLocal("/", ResourceFolder::get(), true);
}

KZFS::~KZFS() = default;

void KZFS::mountLocal(const std::string& mountPoint, const std::string& hostFolder, bool writable)
{
    mount(std::make_unique<KZFSLocal>(mountPoint, hostFolder, writable));
}

bool KZFS::mountArchive(const std::string& mountPoint, const std::string& archivePath)
{
    auto archive = std::make_unique<KZFSArchive>(mountPoint, archivePath);
    if (!archive->isValid())
        return false;
    // Only an archive whose index passed its checks is kept; an invalid one is destroyed when this
    // function returns.
    mount(std::move(archive));
    return true;
}

void KZFS::mount(std::unique_ptr<KZFSAbstract> fileSystem)
{
    // push_front makes the newest mount the first one asked; a null pointer is ignored.
    if (fileSystem)
        m_mounts.push_front(std::move(fileSystem));
}

KZFSFile* KZFS::open(const std::string& path, bool textMode)
{
    for (auto& mount : m_mounts) {
        // The first mount holding the path decides: its open result is returned as is, and later
        // mounts are not tried.
        if (mount->exists(path))
            return mount->open(path, textMode);
    }
    KZLog::report(__LINE__, __FILE__, "File not found for opening: %s", path.c_str());
    return nullptr;
}

KZFSFile* KZFS::create(const std::string& path, bool textMode)
{
    size_t slash = path.rfind('/');
    // The file itself need not exist, only its folder: "/save/game.dat" checks "/save/", keeping
    // the trailing slash that folders use; a path without any slash is checked whole.
    std::string folder = slash == std::string::npos ? path : path.substr(0, slash + 1);
    for (auto& mount : m_mounts) {
        if (mount->isWritable() && mount->exists(folder))
            return mount->create(path, textMode);
    }
    KZLog::report(__LINE__, __FILE__, "Could not create file: %s", path.c_str());
    return nullptr;
}

KZFSFile* KZFS::append(const std::string& path)
{
    for (auto& mount : m_mounts) {
        // A file present only in a read-only mount such as an archive counts as not found here.
        if (mount->isWritable() && mount->exists(path))
            return mount->append(path);
    }
    KZLog::report(__LINE__, __FILE__, "File not found for appending: %s", path.c_str());
    return nullptr;
}

bool KZFS::remove(const std::string& path)
{
    for (auto& mount : m_mounts) {
        if (mount->isWritable() && mount->exists(path))
            return mount->remove(path);
    }
    KZLog::report(__LINE__, __FILE__, "File not found for deleting: %s", path.c_str());
    return false;
}

KZFSAbstract* KZFS::ownerOf(KZFSFile* file)
{
    // Per-file calls use the record's own fileSystem field rather than searching the mounts.
    if (!KZFSFile::isLive(file) || !file->fileSystem) {
        KZLog::report(__LINE__, __FILE__, "No open file record");
        return nullptr;
    }
    return file->fileSystem;
}

uint32_t KZFS::read(KZFSFile* file, void* buffer, uint32_t count)
{
    KZFSAbstract* owner = ownerOf(file);
    return owner ? owner->read(file, buffer, count) : 0;
}

bool KZFS::write(KZFSFile* file, const void* buffer, uint32_t count)
{
    KZFSAbstract* owner = ownerOf(file);
    return owner ? owner->write(file, buffer, count) : false;
}

std::string KZFS::readLine(KZFSFile* file, uint32_t maxLength)
{
    KZFSAbstract* owner = ownerOf(file);
    return owner ? owner->readLine(file, maxLength) : std::string();
}

bool KZFS::writeString(KZFSFile* file, const std::string& text)
{
    KZFSAbstract* owner = ownerOf(file);
    return owner ? owner->writeString(file, text) : false;
}

void KZFS::seek(KZFSFile* file, int32_t position)
{
    if (KZFSAbstract* owner = ownerOf(file))
        owner->seek(file, position);
}

void KZFS::seekFrom(KZFSFile* file, int32_t offset, int origin)
{
    if (KZFSAbstract* owner = ownerOf(file))
        owner->seekFrom(file, offset, origin);
}

int32_t KZFS::tell(KZFSFile* file)
{
    KZFSAbstract* owner = ownerOf(file);
    return owner ? owner->tell(file) : -1;
}

bool KZFS::eof(KZFSFile* file)
{
    // A missing record has nothing left to read.
    KZFSAbstract* owner = ownerOf(file);
    return owner ? owner->eof(file) : true;
}

void KZFS::close(KZFSFile* file)
{
    if (KZFSAbstract* owner = ownerOf(file))
        owner->close(file);
}

bool KZFS::exists(const std::string& path)
{
    return std::any_of(m_mounts.begin(), m_mounts.end(), [&](auto& mount) { return mount->exists(path); });
}

bool KZFS::existsWritable(const std::string& path)
{
    return std::any_of(m_mounts.begin(), m_mounts.end(),
                       [&](auto& mount) { return mount->isWritable() && mount->exists(path); });
}

std::string KZFS::whyUnusable(const std::string& path)
{
    if (!exists(path))
        return "missing";
    // Only a folder is found with a slash after its name.
    if (!path.empty() && path.back() != '/' && exists(path + "/"))
        return "a folder";
    // The path exists and is not a folder, so the file itself held nothing usable.
    return "damaged or cut short";
}

bool KZFS::getVirtualPath(std::string& out, const std::string& hostPath)
{
    for (auto& mount : m_mounts) {
        if (mount->getVirtualPath(out, hostPath))
            return true;
    }
    // No mount claims the host path: it is returned with backslashes turned into slashes, so
    // "a\b\c.txt" becomes "a/b/c.txt", and false tells the caller it is not virtual.
    out = hostPath;
    std::replace(out.begin(), out.end(), '\\', '/');
    return false;
}

std::string KZFS::getVirtualPath(const std::string& hostPath)
{
    std::string out;
    getVirtualPath(out, hostPath);
    return out;
}

void KZFS::listFiles(std::vector<std::string>& out, const std::string& folder, const std::string& extension)
{
    // Every mount that holds the folder appends, so a file found in two mounts is listed twice.
    for (auto& mount : m_mounts) {
        if (mount->exists(folder))
            mount->listFiles(out, folder, extension);
    }
}

void KZFS::listDirectories(std::vector<std::string>& out, const std::string& folder)
{
    for (auto& mount : m_mounts) {
        if (mount->exists(folder))
            mount->listDirectories(out, folder);
    }
}

void KZFS::listFilesRecursive(std::vector<std::string>& out, const std::string& folder, const std::string& extension)
{
    // A folder above a mount point still reaches the file system mounted there.
    for (auto& mount : m_mounts) {
        if (mount->exists(folder) || mount->containsMountPoint(folder))
            mount->listFilesRecursive(out, folder, extension);
    }
}

std::string KZFS::getExtension(const std::string& path)
{
    size_t slash = path.rfind('/');
    // Only the last component is searched for a dot: "/x/file.tar.gz" gives "gz", while
    // "/v1.2/readme" gives an empty string.
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = last.rfind('.');
    return dot == std::string::npos ? std::string() : last.substr(dot + 1);
}

std::string KZFS::getBaseName(const std::string& path)
{
    size_t slash = path.rfind('/');
    // For "/x/file.tar.gz" this cuts to "file.tar.gz", then removeExtension gives "file.tar".
    return removeExtension(slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string KZFS::removeExtension(const std::string& path)
{
    // Whichever of '.' and '/' comes last decides: a slash last means the final component has no
    // dot, so "/v1.2/readme" is returned unchanged, while "/x/a.png" becomes "/x/a".
    size_t cut = path.find_last_of("./");
    if (cut == std::string::npos || path[cut] == '/')
        return path;
    return path.substr(0, cut);
}
