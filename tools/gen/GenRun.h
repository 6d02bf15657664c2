#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/gen/GenManifest.h"

// The command line shared by the data builders:
//   <tool> --manifest FILE --out DATA_DIR [--fonts FONT_DIR] [--list FILE]
// Every entry of the manifest is built; the first failure stops the run with
// "FILE:LINE: message" and exit status 1. With --list, the files written are
// recorded in FILE, and files that an earlier run recorded but this run no
// longer makes are removed from the data folder.
namespace GenRun
{
using Builder = std::function<bool(const GenManifestEntry& entry, const std::filesystem::path& fontsDir,
                                   const std::filesystem::path& dataDir, std::vector<std::filesystem::path>& written,
                                   std::string& error)>;

int main(int argc, char** argv, const Builder& builder);
} // namespace GenRun
