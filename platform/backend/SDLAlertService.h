#pragma once
#include "platform/AlertService.h"

// Alerts in SDL's message box on a desktop. Without one (a headless video
// driver, a run with a fixed number of frames, or when the message box
// cannot be shown) an alert is written to the error output and answered with
// the layout's default button, so nothing ever waits for a player.
class SDLAlertService : public AlertService
{
  public:
    explicit SDLAlertService(bool interactive);

    uint32_t show(const std::string& text, const std::string& caption, uint32_t flags) override;

    // SDL's message box icon flags for the MessageBox flags (0: none).
    static uint32_t iconFor(uint32_t flags);
    // True when the current environment has a desktop to show alerts on.
    static bool desktopAvailable();

  private:
    bool m_interactive;
};
