#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "kzlib/KZFSFile.h"

// Open-file record of a host-folder file system.
struct KZFSLocalFile : KZFSFile {
    struct Closer {
        void operator()(std::FILE* stream) const
        {
            if (stream)
                std::fclose(stream);
        }
    };

    explicit KZFSLocalFile(KZFSAbstract* owner) : KZFSFile(owner) {}

    std::unique_ptr<std::FILE, Closer> handle;
    bool textMode = false;
    bool writeOnly = false;
    std::string path; // virtual path the caller gave
};
