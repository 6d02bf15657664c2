/*
 * Serves one packed archive as a read-only mounted file system. The constructor opens the archive
 * file through the KZFS singleton, checks the header and the whole index, and keeps the entries in
 * a map sorted by name, which lets the listings walk name-prefix ranges. Each open reopens the
 * archive file through KZFS and hands out a record bound to one entry's byte range [offset, end)
 * of that file; reads, seeks, tell and eof translate positions into that range and clamp to it.
 * Records stay owned by the archive until close; any still open at destruction are reported and
 * their archive handles closed.
 */
#include "kzlib/KZFSArchive.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>

#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"
#include "kzlib/KZSingleton.h"

namespace
{

// Upper bound, 64 KiB, on each read the index reader makes.
constexpr uint32_t INDEX_CHUNK = 64 * 1024;

KZFS& fileSystem()
{
    // The archive reads its own file through the singleton, so archivePath may lie in any mount
    // made earlier.
    return *KZSingleton<KZFS>::getInstance();
}

uint32_t le32(const uint8_t* p)
{
    // Little-endian: bytes 01 02 00 00 give 0x0201, that is 513.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// An archive is outside input: its rejection goes to the error log.
void rejectArchive(int line, const char* format, ...) __attribute__((format(printf, 2, 3)));
void rejectArchive(int line, const char* format, ...)
{
    // Longer messages are cut to the 1023 characters vsnprintf can fit with its terminator.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    KZLog::error(text, line, __FILE__);
}

// Names are absolute, '/'-separated paths; none may climb out or hide a NUL.
bool isValidEntryName(const std::string& name, bool isDirectory)
{
    if (name.empty() || name[0] != '/' || name.find('\0') != std::string::npos)
        return false;
    // A trailing slash must match the folder flag: "/a/" as a file or "/a" as a folder is refused.
    if ((name.back() == '/') != isDirectory)
        return false;
    if (name == "/")
        return true;
    // For a folder the trailing slash is excluded, so "/a/b/" is checked as the components "a" and
    // "b".
    size_t bodyEnd = isDirectory ? name.size() - 1 : name.size();
    size_t start = 1;
    while (start <= bodyEnd) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos || slash > bodyEnd)
            slash = bodyEnd;
        size_t length = slash - start;
        // Each component between slashes must be non-empty and neither "." nor "..": "/a//b" fails
        // at the empty component and "/a/../b" at "..".
        if (length == 0 || (length == 1 && name[start] == '.') ||
            (length == 2 && name[start] == '.' && name[start + 1] == '.'))
            return false;
        start = slash + 1;
    }
    return true;
}

// Reads the index sequentially, never past the bytes the file holds.
class IndexReader
{
  public:
    // available is the count of file bytes from the index start to the end of the file; no read
    // goes beyond it.
    IndexReader(KZFS& fs, KZFSFile* file, uint64_t available) : m_fs(fs), m_file(file), m_available(available) {}

    // Bytes buffered but not yet consumed plus bytes still unread in the file.
    uint64_t remaining() const { return (m_buffer.size() - m_pos) + m_available; }

    bool u32(uint32_t& value)
    {
        if (!fill(4))
            return false;
        value = le32(&m_buffer[m_pos]);
        m_pos += 4;
        return true;
    }

    bool bytes(std::string& out, uint32_t count)
    {
        // The count is checked against remaining() before reserve, so a forged name length cannot
        // make it reserve more than the file still holds.
        if (count > remaining())
            return false;
        out.clear();
        out.reserve(count);
        while (out.size() < count) {
            // Refill only once the buffer is drained; one more byte is enough to keep copying.
            if (m_pos == m_buffer.size() && !fill(1))
                return false;
            size_t take = std::min<size_t>(count - out.size(), m_buffer.size() - m_pos);
            out.append(reinterpret_cast<const char*>(&m_buffer[m_pos]), take);
            m_pos += take;
        }
        return true;
    }

