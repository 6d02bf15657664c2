#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The index of a well-formed archive, read straight from its bytes so that
// tests can check what a writer produced without the reader under test.
struct ArchiveIndexEntry {
    std::string name;
    uint32_t flag = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
};

// Empty when the bytes are not a well-formed archive.
std::vector<ArchiveIndexEntry> ReadArchiveIndex(const std::string& bytes);
std::vector<std::string> ArchiveIndexNames(const std::string& bytes);
