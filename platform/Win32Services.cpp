/*
 * Forwards Win32-named calls to the services in PlatformServices: alert text is cut to a byte
 * limit, preferences are keyed "section:key", and time comes from the installed clock, whose
 * 32-bit count is compared with wrapping subtraction.
 */
#include "platform/Win32Services.h"

#include <cstdlib>
#include <cstring>

#include "platform/PlatformServices.h"

namespace
{

// Cuts at most limit bytes without splitting a UTF-8 sequence.
std::string cutText(const std::string& text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    // Steps back over continuation bytes and excludes the lead byte too, so a sequence straddling
    // the limit is dropped whole: a 3-byte character at bytes 1023..1025 with limit 1024 leaves
    // 1023 bytes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

uint32_t MessageBox(void* /*owner*/, const std::string& text, const std::string& caption, uint32_t flags)
{
    return PlatformServices::alerts().show(cutText(text, MESSAGEBOX_MAX_TEXT), caption, flags);
}

int WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                              const char* /*file*/)
{
    // The file argument is ignored; the installed store decides where values live.
    return PlatformServices::preferences().write(section + ":" + key, value) ? 1 : 0;
}

std::string LastPreferencesFailure()
{
    return PlatformServices::preferences().lastFailure();
}

bool ReadPrivateProfileString(const std::string& section, const std::string& key, std::string& value)
{
    std::optional<std::string> stored = PlatformServices::preferences().read(section + ":" + key);
    if (!stored)
        return false;
    value = std::move(*stored);
    return true;
}

uint32_t GetTickCount()
{
    return PlatformServices::clock().milliseconds();
}

uint32_t timeGetTime()
{
    return GetTickCount();
}

int32_t TickDifference(uint32_t later, uint32_t earlier)
{
    // Unsigned subtraction then a signed cast: later 5 and earlier 0xFFFFFFFB give 10.
    return static_cast<int32_t>(later - earlier);
}

uint32_t Sleep(uint32_t ms)
{
    Clock& clock = PlatformServices::clock();
    uint32_t start = clock.milliseconds();
    uint32_t now = start;
    // Wrapping subtraction keeps a counter wrap from ending the wait early; a clock sleep that
    // returns short is followed by another for the rest, and ms 0 returns at once.
    while (static_cast<uint32_t>(now - start) < ms) {
        clock.sleep(ms - static_cast<uint32_t>(now - start));
        now = clock.milliseconds();
    }
    return now;
}

void ZeroMemory(void* block, size_t length)
{
    if (block && length)
        std::memset(block, 0, length);
}

void SplitPath(const std::string& path, std::string* drive, std::string* folder, std::string* name,
               std::string* extension)
{
    char sep = ':';
    if (path.find('/') != std::string::npos)
        sep = '/';
    else if (path.find('\\') != std::string::npos)
        sep = '\\';

    std::string rest = path;
    std::string driveText;
    // When the path does not begin with the separator, everything up to and including the first
    // separator becomes the drive: "C:/games/run.sav" gives drive "C:/", folder "games/", name
    // "run", extension ".sav".
    if (!path.empty() && path[0] != sep) {
        size_t first = path.find(sep);
        if (first != std::string::npos) {
            driveText = path.substr(0, first + 1);
            rest = path.substr(first + 1);
        }
    }

    size_t lastSep = rest.rfind(sep);
    size_t nameStart = lastSep == std::string::npos ? 0 : lastSep + 1;
    std::string folderText = rest.substr(0, nameStart);
    std::string namePart = rest.substr(nameStart);
    // The last dot starts the extension, so "a.tar.gz" gives name "a.tar" and extension ".gz".
    size_t dot = namePart.rfind('.');

    if (drive)
        *drive = driveText;
    if (folder)
        *folder = folderText;
    if (name)
        *name = dot == std::string::npos ? namePart : namePart.substr(0, dot);
    if (extension)
        *extension = dot == std::string::npos ? std::string() : namePart.substr(dot);
}

void ExitToShell()
{
    std::abort();
}
