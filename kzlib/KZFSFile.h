#pragma once

class KZFSAbstract;

// An open file as handed out by a mounted file system: the caller keeps it as
// an opaque handle until close. Each file system derives its own record and
// owns the records it hands out. Every live record is known, so a closed or
// made-up handle is refused before anything reads it.
struct KZFSFile {
    explicit KZFSFile(KZFSAbstract* owner);
    virtual ~KZFSFile();
    KZFSFile(const KZFSFile&) = delete;
    KZFSFile& operator=(const KZFSFile&) = delete;

    // True while the record exists (it was opened and not yet closed).
    static bool isLive(const KZFSFile* file);

    KZFSAbstract* fileSystem;
};
