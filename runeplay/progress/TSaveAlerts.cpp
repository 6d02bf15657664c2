/*
 * Keeps, for each owner, the set of alert kinds already shown and the paths whose save failure was
 * already logged. game() is a function-local static shared by all callers, and newGame clears it.
 */
#include "runeplay/progress/TSaveAlerts.h"

#include "platform/Win32Services.h"

namespace
{

const char* const ALERT_CAPTION = "Saved Game";

} // namespace

bool TSaveAlerts::once(const std::string& kind, const std::string& text)
{
    // set::insert reports false in second for a kind already present, which is what suppresses a
    // repeat.
    if (!m_shown.insert(kind).second)
        return false;
    MessageBox(nullptr, text, ALERT_CAPTION, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

void TSaveAlerts::told(const std::string& kind)
{
    m_shown.insert(kind);
}

TSaveAlerts& TSaveAlerts::game()
{
    static TSaveAlerts alerts;
    return alerts;
}

void TSaveAlerts::newGame()
{
    game().m_shown.clear();
    game().m_failedPaths.clear();
}

std::string TSaveAlerts::reason(const std::string& why)
{
    return why.empty() ? "the preferences store refused it" : why;
}

bool TSaveAlerts::firstFailureOf(const std::string& path)
{
    return game().m_failedPaths.insert(path).second;
}

bool TSaveAlerts::cannotSave(const std::string& why)
{
    return game().once(CANNOT_SAVE, "Your progress could not be saved" + (why.empty() ? "." : ":\n" + why + ".") +
                                        "\nWhat was saved before is kept.");
}
