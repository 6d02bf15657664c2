/*
 * Answers alerts without a desktop: show prints the caption and text to stderr, then returns the
 * button that defaultAnswer picks from the flags.
 */
#include "platform/ConsoleAlertService.h"

#include <cstdio>

#include "platform/Win32Services.h"

uint32_t ConsoleAlertService::defaultAnswer(uint32_t flags)
{
    // Only the low three bits are tested; a layout not listed here is answered with OK.
    switch (flags & 7) {
    case MB_ABORTRETRYIGNORE:
        return IDRETRY;
    case MB_YESNO:
        return IDYES;
    default:
        return IDOK;
    }
}

uint32_t ConsoleAlertService::show(const std::string& text, const std::string& caption, uint32_t flags)
{
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return defaultAnswer(flags);
}
