/*
 * Fills a fresh temp folder with seeded random files and keeps their paths and total size. Each
 * file is a slice of one 256 KiB random block, taken at a random offset, so every run writes the
 * same tree. Paths are kept relative to the root with a leading slash, and the destructor removes
 * the folder, ignoring errors.
 */
#pragma once
// A resource-like folder tree for the archive benchmarks: a few thousand files
// of mixed sizes in nested folders, made once per program in a temp folder.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

class BenchTree
{
  public:
    BenchTree(int folders, int filesPerFolder)
    {
        // mkdtemp replaces the six X's in place and creates the folder; a failure aborts.
        std::string pattern = (std::filesystem::temp_directory_path() / "kzbench-tree-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_root = pattern + "/";
        std::mt19937 random(42);
        std::string block(256 * 1024, '\0');
        for (char& c : block)
            c = static_cast<char>(random() & 0xFF);
        for (int f = 0; f < folders; ++f) {
            // Folders spread over six groups: f = 13 goes to res/group1/set13/.
            std::string folder = "res/group" + std::to_string(f % 6) + "/set" + std::to_string(f) + "/";
            std::filesystem::create_directories(m_root + folder);
            for (int i = 0; i < filesPerFolder; ++i) {
                // Mostly small definition files, some pictures and sounds.
                size_t size = (i % 10 == 0) ? 32 * 1024 + random() % (96 * 1024) : 200 + random() % 6000;
                std::string name = folder + "file" + std::to_string(i) + ".dat";
                std::ofstream out(m_root + name, std::ios::binary);
                // The largest file is just under 128 KiB, so block.size() - size stays positive
                // and the slice never runs past the block.
                out.write(block.data() + random() % (block.size() - size), static_cast<std::streamsize>(size));
                m_files.push_back("/" + name);
                m_bytes += size;
            }
        }
    }
    BenchTree(const BenchTree&) = delete;
    BenchTree& operator=(const BenchTree&) = delete;
    ~BenchTree()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    const std::string& root() const { return m_root; }
    const std::vector<std::string>& files() const { return m_files; }
    uint64_t bytes() const { return m_bytes; }

  private:
    std::string m_root;
    std::vector<std::string> m_files;
    uint64_t m_bytes = 0;
};
