#pragma once
#include <cstdint>
#include <string>

#include "kzlib/KZFSArchiveEntry.h"
#include "kzlib/KZFSFile.h"

// Open-file record of an archive file system: a private record of the archive
// file, kept inside the entry's byte range.
struct KZFSArchiveFile : KZFSFile {
    explicit KZFSArchiveFile(KZFSAbstract* owner) : KZFSFile(owner) {}

    const KZFSArchiveEntry* entry = nullptr;
    KZFSFile* archiveFile = nullptr;
    bool textMode = false;
    std::string path; // virtual path the caller gave
    int64_t end = 0;  // archive position one past the entry's last byte
};
