#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/AlertService.h"

// Test alerts: records every alert and answers from a script; once the script
// is used up it answers like the console (the layout's default button).
class ScriptedAlertService : public AlertService
{
  public:
    struct Shown {
        std::string text;
        std::string caption;
        uint32_t flags;
    };

    uint32_t show(const std::string& text, const std::string& caption, uint32_t flags) override;

    void answer(uint32_t result) { m_answers.push_back(result); }
    const std::vector<Shown>& shown() const { return m_shown; }
    void clear()
    {
        m_shown.clear();
        m_answers.clear();
    }

  private:
    std::deque<uint32_t> m_answers;
    std::vector<Shown> m_shown;
};
