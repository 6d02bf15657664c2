/*
 * Reads whole files into byte or text buffers and writes outputs through writeIfChanged, which
 * compares against the existing file first and otherwise writes a sibling ".tmp" file and renames
 * it over the target. The text overload copies its bytes into a vector and calls the byte
 * overload.
 */
#include "tools/gen/GenFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace GenFile
{

bool writeIfChanged(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> old;
    // A file that cannot be read counts as changed; an identical one is left untouched and counts
    // as success.
    if (readBytes(path, old) && old == bytes)
        return true;
    std::error_code error;
    // A missing folder chain is created, and a failure is reported before any file is opened.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        std::fprintf(stderr, "cannot create folder %s: %s\n", path.parent_path().c_str(), error.message().c_str());
        return false;
    }
    // Written beside and renamed over, so a reader never sees half a file.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // The stream closes at the end of this block, so its bytes are flushed before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", temporary.c_str());
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::fprintf(stderr, "cannot replace %s: %s\n", path.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool writeIfChanged(const std::filesystem::path& path, const std::string& text)
{
    return writeIfChanged(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool readBytes(const std::filesystem::path& path, std::vector<uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file sets eofbit and failbit but not badbit, so only a real read
    // error gives false; an empty file gives true and an empty buffer.
    return !in.bad();
}

bool readText(const std::filesystem::path& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace GenFile