  private:
    bool fill(size_t need)
    {
        // Consumed bytes are dropped first, then chunks of up to INDEX_CHUNK are read until need
        // bytes are buffered; it fails when available runs out or a read returns nothing.
        if (m_buffer.size() - m_pos >= need)
            return true;
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_pos));
        m_pos = 0;
        while (m_buffer.size() < need) {
            uint32_t chunk = static_cast<uint32_t>(std::min<uint64_t>(INDEX_CHUNK, m_available));
            if (chunk == 0)
                return false;
            size_t old = m_buffer.size();
            m_buffer.resize(old + chunk);
            uint32_t got = m_fs.read(m_file, &m_buffer[old], chunk);
            // Shrinks to what the read delivered, so a short read leaves only real bytes in the
            // buffer.
            m_buffer.resize(old + got);
            if (got == 0)
                return false;
            m_available -= got;
        }
        return true;
    }

    KZFS& m_fs;
    KZFSFile* m_file;
    uint64_t m_available;
    std::vector<uint8_t> m_buffer;
    size_t m_pos = 0;
};

} // namespace

struct KZFSArchive::Private {
    // Keys are entry names such as "/img/a.png", relative to the mount point; in the sorted map,
    // all keys sharing a prefix form one contiguous run.
    std::map<std::string, std::unique_ptr<KZFSArchiveEntry>> index;
    // Owns every record handed out by open, keyed by that same pointer; close erases it.
    std::map<const KZFSFile*, std::unique_ptr<KZFSArchiveFile>> openFiles;
    std::string mountPoint;
    std::string archivePath;
    bool valid = false;
    // Set while the archive opens its own file, so that an entry named like
    // the archive cannot route that open back here.
    bool openingArchive = false;
};

KZFSArchive::KZFSArchive(const std::string& mountPoint, const std::string& archivePath)
    : pv(std::make_unique<Private>())
{
    pv->mountPoint = mountPoint;
    pv->archivePath = archivePath;
    KZFS& fs = fileSystem();
    KZFSFile* archive = fs.open(archivePath, false);
    if (!archive) {
        // valid stays false, so KZFS::mountArchive drops this archive.
        rejectArchive(__LINE__, "Could not open KZPK file: %s", archivePath.c_str());
        return;
    }
    pv->valid = readIndex(archive);
    if (!pv->valid)
        pv->index.clear();
    // Only the index is read here; every later open reopens the archive file.
    fs.close(archive);
}

KZFSArchive::~KZFSArchive()
{
    for (auto& [key, lfile] : pv->openFiles) {
        KZLog::report(__LINE__, __FILE__, "File was not closed: %s", lfile->path.c_str());
        // Never through the KZFS singleton: the archive may be torn down with it.
        if (KZFSFile::isLive(lfile->archiveFile))
            lfile->archiveFile->fileSystem->close(lfile->archiveFile);
    }
}

