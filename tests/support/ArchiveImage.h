#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Bytes of a packed archive, built field by field so that tests can break
// any one of them.
//
//     ArchiveImage image;
//     image.addFolder("/");
//     image.addFile("/a.txt", "hello");
//     image.entries[1].offset = 3; // contents before the header
//     dir.write("bad.kpk", image.bytes());
struct ArchiveImage {
    struct Entry {
        std::string name;
        std::optional<uint32_t> nameLength; // the name's size unless set
        uint32_t flag = 0;
        uint32_t offset = 0;
        uint32_t size = 0;
    };

    std::string magic = "KZPK";
    uint32_t version = 1;
    std::optional<uint32_t> indexOffset; // 12 + data size unless set
    std::string data;
    std::optional<uint32_t> count; // the number of entries unless set
    std::vector<Entry> entries;

    void addFolder(const std::string& name);
    // The contents go after the data so far.
    void addFile(const std::string& name, const std::string& contents);
    std::string bytes() const;

    static std::string u32(uint32_t value);
};
