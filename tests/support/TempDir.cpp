/*
 * Creates a uniquely named folder under the system temp folder with mkdtemp, keeps its canonical
 * path, and removes it with all its contents on destruction; every helper resolves its relative
 * name against that path.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "kztest-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so afterwards pattern holds the name of the folder it
    // created.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    // Symbolic links in the temp path are resolved, so path() matches paths that have been
    // resolved elsewhere.
    m_path = fs::canonical(pattern);
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing.
    fs::remove_all(m_path, ec);
}

void TempDir::write(const std::string& relative, const std::string& bytes) const
{
    fs::path target = m_path / relative;
    fs::create_directories(target.parent_path());
    // trunc replaces any earlier content of the file.
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempDir::makeFolder(const std::string& relative) const
{
    fs::create_directories(m_path / relative);
}

std::string TempDir::read(const std::string& relative) const
{
    return ReadText(m_path / relative);
}

bool TempDir::exists(const std::string& relative) const
{
    return fs::exists(m_path / relative);
}

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from parsing as a function declaration.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
