/*
 * Records each alert, then returns the next scripted answer, or the console's default for the
 * flags once the script is empty.
 */
#include "platform/ScriptedAlertService.h"

#include "platform/ConsoleAlertService.h"

uint32_t ScriptedAlertService::show(const std::string& text, const std::string& caption, uint32_t flags)
{
    m_shown.push_back({text, caption, flags});
    if (m_answers.empty())
        return ConsoleAlertService::defaultAnswer(flags);
    uint32_t result = m_answers.front();
    m_answers.pop_front();
    return result;
}
