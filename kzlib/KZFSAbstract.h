#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "kzlib/KZFSFile.h"

// A mounted file system of the virtual file system. Paths are virtual, begin
// with '/' and use '/' as the separator; folders end with '/'. Listings append
// to the caller's list. Per-file operations take the record handed out by
// open, create or append of the same file system.
class KZFSAbstract
{
  public:
    // Origins of seekFrom, with the C meanings.
    static constexpr int SEEK_FROM_START = 0;
    static constexpr int SEEK_FROM_CURRENT = 1;
    static constexpr int SEEK_FROM_END = 2;

    KZFSAbstract() = default;
    virtual ~KZFSAbstract() = default;
    KZFSAbstract(const KZFSAbstract&) = delete;
    KZFSAbstract& operator=(const KZFSAbstract&) = delete;

    virtual bool isWritable() = 0;
    // Opens an existing file for reading.
    virtual KZFSFile* open(const std::string& path, bool textMode) = 0;
    // Creates or truncates a file for writing.
    virtual KZFSFile* create(const std::string& path, bool textMode) = 0;
    // Opens an existing text file for writing at its end.
    virtual KZFSFile* append(const std::string& path) = 0;
    virtual bool remove(const std::string& path) = 0;
    virtual uint32_t read(KZFSFile* file, void* buffer, uint32_t count) = 0;
    virtual bool write(KZFSFile* file, const void* buffer, uint32_t count) = 0;
    // The next line with its line feed, or at most maxLength characters of it.
    virtual std::string readLine(KZFSFile* file, uint32_t maxLength) = 0;
    virtual bool writeString(KZFSFile* file, const std::string& text) = 0;
    virtual void seek(KZFSFile* file, int32_t position) = 0;
    virtual void seekFrom(KZFSFile* file, int32_t offset, int origin) = 0;
    virtual int32_t tell(KZFSFile* file) = 0;
    virtual bool eof(KZFSFile* file) = 0;
    // Frees the record.
    virtual void close(KZFSFile* file) = 0;
    virtual bool exists(const std::string& path) = 0;
    // True when the host path lies inside this file system; out gets its virtual path.
    virtual bool getVirtualPath(std::string& out, const std::string& hostPath) = 0;
    // True when the path is a prefix of, or equal to, the mount point.
    virtual bool containsMountPoint(const std::string& path) = 0;
    virtual void listFiles(std::vector<std::string>& out, const std::string& folder, const std::string& extension) = 0;
    // Sub-folders, each ending in '/'.
    virtual void listDirectories(std::vector<std::string>& out, const std::string& folder) = 0;
    // The folder's own files first, then each sub-folder's, depth first.
    virtual void listFilesRecursive(std::vector<std::string>& out, const std::string& folder,
                                    const std::string& extension);
};
