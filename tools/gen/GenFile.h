#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Files of the generators. Outputs are written only when their bytes change,
// so a run that changes nothing leaves the data folder's times alone.
namespace GenFile
{
// Creates the parent folders; false (with a message on stderr) on failure.
bool writeIfChanged(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
bool writeIfChanged(const std::filesystem::path& path, const std::string& text);
bool readBytes(const std::filesystem::path& path, std::vector<uint8_t>& out);
bool readText(const std::filesystem::path& path, std::string& out);
} // namespace GenFile
