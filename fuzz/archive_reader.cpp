// Mounts arbitrary bytes as an archive and walks whatever it serves: every
// listed file is read in chunks and by lines, and sought on both sides of
// its range.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "kzlib/KZFS.h"
#include "kzlib/KZFSArchive.h"
#include "platform/AlertService.h"
#include "platform/PlatformServices.h"
#include "platform/ResourceFolder.h"

namespace
{

// The reader raises assertions only for programming errors, never for input.
class TrappingAlerts : public AlertService
{
  public:
    // Aborting turns any assertion into a crash the fuzzer records.
    uint32_t show(const std::string& text, const std::string&, uint32_t) override
    {
        std::fprintf(stderr, "unexpected assertion: %s\n", text.c_str());
        std::abort();
    }
};

// Stays empty until the first setup, so it also marks whether setup has run.
std::string g_folder;

void setUpOnce()
{
    if (!g_folder.empty())
        return;
    char pattern[] = "/tmp/kzarchive-fuzz-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    g_folder = std::string(pattern) + "/";
    // The file system singleton is destroyed before the folder is removed.
    std::atexit([] {
        KZSingleton<KZFS>::destroyInstance();
        std::error_code ec;
        std::filesystem::remove_all(g_folder, ec);
    });
    ResourceFolder::set(g_folder);
    PlatformServices::setAlerts(std::make_unique<TrappingAlerts>());
    // Made only after the resource folder is set.
    KZSingleton<KZFS>::getInstance();
}

void walkFile(KZFSArchive& archive, const std::string& path)
{
    if (KZFSFile* file = archive.open(path, false)) {
        // Seven bytes is a small, odd chunk size, so reads end at many different offsets.
        char buffer[7];
        while (archive.read(file, buffer, sizeof(buffer)) > 0) {
        }
        archive.eof(file);
        archive.seekFrom(file, -3, 2);
        archive.tell(file);
        archive.read(file, buffer, sizeof(buffer));
        // Seeks far beyond the end, then far back before the start, then past the end again,
        // reading after the out-of-range seeks.
        archive.seek(file, 1 << 30);
        archive.seekFrom(file, -(1 << 30), 1);
        archive.tell(file);
        archive.seekFrom(file, 1, 2);
        archive.read(file, buffer, sizeof(buffer));
        archive.close(file);
    }
    if (KZFSFile* file = archive.open(path, true)) {
        // Reads lines of at most 5 characters until one comes back empty, capped at 4096 lines.
        for (int i = 0; i < 4096 && !archive.readLine(file, 5).empty(); ++i) {
        }
        archive.close(file);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setUpOnce();
    // An empty input still writes an empty archive file.
    std::FILE* out = std::fopen((g_folder + "fuzz.kpk").c_str(), "wb");
    if (!out)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, out);
    std::fclose(out);

    KZFSArchive archive("/", "/fuzz.kpk");
    std::vector<std::string> files;
    archive.listFilesRecursive(files, "/", "*");
    std::vector<std::string> folders = {"/"};
    archive.listDirectories(folders, "/");
    // folders grows as listings append to it, so both loops stop at 64 entries to bound the run.
    for (size_t i = 0; i < folders.size() && i < 64; ++i) {
        archive.listFiles(files, folders[i], "*");
        archive.exists(folders[i]);
    }
    for (size_t i = 0; i < files.size() && i < 64; ++i)
        walkFile(archive, files[i]);
    return 0;
}
