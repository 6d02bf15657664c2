#pragma once
#include <cstdint>
#include <string>

// The look of an alert, from the icon bits of the MessageBox flags.
enum class AlertKind { Plain, Note, Caution, Stop };

// Tested in this order: 0x40 plain; both 0x20 and 0x10 (0x30) a note; 0x20 a
// caution; 0x10 a stop; nothing a note.
inline AlertKind AlertKindOf(uint32_t flags)
{
    if (flags & 0x40)
        return AlertKind::Plain;
    if ((flags & 0x30) == 0x30)
        return AlertKind::Note;
    if (flags & 0x20)
        return AlertKind::Caution;
    if (flags & 0x10)
        return AlertKind::Stop;
    return AlertKind::Note;
}

// Shows a modal alert; flags and results follow MessageBox (Win32Services.h).
class AlertService
{
  public:
    virtual ~AlertService() = default;
    virtual uint32_t show(const std::string& text, const std::string& caption, uint32_t flags) = 0;
};