bool KZFSArchive::readIndex(KZFSFile* archive)
{
    KZFS& fs = fileSystem();
    const char* path = pv->archivePath.c_str();

    // The header starts with the 4-byte magic and the 4-byte little-endian version and holds the
    // index offset at KZPK_INDEXOFFSETPOS; each check needs only as many bytes as it reads, so the
    // log names the first thing wrong.
    uint8_t header[KZPK_HEADERSIZE];
    uint32_t got = fs.read(archive, header, KZPK_HEADERSIZE);
    if (got < 4 || std::memcmp(header, KZPK_MAGIC, 4) != 0) {
        rejectArchive(__LINE__, "Invalid KZPK file!: %s", path);
        return false;
    }
    if (got < 8) {
        // -1 in the message marks a version field that was cut off.
        rejectArchive(__LINE__, "Invalid KZPK file version: %s v.%d", path, -1);
        return false;
    }
    uint32_t version = le32(header + 4);
    if (version != KZPK_VERSION) {
        rejectArchive(__LINE__, "Invalid KZPK file version: %s v.%d", path, static_cast<int>(version));
        return false;
    }
    if (got < KZPK_HEADERSIZE) {
        rejectArchive(__LINE__, "Invalid KZPK file index: %s (header cut short)", path);
        return false;
    }
    uint32_t indexOffset = le32(header + KZPK_INDEXOFFSETPOS);

    // The file size comes from seeking to the end and reading tell; a negative result is refused.
    fs.seekFrom(archive, 0, SEEK_FROM_END);
    int32_t endPosition = fs.tell(archive);
    if (endPosition < 0) {
        rejectArchive(__LINE__, "Invalid KZPK file index: %s (size unknown or over 2 GiB)", path);
        return false;
    }
    uint64_t fileSize = static_cast<uint64_t>(endPosition);
    // The index needs room for its 4-byte entry count and must lie after the header: with a file
    // size of 1000, an offset of 996 passes while 997 is refused.
    if (indexOffset < KZPK_HEADERSIZE || uint64_t{indexOffset} + 4 > fileSize) {
        rejectArchive(__LINE__, "Invalid KZPK file index: %s (index at %u, file size %llu)", path, indexOffset,
                      static_cast<unsigned long long>(fileSize));
        return false;
    }
    fs.seek(archive, static_cast<int32_t>(indexOffset));

    // The reader is limited to the bytes from the index to the end of the file.
    IndexReader reader(fs, archive, fileSize - indexOffset);
    uint32_t count = 0;
    reader.u32(count);
    // Every entry needs at least KZPK_MINENTRYSIZE bytes, so a count above the remaining bytes
    // divided by that size cannot fit and is refused before entries.reserve uses it.
    if (count > reader.remaining() / KZPK_MINENTRYSIZE) {
        rejectArchive(__LINE__, "Invalid KZPK file index: %s (%u entries cannot fit)", path, count);
        return false;
    }

    std::vector<std::unique_ptr<KZFSArchiveEntry>> entries;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        auto entry = std::make_unique<KZFSArchiveEntry>();
        uint32_t nameLength = 0;
        // Each entry is a name length, the name bytes, then folder flag, offset and size, each
        // number a little-endian u32.
        if (!reader.u32(nameLength) || nameLength == 0 || nameLength > reader.remaining()) {
            rejectArchive(__LINE__, "Invalid KZPK file index: %s (entry %u: bad name length)", path, i);
            return false;
        }
        uint32_t flag = 0;
        if (!reader.bytes(entry->name, nameLength) || !reader.u32(flag) || !reader.u32(entry->offset) ||
            !reader.u32(entry->size)) {
            rejectArchive(__LINE__, "Invalid KZPK file index: %s (entry %u cut short)", path, i);
            return false;
        }
        if (flag > 1) {
            rejectArchive(__LINE__, "Invalid KZPK file index: %s (entry %u: folder flag %u)", path, i, flag);
            return false;
        }
        entry->isDirectory = flag == 1;
        if (!isValidEntryName(entry->name, entry->isDirectory)) {
            rejectArchive(__LINE__, "Invalid KZPK file index: %s (entry %u: bad name)", path, i);
            return false;
        }
        // Folder offsets and sizes carry nothing; file contents lie between header and index.
        if (!entry->isDirectory &&
            (entry->offset < KZPK_HEADERSIZE || uint64_t{entry->offset} + entry->size > uint64_t{indexOffset})) {
            rejectArchive(__LINE__, "Invalid KZPK file index: %s (entry %u: contents outside the data)", path, i);
            return false;
        }
        entries.push_back(std::move(entry));
    }

    std::vector<const KZFSArchiveEntry*> byOffset;
    for (const auto& entry : entries) {
        // Empty files hold no bytes and may share an offset with anything.
        if (!entry->isDirectory && entry->size > 0)
            byOffset.push_back(entry.get());
    }
    std::sort(byOffset.begin(), byOffset.end(),
              [](const KZFSArchiveEntry* a, const KZFSArchiveEntry* b) { return a->offset < b->offset; });
    for (size_t i = 1; i < byOffset.size(); ++i) {
        // Once sorted by offset, only neighbours need comparing: [100, 150) followed by an entry
        // at 140 overlaps, since 100 + 50 > 140.
        if (uint64_t{byOffset[i - 1]->offset} + byOffset[i - 1]->size > byOffset[i]->offset) {
            rejectArchive(__LINE__, "Invalid KZPK file index: %s (contents of %s and %s overlap)", path,
                          byOffset[i - 1]->name.c_str(), byOffset[i]->name.c_str());
            return false;
        }
    }

    // A name given twice: the later entry is the one found.
    for (auto& entry : entries) {
        // The key is copied first because entry is moved from in the same statement.
        std::string name = entry->name;
        pv->index[name] = std::move(entry);
    }
    return true;
}

bool KZFSArchive::isValid() const
{
    return pv->valid;
}

