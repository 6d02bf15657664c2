#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kzlib/KZFSAbstract.h"
#include "kzlib/KZFSArchiveEntry.h"
#include "kzlib/KZFSArchiveFile.h"

// Layout of a packed archive; every integer is u32 little-endian:
//   "KZPK", version, index offset, file contents back to back,
//   at the index offset: entry count, then per entry the name length, the
//   name (no terminator), the folder flag (1 folder, 0 file), offset, size.
constexpr char KZPK_MAGIC[4] = {'K', 'Z', 'P', 'K'};
constexpr uint32_t KZPK_VERSION = 1;
constexpr uint32_t KZPK_HEADERSIZE = 12;
constexpr uint32_t KZPK_INDEXOFFSETPOS = 8;
// Smallest index entry: length, a one-byte name, flag, offset, size.
constexpr uint32_t KZPK_MINENTRYSIZE = 17;
// File positions of the virtual file system are signed 32-bit, so an archive
// must stay below 2 GiB to be read back.
constexpr uint64_t KZPK_MAXARCHIVESIZE = 0x7FFFFFFF;

// Read-only file system over one packed archive, itself reached through the
// virtual file system. The index is read and checked once, at construction;
// an archive that fails any check serves nothing.
class KZFSArchive : public KZFSAbstract
{
  public:
    KZFSArchive(const std::string& mountPoint, const std::string& archivePath);
    ~KZFSArchive() override;

    // True when the index was read and accepted.
    bool isValid() const;
    // The entry name of a virtual path below the mount point.
    std::string getActualPath(const std::string& path);

    bool isWritable() override;
    KZFSFile* open(const std::string& path, bool textMode) override;
    KZFSFile* create(const std::string& path, bool textMode) override;
    KZFSFile* append(const std::string& path) override;
    bool remove(const std::string& path) override;
    uint32_t read(KZFSFile* file, void* buffer, uint32_t count) override;
    bool write(KZFSFile* file, const void* buffer, uint32_t count) override;
    std::string readLine(KZFSFile* file, uint32_t maxLength) override;
    bool writeString(KZFSFile* file, const std::string& text) override;
    void seek(KZFSFile* file, int32_t position) override;
    void seekFrom(KZFSFile* file, int32_t offset, int origin) override;
    int32_t tell(KZFSFile* file) override;
    bool eof(KZFSFile* file) override;
    void close(KZFSFile* file) override;
    bool exists(const std::string& path) override;
    bool getVirtualPath(std::string& out, const std::string& hostPath) override;
    bool containsMountPoint(const std::string& path) override;
    void listFiles(std::vector<std::string>& out, const std::string& folder, const std::string& extension) override;
    void listDirectories(std::vector<std::string>& out, const std::string& folder) override;
    void listFilesRecursive(std::vector<std::string>& out, const std::string& folder,
                            const std::string& extension) override;

  private:
    struct Private;

    bool readIndex(KZFSFile* archive);
    KZFSArchiveFile* checkFile(KZFSFile* file);
    void seekClamped(KZFSArchiveFile* lfile, int64_t target);
    std::string listPrefix(const std::string& folder);

    std::unique_ptr<Private> pv;
};
