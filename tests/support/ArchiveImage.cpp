/*
 * Builds an archive's bytes in a fixed order: a header of magic, version and index offset, then
 * the file contents, then the index. Each optional field falls back to the value derived from the
 * data unless a test sets it.
 */
#include "tests/support/ArchiveImage.h"

void ArchiveImage::addFolder(const std::string& name)
{
    entries.push_back({name, std::nullopt, 1, 0, 0});
}

void ArchiveImage::addFile(const std::string& name, const std::string& contents)
{
    // Contents start after the 12-byte header that the default four-byte magic gives. The first
    // file sits at offset 12, and after "hello" the next one sits at 17.
    entries.push_back(
        {name, std::nullopt, 0, static_cast<uint32_t>(12 + data.size()), static_cast<uint32_t>(contents.size())});
    data += contents;
}

std::string ArchiveImage::u32(uint32_t value)
{
    // Writes the value little-endian, lowest byte first.
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>(value >> (8 * i));
    return out;
}

std::string ArchiveImage::bytes() const
{
    std::string out = magic + u32(version) + u32(indexOffset.value_or(static_cast<uint32_t>(12 + data.size())));
    out += data;
    out += u32(count.value_or(static_cast<uint32_t>(entries.size())));
    for (const Entry& e : entries) {
        out += u32(e.nameLength.value_or(static_cast<uint32_t>(e.name.size())));
        out += e.name;
        out += u32(e.flag) + u32(e.offset) + u32(e.size);
    }
    return out;
}