std::string KZFSArchive::getActualPath(const std::string& path)
{
    if (!path.starts_with(pv->mountPoint)) {
        KZLog::report(__LINE__, __FILE__, "Trying to getActualPath for path not in this filesystem: %s not in %s",
                      path.c_str(), pv->archivePath.c_str());
    }
    // Strips the mount point and adds a leading '/': with mount point "/data/", "/data/img/a.png"
    // becomes "/img/a.png" and "/data/" itself becomes "/". A path outside the mount point is only
    // logged and is still cut by the mount point's length.
    return "/" + (path.size() > pv->mountPoint.size() ? path.substr(pv->mountPoint.size()) : std::string());
}

bool KZFSArchive::isWritable()
{
    return false;
}

KZFSFile* KZFSArchive::open(const std::string& path, bool textMode)
{
    std::string name = getActualPath(path);
    auto it = pv->index.find(name);
    // Folder entries cannot be opened, and nothing is opened while this archive is reopening its
    // own file.
    if (pv->openingArchive || it == pv->index.end() || it->second->isDirectory) {
        KZLog::report(__LINE__, __FILE__, "File not found: %s in %s", name.c_str(), pv->archivePath.c_str());
        return nullptr;
    }
    // While the flag is set, exists and open here refuse everything, so KZFS::open skips this
    // archive and finds the archive file in another mount.
    pv->openingArchive = true;
    KZFSFile* archiveFile = fileSystem().open(pv->archivePath, false);
    pv->openingArchive = false;
    if (!archiveFile)
        return nullptr;

    const KZFSArchiveEntry* entry = it->second.get();
    // Each open gets its own archive handle, so every record keeps its own position.
    auto lfile = std::make_unique<KZFSArchiveFile>(this);
    lfile->entry = entry;
    lfile->archiveFile = archiveFile;
    lfile->textMode = textMode;
    lfile->path = path;
    // end is one past the entry's last byte: offset 200 and size 50 give 250.
    lfile->end = int64_t{entry->offset} + entry->size;
    // Reading starts at the entry's first byte; the index checks keep the offset within int32.
    archiveFile->fileSystem->seek(archiveFile, static_cast<int32_t>(entry->offset));
    KZFSArchiveFile* handle = lfile.get();
    pv->openFiles.emplace(handle, std::move(lfile));
    return handle;
}

KZFSFile* KZFSArchive::create(const std::string& /*path*/, bool /*textMode*/)
{
    // isWritable returns false, so KZFS never routes writing calls here; these methods only assert
    // and return nothing usable.
    KZ_ASSERT(false, "KZFSArchive does not support write operations");
    return nullptr;
}

KZFSFile* KZFSArchive::append(const std::string& /*path*/)
{
    KZ_ASSERT(false, "KZFSArchive does not support write operations");
    return nullptr;
}

bool KZFSArchive::remove(const std::string& /*path*/)
{
    KZ_ASSERT(false, "KZFSArchive does not support write operations");
    return false;
}

bool KZFSArchive::write(KZFSFile* /*file*/, const void* /*buffer*/, uint32_t /*count*/)
{
    KZ_ASSERT(false, "KZFSArchive does not support write operations");
    return false;
}

bool KZFSArchive::writeString(KZFSFile* /*file*/, const std::string& /*text*/)
{
    KZ_ASSERT(false, "KZFSArchive does not support write operations");
    return false;
}

// A record that is not one of ours is refused before any of its fields is read.
KZFSArchiveFile* KZFSArchive::checkFile(KZFSFile* file)
{
    auto it = pv->openFiles.find(file);
    if (it == pv->openFiles.end()) {
        if (KZFSFile::isLive(file)) {
            KZFSFile* lfile = file;
            KZ_ASSERT(lfile->fileSystem == this, "Wrong file system!");
        }
        KZ_ASSERT(pv->openFiles.find(file) != pv->openFiles.end(), "File not found in opened file set!");
        return nullptr;
    }
    return it->second.get();
}

uint32_t KZFSArchive::read(KZFSFile* file, void* buffer, uint32_t count)
{
    KZFSArchiveFile* lfile = checkFile(file);
    if (!lfile)
        return 0;
    KZ_ASSERT(!lfile->textMode, "Trying to read binary data from file opened in text mode!");
    KZFSFile* archive = lfile->archiveFile;
    int64_t p = archive->fileSystem->tell(archive);
    // Positions are those of the whole archive file; outside [offset, end) nothing is read.
    if (p < lfile->entry->offset || p >= lfile->end)
        return 0;
    // count is cut to what is left of the entry: with end 250, position 240 and count 100, 10
    // bytes are read.
    uint32_t take = static_cast<uint32_t>(std::min<int64_t>(count, lfile->end - p));
    return archive->fileSystem->read(archive, buffer, take);
}

