#include "runeplay/progress/TSaveFile.h"

#include <ctime>

#include "kzlib/KZFS.h"
#include "kzlib/KZLog.h"
#include "platform/PlatformServices.h"
#include "platform/Win32Services.h"

namespace
{

// Property sets keep a path's text under the path and an empty key name.
std::string preferencesKey(const std::string& path)
{
    return path + ":";
}

std::string localStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    if (std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts) == 0)
        return "0";
    return text;
}

bool readFile(const std::string& path, std::string& text)
{
    KZFS& fs = *KZSingleton<KZFS>::getInstance();
    if (!fs.exists(path))
        return false;
    KZFSFile* file = fs.open(path, false);
    if (!file)
        return false;
    text.clear();
    char buffer[4096];
    for (;;) {
        uint32_t count = fs.read(file, buffer, sizeof buffer);
        if (count == 0)
            break;
        text.append(buffer, count);
    }
    fs.close(file);
    return true;
}

} // namespace

bool TSaveFile::exists(const std::string& path)
{
    std::string ignored;
    return readRaw(path, ignored) != SOURCE_NONE;
}

TSaveFile::Source TSaveFile::readRaw(const std::string& path, std::string& text)
{
    if (ReadPrivateProfileString(path, "", text))
        return SOURCE_PREFERENCES;
    if (readFile(path, text))
        return SOURCE_FILE;
    text.clear();
    return SOURCE_NONE;
}

void TSaveFile::remove(const std::string& path)
{
    PlatformServices::preferences().remove(preferencesKey(path));
    KZFS& fs = *KZSingleton<KZFS>::getInstance();
    if (fs.exists(path))
        fs.remove(path);
}

std::string TSaveFile::setAside(const std::string& path)
{
    std::string text;
    Source source = readRaw(path, text);
    if (source == SOURCE_NONE)
        return {};
    std::string base = path + ".unreadable-" + localStamp();
    std::string aside = base;
    for (int n = 2; exists(aside); ++n)
        aside = base + "-" + std::to_string(n);
    // The copy is stored before the original goes, so a crash in between
    // leaves two copies, never none.
    if (!WritePrivateProfileString(aside, "", text, nullptr)) {
        KZLog::warning(__LINE__, __FILE__, "Could not keep the unreadable save %s aside", path.c_str());
        return {};
    }
    if (source == SOURCE_PREFERENCES)
        PlatformServices::preferences().remove(preferencesKey(path));
    else
        KZSingleton<KZFS>::getInstance()->remove(path);
    return aside;
}
