#pragma once
#include <memory>

#include "kzlib/KZFSAbstract.h"

struct KZFSLocalFile;

// A host folder mounted at a virtual mount point. A virtual path maps to the
// folder followed by the path without the mount point; "." and ".." are
// resolved first and a path that would climb above the folder is refused.
class KZFSLocal : public KZFSAbstract
{
  public:
    KZFSLocal(const std::string& mountPoint, const std::string& hostFolder, bool writable);
    ~KZFSLocal() override;

    // Host path of a virtual path; empty (and reported) when the path lies
    // outside this file system.
    std::string getActualPath(const std::string& path);
    const std::string& getRootFolder() const;
    const std::string& getMountPoint() const;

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

  private:
    struct Private;

    KZFSFile* openRecord(const std::string& path, const char* mode, bool textMode, bool writeOnly,
                         const char* failText);
    // The record when it is one of ours and still open; null after the assertion otherwise.
    KZFSLocalFile* checkFile(KZFSFile* lfile);
    // Host and virtual folder of a listing; false when the folder lies outside.
    bool listingFolders(const std::string& folder, std::string& hostFolder, std::string& virtualFolder);

    std::unique_ptr<Private> pv;
};