std::string KZFSArchive::readLine(KZFSFile* file, uint32_t maxLength)
{
    KZFSArchiveFile* lfile = checkFile(file);
    if (!lfile)
        return {};
    KZ_ASSERT(lfile->textMode, "Trying to read text from file opened in binary mode!");
    KZFSFile* archive = lfile->archiveFile;
    int64_t p = archive->fileSystem->tell(archive);
    if (p < lfile->entry->offset || p >= lfile->end)
        return {};
    // Capping maxLength at the bytes left keeps a line from running into the next entry's
    // contents.
    uint32_t take = static_cast<uint32_t>(std::min<int64_t>(maxLength, lfile->end - p));
    return archive->fileSystem->readLine(archive, take);
}

void KZFSArchive::seekClamped(KZFSArchiveFile* lfile, int64_t target)
{
    // Targets are clamped into [offset, end] with a report: offset 200, end 250 and target 300
    // seek to 250.
    if (target > lfile->end) {
        KZLog::report(__LINE__, __FILE__, "trying to seek past end of file!: %s in %s", lfile->path.c_str(),
                      pv->archivePath.c_str());
        target = lfile->end;
    }
    if (target < lfile->entry->offset) {
        KZLog::report(__LINE__, __FILE__, "trying to seek before start of file!: %s in %s", lfile->path.c_str(),
                      pv->archivePath.c_str());
        target = lfile->entry->offset;
    }
    // The index check keeps every entry below 2 GiB, so the target fits.
    lfile->archiveFile->fileSystem->seek(lfile->archiveFile, static_cast<int32_t>(target));
}

void KZFSArchive::seek(KZFSFile* file, int32_t position)
{
    KZFSArchiveFile* lfile = checkFile(file);
    if (!lfile)
        return;
    // position counts from the entry start: 10 seeks to 210 for an entry at 200.
    seekClamped(lfile, int64_t{lfile->entry->offset} + position);
}

void KZFSArchive::seekFrom(KZFSFile* file, int32_t offset, int origin)
{
    KZFSArchiveFile* lfile = checkFile(file);
    if (!lfile)
        return;
    // The origin picks an absolute base in the archive file; an unknown origin leaves the position
    // unchanged.
    int64_t base = 0;
    switch (origin) {
    case SEEK_FROM_START:
        base = lfile->entry->offset;
        break;
    case SEEK_FROM_CURRENT:
        base = lfile->archiveFile->fileSystem->tell(lfile->archiveFile);
        break;
    case SEEK_FROM_END:
        // SEEK_FROM_END with offset -10 and end 250 targets 240.
        base = lfile->end;
        break;
    default:
        return;
    }
    seekClamped(lfile, base + offset);
}

int32_t KZFSArchive::tell(KZFSFile* file)
{
    KZFSArchiveFile* lfile = checkFile(file);
    if (!lfile)
        return -1;
    KZ_ASSERT(!lfile->textMode, "Trying to tell in text file!");
    // Out-of-range positions are reported but still returned, relative to the entry start.
    int64_t p = lfile->archiveFile->fileSystem->tell(lfile->archiveFile);
    if (p > lfile->end) {
        KZLog::report(__LINE__, __FILE__, "file position after end of file!: %s in %s", lfile->path.c_str(),
                      pv->archivePath.c_str());
    }
    if (p < lfile->entry->offset) {
        KZLog::report(__LINE__, __FILE__, "file position before beginning of file!: %s in %s", lfile->path.c_str(),
                      pv->archivePath.c_str());
    }
    return static_cast<int32_t>(p - lfile->entry->offset);
}

bool KZFSArchive::eof(KZFSFile* file)
{
    KZFSArchiveFile* lfile = checkFile(file);
    if (!lfile)
        return true;
    int64_t p = lfile->archiveFile->fileSystem->tell(lfile->archiveFile);
    if (p > lfile->end) {
        KZLog::report(__LINE__, __FILE__, "file position after end of file!: %s in %s", lfile->path.c_str(),
                      pv->archivePath.c_str());
        KZLog::report(__LINE__, __FILE__, "position %d after %d", static_cast<int>(p), static_cast<int>(lfile->end));
    }
    // At or past end counts as end of file, so an empty entry is at its end right after open.
    return p >= lfile->end;
}

