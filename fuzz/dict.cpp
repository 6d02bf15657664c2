// Feeds the dictionary loaders and lookups with arbitrary files. The input is
// seven files: a 2-byte little-endian length for each, then their bytes in
// order ("/dic/si.kzi", "/dic/wi.kzi", "/dic/wd.kzd", "/dic/sd.kzd",
// "/res/keywords.dat", "/res/swearlist.dat", "/res/additionaldefs.txt");
// whatever follows is a word to look up and the letters of a hint search.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kzlib/KZDict.h"
#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"
#include "platform/ResourceFolder.h"

namespace
{

const char* const FILES[] = {"dic/si.kzi",
                             "dic/wi.kzi",
                             "dic/wd.kzd",
                             "dic/sd.kzd",
                             "res/keywords.dat",
                             "res/swearlist.dat",
                             "res/additionaldefs.txt"};

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kzdictfuzzXXXXXX").string();
        std::filesystem::path made = mkdtemp(pattern.data());
        std::filesystem::create_directories(made / "dic");
        std::filesystem::create_directories(made / "res");
        ResourceFolder::set(made.string() + "/");
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path& folder = Folder();
    size_t header = 2 * std::size(FILES);
    if (size < header)
        return 0;
    size_t pos = header;
    for (size_t i = 0; i < std::size(FILES); ++i) {
        size_t length = data[2 * i] | (static_cast<size_t>(data[2 * i + 1]) << 8);
        length = std::min(length, size - pos);
        std::ofstream out(folder / FILES[i], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + pos), static_cast<std::streamsize>(length));
        pos += length;
    }
    std::string rest(reinterpret_cast<const char*>(data + pos), size - pos);
    std::string word = rest.substr(0, rest.find('\0'));
    // Hint searches grow with the factorial of the letters: keep them short.
    std::string letters = word.substr(0, 6);

    KZLog::reset();
    KZDict dict;
    dict.isWord(word.c_str());
    dict.findIndex(word);
    dict.findNearest(word);
    KZDictDefinition definition;
    dict.lookupDefinitions(definition, word.c_str());
    for (int32_t i = 0; i < std::min(dict.getWordCount(), 8); ++i)
        dict.lookupDefinitions(definition, std::string(dict.getWord(i)).c_str());
    dict.findWords(letters.c_str(), 6, false);
    dict.getRandomKeyword();
    dict.isSwearWord(word.c_str());
    std::vector<std::string> parts;
    KZDict::split(rest, "; ", parts, (size & 1) ? -1 : 2);
    return 0;
}
