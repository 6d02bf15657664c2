#include "runeplay/progress/TSaveAlerts.h"

#include "platform/Win32Services.h"

namespace
{

const char* const ALERT_CAPTION = "Saved Game";

} // namespace

bool TSaveAlerts::once(const std::string& kind, const std::string& text)
{
    if (!m_shown.insert(kind).second)
        return false;
    MessageBox(nullptr, text, ALERT_CAPTION, MB_OK | MB_ICONEXCLAMATION);
    return true;
}
