// kzpak: packs the folder tree that holds this program into "packed.kpk"
// beside it. Takes no arguments; exits with 0, or 1 after an error (the
// reasons are in "error.log" in that folder).

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <new>
#include <string>

#include "kzpak/MemoryTracker.h"
#include "kzpak/PackArchive.h"
#include "kzpak/PackLog.h"
#include "platform/ResourceFolder.h"

void* operator new(std::size_t size)
{
    return MemoryTracker::global().operatorNew(size, MT_NEW);
}
void* operator new[](std::size_t size)
{
    return MemoryTracker::global().operatorNew(size, MT_NEWARRAY);
}
void operator delete(void* address) noexcept
{
    MemoryTracker::global().operatorDelete(address, MT_DELETE);
}
void operator delete[](void* address) noexcept
{
    MemoryTracker::global().operatorDelete(address, MT_DELETEARRAY);
}
void operator delete(void* address, std::size_t) noexcept
{
    operator delete(address);
}
void operator delete[](void* address, std::size_t) noexcept
{
    operator delete[](address);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* address, const std::nothrow_t&) noexcept
{
    operator delete(address);
}
void operator delete[](void* address, const std::nothrow_t&) noexcept
{
    operator delete[](address);
}

namespace
{

// The tracker's logs live beside the executable; set up before main runs.
struct MemoryTrackerSetUp {
    MemoryTrackerSetUp()
    {
        char path[PATH_MAX];
        ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
        if (length <= 0)
            return;
        path[length] = '\0';
        MemoryTracker::global().setUp(path);
    }
} g_memoryTrackerSetUp;

std::string executableName()
{
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return "kzpak";
    std::string full(path, static_cast<size_t>(length));
    return full.substr(full.rfind('/') + 1);
}

} // namespace

int main()
{
    // The tool packs its own folder, whatever the current folder was.
    std::string folder = ResourceFolder::executableFolder();
    if (chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "kzpak: cannot enter %s\n", folder.c_str());
        return 1;
    }
    ResourceFolder::set(folder);
    InstallErrorLog(folder);

    int result = PackMain(executableName());
    if (result != 0) {
        if (!LastErrorShown())
            std::fprintf(stderr, "kzpak: %s\n", GetLastErrorText());
        if (ErrorLogWritten())
            std::fprintf(stderr, "kzpak: packing failed, see %serror.log\n", folder.c_str());
        else
            std::fprintf(stderr, "kzpak: packing failed\n");
    }
    return result;
}
