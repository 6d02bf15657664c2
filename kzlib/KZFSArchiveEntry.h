#pragma once
#include <cstdint>
#include <string>

// One entry of an archive's index.
struct KZFSArchiveEntry {
    std::string name; // begins with '/'; a folder's name ends with '/'
    bool isDirectory = false;
    uint32_t offset = 0;
    uint32_t size = 0;
};
