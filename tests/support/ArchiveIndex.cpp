/*
 * Reads an archive's index independently of the engine's reader: the index offset at byte 8, then
 * the count, then each entry's name length, name, flag, offset and size. A short read at any step
 * gives an empty result.
 */
#include "tests/support/ArchiveIndex.h"

namespace
{

// Builds the value little-endian, from the highest byte down. When fewer than four bytes remain it
// returns false and leaves pos unchanged.
bool u32At(const std::string& bytes, size_t& pos, uint32_t& value)
{
    if (pos + 4 > bytes.size())
        return false;
    value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[pos + static_cast<size_t>(i)]);
    pos += 4;
    return true;
}

} // namespace

std::vector<ArchiveIndexEntry> ReadArchiveIndex(const std::string& bytes)
{
    // Skips the four-byte magic and the version.
    size_t pos = 8;
    uint32_t indexOffset = 0;
    uint32_t count = 0;
    if (bytes.compare(0, 4, "KZPK") != 0 || !u32At(bytes, pos, indexOffset))
        return {};
    pos = indexOffset;
    if (!u32At(bytes, pos, count))
        return {};
    std::vector<ArchiveIndexEntry> entries;
    for (uint32_t i = 0; i < count; ++i) {
        ArchiveIndexEntry entry;
        uint32_t length = 0;
        // A name longer than the bytes that remain makes the whole index invalid.
        if (!u32At(bytes, pos, length) || pos + length > bytes.size())
            return {};
        entry.name = bytes.substr(pos, length);
        pos += length;
        if (!u32At(bytes, pos, entry.flag) || !u32At(bytes, pos, entry.offset) || !u32At(bytes, pos, entry.size))
            return {};
        entries.push_back(entry);
    }
    return entries;
}

std::vector<std::string> ArchiveIndexNames(const std::string& bytes)
{
    std::vector<std::string> names;
    for (const ArchiveIndexEntry& entry : ReadArchiveIndex(bytes))
        names.push_back(entry.name);
    return names;
}
