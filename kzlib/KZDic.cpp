#include "kzlib/KZDic.h"

#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"

namespace
{
// Line length the file is read with, line end included.
constexpr uint32_t DIC_MAX_LINE = 50;
} // namespace

std::unique_ptr<KZDic> KZDic::load(const std::string& path)
{
    auto dic = std::make_unique<KZDic>();
    KZFS* fs = KZFS::getInstance();
    KZFSFile* file = fs->open(path, true);
    if (!file) {
        KZLog::error(("Could not open word list " + path).c_str(), __LINE__, __FILE__);
        return dic;
    }
    while (!fs->eof(file)) {
        std::string line = fs->readLine(file, DIC_MAX_LINE);
        if (line.empty())
            break;
        // Only the line end goes: files with plain line feeds keep every letter.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (!line.empty())
            dic->words.insert(std::move(line));
    }
    fs->close(file);
    return dic;
}

bool KZDic::lookup(const std::string& word) const
{
    return words.count(word) != 0;
}
