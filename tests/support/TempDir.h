#pragma once
#include <filesystem>
#include <string>

// A fresh folder per test, removed with everything in it at the end.
class TempDir
{
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Absolute path with a trailing '/'.
    std::string folder() const { return m_path.string() + "/"; }

    // Writes a file below the folder, creating its parent folders.
    void write(const std::string& relative, const std::string& bytes) const;
    void makeFolder(const std::string& relative) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

  private:
    std::filesystem::path m_path;
};

// A whole file's bytes; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& path);
