#pragma once
#include <list>
#include <memory>

#include "kzlib/KZFSAbstract.h"
#include "kzlib/KZSingleton.h"

// Archive that the packing tool writes into the folder it packs.
constexpr const char* KZFS_DEFAULTARCHIVE = "/packed.kpk";

// The process-wide virtual file system: routes each virtual path to one of the
// mounted file systems, the most recently mounted asked first. Construction
// mounts the resource folder, writable, at "/".
class KZFS : public KZSingleton<KZFS>, public KZFSAbstract
{
  public:
    KZFS();
    ~KZFS() override;

    void mountLocal(const std::string& mountPoint, const std::string& hostFolder, bool writable);
    // Mounts the packed archive found at archivePath (a virtual path of a
    // mount made earlier), asked before the earlier mounts. An archive that
    // cannot be read or fails its checks is logged and nothing is mounted.
    // With the defaults, the packed resource tree beside or instead of the
    // loose files of the resource folder.
    bool mountArchive(const std::string& mountPoint = "/", const std::string& archivePath = KZFS_DEFAULTARCHIVE);
    // Takes ownership of a file system and asks it before the earlier mounts.
    void mount(std::unique_ptr<KZFSAbstract> fileSystem);

    bool isWritable() override { return true; }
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
    // True when a writable mount holds the path (a read-only archive that
    // holds it does not count).
    bool existsWritable(const std::string& path);
    bool getVirtualPath(std::string& out, const std::string& hostPath) override;
    bool containsMountPoint(const std::string& /*path*/) override { return true; }
    void listFiles(std::vector<std::string>& out, const std::string& folder, const std::string& extension) override;
    void listDirectories(std::vector<std::string>& out, const std::string& folder) override;
    void listFilesRecursive(std::vector<std::string>& out, const std::string& folder,
                            const std::string& extension) override;

    std::string getVirtualPath(const std::string& hostPath);

    // Why a file that was read gave nothing usable, for log lines: "missing",
    // "a folder" or "damaged or cut short".
    std::string whyUnusable(const std::string& path);

    // Text after the last '.' of the last component; empty when it has none.
    static std::string getExtension(const std::string& path);
    // File name without folders and extension.
    static std::string getBaseName(const std::string& path);
    // The path without the extension of its last component.
    static std::string removeExtension(const std::string& path);

  private:
    // The live file system that owns the record, or null (reported).
    KZFSAbstract* ownerOf(KZFSFile* file);

    std::list<std::unique_ptr<KZFSAbstract>> m_mounts;
};
