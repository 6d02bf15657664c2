/*
 * Maps virtual paths under a mount point onto a host folder and serves file operations through C
 * stdio streams. Every path operation goes through getActualPath, which strips the mount point,
 * resolves "." and ".." and refuses a path that would climb above the root folder. The open calls
 * build a KZFSLocalFile record owned by the open-file map and hand out its raw pointer as the
 * handle. Each later call on a handle finds that record again through checkFile, and close erases
 * it, which closes the stream. Listings run the platform's find-first/find-next search over the
 * mapped host folder.
 */
#include "kzlib/KZFSLocal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

#include "kzlib/KZFSLocalFile.h"
#include "kzlib/KZLog.h"
#include "platform/MacFileSearch.h"

namespace fs = std::filesystem;

struct KZFSLocal::Private {
    // Keyed by the handle given to callers. Erasing an entry destroys the record, and its closer
    // then closes the stream.
    std::map<KZFSFile*, std::unique_ptr<KZFSLocalFile>> openFiles;
    std::string mountPoint;
    std::string rootFolder; // absolute, ends with '/'
    bool writable = false;
};

namespace
{

std::string lowerCase(std::string text)
{
    // Bytes pass through unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string absoluteFolder(const std::string& folder)
{
    // Errors are collected in ec rather than thrown. If weakly_canonical fails, the absolute path
    // is normalised lexically instead. All trailing slashes are then stripped and exactly one is
    // put back, so "/data//" becomes "/data/".
    std::error_code ec;
    fs::path path = fs::absolute(fs::path(folder), ec);
    fs::path canonical = fs::weakly_canonical(path, ec);
    std::string text = (ec ? path.lexically_normal() : canonical).string();
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    return text + "/";
}

// Resolves "." and ".." and drops empty components; false when ".." would
// climb above the start.
bool normaliseRelative(const std::string& relative, std::string& out)
{
    // Splits on '/'. The <= bound also reaches the empty piece after a trailing slash. Example:
    // "a/./b/../c/" leaves parts a and c and gives "a/c/". "../x" fails at once, and an empty
    // string gives an empty result, which is the root folder itself.
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        std::string part = relative.substr(start, end - start);
        if (part == "..") {
            if (parts.empty())
                return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    out.clear();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += '/';
        out += parts[i];
    }
    // A trailing slash is kept only when something remains, so "a/../" yields "" rather than "/".
    if (!out.empty() && !relative.empty() && relative.back() == '/')
        out += '/';
    return true;
}

std::string withSlash(const std::string& folder)
{
    if (!folder.empty() && folder.back() == '/')
        return folder;
    return folder + "/";
}

} // namespace

// The host folder is made absolute once, here, so the stored root does not depend on the working
// directory at later calls.
KZFSLocal::KZFSLocal(const std::string& mountPoint, const std::string& hostFolder, bool writable)
    : pv(std::make_unique<Private>())
{
    pv->mountPoint = mountPoint;
    pv->rootFolder = absoluteFolder(hostFolder);
    pv->writable = writable;
}

// Records still open are reported by their virtual path and then destroyed, which closes their
// streams.
KZFSLocal::~KZFSLocal()
{
    for (auto& [record, file] : pv->openFiles)
        KZLog::report(__LINE__, __FILE__, "File was not closed: %s", file->path.c_str());
    pv->openFiles.clear();
}

const std::string& KZFSLocal::getRootFolder() const
{
    return pv->rootFolder;
}

const std::string& KZFSLocal::getMountPoint() const
{
    return pv->mountPoint;
}

std::string KZFSLocal::getActualPath(const std::string& path)
{
    // Every virtual path, also one beginning with "//", maps below the root
    // folder: no host path passes through unchanged.
    if (!path.starts_with(pv->mountPoint)) {
        KZLog::report(__LINE__, __FILE__,
                      "Trying to getActualPath for path not in this filesystem: %s, mapped path is %s", path.c_str(),
                      pv->mountPoint.c_str());
        return {};
    }
    // Example with mount "/data/" and root "/home/u/game/": "/data/maps/../gfx/a.png" gives
    // "/home/u/game/gfx/a.png", while "/data/../x" is refused.
    std::string relative;
    if (!normaliseRelative(path.substr(pv->mountPoint.size()), relative)) {
        KZLog::report(__LINE__, __FILE__, "Path leaves its file system: %s", path.c_str());
        return {};
    }
    return pv->rootFolder + relative;
}

bool KZFSLocal::isWritable()
{
    return pv->writable;
}

// Shared by open, create and append. A failed mapping or a failed fopen is reported with the host
// path when there is one, else with the virtual path, and yields null. The record enters openFiles
// before its pointer is returned, so checkFile accepts it on the next call.
KZFSFile* KZFSLocal::openRecord(const std::string& path, const char* mode, bool textMode, bool writeOnly,
                                const char* failText)
{
    std::string hostPath = getActualPath(path);
    std::FILE* stream = hostPath.empty() ? nullptr : std::fopen(hostPath.c_str(), mode);
    if (!stream) {
        KZLog::report(__LINE__, __FILE__, failText, hostPath.empty() ? path.c_str() : hostPath.c_str());
        return nullptr;
    }
    auto record = std::make_unique<KZFSLocalFile>(this);
    record->handle.reset(stream);
    record->textMode = textMode;
    record->writeOnly = writeOnly;
    record->path = path;
    KZFSLocalFile* file = record.get();
    pv->openFiles.emplace(file, std::move(record));
    return file;
}

KZFSFile* KZFSLocal::open(const std::string& path, bool textMode)
{
    return openRecord(path, textMode ? "r" : "rb", textMode, false, "File could not be opened: %s");
}

KZFSFile* KZFSLocal::create(const std::string& path, bool textMode)
{
    // "w+" truncates an existing file. The record is marked writeOnly, so the read methods assert
    // against it.
    return openRecord(path, textMode ? "w+" : "w+b", textMode, true, "File could not be created: %s");
}

KZFSFile* KZFSLocal::append(const std::string& path)
{
    // Append always opens in text mode, so write's binary-mode assertion fails on this record
    // while writeString's holds.
    return openRecord(path, "a+", true, true, "File could not be appended: %s");
}

bool KZFSLocal::remove(const std::string& path)
{
    std::string hostPath = getActualPath(path);
    // A path that cannot be mapped and a failed unlink are both reported and both return false.
    if (hostPath.empty() || ::unlink(hostPath.c_str()) != 0) {
        KZLog::report(__LINE__, __FILE__, "Error deleting file %s", hostPath.empty() ? path.c_str() : hostPath.c_str());
        return false;
    }
    return true;
}

// A handle is accepted only as a key of this instance's openFiles. The isLive test makes sure the
// fileSystem field is read only on a record that still exists. A handle that is not live goes
// straight to the map lookup.
KZFSLocalFile* KZFSLocal::checkFile(KZFSFile* lfile)
{
    // Only a live record may be read: a closed one is caught by the open set.
    if (KZFSFile::isLive(lfile) && !KZ_ASSERT(lfile->fileSystem == this, "Wrong file system!"))
        return nullptr;
    if (!KZ_ASSERT(pv->openFiles.find(lfile) != pv->openFiles.end(), "File not found in opened file set!"))
        return nullptr;
    return pv->openFiles.find(lfile)->second.get();
}

uint32_t KZFSLocal::read(KZFSFile* file, void* buffer, uint32_t count)
{
    KZFSLocalFile* lfile = checkFile(file);
    // Returns 0 for an unknown handle or a null buffer. Otherwise it returns fread's count, which
    // is short at end of file or on error.
    if (!lfile || !buffer)
        return 0;
    KZ_ASSERT(!lfile->textMode, "Trying to read binary data from file opened in text mode!");
    KZ_ASSERT(!lfile->writeOnly, "Tring to read from write only file!");
    return static_cast<uint32_t>(std::fread(buffer, 1, count, lfile->handle.get()));
}

bool KZFSLocal::write(KZFSFile* file, const void* buffer, uint32_t count)
{
    KZFSLocalFile* lfile = checkFile(file);
    // A null buffer is allowed only with a zero count. The result is true only when every byte was
    // written.
    if (!lfile || (!buffer && count))
        return false;
    KZ_ASSERT(!lfile->textMode, "Trying to write binary data from file opened in text mode!");
    KZ_ASSERT(lfile->writeOnly, "Tring to write to non-writable file!");
    return std::fwrite(buffer, 1, count, lfile->handle.get()) == count;
}

std::string KZFSLocal::readLine(KZFSFile* file, uint32_t maxLength)
{
    KZFSLocalFile* lfile = checkFile(file);
    if (!lfile)
        return {};
    KZ_ASSERT(!lfile->writeOnly, "Tring to read from write only file!");
    std::FILE* stream = lfile->handle.get();
    std::string line;
    // Once the end-of-file flag is set, an empty string comes back at once.
    if (std::feof(stream))
        return line;
    // Byte by byte, so that zero bytes inside a line are kept.
    while (line.size() < maxLength) {
        int c = getc_unlocked(stream);
        if (c == EOF)
            break;
        line += static_cast<char>(c);
        // The line feed is kept and counts toward maxLength. With maxLength 4, "abcdef\n" yields
        // "abcd" and the next call continues at "e". With maxLength 0, nothing is read.
        if (c == '\n')
            break;
    }
    return line;
}

bool KZFSLocal::writeString(KZFSFile* file, const std::string& text)
{
    KZFSLocalFile* lfile = checkFile(file);
    if (!lfile)
        return false;
    KZ_ASSERT(lfile->textMode, "Trying to write text to file opened in binary mode!");
    KZ_ASSERT(lfile->writeOnly, "Tring to write to non-writable file!");
    return std::fwrite(text.data(), 1, text.size(), lfile->handle.get()) == text.size();
}

void KZFSLocal::seek(KZFSFile* file, int32_t position)
{
    // An unknown handle does nothing, and the result of fseek is ignored.
    if (KZFSLocalFile* lfile = checkFile(file))
        std::fseek(lfile->handle.get(), position, SEEK_SET);
}

void KZFSLocal::seekFrom(KZFSFile* file, int32_t offset, int origin)
{
    KZFSLocalFile* lfile = checkFile(file);
    if (!lfile)
        return;
    // Any origin other than the current or end constant is taken from the start of the file.
    int whence = origin == SEEK_FROM_CURRENT ? SEEK_CUR : origin == SEEK_FROM_END ? SEEK_END : SEEK_SET;
    std::fseek(lfile->handle.get(), offset, whence);
}

int32_t KZFSLocal::tell(KZFSFile* file)
{
    KZFSLocalFile* lfile = checkFile(file);
    // Returns -1 for an unknown handle. Otherwise it returns ftell narrowed to 32 bits.
    if (!lfile)
        return -1;
    KZ_ASSERT(!lfile->textMode, "Trying to tell in text file!");
    return static_cast<int32_t>(std::ftell(lfile->handle.get()));
}

bool KZFSLocal::eof(KZFSFile* file)
{
    KZFSLocalFile* lfile = checkFile(file);
    // An unknown handle counts as being at its end, so a read loop on it stops.
    return lfile ? std::feof(lfile->handle.get()) != 0 : true;
}

void KZFSLocal::close(KZFSFile* file)
{
    // Erasing destroys the record. Its closer calls fclose, and the KZFSFile destructor drops it
    // from the live set, so the handle is refused afterwards.
    if (checkFile(file))
        pv->openFiles.erase(file);
}

bool KZFSLocal::exists(const std::string& path)
{
    // The mount-point test comes first so that a foreign path returns false without the report
    // getActualPath would log.
    if (!path.starts_with(pv->mountPoint))
        return false;
    std::string hostPath = getActualPath(path);
    if (hostPath.empty())
        return false;
    // One trailing ':' is dropped before stat, so "/data/disk:" is checked as "disk" below the
    // root.
    if (hostPath.back() == ':')
        hostPath.pop_back();
    struct stat info;
    return ::stat(hostPath.c_str(), &info) == 0;
}

bool KZFSLocal::getVirtualPath(std::string& out, const std::string& hostPath)
{
    // The root folder is matched without regard to case. The rest of the host path keeps its case,
    // and its backslashes become forward slashes. Example: root "/home/u/game/" and host
    // "/Home/U/Game/gfx\a.png" give the mount point followed by "gfx/a.png".
    if (!lowerCase(hostPath).starts_with(lowerCase(pv->rootFolder)))
        return false;
    out = pv->mountPoint + hostPath.substr(pv->rootFolder.size());
    std::replace(out.begin(), out.end(), '\\', '/');
    return true;
}

bool KZFSLocal::containsMountPoint(const std::string& path)
{
    // True when path is a prefix of the mount point, so "/", "/da" and the empty string all
    // contain "/data/".
    return pv->mountPoint.starts_with(path);
}

bool KZFSLocal::listingFolders(const std::string& folder, std::string& hostFolder, std::string& virtualFolder)
{
    // A folder at or above the mount point lists the root folder itself. Any other folder gets a
    // trailing slash and is then mapped and checked like any path.
    if (containsMountPoint(folder)) {
        hostFolder = pv->rootFolder;
        virtualFolder = pv->mountPoint;
        return true;
    }
    virtualFolder = withSlash(folder);
    hostFolder = getActualPath(virtualFolder);
    if (hostFolder.empty())
        return false;
    hostFolder = withSlash(hostFolder);
    return true;
}

void KZFSLocal::listFiles(std::vector<std::string>& out, const std::string& folder, const std::string& extension)
{
    std::string hostFolder, virtualFolder;
    if (!listingFolders(folder, hostFolder, virtualFolder))
        return;
    FindFileData data;
    // The pattern is "*." followed by the extension. Folders and names starting with '.' are
    // skipped, and each result is the virtual folder followed by the bare name.
    FindHandle search = FindFirstFile(hostFolder + "*." + extension, &data);
    for (bool found = search != nullptr; found; found = FindNextFile(search, &data) != 0) {
        if ((data.attributes & FILE_ATTRIBUTE_DIRECTORY) || data.name.empty() || data.name[0] == '.')
            continue;
        out.push_back(virtualFolder + data.name);
    }
    FindClose(search);
}

void KZFSLocal::listDirectories(std::vector<std::string>& out, const std::string& folder)
{
    std::string hostFolder, virtualFolder;
    if (!listingFolders(folder, hostFolder, virtualFolder))
        return;
    FindFileData data;
    FindHandle search = FindFirstFile(hostFolder + "*.*", &data);
    for (bool found = search != nullptr; found; found = FindNextFile(search, &data) != 0) {
        if (!(data.attributes & FILE_ATTRIBUTE_DIRECTORY) || data.name.empty() || data.name[0] == '.')
            continue;
        // Each folder result ends with '/'.
        out.push_back(virtualFolder + data.name + "/");
    }
    FindClose(search);
}
