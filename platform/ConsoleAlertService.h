#pragma once
#include "platform/AlertService.h"

// Writes the alert to stderr and answers with the layout's default button
// (Retry for Abort/Retry/Ignore), so that nothing ever blocks without a desktop.
class ConsoleAlertService : public AlertService
{
  public:
    uint32_t show(const std::string& text, const std::string& caption, uint32_t flags) override;
    static uint32_t defaultAnswer(uint32_t flags);
};
