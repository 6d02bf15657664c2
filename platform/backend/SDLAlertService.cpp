/*
 * Shows an alert in an SDL message box whose buttons come from the flags. It falls back to a
 * console alert when the service is not interactive, when no desktop is found, or when the box
 * reports an error or no button. The answer is the chosen button's result code.
 */
#include "platform/backend/SDLAlertService.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ConsoleAlertService.h"
#include "platform/Win32Services.h"

namespace
{

struct Button {
    const char* label;
    uint32_t result;
};

// Only the three lowest bits choose the layout; any value not listed gets a single OK button.
std::vector<Button> buttonsFor(uint32_t flags)
{
    switch (flags & 7) {
    case MB_OKCANCEL:
        return {{"OK", IDOK}, {"Cancel", IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{"Abort", IDABORT}, {"Retry", IDRETRY}, {"Ignore", IDIGNORE}};
    case MB_YESNO:
        return {{"Yes", IDYES}, {"No", IDNO}};
    default:
        return {{"OK", IDOK}};
    }
}

} // namespace

// AlertKind::Plain gives 0, which means no icon.
uint32_t SDLAlertService::iconFor(uint32_t flags)
{
    switch (AlertKindOf(flags)) {
    case AlertKind::Stop:
        return SDL_MESSAGEBOX_ERROR;
    case AlertKind::Caution:
        return SDL_MESSAGEBOX_WARNING;
    case AlertKind::Note:
        return SDL_MESSAGEBOX_INFORMATION;
    case AlertKind::Plain:
        break;
    }
    return 0;
}

SDLAlertService::SDLAlertService(bool interactive) : m_interactive(interactive) {}

// Without a current driver (video not started), SDL_VIDEODRIVER decides. If it is unset or empty,
// the presence of DISPLAY or WAYLAND_DISPLAY decides.
bool SDLAlertService::desktopAvailable()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) {
        driver = std::getenv("SDL_VIDEODRIVER");
        if (!driver || !*driver)
            return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    }
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
           std::strcmp(driver, "evdev") != 0;
}

uint32_t SDLAlertService::show(const std::string& text, const std::string& caption, uint32_t flags)
{
    ConsoleAlertService console;
    if (!m_interactive || !desktopAvailable())
        return console.show(text, caption, flags);

    const std::vector<Button> buttons = buttonsFor(flags);
    // The button whose result matches the console's default answer also answers the Return key.
    const uint32_t preferred = ConsoleAlertService::defaultAnswer(flags);
    std::vector<SDL_MessageBoxButtonData> data;
    for (const Button& button : buttons) {
        SDL_MessageBoxButtonData entry{};
        entry.buttonid = static_cast<int>(button.result);
        entry.text = button.label;
        if (button.result == preferred)
            entry.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // Escape picks Cancel or No, or the only button. In the Abort, Retry, Ignore layout no
        // button gets it.
        if (button.result == IDCANCEL || button.result == IDNO || buttons.size() == 1)
            entry.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back(entry);
    }
    SDL_MessageBoxData box{};
    box.flags = iconFor(flags);
    box.window = nullptr;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int chosen = -1;
    // chosen starts at -1, so a box closed without any button also falls back to the console.
    if (SDL_ShowMessageBox(&box, &chosen) != 0 || chosen < 0)
        return console.show(text, caption, flags);
    return static_cast<uint32_t>(chosen);
}
