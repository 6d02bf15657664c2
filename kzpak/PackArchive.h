#pragma once
// The packing walk and writer: everything below "/" of the virtual file
// system goes into "/packed.kpk" (layout in kzlib/KZFSArchive.h).

#include <cstdint>
#include <string>

#include "kzlib/KZFS.h"

constexpr const char* PACK_ARCHIVEPATH = KZFS_DEFAULTARCHIVE;
// The archive is written here first and renamed over PACK_ARCHIVEPATH only
// when the whole run succeeded, so a failed run leaves the old one alone.
constexpr const char* PACK_TEMPPATH = "/packed.kpk.tmp";

struct PackEntry {
    std::string path;
    bool isDirectory = false;
    uint32_t offset = 0;
    uint32_t size = 0;
};

// Packs the tree. executableName is the tool's own file in the root folder,
// which is never packed. Returns the exit code: 0, or 1 once anything failed
// (the error log says what, no partial archive is left behind and an
// archive of an earlier run stays as it was).
int PackMain(const std::string& executableName);

// The writer's steps over the process-wide entry list and archive file; each
// returns false after reporting a failure.
bool PackCollectDirectory(const std::string& folder);
bool PackWriteHeader();
bool PackWriteData();
bool PackWriteIndex();
void PackCleanup();
