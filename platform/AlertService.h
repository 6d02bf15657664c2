#pragma once
#include <cstdint>
#include <string>

// Shows a modal alert; flags and results follow MessageBox (Win32Services.h).
class AlertService
{
  public:
    virtual ~AlertService() = default;
    virtual uint32_t show(const std::string& text, const std::string& caption, uint32_t flags) = 0;
};