void KZFSArchive::close(KZFSFile* file)
{
    KZFSArchiveFile* lfile = checkFile(file);
    if (!lfile)
        return;
    // The archive handle is closed before the record is erased; the caller's pointer is invalid
    // afterwards.
    if (KZFSFile::isLive(lfile->archiveFile))
        lfile->archiveFile->fileSystem->close(lfile->archiveFile);
    pv->openFiles.erase(file);
}

bool KZFSArchive::exists(const std::string& path)
{
    if (pv->openingArchive || !path.starts_with(pv->mountPoint))
        return false;
    // Folder paths keep their trailing slash, which matches the names of folder entries.
    return pv->index.count(getActualPath(path)) > 0;
}

bool KZFSArchive::getVirtualPath(std::string& /*out*/, const std::string& /*hostPath*/)
{
    // An archive has no host paths of its own, so no host path maps into it.
    return false;
}

bool KZFSArchive::containsMountPoint(const std::string& path)
{
    // True for the mount point itself and any path above it: mount "/data/" matches "/" and
    // "/data/".
    return pv->mountPoint.starts_with(path);
}

// The entry-name prefix of a listed folder, or empty when the folder has no
// place in this archive.
std::string KZFSArchive::listPrefix(const std::string& folder)
{
    // The mount point itself lists from the archive root "/"; a folder strictly above it gets an
    // empty prefix, so nothing of this archive is listed at that level.
    if (containsMountPoint(folder))
        return folder.size() == pv->mountPoint.size() ? "/" : std::string();
    if (!folder.starts_with(pv->mountPoint))
        return {};
    return getActualPath(folder);
}

void KZFSArchive::listFiles(std::vector<std::string>& out, const std::string& folder, const std::string& extension)
{
    std::string prefix = listPrefix(folder);
    // Only folder paths, ending in '/', can be listed.
    if (prefix.empty() || prefix.back() != '/')
        return;
    // Keys with the prefix form one sorted run from lower_bound; entries with another slash after
    // the prefix are deeper and skipped: with "/img/", "/img/a.png" is listed and "/img/ui/b.png"
    // is not.
    for (auto it = pv->index.lower_bound(prefix); it != pv->index.end() && it->first.starts_with(prefix); ++it) {
        const KZFSArchiveEntry& entry = *it->second;
        if (entry.isDirectory || entry.name.find('/', prefix.size()) != std::string::npos)
            continue;
        // "*" takes every file; otherwise the extension is compared without its dot, such as
        // "png".
        if (extension == "*" || extension == KZFS::getExtension(entry.name))
            out.push_back(pv->mountPoint + entry.name.substr(1));
    }
}

void KZFSArchive::listDirectories(std::vector<std::string>& out, const std::string& folder)
{
    std::string prefix = listPrefix(folder);
    if (prefix.empty() || prefix.back() != '/')
        return;
    // upper_bound skips the folder's own entry; a direct sub-folder has its first slash after the
    // prefix as its last character, so "/img/ui/" is listed and "/img/ui/x/" is not.
    for (auto it = pv->index.upper_bound(prefix); it != pv->index.end() && it->first.starts_with(prefix); ++it) {
        const KZFSArchiveEntry& entry = *it->second;
        if (entry.isDirectory && entry.name.find('/', prefix.size()) == entry.name.size() - 1)
            out.push_back(pv->mountPoint + entry.name.substr(1));
    }
}

void KZFSArchive::listFilesRecursive(std::vector<std::string>& out, const std::string& folder,
                                     const std::string& extension)
{
    // A folder at or above the mount point starts from the archive root; the folder's own entry
    // must be indexed, or nothing is listed.
    std::string prefix = containsMountPoint(folder) ? "/" : getActualPath(folder);
    auto it = pv->index.find(prefix);
    if (it == pv->index.end())
        return;
    // Sorted by bytes: everything below the folder follows its own entry without a gap.
    for (; it != pv->index.end() && it->first.starts_with(prefix); ++it) {
        const KZFSArchiveEntry& entry = *it->second;
        if (entry.isDirectory)
            continue;
        if (extension == "*" || extension == KZFS::getExtension(entry.name))
            out.push_back(pv->mountPoint + entry.name.substr(1));
    }
}
