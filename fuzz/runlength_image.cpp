// Run-length picture files: arbitrary bytes loaded through the virtual file
// system; whatever loads must save and load back the same.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kzlib/KZFS.h"
#include "kzlib/KZSurface.h"
#include "platform/ResourceFolder.h"

namespace
{

// Temporary folder made by setUp, kept with a trailing slash so file names can be appended; it is
// also the resource folder root.
std::string g_folder;

void removeFolder()
{
    std::filesystem::remove_all(g_folder);
}

bool setUp()
{
    // mkdtemp fills in the six X's in place, which is why the pattern is held in a writable
    // string; with no folder no input could run, so failure aborts.
    std::string pattern = (std::filesystem::temp_directory_path() / "kzfuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    g_folder = pattern + "/";
    std::atexit(removeFolder);
    ResourceFolder::set(g_folder);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The function-local static runs setUp once per process, on the first input.
    static bool ready = setUp();
    (void)ready;
    // The whole input replaces in.rle each run; trunc keeps a shorter input from leaving the
    // previous run's tail, and the file is then opened through the virtual file system as /in.rle.
    std::ofstream(g_folder + "in.rle", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    KZFS* fs = KZSingleton<KZFS>::getInstance();
    KZFSFile* in = fs->open("/in.rle", false);
    // The file was just written, so failing to open it is treated as a crash.
    if (!in)
        std::abort();
    KZRunLengthImage image;
    const bool loaded = KZSurface::loadRunLengthImage(&image, in);
    fs->close(in);
    // Rejected bytes end the run quietly; only an image that loads must survive the save and
    // reload.
    if (!loaded)
        return 0;
    KZFSFile* out = fs->create("/out.rle", false);
    if (!out || !KZSurface::saveRunLengthImage(image, out))
        std::abort();
    fs->close(out);
    KZFSFile* again = fs->open("/out.rle", false);
    KZRunLengthImage copy;
    if (!again || !KZSurface::loadRunLengthImage(&copy, again))
        std::abort();
    fs->close(again);
    // Every decoded field must match: pixel runs, row offsets, width and height.
    if (copy.data != image.data || copy.rowOffsets != image.rowOffsets || copy.width != image.width ||
        copy.height != image.height)
        std::abort();
    return 0;
}
